#include "agentprocess.h"

#include <orvalink.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

volatile std::sig_atomic_t s_interrupted = 0;

void s_onSignal(int) { s_interrupted = 1; }

} // namespace

namespace orv::process {

ParseResult parseOptions(int argc, char **argv, Options &options, const std::vector<option> &extra,
                         const std::function<void(int, const char *)> &onExtra)
{
    std::vector<option> table = {
        {"device", required_argument, nullptr, 'd'},
        {"port", required_argument, nullptr, 'p'},
        {"name", required_argument, nullptr, 'n'},
        {"verbose", no_argument, nullptr, 'v'},
        {"orvCert", required_argument, nullptr, 'c'},
        {"publicCerts", required_argument, nullptr, 'k'},
        {"help", no_argument, nullptr, 'h'},
    };
    table.insert(table.end(), extra.begin(), extra.end());
    table.push_back({nullptr, 0, nullptr, 0});

    int opt;
    while ((opt = getopt_long(argc, argv, "", table.data(), nullptr)) != -1) {
        switch (opt) {
        case 'd': options.device = optarg; break;
        case 'p': options.port = unsigned(std::strtoul(optarg, nullptr, 10)); break;
        case 'n': options.name = optarg; break;
        case 'v': options.verbose = true; break;
        case 'c': options.certificate = optarg; break;
        case 'k': options.publicCertificates = optarg; break;
        case 'h': return ParseResult::Help;
        default: {
            const bool known = std::any_of(extra.begin(), extra.end(), [opt](const option &o) { return o.val == opt; });
            if (!known || !onExtra)
                return ParseResult::Error;
            onExtra(opt, optarg);
            break;
        }
        }
    }
    return ParseResult::Run;
}

bool start(const std::string &device, unsigned int port, const std::string &certificate,
           const std::string &publicCertificates)
{
    if (!certificate.empty()
        && orv_enable_security(certificate.c_str(), publicCertificates.empty() ? nullptr : publicCertificates.c_str())
               != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot turn security on\n");
        return false;
    }
    if (orv_start_with_device(device.c_str(), port) != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot start on device %s and port %u\n", device.c_str(), port);
        return false;
    }
    return true;
}

void stopOnSignals()
{
    std::signal(SIGINT, s_onSignal);
    std::signal(SIGTERM, s_onSignal);
}

int runUntilStopped()
{
    zsock_t *pipe = orv_pipe_to_orvalink();
    zpoller_t *poller = pipe ? zpoller_new(pipe, nullptr) : nullptr;
    while (!s_interrupted && orv_is_started()) {
        if (!poller || !zpoller_wait(poller, 200))
            continue;
        char *message = zstr_recv(pipe);
        const bool stopped = message && std::strcmp(message, "LOOP_STOPPED") == 0;
        zstr_free(&message);
        if (stopped)
            break;
    }
    zpoller_destroy(&poller);
    orv_unbind_pipe();
    orv_stop();
    return 0;
}

} // namespace orv::process
