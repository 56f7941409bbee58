#ifndef EFFECTTYPE_H
#define EFFECTTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of an effect of an event: write an input of an agent (IOP), call a
 * service, create or remove a mapping, start or stop an agent. The timeline data
 * stores the key ("AGENTONOFF").
 */
class TARNELFRAMEWORK_EXPORT EffectType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        IOP = 0,
        SERVICE = 1,
        MAPPING = 2,
        AGENTONOFF = 3,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(EffectType)
};

#endif // EFFECTTYPE_H
