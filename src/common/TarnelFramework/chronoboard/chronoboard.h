#ifndef CHRONOBOARD_H
#define CHRONOBOARD_H

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QVariant>

#include <utility>

#include <ZqQuick/base/zqcustomitemlistmodel.h>
#include <ZqQuick/base/zqenumlistmodel.h>

#include <TarnelFramework/chronoboard/agentinstancesortfilter.h>
#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/operator.h>
#include <TarnelFramework/chronoboard/pattern.h>
#include <TarnelFramework/chronoboard/referenceevent.h>
#include <TarnelFramework/chronoboard/temporality.h>
#include <TarnelFramework/chronoboard/timeline.h>
#include <TarnelFramework/chronoboard/timemanager.h>
#include <TarnelFramework/tarnelframework_export.h>
#include <orvalink.h>

class AbstractLine;
class AbstractTimelineInstance;
class Condition;
class Effect;
class EventInstance;
class EventLine;
class JsonDocumentError;
class PatternInstance;
class PatternLine;
class QJSEngine;
class QQmlEngine;
class ReferenceEventLine;
class ServiceEffectArgument;
class SystemViewBaseIO;
class SystemViewClassInstance;
class SystemViewService;

/**
 * @brief The model of the events timeline of the open document: every event, pattern
 * and timeline, the list of all reference events, and the lists the timeline view offers.
 *
 * Events, patterns and reference events share one sequence of order ids: a pattern of
 * order id p with k reference events holds p to p+k. Timelines have their own ids. The
 * timeline data of the system file is read by loadFrom() and written by exportToJson();
 * after a load, the update...References() methods tie effects and conditions to the
 * agents of the current system view by name. Owns its events, patterns and timelines,
 * not the reference events (their patterns do), and the player of one timeline at a
 * time. Process-wide singleton, GUI thread.
 */
class TARNELFRAMEWORK_EXPORT Chronoboard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AbstractZqCustomItemListModel* events READ qml_events CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* patterns READ qml_patterns CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* referenceEvents READ qml_referenceEvents CONSTANT)
    Q_PROPERTY(AbstractZqCustomItemListModel* timelines READ qml_timelines CONSTANT)
    Q_PROPERTY(TimeManager* timeManager READ timeManager CONSTANT)
    Q_PROPERTY(bool timerRunning READ timerRunning NOTIFY timerRunningChanged)
    Q_PROPERTY(AbstractZqEnumListModel* allTemporalities READ qml_allTemporalities CONSTANT)
    Q_PROPERTY(AbstractZqEnumListModel* allConditionOperators READ qml_allConditionOperators CONSTANT)
    Q_PROPERTY(AgentInstanceSortFilter* agentInstances READ agentInstances CONSTANT)

public:
    static const QString JSON_KEY_EVENTS;    // "events"
    static const QString JSON_KEY_PATTERNS;  // "patterns"
    static const QString JSON_KEY_TIMELINES; // "timelines"
    static const QString DEFAULT_TIMELINE_NAME; // "Timeline_1"

    /// The most instances the timelines may hold: event and pattern instances, and the
    /// reference-event instances inside the latter. Far above a timeline made by hand,
    /// it bounds what a file makes the program build, and what edits make.
    static constexpr qint64 MAXIMUM_INSTANCES = 100000;
    /// The most other items: events with their effects, conditions and service
    /// arguments, patterns with the rows of their master patterns, and the lines of
    /// every timeline (one per event, pattern and reference event).
    static constexpr qint64 MAXIMUM_ITEMS = 100000;

    static Chronoboard& instance();
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ZqCustomItemListModel<Event>* events() { return &_events; }
    ZqCustomItemListModel<Event>& eventsAsReference() { return _events; }
    ZqCustomItemListModel<Pattern>* patterns() { return &_patterns; }
    ZqCustomItemListModel<Pattern>& patternsAsReference() { return _patterns; }
    ZqCustomItemListModel<ReferenceEvent>* referenceEvents() { return &_referenceEvents; }
    ZqCustomItemListModel<ReferenceEvent>& referenceEventsAsReference() { return _referenceEvents; }
    ZqCustomItemListModel<Timeline>* timelines() { return &_timelines; }
    ZqCustomItemListModel<Timeline>& timelinesAsReference() { return _timelines; }
    TimeManager* timeManager() { return &_timeManager; }
    TimeManager& timeManagerAsReference() { return _timeManager; }
    bool timerRunning() const { return _timerRunning; }
    void settimerRunning(bool value);
    ZqEnumListModel<Temporality>* allTemporalities() { return &_allTemporalities; }
    ZqEnumListModel<Temporality>& allTemporalitiesAsReference() { return _allTemporalities; }
    ZqEnumListModel<Operator>* allConditionOperators() { return &_allConditionOperators; }
    ZqEnumListModel<Operator>& allConditionOperatorsAsReference() { return _allConditionOperators; }
    AgentInstanceSortFilter* agentInstances() { return &_agentInstances; }
    AgentInstanceSortFilter& agentInstancesAsReference() { return _agentInstances; }

    AbstractZqCustomItemListModel* qml_events() { return &_events; }
    AbstractZqCustomItemListModel* qml_patterns() { return &_patterns; }
    AbstractZqCustomItemListModel* qml_referenceEvents() { return &_referenceEvents; }
    AbstractZqCustomItemListModel* qml_timelines() { return &_timelines; }
    AbstractZqEnumListModel* qml_allTemporalities() { return &_allTemporalities; }
    AbstractZqEnumListModel* qml_allConditionOperators() { return &_allConditionOperators; }

    /// The order id the next empty event gets.
    qint64 nextOrderId() const { return _nextOrderId; }

    /**
     * @brief Stops the player, with an info line, when it plays or is paused. Whatever
     * changes the timeline data calls it first: the player's thread reads that data
     * without a lock and its schedule points to instances.
     */
    void stopPlayerBeforeChange();

    /// Stops the player, deletes every event, pattern and timeline; the next order id
    /// becomes 1. Pushes nothing on the undo stack.
    void clear();
    /// Gives the document its first timeline, "Timeline_1", when it has none.
    void createDefaultTimelineIfNeeded();
    /// Offers the agents of the current system view (none without one) to the editors.
    void refreshAgentListModel();

    // Linear searches in list order: the first match, or null.
    Event* getEvent(qint64 id) const;
    Pattern* getPattern(qint64 id) const;
    ReferenceEvent* getReferenceEvent(qint64 id) const;
    ReferenceEvent* getReferenceEvent(Pattern* pattern, Event* event) const;
    Timeline* getTimeline(qint64 id) const;
    /// Also finds a line whose event is gone, by the event id it kept; null for a null timeline.
    EventLine* getEventLine(Timeline* timeline, qint64 eventId) const;
    /// @p timeline must not be null.
    ReferenceEventLine* getReferenceEventLine(Timeline* timeline, qint64 id) const;

    /// The whole timeline data: "events", "patterns" and "timelines".
    QJsonObject exportToJson() const;
    /**
     * @brief Replaces the whole timeline data by the one read from @p json. Effects and
     * conditions stay unresolved until their update...References(); the lines are tied
     * to their items at once. Instances that name no loaded event or pattern are dropped,
     * each with one error in @p errors. Data beyond MAXIMUM_INSTANCES or MAXIMUM_ITEMS is
     * not read at all: the timeline stays empty, one error names the bound, and the
     * result is ORV_FAILURE (counted before anything is built).
     */
    orv_result_t loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors);

    /// The instances and the items of the timeline data now, as the bounds count them.
    qint64 instanceCount() const;
    qint64 itemCount() const;
    /// The instances of @p timeline, as the bounds count them.
    static qint64 instanceCountOf(const Timeline* timeline);

    /// Ties the lines of @p timeline and their instances to the events and patterns by order id.
    void updateEventInstancesReferences(Timeline* timeline);
    /// Ties the master pattern and reference events of @p pattern to the events by order id.
    void updatePatternReferences(Pattern* pattern);
    /// Ties the reference-event lines of @p pattern's lines, in every timeline, to its reference events.
    void updateReferenceEventLinesReferences(Pattern* pattern);
    /// Ties @p effect to the agent, IOs and service of the current system view by name.
    void updateEffectReferences(Effect* effect);
    /// Ties @p condition to the agent and output of the current system view by name.
    void updateConditionsReferences(Condition* condition);

    // The changes behind the timeline's undo commands. They find their items by order
    // id (timelines by their own id), keep the order ids and every timeline's lines
    // consistent, return what they created (0 or null when they found nothing) and never
    // touch the undo stack.

    /// A new event of that name with the next order id, with its line on every timeline.
    qint64 doCreateEvent(const QString& name);
    /// Puts back an event written by its exportToJson(), at its order id, with empty lines.
    qint64 doCreateEvent(const QJsonObject& json);
    void doDeleteEvent(qint64 eventId);
    /// A copy right after the event, named "Copy of ...", with the event's instances on @p timelineId only.
    qint64 doDuplicateEvent(qint64 timelineId, qint64 eventId);
    /// A new pattern of order id @p afterOrderId + 1 made of copies of @p eventInstances,
    /// with one instance at @p startTime on @p timelineId.
    qint64 doCreatePatternFromEventInstanceList(qint64 timelineId, const QList<EventInstance*>& eventInstances,
                                                qint64 afterOrderId, qint64 startTime);
    /// Puts back a pattern written by its exportToJson(), at its order id, with empty lines.
    Pattern* doAddPattern(const QJsonObject& json);
    void doDeletePattern(qint64 patternId);
    /// Deletes the reference event, its lines, its instances in every pattern instance and
    /// those of its event in the master pattern; the later reference events of its pattern
    /// take the freed order ids.
    void doDeleteReferenceEvent(qint64 referenceEventId);
    /// A new reference event of @p baseEventId at @p orderId in the pattern, with its (empty)
    /// lines; @p baseEventId is the event's id with the reference event in place.
    ReferenceEvent* doRestoreReferenceEvent(qint64 orderId, qint64 patternId, qint64 baseEventId);
    /// A pattern instance written by its exportToJson() put back at row @p index of its line
    /// (the end when out of range), with its reference-event instances on their lines.
    PatternInstance* doRestorePatternInstance(qint64 timelineId, qint64 patternId, const QJsonObject& json,
                                              qsizetype index);
    qint64 doCreateEmptyTimeline(const QString& name);
    /// Takes over @p timeline (not null) at the end of the list.
    void doAddTimeline(Timeline* timeline);
    void doDeleteTimeline(qint64 timelineId);
    void doDeleteTimeline(Timeline* timeline);
    qint64 doDuplicateTimeline(qint64 timelineId);
    /**
     * @brief Moves the event or pattern of order id @p from to the place of the item of
     * order id @p to in the list of events and patterns. A pattern moves with its
     * reference events; when a pattern takes part, the items concerned are numbered
     * again one after the other, each pattern's reference events right after it.
     */
    void doMoveTimelineItemInList(int from, int to);
    /// Gives back their former order ids: @p changes holds (current id, former id) pairs.
    void doRestoreOrderIds(const QList<std::pair<qint64, qint64>>& changes);
    /// A new instance of the event at @p startTime on its line of the timeline (none when one
    /// starts then), at row @p row of the line (the end when out of range); whether it made one.
    bool doAddEventInstance(qint64 timelineId, qint64 eventId, qint64 startTime, qsizetype row = -1);
    /// Deletes the event's instance starting at @p startTime; emits selectionUpdated when the line is found.
    void doRemoveEventInstance(qint64 timelineId, qint64 eventId, qint64 startTime);
    /// The start of the instance it made: its first reference-event instance's, which is
    /// @p startTime plus the earliest row of the master pattern; none when an instance of
    /// the pattern starts at @p startTime.
    std::optional<qint64> doCreatePatternInstance(qint64 timelineId, qint64 patternId, qint64 startTime);
    void doDeletePatternInstance(qint64 timelineId, qint64 patternId, qint64 startTime);
    /// Moves the instance of the event, pattern or reference event @p itemId from one absolute
    /// time to another; whether it found one to move.
    bool doMoveInstanceTo(qint64 timelineId, qint64 itemId, qint64 fromTime, qint64 toTime);
    /// Puts back an effect (condition) written by its exportToJson() at its order, tied to the current view.
    qint64 doAddEffect(qint64 eventId, const QJsonObject& json, qsizetype position = -1);
    // New effects tied to the agents and IOs of the current view by name (none for an
    // empty or unknown name); without a current view, a warning and nothing added (0).
    qint64 doAddIOPEffect(qint64 eventId, const QString& agentName, const QString& inputName, const QVariant& value);
    qint64 doAddAgentOnOffEffect(qint64 eventId, const QString& agentName, bool on);
    qint64 doAddMappingEffect(qint64 eventId, const QString& agentName, const QString& inputName,
                              const QString& otherAgentName, const QString& otherOutputName, bool map);
    /// Takes over @p arguments; bound to the library arguments of the same names when the
    /// agent has the service.
    qint64 doAddServiceEffect(qint64 eventId, const QString& agentName, const QString& serviceName,
                              QList<ServiceEffectArgument*> arguments);
    void doRemoveEffect(qint64 eventId, qint64 order);
    /// Gives the effect of order @p from the order @p to, the others in between one step towards
    /// @p from; a missing event gives a warning and changes nothing.
    void doMoveEffectInList(qint64 eventId, int from, int to);
    qint64 doCreateEmptyValueCondition(qint64 eventId);
    qint64 doCreateEmptyAgentCondition(qint64 eventId);
    qint64 doAddCondition(qint64 eventId, const QJsonObject& json, qsizetype position = -1);
    void doDeleteCondition(qint64 eventId, qint64 order);

public Q_SLOTS:
    /// Plays @p timeline from the current clock on a stopped player; refused otherwise.
    void startTimer(Timeline* timeline);
    /// Pauses a playing player, resumes a paused one.
    void pauseTimer();
    void stopTimer();
    void resetTimeManager();
    /// Seeks a paused or stopped player (which stops); deletes every displayed execution.
    void setClockTo(qint64 newTime);
    /// Runs @p event here and now, conditions aside; recorded as a free execution while playing.
    void runEventNow(Event* event);
    /// Deletes the free executions of every event at or after @p time (all for 0).
    void clearAllFreeExecutionsAfter(qint64 time);
    QString formatTime(qint64 time);
    qint64 parseTime(QString timeStr);

    // Editing: each pushes one undo command (or one macro); a refused call pushes nothing.
    void createEmptyEvent();
    /// One macro: the event tool instances naming the event, the event's place in every
    /// pattern (as deleteReferenceEvent), then the event with its lines.
    void deleteEvent(Event* event);
    void duplicateEvent(Timeline* timeline, Event* event);
    /// @p from names an event or a pattern, @p to an item whose place it takes; else nothing.
    void moveTimelineItemInList(int from, int to);
    void renameEvent(Event* event, QString newName);
    void deletePattern(Pattern* pattern);
    void renamePattern(Pattern* pattern, QString newName);
    void mergeEventsIntoNewPattern(Timeline* timeline, QList<EventInstance*> eventInstances);
    void deleteReferenceEvent(ReferenceEvent* refEvent);
    void createEmptyTimeline(QString name);
    void renameTimeline(Timeline* timeline, QString newName);
    void duplicateTimeline(Timeline* timeline);
    void deleteTimelineAction(Timeline* timeline);
    /// At 0 or later, on a line with its event, at a time where the line has no instance.
    void createEventInstance(Timeline* timeline, EventLine* line, qint64 startTime);
    /// After 0, on a line with its pattern, at a time where the line has no instance.
    void createPatternInstance(Timeline* timeline, PatternLine* line, qint64 startTime);
    void deleteEventInstance(Timeline* timeline, EventLine* line, EventInstance* instance);
    /// One macro deleting the selected instances of the event and pattern lines of @p timeline.
    void deleteSelectedTimelineItemInstances(Timeline* timeline);
    /// @p newTime is absolute, except for a reference-event instance: relative to its pattern instance.
    void changeInstanceStartTime(Timeline* timeline, AbstractLine* line, AbstractTimelineInstance* instance,
                                 qint64 newTime);
    /// The text form of the time ("m:ss.zzz"...), read as TimeFormatUtils reads it.
    void changeInstanceStartTime(Timeline* timeline, AbstractLine* line, AbstractTimelineInstance* instance,
                                 QString newTimeStr);
    // A change of temporality clears the six other parameters of the triggering.
    void updateTriggeringTemporality(Event* event, Temporality::Value newTemporality);
    void updateTriggeringDuration(Event* event, qint64 duration);
    void updateTriggeringRandom(Event* event, bool random);
    void updateTriggeringRandomMin(Event* event, qint64 randomMin);
    void updateTriggeringRandomMax(Event* event, qint64 randomMax);
    void updateTriggeringRepeat(Event* event, bool repeat);
    void updateTriggeringRepeatInterval(Event* event, qint64 repeatInterval);
    void createEmptyIOPEffect(Event* event);
    void createEmptyAgentOnOffEffect(Event* event);
    void createEmptyMappingEffect(Event* event);
    void createEmptyServiceEffect(Event* event);
    void createEmptyValueCondition(Event* event);
    void createEmptyAgentCondition(Event* event);
    void deleteEffect(Event* event, Effect* effect);
    void deleteCondition(Event* event, Condition* condition);
    /// @p from and @p to are orders of effects of @p event; any other pushes nothing.
    void moveEffectInList(Event* event, int from, int to);
    // Updates of effects and conditions: the agents and IOs are passed on by name and
    // looked up in the current view at every run; any null argument pushes nothing.
    void updateIOPEffect(Event* event, Effect* effect, SystemViewClassInstance* instance, SystemViewBaseIO* input,
                         QVariant value);
    void updateAgentOnOffEffect(Event* event, Effect* effect, SystemViewClassInstance* instance, bool on);
    /// @p args: one value per argument of the service, in order.
    void updateServiceEffect(Event* event, Effect* effect, SystemViewClassInstance* instance,
                             SystemViewService* service, QList<QVariant> args);
    void updateMappingEffect(Event* event, Effect* effect, SystemViewClassInstance* instance, SystemViewBaseIO* input,
                             SystemViewClassInstance* otherInstance, SystemViewBaseIO* otherOutput, bool map);
    /// @p input is the agent's output whose value is tested.
    void updateValueCondition(Event* event, Condition* condition, SystemViewClassInstance* instance,
                              SystemViewBaseIO* input, Operator::Value valueOperator, QVariant value);
    void updateAgentCondition(Event* event, Condition* condition, SystemViewClassInstance* instance, bool on);

Q_SIGNALS:
    void timerRunningChanged();
    void selectionUpdated();

protected:
    explicit Chronoboard(QObject* parent = nullptr);
    ~Chronoboard() override;

    qint64 _nextAvailableTimelineId() const;
    void _recomputeMaxOrderId();
    void _moveEventsAndPatternsDownFrom(qint64 from);
    void _moveEventsAndPatternsUpFrom(qint64 after);
    QString _computeAvailableNewPatternName() const;
    QString _computeTimelineDuplicateName(const QString& name) const;

    friend class TstChronoboard;
    friend class TstTimelinePlayer;

private Q_SLOTS:
    void _onTimeManagerRunningChanged();

private:
    void _deleteAll();
    /// Whether @p moreInstances and @p moreItems keep the data within its bounds; a
    /// warning naming the bound when they do not.
    bool _fitsBounds(qint64 moreInstances, qint64 moreItems) const;
    /// The first event name "New Event", "New Event (1)"... that no event has.
    QString _computeAvailableNewEventName() const;
    /// A new empty line for @p event, @p pattern, @p referenceEvent, owned by @p timeline.
    EventLine* _createEventLine(Timeline* timeline, Event* event);
    PatternLine* _createPatternLine(Timeline* timeline, Pattern* pattern);
    ReferenceEventLine* _createReferenceEventLine(Timeline* timeline, ReferenceEvent* referenceEvent);
    /// The instances of @p timeline (not null) that the player may schedule, line after line.
    QList<EventInstance*> _getExecutableInstancesFromTimeline(Timeline* timeline) const;
    QList<EventInstance*> _getExecutableInstances() const;

    ZqCustomItemListModel<Event> _events;
    ZqCustomItemListModel<Pattern> _patterns;
    ZqCustomItemListModel<ReferenceEvent> _referenceEvents;
    ZqCustomItemListModel<Timeline> _timelines;
    TimeManager _timeManager;
    bool _timerRunning = false;
    ZqEnumListModel<Temporality> _allTemporalities;
    ZqEnumListModel<Operator> _allConditionOperators;
    AgentInstanceSortFilter _agentInstances;
    qint64 _nextOrderId = 0;
};

#endif // CHRONOBOARD_H
