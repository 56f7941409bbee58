#ifndef IOCONSTRAINTTYPE_H
#define IOCONSTRAINTTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of constraint on the value of a class IO. Documents store the key ("RANGE").
 */
class TARNELFRAMEWORK_EXPORT IOConstraintType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        NONE = 0,
        MIN = 1,
        MAX = 2,
        RANGE = 3,
        REGEXP = 4,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(IOConstraintType)
};

#endif // IOCONSTRAINTTYPE_H
