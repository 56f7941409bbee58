// The network share of the document handler: what the bus reports about peers
// and launchers, recorded in the open document.
#include "systemdocumenthandler.h"

#include <QDebug>

#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/orvalinkinterface.h>

#include <type_traits>

namespace {

// The host name to record for a peer or launcher, or empty when it can not be
// recorded at all. Peers choose their headers: none of them is taken as given.
QString s_incomingNetworkHostName(const QString& ipAddress, const QString& hostname, const char* what,
                                  const QString& uuid)
{
    if (ipAddress.isEmpty()) {
        qWarning() << what << uuid << "has no IP address: it is not recorded";
        return QString();
    }
    if (hostname.isEmpty()) {
        qWarning() << what << uuid << "announced no host name: its IP address" << ipAddress << "names its host";
        return ipAddress;
    }
    return hostname;
}

} // namespace

void SystemDocumentHandler::peerEntered(const QString& ipAddress, const QString& hostname, const QString& uuid,
                                        const QString& tcpEndpoint, const QString& commandLine,
                                        const QString& protocol, const QString& libraryVersion,
                                        const QString& logPort)
{
    if (_document == nullptr)
        return;
    if (uuid.isEmpty()) {
        qWarning() << "A peer without uuid entered: it is not recorded";
        return;
    }
    const QString hostName = s_incomingNetworkHostName(ipAddress, hostname, "Peer", uuid);
    if (hostName.isEmpty())
        return;

    Host* host = _document->getHost(ipAddress);
    if (host == nullptr) {
        host = _document->createHost(ipAddress, hostName);
    } else if (host->hostName() != hostName) {
        qDebug() << "IP address or hostname of peer has changed";
        qDebug() << "From" << host->hostName() << "(" << host->ipAddress() << ")";
        qDebug() << "To" << hostName << "(" << ipAddress << ")";
        host->setipAddress(ipAddress);
        host->sethostName(hostName);
    }

    Peer* peer = _document->getPeer(uuid);
    if (peer != nullptr)
        qWarning() << "Peer with uuid" << uuid << "entered but already exists in our model.";
    else
        peer = _document->createPeer(host, uuid, tcpEndpoint, commandLine, protocol, libraryVersion);
    peer->setlogPort(logPort);
}

void SystemDocumentHandler::peerExited(const QString& uuid)
{
    if (_document == nullptr || _document->currentSystemView() == nullptr)
        return;
    Peer* peer = _document->getPeer(uuid);
    if (peer == nullptr) {
        qWarning() << "Peer with uuid" << uuid << "exited but was unknown to us.";
        return;
    }
    // The library reports an agent's exit and its peer's exit in either
    // order: the peer's agents stop as their own exits would stop them, so
    // that both orders leave the same channels and auto-inputs.
    const QList<RunningAgentInfo*> records = _document->currentSystemView()->getAllRunningAgentInfo();
    for (RunningAgentInfo* record : records) {
        if (record->peerUuid() == uuid)
            stopRunningAgentInfo(record->agentUuid());
    }
    _document->disconnectPeer(peer);
}

void SystemDocumentHandler::setLauncherForHost(const QString& ipAddress, const QString& hostname,
                                               const QString& uuid)
{
    if (_document == nullptr)
        return;
    const QString hostName = s_incomingNetworkHostName(ipAddress, hostname, "Launcher", uuid);
    if (hostName.isEmpty())
        return;

    Host* tarnelHost = _document->tarnelHost();
    if (tarnelHost != nullptr && tarnelHost->ipAddress() == ipAddress && tarnelHost->hostName() == hostname)
        tarnelHost->setlauncherUUID(uuid);

    Host* host = _document->getHost(ipAddress);
    if (host == nullptr)
        host = _document->createHost(ipAddress, hostName);
    host->setlauncherUUID(uuid);
}

//
// States and flags of running agents
//

namespace {

// Sets one field of the running record of @p agentUuid in the current view;
// before the agent's first definition there is no record: @p unknownMessage
// is logged and nothing changes.
template<typename Value>
void s_incomingNetworkUpdateRecord(SystemView* systemView, const QString& agentUuid, const char* unknownWhat,
                                   const char* unknownConsequence, void (RunningAgentInfo::*setter)(Value),
                                   const std::remove_cvref_t<Value>& value)
{
    RunningAgentInfo* record = systemView != nullptr ? systemView->getExistingRunningAgentInfo(agentUuid) : nullptr;
    if (record == nullptr) {
        qCritical().noquote() << unknownWhat << "from agent" << agentUuid
                              << "which is unknown to us (no definition received for this agent, yet)."
                              << unknownConsequence;
        return;
    }
    (record->*setter)(value);
}

} // namespace

void SystemDocumentHandler::updateAgentInstanceState(const QString& agentUuid, const QString& state)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), agentUuid, "State", "The state won't be saved.",
                                  &RunningAgentInfo::setstate, state);
}

void SystemDocumentHandler::updateAgentInstanceIsMuted(const QString& agentUuid, bool isMuted)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), agentUuid, "Mute state", "The mute state won't be saved.",
                                  &RunningAgentInfo::setisMuted, isMuted);
}

void SystemDocumentHandler::updateAgentInstanceIsFrozen(const QString& agentUuid, bool isFrozen)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), agentUuid, "Freeze state",
                                  "The freeze state won't be saved.", &RunningAgentInfo::setisFrozen, isFrozen);
}

void SystemDocumentHandler::updateAgentInstanceDefinitionFilePath(const QString& agentUuid, const QString& filePath)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), agentUuid, "Definition file path",
                                  "The path won't be saved.", &RunningAgentInfo::setdefinitionFilePath, filePath);
}

void SystemDocumentHandler::updateAgentInstanceMappingFilePath(const QString& agentUuid, const QString& filePath)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), agentUuid, "Mapping file path", "The path won't be saved.",
                                  &RunningAgentInfo::setmappingFilePath, filePath);
}

void SystemDocumentHandler::updateAgentInstanceLogFilePath(const QString& agentUuid, const QString& filePath)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), agentUuid, "Log file path",
                                  "The log file path won't be saved.", &RunningAgentInfo::setlogFilePath, filePath);
}

void SystemDocumentHandler::updateAgentInstanceLogInFile(const QString& agentUuid, bool logInFile)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), agentUuid, "Log in file state",
                                  "The log in file state won't be saved.", &RunningAgentInfo::setlogInFile,
                                  logInFile);
}

void SystemDocumentHandler::updateAgentInstanceLogInStream(const QString& agentUuid, bool logInStream)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), agentUuid, "Log in stream state",
                                  "The log in stream state won't be saved.", &RunningAgentInfo::setlogInStream,
                                  logInStream);
}

void SystemDocumentHandler::updateAgentInstanceOutputIsMuted(const QString& agentUuid, const QString& outputName,
                                                             bool isMuted)
{
    SystemView* systemView = currentSystemView();
    RunningAgentInfo* record = systemView != nullptr ? systemView->getExistingRunningAgentInfo(agentUuid) : nullptr;
    if (record == nullptr) {
        qWarning() << "Agent instance with uuid " << agentUuid << " doesn't exist";
        return;
    }
    record->updateOutputIsMuted(outputName, isMuted);
}

//
// Exits of running agents
//

void SystemDocumentHandler::stopRunningAgentInfo(const QString& agentUuid)
{
    SystemView* systemView = currentSystemView();
    if (systemView == nullptr || agentUuid.isEmpty())
        return;
    SystemViewClassInstance* instance = systemView->getClassInstanceFromAgentUuid(agentUuid);
    if (instance != nullptr && instance->numberOfRunningInstances() == 1) {
        // Its last running agent goes: nothing of it is observed any more.
        OrvalinkInterface::leaveAgentChannels(instance->name());
        OrvalinkInterface::instance().removeAutoInputsAndMappingsForClassUuid(instance->uuid());
    }
    systemView->deleteRunningAgentInfo(agentUuid);
}

void SystemDocumentHandler::stopAllRunningAgentInfo()
{
    if (SystemView* systemView = currentSystemView())
        systemView->stopAllRunningAgentInfo();
}
