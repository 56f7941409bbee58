#ifndef SNIPPETENGINELOGTYPE_H
#define SNIPPETENGINELOGTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of a line of a snippet's script log: what the script's console
 * wrote (one kind per console function) or a problem of its code (JAVASCRIPT:
 * uncaught errors, reported misuse of the script API, engine warnings).
 */
class TARNELFRAMEWORK_EXPORT SnippetEngineLogType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        CONSOLE_LOG = 0,
        CONSOLE_DEBUG = 1,
        CONSOLE_INFO = 2,
        CONSOLE_WARN = 3,
        CONSOLE_ERROR = 4,
        CONSOLE_ASSERT = 5,
        JAVASCRIPT = 6,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SnippetEngineLogType)

public:
    /// "LOG", "DEBUG", "INFO", "WARNING", "ERROR", "ASSERT" or "CODE" (translated); empty for any other value.
    Q_INVOKABLE QString enumToString(int value) override;
};

#endif // SNIPPETENGINELOGTYPE_H
