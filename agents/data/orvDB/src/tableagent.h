// A table or named query opened by a peer, published as an agent of its
// own: outputs carry its rows under the peer's navigation and the rows
// matching a condition, inputs mirror the table's writable columns.
#pragma once

#include "tablecursor.h"

#include <orvalink.h>

#include <memory>
#include <string>

namespace orvdb {

class TableAgent {
public:
    // Creates the agent (active at once), declares its definition,
    // connects with `settings` (through `shared` when given, a connection
    // other sub-agents with the same settings use) and reads the rows once.
    // Null when the bus library could not create the agent, and for a named
    // query whose statement fails on a working connection; without a
    // connection the agent still exists and its statements fail, log and
    // try to reconnect. `conditionsAllowed` tells whether peers may send
    // condition text (SQL) to it.
    static std::unique_ptr<TableAgent> create(const std::string &name,
                                              const std::optional<std::string> &query,
                                              const ConnectionSettings &settings,
                                              bool conditionsAllowed,
                                              std::shared_ptr<OdbcConnection> shared = {});

    // Removes the agent from the bus and closes its connection. Not from
    // one of this agent's own callbacks.
    ~TableAgent();
    TableAgent(const TableAgent &) = delete;
    TableAgent &operator=(const TableAgent &) = delete;

    const std::string &name() const { return m_cursor.name(); }
    bool isQuery() const { return m_cursor.isQuery(); }
    const std::string &query() const { return m_cursor.query(); }
    const std::shared_ptr<OdbcConnection> &connection() const { return m_cursor.connection(); }

private:
    TableAgent(const std::string &name, const std::optional<std::string> &query, bool conditionsAllowed);
    void declare();
    void publish(const std::optional<std::string> &rowText);

    static void onRefresh(orvagent_t *, orv_io_type_t, const char *, orv_io_value_type_t, void *,
                          size_t, void *);
    static void onModeImpulsion(orvagent_t *, orv_io_type_t, const char *, orv_io_value_type_t,
                                void *, size_t, void *);
    static void onNavigation(orvagent_t *, orv_io_type_t, const char *, orv_io_value_type_t, void *,
                             size_t, void *);
    static void onCondition(orvagent_t *, orv_io_type_t, const char *, orv_io_value_type_t, void *,
                            size_t, void *);
    static void onInsert(orvagent_t *, orv_io_type_t, const char *, orv_io_value_type_t, void *,
                         size_t, void *);
    static void onColumnWritten(orvagent_t *, orv_io_type_t, const char *, orv_io_value_type_t,
                                void *, size_t, void *);
    static void onListRows(orvagent_t *, const char *, const char *, const char *,
                           orv_service_arg_t *, size_t, const char *, void *);

    orvagent_t *m_agent = nullptr;
    TableCursor m_cursor;
    bool m_conditionsAllowed;
    std::string m_lastCondition;
    std::string m_lastInsert;
    std::string m_lastColumnValue;
};

} // namespace orvdb
