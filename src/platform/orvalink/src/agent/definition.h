// What an agent declares: identity texts, inputs, outputs, parameters and
// services with their arguments and replies; read from and written to the
// definition JSON that peers and files exchange.
#pragma once

#include "agent/json.h"

#include <orvalink.h>

#include <string>
#include <vector>

namespace orv {

struct IoDeclaration
{
    std::string name;
    orv_io_value_type_t type = ORV_UNKNOWN_T;
};

struct ArgumentDeclaration
{
    std::string name;
    orv_io_value_type_t type = ORV_UNKNOWN_T;
};

struct ReplyDeclaration
{
    std::string name;
    std::string description;
    std::vector<ArgumentDeclaration> arguments;
};

struct ServiceDeclaration
{
    std::string name;
    std::string description;
    std::vector<ArgumentDeclaration> arguments;
    std::vector<ReplyDeclaration> replies;

    const ReplyDeclaration *reply(const std::string &replyName) const;
};

struct Definition
{
    std::string name;
    std::string family;
    std::string description;
    std::string version;
    // Optional library class and package the agent belongs to; kept so that
    // a definition loaded from a file is republished whole.
    std::string className;
    std::string package;
    std::vector<IoDeclaration> inputs;
    std::vector<IoDeclaration> outputs;
    std::vector<IoDeclaration> parameters;
    std::vector<ServiceDeclaration> services;

    std::vector<IoDeclaration> &ios(orv_io_type_t kind);
    const std::vector<IoDeclaration> &ios(orv_io_type_t kind) const;
    const IoDeclaration *io(orv_io_type_t kind, const std::string &ioName) const;
    const ServiceDeclaration *service(const std::string &serviceName) const;
    ServiceDeclaration *service(const std::string &serviceName);

    // The inner object: "name", "family", "description", "version", "class",
    // "package" (the last four only when set), "inputs", "outputs",
    // "attributes" (the parameters) and "services".
    Json toJson() const;
    // {"definition": toJson()}: what peers receive and files hold.
    std::string toDocument() const;

    // Reads {"definition": {...}} or the inner object alone. Entries without
    // a name, with a type text that is not accepted for their kind, or whose
    // name repeats one of the same kind are dropped (the first one wins);
    // "parameters" is read when "attributes" is absent. Returns false, and
    // leaves `out` untouched, when the text is not JSON or holds no object.
    static bool fromDocument(const std::string &text, Definition &out, std::string *error = nullptr);
    static Definition fromJson(const Json &object);
};

} // namespace orv
