// CurveZMQ for the node: who may connect to us (ZAP handler) and how we
// connect to others.
#include "bus/logger.h"
#include "bus/nodeprivate.h"

namespace orv {

namespace {

// libzmq asks the process's authentication handler at this fixed address.
constexpr const char *s_zapEndpoint = "inproc://zeromq.zap.01";
constexpr const char *s_zapDomain = "orvalink";

} // namespace

bool NodePrivate::admitted(const std::string &curveKey)
{
    // The store rereads its folder when it changed, so certificates added or
    // removed while running take effect.
    return m_certStore && !curveKey.empty() && zcertstore_lookup(m_certStore, curveKey.c_str()) != nullptr;
}

bool NodePrivate::startSecurity()
{
    if (!m_cert || !m_certStore)
        return false;
    m_zap = zsock_new(ZMQ_REP);
    if (!m_zap || zsock_bind(m_zap, "%s", s_zapEndpoint) != 0) {
        zsock_destroy(&m_zap);
        return false;
    }
    ++m_generation;
    return true;
}

void NodePrivate::stopSecurity()
{
    if (m_zap)
        ++m_generation;
    zsock_destroy(&m_zap);
}

void NodePrivate::applyServerSecurity(zsock_t *socket)
{
    zcert_apply(m_cert, socket);
    zsock_set_curve_server(socket, 1);
    zsock_set_zap_domain(socket, s_zapDomain);
}

void NodePrivate::applyClientSecurity(zsock_t *socket, const std::string &serverKey)
{
    zcert_apply(m_cert, socket);
    zsock_set_curve_serverkey(socket, serverKey.c_str());
}

std::string NodePrivate::userKeyOf(zmsg_t *msg)
{
    // The routing-id frame is made up by the ROUTER and may carry no
    // properties: take the first frame that came over the wire.
    for (zframe_t *frame = zmsg_first(msg); frame; frame = zmsg_next(msg)) {
        if (const char *key = zframe_meta(frame, "User-Id"))
            return key;
    }
    return std::string();
}

void NodePrivate::handleZap()
{
    for (int i = 0; i < 64 && m_zap && (zsock_events(m_zap) & ZMQ_POLLIN); ++i) {
        zmsg_t *request = zmsg_recv(m_zap);
        if (!request)
            return;
        char *version = zmsg_popstr(request);
        char *requestId = zmsg_popstr(request);
        char *domain = zmsg_popstr(request);
        char *address = zmsg_popstr(request);
        char *routingId = zmsg_popstr(request);
        char *mechanism = zmsg_popstr(request);
        zframe_t *credentials = zmsg_pop(request);

        std::string status = "400";
        std::string statusText = "not admitted";
        std::string userId;
        if (version && std::string(version) == "1.0" && mechanism && std::string(mechanism) == "CURVE"
            && credentials && zframe_size(credentials) == 32) {
            char key[41] = {};
            if (zmq_z85_encode(key, zframe_data(credentials), 32) && admitted(key)) {
                status = "200";
                statusText = "OK";
                userId = key;
            }
        } else if (version && std::string(version) == "1.0" && mechanism && std::string(mechanism) == "NULL"
                   && domain && std::string(domain) != s_zapDomain) {
            // Not one of our sockets (another part of the process set a
            // domain): we are no authority on it.
            status = "200";
            statusText = "OK";
        }
        if (status != "200")
            Logger::instance().write(ORV_LOG_WARN, "orv_security",
                                     std::string("refused a connection from ") + (address ? address : "?"));

        zmsg_t *reply = zmsg_new();
        zmsg_addstr(reply, "1.0");
        zmsg_addstr(reply, requestId ? requestId : "");
        zmsg_addstr(reply, status.c_str());
        zmsg_addstr(reply, statusText.c_str());
        zmsg_addstr(reply, userId.c_str());
        zmsg_addmem(reply, nullptr, 0);
        zmsg_send(&reply, m_zap);

        free(version);
        free(requestId);
        free(domain);
        free(address);
        free(routingId);
        free(mechanism);
        zframe_destroy(&credentials);
        zmsg_destroy(&request);
    }
}

} // namespace orv
