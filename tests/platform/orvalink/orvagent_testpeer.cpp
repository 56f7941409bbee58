// A peer that is not an editor: it waits for a launcher on the loopback bus,
// asks it to run a command line, and leaves. Used to check that launchers
// obey editors only.
//
// Usage: orvagent_testpeer PORT COMMAND_LINE
#include <orvalink.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::mutex s_mutex;
std::string s_launcher;

void s_onBus(const char *event, const char *peerId, const char *, const char *, const char *, zhash_t *headers,
             zmsg_t *, void *)
{
    if (strcmp(event, "ENTER") || !headers)
        return;
    const char *isLauncher = static_cast<const char *>(zhash_lookup(headers, "isLauncher"));
    if (isLauncher && !strcmp(isLauncher, "1")) {
        std::lock_guard l(s_mutex);
        s_launcher = peerId;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 1;
    orv_agent_set_name("not_an_editor");
    orv_observe_channels(s_onBus, nullptr);
    if (orv_start_with_device("lo", unsigned(atoi(argv[1]))) != ORV_SUCCESS)
        return 1;
    std::string launcher;
    for (int i = 0; i < 300 && launcher.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::lock_guard l(s_mutex);
        launcher = s_launcher;
    }
    if (launcher.empty()) {
        orv_stop();
        return 2;
    }
    zmsg_t *msg = zmsg_new();
    zmsg_addstr(msg, "RUN");
    zmsg_addstr(msg, argv[2]);
    const int rc = orv_channel_whisper_zmsg(launcher.c_str(), &msg);
    zmsg_destroy(&msg);
    // Give the whisper time to leave before the peer does.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    orv_stop();
    return rc == ORV_SUCCESS ? 0 : 3;
}
