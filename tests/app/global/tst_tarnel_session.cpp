// Finding one's work again: the crash data kept current, the last session, the
// desktop's open requests and the crash recovery. What spans two runs of the
// program runs in child processes of this test (the same executable, driven by
// a list of steps) that share a throw-away home.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/global/crashtoken.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "orvtestports.h"

namespace {

// Upper bound for one settling loop, and for the start and the end of the child that
// secondInstanceLeavesTheCrashDataAlone() drives itself. Reaching it in s_tstSessionSettle() is
// not reported there; the checks that follow have to notice the missing result.
constexpr int TST_SESSION_TIMEOUT_MS = 20000;
// The crash data is on disk within the save delay; the margin is for a loaded machine.
constexpr int TST_SESSION_CRASH_DATA_WAIT_MS = Tarnel::CRASH_DATA_SAVE_DELAY_MS + 3000;
// Two views, so that opening with "|North" picks one that is not the first. The expected view
// counts build on this: 2 after opening, 3 after one "edit" step. Without a named view the tests
// expect "South".
const QByteArray TST_SESSION_SYSTEM = R"({"systemViews": [{"name": "South"}, {"name": "North"}]})";

// Both names are part of the folder that _crashFolder() spells out for the parent, so a change
// here has to be made there too.
void s_tstSessionSetNames()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_tarnel_session"));
}

// A value must stay on one printed line because _parse() splits the output at line breaks; the
// rest of a longer value would be lost or taken for another key. The replacement is not undone by
// the parent.
QString s_tstSessionOneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// Files of the crash-data folder, sorted, joined by ",".
QString s_tstSessionCrashFiles(const QString& folder)
{
    // Sorting gives one fixed text to compare with, such as "crash.json,crash.lock". Hidden files
    // count as well, so a stray one makes a comparison fail. A folder that does not exist gives
    // the same empty string as an empty one.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(QLatin1Char(','));
}

// Runs events until the controller is idle (at least @p minimumMs, at most the timeout).
void s_tstSessionSettle(int minimumMs = 200)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents() leaves deferred deletions alone when no event loop is running, as is the
        // case here, so deleteLater() objects would pile up without this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while ((clock.elapsed() < minimumMs || Tarnel::instance().isBusy()) && clock.elapsed() < TST_SESSION_TIMEOUT_MS);
}

// Child process: runs the steps of TST_SESSION_STEPS (separated by ";", "name" or
// "name=argument") and prints what the parent checks as "key=value" lines.
int s_tstSessionRunSteps(const QString& steps)
{
    // Every line is flushed at once: the parent waits for "holding=1" while the child is still
    // alive, and lines of a child that ends abruptly must already have left the buffer.
    QTextStream out(stdout);
    const auto print = [&out](const QString& key, const QString& value) {
        out << key << "=" << s_tstSessionOneLine(value) << "\n";
        out.flush();
    };

    NetworkConfiguration& network = NetworkConfiguration::instance();
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    // Each process picks its own port, because two children and the test process can be alive at
    // the same time. Device and port are set before this function asks for Tarnel::instance().
    network.setcurrentPort(orvtest::freeUdpPort());
    int dialogs = 0;
    // An empty answer stands for a cancelled dialog, so a "save" step without a file path leaves
    // the path empty and only raises the counter. The handler refers to a local variable, which is
    // why it is taken out again on "quit" and at the end of the list.
    Tarnel::setFileDialogHandler([&dialogs](Tarnel::FileDialogKind, const QString&, const QString&, const QString&) {
        ++dialogs;
        return QString();
    });

    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    TarnelSettings& settings = TarnelSettings::instance();
    int opened = 0;
    int continued = 0;
    // Ends the connections with this function.
    QObject context;
    // The context object is declared after the counters and the print helper, so it is destroyed
    // before them and no connected lambda can run on a dead local.
    QObject::connect(&tarnel, &Tarnel::systemDocumentOpened, &context, [&opened]() { ++opened; });
    QObject::connect(&tarnel, &Tarnel::continueLastSession, &context, [&continued]() { ++continued; });
    // The request is only printed here, not turned into an open. A request for /h/plant.orvsystem
    // gives "/h/plant.orvsystem|1|": the path, the add flag as a number and an empty last
    // argument.
    QObject::connect(&tarnel, &Tarnel::openFileRequest, &context, [&print](const QString& path, bool add, const QString& arg) {
        print(QStringLiteral("openFileRequest"), QStringLiteral("%1|%2|%3").arg(path).arg(add).arg(arg));
    });
    QObject::connect(&tarnel, &Tarnel::openFileErrorPopup, &context, [&print](const QString& title, const QString& text) {
        print(QStringLiteral("popup"), title + QLatin1Char('|') + text);
    });
    // Always three parts joined by "|"; unreadableBackupIsKept() splits at that sign and insists
    // on exactly three.
    QObject::connect(&tarnel, &Tarnel::openDetailedFileErrorPopup, &context,
                     [&print](const QString& title, const QString& error, const QString& details, bool) {
                         print(QStringLiteral("detailedPopup"), title + QLatin1Char('|') + error + QLatin1Char('|')
                                                                    + details);
                     });

    const QString crashFolder = CrashToken::directoryPath();
    // Steps run strictly in the given order within one process, and state such as settings,
    // document and counters carries over from one to the next. A ";" cannot be part of an
    // argument.
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates: "rename=a=b" gives the name "rename" and the argument
        // "a=b". A step without "=" has an empty argument.
        const qsizetype equal = step.indexOf(QLatin1Char('='));
        const QString name = equal < 0 ? step : step.left(equal);
        const QString argument = equal < 0 ? QString() : step.mid(equal + 1);

        if (name == QLatin1String("behavior")) {
            // Any argument other than "continue" selects the empty start; the tests write
            // "behavior=empty" for it.
            settings.setstartBehavior(argument == QLatin1String("continue") ? ApplicationStartBehavior::CONTINUE_LAST_SESSION
                                                                            : ApplicationStartBehavior::START_EMPTY);
        } else if (name == QLatin1String("open")) {
            // The argument is "file|view". Without the "|" value(1) yields an empty string instead
            // of reading past the list, so the view may be left out.
            const QStringList parts = argument.split(QLatin1Char('|'));
            Q_EMIT tarnel.openFile(parts.value(0), true, parts.value(1));
            s_tstSessionSettle();
        } else if (name == QLatin1String("edit")) {
            // Adds a view as the unsaved change. No events are run afterwards, so a "kill" that
            // directly follows finds the change before the delayed save had a chance to write it.
            handler.createSystemView();
        } else if (name == QLatin1String("rename")) {
            handler.setDocumentName(argument);
        } else if (name == QLatin1String("firstStart")) {
            tarnel.setfirstStart(true);
        } else if (name == QLatin1String("started")) {
            tarnel.onApplicationStarted();
        } else if (name == QLatin1String("request")) {
            // Has to come before "viewLoaded" to be tested as a waiting request; after it the
            // request is served at once, as desktopRequests() shows.
            TarnelApplication::instance()->setPendingOpenFileRequest(QUrl::fromLocalFile(argument));
        } else if (name == QLatin1String("viewLoaded")) {
            // Settling lets whatever the loaded view sets off finish, so that a following "print"
            // sees the result and not a half-done open.
            Q_EMIT tarnel.applicationViewLoaded();
            s_tstSessionSettle();
        } else if (name == QLatin1String("accept")) {
            Q_EMIT tarnel.crashReportAccepted();
            s_tstSessionSettle();
        } else if (name == QLatin1String("reject")) {
            Q_EMIT tarnel.crashReportRejected();
            s_tstSessionSettle();
        } else if (name == QLatin1String("save")) {
            Q_EMIT tarnel.save();
            s_tstSessionSettle();
        } else if (name == QLatin1String("kill")) {
            // Only relays the kill to the controller; the process goes on. The next step decides
            // how it really ends: "quit" runs the orderly exit, "exit" drops everything on the
            // spot.
            tarnel.onApplicationKilled();
        } else if (name == QLatin1String("wait")) {
            s_tstSessionSettle(argument.toInt());
        } else if (name == QLatin1String("waitCrashData")) {
            QElapsedTimer clock;
            clock.start();
            const QString token = QDir(crashFolder).filePath(CrashToken::TOKEN_FILE_NAME);
            // Polls for the token instead of sleeping for the whole delay. Running out of time
            // does not end the child; it prints crashData=0 and carries on, and the parent can
            // compare that value.
            while (!QFileInfo::exists(token) && clock.elapsed() < TST_SESSION_CRASH_DATA_WAIT_MS)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            print(QStringLiteral("crashData"), QFileInfo::exists(token) ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (name == QLatin1String("print")) {
            // The tag keeps several snapshots of one run apart: "print=b" and "print=d" give keys
            // such as "b.report" and "d.report". Without a tag the later value would replace the
            // earlier one in _parse().
            const QString tag = argument + QLatin1Char('.');
            CrashToken::CrashReport* report = tarnel.crashReport();
            print(tag + QStringLiteral("report"), report != nullptr ? QStringLiteral("1") : QStringLiteral("0"));
            // The three report keys are printed only while a report is pending. For a run without
            // one they read as empty strings in the parent.
            if (report != nullptr) {
                print(tag + QStringLiteral("reportFlag"), QString::number(int(report->hadUnsavedChanges())));
                print(tag + QStringLiteral("reportFile"), report->filePath());
                print(tag + QStringLiteral("reportView"), report->systemViewName());
            }
            SystemDocument* document = handler.document();
            print(tag + QStringLiteral("path"), tarnel.currentSystemFilePath());
            print(tag + QStringLiteral("name"), document != nullptr ? document->name() : QString());
            print(tag + QStringLiteral("changes"), QString::number(int(handler.hasChanges())));
            print(tag + QStringLiteral("view"), handler.currentSystemViewName());
            print(tag + QStringLiteral("views"),
                  QString::number(document != nullptr ? document->mainSystemViewsAsReference().count() : 0));
            print(tag + QStringLiteral("lastSessionFile"), settings.lastSessionFile());
            print(tag + QStringLiteral("lastSessionView"), settings.lastSessionSystemView());
            print(tag + QStringLiteral("recent"), settings.recentFiles().join(QLatin1Char(',')));
            print(tag + QStringLiteral("opened"), QString::number(opened));
            print(tag + QStringLiteral("continued"), QString::number(continued));
            print(tag + QStringLiteral("dialogs"), QString::number(dialogs));
            print(tag + QStringLiteral("owner"), QString::number(int(CrashToken::ownsCrashData())));
            print(tag + QStringLiteral("crashFiles"), s_tstSessionCrashFiles(crashFolder));
        } else if (name == QLatin1String("hold")) {
            // Until the parent writes a line (or goes away).
            print(QStringLiteral("holding"), QStringLiteral("1"));
            std::string line;
            // Blocks this thread, so its event loop stands still and no delayed save can fire
            // while the parent compares the folder before and after the second instance. The end
            // of the input releases it as well as a line does.
            std::getline(std::cin, line);
        } else if (name == QLatin1String("quit")) {
            // exit() has no effect before a loop runs, so it is queued and takes effect inside
            // exec(). The controller's clean-up follows after the loop has ended. Steps listed
            // after "quit" are never reached.
            QTimer::singleShot(0, []() { QCoreApplication::exit(0); });
            const int code = QCoreApplication::exec();
            tarnel.clearDataBeforeApplicationExit();
            Tarnel::setFileDialogHandler(nullptr);
            return code;
        } else if (name == QLatin1String("exit")) {
            // Ends like a power cut: no quit, no clean-up, no destructors.
            out.flush();
            // _Exit() does not flush the C streams, so both layers are emptied first; otherwise
            // results printed earlier in the run could be lost with the process.
            std::fflush(nullptr);
            std::_Exit(0);
        } else {
            // The non-zero code makes TST_SESSION_RUN fail and show the output, so a mistyped step
            // cannot pass unnoticed as one that did nothing.
            print(QStringLiteral("unknownStep"), name);
            return 3;
        }
    }
    Tarnel::setFileDialogHandler(nullptr);
    return 0;
}

// What a child printed: every "key=value" line, the last value of a key winning.
struct SessionRun
{
    QHash<QString, QString> values;
    QString output;
    QString errors;
    // Stays -1 when the child crashed or had to be killed, which no check for 0 accepts.
    int exitCode = -1;

    // A key that was never printed reads as an empty string, the same as a key printed with an
    // empty value.
    QString operator[](const QString& key) const { return values.value(key); }
};

} // namespace

// Qt Test runs the slots in the order of their declaration. The first two work on the singletons
// of this process and share _dir and _dialogAnswer; desktopRequests() needs the very first
// applicationViewLoaded() of the process. The others run children in homes of their own and do not
// depend on each other.
class TestTarnelSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void desktopRequests();
    void crashDataKeptCurrent();
    void lastSessionOfASavedSystem();
    void lastSessionOfANeverSavedSystem();
    void recoveryOfUnsavedWork();
    void recoveryAfterAPowerCutKeepsOneSuffix();
    void recoveryOfASavedSystem();
    void rejectedRecovery();
    void recoveryAnsweredBeforeTheViewLoaded_data();
    void recoveryAnsweredBeforeTheViewLoaded();
    void normalQuitLeavesNoCrashData();
    void unreadableBackupIsKept();
    void secondInstanceLeavesTheCrashDataAlone();
    void firstStartOpensTheExample();
    void firstStartGivesWayToNamedFilesAndRecovery();

private:
    /// A throw-away home for a series of runs, with the system file "plant.orvsystem" in it.
    QString _newHome();
    QProcessEnvironment _environment(const QString& home, const QStringList& steps) const;
    /// Runs a child with @p steps in @p home and waits for its end.
    SessionRun _run(const QString& home, const QStringList& steps);
    static SessionRun _parse(const QByteArray& output);
    static QString _crashFolder(const QString& home);
    static QString _systemFile(const QString& home) { return QDir(home).filePath(QStringLiteral("plant.orvsystem")); }

    // Owned here and deleted in cleanupTestCase(). Deleting a QTemporaryDir removes its folder, so
    // a home lasts beyond the test function that made it.
    QList<QTemporaryDir*> _homes;
    QTemporaryDir _dir;
    // Read by the dialog handler at the moment a dialog would open. It is set before the action
    // that asks and cleared afterwards; empty means cancelled.
    QString _dialogAnswer;
};


void TestTarnelSession::initTestCase()
{
    QVERIFY(_dir.isValid());
    NetworkConfiguration& network = NetworkConfiguration::instance();
    network.setcurrentNetworkDevice(QStringLiteral("lo"));
    network.setcurrentPort(orvtest::freeUdpPort());
    Tarnel::setFileDialogHandler([this](Tarnel::FileDialogKind, const QString&, const QString&, const QString&) {
        return _dialogAnswer;
    });
    // Left by an earlier run of this test, it would be offered for recovery.
    QDir(CrashToken::directoryPath()).removeRecursively();
    // Fetched last, when the old crash folder is gone and the network and dialog handler are set.
    // This process keeps the environment it was started with; only the children get a throw-away
    // home.
    Tarnel::instance();
}


void TestTarnelSession::cleanupTestCase()
{
    Tarnel::setFileDialogHandler(nullptr);
    qDeleteAll(_homes);
    _homes.clear();
}


QString TestTarnelSession::_newHome()
{
    auto* home = new QTemporaryDir;
    // Listed before the validity check, so that cleanupTestCase() deletes it on every path.
    // Callers must test the returned path, since an empty one reports a failure to create the home
    // or its system file.
    _homes.append(home);
    if (!home->isValid())
        return QString();
    QDir(home->path()).mkpath(QStringLiteral("run"));
    // The folder becomes XDG_RUNTIME_DIR, which has to be accessible to its owner only; Qt
    // complains about wider permissions.
    QFile::setPermissions(home->filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(_systemFile(home->path()));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The local QFile closes and flushes on return, so the content is complete on disk before any
    // child can open it.
    file.write(TST_SESSION_SYSTEM);
    return home->path();
}


QProcessEnvironment TestTarnelSession::_environment(const QString& home, const QStringList& steps) const
{
    // Starts from the parent's environment so that library paths and platform settings reach the
    // child. A non-empty TST_SESSION_STEPS is what makes main() run steps instead of tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TST_SESSION_STEPS"), steps.join(QLatin1Char(';')));
    environment.insert(QStringLiteral("HOME"), home);
    // The XDG variables are replaced along with HOME because an inherited one would take
    // precedence over HOME and lead the child to the folders of the real user.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(home).filePath(QStringLiteral("run")));
    return environment;
}


SessionRun TestTarnelSession::_parse(const QByteArray& output)
{
    SessionRun run;
    run.output = QString::fromUtf8(output);
    for (const QString& line : run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype equal = line.indexOf(QLatin1Char('='));
        // Skips lines without a key, for example stray messages on standard output. Since the
        // first "=" separates, "a.path=/x=y" keeps the whole "/x=y" as its value.
        if (equal > 0)
            run.values.insert(line.left(equal), line.mid(equal + 1));
    }
    return run;
}


SessionRun TestTarnelSession::_run(const QString& home, const QStringList& steps)
{
    QProcess child;
    child.setProcessEnvironment(_environment(home, steps));
    // Starts this same executable without arguments; the steps travel in the environment, so
    // options given to the test itself do not reach the child.
    child.start(QCoreApplication::applicationFilePath(), {});
    if (!child.waitForFinished(120000))
        child.kill();
    // After a kill this waits until the process is really gone, so that its output and exit status
    // can be read. For a child that has already ended it returns at once.
    child.waitForFinished(5000);
    SessionRun run = _parse(child.readAllStandardOutput());
    run.errors = QString::fromUtf8(child.readAllStandardError());
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return run;
}


QString TestTarnelSession::_crashFolder(const QString& home)
{
    // Joins the XDG_DATA_HOME given by _environment(), the two names from s_tstSessionSetNames()
    // and the "crash" folder. The parent cannot ask CrashToken for this path, as that would answer
    // for its own environment.
    return QDir(home).filePath(QStringLiteral(".local/share/TarnelTests/tst_tarnel_session/crash"));
}


// Declares the result under the given name and leaves the calling test function if the child did
// not end with 0. It has to be variadic because the preprocessor splits a braced step list at its
// commas.
#define TST_SESSION_RUN(run, home, ...)                                                                          \
    const SessionRun run = _run(home, __VA_ARGS__);                                                              \
    QVERIFY2(run.exitCode == 0, qPrintable(run.output + run.errors));


// Runs in this process and watches the signals through spies. Requests are given the way the
// desktop would give them, first before the view has loaded and then after it.
void TestTarnelSession::desktopRequests()
{
    Tarnel& tarnel = Tarnel::instance();
    TarnelApplication* application = TarnelApplication::instance();
    QVERIFY(application != nullptr);
    TarnelSettings& settings = TarnelSettings::instance();
    settings.setstartBehavior(ApplicationStartBehavior::CONTINUE_LAST_SESSION);
    // The upper-case suffix checks on the way that the file type is recognised regardless of case.
    const QString system = QDir(_dir.path()).filePath(QStringLiteral("Plant.ORVSYSTEM"));
    {
        QFile file(system);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TST_SESSION_SYSTEM);
    }
    // With a last session on record and the start behaviour set to continue it, the later count of
    // 0 for continueLastSession shows that the pending request took its place, not that there was
    // nothing to continue.
    settings.setlastSessionFile(system);

    QSignalSpy requests(&tarnel, &Tarnel::openFileRequest);
    QSignalSpy popups(&tarnel, &Tarnel::openFileErrorPopup);
    QSignalSpy continued(&tarnel, &Tarnel::continueLastSession);

    // Before the view has loaded the request waits; a pending one wins over the last session.
    application->setPendingOpenFileRequest(QUrl::fromLocalFile(system));
    s_tstSessionSettle(50);
    QCOMPARE(requests.count(), 0);
    QVERIFY(application->hasPendingOpenFileRequest());
    Q_EMIT tarnel.applicationViewLoaded();
    s_tstSessionSettle(50);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.at(0), (QVariantList{system, true, QString()}));
    QVERIFY(!application->hasPendingOpenFileRequest());
    QCOMPARE(continued.count(), 0);

    // Loaded once only.
    Q_EMIT tarnel.applicationViewLoaded();
    s_tstSessionSettle(50);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(continued.count(), 0);

    // Later requests are served at once.
    const QString folder = QDir(_dir.path()).filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(folder));
    const QString model = QDir(_dir.path()).filePath(QStringLiteral("model.sysml"));
    {
        QFile file(model);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString missing = QDir(_dir.path()).filePath(QStringLiteral("missing.orvsystem"));
    struct Case
    {
        QString path;
        QString title;
        QString text;
    };
    const QList<Case> cases = {
        {folder, QStringLiteral("Can not import directory '%1'").arg(folder), QStringLiteral("You can only open files")},
        {model, QStringLiteral("Can not open file '%1'").arg(model), QStringLiteral("Unknown file type sysml")},
        {missing, QStringLiteral("Can not open file '%1'").arg(missing), QStringLiteral("File does not exist")},
    };
    for (const Case& entry : cases) {
        popups.clear();
        application->setPendingOpenFileRequest(QUrl::fromLocalFile(entry.path));
        // Checked without running events in between: once the view has loaded, a request is
        // handled inside the call itself.
        QVERIFY(!application->hasPendingOpenFileRequest());
        QCOMPARE(popups.count(), 1);
        QCOMPARE(popups.at(0), (QVariantList{entry.title, entry.text}));
    }
    application->setPendingOpenFileRequest(QUrl::fromLocalFile(system));
    // The count goes from 1 to 2 although four requests were made since it was last checked, so
    // none of the three refused paths also sent an openFileRequest.
    QCOMPARE(requests.count(), 2);
    QCOMPARE(requests.at(1), (QVariantList{system, true, QString()}));
}


// Follows one system through its states in a single process: new, saved, edited, undone and new
// again. Each stage starts from the files the previous one left, so the order matters.
void TestTarnelSession::crashDataKeptCurrent()
{
    Tarnel& tarnel = Tarnel::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const QDir crash(CrashToken::directoryPath());
    const QString token = crash.filePath(CrashToken::TOKEN_FILE_NAME);
    // A file that is missing or not valid JSON gives an empty object, so a polled condition just
    // fails for that round and is tried again.
    const auto readJson = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    };

    // No report at the start: the crash data follows the current system from now on.
    tarnel.onApplicationStarted();
    QVERIFY(tarnel.crashReport() == nullptr);
    QVERIFY(CrashToken::ownsCrashData());

    // A new system without changes leaves nothing.
    Q_EMIT tarnel.createNewSystem();
    // That nothing gets written cannot be polled for, so this waits until the save delay has
    // surely passed. The lock file alone may be there, since this process owns the crash data.
    s_tstSessionSettle(Tarnel::CRASH_DATA_SAVE_DELAY_MS + 500);
    QCOMPARE(s_tstSessionCrashFiles(crash.path()), CrashToken::LOCK_FILE_NAME);

    // A saved system: the token names its file.
    const QString path = QDir(_dir.path()).filePath(QStringLiteral("kept.orvsystem"));
    _dialogAnswer = path;
    Q_EMIT tarnel.saveAs();
    s_tstSessionSettle();
    // Cleared only after settling, because the dialog handler reads it while the save is under
    // way. From here on a dialog would count as cancelled.
    _dialogAnswer.clear();
    QCOMPARE(tarnel.currentSystemFilePath(), path);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(token), TST_SESSION_CRASH_DATA_WAIT_MS);
    QCOMPARE(readJson(token).value("system").toObject().value("file").toString(), path);

    // An undoable edit: a backup holding it, named in the token.
    const QString backup = crash.absoluteFilePath(QStringLiteral("kept.orvsystem"));
    handler.createSystemView();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(backup), TST_SESSION_CRASH_DATA_WAIT_MS);
    QJsonObject system = readJson(token).value("system").toObject();
    QCOMPARE(system.value("had_unsaved_changes"), QJsonValue(true));
    QCOMPARE(system.value("file").toString(), backup);
    // One view from the new system and one from createSystemView().
    QCOMPARE(readJson(backup).value("systemViews").toArray().count(), 2);

    // A further edit while the system already counts as changed reaches the backup too.
    SystemView* second = handler.document()->mainSystemViewsAsReference().toList().at(1);
    handler.updateSystemViewName(second, QStringLiteral("Renamed"));
    // The backup exists already, so waiting for the file would succeed at once and prove nothing;
    // its content is polled until the new name arrives.
    QTRY_VERIFY_WITH_TIMEOUT(readJson(backup).value("systemViews").toArray().at(1).toObject().value("name")
                                 == QJsonValue(QStringLiteral("Renamed")),
                             TST_SESSION_CRASH_DATA_WAIT_MS);
    // The current view is recorded.
    handler.selectSystemView(second);
    QTRY_COMPARE_WITH_TIMEOUT(readJson(token).value("system").toObject().value("systemview_name").toString(),
                              QStringLiteral("Renamed"), TST_SESSION_CRASH_DATA_WAIT_MS);

    // Undone back to the saved state: the token names the file again, no backup.
    while (handler.hasChanges() && UndoRedo::instance().canUndo())
        UndoRedo::instance().undo();
    // The loop above ends either at the saved state or when nothing is left to undo. This check
    // tells the two apart.
    QVERIFY(!handler.hasChanges());
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(backup), TST_SESSION_CRASH_DATA_WAIT_MS);
    system = readJson(token).value("system").toObject();
    QCOMPARE(system.value("had_unsaved_changes"), QJsonValue(false));
    QCOMPARE(system.value("file").toString(), path);

    // Back to a new system: nothing to recover.
    Q_EMIT tarnel.createNewSystem();
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(token), TST_SESSION_CRASH_DATA_WAIT_MS);
    QCOMPARE(s_tstSessionCrashFiles(crash.path()), CrashToken::LOCK_FILE_NAME);
}


void TestTarnelSession::lastSessionOfASavedSystem()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QString system = _systemFile(home);

    // Opens the second view on purpose and then quits normally. What this run stores in the
    // settings is all that the next one has to go by.
    TST_SESSION_RUN(first, home, {"open=" + system + "|North", "print=a", "quit"});
    QCOMPARE(first["a.view"], QStringLiteral("North"));

    // Continued once the view has loaded, on the same view; a second load signal does nothing.
    TST_SESSION_RUN(second, home, {"behavior=continue", "print=before", "started", "viewLoaded", "print=after",
                                   "viewLoaded", "wait=300", "print=again", "quit"});
    // Printed before "started", so these are the values read from the shared home and not
    // something the new run has produced.
    QCOMPARE(second["before.lastSessionFile"], system);
    QCOMPARE(second["before.lastSessionView"], QStringLiteral("North"));
    QCOMPARE(second["before.opened"], QStringLiteral("0"));
    QCOMPARE(second["after.path"], system);
    QCOMPARE(second["after.view"], QStringLiteral("North"));
    QCOMPARE(second["after.opened"], QStringLiteral("1"));
    QCOMPARE(second["again.opened"], QStringLiteral("1"));
    // Still 1 after the second "viewLoaded" and a further 300 ms: the signal counts once per
    // process.
    QCOMPARE(second["again.continued"], QStringLiteral("1"));

    // "Empty system": nothing is opened.
    TST_SESSION_RUN(third, home, {"behavior=empty", "started", "viewLoaded", "wait=300", "print=after", "quit"});
    QCOMPARE(third["after.opened"], QStringLiteral("0"));
    QCOMPARE(third["after.continued"], QStringLiteral("0"));
    QCOMPARE(third["after.path"], QString());
}


void TestTarnelSession::lastSessionOfANeverSavedSystem()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());

    TST_SESSION_RUN(first, home, {"open=" + _systemFile(home) + "|North", "print=a", "quit"});
    QCOMPARE(first["a.opened"], QStringLiteral("1"));
    // Then a new system, never saved, on which the user works.
    TST_SESSION_RUN(second, home, {"edit", "quit"});

    TST_SESSION_RUN(third, home, {"behavior=continue", "print=before", "started", "viewLoaded", "wait=300",
                                  "print=after", "quit"});
    // The run in between worked on a system without a file. Its quit replaced the recorded file
    // and view with empty values, so the older saved system is not brought back.
    QCOMPARE(third["before.lastSessionFile"], QString());
    QCOMPARE(third["before.lastSessionView"], QString());
    QCOMPARE(third["after.opened"], QStringLiteral("0"));
    QCOMPARE(third["after.path"], QString());
}


void TestTarnelSession::recoveryOfUnsavedWork()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QString system = _systemFile(home);
    const QString crash = _crashFolder(home);

    // Killed with unsaved changes: the quit that follows keeps the crash data.
    TST_SESSION_RUN(first, home, {"open=" + system + "|North", "started", "rename=plant", "edit", "kill", "quit"});
    // No crash.lock here, because "quit" releases the lock even though it keeps the rest after a
    // kill. A run that ends with "exit" leaves the lock file behind, as in
    // recoveryOfASavedSystem().
    QCOMPARE(s_tstSessionCrashFiles(crash), QStringLiteral("crash.json,plant.orvsystem"));

    TST_SESSION_RUN(second, home, {"behavior=continue", "started", "print=b", "viewLoaded", "print=c", "accept",
                                   "print=d", "save", "print=e", "quit"});
    QCOMPARE(second["b.report"], QStringLiteral("1"));
    QCOMPARE(second["b.reportFlag"], QStringLiteral("1"));
    QCOMPARE(second["b.reportFile"], QDir(crash).filePath(QStringLiteral("plant.orvsystem")));
    QCOMPARE(second["b.reportView"], QStringLiteral("North"));
    // The recovery is offered instead of the last session.
    QCOMPARE(second["c.continued"], QStringLiteral("0"));
    QCOMPARE(second["c.opened"], QStringLiteral("0"));

    QCOMPARE(second["d.report"], QStringLiteral("0"));
    QCOMPARE(second["d.name"], QStringLiteral("plant [Recovered]"));
    QCOMPARE(second["d.changes"], QStringLiteral("1"));
    QCOMPARE(second["d.path"], QString());
    // The two views of the file plus the one added by "edit", so the backup held the unsaved
    // change and not just the saved state.
    QCOMPARE(second["d.views"], QStringLiteral("3"));
    QCOMPARE(second["d.view"], QStringLiteral("North"));
    QCOMPARE(second["d.recent"], second["b.recent"]);
    // No file: Save asks where to write.
    QCOMPARE(second["e.dialogs"], QStringLiteral("1"));
    // The dialog was answered with an empty string, so the recovered system still has no file.
    QCOMPARE(second["e.path"], QString());

    // The quit removed the crash data: nothing is offered again.
    QCOMPARE(s_tstSessionCrashFiles(crash), QString());
    TST_SESSION_RUN(third, home, {"started", "print=f", "quit"});
    QCOMPARE(third["f.report"], QStringLiteral("0"));
}


void TestTarnelSession::recoveryAfterAPowerCutKeepsOneSuffix()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());

    // No kill relay at all: what the autosave left is found.
    TST_SESSION_RUN(first, home, {"started", "rename=plant [Recovered]", "edit", "waitCrashData", "exit"});
    QCOMPARE(first["crashData"], QStringLiteral("1"));

    TST_SESSION_RUN(second, home, {"started", "print=b", "accept", "print=d", "quit"});
    QCOMPARE(second["b.report"], QStringLiteral("1"));
    // The name already ended in " [Recovered]" when the run broke off; a second recovery must not
    // append it again.
    QCOMPARE(second["d.name"], QStringLiteral("plant [Recovered]"));
    QCOMPARE(second["d.changes"], QStringLiteral("1"));
    QCOMPARE(second["d.views"], QStringLiteral("2"));
}


void TestTarnelSession::recoveryOfASavedSystem()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QString system = _systemFile(home);

    TST_SESSION_RUN(first, home, {"open=" + system + "|North", "started", "waitCrashData", "kill", "exit"});
    // Without unsaved changes there is a token but no backup file. The token refers to the system
    // file itself, which is why accepting it below gives an unchanged document with its real path.
    QCOMPARE(s_tstSessionCrashFiles(_crashFolder(home)), QStringLiteral("crash.json,crash.lock"));

    // The lock of the ended run is free again.
    TST_SESSION_RUN(second, home, {"started", "print=b", "accept", "print=d", "quit"});
    QCOMPARE(second["b.owner"], QStringLiteral("1"));
    QCOMPARE(second["b.reportFlag"], QStringLiteral("0"));
    QCOMPARE(second["b.reportFile"], system);
    QCOMPARE(second["d.path"], system);
    QCOMPARE(second["d.changes"], QStringLiteral("0"));
    QCOMPARE(second["d.view"], QStringLiteral("North"));
    QCOMPARE(second["d.recent"], second["b.recent"]);
}


void TestTarnelSession::rejectedRecovery()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());

    TST_SESSION_RUN(first, home, {"started", "edit", "kill", "quit"});
    TST_SESSION_RUN(second, home, {"started", "print=b", "reject", "print=c", "quit"});
    QCOMPARE(second["b.report"], QStringLiteral("1"));
    QCOMPARE(second["c.report"], QStringLiteral("0"));
    // Rejecting deletes the token and the backup at once. The lock stays because this run is still
    // alive and owns the crash data.
    QCOMPARE(second["c.crashFiles"], QStringLiteral("crash.lock"));
    QCOMPARE(second["c.name"], QStringLiteral("new_system"));

    TST_SESSION_RUN(third, home, {"started", "print=d", "quit"});
    QCOMPARE(third["d.report"], QStringLiteral("0"));
}


void TestTarnelSession::recoveryAnsweredBeforeTheViewLoaded_data()
{
    // Holds a complete step, which the test puts in front of "started".
    QTest::addColumn<QString>("start"); // the step that sets what an ordinary start would open
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("changes");

    QTest::newRow("accepted, last session") << "behavior=continue" << "accept" << "plant [Recovered]" << "1";
    QTest::newRow("rejected, last session") << "behavior=continue" << "reject" << "new_system" << "0";
    QTest::newRow("accepted, first start") << "firstStart" << "accept" << "plant [Recovered]" << "1";
}


void TestTarnelSession::recoveryAnsweredBeforeTheViewLoaded()
{
    QFETCH(QString, start);
    QFETCH(QString, answer);
    QFETCH(QString, name);
    QFETCH(QString, changes);
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QString system = _systemFile(home);
    const QString example = QDir(home).filePath(QStringLiteral("Documents/Orvalink/systems/Example.orvsystem"));

    // The view of a loaded machine may come after the answer: it opens nothing over what was chosen.
    TST_SESSION_RUN(first, home, {"open=" + system + "|North", "started", "rename=plant", "edit", "kill", "quit"});
    // The answer comes before "viewLoaded" here, the reverse of recoveryOfUnsavedWork().
    TST_SESSION_RUN(second, home, {start, "started", answer, "print=b", "viewLoaded", "print=c", "quit"});
    QCOMPARE(second["b.name"], name);
    QCOMPARE(second["c.continued"], QStringLiteral("0"));
    // Compared with the count before the view loaded, not with a fixed number: only an additional
    // open would be wrong.
    QCOMPARE(second["c.opened"], second["b.opened"]);
    QCOMPARE(second["c.name"], name);
    QCOMPARE(second["c.changes"], changes);
    QVERIFY(!QFileInfo::exists(example));
}


void TestTarnelSession::normalQuitLeavesNoCrashData()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());

    TST_SESSION_RUN(first, home, {"started", "edit", "waitCrashData", "print=a", "quit"});
    QCOMPARE(first["crashData"], QStringLiteral("1"));
    QCOMPARE(first["a.crashFiles"], QStringLiteral("crash.json,crash.lock,new_system.orvsystem"));
    // Even the lock file is gone, unlike after the "kill" and "exit" runs of the other tests.
    QCOMPARE(s_tstSessionCrashFiles(_crashFolder(home)), QString());
}


void TestTarnelSession::unreadableBackupIsKept()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QString crash = _crashFolder(home);

    TST_SESSION_RUN(first, home, {"started", "rename=plant", "edit", "kill", "exit"});
    {
        QFile backup(QDir(crash).filePath(QStringLiteral("plant.orvsystem")));
        // Cuts the backup down to incomplete JSON, so the token still points to an existing file
        // that cannot be parsed.
        QVERIFY(backup.open(QIODevice::WriteOnly | QIODevice::Truncate));
        backup.write("{\"systemViews\": [");
    }
    // A kept copy of an earlier failure is not overwritten.
    const QDir systems(QDir(home).filePath(QStringLiteral("Documents/Orvalink/systems")));
    QVERIFY(systems.mkpath(QStringLiteral(".")));
    {
        QFile earlier(systems.filePath(QStringLiteral("plant [Recovered].orvsystem")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }

    TST_SESSION_RUN(second, home, {"started", "accept", "print=d", "quit"});
    // The plain name is taken by the earlier copy, so the next one gets "_1".
    const QString kept = systems.filePath(QStringLiteral("plant [Recovered]_1.orvsystem"));
    QFile keptFile(kept);
    QVERIFY(keptFile.open(QIODevice::ReadOnly));
    QCOMPARE(keptFile.readAll(), QByteArray("{\"systemViews\": ["));
    const QStringList popup = second["detailedPopup"].split(QLatin1Char('|'));
    QCOMPARE(popup.size(), 3);
    QCOMPARE(popup.at(0), kept);
    QVERIFY2(popup.at(2).contains(kept), qPrintable(popup.at(2)));
    // Nothing was recovered: the current system stays as it was.
    QCOMPARE(second["d.name"], QStringLiteral("new_system"));
    QCOMPARE(second["d.changes"], QStringLiteral("0"));
    QCOMPARE(s_tstSessionCrashFiles(crash), QString());
}


void TestTarnelSession::secondInstanceLeavesTheCrashDataAlone()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QString crash = _crashFolder(home);

    // Not started through _run(), which waits for the end: this child has to stay alive while the
    // second one runs.
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.setProcessEnvironment(_environment(home, {"started", "rename=plant", "edit", "waitCrashData", "hold",
                                                    "print=a", "quit"}));
    first.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(first.waitForStarted(TST_SESSION_TIMEOUT_MS));
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (!output.contains("holding=1") && clock.elapsed() < 120000 && first.state() == QProcess::Running) {
        first.waitForReadyRead(200);
        // Collected piece by piece, as the marker may arrive split over several reads.
        output += first.readAllStandardOutput();
    }
    QVERIFY2(output.contains("holding=1"), output.constData());
    // Pairs each name with its content, so an added, removed or rewritten file shows up in one
    // comparison.
    const auto snapshot = [&crash]() {
        QStringList content;
        for (const QString& name : QDir(crash).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            QFile file(QDir(crash).filePath(name));
            content.append(name + QLatin1Char(':')
                           + QString::fromUtf8(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()));
        }
        return content;
    };
    const QStringList before = snapshot();
    QCOMPARE(before.size(), 3);

    // Waits beyond the save delay after an edit and a kill, so that both ways of writing crash
    // data had their chance.
    TST_SESSION_RUN(second, home, {"started", "print=b", "edit", "kill",
                                   "wait=" + QString::number(Tarnel::CRASH_DATA_SAVE_DELAY_MS + 1000), "quit"});
    QCOMPARE(second["b.owner"], QStringLiteral("0"));
    QCOMPARE(second["b.report"], QStringLiteral("0"));
    QVERIFY2(second.errors.contains(QStringLiteral("Crash data is kept by another running instance")),
             qPrintable(second.errors));
    QCOMPARE(snapshot(), before);

    // Ends the "hold" step; the first instance then quits normally and removes its own files.
    first.write("\n");
    first.closeWriteChannel();
    QVERIFY(first.waitForFinished(TST_SESSION_TIMEOUT_MS));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(s_tstSessionCrashFiles(crash), QString());
}


int main(int argc, char** argv)
{
    TarnelApplication application(argc, argv);
    s_tstSessionSetNames();
    // Set only by _environment(), so it separates a child from the test run. The application names
    // are set before either branch uses the settings or the crash folder.
    const QString steps = qEnvironmentVariable("TST_SESSION_STEPS");
    if (!steps.isEmpty())
        return s_tstSessionRunSteps(steps);
    TestTarnelSession test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

void TestTarnelSession::firstStartOpensTheExample()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QDir systems(QDir(home).filePath(QStringLiteral("Documents/Orvalink/systems")));
    const QString example = systems.filePath(QStringLiteral("Example.orvsystem"));
    QFile resource(Tarnel::EXAMPLE_SYSTEM_RESOURCE);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray shipped = resource.readAll();

    // Copied into the "systems" folder and opened from there as a saved file, instead of the last session.
    TST_SESSION_RUN(first, home, {"firstStart", "behavior=continue", "started", "viewLoaded", "print=a", "quit"});
    // (Unchanged and without a message only with the program's plug-ins: the end-to-end test checks that.)
    QCOMPARE(first["a.path"], example);
    QCOMPARE(first["a.views"], QStringLiteral("2"));
    QCOMPARE(first["a.opened"], QStringLiteral("1"));
    QCOMPARE(first["a.continued"], QStringLiteral("0"));
    QCOMPARE(first["a.recent"], example);
    QFile copy(example);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), shipped);
    // Files copied out of Qt resources are read-only by default, and the user must be able to save
    // the example.
    QVERIFY(copy.permissions().testFlag(QFile::WriteOwner));
    copy.close();

    // Later starts follow the start behaviour.
    TST_SESSION_RUN(second, home, {"behavior=continue", "started", "viewLoaded", "print=b", "quit"});
    QCOMPARE(second["b.continued"], QStringLiteral("1"));
    QCOMPARE(second["b.path"], example);
    TST_SESSION_RUN(third, home, {"behavior=empty", "started", "viewLoaded", "wait=300", "print=c", "quit"});
    QCOMPARE(third["c.opened"], QStringLiteral("0"));
    QCOMPARE(third["c.path"], QString());

    // A file of that name is the user's: opened, never overwritten.
    const QString otherHome = _newHome();
    QVERIFY(!otherHome.isEmpty());
    const QDir otherSystems(QDir(otherHome).filePath(QStringLiteral("Documents/Orvalink/systems")));
    QVERIFY(otherSystems.mkpath(QStringLiteral(".")));
    const QString own = otherSystems.filePath(QStringLiteral("Example.orvsystem"));
    QVERIFY(QFile::copy(_systemFile(otherHome), own));
    TST_SESSION_RUN(fourth, otherHome, {"firstStart", "started", "viewLoaded", "print=d", "quit"});
    QCOMPARE(fourth["d.path"], own);
    QCOMPARE(fourth["d.views"], QStringLiteral("2"));
    QCOMPARE(fourth["d.view"], QStringLiteral("South"));
    QFile ownFile(own);
    QVERIFY(ownFile.open(QIODevice::ReadOnly));
    // The example has two views as well, so the view count alone would not show an overwritten
    // file; the bytes do.
    QCOMPARE(ownFile.readAll(), TST_SESSION_SYSTEM);
}


void TestTarnelSession::firstStartGivesWayToNamedFilesAndRecovery()
{
    const QString home = _newHome();
    QVERIFY(!home.isEmpty());
    const QString system = _systemFile(home);
    const QString example = QDir(home).filePath(QStringLiteral("Documents/Orvalink/systems/Example.orvsystem"));

    // A named file is opened instead.
    TST_SESSION_RUN(named, home, {"firstStart", "request=" + system, "started", "viewLoaded", "print=a", "quit"});
    QCOMPARE(named["openFileRequest"], QStringLiteral("%1|1|").arg(system));
    // The child only prints the request, so nothing is opened; neither is the example.
    QCOMPARE(named["a.opened"], QStringLiteral("0"));
    QVERIFY(!QFileInfo::exists(example));

    // Pending crash data: the recovery is offered, the example waits.
    TST_SESSION_RUN(killed, home, {"open=" + system + "|North", "started", "edit", "kill", "quit"});
    // The recovery is left unanswered, and the example must not appear while it is pending.
    TST_SESSION_RUN(recovery, home, {"firstStart", "started", "viewLoaded", "wait=300", "print=b", "quit"});
    QCOMPARE(recovery["b.report"], QStringLiteral("1"));
    QCOMPARE(recovery["b.opened"], QStringLiteral("0"));
    QVERIFY(!QFileInfo::exists(example));
}

#include "tst_tarnel_session.moc"
