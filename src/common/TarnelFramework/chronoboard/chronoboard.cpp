/*
 * Holds the events, patterns and timelines of a document, reads and writes them as JSON, and
 * drives the player. Loading goes in stages: the data is counted against the bounds, then events
 * and patterns are built, then timelines, whose lines refer to both by order id and are resolved
 * to pointers afterwards. Effects and conditions are bound separately to the agents of the current
 * system view. To play, the first run of each executable instance is handed to the time manager,
 * which carries pointers to those instances, so the player must be stopped before the content
 * changes.
 */
#include "chronoboard.h"

#include <QDebug>
#include <QJSEngine>
#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <limits>

#include <TarnelFramework/chronoboard/agentcondition.h>
#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/mappingeffect.h>
#include <TarnelFramework/chronoboard/patternline.h>
#include <TarnelFramework/chronoboard/referenceeventinstance.h>
#include <TarnelFramework/chronoboard/referenceeventline.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/chronoboard/timeformatutils.h>
#include <TarnelFramework/chronoboard/timelinetimes_p.h>
#include <TarnelFramework/chronoboard/valuecondition.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewiosubtype.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>

const QString Chronoboard::JSON_KEY_EVENTS = QStringLiteral("events");
const QString Chronoboard::JSON_KEY_PATTERNS = QStringLiteral("patterns");
const QString Chronoboard::JSON_KEY_TIMELINES = QStringLiteral("timelines");
const QString Chronoboard::DEFAULT_TIMELINE_NAME = QStringLiteral("Timeline_1");

namespace {

// The current system view of the current document, or null when there is none.
SystemView* s_chronoboardCurrentView()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    if (handler.document() == nullptr)
        return nullptr;
    return handler.currentSystemView();
}

// What the timeline data of @p json would make, counted as the bounds count it (sums
// held at the bound's size, which none of them may pass anyway).
struct ChronoboardJsonCounts
{
    qint64 instances = 0;
    qint64 items = 0;
};

qint64 s_chronoboardCapped(qint64 value)
{
    // Holding sums one above the larger bound keeps them from growing without end, yet a capped
    // sum still exceeds both bounds. With bounds of 10 and 50, for example, 900 becomes 51, which
    // is refused for either.
    return std::min(value, std::max(Chronoboard::MAXIMUM_INSTANCES, Chronoboard::MAXIMUM_ITEMS) + 1);
}

// Has to count the way instanceCount() and itemCount() count the built objects, or a timeline
// accepted while editing could be refused when it is loaded again. Missing keys and values of the
// wrong type read as empty arrays and add nothing.
ChronoboardJsonCounts s_chronoboardCount(const QJsonObject& json)
{
    ChronoboardJsonCounts counts;
    const QJsonArray events = json.value(Chronoboard::JSON_KEY_EVENTS).toArray();
    const QJsonArray patterns = json.value(Chronoboard::JSON_KEY_PATTERNS).toArray();
    const QJsonArray timelines = json.value(Chronoboard::JSON_KEY_TIMELINES).toArray();
    counts.items = events.size() + patterns.size();
    for (const QJsonValue& value : events) {
        const QJsonObject event = value.toObject();
        const QJsonArray effects = event.value(Event::JSON_KEY_EFFECTS).toArray();
        counts.items += effects.size() + event.value(Event::JSON_KEY_CONDITIONS).toArray().size();
        for (const QJsonValue& effect : effects)
            counts.items += effect.toObject().value(ServiceEffect::JSON_KEY_ARGUMENTS).toArray().size();
        counts.items = s_chronoboardCapped(counts.items);
    }
    // Every timeline holds one line per event, pattern and reference event: one
    // reference event per distinct event of each master pattern.
    qint64 linesPerTimeline = events.size() + patterns.size();
    // Three events and one pattern whose rows refer to events 1, 1 and 2 make 3 + 1 + 2 = 6 lines
    // per timeline. With two timelines and no effects or conditions, the items are 4 + 3 rows + 12
    // lines = 19.
    for (const QJsonValue& value : patterns) {
        const QJsonArray rows = value.toObject().value(Pattern::JSON_KEY_MASTER_PATTERN).toArray();
        // The set removes repeats, since two rows of one event share a line. Rows without a refId
        // all read as -1 and count together as one.
        QSet<qint64> referenced;
        for (const QJsonValue& row : rows)
            referenced.insert(row.toObject().value(AbstractTimelineInstance::JSON_KEY_REF_ID).toInteger(-1));
        counts.items = s_chronoboardCapped(counts.items + rows.size());
        linesPerTimeline = s_chronoboardCapped(linesPerTimeline + referenced.size());
    }
    // Above the item bound one timeline's lines are enough for a refusal, so the product is
    // skipped; below it both factors are small enough for the multiplication.
    if (!timelines.isEmpty())
        counts.items = s_chronoboardCapped(
            counts.items + ((linesPerTimeline > Chronoboard::MAXIMUM_ITEMS) ? linesPerTimeline : linesPerTimeline * timelines.size()));
    for (const QJsonValue& value : timelines) {
        const QJsonObject timeline = value.toObject();
        const QJsonArray patternInstances = timeline.value(Timeline::JSON_KEY_PATTERN_INSTANCES).toArray();
        // A pattern instance counts once for itself and once for each event instance listed in it.
        counts.instances += timeline.value(Timeline::JSON_KEY_EVENT_INSTANCES).toArray().size() + patternInstances.size();
        for (const QJsonValue& patternInstance : patternInstances)
            counts.instances +=
                patternInstance.toObject().value(PatternInstance::JSON_KEY_EVENT_INSTANCES).toArray().size();
        counts.instances = s_chronoboardCapped(counts.instances);
    }
    return counts;
}

// The agent of @p view named @p name (an empty name finds nothing), with the warning
// when @p warn and none is found.
SystemViewClassInstance* s_chronoboardFindAgent(SystemView* view, const QString& name, bool warn)
{
    SystemViewClassInstance* agent = name.isEmpty() ? nullptr : view->getAgentByName(name);
    if ((agent == nullptr) && warn)
        qWarning() << "Could not find agent with identity" << name;
    return agent;
}

} // namespace

// Built at the first call and destroyed at program exit, when the destructor stops the player.
Chronoboard& Chronoboard::instance()
{
    static Chronoboard chronoboard;
    return chronoboard;
}

// Hands the same C++ object to whichever engine asks. The constructor has marked it as owned by
// C++, so an engine that shuts down leaves it alone.
QObject* Chronoboard::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

Chronoboard::Chronoboard(QObject* parent)
    : QObject(parent)
{
    // The two lists offer the enum values as choices and are filled once, here.
    _allTemporalities.fillWithAllEnumValues();
    _allConditionOperators.fillWithAllEnumValues();
    // The filter is a member, not a heap object of its own: an engine that took ownership and
    // deleted it would corrupt this object.
    QJSEngine::setObjectOwnership(&_agentInstances, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    connect(&_timeManager, &TimeManager::runningChanged, this, &Chronoboard::_onTimeManagerRunningChanged);
    connect(&_timeManager, &TimeManager::requestClearFreeExecutionsAfter, this,
            &Chronoboard::clearAllFreeExecutionsAfter);
}

Chronoboard::~Chronoboard()
{
    // The player comes first: its entities carry pointers to event instances that _deleteAll()
    // destroys with their timelines.
    _timeManager.stop();
    _deleteAll();
}

void Chronoboard::settimerRunning(bool value)
{
    if (_timerRunning == value)
        return;
    _timerRunning = value;
    Q_EMIT timerRunningChanged();
}

// Copies the state the time manager has now, so timerRunning follows a player that stops by itself
// as well as one stopped through stopTimer().
void Chronoboard::_onTimeManagerRunningChanged()
{
    settimerRunning(_timeManager.running());
}

// To be called before instances are removed or altered, as the player works with pointers to them.
// It does nothing when the player is not running.
void Chronoboard::stopPlayerBeforeChange()
{
    if (!_timeManager.running())
        return;
    qInfo() << "The timeline player stops: the timeline changes";
    _timeManager.stop();
}

void Chronoboard::_deleteAll()
{
    _events.deleteAllItems();
    // The reference events leave their list as their patterns delete them.
    _patterns.deleteAllItems();
    // Empties the list without deleting: the reference events belong to their patterns, which are
    // gone by now.
    _referenceEvents.clear();
    _timelines.deleteAllItems();
}

void Chronoboard::clear()
{
    stopPlayerBeforeChange();
    // The same value that _recomputeMaxOrderId() gives for an empty board, so numbering starts at
    // 1 either way.
    _nextOrderId = 1;
    _deleteAll();
}

void Chronoboard::createDefaultTimelineIfNeeded()
{
    if (_timelines.count() > 0)
        return;
    // The first timeline of a document is not an edit: no undo command.
    doCreateEmptyTimeline(DEFAULT_TIMELINE_NAME);
}

// Reads the current view at the time of the call, so it has to be called again when the view
// changes. Without a document or view the null source leaves the list of choices empty.
void Chronoboard::refreshAgentListModel()
{
    SystemView* view = s_chronoboardCurrentView();
    _agentInstances.setSourceModel((view != nullptr) ? view->classInstances() : nullptr);
}

// A linear search that returns null when no event has the id. Should two events share an id, the
// first in the list is returned.
Event* Chronoboard::getEvent(qint64 id) const
{
    for (Event* event : _events)
        if (event->orderId() == id)
            return event;
    return nullptr;
}

Pattern* Chronoboard::getPattern(qint64 id) const
{
    for (Pattern* pattern : _patterns)
        if (pattern->orderId() == id)
            return pattern;
    return nullptr;
}

ReferenceEvent* Chronoboard::getReferenceEvent(qint64 id) const
{
    for (ReferenceEvent* referenceEvent : _referenceEvents)
        if (referenceEvent->orderId() == id)
            return referenceEvent;
    return nullptr;
}

// Compares pointers, not ids, so it finds a reference event only after its base event has been
// resolved.
ReferenceEvent* Chronoboard::getReferenceEvent(Pattern* pattern, Event* event) const
{
    for (ReferenceEvent* referenceEvent : _referenceEvents)
        if ((referenceEvent->pattern() == pattern) && (referenceEvent->baseEvent() == event))
            return referenceEvent;
    return nullptr;
}

Timeline* Chronoboard::getTimeline(qint64 id) const
{
    for (Timeline* timeline : _timelines)
        if (timeline->orderId() == id)
            return timeline;
    return nullptr;
}

EventLine* Chronoboard::getEventLine(Timeline* timeline, qint64 eventId) const
{
    if (timeline == nullptr)
        return nullptr;
    for (AbstractLine* line : timeline->linesAsReference()) {
        auto* eventLine = qobject_cast<EventLine*>(line);
        if (eventLine == nullptr)
            continue;
        // A line that has no event yet is matched by the id it was loaded with; once resolved, the
        // event's own id counts, as that one follows renumbering.
        const qint64 lineEventId =
            (eventLine->baseEvent() != nullptr) ? eventLine->baseEvent()->orderId() : eventLine->baseEventOrderId();
        if (lineEventId == eventId)
            return eventLine;
    }
    return nullptr;
}

ReferenceEventLine* Chronoboard::getReferenceEventLine(Timeline* timeline, qint64 id) const
{
    // Unlike getEventLine(), null is not accepted here. Lines whose reference event is still
    // unresolved are passed over, and the result is null when none matches.
    Q_ASSERT_X(timeline != nullptr, "chronoboard/chronoboard", "getReferenceEventLine needs a timeline");
    for (AbstractLine* line : timeline->linesAsReference())
        if (auto* referenceLine = qobject_cast<ReferenceEventLine*>(line);
            (referenceLine != nullptr) && (referenceLine->referenceEvent() != nullptr)
            && (referenceLine->referenceEvent()->orderId() == id))
            return referenceLine;
    return nullptr;
}

QList<EventInstance*> Chronoboard::_getExecutableInstancesFromTimeline(Timeline* timeline) const
{
    Q_ASSERT_X(timeline != nullptr, "chronoboard/chronoboard", "executable instances need a timeline");
    QList<EventInstance*> instances;
    for (AbstractLine* line : timeline->linesAsReference()) {
        if (auto* eventLine = qobject_cast<EventLine*>(line)) {
            // An event that has no triggering has no run times to plan, so its whole line is left
            // out.
            if ((eventLine->baseEvent() == nullptr) || (eventLine->baseEvent()->triggering() == nullptr))
                continue;
            for (EventInstance* instance : eventLine->instancesAsReference())
                if (instance != nullptr)
                    instances.append(instance);
        } else if (auto* patternLine = qobject_cast<PatternLine*>(line)) {
            // Events inside patterns are gathered through the pattern instances. The reference
            // event lines match neither cast and add nothing, which keeps their instances from
            // being listed a second time.
            for (PatternInstance* patternInstance : patternLine->instancesAsReference()) {
                if (patternInstance == nullptr)
                    continue;
                for (ReferenceEventInstance* instance : patternInstance->eventInstancesAsReference())
                    if ((instance != nullptr) && (instance->baseEvent() != nullptr))
                        instances.append(instance);
            }
        }
    }
    return instances;
}

QList<EventInstance*> Chronoboard::_getExecutableInstances() const
{
    QList<EventInstance*> instances;
    for (Timeline* timeline : _timelines)
        instances.append(_getExecutableInstancesFromTimeline(timeline));
    return instances;
}

void Chronoboard::startTimer(Timeline* timeline)
{
    if (timeline == nullptr)
        return;
    if (_timeManager.running()) {
        // The actor is using its schedule: it is left as it is.
        qWarning() << "The timeline player is already playing or paused: stop it before starting" << timeline->name();
        return;
    }
    const QList<EventInstance*> instances = _getExecutableInstancesFromTimeline(timeline);
    // Marks left by an earlier play are removed before new ones are generated below, also for
    // instances that will not run this time.
    for (EventInstance* instance : instances)
        instance->clearExecutions();
    clearAllFreeExecutionsAfter(0);

    // Read once, so that every instance is planned against the same moment.
    const qint64 clock = _timeManager.clock();
    for (EventInstance* instance : instances) {
        Event* event = instance->baseEvent();
        // The triggering is tested again because the gathering checks it for event lines only, not
        // for instances inside patterns. Instances that isAfter() rules out for the present clock
        // are not planned.
        if ((event == nullptr) || (event->triggering() == nullptr) || !instance->isAfter(clock))
            continue;
        // Only the first run is planned here: the player works out each next one as it
        // reaches the run before, however long and dense the repetition.
        const std::optional<qint64> first = instance->firstExecutionTime(std::max(instance->startTime(), clock));
        // The search began at the later of the start time and the clock: with the clock at 5000,
        // an instance at 2000 is searched from 5000 and one at 8000 from 8000. No value means
        // there is no run left to plan.
        if (!first.has_value())
            continue;
        instance->generateExecutionsFromTimes({*first});
        // The entity keeps the instance pointer and its first run time, so the instance has to
        // outlive the play.
        _timeManager.addEntity(new TimeManagerEntity{instance, *first});
    }
    // Entities were added in line order, not in time order, so they are sorted once they are all
    // in and before the player starts.
    _timeManager.sortEntities();
    _timeManager.start();
    // Takes the real state, so the property stays false if the start failed; if the signal has
    // already updated it, this changes nothing.
    settimerRunning(_timeManager.running());
}

void Chronoboard::pauseTimer()
{
    // One action for both directions: a paused player resumes, any other state is passed to
    // pause().
    if (_timeManager.paused())
        _timeManager.start();
    else
        _timeManager.pause();
}

void Chronoboard::stopTimer()
{
    _timeManager.stop();
}

void Chronoboard::resetTimeManager()
{
    _timeManager.reset();
}

void Chronoboard::setClockTo(qint64 newTime)
{
    _timeManager.moveClockTo(newTime);
    // The clock is shared by the timelines, so the executions of all of them are cleared, not just
    // those of the timeline on display. They were computed for the old clock position.
    for (EventInstance* instance : _getExecutableInstances())
        instance->clearExecutions();
    clearAllFreeExecutionsAfter(0);
}

void Chronoboard::runEventNow(Event* event)
{
    if (event == nullptr)
        return;
    event->run();
    // A manual run is marked on the timeline only while the player is running, at the clock's
    // present time. Otherwise the event runs without leaving a mark.
    if (_timerRunning)
        event->addFreeExecution(_timeManager.clock());
}

void Chronoboard::clearAllFreeExecutionsAfter(qint64 time)
{
    for (Event* event : _events)
        event->clearFreeExecutions(time);
}

QString Chronoboard::formatTime(qint64 time)
{
    return TimeFormatUtils::formatTime(time, true);
}

qint64 Chronoboard::parseTime(QString timeStr)
{
    return TimeFormatUtils::parseTime(timeStr);
}

// Timelines have a numbering of their own, apart from that of events and patterns. It starts at 0
// and does not fill gaps: ids 0 and 4 give 5.
qint64 Chronoboard::_nextAvailableTimelineId() const
{
    if (_timelines.count() == 0)
        return 0;
    qint64 maximum = 0;
    for (Timeline* timeline : _timelines)
        maximum = std::max(maximum, timeline->orderId());
    return maximum + 1;
}

// Reference events count too, since they share the sequence with events and patterns. With event
// 3, pattern 4 and its reference events 5 and 6, the next id is 7; on an empty board it is 1.
void Chronoboard::_recomputeMaxOrderId()
{
    qint64 maximum = 0;
    for (Event* event : _events)
        maximum = std::max(maximum, event->orderId());
    for (Pattern* pattern : _patterns) {
        maximum = std::max(maximum, pattern->orderId());
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
            maximum = std::max(maximum, referenceEvent->orderId());
    }
    // Order ids read from a file can be anything: the largest one has no successor.
    _nextOrderId = (maximum < std::numeric_limits<qint64>::max()) ? maximum + 1 : maximum;
    qDebug() << "New next order id is #" << _nextOrderId;
}

// Frees the id `from` for a new item. With event 1, pattern 2, its reference event 3 and event 4,
// calling it with 2 gives 1, 3, 4 and 5, and 2 is free.
void Chronoboard::_moveEventsAndPatternsDownFrom(qint64 from)
{
    for (Event* event : _events)
        if (event->orderId() >= from)
            event->setorderId(TarnelInternal::timelineSaturatingAdd(event->orderId(), 1));
    for (Pattern* pattern : _patterns) {
        if (pattern->orderId() < from)
            continue;
        pattern->setorderId(TarnelInternal::timelineSaturatingAdd(pattern->orderId(), 1));
        // Reference events move with their pattern, whatever their own ids are, so the block stays
        // together.
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
            referenceEvent->setorderId(TarnelInternal::timelineSaturatingAdd(referenceEvent->orderId(), 1));
    }
}

// Closes the gap after an item was removed, the reverse of _moveEventsAndPatternsDownFrom(). The
// comparison is strict: with `after` 2, id 3 becomes 2 and id 2 itself would stay.
void Chronoboard::_moveEventsAndPatternsUpFrom(qint64 after)
{
    for (Event* event : _events)
        if (event->orderId() > after)
            event->setorderId(TarnelInternal::timelineSaturatingSub(event->orderId(), 1));
    for (Pattern* pattern : _patterns) {
        if (pattern->orderId() <= after)
            continue;
        pattern->setorderId(TarnelInternal::timelineSaturatingSub(pattern->orderId(), 1));
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
            referenceEvent->setorderId(TarnelInternal::timelineSaturatingSub(referenceEvent->orderId(), 1));
    }
}

// The first candidate has no number. If "New pattern" and "New pattern (1)" exist, the result is
// "New pattern (2)"; a number freed by a deletion is used again.
QString Chronoboard::_computeAvailableNewPatternName() const
{
    const auto taken = [this](const QString& name) {
        return std::any_of(_patterns.begin(), _patterns.end(),
                           [&name](const Pattern* pattern) { return pattern->name() == name; });
    };
    QString candidate = tr("New pattern");
    for (int index = 1; taken(candidate); ++index)
        candidate = tr("New pattern (%1)").arg(index);
    return candidate;
}

// Copying "Timeline_1" gives "Copy of Timeline_1", and doing so again gives the same name followed
// by "(1)". Copying a copy puts the prefix in front once more.
QString Chronoboard::_computeTimelineDuplicateName(const QString& name) const
{
    const auto taken = [this](const QString& candidateName) {
        return std::any_of(_timelines.begin(), _timelines.end(),
                           [&candidateName](const Timeline* timeline) { return timeline->name() == candidateName; });
    };
    QString candidate = tr("Copy of %1").arg(name);
    for (int index = 1; taken(candidate); ++index)
        candidate = tr("Copy of %1 (%2)").arg(name).arg(index);
    return candidate;
}

// Events and patterns are written once, in their own arrays, and timelines refer to them by order
// id. The three keys are present even when their lists are empty.
QJsonObject Chronoboard::exportToJson() const
{
    QJsonArray events;
    for (Event* event : _events)
        events.append(event->exportToJson());
    QJsonArray patterns;
    for (Pattern* pattern : _patterns)
        patterns.append(pattern->exportToJson());
    QJsonArray timelines;
    for (Timeline* timeline : _timelines)
        timelines.append(timeline->exportToJson());
    QJsonObject json;
    json.insert(JSON_KEY_EVENTS, events);
    json.insert(JSON_KEY_PATTERNS, patterns);
    json.insert(JSON_KEY_TIMELINES, timelines);
    return json;
}

orv_result_t Chronoboard::loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors)
{
    // The old content goes before the new data is checked, so a refused load leaves an empty
    // board, not the previous one.
    clear();

    // Counted before anything is built: a hostile file would otherwise hold the program
    // for as long as it takes to make millions of objects.
    const ChronoboardJsonCounts counts = s_chronoboardCount(json);
    if (counts.instances > MAXIMUM_INSTANCES) {
        qWarning() << "The timeline holds more than" << MAXIMUM_INSTANCES << "instances: it is not read";
        errors.append(JsonDocumentError(
            tr("%1 hold more than %2 instances, the most that a timeline may hold: the timeline was not read")
                .arg(JSON_KEY_TIMELINES)
                .arg(MAXIMUM_INSTANCES)));
        return ORV_FAILURE;
    }
    if (counts.items > MAXIMUM_ITEMS) {
        qWarning() << "The timeline holds more than" << MAXIMUM_ITEMS << "items: it is not read";
        errors.append(JsonDocumentError(
            tr("%1, %2 and %3 make more than %4 items (events, effects, conditions, pattern rows and lines), the "
               "most that a timeline may hold: the timeline was not read")
                .arg(JSON_KEY_EVENTS, JSON_KEY_PATTERNS, JSON_KEY_TIMELINES)
                .arg(MAXIMUM_ITEMS)));
        return ORV_FAILURE;
    }

    const QJsonArray events = json.value(JSON_KEY_EVENTS).toArray();
    for (const QJsonValue& value : events) {
        Event* event = Event::loadFrom(value.toObject(), errors);
        // Events were created without a parent; from here on the board owns them.
        event->setParent(this);
        _events.append(event);
    }
    qInfo() << _events.count() << "events loaded";

    const QJsonArray patterns = json.value(JSON_KEY_PATTERNS).toArray();
    for (const QJsonValue& value : patterns) {
        Pattern* pattern = Pattern::loadFrom(value.toObject(), errors);
        pattern->setParent(this);
        _patterns.append(pattern);
        // The shared list holds the same pointers as the pattern, which remains their owner;
        // getReferenceEvent() searches this list.
        for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
            _referenceEvents.append(referenceEvent);
    }
    qInfo() << _patterns.count() << "patterns loaded";

    // Needs the events and patterns complete, because both take part in the maximum.
    _recomputeMaxOrderId();

    const QList<Event*> allEvents = _events.toList();
    const QList<Pattern*> allPatterns = _patterns.toList();
    const QJsonArray timelines = json.value(JSON_KEY_TIMELINES).toArray();
    QList<Timeline*> loadedTimelines;
    for (qsizetype index = 0; index < timelines.size(); ++index) {
        // Errors are collected per timeline so that the position can be put in front: one from the
        // third timeline begins with "timelines[2].".
        QList<JsonDocumentError> timelineErrors;
        Timeline* timeline = Timeline::loadFrom(timelines.at(index).toObject(), allEvents, allPatterns,
                                                timelineErrors, this);
        for (const JsonDocumentError& error : std::as_const(timelineErrors))
            errors.append(JsonDocumentError(QStringLiteral("%1[%2].%3").arg(JSON_KEY_TIMELINES).arg(index).arg(error.message)));
        // Looks ids up in the board's own lists, so it can run only after events and patterns have
        // been added.
        updateEventInstancesReferences(timeline);
        loadedTimelines.append(timeline);
    }
    // Added in one go and already resolved, so whoever watches the list never gets a half-loaded
    // timeline.
    _timelines.append(loadedTimelines);
    return ORV_SUCCESS;
}

// An event line with 3 instances and a pattern line with 2 instances of 4 events each give 3 + 2 +
// 8 = 13. The timeline must not be null.
qint64 Chronoboard::instanceCountOf(const Timeline* timeline)
{
    qint64 count = 0;
    for (AbstractLine* line : timeline->linesAsReference()) {
        if (auto* eventLine = qobject_cast<EventLine*>(line)) {
            count += eventLine->instancesAsReference().count();
        } else if (auto* patternLine = qobject_cast<PatternLine*>(line)) {
            count += patternLine->instancesAsReference().count();
            for (PatternInstance* instance : patternLine->instancesAsReference())
                count += instance->eventInstancesAsReference().count();
        }
    }
    return count;
}

qint64 Chronoboard::instanceCount() const
{
    qint64 count = 0;
    for (Timeline* timeline : _timelines)
        count += instanceCountOf(timeline);
    return count;
}

// Counts what exists in memory by the same rules as s_chronoboardCount(). Reference events are not
// added by themselves: they enter through their lines in each timeline.
qint64 Chronoboard::itemCount() const
{
    qint64 count = _events.count() + _patterns.count();
    for (Event* event : _events) {
        count += event->effectsAsReference().count() + event->conditionsAsReference().count();
        for (Effect* effect : event->effectsAsReference())
            if (auto* serviceEffect = qobject_cast<ServiceEffect*>(effect))
                count += serviceEffect->argumentsAsReference().count();
    }
    for (Pattern* pattern : _patterns)
        count += pattern->masterPatternAsReference().count();
    for (Timeline* timeline : _timelines)
        count += timeline->linesAsReference().count();
    return count;
}

// To be asked before a change, with the number of objects it would add. Reaching a bound exactly
// is allowed, one more is not. An amount of zero or less skips its check, which also saves walking
// through the timelines.
bool Chronoboard::_fitsBounds(qint64 moreInstances, qint64 moreItems) const
{
    if ((moreInstances > 0) && (instanceCount() + moreInstances > MAXIMUM_INSTANCES)) {
        qWarning() << "The timelines would hold more than" << MAXIMUM_INSTANCES << "instances: the change is refused";
        return false;
    }
    if ((moreItems > 0) && (itemCount() + moreItems > MAXIMUM_ITEMS)) {
        qWarning() << "The timeline would hold more than" << MAXIMUM_ITEMS
                   << "events, effects, conditions, pattern rows and lines: the change is refused";
        return false;
    }
    return true;
}

// Turns the ids read from the data into pointers. A line whose event or pattern is not found is
// skipped and keeps its id, so a later call can still resolve it.
void Chronoboard::updateEventInstancesReferences(Timeline* timeline)
{
    if (timeline == nullptr)
        return;
    for (AbstractLine* line : timeline->linesAsReference()) {
        if (auto* eventLine = qobject_cast<EventLine*>(line)) {
            Event* event = getEvent(eventLine->baseEventOrderId());
            if (event == nullptr)
                continue;
            eventLine->setbaseEvent(event);
            for (EventInstance* instance : eventLine->instancesAsReference()) {
                instance->setbaseEvent(event);
                // Forwards the selection of each instance as one signal of the board. The unique
                // connection lets this method run again on the same timeline without doubling the
                // signal.
                connect(instance, &AbstractTimelineInstance::selectedChanged, this, &Chronoboard::selectionUpdated,
                        Qt::UniqueConnection);
            }
        } else if (auto* patternLine = qobject_cast<PatternLine*>(line)) {
            Pattern* pattern = getPattern(patternLine->patternOrderId());
            if (pattern == nullptr)
                continue;
            patternLine->setpattern(pattern);
            for (PatternInstance* instance : patternLine->instancesAsReference()) {
                instance->setpattern(pattern);
                connect(instance, &AbstractTimelineInstance::selectedChanged, this, &Chronoboard::selectionUpdated,
                        Qt::UniqueConnection);
            }
        } else if (auto* referenceLine = qobject_cast<ReferenceEventLine*>(line)) {
            Pattern* pattern = getPattern(referenceLine->patternId());
            if (pattern == nullptr)
                continue;
            ReferenceEvent* found = nullptr;
            // A reference line has no single id to look up: it is identified by its pattern and
            // the base event inside that pattern.
            for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
                if (referenceEvent->baseEventOrderId() == referenceLine->baseEventId()) {
                    found = referenceEvent;
                    break;
                }
            if (found == nullptr)
                continue;
            referenceLine->setreferenceEvent(found);
            for (ReferenceEventInstance* instance : referenceLine->instancesAsReference())
                instance->setreferenceEvent(found);
        } else {
            qCritical() << "Unknown instance of AbstractLine encountered while parsing timeline" << timeline->name()
                        << "json";
        }
    }
}

// Needs the events in the board's list already. Rows and reference events whose event is not found
// keep what they had.
void Chronoboard::updatePatternReferences(Pattern* pattern)
{
    if (pattern == nullptr)
        return;
    for (EventInstance* instance : pattern->masterPatternAsReference())
        if (Event* event = getEvent(instance->baseEventId()))
            instance->setbaseEvent(event);
    for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
        if (Event* event = getEvent(referenceEvent->baseEventOrderId()))
            referenceEvent->setbaseEvent(event);
    // Emitted even when nothing was found, so listeners read the duration again after each call.
    Q_EMIT pattern->durationChanged();
}

// Binds the lines under a pattern to its present reference events, matched by base event id, in
// every timeline. Pattern lines are recognised by pointer, so they must have been given their
// pattern beforehand.
void Chronoboard::updateReferenceEventLinesReferences(Pattern* pattern)
{
    if (pattern == nullptr)
        return;
    for (Timeline* timeline : _timelines) {
        for (AbstractLine* line : timeline->linesAsReference()) {
            auto* patternLine = qobject_cast<PatternLine*>(line);
            if ((patternLine == nullptr) || (patternLine->pattern() != pattern))
                continue;
            for (ReferenceEventLine* referenceLine : patternLine->referenceEventLinesAsReference())
                for (ReferenceEvent* referenceEvent : pattern->referenceEventsAsReference())
                    if (referenceEvent->baseEventOrderId() == referenceLine->baseEventId()) {
                        referenceLine->setreferenceEvent(referenceEvent);
                        break;
                    }
        }
    }
}

void Chronoboard::updateEffectReferences(Effect* effect)
{
    // Without a document or view nothing can be looked up; the effect keeps its names and can be
    // resolved by a later call.
    SystemView* view = s_chronoboardCurrentView();
    if ((effect == nullptr) || (view == nullptr))
        return;

    if (auto* iopEffect = qobject_cast<IOPEffect*>(effect)) {
        SystemViewClassInstance* agent = s_chronoboardFindAgent(view, iopEffect->agentName(), true);
        if (agent == nullptr)
            return;
        // The agent is set before its input is searched and stays set when the input is missing,
        // so the effect can end up half resolved.
        iopEffect->setinstance(agent);
        SystemViewBaseIO* input = agent->getIO(SystemViewIOSubType::INPUT, iopEffect->ioName(), false);
        if (input == nullptr) {
            qWarning() << "Could not find input" << iopEffect->ioName() << "from agent" << agent->name() << "definition";
            return;
        }
        iopEffect->setio(input);
    } else if (auto* onOffEffect = qobject_cast<AgentOnOffEffect*>(effect)) {
        if (SystemViewClassInstance* agent = s_chronoboardFindAgent(view, onOffEffect->agentName(), true))
            onOffEffect->setinstance(agent);
    } else if (auto* mappingEffect = qobject_cast<MappingEffect*>(effect)) {
        if (SystemViewClassInstance* agent = s_chronoboardFindAgent(view, mappingEffect->agentName(), true)) {
            mappingEffect->setinstance(agent);
            SystemViewBaseIO* input = agent->getIO(SystemViewIOSubType::INPUT, mappingEffect->inputName(), false);
            if (input != nullptr)
                mappingEffect->setinput(input);
            else
                qWarning() << "Could not find input" << mappingEffect->inputName() << "from agent"
                           << mappingEffect->agentName() << "definition";
        }
        // The two ends are resolved independently: a missing input agent does not prevent the
        // output side from being found.
        if (SystemViewClassInstance* other = s_chronoboardFindAgent(view, mappingEffect->otherAgentName(), true)) {
            mappingEffect->setotherInstance(other);
            SystemViewBaseIO* output =
                other->getIO(SystemViewIOSubType::OUTPUT, mappingEffect->otherOutputName(), false);
            if (output != nullptr)
                mappingEffect->setotherOutput(output);
            else
                qWarning() << "Could not find output" << mappingEffect->otherOutputName() << "from agent"
                           << other->name() << "definition";
        }
    } else if (auto* serviceEffect = qobject_cast<ServiceEffect*>(effect)) {
        SystemViewClassInstance* agent = s_chronoboardFindAgent(view, serviceEffect->agentName(), true);
        if (agent == nullptr)
            return;
        serviceEffect->setinstance(agent);
        SystemViewService* service = agent->getSystemViewService(serviceEffect->serviceName());
        if (service == nullptr) {
            qWarning() << "Could not find service with name" << serviceEffect->serviceName() << "in agent"
                       << serviceEffect->agentName() << "definition";
            return;
        }
        // The service is set before the arguments, which are then matched by name against its
        // definition. An argument the definition does not know is reported and left as it was
        // loaded, and the others are still handled.
        serviceEffect->setsystemViewService(service);
        Service* definition = service->service();
        if (definition == nullptr)
            return;
        for (ServiceEffectArgument* argument : serviceEffect->argumentsAsReference()) {
            ServiceArgument* found = definition->getArgument(argument->argumentName());
            if (found != nullptr) {
                // Setting the argument gives the value its type's default: keep the stored one.
                const QVariant value = argument->value();
                argument->setargument(found);
                argument->setvalue(value);
            } else {
                qWarning() << "Could not find service argument with name" << argument->argumentName() << "in service"
                           << serviceEffect->serviceName() << "from agent" << serviceEffect->agentName()
                           << "definition";
            }
        }
    }
}

void Chronoboard::updateConditionsReferences(Condition* condition)
{
    SystemView* view = s_chronoboardCurrentView();
    if ((condition == nullptr) || (view == nullptr))
        return;
    if (auto* agentCondition = qobject_cast<AgentCondition*>(condition)) {
        // Conditions are looked up without a warning. One whose agent is missing keeps its name
        // and stays unresolved.
        if (SystemViewClassInstance* agent = s_chronoboardFindAgent(view, agentCondition->agentName(), false))
            agentCondition->setinstance(agent);
    } else if (auto* valueCondition = qobject_cast<ValueCondition*>(condition)) {
        SystemViewClassInstance* agent = s_chronoboardFindAgent(view, valueCondition->agentName(), false);
        if (agent == nullptr)
            return;
        // As with effects, the instance is set first and remains when the output is not found.
        valueCondition->setinstance(agent);
        if (SystemViewBaseIO* output = agent->getIO(SystemViewIOSubType::OUTPUT, valueCondition->outputName(), false))
            valueCondition->setoutput(output);
    }
}
