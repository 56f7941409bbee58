// The program's start-up and shutdown. The start-up sets process-wide state, so
// every case runs it in a child process: this executable again in child mode (or
// the program itself for what ends before the main file), offscreen, in a
// throw-away home, with a small QML file of the test's resources. The child's
// hook, run right before the event loop, writes what it sees to a record file,
// then ends the event loop with the code the case asks for; what the start-up
// left after its return is recorded too. The parent also reads the log file and
// the settings store of the child's home.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSettings>
#include <QStyleHints>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include <orvalink.h>

#include <TarnelFramework/global/analytics.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>

#include "global/applicationrestarter.h"
#include "global/applicationutils.h"
#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "global/tarnelupdater.h"
#include "orvtestports.h"
#include "tarnelstartup.h"

namespace {

// Counted from the hook, and half the parent's limit below: a child whose event loop is never
// ended leaves it by itself, so the parent still gets a normal exit code, the record and the log
// instead of having to kill it.
constexpr int TST_STARTUP_CHILD_LIMIT_MS = 60000;
// Bounds the parent's wait for the child's end. A child still running after it is killed and
// reported with exit code -2. terminationSignal() also uses it while it waits for the child to be
// ready.
constexpr int TST_STARTUP_RUN_LIMIT_MS = 120000;
const char* const TST_STARTUP_PROBE_QML = "qrc:/tst_startup/StartupProbe.qml";

// Appends one "key=value" line and closes the file again, so what was recorded before a crash
// stays readable. The parent splits at the first '=', so a key must not contain one, and neither
// key nor value may contain a line break. If the file cannot be opened the line is dropped and the
// parent reads "<absent>" for that key.
void s_tstStartupRecord(const QString& key, const QVariant& value)
{
    QFile file(qEnvironmentVariable("TST_STARTUP_RECORD"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        file.write((key + QLatin1Char('=') + value.toString() + QLatin1Char('\n')).toUtf8());
}

// What the start-up prepared, seen right before the event loop.
void s_tstStartupProbe(QQmlApplicationEngine& engine)
{
    TarnelApplication* application = TarnelApplication::instance();
    s_tstStartupRecord(QStringLiteral("pending"), application->hasPendingOpenFileRequest()
                                                      ? application->getPendingOpenFileRequest().toLocalFile()
                                                      : QStringLiteral("<none>"));
    s_tstStartupRecord(QStringLiteral("samples"), QSurfaceFormat::defaultFormat().samples());
    // Enumerators travel as their numbers. The parent compares them with the same enumerators,
    // which is sound because parent and child are one executable.
    s_tstStartupRecord(QStringLiteral("graphicsApi"), static_cast<int>(QQuickWindow::graphicsApi()));
    s_tstStartupRecord(QStringLiteral("sceneGraphBackend"), QQuickWindow::sceneGraphBackend());
    s_tstStartupRecord(QStringLiteral("textRenderType"), static_cast<int>(QQuickWindow::textRenderType()));
    NetworkConfiguration& network = NetworkConfiguration::instance();
    s_tstStartupRecord(QStringLiteral("device"), network.currentNetworkDevice());
    s_tstStartupRecord(QStringLiteral("port"), network.currentPort());
    s_tstStartupRecord(QStringLiteral("started"), orv_is_started());
    s_tstStartupRecord(QStringLiteral("autoconnect"), Tarnel::instance().autoconnect());
    s_tstStartupRecord(QStringLiteral("settingsFile"), TarnelSettings::instance().fileName());
    // The parent cannot know this number beforehand; programModuleAndShutdown() builds the
    // expected "with processID" log line from it.
    s_tstStartupRecord(QStringLiteral("pid"), QCoreApplication::applicationPid());
    s_tstStartupRecord(QStringLiteral("identity"),
                       QStringList{QCoreApplication::organizationName(), QCoreApplication::organizationDomain(),
                                   QCoreApplication::applicationName(), QCoreApplication::applicationVersion()}
                           .join(QLatin1Char('|')));
    s_tstStartupRecord(QStringLiteral("tabFocusAllControls"),
                       QGuiApplication::styleHints()->tabFocusBehavior() == Qt::TabFocusAllControls);
    // The locale's name does not show its number options. In plain en_US the text "1,000" reads as
    // 1000; it is refused only if the default locale was told to reject group separators.
    bool groupedAccepted = false;
    QLocale().toInt(QStringLiteral("1,000"), &groupedAccepted);
    s_tstStartupRecord(QStringLiteral("locale"), QLocale().name());
    s_tstStartupRecord(QStringLiteral("groupedNumberAccepted"), groupedAccepted);

    // Empty when the main file did not load. Then "roots" is recorded as 0 and the keys of the
    // objects below stay absent.
    const QList<QObject*> roots = engine.rootObjects();
    s_tstStartupRecord(QStringLiteral("roots"), roots.size());
    if (!roots.isEmpty()) {
        const QObject* root = roots.first();
        // A property that is missing or holds no object gives a null pointer here, so the
        // comparisons below record "false" instead of failing in the child.
        const auto object = [root](const char* name) { return root->property(name).value<QObject*>(); };
        // Comparing addresses shows that QML got the very instance that C++ uses, not a second
        // object of the same type.
        s_tstStartupRecord(QStringLiteral("tarnel"), object("tarnel") == &Tarnel::instance());
        s_tstStartupRecord(QStringLiteral("applicationUtils"), object("applicationUtils") == &ApplicationUtils::instance());
        s_tstStartupRecord(QStringLiteral("updater"), object("updater") == &TarnelUpdater::instance());
        s_tstStartupRecord(QStringLiteral("modelweave"), object("modelweave") != nullptr);
        s_tstStartupRecord(QStringLiteral("logsView"), object("logsView") != nullptr);
    }

    // Through the message router, with a context and without one.
    QMessageLogger("probe.cpp", 42, "void probeFunction()").debug("probe debug");
    // File, line and function are given by hand, so the log lines that logRouting() expects depend
    // neither on where this code stands nor on whether the build records message contexts.
    QMessageLogger("probe.cpp", 43, "void probeFunction()").info("probe info");
    QMessageLogger("probe.cpp", 44, "void probeFunction()").warning("probe warning");
    QMessageLogger("probe.cpp", 45, "void probeFunction()").critical("probe critical");
    QMessageLogger().warning("probe plain warning");

    // The shutdown must stop it.
    Analytics::instance().startHeartbeat();

    // Stays false when the variable is empty or not a number. A case that clears quitCode thus
    // gets no quit timer, and its event loop runs until a signal or the time limit ends it.
    bool quitOk = false;
    const int quitCode = qEnvironmentVariableIntValue("TST_STARTUP_QUIT", &quitOk);
    // Checked first because quitCode is "0" by default and is still set in the update cases. The
    // zero timers are needed since the event loop does not run yet: a direct call to exit() here
    // would have no effect, while the timers fire once it runs.
    if (qEnvironmentVariableIsSet("TST_STARTUP_RESTART_FOR_UPDATE"))
        QTimer::singleShot(0, []() { ApplicationRestarter::restartForUpdate(); });
    else if (quitOk)
        QTimer::singleShot(0, [quitCode]() { QCoreApplication::exit(quitCode); });
    // terminationSignal() polls the record for this line before it sends its signal, so it has to
    // stay behind the other recordings of the hook.
    s_tstStartupRecord(QStringLiteral("ready"), true);
    // No case expects code 7, so running into the limit shows up as a wrong exit code in the
    // parent.
    QTimer::singleShot(TST_STARTUP_CHILD_LIMIT_MS, []() { QCoreApplication::exit(7); });
}

// The whole life of a child: redirect the updater if asked, run the real start-up with the hook,
// then record what it left behind. The "after." keys exist only if run() returned, so an absent
// one means that the process ended earlier.
int s_tstStartupChild(int argc, char** argv)
{
    // Has to come before run(), because the start-up already looks for updates while it runs.
    if (qEnvironmentVariableIsSet("TST_STARTUP_INSTALLER_FOLDER"))
        TarnelUpdater::setInstallerFolderForTests(qEnvironmentVariable("TST_STARTUP_INSTALLER_FOLDER"));
    const int code =
        TarnelStartup::run(argc, argv, QUrl(qEnvironmentVariable("TST_STARTUP_QML")), &s_tstStartupProbe);
    // Recorded besides the process's own exit status, which keeps only the low eight bits on Unix:
    // a returned -1 reaches the parent as 255, but is "-1" here.
    s_tstStartupRecord(QStringLiteral("after.exit"), code);
    s_tstStartupRecord(QStringLiteral("after.automaticChecks"), TarnelUpdater::instance().automaticUpdateChecksEnabled());
    // The hook started the heartbeat, so "false" shows that the shutdown stopped it, not that it
    // never ran.
    s_tstStartupRecord(QStringLiteral("after.heartbeat"), Analytics::instance().heartbeatActive());
    return code;
}

} // namespace


// All that the parent knows about one finished child. _run() fills it without judging anything, so
// each case checks exitCode first and attaches the output to the failure message.
struct StartupRun
{
    // Kept when no home folder could be made, and set when the child crashed or was killed. A
    // normal exit on Unix gives 0 to 255, so -2 cannot be mistaken for one.
    int exitCode = -2;
    QHash<QString, QString> values;
    QString log;
    // The streams are kept apart because logRouting() checks what reaches standard output alone.
    QString output;
    QString errors;
    QString home;
    // The settings file before and after the run: content and modification time.
    QByteArray settingsBefore;
    QByteArray settingsAfter;
    // The time catches a rewrite that leaves the same bytes, which comparing the content would
    // miss.
    QDateTime settingsModifiedBefore;
    QDateTime settingsModifiedAfter;

    // A key recorded with an empty value gives an empty text, and a key never recorded gives
    // "<absent>", so the two cannot be confused in a comparison.
    QString operator[](const QString& key) const { return values.value(key, QStringLiteral("<absent>")); }
    // For texts that may come on either stream, and for failure messages.
    QString all() const { return output + errors; }
};

// The defaults describe an ordinary run: no arguments, empty settings, the probe QML file, and an
// event loop that the hook ends with 0. A case changes only what it is about.
struct StartupSetup
{
    QStringList arguments;
    // "{home}" in a text stands for the home folder of the run.
    QVariantHash stored;
    QString qml = QLatin1String(TST_STARTUP_PROBE_QML);
    // The event loop's code; empty: the hook does not end the loop.
    QString quitCode = QStringLiteral("0");
    QHash<QString, QString> environment;
    QStringList removedEnvironment;
    // Empty: this executable in child mode.
    QString program;
    // Runs on the new home before the child starts.
    std::function<void(const QString& home)> prepare;
    // Runs once the child has started, before the wait for its end.
    std::function<void(QProcess& child, const QString& home)> whileRunning;
};

// Every data row starts a process of its own, so no setting, singleton or environment change leaks
// from one row to the next. The only state the cases share is the list of homes.
class TestTarnelStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row, also when a check has failed and returned early, so
    // the homes are removed in that case too.
    void cleanup();

    void commandLineInformation_data();
    void commandLineInformation();
    void fileArguments_data();
    void fileArguments();
    void antialiasing_data();
    void antialiasing();
    void graphicsApi_data();
    void graphicsApi();
    void textRenderer_data();
    void textRenderer();
    void versionAndQmlCache_data();
    void versionAndQmlCache();
    void networkArguments_data();
    void networkArguments();
    void logRouting();
    void programModuleAndShutdown();
    void missingRootObject_data();
    void missingRootObject();
    void restartForUpdate_data();
    void restartForUpdate();
    void terminationSignal();

private:
    StartupRun _run(const StartupSetup& setup);
    static QString _settingsPath(const QString& home);
    static QString _logPath(const QString& home);

    // Owns the home folders. They must outlive _run(), since the cases still open the settings
    // file and look for files in run.home after it has returned.
    QList<QTemporaryDir*> _homes;
};


// Follows the Unix layout of QSettings: organization, then application name, below
// XDG_CONFIG_HOME. It has to match the names the start-up sets; programModuleAndShutdown()
// compares it with the file the child really used.
QString TestTarnelStartup::_settingsPath(const QString& home)
{
    return QDir(home).filePath(QStringLiteral(".config/Corvanta/Orvalink Tarnel.conf"));
}


// If this path did not match the child's log, run.log would stay empty: checks for a present line
// would fail, while checks for an absent line would pass without proving anything.
QString TestTarnelStartup::_logPath(const QString& home)
{
    return QDir(home).filePath(QStringLiteral("Documents/Orvalink/logs/Orvalink Tarnel_v4.log"));
}


// Seeds a new home, takes a snapshot of the settings file, runs the child to its end and collects
// all it left. It contains no test checks of its own: a failed run is seen in exitCode and in
// missing values.
StartupRun TestTarnelStartup::_run(const StartupSetup& setup)
{
    StartupRun run;
    auto* home = new QTemporaryDir;
    _homes.append(home);
    // The default result carries -2, so the exit code check of the case fails.
    if (!home->isValid())
        return run;
    run.home = home->path();
    // Serves as XDG_RUNTIME_DIR, which has to exist and be open to its owner only; Qt complains
    // about other permissions.
    QDir(run.home).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home->filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!setup.stored.isEmpty()) {
        // The file is written before the child exists, so the child finds the values as if an
        // earlier run had stored them.
        QSettings settings(_settingsPath(run.home), QSettings::IniFormat);
        for (auto it = setup.stored.cbegin(); it != setup.stored.cend(); ++it) {
            QVariant value = it.value();
            // Only plain texts are expanded; numbers and lists are stored as given. With the home
            // /tmp/x, "{home}/Documents/Orvalink/logs" is stored as
            // "/tmp/x/Documents/Orvalink/logs".
            if (value.typeId() == QMetaType::QString)
                value = value.toString().replace(QLatin1String("{home}"), run.home);
            settings.setValue(it.key(), value);
        }
        // Forces the values to disk now, so that the snapshot below and the child both see the
        // complete file.
        settings.sync();
    }
    // A missing file gives empty content and an invalid time, so it needs no special case.
    const auto readSettings = [&run](QByteArray& content, QDateTime& modified) {
        QFile file(_settingsPath(run.home));
        content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        modified = QFileInfo(file).fileTime(QFileDevice::FileModificationTime);
    };
    // Taken after the seeding, so that the only later writer is the child, provided that prepare()
    // leaves the settings file alone.
    readSettings(run.settingsBefore, run.settingsModifiedBefore);
    if (setup.prepare)
        setup.prepare(run.home);

    // Starts from the parent's environment, so that search paths and platform settings stay in
    // force, and then redirects every place for user files.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), run.home);
    // The XDG variables take precedence over HOME. If they were only inherited, a child could read
    // and change the real settings of whoever runs the tests.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home->filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home->filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home->filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home->filePath(QStringLiteral("run")));
    // Qt keeps compiled QML files here. versionAndQmlCache() puts its marker below this folder, so
    // the two names must agree.
    environment.insert(QStringLiteral("QML_DISK_CACHE_PATH"), home->filePath(QStringLiteral("qmlcache")));
    // Has a second role: its presence is what makes main() take the child branch. Without it this
    // executable would run the whole test again inside the child.
    environment.insert(QStringLiteral("TST_STARTUP_RECORD"), home->filePath(QStringLiteral("record.txt")));
    environment.insert(QStringLiteral("TST_STARTUP_QML"), setup.qml);
    environment.insert(QStringLiteral("TST_STARTUP_QUIT"), setup.quitCode);
    // Comes after the fixed entries, so a case can replace any of them.
    for (auto it = setup.environment.cbegin(); it != setup.environment.cend(); ++it)
        environment.insert(it.key(), it.value());
    // Comes last, so a removal wins over both an inherited and an inserted variable.
    for (const QString& name : setup.removedEnvironment)
        environment.remove(name);

    QProcess child;
    // Makes the home the working folder too, so a file written to a relative path lands where the
    // cases can find it and is deleted with the home.
    child.setWorkingDirectory(run.home);
    child.setProcessEnvironment(environment);
    // No shell is involved: each list entry arrives as one argument with its quotes intact, which
    // fileArguments() depends on.
    child.start(setup.program.isEmpty() ? QCoreApplication::applicationFilePath() : setup.program, setup.arguments);
    // Runs in the parent while the child is alive, and is skipped if the child could not be
    // started.
    if (setup.whileRunning && child.waitForStarted())
        setup.whileRunning(child, run.home);
    // Also false if the child had already ended while whileRunning() processed events. kill() then
    // has no process to act on, and the exit status read below is still the child's own.
    if (!child.waitForFinished(TST_STARTUP_RUN_LIMIT_MS)) {
        child.kill();
        child.waitForFinished(5000);
    }
    // After a crash or a kill the exit code has no meaning, so it is replaced by -2.
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -2;
    run.output = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(child.readAllStandardError());
    readSettings(run.settingsAfter, run.settingsModifiedAfter);

    QFile record(home->filePath(QStringLiteral("record.txt")));
    if (record.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString& line : QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // Only the first '=' separates, so "pending=/data/a=b.orvsystem" gives the value
            // "/data/a=b.orvsystem". Lines without a key are skipped, and a key recorded twice
            // keeps its last value.
            const qsizetype equal = line.indexOf(QLatin1Char('='));
            if (equal > 0)
                run.values.insert(line.left(equal), line.mid(equal + 1));
        }
    }
    QFile log(_logPath(run.home));
    if (log.open(QIODevice::ReadOnly | QIODevice::Text))
        run.log = QString::fromLocal8Bit(log.readAll());
    return run;
}


void TestTarnelStartup::cleanup()
{
    // Deleting a QTemporaryDir also removes its folder from the disk. The list must be emptied
    // afterwards, or the next cleanup would delete the same pointers again.
    qDeleteAll(_homes);
    _homes.clear();
}


void TestTarnelStartup::commandLineInformation_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("expected");

    // The parser wraps its two columns: fragments that fit in one.
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0
                          << QStringList{QStringLiteral("Orvalink Tarnel"),
                                         QStringLiteral("-g, --graphicsapi <Graphics API (Direct3D11,"),
                                         QStringLiteral("Requests the specified"),
                                         QStringLiteral("-a, --antialiasing <0 (disabled), 2, 4, etc.>"),
                                         QStringLiteral("Antialiasing samples"),
                                         QStringLiteral("-d, --device <device>"),
                                         QStringLiteral("Network device"),
                                         QStringLiteral("-p, --port <port>"),
                                         QStringLiteral("Network port"),
                                         QStringLiteral("--safe"),
                                         QStringLiteral("Safe mode"),
                                         QStringLiteral("File to open")};
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                             << QStringList{QStringLiteral("Orvalink Tarnel 4.1.0-233")};
    // The file name after the unknown option must not rescue the run: the parser's error ends it
    // with 1.
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate"), QStringLiteral("a.orvsystem")} << 1
                                    << QStringList{QStringLiteral("Unknown option 'frobnicate'.")};
}


// The program itself: it lands in bin/, parses its command line and ends there.
void TestTarnelStartup::commandLineInformation()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, expected);

    StartupSetup setup;
    // The macro comes from the build and holds the path of the real program as a string literal.
    setup.program = QStringLiteral(TST_STARTUP_PROGRAM);
    setup.arguments = arguments;
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.all()));
    // Searched in both streams together, because help and version texts are printed to standard
    // output but errors to standard error.
    for (const QString& text : expected)
        QVERIFY2(run.all().contains(text), qPrintable(text + QStringLiteral(" not in:\n") + run.all()));
    // It stopped before the controller and the main file.
    QVERIFY2(!run.log.contains(QStringLiteral("Starting Orvalink Tarnel")), qPrintable(run.log));
}


void TestTarnelStartup::fileArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("pending");

    // The three arguments are joined again with single spaces and lose the outer quotes:
    // "'/data/two", "word" and "plan.orvsystem'" become "/data/two word plan.orvsystem".
    QTest::newRow("quoted path split by a shell")
        << QStringList{QStringLiteral("'/data/two"), QStringLiteral("word"), QStringLiteral("plan.orvsystem'")}
        << QStringLiteral("/data/two word plan.orvsystem");
    QTest::newRow("single quoted path") << QStringList{QStringLiteral("'/data/a.orvsystem'")}
                                        << QStringLiteral("/data/a.orvsystem");
    // Without a closing quote nothing is joined or stripped; the quote stays as part of the path.
    QTest::newRow("opening quote only") << QStringList{QStringLiteral("'/data/b.orvsystem")}
                                        << QStringLiteral("'/data/b.orvsystem");
    QTest::newRow("plain path, options after it")
        << QStringList{QStringLiteral("/data/c.orvsystem"), QStringLiteral("--safe")}
        << QStringLiteral("/data/c.orvsystem");
    QTest::newRow("first of two plain paths")
        << QStringList{QStringLiteral("/data/d.orvsystem"), QStringLiteral("/data/e.orvsystem")}
        << QStringLiteral("/data/d.orvsystem");
    QTest::newRow("none") << QStringList{} << QStringLiteral("<none>");
}


// The paths need not exist: the case checks only which file is waiting to be opened when the hook
// runs.
void TestTarnelStartup::fileArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, pending);

    StartupSetup setup;
    setup.arguments = arguments;
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.all()));
    QCOMPARE(run["pending"], pending);
}


void TestTarnelStartup::antialiasing_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("settingsUntouched");

    // The stored count differs from the expected one in every row whose option must win, so a
    // start-up that ignored the option would fail. Here 4 is stored, the option says 0, and both
    // the surface format and the settings must end at 1.
    QTest::newRow("0 means one sample") << QVariant(4) << QStringList{QStringLiteral("-a"), QStringLiteral("0")} << 1
                                        << false;
    QTest::newRow("1 means one sample") << QVariant(8) << QStringList{QStringLiteral("--antialiasing"), QStringLiteral("1")}
                                        << 1 << false;
    QTest::newRow("negative means one sample") << QVariant(2) << QStringList{QStringLiteral("-a"), QStringLiteral("-4")}
                                               << 1 << false;
    QTest::newRow("4 over 2") << QVariant(2) << QStringList{QStringLiteral("-a"), QStringLiteral("4")} << 4 << false;
    // The option repeats what is stored, so nothing may be written, not even the same value again.
    QTest::newRow("8 when 8 is stored") << QVariant(8) << QStringList{QStringLiteral("-a"), QStringLiteral("8")} << 8
                                        << true;
    QTest::newRow("stored count without the option") << QVariant(4) << QStringList{} << 4 << true;
}


void TestTarnelStartup::antialiasing()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, arguments);
    QFETCH(int, samples);
    QFETCH(bool, settingsUntouched);

    // Everything else the start-up may write is stored as it would write it.
    StartupSetup setup;
    setup.arguments = arguments;
    // The version has to be that of the program under test. With any other one the start-up would
    // store its own, and the rows that expect an untouched file would fail.
    setup.stored = {{TarnelSettings::KEY_ANTIALIASING_SAMPLES, stored},
                    {TarnelSettings::KEY_APPLICATION_VERSION, QStringLiteral("4.1.0-233")},
                    {TarnelSettings::KEY_TARNEL_UUID, QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e")},
                    {TarnelSettings::KEY_NETWORK_DEVICE, QStringLiteral("lo")},
                    {TarnelSettings::KEY_LAST_LOGS_DIR_PATH_USED, QStringLiteral("{home}/Documents/Orvalink/logs")},
                    {TarnelSettings::KEY_LAST_SYSTEMS_DIR_PATH_USED, QStringLiteral("{home}/Documents/Orvalink/systems")}};
    setup.prepare = [](const QString& home) {
        QDir(home).mkpath(QStringLiteral("Documents/Orvalink/logs"));
        QDir(home).mkpath(QStringLiteral("Documents/Orvalink/systems"));
    };
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.all()));
    QCOMPARE(run["samples"], QString::number(samples));
    // arg() replaces both places of %1, so the used and the required count must agree: for 4 the
    // line is "Using MSAA 4x (required value is 4 )".
    QVERIFY2(run.log.contains(QStringLiteral("Using MSAA %1x (required value is %1 )").arg(samples)), qPrintable(run.log));

    const QSettings after(_settingsPath(run.home), QSettings::IniFormat);
    QCOMPARE(after.value(TarnelSettings::KEY_ANTIALIASING_SAMPLES).toInt(), samples);
    if (settingsUntouched) {
        // Equal bytes and an equal modification time together show that the child did not write
        // the file at all.
        QCOMPARE(run.settingsAfter, run.settingsBefore);
        QCOMPARE(run.settingsModifiedAfter, run.settingsModifiedBefore);
    }
}


void TestTarnelStartup::graphicsApi_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("environmentApi");
    QTest::addColumn<int>("api");

    // The environment's choice stands unless a known name on the command line overrides it.
    const QString vulkan = QStringLiteral("vulkan");
    const QString opengl = QStringLiteral("opengl");
    // Wherever a known name is given, the environment asks for a different API, so a pass cannot
    // come from the environment or from a default.
    QTest::newRow("OPENGL") << QStringLiteral("OPENGL") << vulkan << int(QSGRendererInterface::OpenGL);
    QTest::newRow("opengl") << QStringLiteral("opengl") << vulkan << int(QSGRendererInterface::OpenGL);
    QTest::newRow("VuLkAn") << QStringLiteral("VuLkAn") << opengl << int(QSGRendererInterface::Vulkan);
    QTest::newRow("Software") << QStringLiteral("Software") << vulkan << int(QSGRendererInterface::Software);
    QTest::newRow("Glide is ignored") << QStringLiteral("Glide") << vulkan << int(QSGRendererInterface::Vulkan);
#if QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
    QTest::newRow("Direct3D12 is unknown to this Qt") << QStringLiteral("Direct3D12") << vulkan
                                                      << int(QSGRendererInterface::Vulkan);
#endif
}


void TestTarnelStartup::graphicsApi()
{
    QFETCH(QString, name);
    QFETCH(QString, environmentApi);
    QFETCH(int, api);

    StartupSetup setup;
    setup.arguments = {QStringLiteral("-g"), name};
    setup.environment.insert(QStringLiteral("QSG_RHI_BACKEND"), environmentApi);
    // This variable selects a whole scene graph, for example the software one. If it were
    // inherited from the tester's session, it could hide the effect of the option.
    setup.removedEnvironment.append(QStringLiteral("QT_QUICK_BACKEND"));
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.all()));
    // Software rendering is a scene graph of its own, not an API of the hardware interface.
    if (api == QSGRendererInterface::Software)
        QCOMPARE(run["sceneGraphBackend"], QStringLiteral("software"));
    else
        QCOMPARE(run["graphicsApi"].toInt(), api);
    // Picks the rows in which the name was not accepted and Vulkan came from the environment:
    // "Glide", and "Direct3D12" where that row exists. The name is dropped without a word in the
    // log. "VuLkAn" is left out by the comparison without case.
    if (api == QSGRendererInterface::Vulkan && name.compare(QLatin1String("vulkan"), Qt::CaseInsensitive) != 0)
        QVERIFY2(!run.log.contains(name), qPrintable(run.log));
}


void TestTarnelStartup::textRenderer_data()
{
    // An invalid variant means that nothing is stored; the case then leaves the key out of the
    // settings.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("line");

    QTest::newRow("default") << QVariant() << int(QQuickWindow::QtTextRendering)
                             << QStringLiteral("Using default text renderer (Qt (default))");
    QTest::newRow("native") << QVariant(1) << int(QQuickWindow::NativeTextRendering)
                            << QStringLiteral("Using text renderer (Native (OS-specific))");
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QTest::newRow("curve") << QVariant(2) << 2 << QStringLiteral("Using text renderer (Curve (hardware-accelerated))");
#else
    // Qt before 6.7 has no curve rendering, so the stored 2 ends as Qt rendering. The log line
    // still lacks the word "default" after "Using", which appears only when nothing is stored.
    QTest::newRow("curve falls back") << QVariant(2) << int(QQuickWindow::QtTextRendering)
                                      << QStringLiteral("Using text renderer (Qt (default))");
#endif
}


void TestTarnelStartup::textRenderer()
{
    QFETCH(QVariant, stored);
    QFETCH(int, type);
    QFETCH(QString, line);

    StartupSetup setup;
    if (stored.isValid())
        setup.stored.insert(TarnelSettings::KEY_TEXT_RENDERER, stored);
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.all()));
    QCOMPARE(run["textRenderType"].toInt(), type);
    QVERIFY2(run.log.contains(line), qPrintable(run.log));
}


void TestTarnelStartup::versionAndQmlCache_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<bool>("cleared");

    QTest::newRow("older version") << QStringLiteral("4.0.9-100") << false << true;
    // The empty text means that no version is stored, so the log line reads "changed from '' to
    // '4.1.0-233'".
    QTest::newRow("first run") << QString() << false << true;
    QTest::newRow("same version, safe mode") << QStringLiteral("4.1.0-233") << true << true;
    QTest::newRow("same version") << QStringLiteral("4.1.0-233") << false << false;
}


void TestTarnelStartup::versionAndQmlCache()
{
    QFETCH(QString, stored);
    QFETCH(bool, safe);
    QFETCH(bool, cleared);

    StartupSetup setup;
    if (!stored.isEmpty())
        setup.stored.insert(TarnelSettings::KEY_APPLICATION_VERSION, stored);
    if (safe)
        setup.arguments.append(QStringLiteral("--safe"));
    // A compiled file of an earlier run in the QML disk cache.
    setup.prepare = [](const QString& home) {
        // The marker lies in a subfolder, so clearing has to reach below the top level of the
        // cache.
        QDir(home).mkpath(QStringLiteral("qmlcache/old"));
        QFile marker(QDir(home).filePath(QStringLiteral("qmlcache/old/marker.qmlc")));
        // A failure here leaves only the lambda: the child still runs, but the row counts as
        // failed.
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("compiled");
    };
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.all()));

    // Safe mode clears the cache without a version change: for the stored "4.1.0-233" with --safe
    // this is false while cleared is true. That is why the two are checked separately.
    const bool changed = stored != QLatin1String("4.1.0-233");
    QCOMPARE(run.log.contains(QStringLiteral("Application version has changed from '%1' to '4.1.0-233'").arg(stored)),
             changed);
    // Also catches a change reported with an unexpected old version, which the exact line above
    // would not find.
    QCOMPARE(run.log.contains(QStringLiteral("Application version has changed")), changed);
    QCOMPARE(run.log.contains(QStringLiteral("Safe mode enabled")), safe);
    QCOMPARE(run.log.contains(QStringLiteral("QML cache might be incompatible: clearing QML cache")), cleared);
    QCOMPARE(QFileInfo::exists(QDir(run.home).filePath(QStringLiteral("qmlcache/old/marker.qmlc"))), !cleared);
    const QSettings after(_settingsPath(run.home), QSettings::IniFormat);
    // Holds for every row: whatever was stored before, the running version is stored afterwards.
    QCOMPARE(after.value(TarnelSettings::KEY_APPLICATION_VERSION).toString(), QStringLiteral("4.1.0-233"));
}


void TestTarnelStartup::networkArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("autoconnect");

    // Some rows really open a connection, so a fixed number could collide with another program on
    // the machine. One port serves all rows, which run one after another.
    const QString port = QString::number(orvtest::freeUdpPort());
    // Connected at once; the request stays for a file the start opens of itself (the
    // example, the last session), after which the controller connects again.
    QTest::newRow("device and port") << QStringList{QStringLiteral("-d"), QStringLiteral("lo"), QStringLiteral("-p"), port}
                                     << QStringLiteral("lo") << port << true << true;
    // With a file given, the connection is not made at the start: started is false, while
    // autoconnect stays true as the request to connect later.
    QTest::newRow("device, port and a file")
        << QStringList{QStringLiteral("--device"), QStringLiteral("lo"), QStringLiteral("--port"), port,
                       QStringLiteral("/data/plan.orvsystem")}
        << QStringLiteral("lo") << port << false << true;
    // The port is kept although the device is refused; without a usable device there is neither a
    // connection nor a request for one.
    QTest::newRow("unavailable device")
        << QStringList{QStringLiteral("-d"), QStringLiteral("nosuchdevice0"), QStringLiteral("-p"), port}
        << QString() << port << false << false;
    QTest::newRow("port only") << QStringList{QStringLiteral("-p"), port} << QString() << port << false << false;
    // Text that is no number ends as port 0, as does the negative number in the next row.
    QTest::newRow("port not a number") << QStringList{QStringLiteral("-p"), QStringLiteral("abc")} << QString()
                                       << QStringLiteral("0") << false << false;
    QTest::newRow("negative port") << QStringList{QStringLiteral("-p"), QStringLiteral("-5")} << QString()
                                   << QStringLiteral("0") << false << false;
}


void TestTarnelStartup::networkArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, device);
    QFETCH(QString, port);
    QFETCH(bool, started);
    QFETCH(bool, autoconnect);

    StartupSetup setup;
    setup.arguments = arguments;
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.all()));
    // An empty expectation means that the device depends on the machine, so it is not compared.
    // The check after it still makes sure that the unknown name was not taken over.
    if (!device.isEmpty())
        QCOMPARE(run["device"], device);
    QVERIFY2(run["device"] != QLatin1String("nosuchdevice0"), qPrintable(run["device"]));
    QCOMPARE(run["port"], port);
    // The record holds booleans as QVariant writes them, so the expected value takes the same way
    // to "true" or "false".
    QCOMPARE(run["started"], QVariant(started).toString());
    QCOMPARE(run["autoconnect"], QVariant(autoconnect).toString());
    QCOMPARE(run.log.contains(QStringLiteral("Autoconnect to orvalink using CLI network arguments")), started);

    // Both choices are kept for the next run.
    const QSettings after(_settingsPath(run.home), QSettings::IniFormat);
    QCOMPARE(after.value(TarnelSettings::KEY_NETWORK_PORT).toString(), port);
    if (!device.isEmpty())
        QCOMPARE(after.value(TarnelSettings::KEY_NETWORK_DEVICE).toString(), device);
}


void TestTarnelStartup::logRouting()
{
    StartupSetup setup;
    // Differs from the default of 1024 megabytes that programModuleAndShutdown() expects, so the
    // log line shows whether the variable was read.
    setup.environment.insert(QStringLiteral("QT_IMAGEIO_MAXALLOC"), QStringLiteral("64"));
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.all()));

    // Below the program's Documents folder, never in a folder named "~" of the working folder.
    QVERIFY2(!run.log.isEmpty(), qPrintable(run.all()));
    QVERIFY(!QFileInfo::exists(QDir(run.home).filePath(QStringLiteral("~"))));

    // Each text begins at the separator before the level, so whatever precedes it in the line is
    // not compared. A critical message is logged as ERROR, and one without a context ends in "(:0,
    // )".
    const QStringList lines = {
        QStringLiteral(";DEBUG;orvMessageOutput;probe debug (probe.cpp:42, void probeFunction())"),
        QStringLiteral(";INFO;orvMessageOutput;probe info (probe.cpp:43, void probeFunction())"),
        QStringLiteral(";WARNING;orvMessageOutput;probe warning (probe.cpp:44, void probeFunction())"),
        QStringLiteral(";ERROR;orvMessageOutput;probe critical (probe.cpp:45, void probeFunction())"),
        QStringLiteral(";WARNING;orvMessageOutput;probe plain warning (:0, )"),
        QStringLiteral(
            ";INFO;orvMessageOutput;QImage allocation limit overridden by environment variable 'QT_IMAGEIO_MAXALLOC' "
            "set to 64 megabytes"),
    };
    for (const QString& line : lines)
        QVERIFY2(run.log.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + run.log));
    // Info and above also reach the console; debug does not.
    QVERIFY2(run.output.contains(QStringLiteral("probe info")), qPrintable(run.output));
    QVERIFY2(!run.output.contains(QStringLiteral("probe debug")), qPrintable(run.output));
}


void TestTarnelStartup::programModuleAndShutdown()
{
    StartupSetup setup;
    // Any code but 0 would do: it shows that the event loop's own code is handed through, logged
    // and returned.
    setup.quitCode = QStringLiteral("3");
    // A recent file that vanished: the repair forgets it.
    setup.stored.insert(TarnelSettings::KEY_RECENT_FILES, QStringList{QStringLiteral("/nowhere/gone.orvsystem")});
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 3, qPrintable(run.all() + run.log));

    QCOMPARE(run["roots"], QStringLiteral("1"));
    // An object that was never recorded reads "<absent>" and fails here as well. The message names
    // the key.
    for (const char* key : {"tarnel", "applicationUtils", "updater", "modelweave", "logsView"})
        QVERIFY2(run[QLatin1String(key)] == QLatin1String("true"), key);
    QCOMPARE(run["identity"], QStringLiteral("Corvanta|corvanta.com|Orvalink Tarnel|4.1.0-233"));
    QCOMPARE(run["tabFocusAllControls"], QStringLiteral("true"));
    // Expected whatever the language of the machine is.
    QCOMPARE(run["locale"], QStringLiteral("en_US"));
    QCOMPARE(run["groupedNumberAccepted"], QStringLiteral("false"));
    // The temporary folder may be reached through symbolic links, so both paths are resolved
    // before they are compared.
    QCOMPARE(QFileInfo(run["settingsFile"]).canonicalFilePath(), QFileInfo(_settingsPath(run.home)).canonicalFilePath());
    const QSettings after(_settingsPath(run.home), QSettings::IniFormat);
    QCOMPARE(after.value(TarnelSettings::KEY_RECENT_FILES).toStringList(), QStringList());

    // The blank after the process number ends it, so 123 cannot match a line that names 1234.
    const QStringList lines = {
        QStringLiteral("QImage allocation limit initialized by default to 1024 megabytes"),
        QStringLiteral("Starting Orvalink Tarnel 4.1.0-233 with processID ") + run["pid"] + QLatin1Char(' '),
        QStringLiteral("Quitting application with exit code 3"),
        QStringLiteral("Clearing data before application exit"),
    };
    for (const QString& line : lines)
        QVERIFY2(run.log.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + run.log));
    QVERIFY(run.log.indexOf(lines.at(1)) < run.log.indexOf(lines.at(2)));

    // The update check of the start: blocking, or skipped for a background one after the root object.
    if (run.log.contains(QStringLiteral("skipping blocking initial update check"))) {
        QVERIFY2(run.log.contains(QStringLiteral("Performing asynchronous updates check in background")), qPrintable(run.log));
    } else {
        QVERIFY2(run.log.contains(QStringLiteral("Checking for updates...")), qPrintable(run.log));
        QVERIFY2(run.log.contains(QStringLiteral("=> Application is up to date")), qPrintable(run.log));
    }
    // The services in their order: log and image limit, controller (plug-ins loaded), version,
    // surface format, text renderer, update check, main file, event loop, shutdown.
    const QStringList order = {
        QStringLiteral("QImage allocation limit"),
        QStringLiteral("Loaded plugins:"),
        QStringLiteral("Application version has changed"),
        QStringLiteral("Using MSAA"),
        QStringLiteral("Using default text renderer"),
        QStringLiteral("Starting Orvalink Tarnel"),
        QStringLiteral("Quitting application"),
        QStringLiteral("Clearing data before application exit"),
    };
    // Starts at -1 so that the first text may stand at position 0. indexOf() gives -1 for a
    // missing text, which is never greater than previous, so one check covers both absence and
    // wrong order: positions 10, 40, 25 fail at the third.
    qsizetype previous = -1;
    for (const QString& text : order) {
        const qsizetype at = run.log.indexOf(text);
        QVERIFY2(at > previous, qPrintable(text + QStringLiteral(" out of order in:\n") + run.log));
        previous = at;
    }

    // No installer beside the program: the updater only warns.
    QVERIFY2(run.log.contains(QStringLiteral("Failed to check for updates:")), qPrintable(run.log));

    QCOMPARE(run["after.exit"], QStringLiteral("3"));
    QCOMPARE(run["after.automaticChecks"], QStringLiteral("false"));
    QCOMPARE(run["after.heartbeat"], QStringLiteral("false"));
}


void TestTarnelStartup::missingRootObject_data()
{
    QTest::addColumn<QString>("qml");
    QTest::addColumn<QString>("warning");

    QTest::newRow("error in the file") << QStringLiteral("qrc:/tst_startup/NoRootObject.qml")
                                       << QStringLiteral("startupProbeMissingProperty");
    QTest::newRow("no such file") << QStringLiteral("qrc:/tst_startup/Missing.qml") << QStringLiteral("Missing.qml");
}


void TestTarnelStartup::missingRootObject()
{
    QFETCH(QString, qml);
    QFETCH(QString, warning);

    StartupSetup setup;
    setup.qml = qml;
    // The hook must not end the run: the code has to come from the start-up itself. Had the event
    // loop merely run into the limit, the code would be 7.
    setup.quitCode.clear();
    const StartupRun run = _run(setup);
    // -1 cut to the eight bits of a Unix exit status; "after.exit" below holds the full value.
    QVERIFY2(run.exitCode == 255, qPrintable(QString::number(run.exitCode) + run.all()));
    // That the key is there at all shows that the hook is called even without a root object.
    QCOMPARE(run["roots"], QStringLiteral("0"));
    QCOMPARE(run["after.exit"], QStringLiteral("-1"));
    QCOMPARE(run["after.automaticChecks"], QStringLiteral("false"));
    QCOMPARE(run["after.heartbeat"], QStringLiteral("false"));
    for (const QString& line : {QStringLiteral("Quitting application with exit code -1"),
                                QStringLiteral("Clearing data before application exit")})
        QVERIFY2(run.log.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + run.log));
    // The QML error is logged as a warning.
    const qsizetype at = run.log.indexOf(warning);
    QVERIFY2(at >= 0, qPrintable(run.log));
    // Finds the start of the log line that holds the warning. On the first line lastIndexOf()
    // gives -1, and adding 1 makes it 0. Only the part before the warning is then searched for the
    // level, so a neighbouring line cannot satisfy the check.
    const qsizetype lineStart = run.log.lastIndexOf(QLatin1Char('\n'), at) + 1;
    QVERIFY2(run.log.mid(lineStart, at - lineStart).contains(QStringLiteral(";WARNING;")), qPrintable(run.log));
}


void TestTarnelStartup::restartForUpdate_data()
{
    QTest::addColumn<bool>("installer");

    QTest::newRow("installer beside the program") << true;
    QTest::newRow("no installer") << false;
}


// The event loop ends for an update: the shutdown starts the installer instead of
// stopping the automatic checks.
void TestTarnelStartup::restartForUpdate()
{
    QFETCH(bool, installer);

    // Lives in the test, not in the child's home, and has to stay until the installer, a process
    // of its own, has written its file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (installer) {
        QFile script(folder.filePath(TarnelUpdater::INSTALLER_FILE_NAME));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Stands in for the installer. Called with "ch" it prints a list with one update and ends;
        // called with anything else it writes its arguments to started.txt beside itself, which is
        // the proof that it was started.
        script.write("#!/bin/sh\n"
                     "if [ \"$1\" = ch ]; then echo '<updates><update name=\"Orvalink Tarnel\"/></updates>'; exit 0; fi\n"
                     "echo \"$@\" > \"$(dirname \"$0\")/started.txt\"\n");
        // The script must be closed before it is run: its text has to be on disk, and Linux
        // refuses to execute a file that is still open for writing.
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    StartupSetup setup;
    setup.environment.insert(QStringLiteral("TST_STARTUP_INSTALLER_FOLDER"), folder.path());
    // Takes precedence over the default quit code in the hook, so the loop ends through the
    // restart request.
    setup.environment.insert(QStringLiteral("TST_STARTUP_RESTART_FOR_UPDATE"), QStringLiteral("1"));
    const StartupRun run = _run(setup);
    QVERIFY2(run.exitCode == 0, qPrintable(run.all()));
    // True in both rows: a shutdown for an update leaves the automatic checks on even if the
    // installer could not be started.
    QCOMPARE(run["after.automaticChecks"], QStringLiteral("true"));
    if (installer) {
        QVERIFY2(run.log.contains(QStringLiteral(";INFO;orvMessageOutput;=> A new update is available")), qPrintable(run.log));
        QVERIFY2(run.log.contains(QStringLiteral(";INFO;orvMessageOutput;Updater process started")), qPrintable(run.log));
        const QString started = folder.filePath(QStringLiteral("started.txt"));
        // The installer may still be writing after the child has ended. The size is tested instead
        // of mere existence, because the shell creates the file empty before echo fills it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(started).size() > 0, 10000);
        QFile file(started);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().trimmed(), QByteArray("--start-updater"));
    } else {
        QVERIFY2(run.log.contains(QStringLiteral(";ERROR;orvMessageOutput;Updater process could not start!")),
                 qPrintable(run.log));
    }
}


// SIGTERM asks the running program to quit: the handlers the start-up installed end
// the event loop with 0 and the shutdown runs.
void TestTarnelStartup::terminationSignal()
{
    StartupSetup setup;
    // Leaves the signal as the only way to end with 0; the time limit would give 7.
    setup.quitCode.clear();
    setup.whileRunning = [](QProcess& child, const QString& home) {
        const QString record = QDir(home).filePath(QStringLiteral("record.txt"));
        // Opens the file anew at each poll, since the child is still appending to it. Until the
        // record exists the answer is simply false.
        const auto ready = [&record]() {
            QFile file(record);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("ready=true");
        };
        // A signal sent too early could arrive before the start-up has installed its handlers. If
        // the child never gets ready no signal is sent, and the exit code check fails.
        if (QTest::qWaitFor(ready, TST_STARTUP_RUN_LIMIT_MS))
            child.terminate();
    };
    const StartupRun run = _run(setup);
    // Without a handler SIGTERM would kill the process, which counts as a crash and gives -2.
    QVERIFY2(run.exitCode == 0, qPrintable(QString::number(run.exitCode) + run.all()));
    QCOMPARE(run["after.exit"], QStringLiteral("0"));
    for (const QString& line : {QStringLiteral("Quitting application with exit code 0"),
                                QStringLiteral("Clearing data before application exit")})
        QVERIFY2(run.log.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + run.log));
}


// One executable in two roles. The child branch has to come before the application object below,
// because run() sets up an application of its own and a process may have only one.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("TST_STARTUP_RECORD"))
        return s_tstStartupChild(argc, argv);
    // The parent only starts processes and reads files, so it needs an event loop but no window
    // system.
    QCoreApplication application(argc, argv);
    TestTarnelStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tarnelstartup.moc"
