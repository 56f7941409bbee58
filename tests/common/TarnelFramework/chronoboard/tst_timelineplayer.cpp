// The timeline player: when and on which thread scheduled instances run, what their
// executions become, pause and resume, seeking, the end of the day, repeating
// permanent events, run-now, the commands of the actor's pipe, and timeline changes
// during playback, which stop the player first.

#include <utility>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <czmq.h>
#include <unistd.h>

#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/eventexecution.h>
#include <TarnelFramework/chronoboard/eventinstance.h>
#include <TarnelFramework/chronoboard/eventline.h>
#include <TarnelFramework/chronoboard/timemanager.h>
#include <TarnelFramework/document/jsondocumenterror.h>

namespace {

// One emission of justRan: which event ran, what the player's clock showed at that moment, and the
// thread that emitted it. It stays an aggregate, so that the recorder can append it from a braced
// list.
struct PlayerRun
{
    QString event;
    qint64 clock = 0;
    // Only compared with other thread pointers, never dereferenced.
    QThread* thread = nullptr;
};

// The runs of the events of the timeline model, recorded where they happen.
struct PlayerRecorder
{
    // Connects to the events the board holds at the time of the call, so it has to come after the
    // JSON is loaded: events loaded later are not watched.
    void watch(Chronoboard& board)
    {
        for (Event* event : board.eventsAsReference())
            QObject::connect(
                event, &Event::justRan, event,
                [this, event, &board]() {
                    // The direct connection makes this body run inside the emission, on the
                    // emitting thread. A queued one would record the thread of the event object
                    // and a later clock. As that thread may be the player's while the test reads
                    // the list, the lock is needed.
                    const QMutexLocker lock(&mutex);
                    runs.append({event->name(), board.timeManagerAsReference().clock(), QThread::currentThread()});
                },
                Qt::DirectConnection);
    }
    /// The runs recorded so far, which are forgotten.
    QList<PlayerRun> take()
    {
        // The list is moved out and replaced by an empty one under a single lock, so a run
        // recorded meanwhile lands either in the returned list or in the next one, and is never
        // lost.
        const QMutexLocker lock(&mutex);
        return std::exchange(runs, {});
    }
    qsizetype count()
    {
        const QMutexLocker lock(&mutex);
        return runs.count();
    }

    // Guards runs, which is appended to on the thread that emits and read on the test's thread.
    QMutex mutex;
    QList<PlayerRun> runs;
};

// Aborts the whole program on a syntax error: a typo in a test's text would otherwise give an
// empty object and make a later check fail for a misleading reason.
QJsonObject s_playerJson(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("Bad JSON in the test: %s", qPrintable(error.errorString()));
    // Gives an empty object if the top level is not an object, so the texts have to start with a
    // brace.
    return document.object();
}

// The errors collected while loading are not looked at, so a text may hold a reference to an event
// that does not exist, as the pattern in runNowAndWhatIsNotScheduled() does.
void s_playerLoad(Chronoboard& board, const char* text)
{
    QList<JsonDocumentError> errors;
    board.loadFrom(s_playerJson(text), errors);
}

// Looks in the first timeline only. The line is used unchecked and at() needs a valid index, so
// the event must have more than index instances there.
EventInstance* s_playerInstance(Chronoboard& board, qint64 eventId, qint64 index = 0)
{
    EventLine* line = board.getEventLine(board.timelinesAsReference().toList().at(0), eventId);
    return line->instancesAsReference().toList().at(index);
}

// Reduces the executions to pairs of time and state, in the order of the container, so that one
// comparison checks their number, order, times and states together.
QList<QPair<qint64, EventExecutionState::Value>> s_playerExecutions(const EventInstance* instance)
{
    QList<QPair<qint64, EventExecutionState::Value>> executions;
    for (EventExecution* execution : instance->executionsAsReference())
        executions.append({execution->time(), execution->state()});
    return executions;
}

// Waits until the player's clock reaches @p clock (at most @p timeout ms more than needed).
bool s_playerWaitForClock(TimeManager& manager, qint64 clock, int timeout = 3000)
{
    QElapsedTimer timer;
    timer.start();
    // The clock advances in real time, so the distance still to go is added to the margin. From
    // 40000 to 48100 with a timeout of 6000, the limit is 8100 + 6000 = 14100 ms. The maximum
    // keeps a target already passed from shortening it.
    const qint64 limit = std::max<qint64>(0, clock - manager.clock()) + timeout;
    // The wait has to process events: what the player queues to this thread is delivered
    // meanwhile, which a plain sleep would hold back.
    while ((manager.clock() < clock) && (timer.elapsed() < limit))
        QTest::qWait(5);
    // Read again rather than deduced from the loop: a player that stopped meanwhile, with its
    // clock back at 0, gives false once the limit has passed.
    return manager.clock() >= clock;
}

// The resident memory of this process, in bytes.
qint64 s_playerResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // The second field of statm counts resident pages, hence the factor: 800 pages of 4096 bytes
    // give 3276800 bytes. Without that field, or without the file, the result is -1.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return (fields.size() > 1) ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// An event without any triggering settings, placed once, far enough from 0 for the test to see its
// execution while it is still only planned.
const char* const s_playerImmediate = R"({"events": [{"name": "E", "orderId": 1}],
    "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 1500}]}]})";

} // namespace

// The tests share the single Chronoboard of the process. Each one loads its own timeline first and
// so does not depend on those before it.
class TstTimelinePlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after each test, failed ones included. That matters because a failed
    // check returns from the test at once, possibly with the player still running.
    void cleanup();

    void immediateInstanceRunsOnceOnTheActorsThread();
    void pauseAndResume();
    void seeking();
    void endOfTheDay();
    void repeatingPermanentEventWithFailingCondition();
    void entriesDueInOneTickRunInOrder();
    void runNowAndWhatIsNotScheduled();
    void refusedStartsAndPipeCommands();
    void changesDuringPlaybackStopThePlayer();
    void rescheduleWithoutAStep();
    void dayLongRepetitionIsPlayedAsItComes();
};

// The names are set before the board is first used, since Qt derives the places of settings and
// application data from them; the tests thus keep apart from those of a real installation.
void TstTimelinePlayer::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineplayer"));
    // Every run and every planned execution logs a debug line.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    Chronoboard::instance();
}

// The time manager is dealt with first, then the events and instances that its schedule was made
// from.
void TstTimelinePlayer::cleanup()
{
    Chronoboard& board = Chronoboard::instance();
    board.resetTimeManager();
    board.clear();
}

// Follows one execution from planned to executed, then checks that nothing runs twice and that
// stopping restores the idle state.
void TstTimelinePlayer::immediateInstanceRunsOnceOnTheActorsThread()
{
    Chronoboard& board = Chronoboard::instance();
    s_playerLoad(board, s_playerImmediate);
    PlayerRecorder recorder;
    recorder.watch(board);
    // Created before the start, so its count is 1 once the player runs and 2 once it has stopped.
    QSignalSpy timerRunning(&board, &Chronoboard::timerRunningChanged);
    EventInstance* instance = s_playerInstance(board, 1);

    board.startTimer(board.getTimeline(0));
    QVERIFY(board.timerRunning());
    QCOMPARE(timerRunning.count(), 1);
    QCOMPARE(s_playerExecutions(instance), (QList<QPair<qint64, EventExecutionState::Value>>{{1500, EventExecutionState::NOMINAL}}));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 1, 5000);
    // Polled separately from the recorder: the run is recorded during the emission itself, whereas
    // the execution may be marked only afterwards.
    QTRY_COMPARE(s_playerExecutions(instance), (QList<QPair<qint64, EventExecutionState::Value>>{{1500, EventExecutionState::EXECUTED}}));
    const PlayerRun run = recorder.take().at(0);
    // A run may be late but never early. The upper bound leaves 500 ms for a busy machine.
    QVERIFY(run.clock >= 1500);
    QVERIFY2(run.clock < 1500 + 500, qPrintable(QString::number(run.clock)));
    QVERIFY(run.thread != QThread::currentThread());
    QVERIFY(run.thread != nullptr);

    // Goes 300 ms past the start time. The recorder was emptied by take(), so a count of 0 here
    // means that no second run came.
    QVERIFY(s_playerWaitForClock(board.timeManagerAsReference(), 1800));
    QCOMPARE(recorder.count(), 0);
    board.stopTimer();
    QVERIFY(!board.timerRunning());
    QCOMPARE(timerRunning.count(), 2);
    QCOMPARE(board.timeManagerAsReference().clock(), 0);
    QCOMPARE(board.timeManagerAsReference().timerActor(), nullptr);
    // Stopping a stopped player is allowed and announces nothing: the spy stays at 2.
    board.stopTimer();
    QCOMPARE(timerRunning.count(), 2);
}

// An empty timeline is enough, as only the clock matters here. On the board, pauseTimer() is a
// toggle: the same call pauses and resumes.
void TstTimelinePlayer::pauseAndResume()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    s_playerLoad(board, R"({"timelines": [{"name": "T"}]})");

    // An expected message has to be announced before the call that logs it, and the test fails if
    // it does not come. The warnings are therefore checked, not just hidden.
    QTest::ignoreMessage(QtWarningMsg, "Timeline is not running and cannot be paused");
    board.pauseTimer();
    QVERIFY(!manager.paused());

    board.startTimer(board.getTimeline(0));
    QVERIFY(s_playerWaitForClock(manager, 200));
    QTest::ignoreMessage(QtWarningMsg, "Timeline is already running and won't start again");
    manager.start();
    board.pauseTimer();
    QVERIFY(manager.paused());
    // Paused is a state within running, not the opposite of it: both flags hold at once.
    QVERIFY(manager.running());
    QTest::qWait(30); // a tick under way ends
    const qint64 pausedAt = manager.clock();
    QCOMPARE(manager.pausedTime(), pausedAt);
    QTest::qWait(300);
    QCOMPARE(manager.clock(), pausedAt);
    QTest::ignoreMessage(QtWarningMsg, "Timeline is already paused and cannot be paused again");
    // Unlike the board's toggle, the manager's own pause() refuses a second call instead of
    // resuming.
    manager.pause();

    // Started before the resume, so the measured time covers all the time the clock had to
    // advance.
    QElapsedTimer resumed;
    resumed.start();
    board.pauseTimer();
    QVERIFY(!manager.paused());
    QVERIFY(s_playerWaitForClock(manager, pausedAt + 100));
    // Taken before the clock is read below, hence the 20 ms of tolerance. Paused at 230 with 105
    // ms elapsed, the clock may show 355 at most; had the 300 ms of pause counted, it would show
    // at least 635.
    const qint64 elapsed = resumed.elapsed();
    // The clock goes on from where it stopped: not from the time spent paused.
    QVERIFY2(manager.clock() <= pausedAt + elapsed + 20,
             qPrintable(QStringLiteral("%1 %2 %3").arg(manager.clock()).arg(pausedAt).arg(elapsed)));
    QVERIFY(board.timerRunning());
}

// Seeks a paused player into the middle of a repeating event, plays on from there, then tries to
// seek while playing.
void TstTimelinePlayer::seeking()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    s_playerLoad(board, R"({"events": [{"name": "I", "orderId": 1},
        {"name": "D", "orderId": 2, "triggering": {"temporality": "DURATION", "duration": 15000, "repeat": true,
                                                   "repeatInterval": 4000}}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 20000}, {"refId": 2, "startTime": 35000}]}]})");
    PlayerRecorder recorder;
    recorder.watch(board);
    Event* immediate = board.getEvent(1);
    EventInstance* duration = s_playerInstance(board, 2);

    board.startTimer(board.getTimeline(0));
    QVERIFY(!duration->executionsAsReference().isEmpty());
    // Leaves a free execution, one that belongs to the event and not to an instance, so that the
    // seek has one to remove.
    board.runEventNow(immediate);
    QCOMPARE(immediate->freeExecutionsAsReference().count(), 1);
    board.pauseTimer();
    // Seeking from a pause ends the playback: the schedule is dropped and planned and free
    // executions go, but the clock keeps the new position instead of returning to 0.
    board.setClockTo(40000);
    QVERIFY(!manager.running());
    QVERIFY(!board.timerRunning());
    QCOMPARE(manager.clock(), 40000);
    QVERIFY(manager.entities().isEmpty());
    QVERIFY(duration->executionsAsReference().isEmpty());
    QVERIFY(s_playerInstance(board, 1)->executionsAsReference().isEmpty());
    QCOMPARE(immediate->freeExecutionsAsReference().count(), 0);

    // Forgets the run made by runEventNow() above, so that the three runs counted later are all of
    // the repeating event.
    recorder.take();
    // The repetition is counted from the clock at the start, not from the instance's own time. The
    // event lasts from 35000 to 50000, so the runs fall at 40000, 44000 and 48000, not at 43000
    // and 47000. A further one at 52000 would lie past the end and is not planned.
    board.startTimer(board.getTimeline(0));
    // The first run is planned; each next one as the run before it is made.
    QCOMPARE(s_playerExecutions(duration),
             (QList<QPair<qint64, EventExecutionState::Value>>{{40000, EventExecutionState::NOMINAL}}));
    // Its time, 20000, is before the clock: an instance already passed is not made up for.
    QVERIFY(s_playerInstance(board, 1)->executionsAsReference().isEmpty());
    QVERIFY(s_playerWaitForClock(manager, 48100, 6000));
    // Delivers what the last tick may have queued to this thread before the executions are
    // compared.
    QCoreApplication::processEvents();
    QCOMPARE(s_playerExecutions(duration),
             (QList<QPair<qint64, EventExecutionState::Value>>{{40000, EventExecutionState::EXECUTED},
                                                                {44000, EventExecutionState::EXECUTED},
                                                                {48000, EventExecutionState::EXECUTED}}));
    const QList<PlayerRun> runs = recorder.take();
    QCOMPARE(runs.count(), 3);
    const QList<qint64> times{40000, 44000, 48000};
    for (qsizetype i = 0; i < runs.count(); ++i) {
        QCOMPARE(runs.at(i).event, QStringLiteral("D"));
        QVERIFY(runs.at(i).clock >= times.at(i));
        QVERIFY2(runs.at(i).clock < times.at(i) + 500, qPrintable(QString::number(runs.at(i).clock)));
    }

    // While playing, the clock and the schedule go on; what was displayed is gone.
    QTest::ignoreMessage(QtWarningMsg, "Impossible to move the clock cursor while the timeline is running and not paused");
    board.setClockTo(0);
    QVERIFY(manager.running());
    QVERIFY(manager.clock() >= 48000);
    QVERIFY(duration->executionsAsReference().isEmpty());
}

// A day has 86400000 ms; the player is placed one second before its end and must then stop by
// itself.
void TstTimelinePlayer::endOfTheDay()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    s_playerLoad(board, R"({"timelines": [{"name": "T"}]})");
    board.startTimer(board.getTimeline(0));
    board.pauseTimer();
    board.setClockTo(86399000);
    // Created after the first start and the seek, so it counts only the second start and the stop
    // at the end of the day.
    QSignalSpy timerRunning(&board, &Chronoboard::timerRunningChanged);
    board.startTimer(board.getTimeline(0));
    QVERIFY(manager.running());
    QTRY_VERIFY_WITH_TIMEOUT(!manager.running(), 3000);
    QCOMPARE(manager.clock(), 0);
    QVERIFY(!board.timerRunning());
    QCOMPARE(timerRunning.count(), 2);
    QCOMPARE(manager.timerActor(), nullptr);
}

// The condition asks for an agent that is not there, so each check fails: the execution becomes
// NOT_EXECUTED and justRan is not emitted, yet the repetition goes on.
void TstTimelinePlayer::repeatingPermanentEventWithFailingCondition()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    s_playerLoad(board, R"({"events": [{"name": "P", "orderId": 1,
        "triggering": {"temporality": "PERMANENT", "repeat": true, "repeatInterval": 300},
        "conditions": [{"type": "AGENT", "order": 1, "agent": "nobody", "shallBeStarted": true}]}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 0}]}]})");
    PlayerRecorder recorder;
    recorder.watch(board);
    EventInstance* instance = s_playerInstance(board, 1);
    board.startTimer(board.getTimeline(0));
    QVERIFY(s_playerWaitForClock(manager, 1000));
    // Pausing freezes the schedule; the wait then lets a tick under way end, and the events it
    // queued are processed before the list is read.
    board.pauseTimer();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    const auto executions = s_playerExecutions(instance);
    // By 1000 the times 0, 300, 600 and 900 have come up, and the next one is planned as soon as
    // one is checked.
    QVERIFY(executions.count() >= 4);
    for (qsizetype i = 0; i < executions.count(); ++i) {
        QCOMPARE(executions.at(i).first, 300 * i);
        // The last one is planned, not checked yet.
        QCOMPARE(executions.at(i).second,
                 (i + 1 < executions.count()) ? EventExecutionState::NOT_EXECUTED : EventExecutionState::NOMINAL);
    }
    // The single entry left is the planned repetition: a permanent event has one entry at a time,
    // not one for each future run.
    QCOMPARE(manager.entities().count(), 1);
    QCOMPARE(recorder.count(), 0);
}

// The JSON lists B, due at 501, before A, due at 500, so the order A, B can only come from sorting
// by time.
void TstTimelinePlayer::entriesDueInOneTickRunInOrder()
{
    Chronoboard& board = Chronoboard::instance();
    s_playerLoad(board, R"({"events": [{"name": "A", "orderId": 1}, {"name": "B", "orderId": 2}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 2, "startTime": 501}, {"refId": 1, "startTime": 500}]}]})");
    PlayerRecorder recorder;
    recorder.watch(board);
    TimeManager& manager = board.timeManagerAsReference();
    // Both due in every tick but one in ten: retried then.
    for (int attempt = 0; attempt < 5; ++attempt) {
        recorder.take();
        board.startTimer(board.getTimeline(0));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 2, 5000);
        board.stopTimer();
        const QList<PlayerRun> runs = recorder.take();
        QCOMPARE(runs.at(0).event, QStringLiteral("A"));
        QCOMPARE(runs.at(1).event, QStringLiteral("B"));
        QCOMPARE(runs.at(0).thread, runs.at(1).thread);
        // If A ran with the clock at 501 or later, B was due in the same tick, and equal clocks
        // show that the clock does not move within a tick. If A ran at exactly 500, B came a tick
        // later and the attempt proves nothing.
        if (runs.at(0).clock >= 501) {
            QCOMPARE(runs.at(1).clock, runs.at(0).clock);
            return;
        }
    }
    QFAIL("No tick came at or after 501 ms with both entries due");
    Q_UNUSED(manager)
}

// Covers running an event by hand, with and without a player, and which instances are left out of
// the schedule.
void TstTimelinePlayer::runNowAndWhatIsNotScheduled()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    s_playerLoad(board, R"({"events": [{"name": "A", "orderId": 1}, {"name": "B", "orderId": 2}],
        "patterns": [{"name": "P", "orderId": 3, "masterPattern": [{"refId": 1, "startTime": 0}, {"refId": 9, "startTime": 10}]}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 60000}, {"refId": 2, "startTime": 60000}],
                       "patternInstances": [{"refId": 3, "startTime": 70000, "eventInstances": [
                           {"refId": 1, "startTime": 70000}, {"refId": 9, "startTime": 70010}]}]}]})");
    PlayerRecorder recorder;
    recorder.watch(board);
    Event* a = board.getEvent(1);

    board.runEventNow(a);
    // Without a player the event runs within the call, on the caller's thread, and leaves no free
    // execution.
    QCOMPARE(recorder.count(), 1);
    QCOMPARE(recorder.take().at(0).thread, QThread::currentThread());
    QCOMPARE(a->freeExecutionsAsReference().count(), 0);
    // A null event is accepted and does nothing.
    board.runEventNow(nullptr);

    // B loses its triggering; the reference event of the pattern for 9 has no base event.
    board.getEvent(2)->settriggering(nullptr);
    // Links the pattern's references to their base events again; the one to 9 finds none.
    for (Pattern* pattern : board.patternsAsReference())
        board.updatePatternReferences(pattern);
    Timeline* timeline = board.getTimeline(0);
    const QList<EventInstance*> executable = board._getExecutableInstancesFromTimeline(timeline);
    // Of four instances two remain: A at 60000, and A at 70000 from within the pattern. B has no
    // triggering and the one at 70010 has no base event.
    QCOMPARE(executable.count(), 2);
    QCOMPARE(executable.at(0)->startTime(), 60000);
    QCOMPARE(executable.at(0)->baseEvent(), a);
    QCOMPARE(executable.at(1)->startTime(), 70000);
    QCOMPARE(executable.at(1)->baseEvent(), a);
    QCOMPARE(board._getExecutableInstances(), executable);

    board.startTimer(timeline);
    QCOMPARE(manager.entities().count(), 2);
    QVERIFY(s_playerWaitForClock(manager, 100));
    board.runEventNow(a);
    QCOMPARE(a->freeExecutionsAsReference().count(), 1);
    EventExecution* free = a->freeExecutionsAsReference().toList().at(0);
    QCOMPARE(free->state(), EventExecutionState::EXECUTED);
    // While playing, the run is kept as a free execution stamped with the clock of that moment,
    // between the 100 waited for and the clock read now.
    QVERIFY(free->time() >= 100);
    QVERIFY(free->time() <= manager.clock());

    // The limit is inclusive: for an execution at 120, clearing after 121 keeps it and clearing
    // after 120 removes it.
    board.clearAllFreeExecutionsAfter(free->time() + 1);
    QCOMPARE(a->freeExecutionsAsReference().count(), 1);
    board.clearAllFreeExecutionsAfter(free->time());
    QCOMPARE(a->freeExecutionsAsReference().count(), 0);
    board.runEventNow(a);
    // The manager's signal has the same effect as the direct call, and at once, as the next line
    // does not wait. With 0 as the limit, all free executions go.
    Q_EMIT manager.requestClearFreeExecutionsAfter(0);
    QCOMPARE(a->freeExecutionsAsReference().count(), 0);
}

// The second timeline has two instances against one in the first, so a schedule wrongly replaced
// by a refused start would show.
void TstTimelinePlayer::refusedStartsAndPipeCommands()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    s_playerLoad(board, R"({"events": [{"name": "A", "orderId": 1}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 60000}]},
                      {"name": "U", "order": 1, "eventInstances": [{"refId": 1, "startTime": 50000}, {"refId": 1, "startTime": 55000}]}]})");
    board.startTimer(board.getTimeline(0));
    QCOMPARE(manager.entities().count(), 1);
    TimeManagerEntity* entry = manager.entities().at(0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The timeline player is already")));
    board.startTimer(board.getTimeline(1));
    board.pauseTimer();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The timeline player is already")));
    board.startTimer(board.getTimeline(1));
    // Compares the pointer and not just the count, so even rebuilding the same schedule would be
    // noticed. The start is refused both while playing and while paused.
    QCOMPARE(manager.entities(), QList<TimeManagerEntity*>{entry});
    board.pauseTimer();

    // Other commands are ignored; "STOP_LOOP" ends the loop and the player stops.
    zstr_send(manager.timerActor(), "HELLO");
    // The clock has to advance, which shows that the loop still ticks after the unknown command;
    // the running flag alone would not.
    QVERIFY(s_playerWaitForClock(manager, manager.clock() + 50));
    QVERIFY(manager.running());
    // The loop ends on its own thread and the player is stopped as a consequence, so the result is
    // polled for.
    zstr_send(manager.timerActor(), "STOP_LOOP");
    QTRY_VERIFY_WITH_TIMEOUT(!manager.running(), 3000);
    QVERIFY(!board.timerRunning());
    QVERIFY(manager.entities().isEmpty());
}

void TstTimelinePlayer::changesDuringPlaybackStopThePlayer()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    // 20 events, each with an instance every 20 ms over 4 s: about ten due in every tick.
    QJsonArray events;
    QJsonArray instances;
    for (int event = 1; event <= 20; ++event) {
        events.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("E%1").arg(event)},
                                  {QStringLiteral("orderId"), event}});
        // Event 1 gets 1, 21, 41 and so on, event 20 gets 20, 40 up to 3980. Together they fill
        // each millisecond from 1 to 3999 exactly once.
        for (int time = event; time < 4000; time += 20)
            instances.append(QJsonObject{{QStringLiteral("refId"), event}, {QStringLiteral("startTime"), time}});
    }
    const QJsonObject dense{{QStringLiteral("events"), events},
                            {QStringLiteral("timelines"),
                             QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("T")},
                                                    {QStringLiteral("eventInstances"), instances}}}}};
    QList<JsonDocumentError> errors;
    for (int round = 0; round < 2; ++round) {
        board.loadFrom(dense, errors);
        board.startTimer(board.getTimeline(0));
        QVERIFY(s_playerWaitForClock(manager, 300));
        // Expected in both rounds: clearing the board and loading over it each have to stop the
        // player before they touch the timeline. The load at the top of a round finds the player
        // stopped and logs no such message.
        QTest::ignoreMessage(QtInfoMsg, "The timeline player stops: the timeline changes");
        if (round == 0)
            board.clear();
        else
            board.loadFrom(dense, errors);
        QVERIFY(!manager.running());
        QVERIFY(!board.timerRunning());
        QVERIFY(manager.entities().isEmpty());
        // Calls that the stopped playback had queued are delivered here, so one that still reached
        // a removed instance would show in this test.
        QCoreApplication::processEvents();
    }
    // Stopped, the guard says nothing.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    board.stopPlayerBeforeChange();
}

// Two repetitions whose next time cannot be computed: an interval of 0 would come due at the same
// time for ever, and equal random bounds leave nothing to draw from. Each event must run once,
// warn and leave the schedule.
void TstTimelinePlayer::rescheduleWithoutAStep()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    s_playerLoad(board, R"({"events": [{"name": "Zero", "orderId": 1,
            "triggering": {"temporality": "PERMANENT", "repeat": true, "repeatInterval": 0}},
        {"name": "Bounds", "orderId": 2,
            "triggering": {"temporality": "PERMANENT", "repeat": true, "random": true, "randomMin": 50, "randomMax": 100}}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 0}, {"refId": 2, "startTime": 400}]}]})");
    PlayerRecorder recorder;
    recorder.watch(board);
    // Both warnings are announced before the start, since the first event is already due at 0.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The permanent event \"Zero\" cannot be repeated")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The permanent event \"Bounds\" cannot be repeated")));
    board.startTimer(board.getTimeline(0));
    // Changed while scheduled, as an undo could: no draw is possible any more.
    board.getEvent(2)->triggering()->setrandomMin(100);
    QTRY_COMPARE_WITH_TIMEOUT(recorder.count(), 2, 3000);
    // Another 100 ms of playback, in which a repetition that went on would add a third run.
    QVERIFY(s_playerWaitForClock(manager, manager.clock() + 100));
    QCOMPARE(recorder.count(), 2);
    QVERIFY(manager.entities().isEmpty());
}

void TstTimelinePlayer::dayLongRepetitionIsPlayedAsItComes()
{
    Chronoboard& board = Chronoboard::instance();
    TimeManager& manager = board.timeManagerAsReference();
    // A day of runs, one every millisecond: 86 400 001 of them.
    s_playerLoad(board, R"({"events": [{"name": "Day", "orderId": 1, "triggering": {"temporality": "DURATION",
        "duration": 86400000, "repeat": true, "repeatInterval": 1}}],
        "timelines": [{"name": "T", "eventInstances": [{"refId": 1, "startTime": 0}]}]})");
    PlayerRecorder recorder;
    recorder.watch(board);
    EventInstance* instance = s_playerInstance(board, 1);
    // Read once the timeline is loaded and watched, so the difference covers the playback and not
    // the setup.
    const qint64 residentBefore = s_playerResidentBytes();

    // Only the first run is planned at the start, whatever the length of the repetition.
    board.startTimer(board.getTimeline(0));
    QVERIFY(manager.running());
    QCOMPARE(manager.entities().count(), 1);
    QCOMPARE(s_playerExecutions(instance), (QList<QPair<qint64, EventExecutionState::Value>>{{0, EventExecutionState::NOMINAL}}));

    QVERIFY(s_playerWaitForClock(manager, 2000));
    board.pauseTimer();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    const qint64 clock = manager.clock();
    QVERIFY(clock >= 2000);
    // Every run the triggering gives up to the clock was made, one a millisecond, and the
    // next one is planned.
    const auto executions = s_playerExecutions(instance);
    // With the clock at 2010, the runs from 0 to 2010 are 2011 executions and the planned one at
    // 2011 makes 2012, that is clock + 2. The recorder counts only real runs, hence clock + 1
    // below.
    QCOMPARE(executions.count(), clock + 2);
    for (qsizetype time = 0; time < executions.count(); ++time) {
        QCOMPARE(executions.at(time).first, time);
        QCOMPARE(executions.at(time).second,
                 (time <= clock) ? EventExecutionState::EXECUTED : EventExecutionState::NOMINAL);
    }
    QCOMPARE(recorder.count(), clock + 1);
    QCOMPARE(manager.entities().count(), 1);
    // Where statm cannot be read both readings are -1, so the growth is 0.
    const qint64 grown = s_playerResidentBytes() - residentBefore;
    // Planning the whole day at once would need over 82 MiB even at a single byte for each run,
    // far above this limit of 20 MiB.
    QVERIFY2(grown < 20 * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes more").arg(grown)));
    board.stopTimer();
}

// Provides the application object and its event loop, which the waits and queued deliveries above
// need. The class with Q_OBJECT is declared in this source file, so its moc output has to be
// included after it.
QTEST_MAIN(TstTimelinePlayer)
#include "tst_timelineplayer.moc"
