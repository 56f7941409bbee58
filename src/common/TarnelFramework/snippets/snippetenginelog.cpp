/*
 * Builds the text of a script log entry once, during construction, and hands it to the base class;
 * only the type and the line number are stored here besides it.
 */
#include "snippetenginelog.h"

SnippetEngineLog::SnippetEngineLog(const QDateTime& dateTime, SnippetEngineLogType::Value type,
                                   const QString& message, int lineNumber, const QStringList& stackTrace,
                                   QObject* parent)
    : AbstractLog(dateTime, _content(message, lineNumber, stackTrace), parent)
    , _type(type)
    , _lineNumber(lineNumber)
{
}


SnippetEngineLog::~SnippetEngineLog() = default;


int SnippetEngineLog::typeAsInt() const
{
    return _type;
}


QString SnippetEngineLog::typeAsString() const
{
    return SnippetEngineLogType::instance().enumToString(_type);
}


QString SnippetEngineLog::_content(const QString& message, int lineNumber, const QStringList& stackTrace)
{
    const QString stack = stackTrace.join(QLatin1Char('\n'));
    if (lineNumber <= 0)
        return stackTrace.isEmpty() ? message : tr("%1\n%2").arg(message, stack);
    if (stackTrace.isEmpty())
        return tr("[line %1] %2").arg(lineNumber).arg(message);
    // Message and stack are filled in by one arg() call, so that a "%3" inside the message stays
    // as it is instead of being replaced by the stack.
    return tr("[line %1] %2\n%3").arg(lineNumber).arg(message, stack);
}
