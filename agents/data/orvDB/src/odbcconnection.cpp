#include "odbcconnection.h"

#include <vector>

namespace orvdb {

namespace {

bool succeeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

SQLCHAR *textArgument(const std::string &text)
{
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
    close();
    m_failedStep = Step::None;
    m_diagnostic = {};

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
    m_quote = 0;
}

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
        if (c == quote)
            quoted += quote;
        quoted += c;
    }
    quoted += quote;
    return quoted;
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
    if (!succeeded(rc))
        return diagnostic;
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
