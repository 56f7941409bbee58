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
    OptAllowRawSql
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
    {nullptr, 0, nullptr, 0}};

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
    for (;;) {
        int index = -1;
        const int id = getopt_long(argc, copy.data(), "p:", s_options, &index);
        if (id == -1)
            break;
        if (id == '?' || id == ':') {
            const char *given = optind - 1 < argc ? copy[size_t(optind - 1)] : "";
            if (optopt)
                error = std::string("invalid option or missing value: -") + char(optopt);
            else
                error = std::string("invalid option or missing value: ") + given;
            return false;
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
    return true;
}

} // namespace

CommandLine::Outcome CommandLine::parse(int argc, char **argv, CommandLine &out, std::string &error)
{
    std::set<const char *> secretArguments;
    bool help = false;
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
        default: break;
        }
    });
    if (!ok)
        return Outcome::Error;
    if (help)
        return Outcome::Help;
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
