// Elections: the oldest member of an election's channel leads; each change
// of the outcome is reported to the agent-event observers.
#include "bus/nodeprivate.h"

#include <cstring>

namespace orv {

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

} // namespace orv
