#ifndef TEMPORALITY_H
#define TEMPORALITY_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief When an event instance runs: once at its start (IMMEDIATE), within the
 * interval from its start to its start plus the triggering's duration (DURATION), or
 * from its start on without end (PERMANENT). The timeline data stores the key
 * ("DURATION").
 *
 * The type is fixed to int: a key of the timeline data that names no temporality reads
 * as -1, which must stay a value of the type.
 */
class TARNELFRAMEWORK_EXPORT Temporality : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value : int {
        IMMEDIATE = 0,
        DURATION = 1,
        PERMANENT = 2,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS_WITH_SLOTS(Temporality)
};

#endif // TEMPORALITY_H
