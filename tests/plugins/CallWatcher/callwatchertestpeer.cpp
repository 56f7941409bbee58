// A second agent for the Service Observer's tests: an agent with a definition
// from a file, started on "lo", that calls other agents' services when told to
// on stdin, through the library's C API.
//   Reports: "READY <own agent uuid>", "RC call <result>".
//   Commands: "call <agent> <service> <integer> <text...>"  call with an integer and a string
//             "quit"
#include <orvalink.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void s_callwatchertestpeerPrint(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    std::string name;
    std::string definition;
    unsigned int port = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc)
            port = unsigned(std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--name") == 0 && i + 1 < argc)
            name = argv[++i];
        else if (std::strcmp(argv[i], "--definition") == 0 && i + 1 < argc)
            definition = argv[++i];
    }
    if (port == 0 || name.empty() || definition.empty()) {
        std::fprintf(stderr, "usage: %s --port PORT --name NAME --definition FILE\n", argv[0]);
        return 1;
    }

    orv_agent_set_name(name.c_str());
    if (orv_definition_load_file(definition.c_str()) != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot load the definition file %s\n", definition.c_str());
        return 1;
    }
    if (orv_start_with_device("lo", port) != ORV_SUCCESS) {
        std::fprintf(stderr, "cannot start on lo:%u\n", port);
        return 1;
    }
    char* uuid = orv_agent_uuid();
    s_callwatchertestpeerPrint(std::string("READY ") + uuid);
    std::free(uuid);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "call") {
            std::string agent, service, text;
            int number = 0;
            in >> agent >> service >> number;
            std::getline(in >> std::ws, text);
            orv_service_arg_t* list = nullptr;
            orv_service_args_add_int(&list, number);
            orv_service_args_add_string(&list, text.c_str());
            const int rc = orv_service_call(agent.c_str(), service.c_str(), &list, nullptr);
            s_callwatchertestpeerPrint("RC call " + std::to_string(rc));
        } else if (command == "quit") {
            break;
        }
    }
    orv_stop();
    return 0;
}
