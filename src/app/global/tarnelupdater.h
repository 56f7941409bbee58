#ifndef TARNELUPDATER_H
#define TARNELUPDATER_H

#include <QObject>
#include <QString>
#include <QTimer>

class QJSEngine;
class QQmlEngine;

/**
 * @brief Asks the installer delivered beside the program whether an update
 * exists, repeats the question while the automatic checks run, and starts the
 * installer when the user accepted an update.
 *
 * The installer is the executable file "orvalink-setup" in the program's folder
 * (its path is computed once per process: one copied there later is not seen).
 * A check runs it with the single argument "ch" and waits at most
 * CHECK_TIME_LIMIT_MS; an installer still running then is killed and what it
 * printed on standard output decides: an update exists exactly when the output
 * holds "<updates>". Without installer a check logs why and changes nothing.
 *
 * One per process (instance()), QML singleton "TarnelUpdater" of the program's
 * module, never owned by a QML engine. Properties change on the GUI thread only;
 * background checks run on Qt's global thread pool.
 */
class TarnelUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool automaticUpdateChecksEnabled READ automaticUpdateChecksEnabled NOTIFY
                   automaticUpdateChecksEnabledChanged)
    Q_PROPERTY(bool checkingUpdates READ checkingUpdates NOTIFY checkingUpdatesChanged)
    Q_PROPERTY(bool hasUpdates READ hasUpdates NOTIFY hasUpdatesChanged)

public:
    /// The installer's file name in the program's folder.
    static const QString INSTALLER_FILE_NAME;
    /// Longest wait for the installer's answer to a check.
    static constexpr int CHECK_TIME_LIMIT_MS = 30000;
    /// Interval of the automatic checks started at start-up (three hours).
    static constexpr int AUTOMATIC_CHECK_INTERVAL_MS = 10800000;

    static TarnelUpdater& instance();
    /// QML singleton factory: the process-wide instance, owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    ~TarnelUpdater() override;

    bool available() const { return _available; }
    bool automaticUpdateChecksEnabled() const { return _automaticUpdateChecksEnabled; }
    bool checkingUpdates() const { return _checkingUpdates; }
    bool hasUpdates() const { return _hasUpdates; }

    /// Checks on the calling thread; returns hasUpdates afterwards.
    bool blockingCheckForUpdates(bool notifyResult);
    /// Stops the timer and restarts it with @p intervalMs (the enabled flag goes false, then true).
    void startAutomaticUpdateChecks(int intervalMs);
    void stopAutomaticUpdateChecks();
    /// Starts the installer detached with "--start-updater"; returns whether it started.
    bool startUpdaterInBackground() const;

    /**
     * @brief The installer's canonical path, empty when it does not exist. Computed at the
     * first call made while an application object exists, then kept for the run.
     */
    static QString updaterExe();

    /**
     * @brief Tests only: the folder looked in instead of the program's (the path is
     * computed again at the next call) and the check's time limit (0: the default).
     */
    static void setInstallerFolderForTests(const QString& folder);
    static void setCheckTimeLimitForTests(int milliseconds);

public Q_SLOTS:
    /// Checks in the background; checkForUpdatesFinished() follows when @p notifyResult.
    void checkForUpdates(bool notifyResult);

Q_SIGNALS:
    void availableChanged();
    void automaticUpdateChecksEnabledChanged();
    void checkingUpdatesChanged();
    void hasUpdatesChanged();
    void checkForUpdatesFinished(bool hasUpdate);
    /// Emitted by QML: the main window shows the update popup.
    void openUpdateAvailablePopup();

private:
    explicit TarnelUpdater(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(TarnelUpdater)

    /// Runs the installer's check; any thread.
    static bool _performCheck(const QString& installer);
    void _checkForUpdates(bool blocking, bool notifyResult);
    void _finishCheck(bool result, bool notifyResult);
    bool _updateAvailable();

    void _setavailable(bool value);
    void _setautomaticUpdateChecksEnabled(bool value);
    void _setcheckingUpdates(bool value);
    void _sethasUpdates(bool value);

    bool _available = false;
    bool _automaticUpdateChecksEnabled = false;
    bool _checkingUpdates = false;
    bool _hasUpdates = false;
    QTimer _timer;
};

#endif // TARNELUPDATER_H
