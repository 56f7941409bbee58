#ifndef RECORDEREVENT_H
#define RECORDEREVENT_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Kinds of the records of the agent framework's recorder, numbered as the
 * recorder numbers them (0 to 17, without gaps). Not exposed to QML.
 */
class TARNELFRAMEWORK_EXPORT RecorderEvent : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value {
        REC_SNAPSHOT_T = 0,
        REC_INTEGER_T = 1,
        REC_DOUBLE_T = 2,
        REC_STRING_T = 3,
        REC_BOOL_T = 4,
        REC_IMPULSION_T = 5,
        REC_DATA_T = 6,
        REC_UNKNOWN_T = 7,
        REC_MAPPING_T = 8,
        REC_ACTION_T = 9,
        REC_TIMELINE_T = 10,
        REC_CHANNEL_EVENT_T = 11,
        REC_CHANNEL_STRING_T = 12,
        REC_CHANNEL_DATA_T = 13,
        REC_SERVICE_T = 14,
        REC_AGENT_EVENT_T = 15,
        REC_BLOB_T = 16,
        REC_DEFINITION_T = 17,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(RecorderEvent)
};

#endif // RECORDEREVENT_H
