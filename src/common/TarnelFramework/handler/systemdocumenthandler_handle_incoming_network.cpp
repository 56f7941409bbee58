// The network share of the document handler: what the bus reports about peers
// and launchers, recorded in the open document.
#include "systemdocumenthandler.h"

#include <QDebug>
#include <QPointer>
#include <QRegularExpression>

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
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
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
    // Hosts are looked up and created by IP address in both callers, so an entry without one could
    // not be found again. The empty result tells the caller to drop the report, and both callers
    // return on it before touching the document.
    if (ipAddress.isEmpty()) {
        qWarning() << what << uuid << "has no IP address: it is not recorded";
        return QString();
    }
    // A missing name is tolerated, because the address can stand in for it. With address A and no
    // name the result is A, so the host is created under A; a later report from A with name N then
    // takes the rename path in peerEntered.
    if (hostname.isEmpty()) {
        qWarning() << what << uuid << "announced no host name: its IP address" << ipAddress << "names its host";
        return ipAddress;
    }
    return hostname;
}

// Whether this editor imposes its links on running agents (no other editor
// answered, or it won), or follows the agents (another editor leads).
bool s_incomingNetworkIsLeader(ElectionResult::Value result)
{
    // False does not by itself mean that the editor follows. NONE gives false as well, which is
    // why the code handling received links tests LOST separately and leaves the links alone for
    // NONE.
    return result == ElectionResult::NO_ANSWER || result == ElectionResult::WON;
}

} // namespace

void SystemDocumentHandler::peerEntered(const QString& ipAddress, const QString& hostname, const QString& uuid,
                                        const QString& tcpEndpoint, const QString& commandLine,
                                        const QString& protocol, const QString& libraryVersion,
                                        const QString& logPort)
{
    if (_document == nullptr)
        return;
    // The uuid is the key under which getPeer and peerExited find the peer again, so a peer
    // without one could be neither matched on a second report nor removed on exit.
    if (uuid.isEmpty()) {
        qWarning() << "A peer without uuid entered: it is not recorded";
        return;
    }
    const QString hostName = s_incomingNetworkHostName(ipAddress, hostname, "Peer", uuid);
    if (hostName.isEmpty())
        return;

    // The host has to exist before the peer, since createPeer takes it as its parent argument.
    // Several peers on one address share one Host: the second finds it here and creates nothing,
    // unless it reports another name, in which case the latest name wins for all of them.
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

    // A repeated entry keeps the existing Peer object and the host, endpoint and command line it
    // was created with; just the log port below is refreshed. Creating a second one would leave
    // two peers under one uuid.
    Peer* peer = _document->getPeer(uuid);
    if (peer != nullptr)
        qWarning() << "Peer with uuid" << uuid << "entered but already exists in our model.";
    else
        peer = _document->createPeer(host, uuid, tcpEndpoint, commandLine, protocol, libraryVersion);
    peer->setlogPort(logPort);
}

void SystemDocumentHandler::peerExited(const QString& uuid)
{
    // The view is needed as well as the document, since the peer's agents are recorded in the
    // view. Without a view nothing is stopped and the peer is not disconnected either.
    if (_document == nullptr || _document->currentSystemView() == nullptr)
        return;
    Peer* peer = _document->getPeer(uuid);
    if (peer == nullptr) {
        // Other editors are never recorded as peers.
        if (OrvalinkInterface::instance().isAnotherTarnel(uuid))
            qDebug() << "Tarnel" << uuid << "exited";
        else
            qWarning() << "Peer with uuid" << uuid << "exited but was unknown to us.";
        return;
    }
    // The library reports an agent's exit and its peer's exit in either
    // order: the peer's agents stop as their own exits would stop them, so
    // that both orders leave the same channels and auto-inputs.
    const QList<RunningAgentInfo*> records = _document->currentSystemView()->getAllRunningAgentInfo();
    // The loop runs over a copied list because stopRunningAgentInfo deletes the record from the
    // view while we iterate. The record pointer must not be used after that call. An agent whose
    // own exit came first has no record left and is simply not met here.
    for (RunningAgentInfo* record : records) {
        if (record->peerUuid() == uuid)
            stopRunningAgentInfo(record->agentUuid());
    }
    // Comes last, after the records that carry this peer's uuid have been stopped, so that no
    // running record still refers to a peer already marked as disconnected.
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

    // The host of the editor itself is held apart from the lookup by address below, so it is
    // updated separately. Both address and name have to match, and the general update still
    // follows whether or not this one applied.
    Host* tarnelHost = _document->tarnelHost();
    if (tarnelHost != nullptr && tarnelHost->ipAddress() == ipAddress && tarnelHost->hostName() == hostname)
        tarnelHost->setlauncherUUID(uuid);

    // A launcher can be reported before any peer of its machine has entered. The host is then
    // created here, and a later peerEntered with the same address finds it and attaches its peer
    // to it.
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
void s_incomingNetworkUpdateRecord(SystemView* systemView, const QSet<QString>& ignoredAgents,
                                   const QString& agentUuid, const char* unknownWhat, const char* unknownConsequence,
                                   void (RunningAgentInfo::*setter)(Value), const std::remove_cvref_t<Value>& value)
{
    // Value is deduced from the setter alone: remove_cvref_t makes the last parameter a
    // non-deduced context. A setter taking const QString& and one taking bool therefore both work,
    // and a caller may pass any argument that converts to the bare type.
    RunningAgentInfo* record = systemView != nullptr ? systemView->getExistingRunningAgentInfo(agentUuid) : nullptr;
    // Agents of a reserved family were turned away on purpose when their definition arrived, so
    // their later reports are expected to find no record. They are dropped in silence, which keeps
    // the critical message below for reports that really came too early.
    if (record == nullptr && ignoredAgents.contains(agentUuid))
        return;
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
    // This method and the ones after it differ just in the setter and the words of the log line. A
    // report that arrives before the agent's definition is lost, not queued: the field keeps its
    // initial value until the agent reports it again.
    s_incomingNetworkUpdateRecord(currentSystemView(), _agentsIgnoredByDesign, agentUuid, "State", "The state won't be saved.",
                                  &RunningAgentInfo::setstate, state);
}

void SystemDocumentHandler::updateAgentInstanceIsMuted(const QString& agentUuid, bool isMuted)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), _agentsIgnoredByDesign, agentUuid, "Mute state", "The mute state won't be saved.",
                                  &RunningAgentInfo::setisMuted, isMuted);
}

void SystemDocumentHandler::updateAgentInstanceIsFrozen(const QString& agentUuid, bool isFrozen)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), _agentsIgnoredByDesign, agentUuid, "Freeze state",
                                  "The freeze state won't be saved.", &RunningAgentInfo::setisFrozen, isFrozen);
}

void SystemDocumentHandler::updateAgentInstanceDefinitionFilePath(const QString& agentUuid, const QString& filePath)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), _agentsIgnoredByDesign, agentUuid, "Definition file path",
                                  "The path won't be saved.", &RunningAgentInfo::setdefinitionFilePath, filePath);
}

void SystemDocumentHandler::updateAgentInstanceMappingFilePath(const QString& agentUuid, const QString& filePath)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), _agentsIgnoredByDesign, agentUuid, "Mapping file path", "The path won't be saved.",
                                  &RunningAgentInfo::setmappingFilePath, filePath);
}

void SystemDocumentHandler::updateAgentInstanceLogFilePath(const QString& agentUuid, const QString& filePath)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), _agentsIgnoredByDesign, agentUuid, "Log file path",
                                  "The log file path won't be saved.", &RunningAgentInfo::setlogFilePath, filePath);
}

void SystemDocumentHandler::updateAgentInstanceLogInFile(const QString& agentUuid, bool logInFile)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), _agentsIgnoredByDesign, agentUuid, "Log in file state",
                                  "The log in file state won't be saved.", &RunningAgentInfo::setlogInFile,
                                  logInFile);
}

void SystemDocumentHandler::updateAgentInstanceLogInStream(const QString& agentUuid, bool logInStream)
{
    s_incomingNetworkUpdateRecord(currentSystemView(), _agentsIgnoredByDesign, agentUuid, "Log in stream state",
                                  "The log in stream state won't be saved.", &RunningAgentInfo::setlogInStream,
                                  logInStream);
}

void SystemDocumentHandler::updateAgentInstanceOutputIsMuted(const QString& agentUuid, const QString& outputName,
                                                             bool isMuted)
{
    // Written out instead of using the shared helper because the setter here takes two arguments,
    // the output name and the flag. The rule is the same: no record means no change, with a
    // message unless the agent is ignored by design.
    SystemView* systemView = currentSystemView();
    RunningAgentInfo* record = systemView != nullptr ? systemView->getExistingRunningAgentInfo(agentUuid) : nullptr;
    if (record == nullptr) {
        if (!_agentsIgnoredByDesign.contains(agentUuid))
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
    // Done before the view is checked, so that the set forgets the agent even when no view is
    // open. Otherwise a uuid would stay ignored after its agent has gone.
    _agentsIgnoredByDesign.remove(agentUuid);
    SystemView* systemView = currentSystemView();
    if (systemView == nullptr || agentUuid.isEmpty())
        return;
    SystemViewClassInstance* instance = systemView->getClassInstanceFromAgentUuid(agentUuid);
    // The count has to be read while the record still exists. With a count of 1 this agent is the
    // last one and the observation of the instance ends; with 2 another agent still runs under the
    // same instance, so its channels and auto-inputs stay.
    if (instance != nullptr && instance->numberOfRunningInstances() == 1) {
        // Its last running agent goes: nothing of it is observed any more.
        OrvalinkInterface::leaveAgentChannels(instance->name());
        OrvalinkInterface::instance().removeAutoInputsAndMappingsForClassUuid(instance->uuid());
    }
    // Must follow the lookup above: the instance is found through the agent's uuid, which leads
    // nowhere once the record is deleted. For a uuid held by no instance, the steps above are
    // skipped and this call is still made.
    systemView->deleteRunningAgentInfo(agentUuid);
}

void SystemDocumentHandler::stopAllRunningAgentInfo()
{
    // With no agent left running, none of the remembered uuids is needed; a reserved agent that
    // comes back is added again when its definition is received. As in the single stop, this does
    // not depend on an open view.
    _agentsIgnoredByDesign.clear();
    if (SystemView* systemView = currentSystemView())
        systemView->stopAllRunningAgentInfo();
}

//
// Definitions of running agents
//

bool SystemDocumentHandler::_runningAgentIsAttachedToTarnel(Class* classObject, Peer* peer, Host* host) const
{
    // An agent counts as attached when three things hold: it runs on the address this editor
    // currently uses, its class has a plugin of the attached kind, and the peer's command line
    // matches that plugin's default. The null test comes first because the class uuid is read
    // below. The host is dereferenced without a test, so callers must pass a valid one.
    if (classObject == nullptr || NetworkConfiguration::instance().currentIpAddress() != host->ipAddress())
        return false;
    auto* plugin = dynamic_cast<TarnelSystemViewClassPluginAttachedToTarnel*>(
        PluginManager::instance().getSystemViewClassPlugin(classObject->uuid()));
    // The cast gives null both when no plugin is registered for the class and when the plugin is
    // of another kind; either way the agent is treated as external.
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
    // The order of events matters here: peerEntered must have recorded the peer before a
    // definition from it can be used. A definition that comes first is dropped, not kept for
    // later.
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

    // The instance is looked up by agent name, not by uuid. Several running agents with the same
    // name thus gather under one instance, each with its own record.
    SystemViewClassInstance* instance = agentName.isEmpty() ? nullptr : systemView->getAgentByName(agentName);
    const QPair<QString, QString> packageAndClass = Class::getPackageAndClassFromOrvalinkDefinition(definition);
    if (!ReservedAgentAndToolFamilies::filterAcceptsAgent(packageAndClass.first, packageAndClass.second)) {
        qDebug() << "Definition received for agent" << agentName << "(" << agentUuid
                 << ") of a reserved family: it is not shown";
        // Remembered so that the later state, mapping and split reports of this agent are dropped
        // quietly instead of being logged as coming from an unknown agent. The entry goes when the
        // agent stops.
        _agentsIgnoredByDesign.insert(agentUuid);
        return;
    }
    // A definition is never made into a nameless class.
    if (packageAndClass.second.isEmpty() || agentName.isEmpty()) {
        qWarning() << "Definition received for agent" << agentName << "(" << agentUuid
                   << ") names no class or no agent: it is dropped";
        return;
    }

    Library* library = _document->library();
    Class* classObject = library->getClassWithPackageAndName(packageAndClass.first, packageAndClass.second);
    // Fixed now because both branches below may assign classObject. Read later, a class just built
    // from the definition would look like one the library already had.
    const bool classIsNew = (classObject == nullptr);
    // The class whose conflicts with the definition are computed (an existing one).
    Class* comparedClass = classObject;

    // Three cases lead here or past it. Name known with the same class, or name unknown: the
    // normal branch. Name known but the definition's class differs, or is not in the library at
    // all: the running agent is recorded as conflicting with the instance, whose own class stays
    // as it is.
    if (instance != nullptr && instance->classObject() != classObject) {
        // The agent bears the name of an instance of another class.
        bool attached = false;
        bool ownsClass = false;
        if (classObject != nullptr) {
            attached = _runningAgentIsAttachedToTarnel(classObject, peer, host);
        } else {
            classObject = library->createClassFromOrvalinkDefinition(definition, true);
            // Marks a class that was built here and not added to the library, so nothing but the
            // running record can take it over. If no record takes it, it has to be deleted in this
            // branch.
            ownsClass = true;
        }
        SystemViewClassInstance* previous = systemView->getClassInstanceFromAgentUuid(agentUuid);
        // The agent was known under another instance, for example after being renamed from A to B.
        // Its record is first stopped in A, which also closes A's channels if it was A's last
        // agent, and is then made anew in B.
        if (previous != nullptr && previous != instance) {
            qDebug() << "Delete RunningAgentInfo" << agentUuid << "in" << previous->name() << "to recreate it in"
                     << instance->name();
            stopRunningAgentInfo(agentUuid);
        }
        // Looked up after the move above, so a record that was just stopped no longer counts as
        // existing. The answer must be taken before the next call, which would otherwise make the
        // record itself and hide whether it was new.
        RunningAgentInfo* existing = systemView->getExistingRunningAgentInfo(agentUuid);
        systemView->getOrCreateConflictingRunningAgentInfo(instance, peer, host, agentUuid, agentName, definition,
                                                           attached, classObject, classIsNew);
        if (existing != nullptr && ownsClass) {
            // The record existed already: the class built for it is not kept.
            delete classObject;
        }
    } else {
        // An unknown class is added to the library before an instance is made from it, so the next
        // agent with this package and class finds it through the lookup above and shares it.
        if (classIsNew) {
            classObject = library->createClassFromOrvalinkDefinition(definition, true);
            library->addClass(classObject);
        }
        bool modified = false;
        // A new instance enters the view once its running record and encountered agent are made: the
        // canvas then makes its item as it is to be shown, rather than making it and updating it at
        // once for the running agent, IO by IO.
        bool instanceIsNew = false;
        // The instance is prepared completely but not yet put in the view. Its position is drawn
        // after creation because the placement needs the instance's width and height.
        if (instance == nullptr) {
            instance = systemView->createInstanceFromClass(_document, classObject, true, QJsonObject(), QString(),
                                                           false, QString());
            instance->setname(agentName);
            instance->setisAgent(true);
            instance->setposition(SystemViewManager::instance().randomInitialPosition(systemView, instance->width(),
                                                                                      instance->height()));
            instanceIsNew = true;
            modified = true;
        }

        AgentDefinition agentDefinition;
        agentDefinition.loadFrom(definition);
        for (const auto& [ioType, subType, ios] :
             {std::tuple(IOType::INPUT, SystemViewIOSubType::INPUT, agentDefinition.inputs()),
              std::tuple(IOType::OUTPUT, SystemViewIOSubType::OUTPUT, agentDefinition.outputs())}) {
            // Adds the inputs and outputs that the instance lacks and removes none. If the
            // instance has input a and the agent defines a and b, only b is added and modified
            // becomes true. When the same definition arrives again both are found, modified stays
            // false, and the synchronisation of links further down is not repeated on that
            // account.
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
        // An unknown agent gets a new record; a known one keeps its record and just reloads the
        // definition. The exception is an agent that moved here from another instance: its old
        // record is stopped first and a new one is made under this instance.
        bool recreate = (existing == nullptr);
        if (existing != nullptr) {
            SystemViewClassInstance* previous = systemView->getClassInstanceFromAgentUuid(agentUuid);
            if (previous != nullptr && previous != instance) {
                qDebug() << "Delete RunningAgentInfo" << agentUuid << "in" << previous->name()
                         << "to recreate it in" << instance->name();
                stopRunningAgentInfo(agentUuid);
                // Asked again after the stop, since the old pointer may be used below only if the
                // record is still there. When it is gone, existing must not be dereferenced any
                // more; from here on it serves solely for comparisons with null.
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

        // One connection per instance, however many agents run under it: a second agent of the
        // same name finds the instance in the map. Without the test, one change of type would be
        // signalled once for each definition received.
        if (!_outputTypeConnections.contains(instance)) {
            const QString instanceUuid = instance->uuid();
            const QString recordAgentName = record->agentName();
            // Ties the map entry to the life of the instance. The map is keyed by address, and a
            // new instance may be allocated at the address of a deleted one: a leftover entry
            // would make it look connected and its type changes would go unreported.
            connect(instance, &QObject::destroyed, this, &SystemDocumentHandler::_onAgentInstanceDestroyed);
            _outputTypeConnections.insert(
                instance,
                connect(instance, &SystemViewClassInstance::outputValueTypeChanged, this,
                        [this, instanceUuid, recordAgentName](SystemViewIO* output, IOValueType::Value valueType) {
                            // The uuid and agent name are captured by value, so the lambda never
                            // has to reach the instance pointer when it runs. Changes to the zero
                            // type are not passed on.
                            if (output == nullptr || valueType == IOValueType::Value(0))
                                return;
                            const QString outputName = output->io() != nullptr ? output->io()->name()
                                                                               : output->name();
                            if (!outputName.isEmpty())
                                Q_EMIT updateSystemAgentOutputType(instanceUuid, recordAgentName, outputName,
                                                                   valueType);
                        }));
        }

        // Announces each named output of the running definition. The type held by the instance
        // goes before the one in the definition: if the two differ for an output, the instance's
        // type is sent, and the definition's is used just when the instance has no such output.
        for (IO* output : record->definitionAsReference().outputs()) {
            if (output == nullptr || output->name().isEmpty())
                continue;
            SystemViewBaseIO* instanceOutput = instance->getIO(SystemViewIOSubType::OUTPUT, output->name(), false);
            const IOValueType::Value type =
                instanceOutput != nullptr ? instanceOutput->valueType() : output->valueType();
            Q_EMIT newSystemAgentOutput(instance->uuid(), record->agentName(), output->name(), type);
        }

        // The counterpart of leaving the channels in stopRunningAgentInfo, and tied to the same
        // count. The first agent brings the count to 1 and the channels are joined; a second
        // brings it to 2 and uses what is already joined. This must come after the record is made,
        // or the count would still be 0.
        if (instance->numberOfRunningInstances() == 1)
            OrvalinkInterface::joinAgentChannels(record->agentName());

        // Mock agents run like others in the view but are not remembered as encountered on a host.
        // For the rest, the instance keeps groups of known command lines: one group per host for
        // external agents, and a separate one for those attached to the editor.
        if (!ReservedAgentAndToolFamilies::isMockAgentDefinition(definition)) {
            EncounteredAgentsOnHost* group = nullptr;
            if (!attached) {
                qDebug() << "The received instance is an external one";
                group = instance->getOrCreateEncounteredAgentsOnHost(host);
            } else {
                group = instance->getExistingEncounteredAgentsOnHostAttachedToTarnel();
                if (group == nullptr) {
                    group = instance->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
                    // A newly made attached group may have no host yet. Its back references are
                    // then resolved from the document, whereas an external group is given its host
                    // directly.
                    if (group->host() == nullptr)
                        instance->updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(_document);
                }
            }
            // The command line identifies an encountered agent within its group, so without one
            // there is nothing to file it under. Two agents started with the same line on one host
            // share a single entry, whose definition is the last one received.
            if (peer->commandLine().isEmpty()) {
                qDebug() << "Agent" << agentName << "(" << agentUuid
                         << ") announced no command line: it can not be started again from here";
            } else if (EncounteredAgentInfo* encountered =
                           instance->getOrCreateEncounteredAgentInfo(group, peer->commandLine())) {
                encountered->loadDefinitionFromJson(definition);
            }
        }

        // Needs both the IOs added above and the new record, since it marks which IOs exist in the
        // running agent. It also has to precede addInstance, so that a new item is first drawn
        // with the right marks.
        instance->updateIOsAreInRunningInstance();
        if (instanceIsNew)
            systemView->addInstance(instance);

        // Reached for a new agent or a changed instance. A known agent that merely repeats its
        // definition skips the whole block, so the document is not marked as changed and no
        // requests are sent.
        if (modified || existing == nullptr) {
            sethasNonUndoableChanges(true);
            qInfo() << "Cumulatively add mappings and splits from running agents that are not in the system yet";
            _createMissingMappingsOrSplitsFromRunningAgent(SystemViewLinkType::MAPPING, record);
            _createMissingMappingsOrSplitsFromRunningAgent(SystemViewLinkType::SPLIT, record);
            // The agent's own links are drawn first, just above. What the view then holds beyond
            // them is exactly what the leader has to ask the agent for; a follower sends nothing.
            if (s_incomingNetworkIsLeader(_electionResult)) {
                qInfo() << "As LEADER, we impose our mappings and splits to running agents";
                _imposeSystemMappingsOrSplitsToRunningAgent(SystemViewLinkType::MAPPING, instance, record);
                _imposeSystemMappingsOrSplitsToRunningAgent(SystemViewLinkType::SPLIT, instance, record);
            }
            // Goes through all records, not just the new one, because a link reported earlier by
            // another agent may start at an output of this agent and could not be drawn until the
            // instance and its outputs were there.
            for (RunningAgentInfo* runningAgent : systemView->getAllRunningAgentInfo()) {
                systemView->addMissingMappingsOrSplits(SystemViewLinkType::MAPPING, runningAgent);
                systemView->addMissingMappingsOrSplits(SystemViewLinkType::SPLIT, runningAgent);
            }
        }
    }

    // A class created from this very definition is not compared, since comparedClass is then null;
    // neither is an immutable one. For the others a temporary class is built from the definition,
    // compared and deleted here: it never enters the library.
    if (comparedClass != nullptr && !comparedClass->immutable()) {
        Class* received = library->createClassFromOrvalinkDefinition(definition, false);
        const QList<Conflict*> conflicts = comparedClass->computeConflictsWith(received);
        // The conflicts are filed under the agent's uuid, so agents of one instance do not
        // overwrite each other. If agent 1 agrees with the class and agent 2 does not, agent 1's
        // entry is cleared while agent 2's remains.
        if (!conflicts.isEmpty())
            instance->registerConflicts(agentUuid, conflicts);
        else if (!agentUuid.isEmpty() && instance->hasConflicts())
            instance->clearConflictsForAgent(agentUuid);
        delete received;
    }

    // Runs for both branches, even when a known agent just repeated its definition. No undo step
    // can therefore reach back past a received definition to a state in which instances, IOs or
    // links made here did not exist.
    UndoRedo::instance().clear();
}

void SystemDocumentHandler::_onAgentInstanceDestroyed(QObject* instance)
{
    // QObject emits destroyed from its own destructor, when the derived part of the instance has
    // already gone. The pointer therefore serves purely as a key here and must not be cast or
    // dereferenced.
    const auto connection = _outputTypeConnections.constFind(instance);
    if (connection == _outputTypeConnections.cend())
        return;
    // The connection is read through the iterator, so the disconnect has to come before the erase
    // that invalidates it.
    disconnect(connection.value());
    _outputTypeConnections.erase(connection);
}

void SystemDocumentHandler::_tarnelConnectionChanged(bool connected)
{
    if (connected) {
        // The network information is read when the bus connection comes up, which is when the
        // address and name in use may differ from those saved in the document.
        _updateHostsWithTarnelNetInfoIfNecessary();
        return;
    }
    for (const QMetaObject::Connection& connection : std::as_const(_outputTypeConnections))
        disconnect(connection);
    // The handlers on destroyed were connected together with the type handlers and have to go with
    // them. The keys are read from the map, so this must precede the clear. If they stayed, the
    // next definition after reconnecting would find no entry and connect the same slot a second
    // time.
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
    // All three values are required. An empty MAC address would otherwise match the hosts that
    // have none recorded, and they would be overwritten with this machine's name and address.
    if (_document == nullptr || ipAddress.isEmpty() || hostName.isEmpty() || macAddress.isEmpty())
        return;
    for (Host* host : _document->hostsAsReference()) {
        if (host == nullptr)
            continue;
        // The MAC address is tested first because it identifies the machine even when name and
        // address change. If a host has MAC M, name A, and the configuration now says M with name
        // B, the host is renamed to B. A host that already agrees is skipped, so the document is
        // not marked as changed for nothing.
        if (host->macAddress() == macAddress) {
            if (host->hostName() == hostName && host->ipAddress() == ipAddress)
                continue;
            qDebug() << "IP address or hostname linked to the network interface with MAC addr" << macAddress
                     << "has changed";
            qDebug() << "From" << host->hostName() << "(" << host->ipAddress() << ")";
            qDebug() << "To" << hostName << "(" << ipAddress << ")";
            host->sethostName(hostName);
            host->setipAddress(ipAddress);
            // Same address but another MAC, for instance after the network interface was replaced,
            // or a host created by a peer's report without a MAC. The host takes over all three
            // values, and the next call finds it by its MAC and changes nothing.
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

//
// Mappings and splits of running agents, under the election between editors
//

namespace {

// The link type's name in the log lines of the synchronisation.
const char* s_incomingNetworkLinksWord(SystemViewLinkType::Value linkType)
{
    return linkType == SystemViewLinkType::SPLIT ? "Splits" : "Mappings";
}


// The running record's output named @p outputName, or null.
IO* s_incomingNetworkRecordOutput(RunningAgentInfo* record, const QString& outputName)
{
    if (outputName.isEmpty())
        return nullptr;
    // The search goes through what the running agent defined, not through the outputs of the
    // instance, which may hold more. The first output with the name is returned; the pointer
    // belongs to the record's definition.
    for (IO* output : record->definitionAsReference().outputs()) {
        if (output != nullptr && output->name() == outputName)
            return output;
    }
    return nullptr;
}

} // namespace

void SystemDocumentHandler::updateAgentInstanceMappingsAndSplitsWithOrvMappings(const QString& agentUuid,
                                                                                const QJsonArray& mappings,
                                                                                const QJsonArray& splits)
{
    // Mappings and splits are handled one after the other, each with its own record field and its
    // own comparison with the view. An unknown agent is therefore reported twice, once for each
    // type.
    _updateAgentInstanceSplitsOrMappingWithOrvMappings(SystemViewLinkType::MAPPING, agentUuid, mappings);
    _updateAgentInstanceSplitsOrMappingWithOrvMappings(SystemViewLinkType::SPLIT, agentUuid, splits);
}

void SystemDocumentHandler::_updateAgentInstanceSplitsOrMappingWithOrvMappings(SystemViewLinkType::Value linkType,
                                                                               const QString& agentUuid,
                                                                               const QJsonArray& links)
{
    SystemView* systemView = currentSystemView();
    if (_document == nullptr || systemView == nullptr)
        return;
    if (linkType != SystemViewLinkType::MAPPING && linkType != SystemViewLinkType::SPLIT)
        return;
    const bool splits = (linkType == SystemViewLinkType::SPLIT);
    RunningAgentInfo* record = agentUuid.isEmpty() ? nullptr : systemView->getExistingRunningAgentInfo(agentUuid);
    if (record == nullptr && _agentsIgnoredByDesign.contains(agentUuid))
        return;
    if (record == nullptr) {
        qCritical() << s_incomingNetworkLinksWord(linkType) << "received from agent" << agentUuid
                    << "which is unknown to us (no definition received for this agent, yet)."
                    << (splits ? "The splits won't be saved." : "The mappings won't be saved.");
        return;
    }
    // The received array is stored before anything is drawn or compared, since the calls below
    // work from the record. It is set only when it differs, so a repeated report does not write
    // the same value again.
    if (splits) {
        if (record->splitsJson() != links)
            record->setsplitsJson(links);
    } else if (record->mappingsJson() != links) {
        record->setmappingsJson(links);
    }

    SystemViewClassInstance* instance = systemView->getClassInstanceFromAgentUuid(agentUuid);
    if (instance == nullptr || instance->classObject() == nullptr)
        return;

    // What the agent reports is drawn first, whatever the election says.
    _createMissingMappingsOrSplitsFromRunningAgent(linkType, record);

    // Tested before the election on purpose: the links of an agent of this class are taken as it
    // reports them even when this editor leads. Links that exist just in the view are removed
    // instead of being sent to it.
    if (instance->classObject()->fullyQualifiedName() == ReservedAgentAndToolFamilies::RECORDER_FQN) {
        qInfo() << ReservedAgentAndToolFamilies::RECORDER_FQN << "mappings are never overriden";
        _removeSystemOnlyMappingsOrSplits(linkType, instance, record);
    } else if (_electionResult == ElectionResult::LOST) {
        qInfo() << "We are FOLLOWER, we reset our mapping to match the one from the running agent";
        _removeSystemOnlyMappingsOrSplits(linkType, instance, record);
    } else if (s_incomingNetworkIsLeader(_electionResult)) {
        qInfo() << "We are LEADER, we impose our mappings and splits to the running agents";
        _imposeSystemMappingsOrSplitsToRunningAgent(linkType, instance, record);
    }
}

void SystemDocumentHandler::_createMissingMappingsOrSplitsFromRunningAgent(SystemViewLinkType::Value linkType,
                                                                           RunningAgentInfo* record)
{
    SystemView* systemView = currentSystemView();
    if (systemView == nullptr || record == nullptr)
        return;
    systemView->addMissingMappingsOrSplits(linkType, record);
}

void SystemDocumentHandler::_imposeSystemMappingsOrSplitsToRunningAgent(SystemViewLinkType::Value linkType,
                                                                        SystemViewClassInstance* instance,
                                                                        RunningAgentInfo* record)
{
    SystemView* systemView = currentSystemView();
    if (systemView == nullptr || instance == nullptr || record == nullptr || instance->classObject() == nullptr)
        return;
    // Changes nothing in the view: the links that the view has and the record lacks are sent out
    // as requests. The agent answers by its own report, which then comes back through
    // updateAgentInstanceMappingsAndSplitsWithOrvMappings.
    if (linkType == SystemViewLinkType::MAPPING) {
        for (SystemViewLink* link : systemView->getExtraMappings(instance, record)) {
            Q_EMIT mappingRequest(record, link->destinationIO()->name(), link->source()->name(),
                                  link->sourceIO()->name(), true);
        }
    } else if (linkType == SystemViewLinkType::SPLIT) {
        // A split is two links around a splitter. The feeding link runs from the output to the
        // splitter, the split link from the splitter to the input. The request names the real
        // ends, so the input comes from the second link, and the source agent and its output from
        // the first; the splitter itself is not mentioned.
        for (const auto& [feeding, split] : systemView->getExtraSplits(instance, record)) {
            if (feeding == nullptr || split == nullptr || split->destinationIO() == nullptr)
                continue;
            Q_EMIT splitRequest(record, split->destinationIO()->name(), feeding->source()->name(),
                                feeding->sourceIO()->name(), true);
        }
    }
}

void SystemDocumentHandler::_removeSystemOnlyMappingsOrSplits(SystemViewLinkType::Value linkType,
                                                              SystemViewClassInstance* instance,
                                                              RunningAgentInfo* record)
{
    SystemView* systemView = currentSystemView();
    if (systemView == nullptr || instance == nullptr || record == nullptr || instance->classObject() == nullptr)
        return;
    // Splits take another path because the thing to delete is the splitter instance, not a single
    // link.
    if (linkType == SystemViewLinkType::SPLIT) {
        _removeSystemOnlySplitters(instance, record);
        return;
    }
    if (linkType != SystemViewLinkType::MAPPING)
        return;
    const QList<SystemViewLink*> extra = systemView->getExtraMappings(instance, record);
    if (extra.isEmpty())
        return;
    // The agent has none of these links: deleting them must not ask it (or,
    // from a follower, the leader) to remove anything.
    _setLinkRequestsRelayed(false);
    // Every way through this loop has to reach the call below that turns relaying on again, hence
    // continue and not return for an incomplete link. Leaving early would keep later deletions by
    // the user from being passed on.
    for (SystemViewLink* link : extra) {
        if (link->source() == nullptr || link->sourceIO() == nullptr || link->destination() == nullptr
            || link->destinationIO() == nullptr)
            continue;
        qInfo().noquote() << "Remove extra mapping" << link->source()->name() + "." + link->sourceIO()->name()
                          << "=>" << link->destination()->name() + "." + link->destinationIO()->name();
        systemView->deleteLink(link);
    }
    _setLinkRequestsRelayed(true);
    // Set only after the early return for an empty list, so a report that already matches the view
    // neither marks the document as changed nor clears the undo stack.
    sethasNonUndoableChanges(true);
    UndoRedo::instance().clear();
}

void SystemDocumentHandler::_removeSystemOnlySplitters(SystemViewClassInstance* instance, RunningAgentInfo* record)
{
    SystemView* systemView = currentSystemView();
    const QList<std::pair<SystemViewLink*, SystemViewLink*>> extra = systemView->getExtraSplits(instance, record);
    if (extra.isEmpty())
        return;
    // One splitter may feed several inputs: it is deleted once.
    QList<QPointer<SystemViewBaseInstance>> splitters;
    // The splitter is the destination of the feeding link. If one splitter feeds inputs a and b
    // and the agent has neither, there are two pairs with the same destination, and the list ends
    // up with one entry.
    for (const auto& [feeding, split] : extra) {
        if (feeding == nullptr || split == nullptr || feeding->destination() == nullptr)
            continue;
        if (!splitters.contains(feeding->destination()))
            splitters.append(feeding->destination());
    }
    _setLinkRequestsRelayed(false);
    // QPointer turns null when its object is destroyed, so a splitter that disappeared as a
    // consequence of an earlier deletion in this loop is skipped instead of being deleted again.
    for (const QPointer<SystemViewBaseInstance>& splitter : std::as_const(splitters)) {
        if (splitter != nullptr)
            systemView->deleteInstance(splitter);
    }
    _setLinkRequestsRelayed(true);
    sethasNonUndoableChanges(true);
    UndoRedo::instance().clear();
}

void SystemDocumentHandler::setelectionResult(ElectionResult::Value value)
{
    // An unchanged result ends here, so the links are not synchronised again and no signal is
    // sent.
    if (_electionResult == value)
        return;
    _electionResult = value;
    SystemView* systemView = currentSystemView();
    // NONE is stored and signalled but touches no links, as there is then neither a leader nor a
    // follower. The other values bring the agents already running into line at once, without
    // waiting for their next report.
    if (systemView != nullptr && value != ElectionResult::NONE) {
        // The agent instances with running agents, looked up again before
        // each step: removing links may delete splitters, never agents.
        QList<QPointer<SystemViewClassInstance>> instances;
        for (SystemViewClassInstance* instance : systemView->getAllClassInstances()) {
            if (instance != nullptr && instance->isAgent() && instance->numberOfRunningInstances() > 0)
                instances.append(instance);
        }
        for (const QPointer<SystemViewClassInstance>& instance : std::as_const(instances)) {
            if (instance == nullptr)
                continue;
            // A copy, so the loop does not depend on the instance's own list while links are being
            // deleted. The instance is tested again in each round through its QPointer, which has
            // to be done before it is passed on.
            const QList<RunningAgentInfo*> records = instance->getAllRunningAgentInfo();
            for (RunningAgentInfo* record : records) {
                if (instance == nullptr || record == nullptr)
                    break;
                if (s_incomingNetworkIsLeader(value)) {
                    _imposeSystemMappingsOrSplitsToRunningAgent(SystemViewLinkType::MAPPING, instance, record);
                    _imposeSystemMappingsOrSplitsToRunningAgent(SystemViewLinkType::SPLIT, instance, record);
                } else {
                    // The agent's links are added before the extra ones are removed, the same
                    // order as for a received report. At the end the view holds what the record
                    // holds, for mappings and then for splits.
                    systemView->addMissingMappingsOrSplits(SystemViewLinkType::MAPPING, record);
                    systemView->addMissingMappingsOrSplits(SystemViewLinkType::SPLIT, record);
                    _removeSystemOnlyMappingsOrSplits(SystemViewLinkType::MAPPING, instance, record);
                    _removeSystemOnlySplitters(instance, record);
                }
            }
        }
    }
    // Emitted last, when the stored result and the links agree, so that a receiver reading the
    // document sees the state after the change.
    Q_EMIT electionResultChanged();
}

void SystemDocumentHandler::_onelectionResultDestroyed() {}

//
// Requests relayed by other editors
//

namespace {

/// The ends of a mapping or split that another editor asks to delete: the agent's input, and the output named by
/// agent and output names (each null when not found).
struct IncomingNetworkRelayedEnds
{
    SystemViewClassInstance* instance = nullptr;
    SystemViewBaseIO* input = nullptr;
    SystemViewClassInstance* source = nullptr;
    SystemViewBaseIO* output = nullptr;
};

IncomingNetworkRelayedEnds s_incomingNetworkRelayedEnds(SystemView* systemView, const QString& agentUuid,
                                                        const QString& inputName, const QString& outputAgentName,
                                                        const QString& outputName)
{
    // The result may be partly filled, and callers must test input and output before use. An
    // unknown agent leaves all four null; a known agent with an unknown source has an instance and
    // perhaps an input, but no source and no output. The warning uses the instance to tell these
    // cases apart.
    IncomingNetworkRelayedEnds ends;
    ends.instance = systemView->getClassInstanceFromAgentUuid(agentUuid);
    if (ends.instance == nullptr)
        return ends;
    ends.input = ends.instance->getIO(SystemViewIOSubType::INPUT, inputName, false);
    ends.source = systemView->getAgentByName(outputAgentName);
    if (ends.source != nullptr)
        ends.output = ends.source->getIO(SystemViewIOSubType::OUTPUT, outputName, false);
    return ends;
}

void s_incomingNetworkWarnRelayedDeletion(const char* what, const QString& agentUuid, const QString& outputAgentName,
                                          const QString& outputName, const SystemViewClassInstance* instance,
                                          const QString& inputName)
{
    qWarning().noquote() << QStringLiteral("Could not find %1 for deletion from external Tarnel:").arg(QLatin1String(what));
    // Without an instance there is no name to print for the input side, so the message stops at
    // the uuid. Otherwise both ends are named as asked for, even if one of them was not found.
    if (instance == nullptr) {
        qWarning() << "Agent" << agentUuid << "unknown";
        return;
    }
    qWarning() << "Agent" << agentUuid;
    qWarning().noquote() << outputAgentName + "." + outputName << "<==" << instance->name() + "." + inputName;
}

/// The running agent another editor names in a relayed request, or null (with a warning).
RunningAgentInfo* s_incomingNetworkRelayedRecord(SystemView* systemView, const QString& agentUuid)
{
    // Accepts a null view and an empty uuid, so the mute requests can pass the current view
    // untested. Unlike the agents' own reports, a request for an agent ignored by design is warned
    // about too.
    RunningAgentInfo* record =
        (systemView != nullptr && !agentUuid.isEmpty()) ? systemView->getExistingRunningAgentInfo(agentUuid) : nullptr;
    if (record == nullptr)
        qWarning() << "Agent instance with uuid " << agentUuid << " doesn't exist";
    return record;
}

} // namespace

void SystemDocumentHandler::deleteMappingFromExternalTarnel(const QString& agentUuid, const QString& inputName,
                                                            const QString& outputAgentName,
                                                            const QString& outputName)
{
    // Only a won election makes this editor act for others. NO_ANSWER is not enough here, although
    // it counts as leading for imposed links: a relayed request implies that another editor is
    // there.
    if (_electionResult != ElectionResult::WON)
        return;
    SystemView* systemView = currentSystemView();
    if (systemView == nullptr)
        return;
    const IncomingNetworkRelayedEnds ends =
        s_incomingNetworkRelayedEnds(systemView, agentUuid, inputName, outputAgentName, outputName);
    SystemViewLink* link = nullptr;
    if (ends.input != nullptr && ends.output != nullptr) {
        // The lookup depends on the order of the ends, so a link stored with the input as its
        // source would be missed by the first call. The second tries the same two ends the other
        // way round.
        link = systemView->getLink(ends.source, ends.output, ends.instance, ends.input);
        if (link == nullptr)
            link = systemView->getLink(ends.instance, ends.input, ends.source, ends.output);
    }
    if (link == nullptr) {
        s_incomingNetworkWarnRelayedDeletion("mapping", agentUuid, outputAgentName, outputName, ends.instance,
                                             inputName);
        return;
    }
    // Deleted like any link of the view: the removal goes to the agent.
    systemView->deleteLink(link);
    sethasNonUndoableChanges(true);
    UndoRedo::instance().clear();
}

void SystemDocumentHandler::deleteSplitFromExternalTarnel(const QString& agentUuid, const QString& inputName,
                                                          const QString& outputAgentName, const QString& outputName)
{
    if (_electionResult != ElectionResult::WON)
        return;
    SystemView* systemView = currentSystemView();
    if (systemView == nullptr)
        return;
    const IncomingNetworkRelayedEnds ends =
        s_incomingNetworkRelayedEnds(systemView, agentUuid, inputName, outputAgentName, outputName);
    // The splitter is looked up from the output, but the input must exist as well: a request
    // naming an unknown input deletes nothing and ends in the warning.
    SystemViewToolInstance* splitter = (ends.input != nullptr && ends.output != nullptr)
                                           ? systemView->getSplitterFromSourceIO(ends.output)
                                           : nullptr;
    if (splitter == nullptr) {
        s_incomingNetworkWarnRelayedDeletion("split", agentUuid, outputAgentName, outputName, ends.instance,
                                             inputName);
        return;
    }
    systemView->deleteInstance(splitter);
    sethasNonUndoableChanges(true);
    UndoRedo::instance().clear();
}

void SystemDocumentHandler::muteAgentFromExternalTarnel(const QString& agentUuid, bool isMuted)
{
    // Dropped only when the election was lost, unlike the deletions above, which ask for a won
    // one. The request goes to the running agent's flag and the document's links are not touched.
    if (_electionResult == ElectionResult::LOST)
        return;
    RunningAgentInfo* record = s_incomingNetworkRelayedRecord(currentSystemView(), agentUuid);
    if (record == nullptr)
        return;
    qInfo() << "As LEADER, applying mute request (isMuted =" << isMuted << ") for agent" << agentUuid
            << "received on the election channel";
    updateAgentIsMutedFlag(record, isMuted);
}

void SystemDocumentHandler::muteAgentOutputFromExternalTarnel(const QString& agentUuid, const QString& outputName,
                                                              bool isMuted)
{
    if (_electionResult == ElectionResult::LOST)
        return;
    RunningAgentInfo* record = s_incomingNetworkRelayedRecord(currentSystemView(), agentUuid);
    if (record == nullptr)
        return;
    qInfo() << "As LEADER, applying mute output request (isMuted =" << isMuted << ") for agent" << agentUuid
            << " and output" << outputName << "received on the election channel";
    // The output is searched in the record's definition, as the flag concerns what the running
    // agent really has. A name unknown there ends in a warning and no flag is changed.
    IO* output = s_incomingNetworkRecordOutput(record, outputName);
    if (output == nullptr) {
        qWarning() << agentUuid << " output " << outputName << " doesn't exist";
        return;
    }
    updateOutputIsMutedFlag(record, output, isMuted);
}

//
// Split activity
//

void SystemDocumentHandler::splitWorkEmitted(const QString& message)
{
    // Built once and kept, as it is static. For A(u1).out to B(u2).in the captures are A, u1, out,
    // B, u2, in; numbers 1, 3, 4 and 6 are used and the text in parentheses is ignored. The first
    // group is greedy, so an agent named A(x) in A(x)(u1).out keeps its own parentheses.
    static const QRegularExpression format(
        QStringLiteral("^(.+)[\\(](.+)[\\)][\\.](.+) to (.+)[\\(](.+)[\\)][\\.](.+)$"));
    const QRegularExpressionMatch match = format.match(message);
    if (!match.hasMatch()) {
        qCritical() << "Received message has bad format" << message;
        return;
    }
    SystemView* systemView = currentSystemView();
    if (systemView == nullptr)
        return;
    // The parenthesis opened here is closed by each warning below, which adds its own reason, so
    // the complete message received stands in every one of them.
    const QString prefix = QStringLiteral("Can not handle splitWorkEmitted message (") + message;
    const QString outputAgentName = match.captured(1);
    const QString outputName = match.captured(3);
    const QString inputAgentName = match.captured(4);
    const QString inputName = match.captured(6);

    SystemViewClassInstance* outputAgent = systemView->getAgentByName(outputAgentName);
    if (outputAgent == nullptr) {
        qWarning().noquote() << prefix + "): no agent named" << outputAgentName;
        return;
    }
    SystemViewBaseIO* output = outputAgent->getIO(SystemViewIOSubType::OUTPUT, outputName, false);
    if (output == nullptr) {
        qWarning().noquote() << prefix + "): agent" << outputAgentName << "does not have an output named"
                             << outputName;
        return;
    }
    // The way from message to link goes output, splitter, input: the output leads to its splitter,
    // and the splitter with the input leads to the link. Each step needs the one before it, so the
    // first that fails is the one reported.
    SystemViewToolInstance* splitter = systemView->getSplitterFromSourceIO(output);
    if (splitter == nullptr) {
        qWarning().noquote() << prefix + "): no splitter associated to output" << outputName << "of agent"
                             << outputAgentName;
        return;
    }
    SystemViewClassInstance* inputAgent = systemView->getAgentByName(inputAgentName);
    // An unknown input agent and an unknown input on a known agent end in the same warning, since
    // both leave the input null.
    SystemViewBaseIO* input =
        inputAgent != nullptr ? inputAgent->getIO(SystemViewIOSubType::INPUT, inputName, false) : nullptr;
    if (input == nullptr) {
        qWarning().noquote() << prefix + "): agent" << inputAgentName << "does not have an input named" << inputName;
        return;
    }
    // This is the link from the splitter to the input that received the work, not the one feeding
    // the splitter. When a splitter serves inputs a and b, a message for b lights up the link to b
    // alone. The document is not changed by it.
    SystemViewLink* link = systemView->getDestinationLinkOfSplitter(splitter, input);
    if (link == nullptr) {
        qWarning().noquote() << prefix + "): no split found";
        return;
    }
    link->forceHighlight();
}
