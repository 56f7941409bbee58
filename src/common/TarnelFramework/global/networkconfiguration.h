#ifndef NETWORKCONFIGURATION_H
#define NETWORKCONFIGURATION_H

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <orvalink.h>

#include <TarnelFramework/tarnelframework_export.h>

class QJSEngine;
class QQmlEngine;

/**
 * @brief Where and how the editor's own agent takes part in the bus: the network
 * device with its address, the port, the optional security (private certificate
 * and folder of public certificates) and broker mode, and the identity of this
 * machine on the chosen device.
 *
 * Persistent choices are written to TarnelSettings at once. connectToOrvalink()
 * and disconnectFromOrvalink() start and stop the library's node; while connected
 * in device mode the library's network monitor watches the device, and losing it
 * (or its address) disconnects, clears the device and asks for the network panel.
 *
 * Process-wide singleton created on first use, native ownership towards QML.
 * GUI thread only, except networkMonitorCallback(), which the library calls on
 * its own thread and which only logs and emits deviceNoMoreAvailable.
 */
class TARNELFRAMEWORK_EXPORT NetworkConfiguration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList availableNetworkDevices READ availableNetworkDevices NOTIFY availableNetworkDevicesChanged)
    Q_PROPERTY(QString currentNetworkDevice READ currentNetworkDevice WRITE setcurrentNetworkDevice
                   NOTIFY currentNetworkDeviceChanged)
    Q_PROPERTY(QString currentIpAddress READ currentIpAddress WRITE setcurrentIpAddress NOTIFY currentIpAddressChanged)
    Q_PROPERTY(uint currentPort READ currentPort WRITE setcurrentPort NOTIFY currentPortChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(QString defaultSecurityDirPath READ defaultSecurityDirPath NOTIFY defaultSecurityDirPathChanged)
    Q_PROPERTY(bool isOrvalinkSecurityActivated READ isOrvalinkSecurityActivated WRITE setisOrvalinkSecurityActivated
                   NOTIFY isOrvalinkSecurityActivatedChanged)
    Q_PROPERTY(QString privateCertificateFilePath READ privateCertificateFilePath WRITE setprivateCertificateFilePath
                   NOTIFY privateCertificateFilePathChanged)
    Q_PROPERTY(QString publicCertificatesDirPath READ publicCertificatesDirPath WRITE setpublicCertificatesDirPath
                   NOTIFY publicCertificatesDirPathChanged)
    Q_PROPERTY(bool isOrvalinkSecurityConfigured READ isOrvalinkSecurityConfigured
                   NOTIFY isOrvalinkSecurityConfiguredChanged)
    Q_PROPERTY(bool isBrokerActivated READ isBrokerActivated WRITE setisBrokerActivated NOTIFY isBrokerActivatedChanged)
    Q_PROPERTY(QString brokerEndpoint READ brokerEndpoint NOTIFY brokerEndpointChanged)
    Q_PROPERTY(QString brokerAddress READ brokerAddress WRITE setbrokerAddress NOTIFY brokerAddressChanged)
    Q_PROPERTY(QString brokerPublicCertificate READ brokerPublicCertificate WRITE setbrokerPublicCertificate
                   NOTIFY brokerPublicCertificateChanged)
    Q_PROPERTY(bool serveAsBroker READ serveAsBroker WRITE setserveAsBroker NOTIFY serveAsBrokerChanged)
    Q_PROPERTY(QString tarnelHostname READ tarnelHostname NOTIFY tarnelHostnameChanged)
    Q_PROPERTY(QString tarnelIpAddress READ tarnelIpAddress NOTIFY tarnelIpAddressChanged)
    Q_PROPERTY(QString tarnelMacAddress READ tarnelMacAddress NOTIFY tarnelMacAddressChanged)

public:
    /// Period, in milliseconds, at which the library's monitor checks the device.
    static constexpr unsigned int MONITORING_TIMEOUT_MS = 500;

    static NetworkConfiguration& instance();
    /// QML singleton factory: instance(), never deleted by the engine.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~NetworkConfiguration() override;

    QStringList availableNetworkDevices() const { return _availableNetworkDevices; }
    void setavailableNetworkDevices(const QStringList& devices);

    QString currentNetworkDevice() const { return _currentNetworkDevice; }
    /**
     * @brief Chooses @p device (stored in the settings), takes its IP address from
     * the library's lists when it is listed, and refreshes this machine's identity
     * on it.
     */
    void setcurrentNetworkDevice(const QString& device);

    QString currentIpAddress() const { return _currentIpAddress; }
    /// Not persisted; rebuilds brokerEndpoint.
    void setcurrentIpAddress(const QString& ipAddress);

    uint currentPort() const { return _currentPort; }
    /// Persisted; rebuilds brokerEndpoint.
    void setcurrentPort(uint port);

    bool isConnected() const { return _isConnected; }
    void setisConnected(bool isConnected);

    QString defaultSecurityDirPath() const { return _defaultSecurityDirPath; }
    void setdefaultSecurityDirPath(const QString& path);

    bool isOrvalinkSecurityActivated() const { return _isOrvalinkSecurityActivated; }
    void setisOrvalinkSecurityActivated(bool activated);

    QString privateCertificateFilePath() const { return _privateCertificateFilePath; }
    void setprivateCertificateFilePath(const QString& path);

    QString publicCertificatesDirPath() const { return _publicCertificatesDirPath; }
    void setpublicCertificatesDirPath(const QString& path);

    /// Security on with both paths set; whether they exist plays no part.
    bool isOrvalinkSecurityConfigured() const;

    bool isBrokerActivated() const { return _isBrokerActivated; }
    void setisBrokerActivated(bool activated);

    /// The editor's own endpoint in broker mode: "tcp://<currentIpAddress>:<currentPort>".
    QString brokerEndpoint() const { return _brokerEndpoint; }
    void setbrokerEndpoint(const QString& endpoint);

    /// The broker to join (or served with serveAsBroker), normalised by parseURLEndpoint().
    QString brokerAddress() const { return _brokerAddress; }
    void setbrokerAddress(const QString& address);

    QString brokerPublicCertificate() const { return _brokerPublicCertificate; }
    void setbrokerPublicCertificate(const QString& path);

    bool serveAsBroker() const { return _serveAsBroker; }
    void setserveAsBroker(bool serve);

    QString tarnelHostname() const { return _tarnelHostname; }
    void settarnelHostname(const QString& hostname);
    QString tarnelIpAddress() const { return _tarnelIpAddress; }
    void settarnelIpAddress(const QString& ipAddress);
    QString tarnelMacAddress() const { return _tarnelMacAddress; }
    void settarnelMacAddress(const QString& macAddress);

public Q_SLOTS:
    /// Rereads the library's device list, sorted case-insensitively.
    void updateAvailableNetworkDevices();
    bool networkDeviceIsAvailable(const QString& deviceName) const;
    /// Friendly device names are not used on this platform.
    void updateNetworkDevicesFriendlyNamesCache();
    QString getNetworkDeviceFriendlyName(const QString& deviceName, bool updateCacheIfNeeded = true);

    /**
     * @brief Starts the editor's node with the current choices.
     *
     * Callers make sure a device is chosen (device mode) and the port is not 0.
     * @return 0 when started (or already running), the library's failure code
     * otherwise; failures also emit orvConnectionFailed.
     */
    orv_result_t connectToOrvalink();
    /// Stops the monitor and the node; @p forceStop stops the node even when it looks stopped.
    void disconnectFromOrvalink(bool forceStop = false);
    /// Marks the editor disconnected and drops the security without stopping the node.
    void disconnectFromOrvalinkWithoutStop();

    /// Trims @p value and, when that differs from brokerAddress, stores it normalised and persists it.
    void updateBrokerAddress(const QString& value);
    /// Stores @p value normalised in brokerAddress, without persisting nor signalling.
    void parseURLEndpoint(const QString& value);
    /// Whether @p value is "[tcp://]<IPv4 or host name>:<port 1-65535>".
    bool isValidTCPURL(const QString& value) const;

Q_SIGNALS:
    void availableNetworkDevicesChanged();
    void currentNetworkDeviceChanged(const QString& device);
    void currentIpAddressChanged(const QString& ipAddress);
    void currentPortChanged(uint port);
    void isConnectedChanged(bool isConnected);
    void defaultSecurityDirPathChanged();
    void isOrvalinkSecurityActivatedChanged();
    void privateCertificateFilePathChanged();
    void publicCertificatesDirPathChanged();
    void isOrvalinkSecurityConfiguredChanged();
    void isBrokerActivatedChanged();
    void brokerEndpointChanged();
    void brokerAddressChanged();
    void brokerPublicCertificateChanged();
    void serveAsBrokerChanged();
    void tarnelHostnameChanged();
    void tarnelIpAddressChanged();
    void tarnelMacAddressChanged();

    /// The library's monitor lost @p device or saw it change address (any thread).
    void deviceNoMoreAvailable(const QString& device);
    void orvConnectionFailed();
    /// Asks the user interface to open the network panel.
    void openNetworkConfiguration();
    /// One or more of the tarnel* identity properties changed.
    void tarnelNetworkInformationChanged();

private Q_SLOTS:
    void _startMonitoring(const QString& device, uint port);
    void _stopMonitoring();
    void _onDeviceNoMoreAvailable(const QString& device);

    void _onavailableNetworkDevicesDestroyed(QObject* object);
    void _onisConnectedDestroyed(QObject* object);
    void _ondefaultSecurityDirPathDestroyed(QObject* object);
    void _onbrokerEndpointDestroyed(QObject* object);
    void _ontarnelHostnameDestroyed(QObject* object);
    void _ontarnelIpAddressDestroyed(QObject* object);
    void _ontarnelMacAddressDestroyed(QObject* object);

private:
    explicit NetworkConfiguration(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(NetworkConfiguration)

    void _rebuildBrokerEndpoint();
    void _updateTarnelNetworkInformation(const QString& device);
    QString _normalisedBrokerAddress(const QString& value) const;
    orv_result_t _failConnection(orv_result_t result);
    // Security off and isConnected false, when the node runs.
    void _markDisconnectedIfStarted();

    QStringList _availableNetworkDevices;
    QString _currentNetworkDevice;
    QString _currentIpAddress = QStringLiteral("127.0.0.1");
    uint _currentPort = 5670;
    bool _isConnected = false;
    QString _defaultSecurityDirPath;
    bool _isOrvalinkSecurityActivated = false;
    QString _privateCertificateFilePath;
    QString _publicCertificatesDirPath;
    bool _isBrokerActivated = false;
    QString _brokerEndpoint;
    QString _brokerAddress;
    QString _brokerPublicCertificate;
    bool _serveAsBroker = false;
    QString _tarnelHostname;
    QString _tarnelIpAddress;
    QString _tarnelMacAddress;
    // Declared for platforms with friendly device names; unused here.
    QHash<QString, QString> _networkDevicesFriendlyNamesCache;
};

/**
 * @brief The library's network monitor callback, registered by the configuration
 * with itself as @p myData. Library thread: logs the event and, for a device that
 * is gone (2) or readdressed (3), emits deviceNoMoreAvailable. Calls that arrive
 * once the configuration is destroyed, or with another object, do nothing.
 */
TARNELFRAMEWORK_EXPORT void networkMonitorCallback(orv_monitor_event_t event, const char* device,
                                                   const char* ipAddress, void* myData);

#endif // NETWORKCONFIGURATION_H
