/*
 * Translates log levels between their enum values and the texts used in log lines. Both text
 * lookups share levelFromString(), so they agree on unknown texts.
 */
#include "logtwrapper.h"

ZQ_QML_ENUM_DEFINITIONS(LogTWrapper)

QString LogTWrapper::enumToString(int value)
{
    switch (value) {
    case LogTWrapper_ORV_LOG_TRACE:
        return QStringLiteral("TRACE");
    case LogTWrapper_ORV_LOG_DEBUG:
        return QStringLiteral("DEBUG");
    case LogTWrapper_ORV_LOG_INFO:
        return QStringLiteral("INFO");
    case LogTWrapper_ORV_LOG_WARN:
        return QStringLiteral("WARNING");
    case LogTWrapper_ORV_LOG_ERROR:
        return QStringLiteral("ERROR");
    case LogTWrapper_ORV_LOG_FATAL:
        return QStringLiteral("FATAL");
    default:
        // The way back is not symmetric: a value such as 6 gives an empty text, and an empty text
        // reads as INFO, which is 2.
        return QString();
    }
}


int LogTWrapper::enumFromString(const QString& text)
{
    return levelFromString(text);
}


LogTWrapper::Value LogTWrapper::levelFromString(const QString& text)
{
    if (text == QLatin1String("TRACE"))
        return LogTWrapper_ORV_LOG_TRACE;
    if (text == QLatin1String("DEBUG"))
        return LogTWrapper_ORV_LOG_DEBUG;
    if (text == QLatin1String("WARNING"))
        return LogTWrapper_ORV_LOG_WARN;
    if (text == QLatin1String("ERROR"))
        return LogTWrapper_ORV_LOG_ERROR;
    if (text == QLatin1String("FATAL"))
        return LogTWrapper_ORV_LOG_FATAL;
    // "INFO" has no test of its own and arrives here together with unknown texts.
    return LogTWrapper_ORV_LOG_INFO;
}
