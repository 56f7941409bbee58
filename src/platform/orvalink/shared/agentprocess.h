// Start-up and main loop shared by the bus's stand-alone programs
// (orvlauncher, orvtestagent): each sets its agent up, then calls these.
#ifndef ORVALINK_AGENTPROCESS_H
#define ORVALINK_AGENTPROCESS_H

#include <functional>
#include <string>
#include <vector>

#include <getopt.h>

namespace orv::process {

// The options every one of these programs takes: --device, --port, --name,
// --verbose, --orvCert, --publicCerts and --help.
struct Options
{
    std::string device = "lo";
    unsigned int port = 5670;
    std::string name;
    bool verbose = false;
    std::string certificate;
    std::string publicCertificates;
};

enum class ParseResult { Run, Help, Error };

// Reads the command line into @p options, a program's own long options
// (@p extra, whose values differ from the letters "dpnvckh") going to
// @p onExtra with their argument. Stops at --help (Help) or at the first
// option it does not know (Error); values are not checked.
ParseResult parseOptions(int argc, char **argv, Options &options, const std::vector<option> &extra = {},
                         const std::function<void(int, const char *)> &onExtra = {});

// Turns security on when @p certificate is not empty (with the admitted
// peers' public certificates in @p publicCertificates, if any), then starts
// the agent on @p device and @p port. On failure, says why on stderr and
// returns false.
bool start(const std::string &device, unsigned int port, const std::string &certificate,
           const std::string &publicCertificates);

// SIGINT and SIGTERM end runUntilStopped().
void stopOnSignals();

// Waits until the library reports "LOOP_STOPPED" (a peer's STOP_PEER, a fatal
// error) or a signal of stopOnSignals() arrives, then stops the agent.
// Returns the program's exit code (0).
int runUntilStopped();

} // namespace orv::process

#endif // ORVALINK_AGENTPROCESS_H
