#include "tarnelupdater.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJSEngine>
#include <QMutex>
#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace {

struct TarnelUpdaterPath
{
    QMutex mutex;
    bool computed = false;
    QString path;
    QString folderForTests;
};

TarnelUpdaterPath& s_tarnelUpdaterPath()
{
    static TarnelUpdaterPath path;
    return path;
}

// Where the installer is looked for (the cache's mutex held).
QString s_tarnelUpdaterCandidate(const TarnelUpdaterPath& cache)
{
    const QString folder =
        cache.folderForTests.isEmpty() ? QCoreApplication::applicationDirPath() : cache.folderForTests;
    return folder + QLatin1Char('/') + TarnelUpdater::INSTALLER_FILE_NAME;
}

std::atomic<int>& s_tarnelUpdaterTimeLimit()
{
    static std::atomic<int> limit{0};
    return limit;
}

} // namespace


const QString TarnelUpdater::INSTALLER_FILE_NAME = QStringLiteral("orvalink-setup");


TarnelUpdater& TarnelUpdater::instance()
{
    static TarnelUpdater updater;
    return updater;
}


QObject* TarnelUpdater::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


TarnelUpdater::TarnelUpdater(QObject* parent)
    : QObject(parent)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
    _available = _updateAvailable();
    connect(&_timer, &QTimer::timeout, this, [this]() { checkForUpdates(false); });
}


TarnelUpdater::~TarnelUpdater() = default;


QString TarnelUpdater::updaterExe()
{
    TarnelUpdaterPath& cache = s_tarnelUpdaterPath();
    QMutexLocker locker(&cache.mutex);
    if (cache.computed)
        return cache.path;
    if (QCoreApplication::instance() == nullptr) {
        qWarning() << "QGuiApplication does not exist";
        return QString();
    }
    const QFileInfo installer(s_tarnelUpdaterCandidate(cache));
    // Only an executable file is run.
    cache.path = (installer.isFile() && installer.isExecutable()) ? installer.canonicalFilePath() : QString();
    cache.computed = true;
    return cache.path;
}


void TarnelUpdater::setInstallerFolderForTests(const QString& folder)
{
    TarnelUpdaterPath& cache = s_tarnelUpdaterPath();
    QMutexLocker locker(&cache.mutex);
    cache.folderForTests = folder;
    cache.computed = false;
    cache.path.clear();
}


void TarnelUpdater::setCheckTimeLimitForTests(int milliseconds)
{
    s_tarnelUpdaterTimeLimit() = milliseconds;
}


bool TarnelUpdater::_updateAvailable()
{
    const QString installer = updaterExe();
    return !installer.isEmpty() && QFileInfo::exists(installer);
}


bool TarnelUpdater::_performCheck(const QString& installer)
{
    const int limit = s_tarnelUpdaterTimeLimit() > 0 ? int(s_tarnelUpdaterTimeLimit()) : CHECK_TIME_LIMIT_MS;
    QProcess process;
    process.setProgram(installer);
    process.setArguments({QStringLiteral("ch")});
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadWrite);
    if (process.waitForStarted() && !process.waitForFinished(limit)) {
        // A hung installer must not outlive the check: what it printed so far decides.
        process.kill();
        process.waitForFinished(1000);
    }
    const QByteArray output = process.readAllStandardOutput();
    qInfo().noquote() << "Check update command output:\n" + QString::fromLocal8Bit(output);
    return output.contains("<updates>");
}


void TarnelUpdater::checkForUpdates(bool notifyResult)
{
    _checkForUpdates(false, notifyResult);
}


bool TarnelUpdater::blockingCheckForUpdates(bool notifyResult)
{
    _checkForUpdates(true, notifyResult);
    return _hasUpdates;
}


void TarnelUpdater::_checkForUpdates(bool blocking, bool notifyResult)
{
    _setavailable(_updateAvailable());
    const QString installer = updaterExe();
    if (!_available) {
        QString candidate;
        if (QCoreApplication::instance() != nullptr) {
            TarnelUpdaterPath& cache = s_tarnelUpdaterPath();
            QMutexLocker locker(&cache.mutex);
            candidate = s_tarnelUpdaterCandidate(cache);
        }
        qWarning().noquote() << "Failed to check for updates:" << candidate << "does not exist";
        return;
    }

    _setcheckingUpdates(true);
    if (blocking) {
        _finishCheck(_performCheck(installer), notifyResult);
        return;
    }
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, notifyResult]() {
        _finishCheck(watcher->future().resultCount() > 0 && watcher->result(), notifyResult);
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(&TarnelUpdater::_performCheck, installer));
}


void TarnelUpdater::_finishCheck(bool result, bool notifyResult)
{
    _sethasUpdates(result);
    _setcheckingUpdates(false);
    if (notifyResult)
        Q_EMIT checkForUpdatesFinished(result);
}


void TarnelUpdater::startAutomaticUpdateChecks(int intervalMs)
{
    _timer.stop();
    _setautomaticUpdateChecksEnabled(false);
    _setautomaticUpdateChecksEnabled(true);
    _timer.start(intervalMs);
}


void TarnelUpdater::stopAutomaticUpdateChecks()
{
    _timer.stop();
    _setautomaticUpdateChecksEnabled(false);
}


bool TarnelUpdater::startUpdaterInBackground() const
{
    return QProcess::startDetached(updaterExe(), {QStringLiteral("--start-updater")});
}


void TarnelUpdater::_setavailable(bool value)
{
    if (value == _available)
        return;
    _available = value;
    Q_EMIT availableChanged();
}


void TarnelUpdater::_setautomaticUpdateChecksEnabled(bool value)
{
    if (value == _automaticUpdateChecksEnabled)
        return;
    _automaticUpdateChecksEnabled = value;
    Q_EMIT automaticUpdateChecksEnabledChanged();
}


void TarnelUpdater::_setcheckingUpdates(bool value)
{
    if (value == _checkingUpdates)
        return;
    _checkingUpdates = value;
    Q_EMIT checkingUpdatesChanged();
}


void TarnelUpdater::_sethasUpdates(bool value)
{
    if (value == _hasUpdates)
        return;
    _hasUpdates = value;
    Q_EMIT hasUpdatesChanged();
}
