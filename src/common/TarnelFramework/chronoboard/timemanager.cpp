/*
 * Plays a timeline by running due schedule entries from a timer on a CZMQ actor thread. start()
 * stores a start time from which each tick derives the clock, and the tick then takes due entries
 * from the front of the sorted schedule. An entry with a further run goes back in at its new time;
 * the others leave the schedule but stay in the owned list until clearEntities() deletes them.
 * When the loop ends by itself, a queued signal brings control back to stop(), which joins the
 * actor and resets the clock. Entries must be added and sorted before start().
 */
#include "timemanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJSEngine>

#include <algorithm>
#include <cstring>
#include <optional>

#include <czmq.h>

#include <TarnelFramework/chronoboard/event.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/temporality.h>
#include <TarnelFramework/chronoboard/timeformatutils.h>
#include <TarnelFramework/chronoboard/triggering.h>
#include <orvalink.h>

namespace {

// Strict comparison, as std::sort and std::upper_bound require; entries of the same time count as
// equivalent.
bool s_timeManagerEarlier(const TimeManagerEntity* first, const TimeManagerEntity* second)
{
    return first->time < second->time;
}

} // namespace

TimeManager::TimeManager(QObject* parent)
    : QObject(parent)
{
    // Keeps a QML engine from garbage-collecting an object that C++ owns.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Emitted on the actor's thread: both run here, queued.
    connect(this, &TimeManager::loopFinished, this, &TimeManager::_onLoopFinished);
    connect(this, &TimeManager::clockChanged, this, &TimeManager::_updateClockLabel);
    // The initial clock of 0 emits no signal, so the first label is made here.
    _updateClockLabel();
}

TimeManager::~TimeManager()
{
    // The actor may still be using the schedule; it can be deleted only after stop() has joined
    // it.
    stop();
    clearEntities();
}

void TimeManager::_updateClockLabel()
{
    const QString label = TimeFormatUtils::formatTime(_clock.load(), true);
    if (label == _clockLabel)
        return;
    _clockLabel = label;
    Q_EMIT clockLabelChanged();
}

void TimeManager::_onLoopFinished()
{
    // The loop has ended, but the actor still has to be destroyed and the state reset. A player
    // that is already stopped needs neither.
    if (_running)
        stop();
}

void TimeManager::_setclock(qint64 value)
{
    // exchange() returns the old value, so the write and the test for a change are one atomic
    // step.
    if (_clock.exchange(value) != value)
        Q_EMIT clockChanged();
}

void TimeManager::_setrunning(bool value)
{
    // A plain bool is enough here: unlike the paused flag, it is not used by the tick.
    if (_running == value)
        return;
    _running = value;
    Q_EMIT runningChanged();
}

void TimeManager::_setpaused(bool value)
{
    if (_paused.exchange(value) != value)
        Q_EMIT pausedChanged();
}

void TimeManager::_setstartTime(qint64 value)
{
    if (_startTime.exchange(value) != value)
        Q_EMIT startTimeChanged();
}

void TimeManager::setpausedTime(qint64 value)
{
    if (_pausedTime == value)
        return;
    _pausedTime = value;
    Q_EMIT pausedTimeChanged();
}

void TimeManager::_settimerActor(zactor_t* value)
{
    if (_timerActor == value)
        return;
    _timerActor = value;
    Q_EMIT timerActorChanged();
}

void TimeManager::_setzloop(zloop_t* value)
{
    if (_zloop.exchange(value) != value)
        Q_EMIT zloopChanged();
}

void TimeManager::_setzloopTimer(int value)
{
    if (_zloopTimer.exchange(value) != value)
        Q_EMIT zloopTimerChanged();
}

void TimeManager::start()
{
    if (_running && !_paused.load()) {
        qWarning() << "Timeline is already running and won't start again";
        return;
    }
    // The clock goes on from where it is: 0 after a stop, the sought time, the paused time.
    _setstartTime(zclock_mono() - _clock.load());
    if (_running) {
        // Comes after the new start time: a tick that ran in between with the old one would count
        // the pause as played time.
        _setpaused(false);
    } else {
        // Blocks until _actor signals its pipe, so the loop and its timer are set up when this
        // returns.
        zactor_t* actor = zactor_new(&TimeManager::_actor, this);
        if (actor == nullptr) {
            qCritical() << "Could not start the timeline player";
            return;
        }
        _settimerActor(actor);
    }
    _setrunning(true);
}

void TimeManager::pause()
{
    if (!_running) {
        qWarning() << "Timeline is not running and cannot be paused";
        return;
    }
    if (_paused.load()) {
        qWarning() << "Timeline is already paused and cannot be paused again";
        return;
    }
    // The actor keeps ticking during a pause; a tick that finds this flag set returns before it
    // touches the clock or the schedule.
    _setpaused(true);
    setpausedTime(_clock.load());
    qDebug() << "Timeline paused at" << TimeFormatUtils::formatTime(_pausedTime, true);
}

void TimeManager::stop()
{
    // Also works on a player that is not running: there is then no actor to end and only the
    // values are reset.
    _setrunning(false);
    _setpaused(false);
    if (_timerActor != nullptr) {
        // Returns once the actor's function has returned: the loop is over and the
        // schedule cleared.
        zactor_t* actor = _timerActor;
        // Sends $TERM, on which _onPipe ends the loop. The call nulls the pointer it is given,
        // hence the local copy, which leaves the member to its setter.
        zactor_destroy(&actor);
        _settimerActor(nullptr);
        // What the ended actor still has queued here (its end, its last clock) would
        // otherwise reach a player started after it.
        QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    }
    // These resets follow the join because the actor writes the same values; a late tick could
    // otherwise overwrite the clock of 0.
    _setzloopTimer(0);
    _setzloop(nullptr);
    _setclock(0);
}

void TimeManager::moveClockTo(qint64 time)
{
    if (_running && !_paused.load()) {
        qWarning() << "Impossible to move the clock cursor while the timeline is running and not paused";
        return;
    }
    // stop() sets the clock to 0, so the requested time is stored after it. The schedule must be
    // filled again before the next start().
    stop();
    _setclock(time);
    clearEntities();
}

void TimeManager::reset()
{
    stop();
    _setclock(0);
    // Without an actor, stop() leaves the schedule alone, so entries of a player that was never
    // started are removed here.
    clearEntities();
}

void TimeManager::addEntity(TimeManagerEntity* entity)
{
    Q_ASSERT(entity != nullptr);
    // One list holds what is left to run, the other what has to be deleted. The entry goes to the
    // end whatever its time, so sortEntities() must follow.
    _entities.append(entity);
    _ownedEntities.append(entity);
}

void TimeManager::removeEntity(TimeManagerEntity* entity)
{
    _entities.removeOne(entity);
}

void TimeManager::sortEntities()
{
    // The tick looks only at the first entry and _schedule() searches by bisection; both rely on
    // this order.
    std::sort(_entities.begin(), _entities.end(), s_timeManagerEarlier);
    std::sort(_ownedEntities.begin(), _ownedEntities.end(), s_timeManagerEarlier);
}

void TimeManager::clearEntities()
{
    // Both lists share the same pointers, so the schedule is emptied before the entries are
    // deleted.
    _entities.clear();
    qDeleteAll(_ownedEntities);
    _ownedEntities.clear();
}

void TimeManager::_actor(zsock_t* pipe, void* argument)
{
    auto* manager = static_cast<TimeManager*>(argument);
    zloop_t* loop = zloop_new();
    manager->_setzloop(loop);
    zloop_reader(loop, pipe, &TimeManager::_onPipe, manager);
    // Keeps the pipe registered after a socket error; the loop would otherwise drop it and no
    // longer receive $TERM.
    zloop_reader_set_tolerant(loop, pipe);
    // A repeat count of 0 makes the timer fire until the loop ends.
    manager->_setzloopTimer(zloop_timer(loop, TICK_MS, 0, &TimeManager::_onTick, manager));
    // Releases zactor_new() in start(), so it must come after the setup above.
    zsock_signal(pipe, 0);
    qDebug() << "Timeline zactor started";

    // Blocks until a handler returns -1: _onPipe on a stop command or _onTick past the last clock.
    zloop_start(loop);

    Q_EMIT manager->loopFinished();
    manager->_setzloopTimer(0);
    qDebug() << "Timeline loop finished" << (zclock_mono() - manager->_startTime.load()) << "ms after starting";
    qDebug() << "Timeline zactor stopped";
    zloop_destroy(&loop);
    // Still on the actor's thread, before stop() can return, so the two threads do not use the
    // lists at once.
    manager->clearEntities();
}

int TimeManager::_onPipe(zloop_t* loop, zsock_t* pipe, void* argument)
{
    Q_UNUSED(loop)
    Q_UNUSED(argument)
    zmsg_t* message = zmsg_recv(pipe);
    char* command = (message != nullptr) ? zmsg_popstr(message) : nullptr;
    // 0 keeps the loop going, -1 ends it; an empty or unknown command therefore leaves the player
    // running.
    int result = 0;
    if (command == nullptr) {
        orv_log(ORV_LOG_ERROR, "s_manage_parent", "command is NULL for parent message: rejecting");
    } else if ((strcmp(command, "STOP_LOOP") == 0) || (strcmp(command, "$TERM") == 0)) {
        result = -1;
    }
    zstr_free(&command);
    zmsg_destroy(&message);
    return result;
}

int TimeManager::_onTick(zloop_t* loop, int timerId, void* argument)
{
    Q_UNUSED(loop)
    Q_UNUSED(timerId)
    return static_cast<TimeManager*>(argument)->_tick();
}

void TimeManager::_schedule(TimeManagerEntity* entity)
{
    // After the entries of the same time: those planned first run first.
    const auto place = std::upper_bound(_entities.begin(), _entities.end(), entity, s_timeManagerEarlier);
    _entities.insert(place, entity);
}

int TimeManager::_tick()
{
    if (_paused.load())
        return 0;
    // Computed from the monotonic clock rather than by adding TICK_MS, so late ticks do not add up
    // to a drift.
    _setclock(zclock_mono() - _startTime.load());
    // One value serves the whole tick, so the limit does not move while events run.
    const qint64 clock = _clock.load();

    // Each entry is an instance's next run; once run, the entry moves on to the run after
    // it. A repeating DURATION instance may run several times in one tick, in time order
    // with the other entries; the next run of a repeating PERMANENT event waits for the
    // next tick.
    QList<TimeManagerEntity*> nextTick;
    // With a clock of 1000, entries at 990 and 1000 run now and one at 1010 waits for a later
    // tick.
    while (!_entities.isEmpty() && (_entities.constFirst()->time <= clock)) {
        TimeManagerEntity* entity = _entities.takeFirst();
        const qint64 time = entity->time;
        EventInstance* instance = entity->instance;
        Event* event = (instance != nullptr) ? instance->baseEvent() : nullptr;
        Triggering* triggering = (event != nullptr) ? event->triggering() : nullptr;
        // An entry without an instance, event or triggering is dropped from the schedule; it is
        // deleted with the owned list.
        if (triggering == nullptr)
            continue;

        // Asks for the run after the planned time, not after the clock, so that a late tick does
        // not push the later runs back.
        const std::optional<qint64> next = instance->nextExecutionTime(time);
        if ((triggering->temporality() == Temporality::PERMANENT) && triggering->repeat()) {
            if (!next.has_value()) {
                qWarning() << "The permanent event" << event->name() << "cannot be repeated after" << time
                           << ": its next execution would not come later";
            } else {
                qDebug() << "    - The next execution of permanent event" << event->name() << "will be at" << *next;
                entity->time = *next;
                nextTick.append(entity);
                Q_EMIT instance->newExecutionAt(*next);
            }
        } else if (next.has_value()) {
            entity->time = *next;
            _schedule(entity);
            Q_EMIT instance->newExecutionAt(*next);
        }

        // The next run is already planned, so conditions that do not hold skip this run without
        // ending the repetition.
        if (instance->verifyConditions()) {
            event->run();
            Q_EMIT instance->executionRan(time);
            qDebug() << "Executing entity scheduled for" << time;
        } else {
            Q_EMIT instance->executionDidNotRan(time);
            qDebug() << "Entity scheduled for" << time << "could not be executed due to unverified conditions";
        }
    }
    // Put back only after the loop: a next time that is already due would otherwise run again
    // within this tick.
    for (TimeManagerEntity* entity : std::as_const(nextTick))
        _schedule(entity);
    // A clock of 86399999 still continues and 86400000 ends the loop, after the entries due in
    // that tick have run.
    return (clock > LAST_CLOCK) ? -1 : 0;
}
