// The statements of a verification script as the runner orv reads them, one per
// line. Parsing sends nothing and reads no file: a line becomes a statement or a
// syntax error that names it.
#ifndef ORVSCRIPT_H
#define ORVSCRIPT_H

#include <QList>
#include <QString>

namespace orvscript {

/// A literal as written; its value is converted to the type of the IO or argument it is given to.
struct Literal
{
    enum class Kind { Integer, Decimal, Bool, String, Word };
    Kind kind = Kind::Word;
    /// The text of the literal; for a string, its content with the escapes resolved.
    QString text;
};

struct Statement
{
    enum class Kind {
        ManualEntry, ///< // -> "text": copied into the report
        BlockBegin,  ///< "<name>" {
        BlockEnd,    ///< }
        SetInput,    ///< <agent>.<input> = <literal>
        AssertOutput,///< assert <agent>.<output> <op> <literal>
        CallService, ///< <agent>.<service> (<literal>, ...)
        AssertReply, ///< assert <reply> from <agent> with <argument> = <literal> [and ...]
        Sleep,       ///< sleep <milliseconds>
    };
    enum class Operator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    Kind kind = Kind::Sleep;
    /// Line number in the script, from 1.
    int line = 0;
    /// Manual entry text or block name.
    QString text;
    QString agent;
    /// Input, output, service or reply.
    QString name;
    Operator op = Operator::Equal;
    /// The value of a set or assert; the arguments of a call.
    QList<Literal> values;
    /// Argument names of a reply assert, in the order of values.
    QStringList argumentNames;
    qint64 milliseconds = 0;
};

struct SyntaxError
{
    int line = 0;
    QString text;
    QString reason;
};

struct Script
{
    QList<Statement> statements;
    QList<SyntaxError> errors;
};

/// Reads @p text (UTF-8 lines); blank lines and comments other than manual entries are skipped.
Script parse(const QString& text);

/// One line, numbered @p line: false with @p error filled for a line of no known form.
/// A blank line or a plain comment gives true and no statement (@p statement untouched, @p hasStatement false).
bool parseLine(const QString& text, int line, Statement& statement, bool& hasStatement, SyntaxError& error);

/// Whether @p name can name an agent, IO, service, reply or argument: letters, digits, "_" and "-".
bool isName(const QString& name);

} // namespace orvscript

#endif // ORVSCRIPT_H
