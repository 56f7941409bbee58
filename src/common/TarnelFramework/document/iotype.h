#ifndef IOTYPE_H
#define IOTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of a class IO: input, output or attribute.
 *
 * There is deliberately no zero value, so that an uninitialised number is
 * never mistaken for a kind. Documents store the key ("INPUT").
 */
class TARNELFRAMEWORK_EXPORT IOType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        INPUT = 1,
        OUTPUT = 2,
        ATTRIBUTE = 3,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(IOType)
};

#endif // IOTYPE_H
