// Greeting and discovery: peers heard of (beacons, brokers) are connected to
// and greeted with a HELLO; a peer whose HELLO came has ENTERed. Peers that
// leave, fall silent or close their connection EXIT, and are remembered for a
// while so that one that comes back is greeted again over what is left
// between us.
#include "bus/logger.h"
#include "bus/nodeprivate.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace orv {

namespace {

// Reads a count frame and checks that the message still holds that many
// frames (times `per`), so a malformed HELLO cannot make us read past its end.
bool s_popCount(zmsg_t *msg, size_t per, size_t *count)
{
    const std::string text = nodePopString(msg);
    if (text.empty() || text.size() > 6
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    *count = std::stoul(text);
    return *count * per <= zmsg_size(msg);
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

// Forgets a peer heard of whose leaving beacon came from its own address.
void s_forgetLeaving(std::map<std::string, HeardPeer, std::less<>> &peers, const BeaconInfo &info)
{
    const auto peer = peers.find(info.peerId);
    if (peer != peers.end() && s_hostOf(peer->second.endpoint) == info.sourceAddress)
        peers.erase(peer);
}

std::string s_hostName()
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return std::string();
    return name;
}

} // namespace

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
    peer.lastSeen = nodeNowMs();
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
    peer.helloSentAt = nodeNowMs();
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
                             "peer " + nodePeerLabel(peer) + " is not reached over its own connection: connecting to it");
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

void NodePrivate::removePeer(const std::string &id, bool announce, bool keepLink)
{
    Peer *peer = findPeer(id);
    if (!peer)
        return;
    dropBacklog(*peer, "it exited");
    if (!peer->held.empty())
        logDropped(id, std::to_string(peer->held.size()) + " messages it sent before its HELLO: it left again");
    DepartedPeer departed{peer->endpoint, peer->curveKey, peer->sharesConnection, nodeNowMs(), {}, {}};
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

void NodePrivate::announceExit(const Peer &peer)
{
    PeerEvent event;
    nodeFillPeerEvent(event, "EXIT", peer.id, peer.name, peer.endpoint);
    event.headers = peer.headers;
    const std::set<std::string> channels = peer.channels;
    Logger::instance().write(ORV_LOG_DEBUG, "orv_node", "peer " + event.peerName + " (" + peer.id + ") exited");
    dispatch(event);
    emitAgentEventNow(ORV_PEER_EXITED, event.peerId, event.peerName, nullptr);
    evaluateElectionsOfChannels(channels);
}

void NodePrivate::discovered(const std::string &id, const std::string &endpoint, const std::string &curveKey)
{
    if (id == m_peerId || !nodeIsPeerId(id))
        return;
    if (!keyAdmissible(curveKey))
        return;
    m_heard.erase(id);
    const int64_t now = nodeNowMs();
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
    if (now - awaited->second.at >= AwaitedHelloMs)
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
        s_forgetLeaving(m_awaited, info);
        s_forgetLeaving(m_heard, info);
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
            peer->lastSeen = peer->beaconAt = nodeNowMs();
        return;
    }
    // Neither of us needs the other yet: it is remembered, and met at once
    // when one of us does (its beacons then say so, or meetHeardPeers). On
    // a machine of many agents that only answer editors, each would otherwise
    // hold a connection to every other, which costs them far more than all
    // the rest of discovery.
    std::string endpoint = "tcp://" + info.sourceAddress + ":" + std::to_string(info.port);
    if (!info.meetsEveryone && !m_meetsEveryone.load(std::memory_order_relaxed) && !m_departed.count(info.peerId)) {
        if (!keyAdmissible(info.curveKey))
            return;
        auto heard = m_heard.find(info.peerId);
        if (heard == m_heard.end()) {
            if (m_heard.size() >= MaxHeardPeers || !nodeIsPeerId(info.peerId))
                return;
            heard = m_heard.emplace(info.peerId, HeardPeer()).first;
        }
        heard->second = {std::move(endpoint), info.curveKey, nodeNowMs()};
        return;
    }
    discovered(info.peerId, endpoint, info.curveKey);
}

void NodePrivate::meetHeardPeers()
{
    decltype(m_heard) heard;
    heard.swap(m_heard);
    Logger::instance().write(ORV_LOG_DEBUG, "orv_node",
                             "meeting every peer from now on, " + std::to_string(heard.size())
                                 + " heard of and not met yet");
    const uint64_t generation = m_generation;
    for (const auto &[id, peer] : heard) {
        if (generation != m_generation)
            return;
        discovered(id, peer.endpoint, peer.curveKey);
    }
    // Those that wait for our HELLO and those that connect to us learn from
    // our beacon that we meet every peer now.
    if (m_deviceMode && m_started)
        sendBeacon(m_beaconPort);
}

void NodePrivate::answerBeacon()
{
    if (m_answerBeacon && m_deviceMode && nodeNowMs() - m_beaconSentAt >= AnswerBeaconMs)
        sendBeacon(m_beaconPort);
}

void NodePrivate::sendBeacon(uint16_t port)
{
    m_beaconSentAt = nodeNowMs();
    m_answerBeacon = false;
    BeaconInfo info;
    info.peerId = m_peerId;
    const size_t colon = m_endpoint.rfind(':');
    info.port = port == 0 ? 0 : uint16_t(std::stoi(m_endpoint.substr(colon + 1)));
    if (m_runSecure && m_cert)
        info.curveKey = zcert_public_txt(m_cert);
    info.meetsEveryone = m_meetsEveryone.load(std::memory_order_relaxed);
    m_beacon.send(info);
}

void NodePrivate::heartbeat()
{
    const int64_t now = nodeNowMs();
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
            && now - peer.lastSent >= PingIdleMs && nodeTrySendType(socketOf(peer), peer, wire::Ping) == SendResult::Sent)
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
    std::erase_if(m_awaited, [now](const auto &entry) { return now - entry.second.at > PeerExpiryMs + AwaitedHelloMs; });
    std::erase_if(m_heard, [now](const auto &entry) { return now - entry.second.at > PeerExpiryMs; });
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

void NodePrivate::handleHello(const std::string &id, int fd, const std::string &userKey, zmsg_t *msg)
{
    const std::string protocol = nodePopString(msg);
    const std::string endpoint = nodePopString(msg);
    const std::string name = nodePopString(msg);
    const std::string startTime = nodePopString(msg);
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
        const std::string key = nodePopString(msg);
        headers[key] = nodePopString(msg);
    }
    std::set<std::string> channels;
    if (!s_popCount(msg, 1, &count) || count > MaxChannelsPerPeer) {
        logDropped(id, "HELLO with a malformed or too large channel count");
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        std::string channel = nodePopString(msg);
        if (!channel.empty() && channel.size() <= MaxChannelNameSize)
            channels.insert(std::move(channel));
    }
    // Added later: peers of older versions send neither.
    const std::string incarnation = nodePopString(msg);
    const bool wantsReply = nodePopString(msg) != "0";
    const std::string level = nodePopString(msg);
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
        peer->lastSeen = nodeNowMs();
        if (wantsReply)
            sendHello(*peer, false);
        return;
    } else if (peer->ready) {
        // It greets us afresh: it dropped us (it stalled past its expiry of
        // us, or a forged goodbye reached it) while we kept it. Start over:
        // our side sees it EXIT and ENTER again, and it gets our HELLO, so
        // that both ends agree again and whispers flow both ways.
        Logger::instance().write(ORV_LOG_DEBUG, "orv_node",
                                 "peer " + nodePeerLabel(*peer) + " greets us again: handshake restarted");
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
    peer->lastSeen = nodeNowMs();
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
    nodeFillPeerEvent(enter, "ENTER", id, name, peer->endpoint);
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

} // namespace orv
