#include "bus/node.h"

#include "bus/logger.h"
#include "bus/nodeprivate.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <sys/eventfd.h>
#include <unistd.h>

namespace orv {

namespace {

int64_t s_now()
{
    return zclock_mono();
}

int64_t s_nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string s_popString(zmsg_t *msg)
{
    char *text = zmsg_popstr(msg);
    std::string result = text ? text : "";
    free(text);
    return result;
}

bool s_isPeerId(const std::string &id)
{
    if (id.size() != 32)
        return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// Reads a count frame and checks that the message still holds that many
// frames (times `per`), so a malformed HELLO cannot make us read past its end.
bool s_popCount(zmsg_t *msg, size_t per, size_t *count)
{
    const std::string text = s_popString(msg);
    if (text.empty() || text.size() > 6
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    *count = std::stoul(text);
    return *count * per <= zmsg_size(msg);
}

enum class SendResult { Sent, Full, Failed };

// Sends to one connection of a ROUTER that refuses what it cannot route
// (ZMQ_ROUTER_MANDATORY): only the routing frame can meet a full queue, and
// then nothing of the message is taken, so it stays whole for a later try.
// Packed whispers this large are handed to ZeroMQ as they are (moved out of
// the message on its way) rather than copied into a message of its own.
constexpr size_t s_zeroCopyBytes = 4096;

// Buffers of batches ZeroMQ is done with, kept for the next batches: a stream
// of values fills one batch after another, and a fresh buffer would grow
// (copying what it holds each time) and fault in its pages every time.
// Never destroyed: ZeroMQ's own thread may hand one back at any time.
struct SpareBatches
{
    static constexpr size_t Kept = 4;
    std::mutex mutex;
    std::vector<std::string> buffers;
};

SpareBatches &s_spareBatches()
{
    static auto *spares = new SpareBatches;
    return *spares;
}

// The buffer of the last large whisper ZeroMQ is done with (a reply of
// several megabytes), kept for the next one packed: fresh memory of that size
// would have its pages faulted in again for every whisper. Never destroyed,
// as the spare batches.
constexpr size_t s_spareWhisperFrom = 2 * MaxBatchSize;
constexpr size_t s_spareWhisperUpTo = size_t(64) << 20;

struct SpareWhisper
{
    std::mutex mutex;
    std::string buffer;
};

SpareWhisper &s_spareWhisper()
{
    static auto *spare = new SpareWhisper;
    return *spare;
}

void s_freeString(void *, void *hint)
{
    auto *buffer = static_cast<std::string *>(hint);
    if (buffer->capacity() > s_spareWhisperFrom && buffer->capacity() <= s_spareWhisperUpTo) {
        SpareWhisper &spare = s_spareWhisper();
        std::lock_guard lock(spare.mutex);
        if (buffer->capacity() > spare.buffer.capacity())
            buffer->swap(spare.buffer);
    } else if (buffer->capacity() <= 2 * MaxBatchSize) {
        SpareBatches &spares = s_spareBatches();
        std::lock_guard lock(spares.mutex);
        if (spares.buffers.size() < SpareBatches::Kept) {
            buffer->clear();
            spares.buffers.push_back(std::move(*buffer));
        }
    }
    delete buffer;
}

// An empty buffer for a batch of at least this size.
std::string s_batchBuffer(size_t size)
{
    std::string buffer;
    {
        SpareBatches &spares = s_spareBatches();
        std::lock_guard lock(spares.mutex);
        if (!spares.buffers.empty()) {
            buffer = std::move(spares.buffers.back());
            spares.buffers.pop_back();
        }
    }
    buffer.reserve(size);
    return buffer;
}

SendResult s_trySendOutgoing(zsock_t *socket, const Peer &peer, Outgoing &out)
{
    // A batch goes only to a peer that takes it (split before it was queued
    // for any other).
    if (!out.msg && out.batch && !(peer.sharesConnection && peer.takesBatches))
        return SendResult::Failed;
    void *raw = zsock_resolve(socket);
    if (zmq_send(raw, peer.route.data(), peer.route.size(), ZMQ_DONTWAIT | ZMQ_SNDMORE) < 0)
        return errno == EAGAIN ? SendResult::Full : SendResult::Failed;
    if (out.msg) {
        const size_t count = zmsg_size(out.msg);
        size_t index = 0;
        for (zframe_t *frame = zmsg_first(out.msg); frame; frame = zmsg_next(out.msg), ++index) {
            if (zmq_send(raw, zframe_data(frame), zframe_size(frame), ZMQ_DONTWAIT | (index + 1 < count ? ZMQ_SNDMORE : 0))
                < 0)
                return SendResult::Failed;
        }
        if (count == 0 && zmq_send(raw, "", 0, ZMQ_DONTWAIT) < 0)
            return SendResult::Failed;
        return SendResult::Sent;
    }
    if (peer.sharesConnection) {
        // One frame for the whole whisper: a value is a handful of small
        // frames, and each costs as much to queue, carry and read as the whole.
        const char *type = out.batch ? wire::PackedBatch : wire::PackedWhisper;
        if (zmq_send(raw, type, std::strlen(type), ZMQ_DONTWAIT | ZMQ_SNDMORE) < 0)
            return SendResult::Failed;
        if (out.packed.size() < s_zeroCopyBytes)
            return zmq_send(raw, out.packed.data(), out.packed.size(), ZMQ_DONTWAIT) < 0 ? SendResult::Failed
                                                                                         : SendResult::Sent;
        // Past the routing frame nothing meets a full queue: the payload is
        // the message's from here on, sent or lost.
        auto *owned = new std::string(std::move(out.packed));
        zmq_msg_t payload;
        if (zmq_msg_init_data(&payload, owned->data(), owned->size(), s_freeString, owned) != 0) {
            delete owned;
            return SendResult::Failed;
        }
        if (zmq_msg_send(&payload, raw, ZMQ_DONTWAIT) < 0) {
            const int error = errno;
            zmq_msg_close(&payload);
            errno = error;
            return SendResult::Failed;
        }
        return SendResult::Sent;
    }
    // A peer of an earlier version takes the frames one by one.
    thread_local std::vector<std::string_view> frames;
    if (!wire::unpack(out.packed, &frames))
        return SendResult::Failed;
    if (zmq_send(raw, wire::Whisper, std::strlen(wire::Whisper), ZMQ_DONTWAIT | (frames.empty() ? 0 : ZMQ_SNDMORE))
        < 0)
        return SendResult::Failed;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (zmq_send(raw, frames[i].data(), frames[i].size(), ZMQ_DONTWAIT | (i + 1 < frames.size() ? ZMQ_SNDMORE : 0))
            < 0)
            return SendResult::Failed;
    }
    return SendResult::Sent;
}

// A message of its type alone (PING, BYE), as s_trySendOutgoing sends one.
SendResult s_trySendType(zsock_t *socket, const Peer &peer, const char *type)
{
    void *raw = zsock_resolve(socket);
    if (zmq_send(raw, peer.route.data(), peer.route.size(), ZMQ_DONTWAIT | ZMQ_SNDMORE) < 0)
        return errno == EAGAIN ? SendResult::Full : SendResult::Failed;
    return zmq_send(raw, type, std::strlen(type), ZMQ_DONTWAIT) < 0 ? SendResult::Failed : SendResult::Sent;
}

std::string s_peerLabel(const Peer &peer)
{
    return (peer.name.empty() ? std::string("?") : peer.name) + " (" + peer.id + ")";
}

std::string s_processCommandLine()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::string raw((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string line;
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find('\0', start);
        if (end == std::string::npos)
            end = raw.size();
        std::string argument = raw.substr(start, end - start);
        if (!line.empty())
            line += ' ';
        line += argument.find(' ') != std::string::npos ? "\"" + argument + "\"" : argument;
        start = end + 1;
    }
    return line;
}

// Binds to a port the system picks and returns it (-1 on failure). CZMQ's
// "tcp://host:*" instead tries its dynamic range one port after another from
// the bottom, each try a socket and a bind that fails while the port is
// taken: with a few hundred nodes on one machine, starting took seconds.
int s_bindAnyPort(zsock_t *socket, const std::string &host)
{
    void *raw = zsock_resolve(socket);
    const std::string endpoint = "tcp://" + host + ":*";
    if (zmq_bind(raw, endpoint.c_str()) != 0)
        return -1;
    char bound[256] = {};
    size_t size = sizeof bound;
    if (zmq_getsockopt(raw, ZMQ_LAST_ENDPOINT, bound, &size) != 0)
        return -1;
    const char *colon = std::strrchr(bound, ':');
    const int port = colon ? std::atoi(colon + 1) : 0;
    return port > 0 ? port : -1;
}

// "tcp://host:port" -> "host".
std::string s_hostOf(const std::string &endpoint)
{
    const size_t from = endpoint.find("://");
    if (from == std::string::npos)
        return std::string();
    const size_t colon = endpoint.rfind(':');
    if (colon <= from + 3)
        return endpoint.substr(from + 3);
    return endpoint.substr(from + 3, colon - from - 3);
}

std::string s_hostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
}

} // namespace

namespace {

// Each frame as its length (four bytes, most significant first) and bytes.
template <typename FrameList>
std::string s_packFrameList(const FrameList &frames)
{
    size_t total = 0;
    for (std::string_view frame : frames)
        total += 4 + frame.size();
    // Appended into reserved room: a large frame (a reply of several
    // megabytes) is written once, not zeroed first.
    std::string packed;
    if (total > s_spareWhisperFrom) {
        SpareWhisper &spare = s_spareWhisper();
        std::lock_guard lock(spare.mutex);
        if (spare.buffer.capacity() >= total)
            packed.swap(spare.buffer);
    }
    packed.clear();
    packed.reserve(total);
    for (std::string_view frame : frames) {
        const auto size = uint32_t(frame.size());
        const char length[4] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
        packed.append(length, sizeof length);
        packed.append(frame);
    }
    return packed;
}

// Adds one whisper to a batch: its length, then its packed frames.
void s_appendEntry(std::string &batch, std::string_view packed)
{
    const auto size = uint32_t(packed.size());
    const char length[4] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
    batch.append(length, 4).append(packed);
}

} // namespace

std::string wire::pack(const std::vector<std::string> &frames)
{
    return s_packFrameList(frames);
}

std::string wire::pack(std::initializer_list<std::string_view> frames)
{
    return s_packFrameList(frames);
}

std::string wire::pack(const std::vector<std::string_view> &frames)
{
    return s_packFrameList(frames);
}

bool wire::unpack(std::string_view payload, std::vector<std::string_view> *frames)
{
    frames->clear();
    const auto *bytes = reinterpret_cast<const unsigned char *>(payload.data());
    size_t at = 0;
    while (at < payload.size()) {
        if (payload.size() - at < 4)
            return false;
        const size_t size = size_t(bytes[at]) << 24 | size_t(bytes[at + 1]) << 16 | size_t(bytes[at + 2]) << 8
                            | size_t(bytes[at + 3]);
        at += 4;
        if (size > payload.size() - at)
            return false;
        frames->emplace_back(payload.data() + at, size);
        at += size;
    }
    return true;
}

// ===================================================================
// Node
// ===================================================================

Node &Node::instance()
{
    // CZMQ must be set up before this object exists: its exit handler then
    // runs after our destructor, which closes every socket first. It must not
    // take SIGINT and SIGTERM over: the program keeps its own handling of them.
    static const bool czmqReady = [] {
        zsys_handler_set(nullptr);
        return zsys_init() != nullptr;
    }();
    (void)czmqReady;
    static Node node;
    return node;
}

Node::Node()
    : m_d(std::make_unique<NodePrivate>())
{
    Logger::instance().setAgentName(m_d->m_name);
}

Node::~Node() = default;

uint64_t Node::lostCount() const
{
    return m_d->m_lostCount.load();
}

orv_result_t Node::startWithDevice(const std::string &device, unsigned int port)
{
    if (device.empty() || port == 0 || port > 65535) {
        Logger::instance().write(ORV_LOG_ERROR, __func__, "a network device and a port (1-65535) are required");
        return ORV_FAILURE;
    }
    orv_result_t result = ORV_FAILURE;
    m_d->invoke([&] { result = m_d->startNow(device, port, std::string()); });
    return result;
}

orv_result_t Node::startWithBrokers(const std::string &endpoint)
{
    if (endpoint.rfind("tcp://", 0) != 0 || endpoint.rfind(':') <= 6) {
        Logger::instance().write(ORV_LOG_ERROR, __func__, "endpoint must be tcp://address:port, got " + endpoint);
        return ORV_FAILURE;
    }
    orv_result_t result = ORV_FAILURE;
    m_d->invoke([&] { result = m_d->startNow(std::string(), 0, endpoint); });
    return result;
}

orv_result_t Node::stop()
{
    if (m_d->isLibraryThread()) {
        // Tearing sockets down under the handler that is running would pull
        // them from under the loop: stop once this callback has returned.
        m_d->post([d = m_d.get()] { d->stopNow(); });
        return ORV_SUCCESS;
    }
    m_d->invoke([&] { m_d->stopNow(); });
    return ORV_SUCCESS;
}

bool Node::isStarted() const
{
    std::lock_guard lock(m_d->m_mutex);
    return m_d->m_started;
}

std::string Node::peerId() const
{
    std::lock_guard lock(m_d->m_mutex);
    return m_d->m_peerId;
}

std::string Node::name() const
{
    std::lock_guard lock(m_d->m_mutex);
    return m_d->m_name;
}

void Node::setName(const std::string &name)
{
    {
        std::lock_guard lock(m_d->m_mutex);
        m_d->m_name = name;
        m_d->m_helloChanged = true;
    }
    Logger::instance().setAgentName(name);
}

orv_result_t Node::addHeader(const std::string &key, const std::string &value)
{
    static const std::set<std::string> reserved = {"hostname", "commandline", "logger", "protocol", "orvalink"};
    if (key.empty() || reserved.count(key)) {
        Logger::instance().write(ORV_LOG_ERROR, __func__, "header key '" + key + "' is empty or reserved");
        return ORV_FAILURE;
    }
    std::lock_guard lock(m_d->m_mutex);
    if (m_d->m_started) {
        Logger::instance().write(ORV_LOG_ERROR, __func__, "headers must be added before starting");
        return ORV_FAILURE;
    }
    m_d->m_userHeaders[key] = value;
    m_d->m_helloChanged = true;
    return ORV_SUCCESS;
}

orv_result_t Node::join(const std::string &channel)
{
    if (channel.empty() || channel.size() > MaxChannelNameSize)
        return ORV_FAILURE;
    {
        std::lock_guard lock(m_d->m_mutex);
        if (!m_d->m_ownChannels.insert(channel).second)
            return ORV_SUCCESS;
        m_d->m_helloChanged = true;
    }
    m_d->post([d = m_d.get(), channel] {
        if (d->m_started)
            d->broadcastToPeers(wire::Join, channel);
    });
    return ORV_SUCCESS;
}

orv_result_t Node::leave(const std::string &channel)
{
    {
        std::lock_guard lock(m_d->m_mutex);
        if (!m_d->m_ownChannels.erase(channel))
            return ORV_FAILURE;
        m_d->m_helloChanged = true;
    }
    m_d->post([d = m_d.get(), channel] {
        if (d->m_started)
            d->broadcastToPeers(wire::Leave, channel);
    });
    return ORV_SUCCESS;
}

const std::string *Node::whisperTarget(const std::string &peerIdOrAgent, std::string &resolved) const
{
    Node::PeerResolver resolver;
    {
        // A congested peer has already lost messages: tell the caller at once
        // rather than queue more that would be lost too.
        std::lock_guard lock(m_d->m_mutex);
        if (!m_d->m_started)
            return nullptr;
        const auto it = m_d->m_peers.find(peerIdOrAgent);
        if (it != m_d->m_peers.end() && it->second.ready)
            return it->second.congested ? nullptr : &peerIdOrAgent;
        resolver = m_d->m_resolver;
    }
    if (!resolver)
        return nullptr;
    // The agent layer keeps its own lock: never call it under ours.
    resolved = resolver(peerIdOrAgent);
    std::lock_guard lock(m_d->m_mutex);
    const auto it = m_d->m_peers.find(resolved);
    if (it == m_d->m_peers.end() || !it->second.ready || it->second.congested)
        return nullptr;
    return &resolved;
}

orv_result_t Node::whisper(const std::string &peerIdOrAgent, zmsg_t **msg)
{
    if (!msg || !*msg)
        return ORV_FAILURE;
    zmsg_t *owned = *msg;
    *msg = nullptr;
    std::string resolved;
    const std::string *target = whisperTarget(peerIdOrAgent, resolved);
    if (!target) {
        zmsg_destroy(&owned);
        return ORV_FAILURE;
    }
    if (m_d->isLibraryThread())
        return m_d->sendWhisperNow(*target, owned) ? ORV_SUCCESS : ORV_FAILURE;
    if (zmsg_size(owned) == 0) {
        m_d->post([d = m_d.get(), target = *target, owned] { d->sendWhisperNow(target, owned); });
        return ORV_SUCCESS;
    }
    // Packed here and freed by this thread: a burst of whispers is then
    // handed over, like the agent layer's, as one batch per wake-up.
    size_t total = 0;
    for (zframe_t *frame = zmsg_first(owned); frame; frame = zmsg_next(owned))
        total += 4 + zframe_size(frame);
    std::string packed;
    packed.reserve(total);
    for (zframe_t *frame = zmsg_first(owned); frame; frame = zmsg_next(owned))
        s_appendEntry(packed, std::string_view(reinterpret_cast<const char *>(zframe_data(frame)), zframe_size(frame)));
    zmsg_destroy(&owned);
    m_d->postWhisper(*target, std::move(packed));
    return ORV_SUCCESS;
}

orv_result_t Node::whisperFrames(const std::string &peerIdOrAgent, std::vector<std::string> frames)
{
    std::string resolved;
    const std::string *target = whisperTarget(peerIdOrAgent, resolved);
    if (!target)
        return ORV_FAILURE;
    // Packed here: the frames are freed by the thread that made them.
    std::string packed = wire::pack(frames);
    if (m_d->isLibraryThread())
        return m_d->sendPackedNow(*target, packed) ? ORV_SUCCESS : ORV_FAILURE;
    m_d->postWhisper(*target, std::move(packed));
    return ORV_SUCCESS;
}

orv_result_t Node::whisperPackedOne(const std::string &peerIdOrAgent, std::string packed)
{
    std::string resolved;
    const std::string *target = whisperTarget(peerIdOrAgent, resolved);
    if (!target)
        return ORV_FAILURE;
    if (m_d->isLibraryThread())
        return m_d->sendPackedNow(*target, packed) ? ORV_SUCCESS : ORV_FAILURE;
    m_d->postWhisper(*target, std::move(packed));
    return ORV_SUCCESS;
}

std::string Node::pack(const std::vector<std::string> &frames)
{
    return wire::pack(frames);
}

std::string Node::pack(std::initializer_list<std::string_view> frames)
{
    return wire::pack(frames);
}

std::string Node::pack(const std::vector<std::string_view> &frames)
{
    return wire::pack(frames);
}

orv_result_t Node::whisperPacked(const std::string &peerIdOrAgent,
                                 const std::vector<std::shared_ptr<const std::string>> &packedWhispers)
{
    if (packedWhispers.empty())
        return ORV_SUCCESS;
    std::string resolved;
    const std::string *target = whisperTarget(peerIdOrAgent, resolved);
    if (!target)
        return ORV_FAILURE;
    size_t total = 0;
    for (const auto &packed : packedWhispers)
        total += 4 + packed->size();
    if (packedWhispers.size() == 1 || total > MaxBatchSize) {
        // Large ones go alone, each within what the peer takes in one message.
        orv_result_t result = ORV_SUCCESS;
        for (const auto &shared : packedWhispers) {
            std::string packed = *shared;
            if (m_d->isLibraryThread()) {
                if (!m_d->sendPackedNow(*target, packed))
                    result = ORV_FAILURE;
            } else {
                m_d->postWhisper(*target, std::move(packed));
            }
        }
        return result;
    }
    std::string batch;
    batch.reserve(total);
    for (const auto &packed : packedWhispers) {
        s_appendEntry(batch, *packed);
    }
    if (m_d->isLibraryThread())
        return m_d->sendPackedNow(*target, batch, packedWhispers.size()) ? ORV_SUCCESS : ORV_FAILURE;
    m_d->postWhisper(*target, std::move(batch), packedWhispers.size());
    return ORV_SUCCESS;
}

orv_result_t Node::shout(const std::string &channel, zmsg_t **msg)
{
    if (!msg || !*msg)
        return ORV_FAILURE;
    zmsg_t *owned = *msg;
    *msg = nullptr;
    if (!isStarted() || channel.empty()) {
        zmsg_destroy(&owned);
        return ORV_FAILURE;
    }
    if (m_d->isLibraryThread())
        m_d->sendShoutNow(channel, owned);
    else
        m_d->post([d = m_d.get(), channel, owned] { d->sendShoutNow(channel, owned); });
    return ORV_SUCCESS;
}

std::vector<PeerInfo> Node::peers() const
{
    std::lock_guard lock(m_d->m_mutex);
    std::vector<const Peer *> ready;
    for (const auto &[id, peer] : m_d->m_peers)
        if (peer.ready)
            ready.push_back(&peer);
    std::sort(ready.begin(), ready.end(), [](const Peer *a, const Peer *b) { return a->arrival < b->arrival; });
    std::vector<PeerInfo> result;
    for (const Peer *peer : ready)
        result.push_back({peer->id, peer->name, peer->endpoint, peer->headers,
                          std::vector<std::string>(peer->channels.begin(), peer->channels.end())});
    return result;
}

std::vector<std::string> Node::peerIds() const
{
    std::lock_guard lock(m_d->m_mutex);
    std::vector<const Peer *> ready;
    for (const auto &[id, peer] : m_d->m_peers)
        if (peer.ready)
            ready.push_back(&peer);
    std::sort(ready.begin(), ready.end(), [](const Peer *a, const Peer *b) { return a->arrival < b->arrival; });
    std::vector<std::string> result;
    result.reserve(ready.size());
    for (const Peer *peer : ready)
        result.push_back(peer->id);
    return result;
}

size_t Node::peerCount() const
{
    std::lock_guard lock(m_d->m_mutex);
    return size_t(std::count_if(m_d->m_peers.begin(), m_d->m_peers.end(),
                                [](const auto &entry) { return entry.second.ready; }));
}

std::vector<std::string> Node::channelMembers(const std::string &channel) const
{
    std::lock_guard lock(m_d->m_mutex);
    std::vector<std::string> result;
    for (const auto &[id, peer] : m_d->m_peers)
        if (peer.ready && peer.channels.count(channel))
            result.push_back(id);
    return result;
}

int Node::addListener(Listener listener)
{
    std::lock_guard lock(m_d->m_mutex);
    const int id = m_d->m_nextListenerId++;
    auto listeners = std::make_shared<NodePrivate::Listeners>(*m_d->m_listeners);
    listeners->emplace_back(id, std::move(listener));
    m_d->m_listeners = std::move(listeners);
    return id;
}

void Node::removeListener(int id)
{
    {
        std::lock_guard lock(m_d->m_mutex);
        auto listeners = std::make_shared<NodePrivate::Listeners>(*m_d->m_listeners);
        std::erase_if(*listeners, [id](const auto &entry) { return entry.first == id; });
        m_d->m_listeners = std::move(listeners);
    }
    // A dispatch may have copied the listener just before: once this returns
    // the listener is not running and never runs again.
    m_d->invoke([] {});
}

int Node::addStartStopHook(StartStopHook hook)
{
    std::lock_guard lock(m_d->m_mutex);
    const int id = m_d->m_nextListenerId++;
    m_d->m_hooks.emplace_back(id, std::move(hook));
    return id;
}

void Node::removeStartStopHook(int id)
{
    {
        std::lock_guard lock(m_d->m_mutex);
        std::erase_if(m_d->m_hooks, [id](const auto &entry) { return entry.first == id; });
    }
    m_d->invoke([] {});
}

void Node::setPeerResolver(PeerResolver resolver)
{
    const bool removing = !resolver;
    {
        std::lock_guard lock(m_d->m_mutex);
        m_d->m_resolver = std::move(resolver);
    }
    if (removing)
        m_d->invoke([] {});
}

void Node::post(std::function<void()> fn)
{
    m_d->post(std::move(fn));
}

void Node::invoke(const std::function<void()> &fn)
{
    m_d->invoke(fn);
}

bool Node::isLibraryThread() const
{
    return m_d->isLibraryThread();
}

void Node::emitAgentEvent(orv_agent_event_t event, const std::string &uuid, const std::string &name, void *eventData)
{
    if (m_d->isLibraryThread())
        m_d->emitAgentEventNow(event, uuid, name, eventData);
    else
        m_d->post([d = m_d.get(), event, uuid, name, eventData] { d->emitAgentEventNow(event, uuid, name, eventData); });
}

int Node::startTimer(size_t delayMs, size_t times, std::function<void(int)> fn)
{
    return m_d->startTimer(delayMs, times, std::move(fn));
}

void Node::stopTimer(int id)
{
    m_d->stopTimer(id);
}

// ===================================================================
// NodePrivate: the library thread
// ===================================================================

NodePrivate::NodePrivate()
{
    m_name = program_invocation_short_name ? program_invocation_short_name : "orvalink";
    m_commandLine = s_processCommandLine();
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    assert(m_wakeFd >= 0);
    std::promise<void> ready;
    m_thread = std::thread([this, &ready] {
        m_threadId = std::this_thread::get_id();
        ready.set_value();
        run();
    });
    ready.get_future().wait();
}

NodePrivate::~NodePrivate()
{
    invoke([this] {
        stopNow();
        if (m_monitorTimer)
            stopTimer(m_monitorTimer);
        m_monitorTimer = 0;
        zsock_destroy(&m_pipeLibrary);
        zsock_destroy(&m_pipeUser);
    });
    m_quit = true;
    wake();
    // exit() called from a callback: the thread cannot wait for itself.
    if (isLibraryThread())
        m_thread.detach();
    else
        m_thread.join();
    close(m_wakeFd);
    for (zmq_msg_t &frame : m_rxFrames)
        zmq_msg_close(&frame);
    zcert_destroy(&m_cert);
    zcertstore_destroy(&m_certStore);
}

void NodePrivate::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_wakeFd, &one, sizeof one);
}

void NodePrivate::post(std::function<void()> fn)
{
    enqueue({std::move(fn), {}, {}});
}

void NodePrivate::postWhisper(const std::string &target, std::string packed, size_t batched)
{
    if (target.size() != std::tuple_size_v<decltype(Task::target)>) {
        // Not a peer id: never the case, as peers are admitted by their id.
        post([this, target, packed = std::move(packed), batched]() mutable { sendPackedNow(target, packed, batched); });
        return;
    }
    if (!isLibraryThread() && !m_tasksQueued.load(std::memory_order_relaxed)) {
        // A value written on its own (not one of a stream) goes out at once
        // from this thread when the library thread waits: handing it over
        // would cost a wake-up of that thread before it reaches ZeroMQ.
        // Behind whispers still queued, it is queued too, without reading
        // the clock.
        const int64_t now = s_nowNs();
        const int64_t before = m_lastHandedAt.exchange(now, std::memory_order_relaxed);
        if (now - before >= StreamGapUs * 1000 && trySendFromCaller(target, packed, batched))
            return;
    }
    bool wakeUp;
    {
        std::lock_guard lock(m_tasksMutex);
        wakeUp = m_tasks.empty() && !m_tasksDraining;
        Task *last = m_tasks.empty() ? nullptr : &m_tasks.back();
        if (last && !last->fn && std::memcmp(last->target.data(), target.data(), target.size()) == 0
            && last->packed.size() + packed.size() + 8 <= MaxBatchSize) {
            // Behind the whispers still waiting for this peer, in the same
            // message. A single one becomes a batch of one first.
            if (!last->batched) {
                std::string batch = s_batchBuffer(std::max<size_t>(4096, 2 * (last->packed.size() + packed.size() + 8)));
                s_appendEntry(batch, last->packed);
                last->packed.swap(batch);
                last->batched = 1;
            }
            if (batched) {
                last->packed.append(packed);
                last->batched += batched;
            } else {
                s_appendEntry(last->packed, packed);
                ++last->batched;
            }
        } else {
            m_tasksQueued.store(true, std::memory_order_relaxed);
            Task &task = m_tasks.emplace_back();
            std::memcpy(task.target.data(), target.data(), target.size());
            task.packed = std::move(packed);
            task.batched = batched;
        }
    }
    // What the user's thread made is freed there (packed), not on the
    // library thread.
    if (wakeUp)
        wake();
}

bool NodePrivate::trySendFromCaller(std::string_view target, std::string &packed, size_t batched)
{
    // Only while the library thread waits for its sockets: it then touches
    // none of its state, and takes the lock back before it does again.
    std::unique_lock loop(m_loopMutex, std::try_to_lock);
    if (!loop.owns_lock())
        return false;
    {
        // What another thread queued before goes first: queued behind it.
        std::lock_guard lock(m_tasksMutex);
        if (!m_tasks.empty() || m_tasksDraining)
            return false;
    }
    if (!m_started)
        return false;
    m_peerSocketsTouched = true;
    const uint64_t generation = m_generation;
    const bool backlogged = !m_backlogged.empty();
    const Peer *peer = findPeer(target);
    zsock_t *socket = peer ? socketOf(*peer) : nullptr;
    // Refused or lost: counted and logged there, as on the library thread.
    sendPackedNow(target, packed, batched);
    // The library thread waits with the poll set and time-out it had: it
    // looks again when this changed what it waits for. Sending may also
    // have taken the socket's signal that a message came in, which the
    // library thread would then wait for in vain.
    bool wakeUp = generation != m_generation || m_pollDirty || (!backlogged && !m_backlogged.empty());
    if (!wakeUp && socket) {
        int events = 0;
        size_t size = sizeof events;
        wakeUp = zmq_getsockopt(zsock_resolve(socket), ZMQ_EVENTS, &events, &size) != 0 || (events & ZMQ_POLLIN);
    }
    loop.unlock();
    if (wakeUp)
        wake();
    return true;
}

void NodePrivate::enqueue(Task task)
{
    // One wake-up per batch: while the queue holds tasks the library thread
    // has been woken already and takes them all in one go.
    bool wakeUp;
    {
        std::lock_guard lock(m_tasksMutex);
        wakeUp = m_tasks.empty() && !m_tasksDraining;
        m_tasksQueued.store(true, std::memory_order_relaxed);
        m_tasks.push_back(std::move(task));
    }
    if (wakeUp)
        wake();
}

void NodePrivate::invoke(const std::function<void()> &fn)
{
    if (isLibraryThread()) {
        fn();
        return;
    }
    std::promise<void> done;
    post([&] {
        fn();
        done.set_value();
    });
    done.get_future().wait();
}

void NodePrivate::runTasks()
{
    uint64_t counter = 0;
    [[maybe_unused]] ssize_t got = ::read(m_wakeFd, &counter, sizeof counter);
    // Whispers written just after this pass emptied the queue are the rest
    // of a stream (the writers do not read the clock for each one queued
    // behind others): they are queued too, rather than sent one by one.
    struct StreamMark
    {
        std::atomic<int64_t> &at;
        ~StreamMark() { at.store(s_nowNs(), std::memory_order_relaxed); }
    } mark{m_lastHandedAt};
    // While this thread takes batch after batch, writers queue without
    // waking it (a system call each, and a wake-up of this thread, per
    // value otherwise); it looks again before it waits. A few batches at
    // most, so that the sockets get their turn.
    for (int pass = 0; pass < MaxTaskBatchesPerWake; ++pass) {
        if (!runTaskBatch())
            return;
    }
    std::lock_guard lock(m_tasksMutex);
    m_tasksDraining = false;
    if (!m_tasks.empty())
        wake();
}

bool NodePrivate::runTaskBatch()
{
    // The two queues trade places, so that neither is built anew per batch.
    // A task may post more: those wait for the next batch.
    std::deque<Task> tasks;
    tasks.swap(m_tasksRunning);
    {
        std::lock_guard lock(m_tasksMutex);
        if (m_tasks.empty()) {
            m_tasksDraining = false;
            m_tasksRunning.swap(tasks);
            return false;
        }
        tasks.swap(m_tasks);
        m_tasksQueued.store(false, std::memory_order_relaxed);
        m_tasksDraining = true;
    }
    // Whispers to one peer that queued up behind each other (a stream of
    // values written faster than they are sent) were gathered into one task
    // as they came: one message to send and read instead of one per value.
    for (Task &task : tasks) {
        if (task.fn)
            task.fn();
        else
            sendPackedNow(std::string_view(task.target.data(), task.target.size()), task.packed, task.batched);
    }
    tasks.clear();
    m_tasksRunning.swap(tasks);
    return true;
}

void NodePrivate::run()
{
    // A plain poll loop rather than zloop: start and stop add and remove
    // sockets from inside handlers, and this loop simply rebuilds its poll
    // set whenever that happened instead of touching stale entries. It is
    // not rebuilt on every wake-up. A ROUTER cannot tell when the queue of
    // one of its connections has room again: messages waiting for it are
    // tried again at short intervals while there are any.
    std::unique_lock loopLock(m_loopMutex);
    while (!m_quit) {
        int64_t timeout = fireDueTimers();
        if (!m_backlogged.empty()) {
            flushBacklogs();
            if (!m_backlogged.empty())
                timeout = std::min(timeout, BacklogRetryMs);
        }
        const uint64_t generation = m_generation;

        if (m_pollDirty || m_pollGeneration != generation) {
            m_pollDirty = false;
            m_pollGeneration = generation;
            std::vector<zmq_pollitem_t> &items = m_pollItems;
            std::vector<std::function<void()>> &handlers = m_pollHandlers;
            items.clear();
            handlers.clear();
            items.push_back({nullptr, m_wakeFd, ZMQ_POLLIN, 0});
            handlers.emplace_back([this] { runTasks(); });
            if (m_router) {
                items.push_back({zsock_resolve(m_router), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this] { handleRouter(false); });
            }
            if (m_connector) {
                items.push_back({zsock_resolve(m_connector), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this] { handleRouter(true); });
            }
            for (zsock_t *monitor : {m_routerMonitor, m_connectorMonitor}) {
                if (!monitor)
                    continue;
                items.push_back({zsock_resolve(monitor), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this, monitor] { handleRouterMonitor(monitor); });
            }
            if (m_zap) {
                items.push_back({zsock_resolve(m_zap), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this] { handleZap(); });
            }
            if (m_brokerServer) {
                items.push_back({zsock_resolve(m_brokerServer), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this] { handleBrokerServer(); });
            }
            for (BrokerInfo &broker : m_brokerLinks) {
                if (!broker.dealer)
                    continue;
                items.push_back({zsock_resolve(broker.dealer), 0, ZMQ_POLLIN, 0});
                handlers.emplace_back([this, &broker] { handleBrokerClient(broker); });
            }
            m_pollFds.assign(items.size(), pollfd{-1, POLLIN, 0});
            m_pollCheck.assign(items.size(), PollCheck::Always);
            m_pollHandled.assign(items.size(), 1);
            for (size_t i = 0; i < items.size(); ++i) {
                m_pollFds[i].fd = items[i].fd;
                if (!items[i].socket)
                    continue;
                // Monitors and the ZAP socket are read by their handlers
                // only; everything else is also written to, and touched by
                // connects, elsewhere.
                const bool readOnly = (m_routerMonitor && items[i].socket == zsock_resolve(m_routerMonitor))
                    || (m_connectorMonitor && items[i].socket == zsock_resolve(m_connectorMonitor))
                    || (m_zap && items[i].socket == zsock_resolve(m_zap));
                if (readOnly)
                    m_pollCheck[i] = PollCheck::OnSignal;
                size_t size = sizeof m_pollFds[i].fd;
                if (zmq_getsockopt(items[i].socket, ZMQ_FD, &m_pollFds[i].fd, &size) != 0)
                    m_pollFds[i].fd = -1;
            }
        }

        const int rc = pollItems(loopLock, timeout);
        if (rc < 0) {
            if (errno == EINTR)
                continue;
            // ETERM: the context is going away under us; nothing left to do.
            break;
        }
        if (rc == 0)
            continue;
        // Tasks first: a stop or start posted before a message arrived keeps
        // its place. The set is not rebuilt during the pass (only at the top
        // of the loop), so walking it by index stays valid.
        for (size_t i = 0; i < m_pollItems.size() && !m_quit; ++i) {
            if (!(m_pollItems[i].revents & (ZMQ_POLLIN | ZMQ_POLLOUT)))
                continue;
            m_pollHandled[i] = 1;
            m_pollHandlers[i]();
            if (generation != m_generation)
                break;
        }
    }
}

int NodePrivate::pollItems(std::unique_lock<std::mutex> &loopLock, int64_t timeout)
{
    // What zmq_poll does, but with the loop's lock released while it blocks
    // (trySendFromCaller), and with fewer system calls: a socket is ready by
    // its ZMQ_EVENTS (a system call each); its ZMQ_FD only signals that they
    // may have changed, and any other use of the socket (a send, a read, a
    // connect) may take that signal. So the events are read before waiting
    // for the sockets used since they were last read (the peers' and the
    // brokers' sockets, written to from anywhere, and those whose handler
    // ran), and after waiting for those that signalled.
    auto readEvents = [this](size_t i) {
        zmq_pollitem_t &item = m_pollItems[i];
        int events = 0;
        size_t size = sizeof events;
        if (zmq_getsockopt(item.socket, ZMQ_EVENTS, &events, &size) != 0)
            return -1;
        item.revents = short(events & item.events);
        return item.revents ? 1 : 0;
    };
    int ready = 0;
    for (size_t i = 0; i < m_pollItems.size(); ++i) {
        m_pollItems[i].revents = 0;
        m_pollFds[i].revents = 0;
        const bool check = m_pollItems[i].socket && (m_pollCheck[i] == PollCheck::Always || m_pollHandled[i]);
        m_pollHandled[i] = 0;
        if (!check)
            continue;
        const int events = readEvents(i);
        if (events < 0)
            return -1;
        ready += events;
    }
    m_peerSocketsTouched = false;
    const int wait = ready ? 0 : int(timeout);
    int polled;
    if (wait == 0) {
        polled = ::poll(m_pollFds.data(), nfds_t(m_pollFds.size()), 0);
    } else {
        loopLock.unlock();
        polled = ::poll(m_pollFds.data(), nfds_t(m_pollFds.size()), wait);
        const int error = errno;
        loopLock.lock();
        errno = error;
    }
    if (polled < 0)
        return -1;
    const bool touched = m_peerSocketsTouched;
    for (size_t i = 0; i < m_pollItems.size(); ++i) {
        zmq_pollitem_t &item = m_pollItems[i];
        if (!item.socket) {
            if (m_pollFds[i].revents & (POLLIN | POLLERR | POLLHUP)) {
                item.revents = short(item.events & ZMQ_POLLIN);
                ready += item.revents ? 1 : 0;
            }
            continue;
        }
        if (item.revents)
            continue;
        if (m_pollFds[i].revents || (touched && m_pollCheck[i] == PollCheck::Always)) {
            const int events = readEvents(i);
            if (events < 0)
                return -1;
            ready += events;
        }
    }
    return ready;
}

int NodePrivate::startTimer(size_t delayMs, size_t times, std::function<void(int)> fn)
{
    if (!fn || delayMs > size_t(INT_MAX))
        return -1;
    int id;
    {
        std::lock_guard lock(m_timersMutex);
        id = m_nextTimerId++;
        if (m_nextTimerId == INT_MAX)
            m_nextTimerId = 1;
        TimerEntry &entry = m_timers[id];
        entry.due = s_now() + int64_t(delayMs);
        entry.intervalMs = delayMs;
        entry.remaining = times;
        entry.fn = std::move(fn);
    }
    wake();
    return id;
}

void NodePrivate::stopTimer(int id)
{
    std::unique_lock lock(m_timersMutex);
    m_timers.erase(id);
    // A caller on another thread must be able to rely on "stopped means
    // silent": wait for a call that has already begun.
    if (!isLibraryThread())
        m_timersCondition.wait(lock, [&] { return m_firingTimer != id; });
}

int64_t NodePrivate::fireDueTimers()
{
    const int64_t now = s_now();
    std::vector<int> due;
    {
        std::lock_guard lock(m_timersMutex);
        for (const auto &[id, entry] : m_timers)
            if (entry.due <= now)
                due.push_back(id);
    }
    for (int id : due) {
        std::function<void(int)> fn;
        {
            std::lock_guard lock(m_timersMutex);
            auto it = m_timers.find(id);
            if (it == m_timers.end())
                continue; // stopped by an earlier callback
            fn = it->second.fn;
            if (it->second.remaining == 1) {
                m_timers.erase(it);
            } else {
                if (it->second.remaining > 1)
                    --it->second.remaining;
                it->second.due = now + int64_t(it->second.intervalMs);
            }
            m_firingTimer = id;
        }
        fn(id);
        {
            std::lock_guard lock(m_timersMutex);
            m_firingTimer = 0;
        }
        m_timersCondition.notify_all();
    }
    int64_t next = 1000;
    std::lock_guard lock(m_timersMutex);
    const int64_t after = s_now();
    for (const auto &[id, entry] : m_timers)
        next = std::min(next, std::max<int64_t>(0, entry.due - after));
    return next;
}

// ===================================================================
// Start and stop
// ===================================================================

orv_result_t NodePrivate::startNow(const std::string &device, unsigned int port, const std::string &brokerEndpoint)
{
    Logger &log = Logger::instance();
    {
        std::lock_guard lock(m_mutex);
        if (m_started) {
            log.write(ORV_LOG_ERROR, "orv_start", "already started");
            return ORV_FAILURE;
        }
    }
    m_deviceMode = brokerEndpoint.empty();
    std::string host;
    if (m_deviceMode) {
        if (!NetDevices::find(device, &m_device)) {
            log.write(ORV_LOG_ERROR, "orv_start_with_device", "device " + device + " not found or without IPv4 address");
            return ORV_FAILURE;
        }
        host = m_device.address;
        if (m_device.broadcastComputed)
            log.write(ORV_LOG_INFO, "orv_start_with_device",
                      "device " + device + " has no broadcast address: beacons go to " + m_device.broadcast
                          + ", computed from its address " + m_device.address + " and netmask "
                          + NetDevices::dotted(m_device.netmaskBits));
    } else {
        std::lock_guard lock(m_mutex);
        if (m_brokers.empty() && m_ownBrokerEndpoint.empty()) {
            log.write(ORV_LOG_ERROR, "orv_start_with_brokers", "no broker known: add one before starting");
            return ORV_FAILURE;
        }
        host = brokerEndpoint.substr(6, brokerEndpoint.rfind(':') - 6);
    }

    m_runSecure = m_securityEnabled;
    zuuid_t *uuid = zuuid_new();
    const std::string peerId = zuuid_str(uuid);
    zuuid_destroy(&uuid);
    {
        std::lock_guard lock(m_mutex);
        m_peerId = peerId;
    }
    m_startTime = zclock_usecs();

    auto fail = [&](const std::string &why) {
        log.write(ORV_LOG_ERROR, "orv_start", why);
        stopSecurity();
        stopBrokers();
        m_beacon.close();
        Logger::instance().setPublisher(nullptr);
        zsock_destroy(&m_publisher);
        closeRouter();
        ++m_generation;
        return ORV_FAILURE;
    };

    if (m_runSecure && !startSecurity())
        return fail("cannot start the authentication of peers (is another one running in this process?)");

    m_router = zsock_new(ZMQ_ROUTER);
    if (!m_router)
        return fail("cannot create the peer socket");
    // A peer reconnecting after a network hiccup keeps its id: let the new
    // connection take over from the dead one.
    zsock_set_router_handover(m_router, 1);
    zsock_set_router_mandatory(m_router, 1);
    zsock_set_backlog(m_router, ListenBacklog);
    applyMaxMessageSize(m_router);
    if (m_runSecure)
        applyServerSecurity(m_router);
    int boundPort;
    if (m_deviceMode)
        boundPort = s_bindAnyPort(m_router, host);
    else
        boundPort = zsock_bind(m_router, "%s", brokerEndpoint.c_str());
    if (boundPort < 0)
        return fail("cannot bind the peer socket on " + (m_deviceMode ? host : brokerEndpoint));
    m_endpoint = m_deviceMode ? "tcp://" + host + ":" + std::to_string(boundPort) : brokerEndpoint;
    m_localEndpoint = wire::LocalEndpointPrefix + peerId;
    if (zmq_bind(zsock_resolve(m_router), m_localEndpoint.c_str()) != 0) {
        log.write(ORV_LOG_DEBUG, "orv_start", "no local socket (" + std::string(zmq_strerror(errno))
                                                  + "): peers of this host connect over TCP");
        m_localEndpoint.clear();
    }
    m_connector = zsock_new(ZMQ_ROUTER);
    if (!m_connector)
        return fail("cannot create the peer socket");
    // The peers' ROUTERs know us by our id.
    zsock_set_identity(m_connector, peerId.c_str());
    zsock_set_router_mandatory(m_connector, 1);
    zsock_set_linger(m_connector, 0);
    applyMaxMessageSize(m_connector);
    if (m_runSecure)
        zcert_apply(m_cert, m_connector);
    m_routerMonitor = monitorOf(m_router, "router", ZMQ_EVENT_DISCONNECTED);
    m_connectorMonitor = monitorOf(m_connector, "connector", ZMQ_EVENT_DISCONNECTED | ZMQ_EVENT_CONNECT_RETRIED);
    if (!m_routerMonitor || !m_connectorMonitor)
        log.write(ORV_LOG_WARN, "orv_start", "no monitor of peer connections: a peer that is gone exits after "
                                             "its expiry only");

    // The log stream is always bound so that its port can be announced; lines
    // are only published while the stream is switched on.
    m_publisher = zsock_new(ZMQ_PUB);
    if (m_publisher)
        applyMaxMessageSize(m_publisher);
    m_loggerPort = m_publisher ? s_bindAnyPort(m_publisher, host) : -1;
    if (m_loggerPort < 0)
        return fail("cannot bind the log stream on " + host);
    zsock_set_linger(m_publisher, 0);

    if (m_deviceMode) {
        if (!m_beacon.open(m_device, uint16_t(port)))
            return fail("cannot open the discovery port " + std::to_string(port) + " on " + device);
        m_beaconPort = uint16_t(port);
    } else if (!startBrokers()) {
        return fail("cannot reach the brokers");
    }

    {
        std::lock_guard lock(m_mutex);
        m_started = true;
        // Endpoint, start time and log port are new.
        m_helloChanged = true;
    }
    Logger::instance().setPublisher(m_publisher);
    ++m_generation;

    m_departed.clear();
    if (m_deviceMode) {
        sendBeacon(m_beaconPort);
        m_beaconTimer = startTimer(BeaconIntervalMs, 0, [this](int) { sendBeacon(m_beaconPort); });
        // Beacons are read in batches, not as each comes: with hundreds of
        // peers, waking for every one would cost more than reading them.
        m_beaconReadTimer = startTimer(BeaconReadIntervalMs, 0, [this](int) { handleBeacon(); });
    }
    m_heartbeatTimer = startTimer(HeartbeatIntervalMs, 0, [this](int) {
        heartbeat();
        if (!m_deviceMode)
            brokerHeartbeat();
    });
    if (!m_deviceMode)
        brokerHeartbeat();

    log.write(ORV_LOG_INFO, "orv_start", "started as " + peerId + " on " + m_endpoint);
    std::vector<std::pair<int, Node::StartStopHook>> hooks;
    {
        std::lock_guard lock(m_mutex);
        hooks = m_hooks;
    }
    for (auto &[id, hook] : hooks)
        hook(true);
    return ORV_SUCCESS;
}

void NodePrivate::stopNow()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_started)
            return;
    }
    std::vector<std::pair<int, Node::StartStopHook>> hooks;
    {
        std::lock_guard lock(m_mutex);
        hooks = m_hooks;
    }
    for (auto &[id, hook] : hooks)
        hook(false);

    flushBacklogsBeforeStop();
    // Goodbyes, so that peers see us EXIT now rather than after the expiry.
    for (zsock_t *socket : {m_router, m_connector})
        if (socket)
            zsock_set_linger(socket, 200);
    for (auto &[id, peer] : m_peers) {
        if (peer.link == Peer::Link::None || !peer.backlog.empty())
            continue;
        s_trySendType(socketOf(peer), peer, wire::Bye);
    }
    if (m_deviceMode)
        sendBeacon(0);
    stopTimer(m_beaconTimer);
    stopTimer(m_beaconReadTimer);
    m_beaconReadTimer = 0;
    stopTimer(m_heartbeatTimer);
    m_beaconTimer = m_heartbeatTimer = 0;

    for (auto &[id, peer] : m_peers)
        dropBacklog(peer, "the node stopped before it took them");
    m_backlogged.clear();
    m_awaited.clear();
    forgetAllDeparted();
    stopBrokers();
    m_beacon.close();
    Logger::instance().setPublisher(nullptr);
    zsock_destroy(&m_publisher);
    closeRouter();
    stopSecurity();
    m_loggerPort = 0;
    {
        std::lock_guard lock(m_mutex);
        m_peers.clear();
        m_started = false;
        m_electionOutcomes.clear();
        if (!m_securityEnabled) {
            zcert_destroy(&m_cert);
            zcertstore_destroy(&m_certStore);
        }
    }
    ++m_generation;
    Logger::instance().write(ORV_LOG_INFO, "orv_stop", "stopped");
    sendLoopStopped();
}

zsock_t *NodePrivate::monitorOf(zsock_t *socket, const char *name, int events)
{
    const std::string endpoint = std::string("inproc://orv-") + name + "-monitor-" + m_peerId;
    if (zmq_socket_monitor(zsock_resolve(socket), endpoint.c_str(), events) != 0)
        return nullptr;
    zsock_t *monitor = zsock_new(ZMQ_PAIR);
    if (monitor && zsock_connect(monitor, "%s", endpoint.c_str()) != 0)
        zsock_destroy(&monitor);
    return monitor;
}

void NodePrivate::closeRouter()
{
    if (m_router && m_routerMonitor)
        zmq_socket_monitor(zsock_resolve(m_router), nullptr, 0);
    if (m_connector && m_connectorMonitor)
        zmq_socket_monitor(zsock_resolve(m_connector), nullptr, 0);
    zsock_destroy(&m_routerMonitor);
    zsock_destroy(&m_connectorMonitor);
    zsock_destroy(&m_connector);
    zsock_destroy(&m_router);
}

void NodePrivate::applyMaxMessageSize(zsock_t *socket)
{
    size_t limit;
    {
        std::lock_guard lock(m_mutex);
        limit = m_maxMessageSize;
    }
    const int64_t value = limit == 0 || limit > size_t(INT64_MAX) ? -1 : int64_t(limit);
    zmq_setsockopt(zsock_resolve(socket), ZMQ_MAXMSGSIZE, &value, sizeof value);
}

void NodePrivate::sendLoopStopped()
{
    if (m_pipeLibrary)
        zstr_send(m_pipeLibrary, "LOOP_STOPPED");
}

// ===================================================================
// Peers
// ===================================================================

Peer *NodePrivate::findPeer(std::string_view id)
{
    auto it = m_peers.find(id);
    return it == m_peers.end() ? nullptr : &it->second;
}

Peer &NodePrivate::addPeer(const std::string &id, const std::string &endpoint, const std::string &curveKey)
{
    m_awaited.erase(id);
    std::lock_guard lock(m_mutex);
    Peer &peer = m_peers[id];
    peer.id = id;
    peer.endpoint = endpoint;
    peer.curveKey = curveKey;
    peer.arrival = ++m_arrivalCounter;
    peer.lastSeen = s_now();
    peer.incarnation = ++m_incarnationCounter;
    return peer;
}

Peer *NodePrivate::connectPeer(const std::string &id, const std::string &endpoint, const std::string &curveKey,
                               bool sameHost)
{
    // Its local socket when it may have one: turned away, we come back over
    // TCP at once (connector monitor).
    const bool local = sameHost && !m_localEndpoint.empty() && isOnThisHost(endpoint);
    const std::string target = local ? wire::LocalEndpointPrefix + id : endpoint;
    const std::string route = connectTo(id, curveKey, target);
    if (route.empty())
        return nullptr;
    Peer &peer = addPeer(id, endpoint, curveKey);
    peer.link = Peer::Link::Connected;
    peer.route = route;
    peer.connectedTo = target;
    sendHello(peer);
    return &peer;
}

std::string NodePrivate::connectTo(const std::string &id, const std::string &curveKey, const std::string &target)
{
    if (!m_connector)
        return std::string();
    // Our own name for this connection: one being closed may still hold the
    // last one's for a while.
    const std::string route = id + "/" + std::to_string(++m_connectionCounter);
    void *raw = zsock_resolve(m_connector);
    zmq_setsockopt(raw, ZMQ_CONNECT_ROUTING_ID, route.data(), route.size());
    if (m_runSecure)
        zsock_set_curve_serverkey(m_connector, curveKey.c_str());
    if (zmq_connect(raw, target.c_str()) != 0)
        return std::string();
    return route;
}

void NodePrivate::connectOverTcp(Peer &peer)
{
    Logger::instance().write(ORV_LOG_DEBUG, "orv_node",
                             "peer " + peer.id + " has no local socket: connecting over TCP to " + peer.endpoint);
    closeLink(peer);
    const std::string route = connectTo(peer.id, peer.curveKey, peer.endpoint);
    if (route.empty()) {
        removePeer(peer.id, false);
        return;
    }
    peer.link = Peer::Link::Connected;
    peer.route = route;
    peer.connectedTo = peer.endpoint;
    sendHello(peer);
}

bool NodePrivate::isOnThisHost(const std::string &endpoint) const
{
    // Endpoints are "tcp://address:port": the same address as ours.
    const size_t ours = m_endpoint.rfind(':');
    const size_t theirs = endpoint.rfind(':');
    return ours != std::string::npos && theirs != std::string::npos && ours == theirs
        && endpoint.compare(0, theirs, m_endpoint, 0, ours) == 0;
}

Peer *NodePrivate::acceptPeer(const std::string &id, const std::string &endpoint, const std::string &curveKey)
{
    Peer &peer = addPeer(id, endpoint, curveKey);
    peer.link = Peer::Link::Accepted;
    peer.route = id;
    sendHello(peer);
    return &peer;
}

zsock_t *NodePrivate::socketOf(const Peer &peer) const
{
    switch (peer.link) {
    case Peer::Link::Accepted: return m_router;
    case Peer::Link::Connected: return m_connector;
    case Peer::Link::None: break;
    }
    return nullptr;
}

void NodePrivate::closeLink(Peer &peer)
{
    // A connection it made to us stays its own to close.
    if (peer.link == Peer::Link::Connected && m_connector)
        zmq_disconnect(zsock_resolve(m_connector), peer.connectedTo.c_str());
    peer.link = Peer::Link::None;
    peer.route.clear();
    peer.connectedTo.clear();
}

const std::vector<std::string> &NodePrivate::helloFrames()
{
    // Made again only when something it says changed: a HELLO goes to every
    // peer that enters.
    std::lock_guard lock(m_mutex);
    if (!m_helloChanged)
        return m_helloFrames;
    std::map<std::string, std::string> headers = m_userHeaders;
    headers["hostname"] = s_hostName();
    headers["commandline"] = m_commandLine;
    headers["logger"] = std::to_string(m_loggerPort);
    headers["protocol"] = std::to_string(ORVALINK_PROTOCOL);
    headers["orvalink"] = ORVALINK_VERSION_TEXT;
    std::vector<std::string> &frames = m_helloFrames;
    frames.clear();
    frames.push_back(wire::Hello);
    frames.push_back(std::to_string(ORVALINK_PROTOCOL));
    frames.push_back(m_endpoint);
    frames.push_back(m_name);
    frames.push_back(std::to_string(m_startTime));
    frames.push_back(std::to_string(headers.size()));
    for (const auto &[key, value] : headers) {
        frames.push_back(key);
        frames.push_back(value);
    }
    frames.push_back(std::to_string(m_ownChannels.size()));
    frames.insert(frames.end(), m_ownChannels.begin(), m_ownChannels.end());
    m_helloChanged = false;
    return m_helloFrames;
}

bool NodePrivate::sendHello(Peer &peer, bool wantsReply)
{
    peer.helloSentAt = s_now();
    zmsg_t *msg = zmsg_new();
    for (const std::string &frame : helloFrames())
        zmsg_addmem(msg, frame.data(), frame.size());
    zmsg_addstr(msg, std::to_string(peer.incarnation).c_str());
    zmsg_addstr(msg, wantsReply ? "1" : "0");
    zmsg_addstr(msg, wire::LinkLevel);
    return sendTo(peer, &msg);
}

void NodePrivate::connectInstead(Peer &peer)
{
    Logger::instance().write(ORV_LOG_DEBUG, "orv_node",
                             "peer " + s_peerLabel(peer) + " is not reached over its own connection: connecting to it");
    const std::string id = peer.id;
    closeLink(peer);
    const bool local = !m_localEndpoint.empty() && isOnThisHost(peer.endpoint);
    const std::string target = local ? wire::LocalEndpointPrefix + id : peer.endpoint;
    const std::string route = connectTo(id, peer.curveKey, target);
    if (route.empty()) {
        removePeer(id, false);
        return;
    }
    peer.link = Peer::Link::Connected;
    peer.route = route;
    peer.connectedTo = target;
    peer.connectionFd = -1;
    sendHello(peer);
}

bool NodePrivate::sendTo(Peer &peer, zmsg_t **msg, size_t whispers)
{
    Outgoing out;
    out.msg = *msg;
    out.whispers = whispers;
    *msg = nullptr;
    return sendOutgoing(peer, std::move(out));
}

void NodePrivate::noteLost(const Peer *peer, size_t count, const std::string &why)
{
    if (count == 0)
        return;
    m_lostCount += count;
    Logger::instance().writeLimited(ORV_LOG_WARN, "orv_node",
                                    std::to_string(count) + " whispers or shouts to peer "
                                        + (peer ? s_peerLabel(*peer) : std::string("?")) + " are lost: " + why);
}

bool NodePrivate::sendOutgoing(Peer &peer, Outgoing &&out)
{
    zsock_t *socket = socketOf(peer);
    if (!socket || peer.congested) {
        if (peer.congested)
            ++peer.dropped;
        noteLost(&peer, out.whispers, peer.congested ? "it stopped reading" : "it has no connection");
        zmsg_destroy(&out.msg);
        return false;
    }
    peer.lastSent = s_now();
    if (peer.backlog.empty()) {
        const SendResult result = s_trySendOutgoing(socket, peer, out);
        if (result != SendResult::Full) {
            if (result == SendResult::Failed)
                noteLost(&peer, out.whispers, std::string("its connection refused them (") + zmq_strerror(errno) + ")");
            zmsg_destroy(&out.msg);
            return result == SendResult::Sent;
        }
        peer.backlogMovedAt = peer.lastSent;
        m_backlogged.insert(peer.id);
    } else if (peer.backlog.size() >= MaxBacklog) {
        Logger::instance().write(ORV_LOG_WARN, "orv_node",
                                 "peer " + s_peerLabel(peer) + " reads far slower than it is written to: "
                                     + std::to_string(peer.backlog.size())
                                     + " messages wait for it; new ones are dropped until it catches up");
        setCongested(peer, true);
        ++peer.dropped;
        noteLost(&peer, out.whispers, "too many wait for it");
        zmsg_destroy(&out.msg);
        return false;
    }
    // Behind the backlog even when the socket has room again: order is kept.
    peer.backlog.push_back(std::move(out));
    return true;
}

void NodePrivate::flushBacklog(Peer &peer)
{
    zsock_t *socket = socketOf(peer);
    if (!socket)
        return;
    const size_t before = peer.backlog.size();
    while (!peer.backlog.empty()) {
        Outgoing &out = peer.backlog.front();
        const SendResult result = s_trySendOutgoing(socket, peer, out);
        if (result == SendResult::Full)
            break;
        if (result == SendResult::Failed)
            noteLost(&peer, out.whispers, std::string("its connection refused them (") + zmq_strerror(errno) + ")");
        zmsg_destroy(&out.msg);
        peer.backlog.pop_front();
    }
    if (peer.backlog.size() != before)
        peer.backlogMovedAt = s_now();
    if (!peer.backlog.empty())
        return;
    if (peer.congested) {
        // Its queue has room again when it takes a PING.
        if (s_trySendType(socket, peer, wire::Ping) == SendResult::Full)
            return;
        Logger::instance().write(ORV_LOG_WARN, "orv_node",
                                 "peer " + s_peerLabel(peer) + " reads again; "
                                     + std::to_string(peer.dropped)
                                     + " messages to it were dropped meanwhile, besides whispers refused to "
                                       "their callers");
        setCongested(peer, false);
    }
    m_backlogged.erase(peer.id);
}

void NodePrivate::flushBacklogs()
{
    for (auto it = m_backlogged.begin(); it != m_backlogged.end();) {
        const std::string id = *it++;
        Peer *peer = findPeer(id);
        if (!peer || peer->link == Peer::Link::None)
            m_backlogged.erase(id);
        else
            flushBacklog(*peer);
    }
}

void NodePrivate::dropBacklog(Peer &peer, const std::string &why)
{
    if (peer.backlog.empty())
        return;
    Logger::instance().write(ORV_LOG_WARN, "orv_node",
                             std::to_string(peer.backlog.size()) + " messages to peer " + s_peerLabel(peer)
                                 + " are lost: " + why);
    size_t whispers = 0;
    for (Outgoing &out : peer.backlog) {
        whispers += out.whispers;
        zmsg_destroy(&out.msg);
    }
    m_lostCount += whispers;
    peer.backlog.clear();
    if (!peer.congested)
        m_backlogged.erase(peer.id);
}

void NodePrivate::setCongested(Peer &peer, bool congested)
{
    if (congested)
        m_backlogged.insert(peer.id);
    std::lock_guard lock(m_mutex);
    peer.congested = congested;
    peer.dropped = 0;
}

void NodePrivate::flushBacklogsBeforeStop()
{
    const int64_t deadline = s_now() + StopFlushMs;
    for (;;) {
        flushBacklogs();
        bool waiting = false;
        for (const std::string &id : m_backlogged) {
            const Peer *peer = findPeer(id);
            waiting = waiting || (peer && !peer->backlog.empty());
        }
        if (!waiting || s_now() >= deadline)
            return;
        zmq_poll(nullptr, 0, long(BacklogRetryMs));
    }
}

int64_t NodePrivate::keepUpWhileBusy()
{
    const int64_t now = s_now();
    if (now - m_busyUpkeepAt < BusyUpkeepMs)
        return now;
    m_busyUpkeepAt = now;
    if (!m_backlogged.empty())
        flushBacklogs();
    if (m_deviceMode && m_beaconTimer != 0 && now - m_beaconSentAt >= BeaconIntervalMs)
        sendBeacon(m_beaconPort);
    return now;
}

void NodePrivate::removePeer(const std::string &id, bool announce, bool keepLink)
{
    Peer *peer = findPeer(id);
    if (!peer)
        return;
    dropBacklog(*peer, "it exited");
    if (!peer->held.empty())
        logDropped(id, std::to_string(peer->held.size()) + " messages it sent before its HELLO: it left again");
    DepartedPeer departed{peer->endpoint, peer->curveKey, peer->sharesConnection, s_now(), {}, {}};
    if (keepLink && peer->link == Peer::Link::Connected) {
        departed.route = peer->route;
        departed.connectedTo = peer->connectedTo;
        peer->link = Peer::Link::None;
    } else if (keepLink && peer->link == Peer::Link::Accepted) {
        // Its connection is its own to close; we only stop using it.
        departed.acceptedLinkOpen = true;
        departed.connectionFd = peer->connectionFd;
        closeLink(*peer);
    } else {
        closeLink(*peer);
    }
    m_backlogged.erase(id);
    if (auto previous = m_departed.find(id); previous != m_departed.end())
        forgetDeparted(previous);
    if (m_departed.size() >= MaxDepartedPeers) {
        auto oldest = std::min_element(m_departed.begin(), m_departed.end(),
                                       [](const auto &a, const auto &b) { return a.second.at < b.second.at; });
        forgetDeparted(oldest);
    }
    m_departed[id] = std::move(departed);
    const Peer gone = [&] {
        std::lock_guard lock(m_mutex);
        Peer copy;
        copy.id = peer->id;
        copy.name = peer->name;
        copy.endpoint = peer->endpoint;
        copy.headers = peer->headers;
        copy.channels = peer->channels;
        copy.ready = peer->ready;
        m_peers.erase(id);
        return copy;
    }();
    if (gone.ready && announce)
        announceExit(gone);
}

void NodePrivate::forgetDeparted(std::map<std::string, DepartedPeer>::iterator it)
{
    if (!it->second.route.empty() && m_connector)
        zmq_disconnect(zsock_resolve(m_connector), it->second.connectedTo.c_str());
    m_departed.erase(it);
}

void NodePrivate::forgetAllDeparted()
{
    while (!m_departed.empty())
        forgetDeparted(m_departed.begin());
}

Peer *NodePrivate::greetDeparted(const std::string &id)
{
    const auto it = m_departed.find(id);
    if (it == m_departed.end())
        return nullptr;
    const DepartedPeer departed = it->second;
    m_departed.erase(it);
    if (!departed.route.empty()) {
        // Over the connection kept to it: what waited in its queue comes
        // first, our HELLO after it.
        Peer &peer = addPeer(id, departed.endpoint, departed.curveKey);
        peer.sharesConnection = departed.sharesConnection;
        peer.link = Peer::Link::Connected;
        peer.route = departed.route;
        peer.connectedTo = departed.connectedTo;
        sendHello(peer);
        return &peer;
    }
    if (departed.sharesConnection) {
        // Over the connection it made to us, behind what still waited there
        // for it; when that one is gone, over a connection of ours.
        Peer &peer = addPeer(id, departed.endpoint, departed.curveKey);
        peer.link = Peer::Link::Accepted;
        peer.route = id;
        if (departed.acceptedLinkOpen)
            peer.connectionFd = departed.connectionFd;
        if (!sendHello(peer))
            connectInstead(peer);
        return findPeer(id);
    }
    Peer *peer = connectPeer(id, departed.endpoint, departed.curveKey);
    if (peer)
        peer->sharesConnection = false;
    return peer;
}

bool NodePrivate::holdMessage(Peer &peer, const std::string &type, zmsg_t *msg,
                              const std::vector<std::string_view> *frames)
{
    if (type == wire::Ping)
        return true;
    if (peer.held.size() >= MaxHeldMessages || peer.heldBytes >= MaxHeldBytes)
        return false;
    HeldMessage held;
    held.type = type;
    if (frames) {
        std::vector<std::string> copies(frames->begin(), frames->end());
        held.packed = wire::pack(copies);
    } else if (msg) {
        std::vector<std::string> copies;
        for (zframe_t *frame = zmsg_first(msg); frame; frame = zmsg_next(msg))
            copies.emplace_back(reinterpret_cast<const char *>(zframe_data(frame)), zframe_size(frame));
        held.packed = wire::pack(copies);
    }
    peer.heldBytes += held.packed.size() + held.type.size();
    peer.held.push_back(std::move(held));
    return true;
}

void NodePrivate::deliverHeld(const std::string &id, int fd, const std::string &userKey)
{
    Peer *peer = findPeer(id);
    if (!peer || peer->held.empty())
        return;
    std::deque<HeldMessage> held;
    held.swap(peer->held);
    peer->heldBytes = 0;
    const uint64_t generation = m_generation;
    std::vector<std::string_view> frames;
    for (HeldMessage &message : held) {
        keepUpWhileBusy();
        peer = findPeer(id);
        if (generation != m_generation || !peer || !peer->ready)
            return;
        if (!wire::unpack(message.packed, &frames))
            continue;
        const bool whisper = message.type == wire::Whisper || message.type == wire::PackedWhisper
                             || message.type == wire::PackedBatch;
        if (whisper) {
            handleMessage(id, fd, userKey, message.type, nullptr, &frames);
            continue;
        }
        zmsg_t *msg = zmsg_new();
        for (std::string_view frame : frames)
            zmsg_addmem(msg, frame.data(), frame.size());
        handleMessage(id, fd, userKey, message.type, msg);
        zmsg_destroy(&msg);
    }
}

void NodePrivate::announceExit(const Peer &peer)
{
    PeerEvent event;
    event.type = "EXIT";
    event.peerId = peer.id;
    event.peerName = peer.name;
    event.address = peer.endpoint;
    event.headers = peer.headers;
    const std::set<std::string> channels = peer.channels;
    Logger::instance().write(ORV_LOG_DEBUG, "orv_node", "peer " + event.peerName + " (" + peer.id + ") exited");
    dispatch(event);
    emitAgentEventNow(ORV_PEER_EXITED, event.peerId, event.peerName, nullptr);
    evaluateElectionsOfChannels(channels);
}

void NodePrivate::discovered(const std::string &id, const std::string &endpoint, const std::string &curveKey)
{
    if (id == m_peerId || !s_isPeerId(id))
        return;
    if (m_runSecure ? (curveKey.empty() || !admitted(curveKey)) : !curveKey.empty())
        return;
    const int64_t now = s_now();
    if (Peer *peer = findPeer(id)) {
        peer->lastSeen = now;
        if (m_deviceMode)
            peer->beaconAt = now;
        return;
    }
    // It runs again after falling silent, and may well still count us as
    // entered: it sends no HELLO of its own then. Greeted at once over the
    // connection left between us, behind what still waited there for it, so
    // that nothing sent before and after its silence changes order; over a
    // new one of ours when the one it made to us has closed.
    if (const auto departed = m_departed.find(id); departed != m_departed.end()
                                                   && departed->second.endpoint == endpoint
                                                   && departed->second.curveKey == curveKey) {
        const DepartedPeer &gone = departed->second;
        if (!gone.route.empty() || gone.acceptedLinkOpen || !gone.sharesConnection) {
            greetDeparted(id);
            return;
        }
        forgetDeparted(departed);
        connectPeer(id, endpoint, curveKey, true);
        return;
    }
    // One connection per pair of peers: the one with the smaller id makes it.
    // The other waits for its HELLO, and connects itself only when that does
    // not come (our beacons may not reach it).
    if (m_peerId < id) {
        connectPeer(id, endpoint, curveKey, true);
        return;
    }
    auto awaited = m_awaited.find(id);
    if (awaited == m_awaited.end()) {
        if (m_awaited.size() < MaxDepartedPeers)
            m_awaited[id] = {endpoint, curveKey, now};
        m_answerBeacon = true;
        return;
    }
    if (awaited->second.endpoint != endpoint || awaited->second.curveKey != curveKey) {
        awaited->second = {endpoint, curveKey, now};
        return;
    }
    if (now - awaited->second.since >= AwaitedHelloMs)
        connectPeer(id, endpoint, curveKey, true);
}

void NodePrivate::handleBeacon()
{
    // Drain what is there, but let other sockets have their turn too.
    for (size_t read = 0; read < 4096 && m_beacon.fd() >= 0;) {
        size_t valid = 0;
        const size_t count = m_beacon.receive(m_beaconsRead, &valid);
        for (size_t b = 0; b < valid && m_beacon.fd() >= 0; ++b)
            handleBeacon(m_beaconsRead[b]);
        read += count;
        if (count < Beacon::BatchSize)
            break;
    }
    answerBeacon();
}

void NodePrivate::handleBeacon(const BeaconInfo &info)
{
    if (info.peerId == m_peerId)
        return;
    if (info.port == 0) {
        // Anyone can send a beacon under any id: with security on, only
        // the peer's own (authenticated) goodbye removes it. Without it, a
        // leaving beacon counts only from the peer's own address, and only
        // for a peer we hold no connection with: a peer that leaves says
        // BYE over its connection, and one whose process is gone has its
        // connection closed, both seen at once.
        if (m_runSecure)
            return;
        const auto awaited = m_awaited.find(info.peerId);
        if (awaited != m_awaited.end() && s_hostOf(awaited->second.endpoint) == info.sourceAddress)
            m_awaited.erase(awaited);
        Peer *peer = findPeer(info.peerId);
        if (!peer)
            return;
        if (s_hostOf(peer->endpoint) != info.sourceAddress) {
            logDropped(info.peerId, "leaving beacon from " + info.sourceAddress + ", not from the peer's address");
            return;
        }
        if (peer->link != Peer::Link::None) {
            logDropped(info.peerId, "leaving beacon while its connection is open");
            return;
        }
        removePeer(info.peerId, true);
        return;
    }
    if (Peer *peer = findPeer(info.peerId)) {
        // The common case, hundreds of times a second: a sign of life.
        if (m_runSecure ? peer->curveKey == info.curveKey : info.curveKey.empty())
            peer->lastSeen = peer->beaconAt = s_now();
        return;
    }
    discovered(info.peerId, "tcp://" + info.sourceAddress + ":" + std::to_string(info.port), info.curveKey);
}

void NodePrivate::answerBeacon()
{
    if (m_answerBeacon && m_deviceMode && s_now() - m_beaconSentAt >= AnswerBeaconMs)
        sendBeacon(m_beaconPort);
}

void NodePrivate::sendBeacon(uint16_t port)
{
    m_beaconSentAt = s_now();
    m_answerBeacon = false;
    BeaconInfo info;
    info.peerId = m_peerId;
    const size_t colon = m_endpoint.rfind(':');
    info.port = port == 0 ? 0 : uint16_t(std::stoi(m_endpoint.substr(colon + 1)));
    if (m_runSecure && m_cert)
        info.curveKey = zcert_public_txt(m_cert);
    m_beacon.send(info);
}

void NodePrivate::heartbeat()
{
    const int64_t now = s_now();
    std::vector<std::string> expired;
    std::vector<std::string> unanswered;
    for (auto &[id, peer] : m_peers) {
        if (now - peer.lastSeen > PeerExpiryMs) {
            expired.push_back(id);
            continue;
        }
        // Greeted again over the connection it made to us, it still lives
        // (its beacons or messages) but has not answered: that connection
        // may have broken unseen. As for a peer whose HELLO never comes.
        // One that sends us messages meanwhile reads that connection too: our
        // HELLO merely waits there behind what it has not read yet, and a
        // connection of ours would overtake it.
        if (!peer.ready && peer.link == Peer::Link::Accepted && now - peer.helloSentAt >= AwaitedHelloMs
            && peer.heardAt < peer.helloSentAt) {
            unanswered.push_back(id);
            continue;
        }
        // It stopped reading when it still beacons but has taken nothing for
        // that long, nor sent us any message. A peer that is merely slow (a
        // loaded machine) takes some now and then, or answers; one that is
        // stopped or starved is silent too, and expires instead.
        if (!peer.backlog.empty() && now - peer.backlogMovedAt > BacklogStallMs
            && peer.lastSeen - peer.backlogMovedAt >= BacklogStallMs - BacklogAliveSlackMs
            && now - peer.heardAt > BacklogStallMs) {
            dropBacklog(peer, "it took none for " + std::to_string(now - peer.backlogMovedAt)
                                  + " ms while it kept speaking; new ones are dropped until it reads again");
            setCongested(peer, true);
        }
        // Whatever we sent it tells it we are alive, and so do our beacons
        // where they reach it: we take it that they do when its reach us.
        const bool hearsOurBeacons = m_deviceMode && now - peer.beaconAt <= 2 * BeaconIntervalMs + BeaconReadIntervalMs;
        if (!hearsOurBeacons && peer.link != Peer::Link::None && peer.backlog.empty() && !peer.congested
            && now - peer.lastSent >= PingIdleMs && s_trySendType(socketOf(peer), peer, wire::Ping) == SendResult::Sent)
            peer.lastSent = now;
    }
    for (const std::string &id : expired) {
        Logger::instance().write(ORV_LOG_DEBUG, "orv_node", "peer " + id + " has been silent for too long");
        removePeer(id, true, true);
    }
    for (const std::string &id : unanswered)
        if (Peer *peer = findPeer(id))
            connectInstead(*peer);
    for (auto it = m_departed.begin(); it != m_departed.end();) {
        auto current = it++;
        if (now - current->second.at > DepartedMemoryMs)
            forgetDeparted(current);
    }
    std::erase_if(m_awaited, [now](const auto &entry) { return now - entry.second.since > PeerExpiryMs + AwaitedHelloMs; });
}

void NodePrivate::broadcastToPeers(const char *type, const std::string &argument)
{
    for (auto &[id, peer] : m_peers) {
        zmsg_t *msg = zmsg_new();
        zmsg_addstr(msg, type);
        zmsg_addmem(msg, argument.data(), argument.size());
        sendTo(peer, &msg);
    }
    if (argument.rfind(ElectionPrefix, 0) == 0)
        evaluateElection(argument.substr(std::strlen(ElectionPrefix)));
}

bool NodePrivate::sendWhisperNow(const std::string &peerId, zmsg_t *msg)
{
    Peer *peer = findPeer(peerId);
    if (!peer || !peer->ready) {
        noteLost(peer, 1, "it left before they were sent");
        zmsg_destroy(&msg);
        return false;
    }
    zmsg_pushstr(msg, wire::Whisper);
    return sendTo(*peer, &msg, 1);
}

bool NodePrivate::sendPackedNow(std::string_view peerId, std::string &packed, size_t batched)
{
    Peer *peer = findPeer(peerId);
    if (!peer || !peer->ready) {
        noteLost(peer, std::max<size_t>(batched, 1), "it left before they were sent");
        return false;
    }
    if (batched && !(peer->takesBatches && peer->sharesConnection)) {
        // One message each, in order.
        thread_local std::vector<std::string_view> whispers;
        if (!wire::unpack(packed, &whispers)) {
            noteLost(peer, batched, "their batch was malformed");
            return false;
        }
        bool sent = true;
        for (std::string_view whisper : whispers) {
            Outgoing out;
            out.packed.assign(whisper);
            out.whispers = 1;
            sent = sendOutgoing(*peer, std::move(out)) && sent;
        }
        return sent;
    }
    // Straight from the packed frames, also when they must wait: no message
    // to build, copy and destroy.
    Outgoing out;
    out.packed = std::move(packed);
    out.batch = batched > 0;
    out.whispers = std::max<size_t>(batched, 1);
    return sendOutgoing(*peer, std::move(out));
}

void NodePrivate::sendShoutNow(const std::string &channel, zmsg_t *msg)
{
    for (auto &[id, peer] : m_peers) {
        if (!peer.ready || !peer.channels.count(channel))
            continue;
        zmsg_t *copy = zmsg_dup(msg);
        zmsg_pushmem(copy, channel.data(), channel.size());
        zmsg_pushstr(copy, wire::Shout);
        sendTo(peer, &copy, 1);
    }
    zmsg_destroy(&msg);
}

void NodePrivate::handleRouter(bool fromConnector)
{
    // Reads until the socket has nothing more (EAGAIN), at most 256 messages
    // so that other sockets get their turn.
    for (int i = 0; i < 256 && (fromConnector ? m_connector : m_router); ++i) {
        keepUpWhileBusy();
        const uint64_t generation = m_generation;
        zsock_t *zsocket = fromConnector ? m_connector : m_router;
        void *socket = zsock_resolve(zsocket);
        // The routing id and the type by hand: the type frame, the first that
        // came over the wire, tells which connection it came on (the socket
        // monitor reports closed connections by that number) and, with
        // security, under which key.
        zmq_msg_t idFrame;
        zmq_msg_t typeFrame;
        zmq_msg_init(&idFrame);
        zmq_msg_init(&typeFrame);
        if (zmq_msg_recv(&idFrame, socket, ZMQ_DONTWAIT) < 0) {
            zmq_msg_close(&idFrame);
            zmq_msg_close(&typeFrame);
            return;
        }
        std::string id(static_cast<const char *>(zmq_msg_data(&idFrame)), zmq_msg_size(&idFrame));
        bool more = zmq_msg_more(&idFrame);
        zmq_msg_close(&idFrame);
        // On the connecting ROUTER a message names the connection it came on,
        // as we named it: it must be the one we speak to that peer over.
        bool stale = false;
        const Peer *connected = nullptr;
        if (fromConnector) {
            const size_t slash = std::min(id.find('/'), id.size());
            const std::string peerId = id.substr(0, slash);
            connected = findPeer(peerId);
            if (!connected) {
                // On the connection kept to a peer that fell silent: it runs
                // again and is greeted again over it.
                const auto departed = m_departed.find(peerId);
                if (departed != m_departed.end() && departed->second.route == id)
                    connected = greetDeparted(peerId);
            }
            stale = !connected || connected->link != Peer::Link::Connected || connected->route != id;
            id.resize(slash);
        }
        if (!more) {
            zmq_msg_close(&typeFrame);
            logDropped(id, "empty message");
            continue;
        }
        if (zmq_msg_recv(&typeFrame, socket, 0) < 0) {
            zmq_msg_close(&typeFrame);
            return;
        }
        const std::string type(static_cast<const char *>(zmq_msg_data(&typeFrame)), zmq_msg_size(&typeFrame));
        const int fd = zmq_msg_get(&typeFrame, ZMQ_SRCFD);
        const char *key = m_runSecure && !fromConnector ? zmq_msg_gets(&typeFrame, "User-Id") : nullptr;
        // We connected to the peer under its key: the connection is its.
        const std::string userKey = key ? key : connected && !stale ? connected->curveKey : "";
        more = zmq_msg_more(&typeFrame);
        zmq_msg_close(&typeFrame);
        if (stale) {
            if (more)
                if (zmsg_t *rest = zmsg_recv(zsocket))
                    zmsg_destroy(&rest);
            logDropped(id, "it came on a connection that was closed");
            continue;
        }
        if ((type == wire::Whisper || type == wire::PackedWhisper || type == wire::PackedBatch) && more) {
            // Straight into frames kept from the last whisper: no message,
            // frame or list to allocate and free for each value.
            size_t count = 0;
            bool failed = false;
            while (more) {
                if (count == m_rxFrames.size()) {
                    m_rxFrames.emplace_back();
                    zmq_msg_init(&m_rxFrames.back());
                }
                if (zmq_msg_recv(&m_rxFrames[count], socket, 0) < 0) {
                    failed = true;
                    break;
                }
                more = zmq_msg_more(&m_rxFrames[count]);
                ++count;
            }
            if (failed)
                return;
            m_rxViews.clear();
            for (size_t f = 0; f < count; ++f)
                m_rxViews.emplace_back(static_cast<const char *>(zmq_msg_data(&m_rxFrames[f])),
                                       zmq_msg_size(&m_rxFrames[f]));
            handleMessage(id, fd, userKey, type, nullptr, &m_rxViews);
            // Large frames are not kept for the next whisper.
            for (size_t f = 0; f < count; ++f) {
                if (zmq_msg_size(&m_rxFrames[f]) > RxFrameKeepSize) {
                    zmq_msg_close(&m_rxFrames[f]);
                    zmq_msg_init(&m_rxFrames[f]);
                }
            }
            if (generation != m_generation)
                return;
            continue;
        }
        zmsg_t *msg = more ? zmsg_recv(zsocket) : zmsg_new();
        if (!msg)
            return;
        handleMessage(id, fd, userKey, type, msg);
        zmsg_destroy(&msg);
        if (generation != m_generation)
            return;
    }
}

void NodePrivate::handleRouterMonitor(zsock_t *monitor)
{
    for (int i = 0; i < 64 && (monitor == m_routerMonitor || monitor == m_connectorMonitor)
                    && (zsock_events(monitor) & ZMQ_POLLIN);
         ++i) {
        const uint64_t generation = m_generation;
        zmsg_t *event = zmsg_recv(monitor);
        if (!event)
            return;
        zframe_t *head = zmsg_first(event);
        uint16_t code = 0;
        uint32_t fd = 0;
        if (head && zframe_size(head) >= 6) {
            std::memcpy(&code, zframe_data(head), sizeof code);
            std::memcpy(&fd, zframe_data(head) + 2, sizeof fd);
        }
        zframe_t *address = zmsg_next(event);
        const std::string endpoint = address ? std::string(reinterpret_cast<const char *>(zframe_data(address)),
                                                           zframe_size(address))
                                             : std::string();
        zmsg_destroy(&event);
        if (code == ZMQ_EVENT_CONNECT_RETRIED) {
            // The connection kept to a peer that fell silent is refused:
            // its process is gone.
            for (auto it = m_departed.begin(); it != m_departed.end(); ++it) {
                if (!it->second.route.empty() && it->second.connectedTo == endpoint) {
                    forgetDeparted(it);
                    break;
                }
            }
            // A local socket that turned us away before the peer ever
            // answered: it has none (or no room yet), TCP reaches it.
            const size_t prefix = std::strlen(wire::LocalEndpointPrefix);
            Peer *peer = endpoint.compare(0, prefix, wire::LocalEndpointPrefix) == 0 ? findPeer(endpoint.substr(prefix))
                                                                               : nullptr;
            if (peer && !peer->ready && peer->link == Peer::Link::Connected && peer->connectedTo == endpoint)
                connectOverTcp(*peer);
            continue;
        }
        if (code != ZMQ_EVENT_DISCONNECTED)
            continue;
        // The peer's process is gone (or the connection broke): what it
        // still had to say is already read, so it may exit now.
        std::string gone;
        for (const auto &[id, peer] : m_peers) {
            if (peer.connectionFd == int(fd)) {
                gone = id;
                break;
            }
        }
        if (gone.empty()) {
            // The connection a departed peer made to us: a HELLO can no
            // longer reach it there.
            for (auto &[id, departed] : m_departed)
                if (departed.acceptedLinkOpen && departed.connectionFd == int(fd))
                    departed.acceptedLinkOpen = false;
            continue;
        }
        Logger::instance().write(ORV_LOG_DEBUG, "orv_node", "the connection of peer " + gone + " closed");
        removePeer(gone, true);
        if (generation != m_generation)
            return;
    }
}

void NodePrivate::logDropped(const std::string &peerId, const std::string &why)
{
    std::string shown = peerId.substr(0, 64);
    for (char &c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    Logger::instance().writeLimited(ORV_LOG_DEBUG, "orv_node", "dropped a message from peer " + shown + ": " + why);
}

Peer *NodePrivate::greetUnknownSender(const std::string &id, const std::string &userKey)
{
    // It believes it is connected to us while we dropped it (it stalled past
    // the expiry, or a goodbye in its name reached us): greet it again so
    // that it restarts the handshake.
    const auto it = m_departed.find(id);
    if (it == m_departed.end()) {
        logDropped(id, "unknown sender");
        return nullptr;
    }
    if (m_runSecure && it->second.curveKey != userKey) {
        logDropped(id, "its key does not match the peer's");
        return nullptr;
    }
    Logger::instance().write(ORV_LOG_DEBUG, "orv_node",
                             "peer " + id + " had been dropped and still speaks to us: greeting it again");
    return greetDeparted(id);
}

void NodePrivate::handleWhisper(const std::string &id, const Peer &peer, const std::string &type,
                                const std::vector<std::string_view> *frames)
{
    std::vector<std::string_view> unpackedHere;
    if (type == wire::PackedWhisper) {
        // The reused list while no other whisper is being handed out.
        std::vector<std::string_view> &unpacked = m_rxEventBusy ? unpackedHere : m_rxUnpacked;
        if (frames->size() != 1 || !wire::unpack((*frames)[0], &unpacked)) {
            logDropped(id, "malformed packed whisper");
            return;
        }
        frames = &unpacked;
    }
    if (frames->size() == 1 && (*frames)[0] == StopPeerCommand) {
        forcedStop(id);
        return;
    }
    // One event object for every whisper: its strings keep their room,
    // so a stream of values allocates nothing here.
    PeerEvent local;
    PeerEvent &event = m_rxEventBusy ? local : m_rxEvent;
    const bool reused = &event == &m_rxEvent;
    m_rxEventBusy = true;
    event.type = "WHISPER";
    event.peerId = id;
    event.peerName = peer.name;
    event.address = peer.endpoint;
    event.msg = nullptr;
    event.frames = frames;
    dispatch(event);
    event.frames = nullptr;
    if (reused)
        m_rxEventBusy = false;
}

void NodePrivate::handleMessage(const std::string &id, int fd, const std::string &userKey, const std::string &type,
                                zmsg_t *msg, const std::vector<std::string_view> *frames)
{
    if (!s_isPeerId(id) || id == m_peerId) {
        logDropped(id, "invalid sender id");
        return;
    }
    if (type == wire::Hello) {
        handleHello(id, fd, userKey, msg);
        return;
    }
    Peer *peer = findPeer(id);
    if (!peer) {
        // A goodbye that comes after its leaving beacon: the process is
        // going, its port may soon be another's.
        if (type == wire::Bye) {
            if (auto departed = m_departed.find(id); departed != m_departed.end())
                forgetDeparted(departed);
            return;
        }
        Peer *greeted = nullptr;
        if (!m_runSecure || (!userKey.empty() && admitted(userKey)))
            greeted = greetUnknownSender(id, userKey);
        else
            logDropped(id, "not admitted");
        // What it said is kept for when it has ENTERed again.
        if (greeted)
            greeted->heardAt = s_now();
        if (greeted && !holdMessage(*greeted, type, msg, frames))
            logDropped(id, "too much sent before its HELLO");
        return;
    }
    // The routing id is chosen by the sender: with security, only the key
    // that was authenticated for this peer may speak for it.
    if (m_runSecure && userKey != peer->curveKey) {
        logDropped(id, "its key does not match the peer's");
        return;
    }
    if (!peer->ready) {
        // Its HELLO has not come: ours may have been lost on a connection
        // that broke. Say hello again, now and then. It lives meanwhile: what
        // it sends is kept for it, not dropped with it as silent.
        const int64_t now = s_now();
        peer->lastSeen = now;
        peer->heardAt = now;
        if (now - peer->helloSentAt >= HelloRetryMs)
            sendHello(*peer, true);
        if (type == wire::Bye) {
            removePeer(id, false);
            return;
        }
        if (!holdMessage(*peer, type, msg, frames))
            logDropped(id, type + " before its HELLO, beyond what is kept");
        return;
    }
    peer->lastSeen = peer->heardAt = s_now();
    if (fd >= 0)
        peer->connectionFd = fd;

    if (type == wire::Ping)
        return;
    if (type == wire::Bye) {
        removePeer(id, true);
        return;
    }
    // Whispers come as frames read straight from the socket, or as a message.
    std::vector<std::string_view> fromMsg;
    if (!frames) {
        if (msg && (type == wire::Whisper || type == wire::PackedWhisper || type == wire::PackedBatch))
            for (zframe_t *frame = zmsg_first(msg); frame; frame = zmsg_next(msg))
                fromMsg.emplace_back(reinterpret_cast<const char *>(zframe_data(frame)), zframe_size(frame));
        frames = &fromMsg;
    }
    if (type == wire::PackedBatch) {
        std::vector<std::string_view> whispers;
        if (frames->size() != 1 || !wire::unpack((*frames)[0], &whispers)) {
            logDropped(id, "malformed batch of whispers");
            return;
        }
        // Each as if it had come alone, while the peer is still there: one
        // of them may stop the node or drop the peer.
        const uint64_t generation = m_generation;
        std::vector<std::string_view> one(1);
        for (std::string_view whisper : whispers) {
            const int64_t now = keepUpWhileBusy();
            Peer *still = findPeer(id);
            if (generation != m_generation || !still || !still->ready
                || (m_runSecure && userKey != still->curveKey))
                return;
            still->lastSeen = still->heardAt = now;
            one[0] = whisper;
            handleWhisper(id, *still, wire::PackedWhisper, &one);
        }
        return;
    }
    if (type == wire::Whisper || type == wire::PackedWhisper) {
        handleWhisper(id, *peer, type, frames);
        return;
    }
    if (type == wire::Shout) {
        if (zmsg_size(msg) < 1) {
            logDropped(id, "SHOUT without channel");
            return;
        }
        const std::string channel = s_popString(msg);
        {
            std::lock_guard lock(m_mutex);
            // A shout can cross our LEAVE on the way.
            if (!m_ownChannels.count(channel))
                return;
        }
        PeerEvent event;
        event.type = "SHOUT";
        event.peerId = id;
        event.peerName = peer->name;
        event.address = peer->endpoint;
        event.channel = channel;
        event.msg = msg;
        dispatch(event);
        return;
    }
    if (type == wire::Join || type == wire::Leave) {
        const std::string channel = s_popString(msg);
        if (channel.empty() || channel.size() > MaxChannelNameSize) {
            logDropped(id, type + " without a valid channel name");
            return;
        }
        const bool join = type == wire::Join;
        if (join && peer->channels.size() >= MaxChannelsPerPeer && !peer->channels.count(channel)) {
            logDropped(id, "JOIN beyond " + std::to_string(MaxChannelsPerPeer) + " channels");
            return;
        }
        bool changed;
        {
            std::lock_guard lock(m_mutex);
            changed = join ? peer->channels.insert(channel).second : peer->channels.erase(channel) > 0;
        }
        if (!changed)
            return;
        PeerEvent event;
        event.type = join ? "JOIN" : "LEAVE";
        event.peerId = id;
        event.peerName = peer->name;
        event.address = peer->endpoint;
        event.channel = channel;
        dispatch(event);
        evaluateElectionsOfChannels({channel});
        return;
    }
    logDropped(id, "unknown message type");
}

void NodePrivate::handleHello(const std::string &id, int fd, const std::string &userKey, zmsg_t *msg)
{
    const std::string protocol = s_popString(msg);
    const std::string endpoint = s_popString(msg);
    const std::string name = s_popString(msg);
    const std::string startTime = s_popString(msg);
    if (endpoint.rfind("tcp://", 0) != 0) {
        logDropped(id, "HELLO without a tcp:// endpoint");
        return;
    }
    std::map<std::string, std::string> headers;
    size_t count = 0;
    if (!s_popCount(msg, 2, &count)) {
        logDropped(id, "HELLO with a malformed header count");
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const std::string key = s_popString(msg);
        headers[key] = s_popString(msg);
    }
    std::set<std::string> channels;
    if (!s_popCount(msg, 1, &count) || count > MaxChannelsPerPeer) {
        logDropped(id, "HELLO with a malformed or too large channel count");
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        std::string channel = s_popString(msg);
        if (!channel.empty() && channel.size() <= MaxChannelNameSize)
            channels.insert(std::move(channel));
    }
    // Added later: peers of older versions send neither.
    const std::string incarnation = s_popString(msg);
    const bool wantsReply = s_popString(msg) != "0";
    const std::string level = s_popString(msg);
    const bool sharesConnection = !level.empty();
    const bool takesBatches = level.size() < 6 && std::atoi(level.c_str()) >= wire::BatchLinkLevel;

    if (m_runSecure && (userKey.empty() || !admitted(userKey))) {
        logDropped(id, "HELLO from a key that is not admitted");
        return;
    }
    Peer *peer = findPeer(id);
    if (!peer) {
        if (auto departed = m_departed.find(id); departed != m_departed.end())
            forgetDeparted(departed);
        // An earlier peer never reads what comes back over its connection
        // to us: it is answered over one of ours.
        peer = sharesConnection ? acceptPeer(id, endpoint, userKey) : connectPeer(id, endpoint, userKey);
        if (!peer)
            return;
    } else if (m_runSecure && peer->curveKey != userKey) {
        logDropped(id, "HELLO under a key that does not match the peer's");
        return;
    } else if (peer->ready && !incarnation.empty() && incarnation == peer->theirIncarnation) {
        // The same greeting again: it has not had ours yet.
        peer->lastSeen = s_now();
        if (wantsReply)
            sendHello(*peer, false);
        return;
    } else if (peer->ready) {
        // It greets us afresh: it dropped us (it stalled past its expiry of
        // us, or a forged goodbye reached it) while we kept it. Start over:
        // our side sees it EXIT and ENTER again, and it gets our HELLO, so
        // that both ends agree again and whispers flow both ways.
        Logger::instance().write(ORV_LOG_DEBUG, "orv_node",
                                 "peer " + s_peerLabel(*peer) + " greets us again: handshake restarted");
        const uint64_t generation = m_generation;
        announceExit(*peer);
        if (generation != m_generation || !(peer = findPeer(id)))
            return;
        {
            std::lock_guard lock(m_mutex);
            peer->ready = false;
            peer->channels.clear();
        }
        sendHello(*peer, false);
    }
    peer->theirIncarnation = incarnation;
    peer->sharesConnection = sharesConnection;
    peer->takesBatches = takesBatches;
    peer->lastSeen = s_now();
    if (fd >= 0)
        peer->connectionFd = fd;
    if (protocol != std::to_string(ORVALINK_PROTOCOL))
        Logger::instance().write(ORV_LOG_WARN, "orv_node", "peer " + name + " speaks protocol " + protocol);
    {
        std::lock_guard lock(m_mutex);
        peer->name = name;
        peer->headers = headers;
        peer->channels = channels;
        peer->startTime = std::atoll(startTime.c_str());
        peer->ready = true;
    }
    Logger::instance().write(ORV_LOG_DEBUG, "orv_node", "peer " + name + " (" + id + ") entered from " + peer->endpoint);

    const uint64_t generation = m_generation;
    PeerEvent enter;
    enter.type = "ENTER";
    enter.peerId = id;
    enter.peerName = name;
    enter.address = peer->endpoint;
    enter.headers = headers;
    dispatch(enter);
    if (generation != m_generation || !findPeer(id))
        return;
    emitAgentEventNow(ORV_PEER_ENTERED, id, name, nullptr);
    for (const std::string &channel : channels) {
        if (generation != m_generation || !findPeer(id))
            return;
        PeerEvent join;
        join.type = "JOIN";
        join.peerId = id;
        join.peerName = name;
        join.address = enter.address;
        join.channel = channel;
        dispatch(join);
    }
    evaluateElectionsOfChannels(channels);
    if (generation == m_generation)
        deliverHeld(id, fd, userKey);
}

void NodePrivate::forcedStop(const std::string &byPeer)
{
    Logger::instance().write(ORV_LOG_INFO, "orv_node", "stop requested by peer " + byPeer);
    // Stop first (after this handler), then tell the program: observers may
    // check orv_is_started.
    post([this] {
        stopNow();
        std::vector<std::pair<orv_forced_stop_fn, void *>> observers;
        {
            std::lock_guard lock(m_mutex);
            observers = m_forcedStopObservers;
        }
        for (auto &[cb, data] : observers)
            cb(data);
    });
}

// ===================================================================
// Events and elections
// ===================================================================

void NodePrivate::dispatch(PeerEvent &event)
{
    std::shared_ptr<const Listeners> listeners;
    std::shared_ptr<const ChannelObservers> observers;
    {
        std::lock_guard lock(m_mutex);
        listeners = m_listeners;
        observers = m_channelObservers;
    }
    for (auto &[id, listener] : *listeners)
        if (listener(event))
            return;
    if (observers->empty())
        return;
    zmsg_t *made = nullptr;
    if (!event.msg && event.frames) {
        made = zmsg_new();
        for (std::string_view frame : *event.frames)
            zmsg_addmem(made, frame.data(), frame.size());
    }
    zmsg_t *msg = made ? made : event.msg;
    zhash_t *headers = nullptr;
    if (event.type == "ENTER") {
        headers = zhash_new();
        zhash_autofree(headers);
        for (const auto &[key, value] : event.headers)
            zhash_insert(headers, key.c_str(), const_cast<char *>(value.c_str()));
    }
    for (auto &[cb, data] : *observers) {
        if (msg)
            zmsg_first(msg);
        cb(event.type.c_str(), event.peerId.c_str(), event.peerName.c_str(), event.address.c_str(),
           event.channel.empty() ? nullptr : event.channel.c_str(), headers, msg, data);
    }
    zhash_destroy(&headers);
    zmsg_destroy(&made);
}

void NodePrivate::emitAgentEventNow(orv_agent_event_t event, const std::string &uuid, const std::string &name,
                                    void *eventData)
{
    std::vector<std::pair<orv_agent_events_fn, void *>> observers;
    {
        std::lock_guard lock(m_mutex);
        observers = m_agentObservers;
    }
    for (auto &[cb, data] : observers)
        cb(event, uuid.c_str(), name.c_str(), eventData, data);
}

void NodePrivate::evaluateElectionsOfChannels(const std::set<std::string> &channels)
{
    for (const std::string &channel : channels)
        if (channel.rfind(ElectionPrefix, 0) == 0)
            evaluateElection(channel.substr(std::strlen(ElectionPrefix)));
}

void NodePrivate::evaluateElection(const std::string &electionName)
{
    const std::string channel = ElectionPrefix + electionName;
    ElectionOutcome previous;
    ElectionOutcome outcome;
    std::string peerId;
    std::string name;
    {
        std::lock_guard lock(m_mutex);
        if (!m_started || !m_elections.count(electionName))
            return;
        peerId = m_peerId;
        name = m_name;
        // The oldest member leads, so that a newcomer does not take over a
        // leadership that already works; ids break ties.
        std::pair<int64_t, std::string> best(m_startTime, m_peerId);
        size_t members = 1;
        for (const auto &[id, peer] : m_peers) {
            if (!peer.ready || !peer.channels.count(channel))
                continue;
            ++members;
            best = std::min(best, std::make_pair(peer.startTime, id));
        }
        previous = m_electionOutcomes[electionName];
        if (members >= 2)
            outcome = best.second == m_peerId ? ElectionOutcome::Won : ElectionOutcome::Lost;
        else
            // Alone: no contest. A member that had lost takes over from the
            // leader that left.
            outcome = previous == ElectionOutcome::Lost ? ElectionOutcome::Won : previous;
        m_electionOutcomes[electionName] = outcome;
    }
    if (outcome == previous)
        return;
    // The name outlives the call: observers may keep the pointer for its
    // duration only.
    emitAgentEventNow(outcome == ElectionOutcome::Won ? ORV_AGENT_WON_ELECTION : ORV_AGENT_LOST_ELECTION, peerId,
                      name, const_cast<char *>(electionName.c_str()));
}

// ===================================================================
// Network monitor
// ===================================================================

void NodePrivate::monitorTick()
{
    NetDevice device;
    const bool present = NetDevices::find(m_monitorDevice, &device);
    const std::string address = present ? device.address : std::string();
    if (!m_monitorKnown) {
        m_monitorKnown = true;
        m_monitorPresent = present;
        m_monitorAddress = address;
        return;
    }
    std::vector<std::pair<orv_monitor_fn, void *>> observers;
    {
        std::lock_guard lock(m_mutex);
        observers = m_monitorObservers;
    }
    auto notify = [&](orv_monitor_event_t event, const std::string &ip) {
        for (auto &[cb, data] : observers)
            cb(event, m_monitorDevice.c_str(), ip.c_str(), data);
    };
    const bool wasPresent = m_monitorPresent;
    const std::string oldAddress = m_monitorAddress;
    m_monitorPresent = present;
    m_monitorAddress = address;
    const bool started = [&] {
        std::lock_guard lock(m_mutex);
        return m_started;
    }();

    if (!present && wasPresent) {
        if (m_monitorStartStop && started) {
            stopNow();
            m_monitorStoppedNode = true;
        }
        notify(ORV_NETWORK_DEVICE_NOT_AVAILABLE, oldAddress);
    } else if (present && !wasPresent) {
        if (m_monitorStartStop && m_monitorStoppedNode) {
            m_monitorStoppedNode = false;
            startNow(m_monitorDevice, m_monitorPort, std::string());
            notify(ORV_NETWORK_OK_AFTER_MANUAL_RESTART, address);
        } else {
            notify(ORV_NETWORK_OK, address);
        }
    } else if (present && address != oldAddress) {
        if (m_monitorStartStop && started) {
            stopNow();
            startNow(m_monitorDevice, m_monitorPort, std::string());
        }
        notify(ORV_NETWORK_ADDRESS_CHANGED, address);
    }
}

} // namespace orv
