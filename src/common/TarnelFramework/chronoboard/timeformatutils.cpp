#include "timeformatutils.h"

#include <limits>

#include <QRegularExpression>

namespace {

const qint64 TIMEFORMATUTILS_MS_PER_SECOND = 1000;
const qint64 TIMEFORMATUTILS_MS_PER_MINUTE = 60000;

// Compiled once when the library is loaded; QRegularExpression is reentrant, so
// matching against this shared constant from several threads is safe.
const QRegularExpression s_timeFormatUtilsTimeRegex(QStringLiteral("^(\\d+:)?(\\d{1,2})?(\\.\\d{1,3})?$"));

} // namespace

QString TimeFormatUtils::formatTime(qint64 timeInMs, bool withMilliseconds)
{
    if (timeInMs <= 0)
        return withMilliseconds ? QStringLiteral("00:00.000") : QStringLiteral("00:00");

    const qint64 minutes = timeInMs / TIMEFORMATUTILS_MS_PER_MINUTE;
    const qint64 seconds = (timeInMs / TIMEFORMATUTILS_MS_PER_SECOND) % 60;
    const qint64 milliseconds = timeInMs % TIMEFORMATUTILS_MS_PER_SECOND;
    const QChar zero(QLatin1Char('0'));
    if (withMilliseconds) {
        return QStringLiteral("%1:%2.%3")
            .arg(minutes, 2, 10, zero)
            .arg(seconds, 2, 10, zero)
            .arg(milliseconds, 3, 10, zero);
    }
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, zero).arg(seconds, 2, 10, zero);
}

qint64 TimeFormatUtils::parseTime(const QString& text)
{
    const QRegularExpressionMatch match = s_timeFormatUtilsTimeRegex.match(text);
    if (!match.hasMatch())
        return 0;

    qint64 result = 0;

    const QStringView minutesField = match.capturedView(1);
    if (!minutesField.isEmpty()) {
        // The whole computation is done in 64 bits: a 32-bit product would wrap
        // beyond 35 791 minutes. A count whose milliseconds do not fit at all is
        // no time.
        bool ok = false;
        const qint64 minutes = minutesField.chopped(1).toLongLong(&ok);
        const qint64 maxMinutes = (std::numeric_limits<qint64>::max() - 99 * TIMEFORMATUTILS_MS_PER_SECOND - 999)
                                  / TIMEFORMATUTILS_MS_PER_MINUTE;
        if (!ok || minutes > maxMinutes)
            return 0;
        result += minutes * TIMEFORMATUTILS_MS_PER_MINUTE;
    }

    const QStringView secondsField = match.capturedView(2);
    if (!secondsField.isEmpty())
        result += secondsField.toLongLong() * TIMEFORMATUTILS_MS_PER_SECOND;

    const QStringView fractionField = match.capturedView(3);
    if (!fractionField.isEmpty()) {
        const QStringView digits = fractionField.mid(1);
        qint64 fraction = digits.toLongLong();
        if (digits.size() == 1)
            fraction *= 100;
        else if (digits.size() == 2)
            fraction *= 10;
        result += fraction;
    }

    return result;
}
