// orvlauncher: runs, on its host, the agent command lines that editors ask
// for ("RUN" whispers). Peers see it through the header "isLauncher" = "1".
//
// What it runs is a program with its arguments, started directly (never
// through a shell, so a command line cannot chain or redirect commands) in a
// session of its own so that it outlives the launcher. Only peers that entered
// as editors (header "isTarnel" = "1") are obeyed; with security on, only
// admitted peers reach the launcher at all. Without security anyone on the
// network can declare that header: the launcher says so when it starts, and
// --allowedPrograms limits what it runs to the programs listed in a file.
#include "commandline.h"
#include "shared/agentprocess.h"

#include <orvalink.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// Peers that entered as editors; touched on the library thread only.
std::set<std::string> s_editors;
// With --allowedPrograms: the only programs run (set before starting).
bool s_restricted = false;
std::set<std::string> s_allowedPrograms;

constexpr int s_allowedProgramsOption = 'a';

void s_usage(const char *program)
{
    std::printf("Usage: %s [--device DEVICE] [--port PORT] [--name NAME] [--verbose]\n"
                "          [--orvCert FILE --publicCerts FOLDER] [--allowedPrograms FILE]\n"
                "\n"
                "Runs the command lines that editors (peers with the header isTarnel=1) send\n"
                "in RUN whispers. Without bus security (--orvCert) any peer on the network can\n"
                "declare that header, so anyone on the network can start any program on this\n"
                "machine; a warning says so at start.\n"
                "\n"
                "  --allowedPrograms FILE  run only the programs whose paths FILE lists, one\n"
                "                          per line (blank lines and lines starting with #\n"
                "                          are skipped); the program of a command line must\n"
                "                          be written exactly as listed, any other is refused\n"
                "                          and the refusal logged\n",
                program);
}

// One path per line; false when the file cannot be read.
bool s_loadAllowedPrograms(const std::string &path)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line)) {
        const size_t begin = line.find_first_not_of(" \t\r");
        if (begin == std::string::npos || line[begin] == '#')
            continue;
        const size_t end = line.find_last_not_of(" \t\r");
        s_allowedPrograms.insert(line.substr(begin, end - begin + 1));
    }
    s_restricted = true;
    return true;
}

void s_run(const std::string &peerId, const std::string &commandLine)
{
    const std::vector<std::string> args = orv::splitCommandLine(commandLine);
    if (args.empty()) {
        orv_log(ORV_LOG_WARN, "run", "empty command line from peer %s", peerId.c_str());
        return;
    }
    if (s_restricted && !s_allowedPrograms.count(args[0])) {
        orv_log(ORV_LOG_WARN, "run", "refused to run %s for peer %s: the program is not in the allowed programs",
                args[0].c_str(), peerId.c_str());
        return;
    }
    std::vector<char *> argv;
    for (const auto &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A session of its own: the agent is not tied to the launcher's terminal
    // or lifetime. Signals the launcher handles go back to their defaults.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGCHLD);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (error) {
        orv_log(ORV_LOG_ERROR, "run", "could not start %s (asked by peer %s): %s", args[0].c_str(), peerId.c_str(),
                std::strerror(error));
        return;
    }
    std::string shown;
    for (size_t i = 1; i < args.size(); ++i)
        shown += " [" + args[i] + "]";
    orv_log(ORV_LOG_INFO, "run", "started %s%s as process %d (asked by peer %s)", args[0].c_str(), shown.c_str(),
            int(pid), peerId.c_str());
}

void s_onBusEvent(const char *event, const char *peerId, const char *peerName, const char *, const char *,
                  zhash_t *headers, zmsg_t *msg, void *)
{
    if (std::strcmp(event, "ENTER") == 0) {
        const char *isTarnel = headers ? static_cast<const char *>(zhash_lookup(headers, "isTarnel")) : nullptr;
        if (isTarnel && std::strcmp(isTarnel, "1") == 0)
            s_editors.insert(peerId);
        return;
    }
    if (std::strcmp(event, "EXIT") == 0) {
        s_editors.erase(peerId);
        return;
    }
    if (std::strcmp(event, "WHISPER") != 0 || !msg || zmsg_size(msg) < 2)
        return;
    zframe_t *type = zmsg_first(msg);
    if (!zframe_streq(type, "RUN"))
        return;
    zframe_t *line = zmsg_next(msg);
    const std::string commandLine(reinterpret_cast<const char *>(zframe_data(line)), zframe_size(line));
    if (!s_editors.count(peerId)) {
        orv_log(ORV_LOG_WARN, "run", "refused to run a command line for peer %s (%s): it is not an editor", peerId,
                peerName);
        return;
    }
    s_run(peerId, commandLine);
}

} // namespace

int main(int argc, char **argv)
{
    orv::process::Options options;
    options.name = "orvlauncher";
    std::string allowedProgramsFile;
    const std::vector<option> extra = {{"allowedPrograms", required_argument, nullptr, s_allowedProgramsOption}};
    const auto onExtra = [&](int, const char *value) { allowedProgramsFile = value ? value : ""; };
    switch (orv::process::parseOptions(argc, argv, options, extra, onExtra)) {
    case orv::process::ParseResult::Run: break;
    case orv::process::ParseResult::Help: s_usage(argv[0]); return 0;
    case orv::process::ParseResult::Error: s_usage(argv[0]); return 1;
    }
    if (options.port == 0 || options.port > 65535) {
        s_usage(argv[0]);
        return 1;
    }
    if (!allowedProgramsFile.empty() && !s_loadAllowedPrograms(allowedProgramsFile)) {
        std::fprintf(stderr, "cannot read the allowed programs from %s\n", allowedProgramsFile.c_str());
        return 1;
    }
    if (options.certificate.empty()) {
        std::fprintf(stderr, "warning: without bus security, anyone on the network can start %s on this machine "
                             "through this launcher (turn security on with --orvCert and --publicCerts%s)\n",
                     s_restricted ? "the allowed programs" : "any program",
                     s_restricted ? "" : ", or limit what it runs with --allowedPrograms");
    }

    orv_set_command_line_from_args(argc, const_cast<const char **>(argv));
    orv_agent_set_name(options.name.c_str());
    orv_log_set_console(options.verbose);
    orv_peer_add_header("isLauncher", "1");
    // The class of the framework's own network agent: editors keep it out of
    // the agents they show.
    orv_definition_load_str(R"({"definition":{"package":"orvalink::network","class":"Orv"}})");
    orv_observe_channels(s_onBusEvent, nullptr);
    if (!orv::process::start(options.device, options.port, options.certificate, options.publicCertificates))
        return 1;
    orv::process::stopOnSignals();
    // The agents started are in sessions of their own; nothing to wait for.
    std::signal(SIGCHLD, SIG_IGN);
    return orv::process::runUntilStopped();
}
