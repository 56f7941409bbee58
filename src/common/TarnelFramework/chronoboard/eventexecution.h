#ifndef EVENTEXECUTION_H
#define EVENTEXECUTION_H

#include <QObject>

#include <TarnelFramework/chronoboard/eventexecutionstate.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief One run of an event, made or planned, at a time of the timeline clock (ms).
 *
 * Owned by the list that holds it: an event instance's executions or an event's free
 * executions. Native ownership towards QML. GUI thread.
 */
class TARNELFRAMEWORK_EXPORT EventExecution : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 time READ time WRITE settime NOTIFY timeChanged)
    Q_PROPERTY(EventExecutionState::Value state READ state WRITE setstate NOTIFY stateChanged)

public:
    EventExecution(qint64 time, EventExecutionState::Value state, QObject* parent = nullptr);
    ~EventExecution() override;

    qint64 time() const { return _time; }
    void settime(qint64 value);
    EventExecutionState::Value state() const { return _state; }
    void setstate(EventExecutionState::Value value);

Q_SIGNALS:
    void timeChanged();
    void stateChanged();

private:
    qint64 _time = 0;
    EventExecutionState::Value _state = EventExecutionState::NOMINAL;
};

#endif // EVENTEXECUTION_H
