// Discovery without broadcast: peers register with brokers, which tell each
// of them who else is there. A process may serve as a broker itself.
#include "bus/logger.h"
#include "bus/nodeprivate.h"

#include <algorithm>

namespace orv {

// Connects a DEALER socket to each usable broker and, when an own broker endpoint is set, binds a
// ROUTER that serves other peers. Each heartbeat sends this peer's id, endpoint and key to the
// brokers. A serving broker files them in m_registry and replies with its other entries, which the
// client side passes to discovered(). Entries last only while heartbeats renew them. m_generation
// rises when the links are set up or torn down, so a loop that holds a reference to one can tell
// that it must stop.
bool NodePrivate::startBrokers()
{
    std::vector<BrokerInfo> brokers;
    std::string own;
    {
        // Copies the settings, so the sockets below are created without holding the lock.
        std::lock_guard lock(m_mutex);
        brokers = m_brokers;
        own = m_ownBrokerEndpoint;
    }
    if (!own.empty()) {
        m_brokerServer = zsock_new(ZMQ_ROUTER);
        if (!m_brokerServer)
            return false;
        applyMaxMessageSize(m_brokerServer);
        if (m_runSecure)
            applyServerSecurity(m_brokerServer);
        if (zsock_bind(m_brokerServer, "%s", own.c_str()) < 0) {
            Logger::instance().write(ORV_LOG_ERROR, "orv_broker", "cannot serve as broker on " + own);
            zsock_destroy(&m_brokerServer);
            return false;
        }
        BrokerInfo self;
        self.endpoint = own;
        if (m_runSecure)
            self.serverKey = zcert_public_txt(m_cert);
        // The own broker becomes the first link, so this process registers with itself the same
        // way as with any other broker and is listed in the replies to its peers.
        brokers.insert(brokers.begin(), self);
    }
    for (BrokerInfo &broker : brokers) {
        if (m_runSecure && broker.serverKey.empty()) {
            Logger::instance().write(ORV_LOG_ERROR, "orv_broker",
                                     "broker " + broker.endpoint + " has no public certificate: skipped");
            continue;
        }
        broker.dealer = zsock_new(ZMQ_DEALER);
        if (!broker.dealer)
            continue;
        // The broker's ROUTER sees this identity as the routing id and accepts a registration only
        // when both match. It must be set before the connect to take effect.
        zsock_set_identity(broker.dealer, m_peerId.c_str());
        // With a zero timeout, a send that the socket cannot queue fails at once instead of
        // blocking the library thread.
        zsock_set_sndtimeo(broker.dealer, 0);
        zsock_set_linger(broker.dealer, 0);
        applyMaxMessageSize(broker.dealer);
        if (m_runSecure)
            applyClientSecurity(broker.dealer, broker.serverKey);
        // The connection is made in the background: a broker that is down still becomes a link,
        // and only an endpoint that cannot be used fails here.
        if (zsock_connect(broker.dealer, "%s", broker.endpoint.c_str()) != 0) {
            zsock_destroy(&broker.dealer);
            continue;
        }
        m_brokerLinks.push_back(broker);
    }
    ++m_generation;
    return !m_brokerLinks.empty();
}

void NodePrivate::stopBrokers()
{
    for (BrokerInfo &broker : m_brokerLinks) {
        if (!broker.dealer)
            continue;
        // Raises the linger from 0 to 200 ms: with 0, destroying the socket could discard the
        // Unregister message before it is sent.
        zsock_set_linger(broker.dealer, 200);
        zmsg_t *msg = zmsg_new();
        zmsg_addstr(msg, wire::Unregister);
        zmsg_send(&msg, broker.dealer);
        zmsg_destroy(&msg);
        zsock_destroy(&broker.dealer);
    }
    if (!m_brokerLinks.empty() || m_brokerServer)
        ++m_generation;
    m_brokerLinks.clear();
    zsock_destroy(&m_brokerServer);
    m_registry.clear();
}

void NodePrivate::brokerHeartbeat()
{
    const std::string key = m_runSecure && m_cert ? zcert_public_txt(m_cert) : "";
    for (BrokerInfo &broker : m_brokerLinks) {
        zmsg_t *msg = zmsg_new();
        zmsg_addstr(msg, wire::Register);
        zmsg_addstr(msg, m_peerId.c_str());
        zmsg_addstr(msg, m_endpoint.c_str());
        zmsg_addstr(msg, key.c_str());
        // A successful send takes the message and nulls msg; after a failure it is still ours to
        // free. The next heartbeat registers again.
        if (zmsg_send(&msg, broker.dealer) != 0)
            zmsg_destroy(&msg);
    }
    const int64_t now = zclock_mono();
    std::erase_if(m_registry, [now](const auto &entry) { return now - entry.second.lastSeen > PeerExpiryMs; });
}

void NodePrivate::handleBrokerServer()
{
    // At most 256 messages are handled per call, so a busy broker cannot hold up the other work of
    // this thread; the rest stay queued.
    for (int i = 0; i < 256 && m_brokerServer && (zsock_events(m_brokerServer) & ZMQ_POLLIN); ++i) {
        zmsg_t *msg = zmsg_recv(m_brokerServer);
        if (!msg)
            return;
        const std::string userKey = m_runSecure ? userKeyOf(msg) : std::string();
        zframe_t *routingId = zmsg_pop(msg);
        const std::string sender = routingId ? std::string(reinterpret_cast<char *>(zframe_data(routingId)),
                                                           zframe_size(routingId))
                                             : std::string();
        const std::string type = nodePopString(msg);
        if (type == wire::Register) {
            const std::string id = nodePopString(msg);
            const std::string endpoint = nodePopString(msg);
            const std::string key = nodePopString(msg);
            // A peer registers itself only, under the key it authenticated with.
            const bool valid = id == sender && id.size() == 32 && endpoint.rfind("tcp://", 0) == 0
                && (!m_runSecure || key == userKey);
            if (valid) {
                m_registry[id] = {endpoint, key, zclock_mono()};
                zmsg_t *reply = zmsg_new();
                // The reply takes the routing frame and nulls routingId, which makes the
                // zframe_destroy below a no-op on this path. As first frame it tells the ROUTER
                // where to send.
                zmsg_append(reply, &routingId);
                zmsg_addstr(reply, wire::Peers);
                size_t count = 0;
                // With three peers registered, the asking one included, the count is "2" and six
                // frames follow, three per peer.
                for (const auto &[otherId, entry] : m_registry)
                    count += otherId != id;
                zmsg_addstr(reply, std::to_string(count).c_str());
                for (const auto &[otherId, entry] : m_registry) {
                    if (otherId == id)
                        continue;
                    zmsg_addstr(reply, otherId.c_str());
                    zmsg_addstr(reply, entry.endpoint.c_str());
                    zmsg_addstr(reply, entry.curveKey.c_str());
                }
                if (zmsg_send(&reply, m_brokerServer) != 0)
                    zmsg_destroy(&reply);
            }
        } else if (type == wire::Unregister) {
            // Erases by routing id, not by anything in the message, so a sender removes only the
            // entry under its own identity.
            m_registry.erase(sender);
        }
        zframe_destroy(&routingId);
        zmsg_destroy(&msg);
    }
}

void NodePrivate::handleBrokerClient(BrokerInfo &broker)
{
    for (int i = 0; i < 64 && broker.dealer && (zsock_events(broker.dealer) & ZMQ_POLLIN); ++i) {
        const uint64_t generation = m_generation;
        zmsg_t *msg = zmsg_recv(broker.dealer);
        if (!msg)
            return;
        if (nodePopString(msg) == wire::Peers) {
            const std::string countText = nodePopString(msg);
            const size_t count = size_t(std::max(0L, std::atol(countText.c_str())));
            // The announced count is only an upper bound: with a count of 5 but seven frames left,
            // two entries are read and the last frame is ignored.
            for (size_t n = 0; n < count && zmsg_size(msg) >= 3; ++n) {
                const std::string id = nodePopString(msg);
                const std::string endpoint = nodePopString(msg);
                const std::string key = nodePopString(msg);
                if (endpoint.rfind("tcp://", 0) == 0)
                    discovered(id, endpoint, key);
            }
        }
        zmsg_destroy(&msg);
        // broker refers to an element of m_brokerLinks. If discovered() led to a stop or restart,
        // that element may be gone, so it must not be touched again.
        if (generation != m_generation)
            return;
    }
}

} // namespace orv
