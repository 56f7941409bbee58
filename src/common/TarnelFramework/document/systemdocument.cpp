#include "systemdocument.h"

#include <QFileInfo>
#include <QJSEngine>

#include <TarnelFramework/document/system/package.h>
#include <TarnelFramework/document/systemdocumenthandler.h>
#include <TarnelFramework/global/host.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/peer.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include <cassert>

SystemDocument::SystemDocument(bool createFirstSystemView, QObject* parent)
    : QObject(parent)
    , _library(this)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    // The first main view belongs to the system view model, which adds it here.
    Q_UNUSED(createFirstSystemView)

    // The agent framework's own packages: built in, never edited by the user.
    const std::pair<const QString*, SystemDocumentIcon::Value> reservedPackages[] = {
        {&ReservedAgentAndToolFamilies::ORVALINK_PACKAGE, SystemDocumentIcon::ICON_ORV},
        {&ReservedAgentAndToolFamilies::ORVALINK_ASSESSMENT_PACKAGE, SystemDocumentIcon::ICON_2},
        {&ReservedAgentAndToolFamilies::ORVALINK_DATA_PACKAGE, SystemDocumentIcon::ICON_ORV_DATA},
        {&ReservedAgentAndToolFamilies::ORVALINK_NETWORK_PACKAGE, SystemDocumentIcon::ICON_ORV_NETWORK},
    };
    for (const auto& [path, icon] : reservedPackages) {
        Package* package = _library._getOrCreatePackage(*path);
        if (package == nullptr)
            qFatal("%s: error: reserved package %s can not be created (%s:%d)", Q_FUNC_INFO, qPrintable(*path), __FILE__, __LINE__);
        package->setimmutable(true);
        package->seticon(icon);
    }

    // A fresh document differs from no file yet.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);

    connect(&NetworkConfiguration::instance(), &NetworkConfiguration::tarnelNetworkInformationChanged, this,
            &SystemDocument::_updateTarnelHost);
    _updateTarnelHost();
}

SystemDocument::~SystemDocument()
{
    _peers.deleteAllItems();
    _hosts.deleteAllItems();
    if (_tarnelHost != nullptr)
        _tarnelHost->deleteLater();
    // The connection to the network configuration goes with the QObject: the
    // configuration is not reached from here, as it may be gone at exit.
}

void SystemDocument::setname(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged(value);
}

void SystemDocument::setsystemFilePath(const QString& value)
{
    if (_systemFilePath == value)
        return;
    _systemFilePath = value;
    setname(value.isEmpty() ? QString() : QFileInfo(value).completeBaseName());
    Q_EMIT systemFilePathChanged(value);
}

//
// Network model
//

void SystemDocument::settarnelHost(Host* host)
{
    if (_tarnelHost == host)
        return;
    _tarnelHost = host;
    Q_EMIT tarnelHostChanged();
}

Host* SystemDocument::createHost(const QString& ipAddress, const QString& hostName)
{
    qDebug() << "Creating host" << hostName << "with ip" << ipAddress;
    Host* host = new Host(ipAddress, hostName);
    _hosts.append(host);
    return host;
}

void SystemDocument::addHost(Host* host)
{
    assert(host != nullptr);
    _hosts.append(host);
}

Host* SystemDocument::getHost(const QString& ipAddress) const
{
    for (Host* host : _hosts) {
        if (host->ipAddress() == ipAddress)
            return host;
    }
    return nullptr;
}

Peer* SystemDocument::createPeer(Host* host, const QString& uuid)
{
    return createPeer(host, uuid, QString(), QString(), QString(), QString());
}

Peer* SystemDocument::createPeer(Host* host, const QString& uuid, const QString& tcpEndpoint,
                                 const QString& commandLine, const QString& protocol, const QString& libraryVersion)
{
    assert(host != nullptr);
    Peer* peer = new Peer(host, uuid, tcpEndpoint, commandLine, protocol, libraryVersion);
    _peers.append(peer);
    return peer;
}

Peer* SystemDocument::getPeer(const QString& uuid) const
{
    for (Peer* peer : _peers) {
        if (peer->uuid() == uuid)
            return peer;
    }
    return nullptr;
}

Host* SystemDocument::getOrCreateTarnelHost()
{
    if (_tarnelHost == nullptr) {
        const NetworkConfiguration& configuration = NetworkConfiguration::instance();
        _tarnelHost = new Host(configuration.tarnelIpAddress(), configuration.tarnelHostname());
    }
    return _tarnelHost;
}

void SystemDocument::_updateTarnelHost()
{
    Host* host = getOrCreateTarnelHost();
    const NetworkConfiguration& configuration = NetworkConfiguration::instance();
    host->sethostName(configuration.tarnelHostname());
    host->setipAddress(configuration.tarnelIpAddress());
    host->setmacAddress(configuration.tarnelMacAddress());
}
