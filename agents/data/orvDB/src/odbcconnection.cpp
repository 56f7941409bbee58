/*
 * Owns the ODBC environment and connection handles and brings a broken link back. open() stores
 * the settings and connect() does the work, so reconnect() can repeat it without the caller.
 * Failures reported to noteFailure() set m_lost, which the header's run() reads to decide on a
 * reconnect and a second attempt. The remembered database name is selected again after each new
 * connection, because that choice ends with the old one.
 */
#include "odbcconnection.h"

#include "dblog.h"
#include "odbcstatement.h"

#include <chrono>
#include <thread>
#include <vector>

namespace orvdb {

namespace {

bool succeeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

SQLCHAR *textArgument(const std::string &text)
{
    // ODBC declares input text as non-const. The pointer is valid only while the string lives
    // unchanged.
    return reinterpret_cast<SQLCHAR *>(const_cast<char *>(text.c_str()));
}

} // namespace

OdbcConnection::~OdbcConnection()
{
    close();
}

bool OdbcConnection::open(const std::string &dataSource, const std::string &user,
                          const std::string &password)
{
    m_dataSource = dataSource;
    m_user = user;
    m_password = password;
    // Forgets the earlier database, so that a later reconnect() does not select it on a different
    // data source.
    m_databaseName.clear();
    return connect();
}

bool OdbcConnection::connect()
{
    const std::string &dataSource = m_dataSource;
    const std::string &user = m_user;
    const std::string &password = m_password;
    // Drops handles of an earlier connection first, since the allocations below overwrite the
    // members.
    close();
    m_failedStep = Step::None;
    m_diagnostic = {};

    // Releases everything allocated so far. Callers read the diagnostic before calling this,
    // because the record goes away with its handle.
    auto fail = [this](Step step, SQLRETURN rc) {
        m_failedStep = step;
        m_returnCode = rc;
        close();
        return false;
    };

    SQLRETURN rc = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
    if (!succeeded(rc)) {
        m_env = SQL_NULL_HENV;
        return fail(Step::AllocEnvironment, rc);
    }
    rc = SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!succeeded(rc)) {
        m_diagnostic = readDiagnostic(SQL_HANDLE_ENV, m_env);
        return fail(Step::SetEnvironment, rc);
    }
    rc = SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
    if (!succeeded(rc)) {
        // A failed connection allocation leaves its record on the environment, as there is no
        // connection handle to ask.
        m_diagnostic = readDiagnostic(SQL_HANDLE_ENV, m_env);
        m_dbc = SQL_NULL_HDBC;
        return fail(Step::AllocConnection, rc);
    }
    SQLSetConnectAttr(m_dbc, SQL_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);
    // Declared an ANSI application: every text we pass is narrow UTF-8.
    SQLSetConnectAttr(m_dbc, SQL_ATTR_ANSI_APP, reinterpret_cast<SQLPOINTER>(SQL_AA_TRUE),
                      SQL_IS_UINTEGER);

    rc = SQLConnect(m_dbc, textArgument(dataSource), SQL_NTS,
                    user.empty() ? nullptr : textArgument(user), user.empty() ? 0 : SQL_NTS,
                    password.empty() ? nullptr : textArgument(password),
                    password.empty() ? 0 : SQL_NTS);
    if (!succeeded(rc)) {
        m_diagnostic = readDiagnostic(SQL_HANDLE_DBC, m_dbc);
        return fail(Step::Connect, rc);
    }
    m_connected = true;
    m_returnCode = rc;
    return true;
}

// Goes from the inside out: disconnect, free the connection, then free the environment, which ODBC
// does not release while a connection is still allocated on it. Null handles are skipped, so it
// also cleans up a connect() that stopped halfway.
void OdbcConnection::close()
{
    if (m_dbc != SQL_NULL_HDBC) {
        if (m_connected)
            SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        m_dbc = SQL_NULL_HDBC;
    }
    if (m_env != SQL_NULL_HENV) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        m_env = SQL_NULL_HENV;
    }
    m_connected = false;
    // Another driver may quote differently, so the next connection asks again.
    m_quote = 0;
}

// Zero in m_quote means not asked yet; the answer is then kept until close().
char OdbcConnection::identifierQuote()
{
    if (m_quote)
        return m_quote;
    m_quote = '"';
    if (m_connected) {
        char buffer[8] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetInfo(m_dbc, SQL_IDENTIFIER_QUOTE_CHAR, buffer,
                                        SQLSMALLINT(sizeof buffer), &length);
        // A blank means the driver knows no quoting; the standard quote is
        // the best guess then.
        if (succeeded(rc) && length >= 1 && buffer[0] != ' ' && buffer[0] != '\0')
            m_quote = buffer[0];
    }
    return m_quote;
}

std::string OdbcConnection::quoteIdentifier(std::string_view name)
{
    const char quote = identifierQuote();
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += quote;
    for (const char c : name) {
        // With the quote character ", the name a"b becomes "a""b".
        if (c == quote)
            quoted += quote;
        quoted += c;
    }
    quoted += quote;
    return quoted;
}

bool OdbcConnection::useDatabase(const std::string &name)
{
    OdbcStatement use(*this);
    if (!use.execute("USE " + quoteIdentifier(name))) {
        m_diagnostic = use.diagnostic();
        return false;
    }
    // Stored only after success, so reconnect() never tries a name the server refused.
    m_databaseName = name;
    return true;
}

void OdbcConnection::noteFailure(const OdbcDiagnostic &diagnostic)
{
    // Without a connection there is no handle to query, and the failure itself is reason enough
    // for run() to reconnect.
    if (!m_connected) {
        m_lost = true;
        return;
    }
    // Class 08 is "connection exception"; MariaDB and MySQL also report a
    // server that went away or a lost link by their own codes.
    static const int lostCodes[] = {2002, 2003, 2006, 2013, 2055};
    // Matches only at the start: 08S01 counts as lost, 42S08 does not.
    bool lost = diagnostic.state.rfind("08", 0) == 0;
    for (const int code : lostCodes)
        lost = lost || diagnostic.nativeCode == code;
    // Asks the driver only when neither state nor code has settled it.
    if (!lost) {
        SQLUINTEGER dead = SQL_CD_FALSE;
        lost = succeeded(SQLGetConnectAttr(m_dbc, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr))
            && dead == SQL_CD_TRUE;
    }
    // Stays set once raised, so a later harmless failure in the same attempt cannot hide the loss;
    // run() clears it.
    m_lost = m_lost || lost;
}

bool OdbcConnection::reconnect(const char *function)
{
    // Pauses before each try: the first at once, then growing; about 1.4 s
    // in all, so that a callback never holds the bus for long.
    static const int pausesMs[] = {0, 200, 400, 800};
    const int tries = int(sizeof pausesMs / sizeof pausesMs[0]);
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (pausesMs[attempt] > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(pausesMs[attempt]));
        logLine(LogWarning, function, "connection to [%s] lost: reconnecting (try %d of %d)",
                m_dataSource.c_str(), attempt + 1, tries);
        // Calls connect() rather than open(), which would clear the database name. A try counts
        // only when the database is selected too.
        if (!connect() || (!m_databaseName.empty() && !useDatabase(std::string(m_databaseName))))
            continue;
        logLine(LogInfo, function, "reconnected to [%s]", m_dataSource.c_str());
        return true;
    }
    logLine(LogWarning, function, "could not reconnect to [%s]: %s (%d)", m_dataSource.c_str(),
            m_diagnostic.message.c_str(), m_diagnostic.nativeCode);
    return false;
}

OdbcDiagnostic OdbcConnection::readDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle)
{
    OdbcDiagnostic diagnostic;
    if (handle == SQL_NULL_HANDLE)
        return diagnostic;
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLCHAR probe[1] = {};
    // Ask for the length first so that long driver messages are never cut.
    SQLRETURN rc = SQLGetDiagRec(handleType, handle, 1, state, &native, probe, 0, &length);
    // With no room for text the driver answers SQL_SUCCESS_WITH_INFO and the full length, which
    // passes here; a handle without a record returns the empty diagnostic.
    if (!succeeded(rc))
        return diagnostic;
    // The reported length leaves out the terminator, so 120 characters need 121 bytes.
    std::vector<SQLCHAR> message(size_t(length > 0 ? length : 0) + 1, 0);
    rc = SQLGetDiagRec(handleType, handle, 1, state, &native, message.data(),
                       SQLSMALLINT(message.size()), &length);
    if (!succeeded(rc))
        return diagnostic;
    diagnostic.state = reinterpret_cast<const char *>(state);
    diagnostic.nativeCode = int(native);
    diagnostic.message = reinterpret_cast<const char *>(message.data());
    return diagnostic;
}

} // namespace orvdb
