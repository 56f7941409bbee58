#ifndef EVENTEXECUTIONSTATE_H
#define EVENTEXECUTIONSTATE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief State of one planned execution of an event instance: planned (NOMINAL), ran
 * (EXECUTED), or due but skipped because a condition did not hold (NOT_EXECUTED).
 */
class TARNELFRAMEWORK_EXPORT EventExecutionState : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        NOMINAL = 0,
        EXECUTED = 1,
        NOT_EXECUTED = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(EventExecutionState)
};

#endif // EVENTEXECUTIONSTATE_H
