#include "commandline.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <getopt.h>
#include <set>

namespace orvdb {

namespace {

enum OptionId {
    OptVerbose = 1000,
    OptDevice,
    OptPort,
    OptName,
    OptInteractiveLoop,
    OptHelp,
    OptCertificate,
    OptPublicCertificates,
    OptDataSource,
    OptDatabaseName,
    OptUser,
    OptPassword,
    OptAllowRawSql,
    OptMaxOpen
};

const option s_options[] = {
    {"verbose", no_argument, nullptr, OptVerbose},
    {"device", required_argument, nullptr, OptDevice},
    {"port", required_argument, nullptr, OptPort},
    {"name", required_argument, nullptr, OptName},
    {"interactiveloop", no_argument, nullptr, OptInteractiveLoop},
    {"help", no_argument, nullptr, OptHelp},
    {"orvCert", required_argument, nullptr, OptCertificate},
    {"publicCerts", required_argument, nullptr, OptPublicCertificates},
    {"datasource", required_argument, nullptr, OptDataSource},
    {"dbname", required_argument, nullptr, OptDatabaseName},
    {"user", required_argument, nullptr, OptUser},
    {"password", required_argument, nullptr, OptPassword},
    {"allowRawSql", no_argument, nullptr, OptAllowRawSql},
    {"maxOpen", required_argument, nullptr, OptMaxOpen},
    {nullptr, 0, nullptr, 0}};

// The message for an option getopt refused: `optopt` is the short option's
// character or, for a long option that lacks its value, its id; 0 for an
// unknown long option, which `given` (the argument itself) names.
std::string s_refusedOption(int optopt, const char *given)
{
    if (optopt >= OptVerbose) {
        for (const option *o = s_options; o->name; ++o) {
            if (o->val == optopt)
                return std::string("missing value for option --") + o->name;
        }
    }
    if (optopt == 'p')
        return "missing value for option -p";
    if (optopt > 0 && optopt < 128)
        return std::string("invalid option: -") + char(optopt);
    std::string name = given ? given : "";
    const size_t equals = name.find('=');
    if (name.rfind("--", 0) == 0 && equals != std::string::npos)
        name.erase(equals);
    return "invalid option: " + name;
}

// Runs getopt_long over a copy of argv (getopt permutes the array it is
// given) and calls `handle` for each option with the argv strings the option
// used: its own argument and, when separate, its value.
template<typename Handler>
bool scanOptions(int argc, char **argv, std::string &error, Handler handle)
{
    std::vector<char *> copy(argv, argv + argc);
    copy.push_back(nullptr);
    optind = 0; // full re-initialisation of glibc's getopt
    opterr = 0;
    bool refused = false;
    for (;;) {
        int index = -1;
        const int id = getopt_long(argc, copy.data(), "p:", s_options, &index);
        if (id == -1)
            break;
        if (id == '?' || id == ':') {
            // Scanning goes on, so that a --help further on still counts.
            const char *given = optind - 1 < argc && optind >= 1 ? copy[size_t(optind - 1)] : "";
            if (!refused)
                error = s_refusedOption(optopt, given);
            refused = true;
            continue;
        }
        std::vector<char *> used;
        if (optarg && optind >= 2 && copy[size_t(optind - 1)] == optarg) {
            used.push_back(copy[size_t(optind - 2)]);
            used.push_back(optarg);
        } else if (optind >= 1) {
            used.push_back(copy[size_t(optind - 1)]);
        }
        handle(id, optarg, used);
    }
    return !refused;
}

} // namespace

CommandLine::Outcome CommandLine::parse(int argc, char **argv, CommandLine &out, std::string &error)
{
    std::set<const char *> secretArguments;
    bool help = false;
    bool badMaxOpen = false;
    const bool ok = scanOptions(argc, argv, error, [&](int id, const char *value,
                                                        const std::vector<char *> &used) {
        switch (id) {
        case OptVerbose: out.verbose = true; break;
        case OptDevice: out.device = value; break;
        case 'p':
        case OptPort: out.port = std::atoi(value); break;
        case OptName: out.name = value; break;
        case OptInteractiveLoop: out.interactiveLoop = true; break;
        case OptHelp: help = true; break;
        case OptCertificate: out.certificate = value; break;
        case OptPublicCertificates: out.publicCertificates = value; break;
        case OptDataSource: out.dataSource = value; break;
        case OptDatabaseName: out.databaseName = value; break;
        case OptUser: out.user = value; break;
        case OptPassword:
            out.password = value;
            out.passwordOnCommandLine = true;
            secretArguments.insert(used.begin(), used.end());
            break;
        case OptAllowRawSql: out.allowRawSql = true; break;
        case OptMaxOpen: {
            char *end = nullptr;
            const long count = std::strtol(value, &end, 10);
            if (end == value || *end != '\0' || count < 1 || count > 100000)
                badMaxOpen = true;
            else
                out.maxOpen = int(count);
            break;
        }
        default: break;
        }
    });
    for (int i = 1; i < argc; ++i)
        help = help || std::strcmp(argv[i], "--help") == 0;
    if (help) {
        error.clear();
        return Outcome::Help;
    }
    if (!ok)
        return Outcome::Error;
    if (badMaxOpen) {
        error = "invalid value for option --maxOpen: a number from 1 to 100000";
        return Outcome::Error;
    }
    if (!out.passwordOnCommandLine) {
        if (const char *fromEnvironment = std::getenv(PasswordEnvironmentVariable))
            out.password = fromEnvironment;
    }
    out.publishedArguments.clear();
    for (int i = 0; i < argc; ++i) {
        if (!secretArguments.count(argv[i]))
            out.publishedArguments.emplace_back(argv[i]);
    }
    return Outcome::Run;
}

void CommandLine::wipePasswordArgument(int argc, char **argv)
{
    std::string ignored;
    scanOptions(argc, argv, ignored, [](int id, char *value, const std::vector<char *> &) {
        if (id == OptPassword && value)
            std::memset(value, 0, std::strlen(value));
    });
}

std::string CommandLine::usage(int port, const std::string &name)
{
    char portLine[128];
    std::snprintf(portLine, sizeof portLine,
                  "--port port_number : port used for autodiscovery between agents (default: %d)\n",
                  port);
    std::string text;
    text += "Usage examples:\n";
    text += "    ./DB --verbose --device en0 --port 5670 --datasource MySQLa --dbname mydbtest "
            "--user corvanta --password walrusbox\n";
    text += "\nOrvalink parameters:\n";
    text += "--verbose : enable verbose mode in the application (default is disabled)\n";
    text += "--device device_name : name of the network device to be used (useful if several "
            "devices are available)\n";
    text += portLine;
    text += "--name agent_name : published name of this agent (default: " + name + ")\n";
    text += "--interactiveloop : enables interactive loop to pass commands in CLI (default: false)\n";
    text += "--datasource : the name of the datasource into the odbc.ini to use for connection \n";
    text += "--dbname : the name of the database to use after the connection \n";
    text += "--user : the user with the rights on the database \n";
    text += "--password : the password for the user \n";
    text += "--interactiveloop : enables interactive loop to pass commands in CLI (default: false)\n";
    text += "Security:\n";
    text += "--orvCert filePath : path to a private certificate used to connect to a secure platform\n";
    text += "--publicCerts directoryPath : path to a directory providing public certificates usable "
            "by orvalink\n";
    text += "--allowRawSql : let peers change the connection settings and send their own SQL "
            "(queries, conditions, table creation and removal); always allowed with --orvCert\n";
    text += "--maxOpen number : most tables and named queries open at once; further requests are "
            "refused (default: 64)\n";
    text += "The password may instead be given in the environment variable ";
    text += PasswordEnvironmentVariable;
    text += " or in the data source.\n";
    text += "\n";
    return text;
}

std::string CommandLine::expandHome(const std::string &path, bool *ok)
{
    if (ok)
        *ok = true;
    if (path.empty() || path.front() != '~')
        return path;
    const char *home = std::getenv("HOME");
    if (!home || !*home) {
        if (ok)
            *ok = false;
        return path;
    }
    return std::string(home) + path.substr(1);
}

} // namespace orvdb
