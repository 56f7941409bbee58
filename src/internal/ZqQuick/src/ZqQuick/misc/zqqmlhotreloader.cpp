/*
 * Watches source folders and makes the interface load again from disk once changes have settled.
 * Watcher events restart a single-shot timer whose timeout calls reload(); this empties the URL,
 * clears the caches and restores the URL. The URLs that the engine then resolves pass through
 * intercept(), which maps a resource URL to the first matching file below the root folders. Set
 * the engine before start(), because setengine() does not install the interceptor.
 */
#include "zqqmlhotreloader.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQuick/private/qquickpixmapcache_p.h>

#include <ZqQuick/zqquickgeneral.h>

namespace {

// Hot reloading swaps the QML compiled into the program for files read
// from disk: a development aid that must not be switchable in a shipped
// build.
#ifdef QT_DEBUG
constexpr bool s_hotReloadAvailable = true;
#else
constexpr bool s_hotReloadAvailable = false;
#endif

// Qt keeps its own QML modules under this resource prefix; they have no
// counterpart in our source folders.
const QString s_qtResourcePrefix = QStringLiteral("qrc:/qt-project.org/");

// Counted from the last event, as each one restarts the timer: events at 0, 30 and 60 ms give a
// single reload at about 110 ms.
constexpr int s_debounceIntervalMs = 50;

} // namespace

const QStringList ZqQmlHotReloader::_WATCHED_EXTENSIONS = {
    QStringLiteral("qml"), QStringLiteral("svg"), QStringLiteral("png"), QStringLiteral("gif"),
    QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("ttf"), QStringLiteral("otf"),
};

ZqQmlHotReloader& ZqQmlHotReloader::instance()
{
    static ZqQmlHotReloader reloader(s_hotReloadAvailable);
    return reloader;
}

QObject* ZqQmlHotReloader::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}

ZqQmlHotReloader::ZqQmlHotReloader(bool available, QObject* parent)
    : QObject(parent)
    , _available(available)
{
    // Keeps an engine from deleting the static instance that qmlSingleton() returns to it.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    _debounceTimer = new QTimer(this);
    _debounceTimer->setSingleShot(true);
    _debounceTimer->setInterval(s_debounceIntervalMs);
    connect(_debounceTimer, &QTimer::timeout, this, &ZqQmlHotReloader::_onDebounceTimeout);
}

ZqQmlHotReloader::~ZqQmlHotReloader()
{
    // Comes first so that no pending timeout can start a reload during teardown.
    disconnect(_debounceTimer, nullptr, this, nullptr);
    _debounceTimer->stop();

    // Must run while _engine is still set: stop() removes the interceptor through it, and the
    // engine would otherwise keep a pointer to a destroyed object.
    stop();

    if (_engine != nullptr) {
        disconnect(_engine, &QObject::destroyed, this, &ZqQmlHotReloader::_onEngineDestroyed);
        _engine = nullptr;
    }
}

const QUrl& ZqQmlHotReloader::url() const
{
    return _url;
}

void ZqQmlHotReloader::seturl(const QUrl& value)
{
    if (_url == value)
        return;

    _url = value;
    Q_EMIT urlChanged();
}

bool ZqQmlHotReloader::isRunning() const
{
    return _isRunning;
}

void ZqQmlHotReloader::setengine(QQmlEngine* engine)
{
    if (_engine == engine)
        return;

    // Otherwise the end of the former engine would stop a reloader that already serves another
    // one.
    if (_engine != nullptr)
        disconnect(_engine, &QObject::destroyed, this, &ZqQmlHotReloader::_onEngineDestroyed);

    _engine = engine;

    if (_engine != nullptr)
        connect(_engine, &QObject::destroyed, this, &ZqQmlHotReloader::_onEngineDestroyed, Qt::UniqueConnection);
}

void ZqQmlHotReloader::addRootDirPath(const QString& path)
{
    // cleanPath() also drops a trailing slash, so "/src/ui/" and "/src/ui" count as one folder,
    // and intercept() can append a path that begins with a slash. The order of registration
    // matters: the first root that has the file wins.
    const QString cleaned = QDir::cleanPath(path);
    if (!_rootDirPaths.contains(cleaned))
        _rootDirPaths.append(cleaned);
}

void ZqQmlHotReloader::watchDirPath(const QString& path)
{
    const QString cleaned = QDir::cleanPath(path);
    if (_watchedDirPaths.contains(cleaned))
        return;

    _watchedDirPaths.append(cleaned);
    // Before start() the folder is only recorded; start() scans the whole list.
    if (_isRunning)
        _addWatchedDirectoriesAndFiles(cleaned);
}

void ZqQmlHotReloader::addQrcQmlModulePrefix(const QString& prefix)
{
    QString stored = prefix;
    if (stored.startsWith(QLatin1String("qrc:")))
        stored.remove(0, 4);
    if (stored.endsWith(QLatin1Char('/')))
        stored.chop(1);

    // "qrc:/" is reduced to an empty string by the steps above. It is refused because an empty
    // prefix would match every path.
    if (!stored.isEmpty() && !_qrcModulePrefixes.contains(stored))
        _qrcModulePrefixes.append(stored);
}

void ZqQmlHotReloader::excludeUrl(const QUrl& url)
{
    _excludedUrls.insert(url);
}

void ZqQmlHotReloader::setExtraSelectors(const QStringList& selectors)
{
    _fileSelector.setExtraSelectors(selectors);
}

void ZqQmlHotReloader::start()
{
    if (_isRunning)
        return;

    if (!_available) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: hot reloading is not available in release builds";
        return;
    }

    // Set before the interceptor is installed, since intercept() redirects nothing while this is
    // false.
    _isRunning = true;

    if (_engine != nullptr)
        _engine->addUrlInterceptor(this);

    // Scans the folders registered so far. The result is ignored: a first scan is no reason to
    // reload.
    _updateWatchedDirectoriesAndFiles();

    connect(&_watcher, &QFileSystemWatcher::fileChanged, this, &ZqQmlHotReloader::_onFileChanged, Qt::UniqueConnection);
    connect(&_watcher, &QFileSystemWatcher::directoryChanged, this, &ZqQmlHotReloader::_onDirectoryChanged, Qt::UniqueConnection);

    Q_EMIT isRunningChanged();
}

void ZqQmlHotReloader::stop()
{
    if (!_isRunning)
        return;

    _isRunning = false;

    // Null when called from _onEngineDestroyed(); there is then no engine left to remove the
    // interceptor from.
    if (_engine != nullptr)
        _engine->removeUrlInterceptor(this);

    disconnect(&_watcher, &QFileSystemWatcher::fileChanged, this, &ZqQmlHotReloader::_onFileChanged);
    disconnect(&_watcher, &QFileSystemWatcher::directoryChanged, this, &ZqQmlHotReloader::_onDirectoryChanged);

    // Only the watcher is emptied. _watchedDirPaths stays, so that the next start() can build the
    // watch list again.
    _clearWatchedDirectoriesAndFiles();

    Q_EMIT isRunningChanged();
}

void ZqQmlHotReloader::reload()
{
    const QUrl rootUrl = _url;

    // Emptying the URL unloads the views bound to it, so that nothing
    // still references the components whose cache is cleared below.
    if (!_url.isEmpty()) {
        _url = QUrl();
        Q_EMIT urlChanged();
    }

    Q_EMIT clearingQml();

    // Without an engine no cache is cleared, but the signals around this block are still emitted.
    if (_engine != nullptr) {
        // The first collection frees unreachable script objects that may still hold on to
        // components, so that the trim can drop more; the second one picks up what the cleared
        // cache has let go.
        _engine->collectGarbage();
        _engine->trimComponentCache();
        _engine->clearComponentCache();
        _engine->collectGarbage();

        // The window list and the pixmap cache need a GUI application; with a plain
        // QCoreApplication, or none, the cast gives null and they are left alone.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
            const QWindowList windows = QGuiApplication::topLevelWindows();
            for (QWindow* window : windows) {
                if (auto* quickWindow = qobject_cast<QQuickWindow*>(window))
                    quickWindow->releaseResources();
            }
            // Images are cached by URL: without this an edited picture would
            // keep showing its old pixels.
            QQuickPixmap::purgeCache();
            QPixmapCache::clear();
        }
    }

    // The URL saved at the start wins over one that a handler set in the meantime. If it was empty
    // from the start and still is, urlChanged() is not emitted and hosts learn of the reload from
    // reloaded() alone.
    if (_url != rootUrl) {
        _url = rootUrl;
        Q_EMIT urlChanged();
    }

    Q_EMIT reloaded();
}

QUrl ZqQmlHotReloader::intercept(const QUrl& url, QQmlAbstractUrlInterceptor::DataType type)
{
    // qmldir files describe modules registered once per engine; swapping
    // them would not reload anything.
    if (type == QQmlAbstractUrlInterceptor::QmldirFile)
        return url;

    // Selection comes before the exclusion test, so an exclusion must name the selected variant:
    // with the selector "dark" that could be "qrc:/ui/+dark/Main.qml", not "qrc:/ui/Main.qml".
    const QUrl selected = _fileSelector.select(url);

    if (!_isRunning || _rootDirPaths.isEmpty() || selected.scheme() != QLatin1String("qrc")
        || _excludedUrls.contains(selected))
        return selected;

    const QString text = selected.toString();
    if (text.startsWith(s_qtResourcePrefix))
        return selected;

    // Drops "qrc:" and keeps the slash: "qrc:/ui/Main.qml" becomes "/ui/Main.qml", which below the
    // root "/src" is looked up as "/src/ui/Main.qml".
    const QString path = text.mid(4);

    for (const QString& root : std::as_const(_rootDirPaths)) {
        const QString candidate = root + path;
        if (_pathExists(candidate))
            return QUrl::fromLocalFile(candidate);
    }

    // Second attempt, for folders that do not repeat the module path: with the prefix
    // "/qml/ZqQuick" and the root "/src", "/qml/ZqQuick/misc/A.qml" is looked up as
    // "/src/misc/A.qml".
    for (const QString& prefix : std::as_const(_qrcModulePrefixes)) {
        if (!path.startsWith(prefix))
            continue;

        const QString rest = path.mid(prefix.size());
        for (const QString& root : std::as_const(_rootDirPaths)) {
            const QString candidate = root + rest;
            if (_pathExists(candidate))
                return QUrl::fromLocalFile(candidate);
        }
    }

    // Nothing on disk matches, so the resource built into the program is used.
    return selected;
}

void ZqQmlHotReloader::_onFileChanged()
{
    _debounceTimer->start();
}

void ZqQmlHotReloader::_onDirectoryChanged(const QString& path)
{
    Q_UNUSED(path)

    // A folder event means entries appeared or vanished; only a change of
    // what we watch is worth a reload (editors create and drop temporary
    // files next to the ones they save).
    if (_updateWatchedDirectoriesAndFiles())
        _debounceTimer->start();
}

void ZqQmlHotReloader::_onDebounceTimeout()
{
    reload();
}

void ZqQmlHotReloader::_onEngineDestroyed()
{
    // Cleared before stop(), which would otherwise call removeUrlInterceptor() on an engine that
    // is being destroyed.
    _engine = nullptr;
    stop();
}

void ZqQmlHotReloader::_addWatchedDirectoriesAndFiles(const QString& path)
{
    // A missing folder is skipped but stays registered, so a later rescan picks it up once it
    // exists.
    const QFileInfo rootInfo(path);
    if (!rootInfo.exists() || !rootInfo.isDir())
        return;

    // The iterator yields only the contents of the folder, so the folder itself is put in first.
    QStringList paths{path};

    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Folders are watched too, because a new file can only be noticed through its folder.
        // "qmldir" has no suffix and is matched by name; suffixes are lowered first, so "LOGO.PNG"
        // counts as well.
        if (info.isDir()) {
            paths.append(info.filePath());
        } else if (info.fileName() == QLatin1String("qmldir")
                   || _WATCHED_EXTENSIONS.contains(info.completeSuffix().toLower())) {
            paths.append(info.filePath());
        }
    }

    // Paths that the watcher refuses (or already has) are simply not
    // watched: nothing to report.
    _watcher.addPaths(paths);
}

void ZqQmlHotReloader::_clearWatchedDirectoriesAndFiles()
{
    // removePaths() prints a warning when given an empty list, hence the tests.
    const QStringList files = _watcher.files();
    if (!files.isEmpty())
        _watcher.removePaths(files);

    const QStringList directories = _watcher.directories();
    if (!directories.isEmpty())
        _watcher.removePaths(directories);
}

bool ZqQmlHotReloader::_updateWatchedDirectoriesAndFiles()
{
    // Must be taken before the lists are cleared. The watcher drops a file that is deleted or
    // renamed, so one that was saved by replacing it is missing here and present after the rescan,
    // which counts as a change.
    const QStringList before = _watcher.files() + _watcher.directories();
    const QSet<QString> previous(before.cbegin(), before.cend());

    _clearWatchedDirectoriesAndFiles();
    for (const QString& path : std::as_const(_watchedDirPaths))
        _addWatchedDirectoriesAndFiles(path);

    const QStringList after = _watcher.files() + _watcher.directories();
    const QSet<QString> current(after.cbegin(), after.cend());

    // Compared as sets, because the order of the paths says nothing about a change.
    return previous != current;
}

bool ZqQmlHotReloader::_pathExists(const QString& path)
{
    return QFileInfo::exists(path);
}
