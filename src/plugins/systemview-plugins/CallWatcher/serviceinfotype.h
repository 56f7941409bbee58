#ifndef SERVICEINFOTYPE_H
#define SERVICEINFOTYPE_H

#include "callwatcher_export.h"

#include <ZqQuick/base/zqabstractqmlenumclass.h>

/**
 * @brief Kind of a row of the Service Observer's list: a decoded reply
 * argument, an error about the arguments, the call's time or the call itself.
 */
class CALLWATCHER_EXPORT ServiceInfoType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        ARGUMENT = 0,
        ARGUMENT_ERROR = 1,
        TIMESTAMP = 2,
        INFO = 3,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(ServiceInfoType)
};

#endif // SERVICEINFOTYPE_H
