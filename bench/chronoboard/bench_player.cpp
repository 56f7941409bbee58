// Lateness of the timeline player: one timeline of 10 000 IMMEDIATE instances spread
// over 20 s (several due in most ticks) of events without effects, so that only the
// scheduling is measured; each run's monotonic time is recorded in microseconds by a
// slot connected directly to the event's justRan. The reference, in the same run and
// alternately: a bare zloop 10 ms timer on an actor of its own that walks the same
// sorted times by the same rule (an entry runs at the first tick whose clock is at or
// after its time) and records when it would run each. Both are warmed up, then run
// for several rounds; the figures are medians of the rounds.
// Goal on an idle machine: the player's p99 beyond the tick at most 2 ms, and within
// 1 ms of the bare loop's.
// Usage: bench_player [rounds] [seed]

#include "benchfigures.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <czmq.h>

#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/timemanager.h>
#include <TarnelFramework/document/jsondocumenterror.h>

namespace {

constexpr int BENCH_PLAYER_INSTANCES = 10000;
constexpr int BENCH_PLAYER_EVENTS = 100;
constexpr qint64 BENCH_PLAYER_SPAN_MS = 20000;

struct BenchPlayerRecord
{
    std::vector<qint64> runs; // µs, monotonic
    std::atomic<int> count{0};
};

struct BenchPlayerFigures
{
    double p50 = 0;
    double p99 = 0;
    double beyondP50 = 0;
    double beyondP99 = 0;
};

double benchPlayerPercentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(fraction * double(values.size())));
    return values.at(index);
}

// Lateness in ms of each run against its time on a clock whose 0 is @p startMs.
BenchPlayerFigures benchPlayerFigures(const std::vector<qint64>& times, const std::vector<qint64>& runs, qint64 startMs)
{
    std::vector<double> lateness;
    std::vector<double> beyond;
    for (size_t i = 0; i < times.size(); ++i) {
        const double late = double(runs.at(i) - (startMs + times.at(i)) * 1000) / 1000.0;
        lateness.push_back(late);
        beyond.push_back(std::max(0.0, late - 10.0));
    }
    return {benchPlayerPercentile(lateness, 0.5), benchPlayerPercentile(lateness, 0.99),
            benchPlayerPercentile(beyond, 0.5), benchPlayerPercentile(beyond, 0.99)};
}

// The bare loop: its state, shared with its actor.
struct BenchPlayerBareLoop
{
    const std::vector<qint64>* times = nullptr;
    std::vector<qint64> runs;
    size_t next = 0;
    qint64 startMs = 0;
};

int benchPlayerBareTick(zloop_t* loop, int timerId, void* argument)
{
    Q_UNUSED(loop)
    Q_UNUSED(timerId)
    auto* bare = static_cast<BenchPlayerBareLoop*>(argument);
    const qint64 clock = zclock_mono() - bare->startMs;
    while ((bare->next < bare->times->size()) && (bare->times->at(bare->next) <= clock)) {
        bare->runs.push_back(zclock_usecs());
        ++bare->next;
    }
    return (bare->next < bare->times->size()) ? 0 : -1;
}

void benchPlayerBareActor(zsock_t* pipe, void* argument)
{
    auto* bare = static_cast<BenchPlayerBareLoop*>(argument);
    zloop_t* loop = zloop_new();
    zloop_timer(loop, TimeManager::TICK_MS, 0, benchPlayerBareTick, bare);
    bare->startMs = zclock_mono();
    zsock_signal(pipe, 0);
    zloop_start(loop);
    zloop_destroy(&loop);
    zsock_signal(pipe, 0);
}

BenchPlayerFigures benchPlayerRunBare(const std::vector<qint64>& times)
{
    BenchPlayerBareLoop bare;
    bare.times = &times;
    bare.runs.reserve(times.size());
    zactor_t* actor = zactor_new(benchPlayerBareActor, &bare);
    zsock_wait(actor);
    zactor_destroy(&actor);
    return benchPlayerFigures(times, bare.runs, bare.startMs);
}

BenchPlayerFigures benchPlayerRunPlayer(Chronoboard& board, BenchPlayerRecord& record, const std::vector<qint64>& times)
{
    record.runs.assign(times.size(), 0);
    record.count = 0;
    TimeManager& manager = board.timeManagerAsReference();
    board.resetTimeManager();
    board.startTimer(board.timelinesAsReference().toList().at(0));
    const qint64 startMs = manager.startTime();
    QElapsedTimer timer;
    timer.start();
    while ((record.count.load() < int(times.size())) && (timer.elapsed() < 3 * BENCH_PLAYER_SPAN_MS))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    board.stopTimer();
    QCoreApplication::processEvents();
    if (record.count.load() != int(times.size())) {
        std::fprintf(stderr, "The player ran %d of %zu instances\n", record.count.load(), times.size());
        std::exit(1);
    }
    return benchPlayerFigures(times, record.runs, startMs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    const int rounds = (argc > 1) ? std::max(1, std::atoi(argv[1])) : 3;
    QRandomGenerator random((argc > 2) ? quint32(std::atoi(argv[2])) : 123u);

    QJsonArray events;
    for (int event = 1; event <= BENCH_PLAYER_EVENTS; ++event)
        events.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("E%1").arg(event)},
                                  {QStringLiteral("orderId"), event}});
    QJsonArray instances;
    std::vector<qint64> times;
    for (int i = 0; i < BENCH_PLAYER_INSTANCES; ++i) {
        const qint64 time = random.bounded(BENCH_PLAYER_SPAN_MS);
        times.push_back(time);
        instances.append(QJsonObject{{QStringLiteral("refId"), 1 + (i % BENCH_PLAYER_EVENTS)},
                                     {QStringLiteral("startTime"), time}});
    }
    std::sort(times.begin(), times.end());
    const QJsonObject json{{QStringLiteral("events"), events},
                           {QStringLiteral("timelines"),
                            QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("T")},
                                                   {QStringLiteral("eventInstances"), instances}}}}};

    Chronoboard& board = Chronoboard::instance();
    QList<JsonDocumentError> errors;
    board.loadFrom(json, errors);
    BenchPlayerRecord record;
    for (Event* event : board.eventsAsReference())
        QObject::connect(
            event, &Event::justRan, event,
            [&record]() {
                const int index = record.count.fetch_add(1);
                if (index < int(record.runs.size()))
                    record.runs[size_t(index)] = zclock_usecs();
            },
            Qt::DirectConnection);

    std::printf("Timeline player: %d IMMEDIATE instances over %lld ms, %d rounds; load average before: %s\n",
                BENCH_PLAYER_INSTANCES, static_cast<long long>(BENCH_PLAYER_SPAN_MS), rounds,
                qPrintable(benchLoadLine()));
    std::fflush(stdout);

    // Warm-up: one round of each.
    benchPlayerRunPlayer(board, record, times);
    benchPlayerRunBare(times);

    std::vector<BenchPlayerFigures> player;
    std::vector<BenchPlayerFigures> bare;
    for (int round = 0; round < rounds; ++round) {
        player.push_back(benchPlayerRunPlayer(board, record, times));
        bare.push_back(benchPlayerRunBare(times));
    }
    const auto median = [](const std::vector<BenchPlayerFigures>& figures, double BenchPlayerFigures::*field) {
        std::vector<double> values;
        for (const BenchPlayerFigures& figure : figures)
            values.push_back(figure.*field);
        return benchMedian(values);
    };
    std::printf("%-10s %10s %10s %16s %16s   (ms, medians of %d rounds)\n", "", "late p50", "late p99",
                "beyond tick p50", "beyond tick p99", rounds);
    for (const auto& [name, figures] : {std::pair{"player", &player}, std::pair{"bare loop", &bare}})
        std::printf("%-10s %10.2f %10.2f %16.2f %16.2f\n", name, median(*figures, &BenchPlayerFigures::p50),
                    median(*figures, &BenchPlayerFigures::p99), median(*figures, &BenchPlayerFigures::beyondP50),
                    median(*figures, &BenchPlayerFigures::beyondP99));
    std::printf("Goal: player's p99 beyond the tick <= 2 ms and within 1 ms of the bare loop's. Load average after: %s\n",
                qPrintable(benchLoadLine()));
    board.clear();
    return 0;
}
