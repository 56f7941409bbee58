// The agents of this process and what the process knows of the agents of
// other processes. It listens to the node for announcements, mapped values,
// split work, service calls and editor commands, and turns the calls of the C
// interface into changes, callbacks and whispers.
//
// Created by the first agent call of the process (programs name their agent
// before they start), never at load time: starting the library's thread from
// a static initialiser would run it before the program's main.
//
// Threads: every member may be called from any thread. State is guarded by
// one mutex; user callbacks and node calls are made after it is released
// (node calls may wait for the library thread, which may be waiting for the
// mutex), callbacks always on the library thread.
#pragma once

#include "agent/agent.h"
#include "agent/editorprotocol.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct PeerEvent;

// What the registry has to do once its mutex is released.
// One whisper: to a peer, or to every peer when first is empty. A whole
// document carries its gate and generation: it is sent only when no newer
// copy has gone before it.
struct Whisper
{
    std::string first;
    protocol::Frames second;
    std::shared_ptr<AnnouncementPace::Gate> gate = {};
    uint64_t generation = 0;
    // Values: the frames already packed (Node::pack), second left empty.
    std::string packed = {};
};

struct Actions
{
    std::vector<Whisper> whispers;
    std::vector<protocol::Frames> broadcasts;                        // to every peer
    std::vector<std::pair<std::string, std::string>> shouts;         // channel, one text frame
    std::vector<std::function<void()>> calls;                        // on the library thread
    // Always queued, even on the library thread: deliveries between agents of
    // this process, so that an agent mapped on itself loops through the queue
    // instead of recursing until the stack runs out.
    std::vector<std::function<void()>> queued;

    void run();
};

struct RemoteAgent
{
    std::string peerId;
    std::string name;
    Definition definition;
    Mappings mappings;
};

class AgentRegistry
{
public:
    static AgentRegistry &instance();

    std::shared_ptr<Agent> mainAgent() const { return m_main; }
    orvagent_t *mainHandle() const { return m_mainHandle; }

    // The lock every agent access takes; run the returned actions after
    // releasing it.
    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(m_mutex); }

    orvagent_t *createAgent(const std::string &name, bool activated);
    void destroyAgent(orvagent_t *handle);
    bool setActivated(Agent &agent, bool activated, Actions &actions);
    void rename(Agent &agent, const std::string &name, Actions &actions);

    // Announce the agent's definition or mappings to every peer when the
    // agent is visible, changes in a burst together.
    void definitionChanged(Agent &agent, Actions &actions);
    void mappingsChanged(Agent &agent, Actions &actions);
    // Sends one announcement of the agent to every peer.
    void announce(Agent &agent, protocol::Frames frames, Actions &actions,
                  const std::shared_ptr<AnnouncementPace::Gate> &gate = {}, uint64_t generation = 0);
    // When the agent's last definition changes are still to be announced and
    // it whispers something else now (a service call, a value), the
    // definition goes first: peers then know of a service or IO before
    // they are used.
    void sendPendingDefinitionFirst(Agent &agent, Actions &actions);

    // Writes with conversion to the IO's type; false (with a log line) when
    // the IO does not exist or the value does not convert.
    bool writeInput(Agent &agent, const std::string &name, const Value &value, Actions &actions);
    bool writeOutput(Agent &agent, const std::string &name, const Value &value, Actions &actions);
    bool writeParameter(Agent &agent, const std::string &name, const Value &value, Actions &actions);

    orv_result_t callService(Agent &caller, const std::string &target, const std::string &service,
                             std::vector<Value> args, const std::string &token, Actions &actions);

    void setFrozen(bool frozen, Actions &actions);
    bool frozen() const { return m_frozen; }
    void setNoWarningIfUndefinedService(bool v) { m_noWarningUndefinedService = v; }

    static std::string cleanName(const std::string &name);

private:
    enum class AnnouncedDocument { Definition, Mapping };

    AgentRegistry();
    // Announces a changed document now, or once the burst of changes it
    // belongs to is over (Agent::definitionPace, mappingPace).
    void gatherAnnouncement(Agent &agent, AnnouncedDocument which, Actions &actions);
    void sendDocument(Agent &agent, AnnouncedDocument which, Actions &actions);
    bool onPeerEvent(const PeerEvent &event);
    void announceAll(Agent &agent, const std::string &peerId, Actions &actions);
    static const std::string &definitionDocument(Agent &agent);
    static const std::string &mappingDocument(Agent &agent);
    void deliverMappedValue(const std::string &srcName, const std::string &srcUuid, const std::string &output,
                            const Value &value, Actions &actions);
    void deliverSplitValue(const std::string &targetUuid, const std::string &input, const Value &value,
                           Actions &actions);
    void publish(Agent &agent, const std::string &output, const Value &value, Actions &actions);
    void notifyObservers(Agent &agent, orv_io_type_t kind, const std::string &name, IoState &io,
                         Actions &actions);
    void handleCommand(const protocol::Command &command, const std::string &peerId, Actions &actions);
    // A service call's frames: "SERVICE", caller uuid, callee uuid, service,
    // token, then one frame per argument.
    void handleServiceCall(const std::vector<std::string_view> &frames, const std::string &callerName,
                           Actions &actions);
    void handleRemoteDefinition(const protocol::Frames &frames, const std::string &peerId, Actions &actions);
    std::shared_ptr<Agent> localByUuid(const std::string &uuid) const;
    std::string nameOfAgent(const std::string &uuid) const;
    std::string resolvePeer(const std::string &nameOrUuid);

    mutable std::recursive_mutex m_mutex;
    std::shared_ptr<Agent> m_main;
    orvagent_t *m_mainHandle = nullptr;
    std::vector<std::shared_ptr<Agent>> m_agents; // main agent first
    std::map<std::string, RemoteAgent> m_remotes;  // by agent uuid
    // The source of the value being received (library thread, under the lock).
    std::string m_valueSource;
    std::string m_valueSourceUuid;
    std::string m_valueOutput;
    // The inputs a value reaches, reused from one value to the next.
    std::vector<const std::string *> m_mappedInputs;
    bool m_frozen = false;
    bool m_noWarningUndefinedService = false;
};

} // namespace orv
