#ifndef TIMELINETIMES_P_H
#define TIMELINETIMES_P_H

#include <QtGlobal>

#include <limits>

namespace TarnelInternal {

// Sums and differences of timeline times, held at the bounds of qint64 instead of
// overflowing: times and durations read from a file may be anything.

inline qint64 timelineSaturatingAdd(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (__builtin_add_overflow(a, b, &result))
        return (b > 0) ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return result;
}

inline qint64 timelineSaturatingSub(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (__builtin_sub_overflow(a, b, &result))
        return (b < 0) ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return result;
}

} // namespace TarnelInternal

#endif // TIMELINETIMES_P_H
