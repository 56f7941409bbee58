/*
 * Holds the network, security and broker settings of the program, and starts and stops the
 * Orvalink connection with them. Most setters compare, store and signal, and those of saved
 * settings also write to TarnelSettings; device, address and port changes flow on into the broker
 * endpoint. connectToOrvalink enables security, sets up brokers or the plain device, starts, and
 * then watches the device through the library's monitor. A lost device comes back through
 * networkMonitorCallback, which may run on another thread, as a signal whose slot disconnects and
 * clears the device. The monitor mutex and the live pointer guard that path against the
 * destruction of the object.
 */
#include "networkconfiguration.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QJSEngine>
#include <QNetworkInterface>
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
// Read and written only under the mutex above; null before construction has registered the object
// and again once its destructor has run.
NetworkConfiguration* s_liveNetworkConfiguration = nullptr;

// The library's device and address lists, read together (entry i of both
// describes one device) and freed on scope exit.
class NetworkDeviceLists
{
public:
    // Members are initialised in the order of their declaration, so both counts have to stay
    // declared before the pointers. Otherwise their "= 0" would run after the library had filled
    // them in.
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
    // A copy would free both lists a second time.
    Q_DISABLE_COPY_MOVE(NetworkDeviceLists)

    bool consistent() const { return devicesCount == addressesCount; }
    // The bytes are copied, so the result outlives the lists. The index must be below
    // devicesCount, and for address() below addressesCount; neither is checked here.
    QByteArray device(int i) const { return QByteArray(devices[i]); }
    QByteArray address(int i) const { return QByteArray(addresses[i]); }

    int devicesCount = 0;
    int addressesCount = 0;
    char** devices;
    char** addresses;
};

// Only ASCII digits: QChar::isDigit() also accepts digits of other scripts, for which subtracting
// u'0' in the parsers below would give a wrong number.
bool s_networkIsDigit(QChar c)
{
    return (c >= u'0') && (c <= u'9');
}

bool s_networkIsLetter(QChar c)
{
    return ((c >= u'a') && (c <= u'z')) || ((c >= u'A') && (c <= u'Z'));
}

bool s_networkIsLetterOrDigit(QChar c)
{
    return s_networkIsLetter(c) || s_networkIsDigit(c);
}

// 1 to 65535, without leading zero.
bool s_networkIsValidPort(QStringView text)
{
    // Five digits at most keep the sum at 99999 or less, far inside an int. "0" and "080" fail on
    // the leading zero, "65536" on the final comparison.
    if (text.isEmpty() || (text.size() > 5) || (text.front() == u'0'))
        return false;
    int port = 0;
    for (QChar c : text) {
        if (!s_networkIsDigit(c))
            return false;
        port = port * 10 + (c.unicode() - u'0');
    }
    return port <= 65535;
}

// Four dot-separated numbers from 0 to 255, each of one to three digits (leading
// zeros allowed).
bool s_networkIsValidIPv4(QStringView text)
{
    int parts = 0;
    int digits = 0;
    int number = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if ((i == text.size()) || (text.at(i) == u'.')) {
            if ((digits == 0) || (number > 255) || (++parts > 4))
                return false;
            digits = 0;
            number = 0;
        } else if (s_networkIsDigit(text.at(i)) && (digits < 3)) {
            ++digits;
            number = number * 10 + (text.at(i).unicode() - u'0');
        } else {
            return false;
        }
    }
    return parts == 4;
}

// Labels (a letter or digit, or letters, digits and hyphens that begin and end with a
// letter or digit), each but the last followed by a dot, an optional dot, then a final
// part of letters and hyphens beginning with a letter. The final part begins at some
// letter of the text's trailing run of letters and hyphens: one pass from the left keeps
// whether the text before each position is a valid label list, and one such position is
// enough.
bool s_networkIsValidHostName(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype finalRunStart = size;
    while ((finalRunStart > 0)
           && (s_networkIsLetter(text.at(finalRunStart - 1)) || (text.at(finalRunStart - 1) == u'-')))
        --finalRunStart;

    bool closedLabelsValid = true;
    qsizetype labelSize = 0;
    QChar labelFirst;
    QChar labelLast;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        // From here to the end there are only letters and hyphens, so what follows needs no check
        // and the loop may return at once. In "localhost" that happens at index 1, with "l" as the
        // label before it; in "host1.lan" at index 6, after the dot. Index 0 has no label before
        // it, so a single letter is no host name.
        if ((i > 0) && (i >= finalRunStart) && s_networkIsLetter(c) && closedLabelsValid) {
            // Before i: labels, then either a dot or an open label that is whole.
            const bool afterDot = (text.at(i - 1) == u'.');
            if (afterDot
                || ((labelSize > 0) && s_networkIsLetterOrDigit(labelFirst) && s_networkIsLetterOrDigit(labelLast)))
                return true;
        }
        if (c == u'.') {
            // Once a closed label is bad the flag stays false and the whole text fails, as "a..b"
            // does on the empty label between its dots.
            closedLabelsValid = closedLabelsValid && (labelSize > 0) && s_networkIsLetterOrDigit(labelFirst)
                                && s_networkIsLetterOrDigit(labelLast);
            labelSize = 0;
        } else if (s_networkIsLetterOrDigit(c) || (c == u'-')) {
            if (labelSize == 0)
                labelFirst = c;
            labelLast = c;
            ++labelSize;
        } else {
            return false;
        }
    }
    return false;
}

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
    // The object is a static shared with QML, so the engine must not collect it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    TarnelSettings& settings = TarnelSettings::instance();

    // Derived from the Orvalink folder at each start; its setter does not save it, unlike those of
    // the settings below.
    _defaultSecurityDirPath = QDir(settings.orvalinkDirectoryPath()).filePath(QStringLiteral("security"));

    // The setters are used for loading as well. They write the value just read back to the
    // settings, and the broker address goes back in its normalised form.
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
        // Choice of the device: the saved one if it is still listed, else the only one, else the
        // one beside the loopback when there are exactly two, else none. The names are compared as
        // the local 8-bit bytes the library delivers.
        const NetworkDeviceLists lists;
        bool savedDeviceListed = false;
        bool loopbackListed = false;
        const QByteArray savedDevice = _currentNetworkDevice.toLocal8Bit();
        for (int i = 0; i < lists.devicesCount; ++i) {
            // An empty saved name does not count as a saved device.
            if (!savedDevice.isEmpty() && lists.device(i) == savedDevice)
                savedDeviceListed = true;
            // The address list may be shorter than the device list, so the index is checked
            // against its own count.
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
            // With the loopback at entry 0, the other device is entry 1, and the other way round.
            // This relies on the two lists pairing up, hence consistent() in the condition.
            const int other = lists.address(0) == "127.0.0.1" ? 1 : 0;
            const QString device = QString::fromLocal8Bit(lists.device(other));
            setcurrentNetworkDevice(device);
            qInfo() << "using" << device
                    << "as default network device (this is the only one available that is not the loopback)";
        } else {
            // Clearing the name also clears it in the settings, so the user's next choice is what
            // gets saved.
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
        // The object is made the live one before the callback is registered; an event arriving in
        // between would otherwise be dropped. The lock ends with this block, because the callback
        // takes the same non-recursive mutex and could be called from within the registration.
        const std::lock_guard lock(s_networkMonitorMutex);
        s_liveNetworkConfiguration = this;
    }
    orv_observe_monitor(networkMonitorCallback, this);

    // The callback emits this signal from whatever thread the library uses. The default connection
    // compares that thread with the object's own and queues the call when they differ, so the slot
    // runs on the object's thread.
    connect(this, &NetworkConfiguration::deviceNoMoreAvailable, this, &NetworkConfiguration::_onDeviceNoMoreAvailable);
    // isOrvalinkSecurityConfigured() is computed from these three values and has no setter, so a
    // change of any of them has to announce it.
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
    // Waits for a callback that is running to leave the object; a later one finds the null pointer
    // and returns.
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
    // The order matters from here: the address is looked up for the new device first, the host
    // information then copies that address, and the signal comes last, so that its receivers see
    // values that belong together.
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
            // With lists of different length, entry i of one need not belong to entry i of the
            // other, so no address can be trusted to be the device's and the loopback is used.
            setcurrentIpAddress(QStringLiteral("127.0.0.1"));
        }
    }

    _updateTarnelNetworkInformation(device);
    Q_EMIT currentNetworkDeviceChanged(device);
}

// Copies host name, current address and hardware address into the tarnel properties, provided that
// an interface with this readable name exists. Each setter signals its own change; the common
// signal follows once, after all of them, for receivers that want the complete set.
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
        // The first matching interface that changed something ends the search.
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
    // Rebuilt before the signal, so that a receiver already reads the endpoint with the new
    // address. setcurrentPort() does the same for the port.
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
    // Says only that security is on and both paths are filled in; whether they exist shows when
    // connecting.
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
    // Stores the normalised form in _brokerAddress, which is why the next line saves the member
    // and not the argument.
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
        // The names are copied before the library's list is freed.
        for (int i = 0; i < count; ++i)
            devices.append(QString::fromLocal8Bit(list[i]));
        orv_free_net_devices_list(list, count);
    }
    // Sorting first keeps a mere change in the library's order from looking like a new list to the
    // setter.
    devices.sort(Qt::CaseInsensitive);
    setavailableNetworkDevices(devices);
}

bool NetworkConfiguration::networkDeviceIsAvailable(const QString& deviceName) const
{
    // Looks in the list of the last updateAvailableNetworkDevices(), not at the system, so that
    // has to be called first for a current answer.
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
    // Common end of the attempts that fail before the start: signals, gives the pipe back and
    // passes the result through, so that the caller can return it in one statement.
    Q_EMIT orvConnectionFailed();
    orv_unbind_pipe();
    return result;
}

orv_result_t NetworkConfiguration::connectToOrvalink()
{
    // Already started counts as success; nothing is signalled and changed settings do not take
    // effect until after a disconnect.
    if (orv_is_started())
        return ORV_SUCCESS;

    // Security has to be enabled before the start, and the broker setup below depends on it too.
    // An empty path is passed as null, not as an empty string.
    if (_isOrvalinkSecurityActivated) {
        const QByteArray privateFile = _privateCertificateFilePath.toLocal8Bit();
        const QByteArray publicDir = _publicCertificatesDirPath.toLocal8Bit();
        const orv_result_t result = orv_enable_security(privateFile.isEmpty() ? nullptr : privateFile.constData(),
                                                        publicDir.isEmpty() ? nullptr : publicDir.constData());
        if (result == ORV_FAILURE) {
            // A plain failure may come from paths that are gone. Those are cleared, in the
            // settings as well, so isOrvalinkSecurityConfigured() turns false; a path that still
            // exists is kept. Other error codes leave both untouched.
            if (!QFileInfo::exists(_privateCertificateFilePath))
                setprivateCertificateFilePath(QString());
            if (!QFileInfo::exists(_publicCertificatesDirPath))
                setpublicCertificatesDirPath(QString());
            return _failConnection(ORV_FAILURE);
        }
        if (result != ORV_SUCCESS)
            return _failConnection(result);
    }

    // Stays a failure if a broker is wanted but the endpoint is empty, since then nothing is
    // started.
    orv_result_t result = ORV_FAILURE;
    if (_isBrokerActivated) {
        orv_clear_brokers();
        // Kept in a local so that the bytes outlive the calls below, which get only a pointer to
        // them.
        const QByteArray brokerAddress = _brokerAddress.toUtf8();
        // Serving as broker comes first: the broker certificate is used only when this program is
        // a client of a secure broker.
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
        // _startMonitoring() does nothing while a monitor runs, so an old one, perhaps for another
        // device or port, is stopped first. With brokers no device is watched.
        _stopMonitoring();
        if (!_isBrokerActivated)
            _startMonitoring(_currentNetworkDevice, _currentPort);
        setisConnected(true);
    }
    // Reached after a successful and a failed start alike, matching what _failConnection() does
    // for the early exits.
    orv_unbind_pipe();
    return result;
}

// Ends security and reports the disconnection, but only while the library runs; the library itself
// is left running for the caller to stop.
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
    // With forceStop the stop call is made even if the library does not report itself as started.
    if (!forceStop && !orv_is_started())
        return;
    // Has to come before orv_stop(), because it acts only while orv_is_started() is still true.
    _markDisconnectedIfStarted();
    orv_stop();
}

void NetworkConfiguration::disconnectFromOrvalinkWithoutStop()
{
    // Neither the monitor nor the library is stopped here.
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
    // Without a scheme QUrl would read the host in "host:5670" as the scheme, so the prefix is
    // added before parsing. Surrounding spaces are gone by then, and a blank input gives an empty
    // address without a prefix.
    const QString text = trimmed.startsWith(tcpPrefix) ? trimmed : tcpPrefix + trimmed;
    return QUrl(text, QUrl::TolerantMode).toString();
}

void NetworkConfiguration::parseURLEndpoint(const QString& value)
{
    _brokerAddress = _normalisedBrokerAddress(value);
}

void NetworkConfiguration::updateBrokerAddress(const QString& value)
{
    // Trimmed before the comparison, so spaces around the stored address do not count as a change;
    // setbrokerAddress() compares its argument as given.
    const QString trimmed = value.trimmed();
    if (trimmed == _brokerAddress)
        return;
    parseURLEndpoint(trimmed);
    TarnelSettings::instance().setbrokerAddress(_brokerAddress);
    Q_EMIT brokerAddressChanged();
}

bool NetworkConfiguration::isValidTCPURL(const QString& value) const
{
    // "[tcp://]host:port", checked in one pass over the text so that a long
    // address costs no more than its length.
    QStringView rest(value);
    if (rest.startsWith(u"tcp://"))
        rest = rest.mid(6);
    const qsizetype colon = rest.indexOf(u':');
    if (colon < 0)
        return false;
    const QStringView host = rest.left(colon);
    return s_networkIsValidPort(rest.mid(colon + 1))
           && (s_networkIsValidIPv4(host) || s_networkIsValidHostName(host));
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
    // A late event for a device that is no longer the current one must not end the present
    // connection.
    if (device != _currentNetworkDevice)
        return;
    _stopMonitoring();
    if (orv_is_started()) {
        orv_disable_security();
        setisConnected(false);
        orv_stop();
    }
    // Done after the stop, while the connection no longer uses the device. The empty name is saved
    // too, and the signal after it asks for a new choice.
    setcurrentNetworkDevice(QString());
    Q_EMIT openNetworkConfiguration();
}

void networkMonitorCallback(orv_monitor_event_t event, const char* device, const char* ipAddress, void* myData)
{
    Q_UNUSED(ipAddress)
    assert(myData != nullptr);
    // Held to the end of the function, so the destructor cannot finish while the object is in use
    // here.
    const std::lock_guard lock(s_networkMonitorMutex);
    NetworkConfiguration* configuration = static_cast<NetworkConfiguration*>(myData);
    // Only the pointer's value is compared; it is not followed before it is known to be the live
    // object.
    if (configuration != s_liveNetworkConfiguration)
        return;
    // A null name becomes an empty one. The text is copied, so a queued signal does not depend on
    // the library's buffer.
    const QString deviceName = QString::fromLocal8Bit(device ? device : "");
    switch (event) {
    case ORV_NETWORK_OK:
        qInfo() << "Network device" << deviceName << "is available again";
        break;
    case ORV_NETWORK_DEVICE_NOT_AVAILABLE:
        qInfo() << "Network device" << deviceName << "became unavailable";
        Q_EMIT configuration->deviceNoMoreAvailable(deviceName);
        break;
    // A changed address is handled like a lost device: the slot disconnects and clears the choice,
    // because the running connection and the endpoint were built with the old address.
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
