/*
 * Places a pattern's event at an absolute time inside a pattern instance and derives its duration
 * and relative start on demand. Nothing derived is cached: the connections made in _connect turn
 * changes of the base event, reference event, pattern instance and start time into notifications,
 * and readers then ask again. The setters only swap pointers and emit, and the lambdas in _connect
 * do the follow-up work, so _connect has to run before the setters.
 */
#include "referenceeventinstance.h"

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/patterninstance.h>
#include <TarnelFramework/chronoboard/referenceevent.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/document/jsondocumenterror.h>

ReferenceEventInstance::ReferenceEventInstance(ReferenceEvent* referenceEvent, qint64 startTime,
                                               PatternInstance* patternInstance, QObject* parent)
    : EventInstance(referenceEvent != nullptr ? referenceEvent->baseEvent() : nullptr, startTime, parent)
{
    // Must precede the two setters: their signals are what attach this instance to the pattern
    // instance's start time and to the reference event's later base event changes.
    _connect();
    setpatternInstance(patternInstance);
    setreferenceEvent(referenceEvent);
    settype(TimelineItemType::REF_EVENT);
}

// Starts with an id and no event, so duration() gives 0 until a base event is set, directly or
// through a reference event. The typed null makes the argument an Event pointer.
ReferenceEventInstance::ReferenceEventInstance(qint64 baseEventId, qint64 startTime,
                                               PatternInstance* patternInstance, QObject* parent)
    : EventInstance(static_cast<Event*>(nullptr), startTime, parent)
{
    _connect();
    setpatternInstance(patternInstance);
    settype(TimelineItemType::REF_EVENT);
    setbaseEventId(baseEventId);
}

ReferenceEventInstance::~ReferenceEventInstance()
{
    // Stops the pattern instance's signals from reaching this object while the rest of it is being
    // torn down.
    if (_patternInstance != nullptr)
        disconnect(_patternInstance, nullptr, this, nullptr);
}

void ReferenceEventInstance::_connect()
{
    connect(this, &EventInstance::baseEventChanged, this, [this]() {
        // The unique flag prevents a second connection, and so a doubled durationChanged, if an
        // event that is still connected is set again.
        if (baseEvent() != nullptr)
            connect(baseEvent(), &Event::triggeringUpdated, this, &ReferenceEventInstance::durationChanged,
                    Qt::UniqueConnection);
        Q_EMIT durationChanged();
    });
    connect(this, &ReferenceEventInstance::referenceEventChanged, this, [this]() {
        // With no reference event, after clearing or destruction, the base event is deliberately
        // not touched here, so duration() can still answer from it.
        if (_referenceEvent != nullptr) {
            connect(_referenceEvent, &ReferenceEvent::baseEventChanged, this,
                    &ReferenceEventInstance::_takeReferenceEventBaseEvent, Qt::UniqueConnection);
            // Takes the present base event at once, since baseEventChanged reports only later
            // changes.
            _takeReferenceEventBaseEvent();
        }
        Q_EMIT durationChanged();
    });
    connect(this, &ReferenceEventInstance::patternInstanceChanged, this, [this]() {
        if (_patternInstance != nullptr) {
            connect(_patternInstance, &AbstractTimelineInstance::startTimeChanged, this,
                    &ReferenceEventInstance::relativeStartTimeChanged, Qt::UniqueConnection);
            // Membership of a pattern instance bears on the pattern's reference event index, so
            // the pattern is told as soon as the new pointer is in place.
            if (_patternInstance->pattern() != nullptr)
                Q_EMIT _patternInstance->pattern()->referenceEventIndexMayHaveChangedChanged();
        }
        Q_EMIT relativeStartTimeChanged();
    });
    // The relative start depends on two start times, this one and the pattern instance's, and each
    // has its own connection. Moving both by the same amount therefore notifies twice although the
    // difference ends up unchanged.
    connect(this, &AbstractTimelineInstance::startTimeChanged, this, [this]() {
        Q_EMIT durationChanged();
        Q_EMIT relativeStartTimeChanged();
    });
    // The base event taken at construction came before these connections.
    if (baseEvent() != nullptr)
        connect(baseEvent(), &Event::triggeringUpdated, this, &ReferenceEventInstance::durationChanged,
                Qt::UniqueConnection);
}

void ReferenceEventInstance::_takeReferenceEventBaseEvent()
{
    if (_referenceEvent != nullptr)
        setbaseEvent(_referenceEvent->baseEvent());
}

void ReferenceEventInstance::setpatternInstance(PatternInstance* value)
{
    if (_patternInstance == value)
        return;
    if (_patternInstance != nullptr)
        disconnect(_patternInstance, nullptr, this, nullptr);
    // Set before the signal, because the lambda in _connect reads the member and not a signal
    // argument.
    _patternInstance = value;
    if (_patternInstance != nullptr)
        connect(_patternInstance, &QObject::destroyed, this, &ReferenceEventInstance::_onpatternInstanceDestroyed);
    Q_EMIT patternInstanceChanged();
}

void ReferenceEventInstance::_onpatternInstanceDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _patternInstance = nullptr;
    Q_EMIT patternInstanceChanged();
}

AbstractTimelineInstance* ReferenceEventInstance::qml_patternInstance() const
{
    return _patternInstance;
}

void ReferenceEventInstance::qml_setpatternInstance(AbstractTimelineInstance* value)
{
    setpatternInstance(qobject_cast<PatternInstance*>(value));
}

void ReferenceEventInstance::setreferenceEvent(ReferenceEvent* value)
{
    if (_referenceEvent == value)
        return;
    if (_referenceEvent != nullptr)
        disconnect(_referenceEvent, nullptr, this, nullptr);
    _referenceEvent = value;
    if (_referenceEvent != nullptr)
        connect(_referenceEvent, &QObject::destroyed, this, &ReferenceEventInstance::_onreferenceEventDestroyed);
    Q_EMIT referenceEventChanged();
}

void ReferenceEventInstance::_onreferenceEventDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _referenceEvent = nullptr;
    Q_EMIT referenceEventChanged();
}

// Computed from the event's current triggering on each call. An event with no triggering, or with
// a temporality other than DURATION, counts as having no length.
qint64 ReferenceEventInstance::duration() const
{
    const Event* event = baseEvent();
    if ((event == nullptr) || (event->triggering() == nullptr)
        || (event->triggering()->temporality() != Temporality::DURATION))
        return 0;
    return event->triggering()->duration();
}

// With a start of 1500 in a pattern instance starting at 1000 the result is 500; a start of 800
// gives -200. Without a pattern instance the absolute start is returned.
qint64 ReferenceEventInstance::relativeStartTime() const
{
    if (_patternInstance == nullptr)
        return startTime();
    return TarnelInternal::timelineSaturatingSub(startTime(), _patternInstance->startTime());
}

// A missing or non-integer reference id becomes -1 and a missing start time becomes 0, so
// incomplete data still yields an object and adds nothing to the error list. Only the base event
// id is set; the event itself has to be attached afterwards.
ReferenceEventInstance* ReferenceEventInstance::loadFrom(PatternInstance* patternInstance, const QJsonObject& json,
                                                         QList<JsonDocumentError>& errors, QObject* parent)
{
    Q_UNUSED(errors)
    return new ReferenceEventInstance(json.value(JSON_KEY_REF_ID).toInteger(-1),
                                      json.value(JSON_KEY_START_TIME).toInteger(0), patternInstance, parent);
}
