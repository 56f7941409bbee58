#include "referenceevent.h"

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/pattern.h>

ReferenceEvent::ReferenceEvent(qint64 baseEventOrderId, qint64 orderId, qint64 patternOrderId, QObject* parent)
    : AbstractTimelineItem(QString(), orderId, TimelineItemType::REF_EVENT, parent)
    , _baseEventOrderId(baseEventOrderId)
    , _patternOrderId(patternOrderId)
{
}

// The ids are filled here because neither setter below writes them: setbaseEvent copies only the
// name, and setpattern copies nothing.
ReferenceEvent::ReferenceEvent(Event* baseEvent, qint64 orderId, Pattern* pattern, QObject* parent)
    : AbstractTimelineItem(QString(), orderId, TimelineItemType::REF_EVENT, parent)
    , _baseEventOrderId(baseEvent != nullptr ? baseEvent->orderId() : 0)
    , _patternOrderId(pattern != nullptr ? pattern->orderId() : 0)
{
    setbaseEvent(baseEvent);
    setpattern(pattern);
}

ReferenceEvent::~ReferenceEvent() = default;

void ReferenceEvent::setbaseEvent(Event* value)
{
    if (_baseEvent == value)
        return;
    // Drops all connections from the old event at once; otherwise its later renaming or
    // destruction would still alter this item.
    if (_baseEvent != nullptr)
        disconnect(_baseEvent, nullptr, this, nullptr);
    _baseEvent = value;
    if (_baseEvent != nullptr) {
        connect(_baseEvent, &QObject::destroyed, this, &ReferenceEvent::_onBaseEventDestroyed);
        connect(_baseEvent, &AbstractTimelineItem::nameChanged, this, &ReferenceEvent::_onBaseEventNameChanged);
        connect(_baseEvent, &AbstractTimelineItem::orderIdChanged, this, &ReferenceEvent::_onBaseEventOrderIdChanged);
    }
    // Called directly because the new event's nameChanged will not fire for a name it already has.
    _onBaseEventNameChanged();
    Q_EMIT baseEventChanged();
}

void ReferenceEvent::_onBaseEventNameChanged()
{
    setname(_baseEvent != nullptr ? _baseEvent->name() : QString());
}

void ReferenceEvent::_onBaseEventOrderIdChanged()
{
    if (_baseEvent != nullptr)
        setbaseEventOrderId(_baseEvent->orderId());
}

void ReferenceEvent::_onPatternOrderIdChanged()
{
    if (_pattern != nullptr)
        setpatternOrderId(_pattern->orderId());
}

void ReferenceEvent::_onBaseEventDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _baseEvent = nullptr;
    // The pointer is already null here, so listeners to either signal cannot reach the dying
    // event. The order id is left untouched.
    setname(QString());
    Q_EMIT baseEventChanged();
}

void ReferenceEvent::setbaseEventOrderId(qint64 value)
{
    if (_baseEventOrderId == value)
        return;
    _baseEventOrderId = value;
    Q_EMIT baseEventOrderIdChanged();
}

void ReferenceEvent::setpattern(Pattern* value)
{
    if (_pattern == value)
        return;
    if (_pattern != nullptr)
        disconnect(_pattern, nullptr, this, nullptr);
    _pattern = value;
    if (_pattern != nullptr) {
        connect(_pattern, &QObject::destroyed, this, &ReferenceEvent::_onPatternDestroyed);
        connect(_pattern, &AbstractTimelineItem::orderIdChanged, this, &ReferenceEvent::_onPatternOrderIdChanged);
    }
    Q_EMIT patternChanged();
}

AbstractTimelineItem* ReferenceEvent::qml_pattern() const
{
    return _pattern;
}

void ReferenceEvent::qml_setpattern(AbstractTimelineItem* value)
{
    // An item of another type casts to null, which clears the current pattern.
    setpattern(qobject_cast<Pattern*>(value));
}

void ReferenceEvent::_onPatternDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _pattern = nullptr;
    Q_EMIT patternChanged();
}

void ReferenceEvent::setpatternOrderId(qint64 value)
{
    if (_patternOrderId == value)
        return;
    _patternOrderId = value;
    Q_EMIT patternOrderIdChanged();
}

void ReferenceEvent::sethovered(bool value)
{
    if (_hovered == value)
        return;
    _hovered = value;
    Q_EMIT hoveredChanged();
}

QJsonObject ReferenceEvent::exportToJson() const
{
    return QJsonObject();
}
