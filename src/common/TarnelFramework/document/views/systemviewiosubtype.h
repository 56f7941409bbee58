#ifndef SYSTEMVIEWIOSUBTYPE_H
#define SYSTEMVIEWIOSUBTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of connection point of a system-view instance.
 *
 * UNKNOWN covers attributes and anything that is neither an input, an output
 * nor a trigger. Documents store the key ("INPUT").
 */
class TARNELFRAMEWORK_EXPORT SystemViewIOSubType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        UNKNOWN = 0,
        INPUT = 1,
        OUTPUT = 2,
        TRIGGER_IN = 3,
        TRIGGER_OUT = 4,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(SystemViewIOSubType)
};

#endif // SYSTEMVIEWIOSUBTYPE_H
