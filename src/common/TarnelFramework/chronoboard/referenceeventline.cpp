/*
 * Mirrors the ids of one reference event and lists the instances shown for it. Setting the event
 * copies its three ids and connects to their changes, so the copies remain usable when the event
 * is cleared or destroyed. The instance list is filled from outside and searched by start time.
 */
#include "referenceeventline.h"

#include <TarnelFramework/chronoboard/referenceevent.h>

ReferenceEventLine::ReferenceEventLine(QObject* parent)
    : AbstractLine(TimelineItemType::REF_EVENT, parent)
{
}

// The instances belong to their pattern instances: the list only lets them go.
ReferenceEventLine::~ReferenceEventLine() = default;

void ReferenceEventLine::setreferenceEvent(ReferenceEvent* value)
{
    if (_referenceEvent == value)
        return;
    if (_referenceEvent != nullptr)
        disconnect(_referenceEvent, nullptr, this, nullptr);
    _referenceEvent = value;
    if (_referenceEvent != nullptr) {
        connect(_referenceEvent, &QObject::destroyed, this, &ReferenceEventLine::_onReferenceEventDestroyed);
        connect(_referenceEvent, &AbstractTimelineItem::orderIdChanged, this,
                &ReferenceEventLine::_onReferenceEventOrderIdChanged);
        // The ids of its pattern and event follow theirs, which may change alone.
        connect(_referenceEvent, &ReferenceEvent::patternOrderIdChanged, this,
                &ReferenceEventLine::_copyReferenceEventIds);
        connect(_referenceEvent, &ReferenceEvent::baseEventOrderIdChanged, this,
                &ReferenceEventLine::_copyReferenceEventIds);
        _copyReferenceEventIds();
    }
    // Emitted after the ids are copied, so listeners see ids that match the new event. Setting
    // null leaves the previous ids in place.
    Q_EMIT referenceEventChanged();
}

// Needs a non-null reference event: it is called after a check, or by a signal from the event
// itself.
void ReferenceEventLine::_copyReferenceEventIds()
{
    setpatternId(_referenceEvent->patternOrderId());
    setbaseEventId(_referenceEvent->baseEventOrderId());
    setreferenceEventOrderId(_referenceEvent->orderId());
}

void ReferenceEventLine::_onReferenceEventDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _referenceEvent = nullptr;
    Q_EMIT referenceEventChanged();
}

void ReferenceEventLine::_onReferenceEventOrderIdChanged()
{
    if (_referenceEvent != nullptr)
        _copyReferenceEventIds();
    // Follows the copying, so whoever updates on this signal reads the new order id.
    Q_EMIT forceUpdateChanged();
}

void ReferenceEventLine::setpatternId(qint64 value)
{
    if (_patternId == value)
        return;
    _patternId = value;
    Q_EMIT patternIdChanged();
}

void ReferenceEventLine::setbaseEventId(qint64 value)
{
    if (_baseEventId == value)
        return;
    _baseEventId = value;
    Q_EMIT baseEventIdChanged();
}

void ReferenceEventLine::setreferenceEventOrderId(qint64 value)
{
    if (_referenceEventOrderId == value)
        return;
    _referenceEventOrderId = value;
    Q_EMIT referenceEventOrderIdChanged();
}

// The live event takes precedence; without one the stored id answers, be it the last one copied or
// one set by setreferenceEventOrderId.
qint64 ReferenceEventLine::orderId() const
{
    return (_referenceEvent != nullptr) ? _referenceEvent->orderId() : _referenceEventOrderId;
}

// The pointer is neither checked for null nor for duplicates, and getInstanceAt dereferences each
// entry it visits, so callers must pass a real instance.
void ReferenceEventLine::addInstance(ReferenceEventInstance* instance)
{
    _instances.append(instance);
}

// A linear search in list order: with starts 0, 500 and 500, asking for 500 returns the second
// entry, and asking for 499 returns null.
ReferenceEventInstance* ReferenceEventLine::getInstanceAt(qint64 time) const
{
    for (ReferenceEventInstance* instance : _instances)
        if (instance->startTime() == time)
            return instance;
    return nullptr;
}
