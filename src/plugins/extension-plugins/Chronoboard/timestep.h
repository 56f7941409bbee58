#ifndef TIMESTEP_H
#define TIMESTEP_H

#include <ZqQuick/base/zqabstractqmlenumclass.h>

#include "chronoboard_export.h"

/**
 * @brief The steps between two major ticks of the timeline's ruler, finest first.
 *
 * NONE is -1, so SEC is 0. The ruler gives each step up to MONTH its duration in
 * milliseconds; the longer ones have none and are never chosen. Used by the ruler
 * only, not registered to QML.
 */
class CHRONOBOARD_EXPORT TimeStep : public ZqAbstractQmlEnumClass
{
    Q_OBJECT

public:
    enum Value : int {
        NONE = -1,
        SEC = 0,
        FIVE_SECS,
        TEN_SECS,
        HALF_MINUTE,
        MINUTE,
        FIVE_MINUTES,
        QUARTER_HOUR,
        HALF_HOUR,
        HOUR,
        THREE_HOURS,
        SIX_HOURS,
        HALF_DAY,
        DAY,
        EIGHTH_MONTH,
        QUARTER_MONTH,
        HALF_MONTH,
        MONTH,
        THREE_MONTHS,
        HALF_YEAR,
        YEAR,
        HALF_DECADE,
        DECADE,
        HALF_CENTURY,
        CENTURY,
    };
    Q_ENUM(Value)

    ZQ_QML_ENUM_MEMBERS(TimeStep)
};

#endif // TIMESTEP_H
