#ifndef TIMEMANAGER_H
#define TIMEMANAGER_H

#include <atomic>

#include <QList>
#include <QObject>
#include <QString>

#include <TarnelFramework/tarnelframework_export.h>

class EventInstance;
struct _zactor_t;
struct _zloop_t;
struct _zsock_t;

/// One entry of the player's schedule: the next run of an instance, at a time of the
/// timeline clock (ms). A repeating instance keeps its entry, which moves on from run to run.
struct TimeManagerEntity
{
    EventInstance* instance = nullptr; // not owned
    qint64 time = 0;
};

/**
 * @brief The timeline player: a schedule of event instances sorted by time, run by a
 * CZMQ actor whose loop ticks every 10 ms.
 *
 * Each tick moves the clock (ms since the start of the timeline) and runs every due
 * entry whose conditions hold, on the actor's thread; planned, made and skipped runs
 * reach the instances' executions through queued signals. The schedule holds one entry
 * per instance, its next run: the tick works out the run after it from the instance's
 * triggering, so that neither the schedule nor the start of playing grows with the
 * length or the repetition of an event. The schedule has one user at
 * a time: the GUI thread fills it before the actor starts, the tick alone uses it while
 * the actor runs, and the actor clears it as it ends (stop() waits for that). Every
 * function is called on the GUI thread. Member of the timeline model.
 */
class TARNELFRAMEWORK_EXPORT TimeManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 clock READ clock NOTIFY clockChanged)
    Q_PROPERTY(QString clockLabel READ clockLabel NOTIFY clockLabelChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
    Q_PROPERTY(qint64 startTime READ startTime NOTIFY startTimeChanged)

public:
    /// The tick that sees a clock above this ends the loop (one day minus 1 ms).
    static constexpr qint64 LAST_CLOCK = 86399999;
    static constexpr int TICK_MS = 10;

    explicit TimeManager(QObject* parent = nullptr);
    ~TimeManager() override;

    qint64 clock() const { return _clock.load(); }
    QString clockLabel() const { return _clockLabel; }
    bool running() const { return _running; }
    bool paused() const { return _paused.load(); }
    qint64 startTime() const { return _startTime.load(); }
    qint64 pausedTime() const { return _pausedTime; }
    _zactor_t* timerActor() const { return _timerActor; }
    _zloop_t* zloop() const { return _zloop.load(); }
    int zloopTimer() const { return _zloopTimer.load(); }

    /// The entries still to run, sorted by time.
    QList<TimeManagerEntity*>& entities() { return _entities; }

    /// Plays from the current clock: resumes a paused player, starts the actor of a stopped one.
    void start();
    void pause();
    /// Ends the actor and waits for it; the schedule is empty and the clock 0 afterwards.
    void stop();
    /// On a paused or stopped player: stops it, sets the clock and empties the schedule.
    void moveClockTo(qint64 time);
    void reset();

    /// Takes over @p entity (not null).
    void addEntity(TimeManagerEntity* entity);
    /// @p entity leaves the schedule; it stays owned until clearEntities().
    void removeEntity(TimeManagerEntity* entity);
    void sortEntities();
    void clearEntities();

Q_SIGNALS:
    void clockChanged();
    void clockLabelChanged();
    void runningChanged();
    void pausedChanged();
    void startTimeChanged();
    void pausedTimeChanged();
    void timerActorChanged();
    void zloopChanged();
    void zloopTimerChanged();
    /// Emitted on the actor's thread once its loop has ended.
    void loopFinished();
    /// Never emitted by the player itself.
    void requestClearFreeExecutionsAfter(qint64 time);

protected:
    void setpausedTime(qint64 value);

private Q_SLOTS:
    void _onLoopFinished();
    void _updateClockLabel();

private:
    static void _actor(_zsock_t* pipe, void* argument);
    static int _onPipe(_zloop_t* loop, _zsock_t* pipe, void* argument);
    static int _onTick(_zloop_t* loop, int timerId, void* argument);
    int _tick();
    /// Puts @p entity in the schedule at its time.
    void _schedule(TimeManagerEntity* entity);

    void _setclock(qint64 value);
    void _setrunning(bool value);
    void _setpaused(bool value);
    void _setstartTime(qint64 value);
    void _settimerActor(_zactor_t* value);
    void _setzloop(_zloop_t* value);
    void _setzloopTimer(int value);

    // Written on the actor's thread and read on the GUI thread, or the other way round.
    std::atomic<qint64> _clock{0};
    std::atomic<bool> _paused{false};
    std::atomic<qint64> _startTime{0};
    std::atomic<_zloop_t*> _zloop{nullptr};
    std::atomic<int> _zloopTimer{0};

    QString _clockLabel;
    bool _running = false;
    qint64 _pausedTime = 0;
    _zactor_t* _timerActor = nullptr;
    QList<TimeManagerEntity*> _entities;
    QList<TimeManagerEntity*> _ownedEntities;
};

#endif // TIMEMANAGER_H
