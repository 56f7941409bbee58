/*
 * Keeps the program's remembered values in a QSettings store, behind typed getters and setters.
 * Getters go through three small readers that map the key to its stored spelling and fill in the
 * default; the constructor and the recent-files getter use QSettings directly, because their keys
 * need no mapping. A setter first compares the new value with what its getter returns, then hands
 * it to one shared writer, and emits its signal, if it has one, after the write. The recent-files
 * and clean-up methods build on these pairs, so they write and signal just when something changed.
 * The object must be built before its identity is read, since the constructor creates a missing
 * UUID.
 */
#include "tarnelsettings.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QUuid>

// These texts are the names in the users' stores: after a rename the old value is no longer found
// and the default comes back. The strings are initialised at program start in an order not fixed
// between source files, so static initialisers elsewhere must not rely on them.
const QString TarnelSettings::KEY_ANALYTICS_ENDPOINT = QStringLiteral("analytics/endpoint");
const QString TarnelSettings::KEY_ANALYTICS_TRACKING_ENABLED = QStringLiteral("analytics/trackingEnabled");
const QString TarnelSettings::KEY_ANTIALIASING_SAMPLES = QStringLiteral("graphics/antialiasingSamples");
const QString TarnelSettings::KEY_APPLICATION_VERSION = QStringLiteral("applicationVersion");
const QString TarnelSettings::KEY_BROKER_ACTIVATED = QStringLiteral("isBrokerActivated");
const QString TarnelSettings::KEY_BROKER_ADDRESS = QStringLiteral("brokerAddress");
const QString TarnelSettings::KEY_BROKER_PUBLIC_CERTIFICATE = QStringLiteral("brokerPublicCertificate");
const QString TarnelSettings::KEY_TARNEL_UUID = QStringLiteral("tarnelUuid");
const QString TarnelSettings::KEY_ORVALINK_SECURITY_ACTIVATED = QStringLiteral("isOrvalinkSecurityActivated");
const QString TarnelSettings::KEY_LASTSESSION_FILE = QStringLiteral("general/lastSessionFile");
const QString TarnelSettings::KEY_LASTSESSION_SYSTEMVIEW_NAME = QStringLiteral("general/lastSessionSystemView");
const QString TarnelSettings::KEY_LAST_EXPORT_DIR_PATH_USED = QStringLiteral("lastExportDirPathUsed");
const QString TarnelSettings::KEY_LAST_IMAGES_DIR_PATH_USED = QStringLiteral("lastImagesDirPathUsed");
const QString TarnelSettings::KEY_LAST_LOGS_DIR_PATH_USED = QStringLiteral("lastLogsDirPathUsed");
const QString TarnelSettings::KEY_LAST_SYSTEMS_DIR_PATH_USED = QStringLiteral("lastSystemsDirPathUsed");
const QString TarnelSettings::KEY_NETWORK_DEVICE = QStringLiteral("networkDevice");
const QString TarnelSettings::KEY_NETWORK_PORT = QStringLiteral("networkPort");
const QString TarnelSettings::KEY_NEWS_ENDPOINT = QStringLiteral("news/endpoint");
const QString TarnelSettings::KEY_PRIVATE_CERTIFICATE_FILE_PATH = QStringLiteral("tarnelPrivateCertificateFilePath");
const QString TarnelSettings::KEY_PUBLIC_CERTIFICATES_DIR_PATH = QStringLiteral("publicCertificatesDirPath");
const QString TarnelSettings::KEY_RECENT_FILES = QStringLiteral("recentFiles");
const QString TarnelSettings::KEY_SCREENSHOT_MULTIPLICATION_FACTOR = QStringLiteral("screenshot/multiplicationFactor");
const QString TarnelSettings::KEY_SERVE_AS_BROKER = QStringLiteral("serveAsBroker");
const QString TarnelSettings::KEY_STARTBEHAVIOR = QStringLiteral("general/startBehavior");
const QString TarnelSettings::KEY_TEXT_RENDERER = QStringLiteral("graphics/textRendering");
const QString TarnelSettings::KEY_THEME = QStringLiteral("general/theme");
const QString TarnelSettings::KEY_UNDO_LIMIT = QStringLiteral("undoLimit");

namespace {

// Stands in for an absent key, not for an unreadable one: stored text that is no number gives port
// 0, not 5670.
const int DEFAULT_NETWORK_PORT = 5670;
const int DEFAULT_SCREENSHOT_MULTIPLICATION_FACTOR = 1;

// The two folder keys of the logs conversions belong to those dialogs only.
const QString KEY_LAST_VANDV_SCRIPTS_DIR_PATH_USED = QStringLiteral("lastVandVScriptsDirPathUsed");
const QString KEY_LAST_RECORD_CSV_FILES_DIR_PATH_USED = QStringLiteral("lastRecordCsvFilesDirPathUsed");

// QSettings' INI files keep a group named "general" (in any case) as "%General"
// and read it back as "General": a key stored as "general/..." is not found
// again after a restart. Those keys are stored under the spelling read back.
QString s_tarnelSettingsStoredKey(const QString& key)
{
    // For "general/theme" the 8 characters of "general/" are cut and "General/theme" results.
    // "General/theme" maps to itself, so mapping twice does no harm, and "graphics/textRendering"
    // passes unchanged. Without the slash in the prefix, a key that merely begins with "general"
    // would be changed too.
    static const QString generalGroup = QStringLiteral("general/");
    if (key.startsWith(generalGroup, Qt::CaseInsensitive))
        return QStringLiteral("General/") + key.mid(generalGroup.size());
    return key;
}

QString s_newUuid()
{
    // The form without braces is what the constructor's pattern accepts. With braces, the stored
    // identity would be rejected and replaced at the next start.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace


TarnelSettings& TarnelSettings::instance()
{
    // Built on the first call and not at load time, so that the program can set its organisation
    // and application names first.
    static TarnelSettings settings;
    return settings;
}


TarnelSettings::TarnelSettings()
    : QSettings()
{
    // Owned by the framework: a QML engine that receives it must never delete it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    // Shows which store was opened: a file path, or a registry path where the native format is the
    // Windows registry.
    qInfo() << "Loading settings from" << fileName();

    // This key is outside the "general" group, so it can be looked up without the spelling
    // conversion.
    if (contains(KEY_TARNEL_UUID)) {
        // Anchored at both ends: 8-4-4-4-12 hexadecimal digits in either case and nothing around
        // them. An empty stored string fails as well and is replaced.
        static const QRegularExpression uuidPattern(QStringLiteral(
            "^[a-fA-F0-9]{8}-[a-fA-F0-9]{4}-[a-fA-F0-9]{4}-[a-fA-F0-9]{4}-[a-fA-F0-9]{12}$"));
        const QString storedUuid = value(KEY_TARNEL_UUID).toString();
        if (!uuidPattern.match(storedUuid).hasMatch()) {
            qWarning().noquote() << QStringLiteral("Invalid tarnelUuid '%1'. We will generate a new one").arg(storedUuid);
            // The installation gets a new identity from here on; the old text survives only in the
            // warning above.
            _write(KEY_TARNEL_UUID, s_newUuid());
        }
    } else {
        _write(KEY_TARNEL_UUID, s_newUuid());
    }
}


TarnelSettings::~TarnelSettings() = default;


// Reader for text keys. It tests for presence and not for emptiness, so a user's deliberately
// emptied value is not replaced by the default.
QString TarnelSettings::_string(const QString& key, const QString& defaultValue) const
{
    const QString storedKey = s_tarnelSettingsStoredKey(key);
    return contains(storedKey) ? value(storedKey).toString() : defaultValue;
}


bool TarnelSettings::_bool(const QString& key, bool defaultValue) const
{
    // Must be the same conversion as in _write(), otherwise a value just set would not be found.
    const QString storedKey = s_tarnelSettingsStoredKey(key);
    // Native stores may hand the value back as text. QVariant::toBool() takes an empty text, "0"
    // and "false" in any case as false, and other text as true.
    return contains(storedKey) ? value(storedKey).toBool() : defaultValue;
}


// Does no range check. Callers either clamp the result, as the screenshot factor does, or cast it
// to an enumeration as it stands.
int TarnelSettings::_int(const QString& key, int defaultValue) const
{
    // A stored text that is no number reads as 0, like QVariant::toInt.
    return value(s_tarnelSettingsStoredKey(key), defaultValue).toInt();
}


// The one way by which the setters reach the store. It emits nothing itself; each setter with a
// change signal does that after this returns.
void TarnelSettings::_write(const QString& key, const QVariant& newValue)
{
    // Besides saving, the sync() that follows also takes in changes other processes made to the
    // same store, so other keys may read differently afterwards.
    setValue(s_tarnelSettingsStoredKey(key), newValue);
    // Written through at once: a crash must not lose a setting that was set.
    sync();
}


bool TarnelSettings::analyticsTrackingEnabled() const
{
    return _bool(KEY_ANALYTICS_TRACKING_ENABLED, false);
}


void TarnelSettings::setanalyticsTrackingEnabled(bool enabled)
{
    if (analyticsTrackingEnabled() == enabled)
        return;
    _write(KEY_ANALYTICS_TRACKING_ENABLED, enabled);
    // Emitted after the write, so a slot that calls the getter already sees the new value. The
    // other setters with signals keep the same order.
    Q_EMIT analyticsTrackingEnabledChanged();
}


QString TarnelSettings::analyticsEndpoint() const
{
    return _string(KEY_ANALYTICS_ENDPOINT, QString());
}


void TarnelSettings::setanalyticsEndpoint(const QString& url)
{
    if (analyticsEndpoint() == url)
        return;
    _write(KEY_ANALYTICS_ENDPOINT, url);
    Q_EMIT analyticsEndpointChanged();
}


AntialiasingSetting::Value TarnelSettings::antialiasingSamples() const
{
    // The default is asked for on each read, so while the key is absent the result can change with
    // the graphics API. A stored number is cast without checking that the enumeration has it.
    return static_cast<AntialiasingSetting::Value>(_int(KEY_ANTIALIASING_SAMPLES, defaultAntialiasingSamples()));
}


// Has no signal: the returned true is how the caller learns that the value changed. The parameter
// hides QSettings::value() here, so the old value must be read through the getter.
bool TarnelSettings::setantialiasingSamples(AntialiasingSetting::Value value)
{
    if (antialiasingSamples() == value)
        return false;
    _write(KEY_ANTIALIASING_SAMPLES, static_cast<int>(value));
    return true;
}


QString TarnelSettings::applicationVersion() const
{
    return _string(KEY_APPLICATION_VERSION, QString());
}


bool TarnelSettings::setapplicationVersion(const QString& version)
{
    // On a fresh store the getter gives an empty string, so the first non-empty version counts as
    // a change and returns true.
    if (applicationVersion() == version)
        return false;
    _write(KEY_APPLICATION_VERSION, version);
    return true;
}


bool TarnelSettings::isBrokerActivated() const
{
    return _bool(KEY_BROKER_ACTIVATED, false);
}


void TarnelSettings::setisBrokerActivated(bool activated)
{
    if (isBrokerActivated() == activated)
        return;
    _write(KEY_BROKER_ACTIVATED, activated);
    Q_EMIT isBrokerActivatedChanged();
}


QString TarnelSettings::brokerAddress() const
{
    return _string(KEY_BROKER_ADDRESS, QString());
}


QString TarnelSettings::documentationUrl() const
{
    // This key and those of the three getters below have no setter in this class, so the text must
    // be put into the store by other means. It is returned without a check of its form.
    return _string(QStringLiteral("documentationUrl"), QString());
}


QString TarnelSettings::releaseNotesUrl() const
{
    return _string(QStringLiteral("releaseNotesUrl"), QString());
}


QString TarnelSettings::makerUrl() const
{
    return _string(QStringLiteral("makerUrl"), QString());
}


QString TarnelSettings::supportAddress() const
{
    return _string(QStringLiteral("supportAddress"), QString());
}


void TarnelSettings::setbrokerAddress(const QString& address)
{
    if (brokerAddress() == address)
        return;
    _write(KEY_BROKER_ADDRESS, address);
    Q_EMIT brokerAddressChanged();
}


QString TarnelSettings::brokerPublicCertificate() const
{
    return _string(KEY_BROKER_PUBLIC_CERTIFICATE, QString());
}


void TarnelSettings::setbrokerPublicCertificate(const QString& certificate)
{
    if (brokerPublicCertificate() == certificate)
        return;
    _write(KEY_BROKER_PUBLIC_CERTIFICATE, certificate);
    Q_EMIT brokerPublicCertificateChanged();
}


QString TarnelSettings::tarnelUuid() const
{
    return _string(KEY_TARNEL_UUID, QString());
}


bool TarnelSettings::settarnelUuid(const QString& uuid)
{
    if (tarnelUuid() == uuid)
        return false;
    // Takes the text as given. The format is tested when the settings are next constructed, and a
    // text that does not match is then replaced by a new UUID.
    _write(KEY_TARNEL_UUID, uuid);
    return true;
}


bool TarnelSettings::isOrvalinkSecurityActivated() const
{
    return _bool(KEY_ORVALINK_SECURITY_ACTIVATED, false);
}


void TarnelSettings::setisOrvalinkSecurityActivated(bool activated)
{
    if (isOrvalinkSecurityActivated() == activated)
        return;
    _write(KEY_ORVALINK_SECURITY_ACTIVATED, activated);
    Q_EMIT isOrvalinkSecurityActivatedChanged();
}


QString TarnelSettings::lastSessionFile() const
{
    return _string(KEY_LASTSESSION_FILE, QString());
}


void TarnelSettings::setlastSessionFile(const QString& path)
{
    if (lastSessionFile() == path)
        return;
    // No signal follows, so code that displays this path has to ask the getter again.
    _write(KEY_LASTSESSION_FILE, path);
}


QString TarnelSettings::lastSessionSystemView() const
{
    return _string(KEY_LASTSESSION_SYSTEMVIEW_NAME, QString());
}


void TarnelSettings::setlastSessionSystemView(const QString& name)
{
    if (lastSessionSystemView() == name)
        return;
    _write(KEY_LASTSESSION_SYSTEMVIEW_NAME, name);
}


QString TarnelSettings::lastExportDirPathUsed() const
{
    // The standard folder is looked up on each call, even if the key is present, because it is
    // passed as an argument. Whether the resulting folder exists is not checked.
    return _string(KEY_LAST_EXPORT_DIR_PATH_USED, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}


void TarnelSettings::setlastExportDirPathUsed(const QString& path)
{
    if (lastExportDirPathUsed() == path)
        return;
    _write(KEY_LAST_EXPORT_DIR_PATH_USED, path);
}


QString TarnelSettings::lastImagesDirPathUsed() const
{
    return _string(KEY_LAST_IMAGES_DIR_PATH_USED, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}


void TarnelSettings::setlastImagesDirPathUsed(const QString& path)
{
    if (lastImagesDirPathUsed() == path)
        return;
    _write(KEY_LAST_IMAGES_DIR_PATH_USED, path);
    Q_EMIT lastImagesDirPathUsedChanged();
}


QString TarnelSettings::lastLogsDirPathUsed() const
{
    return _string(KEY_LAST_LOGS_DIR_PATH_USED, QString());
}


void TarnelSettings::setlastLogsDirPathUsed(const QString& path)
{
    if (lastLogsDirPathUsed() == path)
        return;
    _write(KEY_LAST_LOGS_DIR_PATH_USED, path);
}


QString TarnelSettings::lastSystemsDirPathUsed() const
{
    // Empty means that no folder is remembered; checkValues() writes an empty string to return to
    // that state.
    return _string(KEY_LAST_SYSTEMS_DIR_PATH_USED, QString());
}


void TarnelSettings::setlastSystemsDirPathUsed(const QString& path)
{
    if (lastSystemsDirPathUsed() == path)
        return;
    _write(KEY_LAST_SYSTEMS_DIR_PATH_USED, path);
}


QString TarnelSettings::newsEndpoint() const
{
    return _string(KEY_NEWS_ENDPOINT, QString());
}


void TarnelSettings::setnewsEndpoint(const QString& url)
{
    if (newsEndpoint() == url)
        return;
    _write(KEY_NEWS_ENDPOINT, url);
}


QString TarnelSettings::networkDevice() const
{
    return _string(KEY_NETWORK_DEVICE, QString());
}


void TarnelSettings::setnetworkDevice(const QString& device)
{
    if (networkDevice() == device)
        return;
    _write(KEY_NETWORK_DEVICE, device);
    Q_EMIT networkDeviceChanged();
}


int TarnelSettings::networkPort() const
{
    // Returned as stored, without a range check.
    return _int(KEY_NETWORK_PORT, DEFAULT_NETWORK_PORT);
}


void TarnelSettings::setnetworkPort(int port)
{
    if (networkPort() == port)
        return;
    _write(KEY_NETWORK_PORT, port);
    Q_EMIT networkPortChanged();
}


QString TarnelSettings::tarnelPrivateCertificateFilePath() const
{
    return _string(KEY_PRIVATE_CERTIFICATE_FILE_PATH, QString());
}


void TarnelSettings::settarnelPrivateCertificateFilePath(const QString& path)
{
    if (tarnelPrivateCertificateFilePath() == path)
        return;
    _write(KEY_PRIVATE_CERTIFICATE_FILE_PATH, path);
    Q_EMIT tarnelPrivateCertificateFilePathChanged();
}


QString TarnelSettings::publicCertificatesDirPath() const
{
    return _string(KEY_PUBLIC_CERTIFICATES_DIR_PATH, QString());
}


void TarnelSettings::setpublicCertificatesDirPath(const QString& path)
{
    if (publicCertificatesDirPath() == path)
        return;
    _write(KEY_PUBLIC_CERTIFICATES_DIR_PATH, path);
    Q_EMIT publicCertificatesDirPathChanged();
}


QStringList TarnelSettings::recentFiles() const
{
    // An INI file keeps a list of one entry as plain text; toStringList() turns it back into a
    // list of one.
    return contains(KEY_RECENT_FILES) ? value(KEY_RECENT_FILES).toStringList() : QStringList();
}


void TarnelSettings::setrecentFiles(const QStringList& files)
{
    // List comparison includes the order, so moving a file to the front counts as a change. The
    // length is not limited here; addRecentFile() does that.
    if (recentFiles() == files)
        return;
    _write(KEY_RECENT_FILES, files);
    Q_EMIT recentFilesChanged();
}


int TarnelSettings::screenshotMultiplicationFactor() const
{
    const int factor = _int(KEY_SCREENSHOT_MULTIPLICATION_FACTOR, DEFAULT_SCREENSHOT_MULTIPLICATION_FACTOR);
    // Clamped on reading too, because the stored number may have been edited by hand: 0 and -3
    // both give 1.
    return factor < 2 ? 1 : factor;
}


bool TarnelSettings::setscreenshotMultiplicationFactor(int factor)
{
    const int clampedFactor = factor < 2 ? 1 : factor;
    // Compares clamped with clamped. With 0 in the store, setting 1 returns false and leaves the 0
    // there, which still reads as 1.
    if (screenshotMultiplicationFactor() == clampedFactor)
        return false;
    _write(KEY_SCREENSHOT_MULTIPLICATION_FACTOR, clampedFactor);
    return true;
}


bool TarnelSettings::serveAsBroker() const
{
    return _bool(KEY_SERVE_AS_BROKER, false);
}


void TarnelSettings::setserveAsBroker(bool serve)
{
    if (serveAsBroker() == serve)
        return;
    _write(KEY_SERVE_AS_BROKER, serve);
    Q_EMIT serveAsBrokerChanged();
}


ApplicationStartBehavior::Value TarnelSettings::startBehavior() const
{
    // With no key stored the last session is continued, so continueLastSessionOnStart() is true on
    // a fresh store.
    return static_cast<ApplicationStartBehavior::Value>(
        _int(KEY_STARTBEHAVIOR, ApplicationStartBehavior::CONTINUE_LAST_SESSION));
}


bool TarnelSettings::setstartBehavior(ApplicationStartBehavior::Value value)
{
    if (startBehavior() == value)
        return false;
    _write(KEY_STARTBEHAVIOR, static_cast<int>(value));
    // Carries the new value, so receivers need not call the getter. The slots connected directly
    // run before the caller gets its true.
    Q_EMIT startBehaviorChanged(value);
    return true;
}


TextRendererSetting::Value TarnelSettings::textRenderer() const
{
    return static_cast<TextRendererSetting::Value>(_int(KEY_TEXT_RENDERER, defaultTextRenderer()));
}


bool TarnelSettings::settextRenderer(TextRendererSetting::Value value)
{
    if (textRenderer() == value)
        return false;
    _write(KEY_TEXT_RENDERER, static_cast<int>(value));
    return true;
}


ApplicationTheme::Value TarnelSettings::theme() const
{
    // A stored text that is no number becomes the theme with value 0, not DARK, as the default
    // covers an absent key alone.
    return static_cast<ApplicationTheme::Value>(_int(KEY_THEME, ApplicationTheme::DARK));
}


bool TarnelSettings::settheme(ApplicationTheme::Value value)
{
    if (theme() == value)
        return false;
    _write(KEY_THEME, static_cast<int>(value));
    Q_EMIT themeChanged(value);
    return true;
}


int TarnelSettings::undoLimit() const
{
    // Not clamped, unlike the screenshot factor: a -5 written into the store by hand is returned
    // as -5.
    return _int(KEY_UNDO_LIMIT, DEFAULT_UNDO_LIMIT);
}


bool TarnelSettings::setundoLimit(int limit)
{
    // Negative limits collapse to 0: -3 and 0 give 0, while 1 stays 1.
    const int clampedLimit = limit < 1 ? 0 : limit;
    if (undoLimit() == clampedLimit)
        return false;
    _write(KEY_UNDO_LIMIT, clampedLimit);
    return true;
}


QString TarnelSettings::lastVandVScriptsDirPathUsed() const
{
    // This key and the one for the record folder are local to this source file, so other code
    // reaches them through these methods.
    return _string(KEY_LAST_VANDV_SCRIPTS_DIR_PATH_USED, QString());
}


void TarnelSettings::setlastVandVScriptsDirPathUsed(const QString& path)
{
    if (lastVandVScriptsDirPathUsed() == path)
        return;
    _write(KEY_LAST_VANDV_SCRIPTS_DIR_PATH_USED, path);
}


QString TarnelSettings::lastRecordCsvFilesDirPathUsed() const
{
    return _string(KEY_LAST_RECORD_CSV_FILES_DIR_PATH_USED, QString());
}


void TarnelSettings::setlastRecordCsvFilesDirPathUsed(const QString& path)
{
    if (lastRecordCsvFilesDirPathUsed() == path)
        return;
    _write(KEY_LAST_RECORD_CSV_FILES_DIR_PATH_USED, path);
}


bool TarnelSettings::continueLastSessionOnStart() const
{
    return startBehavior() == ApplicationStartBehavior::CONTINUE_LAST_SESSION;
}


AntialiasingSetting::Value TarnelSettings::defaultAntialiasingSamples()
{
    // Other APIs, such as OpenGL and Direct3D, get 2 samples, and so does an API that is not yet
    // known.
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    return (api == QSGRendererInterface::Vulkan || api == QSGRendererInterface::Metal)
               ? AntialiasingSetting::MSAA_4X
               : AntialiasingSetting::MSAA_2X;
}


TextRendererSetting::Value TarnelSettings::defaultTextRenderer()
{
    return TextRendererSetting::QT;
}


void TarnelSettings::addRecentFile(const QString& path)
{
    // isFile() is false for a folder as well, so folders are refused with the same warning.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qWarning().noquote() << Q_FUNC_INFO << QStringLiteral("warning: file '%1' does not exist").arg(path);
        return;
    }

    QStringList files = recentFiles();
    // Removing before prepending avoids duplicates and keeps the count right: with 10 entries,
    // reopening a listed file gives 9 + 1 = 10 and drops nothing, while a new file gives 11 and
    // the oldest goes. Paths are compared as text, so two spellings of one file are two entries.
    files.removeAll(path);
    files.prepend(path);
    // One entry per call: a longer list written by hand shrinks one step at a time.
    if (files.size() > MAXIMUM_NUMBER_OF_RECENT_FILES)
        files.removeLast();
    // Re-adding the file that is already first leaves the list equal, so nothing is written or
    // signalled.
    setrecentFiles(files);
}


void TarnelSettings::removeInvalidRecentFiles()
{
    const QStringList files = recentFiles();
    if (files.isEmpty())
        return;

    QStringList validFiles;
    for (const QString& file : files) {
        // A file on a drive that is not connected at the moment counts as missing and is dropped.
        if (!file.isEmpty() && QFileInfo(file).isFile())
            validFiles.append(file);
    }
    // Called even if no file was dropped; the setter sees the equal list and does nothing.
    setrecentFiles(validFiles);
}


void TarnelSettings::checkValues()
{
    removeInvalidRecentFiles();

    // The other remembered folders are not examined here and keep their path even if the folder
    // has gone.
    const QString systemsDir = lastSystemsDirPathUsed();
    if (!systemsDir.isEmpty() && !QFileInfo(systemsDir).isDir())
        setlastSystemsDirPathUsed(QString());
}


void TarnelSettings::clearSettings()
{
    // Both values must be read before clear(), which removes them along with everything else.
    const QString version = applicationVersion();
    const QString uuid = tarnelUuid();
    // Also removes the keys that other subsystems keep in this store. No change signals are sent
    // for the removed values, so listeners must read them again.
    clear();
    sync();
    setapplicationVersion(version);
    // Restored at once because the constructor, which would create a missing UUID, does not run
    // again for this object.
    settarnelUuid(uuid);
}


QString TarnelSettings::orvalinkDirectoryPath()
{
    // An empty member means not computed yet. Once filled, it is kept, so a later move of the
    // documents folder goes unnoticed in this run. The folder itself is not created here.
    if (_orvalinkDirectoryPath.isEmpty()) {
        _orvalinkDirectoryPath =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("Orvalink"));
    }
    return _orvalinkDirectoryPath;
}


QString TarnelSettings::orvalinkSubdirectoryPath(const QString& name, bool create)
{
    // The name should be relative: QDir::filePath() returns an absolute path unchanged, which
    // would lead outside the base folder.
    const QString path = QDir(orvalinkDirectoryPath()).filePath(name);
    // The tests run from left to right, so the disk is touched just when creation is asked for.
    // exists() is also true for a plain file of that name, and then no folder is made.
    if (create && !QFileInfo::exists(path) && !QDir().mkpath(path))
        qWarning() << Q_FUNC_INFO << "warning: can not create folder" << path;
    return path;
}
