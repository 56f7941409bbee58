#include "networkconfiguration.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QJSEngine>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QUrl>

#include <cassert>
#include <mutex>

#include <TarnelFramework/global/tarnelsettings.h>

namespace {

// The monitor callback may come from the library's thread at any time, also
// while or after the configuration is destroyed at exit: it only uses the
// configuration under this lock, and only while it is the live one. Both are
// constant-initialised and trivially destructible, so they outlive every
// exit-time destructor.
std::mutex s_networkMonitorMutex;
NetworkConfiguration* s_liveNetworkConfiguration = nullptr;

// The library's device and address lists, read together (entry i of both
// describes one device) and freed on scope exit.
class NetworkDeviceLists
{
public:
    NetworkDeviceLists()
        : devices(orv_net_devices_list(&devicesCount))
        , addresses(orv_net_addresses_list(&addressesCount))
    {
    }
    ~NetworkDeviceLists()
    {
        orv_free_net_devices_list(devices, devicesCount);
        orv_free_net_addresses_list(addresses, addressesCount);
    }
    Q_DISABLE_COPY_MOVE(NetworkDeviceLists)

    bool consistent() const { return devicesCount == addressesCount; }
    QByteArray device(int i) const { return QByteArray(devices[i]); }
    QByteArray address(int i) const { return QByteArray(addresses[i]); }

    int devicesCount = 0;
    int addressesCount = 0;
    char** devices;
    char** addresses;
};

} // namespace

NetworkConfiguration& NetworkConfiguration::instance()
{
    static NetworkConfiguration configuration;
    return configuration;
}

QObject* NetworkConfiguration::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

NetworkConfiguration::NetworkConfiguration(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    TarnelSettings& settings = TarnelSettings::instance();

    _defaultSecurityDirPath = QDir(settings.orvalinkDirectoryPath()).filePath(QStringLiteral("security"));

    setcurrentNetworkDevice(settings.networkDevice());
    setcurrentPort(uint(settings.networkPort()));

    setisOrvalinkSecurityActivated(settings.isOrvalinkSecurityActivated());
    setprivateCertificateFilePath(settings.tarnelPrivateCertificateFilePath());
    setpublicCertificatesDirPath(settings.publicCertificatesDirPath());
    setisBrokerActivated(settings.isBrokerActivated());
    setbrokerAddress(settings.brokerAddress());
    setbrokerPublicCertificate(settings.brokerPublicCertificate());
    setserveAsBroker(settings.serveAsBroker());

    {
        const NetworkDeviceLists lists;
        bool savedDeviceListed = false;
        bool loopbackListed = false;
        const QByteArray savedDevice = _currentNetworkDevice.toLocal8Bit();
        for (int i = 0; i < lists.devicesCount; ++i) {
            if (!savedDevice.isEmpty() && lists.device(i) == savedDevice)
                savedDeviceListed = true;
            if (i < lists.addressesCount && lists.address(i) == "127.0.0.1")
                loopbackListed = true;
        }

        if (savedDeviceListed) {
            qInfo().noquote() << "using last used network device (" + _currentNetworkDevice + ")";
        } else if (lists.devicesCount == 1) {
            const QString device = QString::fromLocal8Bit(lists.device(0));
            setcurrentNetworkDevice(device);
            qInfo() << "using" << device << "as default network device (this is the only one available)";
        } else if (lists.devicesCount == 2 && lists.consistent() && loopbackListed) {
            const int other = lists.address(0) == "127.0.0.1" ? 1 : 0;
            const QString device = QString::fromLocal8Bit(lists.device(other));
            setcurrentNetworkDevice(device);
            qInfo() << "using" << device
                    << "as default network device (this is the only one available that is not the loopback)";
        } else {
            setcurrentNetworkDevice(QString());
            if (lists.devicesCount > 0)
                qWarning() << "Several network devices available. None will be selected by default.";
            else
                qWarning() << "No network device found.";
        }
    }

    // The endpoint is "always" the current address and port: build it even when
    // the saved port equals the initial one and no setter rebuilt it.
    _rebuildBrokerEndpoint();

    orv_monitor_set_start_stop(false);
    {
        const std::lock_guard lock(s_networkMonitorMutex);
        s_liveNetworkConfiguration = this;
    }
    orv_observe_monitor(networkMonitorCallback, this);

    connect(this, &NetworkConfiguration::deviceNoMoreAvailable, this, &NetworkConfiguration::_onDeviceNoMoreAvailable);
    connect(this, &NetworkConfiguration::isOrvalinkSecurityActivatedChanged, this,
            &NetworkConfiguration::isOrvalinkSecurityConfiguredChanged);
    connect(this, &NetworkConfiguration::privateCertificateFilePathChanged, this,
            &NetworkConfiguration::isOrvalinkSecurityConfiguredChanged);
    connect(this, &NetworkConfiguration::publicCertificatesDirPathChanged, this,
            &NetworkConfiguration::isOrvalinkSecurityConfiguredChanged);

    updateAvailableNetworkDevices();
}

NetworkConfiguration::~NetworkConfiguration()
{
    const std::lock_guard lock(s_networkMonitorMutex);
    s_liveNetworkConfiguration = nullptr;
}

//
// Properties
//

void NetworkConfiguration::setavailableNetworkDevices(const QStringList& devices)
{
    if (_availableNetworkDevices == devices)
        return;
    _availableNetworkDevices = devices;
    Q_EMIT availableNetworkDevicesChanged();
}

void NetworkConfiguration::setcurrentNetworkDevice(const QString& device)
{
    if (_currentNetworkDevice == device)
        return;
    _currentNetworkDevice = device;
    TarnelSettings::instance().setnetworkDevice(device);

    {
        const NetworkDeviceLists lists;
        if (lists.consistent()) {
            const QByteArray wanted = device.toLocal8Bit();
            for (int i = 0; i < lists.devicesCount; ++i) {
                if (lists.device(i) == wanted) {
                    setcurrentIpAddress(QString::fromLocal8Bit(lists.address(i)));
                    break;
                }
            }
        } else {
            qWarning() << "orv_net_addresses_list and orv_net_devices_list have not return the same number of items. "
                          "IP address can not be set";
            setcurrentIpAddress(QStringLiteral("127.0.0.1"));
        }
    }

    _updateTarnelNetworkInformation(device);
    Q_EMIT currentNetworkDeviceChanged(device);
}

void NetworkConfiguration::_updateTarnelNetworkInformation(const QString& device)
{
    bool changed = false;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& networkInterface : interfaces) {
        if (networkInterface.humanReadableName() != device)
            continue;
        const QString hostname = QHostInfo::localHostName();
        if (_tarnelHostname != hostname) {
            qDebug() << "Tarnel hostname updated" << hostname;
            settarnelHostname(hostname);
            changed = true;
        }
        if (_tarnelIpAddress != _currentIpAddress) {
            qDebug() << "Tarnel ip address updated" << _currentIpAddress;
            settarnelIpAddress(_currentIpAddress);
            changed = true;
        }
        const QString macAddress = networkInterface.hardwareAddress();
        if (_tarnelMacAddress != macAddress) {
            qDebug() << "Tarnel mac address updated" << macAddress;
            settarnelMacAddress(macAddress);
            changed = true;
        }
        if (changed)
            break;
    }
    if (changed)
        Q_EMIT tarnelNetworkInformationChanged();
}

void NetworkConfiguration::setcurrentIpAddress(const QString& ipAddress)
{
    if (_currentIpAddress == ipAddress)
        return;
    _currentIpAddress = ipAddress;
    _rebuildBrokerEndpoint();
    Q_EMIT currentIpAddressChanged(ipAddress);
}

void NetworkConfiguration::setcurrentPort(uint port)
{
    if (_currentPort == port)
        return;
    _currentPort = port;
    TarnelSettings::instance().setnetworkPort(int(port));
    _rebuildBrokerEndpoint();
    Q_EMIT currentPortChanged(port);
}

void NetworkConfiguration::_rebuildBrokerEndpoint()
{
    setbrokerEndpoint(QStringLiteral("tcp://%1:%2").arg(_currentIpAddress).arg(_currentPort));
}

void NetworkConfiguration::setisConnected(bool isConnected)
{
    if (_isConnected == isConnected)
        return;
    _isConnected = isConnected;
    Q_EMIT isConnectedChanged(isConnected);
}

void NetworkConfiguration::setdefaultSecurityDirPath(const QString& path)
{
    if (_defaultSecurityDirPath == path)
        return;
    _defaultSecurityDirPath = path;
    Q_EMIT defaultSecurityDirPathChanged();
}

void NetworkConfiguration::setisOrvalinkSecurityActivated(bool activated)
{
    if (_isOrvalinkSecurityActivated == activated)
        return;
    _isOrvalinkSecurityActivated = activated;
    TarnelSettings::instance().setisOrvalinkSecurityActivated(activated);
    Q_EMIT isOrvalinkSecurityActivatedChanged();
}

void NetworkConfiguration::setprivateCertificateFilePath(const QString& path)
{
    if (_privateCertificateFilePath == path)
        return;
    _privateCertificateFilePath = path;
    TarnelSettings::instance().settarnelPrivateCertificateFilePath(path);
    Q_EMIT privateCertificateFilePathChanged();
}

void NetworkConfiguration::setpublicCertificatesDirPath(const QString& path)
{
    if (_publicCertificatesDirPath == path)
        return;
    _publicCertificatesDirPath = path;
    TarnelSettings::instance().setpublicCertificatesDirPath(path);
    Q_EMIT publicCertificatesDirPathChanged();
}

bool NetworkConfiguration::isOrvalinkSecurityConfigured() const
{
    return _isOrvalinkSecurityActivated && !_privateCertificateFilePath.isEmpty()
           && !_publicCertificatesDirPath.isEmpty();
}

void NetworkConfiguration::setisBrokerActivated(bool activated)
{
    if (_isBrokerActivated == activated)
        return;
    _isBrokerActivated = activated;
    TarnelSettings::instance().setisBrokerActivated(activated);
    Q_EMIT isBrokerActivatedChanged();
}

void NetworkConfiguration::setbrokerEndpoint(const QString& endpoint)
{
    if (_brokerEndpoint == endpoint)
        return;
    _brokerEndpoint = endpoint;
    Q_EMIT brokerEndpointChanged();
}

void NetworkConfiguration::setbrokerAddress(const QString& address)
{
    if (_brokerAddress == address)
        return;
    parseURLEndpoint(address);
    TarnelSettings::instance().setbrokerAddress(_brokerAddress);
    Q_EMIT brokerAddressChanged();
}

void NetworkConfiguration::setbrokerPublicCertificate(const QString& path)
{
    if (_brokerPublicCertificate == path)
        return;
    _brokerPublicCertificate = path;
    TarnelSettings::instance().setbrokerPublicCertificate(path);
    Q_EMIT brokerPublicCertificateChanged();
}

void NetworkConfiguration::setserveAsBroker(bool serve)
{
    if (_serveAsBroker == serve)
        return;
    _serveAsBroker = serve;
    TarnelSettings::instance().setserveAsBroker(serve);
    Q_EMIT serveAsBrokerChanged();
}

void NetworkConfiguration::settarnelHostname(const QString& hostname)
{
    if (_tarnelHostname == hostname)
        return;
    _tarnelHostname = hostname;
    Q_EMIT tarnelHostnameChanged();
}

void NetworkConfiguration::settarnelIpAddress(const QString& ipAddress)
{
    if (_tarnelIpAddress == ipAddress)
        return;
    _tarnelIpAddress = ipAddress;
    Q_EMIT tarnelIpAddressChanged();
}

void NetworkConfiguration::settarnelMacAddress(const QString& macAddress)
{
    if (_tarnelMacAddress == macAddress)
        return;
    _tarnelMacAddress = macAddress;
    Q_EMIT tarnelMacAddressChanged();
}

//
// Devices
//

void NetworkConfiguration::updateAvailableNetworkDevices()
{
    QStringList devices;
    {
        int count = 0;
        char** list = orv_net_devices_list(&count);
        for (int i = 0; i < count; ++i)
            devices.append(QString::fromLocal8Bit(list[i]));
        orv_free_net_devices_list(list, count);
    }
    devices.sort(Qt::CaseInsensitive);
    setavailableNetworkDevices(devices);
}

bool NetworkConfiguration::networkDeviceIsAvailable(const QString& deviceName) const
{
    return _availableNetworkDevices.contains(deviceName, Qt::CaseSensitive);
}

void NetworkConfiguration::updateNetworkDevicesFriendlyNamesCache()
{
}

QString NetworkConfiguration::getNetworkDeviceFriendlyName(const QString& deviceName, bool updateCacheIfNeeded)
{
    Q_UNUSED(updateCacheIfNeeded)
    return deviceName;
}

//
// Connection
//

orv_result_t NetworkConfiguration::_failConnection(orv_result_t result)
{
    Q_EMIT orvConnectionFailed();
    orv_unbind_pipe();
    return result;
}

orv_result_t NetworkConfiguration::connectToOrvalink()
{
    if (orv_is_started())
        return ORV_SUCCESS;

    if (_isOrvalinkSecurityActivated) {
        const QByteArray privateFile = _privateCertificateFilePath.toLocal8Bit();
        const QByteArray publicDir = _publicCertificatesDirPath.toLocal8Bit();
        const orv_result_t result = orv_enable_security(privateFile.isEmpty() ? nullptr : privateFile.constData(),
                                                        publicDir.isEmpty() ? nullptr : publicDir.constData());
        if (result == ORV_FAILURE) {
            if (!QFileInfo::exists(_privateCertificateFilePath))
                setprivateCertificateFilePath(QString());
            if (!QFileInfo::exists(_publicCertificatesDirPath))
                setpublicCertificatesDirPath(QString());
            return _failConnection(ORV_FAILURE);
        }
        if (result != ORV_SUCCESS)
            return _failConnection(result);
    }

    orv_result_t result = ORV_FAILURE;
    if (_isBrokerActivated) {
        orv_clear_brokers();
        const QByteArray brokerAddress = _brokerAddress.toUtf8();
        if (_serveAsBroker) {
            orv_broker_enable_with_endpoint(brokerAddress.constData());
        } else if (_isOrvalinkSecurityActivated) {
            const orv_result_t added =
                orv_broker_add_secure(brokerAddress.constData(), _brokerPublicCertificate.toLocal8Bit().constData());
            if (added != ORV_SUCCESS)
                return _failConnection(added);
        } else {
            orv_broker_add(brokerAddress.constData());
        }
        if (!_brokerEndpoint.isEmpty())
            result = orv_start_with_brokers(_brokerEndpoint.toUtf8().constData());
    } else {
        result = orv_start_with_device(_currentNetworkDevice.toLocal8Bit().constData(), _currentPort);
    }

    if (result != ORV_SUCCESS) {
        Q_EMIT orvConnectionFailed();
    } else {
        _stopMonitoring();
        if (!_isBrokerActivated)
            _startMonitoring(_currentNetworkDevice, _currentPort);
        setisConnected(true);
    }
    orv_unbind_pipe();
    return result;
}

void NetworkConfiguration::_markDisconnectedIfStarted()
{
    if (!orv_is_started())
        return;
    orv_disable_security();
    setisConnected(false);
}

void NetworkConfiguration::disconnectFromOrvalink(bool forceStop)
{
    _stopMonitoring();
    if (!forceStop && !orv_is_started())
        return;
    _markDisconnectedIfStarted();
    orv_stop();
}

void NetworkConfiguration::disconnectFromOrvalinkWithoutStop()
{
    _markDisconnectedIfStarted();
}

//
// Broker address
//

QString NetworkConfiguration::_normalisedBrokerAddress(const QString& value) const
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return QString();
    static const QString tcpPrefix = QStringLiteral("tcp://");
    const QString text = trimmed.startsWith(tcpPrefix) ? trimmed : tcpPrefix + trimmed;
    return QUrl(text, QUrl::TolerantMode).toString();
}

void NetworkConfiguration::parseURLEndpoint(const QString& value)
{
    _brokerAddress = _normalisedBrokerAddress(value);
}

void NetworkConfiguration::updateBrokerAddress(const QString& value)
{
    const QString trimmed = value.trimmed();
    if (trimmed == _brokerAddress)
        return;
    parseURLEndpoint(trimmed);
    TarnelSettings::instance().setbrokerAddress(_brokerAddress);
    Q_EMIT brokerAddressChanged();
}

bool NetworkConfiguration::isValidTCPURL(const QString& value) const
{
    // A host name is dot-separated segments (letters, digits and inner hyphens)
    // ending with a part of letters and hyphens; each quantifier is delimited so
    // that long inputs cannot make the match backtrack exponentially.
    static const QRegularExpression tcpUrl(QStringLiteral(
        "^(?:tcp://)?"
        "(?:(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9])"
        "|(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\\.)*[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\\.?"
        "[A-Za-z][A-Za-z-]*)"
        ":(?:[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])$"));
    return tcpUrl.match(value).hasMatch();
}

//
// Network monitor
//

void NetworkConfiguration::_startMonitoring(const QString& device, uint port)
{
    if (!orv_monitor_is_running())
        orv_monitor_start_with_network(MONITORING_TIMEOUT_MS, device.toLocal8Bit().constData(), port);
}

void NetworkConfiguration::_stopMonitoring()
{
    if (orv_monitor_is_running())
        orv_monitor_stop();
}

void NetworkConfiguration::_onDeviceNoMoreAvailable(const QString& device)
{
    if (device != _currentNetworkDevice)
        return;
    _stopMonitoring();
    if (orv_is_started()) {
        orv_disable_security();
        setisConnected(false);
        orv_stop();
    }
    setcurrentNetworkDevice(QString());
    Q_EMIT openNetworkConfiguration();
}

void networkMonitorCallback(orv_monitor_event_t event, const char* device, const char* ipAddress, void* myData)
{
    Q_UNUSED(ipAddress)
    assert(myData != nullptr);
    const std::lock_guard lock(s_networkMonitorMutex);
    NetworkConfiguration* configuration = static_cast<NetworkConfiguration*>(myData);
    if (configuration != s_liveNetworkConfiguration)
        return;
    const QString deviceName = QString::fromLocal8Bit(device ? device : "");
    switch (event) {
    case ORV_NETWORK_OK:
        qInfo() << "Network device" << deviceName << "is available again";
        break;
    case ORV_NETWORK_DEVICE_NOT_AVAILABLE:
        qInfo() << "Network device" << deviceName << "became unavailable";
        Q_EMIT configuration->deviceNoMoreAvailable(deviceName);
        break;
    case ORV_NETWORK_ADDRESS_CHANGED:
        qInfo() << "Network device" << deviceName << "IP address changed";
        Q_EMIT configuration->deviceNoMoreAvailable(deviceName);
        break;
    case ORV_NETWORK_OK_AFTER_MANUAL_RESTART:
        qInfo() << "Network device" << deviceName << "is available again (after manual restart)";
        break;
    default:
        break;
    }
}

//
// Property conventions
//

void NetworkConfiguration::_onavailableNetworkDevicesDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void NetworkConfiguration::_onisConnectedDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void NetworkConfiguration::_ondefaultSecurityDirPathDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void NetworkConfiguration::_onbrokerEndpointDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void NetworkConfiguration::_ontarnelHostnameDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void NetworkConfiguration::_ontarnelIpAddressDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void NetworkConfiguration::_ontarnelMacAddressDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
