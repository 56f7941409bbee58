#ifndef APPLICATIONSTARTBEHAVIOR_H
#define APPLICATIONSTARTBEHAVIOR_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief What the application opens once its main window is shown.
 *
 * The persistent settings store these values as integers. enumToString()
 * gives translated display texts, never to be stored.
 */
class TARNELFRAMEWORK_EXPORT ApplicationStartBehavior : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        CONTINUE_LAST_SESSION = 0,
        START_EMPTY = 1,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(ApplicationStartBehavior)

public Q_SLOTS:
    /// Translated display text; "Unknown" for a value the enum does not define.
    QString enumToString(int value) override;
};

#endif // APPLICATIONSTARTBEHAVIOR_H
