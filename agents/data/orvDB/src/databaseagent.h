// The database object of the agent: the main agent's connection, its
// services, inputs and parameters, and the table and named-query
// sub-agents that peers open.
//
// Threads: open() and close() run on the main thread while the bus is
// stopped; every callback runs on the library's thread, one at a time. The
// program stops the bus before close(), so no callback ever meets a closing
// object and no lock is needed.
#pragma once

#include "databaseservices.h"
#include "tableagent.h"

#include <orvalink.h>

#include <memory>
#include <string>
#include <vector>

namespace orvdb {

class DatabaseAgent {
public:
    // `rawSqlAllowed`: peers may change the connection settings and send
    // SQL of their own (queries, conditions, named queries, table creation
    // and removal). `agentName` selects the file of the saved list.
    DatabaseAgent(std::string agentName, bool rawSqlAllowed);
    ~DatabaseAgent();

    // Connects, selects the database and re-opens the sub-agents saved by
    // the previous run (the file is consumed). False when there is no
    // connection at all.
    bool open(const ConnectionSettings &settings);

    // Declares the parameters, inputs and services of the main agent with
    // their callbacks. Call once, before the bus starts.
    static void declareDefinition();
    void observeAndServe();

    // Saves the open sub-agents, destroys them and disconnects.
    void close();

    // Opens a sub-agent as a peer's request would (name, optional query).
    void openSubAgent(const std::string &name, const std::optional<std::string> &query);

private:
    static void onOpenTable(orv_io_type_t, const char *, orv_io_value_type_t, void *, size_t, void *);
    static void onCreateNamedQuery(orv_io_type_t, const char *, orv_io_value_type_t, void *, size_t,
                                   void *);
    static void onDeleteNamedQuery(orv_io_type_t, const char *, orv_io_value_type_t, void *, size_t,
                                   void *);
    static void onSetting(orv_io_type_t, const char *, orv_io_value_type_t, void *, size_t, void *);
    static void onService(const char *, const char *, const char *, orv_service_arg_t *, size_t,
                          const char *, void *);

    void reply(const char *callerUuid, const char *replyName, const ServiceReply &reply,
               bool withResult, const char *token);

    std::string m_agentName;
    bool m_rawSqlAllowed;
    ConnectionSettings m_settings;
    DatabaseServices m_services;
    std::string m_lastOpenRequest;
    std::string m_lastNamedQueryText;
    std::string m_lastDeletedName;
    // A closed named query leaves an empty slot.
    std::vector<std::unique_ptr<TableAgent>> m_subAgents;
    bool m_clearingPassword = false;
    // False when the start could not read the previous run's list (the
    // database could not be selected): an empty list must not replace it.
    bool m_savedListConsumed = false;
};

} // namespace orvdb
