#include "databaseagent.h"

#include "dblog.h"
#include "savedtables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvdb {

namespace {

const char *const RawSqlRefused =
    "Refused: peers may not send SQL or change the connection of this agent (start it with "
    "--allowRawSql or with security)";

std::string stringValue(orv_io_value_type_t type, const void *value, size_t size)
{
    if (type != ORV_STRING_T || !value || size == 0)
        return {};
    return std::string(static_cast<const char *>(value), strnlen(static_cast<const char *>(value), size));
}

// The arguments of a call, as text (STRING) or number (INTEGER), in order.
struct Arguments {
    explicit Arguments(orv_service_arg_t *first)
    {
        for (orv_service_arg_t *a = first; a; a = a->next)
            list.push_back(a);
    }
    std::string text(size_t i) const
    {
        if (i >= list.size() || list[i]->type != ORV_STRING_T || !list[i]->c)
            return {};
        return list[i]->c;
    }
    int number(size_t i) const
    {
        if (i >= list.size())
            return 0;
        switch (list[i]->type) {
        case ORV_INTEGER_T: return list[i]->i;
        case ORV_DOUBLE_T: return int(list[i]->d);
        case ORV_STRING_T: return list[i]->c ? std::atoi(list[i]->c) : 0;
        default: return 0;
        }
    }
    std::vector<orv_service_arg_t *> list;
};

} // namespace

DatabaseAgent::DatabaseAgent(std::string agentName, bool rawSqlAllowed, int maxSubAgents)
    : m_agentName(std::move(agentName))
    , m_rawSqlAllowed(rawSqlAllowed)
    , m_maxSubAgents(maxSubAgents)
{
}

DatabaseAgent::~DatabaseAgent()
{
    close();
}

bool DatabaseAgent::open(const ConnectionSettings &settings)
{
    m_settings = settings;
    const DatabaseServices::OpenResult result = m_services.open(settings);
    if (result == DatabaseServices::OpenResult::Failed)
        return false;
    if (result == DatabaseServices::OpenResult::DatabaseNotUsed)
        return true;

    m_savedListConsumed = true;
    const std::string path = SavedTables::filePath(m_agentName);
    bool exists = false;
    const auto saved = SavedTables::read(path, &exists);
    if (!exists)
        return true;
    if (!saved)
        logLine(LogError, "DB_new", "error: could not read temporary table file");
    else
        for (const SavedTable &table : *saved)
            openSubAgent(table.name, table.query);
    std::remove(path.c_str());
    return true;
}

bool DatabaseAgent::close()
{
    if (!m_services.isOpen() && m_subAgents.empty())
        return true;
    std::vector<SavedTable> saved;
    for (const auto &subAgent : m_subAgents) {
        if (!subAgent)
            continue;
        SavedTable table{subAgent->name(), std::nullopt};
        if (subAgent->isQuery())
            table.query = subAgent->query();
        saved.push_back(std::move(table));
    }
    const bool mayWrite = m_savedListConsumed || !saved.empty();
    bool savedOk = true;
    if (m_services.isOpen() && mayWrite && !SavedTables::write(SavedTables::filePath(m_agentName), saved)) {
        logLine(LogError, "DB_destroy", "error: could not write temporary table file");
        savedOk = false;
    }
    m_subAgents.clear();
    m_subAgentSettings.clear();
    m_services.close();
    return savedOk;
}

int DatabaseAgent::openSubAgentCount() const
{
    return int(std::count_if(m_subAgents.begin(), m_subAgents.end(),
                             [](const auto &subAgent) { return subAgent != nullptr; }));
}

std::shared_ptr<OdbcConnection> DatabaseAgent::sharedConnection(const ConnectionSettings &settings) const
{
    for (size_t i = 0; i < m_subAgents.size(); ++i) {
        if (m_subAgents[i] && m_subAgentSettings[i] == settings && m_subAgents[i]->connection()
            && m_subAgents[i]->connection()->isOpen())
            return m_subAgents[i]->connection();
    }
    return nullptr;
}

void DatabaseAgent::openSubAgent(const std::string &name, const std::optional<std::string> &query)
{
    static const char *function = "DB_setOpenTableI";
    m_lastOpenRequest = name;
    // A name no agent can take is refused before any work.
    if (query && name.empty()) {
        logLine(LogWarning, function, "named query refused: it has no name");
        return;
    }
    const auto tables = m_services.tableNames(function);
    if (!tables)
        return;
    const bool isTable = std::find(tables->begin(), tables->end(), name) != tables->end();
    const auto open = std::find_if(m_subAgents.begin(), m_subAgents.end(), [&](const auto &subAgent) {
        return subAgent && subAgent->name() == name;
    });
    if (!query) {
        if (!isTable)
            return;
        // Each table is published once; asking again finds it open.
        if (open != m_subAgents.end()) {
            logLine(LogInfo, function, "table %s is open already", name.c_str());
            return;
        }
    } else {
        if (isTable)
            return;
        // Two agents of one name on this process would answer for each
        // other: the agent's own name and open sub-agents' names are taken.
        if (open != m_subAgents.end() || name == m_agentName) {
            logLine(LogWarning, function, "named query refused: the name %s is taken on this agent",
                    name.c_str());
            return;
        }
    }
    if (openSubAgentCount() >= m_maxSubAgents) {
        logLine(LogWarning, function,
                "could not open %s: %d tables and named queries are open, the most this agent allows "
                "(--maxOpen)",
                name.c_str(), m_maxSubAgents);
        return;
    }
    auto subAgent = TableAgent::create(name, query, m_settings, m_rawSqlAllowed, sharedConnection(m_settings));
    if (!subAgent)
        return;
    m_subAgents.push_back(std::move(subAgent));
    m_subAgentSettings.push_back(m_settings);
}

void DatabaseAgent::declareDefinition()
{
    for (const char *parameter : {"datasource", "dbname", "user", "password"})
        orv_parameter_create(parameter, ORV_STRING_T, nullptr, 0);
    for (const char *input : {"show_table_mysql", "create_named_query", "delete_named_query"})
        orv_input_create(input, ORV_STRING_T, nullptr, 0);
}

void DatabaseAgent::observeAndServe()
{
    orv_observe_input("show_table_mysql", &DatabaseAgent::onOpenTable, this);
    orv_observe_input("create_named_query", &DatabaseAgent::onCreateNamedQuery, this);
    orv_observe_input("delete_named_query", &DatabaseAgent::onDeleteNamedQuery, this);
    for (const char *parameter : {"datasource", "dbname", "user", "password"})
        orv_observe_parameter(parameter, &DatabaseAgent::onSetting, this);

    struct Declaration {
        const char *service;
        std::vector<std::pair<const char *, orv_io_value_type_t>> arguments;
        const char *reply;
        const char *result; // name of the result text, nullptr without
    };
    const Declaration services[] = {
        {"createTable",
         {{"name", ORV_STRING_T}, {"columnsNames", ORV_STRING_T}, {"columnsTypes", ORV_STRING_T},
          {"primaryKeys", ORV_STRING_T}},
         "created", nullptr},
        {"deleteTable", {{"name", ORV_STRING_T}}, "deleted", nullptr},
        {"listTables", {}, "tablesList", "tables"},
        {"listColumns", {{"name", ORV_STRING_T}}, "columnsList", "columns"},
        {"sendQuery", {{"query", ORV_STRING_T}, {"nbColumns", ORV_INTEGER_T}}, "sent", "reply"},
    };
    for (const Declaration &d : services) {
        orv_service_init(d.service, &DatabaseAgent::onService, this);
        for (const auto &[argument, type] : d.arguments)
            orv_service_arg_add(d.service, argument, type);
        orv_service_reply_add(d.service, d.reply);
        orv_service_reply_arg_add(d.service, d.reply, "status", ORV_INTEGER_T);
        orv_service_reply_arg_add(d.service, d.reply, "details", ORV_STRING_T);
        if (d.result)
            orv_service_reply_arg_add(d.service, d.reply, d.result, ORV_STRING_T);
    }
}

void DatabaseAgent::onOpenTable(orv_io_type_t, const char *name, orv_io_value_type_t type,
                                void *value, size_t size, void *data)
{
    auto *self = static_cast<DatabaseAgent *>(data);
    const std::string table = stringValue(type, value, size);
    logLine(LogInfo, "open_tableInputCallback", "%s changed to %s", name, table.c_str());
    self->openSubAgent(table, std::nullopt);
}

void DatabaseAgent::onCreateNamedQuery(orv_io_type_t, const char *name, orv_io_value_type_t type,
                                       void *value, size_t size, void *data)
{
    static const char *function = "create_named_queryInputCallback";
    auto *self = static_cast<DatabaseAgent *>(data);
    self->m_lastNamedQueryText = stringValue(type, value, size);
    logLine(LogInfo, function, "%s changed to %s", name, self->m_lastNamedQueryText.c_str());
    if (!self->m_rawSqlAllowed) {
        logLine(LogWarning, function, "%s", RawSqlRefused);
        return;
    }
    auto [queryName, query] = splitNamedQuery(self->m_lastNamedQueryText);
    self->openSubAgent(queryName, query);
}

void DatabaseAgent::onDeleteNamedQuery(orv_io_type_t, const char *name, orv_io_value_type_t type,
                                       void *value, size_t size, void *data)
{
    auto *self = static_cast<DatabaseAgent *>(data);
    self->m_lastDeletedName = stringValue(type, value, size);
    logLine(LogInfo, "delete_named_queryInputCallback", "%s changed to %s", name,
         self->m_lastDeletedName.c_str());
    for (auto &subAgent : self->m_subAgents)
        if (subAgent && subAgent->isQuery() && subAgent->name() == self->m_lastDeletedName)
            subAgent.reset();
    // Emptied slots go; the others keep their order, the order of opening.
    size_t kept = 0;
    for (size_t i = 0; i < self->m_subAgents.size(); ++i) {
        if (!self->m_subAgents[i])
            continue;
        self->m_subAgents[kept] = std::move(self->m_subAgents[i]);
        self->m_subAgentSettings[kept] = self->m_subAgentSettings[i];
        ++kept;
    }
    self->m_subAgents.resize(kept);
    self->m_subAgentSettings.resize(kept);
}

void DatabaseAgent::onSetting(orv_io_type_t, const char *name, orv_io_value_type_t type, void *value,
                              size_t size, void *data)
{
    auto *self = static_cast<DatabaseAgent *>(data);
    const std::string parameter = name;
    if (parameter == "password") {
        if (self->m_clearingPassword)
            return;
        logLine(LogInfo, "passwordParameterCallback", "%s changed", name);
        const std::string password = stringValue(type, value, size);
        // The library publishes parameter values to every peer: keep the
        // secret only here.
        self->m_clearingPassword = true;
        orv_parameter_set_string("password", "");
        self->m_clearingPassword = false;
        if (!self->m_rawSqlAllowed) {
            logLine(LogWarning, "passwordParameterCallback", "%s", RawSqlRefused);
            return;
        }
        self->m_settings.password = password;
        return;
    }
    const std::string text = stringValue(type, value, size);
    const std::string function = parameter + "ParameterCallback";
    logLine(LogInfo, function.c_str(), "%s changed to %s", name, text.c_str());
    if (!self->m_rawSqlAllowed) {
        logLine(LogWarning, function.c_str(), "%s", RawSqlRefused);
        return;
    }
    if (parameter == "datasource")
        self->m_settings.dataSource = text;
    else if (parameter == "dbname")
        self->m_settings.databaseName = text;
    else if (parameter == "user")
        self->m_settings.user = text;
}

void DatabaseAgent::reply(const char *callerUuid, const char *replyName, const ServiceReply &reply,
                          bool withResult, const char *token)
{
    orv_service_arg_t *arguments = nullptr;
    orv_service_args_add_int(&arguments, reply.status);
    orv_service_args_add_string(&arguments, reply.details.c_str());
    if (withResult)
        orv_service_args_add_string(&arguments, reply.result.c_str());
    if (orv_service_call(callerUuid, replyName, &arguments, token) != ORV_SUCCESS)
        logLine(LogWarning, "DB_reply", "could not send %s to %s", replyName, callerUuid);
}

void DatabaseAgent::onService(const char *callerName, const char *callerUuid, const char *service,
                              orv_service_arg_t *first, size_t, const char *token, void *data)
{
    auto *self = static_cast<DatabaseAgent *>(data);
    if (!callerUuid || !*callerUuid)
        return; // nobody to answer
    const Arguments arguments(first);
    const std::string name = service;
    const ServiceReply refused{-1, RawSqlRefused, {}};
    if (name == "createTable") {
        if (!self->m_rawSqlAllowed)
            return self->reply(callerUuid, "created", refused, false, token);
        self->reply(callerUuid, "created",
                    self->m_services.createTable(arguments.text(0), arguments.text(1),
                                                 arguments.text(2), arguments.text(3)),
                    false, token);
    } else if (name == "deleteTable") {
        if (!self->m_rawSqlAllowed)
            return self->reply(callerUuid, "deleted", refused, false, token);
        self->reply(callerUuid, "deleted", self->m_services.deleteTable(arguments.text(0)), false,
                    token);
    } else if (name == "listTables") {
        self->reply(callerUuid, "tablesList", self->m_services.listTables(), true, token);
    } else if (name == "listColumns") {
        self->reply(callerUuid, "columnsList", self->m_services.listColumns(arguments.text(0)), true,
                    token);
    } else if (name == "sendQuery") {
        if (!self->m_rawSqlAllowed)
            return self->reply(callerUuid, "sent", refused, true, token);
        ServiceReply sent = self->m_services.sendQuery(arguments.text(0), arguments.number(1));
        self->reply(callerUuid, "sent", sent, true, token);
        self->m_services.keepReplyBuffer(std::move(sent.result));
    } else {
        logLine(LogWarning, "DB_service", "unknown service %s called by %s", service,
             callerName ? callerName : "");
    }
}

} // namespace orvdb
