#ifndef CONDITIONTYPE_H
#define CONDITIONTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of a condition of an event: on the value of an IO, or on whether an
 * agent runs. The timeline data stores the key ("VALUE").
 */
class TARNELFRAMEWORK_EXPORT ConditionType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        VALUE = 0,
        AGENT = 1,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(ConditionType)
};

#endif // CONDITIONTYPE_H
