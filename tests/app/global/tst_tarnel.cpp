/*
 * Drives the Tarnel controller and the framework singletons around it in one real application
 * object, checking return values, emitted signals and the order of module callbacks. The entry
 * point runs either the Qt Test class or, when an environment variable asks for it, a child role
 * that prints its findings for blockedDataFolder() to parse. The singletons outlive each test
 * function, so settings, network and plug-in path are prepared before the controller is first
 * requested, and several tests put changed values back. Callbacks and connection changes land in
 * one list that is emptied before each test. Slots run in declaration order: construction first,
 * clearing of the document last.
 */
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QJsonArray>
#include <QJsonObject>
#include <QUndoCommand>
#include <qpa/qwindowsysteminterface.h>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/modules/abstractmodule.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/tarnelframework.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/misc/zqosutils.h>

#include "global/applicationutils.h"
#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "orvtestports.h"
#include "programqmltypes.h"

namespace {

// Has to equal the identifier declared by the plug-in in the test's plug-in folder, because
// construction() looks the plug-in up by it.
const QString TST_TARNEL_EXTENSION_UUID = QStringLiteral("tst.tarnelapp.extension");
// The number matters only in being different: from the undo stack's own starting limit, checked in
// initTestCase(), and from the limit that clearSettings() leaves behind.
constexpr int TST_TARNEL_STORED_UNDO_LIMIT = 37;

// Appended after the framework's modules: sees what the framework is told, in
// one list with the network configuration's connection changes.
class RelayRecorder : public AbstractModule
{
public:
    void onApplicationStarted() override { calls.append(QStringLiteral("started")); }
    void onApplicationAboutToQuit() override { calls.append(QStringLiteral("aboutToQuit")); }
    void onApplicationCrashed() override { calls.append(QStringLiteral("crashed")); }
    void onApplicationKilled() override { calls.append(QStringLiteral("killed")); }
    void onSystemSleep() override { calls.append(QStringLiteral("sleep")); }
    void onSystemWake() override { calls.append(QStringLiteral("wake")); }
    void onApplicationStateChanged(Qt::ApplicationState state) override
    {
        // The state goes in as its enum number: Qt::ApplicationActive is 4, so activation records
        // "state 4", and Qt::ApplicationInactive records "state 2".
        calls.append(QStringLiteral("state %1").arg(int(state)));
    }

    // Entries in order of arrival. The words are compared literally with the "calls" column of
    // relays_data(), so both have to change together.
    QStringList calls;
};

// The framework's module list, reached as its subclasses reach it.
struct FrameworkModulesAccess : TarnelFramework
{
    // Returns a reference, not a copy, so that appending to the result changes the list the
    // framework itself uses.
    static QList<AbstractModule*>& of(TarnelFramework& framework)
    {
        // Naming the member through the derived class satisfies the access check, while the
        // resulting pointer still belongs to the class that declares the member. It can therefore
        // be applied to the plain framework object without a cast.
        return framework.*(&FrameworkModulesAccess::_modules);
    }
};

// Gives the undo stack something to count. A Qt undo stack runs redo() as soon as a command is
// pushed, so both methods are empty to leave the document alone.
class NoOpCommand : public QUndoCommand
{
public:
    NoOpCommand()
        : QUndoCommand(QStringLiteral("no-op"))
    {}
    void undo() override {}
    void redo() override {}
};

void s_tstTarnelSetNames()
{
    // Qt derives the default settings location and the application data paths from these two
    // names. Both roles of the executable call this after building the application object and
    // before asking for their first singleton, so what is stored there stays apart from the
    // program's own data.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tarnel"));
}

// Child process: the "systems" folder is blocked by a plain file.
int s_tstTarnelBlockedSystemsFolder(int argc, char** argv)
{
    TarnelApplication application(argc, argv);
    s_tstTarnelSetNames();
    const QString orvalinkPath = TarnelSettings::instance().orvalinkDirectoryPath();
    // The parent folder has to exist before a file can be created in it. mkpath() also succeeds
    // when the folder is already there.
    QDir().mkpath(orvalinkPath);
    QFile blocker(QDir(orvalinkPath).filePath(QStringLiteral("systems")));
    // Exit code 2 tells a failed preparation apart from a finished run. The parent accepts only 0,
    // so it does not go on to parse output that was never written.
    if (!blocker.open(QIODevice::WriteOnly))
        return 2;
    blocker.close();

    // The blocking file has to be in place by now: this first call builds the controller, and with
    // it the data folders.
    Tarnel& tarnel = Tarnel::instance();
    QTextStream out(stdout);
    // One "key=value" per line with 1 or 0 for yes and no, because blockedDataFolder() splits the
    // output at newlines and looks for whole lines. Other output in between does not disturb it.
    out << "succeeded=" << (tarnel.subdirectoriesCreationSucceeded() ? 1 : 0) << "\n";
    out << "path=" << tarnel.subdirectoriesPath() << "\n";
    // isDir() is used instead of a plain existence check, since a file of that name would also
    // exist.
    out << "logs=" << (QFileInfo(QDir(orvalinkPath).filePath(QStringLiteral("logs"))).isDir() ? 1 : 0) << "\n";
    out << "document=" << (SystemDocumentHandler::instance().document() != nullptr ? 1 : 0) << "\n";
    return 0;
}

} // namespace

class TestTarnel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void construction();
    void blockedDataFolder();
    void settersEmitOnlyChanges();
    void mainWindowFollowsItsWindow();
    void raiseRestoresMinimisedMainWindow();
    void forwardedSignals();
    void applicationStateIsRelayedOnChange();
    void relays_data();
    void relays();
    void busyActions();
    void fileDialogsGoThroughTheHandler();
    void clearSettingsKeepsIdentity();
    void badAccessInReleaseBuild();
    void singletonsOfTheQmlModule();
    void clearDataBeforeApplicationExit();

private:
    void _connectOnLoopback();

    QTemporaryDir _dir;
    // Created in initTestCase() and then left in the framework's module list for the rest of the
    // run. This class does not delete it, because the list would keep the pointer.
    RelayRecorder* _recorder = nullptr;
};


void TestTarnel::initTestCase()
{
    QVERIFY(_dir.isValid());
    TarnelSettings& settings = TarnelSettings::instance();
    // The undo stack exists before the controller: the controller sets the stored limit.
    UndoRedo::instance();
    // Either outcome is enough: the setter reports success, or the limit already reads 37, for
    // example because an earlier run stored it.
    QVERIFY(settings.setundoLimit(TST_TARNEL_STORED_UNDO_LIMIT) || settings.undoLimit() == TST_TARNEL_STORED_UNDO_LIMIT);
    // Without this check construction() could prove nothing: a stack that started at 37 would pass
    // there even if the controller never touched it.
    QVERIFY(UndoRedo::instance().undoLimit() != TST_TARNEL_STORED_UNDO_LIMIT);

    NetworkConfiguration& network = NetworkConfiguration::instance();
    // The loopback device and a free port keep the traffic on this machine and apart from other
    // tests running at the same time. Both are set before the first connection.
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(orvtest::freeUdpPort());

    // Added before the controller is first requested, because construction() expects the plug-in
    // to be available right after that request.
    PluginManager::instance().addPluginPath(QStringLiteral(TST_TARNEL_PLUGINS));

    _recorder = new RelayRecorder;
    FrameworkModulesAccess::of(TarnelFramework::instance()).append(_recorder);
    // Writing into the recorder's list, instead of using a separate spy, is what lets relays()
    // check order between the two sources, such as "disconnected" before "aboutToQuit".
    connect(&network, &NetworkConfiguration::isConnectedChanged, this, [this](bool isConnected) {
        _recorder->calls.append(isConnected ? QStringLiteral("connected") : QStringLiteral("disconnected"));
    });
}


void TestTarnel::init()
{
    // Qt Test calls this before each test function and also before each data row, so every row of
    // relays() starts with an empty record.
    _recorder->calls.clear();
}


void TestTarnel::cleanupTestCase()
{
    // A failed comparison leaves relays() before its own disconnect, so the connection may still
    // be open when the tests end.
    NetworkConfiguration::instance().disconnectFromOrvalink();
}


// Brings a test to a live connection with an empty record. The record is cleared last because
// connecting itself adds "connected", and the rows of relays_data() list only what the relay
// causes afterwards.
void TestTarnel::_connectOnLoopback()
{
    QCOMPARE(NetworkConfiguration::instance().connectToOrvalink(), ORV_SUCCESS);
    QVERIFY(NetworkConfiguration::instance().isConnected());
    _recorder->calls.clear();
}


// The first test to ask for the controller, so it sees the state left by construction before later
// tests alter it. Much of what it checks, such as the missing main window and the empty file path,
// holds only at this point.
void TestTarnel::construction()
{
    Tarnel& tarnel = Tarnel::instance();
    QCOMPARE(&Tarnel::instance(), &tarnel);

    const QString home = qEnvironmentVariable("HOME");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Makes sure the documents folder lies below the HOME given to this run, since the controller
    // creates its folders there.
    QVERIFY2(!home.isEmpty() && documents.startsWith(home), qPrintable(documents));
    // With HOME=/tmp/h and documents in /tmp/h/Documents, the expected data folder is
    // /tmp/h/Documents/Orvalink.
    QCOMPARE(tarnel.subdirectoriesPath(), QDir(documents).filePath(QStringLiteral("Orvalink")));
    QVERIFY(tarnel.subdirectoriesCreationSucceeded());
    const QDir orvalink(tarnel.subdirectoriesPath());
    // The folder name doubles as the failure message, so a failed run tells which of the four is
    // missing.
    for (const char* folder : {"systems", "logs", "settings", "snapshots"})
        QVERIFY2(QFileInfo(orvalink.filePath(QLatin1String(folder))).isDir(), folder);
    QVERIFY(QFileInfo(NetworkConfiguration::instance().defaultSecurityDirPath()).isDir());
    QVERIFY(NetworkConfiguration::instance().defaultSecurityDirPath().startsWith(tarnel.subdirectoriesPath()));
    QCOMPARE(tarnel.snapshotsDirectory(), orvalink.filePath(QStringLiteral("snapshots")));

    QVERIFY(PluginManager::instance().getExtensionPlugin(TST_TARNEL_EXTENSION_UUID) != nullptr);

    SystemDocument* document = SystemDocumentHandler::instance().document();
    QVERIFY(document != nullptr);
    QCOMPARE(document->name(), QStringLiteral("new_system"));
    // No file has been opened yet: the controller starts with an empty system that already has one
    // main view.
    QCOMPARE(document->mainSystemViewsAsReference().count(), 1);

    // The value can only have come from the settings through the controller, because
    // initTestCase() saw a different limit on the stack.
    QCOMPARE(UndoRedo::instance().undoLimit(), TST_TARNEL_STORED_UNDO_LIMIT);

    DragNDropManager* manager = tarnel.dragNDropManager();
    QVERIFY(manager != nullptr);
    // A second call, the meta-object property and the reference accessor all have to give the same
    // address, which shows that the manager is not created anew on access.
    QCOMPARE(tarnel.dragNDropManager(), manager);
    QCOMPARE(tarnel.property("dragNDropManager").value<DragNDropManager*>(), manager);
    QCOMPARE(&tarnel.dragNDropManagerAsReference(), manager);

    QVERIFY(!tarnel.isBusy());
    QCOMPARE(tarnel.mainWindow(), nullptr);
    QVERIFY(tarnel.currentSystemFilePath().isEmpty());
    QCOMPARE(tarnel.electionResult(), ElectionResult::NONE);
}


void TestTarnel::blockedDataFolder()
{
    // The controller of this process is already built, so the failure has to be produced in a
    // process of its own. A fresh home keeps the blocking file away from the folders the other
    // tests use.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TST_TARNEL_CHILD"), QStringLiteral("blockedSystemsFolder"));
    environment.insert(QStringLiteral("HOME"), home.path());
    // The XDG variables are redirected as well as HOME because Qt prefers them when they are set.
    // An inherited value would lead the child back to the parent's settings.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    QProcess child;
    child.setProcessEnvironment(environment);
    // Warnings of the child go straight to this process's error output, while its standard output
    // stays readable for the parsing below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Starts this same executable again. The variable inserted above makes main() take the child
    // branch instead of running the tests.
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(120000));
    // Checked before the exit code, which has a meaning only after a normal exit.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    const QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("succeeded=0")), qPrintable(lines.join(QLatin1Char('|'))));
    // The path is still reported although one folder could not be made. The new home has no user
    // folder configuration, so documents fall back to "Documents" below it.
    QVERIFY(lines.contains(QStringLiteral("path=") + QDir(home.path()).filePath(QStringLiteral("Documents/Orvalink"))));
    // Construction went on: the other folders and the empty system are there.
    QVERIFY(lines.contains(QStringLiteral("logs=1")));
    QVERIFY(lines.contains(QStringLiteral("document=1")));
}


void TestTarnel::settersEmitOnlyChanges()
{
    Tarnel& tarnel = Tarnel::instance();
    QSignalSpy debugMode(&tarnel, &Tarnel::debugVisualizationModeChanged);
    QSignalSpy frameRate(&tarnel, &Tarnel::showFrameRateChanged);
    QSignalSpy loadingScreen(&tarnel, &Tarnel::loadingScreenIsHiddenChanged);
    QSignalSpy mainWindow(&tarnel, &Tarnel::mainWindowChanged);

    // Each value is written back unchanged. The four counts are never negative, so a sum of 0
    // means that none of the signals was emitted.
    tarnel.setdebugVisualizationMode(tarnel.debugVisualizationMode());
    tarnel.setshowFrameRate(tarnel.showFrameRate());
    tarnel.setloadingScreenIsHidden(tarnel.loadingScreenIsHidden());
    tarnel.setmainWindow(tarnel.mainWindow());
    QCOMPARE(debugMode.count() + frameRate.count() + loadingScreen.count() + mainWindow.count(), 0);

    // The counts of 1 below depend on the starting values being different from 2, true and true,
    // which is why the end of this test sets them back.
    tarnel.setdebugVisualizationMode(2);
    tarnel.setshowFrameRate(true);
    tarnel.setloadingScreenIsHidden(true);
    QCOMPARE(debugMode.count(), 1);
    QCOMPARE(frameRate.count(), 1);
    QCOMPARE(loadingScreen.count(), 1);
    // Writes through the meta-object, the way a QML assignment does. The write succeeds, but the
    // value is already 2, so the count stays at 1.
    QVERIFY(tarnel.setProperty("debugVisualizationMode", 2));
    QCOMPARE(debugMode.count(), 1);

    tarnel.setdebugVisualizationMode(0);
    tarnel.setshowFrameRate(false);
    tarnel.setloadingScreenIsHidden(false);
}


void TestTarnel::mainWindowFollowsItsWindow()
{
    Tarnel& tarnel = Tarnel::instance();
    QSignalSpy changed(&tarnel, &Tarnel::mainWindowChanged);
    // Allocated on the heap because the test destroys it midway to see how the controller reacts.
    auto* window = new QQuickWindow;

    tarnel.setmainWindow(window);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(tarnel.mainWindow(), window);
    QCOMPARE(TarnelApplication::instance()->currentWindow(), window);
    tarnel.setmainWindow(window);
    QCOMPARE(changed.count(), 1);

    // Destroying the window has to count as a change, from 1 to 2, and leave null in both the
    // controller and the application, not the address of a deleted window.
    delete window;
    QCOMPARE(changed.count(), 2);
    QCOMPARE(tarnel.mainWindow(), nullptr);
    QCOMPARE(TarnelApplication::instance()->currentWindow(), nullptr);
}


void TestTarnel::raiseRestoresMinimisedMainWindow()
{
    Tarnel& tarnel = Tarnel::instance();
    tarnel.raiseMainWindow(); // without a main window: nothing

    QQuickWindow window;
    window.resize(100, 100);
    window.show();
    // The window system handles window states asynchronously, so the test waits until the window
    // is really shown before minimising it, and then polls for the minimised state.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showMinimized();
    QTRY_VERIFY(window.windowStates().testFlag(Qt::WindowMinimized));
    tarnel.setmainWindow(&window);

    tarnel.raiseMainWindow();
    QVERIFY(!window.windowStates().testFlag(Qt::WindowMinimized));
    QVERIFY(window.isVisible());
    // The window is a local variable. Detaching it here means the controller has let go of it
    // before it is destroyed at the end of the function.
    tarnel.setmainWindow(nullptr);
}


void TestTarnel::forwardedSignals()
{
    Tarnel& tarnel = Tarnel::instance();
    QSignalSpy election(&tarnel, &Tarnel::electionResultChanged);
    tarnel.updateElectionResult(ElectionResult::WON);
    // Repeating the same result must not emit again, so two calls give a count of 1.
    tarnel.updateElectionResult(ElectionResult::WON);
    QCOMPARE(election.count(), 1);
    QCOMPARE(tarnel.electionResult(), ElectionResult::WON);

    // The interface's result reaches the controller.
    Q_EMIT OrvalinkInterface::instance().receivedElectionResult(ElectionResult::LOST);
    QCOMPARE(election.count(), 2);
    QCOMPARE(tarnel.electionResult(), ElectionResult::LOST);
    // Back to the initial result, since the controller is shared with the tests that follow.
    tarnel.setelectionResult(ElectionResult::NONE);

    QSignalSpy stop(&tarnel, &Tarnel::orvExternalStopReceived);
    Q_EMIT OrvalinkInterface::instance().orvExternalStopReceived();
    QCOMPARE(stop.count(), 1);

    QSignalSpy recentFiles(&tarnel, &Tarnel::recentFilesChanged);
    const QStringList files = {QStringLiteral("/data/a.orvsystem"), QStringLiteral("/data/b.orvsystem")};
    TarnelSettings::instance().setrecentFiles(files);
    QCOMPARE(recentFiles.count(), 1);
    QCOMPARE(tarnel.recentFiles(), files);
    TarnelSettings::instance().setrecentFiles({});
}


void TestTarnel::applicationStateIsRelayedOnChange()
{
    Tarnel::instance();
    // The state has to differ from the current one, otherwise even the first signal would be no
    // change and nothing would be recorded.
    const Qt::ApplicationState other =
        QGuiApplication::applicationState() == Qt::ApplicationActive ? Qt::ApplicationInactive : Qt::ApplicationActive;

    // Forced: the application signals the same state twice.
    QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(other, true);
    QWindowSystemInterface::handleApplicationStateChanged<QWindowSystemInterface::SynchronousDelivery>(other, true);
    // Two signals leave one entry, for instance a single "state 2" when going inactive.
    // Synchronous delivery handles each event before the call returns, so the event loop need not
    // run before comparing.
    QCOMPARE(_recorder->calls, QStringList{QStringLiteral("state %1").arg(int(other))});
}


void TestTarnel::relays_data()
{
    QTest::addColumn<QString>("relay");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("logType");
    QTest::addColumn<QString>("logLine");

    const int info = QtInfoMsg;
    const int debug = QtDebugMsg;
    QTest::newRow("started") << "started" << false << QStringList{"started"} << info << "Application started";
    // The order in the list is part of the check. On quitting and on being killed the connection
    // closes before the modules are told, while on sleep the modules hear of it first.
    QTest::newRow("about to quit") << "aboutToQuit" << true << QStringList{"disconnected", "aboutToQuit"} << info
                                   << "Application about to quit";
    // A crash is relayed without closing the connection. The empty log line means that no message
    // is expected, and relays() then skips its message check.
    QTest::newRow("crashed") << "crashed" << true << QStringList{"crashed"} << info << QString();
    QTest::newRow("killed") << "killed" << true << QStringList{"disconnected", "killed"} << info
                            << "Application killed";
    QTest::newRow("system sleep") << "systemSleep" << true << QStringList{"sleep", "disconnected"} << debug
                                  << "System sleep";
    QTest::newRow("simulated sleep") << "simuleSleep" << true << QStringList{"sleep", "disconnected"} << debug
                                     << "System sleep";
    // The connection is up during this row, and the single entry shows that waking neither closes
    // nor reopens it.
    QTest::newRow("system wake") << "systemWake" << true << QStringList{"wake"} << debug << "System wake";
    QTest::newRow("simulated wake") << "simuleWake" << true << QStringList{"wake"} << debug << "System wake";
}


void TestTarnel::relays()
{
    QFETCH(QString, relay);
    QFETCH(bool, connected);
    QFETCH(QStringList, calls);
    QFETCH(int, logType);
    QFETCH(QString, logLine);
    Tarnel& tarnel = Tarnel::instance();
    if (connected)
        _connectOnLoopback();
    // Has to come before the relay, because the message is matched while it is logged. The test
    // also fails if the message never arrives, so this checks the text and the type.
    if (!logLine.isEmpty())
        QTest::ignoreMessage(QtMsgType(logType), qPrintable(logLine));

    // Some relays are direct calls, others are signals emitted by their source. aboutToQuit is a
    // private signal of the application object, so it is invoked by name, which notifies the
    // listeners without ending the program.
    if (relay == QLatin1String("started"))
        tarnel.onApplicationStarted();
    else if (relay == QLatin1String("aboutToQuit"))
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
    else if (relay == QLatin1String("crashed"))
        tarnel.onApplicationCrashed();
    else if (relay == QLatin1String("killed"))
        tarnel.onApplicationKilled();
    else if (relay == QLatin1String("systemSleep"))
        Q_EMIT ZqOSUtils::instance().systemSleep();
    else if (relay == QLatin1String("simuleSleep"))
        tarnel.simuleSleep();
    else if (relay == QLatin1String("systemWake"))
        Q_EMIT ZqOSUtils::instance().systemWake();
    else if (relay == QLatin1String("simuleWake"))
        tarnel.simuleWake();

    QCOMPARE(_recorder->calls, calls);
    // Rows such as "crashed" and "system wake" leave the connection open. Closing it after the
    // comparison keeps the extra "disconnected" entry out of the result.
    NetworkConfiguration::instance().disconnectFromOrvalink();
}


void TestTarnel::busyActions()
{
    Tarnel& tarnel = Tarnel::instance();
    QSignalSpy busyChanged(&tarnel, &Tarnel::isBusyChanged);
    QElapsedTimer clock;
    // -1 stands for "not run yet", since elapsed time is never negative. The two flags below start
    // with the opposite of what is expected, so an action that did not run cannot pass.
    qint64 firstStartedAt = -1;
    qint64 secondStartedAt = -1;
    bool busyDuringFirst = false;
    bool busyAfterFirst = true;

    clock.start();
    tarnel.runBusyAction([&]() {
        firstStartedAt = clock.elapsed();
        busyDuringFirst = tarnel.isBusy();
    });
    // The flag is raised by the request itself, before the action has run.
    QVERIFY(tarnel.isBusy());
    QCOMPARE(busyChanged.count(), 1);
    // Separates the two requests in time, so that the first action ends before the second starts.
    QTest::qWait(20);
    const qint64 secondQueuedAt = clock.elapsed();
    tarnel.runBusyAction([&]() {
        secondStartedAt = clock.elapsed();
        busyAfterFirst = tarnel.isBusy();
    });
    QCOMPARE(busyChanged.count(), 1);

    QTRY_VERIFY(secondStartedAt >= 0);
    QVERIFY2(firstStartedAt >= Tarnel::BUSY_ACTION_DELAY_MS, qPrintable(QString::number(firstStartedAt)));
    // The delay counts from the second request, not from the first: queued at 21 ms, the action
    // may start no earlier than 21 ms plus the delay.
    QVERIFY(secondStartedAt - secondQueuedAt >= Tarnel::BUSY_ACTION_DELAY_MS);
    QVERIFY(busyDuringFirst);
    // The first one to finish cleared the shared flag.
    QVERIFY(!busyAfterFirst);
    QVERIFY(!tarnel.isBusy());
    // Two changes in total: on with the first request, off when the first action finished. The
    // second request found the flag already on, and its end found it already off.
    QCOMPARE(busyChanged.count(), 2);
}


void TestTarnel::fileDialogsGoThroughTheHandler()
{
    QStringList asked;
    Tarnel::setFileDialogHandler([&asked](Tarnel::FileDialogKind kind, const QString& caption, const QString& path,
                                          const QString& filter) {
        // Adds four strings per question, so two questions give the eight entries compared below.
        // The kind is stored as its number, 1 for saving and 0 for opening.
        asked << QString::number(int(kind)) << caption << path << filter;
        return kind == Tarnel::FileDialogKind::SaveFile ? QStringLiteral("/out/saved.orvsystem") : QString();
    });
    Tarnel& tarnel = Tarnel::instance();
    QCOMPARE(tarnel.askForFile(Tarnel::FileDialogKind::SaveFile, QStringLiteral("Save system"),
                               QStringLiteral("/out/new_system"), QStringLiteral("System (*.orvsystem)")),
             QStringLiteral("/out/saved.orvsystem"));
    // An empty string from the handler comes back unchanged, which is how a cancelled dialog looks
    // to the caller.
    QVERIFY(tarnel.askForFile(Tarnel::FileDialogKind::OpenFile, QStringLiteral("Open"), QStringLiteral("/in"), QString())
                .isEmpty());
    // The handler holds a reference to the local list, so it is removed before the list goes away.
    Tarnel::setFileDialogHandler(nullptr);
    QCOMPARE(asked, (QStringList{"1", "Save system", "/out/new_system", "System (*.orvsystem)", "0", "Open", "/in", ""}));
}


void TestTarnel::clearSettingsKeepsIdentity()
{
    TarnelSettings& settings = TarnelSettings::instance();
    settings.setapplicationVersion(QStringLiteral("4.1.0-233"));
    settings.settarnelUuid(QStringLiteral("2b1f0c1e-0000-4000-8000-000000000001"));
    // Confirms that there is still a non-default value to clear. Without it the check after
    // clearSettings() could pass for no reason.
    QCOMPARE(settings.undoLimit(), TST_TARNEL_STORED_UNDO_LIMIT);

    Tarnel::instance().clearSettings();
    QVERIFY(settings.undoLimit() != TST_TARNEL_STORED_UNDO_LIMIT);
    QCOMPARE(settings.applicationVersion(), QStringLiteral("4.1.0-233"));
    QCOMPARE(settings.tarnelUuid(), QStringLiteral("2b1f0c1e-0000-4000-8000-000000000001"));
}


void TestTarnel::badAccessInReleaseBuild()
{
#ifdef QT_DEBUG
    QSKIP("A debug build crashes on purpose");
#else
    // The text has to match exactly, and the test fails if the warning is missing.
    QTest::ignoreMessage(QtWarningMsg, "Release version can not call 'badAccess()'. It is a debug feature");
    Tarnel::instance().badAccess();
#endif
}


void TestTarnel::singletonsOfTheQmlModule()
{
    // Registers the types before any engine resolves the import in the source below.
    registerProgramQmlTypes();
    const QByteArray source = "import QtQml\n"
                              "import OrvalinkTarnel 1.0\n"
                              "QtObject {\n"
                              "    property QtObject tarnel: Tarnel\n"
                              "    property QtObject utils: ApplicationUtils\n"
                              "    property bool isDebug: ApplicationUtils.isDebug\n"
                              "    property string orvalinkVersion: ApplicationUtils.orvalinkVersion\n"
                              "    property string orvalinkProtocol: ApplicationUtils.orvalinkProtocol\n"
                              "    property string qtRuntimeVersion: ApplicationUtils.qtRuntimeVersion\n"
                              "    property string qtBuildVersion: ApplicationUtils.qtBuildVersion\n"
                              "    property date buildDateTime: ApplicationUtils.buildDateTime\n"
                              "    property bool busy: Tarnel.isBusy\n"
                              "}\n";
    // Returns an object without a parent, which the caller has to delete, or null after logging
    // the QML errors. The component may go out of scope because the created object does not depend
    // on it.
    auto create = [&source](QQmlEngine& engine) {
        QQmlComponent component(&engine);
        component.setData(source, QUrl(QStringLiteral("qrc:/tst/ProgramModule.qml")));
        QObject* object = component.create();
        if (object == nullptr)
            qWarning() << component.errorString();
        return object;
    };

    // On the heap so that it can be destroyed while the second engine is still in use.
    auto* firstEngine = new QQmlEngine;
    QObject* first = create(*firstEngine);
    QVERIFY(first != nullptr);
    // Addresses are compared, not values: QML has to hand out the C++ singleton itself and not an
    // instance made by the engine.
    QCOMPARE(first->property("tarnel").value<QObject*>(), &Tarnel::instance());
    QCOMPARE(first->property("utils").value<QObject*>(), &ApplicationUtils::instance());
#ifdef QT_DEBUG
    QCOMPARE(first->property("isDebug").toBool(), true);
#else
    QCOMPARE(first->property("isDebug").toBool(), false);
#endif
    QCOMPARE(first->property("orvalinkVersion").toString(), QStringLiteral("1.0.0"));
    QCOMPARE(first->property("orvalinkProtocol").toString(), QString::number(orv_protocol()));
    QCOMPARE(first->property("qtRuntimeVersion").toString(), QString::fromLatin1(qVersion()));
    QCOMPARE(first->property("qtBuildVersion").toString(), QStringLiteral(QT_VERSION_STR));
    const QDateTime built = first->property("buildDateTime").toDateTime();
    QVERIFY(built.isValid());
    QVERIFY(built <= QDateTime::currentDateTime());
    QCOMPARE(built, ApplicationUtils::instance().buildDateTime());

    QQmlEngine secondEngine;
    // Declared after its engine, so it is destroyed before it.
    std::unique_ptr<QObject> second(create(secondEngine));
    QVERIFY(second != nullptr);
    QCOMPARE(second->property("tarnel").value<QObject*>(), &Tarnel::instance());
    QCOMPARE(second->property("utils").value<QObject*>(), &ApplicationUtils::instance());

    // A QPointer turns null when its object is deleted, which reveals whether the first engine
    // took the singletons down with it.
    QPointer<QObject> tarnel(&Tarnel::instance());
    QPointer<QObject> utils(&ApplicationUtils::instance());
    delete first;
    delete firstEngine;
    QVERIFY(!tarnel.isNull());
    QVERIFY(!utils.isNull());
    QCOMPARE(second->property("orvalinkVersion").toString(), QStringLiteral("1.0.0"));
    QCOMPARE(second->property("busy").toBool(), false);
}


void TestTarnel::clearDataBeforeApplicationExit()
{
    // Sets up data for each thing checked after the clearing: a command on the undo stack,
    // something to paste, and the open document. Without these steps the final checks could pass
    // on data that was empty already.
    UndoRedo::instance().push(new NoOpCommand);
    QVERIFY(UndoRedo::instance().count() > 0);
    SystemViewManager::instance()._setjsonToPaste(QJsonObject{{QStringLiteral("children"), QJsonArray()}}, 1);
    QVERIFY(SystemViewManager::instance().canPasteInstances());
    QVERIFY(SystemDocumentHandler::instance().document() != nullptr);

    QTest::ignoreMessage(QtInfoMsg, "Clearing data before application exit");
    // The duration differs from run to run, so only the form of the message is matched.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^Data cleared in \\d+ ms$")));
    Tarnel::instance().clearDataBeforeApplicationExit();
    QCOMPARE(UndoRedo::instance().count(), 0);
    QVERIFY(!SystemViewManager::instance().canPasteInstances());
    QCOMPARE(SystemDocumentHandler::instance().document(), nullptr);
}


int main(int argc, char** argv)
{
    // Decided before an application object is built, because each branch creates its own and a
    // process may hold only one.
    if (qEnvironmentVariable("TST_TARNEL_CHILD") == QLatin1String("blockedSystemsFolder"))
        return s_tstTarnelBlockedSystemsFolder(argc, argv);
    TarnelApplication application(argc, argv);
    s_tstTarnelSetNames();
    TestTarnel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarnel.moc"
