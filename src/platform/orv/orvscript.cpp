/*
 * Turns script text into statements and syntax errors in one pass. The text is cut at line feeds
 * and each line goes to parseLine, which walks a private cursor over it and tries the forms in a
 * fixed order, with agent.name forms last because they begin with a free name. The cursor's
 * methods skip blanks before they read, and it goes back to the start when a keyword turns out to
 * be an agent's name. The parse function adds what a single line cannot tell: whether blocks open
 * and close in pairs.
 */
#include "orvscript.h"

#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <cctype>
#include <utility>
#include <QStringList>

namespace orvscript {

namespace {

// The bound of 128 keeps names to ASCII, since isLetterOrNumber alone also accepts accented and
// non-Latin letters.
bool s_orvScriptIsNameCharacter(QChar c)
{
    return (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') || c == QLatin1Char('-');
}

// Reads one line from left to right.
class OrvScriptCursor
{
public:
    // Only the address is kept, so the string must outlive the cursor and stay unchanged;
    // parseLine passes its own local copy.
    explicit OrvScriptCursor(const QString& text)
        : _text(&text)
    {
    }
    /// Back to the start of the line.
    void rewind() { _index = 0; }

    void skipSpaces()
    {
        while (_index < _text->size() && _text->at(_index).isSpace())
            ++_index;
    }
    bool atEnd()
    {
        skipSpaces();
        return _index >= _text->size();
    }
    // Gives a null QChar at the end of the line, which equals none of the characters the callers
    // test for, so they need no separate end check.
    QChar peek()
    {
        skipSpaces();
        return _index < _text->size() ? _text->at(_index) : QChar();
    }
    /// Consumes @p token when it comes next (after blanks).
    bool eat(QLatin1String token)
    {
        skipSpaces();
        // A plain prefix test: "=" also matches the start of "==", so callers that want a single
        // "=" peek at what follows.
        if (!QStringView(*_text).mid(_index).startsWith(token))
            return false;
        _index += token.size();
        return true;
    }
    /// Consumes the word @p word when it comes next and is not the start of a longer name.
    bool eatWord(QLatin1String word)
    {
        skipSpaces();
        const qsizetype end = _index + word.size();
        if (!QStringView(*_text).mid(_index).startsWith(word))
            return false;
        // Keeps "sleeper" or "sleep-2" from being read as the keyword "sleep". After a refusal
        // only blanks have been consumed, so another word can be tried at the same place.
        if (end < _text->size() && s_orvScriptIsNameCharacter(_text->at(end)))
            return false;
        _index = end;
        return true;
    }
    /// Letters, digits, "_" and "-"; empty when none come next.
    QString name()
    {
        skipSpaces();
        const qsizetype start = _index;
        while (_index < _text->size() && s_orvScriptIsNameCharacter(_text->at(_index)))
            ++_index;
        return _text->mid(start, _index - start);
    }
    /// A double-quoted string with the escapes \\, \" and \uXXXX (four hexadecimal digits, for
    /// the control characters that a converted log writes that way), and no other.
    bool string(QString& value, QString& reason)
    {
        skipSpaces();
        if (_index >= _text->size() || _text->at(_index) != QLatin1Char('"')) {
            reason = QStringLiteral("a string between double quotes is expected");
            return false;
        }
        ++_index;
        value.clear();
        while (_index < _text->size()) {
            const QChar c = _text->at(_index++);
            if (c == QLatin1Char('"'))
                return true;
            if (c == QLatin1Char('\\')) {
                // A backslash as the last character leaves the loop and is reported as a string
                // that is not closed.
                if (_index >= _text->size())
                    break;
                const QChar escaped = _text->at(_index++);
                if (escaped == QLatin1Char('u')) {
                    const QStringView digits = QStringView(*_text).mid(_index, 4);
                    // The view is shorter than four near the end of the line, hence the size test.
                    // The test against 128 comes before the cast, which would otherwise cut U+0141
                    // down to 0x41 and let it pass as the digit "A".
                    const bool hexadecimal = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](QChar d) {
                        return d.unicode() < 128 && std::isxdigit(static_cast<unsigned char>(d.unicode()));
                    });
                    if (!hexadecimal) {
                        reason = QStringLiteral("\\u needs four hexadecimal digits in a string");
                        return false;
                    }
                    _index += 4;
                    value.append(QChar(digits.toUShort(nullptr, 16)));
                    continue;
                }
                if (escaped != QLatin1Char('\\') && escaped != QLatin1Char('"')) {
                    reason = QStringLiteral("unknown escape \\%1 in a string").arg(escaped);
                    return false;
                }
                value.append(escaped);
                continue;
            }
            value.append(c);
        }
        reason = QStringLiteral("a string is not closed");
        return false;
    }
    // Classifies a value by its spelling alone and keeps the text, so an integer of any length is
    // accepted here without a range check.
    bool literal(Literal& value, QString& reason)
    {
        static const QRegularExpression integer(QStringLiteral("^[-+]?[0-9]+$"));
        static const QRegularExpression decimal(QStringLiteral("^[-+]?([0-9]+\\.[0-9]*|\\.[0-9]+|[0-9]+)([eE][-+]?[0-9]+)?$"));
        static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_.+-]+$"));
        if (peek() == QLatin1Char('"')) {
            value.kind = Literal::Kind::String;
            return string(value.text, reason);
        }
        const qsizetype start = _index;
        // Stops at a comma or a closing parenthesis so that call arguments need no blanks around
        // them: "(1,2)" gives "1", then "2". Text that must contain a blank or one of these two
        // characters has to be quoted.
        while (_index < _text->size() && !_text->at(_index).isSpace() && _text->at(_index) != QLatin1Char(',')
               && _text->at(_index) != QLatin1Char(')'))
            ++_index;
        value.text = _text->mid(start, _index - start);
        // The order matters because the later patterns are wider: "12" also matches the decimal
        // and word patterns, and "true" the word pattern. So "12" is Integer, "1e3" and ".5" are
        // Decimal, and "1.2.3" ends up as Word.
        if (value.text == QLatin1String("true") || value.text == QLatin1String("false"))
            value.kind = Literal::Kind::Bool;
        else if (integer.match(value.text).hasMatch())
            value.kind = Literal::Kind::Integer;
        else if (decimal.match(value.text).hasMatch())
            value.kind = Literal::Kind::Decimal;
        else if (word.match(value.text).hasMatch())
            value.kind = Literal::Kind::Word;
        else {
            reason = value.text.isEmpty() ? QStringLiteral("a value is expected")
                                          : QStringLiteral("'%1' is not a value").arg(value.text);
            return false;
        }
        return true;
    }

private:
    const QString* _text;
    qsizetype _index = 0;
};

// Leaves op unchanged when no comparison comes next; a single "=" is not one.
bool s_orvScriptOperator(OrvScriptCursor& cursor, Statement::Operator& op)
{
    // Two-character operators first.
    const std::pair<QLatin1String, Statement::Operator> operators[] = {
        {QLatin1String("=="), Statement::Operator::Equal},     {QLatin1String("!="), Statement::Operator::NotEqual},
        {QLatin1String("<="), Statement::Operator::LessOrEqual}, {QLatin1String(">="), Statement::Operator::GreaterOrEqual},
        {QLatin1String("<"), Statement::Operator::Less},       {QLatin1String(">"), Statement::Operator::Greater},
    };
    // With "<" tried first, "<=5" would leave "=5" behind, which is not a value.
    for (const auto& [token, value] : operators) {
        if (cursor.eat(token)) {
            op = value;
            return true;
        }
    }
    return false;
}

} // namespace

bool isName(const QString& name)
{
    // The test for empty is needed because all_of is true for an empty range.
    return !name.isEmpty() && std::all_of(name.cbegin(), name.cend(), s_orvScriptIsNameCharacter);
}

// The flag hasStatement becomes true only just before a successful return, after the whole line
// has been read. On failure the statement may be partly filled and must not be used.
bool parseLine(const QString& text, int line, Statement& statement, bool& hasStatement, SyntaxError& error)
{
    hasStatement = false;
    const QString trimmed = text.trimmed();
    const auto fail = [&](const QString& reason) {
        // The error keeps the line as it was passed in, with its indentation, not the trimmed
        // copy.
        error = {line, text, reason};
        return false;
    };
    if (trimmed.isEmpty())
        return true;

    // Starts from empty lists, since values and argument names are appended below and the caller
    // may pass a statement already used.
    statement = Statement();
    statement.line = line;
    OrvScriptCursor cursor(trimmed);
    QString reason;

    if (trimmed.startsWith(QLatin1String("//"))) {
        cursor.eat(QLatin1String("//"));
        // Blanks may stand between "//" and "->". Once the arrow is there the line is no longer a
        // plain comment, and a missing or malformed string is an error.
        if (!cursor.eat(QLatin1String("->")))
            return true;
        statement.kind = Statement::Kind::ManualEntry;
        if (!cursor.string(statement.text, reason))
            return fail(reason);
        if (!cursor.atEnd())
            return fail(QStringLiteral("nothing may follow a manual entry"));
        hasStatement = true;
        return true;
    }
    if (trimmed == QLatin1String("}")) {
        statement.kind = Statement::Kind::BlockEnd;
        hasStatement = true;
        return true;
    }
    if (trimmed.startsWith(QLatin1Char('"'))) {
        statement.kind = Statement::Kind::BlockBegin;
        if (!cursor.string(statement.text, reason))
            return fail(reason);
        if (!cursor.eat(QLatin1String("{")) || !cursor.atEnd())
            return fail(QStringLiteral("a block name is followed by { alone"));
        hasStatement = true;
        return true;
    }
    // A dot after the word means an agent that is itself called "sleep", as in "sleep.level = 3",
    // which is left to the last form.
    if (cursor.eatWord(QLatin1String("sleep")) && cursor.peek() != QLatin1Char('.')) {
        statement.kind = Statement::Kind::Sleep;
        // A name may hold letters and "-", so "250ms" and "-5" are read whole and then refused by
        // the digit check.
        const QString digits = cursor.name();
        bool ok = !digits.isEmpty();
        for (QChar c : digits)
            ok = ok && c.isDigit() && c.unicode() < 128;
        // The conversion clears ok when the number does not fit in 64 bits, so an overflow is
        // reported like any other bad number.
        statement.milliseconds = ok ? digits.toLongLong(&ok) : 0;
        if (!ok || !cursor.atEnd())
            return fail(QStringLiteral("sleep takes a number of milliseconds"));
        hasStatement = true;
        return true;
    }
    // The test above may have consumed "sleep" before it saw the dot.
    cursor.rewind();

    if (cursor.eatWord(QLatin1String("assert")) && cursor.peek() != QLatin1Char('.')) {
        const QString first = cursor.name();
        if (first.isEmpty())
            return fail(QStringLiteral("assert names an output or a reply"));
        // The first name is an agent if a dot follows and a reply if not; both assert forms share
        // the reading up to here.
        if (cursor.eat(QLatin1String("."))) {
            statement.kind = Statement::Kind::AssertOutput;
            statement.agent = first;
            statement.name = cursor.name();
            if (statement.name.isEmpty())
                return fail(QStringLiteral("an output name is expected after the agent"));
            if (!s_orvScriptOperator(cursor, statement.op))
                return fail(QStringLiteral("a comparison (==, !=, <, <=, >, >=) is expected"));
            Literal value;
            if (!cursor.literal(value, reason))
                return fail(reason);
            statement.values.append(value);
            if (!cursor.atEnd())
                return fail(QStringLiteral("nothing may follow the value"));
            hasStatement = true;
            return true;
        }
        statement.kind = Statement::Kind::AssertReply;
        statement.name = first;
        if (!cursor.eatWord(QLatin1String("from")))
            return fail(QStringLiteral("assert <reply> from <agent> with <argument> = <value> is expected"));
        statement.agent = cursor.name();
        if (statement.agent.isEmpty() || !cursor.eatWord(QLatin1String("with")))
            return fail(QStringLiteral("assert <reply> from <agent> with <argument> = <value> is expected"));
        do {
            const QString argument = cursor.name();
            // No literal can start with "=", so refusing "==" here loses no valid value and gives
            // the message about the expected form.
            if (argument.isEmpty() || !cursor.eat(QLatin1String("=")) || cursor.peek() == QLatin1Char('='))
                return fail(QStringLiteral("<argument> = <value> is expected"));
            Literal value;
            if (!cursor.literal(value, reason))
                return fail(reason);
            // Both lists grow together, so index i of one belongs to index i of the other: "with
            // code = 0 and text = "ok"" gives the names code, text and the values 0, ok.
            statement.argumentNames.append(argument);
            statement.values.append(value);
        } while (cursor.eatWord(QLatin1String("and")));
        if (!cursor.atEnd())
            return fail(QStringLiteral("nothing may follow the last argument"));
        hasStatement = true;
        return true;
    }
    cursor.rewind();

    // Setting an input and calling a service both start with agent.name; the character after it,
    // "=" or "(", decides.
    statement.agent = cursor.name();
    if (statement.agent.isEmpty() || !cursor.eat(QLatin1String(".")))
        return fail(QStringLiteral("unknown statement"));
    statement.name = cursor.name();
    if (statement.name.isEmpty())
        return fail(QStringLiteral("unknown statement"));
    if (cursor.eat(QLatin1String("("))) {
        statement.kind = Statement::Kind::CallService;
        // An empty list is handled apart because the loop requires a value on each turn, which
        // also makes "(1,)" an error.
        if (!cursor.eat(QLatin1String(")"))) {
            do {
                Literal value;
                if (!cursor.literal(value, reason))
                    return fail(reason);
                statement.values.append(value);
            } while (cursor.eat(QLatin1String(",")));
            if (!cursor.eat(QLatin1String(")")))
                return fail(QStringLiteral("a service call ends with )"));
        }
        if (!cursor.atEnd())
            return fail(QStringLiteral("nothing may follow a service call"));
        hasStatement = true;
        return true;
    }
    // The second peek sends a comparison written without "assert", such as "a.b == 3", to the
    // unknown statement error.
    if (cursor.peek() == QLatin1Char('=') && cursor.eat(QLatin1String("=")) && cursor.peek() != QLatin1Char('=')) {
        statement.kind = Statement::Kind::SetInput;
        Literal value;
        if (!cursor.literal(value, reason))
            return fail(reason);
        statement.values.append(value);
        if (!cursor.atEnd())
            return fail(QStringLiteral("nothing may follow the value"));
        hasStatement = true;
        return true;
    }
    return fail(QStringLiteral("unknown statement"));
}

// Goes on after a faulty line, so one run collects the errors of the whole script. Statements keep
// the order of the lines, with block starts and ends among them.
Script parse(const QString& text)
{
    Script script;
    // Empty parts are kept by split, so index + 1 is the true line number even after blank lines.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Line number of the block now open, or 0 for none, which cannot clash because lines count
    // from 1.
    int openBlock = 0;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int line = int(index) + 1;
        QString content = lines.at(index);
        // Drops the carriage return of a CRLF line end so that it does not show up in the text of
        // an error.
        if (content.endsWith(QLatin1Char('\r')))
            content.chop(1);
        Statement statement;
        bool hasStatement = false;
        SyntaxError error;
        if (!parseLine(content, line, statement, hasStatement, error)) {
            script.errors.append(error);
            continue;
        }
        if (!hasStatement)
            continue;
        if (statement.kind == Statement::Kind::BlockBegin) {
            if (openBlock != 0) {
                script.errors.append({line, content, QStringLiteral("blocks do not nest")});
                continue;
            }
            openBlock = line;
        } else if (statement.kind == Statement::Kind::BlockEnd) {
            if (openBlock == 0) {
                script.errors.append({line, content, QStringLiteral("no block to close")});
                continue;
            }
            openBlock = 0;
        }
        script.statements.append(statement);
    }
    // Known only after the last line, so this error comes last in the list although it names the
    // earlier line where the block began.
    if (openBlock != 0)
        script.errors.append({openBlock, lines.at(openBlock - 1), QStringLiteral("the block is not closed")});
    return script;
}

} // namespace orvscript
