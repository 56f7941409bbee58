#ifndef ZQQMLHOTRELOADER_H
#define ZQQMLHOTRELOADER_H

#include <QFileSelector>
#include <QFileSystemWatcher>
#include <QObject>
#include <QQmlAbstractUrlInterceptor>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <ZqQuick/zqquick_export.h>

class QQmlEngine;
class QJSEngine;

/**
 * @brief Reloads the QML user interface from its source folders on disk.
 *
 * Process-wide singleton (instance(), QML singleton "ZqQmlHotReloader").
 * While running it watches the registered folders, redirects "qrc" URLs
 * that the engine loads to the matching files below the root folders, and
 * after a burst of changes (events less than 50 ms apart) clears the
 * engine's caches and emits reloaded(). Hosts either bind a loader to url
 * (emptied then restored by reload()) or reload their source on reloaded().
 *
 * Hot reloading runs QML read from disk instead of the QML built into the
 * program, so it is only available in debug builds: in other builds start()
 * refuses with a warning and the reloader never redirects anything. The
 * folders, prefixes and exclusions can still be registered.
 *
 * Folders, prefixes, exclusions and extra selectors persist across stop and
 * start; nothing removes them. GUI thread only: the interceptor reads the
 * lists without a lock, so hosts load QML synchronously while it runs.
 */
class ZQQUICK_EXPORT ZqQmlHotReloader : public QObject, public QQmlAbstractUrlInterceptor
{
    Q_OBJECT
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)

public:
    /// Lower-case file suffixes whose changes trigger a reload.
    static const QStringList _WATCHED_EXTENSIONS;

    static ZqQmlHotReloader& instance();
    /// QML singleton factory: the process-wide instance, owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~ZqQmlHotReloader() override;

    /// Root URL that hosts load; emptied and restored by reload().
    const QUrl& url() const;
    /// For code, not QML; notifies only on a real change.
    void seturl(const QUrl& value);

    bool isRunning() const;

    /// Engine whose caches reload() clears and on which start()/stop()
    /// install/remove the interceptor. Not owned; forgotten (and the
    /// reloader stopped) when destroyed. Does not move the interceptor.
    void setengine(QQmlEngine* engine);

    /// Folder whose layout mirrors the resource tree.
    void addRootDirPath(const QString& path);
    /// Folder watched recursively; watched at once when running.
    void watchDirPath(const QString& path);
    /// Resource prefix that may be dropped when looking a file up on disk;
    /// "qrc:/qml/ZqQuick/" is stored as "/qml/ZqQuick".
    void addQrcQmlModulePrefix(const QString& prefix);
    /// Resource URL that is never redirected.
    void excludeUrl(const QUrl& url);
    void setExtraSelectors(const QStringList& selectors);

    /// Starts watching and intercepting; refused in release builds.
    void start();
    void stop();
    /// Empties then restores url and clears the engine's caches in between.
    void reload();

    QUrl intercept(const QUrl& url, QQmlAbstractUrlInterceptor::DataType type) override;

Q_SIGNALS:
    void urlChanged();
    void isRunningChanged();
    void clearingQml();
    void reloaded();

protected:
    /// @p available tells whether start() may run; instance() passes true
    /// in debug builds only.
    explicit ZqQmlHotReloader(bool available, QObject* parent = nullptr);

protected Q_SLOTS:
    void _onFileChanged();
    void _onDirectoryChanged(const QString& path);
    void _onDebounceTimeout();
    void _onEngineDestroyed();

private:
    void _addWatchedDirectoriesAndFiles(const QString& path);
    void _clearWatchedDirectoriesAndFiles();
    bool _updateWatchedDirectoriesAndFiles();
    static bool _pathExists(const QString& path);

    const bool _available;
    QUrl _url;
    bool _isRunning = false;
    QFileSystemWatcher _watcher;
    QTimer* _debounceTimer = nullptr;
    QStringList _rootDirPaths;
    QStringList _watchedDirPaths;
    QStringList _qrcModulePrefixes;
    QSet<QUrl> _excludedUrls;
    QFileSelector _fileSelector;
    QQmlEngine* _engine = nullptr;
};

#endif // ZQQMLHOTRELOADER_H
