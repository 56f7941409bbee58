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
    static const std::string none;
    return m_query ? *m_query : none;
}

bool TableCursor::open(const ConnectionSettings &settings)
{
    static const char *function = "Table_new";
    if (!m_connection.open(settings.dataSource, settings.user, settings.password)) {
        const long rc = long(m_connection.returnCode());
        switch (m_connection.failedStep()) {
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
    m_select = m_query ? *m_query : "SELECT * FROM " + m_connection.quoteIdentifier(m_name);

    if (m_connection.isOpen() && !settings.databaseName.empty()) {
        OdbcStatement use(m_connection);
        if (!use.isValid()) {
            logLine(LogInfo, function, "Error AllocStatement (%ld)\n", long(use.returnCode()));
            m_connection.close();
        } else if (!use.execute("USE " + m_connection.quoteIdentifier(settings.databaseName))) {
            const OdbcDiagnostic d = use.diagnostic();
            logLine(LogInfo, function, "Error setting the database USE %s %s (%d)",
                 settings.databaseName.c_str(), d.message.c_str(), d.nativeCode);
        }
    }

    if (m_query) {
        const QueryColumns parsed = parseQueryColumns(*m_query);
        if (parsed.star) {
            describeTable(parsed.fromTable, false);
        } else {
            for (const std::string &columnName : parsed.names)
                m_columns.push_back(ColumnInfo{columnName, ValueString, false, false});
        }
    } else {
        describeTable(m_name, true);
    }
    refresh();
    return m_connection.isOpen();
}

void TableCursor::describeTable(const std::string &table, bool withInputs)
{
    static const char *function = "Table_new";
    OdbcStatement statement(m_connection);
    if (!statement.isValid()) {
        logLine(LogInfo, function, "Error AllocStatement (%ld)\n", long(statement.returnCode()));
        return;
    }
    const std::string sql = "SHOW COLUMNS FROM " + m_connection.quoteIdentifier(table);
    logLine(LogInfo, function, "query: %s\n", sql.c_str());
    if (!statement.execute(sql) || statement.columnCount() < 4) {
        logLine(LogInfo, function, "Error Executing Query (%ld)\n", long(statement.returnCode()));
        return;
    }
    for (const auto &row : statement.fetchAll(4)) {
        ColumnInfo column;
        column.name = row[0];
        column.type = valueTypeOfColumnType(row[1]);
        column.primaryKey = row[3] == "PRI";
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
    static const char *function = "Table_actualizeTable";
    m_rows.clear();
    m_rowTexts.clear();
    m_position = -1;
    OdbcStatement statement(m_connection);
    if (!statement.isValid()) {
        logLine(LogInfo, function, "Error AllocStatement (%ld)\n", long(statement.returnCode()));
        return false;
    }
    logLine(LogInfo, function, "query: %s\n", m_select.c_str());
    if (!statement.execute(m_select)) {
        logLine(LogInfo, function, "Error Executing Query (%ld)\n", long(statement.returnCode()));
        return false;
    }
    const std::vector<std::string> names = columnNames();
    m_rows = statement.fetchAll(int(names.size()));
    m_rowTexts.reserve(m_rows.size());
    for (const auto &row : m_rows)
        m_rowTexts.push_back(rowText(names, row));
    return !statement.failed();
}

std::optional<std::string> TableCursor::publishPosition()
{
    if (m_position >= 0 && m_position < rowCount())
        return m_rowTexts[size_t(m_position)];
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
    m_position = rowCount() - 1;
    return publishPosition();
}

std::optional<std::string> TableCursor::next()
{
    if (m_position < 0)
        return std::nullopt;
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
    return m_rows[size_t(m_position)];
}

std::string TableCursor::conditionStatement(const std::string &condition)
{
    if (m_query)
        return "SELECT * FROM (" + *m_query + ") AS q WHERE " + condition;
    return "SELECT * FROM " + m_connection.quoteIdentifier(m_name) + " WHERE " + condition;
}

TableCursor::ConditionResult TableCursor::applyCondition(const std::string &condition)
{
    static const char *function = "Table_setConditionI";
    ConditionResult result;
    OdbcStatement statement(m_connection);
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
    result.ok = !statement.failed();
    return result;
}

std::string TableCursor::rowsList() const
{
    std::string text;
    for (const std::string &row : m_rowTexts)
        text += row + "\n";
    return text;
}

} // namespace orvdb
