// Channels: joining and leaving them (said to every peer), shouts to their
// members, and what peers say of theirs.
#include "bus/node.h"

#include "bus/logger.h"
#include "bus/nodeprivate.h"

#include <cstring>

namespace orv {

// Keeps the channel sets of this process and of its peers, and routes shouts by them. Joining and
// leaving change m_ownChannels at once, under m_mutex, and post the broadcast to the library
// thread. A shout is copied to each ready peer whose set holds the channel. Incoming JOIN and
// LEAVE messages update the sender's set, and only a real change is dispatched and followed by a
// look at the elections.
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
    // Shouts on it may come from any peer: each must know us as a member.
    meetEveryPeer();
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
        // Leaving a channel that was not joined fails, whereas joining one twice succeeds and
        // sends nothing.
        if (!m_d->m_ownChannels.erase(channel))
            return ORV_FAILURE;
        m_d->m_helloChanged = true;
    }
    m_d->post([d = m_d.get(), channel] {
        // m_started is tested when the posted function runs, since the node may start or stop in
        // between; the change to m_ownChannels stands either way.
        if (d->m_started)
            d->broadcastToPeers(wire::Leave, channel);
    });
    return ORV_SUCCESS;
}

orv_result_t Node::shout(const std::string &channel, zmsg_t **msg)
{
    if (!msg || !*msg)
        return ORV_FAILURE;
    // Ownership passes before the next checks, so the caller's pointer is null even when they
    // fail.
    zmsg_t *owned = *msg;
    *msg = nullptr;
    if (!isStarted() || channel.empty()) {
        zmsg_destroy(&owned);
        return ORV_FAILURE;
    }
    // On the library thread the shout goes out at once, ahead of functions still queued; post()
    // would delay it until the current callback returns.
    if (m_d->isLibraryThread())
        m_d->sendShoutNow(channel, owned);
    else
        m_d->post([d = m_d.get(), channel, owned] { d->sendShoutNow(channel, owned); });
    return ORV_SUCCESS;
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

void NodePrivate::broadcastToPeers(const char *type, const std::string &argument)
{
    for (auto &[id, peer] : m_peers) {
        zmsg_t *msg = zmsg_new();
        zmsg_addstr(msg, type);
        zmsg_addmem(msg, argument.data(), argument.size());
        sendTo(peer, &msg);
    }
    // Our own join or leave also changes who is in an election, so the one named by the rest of
    // the channel name is evaluated again.
    if (argument.rfind(ElectionPrefix, 0) == 0)
        evaluateElection(argument.substr(std::strlen(ElectionPrefix)));
}

void NodePrivate::sendShoutNow(const std::string &channel, zmsg_t *msg)
{
    for (auto &[id, peer] : m_peers) {
        if (!peer.ready || !peer.channels.count(channel))
            continue;
        zmsg_t *copy = zmsg_dup(msg);
        // Frames are pushed to the front, so the last one pushed leads: the peer receives Shout,
        // the channel, then the payload.
        zmsg_pushmem(copy, channel.data(), channel.size());
        zmsg_pushstr(copy, wire::Shout);
        sendTo(peer, &copy, 1);
    }
    zmsg_destroy(&msg);
}

void NodePrivate::handleChannelMessage(const std::string &id, Peer &peer, const std::string &type, zmsg_t *msg)
{
    if (type == wire::Shout) {
        if (zmsg_size(msg) < 1) {
            logDropped(id, "SHOUT without channel");
            return;
        }
        const std::string channel = nodePopString(msg);
        {
            std::lock_guard lock(m_mutex);
            // A shout can cross our LEAVE on the way.
            if (!m_ownChannels.count(channel))
                return;
        }
        PeerEvent event;
        nodeFillPeerEvent(event, "SHOUT", id, peer.name, peer.endpoint);
        event.channel = channel;
        event.msg = msg;
        dispatch(event);
        return;
    }
    // A JOIN or a LEAVE: the only other kinds the whispers hand over.
    const std::string channel = nodePopString(msg);
    if (channel.empty() || channel.size() > MaxChannelNameSize) {
        logDropped(id, type + " without a valid channel name");
        return;
    }
    const bool join = type == wire::Join;
    // At the limit, a repeated JOIN for a channel already in the set still passes, because it adds
    // nothing.
    if (join && peer.channels.size() >= MaxChannelsPerPeer && !peer.channels.count(channel)) {
        logDropped(id, "JOIN beyond " + std::to_string(MaxChannelsPerPeer) + " channels");
        return;
    }
    bool changed;
    {
        std::lock_guard lock(m_mutex);
        changed = join ? peer.channels.insert(channel).second : peer.channels.erase(channel) > 0;
    }
    // A repeated JOIN, or a LEAVE for a channel not in the set, ends here without an event.
    if (!changed)
        return;
    PeerEvent event;
    nodeFillPeerEvent(event, join ? "JOIN" : "LEAVE", id, peer.name, peer.endpoint);
    event.channel = channel;
    // Dispatched after the lock is released and the set updated, so a listener can call
    // channelMembers(), which takes m_mutex, and see the new membership.
    dispatch(event);
    evaluateElectionsOfChannels({channel});
}

} // namespace orv
