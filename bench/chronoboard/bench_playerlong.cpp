// Starting and playing a long, dense repetition: one DURATION instance at 0 repeating
// every millisecond, for intervals of 10 000 ms, 60 000 ms and a day (86 400 000 ms).
// For each, the time startTimer takes until the player plays, and the growth of the
// heap in use over 2 s of playing, with the runs made in that time (each run is
// recorded as an execution of the instance, which the timeline window draws). The
// reference, in the same run and alternately: a bare zloop 10 ms timer on an actor of its
// own that walks the same times by the same rule (each run at the first tick at or after
// its time) and records each run's time in a vector; its start is the actor's creation.
// Both are warmed up; the figures are medians of the rounds.
// Goal: start within 50 ms and less than 20 MB more over 2 s, for every length.
// Usage: bench_playerlong [rounds]

#include "benchfigures.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <czmq.h>
#include <malloc.h>

#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/timemanager.h>
#include <TarnelFramework/document/jsondocumenterror.h>

namespace {

constexpr qint64 BENCH_PLAYERLONG_PLAY_MS = 2000;

struct BenchPlayerLongFigures
{
    double startMs = 0;
    double grownMb = 0;
    qint64 runs = 0;
};

// The memory the process holds: the heap in use (what the rounds before freed and the
// resident size would hide is not counted again).
double benchPlayerLongHeldMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The bare loop: every millisecond from 0 to the end of the interval is a run.
struct BenchPlayerLongBare
{
    qint64 end = 0;
    qint64 next = 0;
    qint64 startMs = 0;
    std::vector<qint64> runs;
};

int benchPlayerLongBareTick(zloop_t* loop, int timerId, void* argument)
{
    Q_UNUSED(loop)
    Q_UNUSED(timerId)
    auto* bare = static_cast<BenchPlayerLongBare*>(argument);
    const qint64 clock = zclock_mono() - bare->startMs;
    while ((bare->next <= bare->end) && (bare->next <= clock))
        bare->runs.push_back(bare->next++);
    return (clock < BENCH_PLAYERLONG_PLAY_MS) ? 0 : -1;
}

void benchPlayerLongBareActor(zsock_t* pipe, void* argument)
{
    auto* bare = static_cast<BenchPlayerLongBare*>(argument);
    zloop_t* loop = zloop_new();
    zloop_timer(loop, TimeManager::TICK_MS, 0, benchPlayerLongBareTick, bare);
    bare->startMs = zclock_mono();
    zsock_signal(pipe, 0);
    zloop_start(loop);
    zloop_destroy(&loop);
    zsock_signal(pipe, 0);
}

BenchPlayerLongFigures benchPlayerLongRunBare(qint64 duration)
{
    BenchPlayerLongBare bare;
    bare.end = duration;
    const double before = benchPlayerLongHeldMb();
    QElapsedTimer started;
    started.start();
    zactor_t* actor = zactor_new(benchPlayerLongBareActor, &bare);
    const double startMs = double(started.nsecsElapsed()) / 1e6;
    zsock_wait(actor);
    const double grown = benchPlayerLongHeldMb() - before;
    zactor_destroy(&actor);
    return {startMs, grown, qint64(bare.runs.size())};
}

BenchPlayerLongFigures benchPlayerLongRunPlayer(qint64 duration, std::atomic<qint64>& runs)
{
    Chronoboard& board = Chronoboard::instance();
    const QJsonObject json{
        {QStringLiteral("events"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Dense")},
                                {QStringLiteral("orderId"), 1},
                                {QStringLiteral("triggering"),
                                 QJsonObject{{QStringLiteral("temporality"), QStringLiteral("DURATION")},
                                             {QStringLiteral("duration"), duration},
                                             {QStringLiteral("repeat"), true},
                                             {QStringLiteral("repeatInterval"), 1}}}}}},
        {QStringLiteral("timelines"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("T")},
                                {QStringLiteral("eventInstances"),
                                 QJsonArray{QJsonObject{{QStringLiteral("refId"), 1}, {QStringLiteral("startTime"), 0}}}}}}}};
    QList<JsonDocumentError> errors;
    board.loadFrom(json, errors);
    QObject::connect(
        board.getEvent(1), &Event::justRan, board.getEvent(1), [&runs]() { runs.fetch_add(1); }, Qt::DirectConnection);
    runs = 0;
    QCoreApplication::processEvents();
    const double before = benchPlayerLongHeldMb();
    QElapsedTimer started;
    started.start();
    board.startTimer(board.timelinesAsReference().toList().at(0));
    const double startMs = double(started.nsecsElapsed()) / 1e6;
    TimeManager& manager = board.timeManagerAsReference();
    while (manager.clock() < BENCH_PLAYERLONG_PLAY_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    board.pauseTimer();
    QCoreApplication::processEvents();
    const double grown = benchPlayerLongHeldMb() - before;
    const qint64 made = runs.load();
    board.stopTimer();
    board.clear();
    QCoreApplication::processEvents();
    return {startMs, grown, made};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const int rounds = (argc > 1) ? std::max(1, std::atoi(argv[1])) : 3;
    std::printf("Long repetitions, one run a millisecond, %lld ms played, %d rounds; load average before: %s\n",
                static_cast<long long>(BENCH_PLAYERLONG_PLAY_MS), rounds, qPrintable(benchLoadLine()));
    std::printf("%-12s %-10s %12s %14s %10s   (medians)\n", "interval ms", "", "start ms", "held MB / 2 s", "runs");
    std::fflush(stdout);

    std::atomic<qint64> runs{0};
    benchPlayerLongRunPlayer(10000, runs);
    benchPlayerLongRunBare(10000);
    for (const qint64 duration : {qint64(10000), qint64(60000), qint64(86400000)}) {
        std::vector<BenchPlayerLongFigures> player;
        std::vector<BenchPlayerLongFigures> bare;
        for (int round = 0; round < rounds; ++round) {
            player.push_back(benchPlayerLongRunPlayer(duration, runs));
            bare.push_back(benchPlayerLongRunBare(duration));
        }
        for (const auto& [name, figures] : {std::pair{"player", &player}, std::pair{"bare loop", &bare}}) {
            std::vector<double> starts;
            std::vector<double> grown;
            std::vector<double> made;
            for (const BenchPlayerLongFigures& figure : *figures) {
                starts.push_back(figure.startMs);
                grown.push_back(figure.grownMb);
                made.push_back(double(figure.runs));
            }
            std::printf("%-12lld %-10s %12.3f %14.2f %10.0f\n", static_cast<long long>(duration), name,
                        benchMedian(starts), benchMedian(grown), benchMedian(made));
            std::fflush(stdout);
        }
    }
    std::printf("Goal: start <= 50 ms and < 20 MB more over 2 s for every interval. Load average after: %s\n",
                qPrintable(benchLoadLine()));
    return 0;
}
