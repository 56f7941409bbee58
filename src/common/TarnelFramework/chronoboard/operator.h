#ifndef OPERATOR_H
#define OPERATOR_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Comparison of a value condition between the IO's value and the condition's
 * value. The timeline data stores the key ("LESS_OR_EQUAL").
 *
 * The type is fixed to int: a key of the timeline data that names no operator reads
 * as -1, which must stay a value of the type.
 */
class TARNELFRAMEWORK_EXPORT Operator : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value : int {
        EQUAL = 0,
        NOT_EQUAL = 1,
        LESS = 2,
        LESS_OR_EQUAL = 3,
        GREATER = 4,
        GREATER_OR_EQUAL = 5,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(Operator)
};

#endif // OPERATOR_H
