// Whispers and their batches: what other threads hand to the library thread
// (queued whispers to one peer gathered into one batch, or sent at once by the
// writing thread while the library thread waits), what a peer's socket has no
// room for yet (its backlog), and every message read from the peers' sockets,
// whispers being the bulk of them.
#include "bus/node.h"

#include "bus/logger.h"
#include "bus/nodeprivate.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orv {

namespace {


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
// Node: whispers
// ===================================================================

const std::string *Node::whisperTarget(const std::string &peerIdOrAgent, std::string &resolved)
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
    // An agent of a peer not met yet, maybe: from now on, met it is.
    if (resolved.empty()) {
        meetEveryPeer();
        return nullptr;
    }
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

// ===================================================================
// NodePrivate: whispers
// ===================================================================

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
        const int64_t now = nodeNowNs();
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
                                        + (peer ? nodePeerLabel(*peer) : std::string("?")) + " are lost: " + why);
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
    peer.lastSent = nodeNowMs();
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
                                 "peer " + nodePeerLabel(peer) + " reads far slower than it is written to: "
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
        peer.backlogMovedAt = nodeNowMs();
    if (!peer.backlog.empty())
        return;
    if (peer.congested) {
        // Its queue has room again when it takes a PING.
        if (nodeTrySendType(socket, peer, wire::Ping) == SendResult::Full)
            return;
        Logger::instance().write(ORV_LOG_WARN, "orv_node",
                                 "peer " + nodePeerLabel(peer) + " reads again; "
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
                             std::to_string(peer.backlog.size()) + " messages to peer " + nodePeerLabel(peer)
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
    const int64_t deadline = nodeNowMs() + StopFlushMs;
    for (;;) {
        flushBacklogs();
        bool waiting = false;
        for (const std::string &id : m_backlogged) {
            const Peer *peer = findPeer(id);
            waiting = waiting || (peer && !peer->backlog.empty());
        }
        if (!waiting || nodeNowMs() >= deadline)
            return;
        zmq_poll(nullptr, 0, long(BacklogRetryMs));
    }
}

int64_t NodePrivate::keepUpWhileBusy()
{
    const int64_t now = nodeNowMs();
    if (now - m_busyUpkeepAt < BusyUpkeepMs)
        return now;
    m_busyUpkeepAt = now;
    if (!m_backlogged.empty())
        flushBacklogs();
    if (m_deviceMode && m_beaconTimer != 0 && now - m_beaconSentAt >= BeaconIntervalMs)
        sendBeacon(m_beaconPort);
    return now;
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

void NodePrivate::logDropped(const std::string &peerId, const std::string &why)
{
    std::string shown = peerId.substr(0, 64);
    for (char &c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    Logger::instance().writeLimited(ORV_LOG_DEBUG, "orv_node", "dropped a message from peer " + shown + ": " + why);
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
    nodeFillPeerEvent(event, "WHISPER", id, peer.name, peer.endpoint);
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
    if (!nodeIsPeerId(id) || id == m_peerId) {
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
            greeted->heardAt = nodeNowMs();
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
        const int64_t now = nodeNowMs();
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
    peer->lastSeen = peer->heardAt = nodeNowMs();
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
    if (type == wire::Shout || type == wire::Join || type == wire::Leave) {
        handleChannelMessage(id, *peer, type, msg);
        return;
    }
    logDropped(id, "unknown message type");
}

} // namespace orv
