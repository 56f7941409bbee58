#ifndef TIMEFORMATUTILS_H
#define TIMEFORMATUTILS_H

#include <QString>
#include <QtGlobal>

#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief Text form of the times of the timeline (signed counts of milliseconds):
 * "mm:ss" or "mm:ss.zzz", minutes never wrapped into hours.
 *
 * Both functions are reentrant and may run on any thread (the player formats its
 * clock on its own thread).
 */
namespace TimeFormatUtils {

/**
 * @brief "mm:ss.zzz" (with @p withMilliseconds) or "mm:ss" for @p timeInMs.
 *
 * Minutes are padded to two digits and never cut ("100:00.000" for 6 000 000 ms);
 * seconds to two digits and milliseconds to three. Zero and negative times give
 * "00:00.000" or "00:00".
 */
TARNELFRAMEWORK_EXPORT QString formatTime(qint64 timeInMs, bool withMilliseconds);

/**
 * @brief The time typed in @p text, in milliseconds; 0 for text that is not a time.
 *
 * Accepted: optional minutes followed by ':', optional seconds of one or two
 * digits (not limited to 59: "1:75" is 135 000), optional '.' followed by one to
 * three digits read as a fraction of a second (".5" is 500, ".05" is 50). Hours,
 * signs, letters and three digits without ':' ("123") are refused, as is a minute
 * count too large to be held in milliseconds. The empty text gives 0. Nothing is
 * logged.
 */
TARNELFRAMEWORK_EXPORT qint64 parseTime(const QString& text);

} // namespace TimeFormatUtils

#endif // TIMEFORMATUTILS_H
