// The whispers an agent exchanges with editors and with the agents of other
// processes: the frames of what an agent announces about itself, the commands
// it obeys, and the library's own agent-to-agent messages (values of mapped
// outputs, split work, agents leaving). Pure functions, so that the frame
// layouts can be checked without a bus.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <czmq.h>

namespace orv::protocol {

using Frames = std::vector<std::string>;

// Announcements, whispered to every peer that enters and to every peer again
// when they change. Flags are "1" or "0".
Frames definition(const std::string &definitionDocument, const std::string &agentUuid,
                  const std::string &agentName);
Frames mapping(const std::string &mappingDocument, const std::string &agentUuid);
Frames flag(const char *type, bool value, const std::string &agentUuid); // "MUTED", "FROZEN", "LOG_IN_*"
Frames text(const char *type, const std::string &value, const std::string &agentUuid); // "STATE", "*_PATH"
Frames outputMuted(const std::string &output, bool muted, const std::string &agentUuid);
Frames knowsAgent(const std::string &agentUuid);

// Commands from editors (and timelines) to the agents of this process.
struct Command
{
    enum Kind {
        StartAgent,      // agentName
        StopAgent,       // agentUuid
        Freeze,          // every agent of the process
        Unfreeze,
        MuteAgent,       // agentUuid
        UnmuteAgent,
        MuteOutput,      // ioName, agentUuid
        UnmuteOutput,
        Map,             // fromInput, toAgent, toOutput, agentUuid
        Unmap,
        AddSplit,
        RemoveSplit,
        SetInput,        // ioName, value, agentUuid
        SetOutput,       // (outputs and parameters)
        SaveDefinition,  // agentUuid
        SaveMapping,
        EnableLogFile,   // the process's log
        DisableLogFile,
        EnableLogStream,
        DisableLogStream,
    };
    Kind kind;
    std::string agentUuid;
    std::string agentName;
    std::string ioName;
    std::string value; // raw bytes of the value frame
    std::string fromInput;
    std::string toAgent;
    std::string toOutput;
};
// nullopt for any other message type or a command that misses a frame (then
// *incomplete, when given, is set).
std::optional<Command> parseCommand(const Frames &frames, bool *incomplete = nullptr);

// The library's own messages between processes; listeners consume them so
// that channel observers never see them.
inline constexpr const char *VALUE = "ORV#VALUE";        // srcName, srcUuid, output, type, bytes
inline constexpr const char *SPLIT_VALUE = "ORV#SPLIT";  // ... + targetUuid, targetInput
inline constexpr const char *AGENT_EXITED = "ORV#AGENT_EXITED"; // uuid, name
bool isInternal(const Frames &frames);

// Service calls: "SERVICE", caller uuid, callee uuid, service, token, then one
// frame per argument. Left visible to channel observers: editors read it.
inline constexpr const char *SERVICE = "SERVICE";
struct ServiceCall
{
    std::string callerUuid;
    std::string calleeUuid;
    std::string service;
    std::string token;
    Frames arguments;
};
Frames serviceCall(const ServiceCall &call);
// The same, taking the call's argument frames over.
Frames serviceCall(ServiceCall &&call);
std::optional<ServiceCall> parseServiceCall(const Frames &frames);

// Texts published on the agents' "<name>-ORV-CALLS" and "<name>-ORV"
// channels, read by the editors' service observers and split highlights.
std::string serviceCalledText(const std::string &service, const std::string &callerName,
                              const std::string &callerUuid);
std::string serviceCallsText(const std::string &callerName, const std::string &callerUuid,
                             const std::string &calleeName, const std::string &service,
                             const std::string &calleeUuid);
std::string splitText(const std::string &outAgent, const std::string &outUuid, const std::string &output,
                      const std::string &inAgent, const std::string &inUuid, const std::string &input);
inline std::string callsChannel(const std::string &agentName) { return agentName + "-ORV-CALLS"; }
inline std::string agentChannel(const std::string &agentName) { return agentName + "-ORV"; }

// zmsg conversions; frames keep embedded zero bytes.
Frames framesOf(zmsg_t *msg);
zmsg_t *messageOf(const Frames &frames);

} // namespace orv::protocol
