#include "odbcstatement.h"

#include <algorithm>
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
        connection.noteFailure({});
        return;
    }
    m_returnCode = SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &m_stmt);
    if (!statementSucceeded(m_returnCode)) {
        m_stmt = SQL_NULL_HSTMT;
        noteFailure();
    }
}

void OdbcStatement::noteFailure()
{
    m_connection.noteFailure(diagnostic());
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
    if (m_failed)
        noteFailure();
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
        noteFailure();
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
            noteFailure();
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
    forEachRow(columns, [&rows](const std::vector<std::string_view> &values) {
        rows.emplace_back(values.begin(), values.end());
    });
    return rows;
}

bool OdbcStatement::forEachRow(int columns,
                               const std::function<void(const std::vector<std::string_view> &)> &row)
{
    int count = columnCount();
    // No result set (an update, a creation): fetching would be an error.
    if (count == 0)
        return true;
    if (columns >= 0 && columns < count)
        count = columns;
    if (count == 0) {
        // Rows without any wanted column still count.
        const std::vector<std::string_view> none;
        while (fetch())
            row(none);
        return !m_failed;
    }

    // Widths in bytes of the text of each column, terminator included: the
    // driver's octet length or display size, whichever is larger (a
    // character may take four bytes in UTF-8). Unknown or large widths are
    // long columns.
    std::vector<SQLLEN> widths(size_t(count), 0);
    std::vector<bool> longColumns(size_t(count), false);
    SQLUINTEGER extensions = 0; // a 32-bit mask
    SQLGetInfo(m_connection.handle(), SQL_GETDATA_EXTENSIONS, &extensions, sizeof extensions, nullptr);
    // A driver that reads bound columns again lets long columns be bound
    // too: a value that did not fit is then read whole after the fetch.
    // Otherwise long values are read after the fetch only, which a driver
    // allows for columns after the last bound one unless it reads any column.
    const bool boundColumnsReadAgain = (extensions & SQL_GD_BOUND) != 0;
    const bool anyColumn = (extensions & SQL_GD_ANY_COLUMN) != 0;
    bool longColumnSeen = false;
    for (int c = 0; c < count; ++c) {
        SQLLEN display = 0;
        SQLLEN octets = 0;
        SQLColAttribute(m_stmt, SQLUSMALLINT(c + 1), SQL_DESC_DISPLAY_SIZE, nullptr, 0, nullptr, &display);
        SQLColAttribute(m_stmt, SQLUSMALLINT(c + 1), SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &octets);
        const SQLLEN width = std::max(display * 4, octets) + 1;
        const bool bounded = display > 0 && width <= MaxBoundWidth;
        if (bounded)
            widths[size_t(c)] = (boundColumnsReadAgain || anyColumn || !longColumnSeen) ? width : 0;
        else if (boundColumnsReadAgain)
            widths[size_t(c)] = LongBoundWidth;
        longColumns[size_t(c)] = !bounded;
        longColumnSeen = longColumnSeen || !bounded;
    }
    return forEachRowInBlocks(count, widths, longColumns, row);
}

std::optional<size_t> OdbcStatement::readLongValue(int column, std::string &text, size_t knownLength)
{
    if (text.size() < std::max(LongValueChunk, knownLength + 1))
        text.resize(std::max(LongValueChunk, knownLength + 1));
    size_t used = 0;
    // The first read of a value is short (the driver's cost grows with the
    // room it is given, and most values are short) unless its length is
    // known; the rest of a longer value comes in one read sized by what the
    // driver says is left.
    size_t nextRoom = knownLength > 0 ? knownLength + 1 : std::min(text.size(), FirstLongValueRead);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLLEN room = SQLLEN(nextRoom);
        const SQLRETURN rc =
            SQLGetData(m_stmt, SQLUSMALLINT(column), SQL_C_CHAR, text.data() + used, room, &indicator);
        if (rc == SQL_NO_DATA)
            return used;
        if (!statementSucceeded(rc)) {
            m_returnCode = rc;
            m_failed = true;
            noteFailure();
            return std::nullopt;
        }
        if (indicator == SQL_NULL_DATA)
            return 0;
        const bool cut = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator >= room);
        if (!cut)
            return used + (indicator >= 0 ? size_t(indicator) : std::strlen(text.data() + used));
        // The buffer holds room - 1 bytes and a terminating zero; the rest
        // comes with the next call, into a buffer grown to hold all of it
        // when the driver tells how much is left.
        used += size_t(room - 1);
        const size_t left = indicator == SQL_NO_TOTAL ? text.size() : size_t(indicator - (room - 1));
        if (text.size() < used + left + 1)
            text.resize(used + std::max(left, LongValueChunk) + 1);
        nextRoom = indicator == SQL_NO_TOTAL ? text.size() - used : left + 1;
    }
}

bool OdbcStatement::forEachRowByValue(int count,
                                      const std::function<void(const std::vector<std::string_view> &)> &row)
{
    std::vector<std::string> texts(static_cast<size_t>(count));
    std::vector<std::string_view> values(static_cast<size_t>(count));
    while (fetch()) {
        for (int c = 0; c < count; ++c) {
            texts[size_t(c)] = value(c + 1).value_or(std::string());
            values[size_t(c)] = texts[size_t(c)];
        }
        if (m_failed)
            return false;
        row(values);
    }
    return !m_failed;
}

bool OdbcStatement::forEachRowInBlocks(int count, const std::vector<SQLLEN> &widths,
                                       const std::vector<bool> &longColumns,
                                       const std::function<void(const std::vector<std::string_view> &)> &row)
{
    // About 1 MiB of buffers, between 1 and 1024 rows a block; one row at a
    // time when a long column is in the result, whose values may have to be
    // read again after the fetch.
    SQLLEN rowWidth = 1;
    for (const SQLLEN width : widths)
        rowWidth += width;
    const bool longValues = std::find(longColumns.begin(), longColumns.end(), true) != longColumns.end();
    const SQLULEN blockRows = longValues ? 1 : SQLULEN(std::clamp<SQLLEN>((1 << 20) / rowWidth, 1, 1024));
    std::vector<std::string> longTexts(longValues ? size_t(count) : 0);

    std::vector<std::vector<char>> buffers(static_cast<size_t>(count));
    std::vector<std::vector<SQLLEN>> indicators(size_t(count), std::vector<SQLLEN>(blockRows, 0));
    std::vector<SQLUSMALLINT> statuses(blockRows, SQL_ROW_NOROW);
    SQLULEN fetched = 0;
    auto unbind = [this] {
        SQLFreeStmt(m_stmt, SQL_UNBIND);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    };
    // Fetching one row at a time needs no block attributes: a driver may
    // take a slower path for every fetch once a row status array is set.
    const bool inBlocks = blockRows > 1;
    bool ok = !inBlocks
        || (statementSucceeded(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_BIND_TYPE,
                                              reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN)), 0))
            && statementSucceeded(
                SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(blockRows), 0))
            && statementSucceeded(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0))
            && statementSucceeded(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, statuses.data(), 0)));
    for (int c = 0; c < count && ok; ++c) {
        if (widths[size_t(c)] == 0)
            continue;
        buffers[size_t(c)].resize(size_t(widths[size_t(c)]) * blockRows);
        ok = statementSucceeded(SQLBindCol(m_stmt, SQLUSMALLINT(c + 1), SQL_C_CHAR, buffers[size_t(c)].data(),
                                  widths[size_t(c)], indicators[size_t(c)].data()));
    }
    if (!ok) {
        // A driver without block cursors: the plain way.
        unbind();
        return forEachRowByValue(count, row);
    }

    std::vector<std::string_view> values(static_cast<size_t>(count));
    for (;;) {
        const SQLRETURN rc = SQLFetch(m_stmt);
        if (rc == SQL_NO_DATA)
            break;
        if (!statementSucceeded(rc)) {
            m_returnCode = rc;
            m_failed = true;
            noteFailure();
            break;
        }
        if (!inBlocks) {
            fetched = 1;
            statuses[0] = rc == SQL_SUCCESS ? SQL_ROW_SUCCESS : SQL_ROW_SUCCESS_WITH_INFO;
        }
        for (SQLULEN r = 0; r < fetched && !m_failed; ++r) {
            if (statuses[r] == SQL_ROW_NOROW)
                break;
            if (statuses[r] == SQL_ROW_ERROR) {
                m_returnCode = SQL_ERROR;
                m_failed = true;
                noteFailure();
                break;
            }
            for (int c = 0; c < count; ++c) {
                const SQLLEN width = widths[size_t(c)];
                if (width == 0) {
                    std::string &text = longTexts[size_t(c)];
                    const std::optional<size_t> length = readLongValue(c + 1, text);
                    if (!length)
                        break;
                    values[size_t(c)] = std::string_view(text.data(), *length);
                    continue;
                }
                const SQLLEN length = indicators[size_t(c)][r];
                const char *text = buffers[size_t(c)].data() + SQLLEN(r) * width;
                if (longColumns[size_t(c)] && length != SQL_NULL_DATA && (length < 0 || length >= width)) {
                    // A long value that did not fit: read whole; its start
                    // must be what the fetch gave, else the driver read
                    // another row's value.
                    std::string &whole = longTexts[size_t(c)];
                    const std::optional<size_t> wholeLength =
                        readLongValue(c + 1, whole, length > 0 ? size_t(length) : 0);
                    if (!wholeLength)
                        break;
                    if (*wholeLength < size_t(width - 1) || std::memcmp(whole.data(), text, size_t(width - 1)) != 0) {
                        m_returnCode = SQL_ERROR;
                        m_failed = true;
                        m_truncated = true;
                        break;
                    }
                    values[size_t(c)] = std::string_view(whole.data(), *wholeLength);
                } else if (length == SQL_NULL_DATA) {
                    values[size_t(c)] = std::string_view();
                } else if (length < 0 || length >= width) {
                    // Longer than the driver said a value could be: a cut
                    // value must never pass for the whole one.
                    m_returnCode = SQL_ERROR;
                    m_failed = true;
                    m_truncated = true;
                    break;
                } else {
                    values[size_t(c)] = std::string_view(text, size_t(length));
                }
            }
            if (!m_failed)
                row(values);
        }
        if (m_failed)
            break;
    }
    unbind();
    return !m_failed;
}

OdbcDiagnostic OdbcStatement::diagnostic() const
{
    OdbcDiagnostic diagnostic;
    if (m_stmt != SQL_NULL_HSTMT)
        diagnostic = OdbcConnection::readDiagnostic(SQL_HANDLE_STMT, m_stmt);
    if (diagnostic.state.empty() && m_connection.handle() != SQL_NULL_HDBC)
        diagnostic = OdbcConnection::readDiagnostic(SQL_HANDLE_DBC, m_connection.handle());
    if (m_truncated && diagnostic.state.empty())
        diagnostic = OdbcDiagnostic{"01004", 0, "String data, right truncated"};
    // No handle to ask: the connection is closed (it could not be opened or
    // reopened). Said in ODBC's own words.
    if (diagnostic.state.empty() && !m_connection.isOpen())
        diagnostic = OdbcDiagnostic{"08003", 0, "Connection not open"};
    return diagnostic;
}

} // namespace orvdb
