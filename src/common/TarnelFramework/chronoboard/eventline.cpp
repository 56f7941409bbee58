/*
 * Holds the instances of one event and creates, finds and removes them by start time. The event is
 * known by pointer while it exists and by a stored order id otherwise, so orderId() can answer in
 * both cases. Instances read from JSON carry only the id, while created ones also get the event
 * pointer.
 */
#include "eventline.h"

#include <QDebug>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/timeformatutils.h>
#include <TarnelFramework/document/jsondocumenterror.h>

EventLine::EventLine(QObject* parent)
    : AbstractLine(TimelineItemType::EVENT, parent)
{
}

EventLine::~EventLine()
{
    _instances.deleteAllItems();
}

void EventLine::setbaseEvent(Event* value)
{
    if (_baseEvent == value)
        return;
    if (_baseEvent != nullptr)
        disconnect(_baseEvent, nullptr, this, nullptr);
    _baseEvent = value;
    if (_baseEvent != nullptr) {
        connect(_baseEvent, &QObject::destroyed, this, &EventLine::_onBaseEventDestroyed);
        connect(_baseEvent, &AbstractTimelineItem::orderIdChanged, this, &EventLine::_onBaseEventOrderIdChanged);
        // Kept in step with the event so that orderId() still has an answer once the event is
        // destroyed.
        _baseEventOrderId = _baseEvent->orderId();
    }
    _dragNDropManager.settimelineItem(_baseEvent);
    Q_EMIT baseEventChanged();
}

void EventLine::_onBaseEventDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _baseEvent = nullptr;
    Q_EMIT baseEventChanged();
}

void EventLine::_onBaseEventOrderIdChanged()
{
    if (_baseEvent != nullptr)
        _baseEventOrderId = _baseEvent->orderId();
    Q_EMIT forceUpdateChanged();
}

void EventLine::setbaseEventOrderId(qint64 value)
{
    if (_baseEventOrderId == value)
        return;
    _baseEventOrderId = value;
    Q_EMIT baseEventOrderIdChanged();
}

qint64 EventLine::orderId() const
{
    return (_baseEvent != nullptr) ? _baseEvent->orderId() : _baseEventOrderId;
}

EventInstance* EventLine::createEventInstance(qint64 time)
{
    if (getEventInstanceAtTime(time) != nullptr) {
        qWarning() << "An event instance is already present at that time. A new instance won't be created.";
        return nullptr;
    }
    qInfo() << "Creating an event instance at" << TimeFormatUtils::formatTime(time, true);
    // Built from the id, then given the event: with no event set, the instance still gets the
    // stored order id, where the constructor that takes an event would give 0.
    auto* instance = new EventInstance(_baseEvent != nullptr ? _baseEvent->orderId() : _baseEventOrderId, time);
    instance->setbaseEvent(_baseEvent);
    _instances.append(instance);
    // The line keeps ownership: the caller must not delete the instance.
    return instance;
}

void EventLine::addEventInstance(const QJsonObject& json)
{
    QList<JsonDocumentError> discarded;
    _instances.append(EventInstance::loadFrom(json, discarded));
}

EventInstance* EventLine::getEventInstanceAtTime(qint64 time) const
{
    // The first match in list order wins, and the comparison is exact.
    for (EventInstance* instance : _instances)
        if (instance->startTime() == time)
            return instance;
    return nullptr;
}

void EventLine::removeEventInstanceAtTime(qint64 time)
{
    EventInstance* instance = getEventInstanceAtTime(time);
    if (instance == nullptr)
        return;
    // Taken out of the list before the delete, so that the list does not hold a dangling pointer.
    _instances.remove(instance);
    delete instance;
}
