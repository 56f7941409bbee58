/*
 * Builds and reads the frame lists of the messages exchanged with editors and other agents, and
 * converts them to and from czmq messages. Frame 0 names the type and the later frames are told
 * apart by position alone, so a builder and whatever reads its frames must agree on the order.
 * framesOf() yields the list that isInternal(), parseCommand() and parseServiceCall() take, and
 * messageOf() turns a built list into a message. The only data that outlasts a call is the
 * constant command table.
 */
#include "agent/editorprotocol.h"

#include <map>

namespace orv::protocol {

Frames definition(const std::string &definitionDocument, const std::string &agentUuid,
                  const std::string &agentName)
{
    // The trailing # is part of the type text, so a receiver that compares frame 0 must include
    // it.
    return {"EXTERNAL_DEFINITION#", definitionDocument, agentUuid, agentName};
}

Frames mapping(const std::string &mappingDocument, const std::string &agentUuid)
{
    return {"EXTERNAL_MAPPING#", mappingDocument, agentUuid};
}

Frames flag(const char *type, bool value, const std::string &agentUuid)
{
    return {type, value ? "1" : "0", agentUuid};
}

Frames text(const char *type, const std::string &value, const std::string &agentUuid)
{
    return {type, value, agentUuid};
}

Frames outputMuted(const std::string &output, bool muted, const std::string &agentUuid)
{
    // The state is carried by the type instead of a "1" or "0" frame as in flag().
    return {muted ? "OUTPUT_MUTED" : "OUTPUT_UNMUTED", output, agentUuid};
}

Frames knowsAgent(const std::string &agentUuid)
{
    return {"REMOTE_PEER_KNOWS_AGENT", agentUuid};
}

std::optional<Command> parseCommand(const Frames &frames, bool *incomplete)
{
    // Cleared first, so that an unknown type or an empty list, which also give nullopt, can be
    // told from a command cut short.
    if (incomplete)
        *incomplete = false;
    using K = Command::Kind;
    // Number of frames after the type that each command needs.
    static const std::map<std::string, std::pair<K, size_t>> s_kinds = {
        {"START_AGENT", {K::StartAgent, 1}},
        {"STOP_AGENT", {K::StopAgent, 1}},
        {"FREEZE", {K::Freeze, 0}},
        {"UNFREEZE", {K::Unfreeze, 0}},
        {"MUTE_AGENT", {K::MuteAgent, 1}},
        {"UNMUTE_AGENT", {K::UnmuteAgent, 1}},
        {"MUTE", {K::MuteOutput, 2}},
        {"UNMUTE", {K::UnmuteOutput, 2}},
        {"MAP", {K::Map, 4}},
        {"UNMAP", {K::Unmap, 4}},
        {"ADD_SPLIT", {K::AddSplit, 4}},
        {"REMOVE_SPLIT", {K::RemoveSplit, 4}},
        {"SET_INPUT", {K::SetInput, 3}},
        {"SET_OUTPUT", {K::SetOutput, 3}},
        {"SAVE_DEFINITION_TO_PATH", {K::SaveDefinition, 1}},
        {"SAVE_MAPPING_TO_PATH", {K::SaveMapping, 1}},
        {"ENABLE_LOG_FILE", {K::EnableLogFile, 0}},
        {"DISABLE_LOG_FILE", {K::DisableLogFile, 0}},
        {"ENABLE_LOG_STREAM", {K::EnableLogStream, 0}},
        {"DISABLE_LOG_STREAM", {K::DisableLogStream, 0}},
    };
    if (frames.empty())
        return std::nullopt;
    const auto it = s_kinds.find(frames[0]);
    if (it == s_kinds.end())
        return std::nullopt;
    // MAP needs 1 + 4 = 5 frames, so four of them set *incomplete, while surplus frames are
    // ignored. The switch below indexes frames without further tests, so the count in the table
    // must cover the highest index its case reads.
    if (frames.size() < 1 + it->second.second) {
        if (incomplete)
            *incomplete = true;
        return std::nullopt;
    }
    // Fields that the command does not use stay empty.
    Command c{it->second.first, {}, {}, {}, {}, {}, {}, {}};
    switch (c.kind) {
    case K::StartAgent: c.agentName = frames[1]; break;
    case K::StopAgent:
    case K::MuteAgent:
    case K::UnmuteAgent:
    case K::SaveDefinition:
    case K::SaveMapping: c.agentUuid = frames[1]; break;
    case K::MuteOutput:
    case K::UnmuteOutput:
        c.ioName = frames[1];
        c.agentUuid = frames[2];
        break;
    // The uuid of the addressed agent comes last here, as in the other commands that carry
    // operands before it.
    case K::Map:
    case K::Unmap:
    case K::AddSplit:
    case K::RemoveSplit:
        c.fromInput = frames[1];
        c.toAgent = frames[2];
        c.toOutput = frames[3];
        c.agentUuid = frames[4];
        break;
    case K::SetInput:
    case K::SetOutput:
        c.ioName = frames[1];
        c.value = frames[2];
        c.agentUuid = frames[3];
        break;
    // Commands without operands end here. A new kind that has operands needs its own case, or they
    // would be dropped silently.
    default: break;
    }
    return c;
}

bool isInternal(const Frames &frames)
{
    // Compares the text of frame 0, the whole of it and not a prefix. SERVICE is left out on
    // purpose, as calls stay visible to observers.
    return !frames.empty() && (frames[0] == VALUE || frames[0] == SPLIT_VALUE || frames[0] == AGENT_EXITED);
}

Frames serviceCall(const ServiceCall &call)
{
    // Arguments start at frame 5, which parseServiceCall() relies on: a call with two arguments
    // gives seven frames.
    Frames out{SERVICE, call.callerUuid, call.calleeUuid, call.service, call.token};
    out.insert(out.end(), call.arguments.begin(), call.arguments.end());
    return out;
}

Frames serviceCall(ServiceCall &&call)
{
    // These strings are still copied, because an initializer list only offers const elements; just
    // the arguments are moved, and they are left in an unspecified state in `call`.
    Frames out{SERVICE, call.callerUuid, call.calleeUuid, call.service, call.token};
    out.reserve(out.size() + call.arguments.size());
    for (std::string &argument : call.arguments)
        out.push_back(std::move(argument));
    return out;
}

std::optional<ServiceCall> parseServiceCall(const Frames &frames)
{
    // Exactly five frames make a call without arguments, and the range from frame 5 on is then
    // empty.
    if (frames.size() < 5 || frames[0] != SERVICE)
        return std::nullopt;
    ServiceCall call{frames[1], frames[2], frames[3], frames[4], Frames(frames.begin() + 5, frames.end())};
    return call;
}

std::string serviceCalledText(const std::string &service, const std::string &callerName,
                              const std::string &callerUuid)
{
    return service + " from " + callerName + " (" + callerUuid + ")";
}

std::string serviceCallsText(const std::string &callerName, const std::string &callerUuid,
                             const std::string &calleeName, const std::string &service,
                             const std::string &calleeUuid)
{
    // The callee's uuid follows the service, not the callee's name: "A(1) calls B.run(2)".
    return callerName + "(" + callerUuid + ") calls " + calleeName + "." + service + "(" + calleeUuid + ")";
}

std::string splitText(const std::string &outAgent, const std::string &outUuid, const std::string &output,
                      const std::string &inAgent, const std::string &inUuid, const std::string &input)
{
    return outAgent + "(" + outUuid + ")." + output + " to " + inAgent + "(" + inUuid + ")." + input;
}

Frames framesOf(zmsg_t *msg)
{
    Frames out;
    // An empty list is refused by the parsers above, so a null message needs no test of its own
    // there.
    if (!msg)
        return out;
    // Walking the frames moves the message's cursor but takes nothing out; the message still
    // belongs to the caller.
    for (zframe_t *f = zmsg_first(msg); f; f = zmsg_next(msg))
        out.emplace_back(reinterpret_cast<const char *>(zframe_data(f)), zframe_size(f));
    return out;
}

zmsg_t *messageOf(const Frames &frames)
{
    zmsg_t *msg = zmsg_new();
    // zmsg_addmem() copies the bytes, so `frames` may go away afterwards. The caller owns the
    // returned message until it is sent or destroyed.
    for (const auto &f : frames)
        zmsg_addmem(msg, f.data(), f.size());
    return msg;
}

} // namespace orv::protocol
