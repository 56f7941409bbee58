#ifndef TARNEL_H
#define TARNEL_H

#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <utility>
#include <limits>
#include <optional>

#include <TarnelFramework/dragndrop/dragndropmanager.h>
#include <TarnelFramework/document/network/electionresult.h>
#include <TarnelFramework/global/crashtoken.h>

class QJSEngine;
class RunningAgentInfo;
class SystemViewThemePalette;
class QJsonDocument;
class QMimeData;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;
class ZqDropAreaDrag;
class ZqDropAreaEvent;
class JsonDocumentError;
Q_MOC_INCLUDE(<QQuickItem>)
Q_MOC_INCLUDE(<ZqQuick/dragndrop/zqdropareadrag.h>)
Q_MOC_INCLUDE(<ZqQuick/dragndrop/zqdropareaevent.h>)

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
 * Crash data: while the program runs, the controller keeps the crash token and
 * the backup of unsaved work current (CrashToken), shortly after every change of
 * the change state, the current file or the current view, so that whatever ends
 * the process the next start finds them. Only the instance that owns the crash
 * data (the first one running) writes it and offers it back; the previous run's
 * data is not touched before the user has answered the recovery offer.
 *
 * GUI thread only. The crash relay only notifies the framework (the crash data
 * is on disk already); the kill relay writes the crash data and must be called
 * on the GUI thread, which the signal handling hands it over to.
 */
class Tarnel : public QObject
{
    Q_OBJECT
    Q_MOC_INCLUDE("TarnelFramework/document/network/runningagentinfo.h")
    Q_MOC_INCLUDE("TarnelFramework/systemview/systemviewthemepalette.h")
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
    Q_PROPERTY(CrashToken::CrashReport* crashReport READ crashReport NOTIFY crashReportChanged)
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
    /// Longest wait, once a busy action's work is due, for the window to show the busy overlay whole.
    static constexpr int BUSY_OVERLAY_FRAME_WAIT_MS = 250;
    /// Delay between a change of the system and the update of the crash data; changes meanwhile are gathered.
    static constexpr int CRASH_DATA_SAVE_DELAY_MS = 2000;
    /// Appended to the name of a system recovered from the backup of unsaved work.
    static const QString RECOVERED_SYSTEM_SUFFIX;
    /// The example system the program ships, copied into the "systems" folder on the first start.
    static const QString EXAMPLE_SYSTEM_RESOURCE;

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
    /// Whether the controller exists (constructed, not yet destroyed); any thread, also in a crash.
    static bool exists();
    /// QML singleton factory: the process-wide controller, owned by C++.
    static QObject* qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine);

    /**
     * @brief Writes the record file of the agent log @p logsFilePath into @p recordFilePath
     * (a CSV written through a safe-save file): a snapshot of the agents found in the log
     * with the outputs they wrote, then one row per value written on an output, timed
     * from the log's first time stamp. The log is read twice, line by line. Returns
     * whether it succeeded and the error text otherwise; the previous file is kept on failure.
     *
     * Runs on a worker thread and touches no member of the controller.
     */
    static std::pair<bool, QString> _asyncConvertLogsToRecordCsvFile(const QString& logsFilePath,
                                                                     const QString& recordFilePath);

    /**
     * @brief Writes the verification script of the agent log @p logsFilePath into
     * @p scriptFilePath (through a safe-save file): every value logged on an agent's
     * input becomes an assignment, the time between two of them a "sleep" line played
     * at @p speed (not greater than 0: no pauses). Returns whether it succeeded and the
     * error text otherwise; the previous script is kept on failure.
     *
     * Runs on a worker thread and touches no member of the controller. Log content
     * never becomes script text of its own: values are escaped literals, and a line
     * whose names or value would not make one assignment keeps only its comment.
     */
    static std::pair<bool, QString> _asyncConvertLogsToVandVScript(const QString& logsFilePath,
                                                                   const QString& scriptFilePath, double speed);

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

    /// The report of the previous run's crash, offered for recovery; owned by the controller. Null when none.
    CrashToken::CrashReport* crashReport() const { return _crashReport; }
    /// Takes ownership of @p report (a replaced report is deleted); a destroyed report clears the property.
    void setcrashReport(CrashToken::CrashReport* report);

    ElectionResult::Value electionResult() const { return _electionResult; }
    void setelectionResult(ElectionResult::Value value);

    /// Read from the settings on every access.
    QStringList recentFiles() const;

    DragNDropManager* dragNDropManager() { return &_dragNDropManager; }
    DragNDropManager& dragNDropManagerAsReference() { return _dragNDropManager; }

    /**
     * @brief Sets the file of the current system: also stored as the last-session
     * file and given to the installed document (if any). Empty for a system never saved.
     */
    void setcurrentSystemFilePath(const QString& filePath);

    /// Whether the command line asked to connect once the file the start opens (the one it
    /// named, the example, the last session or a recovered system) is loaded (not for QML).
    bool autoconnect() const { return _autoconnect; }
    void setautoconnect(bool value);

    /**
     * @brief Whether this is the program's first start (no application version was stored
     * before this run). Then, when no file was named and no crash data is pending, the
     * loaded view opens the example system: copied into the "systems" folder unless a file
     * of its name is there, and opened from there as a saved system file (not for QML).
     */
    bool firstStart() const { return _firstStart; }
    void setfirstStart(bool value) { _firstStart = value; }

    /**
     * @brief Runs @p work as a busy action: isBusy becomes true now, the work runs 50 ms
     * later (dropped if the controller is gone), then isBusy becomes false. Actions in
     * flight share the flag: the first one to finish clears it.
     * Work that blocks the event loop would freeze the overlay's fade where it stands (all
     * but transparent after 50 ms): busyActionStarting() is emitted first and, while the main
     * window is exposed, the work waits for the window to show a frame drawn after it (at most
     * BUSY_OVERLAY_FRAME_WAIT_MS).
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

    /// Ends the event loop with 0 and asks for a copy of the program to start then.
    void restart();
    /// Ends the event loop so that the shutdown starts the installer.
    void restartForUpdate();

    /// Restores a minimised main window, then raises and activates it.
    void raiseMainWindow();

    /// Shutdown clean-up after the event loop: undo stack, system views, current document.
    void clearDataBeforeApplicationExit();

    /// Busy action: forgets the current system; no document is installed afterwards.
    void clearCurrentSystem();

    /// The text of a recent-files menu entry: the file name with its extension.
    QString menuItemTextForFilePath(const QString& filePath) const;

    /// The user accepts the waiting "importSystem" request: its system is imported (one undo step).
    Q_INVOKABLE void acceptImportSystem();
    /// The user refuses the waiting "importSystem" request: it is forgotten.
    Q_INVOKABLE void rejectImportSystem();

    // Drops on the canvas of a system view.
    /// Whether the drag of @p event can be dropped (false without event or MIME data).
    Q_INVOKABLE bool canHandleMimeDataOfDropAreaEvent(ZqDropAreaEvent* event) const;
    /// The same for a drag that is not over a drop area yet.
    Q_INVOKABLE bool canHandleMimeDataOfDropAreaDrag(ZqDropAreaDrag* drag) const;
    /**
     * @brief Handles a drop: program files are opened in place of the current system,
     * other files go to the system-view plug-ins, the program's own payloads to the
     * drag-and-drop manager. @p item is the drop area's item (its position is mapped
     * to window coordinates), @p token the drop area's own identity.
     */
    Q_INVOKABLE void handleMimeDataOfDropAreaEvent(ZqDropAreaEvent* event, QQuickItem* item, const QString& token);
    /// The kind of group that may receive the drag of @p event (the canvas highlights it).
    Q_INVOKABLE SystemViewParentGroupFilter::Value parentGroupFilterForDropAreaEvent(ZqDropAreaEvent* event) const;
    /**
     * @brief Asks for a JSON file and writes the definition (or the mappings) that the
     * running agent @p instance (not null) reported on the bus into it, as it is now;
     * a failure emits saveFileError(). The folder chosen is proposed next time.
     */
    void saveAgentInstanceDefinition(RunningAgentInfo* instance);
    void saveAgentInstanceMapping(RunningAgentInfo* instance);

Q_SIGNALS:
    void isBusyChanged();
    /// A busy action's work is about to run (and may block the event loop): the overlay shows whole.
    void busyActionStarting();
    void mainWindowChanged();
    void loadingScreenIsHiddenChanged();
    void debugVisualizationModeChanged();
    void showFrameRateChanged();
    void currentSystemFilePathChanged();
    void subdirectoriesPathChanged();
    void subdirectoriesCreationSucceededChanged();
    void snapshotsDirectoryChanged();
    void crashReportChanged();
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
    /**
     * @brief A peer on the bus asks to import the system @p name into the current one:
     * the main window asks the user, who answers with acceptImportSystem() or
     * rejectImportSystem().
     */
    void importSystemConfirmationRequested(const QString& name, const QString& callerAgentName,
                                           const QString& callerAgentUuid);
    /// The bus asked this editor to stop.
    void orvExternalStopReceived();
    /// Emitted by QML only: the QML settles unsaved changes, then restarts.
    void restartRequested();
    void convertLogsToVandVScriptSucceeded(const QString& filePath);
    void convertLogsToVandVScriptFailed(const QString& filePath, const QString& error);
    void convertLogsToRecordCsvFileSucceeded(const QString& filePath);
    void convertLogsToRecordCsvFileFailed(const QString& filePath, const QString& error);

    // Requests (emitted by QML), each queued to its _on<Signal> slot.
    void createNewSystem();
    void createNewSystemAndConnectToOrvalink();
    /// The open dialogs; a chosen file comes back as openFileRequest().
    void openSystem();
    void openTarnelV3Platform();
    /// The SysML v2 open dialog (the converted model replaces the current system).
    void openModelweave();
    /// The import dialog: the chosen system becomes one group of the current system.
    void importSystem();
    /// The SysML v2 import dialog: the converted model becomes one group of the current system.
    void importModelweave();
    /// Opens @p filePath in place of the current system; @p additionalArgument names the main view to show.
    void openFile(const QString& filePath, bool addToRecentFiles = true,
                  const QString& additionalArgument = QString());
    /// Saves to the current file, or asks for one when there is none.
    void save();
    void saveAs();
    void clearRecentFiles();
    /// The main window's content has loaded: a desktop request or the last session is opened.
    void applicationViewLoaded();
    /// Reopens the last session's file on its view.
    void continueLastSession();
    /// The user accepted to recover the system of the previous run.
    void crashReportAccepted();
    /// The user declined: the crash data is removed.
    void crashReportRejected();
    /// Asks for an agent definition file (or a class file wrapping one) and adds its class to the library.
    void importAgentDefinition();
    /**
     * @brief Asks for a file and exports the current system view drawn with @p palette
     * (the canvas's light or dark one) as PDF (or SVG). The view is recorded when the
     * request is handled; the file is written on the global thread pool and the
     * outcome is only logged.
     */
    void exportCurrentSystemViewAsPDF(SystemViewThemePalette* palette);
    void exportCurrentSystemViewAsSVG(SystemViewThemePalette* palette);
    /**
     * @brief Asks for an agent log and the record file to make of it, then converts it
     * on the global thread pool; the outcome comes back as convertLogsToRecordCsvFileSucceeded()
     * or convertLogsToRecordCsvFileFailed() with the log's path.
     */
    void convertLogsToRecordCsvFile();
    /// The same for a verification script whose pauses are played at @p speed (0: none).
    void convertLogsToVandVScript(double speed);

private Q_SLOTS:
    void _onApplicationAboutToQuit();
    void _onApplicationStateChanged(Qt::ApplicationState state);
    void _onMainWindowDestroyed();

    void _onCreateNewSystem();
    void _onCreateNewSystemAndConnectToOrvalink();
    void _onOpenSystem();
    void _onOpenTarnelV3Platform();
    void _onOpenModelweave();
    void _onImportSystem();
    void _onImportModelweave();
    void _onImportSystemServiceCalled(const QString& name, const QString& json, const QString& callerAgentName,
                                      const QString& callerAgentUuid);
    void _onOpenFile(const QString& filePath, bool addToRecentFiles, const QString& additionalArgument);
    void _onSave();
    void _onSaveAs();
    void _onClearRecentFiles();

    void _onApplicationViewLoaded();
    void _onContinueLastSession();
    /// The first start's example: copied into the "systems" folder when missing there, then opened.
    void _openExampleSystem();
    void _onApplicationOpenFileRequest();
    void _onCurrentSystemViewNameChanged();
    void _onCrashReportAccepted();
    void _onCrashReportRejected();
    void _onCrashReportDestroyed();
    void _onImportAgentDefinition();
    void _onExportCurrentSystemViewAsPDF(SystemViewThemePalette* palette);
    void _onExportCurrentSystemViewAsSVG(SystemViewThemePalette* palette);
    void _onConvertLogsToRecordCsvFile();
    void _onConvertLogsToVandVScript(double speed);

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
    // Runs then once the main window has shown a frame drawn from now on (at once without an exposed window).
    void _afterOverlayShown(std::function<void()> then);

    void _createNewSystem();
    void _clearCurrentSystem();
    void _openFile(const QString& filePath, bool addToRecentFiles, const QString& additionalArgument);
    void _openFileOfType(const QString& filePath, bool addToRecentFiles, const QString& additionalArgument);
    void _openSystemFile(const QString& filePath, bool addToRecentFiles, const QString& systemViewName);
    void _openTarnelV3PlatformFile(const QString& filePath, bool addToRecentFiles);
    /// Converts the SysML v2 model @p filePath and opens the result in place of the current system.
    void _openModelweaveFile(const QString& filePath, bool addToRecentFiles);
    /// Asks for a file to open (start: the last systems folder) and requests its opening.
    void _askForFileToOpen(const QString& caption, const QString& filter);
    /// Reads and parses @p filePath, then loads it (see _loadSystemFromJson()).
    void _loadSystemFromFile(SystemFileFormat format, const QString& filePath, bool replace, bool addToRecentFiles,
                             bool disconnect, const QString& systemViewName,
                             double x = std::numeric_limits<double>::quiet_NaN(),
                             double y = std::numeric_limits<double>::quiet_NaN());
    /**
     * @brief Loads @p json read from @p filePath. With @p replace, a document that
     * comes back is installed in place of the current system; otherwise the content
     * is imported into the current system as one group (at the window position
     * @p x, @p y, or beside the current view's content when one is NaN). A file that
     * fails leaves the current system as it was.
     */
    void _loadSystemFromJson(SystemFileFormat format, const QJsonDocument& json, const QString& filePath, bool replace,
                             bool addToRecentFiles, bool disconnect, const QString& systemViewName, double x, double y);
    /// The import branch of _loadSystemFromJson(): @p json read from @p filePath becomes one group.
    void _importLoadedSystem(SystemFileFormat format, const QJsonDocument& json, const QString& filePath, double x,
                             double y);
    /// Checks @p filePath, then imports it into the current system as a busy action.
    void _importFile(const QString& filePath);
    /**
     * @brief Checks the SysML v2 model @p filePath, then converts and imports it as a
     * busy action: one group at the window position @p x, @p y, or beside the
     * current view's content when one is NaN.
     */
    void _importModelweave(const QString& filePath, double x, double y);
    /// Dropped models: each one the converter can open is imported at @p x, @p y, in order, in one busy action.
    void _importModelweave(const QList<QUrl>& urls, double x, double y);
    /**
     * @brief Imports the system @p json (only SYSTEM_FILE content) as one group named
     * @p name: at the window position @p x, @p y, or right of the current view's
     * content, level with its top, when one of them is NaN. False when the
     * document handler refuses it; problems are appended to @p errors.
     */
    bool _importSystemFromJson(SystemFileFormat format, const QJsonDocument& json, const QString& name,
                               bool importLibrary, bool undoable, bool ensureVisible, QList<JsonDocumentError>* errors,
                               double x, double y);
    /// Imports the system @p json that a peer sent through "importSystem" and the user accepted.
    void _importSystemFromServiceCall(const QString& name, const QString& json);

    bool _canHandleMimeData(const QMimeData* mimeData) const;
    /// True as soon as one of @p urls is a local path that exists.
    static bool _containsSupportedFiles(const QList<QUrl>& urls);
    static bool _isSupportedFile(const QUrl& url);
    /// A local regular file with a program file's extension.
    static bool _isTarnelFile(const QUrl& url);
    static QList<QUrl> _getUrlsOfTarnelFiles(const QList<QUrl>& urls);
    /// Hands dropped URLs that are not program files to the system-view plug-ins.
    void _processOpenOtherUrlsRequest(const QList<QUrl>& urls, const QPointF& position, const QString& token);
    /// Asks for the file to save to; emits saveCanceled() when none is chosen.
    void _saveAs();
    /// Writes the current system to @p filePath; emits systemSaved() or saveFileError().
    void _saveSystemToFile(const QString& filePath);
    /// No current file (saving asks for one); the installed document is renamed @p name.
    void _resetSystemFilePath(const QString& name);
    /// Connects to the network once, when the command line asked for it and the
    /// start-up's file is open (or failed to open); nothing otherwise.
    void _connectAsAskedOnTheCommandLine();
    /// The converter's warnings of the SysML model being loaded, shown with the
    /// loader's own messages; emptied by the load.
    QList<JsonDocumentError> _takeConversionWarnings();
    /// The remembered systems folder falls back to the "systems" folder when empty or gone.
    void _resetLastSystemsDirPathUsedIfNotExist();
    /// The same for the remembered export folder.
    void _resetLastExportDirPathUsedIfNotExist();
    /// The same for the remembered logs, record and script folders.
    void _resetLastLogsDirPathUsedIfNotExist();
    void _resetLastRecordCsvFilesDirPathIfNotExist();
    void _resetLastVandVScriptsDirPathIfNotExist();
    /// Runs @p conversion on the global thread pool; its outcome is emitted with @p logsFilePath.
    template<typename Conversion>
    void _runLogsConversion(const QString& logsFilePath, Conversion conversion, void (Tarnel::*succeeded)(const QString&),
                            void (Tarnel::*failed)(const QString&, const QString&));
    static bool _createDirectoryIfNotExists(const QString& path);

    /// Reads @p filePath as an agent definition and creates its class; problems go to the popups.
    void _importAgentDefinition(const QString& filePath);
    /// The definition and mapping dialogs: asks for a file, then writes @p content into it.
    void _saveAgentInstanceFile(RunningAgentInfo* instance, const QString& caption, const QString& fileName,
                                const QString& filter, const QJsonDocument& content, const char* savedMessage);
    /// The two exports: the dialog, the recording of the view, the writing on the thread pool.
    void _exportCurrentSystemView(SystemViewThemePalette* palette, bool asPdf);

    /// Brings the main window forward and opens the system file of @p url (desktop requests, drops).
    void _processOpenTarnelFileRequest(const QUrl& url);
    /// Forgets the crash report and removes the crash data; the crash data is kept current from now on.
    void _cleanUpCrashReport();
    /// The last session: the current file and, for a saved system, its current view.
    void _storeLastSession();
    /// Watches the current document's name (the backup is named after it).
    void _followDocumentForCrashData();
    /// The crash data is brought up to date within CRASH_DATA_SAVE_DELAY_MS.
    void _scheduleCrashDataSave();
    /// Writes the crash data of the current system now, or removes it when there is nothing to recover.
    void _saveCrashData();
    /// From now on the crash data follows the current system (owner only).
    void _startCrashDataAutosave();
    /**
     * @brief Moves a backup that can not be recovered into the "systems" folder, under a
     * name not in use; returns its new path, empty when it could not be moved.
     */
    QString _keepUnrecoverableCrashBackup(const QString& backupPath);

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
    QStringList _conversionWarnings;
    bool _firstStart = false;

    QString _defaultSystemsDirPath;
    QString _defaultLogsDirPath;
    QString _defaultVandVScriptsDirPath;
    QString _defaultRecordCsvFilesDirPath;
    QString _defaultExportDirPath;
    QString _lastAgentDefinitionsDirPath;
    Qt::ApplicationState _applicationState = Qt::ApplicationInactive;

    CrashToken::CrashReport* _crashReport = nullptr;
    /// A crash report was held in this run: the recovery it offers is the start's choice, answered
    /// or not, so the loaded view opens nothing in its place (the answer may come first).
    bool _crashReportOffered = false;
    bool _applicationViewLoaded = false;
    /// This instance holds the lock of the crash data.
    bool _ownsCrashData = false;
    /// The crash data of the previous run was looked at (once per run).
    bool _crashDataRead = false;
    /// The previous run's crash data was answered (or there was none): this run's may be written.
    bool _crashDataAutosaveStarted = false;
    /// The crash data follows the current system (stops at a kill and at the quit).
    bool _crashDataAutosave = false;
    /// The kill relay left crash data of unsaved changes, which the quit that follows keeps.
    bool _killedWithUnsavedChanges = false;
    QTimer _crashDataTimer;
    QMetaObject::Connection _documentNameConnection;

    DragNDropManager _dragNDropManager;

    /// An "importSystem" request that waits for the user's answer.
    struct PendingImportSystem
    {
        QString name;
        QString json;
        QString callerAgentName;
        QString callerAgentUuid;
    };
    std::optional<PendingImportSystem> _pendingImportSystem;
};

#endif // TARNEL_H
