/*
 * Creates, finds, loads and deletes the instances of one pattern, and keeps the reference-event
 * lines in step with them. A reference-event instance is listed twice, by its pattern instance,
 * which owns it, and by the line of its reference event, which shows it; creation fills both lists
 * and deletion has to empty both. Instances are looked up by exact start time.
 */
#include "patternline.h"

#include <QDebug>

#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/referenceevent.h>
#include <TarnelFramework/chronoboard/timeformatutils.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/document/jsondocumenterror.h>

PatternLine::PatternLine(QObject* parent)
    : AbstractLine(TimelineItemType::PATTERN, parent)
{
}

PatternLine::~PatternLine()
{
    // The reference-event lines belong to the timeline; the instances deleted here drop
    // out of their lists by themselves.
    _referenceEventLines.clear();
    _instances.deleteAllItems();
}

void PatternLine::setpattern(Pattern* value)
{
    if (_pattern == value)
        return;
    // The destroyed handler clears _pattern without looking at the sender, so the old pattern must
    // be cut off before the new one is stored.
    if (_pattern != nullptr)
        disconnect(_pattern, nullptr, this, nullptr);
    _pattern = value;
    if (_pattern != nullptr) {
        connect(_pattern, &QObject::destroyed, this, &PatternLine::_onPatternDestroyed);
        connect(_pattern, &AbstractTimelineItem::orderIdChanged, this, &PatternLine::_onPatternOrderIdChanged);
        // Kept so that orderId() still answers once the pattern is gone.
        _patternOrderId = _pattern->orderId();
    }
    _dragNDropManager.settimelineItem(_pattern);
    Q_EMIT patternChanged();
}

void PatternLine::_onPatternDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _pattern = nullptr;
    Q_EMIT patternChanged();
}

void PatternLine::_onPatternOrderIdChanged()
{
    if (_pattern != nullptr)
        _patternOrderId = _pattern->orderId();
    Q_EMIT forceUpdateChanged();
}

void PatternLine::setpatternOrderId(qint64 value)
{
    if (_patternOrderId == value)
        return;
    _patternOrderId = value;
    Q_EMIT patternOrderIdChanged();
}

qint64 PatternLine::orderId() const
{
    return (_pattern != nullptr) ? _pattern->orderId() : _patternOrderId;
}

ReferenceEventLine* PatternLine::_getReferenceEventLineFromReferenceEvent(ReferenceEvent* referenceEvent) const
{
    for (ReferenceEventLine* line : _referenceEventLines)
        if (line->referenceEvent() == referenceEvent)
            return line;
    return nullptr;
}

PatternInstance* PatternLine::createPatternInstanceAtTime(qint64 time)
{
    // Lookup and deletion go by start time alone, so a second instance at the same time could not
    // be told from the first.
    if (getPatternInstanceAtTime(time) != nullptr) {
        qWarning() << "A pattern instance is already present at that time. A new instance won't be created.";
        return nullptr;
    }
    qInfo() << "Creating a pattern instance at" << TimeFormatUtils::formatTime(time, true);
    auto* patternInstance = new PatternInstance(_pattern != nullptr ? _pattern->orderId() : _patternOrderId, time);
    patternInstance->setpattern(_pattern);
    if (_pattern != nullptr) {
        // Master times are relative: for time 1000, masters at 0, 200 and 150 give instances at
        // 1000, 1200 and 1150. Masters of the same event share one reference event and so one
        // line.
        for (const EventInstance* master : _pattern->masterPatternAsReference()) {
            ReferenceEvent* referenceEvent = _pattern->getReferenceEventFromBaseEvent(master->baseEvent());
            if ((referenceEvent == nullptr) || (master->baseEvent() == nullptr))
                continue;
            auto* instance = new ReferenceEventInstance(
                referenceEvent, TarnelInternal::timelineSaturatingAdd(time, master->startTime()), patternInstance);
            patternInstance->addReferenceEventInstance(instance);
            if (ReferenceEventLine* line = _getReferenceEventLineFromReferenceEvent(referenceEvent))
                line->addInstance(instance);
        }
    }
    // Appended once filled, so that whoever follows the list finds it complete.
    _instances.append(patternInstance);
    return patternInstance;
}

void PatternLine::deletePatternInstanceAtTime(qint64 time)
{
    PatternInstance* patternInstance = getPatternInstanceAtTime(time);
    if (patternInstance == nullptr)
        return;
    for (ReferenceEventLine* line : _referenceEventLines) {
        // Collected first, because removing from the line's list while iterating over it would
        // upset the loop.
        QList<ReferenceEventInstance*> held;
        for (ReferenceEventInstance* instance : line->instancesAsReference())
            if (instance->patternInstance() == patternInstance)
                held.append(instance);
        for (ReferenceEventInstance* instance : std::as_const(held)) {
            // Out of both lists before the delete, or one of them would keep a dangling pointer.
            line->instancesAsReference().remove(instance);
            patternInstance->eventInstancesAsReference().remove(instance);
            delete instance;
        }
    }
    _instances.remove(patternInstance);
    // Instances that were on no line are still in its list and go with it.
    delete patternInstance;
}

PatternInstance* PatternLine::getPatternInstanceAtTime(qint64 time) const
{
    for (PatternInstance* instance : _instances)
        if (instance->startTime() == time)
            return instance;
    return nullptr;
}

PatternInstance* PatternLine::addPatternInstance(const QJsonObject& json, qsizetype index)
{
    QList<JsonDocumentError> discarded;
    PatternInstance* instance = PatternInstance::loadFrom(json, discarded);
    if (_pattern != nullptr)
        instance->setpattern(_pattern);
    if ((index >= 0) && (index < _instances.count()))
        _instances.insert(index, instance);
    else
        _instances.append(instance);
    for (ReferenceEventLine* referenceLine : _referenceEventLines) {
        ReferenceEvent* referenceEvent = referenceLine->referenceEvent();
        if (referenceEvent == nullptr)
            continue;
        // Setting the reference event also marks the instance as placed: with base event id 4 it
        // goes to the first line whose reference event has base order id 4, and later lines pass
        // over it.
        for (ReferenceEventInstance* referenceInstance : instance->eventInstancesAsReference())
            if ((referenceInstance->referenceEvent() == nullptr)
                && (referenceInstance->baseEventId() == referenceEvent->baseEventOrderId())) {
                referenceInstance->setreferenceEvent(referenceEvent);
                referenceLine->addInstance(referenceInstance);
            }
    }
    return instance;
}
