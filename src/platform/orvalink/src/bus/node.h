// Internal seam between the bus and the agent layer of the library.
//
// The process has one Node. It owns the library thread: every observer,
// listener, timer and posted function runs there, one at a time. Every public
// member may be called from any thread.
#pragma once

#include "orvalink.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace orv {

// One bus event as the node hands it to internal listeners and to the public
// channel observers. Valid during the call only.
struct PeerEvent
{
    std::string type;     // "ENTER", "EXIT", "JOIN", "LEAVE", "WHISPER", "SHOUT"
    std::string peerId;   // sending / entering peer
    std::string peerName;
    std::string address;  // "tcp://ip:port"
    std::string channel;  // JOIN, LEAVE, SHOUT
    std::map<std::string, std::string> headers; // ENTER (also kept for later events)
    zmsg_t *msg = nullptr; // WHISPER, SHOUT: owned by the node, read-only for listeners
    // WHISPER: its frames, read straight from the socket; msg is then null
    // for listeners and made only for the public channel observers.
    const std::vector<std::string_view> *frames = nullptr;
};

// What the node knows of a peer that entered.
struct PeerInfo
{
    std::string id;
    std::string name;
    std::string address;
    std::map<std::string, std::string> headers;
    std::vector<std::string> channels;
};

class NodePrivate;

class Node
{
public:
    // Returns true when the listener consumed the event: the public channel
    // observers then do not see it.
    using Listener = std::function<bool(const PeerEvent &)>;
    // Called on the library thread: with true right after the node started
    // (peers not met yet), with false right before it stops (peers still
    // reachable, so goodbyes can be sent).
    using StartStopHook = std::function<void(bool started)>;
    // Maps an agent name or uuid to the id of the peer that runs it; empty when
    // unknown. Lets orv_channel_whisper_zmsg accept agent names and uuids.
    using PeerResolver = std::function<std::string(const std::string &nameOrUuid)>;

    static Node &instance();

    // Start/stop (the orv_start_* / orv_stop calls). Block until done, except
    // stop() called on the library thread, which is carried out right after
    // the current callback returns.
    orv_result_t startWithDevice(const std::string &device, unsigned int port);
    orv_result_t startWithBrokers(const std::string &endpoint);
    orv_result_t stop();
    bool isStarted() const;

    // Own peer id (a fresh uuid, 32 upper-case hex digits, at each start; empty
    // before the first start) and peer name.
    std::string peerId() const;
    std::string name() const;
    // The peer name peers see in ENTER; the agent layer sets it to the main
    // agent's name. Takes effect at the next start.
    void setName(const std::string &name);
    // The "ENTER" headers of this peer, including the library's own.
    orv_result_t addHeader(const std::string &key, const std::string &value);

    orv_result_t join(const std::string &channel);
    orv_result_t leave(const std::string &channel);
    // Both take the message (*msg is NULL afterwards). -1: not started or the
    // peer is unknown or congested (whisper); a shout to a channel without
    // other members succeeds. What a peer's socket cannot take yet waits in
    // its backlog.
    orv_result_t whisper(const std::string &peerIdOrAgent, zmsg_t **msg);
    // The same from plain frames, for the agent layer: cheaper to hand to the
    // library thread than a message.
    orv_result_t whisperFrames(const std::string &peerIdOrAgent, std::vector<std::string> frames);
    // The same, the frames already packed as pack() does.
    orv_result_t whisperPackedOne(const std::string &peerIdOrAgent, std::string packed);
    orv_result_t shout(const std::string &channel, zmsg_t **msg);
    // The agent layer's whispers, packed once (pack) however many peers get
    // them. Several to one peer go in order: as one message to the peers
    // that take them so (an agent's announcements to a peer that enters),
    // one each to the others.
    static std::string pack(const std::vector<std::string> &frames);
    // The same straight from the pieces, without a list of frames first.
    static std::string pack(std::initializer_list<std::string_view> frames);
    static std::string pack(const std::vector<std::string_view> &frames);
    orv_result_t whisperPacked(const std::string &peerIdOrAgent,
                               const std::vector<std::shared_ptr<const std::string>> &packedWhispers);

    // On a device, two peers meet (connect and greet each other, and ENTER)
    // only when one of them needs the other: a process that joins the bus
    // meets only the peers that meet every peer, until it needs more. From
    // this call on, for the life of the process, it meets every peer it hears
    // of, those it heard of already at once. Called when the process starts
    // watching the bus, joins a channel or an election, maps or splits an
    // input, or reaches an agent by name. Any thread; cheap once set.
    void meetEveryPeer();

    // Peers that entered and have not exited, in order of arrival.
    std::vector<PeerInfo> peers() const;
    // Their ids alone, in the same order, and their number.
    std::vector<std::string> peerIds() const;
    size_t peerCount() const;
    // Whispers and shouts that were accepted (0 returned) and then dropped
    // without reaching their peer's connection, since the process began.
    uint64_t lostCount() const;
    // Ids of the peers that are members of the channel.
    std::vector<std::string> channelMembers(const std::string &channel) const;

    // Lifetime: the node lives until the very end of the process (it is
    // created before, hence destroyed after, any object that registers here).
    // An object that registers a listener, hook or resolver capturing itself
    // must remove it (setPeerResolver(nullptr) for the resolver) in its
    // destructor; removal waits until a call already running has returned.
    int addListener(Listener listener);
    void removeListener(int id);
    int addStartStopHook(StartStopHook hook);
    void removeStartStopHook(int id);
    void setPeerResolver(PeerResolver resolver);

    // Runs fn on the library thread (in call order). Called on that thread, fn
    // still waits for the current callback to return.
    void post(std::function<void()> fn);
    // Runs fn on the library thread and waits for it; runs it at once when
    // called on the library thread.
    void invoke(const std::function<void()> &fn);
    bool isLibraryThread() const;

    // Calls every orv_observe_agent_events observer. Safe from any thread;
    // from another thread the observers are called later on the library thread
    // (event_data must then stay valid: pass nullptr or a static).
    void emitAgentEvent(orv_agent_event_t event, const std::string &uuid,
                        const std::string &name, void *eventData = nullptr);

    // Timers (also used by orv_timer_start/stop).
    int startTimer(size_t delayMs, size_t times, std::function<void(int)> fn);
    void stopTimer(int id);

    ~Node();
    NodePrivate *d() const { return m_d.get(); }

private:
    Node();
    // The peer a whisper goes to (resolving agent names and uuids), or none
    // when it is not started, unknown, not entered or congested: the id given
    // or, for an agent name or uuid, the id written to resolved.
    const std::string *whisperTarget(const std::string &peerIdOrAgent, std::string &resolved);
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;
    std::unique_ptr<NodePrivate> m_d;
};

} // namespace orv
