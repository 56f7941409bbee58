/*
 * Reads the model text in one pass without building a syntax tree: a lexer hands over one token at
 * a time and a recursive descent parser puts what it recognises straight into the SysmlModel.
 * Constructs that the system file has no use for are skipped, many with a warning, while malformed
 * text ends the run with one positioned error. The parser's methods share the current token and
 * the comment in front of it; an advance replaces both, so anything needed later is copied first.
 * References are stored as written, and SysmlModel::resolve() has to follow a successful read.
 */
#include "sysmlreader.h"

#include <QStringList>

namespace OrvSysml {

namespace {

// Quoted and plain names are separate kinds because only a plain one can act as a keyword.
enum class SysmlTokenKind { Name, QuotedName, Symbol, String, Number, End };

struct SysmlToken
{
    SysmlTokenKind kind = SysmlTokenKind::End;
    QString text;
    Position position;
};

// Raw tokens on demand (a whole model is never held as a token list). Comments
// are not tokens: the block comment met right before a token is kept with it,
// since "doc" takes its text from there.
class SysmlLexer
{
public:
    explicit SysmlLexer(const QString& text)
        : _text(text)
    {
    }

    // The next token, or false with the reason in @p error.
    bool next(SysmlToken* token, QString* comment, bool* hasComment, QString* error)
    {
        *hasComment = false;
        // Comments send the loop round again; a token, the end of the text or an error leaves it.
        while (true) {
            _skipSpace();
            const Position start = _position();
            if (_index >= _text.size()) {
                *token = SysmlToken{SysmlTokenKind::End, QString(), start};
                return true;
            }
            const QChar c = _text.at(_index);
            if (c == QLatin1Char('/') && _peek(1) == QLatin1Char('/') && _peek(2) != QLatin1Char('*')) {
                while (_index < _text.size() && _text.at(_index) != QLatin1Char('\n'))
                    ++_index, ++_column;
                continue;
            }
            if (c == QLatin1Char('/') && (_peek(1) == QLatin1Char('*') || _peek(1) == QLatin1Char('/'))) {
                // "/* ... */", and the note "//* ... */".
                const bool isNote = (_peek(1) == QLatin1Char('/'));
                _advance(isNote ? 3 : 2);
                const qsizetype bodyStart = _index;
                const qsizetype end = _text.indexOf(QLatin1String("*/"), _index);
                if (end < 0) {
                    *error = positionedMessage(start, QStringLiteral("unterminated comment"));
                    return false;
                }
                while (_index < end)
                    _advance(1);
                _advance(2);
                // With several block comments before one token the first is kept. Notes are never
                // kept, so they can not become the text of a "doc".
                if (!isNote && !*hasComment) {
                    *comment = _text.mid(bodyStart, end - bodyStart);
                    *hasComment = true;
                }
                continue;
            }
            if (c.isLetter() || c == QLatin1Char('_')) {
                const qsizetype begin = _index;
                while (_index < _text.size() && (_text.at(_index).isLetterOrNumber() || _text.at(_index) == QLatin1Char('_')))
                    _advance(1);
                // An overlong name is an error and is not shortened, as shortening could make two
                // different names equal.
                if (_index - begin > SysmlReader::MAX_NAME_LENGTH) {
                    *error = positionedMessage(
                        start, QStringLiteral("name longer than %1 characters").arg(SysmlReader::MAX_NAME_LENGTH));
                    return false;
                }
                *token = SysmlToken{SysmlTokenKind::Name, _text.mid(begin, _index - begin), start};
                return true;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
                return _quoted(c, start, token, error);
            if (c.isDigit()) {
                // Takes letters and dots along without checking the number: "0..*" becomes the
                // number "0.." and the symbol "*". That is enough here, because the parser only
                // skips numbers or quotes them in messages.
                const qsizetype begin = _index;
                while (_index < _text.size()
                       && (_text.at(_index).isLetterOrNumber() || _text.at(_index) == QLatin1Char('.')))
                    _advance(1);
                *token = SysmlToken{SysmlTokenKind::Number, _text.mid(begin, _index - begin), start};
                return true;
            }
            qsizetype length = 1;
            // Longer symbols come before their own beginnings. With ":>" ahead of ":>>", a
            // redefinition would be read as ":>" followed by a stray ">". Anything not in the list
            // becomes a symbol of one character.
            for (const char* symbol : {"::>", ":>>", "::", ":>", ":=", "->"}) {
                if (QStringView(_text).mid(_index).startsWith(QLatin1String(symbol))) {
                    length = qsizetype(qstrlen(symbol));
                    break;
                }
            }
            *token = SysmlToken{SysmlTokenKind::Symbol, _text.mid(_index, length), start};
            _advance(length);
            return true;
        }
    }

private:
    QChar _peek(qsizetype offset) const
    {
        // Past the end this gives a null character, which equals none of those the callers compare
        // with, so they need no bounds test of their own.
        return (_index + offset < _text.size()) ? _text.at(_index + offset) : QChar();
    }

    Position _position() const { return Position{_line, _column}; }

    // Moves forward while keeping line and column in step, and stops at the end of the text. Text
    // that may contain a line feed has to be passed through here, or later messages would name the
    // wrong line.
    void _advance(qsizetype count)
    {
        for (qsizetype i = 0; i < count && _index < _text.size(); ++i) {
            if (_text.at(_index) == QLatin1Char('\n')) {
                ++_line;
                _column = 1;
            } else {
                ++_column;
            }
            ++_index;
        }
    }

    void _skipSpace()
    {
        while (_index < _text.size() && _text.at(_index).isSpace())
            _advance(1);
    }

    // 'unrestricted name' or "string", with backslash escapes.
    bool _quoted(QChar quote, const Position& start, SysmlToken* token, QString* error)
    {
        const bool isName = (quote == QLatin1Char('\''));
        _advance(1);
        QString value;
        while (true) {
            if (_index >= _text.size()) {
                *error = positionedMessage(start, isName ? QStringLiteral("unterminated name")
                                                         : QStringLiteral("unterminated string"));
                return false;
            }
            QChar c = _text.at(_index);
            _advance(1);
            if (c == quote)
                break;
            if (c == QLatin1Char('\\') && _index < _text.size()) {
                // The character after a backslash is taken as it stands, so an escaped quote
                // becomes part of the value and does not end it.
                c = _text.at(_index);
                _advance(1);
            }
            // Tested before each append, so a quoted name stops growing at the limit. Strings have
            // no such limit beyond that of the whole text.
            if (isName && value.size() >= SysmlReader::MAX_NAME_LENGTH) {
                *error = positionedMessage(
                    start, QStringLiteral("name longer than %1 characters").arg(SysmlReader::MAX_NAME_LENGTH));
                return false;
            }
            value.append(c);
        }
        *token = SysmlToken{isName ? SysmlTokenKind::QuotedName : SysmlTokenKind::String, value, start};
        return true;
    }

    // Only a reference: the text has to outlive the lexer. SysmlReader::read() ensures this, since
    // its parser is a local object that ends before the caller's string does.
    const QString& _text;
    qsizetype _index = 0;
    int _line = 1;
    int _column = 1;
};


// What holds the elements being read.
enum class SysmlScopeKind { TopLevel, Package, PartBody };

// Where the parser currently is. Each body gets a new context that is passed down the recursion,
// so returning from a body brings the outer one back without any undo step.
struct SysmlContext
{
    SysmlScopeKind kind = SysmlScopeKind::TopLevel;
    QString packagePath; // package in which the elements are written
    QString scope;       // key of the scope of part names
    QString usagePath;   // path of the part usage whose body this is
};

// The text of a doc comment: its lines without the leading "*" of a framed comment.
QString s_sysmlReaderDocText(const QString& comment)
{
    // A line such as "  * Drives the wheel." becomes "Drives the wheel.". One star per line is
    // removed, and blank lines at the start and end disappear with the final trim.
    QStringList lines = comment.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('*')))
            line = line.mid(1).trimmed();
    }
    return lines.join(QLatin1Char('\n')).trimmed();
}

// Only the last segment counts, so "ScalarValues::Real" and "Real" both give Double. For an
// unknown type it returns false and leaves the target untouched, which lets the caller's default
// stand.
bool s_sysmlReaderValueType(const QString& type, ValueType* valueType)
{
    const qsizetype cut = type.lastIndexOf(QLatin1String("::"));
    const QString last = (cut < 0) ? type : type.mid(cut + 2);
    if (last == QLatin1String("Integer") || last == QLatin1String("Natural") || last == QLatin1String("Positive"))
        *valueType = ValueType::Integer;
    else if (last == QLatin1String("Real") || last == QLatin1String("Rational") || last == QLatin1String("Number"))
        *valueType = ValueType::Double;
    else if (last == QLatin1String("Boolean"))
        *valueType = ValueType::Bool;
    else if (last == QLatin1String("String"))
        *valueType = ValueType::String;
    else
        return false;
    return true;
}

// Works with a single token of lookahead: _current is the next token not yet consumed. A reading
// method starts with _current on its first token and, on success, leaves it on the first token it
// does not own. When one returns false the error text is already set, and callers pass the false
// straight up.
class SysmlParser
{
public:
    SysmlParser(const QString& text, SysmlModel& model, QString* error)
        : _lexer(text)
        , _model(model)
        , _error(error)
    {
    }

    bool run()
    {
        // Loads the first token; until then _current is only a default value that looks like the
        // end of the text.
        if (!_advance())
            return false;
        return _elements(SysmlContext(), 0);
    }

private:
    bool _advance()
    {
        // The comment delivered here stood before the new token. After stepping over "doc",
        // _comment is therefore the text that followed that word.
        return _lexer.next(&_current, &_comment, &_hasComment, _error);
    }

    // Tests the kind as well as the text, so the quoted name 'part' is never taken for the
    // keyword. Keywords are not reserved: _name() accepts them wherever a name is expected.
    bool _isKeyword(const char* keyword) const
    {
        return _current.kind == SysmlTokenKind::Name && _current.text == QLatin1String(keyword);
    }

    bool _isSymbol(const char* symbol) const
    {
        return _current.kind == SysmlTokenKind::Symbol && _current.text == QLatin1String(symbol);
    }

    QString _found() const
    {
        switch (_current.kind) {
        case SysmlTokenKind::End:
            return QStringLiteral("end of file");
        case SysmlTokenKind::String:
            return QStringLiteral("a string");
        default:
            break;
        }
        // A name or number can be long, so the message shows at most 40 characters of it.
        QString text = _current.text;
        if (text.size() > 40)
            text = text.left(40) + QStringLiteral("...");
        return QStringLiteral("'%1'").arg(text);
    }

    bool _fail(const QString& expected)
    {
        *_error = positionedMessage(_current.position, QStringLiteral("expected %1, found %2").arg(expected, _found()));
        return false;
    }

    bool _expectSymbol(const char* symbol)
    {
        if (!_isSymbol(symbol))
            return _fail(QStringLiteral("'%1'").arg(QLatin1String(symbol)));
        return _advance();
    }

    // Text and position are copied before the advance, which overwrites _current. The position is
    // optional, for callers that report nothing about this name later.
    bool _name(QString* name, Position* position = nullptr)
    {
        if (_current.kind != SysmlTokenKind::Name && _current.kind != SysmlTokenKind::QuotedName)
            return _fail(QStringLiteral("a name"));
        *name = _current.text;
        if (position != nullptr)
            *position = _current.position;
        return _advance();
    }

    bool _qualifiedName(QString* name)
    {
        if (!_name(name))
            return false;
        while (_isSymbol("::")) {
            if (!_advance())
                return false;
            QString part;
            if (!_name(&part))
                return false;
            if (name->size() + part.size() > SysmlReader::MAX_NAME_LENGTH) {
                *_error = positionedMessage(_current.position, QStringLiteral("name longer than %1 characters")
                                                                   .arg(SysmlReader::MAX_NAME_LENGTH));
                return false;
            }
            *name += QStringLiteral("::") + part;
        }
        return true;
    }

    // Bodies are read by recursion (_body, _elements, then _package or _part and _body again), so
    // the nesting of the input decides how much stack is used. This limit bounds it. The top level
    // has depth 0 and a body inside it depth 1.
    bool _checkDepth(int depth)
    {
        if (depth <= SysmlReader::MAX_DEPTH)
            return true;
        *_error = positionedMessage(_current.position,
                                    QStringLiteral("nesting deeper than %1 levels").arg(SysmlReader::MAX_DEPTH));
        return false;
    }

    // Skips an element the converter does not read: up to its ";" or over its
    // balanced braces; a "}" of the enclosing body ends it too (and is left).
    bool _skipElement()
    {
        // Counted in a loop and not by recursion, so skipped text may nest deeper than MAX_DEPTH.
        qsizetype depth = 0;
        while (true) {
            if (_current.kind == SysmlTokenKind::End)
                return _fail(depth == 0 ? QStringLiteral("';'") : QStringLiteral("'}'"));
            if (_isSymbol("{")) {
                ++depth;
            } else if (_isSymbol("}")) {
                // This brace belongs to the enclosing body, whose reader still has to see it.
                // Consuming it would make the enclosing body run on into its parent.
                if (depth == 0)
                    return true;
                // Closing the outermost brace ends the element without a ";". In "state s { a; b;
                // }" the inner semicolons are met at depth 1 and pass by; the last brace brings
                // the depth to 0.
                if (--depth == 0)
                    return _advance();
            } else if (_isSymbol(";") && depth == 0) {
                return _advance();
            }
            if (!_advance())
                return false;
        }
    }

    bool _unsupported()
    {
        // The warning comes first, since it needs the text and line of the keyword that the
        // advance below replaces.
        _model.addWarning(QStringLiteral("unsupported element '%1' at line %2, skipped")
                              .arg(_current.text.left(40))
                              .arg(_current.position.line));
        if (!_advance())
            return false;
        return _skipElement();
    }

    bool _isSpecialization() const
    {
        for (const char* symbol : {":>", ":>>", "::>"}) {
            if (_isSymbol(symbol))
                return true;
        }
        for (const char* keyword : {"specializes", "subsets", "redefines", "references"}) {
            if (_isKeyword(keyword))
                return true;
        }
        return false;
    }

    bool _isValue() const { return _isSymbol("=") || _isSymbol(":=") || _isKeyword("default"); }

    bool _isAdornment() const { return _isSpecialization() || _isValue() || _isSymbol("["); }

    // The position is a parameter because most callers report after skipping, when _current is
    // already beyond the construct.
    void _warnSkipped(const char* construct, const QString& text, const Position& position)
    {
        _model.addWarning(QStringLiteral("unsupported %1 '%2' at line %3, skipped")
                              .arg(QLatin1String(construct), text.left(40))
                              .arg(position.line));
    }

    // "a::b.c, d": the names a specialization or a redefinition refers to.
    bool _skipReferences()
    {
        while (true) {
            // Only a place to put the names; the references are checked for form and then dropped.
            QString name;
            if (!_qualifiedName(&name))
                return false;
            while (_isSymbol(".")) {
                if (!_advance() || !_name(&name))
                    return false;
            }
            if (!_isSymbol(","))
                return true;
            if (!_advance())
                return false;
        }
    }

    // "[n]", "[0..*]", with "ordered" or "nonunique" after it.
    bool _skipMultiplicity()
    {
        const Position start = _current.position;
        QString text = QStringLiteral("[");
        if (!_advance())
            return false;
        while (!_isSymbol("]")) {
            // A missing "]" is reported at the next semicolon or brace, close to the mistake,
            // instead of after swallowing the rest of the model.
            if (_current.kind == SysmlTokenKind::End || _isSymbol(";") || _isSymbol("{") || _isSymbol("}"))
                return _fail(QStringLiteral("']'"));
            // The text is put together from tokens, so the warning shows "[ 1 .. 5 ]" as "[1..5]".
            text += _current.text;
            if (!_advance())
                return false;
        }
        if (!_advance())
            return false;
        while (_isKeyword("ordered") || _isKeyword("nonunique")) {
            if (!_advance())
                return false;
        }
        _warnSkipped("multiplicity", text + QLatin1Char(']'), start);
        return true;
    }

    // The expression of "= 3", ":= x + 1" or "default 2": up to the ";" or the body
    // that ends the feature, over its parentheses and brackets.
    bool _skipValue()
    {
        const Position start = _current.position;
        const QString keyword = _current.text;
        if (!_advance())
            return false;
        qsizetype depth = 0;
        // A terminator counts only outside parentheses and brackets. For "= (a + b[2]);" the depth
        // goes 1, 2, 1, 0 and the semicolon ends the value. It stays current, because the caller
        // still has to read it.
        while (depth > 0 || !(_isSymbol(";") || _isSymbol("{") || _isSymbol("}"))) {
            if (_current.kind == SysmlTokenKind::End)
                return _fail(QStringLiteral("';'"));
            if (_isSymbol("(") || _isSymbol("["))
                ++depth;
            else if ((_isSymbol(")") || _isSymbol("]")) && depth > 0)
                --depth;
            if (!_advance())
                return false;
        }
        _warnSkipped("feature value", keyword, start);
        return true;
    }

    // What the converter does not keep of a definition or usage it reads
    // (specializations, multiplicities, values), each skipped with a warning.
    bool _skipAdornments()
    {
        // Adornments may come in any order and number, and callers run this both before the ":"
        // and after the type.
        while (_isAdornment()) {
            bool ok = true;
            if (_isSymbol("[")) {
                ok = _skipMultiplicity();
            } else if (_isValue()) {
                ok = _skipValue();
            } else {
                // Saved before the references are read; the warning is given only once they turned
                // out to be well formed.
                const Position start = _current.position;
                const QString keyword = _current.text;
                ok = _advance() && _skipReferences();
                if (ok)
                    _warnSkipped("specialization", keyword, start);
            }
            if (!ok)
                return false;
        }
        return true;
    }

    // "#Name" before an element, "@Name;" or "@Name { ... }" among elements: metadata.
    bool _skipMetadataPrefixes()
    {
        while (_isSymbol("#")) {
            const Position start = _current.position;
            QString name;
            if (!_advance() || !_qualifiedName(&name))
                return false;
            _warnSkipped("metadata", QLatin1Char('#') + name, start);
        }
        return true;
    }

    bool _isAnnotation() const { return _isSymbol("@"); }

    bool _skipAnnotation()
    {
        const Position start = _current.position;
        if (!_advance())
            return false;
        // The name is wanted only for the warning and is not consumed. _skipElement() passes over
        // it together with the ";" or the braces.
        const QString name = (_current.kind == SysmlTokenKind::Name || _current.kind == SysmlTokenKind::QuotedName)
                                 ? _current.text
                                 : QString();
        _warnSkipped("metadata", QLatin1Char('@') + name, start);
        return _skipElement();
    }

    // Metadata before or among the elements: an "@M" annotation is skipped whole (and
    // @p skippedElement set, the caller reads the next element); "#M" prefixes and a
    // visibility after them are skipped before the element they belong to.
    bool _skipMetadata(bool* skippedElement)
    {
        *skippedElement = _isAnnotation();
        if (*skippedElement)
            return _skipAnnotation();
        return _skipMetadataPrefixes() && _skipVisibility();
    }

    // "comment /* ... */" (the comment belongs to the keyword's token): nothing to keep.
    bool _commentElement()
    {
        if (!_advance())
            return false;
        // The comment ends the element without a ";", so _current is already the start of the next
        // one and must not be skipped.
        if (_hasComment)
            return true;
        return _skipElement();
    }

    bool _skipVisibility()
    {
        while (_isKeyword("private") || _isKeyword("public") || _isKeyword("protected")) {
            if (!_advance())
                return false;
        }
        return true;
    }

    // Reads elements until the body or the text ends, one per round. The closing "}" is left for
    // _body() to consume. What is not recognised is skipped with a warning, but something that
    // does not begin with a plain name is an error.
    bool _elements(const SysmlContext& context, int depth)
    {
        while (true) {
            if (!_skipVisibility())
                return false;
            if (_current.kind == SysmlTokenKind::End) {
                // The text may end only at the top level; anywhere else a body is still open.
                if (context.kind == SysmlScopeKind::TopLevel)
                    return true;
                return _fail(QStringLiteral("'}'"));
            }
            // A stray "}" at the top level does not pass here and fails below, as it is not an
            // element.
            if (_isSymbol("}") && context.kind != SysmlScopeKind::TopLevel)
                return true;
            bool skippedElement = false;
            if (!_skipMetadata(&skippedElement))
                return false;
            // Back to the top of the loop, since the body or the text may end right after an
            // annotation.
            if (skippedElement)
                continue;
            if (_current.kind != SysmlTokenKind::Name)
                return _fail(QStringLiteral("an element"));

            bool ok = true;
            if (_isKeyword("import")) {
                // Skipped without a warning: SysmlModel::_findDefinition() searches the other
                // packages by itself when the enclosing ones do not have the name.
                ok = _advance() && _skipElement();
            } else if (_isKeyword("package") && context.kind != SysmlScopeKind::PartBody) {
                // Inside a part body "package" does not match this branch, so it ends in
                // _unsupported() and is skipped as a whole.
                ok = _package(context, depth);
            } else if (_isKeyword("part")) {
                ok = _part(context, depth);
            } else if (_isKeyword("connect")) {
                ok = _connect(context);
            } else if (_isKeyword("doc")) {
                // Documentation of a package or a usage has no place in the system.
                ok = _advance() && (_hasComment || _skipElement());
            } else if (_isKeyword("comment")) {
                ok = _commentElement();
            } else {
                ok = _unsupported();
            }
            if (!ok)
                return false;
        }
    }

    bool _body(const SysmlContext& context, int depth)
    {
        // Checked while "{" is still the current token, so that the error points at the brace that
        // goes too deep.
        if (!_checkDepth(depth + 1))
            return false;
        if (!_advance()) // "{"
            return false;
        if (!_elements(context, depth + 1))
            return false;
        return _expectSymbol("}");
    }

    bool _package(const SysmlContext& context, int depth)
    {
        if (!_advance())
            return false;
        QString name;
        Position position;
        if (!_name(&name, &position))
            return false;
        const QString path = context.packagePath.isEmpty() ? name : context.packagePath + QStringLiteral("::") + name;
        // Registered before the body is read, so an outer package precedes its inner ones in
        // packages(), and "package P;" counts although it holds nothing.
        if (!_model.addPackage(path, position, _error))
            return false;
        if (_isSymbol(";"))
            return _advance();
        if (!_isSymbol("{"))
            return _fail(QStringLiteral("'{' or ';'"));
        // For a package the path is also the scope of its part names: "B" inside "A" gives "A::B"
        // for both.
        return _body(SysmlContext{SysmlScopeKind::Package, path, path, QString()}, depth);
    }

    // Handles three forms: "part def" goes to _definition(), a part that starts with an adornment
    // has no name and is skipped, and the rest is a usage, with or without a type. A usage may
    // have a body, which is read with the usage as its scope.
    bool _part(const SysmlContext& context, int depth)
    {
        const Position keyword = _current.position;
        if (!_advance())
            return false;
        if (_isKeyword("def")) {
            // Definitions are kept by package path alone, which has no place for one inside a
            // part, so this one is skipped with a warning.
            if (context.kind == SysmlScopeKind::PartBody) {
                _model.addWarning(
                    QStringLiteral("unsupported element 'part def' at line %1, skipped").arg(keyword.line));
                return _advance() && _skipElement();
            }
            return _definition(context, depth);
        }

        PartUsage usage;
        if (_isAdornment()) {
            // "part :>> wheels = 4;": a usage without a name of its own.
            const Position start = _current.position;
            _warnSkipped("element", QStringLiteral("part ") + _current.text, start);
            return _skipElement();
        }
        if (!_name(&usage.name, &usage.position) || !_skipAdornments())
            return false;
        // In package A, "part s { part m : Motor; }" gives s the scope "A" and the path "A::s".
        // Its body then has the scope "A::s.", and m gets the path "A::s.m".
        usage.scope = context.scope;
        usage.packagePath = context.packagePath;
        if (context.kind == SysmlScopeKind::PartBody)
            usage.path = context.usagePath + QLatin1Char('.') + usage.name;
        else
            usage.path = context.packagePath.isEmpty() ? usage.name : context.packagePath + QStringLiteral("::") + usage.name;

        const bool typed = _isSymbol(":");
        if (typed) {
            if (!_advance() || !_qualifiedName(&usage.definitionReference) || !_skipAdornments())
                return false;
            // Added before its body is read, so a part precedes the parts it contains in parts().
            if (!_model.addPart(usage, _error))
                return false;
        } else if (!_model.addScopeName(usage.scope, usage.name, usage.position, _error)) {
            return false;
        }

        if (_isSymbol(";")) {
            // Only an untyped part without a body is reported. One with a body still serves as a
            // scope, and the typed parts in it are read as usual.
            if (!typed) {
                _model.addWarning(QStringLiteral("part '%1' at line %2 has no definition, skipped")
                                      .arg(usage.name)
                                      .arg(usage.position.line));
            }
            return _advance();
        }
        if (!_isSymbol("{"))
            return _fail(typed ? QStringLiteral("'{' or ';'") : QStringLiteral("':', '{' or ';'"));
        // A trailing "." keeps the names of a usage's body apart from those of a package.
        return _body(SysmlContext{SysmlScopeKind::PartBody, context.packagePath, usage.path + QLatin1Char('.'),
                                  usage.path},
                     depth);
    }

    // Reads "name : Type;" after the caller has consumed the direction or "attribute". The three
    // flags say which lists of the definition receive the feature; "inout" sets two of them.
    bool _feature(Definition& definition, bool input, bool output, bool attribute)
    {
        Feature feature;
        Position position;
        if (_isAdornment()) {
            // "attribute :>> mass = 3;": a redefinition without a feature of its own.
            _warnSkipped("element", _current.text, _current.position);
            return _skipElement();
        }
        if (!_name(&feature.name, &position) || !_skipAdornments())
            return false;
        if (!_expectSymbol(":"))
            return false;
        QString type;
        if (!_qualifiedName(&type) || !_skipAdornments())
            return false;
        if (!_isSymbol(";"))
            return _fail(QStringLiteral("';'"));
        // An unknown type is no error: feature.type keeps its default, Data, and a warning says
        // so.
        if (!s_sysmlReaderValueType(type, &feature.type)) {
            _model.addWarning(QStringLiteral("type '%1' of '%2.%3' read as DATA")
                                  .arg(type, definition.qualifiedName(), feature.name));
        }

        // Names have to be unique within one list only. Thus "inout x : Real;" can put x into both
        // the inputs and the outputs, while a second input x is refused at the position of its
        // name.
        const auto add = [this, &definition, &feature, &position](QList<Feature>& features) {
            for (const Feature& existing : std::as_const(features)) {
                if (existing.name == feature.name) {
                    *_error = positionedMessage(position, QStringLiteral("two features named '%1' in '%2'")
                                                                       .arg(feature.name, definition.qualifiedName()));
                    return false;
                }
            }
            features.append(feature);
            return true;
        };
        if (input && !add(definition.inputs))
            return false;
        if (output && !add(definition.outputs))
            return false;
        if (attribute && !add(definition.attributes))
            return false;
        // The ";" was checked above but is consumed only now, after the feature has been stored.
        return _advance();
    }

    // Fills the definition from its body and leaves the closing "}" to _definition(). Members
    // without a branch here, such as nested parts, are skipped through _unsupported().
    bool _definitionMembers(Definition& definition)
    {
        while (true) {
            if (!_skipVisibility())
                return false;
            if (_current.kind == SysmlTokenKind::End)
                return _fail(QStringLiteral("'}'"));
            if (_isSymbol("}"))
                return true;
            bool skippedElement = false;
            if (!_skipMetadata(&skippedElement))
                return false;
            if (skippedElement)
                continue;
            if (_current.kind != SysmlTokenKind::Name)
                return _fail(QStringLiteral("a member"));

            bool ok = true;
            // Remembered before the advance, after which _current no longer holds the direction.
            const bool isIn = _isKeyword("in");
            const bool isOut = _isKeyword("out");
            const bool isInout = _isKeyword("inout");
            if (isIn || isOut || isInout) {
                ok = _advance();
                // The word after the direction is optional: "in x : Real;", "in attribute x :
                // Real;" and "in item x : Real;" all declare the same input.
                if (ok && (_isKeyword("attribute") || _isKeyword("item")))
                    ok = _advance();
                ok = ok && _feature(definition, isIn || isInout, isOut || isInout, false);
            } else if (_isKeyword("attribute")) {
                ok = _advance() && _feature(definition, false, false, true);
            } else if (_isKeyword("doc")) {
                ok = _advance();
                if (ok && _hasComment) {
                    const QString text = s_sysmlReaderDocText(_comment);
                    // Several doc comments are joined with line feeds. An empty one adds neither
                    // text nor a blank line.
                    if (!definition.description.isEmpty() && !text.isEmpty())
                        definition.description += QLatin1Char('\n');
                    definition.description += text;
                } else if (ok) {
                    ok = _skipElement();
                }
            } else if (_isKeyword("comment")) {
                ok = _commentElement();
            } else if (_isKeyword("import")) {
                ok = _advance() && _skipElement();
            } else {
                ok = _unsupported();
            }
            if (!ok)
                return false;
        }
    }

    bool _definition(const SysmlContext& context, int depth)
    {
        if (!_advance()) // "def"
            return false;
        Definition definition;
        definition.packagePath = context.packagePath;
        if (!_name(&definition.name, &definition.position) || !_skipAdornments())
            return false;
        if (_isSymbol("{")) {
            // The members are read by a loop without further recursion, yet the body counts as a
            // level here, just as a package body does.
            if (!_checkDepth(depth + 1) || !_advance())
                return false;
            if (!_definitionMembers(definition) || !_expectSymbol("}"))
                return false;
        } else if (_isSymbol(";")) {
            if (!_advance())
                return false;
        } else {
            return _fail(QStringLiteral("'{' or ';'"));
        }
        // Added last because the model stores a copy, which members read afterwards would not
        // reach. A duplicate name is therefore reported only after the whole body was read, at the
        // position of the name.
        return _model.addDefinition(definition, _error);
    }

    // Reads exactly "part.feature". A longer path such as "a.b.x" stops after "a.b", and
    // _connect() then fails because it expects "to".
    bool _end(QString* part, QString* feature)
    {
        return _name(part) && _expectSymbol(".") && _name(feature);
    }

    // Stores the names only. The parts may be declared later in the same scope, so whether they
    // exist and have these features is left to resolve(), which reports problems at the "connect"
    // keyword saved here.
    bool _connect(const SysmlContext& context)
    {
        Connection connection;
        connection.scope = context.scope;
        connection.position = _current.position;
        if (!_advance() || !_end(&connection.fromPart, &connection.fromOutput))
            return false;
        if (!_isKeyword("to"))
            return _fail(QStringLiteral("'to'"));
        if (!_advance() || !_end(&connection.toPart, &connection.toInput))
            return false;
        if (!_expectSymbol(";"))
            return false;
        _model.addConnection(connection);
        return true;
    }

    SysmlLexer _lexer;
    SysmlModel& _model;
    QString* _error;
    SysmlToken _current;
    QString _comment;
    // Has to be tested before _comment is used: when a token has no comment, _comment still holds
    // the text of an earlier one.
    bool _hasComment = false;
};

} // namespace


bool SysmlReader::read(const QString& text, SysmlModel& model, QString* error)
{
    // The same limit as in convert(), applied here to characters instead of bytes, so it also
    // holds for a caller that passes text directly.
    if (text.size() > MAX_TEXT_LENGTH) {
        *error = QStringLiteral("the model is longer than %1 characters").arg(MAX_TEXT_LENGTH);
        return false;
    }
    SysmlParser parser(text, model, error);
    // After a failure the model keeps what was read up to the error. convert() takes only the
    // warnings from it then.
    return parser.run();
}

} // namespace OrvSysml
