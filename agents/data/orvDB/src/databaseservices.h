// The main agent's database work: its connection and the five services.
// A service that fails because the connection is gone reconnects and runs
// once more before it answers with the error.
//
// Everything here runs on the caller's thread and needs no bus, so the bus
// glue only turns the replies into service calls.
#pragma once

#include "odbcconnection.h"

#include <optional>
#include <string>
#include <vector>

namespace orvdb {

// Connection settings of the main agent and of each sub-agent.
struct ConnectionSettings {
    std::string dataSource;
    std::string databaseName;
    std::string user;
    std::string password;

    bool operator==(const ConnectionSettings &) const = default;
};

// The reply of one service: status 0 success, -1 failure, the details
// text and, for services that have one, the result text.
struct ServiceReply {
    int status = 0;
    std::string details;
    std::string result;
};

class DatabaseServices {
public:
    enum class OpenResult {
        Opened,          // connected, the database selected
        DatabaseNotUsed, // connected, but the database could not be selected
        Failed           // no connection (everything released)
    };

    DatabaseServices() = default;

    // Connects with the settings and makes the named database the current
    // one (skipped when the name is empty). Logs as the agent's start-up.
    OpenResult open(const ConnectionSettings &settings);
    void close();
    bool isOpen() const { return m_connection.isOpen(); }
    OdbcConnection &connection() { return m_connection; }

    ServiceReply createTable(const std::string &name, const std::string &columnNames,
                             const std::string &columnTypes, const std::string &primaryKeys);
    ServiceReply deleteTable(const std::string &name);
    ServiceReply listTables();
    ServiceReply listColumns(const std::string &name);
    ServiceReply sendQuery(const std::string &query, int columnCount);
    // Gives the result text of a reply back once it is sent: the next query
    // builds its reply in that buffer.
    void keepReplyBuffer(std::string &&text);

    // The tables of the database through "SHOW TABLES" (logged under
    // `function`). Empty list when the statement fails; nullopt when no
    // statement could be allocated.
    std::optional<std::vector<std::string>> tableNames(const char *function);

private:
    std::optional<std::vector<std::string>> tableNamesOnce(const char *function);

    // Runs a statement and collects the first result column, each value
    // followed by "\n".
    ServiceReply listFirstColumn(const char *function, const std::string &sql,
                                 const std::string &successDetails, bool infoOnAllocFailure);

    OdbcConnection m_connection;
    // Size of the last query reply: the next one is reserved at about that
    // size, so that its text is built in one buffer without regrowing.
    size_t m_lastQueryReplySize = 0;
    std::string m_spareReply;
};

} // namespace orvdb
