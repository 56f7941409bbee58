// One ODBC environment and connection, opened with the narrow (UTF-8) calls.
//
// The agent speaks UTF-8 throughout: on Linux the wide ODBC calls take
// 32-bit wchar_t in our code but 16-bit SQLWCHAR in the driver manager, so
// only the narrow calls are used.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>
#include <utility>

namespace orvdb {

// First diagnostic record of a handle after a failed call.
struct OdbcDiagnostic {
    std::string state;
    int nativeCode = 0;
    std::string message;
};

class OdbcConnection {
public:
    // Which allocation or call failed in open().
    enum class Step { None, AllocEnvironment, SetEnvironment, AllocConnection, Connect };

    OdbcConnection() = default;
    ~OdbcConnection();
    OdbcConnection(const OdbcConnection &) = delete;
    OdbcConnection &operator=(const OdbcConnection &) = delete;

    // Allocates the environment (ODBC 3) and the connection (login timeout
    // 5 s) and connects to the data source. An empty user or password is
    // passed as "not given", so that the values of the DSN apply. On
    // failure every handle is released, failedStep() and returnCode() tell
    // what failed and diagnostic() holds the driver's message.
    bool open(const std::string &dataSource, const std::string &user, const std::string &password);

    // Disconnects and releases the handles; safe to call twice.
    void close();

    // Makes the database the current one ("USE", its name quoted) and
    // remembers it for reconnect(). False when the statement failed.
    bool useDatabase(const std::string &name);

    // Whether a call since the last run() failed because the connection is
    // gone: the server stopped or restarted, the link broke, or the
    // connection was never open. Statements report their failures here.
    bool lost() const { return m_lost; }
    void noteFailure(const OdbcDiagnostic &diagnostic);

    // Opens the connection again with the settings of the last open() and
    // selects the remembered database. Tries a few times with a growing
    // pause (bounded: under two seconds in all), logging each try under
    // `function`. False when every try failed.
    bool reconnect(const char *function);

    // Runs `attempt` (a function that does its work through this
    // connection and returns its result); when the attempt failed because
    // the connection was gone, reconnects and runs it once more, and that
    // second result counts.
    template<typename Attempt>
    auto run(const char *function, Attempt &&attempt)
    {
        m_lost = false;
        auto result = attempt();
        if (m_lost && reconnect(function)) {
            m_lost = false;
            result = attempt();
        }
        return result;
    }

    bool isOpen() const { return m_connected; }
    SQLHDBC handle() const { return m_dbc; }
    Step failedStep() const { return m_failedStep; }
    SQLRETURN returnCode() const { return m_returnCode; }
    const OdbcDiagnostic &diagnostic() const { return m_diagnostic; }

    // Identifier quote character reported by the driver, '"' when it
    // reports none.
    char identifierQuote();

    // The name as a quoted identifier: the quote character around it and
    // doubled inside it, so that a name never becomes statement text.
    std::string quoteIdentifier(std::string_view name);

    // First diagnostic record of any handle, empty when there is none.
    static OdbcDiagnostic readDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle);

private:
    bool connect();

    std::string m_dataSource;
    std::string m_user;
    std::string m_password;
    std::string m_databaseName;
    bool m_lost = false;
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
    char m_quote = 0;
    Step m_failedStep = Step::None;
    SQLRETURN m_returnCode = SQL_SUCCESS;
    OdbcDiagnostic m_diagnostic;
};

} // namespace orvdb
