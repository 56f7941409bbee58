// Feeds arbitrary bytes as a verification script to the runner's reader: every
// line must become a statement or a syntax error that names it, never both, and
// the statements must be well formed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QSet>
#include <QString>

#include "orvscript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const orvscript::Script script = orvscript::parse(text);
    const qsizetype lineCount = text.count(QLatin1Char('\n')) + 1;
    QSet<int> statementLines;
    for (const orvscript::Statement& statement : script.statements) {
        if (statement.line < 1 || statement.line > lineCount || statementLines.contains(statement.line))
            std::abort();
        statementLines.insert(statement.line);
        using Kind = orvscript::Statement::Kind;
        switch (statement.kind) {
        case Kind::SetInput:
        case Kind::AssertOutput:
            if (!orvscript::isName(statement.agent) || !orvscript::isName(statement.name) || statement.values.size() != 1)
                std::abort();
            break;
        case Kind::CallService:
            if (!orvscript::isName(statement.agent) || !orvscript::isName(statement.name))
                std::abort();
            break;
        case Kind::AssertReply:
            if (!orvscript::isName(statement.agent) || !orvscript::isName(statement.name)
                || statement.values.isEmpty() || statement.values.size() != statement.argumentNames.size())
                std::abort();
            break;
        case Kind::Sleep:
            if (statement.milliseconds < 0)
                std::abort();
            break;
        default:
            break;
        }
    }
    for (const orvscript::SyntaxError& error : script.errors) {
        if (error.line < 1 || error.line > lineCount || error.reason.isEmpty())
            std::abort();
        // A block left open is reported at its own line, which also holds its statement.
        if (statementLines.contains(error.line) && error.reason != QLatin1String("the block is not closed"))
            std::abort();
    }
    return 0;
}
