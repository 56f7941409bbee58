// One ODBC statement, allocated for one operation and released with the
// object, whatever the outcome.
#pragma once

#include "odbcconnection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvdb {

class OdbcStatement {
public:
    // Allocates a statement on the connection; isValid() tells whether it
    // worked (it fails on a closed connection).
    explicit OdbcStatement(OdbcConnection &connection);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement &) = delete;
    OdbcStatement &operator=(const OdbcStatement &) = delete;

    bool isValid() const { return m_stmt != SQL_NULL_HSTMT; }
    // Return code of the allocation, or of the last failed call.
    SQLRETURN returnCode() const { return m_returnCode; }

    // Runs the statement; one that affects or returns no rows succeeds.
    bool execute(const std::string &sql);

    // Number of result columns of the executed statement (0 without a
    // result set).
    int columnCount();

    // Moves to the next row; false after the last one or on failure
    // (failed() tells which).
    bool fetch();
    bool failed() const { return m_failed; }

    // The value of a column of the current row (1-based, read in ascending
    // order) as text of any length; nullopt for SQL NULL or on failure.
    std::optional<std::string> value(int column);

    // Reads every remaining row, at most `columns` columns each (all when
    // negative); NULL values become empty texts.
    std::vector<std::vector<std::string>> fetchAll(int columns = -1);

    // The same rows handed one by one to `row(values)`, values as views
    // valid during the call: no copy of the result is made. Columns of a
    // bounded width are bound and fetched in blocks of rows; in a result with
    // a column of unbounded width (long texts, blobs) the rows are fetched
    // one by one, every column bound when the driver allows it, and each long
    // value that did not fit read whole into a buffer kept from row to row.
    // False when fetching failed (failed() is then true).
    bool forEachRow(int columns, const std::function<void(const std::vector<std::string_view> &)> &row);

    // First diagnostic record of the statement, or of the connection when
    // the statement has none (e.g. when its allocation failed).
    OdbcDiagnostic diagnostic() const;

private:
    // Tells the connection about a failed call, so that a lost connection
    // is noticed.
    void noteFailure();
    // Columns of width 0 are not bound: their values are read with
    // readLongValue(). Bound long columns may hold a value cut at their
    // width, read whole again after the fetch. Rows are fetched one at a
    // time when the result has a long column.
    bool forEachRowInBlocks(int count, const std::vector<SQLLEN> &widths, const std::vector<bool> &longColumns,
                            const std::function<void(const std::vector<std::string_view> &)> &row);
    // The whole value of a column of the current row into `text` (grown as
    // needed, never shrunk); its length, 0 for NULL; nullopt on failure.
    // `knownLength`, when not 0, is the length the driver gave for it.
    std::optional<size_t> readLongValue(int column, std::string &text, size_t knownLength = 0);
    bool forEachRowByValue(int count, const std::function<void(const std::vector<std::string_view> &)> &row);

    // Widest column, in bytes, that is bound rather than read value by value.
    static constexpr SQLLEN MaxBoundWidth = 16384;
    // First size of the buffer of a long column's values, and the room given
    // to the first read of each value.
    static constexpr size_t LongValueChunk = 65536;
    static constexpr size_t FirstLongValueRead = 1024;
    // Width given to a bound long column: values that do not fit are read
    // again whole.
    static constexpr SQLLEN LongBoundWidth = 4096;

    OdbcConnection &m_connection;
    bool m_truncated = false;
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    SQLRETURN m_returnCode = SQL_SUCCESS;
    bool m_failed = false;
};

} // namespace orvdb
