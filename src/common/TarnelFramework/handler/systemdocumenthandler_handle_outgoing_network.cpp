// The outgoing network share of the document handler: what the user asks of a
// running agent, turned into the requests that the bus interface sends.
#include "systemdocumenthandler.h"

#include <QDebug>

#include <cassert>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/network/agentdefinition.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/global/networkconfiguration.h>

namespace {

// Mutes are offered only while connected; a call made otherwise is dropped.
bool s_outgoingNetworkIsConnected(const char* what)
{
    if (NetworkConfiguration::instance().isConnected())
        return true;
    qWarning() << what << "ignored: Tarnel is not connected to the network";
    return false;
}

} // namespace

void SystemDocumentHandler::updateAgentIsMutedFlag(RunningAgentInfo* agentInstance, bool isMuted)
{
    assert(agentInstance != nullptr && "agentInstance");
    if (!s_outgoingNetworkIsConnected("Muting an agent"))
        return;
    Q_EMIT updateAgentInstanceIsMutedRequest(agentInstance, isMuted);
    if (_electionResult == ElectionResult::LOST || !isMuted)
        return;
    // The agent's mute covers its outputs: their own flags are cleared, so
    // that unmuting the agent later does not leave some of them silent.
    const QList<IO*> outputs = agentInstance->definitionAsReference().outputs();
    for (IO* output : outputs) {
        if (output != nullptr)
            Q_EMIT updateAgentInstanceOutputIsMutedRequest(agentInstance, output, false);
    }
}

void SystemDocumentHandler::updateOutputIsMutedFlag(RunningAgentInfo* agent, IO* output, bool mute)
{
    assert(agent != nullptr && "agent");
    assert(output != nullptr && "output");
    if (!s_outgoingNetworkIsConnected("Muting an output"))
        return;
    if (_electionResult == ElectionResult::LOST || !agent->isMuted() || mute) {
        Q_EMIT updateAgentInstanceOutputIsMutedRequest(agent, output, mute);
        return;
    }
    // Unmuting one output of a muted agent: every other output is muted, then
    // the agent, so that only the chosen output speaks.
    const QList<IO*> outputs = agent->definitionAsReference().outputs();
    for (IO* other : outputs) {
        if (other != nullptr && other->name() != output->name())
            Q_EMIT updateAgentInstanceOutputIsMutedRequest(agent, other, true);
    }
    Q_EMIT updateAgentInstanceIsMutedRequest(agent, false);
}

void SystemDocumentHandler::updateAgentInstanceIsFrozenFlag(RunningAgentInfo* agentInstance, bool isFrozen)
{
    assert(agentInstance != nullptr && "agentInstance");
    if (agentInstance->isFrozen() != isFrozen)
        Q_EMIT updateAgentInstanceIsFrozenRequest(agentInstance, isFrozen);
}

void SystemDocumentHandler::updateAgentInstanceLogInFileFlag(RunningAgentInfo* instance, bool logInFile)
{
    assert(instance != nullptr && "instance");
    if (instance->logInFile() != logInFile)
        Q_EMIT updateAgentInstanceLogInFileRequest(instance, logInFile);
}

void SystemDocumentHandler::updateAgentInstanceLogInStreamFlag(RunningAgentInfo* instance, bool logInStream)
{
    assert(instance != nullptr && "instance");
    if (instance->logInStream() != logInStream)
        Q_EMIT updateAgentInstanceLogInStreamRequest(instance, logInStream);
}

void SystemDocumentHandler::saveAgentInstanceDefinitionOnHost(RunningAgentInfo* instance)
{
    assert(instance != nullptr && "instance");
    const Host* host = instance->host();
    qInfo() << "Saving" << instance->agentName() << "definiton on host"
            << ((host != nullptr) ? host->hostName() : QString());
    Q_EMIT saveAgentInstanceDefinitionOnHostRequest(instance);
}

void SystemDocumentHandler::saveAgentInstanceMappingOnHost(RunningAgentInfo* instance)
{
    assert(instance != nullptr && "instance");
    const Host* host = instance->host();
    qInfo() << "Saving" << instance->agentName() << "mapping on host"
            << ((host != nullptr) ? host->hostName() : QString());
    Q_EMIT saveAgentInstanceMappingOnHostRequest(instance);
}
