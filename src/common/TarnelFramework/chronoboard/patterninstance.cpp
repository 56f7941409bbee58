/*
 * Keeps a pattern instance's start and duration in step with the reference-event instances it
 * owns. The start is derived: when an instance is added, moved or released through
 * removeReferenceEventInstance(), _updateStartTime() sets it to the earliest, so moveTo() shifts
 * the instances and lets the start follow. The pattern is held by pointer without ownership,
 * beside an id that outlives it and stands in for it in the JSON.
 */
#include "patterninstance.h"

#include <QJsonArray>

#include <limits>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/referenceevent.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/document/jsondocumenterror.h>

const QString PatternInstance::JSON_KEY_EVENT_INSTANCES = QStringLiteral("eventInstances");

PatternInstance::PatternInstance(Pattern* pattern, qint64 startTime, QObject* parent)
    : AbstractTimelineInstance(TimelineItemType::PATTERN, startTime, parent)
    , _patternId(pattern != nullptr ? pattern->orderId() : 0)
{
    // setpattern() leaves _patternId alone, hence the id in the initializer list.
    setpattern(pattern);
}

PatternInstance::PatternInstance(qint64 patternId, qint64 startTime, QObject* parent)
    : AbstractTimelineInstance(TimelineItemType::PATTERN, startTime, parent)
    , _patternId(patternId)
{
}

PatternInstance::~PatternInstance()
{
    // Cut first, so that signals of instances being deleted do not reach an object being
    // destroyed. Instances that are also QObject children leave their parent on deletion and are
    // not deleted twice.
    for (ReferenceEventInstance* instance : _eventInstances)
        disconnect(instance, nullptr, this, nullptr);
    _eventInstances.deleteAllItems();
}

void PatternInstance::setpattern(Pattern* value)
{
    if (_pattern == value)
        return;
    // _onpatternDestroyed() clears _pattern whichever object was destroyed, so a connection left
    // on the old pattern would drop the new one.
    if (_pattern != nullptr)
        disconnect(_pattern, nullptr, this, nullptr);
    _pattern = value;
    if (_pattern != nullptr) {
        connect(_pattern, &QObject::destroyed, this, &PatternInstance::_onpatternDestroyed);
        connect(_pattern, &AbstractTimelineItem::orderIdChanged, this, &PatternInstance::_onpatternOrderIdChanged);
    }
    Q_EMIT patternChanged();
}

// QObject::destroyed comes when the Pattern part is already gone, so nothing is read from it.
// _patternId stays, and exportToJson() still has an id to write.
void PatternInstance::_onpatternDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _pattern = nullptr;
    Q_EMIT patternChanged();
}

void PatternInstance::_onpatternOrderIdChanged()
{
    if (_pattern != nullptr)
        setpatternId(_pattern->orderId());
}

void PatternInstance::setpatternId(qint64 value)
{
    if (_patternId == value)
        return;
    _patternId = value;
    Q_EMIT patternIdChanged();
}

void PatternInstance::addReferenceEventInstance(ReferenceEventInstance* instance)
{
    insertReferenceEventInstance(_eventInstances.count(), instance);
}

void PatternInstance::insertReferenceEventInstance(qsizetype index, ReferenceEventInstance* instance)
{
    if (instance != nullptr) {
        connect(instance, &ReferenceEventInstance::durationChanged, this, &PatternInstance::durationChanged);
        connect(instance, &AbstractTimelineInstance::startTimeChanged, this, &PatternInstance::_updateStartTime);
        // The new instance counts at once: it may be the earliest.
        if ((index >= 0) && (index < _eventInstances.count()))
            _eventInstances.insert(index, instance);
        else
            _eventInstances.append(instance);
        // Replaces even the start given to the constructor: made with start 100, a pattern
        // instance whose first entry is at 250 then starts at 250.
        _updateStartTime();
    }
    Q_EMIT durationChanged();
}

void PatternInstance::removeReferenceEventInstance(ReferenceEventInstance* instance)
{
    if ((instance == nullptr) || !_eventInstances.contains(instance))
        return;
    // Otherwise a later move of the released instance would still trigger _updateStartTime() here.
    disconnect(instance, nullptr, this, nullptr);
    _eventInstances.remove(instance);
    _updateStartTime();
    Q_EMIT durationChanged();
}

void PatternInstance::_updateStartTime()
{
    // With nothing left, the last start is kept.
    if (_eventInstances.count() == 0)
        return;
    qint64 earliest = std::numeric_limits<qint64>::max();
    for (const ReferenceEventInstance* instance : _eventInstances)
        earliest = qMin(earliest, instance->startTime());
    setstartTime(earliest);
}

qint64 PatternInstance::duration() const
{
    qint64 latest = 0;
    for (const ReferenceEventInstance* instance : _eventInstances) {
        const ReferenceEvent* referenceEvent = instance->referenceEvent();
        if ((referenceEvent == nullptr) || (referenceEvent->baseEvent() == nullptr))
            continue;
        const Triggering* triggering = referenceEvent->baseEvent()->triggering();
        // Other temporalities count by their start alone, unlike in Pattern::duration(), which
        // leaves them out. With a start of 1000, an event at 1500 lasting 300 ends at 1800 and
        // gives 800.
        qint64 end = instance->startTime();
        if ((triggering != nullptr) && (triggering->temporality() == Temporality::DURATION))
            end = TarnelInternal::timelineSaturatingAdd(end, triggering->duration());
        latest = qMax(latest, end);
    }
    return TarnelInternal::timelineSaturatingSub(latest, startTime());
}

void PatternInstance::clearExecutions()
{
    for (ReferenceEventInstance* instance : _eventInstances)
        instance->clearExecutions();
}

void PatternInstance::moveTo(qint64 time)
{
    if (time < 0)
        return;
    // Taken once before the loop, since startTime() changes while the instances move. Entries at
    // 100 and 250 moved to 400 shift by 300; the start passes through 250 before it settles at
    // 400.
    const qint64 shift = TarnelInternal::timelineSaturatingSub(time, startTime());
    if (shift == 0)
        return;
    // A copy: moving an instance re-reads the list through _updateStartTime.
    const QList<ReferenceEventInstance*> instances = _eventInstances.toList();
    for (ReferenceEventInstance* instance : instances)
        instance->setstartTime(TarnelInternal::timelineSaturatingAdd(instance->startTime(), shift));
}

QJsonObject PatternInstance::exportToJson() const
{
    QJsonArray instances;
    for (const ReferenceEventInstance* instance : _eventInstances)
        instances.append(instance->exportToJson());
    QJsonObject json;
    json.insert(JSON_KEY_START_TIME, startTime());
    json.insert(JSON_KEY_REF_ID, (_pattern != nullptr) ? _pattern->orderId() : _patternId);
    json.insert(JSON_KEY_EVENT_INSTANCES, instances);
    return json;
}

PatternInstance* PatternInstance::loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors,
                                           QObject* parent)
{
    // The start read here lasts only until the first reference-event instance is added.
    auto* patternInstance = new PatternInstance(json.value(JSON_KEY_REF_ID).toInteger(-1),
                                                json.value(JSON_KEY_START_TIME).toInteger(0), parent);
    for (const QJsonValue& value : json.value(JSON_KEY_EVENT_INSTANCES).toArray())
        patternInstance->addReferenceEventInstance(
            ReferenceEventInstance::loadFrom(patternInstance, value.toObject(), errors));
    return patternInstance;
}
