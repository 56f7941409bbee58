// Private state of the process's node, shared by its files: node.cpp (the
// public face, the library thread's loop, start and stop, events, the
// monitor), node_greeting.cpp (greeting and discovery), node_whispers.cpp
// (whispers and their batches, and every message read), node_channels.cpp,
// node_elections.cpp, node_broker.cpp and node_security.cpp. Members marked
// "library thread" are only touched there; the others are guarded by m_mutex
// (or m_timersMutex).
#pragma once

#include "bus/beacon.h"
#include "bus/node.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>

namespace orv {

// Wire vocabulary between peers (first frame after the routing id). Ours
// alone: only peers of this library speak it. Two peers share one
// connection, made by the one with the smaller id from its connecting
// ROUTER to the other's bound ROUTER; both speak over it.
namespace wire {
constexpr const char *Hello = "HELLO";
constexpr const char *Whisper = "WHISPER";
// A whisper's frames in one: each as a 4-byte big-endian length and its
// bytes. Sent to peers that share their connection with us.
constexpr const char *PackedWhisper = "WHISPER*";
// Whispers in one: each packed as above, then all of them packed alike.
// Sent to peers of link level 2 and later.
constexpr const char *PackedBatch = "WHISPERS*";
constexpr const char *Shout = "SHOUT";
constexpr const char *Join = "JOIN";
constexpr const char *Leave = "LEAVE";
constexpr const char *Ping = "PING";
constexpr const char *Bye = "BYE";
// Last frame of our HELLO: what we speak beyond the first version (1: one
// connection per pair of peers, packed whispers; 2: batches of whispers).
// Earlier peers send no such frame.
constexpr const char *LinkLevel = "2";
constexpr int BatchLinkLevel = 2;
// Peers of one host speak over a local (Unix) socket rather than TCP: it
// costs both processes and the kernel far less per connection and message.
// Each node listens on this name followed by its id, besides its TCP
// endpoint; a peer that does not (an earlier version, another network
// namespace with the same address) is connected to over TCP instead.
constexpr const char *LocalEndpointPrefix = "ipc://@orvalink-";
// Peer <-> broker.
constexpr const char *Register = "REGISTER";
constexpr const char *Unregister = "UNREGISTER";
constexpr const char *Peers = "PEERS";
// Splits a packed whisper into views of its frames; false when the lengths
// do not add up to the payload.
bool unpack(std::string_view payload, std::vector<std::string_view> *frames);
std::string pack(const std::vector<std::string> &frames);
std::string pack(std::initializer_list<std::string_view> frames);
std::string pack(const std::vector<std::string_view> &frames);
} // namespace wire

// The one whisper that stops a whole process.
constexpr const char *StopPeerCommand = "STOP_PEER";
constexpr const char *ElectionPrefix = "\\o/ ";

// On a device, the beacon is also every peer's sign of life: one broadcast
// tells all peers at once, where a PING to each would cost every node a
// message per peer and second.
constexpr int64_t BeaconIntervalMs = 1000;
constexpr int64_t BeaconReadIntervalMs = 100;
// The heartbeat checks the peers this often. A peer we sent nothing to for
// PingIdleMs gets a PING when it may not hear our beacons: through brokers,
// or when its own beacons have not reached us lately.
constexpr int64_t HeartbeatIntervalMs = 1000;
constexpr int64_t PingIdleMs = 1000;
// A peer silent for this long has gone (crashed, unplugged, stopped).
constexpr int64_t PeerExpiryMs = 5000;
constexpr size_t MaxChannelNameSize = 1024;
// Channels one peer may be a member of: more are refused (and logged).
constexpr size_t MaxChannelsPerPeer = 4096;
// Largest frame a peer may send us unless orv_set_max_message_size says
// otherwise: a bigger one closes its connection.
constexpr size_t DefaultMaxMessageSize = size_t(64) << 20;
// A peer we dropped is remembered this long, so that a message it sends
// because it still believes itself connected brings it back.
constexpr int64_t DepartedMemoryMs = 10 * 60 * 1000;
constexpr size_t MaxDepartedPeers = 4096;
// Peers heard of and not met yet, remembered at most (see HeardPeer).
constexpr size_t MaxHeardPeers = 4096;
// A HELLO to a peer whose own HELLO is missing is repeated at most this often.
constexpr int64_t HelloRetryMs = 1000;
// A peer with a smaller id than ours connects to us when it hears our beacon.
// One whose HELLO has not come this long after we first heard it may not hear
// us: we connect to it ourselves.
constexpr int64_t AwaitedHelloMs = 2500;
// Such a peer has to hear our beacon first: one is sent at once rather than
// at the next tick, at most this often.
constexpr int64_t AnswerBeaconMs = 250;
// Messages a peer's queue had no room for are tried again this often.
constexpr int64_t BacklogRetryMs = 1;
// A peer that takes none of our messages for as long as a silent peer is given
// before it expires, while it keeps speaking to us, has stopped reading: what
// waits for it is dropped and reported rather than kept without bound. Wall
// time alone proves nothing: on a loaded machine a peer may take nothing for
// seconds and still catch up. Nor does our backlog alone: it moves only once
// the peer has read half of what its socket queue holds, which takes a loaded
// peer doing work for each message far longer. A peer that sends us messages
// meanwhile (beacons do not count) still reads, and keeps what waits for it
// (MaxBacklog bounds it).
constexpr int64_t BacklogStallMs = PeerExpiryMs;
// ... and was heard from within this long before the check: it lives.
constexpr int64_t BacklogAliveSlackMs = 2 * BeaconIntervalMs + BeaconReadIntervalMs;
// Memory guard for a peer that reads far slower than it is written to.
constexpr size_t MaxBacklog = 1000000;
// What a peer being greeted again may send before its HELLO: kept up to this
// much, the rest dropped (and logged).
constexpr size_t MaxHeldMessages = 100000;
constexpr size_t MaxHeldBytes = size_t(64) << 20;
// orv_stop waits at most this long for peers to take what is still queued for
// them, so that the last values written before stopping go out.
constexpr int64_t StopFlushMs = 1000;
// A received frame larger than this is freed once handled rather than kept
// for the next whisper.
constexpr size_t RxFrameKeepSize = 64 * 1024;
// While the loop is held up handing out what came (a batch of whispers whose
// callbacks take long on a loaded machine), what waits for peers is still
// passed on and our beacon still sent this often: otherwise peers hear nothing
// from us for as long and drop us as silent.
constexpr int64_t BusyUpkeepMs = 100;
// A whisper handed over this soon after the one before is part of a stream:
// it is queued for the library thread, which sends what queued up meanwhile
// as one batch, rather than sent by the writing thread at once.
constexpr int64_t StreamGapUs = 50;
// Batches of tasks taken in one wake-up at most.
constexpr int MaxTaskBatchesPerWake = 8;
// Whispers to one peer are batched up to this size in all.
constexpr size_t MaxBatchSize = 1 << 20;
// Connections a bound socket holds waiting to be accepted: hundreds of peers
// starting together connect at once, and one turned away (TCP) tries again
// only after a second.
constexpr int ListenBacklog = 1024;

// A message on its way to a peer: a whole message, or a whisper kept as its
// frames packed in one buffer, which costs far less to hold, hand from one
// thread to another and send than a message or a list of frames.
struct Outgoing
{
    zmsg_t *msg = nullptr;           // owned
    std::string packed;              // a WHISPER's frames after its type (wire::pack), when msg is null
    bool batch = false;              // packed holds a batch of packed whispers (wire::PackedBatch)
    size_t whispers = 0;             // the whispers and shouts it carries, counted as lost if dropped
};

// A message from a peer that came before its HELLO (it had been dropped and
// is being greeted again): kept and handed out, in order, once it has
// ENTERed again.
struct HeldMessage
{
    std::string type;
    std::string packed;              // its frames after the type (wire::pack)
};

struct Peer
{
    std::string id;
    std::string name;
    std::string endpoint;
    std::string curveKey;          // Z85, with security only
    std::map<std::string, std::string> headers;
    std::set<std::string> channels;
    int64_t startTime = 0;         // election priority: the older node leads
    uint64_t arrival = 0;
    int64_t lastSeen = 0;          // monotonic ms
    int64_t lastSent = 0;          // monotonic ms: last message sent or queued to it
    int64_t beaconAt = 0;          // monotonic ms: its last beacon
    int64_t helloSentAt = 0;       // monotonic ms
    // monotonic ms: its last message to us (beacons left out). Its loop
    // runs then, and reads what we send it, however slowly.
    int64_t heardAt = 0;
    int connectionFd = -1;         // its connection, as the socket monitors name it
    // Names our record of it in our HELLOs: a HELLO from it under a new
    // name means it dropped us and greets us afresh.
    uint64_t incarnation = 0;
    std::string theirIncarnation;
    bool ready = false;            // its HELLO arrived: it has ENTERed
    // The connection we speak to it over (library thread): the one it made to
    // our bound ROUTER (route: its id), or the one we made to it from our
    // connecting ROUTER (route: a name of our own for that connection, so
    // that a connection being closed never shares a name with a new one).
    enum class Link { None, Accepted, Connected } link = Link::None;
    std::string route;
    std::string connectedTo;       // the endpoint we connected to, for a Connected link
    // It shares one connection with us. Peers of earlier versions of this
    // library do not: each side connects to the other and reads only what
    // comes to its own bound socket.
    bool sharesConnection = true;
    // It takes several whispers in one message (wire::PackedBatch).
    bool takesBatches = false;
    // Messages the socket's queue had no room for, oldest first, sent as soon
    // as it is writable again: a burst is delayed instead of lost (library
    // thread; owned, destroyed with the peer).
    std::deque<Outgoing> backlog;
    int64_t backlogMovedAt = 0;    // monotonic ms: the backlog began or last shrank
    // Messages to it were lost: new ones are refused (whisper returns -1)
    // until its backlog is empty and its socket writable again. Written on the
    // library thread under m_mutex.
    bool congested = false;
    size_t dropped = 0;            // library thread: dropped while congested, for the report
    // What it sent before its HELLO, in order (library thread).
    std::deque<HeldMessage> held;
    size_t heldBytes = 0;
};

struct BrokerInfo
{
    std::string endpoint;
    std::string serverKey;         // Z85, empty for a plain broker
    zsock_t *dealer = nullptr;     // library thread, while started
};

struct RegistryEntry
{
    std::string endpoint;
    std::string curveKey;
    int64_t lastSeen = 0;
};

// A peer heard of (beacon, broker) and not met yet: enough to greet it
// (library thread).
struct HeardPeer
{
    std::string endpoint;          // "tcp://address:port"
    std::string curveKey;
    int64_t at = 0;                // monotonic ms (see m_awaited, m_heard)
};

// A peer we dropped (expired, closed, left): enough to greet it again.
struct DepartedPeer
{
    std::string endpoint;
    std::string curveKey;
    bool sharesConnection = true;
    int64_t at = 0;                // monotonic ms
    // A peer that fell silent keeps the connection we made to it: what its
    // queue still holds reaches it when it runs again, and what it sends
    // over it brings it back (empty: none kept).
    std::string route;
    std::string connectedTo;
    // A peer that fell silent on the connection it made to us: that one
    // stays open on our side, holding what still waited there for it, until
    // its socket monitor says it closed (connectionFd).
    bool acceptedLinkOpen = false;
    int connectionFd = -1;
};

struct TimerEntry
{
    int64_t due = 0;               // monotonic ms
    size_t intervalMs = 0;
    size_t remaining = 0;          // 0: forever
    std::function<void(int)> fn;
};

enum class ElectionOutcome { None, Won, Lost };

// ===================================================================
// Helpers shared by the node's files
// ===================================================================

inline int64_t nodeNowMs()
{
    return zclock_mono();
}

inline int64_t nodeNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

inline std::string nodePopString(zmsg_t *msg)
{
    char *text = zmsg_popstr(msg);
    std::string result = text ? text : "";
    free(text);
    return result;
}

inline bool nodeIsPeerId(std::string_view id)
{
    if (id.size() != 32)
        return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

inline std::string nodePeerLabel(const Peer &peer)
{
    return (peer.name.empty() ? std::string("?") : peer.name) + " (" + peer.id + ")";
}

// @p event said of the peer @p id, named @p name, reached at @p address.
inline void nodeFillPeerEvent(PeerEvent &event, const char *type, const std::string &id, const std::string &name,
                              const std::string &address)
{
    event.type = type;
    event.peerId = id;
    event.peerName = name;
    event.address = address;
}

enum class SendResult { Sent, Full, Failed };

// A message of its type alone (PING, BYE) to one connection of a ROUTER that
// refuses what it cannot route (ZMQ_ROUTER_MANDATORY): only the routing
// frame can meet a full queue, and then nothing of the message is taken.
inline SendResult nodeTrySendType(zsock_t *socket, const Peer &peer, const char *type)
{
    void *raw = zsock_resolve(socket);
    if (zmq_send(raw, peer.route.data(), peer.route.size(), ZMQ_DONTWAIT | ZMQ_SNDMORE) < 0)
        return errno == EAGAIN ? SendResult::Full : SendResult::Failed;
    return zmq_send(raw, type, std::strlen(type), ZMQ_DONTWAIT) < 0 ? SendResult::Failed : SendResult::Sent;
}

class NodePrivate
{
public:
    // What other threads hand to the library thread, in order: a function
    // to run, or a whisper to send (no function: its packed frames go to the
    // peer of that id), which needs no function object of its own. Held
    // without a string of its own for the id: what one thread allocates and
    // another frees is what costs most in a stream of values.
    //
    // Whispers to one peer queued one after another share one task: each is
    // added to the batch the last task holds, so that a stream of values is
    // handed over, taken and sent as one message per wake-up, with no copy
    // on the library thread and nothing freed there per value.
    struct Task
    {
        std::function<void()> fn;
        std::array<char, 32> target{};
        std::string packed;
        // 0: packed is one whisper's frames; otherwise a batch of that many
        // (wire::PackedBatch).
        size_t batched = 0;
    };

    NodePrivate();
    ~NodePrivate();

    // --- library thread and its loop ---
    void run();
    void wake();
    void runTasks();
    // One batch of what was queued; false when nothing was.
    bool runTaskBatch();
    void post(std::function<void()> fn);
    // batched: as in Task.
    void postWhisper(const std::string &target, std::string packed, size_t batched = 0);
    // Sends a whisper from another thread at once, when the library thread
    // waits and nothing is queued before it; false when it must be queued.
    bool trySendFromCaller(std::string_view target, std::string &packed, size_t batched);
    // Waits for the poll set (m_loopMutex released only while blocked).
    int pollItems(std::unique_lock<std::mutex> &loopLock, int64_t timeout);
    void enqueue(Task task);
    void invoke(const std::function<void()> &fn);
    bool isLibraryThread() const { return std::this_thread::get_id() == m_threadId; }
    int64_t fireDueTimers();       // returns ms until the next timer (capped)
    int startTimer(size_t delayMs, size_t times, std::function<void(int)> fn);
    void stopTimer(int id);

    // --- start / stop (library thread) ---
    orv_result_t startNow(const std::string &device, unsigned int port, const std::string &brokerEndpoint);
    void stopNow();
    void sendLoopStopped();
    // Our HELLO up to its channels (under m_mutex, library thread).
    const std::vector<std::string> &helloFrames();

    // --- peers (library thread) ---
    Peer *findPeer(std::string_view id);
    // Connects from our connecting ROUTER and greets it: over its local
    // socket first when it runs on this host and may have one (sameHost).
    Peer *connectPeer(const std::string &id, const std::string &endpoint, const std::string &curveKey,
                      bool sameHost = false);
    // Makes a connection from our connecting ROUTER and returns the name we
    // gave it (a new one each time; empty on failure).
    std::string connectTo(const std::string &id, const std::string &curveKey, const std::string &target);
    // Its local socket turned us away: it has none, over TCP then.
    void connectOverTcp(Peer &peer);
    bool isOnThisHost(const std::string &endpoint) const;
    // A peer that reached us over its own connection: greeted over that one.
    Peer *acceptPeer(const std::string &id, const std::string &endpoint, const std::string &curveKey);
    Peer &addPeer(const std::string &id, const std::string &endpoint, const std::string &curveKey);
    zsock_t *socketOf(const Peer &peer) const;
    void closeLink(Peer &peer);
    // keepLink: it fell silent; the connection we made to it is kept while
    // it is remembered as departed.
    void removePeer(const std::string &id, bool announce, bool keepLink = false);
    void forgetDeparted(std::map<std::string, DepartedPeer>::iterator it);
    void forgetAllDeparted();
    // Greets a departed peer again, over the connection kept to it if any.
    Peer *greetDeparted(const std::string &id);
    // Keeps a message that came before the peer's HELLO; false when there
    // is no room left for it.
    bool holdMessage(Peer &peer, const std::string &type, zmsg_t *msg, const std::vector<std::string_view> *frames);
    void deliverHeld(const std::string &id, int fd, const std::string &userKey);
    // Accepted whispers or shouts that will never be sent: counted for
    // orv_channel_lost_count and logged.
    void noteLost(const Peer *peer, size_t count, const std::string &why);
    void announceExit(const Peer &peer);
    // wantsReply: the peer is asked to answer with its own HELLO when it
    // already counts us as entered (it then knows we lost it).
    // False when its connection refused it (the peer is gone from it).
    bool sendHello(Peer &peer, bool wantsReply = true);
    // Greets a peer over a connection of ours instead of the one it made to
    // us, which is gone or answers nothing.
    void connectInstead(Peer &peer);
    Peer *greetUnknownSender(const std::string &id, const std::string &userKey);
    void logDropped(const std::string &peerId, const std::string &why);
    void pollSetChanged() { m_pollDirty = true; }
    bool sendTo(Peer &peer, zmsg_t **msg, size_t whispers = 0);
    bool sendOutgoing(Peer &peer, Outgoing &&out);
    void flushBacklog(Peer &peer);
    void flushBacklogs();
    void dropBacklog(Peer &peer, const std::string &why);
    void setCongested(Peer &peer, bool congested);
    void flushBacklogsBeforeStop();
    // Called between messages handed out in one pass: see BusyUpkeepMs.
    // Returns the time it read (s_now).
    int64_t keepUpWhileBusy();
    // Reads the bound ROUTER, or the connecting one (fromConnector).
    void handleRouter(bool fromConnector);
    void handleRouterMonitor(zsock_t *monitor);
    // A WHISPER comes as frames (msg null), any other message as msg.
    // A whisper of a peer that is ready (type Whisper or PackedWhisper) to
    // the listeners and observers.
    void handleWhisper(const std::string &id, const Peer &peer, const std::string &type,
                       const std::vector<std::string_view> *frames);
    void handleMessage(const std::string &id, int fd, const std::string &userKey, const std::string &type,
                       zmsg_t *msg, const std::vector<std::string_view> *frames = nullptr);
    void handleHello(const std::string &id, int fd, const std::string &userKey, zmsg_t *msg);
    // A SHOUT, JOIN or LEAVE of a peer that is ready (node_channels.cpp).
    void handleChannelMessage(const std::string &id, Peer &peer, const std::string &type, zmsg_t *msg);
    void applyMaxMessageSize(zsock_t *socket);
    void closeRouter();
    zsock_t *monitorOf(zsock_t *socket, const char *name, int events);
    void handleBeacon();
    void handleBeacon(const BeaconInfo &info);
    // A peer heard of (beacon, broker) that we are to meet: connected to,
    // or awaited when it is the one to connect.
    void discovered(const std::string &id, const std::string &endpoint, const std::string &curveKey);
    // Meets every peer heard of and not met yet (library thread, started).
    void meetHeardPeers();
    void heartbeat();
    void sendBeacon(uint16_t port);
    void answerBeacon();
    void broadcastToPeers(const char *type, const std::string &argument);
    bool sendWhisperNow(const std::string &peerId, zmsg_t *msg);
    // Takes the packed frames (moved from when they must wait), or a packed
    // batch of that many whispers (batched > 0).
    bool sendPackedNow(std::string_view peerId, std::string &packed, size_t batched = 0);
    void sendShoutNow(const std::string &channel, zmsg_t *msg);
    void forcedStop(const std::string &byPeer);

    // --- events (library thread) ---
    void dispatch(PeerEvent &event);
    void emitAgentEventNow(orv_agent_event_t event, const std::string &uuid, const std::string &name,
                           void *eventData);
    void evaluateElection(const std::string &electionName);
    void evaluateElectionsOfChannels(const std::set<std::string> &channels);

    // --- security (node_security.cpp) ---
    bool admitted(const std::string &curveKey);
    /// Whether a peer announcing @p curveKey may be met: with a key of ours admitted, without one when we run open.
    bool keyAdmissible(const std::string &curveKey) { return m_runSecure ? (!curveKey.empty() && admitted(curveKey)) : curveKey.empty(); }
    void handleZap();
    bool startSecurity();
    void stopSecurity();
    void applyClientSecurity(zsock_t *socket, const std::string &serverKey);
    void applyServerSecurity(zsock_t *socket);
    std::string userKeyOf(zmsg_t *msg);

    // --- brokers (node_broker.cpp) ---
    bool startBrokers();
    void stopBrokers();
    void handleBrokerServer();
    void handleBrokerClient(BrokerInfo &broker);
    void brokerHeartbeat();

    // --- monitor (library thread) ---
    void monitorTick();

    // ===== state =====
    std::thread m_thread;
    std::thread::id m_threadId;
    int m_wakeFd = -1;
    std::atomic<bool> m_quit{false};
    // Held by the library thread except while it waits for its sockets: a
    // thread that writes a whisper while it waits takes it and sends on the
    // library thread's behalf, which spares a wake-up of that thread per
    // whisper. Only ever tried (try_lock) by other threads.
    std::mutex m_loopMutex;
    // steady clock ns: the last whisper handed over by another thread while
    // nothing was queued, or the end of the library thread's last pass over
    // the queue.
    std::atomic<int64_t> m_lastHandedAt{0};
    std::mutex m_tasksMutex;
    std::deque<Task> m_tasks;
    // m_tasks holds any, as last written under m_tasksMutex: read without
    // it as a hint only.
    std::atomic<bool> m_tasksQueued{false};
    // The library thread is taking batches and looks again before it
    // waits: writers need not wake it (under m_tasksMutex).
    bool m_tasksDraining = false;
    std::deque<Task> m_tasksRunning; // library thread: the batch being run
    // Bumped whenever sockets come or go, so that a loop pass stops using a
    // poll set that no longer matches.
    uint64_t m_generation = 0; // library thread
    // The loop's poll set, rebuilt only when the generation changed or a peer
    // began or stopped waiting to be written to (library thread).
    std::vector<zmq_pollitem_t> m_pollItems;
    std::vector<pollfd> m_pollFds;   // one per item: ZMQ_FD of a socket, or the item's fd
    // Per item: its ZMQ_EVENTS must be read before the loop waits again
    // (see pollItems): always for the peers' sockets and the brokers'.
    enum class PollCheck : char { OnSignal, Always };
    std::vector<PollCheck> m_pollCheck;
    std::vector<char> m_pollHandled; // its handler ran in the last pass
    // Another thread sent on a peers' socket while the loop waited (under
    // m_loopMutex).
    bool m_peerSocketsTouched = false;
    std::vector<std::function<void()>> m_pollHandlers;
    uint64_t m_pollGeneration = ~uint64_t(0);
    bool m_pollDirty = true;

    // Timers.
    std::mutex m_timersMutex;
    std::condition_variable m_timersCondition;
    std::map<int, TimerEntry> m_timers;
    int m_nextTimerId = 1;
    int m_firingTimer = 0;

    // This process meets every peer it hears of, rather than only those that
    // do: it watches the bus, takes part in channels or elections, maps or
    // splits inputs, or calls agents by name (Node::meetEveryPeer). Once set,
    // for the life of the process.
    std::atomic<bool> m_meetsEveryone{false};

    mutable std::mutex m_mutex;
    // Configuration, kept across starts.
    std::string m_name;
    std::string m_commandLine;
    std::map<std::string, std::string> m_userHeaders;
    std::set<std::string> m_ownChannels;
    // Set whenever what our HELLO says changes; the frames are made again
    // only then (library thread, under the mutex).
    bool m_helloChanged = true;
    std::vector<std::string> m_helloFrames;
    std::set<std::string> m_elections;
    // Copied on change, so that each event takes them with one reference
    // count rather than a copy of every entry.
    using ChannelObservers = std::vector<std::pair<orv_channels_fn, void *>>;
    using Listeners = std::vector<std::pair<int, Node::Listener>>;
    std::shared_ptr<const ChannelObservers> m_channelObservers = std::make_shared<const ChannelObservers>();
    std::shared_ptr<const Listeners> m_listeners = std::make_shared<const Listeners>();
    std::vector<std::pair<orv_agent_events_fn, void *>> m_agentObservers;
    std::vector<std::pair<orv_forced_stop_fn, void *>> m_forcedStopObservers;
    std::vector<std::pair<orv_monitor_fn, void *>> m_monitorObservers;
    std::vector<std::pair<int, Node::StartStopHook>> m_hooks;
    int m_nextListenerId = 1;
    Node::PeerResolver m_resolver;
    // Security setup (changed only while stopped, on the library thread).
    bool m_securityEnabled = false;
    zcert_t *m_cert = nullptr;
    zcertstore_t *m_certStore = nullptr;
    std::string m_publicCertsDir;
    // Brokers as configured (dealer unused here).
    std::vector<BrokerInfo> m_brokers;
    std::string m_ownBrokerEndpoint;
    // Run state.
    bool m_started = false;
    std::string m_peerId;
    std::string m_endpoint;
    std::string m_localEndpoint;   // empty when we listen on TCP only
    int64_t m_startTime = 0;
    std::map<std::string, Peer, std::less<>> m_peers;
    uint64_t m_arrivalCounter = 0;
    uint64_t m_incarnationCounter = 0; // library thread
    std::map<std::string, ElectionOutcome> m_electionOutcomes;
    size_t m_maxMessageSize = DefaultMaxMessageSize; // 0: no limit
    std::atomic<uint64_t> m_lostCount{0};

    // Library thread only while started.
    bool m_runSecure = false;
    NetDevice m_device;
    bool m_deviceMode = false;
    zsock_t *m_router = nullptr;
    // Not bound: connects to the peers with a larger id than ours.
    zsock_t *m_connector = nullptr;
    uint64_t m_connectionCounter = 0;
    // Tell which connection of either ROUTER closed, so that a peer whose
    // process is gone EXITs at once rather than after the expiry.
    zsock_t *m_routerMonitor = nullptr;
    zsock_t *m_connectorMonitor = nullptr;
    std::map<std::string, DepartedPeer> m_departed;
    // Peers expected to connect to us, since they were first heard of at
    // that endpoint with that key.
    std::map<std::string, HeardPeer, std::less<>> m_awaited;
    // Peers heard of on the device that neither they nor we need to meet
    // yet, as of their last beacon: met at once when one of us does.
    std::map<std::string, HeardPeer, std::less<>> m_heard;
    // Peers with messages waiting for room in their queue, or congested.
    std::set<std::string> m_backlogged;
    // Frames of the whisper being read, kept from one message to the next
    // so that reading one allocates nothing (library thread).
    std::deque<zmq_msg_t> m_rxFrames;
    std::vector<std::string_view> m_rxViews;
    std::vector<std::string_view> m_rxUnpacked;
    PeerEvent m_rxEvent;
    bool m_rxEventBusy = false;

    zsock_t *m_publisher = nullptr;
    int m_loggerPort = 0;
    Beacon m_beacon;
    std::vector<BeaconInfo> m_beaconsRead; // library thread: the last batch read
    uint16_t m_beaconPort = 0;
    int64_t m_beaconSentAt = 0;    // monotonic ms
    int64_t m_busyUpkeepAt = 0;    // monotonic ms (library thread)
    bool m_answerBeacon = false;   // a newcomer waits for our beacon
    zsock_t *m_zap = nullptr;
    zsock_t *m_brokerServer = nullptr;
    std::vector<BrokerInfo> m_brokerLinks; // the brokers we register with
    std::map<std::string, RegistryEntry> m_registry; // when serving as a broker
    int m_beaconTimer = 0;
    int m_beaconReadTimer = 0;
    int m_heartbeatTimer = 0;

    // Pipe to the program's own loop ("LOOP_STOPPED").
    zsock_t *m_pipeUser = nullptr;
    zsock_t *m_pipeLibrary = nullptr;

    // Network monitor.
    bool m_monitorStartStop = true;
    int m_monitorTimer = 0;
    std::string m_monitorDevice;
    unsigned int m_monitorPort = 0;
    bool m_monitorKnown = false;
    bool m_monitorPresent = false;
    std::string m_monitorAddress;
    bool m_monitorStoppedNode = false;
};

} // namespace orv
