// Running and encountered agents of class instances: records, groups by host,
// turning on and off, mute state and presence of IOs in running agents.

#include "systemviewclassinstance.h"

#include <QDebug>

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/tarnelutils.h>


// Running agents ------------------------------------------------------------------

ZqCustomItemListModel<RunningAgentInfo>& SystemViewClassInstance::runningAgentsInfoAsReference()
{
    // The callback given to model() sets up the model this accessor hands out. Code that appends
    // goes through here so that the countChanged connection is in place before the first record
    // arrives, while code that just reads or removes uses _runningAgentsInfo directly.
    return _runningAgentsInfo.model([this](ZqCustomItemListModel<RunningAgentInfo>& model) {
        // One connection for what follows a change of the running records, made before anyone else can
        // connect: the instance's own consequences of agentIsRunningChanged come before the signal
        // reaches anyone else.
        connect(&model, &AbstractZqCustomItemListModel::countChanged, this, [this]() {
            Q_EMIT numberOfRunningInstancesChanged();
            Q_EMIT canHaveInstancesChanged();
            _notifyAncestorIsRunningAgent();
            _notifySubscribedGroupOfRunningAgents(this);
            Q_EMIT agentIsRunningChanged();
        });
    });
}


// Computed from the records at each call, with no stored flag. The places that add or delete a
// conflicting record therefore have to emit hasConflictingAgentsChanged() themselves, once the
// list has changed.
bool SystemViewClassInstance::hasConflictingAgents() const
{
    return std::any_of(_runningAgentsInfo.begin(), _runningAgentsInfo.end(), [](const RunningAgentInfo* agentInfo) {
        return (agentInfo != nullptr) && agentInfo->isConflictingAgentInfo();
    });
}


// Shared tail of both create methods. The definition has to be loaded before the record is
// registered, because registering looks up IOs in that definition to mark which ones are present
// in a running agent. runningAgentInfoCreated() comes last, so its listeners get a record that is
// filled in and already listed.
void SystemViewClassInstance::_initRunningAgentInfo(RunningAgentInfo* agentInfo, const QJsonObject& definitionJson,
                                                    bool isAttachedToTarnel)
{
    agentInfo->setisAttachedToTarnel(isAttachedToTarnel);
    agentInfo->loadDefinitionFromJson(definitionJson);
    _registerRunningAgentInfo(agentInfo);
    Q_EMIT runningAgentInfoCreated(agentInfo);
}


RunningAgentInfo* SystemViewClassInstance::createRunningAgentInfo(Peer* peer, Host* host, const QString& agentUuid,
                                                                  const QString& agentName,
                                                                  const QJsonObject& definitionJson,
                                                                  bool isAttachedToTarnel)
{
    auto* agentInfo = new RunningAgentInfo(peer, host, agentUuid, agentName, this);
    _initRunningAgentInfo(agentInfo, definitionJson, isAttachedToTarnel);
    return agentInfo;
}


// Variant for an agent whose definition comes with a class of its own. The ownsAgentClass flag is
// stored on the record next to the class pointer, which must not be null.
RunningAgentInfo* SystemViewClassInstance::createConflictingRunningAgentInfo(
    Peer* peer, Host* host, const QString& agentUuid, const QString& agentName, const QJsonObject& definitionJson,
    bool isAttachedToTarnel, Class* agentClass, bool ownsAgentClass)
{
    assert(agentClass != nullptr && "agentClass");
    auto* agentInfo = new ConflictingRunningAgentInfo(peer, host, agentUuid, agentName, this);
    // The conflict flag and the class are set before the shared initialisation, since that emits
    // runningAgentInfoCreated() and a listener may already ask hasConflictingAgents().
    agentInfo->setisConflictingAgentInfo(true);
    agentInfo->setagentClass(agentClass);
    agentInfo->setownsAgentClass(ownsAgentClass);
    _initRunningAgentInfo(agentInfo, definitionJson, isAttachedToTarnel);
    Q_EMIT hasConflictingAgentsChanged();
    return agentInfo;
}


// Takes in a record that was built elsewhere. Its definition must already be loaded, as nothing
// here loads it. From this call on the record belongs to this instance, and
// deleteRunningAgentInfo() destroys it.
void SystemViewClassInstance::addRunningAgentInfo(RunningAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    // A QObject parent deletes its children, so a record left with another parent could vanish
    // while this instance still lists it.
    if (agentInfo->parent() != this)
        agentInfo->setParent(this);
    _registerRunningAgentInfo(agentInfo);
    Q_EMIT runningAgentInfoCreated(agentInfo);
    if (agentInfo->isConflictingAgentInfo())
        Q_EMIT hasConflictingAgentsChanged();
}


// Common entry for created and adopted records. It does not check for duplicates, so registering
// the same record twice would list it twice and raise the class's running count twice.
void SystemViewClassInstance::_registerRunningAgentInfo(RunningAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    _followConflictRequests();
    // A running agent hears of each value type change of the instance's outputs (outputValueTypeChanged()):
    // they are all made from now on.
    _makePendingClassIOs(IOType::OUTPUT);
    runningAgentsInfoAsReference().append(agentInfo);
    // Paired with the decrement in deleteRunningAgentInfo(): one step up for each record
    // registered, one step down for each record deleted. Without a class there is nothing to
    // count.
    if (_classObject != nullptr)
        _classObject->incrementRunningClassInstances();
    connect(agentInfo, &RunningAgentInfo::isMutedChanged, this, &SystemViewClassInstance::_updateIsMuted);
    connect(agentInfo, &RunningAgentInfo::outputIsMutedChanged, this,
            &SystemViewClassInstance::_updateAgentOutputIsMutedFromInstances);
    // The connections above report later changes only, so the state the new agent brings with it
    // has to be worked in here. For example, an unmuted agent joining two muted ones turns the
    // instance's muted state from true to false.
    _updateIsMuted();
    _updateIOsAreInRunningInstance();
    Q_EMIT canBeLaunchedChanged();
}


// Undoes the registration and destroys the record, so the caller's pointer is invalid afterwards.
// A record that this instance does not list is left alone and is not deleted.
void SystemViewClassInstance::deleteRunningAgentInfo(RunningAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    if (!_runningAgentsInfo.contains(agentInfo))
        return;
    clearConflictsForAgent(agentInfo->agentUuid());
    // Disconnected first, so that a mute change of the departing record no longer triggers a
    // recalculation here.
    disconnect(agentInfo, &RunningAgentInfo::isMutedChanged, this, &SystemViewClassInstance::_updateIsMuted);
    disconnect(agentInfo, &RunningAgentInfo::outputIsMutedChanged, this,
               &SystemViewClassInstance::_updateAgentOutputIsMutedFromInstances);
    _runningAgentsInfo.remove(agentInfo);
    // Without class (destroyed while the agent ran) there is no count left to give back.
    if (_classObject != nullptr)
        _classObject->decrementRunningClassInstances();
    // Recalculates only where the removal can alter the result. With A unmuted and B muted the
    // instance is unmuted: removing A matches its state and turns it muted, whereas removing B is
    // skipped because A still holds it at unmuted. The first test covers the last record leaving a
    // muted instance, which must go back to unmuted.
    if ((_runningAgentsInfo.isEmpty() && _isMuted) || (_isMuted == agentInfo->isMuted())) {
        _updateIsMuted();
        // Output states are kept on the class IOs, so they are recalculated one by one. The name
        // of the class IO is preferred to that of the view IO, as it is the one used to search the
        // agents' definitions.
        for (SystemViewIO* output : classIOs(IOType::OUTPUT)) {
            if (output != nullptr)
                _updateAgentOutputIsMutedFromInstances((output->io() != nullptr) ? output->io()->name()
                                                                                  : output->name());
        }
    }
    // Listeners get a pointer that is still valid but no longer listed. A slot called directly
    // must not delete the record, because it is read again below and deleted at the end.
    Q_EMIT runningAgentInfoRemoved(agentInfo);
    if (agentInfo->isConflictingAgentInfo())
        Q_EMIT hasConflictingAgentsChanged();
    _updateIOsAreInRunningInstance();
    delete agentInfo;
}


// Compares without regard to case, so "ab12" finds an agent recorded as "AB12". Returns null for
// an empty or unknown uuid; the record stays owned by the instance.
RunningAgentInfo* SystemViewClassInstance::getRunningAgentInfo(const QString& agentUuid) const
{
    if (agentUuid.isEmpty())
        return nullptr;
    for (RunningAgentInfo* agentInfo : _runningAgentsInfo) {
        if ((agentInfo != nullptr) && (agentInfo->agentUuid().compare(agentUuid, Qt::CaseInsensitive) == 0))
            return agentInfo;
    }
    return nullptr;
}


// The first running agent, in list order, that has the IO decides. If a later agent declares the
// same IO with another type, that type is not reported. No value means that the name is empty or
// that no running agent has such an IO.
std::optional<IOValueType::Value> SystemViewClassInstance::getRunningAgentIOValueType(IOType::Value type,
                                                                                       const QString& name) const
{
    if (name.isEmpty())
        return std::nullopt;
    for (RunningAgentInfo* agentInfo : _runningAgentsInfo) {
        if (agentInfo == nullptr)
            continue;
        if (IO* io = agentInfo->definitionAsReference().getIO(type, name))
            return io->valueType();
    }
    return std::nullopt;
}


// Mute state and presence of IOs ----------------------------------------------------

void SystemViewClassInstance::setisMuted(bool value)
{
    if (_isMuted == value)
        return;
    _isMuted = value;
    Q_EMIT isMutedChanged();
}


void SystemViewClassInstance::_updateIsMuted()
{
    // std::all_of() is true for an empty range, hence the separate test: an instance with no
    // running agent counts as unmuted. With two agents, both muted gives true and one muted gives
    // false. A null entry also gives false.
    const bool muted =
        !_runningAgentsInfo.isEmpty()
        && std::all_of(_runningAgentsInfo.begin(), _runningAgentsInfo.end(),
                       [](const RunningAgentInfo* agentInfo) { return (agentInfo != nullptr) && agentInfo->isMuted(); });
    setisMuted(muted);
}


// Mutes the class output when no running agent still has it unmuted. Runs when an agent reports a
// change for that output name and again when a record is deleted.
void SystemViewClassInstance::_updateAgentOutputIsMutedFromInstances(const QString& outputName)
{
    if (outputName.isEmpty()) {
        qWarning() << "Output name is empty";
        return;
    }
    auto* output = qobject_cast<SystemViewIO*>(getIO(SystemViewIOSubType::OUTPUT, outputName, false));
    if (output == nullptr) {
        qWarning() << "Output" << outputName << "is unknown for" << name();
        return;
    }
    IO* classIO = output->io();
    // A view output may exist without a class IO behind it, and then there is nowhere to store the
    // state.
    if (classIO == nullptr)
        return;
    bool muted = !_runningAgentsInfo.isEmpty();
    for (RunningAgentInfo* agentInfo : _runningAgentsInfo.toList()) {
        if (agentInfo == nullptr) {
            muted = false;
            break;
        }
        IO* agentOutput = agentInfo->definitionAsReference().getOutput(outputName);
        // An agent that lacks this output has no say. If A has it muted and B does not have it at
        // all, the result is muted; one agent with it unmuted is enough to end the search with
        // false.
        if ((agentOutput != nullptr) && !agentOutput->isMuted()) {
            muted = false;
            break;
        }
    }
    classIO->setisMuted(muted);
}


void SystemViewClassInstance::_updateIOIsInRunningInstance(SystemViewIO* viewIO)
{
    assert(viewIO != nullptr && "viewIO");
    if (_runningAgentsInfo.isEmpty()) {
        viewIO->setisInRunningInstance(false);
        return;
    }
    const QString ioName = (viewIO->io() != nullptr) ? viewIO->io()->name() : viewIO->name();
    // IOs are looked up in the agents' definitions as plain inputs or outputs, so every type other
    // than INPUT is searched for among the outputs.
    const IOType::Value kind = (viewIO->type() == IOType::INPUT) ? IOType::INPUT : IOType::OUTPUT;
    viewIO->setisInRunningInstance(_runningAgentsHaveIO(kind, ioName));
}


// One agent with an IO of that kind and name is enough, in contrast to the mute state, which
// depends on all of them.
bool SystemViewClassInstance::_runningAgentsHaveIO(IOType::Value kind, const QString& name) const
{
    return std::any_of(_runningAgentsInfo.begin(), _runningAgentsInfo.end(), [&name, kind](RunningAgentInfo* agentInfo) {
        return (agentInfo != nullptr) && (agentInfo->definitionAsReference().getIO(kind, name) != nullptr);
    });
}


void SystemViewClassInstance::_updateIOsAreInRunningInstance()
{
    // The class IOs made so far: one made later is brought up to date as it is made.
    for (const QList<SystemViewIO*>* list :
         {&_inputs.toList(), &_outputs.toList(), &_agentInputs.toList(), &_agentOutputs.toList()}) {
        // The loop walks the instance's own lists through pointers, not copies, so nothing reached
        // from it may add to or remove from these lists.
        for (SystemViewIO* io : *list) {
            if (io != nullptr)
                _updateIOIsInRunningInstance(io);
        }
    }
}


// Encountered agents --------------------------------------------------------------

QString SystemViewClassInstance::_keyByIpAndHost(const QString& ipAddress, const QString& hostName)
{
    // The two-argument form of arg() fills both places in one pass, so a "%1" or "%2" inside the
    // first text is not itself replaced by the second.
    return QStringLiteral("%1-%2").arg(ipAddress, hostName);
}


// Makes a group with a known host visible: in the model for display and in the hash for lookup by
// host. The host must be set beforehand because it is the hash key. Groups that were pending come
// through here too, once their host is resolved.
void SystemViewClassInstance::_registerEncounteredAgentsOnHost(EncounteredAgentsOnHost* group)
{
    assert(group != nullptr && "group");
    assert(group->host() != nullptr && "host");
    connect(group, &EncounteredAgentsOnHost::canBeLaunchedChanged, this,
            &SystemViewClassInstance::canBeLaunchedChanged);
    allEncounteredAgentsOnHostAsReference().append(group);
    _encounteredAgentsOnHostByHost.insert(group->host(), group);
    Q_EMIT canBeLaunchedChanged();
}


EncounteredAgentsOnHost* SystemViewClassInstance::getOrCreateEncounteredAgentsOnHost(Host* host)
{
    assert(host != nullptr && "host");
    if (EncounteredAgentsOnHost* group = _encounteredAgentsOnHostByHost.value(host))
        return group;
    auto* group = new EncounteredAgentsOnHost(host, this);
    _registerEncounteredAgentsOnHost(group);
    return group;
}


// For use while only the address and name of a host are known. The group waits in the pending
// hash, outside the model and the hash by host, and no signal is emitted until
// updateEncounteredAgentsOnHostBackrefs() registers it. Asking again with the same pair returns
// the same group.
EncounteredAgentsOnHost* SystemViewClassInstance::getOrCreateEncounteredAgentsOnHost(const QString& ipAddress,
                                                                                     const QString& hostName)
{
    const QString key = _keyByIpAndHost(ipAddress, hostName);
    if (EncounteredAgentsOnHost* group = _pendingEncounteredAgentsOnHost.value(key))
        return group;
    auto* group = new EncounteredAgentsOnHost(ipAddress, hostName, this);
    _pendingEncounteredAgentsOnHost.insert(key, group);
    // QHash has no defined iteration order. The separate key list keeps the order of creation, so
    // that groups are later registered in that order.
    _pendingEncounteredAgentsOnHostKeys.append(key);
    return group;
}


EncounteredAgentsOnHost* SystemViewClassInstance::getOrCreateEncounteredAgentsOnHostAttachedToTarnel()
{
    if (_encounteredAgentsOnHostAttachedToTarnel != nullptr)
        return _encounteredAgentsOnHostAttachedToTarnel;
    qDebug() << "Creating new encounteredAgentsOnHost attached to tarnel";
    // The cast gives the null argument the type Host*, for the choice of constructor. The host is
    // filled in later by updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(). Until then the
    // member pointer, not the hash, is how this group is found.
    auto* group = new EncounteredAgentsOnHost(static_cast<Host*>(nullptr), this);
    group->setisAttachedToTarnel(true);
    _encounteredAgentsOnHostAttachedToTarnel = group;
    allEncounteredAgentsOnHostAsReference().append(group);
    return group;
}


// Searches the hash only. Pending groups and the group attached to tarnel are not found this way,
// even if the latter already has this host.
EncounteredAgentsOnHost* SystemViewClassInstance::getExistingEncounteredAgentsOnHost(Host* host) const
{
    if (host == nullptr)
        return nullptr;
    return _encounteredAgentsOnHostByHost.value(host);
}


// Does not look for an existing record with the same command line;
// getOrCreateEncounteredAgentInfo() does that before coming here. The group makes the record, and
// this instance announces it.
EncounteredAgentInfo* SystemViewClassInstance::createEncounteredAgentInfo(EncounteredAgentsOnHost* group,
                                                                          const QString& commandLine)
{
    assert(group != nullptr && "group");
    assert(!commandLine.isEmpty() && "commandLine");
    EncounteredAgentInfo* agentInfo = group->createEncounteredAgentInfo(commandLine);
    Q_EMIT encounteredAgentInfoCreated(group, agentInfo);
    return agentInfo;
}


EncounteredAgentInfo* SystemViewClassInstance::getOrCreateEncounteredAgentInfo(EncounteredAgentsOnHost* group,
                                                                               const QString& commandLine)
{
    assert(group != nullptr && "group");
    if (EncounteredAgentInfo* existing = group->getExistingEncounteredAgentInfo(commandLine)) {
        // The log gets the masked form of the command line, not the raw text. The host can be null
        // here, as it is for a group whose host is not resolved yet.
        qWarning() << "Command line" << TarnelUtils::maskedCommandLine(commandLine) << "already exists for host"
                   << ((group->host() != nullptr) ? group->host()->hostName() : QStringLiteral("null"));
        return existing;
    }
    return createEncounteredAgentInfo(group, commandLine);
}


// Here the uuid identifies the record, not the command line. Two agents with the same command line
// but different uuids are not merged, and an existing record is returned as it is, without
// comparing its command line.
EncounteredAgentInfo* SystemViewClassInstance::_getOrCreateEncounteredAgentInfo(EncounteredAgentsOnHost* group,
                                                                                const QString& agentUuid,
                                                                                const QString& commandLine)
{
    assert(group != nullptr && "group");
    assert(!agentUuid.isEmpty() && "agentUuid");
    assert(!commandLine.isEmpty() && "commandLine");
    if (EncounteredAgentInfo* existing = group->getExistingEncounteredAgentInfoFromUuid(agentUuid))
        return existing;
    EncounteredAgentInfo* agentInfo = group->createEncounteredAgentInfo(commandLine, agentUuid);
    Q_EMIT encounteredAgentInfoCreated(group, agentInfo);
    return agentInfo;
}


// Clears the group out of the model, the hash and the member pointer before canBeLaunchedChanged()
// is emitted, so listeners that recalculate no longer count it. The group is destroyed last, and
// its pointer must not be used after the call.
void SystemViewClassInstance::deleteEncounteredAgentsOnHost(EncounteredAgentsOnHost* group)
{
    assert(group != nullptr && "group");
    disconnect(group, &EncounteredAgentsOnHost::canBeLaunchedChanged, this,
               &SystemViewClassInstance::canBeLaunchedChanged);
    _allEncounteredAgentsOnHost.remove(group);
    if (group->host() != nullptr)
        _encounteredAgentsOnHostByHost.remove(group->host());
    if (group == _encounteredAgentsOnHostAttachedToTarnel)
        _encounteredAgentsOnHostAttachedToTarnel = nullptr;
    Q_EMIT canBeLaunchedChanged();
    delete group;
}


void SystemViewClassInstance::deleteEncounteredAgentsOnHost(Host* host)
{
    assert(host != nullptr && "host");
    if (EncounteredAgentsOnHost* group = _encounteredAgentsOnHostByHost.value(host))
        deleteEncounteredAgentsOnHost(group);
}


// Does nothing, and emits nothing, when there is no such group. Otherwise both signals come after
// the pointer is reset, so a listener that asks for the group again gets a new one.
void SystemViewClassInstance::deleteEncounteredAgentsOnHostAttachedToTarnel()
{
    if (_encounteredAgentsOnHostAttachedToTarnel == nullptr)
        return;
    EncounteredAgentsOnHost* group = _encounteredAgentsOnHostAttachedToTarnel;
    _allEncounteredAgentsOnHost.remove(group);
    // Its host, once re-attached, is the document's own: the hash never holds it.
    delete group;
    _encounteredAgentsOnHostAttachedToTarnel = nullptr;
    Q_EMIT canBeLaunchedChanged();
    Q_EMIT encounteredAgentsOnHostAttachedToTarnelDeleted();
}


// Reduces the groups in the hash to one command line on one host. With groups on hosts A (records
// "x" and "y") and B, keeping "x" on A deletes B and then "y". Keeping an unknown "z" on A deletes
// B, both records of A and finally the empty group A. The group attached to tarnel is not in the
// hash and is not touched.
void SystemViewClassInstance::keepOnlyThisEncounteredInfo(Host* host, const QString& commandLine)
{
    // values() returns a separate list, which the loop needs because deleting a group removes its
    // entry from the hash.
    const QList<EncounteredAgentsOnHost*> groups = _encounteredAgentsOnHostByHost.values();
    for (EncounteredAgentsOnHost* group : groups) {
        if ((group != nullptr) && (group->host() != host))
            deleteEncounteredAgentsOnHost(group);
    }
    EncounteredAgentsOnHost* kept = getExistingEncounteredAgentsOnHost(host);
    if (kept == nullptr)
        return;
    // Copied for the same reason: deleting records changes the model that they are listed in.
    const QList<EncounteredAgentInfo*> records = kept->encounteredAgentsInfoAsReference().toList();
    for (EncounteredAgentInfo* agentInfo : records) {
        if ((agentInfo != nullptr) && (agentInfo->commandLine() != commandLine))
            kept->deleteEncounteredAgentInfo(agentInfo);
    }
    if (kept->encounteredAgentsInfoAsReference().isEmpty())
        deleteEncounteredAgentsOnHost(kept);
}


// Second step for groups made from an address and a host name: each one gets its host from the
// document and is then registered. Afterwards the pending containers are emptied, so a second call
// does not register the same groups again.
void SystemViewClassInstance::updateEncounteredAgentsOnHostBackrefs(SystemDocument* document)
{
    assert(document != nullptr && "document");
    for (const QString& key : std::as_const(_pendingEncounteredAgentsOnHostKeys)) {
        EncounteredAgentsOnHost* group = _pendingEncounteredAgentsOnHost.value(key);
        // Must come before the registration, which uses the resolved host as the hash key.
        group->updateBackrefs(document);
        assert(group->host() != nullptr && "host");
        _registerEncounteredAgentsOnHost(group);
    }
    updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(document);
    _pendingEncounteredAgentsOnHost.clear();
    _pendingEncounteredAgentsOnHost.squeeze();
    _pendingEncounteredAgentsOnHostKeys.clear();
}


void SystemViewClassInstance::updateEncounteredAgentsOnHostAttachedToTarnelBackrefs(SystemDocument* document)
{
    assert(document != nullptr && "document");
    // Requested before the early return, so getOrCreateTarnelHost() is called on the document even
    // when this instance has no group attached to tarnel.
    Host* tarnelHost = document->getOrCreateTarnelHost();
    EncounteredAgentsOnHost* group = _encounteredAgentsOnHostAttachedToTarnel;
    if ((group == nullptr) || (group->host() == tarnelHost))
        return;
    qDebug().noquote() << "Update host of encounteredAgentsOnHost attached to tarnel (backrefs) :"
                       << ((tarnelHost != nullptr)
                               ? QStringLiteral("%1 / %2").arg(tarnelHost->hostName(), tarnelHost->ipAddress())
                               : QStringLiteral("null"))
                       << "for instance" << name();
    group->sethost(tarnelHost);
}


void SystemViewClassInstance::updateHostOfEncounteredAgentsOnHost(EncounteredAgentsOnHost* group, Host* host)
{
    assert(group != nullptr && "group");
    assert(host != nullptr && "host");
    assert(group->host() != nullptr && "group->host()");
    assert(group->host() != host && "same host");
    // The old entry has to go while the group still returns its old host. After sethost() that key
    // could no longer be read from the group, and the hash would keep an entry under the former
    // host.
    _encounteredAgentsOnHostByHost.remove(group->host());
    _encounteredAgentsOnHostByHost.insert(host, group);
    group->sethost(host);
}


// Turning on and off --------------------------------------------------------------

void SystemViewClassInstance::startAllEncounteredAgentInfos()
{
    for (EncounteredAgentsOnHost* group : std::as_const(_allEncounteredAgentsOnHost)) {
        if (group == nullptr)
            continue;
        for (EncounteredAgentInfo* agentInfo : group->encounteredAgentsInfoAsReference()) {
            assert(agentInfo != nullptr && "agentInfo");
            requestAgentStart(agentInfo);
        }
    }
}


// Emits the request on the registered view first, if there is one, and then on the instance.
// Nothing is started here: the work is left to whoever is connected to these signals.
void SystemViewClassInstance::requestAgentStart(EncounteredAgentInfo* agentInfo)
{
    if (_registeredView != nullptr)
        Q_EMIT _registeredView->startAgentRequested(agentInfo);
    Q_EMIT startAgentRequested(agentInfo);
}


void SystemViewClassInstance::requestAgentStop(RunningAgentInfo* agentInfo)
{
    if (_registeredView != nullptr)
        Q_EMIT _registeredView->stopAgentRequested(agentInfo);
    Q_EMIT stopAgentRequested(agentInfo);
}


void SystemViewClassInstance::turnOn()
{
    if (!_isAgent) {
        qWarning() << "SystemViewClassInstance: can not turn on - it is not an agent";
        return;
    }
    // A controller, when set, takes over the whole request, and the instance then emits no start
    // requests of its own from here. Without one, a start is requested for every encountered
    // record of every listed group, whatever its host.
    if (_controller != nullptr)
        _controller->turnOn();
    else
        startAllEncounteredAgentInfos();
}


void SystemViewClassInstance::turnOn(EncounteredAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    if (!_isAgent) {
        qWarning() << "SystemViewClassInstance: can not turn on - it is not an agent";
        return;
    }
    if (_controller != nullptr)
        _controller->turnOn(agentInfo);
    else
        requestAgentStart(agentInfo);
}


// Unlike turnOn(), this does not go through the controller. It only requests the stops: removing a
// record from the list is the job of deleteRunningAgentInfo().
void SystemViewClassInstance::turnOff()
{
    if (!_isAgent) {
        qWarning() << "SystemViewClassInstance: can not turn off - it is not an agent";
        return;
    }
    // A copy of the list, because a slot connected to the stop signals may remove records from the
    // model while the loop is still running.
    const QList<RunningAgentInfo*> records = _runningAgentsInfo.toList();
    for (RunningAgentInfo* agentInfo : records) {
        if (agentInfo != nullptr)
            requestAgentStop(agentInfo);
    }
}


void SystemViewClassInstance::turnOff(RunningAgentInfo* agentInfo)
{
    assert(agentInfo != nullptr && "agentInfo");
    if (!_isAgent) {
        qWarning() << "SystemViewClassInstance: can not turn off - it is not an agent";
        return;
    }
    requestAgentStop(agentInfo);
}
