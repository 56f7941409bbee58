// Whisper round trip between two processes on the loopback device, beside a
// raw ZeroMQ DEALER/ROUTER round trip measured in the same run (over a local
// socket, as the library's own between two processes of one host). The
// whisper is timed twice: with the program's thread waiting for each answer
// (handed to it by the library's thread), and with each answer's callback
// sending the next whisper, as the raw pair's reading thread does. A third
// line prices the hand-off alone: the raw pair again, its answers read by a
// thread of its own and handed to the waiting thread as the library's thread
// hands them (the reading thread waits outside ZeroMQ with its lock released,
// and the waiting thread sends meanwhile).
//
//   bench_whisper [round trips]
//   bench_whisper --only waiting|chained|raw|handed [round trips]
// The second form times one line alone after the warm-up, for profilers
// that count per run (perf stat: context switches per round trip).
// The program starts copies of itself as the echoing peers; they end when
// their standard input closes.
#include "benchloadaverage.h"
#include "orvtestports.h"

#include <orvalink.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *s_marker = "BENCH";

void s_waitForEof()
{
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

// ---------------------------------------------------------------- children

void s_echoWhisper(const char *, const char *peer, const char *, const char *, const char *, zhash_t *, zmsg_t *msg,
                   void *)
{
    if (!msg || zmsg_size(msg) == 0 || !zframe_streq(zmsg_first(msg), s_marker))
        return;
    zmsg_t *copy = zmsg_dup(msg);
    orv_channel_whisper_zmsg(peer, &copy);
}

int s_runBusEcho(unsigned int port)
{
    orv_agent_set_name("bench_echo");
    orv_observe_channels(s_echoWhisper, nullptr);
    if (orv_start_with_device("lo", port) != 0)
        return 1;
    s_waitForEof();
    orv_stop();
    return 0;
}

int s_runRawEcho(const char *endpoint)
{
    zsock_t *router = zsock_new_router(endpoint);
    if (!router)
        return 1;
    zpoller_t *poller = zpoller_new(router, nullptr);
    // Stop polling when the parent goes: stdin is checked between messages.
    for (;;) {
        if (zpoller_wait(poller, 200) == router) {
            zmsg_t *msg = zmsg_recv(router);
            if (msg)
                zmsg_send(&msg, router);
            continue;
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(STDIN_FILENO, &set);
        timeval none{};
        if (select(STDIN_FILENO + 1, &set, nullptr, nullptr, &none) > 0) {
            char c;
            if (read(STDIN_FILENO, &c, 1) <= 0)
                break;
        }
    }
    zpoller_destroy(&poller);
    zsock_destroy(&router);
    return 0;
}

struct Child
{
    pid_t pid = -1;
    int input = -1;
};

Child s_spawn(const std::vector<std::string> &arguments)
{
    // Closed on exec: another child started later must not hold this one's
    // standard input open.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char *> argv;
        std::string self = "bench_whisper";
        argv.push_back(self.data());
        for (const std::string &argument : arguments)
            argv.push_back(const_cast<char *>(argument.c_str()));
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(fds[0]);
    return {pid, fds[1]};
}

void s_finish(Child &child)
{
    if (child.input >= 0)
        close(child.input);
    if (child.pid > 0)
        waitpid(child.pid, nullptr, 0);
    child = {};
}

// ---------------------------------------------------------------- measure

std::mutex s_mutex;
std::condition_variable s_condition;
std::string s_echoPeer;
int s_echoes = 0;
const std::string s_payload(64, 'p');

// Round trips chained in the callback: each answer's callback, on the
// thread that read it, records the round trip and sends the next whisper,
// as the raw reference's reading thread sends its next message.
struct Chain
{
    int remaining = 0; // whispers still to send; -1: the chain broke
    std::chrono::steady_clock::time_point sentAt;
    std::vector<double> samples;
};
Chain s_chain; // under s_mutex
bool s_chaining = false;

bool s_sendMarked(const std::string &peer)
{
    zmsg_t *msg = zmsg_new();
    zmsg_addstr(msg, s_marker);
    zmsg_addmem(msg, s_payload.data(), s_payload.size());
    return orv_channel_whisper_zmsg(peer.c_str(), &msg) == 0;
}

void s_onChannel(const char *event, const char *peer, const char *name, const char *, const char *, zhash_t *,
                 zmsg_t *msg, void *)
{
    std::unique_lock lock(s_mutex);
    if (std::strcmp(event, "ENTER") == 0 && std::strcmp(name, "bench_echo") == 0) {
        s_echoPeer = peer;
    } else if (std::strcmp(event, "WHISPER") == 0 && msg && zmsg_size(msg) > 0
               && zframe_streq(zmsg_first(msg), s_marker)) {
        ++s_echoes;
        if (s_chaining && s_chain.remaining > 0) {
            const auto now = std::chrono::steady_clock::now();
            s_chain.samples.push_back(std::chrono::duration<double, std::micro>(now - s_chain.sentAt).count());
            if (--s_chain.remaining > 0) {
                s_chain.sentAt = std::chrono::steady_clock::now();
                if (!s_sendMarked(s_echoPeer))
                    s_chain.remaining = -1;
                return;
            }
        }
    } else {
        return;
    }
    // The waiting thread takes the lock as soon as it wakes: it must not find
    // it still held here.
    lock.unlock();
    s_condition.notify_all();
}

double s_median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::vector<double> s_measureWhisper(int rounds)
{
    std::vector<double> samples;
    std::string peer;
    {
        std::unique_lock lock(s_mutex);
        if (!s_condition.wait_for(lock, std::chrono::seconds(10), [] { return !s_echoPeer.empty(); }))
            return samples;
        peer = s_echoPeer;
    }
    for (int i = 0; i < rounds; ++i) {
        int before;
        {
            std::lock_guard lock(s_mutex);
            before = s_echoes;
        }
        const auto start = std::chrono::steady_clock::now();
        if (!s_sendMarked(peer))
            break;
        std::unique_lock lock(s_mutex);
        if (!s_condition.wait_for(lock, std::chrono::seconds(2), [&] { return s_echoes > before; }))
            break;
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return samples;
}

std::vector<double> s_measureWhisperChained(int rounds)
{
    std::unique_lock lock(s_mutex);
    if (s_echoPeer.empty())
        return {};
    s_chain = Chain();
    s_chain.remaining = rounds;
    s_chaining = true;
    s_chain.sentAt = std::chrono::steady_clock::now();
    if (!s_sendMarked(s_echoPeer))
        s_chain.remaining = -1;
    s_condition.wait_for(lock, std::chrono::seconds(2 + rounds / 100), [] { return s_chain.remaining <= 0; });
    s_chaining = false;
    return s_chain.samples;
}

std::vector<double> s_measureRaw(zsock_t *dealer, int rounds)
{
    std::vector<double> samples;
    const std::string payload(64, 'p');
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        zmsg_t *msg = zmsg_new();
        zmsg_addstr(msg, s_marker);
        zmsg_addmem(msg, payload.data(), payload.size());
        zmsg_send(&msg, dealer);
        zmsg_t *reply = zmsg_recv(dealer);
        if (!reply)
            break;
        zmsg_destroy(&reply);
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return samples;
}

// The raw pair with the answer handed from a reading thread to the waiting
// one through a condition variable.
class HandedRaw
{
public:
    explicit HandedRaw(const std::string &endpoint)
        : m_dealer(zsock_new_dealer(endpoint.c_str()))
    {
        if (!m_dealer)
            return;
        zsock_set_rcvtimeo(m_dealer, 0);
        m_reader = std::thread([this] { read(); });
    }
    ~HandedRaw()
    {
        {
            std::lock_guard lock(m_loop);
            m_quit = true;
        }
        if (m_reader.joinable())
            m_reader.join();
        zsock_destroy(&m_dealer);
    }
    HandedRaw(const HandedRaw &) = delete;
    HandedRaw &operator=(const HandedRaw &) = delete;

    std::vector<double> measure(int rounds)
    {
        std::vector<double> samples;
        if (!m_dealer)
            return samples;
        for (int i = 0; i < rounds; ++i) {
            int before;
            {
                std::lock_guard lock(m_mutex);
                before = m_answers;
            }
            const auto start = std::chrono::steady_clock::now();
            {
                // The reading thread holds the lock only between its waits,
                // for a few microseconds: taken by spinning rather than by
                // sleeping until it is released, which would cost a wake-up.
                while (!m_loop.try_lock()) {
                }
                std::lock_guard loop(m_loop, std::adopt_lock);
                zmsg_t *msg = zmsg_new();
                zmsg_addstr(msg, s_marker);
                zmsg_addmem(msg, s_payload.data(), s_payload.size());
                zmsg_send(&msg, m_dealer);
            }
            std::unique_lock lock(m_mutex);
            if (!m_condition.wait_for(lock, std::chrono::seconds(2), [&] { return m_answers > before; }))
                break;
            samples.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        return samples;
    }

private:
    void read()
    {
        pollfd signal{zsock_fd(m_dealer), POLLIN, 0};
        std::unique_lock loop(m_loop);
        while (!m_quit) {
            // The socket's descriptor only signals that its events may have
            // changed (a send on the other thread may have taken the signal):
            // they are read before each wait.
            if (zsock_events(m_dealer) & ZMQ_POLLIN) {
                while (zmsg_t *reply = zmsg_recv(m_dealer)) {
                    zmsg_destroy(&reply);
                    {
                        std::lock_guard lock(m_mutex);
                        ++m_answers;
                    }
                    m_condition.notify_all();
                }
                continue;
            }
            loop.unlock();
            ::poll(&signal, 1, 100);
            loop.lock();
        }
    }

    zsock_t *m_dealer = nullptr;
    std::thread m_reader;
    std::mutex m_loop; // held by the reading thread except while it waits
    bool m_quit = false;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    int m_answers = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--echo-bus") == 0)
        return s_runBusEcho(unsigned(std::atoi(argv[2])));
    if (argc == 3 && std::strcmp(argv[1], "--echo-raw") == 0)
        return s_runRawEcho(argv[2]);
    std::string only;
    if (argc >= 3 && std::strcmp(argv[1], "--only") == 0) {
        only = argv[2];
        if (only != "waiting" && only != "chained" && only != "raw" && only != "handed") {
            std::fprintf(stderr, "--only takes waiting, chained, raw or handed\n");
            return 2;
        }
        argv += 2;
        argc -= 2;
    }
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 2000;
    const int warmUp = 100;
    // Both are measured in turns, so that a change of load on the machine
    // weighs on both alike.
    constexpr int turns = 5;
    const int perTurn = std::max(2, rounds / turns);

    const unsigned int port = orvtest::freeUdpPort();
    Child busEcho = s_spawn({"--echo-bus", std::to_string(port)});
    const std::string endpoint = "ipc://@bench_whisper-" + std::to_string(getpid());
    Child rawEcho = s_spawn({"--echo-raw", endpoint});
    orv_agent_set_name("bench_whisper");
    orv_observe_channels(s_onChannel, nullptr);
    if (orv_start_with_device("lo", port) != 0) {
        std::fprintf(stderr, "cannot start on lo\n");
        s_finish(busEcho);
        s_finish(rawEcho);
        return 1;
    }
    zsock_t *dealer = zsock_new_dealer(endpoint.c_str());
    zsock_set_rcvtimeo(dealer, 2000);
    HandedRaw handed(endpoint);
    const double loadBefore = benchLoadAverage();
    s_measureWhisper(warmUp);
    s_measureWhisperChained(warmUp);
    s_measureRaw(dealer, warmUp);
    handed.measure(warmUp);
    if (!only.empty()) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<double> samples = only == "waiting" ? s_measureWhisper(rounds)
            : only == "chained"                               ? s_measureWhisperChained(rounds)
            : only == "raw"                                   ? s_measureRaw(dealer, rounds)
                                                              : handed.measure(rounds);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        zsock_destroy(&dealer);
        orv_stop();
        s_finish(busEcho);
        s_finish(rawEcho);
        std::vector<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
        const double longest = sorted.empty() ? 0 : sorted.back();
        std::printf("%s line alone: %zu round trips of %d in %.3f s, median %.1f us, p99 %.1f us, longest %.1f us, "
                    "load %.1f -> %.1f\n",
                    only.c_str(), samples.size(), rounds, elapsed, s_median(samples), p99, longest, loadBefore,
                    benchLoadAverage());
        return samples.size() == size_t(rounds) ? 0 : 1;
    }
    std::vector<double> bus, chained, raw, handedRaw, ratios, chainedRatios, handedRatios;
    for (int turn = 0; turn < turns; ++turn) {
        const std::vector<double> busTurn = s_measureWhisper(perTurn);
        const std::vector<double> chainedTurn = s_measureWhisperChained(perTurn);
        const std::vector<double> rawTurn = s_measureRaw(dealer, perTurn);
        const std::vector<double> handedTurn = handed.measure(perTurn);
        if (busTurn.size() < size_t(perTurn) || chainedTurn.size() < size_t(perTurn) || rawTurn.size() < size_t(perTurn)
            || handedTurn.size() < size_t(perTurn))
            break;
        ratios.push_back(s_median(busTurn) / s_median(rawTurn));
        chainedRatios.push_back(s_median(chainedTurn) / s_median(rawTurn));
        handedRatios.push_back(s_median(handedTurn) / s_median(rawTurn));
        bus.insert(bus.end(), busTurn.begin(), busTurn.end());
        chained.insert(chained.end(), chainedTurn.begin(), chainedTurn.end());
        raw.insert(raw.end(), rawTurn.begin(), rawTurn.end());
        handedRaw.insert(handedRaw.end(), handedTurn.begin(), handedTurn.end());
    }
    zsock_destroy(&dealer);
    orv_stop();
    s_finish(busEcho);
    s_finish(rawEcho);

    if (ratios.size() < size_t(turns)) {
        std::fprintf(stderr, "incomplete run: %zu whisper and %zu raw round trips of %d\n", bus.size(), raw.size(),
                     perTurn * turns);
        return 1;
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(chainedRatios.begin(), chainedRatios.end());
    std::sort(handedRatios.begin(), handedRatios.end());
    const double busMedian = s_median(bus);
    const double chainedMedian = s_median(chained);
    const double rawMedian = s_median(raw);
    std::printf("round trips: %d in %d alternated turns, 64-byte payload, two processes on lo, load %.1f -> %.1f\n",
                perTurn * turns, turns, loadBefore, benchLoadAverage());
    std::printf("orvalink whisper round trip (median): %8.1f us\n", busMedian);
    std::printf("raw DEALER/ROUTER round trip (median): %8.1f us\n", rawMedian);
    std::printf("ratio whisper / raw:                   %8.2f (turns %.2f to %.2f; goal <= 1.25)\n",
                busMedian / rawMedian, ratios.front(), ratios.back());
    // The line above hands each answer from the library's thread to the
    // program's waiting thread, a wake-up the raw pair does not have; here
    // the answer's callback sends the next whisper itself.
    std::printf("orvalink whisper round trip, next sent from the answer's callback (median): %8.1f us\n",
                chainedMedian);
    std::printf("ratio callback-chained whisper / raw:  %8.2f (turns %.2f to %.2f)\n", chainedMedian / rawMedian,
                chainedRatios.front(), chainedRatios.back());
    // What the first line's hand-off costs without the library: the raw
    // pair's answer read on one thread and handed to the waiting one.
    const double handedMedian = s_median(handedRaw);
    std::printf("raw DEALER/ROUTER, answer handed to the waiting thread (median): %8.1f us\n", handedMedian);
    std::printf("ratio handed raw / raw:                %8.2f (turns %.2f to %.2f)\n", handedMedian / rawMedian,
                handedRatios.front(), handedRatios.back());
    return 0;
}
