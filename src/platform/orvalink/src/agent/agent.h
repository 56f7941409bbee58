// One agent of this process: its definition, the current values and
// observers of its IOs, its service callbacks, mappings, splits and flags.
// Plain data: the AgentRegistry guards it with its mutex.
#pragma once

#include "agent/definition.h"
#include "agent/mappings.h"
#include "agent/value.h"

#include <orvalink.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace orv {

struct IoObserver
{
    orv_io_fn fn = nullptr;          // main agent form
    orvagent_io_fn agentFn = nullptr; // further agents form
    void *data = nullptr;
};

struct IoState
{
    Value value;
    bool muted = false; // outputs only
    // Replaced, never changed in place: each value's call takes the list
    // with one reference count instead of a copy.
    std::shared_ptr<const std::vector<IoObserver>> observers;
};

struct ServiceCallback
{
    orv_service_fn fn = nullptr;
    orvagent_service_fn agentFn = nullptr;
    void *data = nullptr;
};

// How a document that peers receive whole (definition, mappings) is
// re-announced: one announcement waits (library timer), and the next may go
// only so long after the last (monotonic ms).
struct AnnouncementPace
{
    bool pending = false;
    int64_t announcedAt = 0;
    int64_t spacingMs = 0;
    // Announcements are built under the registry's lock and sent after it,
    // from the caller's thread or the library's: an older copy of the
    // document must never reach peers after a newer one.
    struct Gate
    {
        std::mutex mutex;
        uint64_t built = 0; // under the registry's lock
        uint64_t sent = 0;  // under mutex
    };
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

struct Agent
{
    orvagent_t *handle = nullptr; // what callbacks of further agents receive
    bool isMain = false;
    std::string uuid;
    Definition definition;        // definition.name is the agent's name
    std::map<std::string, IoState> inputs;
    std::map<std::string, IoState> outputs;
    std::map<std::string, IoState> parameters;
    std::map<std::string, ServiceCallback> serviceCallbacks;
    Mappings mappings;
    std::string state;
    std::string definitionPath;
    std::string mappingPath;
    bool activated = false;
    bool muted = false;
    // The definition and mappings as whispered to peers, made once per
    // change rather than for each peer that enters (AgentRegistry).
    std::optional<std::string> definitionDocument;
    std::optional<std::string> mappingDocument;
    // Definition and mapping changes are announced once per burst
    // (AgentRegistry::definitionChanged, mappingsChanged).
    AnnouncementPace definitionPace;
    AnnouncementPace mappingPace;
    // Turn of the next split receiver, per output.
    std::map<std::string, size_t> splitTurns;
    // Set when destroyed, so that callbacks still queued for the agent are
    // dropped instead of reaching freed user data.
    std::atomic<bool> destroyed{false};

    const std::string &name() const { return definition.name; }
    std::map<std::string, IoState> &ios(orv_io_type_t kind)
    {
        return kind == ORV_INPUT_T ? inputs : kind == ORV_OUTPUT_T ? outputs : parameters;
    }
};

} // namespace orv

// The handle of the C interface.
struct orvagent_t
{
    std::shared_ptr<orv::Agent> agent;
};
