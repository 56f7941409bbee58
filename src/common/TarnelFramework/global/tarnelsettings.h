#ifndef TARNELSETTINGS_H
#define TARNELSETTINGS_H

#include <QSettings>
#include <QString>
#include <QStringList>

#include <TarnelFramework/global/antialiasingsetting.h>
#include <TarnelFramework/global/applicationstartbehavior.h>
#include <TarnelFramework/global/applicationtheme.h>
#include <TarnelFramework/global/textrenderersetting.h>
#include <TarnelFramework/tarnelframework_export.h>

/**
 * @brief The one persistent settings store of Tarnel: key names, defaults and
 * validation of everything remembered between runs.
 *
 * Qt's native format in the user scope, selected by the organisation and
 * application names, which the program must set before the first instance()
 * call. Other subsystems keep keys of their own in the same store through the
 * plain QSettings interface.
 *
 * Getters return the default of a key that is absent, and a present key as
 * stored (a stored empty string stays empty). Setters write nothing and emit
 * nothing when the value equals what the getter returns, so setting a default
 * on a fresh store creates no key; otherwise they write, synchronise the store
 * at once and emit the key's change signal, if it has one. Enumerations are
 * stored as integers.
 *
 * GUI thread only. Not registered with QML: QML reaches these values through
 * UISettings and the objects of the subsystems that own them.
 */
class TARNELFRAMEWORK_EXPORT TarnelSettings : public QSettings
{
    Q_OBJECT
    Q_PROPERTY(QStringList recentFiles READ recentFiles NOTIFY recentFilesChanged)
    Q_PROPERTY(QString networkDevice READ networkDevice NOTIFY networkDeviceChanged)
    Q_PROPERTY(int networkPort READ networkPort NOTIFY networkPortChanged)
    Q_PROPERTY(bool isOrvalinkSecurityActivated READ isOrvalinkSecurityActivated NOTIFY isOrvalinkSecurityActivatedChanged)
    Q_PROPERTY(QString tarnelPrivateCertificateFilePath READ tarnelPrivateCertificateFilePath NOTIFY tarnelPrivateCertificateFilePathChanged)
    Q_PROPERTY(QString publicCertificatesDirPath READ publicCertificatesDirPath NOTIFY publicCertificatesDirPathChanged)
    Q_PROPERTY(bool isBrokerActivated READ isBrokerActivated NOTIFY isBrokerActivatedChanged)
    Q_PROPERTY(QString brokerAddress READ brokerAddress NOTIFY brokerAddressChanged)
    Q_PROPERTY(QString brokerPublicCertificate READ brokerPublicCertificate NOTIFY brokerPublicCertificateChanged)
    Q_PROPERTY(bool serveAsBroker READ serveAsBroker NOTIFY serveAsBrokerChanged)

public:
    static const QString KEY_ANALYTICS_ENDPOINT;
    static const QString KEY_ANALYTICS_TRACKING_ENABLED;
    static const QString KEY_ANTIALIASING_SAMPLES;
    static const QString KEY_APPLICATION_VERSION;
    static const QString KEY_BROKER_ACTIVATED;
    static const QString KEY_BROKER_ADDRESS;
    static const QString KEY_BROKER_PUBLIC_CERTIFICATE;
    static const QString KEY_TARNEL_UUID;
    static const QString KEY_ORVALINK_SECURITY_ACTIVATED;
    static const QString KEY_LASTSESSION_FILE;
    static const QString KEY_LASTSESSION_SYSTEMVIEW_NAME;
    static const QString KEY_LAST_EXPORT_DIR_PATH_USED;
    static const QString KEY_LAST_IMAGES_DIR_PATH_USED;
    static const QString KEY_LAST_LOGS_DIR_PATH_USED;
    static const QString KEY_LAST_SYSTEMS_DIR_PATH_USED;
    static const QString KEY_NETWORK_DEVICE;
    static const QString KEY_NETWORK_PORT;
    static const QString KEY_NEWS_ENDPOINT;
    static const QString KEY_PRIVATE_CERTIFICATE_FILE_PATH;
    static const QString KEY_PUBLIC_CERTIFICATES_DIR_PATH;
    static const QString KEY_RECENT_FILES;
    static const QString KEY_SCREENSHOT_MULTIPLICATION_FACTOR;
    static const QString KEY_SERVE_AS_BROKER;
    static const QString KEY_STARTBEHAVIOR;
    static const QString KEY_TEXT_RENDERER;
    static const QString KEY_THEME;
    static const QString KEY_UNDO_LIMIT;

    static constexpr int DEFAULT_UNDO_LIMIT = 100;
    static constexpr bool DEFAULT_USE_VERTEX_ANTIALIASING = false;
    static constexpr int MAXIMUM_NUMBER_OF_RECENT_FILES = 10;

    /**
     * @brief The process-wide settings, opened on the first call (thread-safe) and
     * closed at process exit. The first call gives the store an installation UUID.
     */
    static TarnelSettings& instance();

    ~TarnelSettings() override;

    /// The user's opt-in to usage analytics; false until the user switches it on.
    bool analyticsTrackingEnabled() const;
    void setanalyticsTrackingEnabled(bool enabled);

    /// URL of the usage-tracking endpoint; empty (nothing is ever sent) by default.
    QString analyticsEndpoint() const;
    void setanalyticsEndpoint(const QString& url);

    /// Multisampling samples; defaultAntialiasingSamples() when absent.
    AntialiasingSetting::Value antialiasingSamples() const;
    bool setantialiasingSamples(AntialiasingSetting::Value value);

    /// The version of the program that last ran.
    QString applicationVersion() const;
    bool setapplicationVersion(const QString& version);

    bool isBrokerActivated() const;
    void setisBrokerActivated(bool activated);

    QString brokerAddress() const;

    /// Addresses the program links to: online documentation, release notes, its maker and its support
    /// (an e-mail address). Set by whoever ships the program; empty by default, and the entries and lines
    /// that use an empty one are disabled or hidden.
    QString documentationUrl() const;
    QString releaseNotesUrl() const;
    QString makerUrl() const;
    QString supportAddress() const;
    void setbrokerAddress(const QString& address);

    QString brokerPublicCertificate() const;
    void setbrokerPublicCertificate(const QString& certificate);

    /// The installation's identity (UUID without braces), never absent after construction.
    QString tarnelUuid() const;
    bool settarnelUuid(const QString& uuid);

    bool isOrvalinkSecurityActivated() const;
    void setisOrvalinkSecurityActivated(bool activated);

    QString lastSessionFile() const;
    void setlastSessionFile(const QString& path);

    QString lastSessionSystemView() const;
    void setlastSessionSystemView(const QString& name);

    /// Default: the user's documents folder.
    QString lastExportDirPathUsed() const;
    void setlastExportDirPathUsed(const QString& path);

    /// Default: the user's pictures folder.
    QString lastImagesDirPathUsed() const;
    void setlastImagesDirPathUsed(const QString& path);

    QString lastLogsDirPathUsed() const;
    void setlastLogsDirPathUsed(const QString& path);

    QString lastSystemsDirPathUsed() const;
    void setlastSystemsDirPathUsed(const QString& path);

    QString networkDevice() const;
    void setnetworkDevice(const QString& device);

    /// Default 5670.
    int networkPort() const;
    void setnetworkPort(int port);

    /// URL of the maker's news page; empty (no request is ever sent) by default.
    QString newsEndpoint() const;
    void setnewsEndpoint(const QString& url);

    QString tarnelPrivateCertificateFilePath() const;
    void settarnelPrivateCertificateFilePath(const QString& path);

    QString publicCertificatesDirPath() const;
    void setpublicCertificatesDirPath(const QString& path);

    /// Most recent first.
    QStringList recentFiles() const;
    void setrecentFiles(const QStringList& files);

    /// At least 1: a stored value below 2 reads as 1, and is stored as 1.
    int screenshotMultiplicationFactor() const;
    bool setscreenshotMultiplicationFactor(int factor);

    bool serveAsBroker() const;
    void setserveAsBroker(bool serve);

    ApplicationStartBehavior::Value startBehavior() const;
    bool setstartBehavior(ApplicationStartBehavior::Value value);

    TextRendererSetting::Value textRenderer() const;
    bool settextRenderer(TextRendererSetting::Value value);

    ApplicationTheme::Value theme() const;
    bool settheme(ApplicationTheme::Value value);

    /// Default DEFAULT_UNDO_LIMIT; a limit below 1 is stored as 0.
    int undoLimit() const;
    bool setundoLimit(int limit);

    QString lastVandVScriptsDirPathUsed() const;
    void setlastVandVScriptsDirPathUsed(const QString& path);

    QString lastRecordCsvFilesDirPathUsed() const;
    void setlastRecordCsvFilesDirPathUsed(const QString& path);

    /// Whether the last session is reopened at start-up.
    bool continueLastSessionOnStart() const;

    /// 4 samples when Qt Quick renders through Vulkan or Metal, else 2 (asked at each call).
    static AntialiasingSetting::Value defaultAntialiasingSamples();

    static TextRendererSetting::Value defaultTextRenderer();

    /**
     * @brief Puts an existing file at the front of the recent files, without duplicate,
     * keeping at most MAXIMUM_NUMBER_OF_RECENT_FILES (one entry dropped per call).
     * An empty path or a path to no file is refused with a warning.
     */
    void addRecentFile(const QString& path);

    /// Drops the recent files that are empty or no longer exist, keeping the order.
    void removeInvalidRecentFiles();

    /// Repair pass at start-up: vanished recent files and last systems folder are forgotten.
    void checkValues();

    /// Removes every key except the application version and the installation UUID.
    void clearSettings();

    /// The "Orvalink" folder in the user's documents, computed once per process.
    QString orvalinkDirectoryPath();

    /**
     * @brief The path of @p name inside orvalinkDirectoryPath(). With @p create, a missing
     * folder is created with its parents; the path is returned even when that fails.
     */
    QString orvalinkSubdirectoryPath(const QString& name, bool create);

Q_SIGNALS:
    void analyticsTrackingEnabledChanged();
    void analyticsEndpointChanged();
    void recentFilesChanged();
    void networkDeviceChanged();
    void networkPortChanged();
    void isOrvalinkSecurityActivatedChanged();
    void tarnelPrivateCertificateFilePathChanged();
    void publicCertificatesDirPathChanged();
    void isBrokerActivatedChanged();
    void brokerAddressChanged();
    void brokerPublicCertificateChanged();
    void serveAsBrokerChanged();
    void startBehaviorChanged(ApplicationStartBehavior::Value value);
    void themeChanged(ApplicationTheme::Value value);
    void lastImagesDirPathUsedChanged();

protected:
    /// Opens the store selected by the application's organisation and application names.
    /// Only instance() and tests that reopen a store construct settings.
    TarnelSettings();

private:
    Q_DISABLE_COPY_MOVE(TarnelSettings)

    QString _string(const QString& key, const QString& defaultValue) const;
    bool _bool(const QString& key, bool defaultValue) const;
    int _int(const QString& key, int defaultValue) const;
    void _write(const QString& key, const QVariant& value);

    QString _orvalinkDirectoryPath;
};

#endif // TARNELSETTINGS_H
