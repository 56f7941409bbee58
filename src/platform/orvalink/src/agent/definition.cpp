#include "agent/definition.h"

#include "agent/value.h"

#include <unordered_set>

namespace orv {

namespace {

Json s_ioToJson(const IoDeclaration &io)
{
    Json j = Json::object();
    j.set("name", Json::string(io.name));
    j.set("type", Json::string(typeName(io.type)));
    return j;
}

Json s_argsToJson(const std::vector<ArgumentDeclaration> &args)
{
    Json out = Json::array();
    for (const auto &a : args) {
        Json j = Json::object();
        j.set("name", Json::string(a.name));
        j.set("type", Json::string(typeName(a.type)));
        out.append(std::move(j));
    }
    return out;
}

// Inputs and outputs may be impulsions, parameters and arguments may not:
// they hold a value to read.
bool s_acceptedType(orv_io_value_type_t type, bool impulsionAllowed)
{
    // An unknown type is refused for every kind, even where impulsions are allowed.
    if (type == ORV_UNKNOWN_T)
        return false;
    return impulsionAllowed || type != ORV_IMPULSION_T;
}

std::vector<IoDeclaration> s_readIos(const Json &array, bool impulsionAllowed)
{
    std::vector<IoDeclaration> out;
    std::unordered_set<std::string> seen;
    for (const auto &item : array.items()) {
        const std::string &name = item["name"].toString();
        if (name.empty())
            continue;
        const orv_io_value_type_t type = typeFromName(item["type"].toString());
        if (!s_acceptedType(type, impulsionAllowed))
            continue;
        // The name is recorded only after the type check, so a rejected entry does not claim its
        // name: with "a" of an unaccepted type followed by "a" of a good one, the second is kept.
        if (seen.insert(name).second)
            out.push_back({name, type});
    }
    return out;
}

// Keeps the arguments in document order. A dropped entry leaves no gap: if the second of three is
// refused, the third ends up at index 1.
std::vector<ArgumentDeclaration> s_readArgs(const Json &array)
{
    std::vector<ArgumentDeclaration> out;
    for (const auto &item : array.items()) {
        const std::string &name = item["name"].toString();
        const orv_io_value_type_t type = typeFromName(item["type"].toString());
        if (name.empty() || !s_acceptedType(type, false))
            continue;
        out.push_back({name, type});
    }
    return out;
}

} // namespace

// The result points into replies, so it is valid only until that vector changes or the service is
// destroyed; null when no reply has that name.
const ReplyDeclaration *ServiceDeclaration::reply(const std::string &replyName) const
{
    for (const auto &r : replies) {
        if (r.name == replyName)
            return &r;
    }
    return nullptr;
}

std::vector<IoDeclaration> &Definition::ios(orv_io_type_t kind)
{
    switch (kind) {
    case ORV_INPUT_T: return inputs;
    case ORV_OUTPUT_T: return outputs;
    // Any kind other than input or output ends up here, not only ORV_PARAMETER_T.
    default: return parameters;
    }
}

const std::vector<IoDeclaration> &Definition::ios(orv_io_type_t kind) const
{
    // The cast lets both overloads share one switch. The non-const overload must therefore go on
    // only selecting a member, since it may run on a const object.
    return const_cast<Definition *>(this)->ios(kind);
}

const IoDeclaration *Definition::io(orv_io_type_t kind, const std::string &ioName) const
{
    for (const auto &io : ios(kind)) {
        if (io.name == ioName)
            return &io;
    }
    return nullptr;
}

const ServiceDeclaration *Definition::service(const std::string &serviceName) const
{
    for (const auto &s : services) {
        if (s.name == serviceName)
            return &s;
    }
    return nullptr;
}

ServiceDeclaration *Definition::service(const std::string &serviceName)
{
    // as_const selects the const overload; without it this function would call itself without end.
    return const_cast<ServiceDeclaration *>(std::as_const(*this).service(serviceName));
}

Json Definition::toJson() const
{
    Json def = Json::object();
    def.set("name", Json::string(name));
    def.set("family", Json::string(family));
    if (!description.empty())
        def.set("description", Json::string(description));
    if (!version.empty())
        def.set("version", Json::string(version));
    if (!className.empty())
        def.set("class", Json::string(className));
    if (!package.empty())
        def.set("package", Json::string(package));
    // The three arrays are written even when empty. Parameters go out under "attributes", the key
    // fromJson looks for first.
    for (const auto &[key, kind] : {std::pair{"inputs", ORV_INPUT_T}, std::pair{"outputs", ORV_OUTPUT_T},
                                    std::pair{"attributes", ORV_PARAMETER_T}}) {
        Json array = Json::array();
        for (const auto &io : ios(kind))
            array.append(s_ioToJson(io));
        def.set(key, std::move(array));
    }
    // This local hides the member of the same name, hence this->services in the loop.
    Json services = Json::array();
    for (const auto &s : this->services) {
        Json js = Json::object();
        js.set("name", Json::string(s.name));
        if (!s.description.empty())
            js.set("description", Json::string(s.description));
        js.set("arguments", s_argsToJson(s.arguments));
        if (!s.replies.empty()) {
            Json replies = Json::array();
            for (const auto &r : s.replies) {
                Json jr = Json::object();
                jr.set("name", Json::string(r.name));
                if (!r.description.empty())
                    jr.set("description", Json::string(r.description));
                jr.set("arguments", s_argsToJson(r.arguments));
                replies.append(std::move(jr));
            }
            js.set("replies", std::move(replies));
        }
        services.append(std::move(js));
    }
    def.set("services", std::move(services));
    return def;
}

std::string Definition::toDocument() const
{
    Json doc = Json::object();
    doc.set("definition", toJson());
    return doc.dump();
}

Definition Definition::fromJson(const Json &object)
{
    Definition d;
    d.name = object["name"].toString();
    d.family = object["family"].toString();
    d.description = object["description"].toString();
    d.version = object["version"].toString();
    d.className = object["class"].toString();
    d.package = object["package"].toString();
    d.inputs = s_readIos(object["inputs"], true);
    d.outputs = s_readIos(object["outputs"], true);
    // Presence decides, not content: an empty "attributes" array still wins, and "parameters" is
    // then ignored.
    d.parameters = s_readIos(object.contains("attributes") ? object["attributes"] : object["parameters"], false);
    std::unordered_set<std::string> services;
    for (const auto &item : object["services"].items()) {
        const std::string &name = item["name"].toString();
        if (name.empty() || !services.insert(name).second)
            continue;
        ServiceDeclaration s;
        s.name = name;
        s.description = item["description"].toString();
        s.arguments = s_readArgs(item["arguments"]);
        // The set is created anew for each service, so two services may each have a reply called
        // "done", but one service keeps only its first.
        std::unordered_set<std::string> replies;
        for (const auto &r : item["replies"].items()) {
            const std::string &replyName = r["name"].toString();
            if (replyName.empty() || !replies.insert(replyName).second)
                continue;
            s.replies.push_back({replyName, r["description"].toString(), s_readArgs(r["arguments"])});
        }
        d.services.push_back(std::move(s));
    }
    return d;
}

bool Definition::fromDocument(const std::string &text, Definition &out, std::string *error)
{
    std::string parseError;
    const Json doc = Json::parse(text, &parseError);
    if (!doc.isObject()) {
        // The parser leaves no message when the text is valid JSON of another shape, such as [1],
        // so a message is supplied here.
        if (error)
            *error = parseError.empty() ? "the document is not an object" : parseError;
        return false;
    }
    const Json &inner = doc["definition"];
    // A "definition" key with a non-object value is an error. Without this test the outer object
    // would be read as the definition itself.
    if (doc.contains("definition") && !inner.isObject()) {
        if (error)
            *error = "\"definition\" is not an object";
        return false;
    }
    // Assigned only once both checks have passed, which keeps the caller's definition intact on
    // failure. A text such as {"name": "a"} has no wrapper and is read directly.
    out = fromJson(inner.isObject() ? inner : doc);
    return true;
}

} // namespace orv
