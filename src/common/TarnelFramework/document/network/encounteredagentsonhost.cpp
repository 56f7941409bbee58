/*
 * Keeps records of agents by the command line that starts them, grouped by computer, and works out
 * whether a record and its group can be launched. That state flows upwards: a launcher change on
 * the host makes the record recompute its flag, and the record's signal makes the group recompute
 * its own. Group and records watch the host's destruction separately, so neither relies on the
 * other to drop the pointer. A group holds its records in a list model and in a hash by UUID,
 * which must be changed together.
 */
#include "encounteredagentsonhost.h"

#include <QJSEngine>
#include <QUuid>

#include <algorithm>
#include <cassert>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/document/network/trackedpointer_p.h>

//
// EncounteredAgentInfo
//

EncounteredAgentInfo::EncounteredAgentInfo(const QString& commandLine, Host* host, const QString& uuid,
                                           QObject* parent)
    : QObject(parent)
    , _uuid(uuid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : uuid)
    , _commandLine(commandLine)
{
    // Records are created without a QObject parent, so the QML engine could otherwise take
    // ownership of one handed to it and garbage-collect it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    sethost(host);
    _updateCanBeLaunched();
}

EncounteredAgentInfo::~EncounteredAgentInfo() = default;

void EncounteredAgentInfo::setuuid(const QString& value)
{
    if (_uuid == value)
        return;
    _uuid = value;
    Q_EMIT uuidChanged();
}

void EncounteredAgentInfo::sethost(Host* host)
{
    if (_host == host)
        return;
    // Drops all connections from the old host at once. If they stayed, the later destruction of
    // that host would clear the pointer to the new one.
    if (_host != nullptr)
        disconnect(_host, nullptr, this, nullptr);
    _host = host;
    if (_host != nullptr) {
        // Slots run in the order they were connected: the pointer is cleared first, so
        // _updateCanBeLaunched then finds null instead of reading a destroyed host. Keep these two
        // lines in this order.
        connect(_host, &QObject::destroyed, this, &EncounteredAgentInfo::_onhostDestroyed);
        connect(_host, &QObject::destroyed, this, &EncounteredAgentInfo::_updateCanBeLaunched);
        connect(_host, &Host::hasLauncherChanged, this, &EncounteredAgentInfo::_updateCanBeLaunched);
    }
    // Recomputed before the signal, so that a hostChanged listener reads a flag that matches the
    // new host.
    _updateCanBeLaunched();
    Q_EMIT hostChanged();
}

// QObject emits destroyed from its own destructor, when the Host part is already gone: the pointer
// may be cleared here but not used.
void EncounteredAgentInfo::_onhostDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _host = nullptr;
    Q_EMIT hostChanged();
}

void EncounteredAgentInfo::setcommandLine(const QString& value)
{
    if (_commandLine == value)
        return;
    _commandLine = value;
    Q_EMIT commandLineChanged();
}

void EncounteredAgentInfo::setdefinitionJson(const QJsonObject& value)
{
    if (_definitionJson == value)
        return;
    _definitionJson = value;
    Q_EMIT definitionJsonChanged();
}

void EncounteredAgentInfo::loadDefinitionFromJson(const QJsonObject& json)
{
    // The definition is rebuilt before the JSON is stored, so definitionJsonChanged listeners find
    // the new elements. Equal JSON still rebuilds them, without a signal: do not keep element
    // pointers across this call.
    _definition.loadFrom(json);
    setdefinitionJson(json);
}

void EncounteredAgentInfo::setcanBeLaunched(bool value)
{
    if (_canBeLaunched == value)
        return;
    _canBeLaunched = value;
    Q_EMIT canBeLaunchedChanged();
}

void EncounteredAgentInfo::_updateCanBeLaunched()
{
    // For example, a host with a launcher and a non-empty command line give true; when the
    // launcher UUID becomes empty, hasLauncherChanged leads here and the flag turns false.
    setcanBeLaunched(_host != nullptr && !_host->launcherUUID().isEmpty() && !_commandLine.isEmpty());
}

bool EncounteredAgentInfo::isOnLocalMachine() const
{
    // Compared on each call against the current address, so the answer can change without a signal
    // from this record; without a host it is false.
    return _host != nullptr && _host->ipAddress() == NetworkConfiguration::instance().currentIpAddress();
}

//
// EncounteredAgentsOnHost
//

EncounteredAgentsOnHost::EncounteredAgentsOnHost(const QString& ipAddress, const QString& hostname, QObject* parent)
    : QObject(parent)
    , _ipAddress(ipAddress)
    , _hostname(hostname)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

EncounteredAgentsOnHost::EncounteredAgentsOnHost(Host* host, QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // With a null host this returns at once, as the pointer already starts out null, and the group
    // simply stays without one.
    sethost(host);
}

EncounteredAgentsOnHost::~EncounteredAgentsOnHost()
{
    // Outside listeners and the records are cut off before anything is deleted. Otherwise a flag
    // change during the teardown could run _updateCanBeLaunched over a list that is being emptied,
    // or notify listeners of a half-destroyed group.
    disconnect(this, &EncounteredAgentsOnHost::canBeLaunchedChanged, nullptr, nullptr);
    for (EncounteredAgentInfo* info : _encounteredAgentsInfo)
        disconnect(info, nullptr, this, nullptr);
    _encounteredAgentsInfo.deleteAllItems();
    _encounteredAgentsInfoByUuid.clear();
}

void EncounteredAgentsOnHost::sethost(Host* host)
{
    if (_host == host)
        return;
    // Records come first: their flag changes reach _updateCanBeLaunched while this loop runs, so
    // the group's own flag is already right when hostChanged goes out.
    for (EncounteredAgentInfo* info : _encounteredAgentsInfo)
        info->sethost(host);
    // The result is not needed, since the equality test above has already ruled out an unchanged
    // pointer.
    TarnelInternal::setTrackedPointer(this, _host, host, &EncounteredAgentsOnHost::_onhostDestroyed);
    Q_EMIT hostChanged();
}

void EncounteredAgentsOnHost::_onhostDestroyed(QObject* object)
{
    // Only the group's pointer is cleared here; the records have their own connections to the host
    // and clear theirs.
    Q_UNUSED(object)
    _host = nullptr;
    Q_EMIT hostChanged();
}

QString EncounteredAgentsOnHost::ipAddress() const
{
    // The group's own copy is not filled from the host. Once the host is destroyed, this returns
    // what the constructor or setipAddress stored, and the same holds for the name and the MAC
    // address.
    return _host != nullptr ? _host->ipAddress() : _ipAddress;
}

void EncounteredAgentsOnHost::setipAddress(const QString& value)
{
    if (_ipAddress == value)
        return;
    _ipAddress = value;
    Q_EMIT ipAddressChanged();
}

QString EncounteredAgentsOnHost::hostname() const
{
    return _host != nullptr ? _host->hostName() : _hostname;
}

void EncounteredAgentsOnHost::sethostname(const QString& value)
{
    if (_hostname == value)
        return;
    _hostname = value;
    Q_EMIT hostnameChanged();
}

QString EncounteredAgentsOnHost::macAddress() const
{
    return _host != nullptr ? _host->macAddress() : _macAddress;
}

void EncounteredAgentsOnHost::setmacAddress(const QString& value)
{
    if (_macAddress == value)
        return;
    _macAddress = value;
    Q_EMIT macAddressChanged();
}

void EncounteredAgentsOnHost::setcanBeLaunched(bool value)
{
    if (_canBeLaunched == value)
        return;
    _canBeLaunched = value;
    Q_EMIT canBeLaunchedChanged();
}

void EncounteredAgentsOnHost::setisAttachedToTarnel(bool value)
{
    if (_isAttachedToTarnel == value)
        return;
    _isAttachedToTarnel = value;
    Q_EMIT isAttachedToTarnelChanged();
}

void EncounteredAgentsOnHost::_updateCanBeLaunched()
{
    // One launchable record is enough: flags false, true, false give true, and the group signals
    // again only when the last true one is lost. An empty group gives false.
    setcanBeLaunched(std::any_of(_encounteredAgentsInfo.begin(), _encounteredAgentsInfo.end(),
                                 [](const EncounteredAgentInfo* info) { return info->canBeLaunched(); }));
}

EncounteredAgentInfo* EncounteredAgentsOnHost::createEncounteredAgentInfo(const QString& commandLine,
                                                                          const QString& uuid)
{
    assert(!commandLine.isEmpty());
    // The record takes the group's current host, which may be null; a later sethost on the group
    // passes the new host on to it.
    EncounteredAgentInfo* info = new EncounteredAgentInfo(commandLine, _host, uuid);
    _registerEncounteredAgentInfo(info);
    return info;
}

void EncounteredAgentsOnHost::_registerEncounteredAgentInfo(EncounteredAgentInfo* info)
{
    assert(!info->commandLine().isEmpty());
    connect(info, &EncounteredAgentInfo::canBeLaunchedChanged, this, &EncounteredAgentsOnHost::_updateCanBeLaunched);
    _encounteredAgentsInfo.append(info);
    _encounteredAgentsInfoByUuid.insert(info->uuid(), info);
    // A record can become launchable inside its own constructor, before the connection above
    // exists. That signal is missed, so the group has to recompute here.
    _updateCanBeLaunched();
}

void EncounteredAgentsOnHost::_unregisterEncounteredAgentInfo(EncounteredAgentInfo* info)
{
    // A removed record lives on until the event loop deletes it, and must no longer trigger the
    // group meanwhile.
    disconnect(info, &EncounteredAgentInfo::canBeLaunchedChanged, this,
               &EncounteredAgentsOnHost::_updateCanBeLaunched);
    _encounteredAgentsInfo.remove(info);
    // The hash is keyed by the UUID the record had when it was registered; with another one, the
    // entry would stay behind and point to a deleted record.
    _encounteredAgentsInfoByUuid.remove(info->uuid());
    _updateCanBeLaunched();
}

void EncounteredAgentsOnHost::deleteEncounteredAgentInfo(EncounteredAgentInfo* info)
{
    assert(info != nullptr);
    _unregisterEncounteredAgentInfo(info);
    // Deletion waits for the event loop, so callers further up the stack can still finish with the
    // record, though the group no longer finds it.
    info->deleteLater();
}

void EncounteredAgentsOnHost::deleteEncounteredAgentInfo(const QString& uuid)
{
    EncounteredAgentInfo* info = getExistingEncounteredAgentInfoFromUuid(uuid);
    if (info == nullptr) {
        qWarning() << "EncounteredAgentInfo does not exist with uuid" << uuid;
        return;
    }
    deleteEncounteredAgentInfo(info);
}

EncounteredAgentInfo* EncounteredAgentsOnHost::getExistingEncounteredAgentInfo(const QString& commandLine) const
{
    if (commandLine.isEmpty())
        return nullptr;
    // A scan instead of a hash, because equality is decided by commandLinesEqual and not by
    // identical text.
    for (EncounteredAgentInfo* info : _encounteredAgentsInfo) {
        if (TarnelUtils::commandLinesEqual(info->commandLine(), commandLine))
            return info;
    }
    return nullptr;
}

EncounteredAgentInfo* EncounteredAgentsOnHost::getExistingEncounteredAgentInfoFromUuid(const QString& uuid) const
{
    return uuid.isEmpty() ? nullptr : _encounteredAgentsInfoByUuid.value(uuid, nullptr);
}

void EncounteredAgentsOnHost::updateEncounteredAgentInfoCommandLine(EncounteredAgentInfo* info,
                                                                    const QString& commandLine)
{
    assert(info != nullptr);
    assert(!commandLine.isEmpty());
    info->setcommandLine(commandLine);
}

void EncounteredAgentsOnHost::updateBackrefs(SystemDocument* document)
{
    assert(_host == nullptr);
    assert(document != nullptr);
    // The lookup goes through the group's own address, as there is no host yet to read it from.
    Host* host = document->getHost(_ipAddress);
    if (host == nullptr)
        host = document->createHost(_ipAddress, _hostname);
    if (host->macAddress() != _macAddress)
        host->setmacAddress(_macAddress);
    // Attaching comes last: from here on the getters read the host, so hostChanged listeners
    // already see the MAC address that was copied to it.
    sethost(host);
}
