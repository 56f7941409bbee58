/*
 * Plans the runs of an event on the timeline and records what became of them. firstExecutionTime()
 * gives the first run and nextExecutionTime() a later one from the run before it;
 * generateExecutionsTimes() chains the two into a list, which becomes NOMINAL executions. Signals
 * then mark these as EXECUTED or NOT_EXECUTED, looked up by time, so a run must be added before it
 * is marked. The list of executions and the hash by time share the same pointers and have to be
 * changed together. A new start time or a change of triggering empties both.
 */
#include "eventinstance.h"

#include <QDebug>
#include <QJsonValue>
#include <QRandomGenerator64>

#include <limits>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/chronoboard/triggering.h>
#include <TarnelFramework/document/jsondocumenterror.h>

namespace {

// A uniform draw in [@p lowest, @p highest); requires lowest < highest. The span is
// taken unsigned so that bounds of opposite signs far apart do not overflow. Qt's
// bounded draw shifts by 64 bits for spans above 2^63: those are drawn here by
// rejection, which keeps more than half of the draws.
qint64 s_instanceDraw(qint64 lowest, qint64 highest)
{
    const quint64 span = static_cast<quint64>(highest) - static_cast<quint64>(lowest);
    QRandomGenerator64* generator = QRandomGenerator64::global();
    quint64 offset = 0;
    if (span > (quint64(1) << 63)) {
        do {
            offset = generator->generate64();
        } while (offset >= span);
    } else {
        offset = generator->bounded(span);
    }
    // The sum wraps modulo 2^64 and lands back in range: for bounds -5 and 10 the span is 15, the
    // offset is 0 to 14 and the result is -5 to 9.
    return static_cast<qint64>(static_cast<quint64>(lowest) + offset);
}

// Whether the repetition steps of a DURATION @p triggering all advance: a repeat
// interval, or a random lower bound, of 0 or less would keep the runs inside the
// interval for ever.
bool s_instanceStepAdvances(const Triggering& triggering)
{
    return triggering.random() ? (triggering.randomMin() > 0) : (triggering.repeatInterval() > 0);
}

} // namespace

// The id is set in the initializer because setbaseEvent() does not touch it. For a null event
// setbaseEvent() returns at once and the id stays 0.
EventInstance::EventInstance(Event* event, qint64 startTime, QObject* parent)
    : AbstractTimelineInstance(TimelineItemType::EVENT, startTime, parent)
    , _baseEventId(event != nullptr ? event->orderId() : 0)
{
    _connectOwnSignals();
    setbaseEvent(event);
}

EventInstance::EventInstance(qint64 baseEventId, qint64 startTime, QObject* parent)
    : AbstractTimelineInstance(TimelineItemType::EVENT, startTime, parent)
    , _baseEventId(baseEventId)
{
    _connectOwnSignals();
}

EventInstance::~EventInstance()
{
    // The executions are created without a parent, so the list has to delete them.
    _executions.deleteAllItems();
}

void EventInstance::_connectOwnSignals()
{
    // Automatic connections: emitted on the player's thread, they run here later.
    connect(this, &EventInstance::durationEndedWithoutRunning, this, &EventInstance::markWholeInstanceAsNotExecuted);
    // Queued calls reach a receiver in the order in which a thread emitted them, so runs announced
    // before their marks are in the list when the marks arrive.
    connect(this, &EventInstance::newExecutionTimes, this, &EventInstance::generateExecutionsFromTimes);
    connect(this, &EventInstance::newExecutionAt, this, &EventInstance::addExecutionAtTime);
    connect(this, &AbstractTimelineInstance::executionRan, this, &EventInstance::markExecutionAsExecuted);
    connect(this, &EventInstance::executionDidNotRan, this, &EventInstance::markExecutionAsNotExecuted);
    // Times worked out from the old start no longer hold.
    connect(this, &AbstractTimelineInstance::startTimeChanged, this, &EventInstance::clearExecutions);
}

void EventInstance::setbaseEvent(Event* value)
{
    if (_baseEvent == value)
        return;
    // Cuts all connections from the old event to this instance; otherwise its later triggering or
    // order id changes would still clear the executions or rewrite the id of an instance that has
    // moved to another event.
    if (_baseEvent != nullptr)
        disconnect(_baseEvent, nullptr, this, nullptr);
    _baseEvent = value;
    if (_baseEvent != nullptr) {
        connect(_baseEvent, &QObject::destroyed, this, &EventInstance::_onbaseEventDestroyed);
        connect(_baseEvent, &Event::triggeringUpdated, this, &EventInstance::clearExecutions);
        connect(_baseEvent, &AbstractTimelineItem::orderIdChanged, this, &EventInstance::_onbaseEventOrderIdChanged);
    }
    Q_EMIT baseEventChanged();
}

void EventInstance::_onbaseEventDestroyed(QObject* object)
{
    // QObject emits destroyed() from its own destructor, when the Event part is already gone, so
    // nothing may be read from the event here. The last order id stays in _baseEventId, where
    // exportToJson() finds it.
    Q_UNUSED(object)
    _baseEvent = nullptr;
    Q_EMIT baseEventChanged();
}

void EventInstance::_onbaseEventOrderIdChanged()
{
    if (_baseEvent != nullptr)
        setbaseEventId(_baseEvent->orderId());
}

void EventInstance::setbaseEventId(qint64 value)
{
    if (_baseEventId == value)
        return;
    _baseEventId = value;
    Q_EMIT baseEventIdChanged();
}

EventInstance* EventInstance::clone() const
{
    return new EventInstance(_baseEvent, startTime());
}

void EventInstance::clearExecutions()
{
    // The index holds bare pointers to the listed executions. It is emptied first so that it does
    // not point to deleted ones.
    _firstExecutionAt.clear();
    _executions.deleteAllItems();
}

// Fills the index only; the callers append to the list themselves, which lets
// generateExecutionsFromTimes() do so in one batch. With two runs at 1000 the first keeps the key,
// so a mark at 1000 goes to that one.
void EventInstance::_appendExecution(EventExecution* execution)
{
    if (!_firstExecutionAt.contains(execution->time()))
        _firstExecutionAt.insert(execution->time(), execution);
}

void EventInstance::addExecutionAtTime(qint64 time)
{
    auto* execution = new EventExecution(time, EventExecutionState::NOMINAL);
    _appendExecution(execution);
    _executions.append(execution);
}

void EventInstance::generateExecutionsFromTimes(QList<qint64> times)
{
    clearExecutions();
    QList<EventExecution*> executions;
    executions.reserve(times.size());
    for (qint64 time : std::as_const(times)) {
        executions.append(new EventExecution(time, EventExecutionState::NOMINAL));
        _appendExecution(executions.constLast());
    }
    _executions.append(executions);
}

void EventInstance::generateExecutions(qint64 from)
{
    generateExecutionsFromTimes(generateExecutionsTimes(from));
}

// The hash gives the usual answer without a scan, but settime() does not update it, hence the
// check of the time found. If a run indexed at 1000 was moved to 1500, a search for 1000 rejects
// that entry and a search for 1500 has no entry; both then scan the list.
EventExecution* EventInstance::_getExecutionAt(qint64 time) const
{
    EventExecution* execution = _firstExecutionAt.value(time, nullptr);
    if ((execution != nullptr) && (execution->time() == time))
        return execution;
    // An execution's time was written from outside: the list itself tells.
    for (EventExecution* candidate : _executions)
        if (candidate->time() == time)
            return candidate;
    return nullptr;
}

void EventInstance::markExecutionAsExecuted(qint64 time)
{
    if (EventExecution* execution = _getExecutionAt(time))
        execution->setstate(EventExecutionState::EXECUTED);
}

void EventInstance::markExecutionAsNotExecuted(qint64 time)
{
    if (EventExecution* execution = _getExecutionAt(time))
        execution->setstate(EventExecutionState::NOT_EXECUTED);
}

void EventInstance::markWholeInstanceAsNotExecuted()
{
    // With no execution, or with several, no single run can stand for the whole instance.
    if (_executions.count() != 1)
        return;
    EventExecution* execution = _executions.toList().constFirst();
    execution->settime(startTime());
    execution->setstate(EventExecutionState::NOT_EXECUTED);
    // The index still has the execution under its old time. For a run planned at 1200 in an
    // instance that starts at 1000, the key must change from 1200 to 1000.
    _firstExecutionAt.clear();
    _appendExecution(execution);
}

bool EventInstance::verifyConditions() const
{
    if (_baseEvent == nullptr)
        return false;
    // An event without conditions passes. A null entry counts as a condition that fails, and the
    // first failure ends the loop.
    for (const Condition* condition : _baseEvent->conditionsAsReference())
        if ((condition == nullptr) || !condition->verify())
            return false;
    return true;
}

std::optional<qint64> EventInstance::firstExecutionTime(qint64 from) const
{
    if ((_baseEvent == nullptr) || (_baseEvent->triggering() == nullptr))
        return std::nullopt;
    const Triggering& triggering = *_baseEvent->triggering();
    const qint64 t = from;
    const qint64 randomMin = triggering.randomMin();
    const qint64 randomMax = triggering.randomMax();

    qDebug() << "Generating executions for event" << _baseEvent->name() << "starting at" << from << "ms";
    switch (triggering.temporality()) {
    case Temporality::IMMEDIATE:
        qDebug() << "  - Temporality is immediate, event will be triggered once at" << t << "ms";
        return t;

    case Temporality::DURATION: {
        qDebug() << "  - Temporality is duration =" << triggering.duration() << "ms";
        const qint64 end = TarnelInternal::timelineSaturatingAdd(startTime(), triggering.duration());
        const bool sameBounds = (randomMin == randomMax);
        if (!triggering.random()) {
            qDebug() << "    - RANDOM flag is NOT set";
        } else {
            if (sameBounds) {
                // Equal bounds are accepted for a DURATION: the step or offset is then that one
                // value, and s_instanceDraw(), which needs a span above 0, is not called.
                qWarning() << "Given random min and max values are the same (" << randomMin << ")";
                qWarning() << "The temporality will be treated as a fixed interval repetition";
            } else if (randomMax < randomMin) {
                qWarning() << "RandomMin value MUST be less than the RandomMax value.";
                qWarning() << "Given values are min =" << randomMin << "; max =" << randomMax;
                qWarning() << "No executions will be generated for this instance.";
                return std::nullopt;
            }
            qDebug() << "    - RANDOM flag is set with min =" << randomMin << "and max =" << randomMax;
        }
        if (triggering.repeat()) {
            qDebug() << "    - REPEAT flag is set";
            // This only warns. nextExecutionTime() makes the same test and ends the series after
            // the first run.
            if (!s_instanceStepAdvances(triggering))
                qWarning() << "The repetition step can be 0 or less and would not advance:"
                           << "only the first execution is kept.";
            // A repeating series begins at t itself, even with random steps, which apply from the
            // second run on. The end belongs to the interval: with start 1000 and duration 500, a
            // first run at 1500 is kept and one at 1501 gives none.
            if (t > end)
                return std::nullopt;
            qDebug() << "      - An execution has been set to" << t;
            return t;
        }
        qDebug() << "    - REPEAT flag is NOT set";
        if (!triggering.random()) {
            qDebug() << "      - A single execution has been set to" << t;
            return t;
        }
        // The upper bound is excluded: bounds 100 and 300 with t = 1000 give a run from 1100 to
        // 1299.
        const qint64 offset = sameBounds ? randomMin : s_instanceDraw(randomMin, randomMax);
        qDebug() << "      - A single execution has been set to" << offset;
        return TarnelInternal::timelineSaturatingAdd(t, offset);
    }

    case Temporality::PERMANENT: {
        qDebug() << "  - Temporality is permanent";
        if (!triggering.random()) {
            qDebug() << "    - The first execution will be at" << t;
            return t;
        }
        // Stricter than for a DURATION: equal bounds give no run here, and nextExecutionTime()
        // applies the same rule.
        if (!(randomMin < randomMax)) {
            qWarning() << "RandomMin value MUST be strictly less than the RandomMax value.";
            qWarning() << "Given values are min =" << randomMin << "; max =" << randomMax;
            qWarning() << "No executions will be generated for this instance.";
            return std::nullopt;
        }
        const qint64 offset = s_instanceDraw(randomMin, randomMax);
        qDebug() << "    - The first execution will be at" << offset;
        return TarnelInternal::timelineSaturatingAdd(t, offset);
    }
    }
    return std::nullopt;
}

std::optional<qint64> EventInstance::nextExecutionTime(qint64 time) const
{
    if ((_baseEvent == nullptr) || (_baseEvent->triggering() == nullptr))
        return std::nullopt;
    const Triggering& triggering = *_baseEvent->triggering();
    if (!triggering.repeat())
        return std::nullopt;
    const qint64 randomMin = triggering.randomMin();
    const qint64 randomMax = triggering.randomMax();
    switch (triggering.temporality()) {
    case Temporality::IMMEDIATE:
        return std::nullopt;
    case Temporality::DURATION: {
        // Past this test the step is above 0, fixed or random, so each run is later than the one
        // before and the series must end.
        if (!s_instanceStepAdvances(triggering))
            return std::nullopt;
        qint64 step = triggering.repeatInterval();
        if (triggering.random()) {
            if (randomMax < randomMin)
                return std::nullopt;
            step = (randomMin == randomMax) ? randomMin : s_instanceDraw(randomMin, randomMax);
        }
        qint64 next = 0;
        // An overflow ends the series. A wrapped sum would be negative and would pass the test
        // against the end below.
        if (__builtin_add_overflow(time, step, &next))
            return std::nullopt;
        if (next > TarnelInternal::timelineSaturatingAdd(startTime(), triggering.duration()))
            return std::nullopt;
        return next;
    }
    case Temporality::PERMANENT: {
        // Random steps need a span, as the first run does; the run must come later.
        if (triggering.random() && !(randomMin < randomMax))
            return std::nullopt;
        const qint64 step = triggering.random() ? s_instanceDraw(randomMin, randomMax) : triggering.repeatInterval();
        const qint64 next = TarnelInternal::timelineSaturatingAdd(time, step);
        // Catches a step of 0 or less as well as a sum that can grow no further. With an interval
        // of 0, next equals time and the series stops instead of giving the same run again.
        if (next <= time)
            return std::nullopt;
        return next;
    }
    }
    return std::nullopt;
}

// Random bounds are drawn afresh on each call, so two calls can give different lists; keep the
// result if the same times are needed again.
QList<qint64> EventInstance::generateExecutionsTimes(qint64 from) const
{
    const std::optional<qint64> first = firstExecutionTime(from);
    const Triggering* triggering = (_baseEvent != nullptr) ? _baseEvent->triggering() : nullptr;
    // Only a DURATION is unrolled. A repeating PERMANENT event has no end, so its list holds the
    // first run alone.
    const bool repeats =
        (triggering != nullptr) && (triggering->temporality() == Temporality::DURATION) && triggering->repeat();
    if (!first.has_value()) {
        if (repeats)
            qDebug() << "      -" << 0 << "execution(s) in total";
        return {};
    }
    QList<qint64> times{*first};
    if (!repeats)
        return times;
    // Each time is derived from the one before. Start 1000, duration 500 and interval 200, from
    // 1000, give 1000, 1200 and 1400; 1600 is past the end at 1500 and stops the loop.
    for (std::optional<qint64> next = nextExecutionTime(*first); next.has_value(); next = nextExecutionTime(*next)) {
        // Tested before the append and only when a further run exists, so a series of exactly the
        // maximum length is complete and gives no warning.
        if (times.size() == MAXIMUM_GENERATED_TIMES) {
            qWarning() << "The event" << _baseEvent->name() << "runs more than" << MAXIMUM_GENERATED_TIMES
                       << "times from" << from << "ms: the list of its times stops at" << times.constLast() << "ms";
            break;
        }
        qDebug() << "      - An execution has been set to" << *next;
        times.append(*next);
    }
    qDebug() << "      -" << times.size() << "execution(s) in total";
    return times;
}

bool EventInstance::isAfter(qint64 time) const
{
    if ((_baseEvent == nullptr) || (_baseEvent->triggering() == nullptr))
        return false;
    const Triggering& triggering = *_baseEvent->triggering();
    switch (triggering.temporality()) {
    case Temporality::IMMEDIATE:
        return startTime() >= time;
    case Temporality::DURATION:
        return TarnelInternal::timelineSaturatingAdd(startTime(), triggering.duration()) >= time;
    case Temporality::PERMANENT:
        // A permanent event has no end, so the start time plays no part.
        return true;
    }
    return false;
}

bool EventInstance::isBetween(qint64 from, qint64 to) const
{
    if ((to < from) || (_baseEvent == nullptr) || (_baseEvent->triggering() == nullptr))
        return false;
    const Triggering& triggering = *_baseEvent->triggering();
    const qint64 start = startTime();
    switch (triggering.temporality()) {
    case Temporality::IMMEDIATE:
        return (from <= start) && (start <= to);
    case Temporality::DURATION: {
        const qint64 end = TarnelInternal::timelineSaturatingAdd(start, triggering.duration());
        // True when the window holds the start or the end, or lies inside the interval. For an
        // interval from 1000 to 1500, the window 1200 to 1300 holds neither bound and is caught by
        // the last test.
        return ((from <= start) && (start <= to)) || ((from <= end) && (end <= to))
               || ((start <= from) && (to <= end));
    }
    case Temporality::PERMANENT:
        return to >= start;
    }
    return false;
}

QJsonObject EventInstance::exportToJson() const
{
    QJsonObject json;
    json.insert(JSON_KEY_START_TIME, startTime());
    // The stored id serves an instance whose event is gone or not yet resolved.
    json.insert(JSON_KEY_REF_ID, (_baseEvent != nullptr) ? _baseEvent->orderId() : _baseEventId);
    return json;
}

EventInstance* EventInstance::loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors, QObject* parent)
{
    // Reading cannot fail: a missing or non-integer value becomes -1 for the event id and 0 for
    // the start. The event itself stays null until setbaseEvent() is called.
    Q_UNUSED(errors)
    return new EventInstance(json.value(JSON_KEY_REF_ID).toInteger(-1), json.value(JSON_KEY_START_TIME).toInteger(0),
                             parent);
}
