// A peer of the bus driven line by line on stdin, reporting on stdout, so that
// tests can run several peers as separate processes.
//
// Binary frames travel as hex, "-" standing for an empty frame. Commands:
//   header K V | security CERT DIR | broker_add EP | broker_add_secure EP CERT
//   broker_serve EP
//   start DEVICE PORT | start_brokers EP | stop | quit
//   join CH | leave CH | election NAME | shout CH F... | whisper PEER F...
//   timer MS TIMES | timer_stop ID | log_stream 0|1 | log LEVEL TEXT
//   echo 0|1   (whisper every received whisper back to its sender)
//   stall MS   (a callback that keeps the library's thread busy for MS)
//   slow MS    (each whisper received takes MS more in its callback)
//   log_file PATH | max_size BYTES
//   sequence PEER COUNT MS   (from a thread of its own, whispers "seq" and
//                             0..COUNT-1 to PEER, one every MS; then prints
//                             "SEQ_DONE accepted refused")
//   lost       (prints "RC lost N": whispers accepted and then lost)
//   inputs PREFIX COUNT STATE   (a burst of definition and mapping changes:
//                                inputs PREFIX0.. each mapped to agent
//                                "source", output of the same name; then the
//                                agent's state becomes STATE)
//   observe    (installs the observers, when started with --unobserved)
//   call AGENT SERVICE   (calls the service without arguments)
// Reports: "EVENT type peer name channel|- nframes F...", "HEADER peer K hex(V)",
// "AGENT_EVENT code hex(election)", "FORCED_STOP", "TIMER id", "RC command rc".
// Started with --unobserved, it watches nothing of the bus (no EVENT lines)
// until "observe": a process that only answers, as most agents are.
#include <orvalink.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::mutex s_outMutex;
std::atomic<bool> s_echo{false};
std::atomic<size_t> s_stallMs{0};
std::atomic<size_t> s_slowMs{0};

void s_print(const std::string &line)
{
    std::lock_guard lock(s_outMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string s_hex(const void *data, size_t size)
{
    if (size == 0)
        return "-";
    static const char digits[] = "0123456789abcdef";
    std::string text;
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < size; ++i) {
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0xF]);
    }
    return text;
}

int s_nibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// Digit by digit, without a string and a conversion per byte: a frame of
// megabytes costs the peer a fraction of the time.
std::string s_unhex(const std::string &hex)
{
    std::string bytes;
    if (hex == "-")
        return bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(char(s_nibble(hex[i]) << 4 | s_nibble(hex[i + 1])));
    return bytes;
}

void s_onChannel(const char *event, const char *peer, const char *name, const char *address, const char *channel,
                 zhash_t *headers, zmsg_t *msg, void *)
{
    std::ostringstream line;
    line << "EVENT " << event << ' ' << peer << ' ' << name << ' ' << (channel ? channel : "-") << ' '
         << (msg ? zmsg_size(msg) : 0);
    if (msg) {
        for (zframe_t *frame = zmsg_first(msg); frame; frame = zmsg_next(msg))
            line << ' ' << s_hex(zframe_data(frame), zframe_size(frame));
    }
    if (headers) {
        for (const char *value = static_cast<const char *>(zhash_first(headers)); value;
             value = static_cast<const char *>(zhash_next(headers)))
            s_print(std::string("HEADER ") + peer + ' ' + zhash_cursor(headers) + ' ' + s_hex(value, strlen(value)));
    }
    s_print(line.str());
    if (s_slowMs > 0 && std::strcmp(event, "WHISPER") == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(s_slowMs.load()));
    if (s_echo && msg && std::strcmp(event, "WHISPER") == 0) {
        zmsg_t *copy = zmsg_dup(msg);
        orv_channel_whisper_zmsg(peer, &copy);
    }
}

void s_onAgentEvent(orv_agent_event_t event, const char *, const char *, void *eventData, void *)
{
    if (event == ORV_AGENT_WON_ELECTION || event == ORV_AGENT_LOST_ELECTION) {
        const char *election = static_cast<const char *>(eventData);
        s_print("AGENT_EVENT " + std::to_string(int(event)) + ' ' + s_hex(election, strlen(election)));
    }
}

void s_onForcedStop(void *)
{
    s_print("FORCED_STOP");
}

void s_onTimer(int id, void *)
{
    s_print("TIMER " + std::to_string(id));
}

// A slow service, as far as the bus can tell.
void s_onStall(int, void *)
{
    s_print("STALL_BEGIN");
    std::this_thread::sleep_for(std::chrono::milliseconds(s_stallMs.load()));
    s_print("STALL_END");
}

zmsg_t *s_frames(std::istringstream &in)
{
    zmsg_t *msg = zmsg_new();
    std::string hex;
    while (in >> hex) {
        const std::string bytes = s_unhex(hex);
        zmsg_addmem(msg, bytes.data(), bytes.size());
    }
    return msg;
}

void s_rc(const std::string &command, int rc)
{
    s_print("RC " + command + ' ' + std::to_string(rc));
}

void s_sequence(std::string peer, int count, int intervalMs)
{
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        zmsg_t *msg = zmsg_new();
        zmsg_addstr(msg, "seq");
        zmsg_addstr(msg, std::to_string(i).c_str());
        if (orv_channel_whisper_zmsg(peer.c_str(), &msg) == 0)
            ++accepted;
        else
            ++refused;
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    }
    s_print("SEQ_DONE " + std::to_string(accepted) + ' ' + std::to_string(refused));
}

} // namespace

void s_observe()
{
    orv_observe_channels(s_onChannel, nullptr);
    orv_observe_agent_events(s_onAgentEvent, nullptr);
}

int main(int argc, char **argv)
{
    // Peers see the main agent's name as this peer's name.
    orv_agent_set_name("orvbus_testpeer");
    if (argc < 2 || std::strcmp(argv[1], "--unobserved") != 0)
        s_observe();
    orv_observe_forced_stop(s_onForcedStop, nullptr);
    s_print("READY");
    std::thread sequenceThread;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "header") {
            std::string key, value;
            in >> key >> value;
            s_rc(command, orv_peer_add_header(key.c_str(), value.c_str()));
        } else if (command == "call") {
            std::string agent, service;
            in >> agent >> service;
            s_rc(command, orv_service_call(agent.c_str(), service.c_str(), nullptr, nullptr));
        } else if (command == "observe") {
            s_observe();
            s_rc(command, 0);
        } else if (command == "security") {
            std::string cert, dir;
            in >> cert >> dir;
            s_rc(command, orv_enable_security(cert.c_str(), dir.c_str()));
        } else if (command == "broker_add") {
            std::string endpoint;
            in >> endpoint;
            s_rc(command, orv_broker_add(endpoint.c_str()));
        } else if (command == "broker_add_secure") {
            std::string endpoint, cert;
            in >> endpoint >> cert;
            s_rc(command, orv_broker_add_secure(endpoint.c_str(), cert.c_str()));
        } else if (command == "broker_serve") {
            std::string endpoint;
            in >> endpoint;
            orv_broker_enable_with_endpoint(endpoint.c_str());
            s_rc(command, 0);
        } else if (command == "start") {
            std::string device;
            unsigned int port = 0;
            in >> device >> port;
            s_rc(command, orv_start_with_device(device.c_str(), port));
        } else if (command == "start_brokers") {
            std::string endpoint;
            in >> endpoint;
            s_rc(command, orv_start_with_brokers(endpoint.c_str()));
        } else if (command == "stop") {
            s_rc(command, orv_stop());
        } else if (command == "quit") {
            break;
        } else if (command == "join" || command == "leave" || command == "election") {
            std::string hex;
            in >> hex;
            const std::string name = s_unhex(hex);
            if (command == "join")
                s_rc(command, orv_channel_join(name.c_str()));
            else if (command == "leave")
                s_rc(command, orv_channel_leave(name.c_str()));
            else
                s_rc(command, orv_election_join(name.c_str()));
        } else if (command == "shout" || command == "whisper") {
            std::string target;
            in >> target;
            if (command == "shout")
                target = s_unhex(target);
            zmsg_t *msg = s_frames(in);
            const int rc = command == "shout" ? orv_channel_shout_zmsg(target.c_str(), &msg)
                                              : orv_channel_whisper_zmsg(target.c_str(), &msg);
            zmsg_destroy(&msg);
            s_rc(command, rc);
        } else if (command == "timer") {
            size_t ms = 0, times = 0;
            in >> ms >> times;
            s_rc(command, orv_timer_start(ms, times, s_onTimer, nullptr));
        } else if (command == "timer_stop") {
            int id = 0;
            in >> id;
            orv_timer_stop(id);
            s_rc(command, 0);
        } else if (command == "log_stream") {
            int on = 0;
            in >> on;
            orv_log_set_stream(on != 0);
            s_rc(command, 0);
        } else if (command == "log") {
            int level = 0;
            std::string text;
            in >> level;
            std::getline(in >> std::ws, text);
            orv_log(orv_log_level_t(level), "testpeer", "%s", text.c_str());
            s_rc(command, 0);
        } else if (command == "stall") {
            size_t ms = 0;
            in >> ms;
            s_stallMs = ms;
            s_rc(command, orv_timer_start(1, 1, s_onStall, nullptr) > 0 ? 0 : -1);
        } else if (command == "slow") {
            size_t ms = 0;
            in >> ms;
            s_slowMs = ms;
            s_rc(command, 0);
        } else if (command == "log_file") {
            std::string path;
            in >> path;
            orv_log_set_file(true, path.c_str());
            s_rc(command, 0);
        } else if (command == "max_size") {
            size_t bytes = 0;
            in >> bytes;
            orv_set_max_message_size(bytes);
            s_rc(command, 0);
        } else if (command == "sequence") {
            std::string peer;
            int count = 0, intervalMs = 0;
            in >> peer >> count >> intervalMs;
            if (sequenceThread.joinable())
                sequenceThread.join();
            sequenceThread = std::thread(s_sequence, peer, count, intervalMs);
            s_rc(command, 0);
        } else if (command == "lost") {
            s_rc(command, int(orv_channel_lost_count()));
        } else if (command == "inputs") {
            std::string prefix, state;
            int count = 0;
            in >> prefix >> count >> state;
            int rc = 0;
            for (int i = 0; i < count; ++i) {
                const std::string name = prefix + std::to_string(i);
                if (orv_input_create(name.c_str(), ORV_INTEGER_T, nullptr, 0) != ORV_SUCCESS
                    || orv_mapping_add(name.c_str(), "source", name.c_str()) != ORV_SUCCESS)
                    rc = -1;
            }
            orv_agent_set_state(state.c_str());
            s_rc(command, rc);
        } else if (command == "echo") {
            int on = 0;
            in >> on;
            s_echo = on != 0;
            s_rc(command, 0);
        } else if (!command.empty()) {
            s_rc(command, -1);
        }
    }
    if (sequenceThread.joinable())
        sequenceThread.join();
    orv_stop();
    return 0;
}
