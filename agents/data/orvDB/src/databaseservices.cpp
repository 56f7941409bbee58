#include "databaseservices.h"

#include "dblog.h"
#include "odbcstatement.h"
#include "sqltext.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace orvdb {

namespace {

// Largest reply buffer reserved ahead of a query.
constexpr size_t MaxReservedReply = size_t(64) << 20;

std::string format(const char *fmt, const std::string &a, const std::string &b, int code)
{
    const int length = std::snprintf(nullptr, 0, fmt, a.c_str(), b.c_str(), code);
    std::string text(size_t(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, fmt, a.c_str(), b.c_str(), code);
    return text;
}

std::string allocationError(const OdbcStatement &statement)
{
    const OdbcDiagnostic d = statement.diagnostic();
    return format("Error AllocStatement %s%s (%d)", d.message, std::string(), d.nativeCode);
}

std::string executionError(const OdbcStatement &statement, const std::string &sql)
{
    const OdbcDiagnostic d = statement.diagnostic();
    return format("Error Executing Query '%s' %s (%d)", sql, d.message, d.nativeCode);
}

ServiceReply failure(std::string details)
{
    return ServiceReply{-1, std::move(details), {}};
}

// Logs `details` under `function` at `level` and returns them as a failure.
ServiceReply loggedFailure(int level, const char *function, std::string details)
{
    logLine(level, function, "%s", details.c_str());
    return failure(std::move(details));
}

// Runs `sql` on the freshly allocated `statement`. When the allocation or the
// execution failed, logs why under `function` (an allocation failure at
// `allocFailureLevel`, an execution failure as a warning) and returns the
// failure reply; nullopt when the statement ran.
std::optional<ServiceReply> runStatement(OdbcStatement &statement, const char *function, const std::string &sql,
                                         int allocFailureLevel = LogWarning)
{
    if (!statement.isValid())
        return loggedFailure(allocFailureLevel, function, allocationError(statement));
    if (!statement.execute(sql))
        return loggedFailure(LogWarning, function, executionError(statement, sql));
    return std::nullopt;
}

} // namespace

DatabaseServices::OpenResult DatabaseServices::open(const ConnectionSettings &settings)
{
    static const char *function = "DB_new";
    if (!m_connection.open(settings.dataSource, settings.user, settings.password)) {
        const unsigned rc = unsigned(m_connection.returnCode());
        const OdbcDiagnostic &d = m_connection.diagnostic();
        switch (m_connection.failedStep()) {
        case OdbcConnection::Step::AllocEnvironment:
            logLine(LogError, function, "Error AllocHandle (%u)\n", rc);
            break;
        case OdbcConnection::Step::SetEnvironment:
            logLine(LogError, function, "Error SetEnv (%u)\n", rc);
            break;
        case OdbcConnection::Step::AllocConnection:
            logLine(LogError, function, "Error AllocHDB (%u)\n", rc);
            break;
        default:
            logLine(LogError, function, "Error SQLConnect %s (%d)", d.message.c_str(), d.nativeCode);
            break;
        }
        return OpenResult::Failed;
    }
    {
        // A connection on which not even a statement can be allocated is
        // of no use to any service.
        OdbcStatement probe(m_connection);
        if (!probe.isValid()) {
            const OdbcDiagnostic d = probe.diagnostic();
            logLine(LogError, function, "Error AllocStatement %s (%d)", d.message.c_str(),
                 d.nativeCode);
            m_connection.close();
            return OpenResult::Failed;
        }
    }
    logLine(LogInfo, function, "Connected throught datasource [%s]", settings.dataSource.c_str());

    if (settings.databaseName.empty())
        return OpenResult::Opened;
    if (!m_connection.useDatabase(settings.databaseName)) {
        const OdbcDiagnostic &d = m_connection.diagnostic();
        logLine(LogWarning, function, "Error setting the initial database USE %s %s (%d)",
             settings.databaseName.c_str(), d.message.c_str(), d.nativeCode);
        return OpenResult::DatabaseNotUsed;
    }
    return OpenResult::Opened;
}

void DatabaseServices::close()
{
    m_connection.close();
}

ServiceReply DatabaseServices::createTable(const std::string &name, const std::string &columnNames,
                                           const std::string &columnTypes,
                                           const std::string &primaryKeys)
{
    static const char *function = "DB_createTable";
    const std::vector<std::string> names = splitSlashList(columnNames);
    const std::vector<std::string> types = splitSlashList(columnTypes);
    const std::vector<std::string> keys = splitSlashList(primaryKeys);
    const size_t count = names.size() < types.size() ? names.size() : types.size();

    for (size_t i = 0; i < count; ++i) {
        if (!isAcceptedColumnType(types[i])) {
            return loggedFailure(LogWarning, function, "Column type '" + types[i] + "' is not accepted");
        }
    }

    std::string sql = "CREATE TABLE IF NOT EXISTS " + m_connection.quoteIdentifier(name) + " (";
    for (size_t i = 0; i < count; ++i) {
        if (i > 0)
            sql += ", ";
        sql += m_connection.quoteIdentifier(names[i]) + " " + types[i];
    }
    if (!keys.empty()) {
        sql += count > 0 ? ", PRIMARY KEY (" : "PRIMARY KEY (";
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i > 0)
                sql += ", ";
            sql += m_connection.quoteIdentifier(keys[i]);
        }
        sql += ")";
    }
    sql += ")";

    return m_connection.run(function, [&] {
        OdbcStatement statement(m_connection);
        if (auto failed = runStatement(statement, function, sql))
            return *failed;
        return ServiceReply{0, "Table created successfully", {}};
    });
}

ServiceReply DatabaseServices::deleteTable(const std::string &name)
{
    static const char *function = "DB_deleteTable";
    const std::string sql = "DROP TABLE " + m_connection.quoteIdentifier(name);
    return m_connection.run(function, [&] {
        OdbcStatement statement(m_connection);
        if (auto failed = runStatement(statement, function, sql))
            return *failed;
        return ServiceReply{0, "Table deleted successfully", {}};
    });
}

ServiceReply DatabaseServices::listFirstColumn(const char *function, const std::string &sql,
                                               const std::string &successDetails,
                                               bool infoOnAllocFailure)
{
    return m_connection.run(function, [&] {
        OdbcStatement statement(m_connection);
        if (auto failed = runStatement(statement, function, sql, infoOnAllocFailure ? LogInfo : LogWarning))
            return *failed;
        std::string text;
        for (const auto &row : statement.fetchAll(1)) {
            if (!row.empty())
                text += row.front();
            text += "\n";
        }
        if (statement.failed())
            return loggedFailure(LogWarning, function, executionError(statement, sql));
        return ServiceReply{0, successDetails, text};
    });
}

ServiceReply DatabaseServices::listTables()
{
    static const char *function = "DB_listTables";
    ServiceReply reply = listFirstColumn(function, "SHOW TABLES", "Tables successfully listed", true);
    if (reply.status == 0)
        logLine(LogInfo, function, "%s", reply.details.c_str());
    return reply;
}

ServiceReply DatabaseServices::listColumns(const std::string &name)
{
    return listFirstColumn("DB_listColumns", "SHOW COLUMNS FROM " + m_connection.quoteIdentifier(name),
                           "Columns successfully listed", false);
}

ServiceReply DatabaseServices::sendQuery(const std::string &query, int columnCount)
{
    static const char *function = "DB_sendQuery";
    return m_connection.run(function, [&] {
        OdbcStatement statement(m_connection);
        if (auto failed = runStatement(statement, function, query, LogInfo))
            return *failed;
        // The reply text is built straight from the fetched values, in the
        // buffer of an earlier reply given back (keepReplyBuffer), reserved
        // at the size of the last reply (a query is often sent again) and
        // grown only when this one is longer.
        std::string text = std::move(m_spareReply);
        m_spareReply = std::string();
        text.clear();
        text.reserve(std::min(m_lastQueryReplySize + m_lastQueryReplySize / 8, MaxReservedReply));
        statement.forEachRow(columnCount < 0 ? 0 : columnCount, [&text](const std::vector<std::string_view> &row) {
            for (size_t i = 0; i < row.size(); ++i) {
                if (i > 0)
                    text += '/';
                text += row[i];
            }
            text += '\n';
        });
        if (statement.failed())
            return loggedFailure(LogWarning, function, executionError(statement, query));
        logLine(LogInfo, function, "Query successfully sent");
        m_lastQueryReplySize = text.size();
        return ServiceReply{0, "Query successfully sent", std::move(text)};
    });
}

void DatabaseServices::keepReplyBuffer(std::string &&text)
{
    // Fresh memory of a few megabytes would have its pages faulted in again
    // by the next reply; the larger buffer is kept, within the reserve's bound.
    if (text.capacity() > m_spareReply.capacity() && text.capacity() <= MaxReservedReply + MaxReservedReply / 8)
        m_spareReply = std::move(text);
}

std::optional<std::vector<std::string>> DatabaseServices::tableNames(const char *function)
{
    return m_connection.run(function, [&] { return tableNamesOnce(function); });
}

std::optional<std::vector<std::string>> DatabaseServices::tableNamesOnce(const char *function)
{
    OdbcStatement statement(m_connection);
    if (!statement.isValid()) {
        const OdbcDiagnostic d = statement.diagnostic();
        logLine(LogError, function, "Error AllocStatement %s (%d)", d.message.c_str(), d.nativeCode);
        return std::nullopt;
    }
    std::vector<std::string> names;
    if (!statement.execute("SHOW TABLES")) {
        const OdbcDiagnostic d = statement.diagnostic();
        logLine(LogError, function, "Error Executing Query SHOW TABLES %s (%d)", d.message.c_str(),
             d.nativeCode);
        return names;
    }
    std::string logged;
    for (auto &row : statement.fetchAll(1)) {
        if (row.empty())
            continue;
        logged += row.front() + "\n";
        names.push_back(std::move(row.front()));
    }
    logLine(LogInfo, function, "SHOW TABLES result %s", logged.c_str());
    return names;
}

} // namespace orvdb
