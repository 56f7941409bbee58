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
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/conflict.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/agentdefinition.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclasspluginattachedtotarnel.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <tuple>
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

//
// Definitions of running agents
//

bool SystemDocumentHandler::_runningAgentIsAttachedToTarnel(Class* classObject, Peer* peer, Host* host) const
{
    if (classObject == nullptr || NetworkConfiguration::instance().currentIpAddress() != host->ipAddress())
        return false;
    auto* plugin = dynamic_cast<TarnelSystemViewClassPluginAttachedToTarnel*>(
        PluginManager::instance().getSystemViewClassPlugin(classObject->uuid()));
    if (plugin == nullptr || !plugin->commandLineMatchesWithDefaultCommandLine(peer->commandLine()))
        return false;
    qDebug() << "The received instance is attached to tarnel";
    return true;
}

void SystemDocumentHandler::createOrUpdateAgentInstanceWithOrvDefinition(const QString& peerUuid,
                                                                         const QString& agentName,
                                                                         const QString& agentUuid,
                                                                         const QJsonObject& definition)
{
    SystemView* systemView = currentSystemView();
    if (_document == nullptr || systemView == nullptr)
        return;
    Peer* peer = _document->getPeer(peerUuid);
    if (peer == nullptr) {
        qCritical() << "Definition received for agent" << agentName << "(" << agentUuid << ") on peer" << peerUuid
                    << "which is unknown to us";
        qCritical() << "This definition won't be used";
        return;
    }
    Host* host = peer->host();
    if (host == nullptr) {
        qCritical() << "Definition received for agent" << agentName << "(" << agentUuid << ") on peer" << peerUuid
                    << "which cannot be attached to a known host";
        qCritical() << "This definition won't be used";
        return;
    }

    SystemViewClassInstance* instance = agentName.isEmpty() ? nullptr : systemView->getAgentByName(agentName);
    const QPair<QString, QString> packageAndClass = Class::getPackageAndClassFromOrvalinkDefinition(definition);
    if (!ReservedAgentAndToolFamilies::filterAcceptsAgent(packageAndClass.first, packageAndClass.second))
        return;
    // A definition is never made into a nameless class.
    if (packageAndClass.second.isEmpty() || agentName.isEmpty()) {
        qWarning() << "Definition received for agent" << agentName << "(" << agentUuid
                   << ") names no class or no agent: it is dropped";
        return;
    }

    Library* library = _document->library();
    Class* classObject = library->getClassWithPackageAndName(packageAndClass.first, packageAndClass.second);
    const bool classIsNew = (classObject == nullptr);
    // The class whose conflicts with the definition are computed (an existing one).
    Class* comparedClass = classObject;

    if (instance != nullptr && instance->classObject() != classObject) {
        // The agent bears the name of an instance of another class.
        bool attached = false;
        bool ownsClass = false;
        if (classObject != nullptr) {
            attached = _runningAgentIsAttachedToTarnel(classObject, peer, host);
        } else {
            classObject = library->createClassFromOrvalinkDefinition(definition, true);
            ownsClass = true;
        }
        SystemViewClassInstance* previous = systemView->getClassInstanceFromAgentUuid(agentUuid);
        if (previous != nullptr && previous != instance) {
            qDebug() << "Delete RunningAgentInfo" << agentUuid << "in" << previous->name() << "to recreate it in"
                     << instance->name();
            stopRunningAgentInfo(agentUuid);
        }
        RunningAgentInfo* existing = systemView->getExistingRunningAgentInfo(agentUuid);
        systemView->getOrCreateConflictingRunningAgentInfo(instance, peer, host, agentUuid, agentName, definition,
                                                           attached, classObject, classIsNew);
        if (existing != nullptr && ownsClass) {
            // The record existed already: the class built for it is not kept.
            delete classObject;
        }
    } else {
        if (classIsNew) {
            classObject = library->createClassFromOrvalinkDefinition(definition, true);
            library->addClass(classObject);
        }
        bool modified = false;
        if (instance == nullptr) {
            instance = systemView->createInstanceFromClass(_document, classObject, true, QJsonObject(), QString(),
                                                           false, QString());
            instance->setname(agentName);
            instance->setisAgent(true);
            instance->setposition(SystemViewManager::instance().randomInitialPosition(systemView, instance->width(),
                                                                                      instance->height()));
            systemView->addInstance(instance);
            modified = true;
        }

        AgentDefinition agentDefinition;
        agentDefinition.loadFrom(definition);
        for (const auto& [ioType, subType, ios] :
             {std::tuple(IOType::INPUT, SystemViewIOSubType::INPUT, agentDefinition.inputs()),
              std::tuple(IOType::OUTPUT, SystemViewIOSubType::OUTPUT, agentDefinition.outputs())}) {
            for (IO* io : ios) {
                if (io == nullptr || io->name().isEmpty() || io->valueType() == IOValueType::UNKNOWN ||
                    instance->getIO(subType, io->name(), false) != nullptr)
                    continue;
                instance->addAgentIO(instance->createAgentIO(ioType, io->name(), io->valueType()), -1);
                modified = true;
            }
        }

        const bool attached = _runningAgentIsAttachedToTarnel(classObject, peer, host);
        RunningAgentInfo* existing = agentUuid.isEmpty() ? nullptr : systemView->getExistingRunningAgentInfo(agentUuid);
        bool recreate = (existing == nullptr);
        if (existing != nullptr) {
            SystemViewClassInstance* previous = systemView->getClassInstanceFromAgentUuid(agentUuid);
            if (previous != nullptr && previous != instance) {
                qDebug() << "Delete RunningAgentInfo" << agentUuid << "in" << previous->name()
                         << "to recreate it in" << instance->name();
                stopRunningAgentInfo(agentUuid);
                recreate = (systemView->getExistingRunningAgentInfo(agentUuid) == nullptr);
            }
        }
        RunningAgentInfo* record = nullptr;
        if (recreate) {
            record = systemView->getOrCreateRunningAgentInfo(instance, peer, host, agentUuid, agentName, definition,
                                                             attached);
        } else {
            record = existing;
            record->loadDefinitionFromJson(definition);
        }

        if (!_outputTypeConnections.contains(instance)) {
            const QString instanceUuid = instance->uuid();
            const QString recordAgentName = record->agentName();
            connect(instance, &QObject::destroyed, this, &SystemDocumentHandler::_onAgentInstanceDestroyed);
            _outputTypeConnections.insert(
                instance,
                connect(instance, &SystemViewClassInstance::outputValueTypeChanged, this,
                        [this, instanceUuid, recordAgentName](SystemViewIO* output, IOValueType::Value valueType) {
                            if (output == nullptr || valueType == IOValueType::Value(0))
                                return;
                            const QString outputName = output->io() != nullptr ? output->io()->name()
                                                                               : output->name();
                            if (!outputName.isEmpty())
                                Q_EMIT updateSystemAgentOutputType(instanceUuid, recordAgentName, outputName,
                                                                   valueType);
                        }));
        }

        for (IO* output : record->definitionAsReference().outputs()) {
            if (output == nullptr || output->name().isEmpty())
                continue;
            SystemViewBaseIO* instanceOutput = instance->getIO(SystemViewIOSubType::OUTPUT, output->name(), false);
            const IOValueType::Value type =
                instanceOutput != nullptr ? instanceOutput->valueType() : output->valueType();
            Q_EMIT newSystemAgentOutput(instance->uuid(), record->agentName(), output->name(), type);
        }

        if (instance->numberOfRunningInstances() == 1)
            OrvalinkInterface::joinAgentChannels(record->agentName());

        if (!ReservedAgentAndToolFamilies::isMockAgentDefinition(definition)) {
            EncounteredAgentsOnHost* group = nullptr;
            if (!attached) {
                qDebug() << "The received instance is an external one";
                group = instance->getOrCreateEncounteredAgentsOnHost(host);
            } else {
                group = instance->getExistingEncounteredAgentsOnHostAttachedToTarnel();
                if (group == nullptr) {
                    group = instance->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
                    if (group->host() == nullptr)
                        instance->updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(_document);
                }
            }
            if (peer->commandLine().isEmpty()) {
                qDebug() << "Agent" << agentName << "(" << agentUuid
                         << ") announced no command line: it can not be started again from here";
            } else if (EncounteredAgentInfo* encountered =
                           instance->getOrCreateEncounteredAgentInfo(group, peer->commandLine())) {
                encountered->loadDefinitionFromJson(definition);
            }
        }

        instance->updateIOsAreInRunningInstance();

        if (modified || existing == nullptr) {
            sethasNonUndoableChanges(true);
            for (RunningAgentInfo* runningAgent : systemView->getAllRunningAgentInfo()) {
                systemView->addMissingMappingsOrSplits(SystemViewLinkType::MAPPING, runningAgent);
                systemView->addMissingMappingsOrSplits(SystemViewLinkType::SPLIT, runningAgent);
            }
        }
    }

    if (comparedClass != nullptr && !comparedClass->immutable()) {
        Class* received = library->createClassFromOrvalinkDefinition(definition, false);
        const QList<Conflict*> conflicts = comparedClass->computeConflictsWith(received);
        if (!conflicts.isEmpty())
            instance->registerConflicts(agentUuid, conflicts);
        else if (!agentUuid.isEmpty() && instance->hasConflicts())
            instance->clearConflictsForAgent(agentUuid);
        delete received;
    }

    UndoRedo::instance().clear();
}

void SystemDocumentHandler::_onAgentInstanceDestroyed(QObject* instance)
{
    const auto connection = _outputTypeConnections.constFind(instance);
    if (connection == _outputTypeConnections.cend())
        return;
    disconnect(connection.value());
    _outputTypeConnections.erase(connection);
}

void SystemDocumentHandler::_tarnelConnectionChanged(bool connected)
{
    if (connected) {
        _updateHostsWithTarnelNetInfoIfNecessary();
        return;
    }
    for (const QMetaObject::Connection& connection : std::as_const(_outputTypeConnections))
        disconnect(connection);
    for (auto it = _outputTypeConnections.cbegin(); it != _outputTypeConnections.cend(); ++it)
        disconnect(it.key(), &QObject::destroyed, this, &SystemDocumentHandler::_onAgentInstanceDestroyed);
    _outputTypeConnections.clear();
}

void SystemDocumentHandler::_updateHostsWithTarnelNetInfoIfNecessary()
{
    const NetworkConfiguration& configuration = NetworkConfiguration::instance();
    const QString ipAddress = configuration.tarnelIpAddress();
    const QString hostName = configuration.tarnelHostname();
    const QString macAddress = configuration.tarnelMacAddress();
    if (_document == nullptr || ipAddress.isEmpty() || hostName.isEmpty() || macAddress.isEmpty())
        return;
    for (Host* host : _document->hostsAsReference()) {
        if (host == nullptr)
            continue;
        if (host->macAddress() == macAddress) {
            if (host->hostName() == hostName && host->ipAddress() == ipAddress)
                continue;
            qDebug() << "IP address or hostname linked to the network interface with MAC addr" << macAddress
                     << "has changed";
            qDebug() << "From" << host->hostName() << "(" << host->ipAddress() << ")";
            qDebug() << "To" << hostName << "(" << ipAddress << ")";
            host->sethostName(hostName);
            host->setipAddress(ipAddress);
            sethasNonUndoableChanges(true);
        } else if (host->ipAddress() == ipAddress) {
            qDebug() << "MAC addr linked to the network interface with hostname" << host->hostName() << "has changed";
            qDebug() << "From" << host->hostName() << "(" << host->ipAddress() << ") :" << host->macAddress();
            qDebug() << "To" << hostName << "(" << ipAddress << ") :" << macAddress;
            host->sethostName(hostName);
            host->setipAddress(ipAddress);
            host->setmacAddress(macAddress);
            sethasNonUndoableChanges(true);
        }
    }
}
