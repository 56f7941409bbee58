/*
 * Decides whether a dragged event or pattern belongs to the current timeline item and turns an
 * accepted drop into a signal. A drop first passes canHandleMimeData(), which compares order ids,
 * then handleMimeData(), which rounds the date and emits createEventInstance or
 * createPatternInstance. The instance itself is not made here; that is left to the receivers of
 * these signals.
 */
#include "timelinedragndropmanager.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include <cassert>
#include <cmath>
#include <limits>

#include <ZqQuick/dragndrop/zqdropareaevent.h>

const QString TimelineDragNDropManager::EVENTORPATTERN_MIMETYPE =
    QStringLiteral("application/vnd.orvalink.tarnel.chronoboard.eventorpattern");
const QString TimelineDragNDropManager::EVENTORPATTERN_KEY_EVENT_IDENTITY = QStringLiteral("event");
const QString TimelineDragNDropManager::EVENTORPATTERN_KEY_PATTERN_IDENTITY = QStringLiteral("pattern");

namespace {

// The payload object of @p mimeData; false when it has none or it is no JSON object.
bool s_dragPayload(const QMimeData* mimeData, QJsonObject* payload)
{
    // The payload is written only when the result is true; on false the caller's object stays as
    // it was.
    if ((mimeData == nullptr) || !mimeData->hasFormat(TimelineDragNDropManager::EVENTORPATTERN_MIMETYPE))
        return false;
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(mimeData->data(TimelineDragNDropManager::EVENTORPATTERN_MIMETYPE), &error);
    if ((error.error != QJsonParseError::NoError) || !document.isObject())
        return false;
    *payload = document.object();
    return true;
}

// @p date rounded to whole ms, halves away from zero, in 64 bits (held at the bounds;
// not a number gives 0): a drop far along a zoomed-out timeline stays positive.
qint64 s_dragRoundedDate(double date)
{
    // Has to be tested first: every comparison with NaN is false, so it would slip past both
    // bounds and reach the cast.
    if (std::isnan(date))
        return 0;
    // Adding half and cutting the fraction rounds 12.4 to 12, 12.5 to 13 and -12.5 to -13.
    const double rounded = std::trunc(date >= 0.0 ? date + 0.5 : date - 0.5);
    // 2^63 as a double; anything at or past it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Casting a double outside the range of qint64 is undefined, so such values, infinities
    // included, are caught before it. The bounds differ because -2^63 fits in a qint64 and 2^63
    // does not.
    if (rounded >= limit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

} // namespace

TimelineDragNDropManager::TimelineDragNDropManager(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

TimelineDragNDropManager::~TimelineDragNDropManager() = default;

void TimelineDragNDropManager::settimelineItem(AbstractTimelineItem* value)
{
    if (_timelineItem == value)
        return;
    // Only the current item may stay connected, since _ontimelineItemDestroyed() clears the
    // pointer without checking which object was destroyed.
    if (_timelineItem != nullptr)
        disconnect(_timelineItem, &QObject::destroyed, this, &TimelineDragNDropManager::_ontimelineItemDestroyed);
    _timelineItem = value;
    if (_timelineItem != nullptr)
        connect(_timelineItem, &QObject::destroyed, this, &TimelineDragNDropManager::_ontimelineItemDestroyed);
    Q_EMIT timelineItemChanged();
}

void TimelineDragNDropManager::_ontimelineItemDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _timelineItem = nullptr;
    Q_EMIT timelineItemChanged();
}

bool TimelineDragNDropManager::canHandleDragNDropEvent(ZqDropAreaEvent* event) const
{
    assert(event != nullptr);
    return (event->mimeData() != nullptr) && canHandleMimeData(event->mimeData());
}

void TimelineDragNDropManager::handleDropEvent(ZqDropAreaEvent* event, double startDate)
{
    assert(event != nullptr);
    // Tests the data again at the drop itself, so a drop that does not match the current item
    // emits nothing.
    if ((event->mimeData() != nullptr) && canHandleMimeData(event->mimeData()))
        handleMimeData(event->mimeData(), startDate);
}

bool TimelineDragNDropManager::canHandleMimeData(const QMimeData* mimeData) const
{
    QJsonObject payload;
    if ((_timelineItem == nullptr) || !s_dragPayload(mimeData, &payload))
        return false;
    // The event key is looked at first, here and in handleMimeData(). Keep both in the same order,
    // or a payload with both keys would be checked as one kind and created as the other.
    if (payload.contains(EVENTORPATTERN_KEY_EVENT_IDENTITY))
        return payload.value(EVENTORPATTERN_KEY_EVENT_IDENTITY).toInteger(0) == _timelineItem->orderId();
    if (payload.contains(EVENTORPATTERN_KEY_PATTERN_IDENTITY))
        return payload.value(EVENTORPATTERN_KEY_PATTERN_IDENTITY).toInteger(0) == _timelineItem->orderId();
    return false;
}

// Does not compare order ids; handleDropEvent() has done so before calling it. Data of neither
// kind emits nothing.
void TimelineDragNDropManager::handleMimeData(const QMimeData* mimeData, double startDate)
{
    assert(mimeData != nullptr);
    const qint64 date = s_dragRoundedDate(startDate);
    if (isEventMimeDataType(mimeData))
        Q_EMIT createEventInstance(date);
    else if (isPatternMimeDataType(mimeData))
        Q_EMIT createPatternInstance(date);
}

// Looks only for the key, whatever its value; matching it to an item is left to
// canHandleMimeData().
bool TimelineDragNDropManager::isEventMimeDataType(const QMimeData* mimeData)
{
    assert(mimeData != nullptr);
    QJsonObject payload;
    return s_dragPayload(mimeData, &payload) && payload.contains(EVENTORPATTERN_KEY_EVENT_IDENTITY);
}

bool TimelineDragNDropManager::isPatternMimeDataType(const QMimeData* mimeData)
{
    assert(mimeData != nullptr);
    QJsonObject payload;
    return s_dragPayload(mimeData, &payload) && payload.contains(EVENTORPATTERN_KEY_PATTERN_IDENTITY);
}
