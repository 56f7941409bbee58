/*
 * Builds a pattern from existing event instances or from JSON, and derives its reference events
 * and duration from the master pattern. Both builders fill _masterPattern first and then call
 * initReferenceEvents(), which reads it; the reference events are not saved but rebuilt on load.
 * Base events may still be unresolved at that point, so the grouping there goes by base event id,
 * while duration() and the lookup by event need the resolved pointers.
 */
#include "pattern.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <limits>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/document/jsondocumenterror.h>

const QString Pattern::DATA_KEY_PATTERN_IDENTITY = QStringLiteral("pattern");
const QString Pattern::JSON_KEY_MASTER_PATTERN = QStringLiteral("masterPattern");

Pattern::Pattern(const QString& name, qint64 orderId, QObject* parent)
    : AbstractTimelineItem(name, orderId, TimelineItemType::PATTERN, parent)
{
    connect(&_masterPattern, &AbstractZqCustomItemListModel::countChanged, this, &Pattern::durationChanged);
    connect(&_referenceEvents, &AbstractZqCustomItemListModel::countChanged, this,
            &Pattern::referenceEventIndexMayHaveChangedChanged);
    connect(this, &AbstractTimelineItem::orderIdChanged, this, &Pattern::_updateData);
    // The connection only covers later changes; this call fills _data for the order id given to
    // the constructor.
    _updateData();
}

Pattern::~Pattern()
{
    // Cut first, so that emptying the models cannot emit this pattern's signals while it is being
    // destroyed.
    disconnect(&_masterPattern, nullptr, this, nullptr);
    disconnect(&_referenceEvents, nullptr, this, nullptr);
    _referenceEvents.deleteAllItems();
    _masterPattern.deleteAllItems();
}

void Pattern::_updateData()
{
    _data = QJsonObject{{DATA_KEY_PATTERN_IDENTITY, orderId()}};
}

void Pattern::setnameEditing(bool value)
{
    if (_nameEditing == value)
        return;
    _nameEditing = value;
    Q_EMIT nameEditingChanged();
}

Pattern* Pattern::fromEventInstanceList(const QString& name, qint64 orderId, QList<EventInstance*> instances)
{
    if (instances.isEmpty())
        return nullptr;
    auto* pattern = new Pattern(name, orderId);

    // Grouped by event, in event order; a stable sort keeps each event's instances in
    // the order they came in.
    std::stable_sort(instances.begin(), instances.end(), [](const EventInstance* a, const EventInstance* b) {
        return (a != nullptr) && (b != nullptr) && (a->baseEvent() != nullptr) && (b->baseEvent() != nullptr)
               && (a->baseEvent()->orderId() < b->baseEvent()->orderId());
    });

    QList<EventInstance*> clones;
    // Starts at the maximum so that the first non-null instance sets it. Starts of 300, 500 and
    // 450 give 300, and the clones then begin at 0, 200 and 150.
    qint64 earliest = std::numeric_limits<qint64>::max();
    for (const EventInstance* instance : std::as_const(instances)) {
        if (instance == nullptr)
            continue;
        clones.append(instance->clone());
        earliest = qMin(earliest, instance->startTime());
    }
    for (EventInstance* clone : std::as_const(clones))
        clone->setstartTime(TarnelInternal::timelineSaturatingSub(clone->startTime(), earliest));

    pattern->_masterPattern.append(clones);
    pattern->initReferenceEvents();
    return pattern;
}

void Pattern::initReferenceEvents()
{
    QSet<qint64> seen;
    QList<ReferenceEvent*> created;
    for (const EventInstance* instance : _masterPattern) {
        const qint64 baseEventId = instance->baseEventId();
        if (seen.contains(baseEventId))
            continue;
        seen.insert(baseEventId);
        // created.size() is read before the append, so the first one gets the pattern's order id
        // plus 1. For pattern 10 with base event ids 4, 4 and 7, event 4 gets 11 and event 7 gets
        // 12.
        auto* referenceEvent = new ReferenceEvent(
            baseEventId, TarnelInternal::timelineSaturatingAdd(orderId(), 1 + qint64(created.size())), orderId());
        referenceEvent->setpattern(this);
        created.append(referenceEvent);
    }
    _referenceEvents.append(created);
}

ReferenceEvent* Pattern::addReferenceEvent(qint64 baseEventOrderId)
{
    // Scans for the highest id instead of using the last row, so row order does not matter: ids 11
    // and 12 give 13.
    qint64 highest = 0;
    for (const ReferenceEvent* referenceEvent : _referenceEvents)
        highest = qMax(highest, referenceEvent->orderId());
    auto* referenceEvent = new ReferenceEvent(baseEventOrderId, TarnelInternal::timelineSaturatingAdd(highest, 1), orderId());
    referenceEvent->setpattern(this);
    _referenceEvents.append(referenceEvent);
    return referenceEvent;
}

ReferenceEvent* Pattern::getReferenceEventFromBaseEvent(Event* event) const
{
    // A null event matches the first reference event still unresolved, so a caller that may hold
    // null has to check it itself.
    for (ReferenceEvent* referenceEvent : _referenceEvents)
        if (referenceEvent->baseEvent() == event)
            return referenceEvent;
    return nullptr;
}

qsizetype Pattern::indexOfReferenceEvent(ReferenceEvent* referenceEvent, bool referenceEventIndexMayHaveChanged) const
{
    Q_UNUSED(referenceEventIndexMayHaveChanged)
    if (referenceEvent == nullptr)
        return -1;
    return _referenceEvents.indexOf(referenceEvent);
}

qint64 Pattern::duration() const
{
    // Times are relative to the pattern's start. A DURATION instance at 200 lasting 500 ends at
    // 700 and an IMMEDIATE one at 900 ends at 900, so the result is 900. Unresolved instances are
    // skipped, which leaves 0 until base events are known.
    qint64 longest = 0;
    for (const EventInstance* instance : _masterPattern) {
        const Event* event = instance->baseEvent();
        if ((event == nullptr) || (event->triggering() == nullptr))
            continue;
        const Triggering* triggering = event->triggering();
        if (triggering->temporality() == Temporality::DURATION)
            longest = qMax(longest, TarnelInternal::timelineSaturatingAdd(instance->startTime(), triggering->duration()));
        else if (triggering->temporality() == Temporality::IMMEDIATE)
            longest = qMax(longest, instance->startTime());
    }
    return longest;
}

QJsonObject Pattern::exportToJson() const
{
    QJsonArray instances;
    for (const EventInstance* instance : _masterPattern)
        instances.append(instance->exportToJson());
    QJsonObject json;
    json.insert(JSON_KEY_NAME, name());
    json.insert(JSON_KEY_MASTER_PATTERN, instances);
    json.insert(JSON_KEY_ORDER_ID, orderId());
    return json;
}

Pattern* Pattern::loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors, QObject* parent)
{
    // A missing name reads as empty and a missing order id as -1.
    auto* pattern = new Pattern(json.value(JSON_KEY_NAME).toString(), json.value(JSON_KEY_ORDER_ID).toInteger(-1),
                                parent);
    QList<EventInstance*> instances;
    for (const QJsonValue& value : json.value(JSON_KEY_MASTER_PATTERN).toArray())
        instances.append(EventInstance::loadFrom(value.toObject(), errors));
    pattern->_masterPattern.append(instances);
    pattern->initReferenceEvents();
    return pattern;
}
