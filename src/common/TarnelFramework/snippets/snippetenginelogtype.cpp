/*
 * Gives each kind of script log line its short translated label; a number outside the enum yields
 * a null string, so callers need no range check of their own.
 */
#include "snippetenginelogtype.h"

ZQ_QML_ENUM_DEFINITIONS(SnippetEngineLogType)

QString SnippetEngineLogType::enumToString(int value)
{
    switch (value) {
    case CONSOLE_LOG:
        return tr("LOG");
    case CONSOLE_DEBUG:
        return tr("DEBUG");
    case CONSOLE_INFO:
        return tr("INFO");
    case CONSOLE_WARN:
        return tr("WARNING");
    case CONSOLE_ERROR:
        return tr("ERROR");
    case CONSOLE_ASSERT:
        return tr("ASSERT");
    case JAVASCRIPT:
        return tr("CODE");
    default:
        return QString();
    }
}
