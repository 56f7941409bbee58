#ifndef TIMELINEITEMTYPE_H
#define TIMELINEITEMTYPE_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kind of an item of the timeline: an event, a pattern of events or a reference
 * to an event inside a pattern. The timeline data stores the key ("PATTERN").
 */
class TARNELFRAMEWORK_EXPORT TimelineItemType : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        EVENT = 0,
        PATTERN = 1,
        REF_EVENT = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(TimelineItemType)
};

#endif // TIMELINEITEMTYPE_H
