// orvtestagent: an agent whose definition comes from a file. It echoes each
// value received on an input to the output of the same name, answers each
// service call by calling every reply of that service on the caller, and logs
// what it receives. Editors' and database tests start it; people start a few
// to try the editor.
#include "agent/definition.h"
#include "agent/value.h"
#include "shared/agentprocess.h"

#include <orvalink.h>

#include <cstdio>
#include <cstdlib>
#include <getopt.h>
#include <string>
#include <vector>

namespace {

// Filled once in main() before any callback is registered, and only read by the callbacks
// afterwards. It is global because they are registered with a null my_data.
orv::Definition s_definition;
// Serves both --help and wrong arguments, and prints to standard output in both cases; main()
// picks the exit code.
void s_usage(const char *program)
{
    std::printf("Usage: %s --name NAME --definition FILE [--device DEVICE] [--port PORT] [--verbose]\n"
                "          [--orvCert FILE --publicCerts FOLDER]\n"
                "  --name         agent name (blanks become '_')\n"
                "  --definition   definition JSON file\n"
                "  --device       network device to start on (default: lo)\n"
                "  --port         port of the bus (default: 5670)\n"
                "  --verbose      log to the console\n"
                "  --orvCert      private certificate file (turns security on)\n"
                "  --publicCerts  folder of the admitted peers' public certificates\n",
                program);
}

void s_onInput(orv_io_type_t, const char *name, orv_io_value_type_t type, void *value, size_t size, void *)
{
    // The raw pointer means nothing without its type and size, so it becomes a Value before it is
    // logged or echoed.
    const orv::Value v = orv::Value::fromRaw(type, value, size);
    orv_log(ORV_LOG_INFO, "onInput", "input %s (%s) = %s", name, orv::typeName(type), v.toString().c_str());
    // An input without an output of the same name is logged and goes no further.
    if (!s_definition.io(ORV_OUTPUT_T, name))
        return;
    // The setter follows the type of the input, not the one declared for the output. An impulsion
    // has no value to carry, so only its name is passed.
    switch (type) {
    case ORV_INTEGER_T: orv_output_set_int(name, v.toInt()); break;
    case ORV_DOUBLE_T: orv_output_set_double(name, v.toDouble()); break;
    case ORV_BOOL_T: orv_output_set_bool(name, v.toBool()); break;
    case ORV_STRING_T: orv_output_set_string(name, v.toString().c_str()); break;
    case ORV_IMPULSION_T: orv_output_set_impulsion(name); break;
    case ORV_DATA_T: orv_output_set_data(name, v.data(), v.size()); break;
    default: break;
    }
}

// Takes the address of the list because it starts as null and the first add has to set its head.
// An impulsion has no argument form and falls to the default, adding nothing.
void s_append(orv_service_arg_t **list, const orv::Value &v)
{
    switch (v.type) {
    case ORV_INTEGER_T: orv_service_args_add_int(list, v.toInt()); break;
    case ORV_DOUBLE_T: orv_service_args_add_double(list, v.toDouble()); break;
    case ORV_BOOL_T: orv_service_args_add_bool(list, v.toBool()); break;
    case ORV_STRING_T: orv_service_args_add_string(list, v.toString().c_str()); break;
    case ORV_DATA_T: orv_service_args_add_data(list, v.data(), v.size()); break;
    default: break;
    }
}

void s_onService(const char *callerName, const char *callerUuid, const char *service, orv_service_arg_t *args,
                 size_t count, const char *token, void *)
{
    std::vector<orv::Value> received;
    std::string text;
    // The arguments form a linked list that is walked to its null end; count serves only for the
    // log line.
    for (orv_service_arg_t *a = args; a; a = a->next) {
        // Integers, doubles and booleans sit inside the argument, so their address is taken, while
        // strings and data are already pointers. The casts give the branches one common type.
        const void *raw = a->type == ORV_INTEGER_T ? static_cast<const void *>(&a->i)
                          : a->type == ORV_DOUBLE_T ? static_cast<const void *>(&a->d)
                          : a->type == ORV_BOOL_T   ? static_cast<const void *>(&a->b)
                          : a->type == ORV_STRING_T ? static_cast<const void *>(a->c)
                                                    : a->data;
        received.push_back(orv::Value::fromRaw(a->type, raw, a->size));
        text += (text.empty() ? "" : ", ") + received.back().toString();
    }
    orv_log(ORV_LOG_INFO, "onService", "%s(%s) called %s with %zu argument(s): %s (token %s)", callerName,
            callerUuid, service, count, text.c_str(), token ? token : "none");
    const orv::ServiceDeclaration *decl = s_definition.service(service);
    // A service missing from the definition is logged but gets no reply.
    if (!decl)
        return;
    // Each reply takes the call's arguments in order, converted to the
    // reply's own types, so that a caller sees what it sent come back.
    for (const auto &reply : decl->replies) {
        // Each reply starts with its own empty list, so arguments do not carry over from one reply
        // to the next.
        orv_service_arg_t *list = nullptr;
        for (size_t i = 0; i < reply.arguments.size(); ++i) {
            // Matching is by position. For a call with (3, "x") and a reply declaring a double, a
            // string and a boolean, the reply carries 3 as a double, "x" and the default boolean.
            // Arguments beyond those the reply declares are dropped.
            const orv::Value source = i < received.size() ? received[i] : orv::Value::defaultFor(reply.arguments[i].type);
            // A value that cannot be converted gives the default of the declared type, so the
            // position is still filled and later arguments do not shift.
            s_append(&list, orv::convert(source, reply.arguments[i].type)
                                .value_or(orv::Value::defaultFor(reply.arguments[i].type)));
        }
        // Addressed by uuid, as two agents may share a name. The token goes back unchanged, so the
        // caller can match the reply with its call.
        orv_service_call(callerUuid, reply.name.c_str(), &list, token);
    }
}

} // namespace

int main(int argc, char **argv)
{
    orv::process::Options options;
    std::string definitionFile;
    // The shared parser handles the common options; --definition is this program's own and comes
    // back through the lambda. As the only one, it needs no test of the option code.
    const std::vector<option> ownOptions = {{"definition", required_argument, nullptr, 'f'}};
    switch (orv::process::parseOptions(argc, argv, options, ownOptions,
                                       [&](int, const char *value) { definitionFile = value; })) {
    case orv::process::ParseResult::Run: break;
    case orv::process::ParseResult::Help: s_usage(argv[0]); return 0;
    case orv::process::ParseResult::Error: s_usage(argv[0]); return 1;
    }
    // The parser may succeed without a name or a definition, so both are checked here, with a port
    // from 1 to 65535: 0 and 65536 are refused.
    if (options.name.empty() || definitionFile.empty() || options.port == 0 || options.port > 65535) {
        s_usage(argv[0]);
        return 1;
    }

    // C++ does not turn char ** into const char ** by itself, hence the cast; the arguments are
    // only read.
    orv_set_command_line_from_args(argc, const_cast<const char **>(argv));
    orv_agent_set_name(options.name.c_str());
    orv_log_set_console(options.verbose);
    orv_log_set_stream(true);
    if (orv_definition_load_file(definitionFile.c_str()) != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot load the definition file %s\n", definitionFile.c_str());
        return 1;
    }
    // An editor's "save definition" writes back to the file it came from.
    orv_definition_set_path(definitionFile.c_str());
    // The definition is read back from the library rather than parsed again from the file, so the
    // callbacks look things up in what the library loaded. The returned text is ours to free.
    char *json = orv_definition_json();
    orv::Definition::fromDocument(json, s_definition);
    std::free(json);
    // Callbacks are registered after s_definition is filled, because they read it, and before the
    // start, so that no early input or call finds the agent without a handler.
    for (const auto &input : s_definition.inputs)
        orv_observe_input(input.name.c_str(), s_onInput, nullptr);
    for (const auto &service : s_definition.services)
        orv_service_init(service.name.c_str(), s_onService, nullptr);

    // From here on the bus can deliver inputs and calls, so everything the callbacks need must be
    // in place above this line.
    if (!orv::process::start(options.device, options.port, options.certificate, options.publicCertificates))
        return 1;
    orv::process::stopOnSignals();
    // Ends on "LOOP_STOPPED" (a peer's STOP_PEER, a fatal error) or a signal.
    return orv::process::runUntilStopped();
}
