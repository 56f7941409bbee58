/*
 * Holds the network identity of one computer and notifies when it, or a value computed from it,
 * changes. Setters store and signal only on a real difference. The constructor chains their
 * signals to those of the two computed properties, so the setters need not know about them.
 */
#include "host.h"

#include <QJSEngine>

#include <TarnelFramework/global/networkconfiguration.h>

Host::Host(const QString& ipAddress, const QString& hostName, QObject* parent)
    : QObject(parent)
    , _hostName(hostName)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    connect(this, &Host::ipAddressChanged, this, &Host::isLocalMachineChanged);
    connect(&NetworkConfiguration::instance(), &NetworkConfiguration::currentIpAddressChanged, this,
            &Host::isLocalMachineChanged);
    // Fires on each change of the UUID, not only when the launcher appears or goes: replacing one
    // non-empty UUID by another emits hasLauncherChanged while hasLauncher() stays true. Receivers
    // must read the value again.
    connect(this, &Host::launcherUUIDChanged, this, &Host::hasLauncherChanged);
    setipAddress(ipAddress);
}

// The connection to the network configuration goes with the object: the
// configuration is not reached from here, as it may be gone at exit.
Host::~Host() = default;

void Host::setipAddress(const QString& value)
{
    if (_ipAddress == value)
        return;
    _ipAddress = value;
    Q_EMIT ipAddressChanged();
}

void Host::setmacAddress(const QString& value)
{
    if (_macAddress == value)
        return;
    _macAddress = value;
    Q_EMIT macAddressChanged();
}

void Host::sethostName(const QString& value)
{
    if (_hostName == value)
        return;
    _hostName = value;
    Q_EMIT hostNameChanged();
}

void Host::setlauncherUUID(const QString& value)
{
    if (_launcherUUID == value)
        return;
    _launcherUUID = value;
    Q_EMIT launcherUUIDChanged();
}

bool Host::isLocalMachine() const
{
    return _ipAddress == NetworkConfiguration::instance().currentIpAddress();
}

Host* Host::clone() const
{
    // The constructor gives the copy its own link to the network configuration; listeners
    // connected to this host are not carried over.
    Host* copy = new Host(_ipAddress, _hostName);
    copy->setmacAddress(_macAddress);
    copy->setlauncherUUID(_launcherUUID);
    return copy;
}

void Host::_onipAddressDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void Host::_onmacAddressDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void Host::_onhostNameDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void Host::_onlauncherUUIDDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
