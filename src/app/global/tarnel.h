#ifndef TARNEL_H
#define TARNEL_H

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

#include <TarnelFramework/dragndrop/dragndropmanager.h>
#include <TarnelFramework/document/network/electionresult.h>

class QJSEngine;
class QQmlEngine;
class QQuickWindow;

/**
 * @brief The GUI program's application controller: the one object that carries the
 * document-level commands of the main window and relays the application's life
 * cycle (start, quit, crash, kill, sleep, wake, state changes) to the framework.
 *
 * One per process, reached through instance(); QML reaches it as the singleton
 * "Tarnel" of the program's module and never owns it. The first call of
 * instance() (at start-up, before the QML engine exists, after the application
 * object and its names) prepares the data folders below the program's Documents
 * folder, loads the plug-ins and installs an empty system.
 *
 * Commands follow one pattern: QML emits a request signal, which is connected
 * queued to a private slot `_on<Signal>`, so that the QML handler returns before
 * the work starts. The commands that replace or rebuild the current system run as
 * busy actions (runBusyAction()). Failures are reported through the popup
 * signals and logged, never thrown.
 *
 * GUI thread only, except the crash and kill relays, which run in the crash or
 * signal handler on the thread that failed.
 */
class Tarnel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(QQuickWindow* mainWindow READ mainWindow WRITE setmainWindow NOTIFY mainWindowChanged)
    Q_PROPERTY(bool loadingScreenIsHidden READ loadingScreenIsHidden WRITE setloadingScreenIsHidden NOTIFY
                   loadingScreenIsHiddenChanged)
    Q_PROPERTY(int debugVisualizationMode READ debugVisualizationMode WRITE setdebugVisualizationMode NOTIFY
                   debugVisualizationModeChanged)
    Q_PROPERTY(bool showFrameRate READ showFrameRate WRITE setshowFrameRate NOTIFY showFrameRateChanged)
    Q_PROPERTY(QString currentSystemFilePath READ currentSystemFilePath NOTIFY currentSystemFilePathChanged)
    Q_PROPERTY(QString subdirectoriesPath READ subdirectoriesPath NOTIFY subdirectoriesPathChanged)
    Q_PROPERTY(bool subdirectoriesCreationSucceeded READ subdirectoriesCreationSucceeded NOTIFY
                   subdirectoriesCreationSucceededChanged)
    Q_PROPERTY(QString snapshotsDirectory READ snapshotsDirectory NOTIFY snapshotsDirectoryChanged)
    Q_PROPERTY(ElectionResult::Value electionResult READ electionResult NOTIFY electionResultChanged)
    Q_PROPERTY(QStringList recentFiles READ recentFiles NOTIFY recentFilesChanged)
    Q_PROPERTY(DragNDropManager* dragNDropManager READ dragNDropManager CONSTANT)

public:
    /// Saved system files.
    static const QString SYSTEM_FILE_EXTENSION;
    /// Platform files of the previous product generation.
    static const QString PLATFORM_FILE_EXTENSION;
    /// Record files made from agents' logs.
    static const QString RECORD_FILE_EXTENSION;
    /// Verification scripts made from agents' logs.
    static const QString V_AND_V_SCRIPT_FILE_EXTENSION;

    /// Delay of a busy action's work, long enough for the busy overlay to appear first.
    static constexpr int BUSY_ACTION_DELAY_MS = 50;

    /// Formats read into a system.
    enum SystemFileFormat {
        SYSTEM_FILE = 0,   ///< saved system JSON
        PLATFORM_FILE = 1, ///< previous-generation platform JSON
        SYSML_FILE = 2,    ///< SysML v2 model, converted into system JSON before it is parsed
    };

    /// The file dialogs of the controller's commands.
    enum class FileDialogKind {
        OpenFile, ///< one existing file
        SaveFile, ///< a file to write, existing or not
    };

    /**
     * @brief Answers a file dialog: the chosen path, empty when cancelled. @p path is
     * the start folder or the proposed file, @p filter the name filter (may be empty).
     */
    using FileDialogHandler = std::function<QString(FileDialogKind kind, const QString& caption,
                                                    const QString& path, const QString& filter)>;

    /// The controller; the first call constructs it (needs the application object first).
    static Tarnel& instance();
    /// QML singleton factory: the process-wide controller, owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /// Extensions a file must have to be opened as a system (dropped or sent by the desktop).
    static const QSet<QString>& supportedFileExtensions();

    ~Tarnel() override;

    bool isBusy() const { return _isBusy; }

    QQuickWindow* mainWindow() const { return _mainWindow; }
    void setmainWindow(QQuickWindow* window);

    bool loadingScreenIsHidden() const { return _loadingScreenIsHidden; }
    void setloadingScreenIsHidden(bool value);

    int debugVisualizationMode() const { return _debugVisualizationMode; }
    void setdebugVisualizationMode(int value);

    bool showFrameRate() const { return _showFrameRate; }
    void setshowFrameRate(bool value);

    const QString& currentSystemFilePath() const { return _currentSystemFilePath; }
    const QString& subdirectoriesPath() const { return _subdirectoriesPath; }
    bool subdirectoriesCreationSucceeded() const { return _subdirectoriesCreationSucceeded; }
    const QString& snapshotsDirectory() const { return _snapshotsDirectory; }

    ElectionResult::Value electionResult() const { return _electionResult; }
    void setelectionResult(ElectionResult::Value value);

    /// Read from the settings on every access.
    QStringList recentFiles() const;

    DragNDropManager* dragNDropManager() { return &_dragNDropManager; }
    DragNDropManager& dragNDropManagerAsReference() { return _dragNDropManager; }

    /// Whether the command line asked to connect once the file it named is loaded (not for QML).
    bool autoconnect() const { return _autoconnect; }
    void setautoconnect(bool value);

    /**
     * @brief Runs @p work as a busy action: isBusy becomes true now, the work runs 50 ms
     * later (dropped if the controller is gone), then isBusy becomes false. Actions in
     * flight share the flag: the first one to finish clears it.
     */
    void runBusyAction(std::function<void()> work);

    /// Asks for a file through the file dialog handler; empty when cancelled.
    QString askForFile(FileDialogKind kind, const QString& caption, const QString& path, const QString& filter);
    /**
     * @brief Replaces the platform's file dialogs of askForFile() (tests answer them
     * without showing a dialog); a null handler restores the platform's dialogs.
     */
    static void setFileDialogHandler(FileDialogHandler handler);

public Q_SLOTS:
    void onApplicationStarted();
    void onApplicationCrashed();
    void onApplicationKilled();
    void onSystemSleep();
    void onSystemWake();

    /// Debug menu: exactly onSystemSleep() and onSystemWake().
    void simuleSleep();
    void simuleWake();

    void updateElectionResult(ElectionResult::Value value);
    /// Asks the editors on the bus to make this one their leader.
    void forceLeaderElection();

    /// Debug builds: a deliberate bad memory access, to try the crash handling.
    void badAccess();
    /// Debug menu: forgets the stored settings (the QML then asks for a restart).
    void clearSettings();

    /// Restores a minimised main window, then raises and activates it.
    void raiseMainWindow();

    /// Shutdown clean-up after the event loop: undo stack, system views, current document.
    void clearDataBeforeApplicationExit();

Q_SIGNALS:
    void isBusyChanged();
    void mainWindowChanged();
    void loadingScreenIsHiddenChanged();
    void debugVisualizationModeChanged();
    void showFrameRateChanged();
    void currentSystemFilePathChanged();
    void subdirectoriesPathChanged();
    void subdirectoriesCreationSucceededChanged();
    void snapshotsDirectoryChanged();
    void electionResultChanged();
    void recentFilesChanged();
    void autoconnectChanged();

    // Notifications for the main window's QML.
    /// A file should be opened: the QML settles unsaved changes, then asks to open it.
    void openFileRequest(const QString& filePath, bool addToRecentFiles = true,
                         const QString& additionalArgument = QString());
    /// A message popup: the title, then the explanation.
    void openFileErrorPopup(const QString& title, const QString& informativeText);
    /// A popup with a detail area.
    void openDetailedFileErrorPopup(const QString& title, const QString& error, const QString& errorDetails,
                                    bool addCheckFileMessageInDetails = false);
    void saveFileError(const QString& filePath, const QString& error);
    void systemSaved();
    void saveCanceled();
    /// A system was opened, created or imported.
    void systemDocumentOpened();
    /// The bus asked this editor to stop.
    void orvExternalStopReceived();
    /// Emitted by QML only: the QML settles unsaved changes, then restarts.
    void restartRequested();
    void convertLogsToVandVScriptSucceeded(const QString& filePath);
    void convertLogsToVandVScriptFailed(const QString& filePath, const QString& error);
    void convertLogsToRecordCsvFileSucceeded(const QString& filePath);
    void convertLogsToRecordCsvFileFailed(const QString& filePath, const QString& error);

private Q_SLOTS:
    void _onApplicationAboutToQuit();
    void _onApplicationStateChanged(Qt::ApplicationState state);
    void _onMainWindowDestroyed();

private:
    explicit Tarnel(QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(Tarnel)

    /// Connects a request signal to its slot, queued: the work runs after the emitter returns.
    template<typename Request, typename Slot>
    void _connectRequest(Request request, Slot slot)
    {
        connect(this, request, this, slot, Qt::QueuedConnection);
    }

    void _setisBusy(bool value);
    static bool _createDirectoryIfNotExists(const QString& path);

    bool _isBusy = false;
    QQuickWindow* _mainWindow = nullptr;
    bool _loadingScreenIsHidden = false;
    int _debugVisualizationMode = 0;
    bool _showFrameRate = false;
    QString _currentSystemFilePath;
    QString _subdirectoriesPath;
    bool _subdirectoriesCreationSucceeded = true;
    QString _snapshotsDirectory;
    ElectionResult::Value _electionResult = ElectionResult::NONE;
    bool _autoconnect = false;

    QString _defaultSystemsDirPath;
    QString _defaultLogsDirPath;
    QString _defaultVandVScriptsDirPath;
    QString _defaultRecordCsvFilesDirPath;
    QString _defaultExportDirPath;
    QString _lastAgentDefinitionsDirPath;
    Qt::ApplicationState _applicationState = Qt::ApplicationInactive;

    DragNDropManager _dragNDropManager;
};

#endif // TARNEL_H
