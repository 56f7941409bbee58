// bench_scale: many agents on one bus. For each N it starts N orvtestagent
// processes on the loopback device, this process being one more peer that
// observes, and prints:
// - the time until the observer has received every agent's definition,
//   beside the time the machine takes to start and reap N processes of the
//   same program that exit at once (measured in the same run: the part of
//   the figure that is process start-up, not the bus), and the CPU time the
//   agents had used by then (the work itself, which other load on a shared
//   machine does not change, unlike the time);
// - the CPU the N agents use together while the bus is idle, over 10 s;
// - the observer's memory per agent.
// Goals: 200 agents discovered in at most 2 s (also on 2 cores) with at most
// 4 s of the agents' CPU, their idle CPU at most 0.5 of one core in total,
// the observer's memory linear in N.
//
// Usage: bench_scale [--discovery | --mappings] [N...]   (default 50 100 200)
//   --discovery  one line per N with the discovery time and the agents' CPU
//                until then, beside the reference (the N processes started
//                and reaped), nothing else (for rounds that compare builds)
//   --mappings   one agent, N MAP commands sent to it one by one: the time
//                until its announced mapping holds all N, and the bytes of
//                its announcements (goal: both linear in N)
#include "orvtestports.h"

#include <orvalink.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

std::mutex s_mutex;
std::set<std::string> s_defined; // agent names whose definition arrived
std::set<std::string> s_entered; // peer names that ENTERed (an agent's process carries its name)
// --mappings: the first agent's peer and uuid, and what its mapping
// announcements cost.
std::string s_firstPeer;
std::string s_firstUuid;
size_t s_mappingBytes = 0;
size_t s_mappingDocuments = 0;
size_t s_lastMappingCount = 0;
std::vector<double> s_arrivals;   // seconds after the launch of the first agent, in order
std::chrono::steady_clock::time_point s_launch;

double s_seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void s_onBus(const char *event, const char *peerId, const char *peerName, const char *, const char *, zhash_t *,
             zmsg_t *msg, void *)
{
    if (strcmp(event, "ENTER") == 0 && peerName) {
        std::lock_guard l(s_mutex);
        s_entered.insert(peerName);
        return;
    }
    if (strcmp(event, "WHISPER") || !msg || zmsg_size(msg) < 3)
        return;
    zframe_t *type = zmsg_first(msg);
    if (zframe_streq(type, "EXTERNAL_MAPPING#")) {
        zframe_t *document = zmsg_next(msg);
        const std::string text(reinterpret_cast<const char *>(zframe_data(document)), zframe_size(document));
        size_t count = 0;
        for (size_t at = text.find("\"toOutput\""); at != std::string::npos; at = text.find("\"toOutput\"", at + 1))
            ++count;
        std::lock_guard l(s_mutex);
        s_mappingBytes += text.size();
        ++s_mappingDocuments;
        s_lastMappingCount = count;
        return;
    }
    if (!zframe_streq(type, "EXTERNAL_DEFINITION#") || zmsg_size(msg) < 4)
        return;
    zframe_t *uuid = zmsg_next(msg);
    uuid = zmsg_next(msg);
    zframe_t *name = zmsg_next(msg);
    std::lock_guard l(s_mutex);
    if (s_firstPeer.empty() && zframe_streq(name, "agent0")) {
        s_firstPeer = peerId;
        s_firstUuid.assign(reinterpret_cast<const char *>(zframe_data(uuid)), zframe_size(uuid));
    }
    if (s_defined.insert(std::string(reinterpret_cast<const char *>(zframe_data(name)), zframe_size(name))).second)
        s_arrivals.push_back(s_seconds(s_launch));
}

pid_t s_spawn(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const auto &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Calls fn with the folder of each thread of a process (/proc/PID/task/TID).
template <typename Fn>
void s_forEachThread(pid_t pid, Fn fn)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] != '.')
            fn(tasks + "/" + entry->d_name);
    }
    closedir(dir);
}

// CPU time of all the threads of a process, in seconds, to the nanosecond
// (the scheduler's own count: /proc/PID/stat rounds each process down to a
// clock tick, which for hundreds of short-lived agents hides a second).
double s_schedSeconds(pid_t pid)
{
    double total = 0;
    s_forEachThread(pid, [&total](const std::string &thread) {
        std::ifstream file(thread + "/schedstat");
        double ns = 0;
        if (file >> ns)
            total += ns / 1e9;
    });
    return total;
}

// CPU time of a process, in seconds (0 when it is gone); *systemPart gets
// the kernel's share of it, as the process's user and system times split it.
double s_cpuSeconds(pid_t pid, double *systemPart = nullptr)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    // Fields after the command: state is the 3rd field; utime and stime are
    // the 14th and 15th.
    std::vector<std::string> fields;
    size_t start = close + 2;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        fields.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (fields.size() < 13)
        return 0;
    const double user = std::atof(fields[11].c_str());
    const double system = std::atof(fields[12].c_str());
    const double total = s_schedSeconds(pid);
    if (systemPart && user + system > 0)
        *systemPart += total * system / (user + system);
    return total;
}

// Context switches of all the threads of a process (each one a thread put
// to sleep or woken up: what the many small messages of discovery cost the
// kernel most).
long s_contextSwitches(pid_t pid)
{
    long total = 0;
    s_forEachThread(pid, [&total](const std::string &thread) {
        std::ifstream file(thread + "/status");
        std::string line;
        while (std::getline(file, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::atol(line.c_str() + line.find(':') + 1);
        }
    });
    return total;
}

long s_residentKb()
{
    std::ifstream file("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    file >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

std::string s_loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    file >> one;
    return one;
}

// Cores of the machine busy over half a second (what others run on a shared
// machine: the load average also counts this benchmark's own last round).
double s_busyCores()
{
    auto sample = [](long long *busy, long long *all) {
        std::ifstream file("/proc/stat");
        std::string cpu;
        file >> cpu;
        long long value = 0;
        *busy = *all = 0;
        for (int field = 0; field < 8 && file >> value; ++field) {
            *all += value;
            if (field != 3 && field != 4) // idle, iowait
                *busy += value;
        }
    };
    long long busy0, all0, busy1, all1;
    sample(&busy0, &all0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sample(&busy1, &all1);
    return all1 > all0 ? double(busy1 - busy0) / double(all1 - all0) * double(sysconf(_SC_NPROCESSORS_ONLN)) : 0;
}

void s_stopAll(std::vector<pid_t> &pids)
{
    for (pid_t pid : pids)
        kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (pid_t pid : pids) {
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    pids.clear();
}

double s_childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Start and reap N processes of the same program that exit at once: the
// time, and their CPU time in *cpu.
double s_referenceStart(const std::string &agent, int n, double *cpu = nullptr)
{
    const double cpuBefore = s_childrenCpuSeconds();
    const auto begin = std::chrono::steady_clock::now();
    std::vector<pid_t> pids;
    for (int i = 0; i < n; ++i)
        pids.push_back(s_spawn({agent, "--help"}));
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    const double seconds = s_seconds(begin);
    if (cpu)
        *cpu = s_childrenCpuSeconds() - cpuBefore;
    return seconds;
}

// Why agents' definitions are missing: each missing agent's process is gone
// (and how it ended), never met us (no ENTER), or met us and sent no
// definition.
void s_reportMissing(const std::vector<pid_t> &pids, int n, size_t defined)
{
    std::printf("  only %zu of %d definitions received within 120 s; missing:\n", defined, n);
    std::lock_guard l(s_mutex);
    for (int i = 0; i < n; ++i) {
        const std::string name = "agent" + std::to_string(i);
        if (s_defined.count(name))
            continue;
        std::string why;
        int status = 0;
        const pid_t pid = pids[size_t(i)];
        if (pid <= 0)
            why = "not started (spawn failed)";
        else if (waitpid(pid, &status, WNOHANG) == pid)
            why = WIFSIGNALED(status) ? "not running: killed by signal " + std::to_string(WTERMSIG(status))
                                      : "not running: exited with " + std::to_string(WEXITSTATUS(status));
        else if (!s_entered.count(name))
            why = "running, never greeted us (no ENTER)";
        else
            why = "greeted us (ENTER), no definition came";
        std::printf("    %s (pid %d): %s\n", name.c_str(), int(pid), why.c_str());
    }
}

bool s_runOnce(const std::string &agent, const std::string &definition, int n, bool discoveryOnly)
{
    const unsigned int port = orvtest::freeUdpPort();
    {
        std::lock_guard l(s_mutex);
        s_defined.clear();
        s_entered.clear();
        s_arrivals.clear();
    }
    const std::string load = s_loadAverage();
    const double busyBefore = s_busyCores();
    const long memoryBefore = s_residentKb();
    if (orv_start_with_device("lo", port) != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot start on lo\n");
        return false;
    }
    std::vector<pid_t> pids;
    const auto begin = std::chrono::steady_clock::now();
    {
        std::lock_guard l(s_mutex);
        s_launch = begin;
    }
    for (int i = 0; i < n; ++i)
        pids.push_back(s_spawn({agent, "--name", "agent" + std::to_string(i), "--definition", definition,
                                "--device", "lo", "--port", std::to_string(port)}));
    // The clock starts before the first agent is launched: the figure holds
    // the processes' start-up, their discovery of each other and of us, and
    // every definition's way to us.
    double discovery = -1;
    while (s_seconds(begin) < 120) {
        {
            std::lock_guard l(s_mutex);
            if (int(s_defined.size()) >= n) {
                discovery = s_seconds(begin);
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double discoveryCpu = 0;
    double discoverySystem = 0;
    long switches = 0;
    for (pid_t pid : pids) {
        discoveryCpu += s_cpuSeconds(pid, &discoverySystem);
        switches += s_contextSwitches(pid);
    }
    size_t defined;
    std::vector<double> arrivals;
    {
        std::lock_guard l(s_mutex);
        defined = s_defined.size();
        arrivals = s_arrivals;
    }
    // A slow tail (one late pair) shows apart from a slow whole.
    auto after = [&](double share) {
        return arrivals.empty() ? -1.0 : arrivals[std::min(arrivals.size() - 1, size_t(share * arrivals.size()))];
    };
    if (discoveryOnly) {
        // Rounds of discovery alone, for comparing builds in alternation,
        // beside the reference: N processes of the program started and
        // reaped, what the machine takes before any bus work.
        if (discovery < 0)
            s_reportMissing(pids, n, defined);
        s_stopAll(pids);
        orv_stop();
        double referenceCpu = 0;
        const double reference = s_referenceStart(agent, n, &referenceCpu);
        std::printf("N = %d  discovery %.3f s (half %.2f, 90%% %.2f)  agents' CPU %.2f s (kernel %.2f s)  "
                    "%ld context switches  reference: start and reap %.3f s, CPU %.2f s  "
                    "before: load %s, %.1f cores busy\n",
                    n, discovery, after(0.5), after(0.9), discoveryCpu, discoverySystem, switches, reference,
                    referenceCpu, load.c_str(), busyBefore);
        std::fflush(stdout);
        return discovery >= 0;
    }
    const double reference = s_referenceStart(agent, n);

    // Idle: let the start settle, then measure the agents' CPU over 10 s.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::vector<double> before;
    for (pid_t pid : pids)
        before.push_back(s_cpuSeconds(pid));
    const auto idleBegin = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    double used = 0;
    for (size_t i = 0; i < pids.size(); ++i)
        used += std::max(0.0, s_cpuSeconds(pids[i]) - before[i]);
    const double idleCores = used / s_seconds(idleBegin);
    const long memoryAfter = s_residentKb();

    std::printf("N = %d\n", n);
    if (discovery >= 0) {
        std::printf("  every definition received after   %7.2f s   (goal <= 2 s at N = 200)\n", discovery);
        std::printf("  agents' CPU time until then        %7.2f s   (%.2f s of it in the kernel)\n", discoveryCpu,
                    discoverySystem);
        std::printf("  before the start                   load average %s, %.1f of %ld cores busy\n", load.c_str(),
                    busyBefore, sysconf(_SC_NPROCESSORS_ONLN));
        std::printf("  half, 90%% and 99%% of them after    %7.2f s, %.2f s, %.2f s\n", after(0.5), after(0.9),
                    after(0.99));
        std::printf("  agents' context switches until then %6ld\n", switches);
    }
    else
        s_reportMissing(pids, n, defined);
    std::printf("  starting and reaping N processes   %7.2f s   (reference: process start-up alone)\n", reference);
    std::printf("  idle CPU of the N agents           %7.2f cores (goal <= 0.5 at N = 200)\n", idleCores);
    std::printf("  observer memory                    %7.1f KiB per agent (%ld KiB in all)\n",
                double(memoryAfter - memoryBefore) / n, memoryAfter - memoryBefore);
    std::fflush(stdout);
    s_stopAll(pids);
    orv_stop();
    return discovery >= 0;
}

// One agent, then `n` MAP commands sent to it one by one as an editor sends
// them: what its announcements of the mapping cost until the last one holds
// all n. Goal: bytes and time linear in n.
bool s_runMappings(const std::string &agent, const std::string &definition, int n)
{
    const unsigned int port = orvtest::freeUdpPort();
    {
        std::lock_guard l(s_mutex);
        s_defined.clear();
        s_entered.clear();
        s_firstPeer.clear();
        s_firstUuid.clear();
    }
    if (orv_start_with_device("lo", port) != ORV_SUCCESS)
        return false;
    std::vector<pid_t> pids = {s_spawn({agent, "--name", "agent0", "--definition", definition, "--device", "lo",
                                        "--port", std::to_string(port)})};
    std::string peer, uuid;
    const auto begin = std::chrono::steady_clock::now();
    while (peer.empty() && s_seconds(begin) < 30) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard l(s_mutex);
        peer = s_firstPeer;
        uuid = s_firstUuid;
    }
    bool ok = !peer.empty();
    if (ok) {
        // The announcement made when it met us is not counted.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        {
            std::lock_guard l(s_mutex);
            s_mappingBytes = 0;
            s_mappingDocuments = 0;
            s_lastMappingCount = 0;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            zmsg_t *msg = zmsg_new();
            zmsg_addstr(msg, "MAP");
            zmsg_addstr(msg, "i");
            zmsg_addstr(msg, "source");
            zmsg_addstr(msg, ("out" + std::to_string(i)).c_str());
            zmsg_addstr(msg, uuid.c_str());
            orv_channel_whisper_zmsg(peer.c_str(), &msg);
        }
        size_t count = 0;
        while (s_seconds(start) < 120) {
            {
                std::lock_guard l(s_mutex);
                count = s_lastMappingCount;
            }
            if (count >= size_t(n))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double seconds = s_seconds(start);
        std::lock_guard l(s_mutex);
        ok = count >= size_t(n);
        std::printf("N = %5d mappings made one by one: %s after %7.3f s (%6.1f us each), %zu documents, "
                    "%9zu bytes to one observer (%6.1f per mapping)\n",
                    n, ok ? "all announced" : "NOT all announced", seconds, seconds * 1e6 / n, s_mappingDocuments,
                    s_mappingBytes, double(s_mappingBytes) / n);
        std::fflush(stdout);
    }
    s_stopAll(pids);
    orv_stop();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<int> counts;
    bool discoveryOnly = false;
    bool mappings = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--discovery") == 0)
            discoveryOnly = true;
        else if (std::strcmp(argv[i], "--mappings") == 0)
            mappings = true;
        else
            counts.push_back(std::max(1, std::atoi(argv[i])));
    }
    if (counts.empty())
        counts = {50, 100, 200};
    // Each agent holds a connection to every other: raise the open-files limit
    // of this process (the agents inherit it).
    orv_net_raise_sockets_limit();

    char folder[] = "/tmp/bench_scale-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    const std::string definition = std::string(folder) + "/agent.json";
    {
        std::ofstream out(definition);
        out << R"({"definition":{"name":"a","family":"bench","inputs":[{"name":"i","type":"INTEGER"}],)"
               R"("outputs":[{"name":"i","type":"INTEGER"}]}})";
    }
    orv_agent_set_name("observer");
    orv_observe_channels(s_onBus, nullptr);
    bool ok = true;
    for (int n : counts) {
        if (mappings)
            ok = s_runMappings(ORV_TESTAGENT, definition, n) && ok;
        else
            ok = s_runOnce(ORV_TESTAGENT, definition, n, discoveryOnly) && ok;
    }
    std::remove(definition.c_str());
    rmdir(folder);
    return ok ? 0 : 1;
}
