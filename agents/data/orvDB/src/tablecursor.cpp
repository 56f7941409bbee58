/*
 * Runs the SQL of one table or named query and keeps the result in memory for navigation. open()
 * must come first: it sets the connection, the select statement and the columns, and then does the
 * first refresh. A refresh stores the rows twice, as bare cell values and as finished row texts,
 * each with a list of end offsets; navigation moves one index over both and cuts out the pieces it
 * needs. Conditions run as statements of their own and touch neither the stored rows nor the
 * position. Statements go through the connection's run(), with the work of one attempt in a
 * separate "Once" method.
 */
#include "tablecursor.h"

#include "dblog.h"
#include "odbcstatement.h"

#include <cstdio>

namespace orvdb {

TableCursor::TableCursor(std::string name, std::optional<std::string> query)
    : m_name(std::move(name))
    , m_query(std::move(query))
{
}

const std::string &TableCursor::query() const
{
    // The function returns a reference, so the empty text needs an object that outlives the call.
    static const std::string none;
    return m_query ? *m_query : none;
}

bool TableCursor::open(const ConnectionSettings &settings, std::shared_ptr<OdbcConnection> shared)
{
    static const char *function = "Table_new";
    m_connection = shared ? std::move(shared) : std::make_shared<OdbcConnection>();
    // Remembered before connecting, because the database is selected below only on a connection
    // that this call opened itself.
    const bool alreadyOpen = m_connection->isOpen();
    if (alreadyOpen) {
        logLine(LogInfo, function, "Connected !\n");
    } else if (!m_connection->open(settings.dataSource, settings.user, settings.password)) {
        const long rc = long(m_connection->returnCode());
        switch (m_connection->failedStep()) {
        case OdbcConnection::Step::AllocEnvironment:
            logLine(LogInfo, function, "Error AllocHandle (%ld)\n", rc);
            break;
        case OdbcConnection::Step::SetEnvironment:
            logLine(LogInfo, function, "Error SetEnv (%ld)\n", rc);
            break;
        case OdbcConnection::Step::AllocConnection:
            logLine(LogInfo, function, "Error AllocHDB (%ld)\n", rc);
            break;
        default:
            logLine(LogInfo, function, "Error SQLConnect (%ld)\n", rc);
            break;
        }
    } else {
        logLine(LogInfo, function, "Connected !\n");
    }
    m_select = m_query ? *m_query : "SELECT * FROM " + m_connection->quoteIdentifier(m_name);

    // A failed selection is logged and the setup goes on; the statements that follow then show
    // whether the tables can be reached.
    if (!alreadyOpen && m_connection->isOpen() && !settings.databaseName.empty()
        && !m_connection->useDatabase(settings.databaseName)) {
        const OdbcDiagnostic &d = m_connection->diagnostic();
        logLine(LogInfo, function, "Error setting the database USE %s %s (%d)",
             settings.databaseName.c_str(), d.message.c_str(), d.nativeCode);
    }

    if (m_query) {
        const QueryColumns parsed = parseQueryColumns(*m_query);
        if (parsed.star) {
            describeTable(parsed.fromTable, false);
        } else {
            // Without "*" the names come from the query's text alone, in the order written, and
            // the type is not looked up: each column is a string without an input. "select a,b
            // from t" gives a and b. Names are appended, so open() is meant to run once per
            // cursor.
            for (const std::string &columnName : parsed.names)
                m_columns.push_back(ColumnInfo{columnName, ValueString, false, false});
        }
    } else {
        describeTable(m_name, true);
    }
    // The refresh runs first and the connection is checked after it, so a query is not blamed when
    // the connection is what failed. A table whose refresh fails never sets the flag.
    m_queryFailed = !refresh() && m_query && m_connection->isOpen();
    return m_connection->isOpen();
}

void TableCursor::describeTable(const std::string &table, bool withInputs)
{
    static const char *function = "Table_new";
    m_connection->run(function, [&] {
        // Clearing inside the lambda makes each execution start from an empty list, however often
        // run() calls it. The 0 only gives run() a value to return.
        m_columns.clear();
        describeTableOnce(table, withInputs);
        return 0;
    });
}

void TableCursor::describeTableOnce(const std::string &table, bool withInputs)
{
    static const char *function = "Table_new";
    OdbcStatement statement(*m_connection);
    if (!statement.isValid()) {
        logLine(LogInfo, function, "Error AllocStatement (%ld)\n", long(statement.returnCode()));
        return;
    }
    // MySQL syntax: the first four result columns are the field name, its type, whether it may be
    // null, and its key.
    const std::string sql = "SHOW COLUMNS FROM " + m_connection->quoteIdentifier(table);
    logLine(LogInfo, function, "query: %s\n", sql.c_str());
    // A result with fewer than four columns counts as a failure, since row[3] is read below.
    if (!statement.execute(sql) || statement.columnCount() < 4) {
        logLine(LogInfo, function, "Error Executing Query (%ld)\n", long(statement.returnCode()));
        return;
    }
    for (const auto &row : statement.fetchAll(4)) {
        ColumnInfo column;
        column.name = row[0];
        column.type = valueTypeOfColumnType(row[1]);
        column.primaryKey = row[3] == "PRI";
        // Key columns can be read but not written. For a table, "id" marked "PRI" gets only an
        // output, while "price" without a mark gets an output and an input.
        column.hasInput = withInputs && !column.primaryKey;
        m_columns.push_back(std::move(column));
    }
}

std::vector<std::string> TableCursor::columnNames() const
{
    std::vector<std::string> names;
    names.reserve(m_columns.size());
    for (const ColumnInfo &column : m_columns)
        names.push_back(column.name);
    return names;
}

bool TableCursor::refresh()
{
    return m_connection->run("Table_actualizeTable", [this] { return refreshOnce(); });
}

bool TableCursor::refreshOnce()
{
    static const char *function = "Table_actualizeTable";
    OdbcStatement statement(*m_connection);
    if (!statement.isValid()) {
        logLine(LogInfo, function, "Error AllocStatement (%ld)\n", long(statement.returnCode()));
        const OdbcDiagnostic d = statement.diagnostic();
        m_refreshError = "Error AllocStatement " + d.message + " (" + std::to_string(d.nativeCode) + ")";
        return false;
    }
    logLine(LogInfo, function, "query: %s\n", m_select.c_str());
    bool ok = statement.execute(m_select);
    // One pass over the fetched values builds the rows (their values one
    // after the other in one text, each cell located by where it ends) and
    // the text listRows answers; they replace the old ones only once the
    // whole statement succeeded.
    const std::vector<std::string> names = columnNames();
    std::string cells;
    // Cells are stored without separators. With two columns, the rows ("7", "ab") and ("8", "")
    // give the text "7ab8" and the ends 1, 3, 4, 4.
    std::vector<size_t> cellEnds;
    std::string list;
    std::vector<size_t> ends;
    if (ok) {
        ok = statement.forEachRow(int(names.size()), [&](const std::vector<std::string_view> &values) {
            for (size_t i = 0; i < names.size(); ++i) {
                if (i < values.size())
                    cells += values[i];
                // Recorded even when the row brought no value for this column: each row must add
                // exactly one end per column, or currentValues() would compute the wrong cells for
                // all later rows.
                cellEnds.push_back(cells.size());
            }
            appendRowText(list, names, values);
            // Taken before the newline is added, so a row's end excludes it and the next row
            // starts one character later.
            ends.push_back(list.size());
            list += '\n';
        });
    }
    if (!ok) {
        logLine(LogInfo, function, "Error Executing Query (%ld)\n", long(statement.returnCode()));
        // The rows of the last good refresh stay: a peer keeps what it had
        // and learns from listRows why it is not new.
        const OdbcDiagnostic d = statement.diagnostic();
        m_refreshError = "Error Executing Query '" + m_select + "' " + d.message + " ("
            + std::to_string(d.nativeCode) + ")";
        return false;
    }
    // From here nothing can fail, so cells, ends and list change together. The position is reset
    // because the old index might now mean a different row.
    m_cells = std::move(cells);
    m_cellEnds = std::move(cellEnds);
    m_rowEnds = std::move(ends);
    m_rowsList = std::move(list);
    m_position = -1;
    m_refreshError.clear();
    return true;
}

// Returns the text at the position, or NoRow when it lies outside the rows. Leaving at either end
// resets the position to -1, so a further next() or previous() publishes nothing until first() or
// last() is called.
std::optional<std::string> TableCursor::publishPosition()
{
    if (m_position >= 0 && m_position < rowCount()) {
        const size_t row = size_t(m_position);
        // The + 1 skips the newline after the previous row. With the row texts "id : 7" and "id :
        // 12" the ends are 6 and 14, so the second row starts at 7 and is 7 characters long.
        const size_t begin = row == 0 ? 0 : m_rowEnds[row - 1] + 1;
        return m_rowsList.substr(begin, m_rowEnds[row] - begin);
    }
    m_position = -1;
    return std::string(NoRow);
}

std::optional<std::string> TableCursor::first()
{
    m_position = 0;
    return publishPosition();
}

std::optional<std::string> TableCursor::last()
{
    // Without rows this is -1, which publishPosition() answers with NoRow; first() reaches the
    // same answer because 0 is not below a row count of 0.
    m_position = rowCount() - 1;
    return publishPosition();
}

std::optional<std::string> TableCursor::next()
{
    if (m_position < 0)
        return std::nullopt;
    // On the last of three rows the position goes from 2 to 3, which gives NoRow and then -1.
    ++m_position;
    return publishPosition();
}

std::optional<std::string> TableCursor::previous()
{
    if (m_position < 0)
        return std::nullopt;
    --m_position;
    return publishPosition();
}

std::vector<std::string> TableCursor::currentValues() const
{
    if (m_position < 0 || m_position >= rowCount())
        return {};
    std::vector<std::string> values;
    // Relies on the column list being unchanged since the refresh. With two columns, position 1
    // covers cells 2 and 3; with the ends 1, 3, 4, 4 these are characters 3 to 4 and an empty
    // cell.
    const size_t first = size_t(m_position) * m_columns.size();
    for (size_t cell = first; cell < first + m_columns.size(); ++cell) {
        const size_t begin = cell == 0 ? 0 : m_cellEnds[cell - 1];
        values.push_back(m_cells.substr(begin, m_cellEnds[cell] - begin));
    }
    return values;
}

// Inserts the condition as SQL, unchanged; deciding who may send one is up to the caller. The
// query "SELECT a FROM t" with "a > 3" becomes "SELECT * FROM (SELECT a FROM t) AS q WHERE a > 3".
// The alias is there because MySQL demands one for a subquery in FROM.
std::string TableCursor::conditionStatement(const std::string &condition)
{
    if (m_query)
        return "SELECT * FROM (" + *m_query + ") AS q WHERE " + condition;
    return "SELECT * FROM " + m_connection->quoteIdentifier(m_name) + " WHERE " + condition;
}

TableCursor::ConditionResult TableCursor::applyCondition(const std::string &condition)
{
    return m_connection->run("Table_setConditionI", [&] { return applyConditionOnce(condition); });
}

TableCursor::ConditionResult TableCursor::applyConditionOnce(const std::string &condition)
{
    static const char *function = "Table_setConditionI";
    ConditionResult result;
    OdbcStatement statement(*m_connection);
    if (!statement.isValid()) {
        logLine(LogInfo, function, "Error AllocStatement (%ld)\n", long(statement.returnCode()));
        std::printf("Error AllocStatement (%ld)\n", long(statement.returnCode()));
        return result;
    }
    const std::string sql = conditionStatement(condition);
    logLine(LogInfo, function, "query: %s\n", sql.c_str());
    if (!statement.execute(sql)) {
        logLine(LogInfo, function, "Error Executing Query (%ld)\n", long(statement.returnCode()));
        return result;
    }
    const std::vector<std::string> names = columnNames();
    for (const auto &row : statement.fetchAll(int(names.size()))) {
        result.lines.push_back(conditionLine(names, row));
        result.allAtOnce += result.lines.back();
    }
    // Checked after fetching, since reading can fail partway: the lines collected so far are then
    // returned with ok false.
    result.ok = !statement.failed();
    return result;
}

const std::string &TableCursor::rowsList() const
{
    return m_rowsList;
}

} // namespace orvdb
