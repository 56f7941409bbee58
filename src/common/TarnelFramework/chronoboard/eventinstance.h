#ifndef EVENTINSTANCE_H
#define EVENTINSTANCE_H

#include <QHash>
#include <QJsonObject>
#include <QList>

#include <optional>

#include <ZqQuick/base/zqcustomitemlistmodel.h>

#include <TarnelFramework/chronoboard/abstracttimelineinstance.h>
#include <TarnelFramework/chronoboard/eventexecution.h>

class Event;
class JsonDocumentError;

/**
 * @brief An event placed at `startTime` on a timeline, with its executions: the runs
 * that the player plans, makes or skips.
 *
 * `baseEventId` is the event's order id, which survives saving; `baseEvent` is found
 * again from it after loading and becomes null when the event is destroyed. While the
 * event is set, `baseEventId` follows its order id, so that both always name the same
 * event; once the event is gone it keeps the last one. The
 * executions are emptied whenever the start time or anything of the event's
 * triggering changes. The player emits the signals that fill and mark the executions
 * from its own thread; the instance connects them to its slots so that the work is
 * done on the GUI thread, where it lives. Owns its executions.
 */
class TARNELFRAMEWORK_EXPORT EventInstance : public AbstractTimelineInstance
{
    Q_OBJECT
    Q_MOC_INCLUDE(<TarnelFramework/chronoboard/event.h>)
    Q_PROPERTY(Event* baseEvent READ baseEvent WRITE setbaseEvent NOTIFY baseEventChanged)
    Q_PROPERTY(qint64 baseEventId READ baseEventId WRITE setbaseEventId NOTIFY baseEventIdChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* executions READ executions CONSTANT)

public:
    /// generateExecutionsTimes() gives at most this many times: a longer list is cut, with a warning.
    static constexpr qsizetype MAXIMUM_GENERATED_TIMES = 100000;

    /// `baseEventId` from @p event (0 for null).
    EventInstance(Event* event, qint64 startTime, QObject* parent = nullptr);
    /// No event yet: the timeline data resolves it from @p baseEventId.
    EventInstance(qint64 baseEventId, qint64 startTime, QObject* parent = nullptr);
    ~EventInstance() override;

    Event* baseEvent() const { return _baseEvent; }
    /// Leaves `baseEventId` as it is; from then on it follows the event's order id.
    void setbaseEvent(Event* value);
    qint64 baseEventId() const { return _baseEventId; }
    void setbaseEventId(qint64 value);
    AbstractZqCustomItemListModel* executions() { return &_executions; }
    ZqCustomItemListModel<EventExecution>& executionsAsReference() { return _executions; }
    const ZqCustomItemListModel<EventExecution>& executionsAsReference() const { return _executions; }

    /// A new instance without parent, same start and event, no executions; the caller owns it.
    EventInstance* clone() const;

    /**
     * @brief The times at which the instance runs, from @p from on, by its event's
     * triggering; logs each step at debug level and bad random bounds as warnings.
     *
     * Requires a base event with a triggering. A DURATION repetition whose step cannot
     * advance (a repeat interval, or a random lower bound, of 0 or less) gives the
     * first time only, with a warning. At most MAXIMUM_GENERATED_TIMES times: the
     * player does not use this list, it steps through the times as it reaches them.
     */
    QList<qint64> generateExecutionsTimes(qint64 from) const;
    /**
     * @brief The first time of generateExecutionsTimes(@p from), with the same log lines
     * and warnings; none when that list would be empty (or without base event or triggering).
     */
    std::optional<qint64> firstExecutionTime(qint64 from) const;
    /**
     * @brief The run that follows the one at @p time of a repeating instance (a new draw
     * for a random step): in a DURATION interval as generateExecutionsTimes() steps, none
     * once the interval is over; for a PERMANENT event for ever. None for a triggering that
     * does not repeat, or when the step cannot advance.
     * Logs nothing; safe on the player's thread while the timeline does not change.
     */
    std::optional<qint64> nextExecutionTime(qint64 time) const;
    /// Replaces the executions with those of generateExecutionsTimes(@p from).
    void generateExecutions(qint64 from);

    /// Whether every condition of the base event holds, in list order; requires a base event.
    bool verifyConditions() const;
    /// Whether the instance still has something to run at or after @p time.
    bool isAfter(qint64 time) const;
    /// Whether the instance runs, or its interval lies, within [@p from, @p to].
    bool isBetween(qint64 from, qint64 to) const;

    QJsonObject exportToJson() const;
    /// An instance read from @p json (start time and event order id); never null, the caller owns it.
    static EventInstance* loadFrom(const QJsonObject& json, QList<JsonDocumentError>& errors,
                                   QObject* parent = nullptr);

Q_SIGNALS:
    void baseEventChanged();
    void baseEventIdChanged();
    void durationEndedWithoutRunning();
    void newExecutionAt(qint64 time);
    void newExecutionTimes(QList<qint64> times);
    void executionDidNotRan(qint64 time);

public Q_SLOTS:
    void clearExecutions();
    void addExecutionAtTime(qint64 time);
    void generateExecutionsFromTimes(QList<qint64> times);
    /// The first execution at @p time becomes EXECUTED; nothing when none is at that time.
    void markExecutionAsExecuted(qint64 time);
    /// The first execution at @p time becomes NOT_EXECUTED; nothing when none is at that time.
    void markExecutionAsNotExecuted(qint64 time);
    /// For an instance with exactly one execution: it moves to the start and is NOT_EXECUTED.
    void markWholeInstanceAsNotExecuted();

protected:
    EventExecution* _getExecutionAt(qint64 time) const;

private Q_SLOTS:
    void _onbaseEventDestroyed(QObject* object);
    void _onbaseEventOrderIdChanged();

private:
    void _connectOwnSignals();
    void _appendExecution(EventExecution* execution);

    Event* _baseEvent = nullptr;
    qint64 _baseEventId = 0;
    ZqCustomItemListModel<EventExecution> _executions;
    // The first execution at each time: a playing instance marks thousands of runs.
    QHash<qint64, EventExecution*> _firstExecutionAt;
};

#endif // EVENTINSTANCE_H
