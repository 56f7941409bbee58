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
    static constexpr int DefaultMaxSubAgents = 64;

    // `rawSqlAllowed`: peers may change the connection settings and send
    // SQL of their own (queries, conditions, named queries, table creation
    // and removal). `agentName` selects the file of the saved list.
    // `maxSubAgents`: the most tables and named queries open at once.
    DatabaseAgent(std::string agentName, bool rawSqlAllowed, int maxSubAgents = DefaultMaxSubAgents);
    ~DatabaseAgent();

    // Connects, selects the database and re-opens the sub-agents saved by
    // the previous run (the file is consumed). False when there is no
    // connection at all.
    bool open(const ConnectionSettings &settings);

    // Declares the parameters, inputs and services of the main agent with
    // their callbacks. Call once, before the bus starts.
    static void declareDefinition();
    void observeAndServe();

    // Saves the open sub-agents, destroys them and disconnects. False when
    // the list could not be saved (logged): the next start would miss it.
    bool close();

    // Opens a sub-agent as a peer's request would (name, optional query).
    // A table that is open already is not opened again; a named query needs
    // a name that no agent of this process has; beyond the most sub-agents
    // allowed the request is refused. Each refusal is logged.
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
    int openSubAgentCount() const;
    // A connection with these settings that open sub-agents use, or null.
    std::shared_ptr<OdbcConnection> sharedConnection(const ConnectionSettings &settings) const;

    std::string m_agentName;
    bool m_rawSqlAllowed;
    int m_maxSubAgents;
    ConnectionSettings m_settings;
    DatabaseServices m_services;
    std::string m_lastOpenRequest;
    std::string m_lastNamedQueryText;
    std::string m_lastDeletedName;
    // Open sub-agents in the order they were opened.
    std::vector<std::unique_ptr<TableAgent>> m_subAgents;
    // Settings each open sub-agent was created with, slot by slot: the
    // sub-agents of equal settings share one connection.
    std::vector<ConnectionSettings> m_subAgentSettings;
    bool m_clearingPassword = false;
    // False when the start could not read the previous run's list (the
    // database could not be selected): an empty list must not replace it.
    bool m_savedListConsumed = false;
};

} // namespace orvdb
