#include "odbcstatement.h"

#include <cstring>

namespace orvdb {

namespace {

bool statementSucceeded(SQLRETURN rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

} // namespace

OdbcStatement::OdbcStatement(OdbcConnection &connection)
    : m_connection(connection)
{
    if (!connection.isOpen()) {
        m_returnCode = SQL_INVALID_HANDLE;
        return;
    }
    m_returnCode = SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &m_stmt);
    if (!statementSucceeded(m_returnCode))
        m_stmt = SQL_NULL_HSTMT;
}

OdbcStatement::~OdbcStatement()
{
    if (m_stmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
}

bool OdbcStatement::execute(const std::string &sql)
{
    if (!isValid())
        return false;
    const SQLRETURN rc =
        SQLExecDirect(m_stmt, reinterpret_cast<SQLCHAR *>(const_cast<char *>(sql.c_str())), SQL_NTS);
    m_returnCode = rc;
    m_failed = !(statementSucceeded(rc) || rc == SQL_NO_DATA);
    return !m_failed;
}

int OdbcStatement::columnCount()
{
    SQLSMALLINT count = 0;
    if (!isValid() || !statementSucceeded(SQLNumResultCols(m_stmt, &count)))
        return 0;
    return count;
}

bool OdbcStatement::fetch()
{
    if (!isValid())
        return false;
    const SQLRETURN rc = SQLFetch(m_stmt);
    if (statementSucceeded(rc))
        return true;
    if (rc != SQL_NO_DATA) {
        m_returnCode = rc;
        m_failed = true;
    }
    return false;
}

std::optional<std::string> OdbcStatement::value(int column)
{
    std::string text;
    // Read in chunks so that no value is ever cut at a buffer size.
    char chunk[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(m_stmt, SQLUSMALLINT(column), SQL_C_CHAR, chunk,
                                        SQLLEN(sizeof chunk), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!statementSucceeded(rc)) {
            m_returnCode = rc;
            m_failed = true;
            return std::nullopt;
        }
        if (indicator == SQL_NULL_DATA)
            return std::nullopt;
        if (rc == SQL_SUCCESS) {
            text.append(chunk, indicator >= 0 ? size_t(indicator) : std::strlen(chunk));
            break;
        }
        // Truncated chunk: the buffer holds sizeof - 1 bytes and a NUL.
        text.append(chunk, sizeof chunk - 1);
    }
    return text;
}

std::vector<std::vector<std::string>> OdbcStatement::fetchAll(int columns)
{
    std::vector<std::vector<std::string>> rows;
    int count = columnCount();
    // No result set (an update, a creation): fetching would be an error.
    if (count == 0)
        return rows;
    if (columns >= 0 && columns < count)
        count = columns;
    while (fetch()) {
        std::vector<std::string> row;
        row.reserve(size_t(count));
        for (int c = 1; c <= count; ++c)
            row.push_back(value(c).value_or(std::string()));
        if (m_failed)
            break;
        rows.push_back(std::move(row));
    }
    return rows;
}

OdbcDiagnostic OdbcStatement::diagnostic() const
{
    OdbcDiagnostic diagnostic;
    if (m_stmt != SQL_NULL_HSTMT)
        diagnostic = OdbcConnection::readDiagnostic(SQL_HANDLE_STMT, m_stmt);
    if (diagnostic.state.empty() && m_connection.handle() != SQL_NULL_HDBC)
        diagnostic = OdbcConnection::readDiagnostic(SQL_HANDLE_DBC, m_connection.handle());
    return diagnostic;
}

} // namespace orvdb
