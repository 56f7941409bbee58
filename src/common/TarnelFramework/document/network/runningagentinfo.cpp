/*
 * Describes one agent running on the bus, either tied to a live peer and host or built from stored
 * text values. Getters for peer and host data read the live object while it exists and otherwise
 * fall back on the record's own copy, which the setters write. Peer and host are not owned, and
 * their destruction clears the pointer and switches the getters to the copies. A derived record
 * marks an agent in conflict and also points to a class that it does not delete.
 */
#include "runningagentinfo.h"

#include <QJSEngine>
#include <QUuid>

#include <cassert>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>

namespace {

// Store-and-notify: the signal only on a real change.
template <typename Value, typename Signal>
void s_runningAgentInfoSet(RunningAgentInfo* record, Value& member, const Value& value, Signal signal)
{
    // The value is stored before the signal, so slots that read the record back get the new one.
    // Setting an equal value ends here, which also stops two-way bindings from looping.
    if (member == value)
        return;
    member = value;
    Q_EMIT(record->*signal)();
}

} // namespace

RunningAgentInfo::RunningAgentInfo(Peer* peer, Host* host, const QString& agentUuid, const QString& agentName,
                                   QObject* parent)
    : QObject(parent)
    , _agentUuid(agentUuid)
    , _agentName(agentName)
{
    assert(peer != nullptr);
    assert(host != nullptr);
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // Only the pointers are set. The record's own copies of command line, addresses and peer UUID
    // stay empty until their setters are called, which matters once the peer or host is gone.
    setpeer(peer);
    sethost(host);
}

RunningAgentInfo::RunningAgentInfo(const QString& ipAddress, const QString& hostname, const QString& commandLine,
                                   const QString& agentName, QObject* parent)
    : QObject(parent)
    , _agentUuid(QUuid::createUuid().toString(QUuid::WithoutBraces))
    , _agentName(agentName)
    , _commandLine(commandLine)
    , _ipAddress(ipAddress)
    , _hostname(hostname)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

RunningAgentInfo::~RunningAgentInfo() = default;

void RunningAgentInfo::setpeer(Peer* peer)
{
    // The helper reports whether the pointer changed, so setting the same peer again emits
    // nothing.
    if (TarnelInternal::setTrackedPointer(this, _peer, peer, &RunningAgentInfo::_onpeerDestroyed))
        Q_EMIT peerChanged();
}

void RunningAgentInfo::sethost(Host* host)
{
    if (TarnelInternal::setTrackedPointer(this, _host, host, &RunningAgentInfo::_onhostDestroyed))
        Q_EMIT hostChanged();
}

void RunningAgentInfo::_onpeerDestroyed(QObject* object)
{
    // The peer is already being destroyed and must not be read. After this, peerUuid() and
    // commandLine() return the stored copies.
    Q_UNUSED(object)
    _peer = nullptr;
    Q_EMIT peerChanged();
}

void RunningAgentInfo::_onhostDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _host = nullptr;
    Q_EMIT hostChanged();
}

QString RunningAgentInfo::peerUuid() const
{
    // For example, with "p1" from the peer and "p0" stored, this returns "p1"; after the peer is
    // destroyed it returns "p0".
    return _peer != nullptr ? _peer->uuid() : _peerUuid;
}

void RunningAgentInfo::setpeerUuid(const QString& value)
{
    // Writes the stored copy only. While a peer is set, peerUuid() keeps returning the peer's
    // value; the other setters with a live counterpart work the same way.
    s_runningAgentInfoSet(this, _peerUuid, value, &RunningAgentInfo::peerUuidChanged);
}

QString RunningAgentInfo::commandLine() const
{
    return _peer != nullptr ? _peer->commandLine() : _commandLine;
}

void RunningAgentInfo::setcommandLine(const QString& value)
{
    s_runningAgentInfoSet(this, _commandLine, value, &RunningAgentInfo::commandLineChanged);
}

QString RunningAgentInfo::ipAddress() const
{
    return _host != nullptr ? _host->ipAddress() : _ipAddress;
}

void RunningAgentInfo::setipAddress(const QString& value)
{
    s_runningAgentInfoSet(this, _ipAddress, value, &RunningAgentInfo::ipAddressChanged);
}

QString RunningAgentInfo::hostname() const
{
    return _host != nullptr ? _host->hostName() : _hostname;
}

void RunningAgentInfo::sethostname(const QString& value)
{
    s_runningAgentInfoSet(this, _hostname, value, &RunningAgentInfo::hostnameChanged);
}

QString RunningAgentInfo::macAddress() const
{
    return _host != nullptr ? _host->macAddress() : _macAddress;
}

void RunningAgentInfo::setmacAddress(const QString& value)
{
    s_runningAgentInfoSet(this, _macAddress, value, &RunningAgentInfo::macAddressChanged);
}

void RunningAgentInfo::setagentUuid(const QString& value)
{
    s_runningAgentInfoSet(this, _agentUuid, value, &RunningAgentInfo::agentUuidChanged);
}

void RunningAgentInfo::setagentName(const QString& value)
{
    s_runningAgentInfoSet(this, _agentName, value, &RunningAgentInfo::agentNameChanged);
}

void RunningAgentInfo::setdefinitionJson(const QJsonObject& value)
{
    s_runningAgentInfoSet(this, _definitionJson, value, &RunningAgentInfo::definitionJsonChanged);
}

void RunningAgentInfo::loadDefinitionFromJson(const QJsonObject& json)
{
    // Rebuilt first, so that definitionJsonChanged listeners read the new elements. Element
    // pointers taken earlier are no longer valid after this, even when the JSON is equal and no
    // signal follows.
    _definition.loadFrom(json);
    setdefinitionJson(json);
}

void RunningAgentInfo::setmappingsJson(const QJsonArray& value)
{
    s_runningAgentInfoSet(this, _mappingsJson, value, &RunningAgentInfo::mappingsJsonChanged);
}

void RunningAgentInfo::setsplitsJson(const QJsonArray& value)
{
    s_runningAgentInfoSet(this, _splitsJson, value, &RunningAgentInfo::splitsJsonChanged);
}

void RunningAgentInfo::setdefinitionFilePath(const QString& value)
{
    s_runningAgentInfoSet(this, _definitionFilePath, value, &RunningAgentInfo::definitionFilePathChanged);
}

void RunningAgentInfo::setmappingFilePath(const QString& value)
{
    s_runningAgentInfoSet(this, _mappingFilePath, value, &RunningAgentInfo::mappingFilePathChanged);
}

void RunningAgentInfo::setstate(const QString& value)
{
    s_runningAgentInfoSet(this, _state, value, &RunningAgentInfo::stateChanged);
}

void RunningAgentInfo::setisMuted(bool value)
{
    s_runningAgentInfoSet(this, _isMuted, value, &RunningAgentInfo::isMutedChanged);
}

void RunningAgentInfo::setisFrozen(bool value)
{
    s_runningAgentInfoSet(this, _isFrozen, value, &RunningAgentInfo::isFrozenChanged);
}

void RunningAgentInfo::setlogFilePath(const QString& value)
{
    s_runningAgentInfoSet(this, _logFilePath, value, &RunningAgentInfo::logFilePathChanged);
}

void RunningAgentInfo::setlogInFile(bool value)
{
    s_runningAgentInfoSet(this, _logInFile, value, &RunningAgentInfo::logInFileChanged);
}

void RunningAgentInfo::setlogInStream(bool value)
{
    s_runningAgentInfoSet(this, _logInStream, value, &RunningAgentInfo::logInStreamChanged);
}

void RunningAgentInfo::setisAttachedToTarnel(bool value)
{
    s_runningAgentInfoSet(this, _isAttachedToTarnel, value, &RunningAgentInfo::isAttachedToTarnelChanged);
}

void RunningAgentInfo::setisConflictingAgentInfo(bool value)
{
    s_runningAgentInfoSet(this, _isConflictingAgentInfo, value, &RunningAgentInfo::isConflictingAgentInfoChanged);
}

void RunningAgentInfo::updateOutputIsMuted(const QString& outputName, bool isMuted)
{
    // The output is looked up in the loaded definition, so the definition has to be loaded before
    // mute changes are applied; an unknown name is logged and changes nothing.
    IO* output = _definition.getOutput(outputName);
    if (output == nullptr) {
        qWarning() << "Output" << outputName << "doesn't exist for" << _agentName << _agentUuid;
        return;
    }
    output->setisMuted(isMuted);
    // Sent on each call for a known output, even when its flag already had this value; the name
    // tells listeners which output to read again.
    Q_EMIT outputIsMutedChanged(outputName);
}

// Makes an independent record without a parent, which the caller owns. The result is a plain
// RunningAgentInfo whatever the type of this one, and it points to the same peer and host.
RunningAgentInfo* RunningAgentInfo::clone() const
{
    RunningAgentInfo* copy = nullptr;
    // The constructor used here asserts that both pointers are set, so a record that lacks one of
    // them has to take the other branch.
    if (_peer != nullptr && _host != nullptr) {
        copy = new RunningAgentInfo(_peer, _host, _agentUuid, _agentName);
        // Reading through the getters turns the live values into stored copies, so the clone can
        // still answer after the peer or host disappears.
        copy->setcommandLine(commandLine());
        copy->setipAddress(ipAddress());
        copy->sethostname(hostname());
        copy->setmacAddress(macAddress());
    } else {
        copy = new RunningAgentInfo(ipAddress(), hostname(), commandLine(), _agentName);
        // At most one of the two pointers is set in this branch. With a peer but no host, for
        // example, the command line above came from the peer and the IP address from the stored
        // copy, and the clone is now tied to that peer.
        copy->setpeer(_peer);
        copy->sethost(_host);
    }
    copy->setpeerUuid(peerUuid());
    // Needed after the text constructor, which has generated a new UUID; in the other branch the
    // value is already equal and nothing happens.
    copy->setagentUuid(_agentUuid);
    // A definition cannot be copied, as it is a QObject that owns its elements, so the clone
    // builds its own set from the kept JSON.
    copy->_definition.loadFrom(_definitionJson);
    copy->setdefinitionJson(_definitionJson);
    copy->setdefinitionFilePath(_definitionFilePath);
    copy->setmappingsJson(_mappingsJson);
    copy->setsplitsJson(_splitsJson);
    copy->setmappingFilePath(_mappingFilePath);
    copy->setstate(_state);
    copy->setisFrozen(_isFrozen);
    copy->setisMuted(_isMuted);
    copy->setlogFilePath(_logFilePath);
    copy->setlogInFile(_logInFile);
    copy->setlogInStream(_logInStream);
    copy->setisAttachedToTarnel(_isAttachedToTarnel);
    copy->setisConflictingAgentInfo(_isConflictingAgentInfo);
    return copy;
}

//
// ConflictingRunningAgentInfo
//

ConflictingRunningAgentInfo::ConflictingRunningAgentInfo(Peer* peer, Host* host, const QString& agentUuid,
                                                         const QString& agentName, QObject* parent)
    : RunningAgentInfo(peer, host, agentUuid, agentName, parent)
{
    // Marks the record through the base class, so code that holds a plain RunningAgentInfo can
    // tell it apart without a cast; clone() carries the mark over.
    setisConflictingAgentInfo(true);
}

// The class belongs to the library, even when it was made for this agent.
ConflictingRunningAgentInfo::~ConflictingRunningAgentInfo() = default;

void ConflictingRunningAgentInfo::setagentClass(Class* agentClass)
{
    // The class is followed, not owned: if the library deletes it first, the slot below clears the
    // pointer and listeners are told.
    if (TarnelInternal::setTrackedPointer(this, _agentClass, agentClass,
                                          &ConflictingRunningAgentInfo::_onagentClassDestroyed))
        Q_EMIT agentClassChanged();
}

void ConflictingRunningAgentInfo::_onagentClassDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _agentClass = nullptr;
    // Sent after the pointer is cleared, so listeners read null and not the class being destroyed.
    Q_EMIT agentClassChanged();
}

// Records a fact for other code to read: setting it does not make this record delete the class,
// and the destructor does not look at it.
void ConflictingRunningAgentInfo::setownsAgentClass(bool value)
{
    if (_ownsAgentClass == value)
        return;
    _ownsAgentClass = value;
    Q_EMIT ownsAgentClassChanged();
}
