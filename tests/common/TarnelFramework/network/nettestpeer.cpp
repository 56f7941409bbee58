// A bus peer for the editor's network tests, driven line by line on stdin and
// reporting on stdout. It starts on "lo" and, with --tarnel, enters as another
// editor (header "isTarnel" = "1"). It is a member of the editors'
// coordination channel "\o/ Orvalink-Tarnels", joined as a channel: it never
// gets a result of its own, but the editors count it among the members of
// their election (the oldest member leads). Started with --no-coordination it
// stays out of the channel, and of their election; it can still shout there.
//   Reports: "READY <own agent uuid>", "ENTER <peer name> <peer id>",
//            "AGENT <agent name> <agent uuid>" (definitions received),
//            "RC <command> <result>",
//            "WHISPER <peer id> x<frame>..." and
//            "SHOUT <peer id> x<channel> x<frame>..." for every message
//            received, each frame as "x" followed by its bytes in lower-case
//            hexadecimal (an empty frame is a lone "x").
//   Commands: "stop_peer <peer id>"  whisper "STOP_PEER" to that peer
//             "import <agent> <name> <json...>"  call its "importSystem"
//             "shout <frame>..."  shout the frames ("-" for an empty one) on
//                                 the coordination channel
//             "quit"
#include <orvalink.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

namespace {

std::mutex s_nettestpeerOutMutex;

void s_nettestpeerPrint(const std::string& line)
{
    const std::lock_guard lock(s_nettestpeerOutMutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string s_nettestpeerFrame(zmsg_t* msg, size_t index)
{
    size_t i = 0;
    for (zframe_t* frame = zmsg_first(msg); frame; frame = zmsg_next(msg), ++i) {
        if (i == index)
            return std::string(reinterpret_cast<const char*>(zframe_data(frame)), zframe_size(frame));
    }
    return std::string();
}

std::string s_nettestpeerHex(const char* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex = "x";
    for (size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0f];
    }
    return hex;
}

std::string s_nettestpeerFrames(zmsg_t* msg)
{
    std::string frames;
    for (zframe_t* frame = zmsg_first(msg); frame; frame = zmsg_next(msg))
        frames += ' ' + s_nettestpeerHex(reinterpret_cast<const char*>(zframe_data(frame)), zframe_size(frame));
    return frames;
}

void s_nettestpeerOnBus(const char* event, const char* peerId, const char* peerName, const char*, const char* channel,
                        zhash_t*, zmsg_t* msg, void*)
{
    if (std::strcmp(event, "WHISPER") == 0 && msg)
        s_nettestpeerPrint(std::string("WHISPER ") + peerId + s_nettestpeerFrames(msg));
    else if (std::strcmp(event, "SHOUT") == 0 && msg && channel)
        s_nettestpeerPrint(std::string("SHOUT ") + peerId + ' ' + s_nettestpeerHex(channel, std::strlen(channel))
                           + s_nettestpeerFrames(msg));

    if (std::strcmp(event, "ENTER") == 0) {
        s_nettestpeerPrint(std::string("ENTER ") + peerName + ' ' + peerId);
    } else if (std::strcmp(event, "WHISPER") == 0 && msg && s_nettestpeerFrame(msg, 0) == "EXTERNAL_DEFINITION#") {
        s_nettestpeerPrint("AGENT " + s_nettestpeerFrame(msg, 3) + ' ' + s_nettestpeerFrame(msg, 2));
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::string name = "nettestpeer";
    unsigned int port = 0;
    bool tarnel = false;
    bool coordination = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            port = unsigned(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--name") == 0 && i + 1 < argc)
            name = argv[++i];
        else if (std::strcmp(argv[i], "--tarnel") == 0)
            tarnel = true;
        else if (std::strcmp(argv[i], "--no-coordination") == 0)
            coordination = false;
    }
    if (port == 0) {
        std::fprintf(stderr, "usage: %s --port PORT [--name NAME] [--tarnel]\n", argv[0]);
        return 1;
    }

    orv_set_command_line_from_args(argc, const_cast<const char**>(argv));
    orv_agent_set_name(name.c_str());
    if (coordination)
        orv_channel_join("\\o/ Orvalink-Tarnels");
    if (tarnel)
        orv_peer_add_header("isTarnel", "1");
    orv_observe_channels(s_nettestpeerOnBus, nullptr);
    if (orv_start_with_device("lo", port) != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot start on lo:%u\n", port);
        return 1;
    }
    char* uuid = orv_agent_uuid();
    s_nettestpeerPrint(std::string("READY ") + uuid);
    std::free(uuid);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "stop_peer") {
            std::string peer;
            in >> peer;
            zmsg_t* msg = zmsg_new();
            zmsg_addstr(msg, "STOP_PEER");
            const int rc = orv_channel_whisper_zmsg(peer.c_str(), &msg);
            s_nettestpeerPrint("RC stop_peer " + std::to_string(rc));
        } else if (command == "import") {
            std::string agent, systemName, json;
            in >> agent >> systemName;
            std::getline(in >> std::ws, json);
            orv_service_arg_t* list = nullptr;
            orv_service_args_add_string(&list, systemName.c_str());
            orv_service_args_add_string(&list, json.c_str());
            const int rc = orv_service_call(agent.c_str(), "importSystem", &list, nullptr);
            s_nettestpeerPrint("RC import " + std::to_string(rc));
        } else if (command == "shout") {
            zmsg_t* msg = zmsg_new();
            std::string frame;
            while (in >> frame)
                zmsg_addstr(msg, frame == "-" ? "" : frame.c_str());
            const int rc = orv_channel_shout_zmsg("\\o/ Orvalink-Tarnels", &msg);
            s_nettestpeerPrint("RC shout " + std::to_string(rc));
        } else if (command == "quit") {
            break;
        }
    }
    orv_stop();
    return 0;
}
