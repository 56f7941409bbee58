// The C interface of agents: thin wrappers that take the registry's lock,
// change the agent and run what the change requires once the lock is gone.
#include "agent/agentregistry.h"
#include "agent/serviceargs.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

using namespace orv;

namespace {

AgentRegistry &reg() { return AgentRegistry::instance(); }
orvagent_t *mainAgent() { return reg().mainHandle(); }

template<typename R, typename F>
R withAgent(orvagent_t *handle, R fallback, F &&f)
{
    if (!handle || !handle->agent)
        return fallback;
    Actions actions;
    R result;
    {
        auto l = reg().lock();
        result = f(*handle->agent, actions);
        reg().sendPendingDefinitionFirst(*handle->agent, actions);
    }
    actions.run();
    return result;
}

template<typename F>
void withAgentVoid(orvagent_t *handle, F &&f)
{
    withAgent(handle, 0, [&](Agent &a, Actions &actions) {
        f(a, actions);
        return 0;
    });
}

char *dup(const std::string &s) { return strdup(s.c_str()); }
bool empty(const char *s) { return !s || !*s; }

orv_result_t ioCreate(orvagent_t *h, orv_io_type_t kind, const char *name, orv_io_value_type_t type,
                      const void *value, size_t size)
{
    if (empty(name) || !isValidType(type) || (kind != ORV_INPUT_T && type == ORV_UNKNOWN_T)
        || (kind == ORV_PARAMETER_T && type == ORV_IMPULSION_T)) {
        orv_log(ORV_LOG_ERROR, __func__, "invalid name or type %d for a new IO", int(type));
        return ORV_FAILURE;
    }
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        if (a.definition.io(kind, name)) {
            orv_log(ORV_LOG_ERROR, "ioCreate", "%s already has an IO named '%s' of this kind", a.name().c_str(),
                    name);
            return ORV_FAILURE;
        }
        a.definition.ios(kind).push_back({name, type});
        a.ios(kind)[name].value = type == ORV_UNKNOWN_T ? Value() : Value::fromRaw(type, value, size);
        reg().definitionChanged(a, actions);
        return ORV_SUCCESS;
    });
}

orv_result_t ioRemove(orvagent_t *h, orv_io_type_t kind, const char *name)
{
    if (empty(name))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        auto &list = a.definition.ios(kind);
        const auto it = std::find_if(list.begin(), list.end(), [&](const IoDeclaration &d) { return d.name == name; });
        if (it == list.end())
            return ORV_FAILURE;
        list.erase(it);
        a.ios(kind).erase(name);
        reg().definitionChanged(a, actions);
        return ORV_SUCCESS;
    });
}

orv_io_value_type_t ioType(orvagent_t *h, orv_io_type_t kind, const char *name)
{
    if (empty(name))
        return ORV_UNKNOWN_T;
    return withAgent(h, ORV_UNKNOWN_T, [&](Agent &a, Actions &) {
        const IoDeclaration *d = a.definition.io(kind, name);
        return d ? d->type : ORV_UNKNOWN_T;
    });
}

orv_result_t ioWrite(orvagent_t *h, orv_io_type_t kind, const char *name, const Value &value)
{
    if (empty(name))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        bool ok = false;
        switch (kind) {
        case ORV_INPUT_T: ok = reg().writeInput(a, name, value, actions); break;
        case ORV_OUTPUT_T: ok = reg().writeOutput(a, name, value, actions); break;
        default: ok = reg().writeParameter(a, name, value, actions); break;
        }
        return ok ? ORV_SUCCESS : ORV_FAILURE;
    });
}

// The current value, or nullopt when there is no such IO.
std::optional<Value> ioRead(orvagent_t *h, orv_io_type_t kind, const char *name)
{
    if (empty(name))
        return std::nullopt;
    return withAgent(h, std::optional<Value>(), [&](Agent &a, Actions &) -> std::optional<Value> {
        auto &ios = a.ios(kind);
        const auto it = ios.find(name);
        if (it == ios.end())
            return std::nullopt;
        return it->second.value;
    });
}

orv_result_t ioReadData(orvagent_t *h, orv_io_type_t kind, const char *name, void **data, size_t *size)
{
    if (!data || !size)
        return ORV_FAILURE;
    *data = nullptr;
    *size = 0;
    const auto v = ioRead(h, kind, name);
    if (!v)
        return ORV_FAILURE;
    const auto asData = convert(*v, ORV_DATA_T);
    if (!asData || asData->bytes.empty())
        return ORV_SUCCESS;
    *data = malloc(asData->size());
    memcpy(*data, asData->data(), asData->size());
    *size = asData->size();
    return ORV_SUCCESS;
}

orv_result_t ioObserve(orvagent_t *h, orv_io_type_t kind, const char *name, IoObserver observer)
{
    if (empty(name) || (!observer.fn && !observer.agentFn))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &) {
        auto &ios = a.ios(kind);
        const auto it = ios.find(name);
        if (it == ios.end()) {
            orv_log(ORV_LOG_ERROR, "ioObserve", "%s has no IO named '%s' to observe", a.name().c_str(), name);
            return ORV_FAILURE;
        }
        auto observers = it->second.observers ? std::make_shared<std::vector<IoObserver>>(*it->second.observers)
                                              : std::make_shared<std::vector<IoObserver>>();
        observers->push_back(observer);
        it->second.observers = std::move(observers);
        return ORV_SUCCESS;
    });
}

void outputMute(orvagent_t *h, const char *name, bool muted)
{
    if (empty(name))
        return;
    withAgentVoid(h, [&](Agent &a, Actions &actions) {
        const auto it = a.outputs.find(name);
        if (it == a.outputs.end() || it->second.muted == muted)
            return;
        it->second.muted = muted;
        reg().announce(a, protocol::outputMuted(name, muted, a.uuid), actions);
    });
}

orv_result_t mappingChange(orvagent_t *h, bool split, bool add, const char *input, const char *agent,
                           const char *output)
{
    if (empty(input) || empty(agent) || empty(output))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        const MappingEntry e{input, agent, output};
        const bool changed = split ? (add ? a.mappings.addSplit(e) : a.mappings.removeSplit(e))
                                   : (add ? a.mappings.addMapping(e) : a.mappings.removeMapping(e));
        if (!changed)
            return ORV_FAILURE;
        reg().mappingsChanged(a, actions);
        return ORV_SUCCESS;
    });
}

orv_result_t definitionLoad(orvagent_t *h, const char *json)
{
    if (!json)
        return ORV_FAILURE;
    Definition loaded;
    std::string error;
    if (!Definition::fromDocument(json, loaded, &error)) {
        orv_log(ORV_LOG_ERROR, __func__, "invalid definition: %s", error.c_str());
        return ORV_FAILURE;
    }
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        // The agent keeps its own name; everything else comes from the file.
        loaded.name = a.name();
        for (orv_io_type_t kind : {ORV_INPUT_T, ORV_OUTPUT_T, ORV_PARAMETER_T}) {
            std::map<std::string, IoState> states;
            for (const auto &d : loaded.ios(kind)) {
                const IoDeclaration *old = a.definition.io(kind, d.name);
                auto it = a.ios(kind).find(d.name);
                if (old && old->type == d.type && it != a.ios(kind).end())
                    states[d.name] = std::move(it->second);
                else
                    states[d.name].value = Value::defaultFor(d.type);
            }
            a.ios(kind) = std::move(states);
        }
        for (auto it = a.serviceCallbacks.begin(); it != a.serviceCallbacks.end();) {
            if (loaded.service(it->first))
                ++it;
            else
                it = a.serviceCallbacks.erase(it);
        }
        a.definition = std::move(loaded);
        reg().definitionChanged(a, actions);
        return ORV_SUCCESS;
    });
}

bool readFile(const char *path, std::string &out)
{
    if (empty(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

orv_result_t saveTo(const std::string &path, const std::string &content)
{
    if (path.empty())
        return ORV_FAILURE;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return out ? ORV_SUCCESS : ORV_FAILURE;
}

orv_result_t serviceInit(orvagent_t *h, const char *service, ServiceCallback cb)
{
    if (empty(service) || (!cb.fn && !cb.agentFn))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        if (a.serviceCallbacks.count(service)) {
            orv_log(ORV_LOG_ERROR, "serviceInit", "service '%s' of %s already exists", service, a.name().c_str());
            return ORV_FAILURE;
        }
        a.serviceCallbacks[service] = cb;
        // A service loaded with a definition only lacked its callback.
        if (!a.definition.service(service)) {
            ServiceDeclaration s;
            s.name = service;
            a.definition.services.push_back(std::move(s));
            reg().definitionChanged(a, actions);
        }
        return ORV_SUCCESS;
    });
}

orv_result_t serviceRemove(orvagent_t *h, const char *service)
{
    if (empty(service))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        auto &list = a.definition.services;
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto &s) { return s.name == service; });
        if (it == list.end())
            return ORV_FAILURE;
        list.erase(it);
        a.serviceCallbacks.erase(service);
        reg().definitionChanged(a, actions);
        return ORV_SUCCESS;
    });
}

bool validArg(const char *arg, orv_io_value_type_t type, const std::vector<ArgumentDeclaration> &args)
{
    if (empty(arg) || !isValidType(type) || type == ORV_UNKNOWN_T || type == ORV_IMPULSION_T)
        return false;
    for (const auto &a : args) {
        if (a.name == arg)
            return false;
    }
    return true;
}

orv_result_t serviceArgAdd(orvagent_t *h, const char *service, const char *arg, orv_io_value_type_t type)
{
    if (empty(service))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        ServiceDeclaration *s = a.definition.service(service);
        if (!s || !validArg(arg, type, s->arguments)) {
            orv_log(ORV_LOG_ERROR, "serviceArgAdd", "cannot add argument to service '%s' of %s", service,
                    a.name().c_str());
            return ORV_FAILURE;
        }
        s->arguments.push_back({arg, type});
        reg().definitionChanged(a, actions);
        return ORV_SUCCESS;
    });
}

orv_result_t serviceReplyAdd(orvagent_t *h, const char *service, const char *reply)
{
    if (empty(service) || empty(reply))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        ServiceDeclaration *s = a.definition.service(service);
        if (!s || s->reply(reply))
            return ORV_FAILURE;
        s->replies.push_back({reply, {}, {}});
        reg().definitionChanged(a, actions);
        return ORV_SUCCESS;
    });
}

orv_result_t serviceReplyArgAdd(orvagent_t *h, const char *service, const char *reply, const char *arg,
                                orv_io_value_type_t type)
{
    if (empty(service) || empty(reply))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        ServiceDeclaration *s = a.definition.service(service);
        if (!s)
            return ORV_FAILURE;
        for (auto &r : s->replies) {
            if (r.name != reply)
                continue;
            if (!validArg(arg, type, r.arguments))
                return ORV_FAILURE;
            r.arguments.push_back({arg, type});
            reg().definitionChanged(a, actions);
            return ORV_SUCCESS;
        }
        return ORV_FAILURE;
    });
}

orv_result_t serviceCall(orvagent_t *h, const char *target, const char *service, orv_service_arg_t **list,
                         const char *token)
{
    std::vector<Value> values = argsToValues(list ? *list : nullptr);
    orv_service_args_destroy(list);
    if (empty(target) || empty(service))
        return ORV_FAILURE;
    return withAgent(h, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        return reg().callService(a, target, service, std::move(values), token ? token : "", actions);
    });
}

} // namespace

extern "C" {

uint8_t *model_string_to_bytes(const char *text)
{
    if (!text)
        return nullptr;
    // Callers take strlen / 2 bytes: a last unpaired digit is left out, any
    // character that is not a digit makes the text unusable.
    const std::string s(text);
    if (s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return nullptr;
    const auto bytes = fromHex(s.substr(0, s.size() - s.size() % 2));
    if (!bytes)
        return nullptr;
    auto *out = static_cast<uint8_t *>(malloc(bytes->size()));
    memcpy(out, bytes->data(), bytes->size());
    return out;
}

// ---- further agents --------------------------------------------------------

orvagent_t *orvagent_new(const char *name, bool activated)
{
    if (empty(name))
        return nullptr;
    return reg().createAgent(name, activated);
}

void orvagent_destroy(orvagent_t **agent)
{
    if (!agent || !*agent)
        return;
    reg().destroyAgent(*agent);
    *agent = nullptr;
}

orv_result_t orvagent_activate(orvagent_t *agent)
{
    return withAgent(agent, ORV_FAILURE, [](Agent &a, Actions &actions) {
        reg().setActivated(a, true, actions);
        return ORV_SUCCESS;
    });
}

orv_result_t orvagent_deactivate(orvagent_t *agent)
{
    return withAgent(agent, ORV_FAILURE, [](Agent &a, Actions &actions) {
        reg().setActivated(a, false, actions);
        return ORV_SUCCESS;
    });
}

bool orvagent_is_activated(orvagent_t *agent)
{
    return withAgent(agent, false, [](Agent &a, Actions &) { return a.activated; });
}

orv_result_t orvagent_set_name(orvagent_t *agent, const char *name)
{
    if (empty(name))
        return ORV_FAILURE;
    return withAgent(agent, ORV_FAILURE, [&](Agent &a, Actions &actions) {
        reg().rename(a, name, actions);
        return ORV_SUCCESS;
    });
}

char *orvagent_name(orvagent_t *agent)
{
    return withAgent(agent, (char *)nullptr, [](Agent &a, Actions &) { return dup(a.name()); });
}

void orvagent_set_family(orvagent_t *agent, const char *family)
{
    withAgentVoid(agent, [&](Agent &a, Actions &actions) {
        a.definition.family = family ? family : "";
        reg().definitionChanged(a, actions);
    });
}

char *orvagent_family(orvagent_t *agent)
{
    return withAgent(agent, (char *)nullptr, [](Agent &a, Actions &) { return dup(a.definition.family); });
}

char *orvagent_uuid(orvagent_t *agent)
{
    return withAgent(agent, (char *)nullptr, [](Agent &a, Actions &) { return dup(a.uuid); });
}

void orvagent_set_state(orvagent_t *agent, const char *state)
{
    withAgentVoid(agent, [&](Agent &a, Actions &actions) {
        a.state = state ? state : "";
        reg().announce(a, protocol::text("STATE", a.state, a.uuid), actions);
    });
}

static void setMuted(orvagent_t *agent, bool muted)
{
    withAgentVoid(agent, [&](Agent &a, Actions &actions) {
        if (a.muted == muted)
            return;
        a.muted = muted;
        reg().announce(a, protocol::flag("MUTED", muted, a.uuid), actions);
    });
}

void orvagent_mute(orvagent_t *agent) { setMuted(agent, true); }
void orvagent_unmute(orvagent_t *agent) { setMuted(agent, false); }
bool orvagent_is_muted(orvagent_t *agent)
{
    return withAgent(agent, false, [](Agent &a, Actions &) { return a.muted; });
}

void orvagent_definition_set_description(orvagent_t *agent, const char *description)
{
    withAgentVoid(agent, [&](Agent &a, Actions &actions) {
        a.definition.description = description ? description : "";
        reg().definitionChanged(a, actions);
    });
}

void orvagent_definition_set_version(orvagent_t *agent, const char *version)
{
    withAgentVoid(agent, [&](Agent &a, Actions &actions) {
        a.definition.version = version ? version : "";
        reg().definitionChanged(a, actions);
    });
}

orv_result_t orvagent_definition_load_str(orvagent_t *agent, const char *json)
{
    return definitionLoad(agent, json);
}

orv_result_t orvagent_definition_load_file(orvagent_t *agent, const char *file_path)
{
    std::string content;
    if (!readFile(file_path, content)) {
        orv_log(ORV_LOG_ERROR, __func__, "cannot read definition file %s", file_path ? file_path : "(null)");
        return ORV_FAILURE;
    }
    return definitionLoad(agent, content.c_str());
}

char *orvagent_definition_json(orvagent_t *agent)
{
    return withAgent(agent, (char *)nullptr, [](Agent &a, Actions &) { return dup(a.definition.toDocument()); });
}

orv_result_t orvagent_input_create(orvagent_t *a, const char *n, orv_io_value_type_t t, void *v, size_t s)
{
    return ioCreate(a, ORV_INPUT_T, n, t, v, s);
}
orv_result_t orvagent_output_create(orvagent_t *a, const char *n, orv_io_value_type_t t, void *v, size_t s)
{
    return ioCreate(a, ORV_OUTPUT_T, n, t, v, s);
}
orv_result_t orvagent_parameter_create(orvagent_t *a, const char *n, orv_io_value_type_t t, void *v, size_t s)
{
    return ioCreate(a, ORV_PARAMETER_T, n, t, v, s);
}
orv_result_t orvagent_input_remove(orvagent_t *a, const char *n) { return ioRemove(a, ORV_INPUT_T, n); }
orv_result_t orvagent_output_remove(orvagent_t *a, const char *n) { return ioRemove(a, ORV_OUTPUT_T, n); }
orv_result_t orvagent_parameter_remove(orvagent_t *a, const char *n) { return ioRemove(a, ORV_PARAMETER_T, n); }

#define ORV_SETTERS(prefix, kind)                                                                                \
    orv_result_t orvagent_##prefix##_set_bool(orvagent_t *a, const char *n, bool v)                             \
    {                                                                                                            \
        return ioWrite(a, kind, n, Value::fromBool(v));                                                         \
    }                                                                                                            \
    orv_result_t orvagent_##prefix##_set_int(orvagent_t *a, const char *n, int v)                               \
    {                                                                                                            \
        return ioWrite(a, kind, n, Value::fromInt(v));                                                          \
    }                                                                                                            \
    orv_result_t orvagent_##prefix##_set_double(orvagent_t *a, const char *n, double v)                         \
    {                                                                                                            \
        return ioWrite(a, kind, n, Value::fromDouble(v));                                                       \
    }                                                                                                            \
    orv_result_t orvagent_##prefix##_set_string(orvagent_t *a, const char *n, const char *v)                    \
    {                                                                                                            \
        return ioWrite(a, kind, n, Value::fromString(v ? v : ""));                                             \
    }                                                                                                            \
    orv_result_t orvagent_##prefix##_set_data(orvagent_t *a, const char *n, void *v, size_t s)                  \
    {                                                                                                            \
        return ioWrite(a, kind, n, Value::fromData(v, s));                                                      \
    }                                                                                                            \
    orv_result_t orv_##prefix##_set_bool(const char *n, bool v) { return orvagent_##prefix##_set_bool(mainAgent(), n, v); } \
    orv_result_t orv_##prefix##_set_int(const char *n, int v) { return orvagent_##prefix##_set_int(mainAgent(), n, v); } \
    orv_result_t orv_##prefix##_set_double(const char *n, double v)                                           \
    {                                                                                                            \
        return orvagent_##prefix##_set_double(mainAgent(), n, v);                                               \
    }                                                                                                            \
    orv_result_t orv_##prefix##_set_string(const char *n, const char *v)                                      \
    {                                                                                                            \
        return orvagent_##prefix##_set_string(mainAgent(), n, v);                                               \
    }                                                                                                            \
    orv_result_t orv_##prefix##_set_data(const char *n, void *v, size_t s)                                    \
    {                                                                                                            \
        return orvagent_##prefix##_set_data(mainAgent(), n, v, s);                                              \
    }

ORV_SETTERS(input, ORV_INPUT_T)
ORV_SETTERS(output, ORV_OUTPUT_T)
ORV_SETTERS(parameter, ORV_PARAMETER_T)

orv_result_t orvagent_input_set_impulsion(orvagent_t *a, const char *n)
{
    return ioWrite(a, ORV_INPUT_T, n, Value::impulsion());
}
orv_result_t orvagent_output_set_impulsion(orvagent_t *a, const char *n)
{
    return ioWrite(a, ORV_OUTPUT_T, n, Value::impulsion());
}
orv_result_t orv_input_set_impulsion(const char *n) { return orvagent_input_set_impulsion(mainAgent(), n); }
orv_result_t orv_output_set_impulsion(const char *n) { return orvagent_output_set_impulsion(mainAgent(), n); }

#define ORV_GETTERS(prefix, kind)                                                                                \
    int orvagent_##prefix##_int(orvagent_t *a, const char *n)                                                   \
    {                                                                                                            \
        auto v = ioRead(a, kind, n);                                                                            \
        return v ? v->toInt() : 0;                                                                              \
    }                                                                                                            \
    double orvagent_##prefix##_double(orvagent_t *a, const char *n)                                             \
    {                                                                                                            \
        auto v = ioRead(a, kind, n);                                                                            \
        return v ? v->toDouble() : 0;                                                                           \
    }                                                                                                            \
    bool orvagent_##prefix##_bool(orvagent_t *a, const char *n)                                                 \
    {                                                                                                            \
        auto v = ioRead(a, kind, n);                                                                            \
        return v ? v->toBool() : false;                                                                         \
    }                                                                                                            \
    char *orvagent_##prefix##_string(orvagent_t *a, const char *n)                                              \
    {                                                                                                            \
        auto v = ioRead(a, kind, n);                                                                            \
        return v ? dup(v->toString()) : nullptr;                                                                \
    }                                                                                                            \
    int orv_##prefix##_int(const char *n) { return orvagent_##prefix##_int(mainAgent(), n); }                   \
    double orv_##prefix##_double(const char *n) { return orvagent_##prefix##_double(mainAgent(), n); }          \
    bool orv_##prefix##_bool(const char *n) { return orvagent_##prefix##_bool(mainAgent(), n); }                \
    char *orv_##prefix##_string(const char *n) { return orvagent_##prefix##_string(mainAgent(), n); }           \
    orv_result_t orv_##prefix##_data(const char *n, void **d, size_t *s) { return ioReadData(mainAgent(), kind, n, d, s); }

ORV_GETTERS(input, ORV_INPUT_T)
ORV_GETTERS(output, ORV_OUTPUT_T)
ORV_GETTERS(parameter, ORV_PARAMETER_T)

orv_result_t orvagent_observe_input(orvagent_t *a, const char *n, orvagent_io_fn cb, void *d)
{
    return ioObserve(a, ORV_INPUT_T, n, {nullptr, cb, d});
}
orv_result_t orvagent_observe_output(orvagent_t *a, const char *n, orvagent_io_fn cb, void *d)
{
    return ioObserve(a, ORV_OUTPUT_T, n, {nullptr, cb, d});
}
orv_result_t orvagent_observe_parameter(orvagent_t *a, const char *n, orvagent_io_fn cb, void *d)
{
    return ioObserve(a, ORV_PARAMETER_T, n, {nullptr, cb, d});
}

orv_result_t orvagent_mapping_add(orvagent_t *a, const char *i, const char *n, const char *o)
{
    return mappingChange(a, false, true, i, n, o);
}
orv_result_t orvagent_mapping_remove_with_name(orvagent_t *a, const char *i, const char *n, const char *o)
{
    return mappingChange(a, false, false, i, n, o);
}
orv_result_t orvagent_split_add(orvagent_t *a, const char *i, const char *n, const char *o)
{
    return mappingChange(a, true, true, i, n, o);
}
orv_result_t orvagent_split_remove_with_name(orvagent_t *a, const char *i, const char *n, const char *o)
{
    return mappingChange(a, true, false, i, n, o);
}

orv_result_t orvagent_service_init(orvagent_t *a, const char *s, orvagent_service_fn cb, void *d)
{
    return serviceInit(a, s, {nullptr, cb, d});
}
orv_result_t orvagent_service_remove(orvagent_t *a, const char *s) { return serviceRemove(a, s); }
orv_result_t orvagent_service_arg_add(orvagent_t *a, const char *s, const char *arg, orv_io_value_type_t t)
{
    return serviceArgAdd(a, s, arg, t);
}
orv_result_t orvagent_service_reply_add(orvagent_t *a, const char *s, const char *r)
{
    return serviceReplyAdd(a, s, r);
}
orv_result_t orvagent_service_reply_arg_add(orvagent_t *a, const char *s, const char *r, const char *arg,
                                            orv_io_value_type_t t)
{
    return serviceReplyArgAdd(a, s, r, arg, t);
}
orv_result_t orvagent_service_call(orvagent_t *a, const char *target, const char *s, orv_service_arg_t **list,
                                   const char *token)
{
    if (!a) {
        orv_service_args_destroy(list);
        return ORV_FAILURE;
    }
    return serviceCall(a, target, s, list, token);
}

// ---- main agent --------------------------------------------------------------

orv_result_t orv_agent_set_name(const char *name) { return orvagent_set_name(mainAgent(), name); }
char *orv_agent_name(void) { return orvagent_name(mainAgent()); }
void orv_agent_set_family(const char *family) { orvagent_set_family(mainAgent(), family); }
char *orv_agent_family(void) { return orvagent_family(mainAgent()); }
char *orv_agent_uuid(void) { return orvagent_uuid(mainAgent()); }
void orv_agent_set_state(const char *state) { orvagent_set_state(mainAgent(), state); }
char *orv_agent_state(void)
{
    return withAgent(mainAgent(), (char *)nullptr, [](Agent &a, Actions &) { return dup(a.state); });
}
void orv_agent_mute(void) { orvagent_mute(mainAgent()); }
void orv_agent_unmute(void) { orvagent_unmute(mainAgent()); }
bool orv_agent_is_muted(void) { return orvagent_is_muted(mainAgent()); }

static void setFrozen(bool frozen)
{
    Actions actions;
    {
        auto l = reg().lock();
        reg().setFrozen(frozen, actions);
    }
    actions.run();
}
void orv_freeze(void) { setFrozen(true); }
void orv_unfreeze(void) { setFrozen(false); }
bool orv_is_frozen(void)
{
    auto l = reg().lock();
    return reg().frozen();
}

void orv_log_no_warning_if_undefined_service(bool no_warning)
{
    auto l = reg().lock();
    reg().setNoWarningIfUndefinedService(no_warning);
}

void orv_definition_set_description(const char *d) { orvagent_definition_set_description(mainAgent(), d); }
void orv_definition_set_version(const char *v) { orvagent_definition_set_version(mainAgent(), v); }
char *orv_definition_version(void)
{
    return withAgent(mainAgent(), (char *)nullptr, [](Agent &a, Actions &) { return dup(a.definition.version); });
}
orv_result_t orv_definition_load_str(const char *json) { return orvagent_definition_load_str(mainAgent(), json); }
orv_result_t orv_definition_load_file(const char *path) { return orvagent_definition_load_file(mainAgent(), path); }
char *orv_definition_json(void) { return orvagent_definition_json(mainAgent()); }

void orv_definition_set_path(const char *file_path)
{
    withAgentVoid(mainAgent(), [&](Agent &a, Actions &actions) {
        a.definitionPath = file_path ? file_path : "";
        reg().announce(a, protocol::text("DEFINITION_FILE_PATH", a.definitionPath, a.uuid), actions);
    });
}

orv_result_t orv_definition_save(void)
{
    std::string path, content;
    withAgentVoid(mainAgent(), [&](Agent &a, Actions &) {
        path = a.definitionPath;
        content = a.definition.toDocument();
    });
    return saveTo(path, content);
}

orv_result_t orv_input_create(const char *n, orv_io_value_type_t t, void *v, size_t s)
{
    return ioCreate(mainAgent(), ORV_INPUT_T, n, t, v, s);
}
orv_result_t orv_output_create(const char *n, orv_io_value_type_t t, void *v, size_t s)
{
    return ioCreate(mainAgent(), ORV_OUTPUT_T, n, t, v, s);
}
orv_result_t orv_parameter_create(const char *n, orv_io_value_type_t t, void *v, size_t s)
{
    return ioCreate(mainAgent(), ORV_PARAMETER_T, n, t, v, s);
}
orv_result_t orv_input_remove(const char *n) { return ioRemove(mainAgent(), ORV_INPUT_T, n); }
orv_result_t orv_output_remove(const char *n) { return ioRemove(mainAgent(), ORV_OUTPUT_T, n); }
orv_result_t orv_parameter_remove(const char *n) { return ioRemove(mainAgent(), ORV_PARAMETER_T, n); }
bool orv_input_exists(const char *n) { return ioRead(mainAgent(), ORV_INPUT_T, n).has_value(); }
bool orv_output_exists(const char *n) { return ioRead(mainAgent(), ORV_OUTPUT_T, n).has_value(); }
bool orv_parameter_exists(const char *n) { return ioRead(mainAgent(), ORV_PARAMETER_T, n).has_value(); }
orv_io_value_type_t orv_input_type(const char *n) { return ioType(mainAgent(), ORV_INPUT_T, n); }
orv_io_value_type_t orv_output_type(const char *n) { return ioType(mainAgent(), ORV_OUTPUT_T, n); }
orv_io_value_type_t orv_parameter_type(const char *n) { return ioType(mainAgent(), ORV_PARAMETER_T, n); }

orv_result_t orv_observe_input(const char *n, orv_io_fn cb, void *d)
{
    return ioObserve(mainAgent(), ORV_INPUT_T, n, {cb, nullptr, d});
}
orv_result_t orv_observe_output(const char *n, orv_io_fn cb, void *d)
{
    return ioObserve(mainAgent(), ORV_OUTPUT_T, n, {cb, nullptr, d});
}
orv_result_t orv_observe_parameter(const char *n, orv_io_fn cb, void *d)
{
    return ioObserve(mainAgent(), ORV_PARAMETER_T, n, {cb, nullptr, d});
}

void orv_output_mute(const char *n) { outputMute(mainAgent(), n, true); }
void orv_output_unmute(const char *n) { outputMute(mainAgent(), n, false); }
bool orv_output_is_muted(const char *n)
{
    if (empty(n))
        return false;
    return withAgent(mainAgent(), false, [&](Agent &a, Actions &) {
        const auto it = a.outputs.find(n);
        return it != a.outputs.end() && it->second.muted;
    });
}

orv_result_t orv_mapping_add(const char *i, const char *n, const char *o) { return mappingChange(mainAgent(), false, true, i, n, o); }
orv_result_t orv_mapping_remove_with_name(const char *i, const char *n, const char *o)
{
    return mappingChange(mainAgent(), false, false, i, n, o);
}
void orv_mapping_clear(void)
{
    withAgentVoid(mainAgent(), [](Agent &a, Actions &actions) {
        if (a.mappings.mappings().empty())
            return;
        const auto splits = a.mappings.splits();
        a.mappings.clear();
        for (const auto &s : splits)
            a.mappings.addSplit(s);
        reg().mappingsChanged(a, actions);
    });
}
size_t orv_mapping_count(void)
{
    return withAgent(mainAgent(), size_t(0), [](Agent &a, Actions &) { return a.mappings.mappings().size(); });
}
char *orv_mapping_json(void)
{
    return withAgent(mainAgent(), (char *)nullptr, [](Agent &a, Actions &) { return dup(a.mappings.toDocument()); });
}
void orv_mapping_set_path(const char *file_path)
{
    withAgentVoid(mainAgent(), [&](Agent &a, Actions &actions) {
        a.mappingPath = file_path ? file_path : "";
        reg().announce(a, protocol::text("MAPPING_FILE_PATH", a.mappingPath, a.uuid), actions);
    });
}
orv_result_t orv_mapping_save(void)
{
    std::string path, content;
    withAgentVoid(mainAgent(), [&](Agent &a, Actions &) {
        path = a.mappingPath;
        content = a.mappings.toDocument();
    });
    return saveTo(path, content);
}

orv_result_t orv_split_add(const char *i, const char *n, const char *o) { return mappingChange(mainAgent(), true, true, i, n, o); }
orv_result_t orv_split_remove_with_name(const char *i, const char *n, const char *o)
{
    return mappingChange(mainAgent(), true, false, i, n, o);
}
size_t orv_split_count(void)
{
    return withAgent(mainAgent(), size_t(0), [](Agent &a, Actions &) { return a.mappings.splits().size(); });
}

orv_result_t orv_service_init(const char *s, orv_service_fn cb, void *d) { return serviceInit(mainAgent(), s, {cb, nullptr, d}); }
orv_result_t orv_service_remove(const char *s) { return serviceRemove(mainAgent(), s); }
orv_result_t orv_service_arg_add(const char *s, const char *arg, orv_io_value_type_t t)
{
    return serviceArgAdd(mainAgent(), s, arg, t);
}
orv_result_t orv_service_reply_add(const char *s, const char *r) { return serviceReplyAdd(mainAgent(), s, r); }
orv_result_t orv_service_reply_arg_add(const char *s, const char *r, const char *arg, orv_io_value_type_t t)
{
    return serviceReplyArgAdd(mainAgent(), s, r, arg, t);
}
bool orv_service_exists(const char *s)
{
    if (empty(s))
        return false;
    return withAgent(mainAgent(), false, [&](Agent &a, Actions &) { return a.definition.service(s) != nullptr; });
}
orv_result_t orv_service_call(const char *target, const char *s, orv_service_arg_t **list, const char *token)
{
    return serviceCall(mainAgent(), target, s, list, token);
}

} // extern "C"
