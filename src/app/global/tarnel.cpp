/*
 * Sets up the one controller object and relays the application's life cycle to the framework and
 * the network. Construction runs in a fixed order: folders, crash data ownership, plug-ins, an
 * empty document, then the connections that react to edits and requests. The crash data flags link
 * the later stages: the start decides whether writing may begin, a kill writes a last state, and
 * the quit reads the flags to keep or remove the data. Long work goes through the busy action,
 * which first lets the window draw its overlay. The clean-up belongs after the event loop, when
 * the session is already stored.
 */
#include "tarnel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickWindow>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <memory>

#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/tarnelframework.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/misc/zqosutils.h>

#include "applicationrestarter.h"
#include "tarnelapplication.h"

namespace {

// Created on first use, so a handler can be set before the controller exists. An empty
// std::function tests false, which askForFile() takes as "use the platform's dialogs".
Tarnel::FileDialogHandler& s_tarnelFileDialogHandler()
{
    static Tarnel::FileDialogHandler handler;
    return handler;
}

} // namespace


// Stored without the leading dot. supportedFileExtensions() copies the first two on its first
// call, so it must not be called from another source file's static initialiser, which could run
// before these are built.
const QString Tarnel::SYSTEM_FILE_EXTENSION = QStringLiteral("orvsystem");
const QString Tarnel::PLATFORM_FILE_EXTENSION = QStringLiteral("orvplatform");
const QString Tarnel::RECORD_FILE_EXTENSION = QStringLiteral("csv");
const QString Tarnel::V_AND_V_SCRIPT_FILE_EXTENSION = QStringLiteral("orvscript");


// The language builds a local static once, even when threads race for the first call. Nothing the
// constructor runs may call instance() again: re-entering the initialisation is undefined
// behaviour.
Tarnel& Tarnel::instance()
{
    static Tarnel tarnel;
    return tarnel;
}


namespace {

// Kept outside the object so that asking does not construct the controller, as instance() would.
// The atomic has a trivial destructor, so it can still be read during the exit of the process.
std::atomic<bool>& s_tarnelExists()
{
    static std::atomic<bool> exists{false};
    return exists;
}

} // namespace


bool Tarnel::exists()
{
    return s_tarnelExists();
}


// Both arguments are ignored, so each engine that asks gets the same object.
QObject* Tarnel::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return &instance();
}


const QSet<QString>& Tarnel::supportedFileExtensions()
{
    static const QSet<QString> extensions = {SYSTEM_FILE_EXTENSION, PLATFORM_FILE_EXTENSION};
    return extensions;
}


Tarnel::Tarnel(QObject* parent)
    : QObject(parent)
{
    s_tarnelExists() = true;
    // Without this a QML engine could take the parentless object for its own and delete it,
    // although it is a static that the end of the process destroys.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    // Desktop open requests are answered by the main window.
    connect(this, &Tarnel::mainWindowChanged, this, [this]() {
        if (TarnelApplication* application = TarnelApplication::instance())
            application->setcurrentWindow(_mainWindow);
    });

    TarnelSettings& settings = TarnelSettings::instance();
    _subdirectoriesPath = settings.orvalinkDirectoryPath();

    // Data folders; a failure is shown by the main window, construction goes on.
    bool created = true;
    _defaultSystemsDirPath = settings.orvalinkSubdirectoryPath(QStringLiteral("systems"), false);
    // The call stands left of && so that it runs even after an earlier failure. If "systems"
    // fails, created becomes false, the "logs" folder is still made, and true && false keeps the
    // result false.
    created = _createDirectoryIfNotExists(_defaultSystemsDirPath) && created;
    _defaultLogsDirPath = settings.orvalinkSubdirectoryPath(QStringLiteral("logs"), false);
    created = _createDirectoryIfNotExists(_defaultLogsDirPath) && created;
    _defaultVandVScriptsDirPath = _subdirectoriesPath;
    _defaultRecordCsvFilesDirPath = _subdirectoriesPath;
    _defaultExportDirPath = _subdirectoriesPath;
    created = _createDirectoryIfNotExists(settings.orvalinkSubdirectoryPath(QStringLiteral("settings"), false))
              && created;
    created = _createDirectoryIfNotExists(NetworkConfiguration::instance().defaultSecurityDirPath()) && created;
    _snapshotsDirectory = settings.orvalinkSubdirectoryPath(QStringLiteral("snapshots"), false);
    created = _createDirectoryIfNotExists(_snapshotsDirectory) && created;
    _subdirectoriesCreationSucceeded = created;

    _lastAgentDefinitionsDirPath = _defaultSystemsDirPath;
    // Needs the default paths set above, since an empty or vanished folder falls back to them.
    _resetLastSystemsDirPathUsedIfNotExist();
    _resetLastLogsDirPathUsedIfNotExist();

    // Held for the whole run: a second instance must not take our live work for a crash.
    _ownsCrashData = CrashToken::takeOwnership();
    // One timeout gives one write; an idle program does not keep writing.
    _crashDataTimer.setSingleShot(true);
    _crashDataTimer.setInterval(CRASH_DATA_SAVE_DELAY_MS);
    connect(&_crashDataTimer, &QTimer::timeout, this, &Tarnel::_saveCrashData);

    if (QCoreApplication::instance() != nullptr) {
        // Seeded before the connection, so that a first notification repeating this state is
        // dropped by _onApplicationStateChanged().
        _applicationState = QGuiApplication::applicationState();
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &Tarnel::_onApplicationAboutToQuit);
        // The cast gives null for a plain QCoreApplication, which has no application state; only
        // the quit is followed then.
        if (auto* guiApplication = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            connect(guiApplication, &QGuiApplication::applicationStateChanged, this,
                    &Tarnel::_onApplicationStateChanged);
        }
    } else {
        qWarning() << "Can not use Tarnel without an application object. Please instantiate a QGuiApplication "
                      "object first";
    }

    // Never raised on Linux; kept so that a platform variant that raises them is heard.
    connect(&ZqOSUtils::instance(), &ZqOSUtils::systemSleep, this, &Tarnel::onSystemSleep);
    connect(&ZqOSUtils::instance(), &ZqOSUtils::systemWake, this, &Tarnel::onSystemWake);

    // A QUndoStack accepts a new limit only while it is empty, so this comes before any document
    // can be edited.
    UndoRedo::instance().setUndoLimit(settings.undoLimit());

    PluginManager& pluginManager = PluginManager::instance();
    pluginManager.initPlugins();
    pluginManager.loadPlugins();

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    // Connected after the empty document is installed, so its installation does not reach these
    // slots as if the user had changed something.
    connect(&handler, &SystemDocumentHandler::currentSystemViewNameChanged, this,
            &Tarnel::_onCurrentSystemViewNameChanged);
    // Signal to signal: a save asked for by the framework takes the same queued path to _onSave()
    // as one emitted by QML.
    connect(&handler, &SystemDocumentHandler::requestFileSave, this, &Tarnel::save);

    // What the crash data holds: the change state, the document (and its name), the
    // file (below) and the view (_onCurrentSystemViewNameChanged). Every undoable
    // edit moves the undo stack's index, also while hasChanges stays true.
    connect(&handler, &SystemDocumentHandler::hasChangesChanged, this, &Tarnel::_scheduleCrashDataSave);
    connect(&handler, &SystemDocumentHandler::hasNonUndoableChangesChanged, this, &Tarnel::_scheduleCrashDataSave);
    connect(&handler, &SystemDocumentHandler::documentChanged, this, &Tarnel::_followDocumentForCrashData);
    connect(&UndoRedo::instance(), &QUndoStack::indexChanged, this, &Tarnel::_scheduleCrashDataSave);
    connect(this, &Tarnel::currentSystemFilePathChanged, this, &Tarnel::_scheduleCrashDataSave);
    // Called by hand because the first document was installed before documentChanged was
    // connected.
    _followDocumentForCrashData();

    _connectRequest(&Tarnel::createNewSystem, &Tarnel::_onCreateNewSystem);
    _connectRequest(&Tarnel::createNewSystemAndConnectToOrvalink, &Tarnel::_onCreateNewSystemAndConnectToOrvalink);
    _connectRequest(&Tarnel::openSystem, &Tarnel::_onOpenSystem);
    _connectRequest(&Tarnel::openTarnelV3Platform, &Tarnel::_onOpenTarnelV3Platform);
    _connectRequest(&Tarnel::openModelweave, &Tarnel::_onOpenModelweave);
    _connectRequest(&Tarnel::importSystem, &Tarnel::_onImportSystem);
    _connectRequest(&Tarnel::importModelweave, &Tarnel::_onImportModelweave);
    _connectRequest(&Tarnel::openFile, &Tarnel::_onOpenFile);
    _connectRequest(&Tarnel::save, &Tarnel::_onSave);
    _connectRequest(&Tarnel::saveAs, &Tarnel::_onSaveAs);
    _connectRequest(&Tarnel::clearRecentFiles, &Tarnel::_onClearRecentFiles);
    _connectRequest(&Tarnel::applicationViewLoaded, &Tarnel::_onApplicationViewLoaded);
    _connectRequest(&Tarnel::continueLastSession, &Tarnel::_onContinueLastSession);
    _connectRequest(&Tarnel::crashReportAccepted, &Tarnel::_onCrashReportAccepted);
    _connectRequest(&Tarnel::crashReportRejected, &Tarnel::_onCrashReportRejected);
    _connectRequest(&Tarnel::importAgentDefinition, &Tarnel::_onImportAgentDefinition);
    // The queued call carries only the pointer, so the palette must stay alive until the slot has
    // run.
    _connectRequest(&Tarnel::exportCurrentSystemViewAsPDF, &Tarnel::_onExportCurrentSystemViewAsPDF);
    _connectRequest(&Tarnel::exportCurrentSystemViewAsSVG, &Tarnel::_onExportCurrentSystemViewAsSVG);
    _connectRequest(&Tarnel::convertLogsToRecordCsvFile, &Tarnel::_onConvertLogsToRecordCsvFile);
    _connectRequest(&Tarnel::convertLogsToVandVScript, &Tarnel::_onConvertLogsToVandVScript);

    connect(&settings, &TarnelSettings::recentFilesChanged, this, &Tarnel::recentFilesChanged);
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    connect(&orvalinkInterface, &OrvalinkInterface::orvExternalStopReceived, this, &Tarnel::orvExternalStopReceived);
    connect(&orvalinkInterface, &OrvalinkInterface::receivedElectionResult, this, &Tarnel::updateElectionResult);
    // Goes to the slot for a peer's request, not to this class's own importSystem signal, which
    // opens the import dialog.
    connect(&orvalinkInterface, &OrvalinkInterface::importSystem, this, &Tarnel::_onImportSystemServiceCalled);
    if (TarnelApplication* application = TarnelApplication::instance()) {
        connect(application, &TarnelApplication::openFileRequest, this, &Tarnel::_onApplicationOpenFileRequest);
    }
}


// As a static the controller can be destroyed after the application object, hence the null check.
// The slots are disconnected here because ~QObject would do it only after this class's members are
// gone.
Tarnel::~Tarnel()
{
    s_tarnelExists() = false;
    if (QCoreApplication* application = QCoreApplication::instance()) {
        disconnect(application, &QCoreApplication::aboutToQuit, this, &Tarnel::_onApplicationAboutToQuit);
        if (auto* guiApplication = qobject_cast<QGuiApplication*>(application)) {
            disconnect(guiApplication, &QGuiApplication::applicationStateChanged, this,
                       &Tarnel::_onApplicationStateChanged);
        }
    }
    disconnect(&ZqOSUtils::instance(), &ZqOSUtils::systemSleep, this, &Tarnel::onSystemSleep);
    disconnect(&ZqOSUtils::instance(), &ZqOSUtils::systemWake, this, &Tarnel::onSystemWake);
    disconnect(&OrvalinkInterface::instance(), &OrvalinkInterface::orvExternalStopReceived, this,
               &Tarnel::orvExternalStopReceived);
    disconnect(&OrvalinkInterface::instance(), &OrvalinkInterface::importSystem, this,
               &Tarnel::_onImportSystemServiceCalled);
    if (_mainWindow != nullptr)
        disconnect(_mainWindow, &QObject::destroyed, this, &Tarnel::_onMainWindowDestroyed);
    // The report is disconnected first so that deleting it does not call back into this object.
    // The pointer is cleared before the signal, so listeners read null, and the delete comes last
    // because they may still hold the old pointer while they react.
    if (_crashReport != nullptr) {
        CrashToken::CrashReport* report = _crashReport;
        disconnect(report, &QObject::destroyed, this, &Tarnel::_onCrashReportDestroyed);
        _crashReport = nullptr;
        Q_EMIT crashReportChanged();
        delete report;
    }
}


void Tarnel::setmainWindow(QQuickWindow* window)
{
    if (window == _mainWindow)
        return;
    // Otherwise the later destruction of the replaced window would clear the pointer to the new
    // one. The controller does not own either window.
    if (_mainWindow != nullptr)
        disconnect(_mainWindow, &QObject::destroyed, this, &Tarnel::_onMainWindowDestroyed);
    _mainWindow = window;
    if (window != nullptr)
        connect(window, &QObject::destroyed, this, &Tarnel::_onMainWindowDestroyed);
    Q_EMIT mainWindowChanged();
}


// QObject emits destroyed from its own destructor, when the window part of the object is already
// gone: the pointer may be cleared here but not used.
void Tarnel::_onMainWindowDestroyed()
{
    _mainWindow = nullptr;
    Q_EMIT mainWindowChanged();
}


// An unchanged value emits nothing, here and in the similar setters below, so a QML binding that
// writes the value back does not loop.
void Tarnel::setloadingScreenIsHidden(bool value)
{
    if (value == _loadingScreenIsHidden)
        return;
    _loadingScreenIsHidden = value;
    Q_EMIT loadingScreenIsHiddenChanged();
}


void Tarnel::setdebugVisualizationMode(int value)
{
    if (value == _debugVisualizationMode)
        return;
    _debugVisualizationMode = value;
    Q_EMIT debugVisualizationModeChanged();
}


void Tarnel::setshowFrameRate(bool value)
{
    if (value == _showFrameRate)
        return;
    _showFrameRate = value;
    Q_EMIT showFrameRateChanged();
}


void Tarnel::setelectionResult(ElectionResult::Value value)
{
    if (value == _electionResult)
        return;
    _electionResult = value;
    Q_EMIT electionResultChanged();
}


QStringList Tarnel::recentFiles() const
{
    return TarnelSettings::instance().recentFiles();
}


void Tarnel::setautoconnect(bool value)
{
    if (value == _autoconnect)
        return;
    _autoconnect = value;
    Q_EMIT autoconnectChanged();
}


void Tarnel::_setisBusy(bool value)
{
    if (value == _isBusy)
        return;
    _isBusy = value;
    Q_EMIT isBusyChanged();
}


// Returns at once; the work starts later from the event loop. With frames every 16 ms it begins
// roughly 50 + 32 = 82 ms after the call; with an exposed window that swaps none, after about 50 +
// 250 = 300 ms. The work must not throw, since the line that clears isBusy comes after it.
void Tarnel::runBusyAction(std::function<void()> work)
{
    _setisBusy(true);
    // The controller as context: the work is dropped when the controller is gone.
    QTimer::singleShot(BUSY_ACTION_DELAY_MS, this, [this, work = std::move(work)]() mutable {
        Q_EMIT busyActionStarting();
        _afterOverlayShown([this, work = std::move(work)]() {
            // Calling an empty std::function would throw; empty work just shows and hides the
            // overlay.
            if (work)
                work();
            _setisBusy(false);
        });
    });
}


void Tarnel::_afterOverlayShown(std::function<void()> then)
{
    QQuickWindow* window = _mainWindow;
    // A window that is not exposed swaps no frames, so waiting would only use up the time limit.
    // The continuation then runs inside this call.
    if ((window == nullptr) || !window->isExposed()) {
        then();
        return;
    }
    // A frame already on its way may have been synchronised before the overlay changed:
    // the second frame swapped from now on shows it. The guard drops whatever fires later.
    auto* guard = new QObject(this);
    // Shared because the slot's lambda can not change a plain captured copy.
    auto swapped = std::make_shared<int>(0);
    // Copied into both the frame slot and the timer, so "done" lives on the guard, which both
    // copies share. A property never set reads as false, so the first call passes. It is set
    // before then() so that a nested event loop in the work can not start it twice, and
    // deleteLater() spares the guard while its own slot is running.
    auto run = [guard, then = std::move(then)]() {
        if (guard->property("done").toBool())
            return;
        guard->setProperty("done", true);
        guard->deleteLater();
        then();
    };
    // The threaded render loop emits frameSwapped on the render thread. The queued connection
    // brings it to the guard's thread, so the counter needs no lock.
    connect(
        window, &QQuickWindow::frameSwapped, guard,
        [swapped, run, window]() {
            // The first swap counts 1 and asks for another frame, as an idle scene would draw
            // none; the second counts 2 and runs the work. A third already queued stops at "done".
            if (++*swapped >= 2)
                run();
            else
                window->update();
        },
        Qt::QueuedConnection);
    // The way out when the window stops swapping, for example when it is hidden during the wait.
    // With the guard as context, the timer does nothing once the guard is deleted.
    QTimer::singleShot(BUSY_OVERLAY_FRAME_WAIT_MS, guard, run);
    window->update();
}


// The platform's dialogs block in a nested event loop, so other queued events can be handled
// before this returns.
QString Tarnel::askForFile(FileDialogKind kind, const QString& caption, const QString& path, const QString& filter)
{
    if (const FileDialogHandler& handler = s_tarnelFileDialogHandler())
        return handler(kind, caption, path, filter);
    switch (kind) {
    case FileDialogKind::OpenFile:
        return QFileDialog::getOpenFileName(nullptr, caption, path, filter);
    case FileDialogKind::SaveFile:
        return QFileDialog::getSaveFileName(nullptr, caption, path, filter);
    }
    // Reached only by a value outside the enumeration; it reads as a cancelled dialog.
    return QString();
}


void Tarnel::setFileDialogHandler(FileDialogHandler handler)
{
    s_tarnelFileDialogHandler() = std::move(handler);
}


bool Tarnel::_createDirectoryIfNotExists(const QString& path)
{
    // mkpath(".") also creates missing parent folders and succeeds when the folder is already
    // there.
    if (QDir(path).mkpath(QStringLiteral(".")))
        return true;
    qWarning() << Q_FUNC_INFO << "warning: can not create folder" << path;
    return false;
}


void Tarnel::onApplicationStarted()
{
    qInfo() << "Application started";
    TarnelFramework::instance().onApplicationStarted();

    // Once per run: later the crash data on disk is this run's own.
    if (!_ownsCrashData || _crashDataRead)
        return;
    _crashDataRead = true;
    if (CrashToken::exists())
        setcrashReport(CrashToken::read());
    // With a report on offer, writing waits for the user's answer, or this run's state would
    // replace the backup being offered. With no crash data, or a token that gives no report, it
    // begins now.
    if (_crashReport == nullptr)
        _startCrashDataAutosave();
}


void Tarnel::_onApplicationAboutToQuit()
{
    qInfo() << "Application about to quit";
    // Comes first, while the document and its current view are still there to be recorded.
    _storeLastSession();
    // Stored for good: the clearing of the document after the event loop would empty the view.
    disconnect(&SystemDocumentHandler::instance(), &SystemDocumentHandler::currentSystemViewNameChanged, this,
               &Tarnel::_onCurrentSystemViewNameChanged);
    NetworkConfiguration::instance().disconnectFromOrvalink(false);
    TarnelFramework::instance().onApplicationAboutToQuit();

    // A quit after a kill keeps unsaved work; crash data not answered yet stays for the next start.
    _crashDataTimer.stop();
    // Keeps the emptying of the document during shutdown out of the crash data.
    _crashDataAutosave = false;
    // A normal quit by the owner removes the data. It stays when another instance owns it, when a
    // recovery offer is unanswered (autosave never started), or when a kill left unsaved changes.
    if (_ownsCrashData && _crashDataAutosaveStarted && !_killedWithUnsavedChanges)
        CrashToken::clean();
}


void Tarnel::onApplicationCrashed()
{
    // The crash data is on disk already: nothing that allocates or locks runs in a crash.
    TarnelFramework::instance().onApplicationCrashed();
}


void Tarnel::onApplicationKilled()
{
    qInfo() << "Application killed";
    // At once: the process may end before the next turn of the event loop.
    if (_crashDataAutosave) {
        // The pending write is done directly on the next line, so the timer has nothing left to
        // do.
        _crashDataTimer.stop();
        _saveCrashData();
        _killedWithUnsavedChanges = SystemDocumentHandler::instance().hasChanges();
        // Freezes what was just written. A second call skips this block, so the unsaved-changes
        // flag keeps the value from the first.
        _crashDataAutosave = false;
    }
    NetworkConfiguration::instance().disconnectFromOrvalink(false);
    TarnelFramework::instance().onApplicationKilled();
}


void Tarnel::onSystemSleep()
{
    qDebug() << "System sleep";
    // The framework hears of the sleep while the connection is still up; at a quit or a kill the
    // connection is closed first.
    TarnelFramework::instance().onSystemSleep();
    NetworkConfiguration::instance().disconnectFromOrvalink(false);
}


void Tarnel::onSystemWake()
{
    qDebug() << "System wake";
    TarnelFramework::instance().onSystemWake();
}


void Tarnel::simuleSleep()
{
    onSystemSleep();
}


void Tarnel::simuleWake()
{
    onSystemWake();
}


void Tarnel::_onApplicationStateChanged(Qt::ApplicationState state)
{
    if (state == _applicationState)
        return;
    _applicationState = state;
    TarnelFramework::instance().onApplicationStateChanged(state);
}


void Tarnel::updateElectionResult(ElectionResult::Value value)
{
    setelectionResult(value);
}


void Tarnel::forceLeaderElection()
{
    OrvalinkInterface::instance().sendForceLeaderToElectionChannel();
}


void Tarnel::badAccess()
{
#ifdef QT_DEBUG
    // The crash handling is tried with the signal a bad memory access raises.
    std::raise(SIGSEGV);
#else
    qWarning() << "Release version can not call 'badAccess()'. It is a debug feature";
#endif
}


void Tarnel::clearSettings()
{
    TarnelSettings::instance().clearSettings();
}


void Tarnel::restart()
{
    // Without an application there is no event loop to end, so no restart is requested either.
    if (QCoreApplication::instance() == nullptr)
        return;
    // Requested before exit(), which only tells the loop to end and returns here.
    ApplicationRestarter::restartOnQuit();
    QCoreApplication::exit(0);
}


void Tarnel::restartForUpdate()
{
    ApplicationRestarter::restartForUpdate();
}


void Tarnel::raiseMainWindow()
{
    if (_mainWindow == nullptr)
        return;
    // Window states are flags that can be combined, so the minimised one is tested alone. Raising
    // changes only the stacking order, which is why the window is restored before and activated
    // after.
    if (_mainWindow->windowStates().testFlag(Qt::WindowMinimized))
        _mainWindow->showNormal();
    _mainWindow->raise();
    _mainWindow->requestActivate();
}


// Must run after the aboutToQuit handler, which stores the session and stops following the view
// name; earlier, the emptied view would be stored as the last one.
void Tarnel::clearDataBeforeApplicationExit()
{
    qInfo() << "Clearing data before application exit";
    QElapsedTimer timer;
    timer.start();
    // Clearing the stack deletes its commands while the views and the document they may refer to
    // still exist; the views then go before the document.
    UndoRedo::instance().clear();
    SystemViewManager::instance().clearAll();
    SystemDocumentHandler::instance().clearCurrentDocument();
    qInfo() << "Data cleared in" << timer.elapsed() << "ms";
}
