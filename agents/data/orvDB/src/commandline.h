// Command line of the database agent.
#pragma once

#include <string>
#include <vector>

namespace orvdb {

// Environment variable read for the database password when --password is
// not given, so that the secret need not appear on any command line.
inline constexpr const char *PasswordEnvironmentVariable = "ORVDB_PASSWORD";

struct CommandLine {
    enum class Outcome { Run, Help, Error };

    bool verbose = false;
    std::string device;
    int port = 5670;
    std::string name = "DB";
    bool interactiveLoop = false;
    std::string certificate;
    std::string publicCertificates;
    std::string dataSource;
    std::string databaseName;
    std::string user;
    std::string password;
    bool passwordOnCommandLine = false;
    // Peers may change the connection settings and send SQL text of their
    // own (queries, conditions, table creation and removal) only when this
    // is set or when the bus is secured.
    bool allowRawSql = false;
    // The most tables and named queries open at once (--maxOpen).
    int maxOpen = 64;

    // The arguments without the password option and its value: what may be
    // handed to the bus library, which publishes the command line.
    std::vector<std::string> publishedArguments;

    // Parses the options (long options, argument order free, "-p" short
    // for --port). Does not modify argv. The password comes from
    // --password or else from ORVDB_PASSWORD. Help: --help is given, even
    // beside a wrong option. Error: an unknown option, a missing value or
    // a --maxOpen that is not a positive number; the message, naming the
    // option, is in `error`.
    static Outcome parse(int argc, char **argv, CommandLine &out, std::string &error);

    // Overwrites the password value inside argv so that it no longer shows
    // in the process list; call after parse().
    static void wipePasswordArgument(int argc, char **argv);

    // The usage text, filled with the default port and agent name.
    static std::string usage(int port = 5670, const std::string &name = "DB");

    // A path beginning with "~" with that character replaced by $HOME;
    // unchanged (ok false) when HOME is not set.
    static std::string expandHome(const std::string &path, bool *ok = nullptr);
};

} // namespace orvdb
