// orvDB: publishes a relational database, reached through an ODBC data
// source, as an Orvalink agent.
#include "commandline.h"
#include "databaseagent.h"
#include "dblog.h"
#include "devicechoice.h"

#include <orvalink.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvdb;

namespace {

void logToOrvalink(int level, const char *function, const char *text)
{
    orv_log(static_cast<orv_log_level_t>(level), function, "%s", text);
}

void outOfMemory()
{
    std::fprintf(stderr, "FATAL ERROR at %s:%u\n", __FILE__, unsigned(__LINE__));
    std::fprintf(stderr, "OUT OF MEMORY (malloc returned NULL)\n");
    std::fflush(stderr);
    std::abort();
}

bool isFile(const std::string &path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string resolveUserPath(const std::string &path)
{
    bool ok = true;
    std::string resolved = CommandLine::expandHome(path, &ok);
    if (!ok)
        orv_log(ORV_LOG_ERROR, "resolveUserPathIn", "could not find path for home directory");
    return resolved;
}

int onLibraryMessage(zloop_t *, zsock_t *reader, void *)
{
    char *message = zstr_recv(reader);
    const bool stopped = message && std::strcmp(message, "LOOP_STOPPED") == 0;
    if (stopped)
        orv_log(ORV_LOG_INFO, "orvalinkSentMessage", "LOOP_STOPPED received from Orvalink");
    zstr_free(&message);
    return stopped ? -1 : 0;
}

void runEventLoop()
{
    zsock_t *pipe = orv_pipe_to_orvalink();
    if (!pipe)
        return;
    zloop_t *loop = zloop_new();
    zloop_reader(loop, pipe, &onLibraryMessage, nullptr);
    // Ends on "LOOP_STOPPED" or on SIGINT/SIGTERM (see orvdbOnStopSignal), so an
    // interrupted agent still saves its open sub-agents.
    zloop_start(loop);
    zloop_destroy(&loop);
}

// The bus library leaves SIGINT and SIGTERM to the program: both end the
// loops below the way CZMQ's own handler would, by raising its interrupted
// flag (which zloop checks when the signal interrupts its poll).
void orvdbOnStopSignal(int)
{
    zsys_interrupted = 1;
}

void orvdbHandleStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = &orvdbOnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a waiting poll returns at once
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void printConsoleHelp()
{
    std::printf("Available commands in the terminal:\n");
    std::printf("\t/quit : quits the agent\n");
    std::printf("\t/help : displays this message\n");
    std::fflush(stdout);
}

// Handles one console line; false when the user asked to quit.
bool handleConsoleLine(char *line)
{
    const size_t length = std::strlen(line);
    if (line[0] != '/' || length <= 2)
        return true;
    static char command[4096];
    static char argument[4096];
    int end = 0;
    int matches = std::sscanf(line, "/%4095s %4095s%n", command, argument, &end);
    std::string rest;
    if (matches == 2 && end > 0 && size_t(end) < length && (line[end] == ' ' || line[end] == '\t')) {
        rest = line + end + 1;
        if (!rest.empty() && rest.back() == '\n')
            rest.pop_back();
        if (!rest.empty() && rest.back() == '\r')
            rest.pop_back();
        if (!rest.empty())
            matches = 3;
    }
    if (matches == 1) {
        if (std::strcmp(command, "quit") == 0)
            return false;
        if (std::strcmp(command, "help") == 0)
            printConsoleHelp();
        else
            std::printf("Received command: %s\n", command);
    } else if (matches == 2) {
        std::printf("Received command: %s + %s\n", command, argument);
    } else if (matches == 3) {
        std::printf("Received command: %s + %s + %s\n", command, argument, rest.c_str());
    } else {
        std::printf("Error: message returned %d matches (%s)\n", matches, line);
    }
    std::fflush(stdout);
    return true;
}

void runConsoleLoop()
{
    printConsoleHelp();
    // Unbuffered, so that poll() sees every line that fgets has not read.
    std::setvbuf(stdin, nullptr, _IONBF, 0);
    char line[4096];
    while (orv_is_started() && !zsys_interrupted) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const int ready = ::poll(&input, 1, 200);
        if (ready <= 0)
            continue;
        if (!std::fgets(line, sizeof line, stdin))
            break; // end of input: nobody can type /quit any more
        if (!handleConsoleLine(line))
            break;
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::set_new_handler(&outOfMemory);

    CommandLine options;
    std::string error;
    switch (CommandLine::parse(argc, argv, options, error)) {
    case CommandLine::Outcome::Help:
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    case CommandLine::Outcome::Error:
        std::fprintf(stderr, "%s\n", error.c_str());
        std::fputs(CommandLine::usage().c_str(), stdout);
        return -1;
    case CommandLine::Outcome::Run:
        break;
    }
    // The secret leaves the process list and never reaches the library's
    // published command line.
    CommandLine::wipePasswordArgument(argc, argv);

    zsys_init();
    // A database link that breaks must give a failed call, never end the
    // program: writes to a closed socket report EPIPE instead of a signal.
    std::signal(SIGPIPE, SIG_IGN);
    setLogSink(&logToOrvalink);
    orv_agent_set_name(options.name.c_str());
    orv_log_set_console(options.verbose);
    orv_log_set_console_level(ORV_LOG_INFO);
    orv_log_set_file(true, nullptr);
    orv_log_set_stream(options.verbose);
    orv_definition_set_version("1.0");
    {
        std::vector<const char *> published;
        for (const std::string &argument : options.publishedArguments)
            published.push_back(argument.c_str());
        orv_set_command_line_from_args(int(published.size()), published.data());
    }
    if (options.passwordOnCommandLine)
        orv_log(ORV_LOG_WARN, "main",
                "a password on the command line can be read by other local users; prefer %s or "
                "the data source",
                PasswordEnvironmentVariable);

    bool secured = false;
    if (!options.certificate.empty()) {
        const std::string certificate = resolveUserPath(options.certificate);
        const std::string publicCertificates = resolveUserPath(options.publicCertificates);
        if (!isFile(certificate)) {
            orv_log(ORV_LOG_ERROR, "main", "Could not find Orvalink certificate file '%s': exiting",
                    certificate.c_str());
            return -1;
        }
        if (orv_enable_security(certificate.c_str(), publicCertificates.c_str()) != ORV_SUCCESS)
            return -1;
        secured = true;
    }

    std::string device = options.device;
    if (device.empty()) {
        int deviceCount = 0;
        int addressCount = 0;
        char **devices = orv_net_devices_list(&deviceCount);
        char **addresses = orv_net_addresses_list(&addressCount);
        std::vector<std::string> deviceNames(devices, devices + deviceCount);
        std::vector<std::string> deviceAddresses(addresses, addresses + addressCount);
        orv_free_net_devices_list(devices, deviceCount);
        orv_free_net_addresses_list(addresses, addressCount);

        const DeviceChoice choice = DeviceChoice::choose(deviceNames, deviceAddresses);
        switch (choice.outcome) {
        case DeviceChoice::Outcome::OnlyOne:
            orv_log(ORV_LOG_INFO, "main",
                    "using %s as default network device (this is the only one available)",
                    choice.device.c_str());
            break;
        case DeviceChoice::Outcome::OnlyNonLoopback:
            orv_log(ORV_LOG_INFO, "main",
                    "using %s as default network device (this is the only one available that is "
                    "not the loopback)",
                    choice.device.c_str());
            break;
        case DeviceChoice::Outcome::None:
            orv_log(ORV_LOG_ERROR, "main", "No network device found: aborting.");
            return 1;
        case DeviceChoice::Outcome::Ambiguous:
            orv_log(ORV_LOG_ERROR, "main",
                    "No network device passed as command line parameter and several are available.");
            std::printf("Please use one of these network devices:\n");
            for (const std::string &name : deviceNames)
                std::printf("\t%s\n", name.c_str());
            std::printf("\n");
            std::fputs(CommandLine::usage().c_str(), stdout);
            return 1;
        }
        device = choice.device;
    }

    DatabaseAgent::declareDefinition();

    const bool rawSqlAllowed = options.allowRawSql || secured;
    DatabaseAgent database(options.name, rawSqlAllowed, options.maxOpen);
    const ConnectionSettings settings{options.dataSource, options.databaseName, options.user,
                                      options.password};
    std::fill(options.password.begin(), options.password.end(), '\0');
    options.password.clear();
    if (!database.open(settings)) {
        orv_log(ORV_LOG_ERROR, "main", "could not open the database: exiting");
        return 1;
    }
    database.observeAndServe();

    if (orv_start_with_device(device.c_str(), unsigned(options.port)) != ORV_SUCCESS) {
        orv_log(ORV_LOG_ERROR, "main", "could not start the agent on device %s and port %d",
                device.c_str(), options.port);
        database.close();
        return 1;
    }

    orvdbHandleStopSignals();
    if (options.interactiveLoop)
        runConsoleLoop();
    else
        runEventLoop();

    // Stopping the bus first ends every callback, so the sub-agents are
    // saved and destroyed while nothing else touches them.
    orv_stop();
    // The list of open sub-agents is what the next start opens again: not
    // saving it is a failure of this run.
    const bool saved = database.close();
    orv_unbind_pipe();
    return saved ? 0 : 1;
}
