/*
 * Puts a TableCursor on the bus as an agent: peers' inputs arrive in static callbacks, which
 * recover the object from their data pointer, call the cursor and write its answers to outputs.
 * The cursor is opened before the agent is created, since its columns decide which outputs and
 * inputs follow the fixed ones. The bus library holds the object's address, so the object must
 * stay in place until its destructor has destroyed the agent. Navigation fills "current_row" and
 * the column outputs, a condition fills "per_line" and "all_at_once", and "listRows" answers from
 * the text built by the last refresh.
 */
#include "tableagent.h"

#include "dblog.h"

#include <cstring>

namespace orvdb {

namespace {

// Turns an input's raw bytes into text according to its type. A double gets the six decimals of
// std::to_string, so 0.5 becomes "0.500000".
std::string textOf(orv_io_value_type_t type, const void *value, size_t size)
{
    if (!value || size == 0)
        return {};
    switch (type) {
    case ORV_STRING_T:
        // The length stops at the first NUL or at size, whichever comes first, so a value without
        // a terminator is not read past its end.
        return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
    case ORV_INTEGER_T:
        return std::to_string(*static_cast<const int *>(value));
    case ORV_DOUBLE_T:
        return std::to_string(*static_cast<const double *>(value));
    case ORV_BOOL_T:
        return *static_cast<const bool *>(value) ? "true" : "false";
    default:
        // Other types keep all their bytes, NULs included; a log line printing the result through
        // c_str() ends at the first NUL.
        return std::string(static_cast<const char *>(value), size);
    }
}

// Function names of the log lines, one per navigation input.
const char *navigationFunction(const std::string &input)
{
    if (input == "first")
        return "Table_firstInputCallback";
    if (input == "next")
        return "Table_nextInputCallback";
    if (input == "previous")
        return "Table_previousInputCallback";
    return "Table_lastInputCallback";
}

const char *modeFunction(const std::string &input)
{
    if (input == "browse_mode")
        return "Table_browse_modeInputCallback";
    if (input == "insert_mode")
        return "Table_insert_modeInputCallback";
    return "Table_find_modeInputCallback";
}

} // namespace

TableAgent::TableAgent(const std::string &name, const std::optional<std::string> &query,
                       bool conditionsAllowed)
    : m_cursor(name, query)
    , m_conditionsAllowed(conditionsAllowed)
{
}

std::unique_ptr<TableAgent> TableAgent::create(const std::string &name,
                                               const std::optional<std::string> &query,
                                               const ConnectionSettings &settings,
                                               bool conditionsAllowed,
                                               std::shared_ptr<OdbcConnection> shared)
{
    // The constructor is private, so std::make_unique cannot call it. The unique_ptr also releases
    // the cursor and its connection reference on the early returns below.
    std::unique_ptr<TableAgent> table(new TableAgent(name, query, conditionsAllowed));
    // A named query whose statement fails would publish nothing, hold a
    // place among the open sub-agents and come back at every start: it is
    // refused before it reaches the bus.
    table->m_cursor.open(settings, std::move(shared));
    if (table->m_cursor.queryFailed()) {
        logLine(LogWarning, "Table_new", "named query refused: %s", table->m_cursor.refreshError().c_str());
        return nullptr;
    }
    table->m_agent = orvagent_new(name.c_str(), true);
    if (!table->m_agent) {
        // Without its agent nobody could reach it: keeping it would only
        // hold a connection and come back at every start.
        logLine(LogWarning, "Table_new", "could not create the agent '%s'", name.c_str());
        return nullptr;
    }
    table->declare();

    if (table->m_agent) {
        orvagent_t *agent = table->m_agent;
        for (const ColumnInfo &column : table->m_cursor.columns()) {
            // The plain cast works only while ValueType keeps the numbering of the library's own
            // value types.
            const auto type = static_cast<orv_io_value_type_t>(column.type);
            orvagent_output_create(agent, column.name.c_str(), type, nullptr, 0);
            // Every column gets an output, but the callback is attached only if the column is
            // writable and its input could be created. The fixed inputs of declare() already exist
            // at this point.
            if (column.hasInput
                && orvagent_input_create(agent, column.name.c_str(), type, nullptr, 0) == ORV_SUCCESS)
                orvagent_observe_input(agent, column.name.c_str(), &TableAgent::onColumnWritten,
                                       table.get());
        }
    }
    return table;
}

TableAgent::~TableAgent()
{
    // This runs before the members are destroyed, so the cursor and the stored texts still exist
    // while the agent is being removed.
    orvagent_destroy(&m_agent);
}

// Declares the part of the definition that does not depend on the columns. Each callback is
// registered with `this` as its data.
void TableAgent::declare()
{
    if (!m_agent)
        return;
    orvagent_t *agent = m_agent;
    const auto impulsion = [this, agent](const char *input, orvagent_io_fn callback) {
        orvagent_input_create(agent, input, ORV_IMPULSION_T, nullptr, 0);
        orvagent_observe_input(agent, input, callback, this);
    };
    impulsion("refresh", &TableAgent::onRefresh);
    impulsion("browse_mode", &TableAgent::onModeImpulsion);
    impulsion("find_mode", &TableAgent::onModeImpulsion);
    impulsion("first", &TableAgent::onNavigation);
    impulsion("next", &TableAgent::onNavigation);
    impulsion("previous", &TableAgent::onNavigation);
    impulsion("last", &TableAgent::onNavigation);
    orvagent_input_create(agent, "condition", ORV_STRING_T, nullptr, 0);
    orvagent_observe_input(agent, "condition", &TableAgent::onCondition, this);
    orvagent_output_create(agent, "current_row", ORV_STRING_T, nullptr, 0);
    orvagent_output_create(agent, "all_at_once", ORV_STRING_T, nullptr, 0);
    orvagent_output_create(agent, "per_line", ORV_STRING_T, nullptr, 0);

    orvagent_service_init(agent, "listRows", &TableAgent::onListRows, this);
    // The reply arguments are declared in the order onListRows adds them: status, details, rows.
    // Change both places together.
    orvagent_service_reply_add(agent, "listRows", "rowsList");
    orvagent_service_reply_arg_add(agent, "listRows", "rowsList", "status", ORV_INTEGER_T);
    orvagent_service_reply_arg_add(agent, "listRows", "rowsList", "details", ORV_STRING_T);
    orvagent_service_reply_arg_add(agent, "listRows", "rowsList", "rows", ORV_STRING_T);

    // A named query has no insert inputs, just as its columns get no inputs from the cursor.
    if (!m_cursor.isQuery()) {
        impulsion("insert_mode", &TableAgent::onModeImpulsion);
        orvagent_input_create(agent, "insert", ORV_STRING_T, nullptr, 0);
        orvagent_observe_input(agent, "insert", &TableAgent::onInsert, this);
    }
}

// Publishes the outcome of a navigation step. nullopt changes no output; NoRow sets "current_row"
// to "NULL" and leaves the column outputs at the values of the last row shown.
void TableAgent::publish(const std::optional<std::string> &rowText)
{
    if (!rowText || !m_agent)
        return;
    orvagent_output_set_string(m_agent, "current_row", rowText->c_str());
    if (*rowText == TableCursor::NoRow)
        return;
    // The cursor has already moved, so these values belong to the same row as rowText.
    const std::vector<std::string> values = m_cursor.currentValues();
    const auto &columns = m_cursor.columns();
    for (size_t i = 0; i < columns.size() && i < values.size(); ++i)
        orvagent_output_set_string(m_agent, columns[i].name.c_str(), values[i].c_str());
}

void TableAgent::onRefresh(orvagent_t *, orv_io_type_t, const char *name, orv_io_value_type_t,
                           void *, size_t, void *data)
{
    auto *self = static_cast<TableAgent *>(data);
    logLine(LogInfo, "Table_refreshInputCallback", "%s changed (impulsion)", name);
    // The result is not needed here: a failure is kept in the cursor's refreshError(), which
    // onListRows reports. No output changes, and after a success "next" and "previous" publish
    // nothing until "first" or "last" picks a row.
    self->m_cursor.refresh();
}

void TableAgent::onModeImpulsion(orvagent_t *, orv_io_type_t, const char *name,
                                 orv_io_value_type_t, void *, size_t, void *)
{
    logLine(LogInfo, modeFunction(name), "%s changed (impulsion)", name);
}

// Serves all four navigation inputs and tells them apart by name; the final else stands for
// "last", so another input registered here would need a branch of its own.
void TableAgent::onNavigation(orvagent_t *, orv_io_type_t, const char *name, orv_io_value_type_t,
                              void *, size_t, void *data)
{
    auto *self = static_cast<TableAgent *>(data);
    // Copied into a std::string so that the comparisons below look at the characters and not at
    // the pointer.
    const std::string input = name;
    logLine(LogInfo, navigationFunction(input), "%s changed (impulsion)", name);
    TableCursor &cursor = self->m_cursor;
    if (input == "first")
        self->publish(cursor.first());
    else if (input == "next")
        self->publish(cursor.next());
    else if (input == "previous")
        self->publish(cursor.previous());
    else
        self->publish(cursor.last());
}

void TableAgent::onCondition(orvagent_t *agent, orv_io_type_t, const char *name,
                             orv_io_value_type_t type, void *value, size_t size, void *data)
{
    static const char *function = "Table_conditionInputCallback";
    auto *self = static_cast<TableAgent *>(data);
    self->m_lastCondition = textOf(type, value, size);
    logLine(LogInfo, function, "%s changed to %s", name, self->m_lastCondition.c_str());
    // The check comes before the cursor sees the text, because the condition becomes part of an
    // SQL statement unchanged. A refused condition has still been stored and logged.
    if (!self->m_conditionsAllowed) {
        logLine(LogWarning, function,
             "condition refused: peers may not send SQL to this agent (start it with "
             "--allowRawSql or with security)");
        return;
    }
    const TableCursor::ConditionResult result = self->m_cursor.applyCondition(self->m_lastCondition);
    // A failure without any row leaves both outputs as they were. A failure after some rows still
    // publishes those rows on "per_line", but not "all_at_once". A condition that matches nothing
    // is a success: "per_line" stays and "all_at_once" becomes empty.
    if (!result.ok && result.lines.empty())
        return;
    // The rows go out one after another on the same output, which ends up holding the last one.
    for (const std::string &line : result.lines)
        orvagent_output_set_string(agent, "per_line", line.c_str());
    if (result.ok)
        orvagent_output_set_string(agent, "all_at_once", result.allAtOnce.c_str());
}

void TableAgent::onInsert(orvagent_t *, orv_io_type_t, const char *name, orv_io_value_type_t type,
                          void *value, size_t size, void *data)
{
    auto *self = static_cast<TableAgent *>(data);
    self->m_lastInsert = textOf(type, value, size);
    logLine(LogInfo, "Table_insertInputCallback", "%s changed to %s", name, self->m_lastInsert.c_str());
}

void TableAgent::onColumnWritten(orvagent_t *, orv_io_type_t, const char *name,
                                 orv_io_value_type_t type, void *value, size_t size, void *data)
{
    auto *self = static_cast<TableAgent *>(data);
    self->m_lastColumnValue = textOf(type, value, size);
    logLine(LogInfo, "Table_writeColInputCallback", "%s changed to %s", name,
         self->m_lastColumnValue.c_str());
}

void TableAgent::onListRows(orvagent_t *agent, const char *, const char *callerUuid, const char *,
                            orv_service_arg_t *, size_t, const char *token, void *data)
{
    auto *self = static_cast<TableAgent *>(data);
    // After a failed refresh the rows kept are not the table's any more:
    // the peer is told so instead of getting them as a success.
    const std::string &error = self->m_cursor.refreshError();
    orv_service_arg_t *reply = nullptr;
    // After a failed refresh the reply is -1, the error text and an empty list; otherwise it is 0,
    // the success text and the rows. The caller's token goes back with it unchanged.
    orv_service_args_add_int(&reply, error.empty() ? 0 : -1);
    orv_service_args_add_string(&reply, error.empty() ? "Rows successfully listed" : error.c_str());
    orv_service_args_add_string(&reply, error.empty() ? self->m_cursor.rowsList().c_str() : "");
    if (orvagent_service_call(agent, callerUuid, "rowsList", &reply, token) != ORV_SUCCESS)
        logLine(LogWarning, "Table_listRowsServiceCallback", "could not reply to %s", callerUuid);
}

} // namespace orvdb
