// The database side of one table or named-query sub-agent: its own
// connection, its columns, the rows of the last refresh and the position
// of the peer's navigation.
//
// Not thread-safe: the owner serialises the calls (the bus library calls
// a sub-agent's callbacks one at a time).
#pragma once

#include "databaseservices.h"
#include "odbcconnection.h"
#include "sqltext.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvdb {

struct ColumnInfo {
    std::string name;
    ValueType type = ValueString;
    bool primaryKey = false;
    // Tables only: non-key columns get an input of the same name and type.
    bool hasInput = false;
};

class TableCursor {
public:
    // The text published when navigation leaves the rows.
    static constexpr const char *NoRow = "NULL";

    // A table when `query` is empty, else a named query.
    TableCursor(std::string name, std::optional<std::string> query);

    // Connects with the settings, selects the database and describes the
    // columns (logged under "Table_new"). `shared`, when given, is a
    // connection with the same settings that other sub-agents use: it is
    // opened here only when it is not open yet. Returns false without a
    // connection; the cursor then stays usable, its statements fail and log,
    // and each tries to reconnect.
    bool open(const ConnectionSettings &settings, std::shared_ptr<OdbcConnection> shared = {});
    const std::shared_ptr<OdbcConnection> &connection() const { return m_connection; }
    // True when the cursor is a named query whose statement failed on a
    // working connection when it was opened (refreshError() tells why).
    bool queryFailed() const { return m_queryFailed; }

    const std::string &name() const { return m_name; }
    bool isQuery() const { return m_query.has_value(); }
    // The named query as given, empty for a table.
    const std::string &query() const;
    const std::string &selectStatement() const { return m_select; }
    const std::vector<ColumnInfo> &columns() const { return m_columns; }

    // Re-reads every row; the position becomes -1. False when the
    // statement fails: the rows and position of the last refresh stay, and
    // refreshError() tells why until a refresh succeeds.
    bool refresh();
    const std::string &refreshError() const { return m_refreshError; }

    int rowCount() const { return int(m_rowEnds.size()); }
    int position() const { return m_position; }

    // Navigation: the row text to publish, NoRow when navigation left the
    // rows, nullopt when nothing is to be published ("next"/"previous"
    // without a current row).
    std::optional<std::string> first();
    std::optional<std::string> last();
    std::optional<std::string> next();
    std::optional<std::string> previous();

    // Column values of the current row (empty without one), in column order.
    std::vector<std::string> currentValues() const;

    // Rows matching a condition: one condition line per row and all of
    // them together. ok false when the statement failed.
    struct ConditionResult {
        bool ok = false;
        std::vector<std::string> lines;
        std::string allAtOnce;
    };
    ConditionResult applyCondition(const std::string &condition);

    // The statement that selects the rows matching the condition: the
    // table named like the sub-agent, or the named query as a subquery.
    std::string conditionStatement(const std::string &condition);

    // Every row text of the last refresh, each followed by "\n"; built
    // once by the refresh.
    const std::string &rowsList() const;

private:
    std::vector<std::string> columnNames() const;
    void describeTable(const std::string &table, bool withInputs);
    void describeTableOnce(const std::string &table, bool withInputs);
    bool refreshOnce();
    ConditionResult applyConditionOnce(const std::string &condition);
    std::optional<std::string> publishPosition();

    std::string m_name;
    std::optional<std::string> m_query;
    std::string m_select;
    std::vector<ColumnInfo> m_columns;
    // The rows of the last refresh: their values one after the other in
    // one text (each row has one cell per column), and the texts of the rows
    // as listRows answers them, each followed by "\n".
    std::string m_cells;
    std::vector<size_t> m_cellEnds;
    std::string m_rowsList;
    std::vector<size_t> m_rowEnds; // where each row text ends in m_rowsList
    int m_position = -1;
    bool m_queryFailed = false;
    std::string m_refreshError;
    std::shared_ptr<OdbcConnection> m_connection;
};

} // namespace orvdb
