#ifndef LOGTWRAPPER_H
#define LOGTWRAPPER_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Level of a log record, as an agent's log stream names it.
 *
 * The keys follow the agent framework's level constants (note WARN in the key
 * against "WARNING" in the text); QML compares levels through these keys.
 */
class TARNELFRAMEWORK_EXPORT LogTWrapper : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        LogTWrapper_ORV_LOG_TRACE = 0,
        LogTWrapper_ORV_LOG_DEBUG = 1,
        LogTWrapper_ORV_LOG_INFO = 2,
        LogTWrapper_ORV_LOG_WARN = 3,
        LogTWrapper_ORV_LOG_ERROR = 4,
        LogTWrapper_ORV_LOG_FATAL = 5,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(LogTWrapper)

public:
    /// "TRACE", "DEBUG", "INFO", "WARNING", "ERROR" or "FATAL"; empty for any other value.
    Q_INVOKABLE QString enumToString(int value) override;

    /**
     * @brief Level named @p text, compared exactly (case-sensitive) with the texts of
     * enumToString(). Every other text, empty included, gives INFO: a publisher's
     * unknown level still shows its line.
     */
    Q_INVOKABLE int enumFromString(const QString& text);

    /// enumFromString() as a value of the enum.
    static Value levelFromString(const QString& text);
};

#endif // LOGTWRAPPER_H
