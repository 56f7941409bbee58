// bench_mapping: how fast a value written on an output reaches the input
// mapped to it in another process, beside a raw ZeroMQ PUB/SUB link between
// the same two processes measured in the same run. The raw link goes over a
// local socket, as the library's own between two processes of one host.
//
// The parent is the receiving agent "sink" (input "in" mapped to src.out) and
// the SUB side; it starts itself again as the child, agent "src" and the PUB
// side. Values carry the sender's monotonic clock, which both processes share,
// so one-way latency is measured without a round trip.
//
// Usage: bench_mapping [count]       (default 100000 values for throughput)
#include "benchloadaverage.h"
#include "orvtestports.h"

#include <orvalink.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint32_t s_rounds = 5; // after one warm-up round (round 0)
// Paced values per round and side: 2000 of each measured in all.
constexpr int s_latencyPerRound = 400;
constexpr int s_latencyCount = s_latencyPerRound * int(s_rounds);
// Phases: paced values 2 + 2 * round, bursts 20 + 2 * round, plus 1 for the
// raw one of each.
constexpr uint32_t s_latencyPhase(uint32_t round, bool raw)
{
    return 2 + 2 * round + (raw ? 1 : 0);
}
constexpr uint32_t s_burstPhase(uint32_t round, bool raw)
{
    return 20 + 2 * round + (raw ? 1 : 0);
}
static_assert(s_latencyPhase(s_rounds, true) < s_burstPhase(0, false));
constexpr uint32_t s_phaseCount = s_burstPhase(s_rounds, true) + 1;

struct Sample
{
    uint32_t phase;
    uint32_t seq;
    int64_t sentNs;
};

int64_t s_nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- receiving side ----------------------------------------------------------

struct PhaseStats
{
    std::vector<int64_t> latencies;
    int64_t firstNs = 0;
    int64_t lastNs = 0;
    int64_t lastSeq = -1;
    size_t reordered = 0;
};

std::mutex s_mutex;
PhaseStats s_stats[s_phaseCount];
std::atomic<bool> s_srcKnown{false};
std::string s_srcPeer;
std::string s_srcUuid;

void s_record(const Sample &s)
{
    const int64_t now = s_nowNs();
    if (s.phase < 1 || s.phase >= s_phaseCount)
        return;
    std::lock_guard l(s_mutex);
    PhaseStats &p = s_stats[s.phase];
    if (p.latencies.empty())
        p.firstNs = now;
    p.lastNs = now;
    p.latencies.push_back(now - s.sentNs);
    if (int64_t(s.seq) <= p.lastSeq)
        ++p.reordered;
    p.lastSeq = int64_t(s.seq);
}

void s_onInput(orv_io_type_t, const char *, orv_io_value_type_t, void *value, size_t size, void *)
{
    if (size == sizeof(Sample)) {
        Sample s;
        memcpy(&s, value, sizeof s);
        s_record(s);
    }
}

void s_onBus(const char *event, const char *peerId, const char *, const char *, const char *, zhash_t *,
             zmsg_t *msg, void *)
{
    if (strcmp(event, "WHISPER") || !msg || zmsg_size(msg) < 4)
        return;
    zframe_t *type = zmsg_first(msg);
    zmsg_next(msg);
    zframe_t *uuid = zmsg_next(msg);
    zframe_t *name = zmsg_next(msg);
    if (zframe_streq(type, "EXTERNAL_DEFINITION#") && zframe_streq(name, "src")) {
        std::lock_guard l(s_mutex);
        s_srcPeer = peerId;
        s_srcUuid.assign(reinterpret_cast<const char *>(zframe_data(uuid)), zframe_size(uuid));
        s_srcKnown = true;
    }
}

int64_t s_medianOf(std::vector<int64_t> l)
{
    std::sort(l.begin(), l.end());
    return l.empty() ? 0 : l[l.size() / 2];
}

// The paced values of the measured rounds together; returns their median (ns).
int64_t s_report(const char *what, bool raw)
{
    std::vector<int64_t> l;
    for (uint32_t round = 1; round <= s_rounds; ++round) {
        const std::vector<int64_t> &part = s_stats[s_latencyPhase(round, raw)].latencies;
        l.insert(l.end(), part.begin(), part.end());
    }
    if (l.empty()) {
        std::printf("  %-28s nothing received\n", what);
        return 0;
    }
    std::sort(l.begin(), l.end());
    const double us = 1e-3;
    std::printf("  %-28s received %6zu/%-6d  median %8.1f us  p99 %8.1f us  max %8.1f us\n", what, l.size(),
                s_latencyCount, double(l[l.size() / 2]) * us, double(l[l.size() * 99 / 100]) * us,
                double(l.back()) * us);
    return l[l.size() / 2];
}

// Median values/s over the measured rounds; 0 when a burst got nothing.
double s_reportRate(const char *what, bool raw, int sent)
{
    std::vector<double> rates;
    size_t lost = 0;
    size_t reordered = 0;
    for (uint32_t round = 1; round <= s_rounds; ++round) {
        const PhaseStats &p = s_stats[s_burstPhase(round, raw)];
        lost += size_t(sent) - std::min(size_t(sent), p.latencies.size());
        reordered += p.reordered;
        const double seconds = double(p.lastNs - p.firstNs) * 1e-9;
        rates.push_back(p.latencies.size() < 2 || seconds <= 0 ? 0 : double(p.latencies.size() - 1) / seconds);
    }
    std::sort(rates.begin(), rates.end());
    const double median = rates[rates.size() / 2];
    std::printf("  %-28s median %10.0f values/s (min %.0f, max %.0f)  lost %zu  out of order %zu\n", what, median,
                rates.front(), rates.back(), lost, reordered);
    return median;
}

int s_parent(const char *program, int burst)
{
    const double loadBefore = benchLoadAverage();
    const unsigned int port = orvtest::freeUdpPort();
    const std::string local = "@ipc://@bench_mapping-" + std::to_string(getpid());
    zsock_t *sub = zsock_new(ZMQ_SUB);
    // The reference loses nothing: no high-water mark on either side (a
    // full SUB queue would drop values), so that it carries what the
    // transport carries when every value arrives.
    zsock_set_rcvhwm(sub, 0);
    zsock_set_subscribe(sub, "");
    if (sub && zsock_attach(sub, local.c_str(), true) != 0)
        zsock_destroy(&sub);
    const char *endpoint = sub ? zsock_endpoint(sub) : nullptr;
    if (!sub || !endpoint) {
        std::fprintf(stderr, "cannot bind the SUB socket\n");
        return 1;
    }
    const std::string subEndpoint = endpoint;

    // Room for every value beforehand: neither side pays for growing it.
    for (PhaseStats &p : s_stats)
        p.latencies.reserve(size_t(std::max(burst, s_latencyPerRound)));
    orv_agent_set_name("sink");
    orv_observe_channels(s_onBus, nullptr);
    orv_input_create("in", ORV_DATA_T, nullptr, 0);
    orv_observe_input("in", s_onInput, nullptr);
    orv_mapping_add("in", "src", "out");
    if (orv_start_with_device("lo", port) != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot start on lo\n");
        return 1;
    }

    // Only exec after fork: the library's threads do not exist in the child.
    const std::string portText = std::to_string(port);
    const std::string burstText = std::to_string(burst);
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", program, "--child", portText.c_str(), subEndpoint.c_str(), burstText.c_str(),
              nullptr);
        _exit(127);
    }

    std::atomic<bool> stopRaw{false};
    // The reference reads as fast as it can: every value waiting is taken in
    // a tight loop into one reused message, with no allocation, and it waits
    // only when nothing is there.
    std::thread raw([&] {
        void *socket = zsock_resolve(sub);
        zmq_msg_t message;
        zmq_msg_init(&message);
        while (!stopRaw) {
            zmq_pollitem_t item{socket, 0, ZMQ_POLLIN, 0};
            if (zmq_poll(&item, 1, 100) <= 0)
                continue;
            while (zmq_msg_recv(&message, socket, ZMQ_DONTWAIT) >= 0) {
                if (zmq_msg_size(&message) == sizeof(Sample)) {
                    Sample s;
                    memcpy(&s, zmq_msg_data(&message), sizeof s);
                    s_record(s);
                }
            }
        }
        zmq_msg_close(&message);
    });

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!s_srcKnown && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (s_srcKnown) {
        std::string peer, uuid;
        {
            std::lock_guard l(s_mutex);
            peer = s_srcPeer;
            uuid = s_srcUuid;
        }
        // Our mapping reached src before this whisper: both go the same way.
        zmsg_t *go = zmsg_new();
        zmsg_addstr(go, "SET_INPUT");
        zmsg_addstr(go, "start");
        zmsg_addstr(go, "1");
        zmsg_addstr(go, uuid.c_str());
        orv_channel_whisper_zmsg(peer.c_str(), &go);
        zmsg_destroy(&go);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Let the last values in flight land.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    stopRaw = true;
    raw.join();
    zsock_destroy(&sub);
    orv_stop();

    std::printf("Output-to-mapped-input between two processes on lo (%d paced values, %d in a burst), load %.1f -> %.1f:\n",
                s_latencyCount, burst, loadBefore, benchLoadAverage());
    std::lock_guard l(s_mutex);
    std::printf(" latency, one value every 500 us (%u rounds of %d, alternated, after a warm-up):\n", s_rounds,
                s_latencyPerRound);
    const int64_t mappedLatency = s_report("orvalink mapping", false);
    const int64_t rawLatency = s_report("raw ZeroMQ PUB/SUB (ref)", true);
    std::vector<double> latencyRatios;
    for (uint32_t round = 1; round <= s_rounds; ++round) {
        const int64_t mapped = s_medianOf(s_stats[s_latencyPhase(round, false)].latencies);
        const int64_t ref = s_medianOf(s_stats[s_latencyPhase(round, true)].latencies);
        if (ref > 0)
            latencyRatios.push_back(double(mapped) / double(ref));
    }
    std::sort(latencyRatios.begin(), latencyRatios.end());
    if (rawLatency > 0 && !latencyRatios.empty())
        std::printf("  mapping / raw: %.2f (rounds %.2f to %.2f; goal <= 1.25)\n",
                    double(mappedLatency) / double(rawLatency), latencyRatios.front(), latencyRatios.back());
    std::printf(" throughput, values written as fast as possible (%u rounds, alternated, after a warm-up):\n",
                s_rounds);
    const double mappedRate = s_reportRate("orvalink mapping", false, burst);
    const double rawRate = s_reportRate("raw ZeroMQ PUB/SUB (ref)", true, burst);
    std::printf("  mapping / raw: %.2f (goal >= 0.5)\n", rawRate > 0 ? mappedRate / rawRate : 0.0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

// ---- sending side ------------------------------------------------------------

std::atomic<bool> s_go{false};

void s_onStart(orv_io_type_t, const char *, orv_io_value_type_t, void *, size_t, void *)
{
    s_go = true;
}

// Then waits for what is in flight to land: settleMs.
void s_send(uint32_t phase, int count, bool paced, zsock_t *pub, int settleMs = 500)
{
    for (int i = 0; i < count; ++i) {
        const Sample s{phase, uint32_t(i), s_nowNs()};
        if (pub)
            zsock_send(pub, "b", &s, sizeof s);
        else
            orv_output_set_data("out", const_cast<Sample *>(&s), sizeof s);
        if (paced)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
}

int s_child(unsigned int port, const char *subEndpoint, int burst)
{
    zsock_t *pub = zsock_new(ZMQ_PUB);
    // Unbounded queue: the reference is what the transport carries when no
    // value is dropped.
    zsock_set_sndhwm(pub, 0);
    zsock_connect(pub, "%s", subEndpoint);
    orv_agent_set_name("src");
    orv_output_create("out", ORV_DATA_T, nullptr, 0);
    orv_input_create("start", ORV_INTEGER_T, nullptr, 0);
    orv_observe_input("start", s_onStart, nullptr);
    if (orv_start_with_device("lo", port) != ORV_SUCCESS)
        return 1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!s_go && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!s_go)
        return 1;
    for (uint32_t round = 0; round <= s_rounds; ++round) {
        s_send(s_latencyPhase(round, false), s_latencyPerRound, true, nullptr, 50);
        s_send(s_latencyPhase(round, true), s_latencyPerRound, true, pub, 50);
    }
    for (uint32_t round = 0; round <= s_rounds; ++round) {
        s_send(s_burstPhase(round, false), burst, false, nullptr);
        s_send(s_burstPhase(round, true), burst, false, pub);
    }
    orv_stop();
    zsock_destroy(&pub);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && !strcmp(argv[1], "--child"))
        return s_child(unsigned(atoi(argv[2])), argv[3], atoi(argv[4]));
    const int burst = argc > 1 ? std::max(10, atoi(argv[1])) : 100000;
    return s_parent(argv[0], burst);
}
