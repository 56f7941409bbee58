// The main window with its real QML, loaded in-process into an engine prepared as the
// program prepares it, and driven from inside: objects found by objectName, the
// controller's signals and file dialogs (answered through its dialog seam), synthetic
// keys and clicks. Runs that need another start of the window (crash data before the
// start pause, a content that fails to load) are child processes of the test, the same
// executable run in one of its modes.

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QEventLoop>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>

#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/crashtoken.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/tarnelframework.h>
#include <TarnelFramework/undoredo/undoredo.h>
#include <ZqQuick/misc/zqqmlhotreloader.h>
#include <ZqQuick/misc/zqsnapshothelper.h>

#include "global/applicationrestarter.h"
#include "global/tarnel.h"
#include "global/tarnelapplication.h"
#include "global/tarnelpreferences.h"
#include "global/tarnelupdater.h"
#include "appwindowobjects.h"
#include "programwindowload.h"
#include "systemfilegenerator.h"

namespace {

// Upper bound for waits that depend on loading, opening or saving. The wait helpers return as soon
// as their condition holds, so only a failing run spends the whole 30 s. Plain QTRY_ macros keep
// Qt Test's own shorter default, and the large file in busyOverlayCoversTheWindow has a longer
// limit of its own.
constexpr int TST_MAINWINDOW_TIMEOUT_MS = 30000;
// The content used by the in-process window and by the "crash" child. The "broken" child puts a
// local file in its place.
const QUrl TST_MAINWINDOW_CONTENT_URL(QStringLiteral("qrc:/qml/Main/Content.qml"));

// Counts the receivers of a signal of any object (QObject::receivers is protected).
struct MainWindowReceivers : QObject
{
    static int count(const QObject* object, const char* signal)
    {
        // Naming the protected member through this derived struct is what makes it accessible
        // here. Its type is still that of a QObject member, since QObject declares it, so it can
        // be applied to an object that is no MainWindowReceivers. The signal has to be given as a
        // SIGNAL() string.
        return (object->*(&MainWindowReceivers::receivers))(signal);
    }
};

QQuickWindow* s_mainWindowOf(QQmlApplicationEngine* engine)
{
    // Null when the load made no root object, or when the first root is not a window. Callers
    // check for it: the child mode returns 3, initTestCase fails. The engine keeps the ownership
    // of the window.
    return engine->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine->rootObjects().constFirst());
}

// Runs events for @p ms.
void s_mainWindowSettle(int ms)
{
    QElapsedTimer clock;
    clock.start();
    // The body runs before the clock is looked at, so even a zero duration gives one pass of event
    // handling.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Outside a running event loop processEvents leaves deleteLater() requests pending. They
        // are delivered by hand, so that objects dropped by the QML are gone when the settling
        // ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (clock.elapsed() < ms);
}

// Runs events until @p condition holds or the time runs out; whether it holds.
bool s_mainWindowWaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the first pass, so one that already holds returns without
    // running any event. It is called again and again and should be cheap and free of side
    // effects.
    while (!condition() && clock.elapsed() < TST_MAINWINDOW_TIMEOUT_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Asked once more after the loop, so a condition that came true in the very last pass still
    // counts as met.
    return condition();
}

// Child modes: one start of the window, the checks printed as "key=value" lines.
int s_mainWindowRunChild(const QString& mode)
{
    // The exit code tells the parent how far the run came: 0 is a full run, 2 the broken file
    // could not be written, 3 no window, 4 the pause never ended, 5 the recovery popup did not
    // open, 6 the error text did not appear, 7 no quit followed Exit.
    QTextStream out(stdout);
    // One value has to stay on one line, because _runChild splits the output at line breaks. A
    // real line break is therefore written as a backslash and an "n", which is the form the
    // expected texts of the parent use. Booleans come out as "true" or "false".
    const auto print = [&out](const QString& key, const QVariant& value) {
        out << key << '=' << value.toString().replace(QLatin1Char('\n'), QStringLiteral("\\n")) << '\n';
        // Flushed per line, so what was printed still reaches the parent if the child is killed
        // later.
        out.flush();
    };
    Tarnel& tarnel = Tarnel::instance();
    QUrl contentUrl = TST_MAINWINDOW_CONTENT_URL;
    // Declared before the engine and so destroyed after it: the broken content file exists for as
    // long as the engine may read it.
    QTemporaryDir dir;
    if (mode == QLatin1String("crash")) {
        // The report the controller reads from the crash data of a run that crashed.
        auto* report = new CrashToken::CrashReport;
        // Only a path is given, no file is written there. The child tests the question and the
        // signal that answers it. The report is set before the window is loaded, so it is there
        // from the start.
        report->setfilePath(dir.filePath(QStringLiteral("lost.orvsystem")));
        tarnel.setcrashReport(report);
    } else if (mode == QLatin1String("broken")) {
        QFile broken(dir.filePath(QStringLiteral("Content.qml")));
        if (!broken.open(QIODevice::WriteOnly))
            return 2;
        // The binding of width has no expression, which is a syntax error, so this content can
        // never become an item.
        broken.write("import QtQuick\nItem {\n    width: \n");
        broken.close();
        contentUrl = QUrl::fromLocalFile(broken.fileName());
    }
    // Both spies exist before the window is loaded, so an answer given at any moment of the start
    // would be counted.
    QSignalSpy accepted(&tarnel, &Tarnel::crashReportAccepted);
    QSignalSpy rejected(&tarnel, &Tarnel::crashReportRejected);
    std::unique_ptr<QQmlApplicationEngine> engine = loadProgramWindow(contentUrl);
    QQuickWindow* window = s_mainWindowOf(engine.get());
    if (window == nullptr)
        return 3;
    QObject* loader = AppWindowObjects::find(window, QStringLiteral("contentLoader"));
    QObject* popup = AppWindowObjects::find(window, QStringLiteral("crashRecoveryPopup"));
    QSignalSpy quit(engine.get(), &QQmlEngine::quit);

    // The controller gets its window when the start pause ends, so this is the moment the two
    // lines after it describe. Both must be printed before any more events run: another pass could
    // already let the content load.
    if (!s_mainWindowWaitFor([&tarnel]() { return tarnel.mainWindow() != nullptr; }))
        return 4;
    // Right after the pause, before the content has loaded.
    print(QStringLiteral("popupOpenAfterPause"), popup->property("opened").toBool() || popup->property("visible").toBool());
    // Status 1 is Loader.Ready. An idle loader (0), a loading one (2) and a failed one (3) are all
    // printed as "false".
    print(QStringLiteral("contentReadyAfterPause"), loader->property("status").toInt() == 1);
    if (mode == QLatin1String("crash")) {
        print(QStringLiteral("popupText"), popup->property("text"));
        const QString answer = qEnvironmentVariable("TST_MAINWINDOW_ANSWER");
        // "YES" picks the second button, any other answer the first one, which is NO.
        auto* button = qobject_cast<QQuickItem*>(
            AppWindowObjects::find(popup, answer == QLatin1String("YES") ? QStringLiteral("secondButton") : QStringLiteral("firstButton")));
        // The popup may be visible while it is still fading in. It is answered only when "opened"
        // says that the transition is over.
        if (!s_mainWindowWaitFor([popup]() { return popup->property("opened").toBool(); }))
            return 5;
        // The button's signal is raised directly, without a mouse event, so neither the focus nor
        // the place of the child's window matters.
        QMetaObject::invokeMethod(button, "clicked");
        // The result of this wait is not looked at here: a popup that stays open shows up in the
        // "popupVisibleAfterAnswer" line and fails the parent's comparison.
        s_mainWindowWaitFor([popup]() { return !popup->property("visible").toBool(); });
        print(QStringLiteral("accepted"), accepted.count());
        print(QStringLiteral("rejected"), rejected.count());
        print(QStringLiteral("popupVisibleAfterAnswer"), popup->property("visible").toBool());
    } else if (mode == QLatin1String("broken")) {
        QObject* errorText = AppWindowObjects::find(window, QStringLiteral("fatalErrorText"));
        QObject* loadingScreen = AppWindowObjects::find(window, QStringLiteral("loadingScreen"));
        if (!s_mainWindowWaitFor([errorText]() { return errorText->property("visible").toBool(); }))
            return 6;
        print(QStringLiteral("errorText"), errorText->property("text"));
        // Printed as "#rrggbb", so the parent can compare it as plain text.
        print(QStringLiteral("errorColor"), errorText->property("color").value<QColor>().name());
        print(QStringLiteral("loadingScreenVisible"), loadingScreen->property("visible"));
        // Exit in the File menu still quits.
        QObject* exitAction = AppWindowObjects::find(window, QStringLiteral("exitAction"));
        QMetaObject::invokeMethod(exitAction, "trigger");
        // No event loop of the application runs in the child, so the engine's signal is counted
        // instead of waiting for the process to end by itself.
        if (!s_mainWindowWaitFor([&quit]() { return quit.count() > 0; }))
            return 7;
        print(QStringLiteral("quit"), quit.count());
    }
    return 0;
}

} // namespace

// The cases share one window and one controller and run in the order of their declaration.
// startSequence has to come first: it checks the state before the pause has ended, then waits for
// the content that later cases reach through _content(). A case that changes the system, the
// dialog answer or a preference puts it back, or the next one sets its own. The last two cases use
// child processes, as a start can be seen only once per process.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void startSequence();
    void menusHoldTheirEntries_data();
    void menusHoldTheirEntries();
    void addressesComeFromTheSettings();
    void recentFilesFollowTheList();
    void copyLeavesSelectedTextToTheTextField();
    void closeAsksAboutUnsavedChanges_data();
    void closeAsksAboutUnsavedChanges();
    void everyReplacementGoesThroughThePrompt_data();
    void everyReplacementGoesThroughThePrompt();
    void busyOverlayCoversTheWindow();
    void errorDialogsShowWhatTheControllerSaid();
    void conversionResultsAreShown_data();
    void conversionResultsAreShown();
    void snapshotSizeAndName_data();
    void snapshotSizeAndName();
    void snapshotToFileAndClipboard();
    void fullscreenTogglesBack();
    void windowDialogs();
    void updatePopups();
    void aboutAndAcknowledgements();
    void crashRecoveryOpensRightAfterThePause_data();
    void crashRecoveryOpensRightAfterThePause();
    void brokenContentShowsTheErrorText();

private:
    QObject* _find(const QString& name) const { return AppWindowObjects::find(_window, name); }
    // Null until the loader has made its item. Popups that belong to the content are read as
    // properties of this object, those of the window itself are found with _find.
    QObject* _content() const { return QQmlProperty::read(_window, QStringLiteral("contentLoader.item")).value<QObject*>(); }
    /// The entries of a menu: their texts, "-" for a separator.
    QStringList _menuEntries(QObject* menu) const;
    // The index counts separators too. Null if the menu has no such item.
    QQuickItem* _menuItem(QObject* menu, int index) const;
    /// Gives the current system unsaved changes (or none).
    void _setChanged(bool changed);
    /// Clicks @p name's button of @p popup (found by objectName) once the popup is open.
    void _answer(QObject* popup, const QString& buttonName);
    /// Runs a child mode of the test; its "key=value" lines.
    QHash<QString, QString> _runChild(const QString& mode, const QString& answer = QString());
    QString _writeSystem(const QString& name, int instanceCount);
    /// Replaces the current system by a new one and waits until it is installed.
    void _createNewSystem();
    /// What the program's quit does (its event loop is the test's): the quit event, refused by the window.
    void _requestQuit();

    // Holds the generated systems, and is removed with its files when the test object goes.
    QTemporaryDir _dir;
    std::unique_ptr<QQmlApplicationEngine> _engine;
    // The engine owns the window. The guarded pointer becomes null when the engine is reset in
    // cleanupTestCase.
    QPointer<QQuickWindow> _window;
    // Made before the window is loaded, so that startSequence can prove that the signal came
    // exactly once, and not before the pause ended.
    std::unique_ptr<QSignalSpy> _viewLoaded;
    std::unique_ptr<QSignalSpy> _quit;
    // What the next file dialog returns. An empty text stands for a dialog the user cancelled, so
    // cases clear it once their dialog has been answered.
    QString _dialogAnswer;
    // Counts the dialogs, whatever their kind. closeAsksAboutUnsavedChanges uses it to tell that
    // only "save" asks for a file.
    int _dialogCalls = 0;
};


void TestMainWindow::initTestCase()
{
    QVERIFY(_dir.isValid());
    // The network device and the settings are set before the window is loaded, so that its QML
    // finds them from its first evaluation on.
    NetworkConfiguration::instance().setcurrentNetworkDevice(QStringLiteral("lo"));
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);
    // The documentation's address is set, the release notes' is not.
    TarnelSettings::instance().setValue(QStringLiteral("documentationUrl"), QStringLiteral("https://docs.invalid/tarnel"));
    TarnelSettings::instance().remove(QStringLiteral("releaseNotesUrl"));
    // Each file dialog is answered here without being shown, whatever its kind, title, folder or
    // filter. A modal dialog would otherwise stop the test.
    Tarnel::setFileDialogHandler([this](Tarnel::FileDialogKind, const QString&, const QString&, const QString&) {
        ++_dialogCalls;
        return _dialogAnswer;
    });
    Tarnel& tarnel = Tarnel::instance();
    _viewLoaded = std::make_unique<QSignalSpy>(&tarnel, &Tarnel::applicationViewLoaded);
    _engine = loadProgramWindow(TST_MAINWINDOW_CONTENT_URL);
    _window = s_mainWindowOf(_engine.get());
    QVERIFY(_window);
    _quit = std::make_unique<QSignalSpy>(_engine.get(), &QQmlEngine::quit);
}


void TestMainWindow::cleanupTestCase()
{
    // The handler captured this test object, so it is removed before the object goes out of scope
    // in main.
    Tarnel::setFileDialogHandler(nullptr);
    // The window and its QML are destroyed while the application object still exists. Left to the
    // destructor, this would come only after the test run had ended.
    _engine.reset();
}


QStringList TestMainWindow::_menuEntries(QObject* menu) const
{
    return AppWindowObjects::menuEntries(menu);
}


QQuickItem* TestMainWindow::_menuItem(QObject* menu, int index) const
{
    QQuickItem* item = nullptr;
    // Called by name, because the menu is known here only as a QObject. The item stays null if the
    // call fails or the index is out of range, and callers that depend on it check it.
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}


void TestMainWindow::_setChanged(bool changed)
{
    // The handler keeps two flags. The first marks changes that undo cannot take back, the second
    // is the one read back below. Both are set, so that the system looks changed without any real
    // edit in its undo history.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(changed);
    SystemDocumentHandler::instance().sethasChanges(changed);
    QCOMPARE(SystemDocumentHandler::instance().hasChanges(), changed);
}


void TestMainWindow::_answer(QObject* popup, const QString& buttonName)
{
    // A failed check in a helper marks the case as failed but returns only from the helper. The
    // calling case goes on with its next line.
    QVERIFY(popup);
    // "opened" turns true when the opening transition has ended, so the button is at its final
    // place when its centre is computed.
    QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), TST_MAINWINDOW_TIMEOUT_MS);
    auto* button = qobject_cast<QQuickItem*>(AppWindowObjects::find(popup, buttonName));
    QVERIFY2(button, qPrintable(buttonName));
    // QTest::mouseClick takes window coordinates, which are the scene coordinates of a
    // QQuickWindow. The button's own centre, say (40, 15) in an 80 x 30 button, must therefore be
    // mapped first.
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    // Under heavy load a click on an opened prompt has been seen to go unanswered: a click
    // that leaves the prompt open is tried again (any answer closes it).
    for (int attempt = 0; attempt < 3; ++attempt) {
        QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        // Returns as soon as the popup starts to close. The loop can take 9 s at most, three
        // clicks with 3 s each.
        if (QTest::qWaitFor([popup]() { return !popup->property("opened").toBool(); }, 3000))
            return;
    }
}


QHash<QString, QString> TestMainWindow::_runChild(const QString& mode, const QString& answer)
{
    // The child shares this test's X display. What an earlier case left on the clipboard or
    // the selection would be this process's to hand over, and each read of it by the child
    // (the content's paste bindings read it while they are made) waits for the answer, up to
    // the X selection time-out of 5 s: the owner lets go, and keeps answering while the child runs.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    // Only platforms such as X11 have a separate selection. Elsewhere there is nothing to release.
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    QProcess child;
    // The child starts from a copy of this process's environment, so it gets the same display and
    // Qt settings. The two added variables are what main and the child mode read.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TST_MAINWINDOW_MODE"), mode);
    environment.insert(QStringLiteral("TST_MAINWINDOW_ANSWER"), answer);
    child.setProcessEnvironment(environment);
    // Warnings and errors of the child appear in the output of this test, while its standard
    // output stays in the pipe for the "key=value" lines.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {});
    // qWaitFor runs this process's events while it waits, which a plain waitForFinished would not
    // do. After two minutes the child is killed, and the missing lines or the exit code then fail
    // the case.
    if (!QTest::qWaitFor([&child]() { return child.state() == QProcess::NotRunning; }, 120000))
        child.kill();
    // Returns at once if the child has already ended. After a kill it waits until the process is
    // really gone, so that the output and the exit code are final.
    child.waitForFinished(5000);
    QHash<QString, QString> values;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Only the first "=" separates. The line popupText=<font face="..."> gives the key
        // "popupText" and keeps the later "=" in its value. Lines without "=" or with nothing
        // before it are skipped.
        const qsizetype equal = line.indexOf(QLatin1Char('='));
        if (equal > 0)
            values.insert(line.left(equal), line.mid(equal + 1));
    }
    // Added after the printed lines, so the real exit code wins over a printed key of the same
    // name.
    values.insert(QStringLiteral("exitCode"), QString::number(child.exitCode()));
    return values;
}


QString TestMainWindow::_writeSystem(const QString& name, int instanceCount)
{
    const QString path = _dir.filePath(name);
    // An existing file of that name is overwritten, so a case may ask for the same name in each of
    // its rows. The file is closed when the function returns, before the caller opens the path.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QJsonDocument(SystemFileGenerator::generate(instanceCount, 7)).toJson(QJsonDocument::Compact));
    return path;
}


void TestMainWindow::_createNewSystem()
{
    Tarnel& tarnel = Tarnel::instance();
    // The spy must exist before the signal is emitted, since the controller may react within the
    // emission.
    QSignalSpy opened(&tarnel, &Tarnel::systemDocumentOpened);
    Q_EMIT tarnel.createNewSystem();
    // Both conditions are needed: the count shows that a document was opened after this call, the
    // busy flag that the controller has finished with it.
    QTRY_VERIFY_WITH_TIMEOUT(opened.count() > 0 && !tarnel.isBusy(), TST_MAINWINDOW_TIMEOUT_MS);
    // A new system has no file yet. closeAsksAboutUnsavedChanges depends on this: its "save" has
    // to ask for a path.
    QVERIFY(tarnel.currentSystemFilePath().isEmpty());
}


void TestMainWindow::_requestQuit()
{
    QSignalSpy refused(qobject_cast<TarnelApplication*>(QCoreApplication::instance()), &TarnelApplication::quitRefused);
    QEvent quit(QEvent::Quit);
    // sendEvent delivers the event before it returns, so the refusal can be counted on the next
    // line without waiting. The helper fits only where a refusal is expected, that is with unsaved
    // changes.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    QCOMPARE(refused.count(), 1);
}


void TestMainWindow::startSequence()
{
    Tarnel& tarnel = Tarnel::instance();
    QObject* loader = _find(QStringLiteral("contentLoader"));
    QVERIFY(loader);
    // Before the pause ends: no window for the controller, nothing loading.
    QCOMPARE(tarnel.mainWindow(), nullptr);
    // An empty source means that the loader has not been given its content yet. This holds only
    // while no events have run long enough for the pause to end, so nothing that waits may be put
    // before these checks.
    QCOMPARE(loader->property("source").toUrl(), QUrl());
    QCOMPARE(_viewLoaded->count(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(tarnel.mainWindow(), _window.data(), TST_MAINWINDOW_TIMEOUT_MS);
    // The loader takes its address from the hot reloader, not from a fixed one, so the comparison
    // is with the reloader's current url.
    QCOMPARE(loader->property("source").toUrl(), ZqQmlHotReloader::instance().url());
    QTRY_VERIFY_WITH_TIMEOUT(_content() != nullptr, TST_MAINWINDOW_TIMEOUT_MS);
    QObject* loadingScreen = _find(QStringLiteral("loadingScreen"));
    QTRY_VERIFY_WITH_TIMEOUT(!loadingScreen->property("visible").toBool(), TST_MAINWINDOW_TIMEOUT_MS);
    QTRY_COMPARE_WITH_TIMEOUT(loader->property("opacity").toDouble(), 1.0, TST_MAINWINDOW_TIMEOUT_MS);
    QVERIFY(tarnel.loadingScreenIsHidden());
    // Leaves time for a second, unwanted emission. Without it the count of 1 would only show that
    // the first one had come.
    s_mainWindowSettle(300);
    QCOMPARE(_viewLoaded->count(), 1);

    // Name and version come from what main sets on the application: "Orvalink Tarnel" and
    // "4.1.0-233". The loading screen shows only the first two numbers of the version.
    QCOMPARE(_window->title(), QStringLiteral("Orvalink Tarnel - v4.1.0-233"));
    QCOMPARE(AppWindowObjects::find(loadingScreen, QStringLiteral("loadingScreenVersion"))->property("text").toString(),
             QStringLiteral("Version 4.1"));
    QObject* updateButton = AppWindowObjects::find(loadingScreen, QStringLiteral("loadingScreenUpdateButton"));
    // Whether updates exist is not fixed by the test, so the button is compared with the updater's
    // own state.
    QCOMPARE(updateButton->property("visible").toBool(), TarnelUpdater::instance().hasUpdates());
    QCOMPARE(_window->rendererInterface()->graphicsApi(), QSGRendererInterface::OpenGL);
}


void TestMainWindow::menusHoldTheirEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("entries");

    // A single "&" marks the shortcut letter and "&&" a literal ampersand. A submenu appears in
    // its parent as its title, as "Recent files" does. The position of that entry, 4 counted from
    // 0, is also used by recentFilesFollowTheList, so an entry added above it changes both places.
    QTest::newRow("file") << "fileMenu" << "&File"
                          << QStringList{"&New system", "Open a system...", "Open a Tarnel v3 platform...",
                                         "Open a SysML v2 model...", "Recent files", "-", "Save", "Save As...", "-",
                                         "Import a system...", "Import an agent definition...",
                                         "Import a SysML v2 model...", "-", "Export", "-", "Take a snapshot",
                                         "Copy snapshot to clipboard", "-", "Convert logs to V&&V script",
                                         "Convert logs to record csv file...", "-", "E&xit"};
    QTest::newRow("edit") << "editMenu" << "&Edit"
                          << QStringList{"&Undo", "&Redo", "-", "Cu&t", "Copy", "Paste", "-", "Preferences..."};
    QTest::newRow("view") << "viewMenu" << "View"
                          << QStringList{"Zoom In", "Zoom out", "Fit all in view", "Scale to 100%", "-", "Show links",
                                         "-", "Toggle fullscreen"};
    QTest::newRow("help") << "helpMenu" << "&Help"
                          << QStringList{"&About Orvalink Tarnel", "Third Party Notices", "-", "Check for updates", "-",
                                         "Getting started", "Online documentation...", "-", "Report bug..."};
    QTest::newRow("logs") << "logsConversionMenu" << "Convert logs to V&&V script"
                          << QStringList{"x1.0 (real speed)", "x2.0", "x3.0", "x4.0", "x5.0", "x10.0", "-",
                                         "Without timers"};
}


void TestMainWindow::menusHoldTheirEntries()
{
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, entries);
    QObject* menuBar = _find(QStringLiteral("menuBar"));
    QVERIFY(menuBar);
    // The four menus in order; only a Debug build has its "Debug" menu before "&Help".
    QStringList titles;
    // Reads the menu bar's list property by name. If there were no such list, the count would be 0
    // and the comparison of the titles would fail.
    QQmlListReference menus(menuBar, "menus");
    for (qsizetype i = 0; i < menus.count(); ++i)
        titles.append(menus.at(i)->property("title").toString());
#ifdef QT_DEBUG
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "View", "Debug", "&Help"}));
#else
    QCOMPARE(titles, (QStringList{"&File", "&Edit", "View", "&Help"}));
#endif

    QObject* target = _find(menu);
    QVERIFY(target);
    QCOMPARE(target->property("title").toString(), title);
    QCOMPARE(_menuEntries(target), entries);
}


void TestMainWindow::addressesComeFromTheSettings()
{
    // A set address enables its entry; one left empty keeps its link hidden.
    QCOMPARE(_window->property("documentationUrl").toString(), QStringLiteral("https://docs.invalid/tarnel"));
    QVERIFY(_find(QStringLiteral("onlineDocumentationAction"))->property("enabled").toBool());
    QCOMPARE(_window->property("releaseNotesUrl").toString(), QString());
}


void TestMainWindow::recentFilesFollowTheList()
{
    Tarnel& tarnel = Tarnel::instance();
    QObject* fileMenu = _find(QStringLiteral("fileMenu"));
    QObject* recentMenu = _find(QStringLiteral("recentFilesMenu"));
    // Item 4 of the File menu is "Recent files": New, Open, Tarnel v3 and SysML v2 are 0 to 3. The
    // submenu's entry is needed here, because it is the item that is disabled when the list is
    // empty.
    QQuickItem* recentEntry = _menuItem(fileMenu, 4);
    QVERIFY(recentEntry);
    // The controller's signals are emitted from outside, the way the QML asks it for something.
    // The outcome is then waited for, as it need not be there when the emission returns.
    Q_EMIT tarnel.clearRecentFiles();
    QTRY_VERIFY_WITH_TIMEOUT(tarnel.recentFiles().isEmpty(), TST_MAINWINDOW_TIMEOUT_MS);
    QTRY_VERIFY(!recentEntry->isEnabled());
    QCOMPARE(_menuEntries(recentMenu), (QStringList{"-", "Clear recent files"}));

    const QString first = _writeSystem(QStringLiteral("first.orvsystem"), 2);
    const QString second = _writeSystem(QStringLiteral("second.orvsystem"), 2);
    for (const QString& path : {first, second}) {
        Q_EMIT tarnel.openFile(path, true);
        QTRY_COMPARE_WITH_TIMEOUT(tarnel.currentSystemFilePath(), path, TST_MAINWINDOW_TIMEOUT_MS);
        QTRY_VERIFY_WITH_TIMEOUT(!tarnel.isBusy(), TST_MAINWINDOW_TIMEOUT_MS);
    }
    QTRY_VERIFY(recentEntry->isEnabled());
    const QStringList entries = _menuEntries(recentMenu);
    // Two files, the separator and "Clear recent files". The check does not fix which of the two
    // files comes first.
    QCOMPARE(entries.size(), 4);
    QVERIFY(entries.contains(QStringLiteral("first.orvsystem")));
    QCOMPARE(entries.mid(2), (QStringList{"-", "Clear recent files"}));
    QVERIFY(_find(QStringLiteral("clearRecentFilesAction"))->property("enabled").toBool());

    // The entry of the first file opens it again, once the prompt has been answered.
    _setChanged(true);
    // The entry is found by its text, so the case does not depend on the order of the list. The
    // second file is the current one at this point, which makes opening the first one visible.
    QQuickItem* firstEntry = _menuItem(recentMenu, static_cast<int>(entries.indexOf(QStringLiteral("first.orvsystem"))));
    QMetaObject::invokeMethod(firstEntry, "triggered");
    QObject* prompt = _find(QStringLiteral("windowSaveChangesPopup"));
    _answer(prompt, QStringLiteral("discardButton"));
    QTRY_COMPARE_WITH_TIMEOUT(tarnel.currentSystemFilePath(), first, TST_MAINWINDOW_TIMEOUT_MS);
    QTRY_VERIFY_WITH_TIMEOUT(!tarnel.isBusy(), TST_MAINWINDOW_TIMEOUT_MS);
    // The discarded changes must not stick to the system that was opened in their place.
    QVERIFY(!SystemDocumentHandler::instance().hasChanges());
}


void TestMainWindow::copyLeavesSelectedTextToTheTextField()
{
    QObject* copyAction = _find(QStringLiteral("copyAction"));
    QCOMPARE(copyAction->property("enabled").toBool(), SystemViewManager::instance().canCopy());

    // A text field with selected text takes the focus: the menu's copy steps aside.
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nTextInput { width: 200; height: 20; text: \"selected words\" }", QUrl());
    std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem*>(component.create()));
    QVERIFY2(field, qPrintable(component.errorString()));
    // Without a parent item in this window the field would belong to no scene and could not get
    // the active focus.
    field->setParentItem(_window->contentItem());
    // An item has active focus only in an active window, so the window is activated and waited for
    // before the field asks for the focus.
    _window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(_window));
    field->forceActiveFocus();
    QTRY_VERIFY(field->hasActiveFocus());
    QMetaObject::invokeMethod(field.get(), "selectAll");
    QTRY_VERIFY(_window->property("_focusedTextItemHasSelection").toBool());
    QVERIFY(!copyAction->property("enabled").toBool());

    // Without a selection the menu's copy follows the system view again.
    QMetaObject::invokeMethod(field.get(), "deselect");
    QTRY_VERIFY(!_window->property("_focusedTextItemHasSelection").toBool());
    QTRY_COMPARE(copyAction->property("enabled").toBool(), SystemViewManager::instance().canCopy());
    // Taken away here, so that no focused text field is left in the window for the next cases.
    field.reset();
}


void TestMainWindow::closeAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("quits");

    // The last column is the number of quits the engine asks for. Saving gives 0, because the file
    // dialog is cancelled and so nothing is saved. An empty answer marks the row in which no
    // prompt is expected.
    QTest::newRow("save, file dialog cancelled") << true << "saveButton" << 0;
    QTest::newRow("do not save") << true << "discardButton" << 1;
    QTest::newRow("cancel") << true << "cancelButton" << 0;
    QTest::newRow("no changes") << false << "" << 1;
}


void TestMainWindow::closeAsksAboutUnsavedChanges()
{
    QFETCH(bool, changed);
    QFETCH(QString, answer);
    QFETCH(int, quits);
    Tarnel& tarnel = Tarnel::instance();
    // A system never saved: saving asks for a file, which the test refuses.
    _createNewSystem();
    _setChanged(changed);
    _dialogAnswer.clear();
    _dialogCalls = 0;
    _quit->clear();
    QSignalSpy saved(&tarnel, &Tarnel::systemSaved);
    // Counted before the window is asked to close. The prompt may connect to these three signals
    // while it waits for a save, and the same counts afterwards show that those connections are
    // gone.
    const int cancelReceivers = MainWindowReceivers::count(&tarnel, SIGNAL(saveCanceled()));
    const int savedReceivers = MainWindowReceivers::count(&tarnel, SIGNAL(systemSaved()));
    const int errorReceivers = MainWindowReceivers::count(&tarnel, SIGNAL(saveFileError(QString,QString)));
    QObject* prompt = _find(QStringLiteral("windowSaveChangesPopup"));

    // The window's close request is what a click on its close button causes. With unsaved changes
    // it must lead to the prompt instead of a quit.
    _window->close();
    if (!answer.isEmpty()) {
        QCOMPARE(prompt->property("text").toString(),
                 QStringLiteral("Do you want to save\n'%1' ?").arg(SystemDocumentHandler::instance().document()->name()));
        _answer(prompt, answer);
    }
    // Time for a wrong quit to show itself. For the rows that expect 0, a check right after the
    // answer would prove nothing.
    s_mainWindowSettle(200);
    QCOMPARE(_quit->count(), quits);
    QVERIFY(_window->isVisible());
    QTRY_VERIFY(!prompt->property("visible").toBool());
    QCOMPARE(saved.count(), 0);
    // Only "save" may open a file dialog, and only one. The wait allows for a save that starts
    // after the prompt has closed.
    QTRY_COMPARE(_dialogCalls, answer == QLatin1String("saveButton") ? 1 : 0);
    // Nothing of the prompt is left connected: a later cancelled save does nothing.
    QCOMPARE(MainWindowReceivers::count(&tarnel, SIGNAL(saveCanceled())), cancelReceivers);
    QCOMPARE(MainWindowReceivers::count(&tarnel, SIGNAL(systemSaved())), savedReceivers);
    QCOMPARE(MainWindowReceivers::count(&tarnel, SIGNAL(saveFileError(QString,QString))), errorReceivers);
    // A cancelled save long after the prompt: were one of its connections still alive, the window
    // could quit now and the count below would be one too high.
    Q_EMIT tarnel.saveCanceled();
    s_mainWindowSettle(50);
    QCOMPARE(_quit->count(), quits);
    // None of the answers touches the flag. "Do not save" quits with the changes still marked, and
    // a cancelled save keeps them.
    QCOMPARE(SystemDocumentHandler::instance().hasChanges(), changed);

    // Puts the window and the system back into the state the next row starts from: closing may be
    // refused again, and nothing is unsaved.
    _window->setProperty("canPreventClosing", true);
    _setChanged(false);
}


void TestMainWindow::everyReplacementGoesThroughThePrompt_data()
{
    QTest::addColumn<QString>("trigger");

    QTest::newRow("application quit") << "quit";
    QTest::newRow("File > Exit") << "exitAction";
    QTest::newRow("recent file") << "recentFileItem";
    QTest::newRow("File > New system") << "newSystemAction";
    QTest::newRow("open-file request") << "openFileRequest";
    QTest::newRow("restart request") << "restartRequested";
}


void TestMainWindow::everyReplacementGoesThroughThePrompt()
{
    QFETCH(QString, trigger);
    Tarnel& tarnel = Tarnel::instance();
    const QString other = _writeSystem(QStringLiteral("other.orvsystem"), 1);
    // The "recent file" row triggers the first recent entry, so the list must not be empty, even
    // when this case is run alone.
    if (tarnel.recentFiles().isEmpty()) {
        Q_EMIT tarnel.openFile(other, true);
        QTRY_COMPARE_WITH_TIMEOUT(tarnel.currentSystemFilePath(), other, TST_MAINWINDOW_TIMEOUT_MS);
    }
    _createNewSystem();
    // A guarded pointer: if the document were deleted, it would become null and the check after
    // the cancel would fail, even if a new document were made at the same address.
    const QPointer<SystemDocument> document = SystemDocumentHandler::instance().document();
    _setChanged(true);
    _quit->clear();
    QObject* prompt = _find(QStringLiteral("windowSaveChangesPopup"));
    QVERIFY(!prompt->property("visible").toBool());

    if (trigger == QLatin1String("quit")) {
        _requestQuit();
    } else if (trigger == QLatin1String("exitAction")) {
        // The window's quit is the application's: the program's engine turns it into a quit request.
        QMetaObject::invokeMethod(_find(trigger), "trigger");
        QTRY_COMPARE(_quit->count(), 1);
        _requestQuit();
    } else if (trigger == QLatin1String("recentFileItem")) {
        // Any entry will do, as the cancel means that it is never opened. Index 0 is a file,
        // because the list has at least one.
        QMetaObject::invokeMethod(_menuItem(_find(QStringLiteral("recentFilesMenu")), 0), "triggered");
    } else if (trigger == QLatin1String("newSystemAction")) {
        QMetaObject::invokeMethod(_find(trigger), "trigger");
    } else if (trigger == QLatin1String("openFileRequest")) {
        // openFileRequest asks the window first, in contrast to openFile, which the setup above
        // uses to open a file without the prompt.
        Q_EMIT tarnel.openFileRequest(other, true);
    } else {
        Q_EMIT tarnel.restartRequested();
    }
    QTRY_VERIFY_WITH_TIMEOUT(prompt->property("opened").toBool(), TST_MAINWINDOW_TIMEOUT_MS);
    _answer(prompt, QStringLiteral("cancelButton"));
    QTRY_VERIFY(!prompt->property("visible").toBool());
    s_mainWindowSettle(200);
    // Nothing replaced the system, nothing quit.
    QVERIFY(document && SystemDocumentHandler::instance().document() == document);
    QVERIFY(tarnel.currentSystemFilePath().isEmpty());
    QVERIFY(_window->isVisible());
    // Exit raises the engine's quit before the application's quit request is refused, so that row
    // has one count although nothing quits. The other rows must not reach the engine's signal at
    // all.
    QCOMPARE(_quit->count(), trigger == QLatin1String("exitAction") ? 1 : 0);
    _window->setProperty("canPreventClosing", true);
    _setChanged(false);
}


void TestMainWindow::busyOverlayCoversTheWindow()
{
    Tarnel& tarnel = Tarnel::instance();
    QObject* overlay = QQmlProperty::read(_content(), QStringLiteral("busyOverlay")).value<QObject*>();
    QVERIFY(overlay);
    QCOMPARE(overlay->property("opacity").toDouble(), 0.0);

    // A busy action that keeps the event loop running: the overlay fades in, a grab shows it.
    QImage grabbed;
    double opacityWhileBusy = -1;
    // The action may start only after this call has returned, and it writes to local variables by
    // reference. The case therefore has to wait for its result before it leaves the scope.
    tarnel.runBusyAction([&]() {
        QEventLoop loop;
        QTimer::singleShot(900, &loop, &QEventLoop::quit);
        // The nested loop lets animations and rendering go on for 900 ms while the controller
        // counts as busy, which is long enough for the fade to reach full opacity.
        loop.exec();
        opacityWhileBusy = overlay->property("opacity").toDouble();
        grabbed = _window->grabWindow();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!grabbed.isNull(), TST_MAINWINDOW_TIMEOUT_MS);
    QCOMPARE(opacityWhileBusy, 1.0);
    // The dark layer in a corner, the orange logo 7 pixels above the centre.
    auto* logo = qobject_cast<QQuickItem*>(overlay->property("logo").value<QObject*>());
    const QPointF logoCentre = logo->mapToScene(QPointF(logo->width() / 2, logo->height() / 2));
    // In a window 800 pixels high the logo's centre is expected at 400 - 7 = 393. Both sides are
    // rounded, so a half pixel in the layout does not matter.
    QCOMPARE(qRound(logoCentre.y()), qRound(_window->height() / 2.0 - 7));
    // Gives an empty text when the overlay is there, otherwise the two colours found. Comparing
    // with an empty text makes a failure print those colours.
    auto showsOverlay = [&](const QImage& image) {
        // Item positions are in logical pixels, the image in device pixels. With a ratio of 2 the
        // corner point (20, height - 20) is read at (40, 2 * height - 40).
        const qreal ratio = image.devicePixelRatio();
        const QColor corner = image.pixelColor(QPoint(20, _window->height() - 20) * ratio);
        const QColor centre = image.pixelColor((logoCentre * ratio).toPoint());
        // Limits instead of exact colours, as the layer is blended with what lies below it.
        // Lightness runs to 255, so below 40 is nearly black. Much red with little blue is the
        // orange of the logo.
        return (corner.lightness() < 40 && centre.red() > 200 && centre.blue() < 120)
                   ? QString()
                   : QStringLiteral("corner %1, centre %2").arg(corner.name(), centre.name());
    };
    QCOMPARE(showsOverlay(grabbed), QString());
    QTRY_VERIFY(!tarnel.isBusy());
    QTRY_COMPARE(overlay->property("opacity").toDouble(), 0.0);
    QVERIFY(!overlay->property("visible").toBool());

    // Work that blocks the event loop (opening, saving, importing): the fade cannot run
    // meanwhile, so what the screen shows while it works is the overlay, whole.
    QImage onScreen;
    double opacityAtStart = -1;
    tarnel.runBusyAction([&]() {
        opacityAtStart = overlay->property("opacity").toDouble();
        // Taken from the screen, because grabWindow of the Quick window would render a new frame
        // and so hide what the user really sees. Since no event runs inside this action, the
        // overlay must have been presented before it started.
        onScreen = _window->screen()->grabWindow(_window->winId()).toImage();
    });
    QTRY_VERIFY_WITH_TIMEOUT(!onScreen.isNull(), TST_MAINWINDOW_TIMEOUT_MS);
    QCOMPARE(opacityAtStart, 1.0);
    QCOMPARE(showsOverlay(onScreen), QString());
    QTRY_VERIFY(!tarnel.isBusy());
    QTRY_COMPARE(overlay->property("opacity").toDouble(), 0.0);

    // Opening a large system: the overlay is shown meanwhile and transparent again afterwards.
    const QString large = _writeSystem(QStringLiteral("large.orvsystem"), 3000);
    // The overlay is known only as a QObject, so the signal is given by name.
    QSignalSpy shown(overlay, SIGNAL(visibleChanged()));
    Q_EMIT tarnel.openFile(large, false);
    // A system of 3000 instances takes longer to open than the small ones, hence two minutes here
    // instead of the usual limit.
    QTRY_COMPARE_WITH_TIMEOUT(tarnel.currentSystemFilePath(), large, 120000);
    QTRY_VERIFY_WITH_TIMEOUT(!tarnel.isBusy(), 120000);
    // At least two changes of visibility, one on and one off. The state afterwards alone would not
    // tell whether the overlay had ever been shown.
    QVERIFY(shown.count() >= 2);
    QTRY_COMPARE(overlay->property("opacity").toDouble(), 0.0);
    QVERIFY(!overlay->property("visible").toBool());
    // The next cases work on small systems: the editor lets the large one go.
    _createNewSystem();
}


void TestMainWindow::errorDialogsShowWhatTheControllerSaid()
{
    Tarnel& tarnel = Tarnel::instance();
    Q_EMIT tarnel.openFile(_writeSystem(QStringLiteral("kept.orvsystem"), 2), false);
    QTRY_VERIFY_WITH_TIMEOUT(tarnel.currentSystemFilePath().endsWith(QLatin1String("kept.orvsystem")) && !tarnel.isBusy(),
                             TST_MAINWINDOW_TIMEOUT_MS);
    // Guarded, so that the later check notices both a replaced and a deleted document.
    const QPointer<SystemDocument> kept = SystemDocumentHandler::instance().document();

    // A file cut in the middle, chosen from the File menu.
    const QString whole = _writeSystem(QStringLiteral("cut.orvsystem"), 4);
    QFile cut(whole);
    QVERIFY(cut.open(QIODevice::ReadWrite));
    // Half of a compact JSON object lacks its closing brackets, so it cannot be parsed.
    cut.resize(cut.size() / 2);
    cut.close();
    // The answer must be set before the action is triggered, as the dialog may be answered within
    // that call.
    _dialogAnswer = whole;
    QMetaObject::invokeMethod(_find(QStringLiteral("openSystemAction")), "trigger");
    QObject* detailed = QQmlProperty::read(_content(), QStringLiteral("detailedFileErrorPopup")).value<QObject*>();
    QTRY_VERIFY_WITH_TIMEOUT(detailed->property("opened").toBool(), TST_MAINWINDOW_TIMEOUT_MS);
    _dialogAnswer.clear();
    QCOMPARE(detailed->property("text").toString(), QStringLiteral("%1\n\nInvalid JSON").arg(whole));
    const QString details = detailed->property("detailedText").toString();
    const QString check = QStringLiteral(
        "\n\nIf this file has been generated externally, please check it for errors before trying to open it.");
    // The fixed advice has to be the end of the text, and something has to stand before it: the
    // parser's own account of the error.
    QVERIFY2(details.endsWith(check) && details.size() > check.size(), qPrintable(details));
    QTRY_VERIFY(!tarnel.isBusy());
    // A failed open leaves the current system in place, as the same object.
    QVERIFY(kept && SystemDocumentHandler::instance().document() == kept);
    _answer(detailed, QStringLiteral("okButton"));
    QTRY_VERIFY(!detailed->property("visible").toBool());

    // A save into a folder that does not exist: the message names the file and the reason.
    const QString unwritable = _dir.filePath(QStringLiteral("missing/folder/saved.orvsystem"));
    _dialogAnswer = unwritable;
    QSignalSpy failed(&tarnel, &Tarnel::saveFileError);
    QMetaObject::invokeMethod(_find(QStringLiteral("saveAsAction")), "trigger");
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, TST_MAINWINDOW_TIMEOUT_MS);
    _dialogAnswer.clear();
    // The signal carries the file first and the reason second. The reason comes from the system,
    // so the popup is compared with what was emitted and not with a fixed text.
    const QString reason = failed.constFirst().at(1).toString();
    QVERIFY(!reason.isEmpty());
    QObject* saveError = QQmlProperty::read(_content(), QStringLiteral("saveErrorPopup")).value<QObject*>();
    QTRY_VERIFY(saveError->property("opened").toBool());
    QCOMPARE(saveError->property("text").toString(), QStringLiteral("Failed to save system"));
    QCOMPARE(saveError->property("informativeText").toString(),
             QStringLiteral("File '%1' is not writable\n%2").arg(failed.constFirst().at(0).toString(), reason));
    QVERIFY(!QFileInfo::exists(unwritable));
    _answer(saveError, QStringLiteral("okButton"));
}


void TestMainWindow::conversionResultsAreShown_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("popup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informativeText");

    // The rows differ in the number of arguments as well: a success carries the log file only, a
    // failure adds the reason. An empty last column marks a success.
    QTest::newRow("script made") << "convertLogsToVandVScriptSucceeded" << "conversionSucceededPopup"
                                 << "Logs file '/logs/a.log' successfully converted to V&V script" << "";
    QTest::newRow("script failed") << "convertLogsToVandVScriptFailed" << "conversionFailedPopup"
                                   << "Failed to convert logs file '/logs/a.log' into V&V script" << "disk full";
    QTest::newRow("record made") << "convertLogsToRecordCsvFileSucceeded" << "conversionSucceededPopup"
                                 << "Logs file '/logs/a.log' successfully converted to record file" << "";
    QTest::newRow("record failed") << "convertLogsToRecordCsvFileFailed" << "conversionFailedPopup"
                                   << "Failed to convert logs file '/logs/a.log' into record file" << "disk full";
}


void TestMainWindow::conversionResultsAreShown()
{
    QFETCH(QString, signal);
    QFETCH(QString, popup);
    QFETCH(QString, text);
    QFETCH(QString, informativeText);
    Tarnel& tarnel = Tarnel::instance();
    const QString logs = QStringLiteral("/logs/a.log");
    // invokeMethod finds a signal by its name and its argument types, so each kind has to be
    // called with just the arguments it declares.
    if (informativeText.isEmpty())
        QMetaObject::invokeMethod(&tarnel, qPrintable(signal), Q_ARG(QString, logs));
    else
        QMetaObject::invokeMethod(&tarnel, qPrintable(signal), Q_ARG(QString, logs), Q_ARG(QString, informativeText));
    QObject* shown = QQmlProperty::read(_content(), popup).value<QObject*>();
    QTRY_VERIFY(shown->property("opened").toBool());
    QCOMPARE(shown->property("text").toString(), text);
    if (!informativeText.isEmpty())
        QCOMPARE(shown->property("informativeText").toString(), informativeText);
    QCOMPARE(shown->property("width").toDouble(), 600.0);
    _answer(shown, QStringLiteral("okButton"));
    QTRY_VERIFY(!shown->property("visible").toBool());
}


void TestMainWindow::snapshotSizeAndName_data()
{
    QTest::addColumn<QSize>("contentSize");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QSize>("imageSize");

    // The first two rows ask for more than they get. Factor 12 on a width of 1500 would be 18000,
    // and 10 is used: 15000 x 9000. Factor 10 on 2000 would be 20000, and 8 is used: 16000 x 8000.
    // The ratio is the same for both sides, so the proportions are kept.
    QTest::newRow("factor 12 on 1500 x 900") << QSize(1500, 900) << 12 << 10 << QSize(15000, 9000);
    QTest::newRow("factor 10 on 2000 x 1000") << QSize(2000, 1000) << 10 << 8 << QSize(16000, 8000);
    QTest::newRow("factor 1") << QSize(1500, 900) << 1 << 1 << QSize(1500, 900);
}


void TestMainWindow::snapshotSizeAndName()
{
    QFETCH(QSize, contentSize);
    QFETCH(int, factor);
    QFETCH(int, ratio);
    QFETCH(QSize, imageSize);
    auto* contentItem = _window->property("contentItem").value<QQuickItem*>();
    // The window is higher than its content by what lies outside it, such as the menu bar. That
    // difference is added: with 24 pixels of it, a content height of 900 needs a window height of
    // 924.
    _window->resize(contentSize.width(), contentSize.height() + (_window->height() - qRound(contentItem->height())));
    QTRY_COMPARE(QSizeF(contentItem->width(), contentItem->height()), QSizeF(contentSize));
    TarnelPreferences::instance().setscreenshotMultiplicationFactor(factor);
    QVariant geometry;
    // A function written in QML returns its result as a QVariant, here a map with the ratio, the
    // width and the height.
    QMetaObject::invokeMethod(_window, "snapshotGeometry", Q_RETURN_ARG(QVariant, geometry));
    const QVariantMap values = geometry.toMap();
    QCOMPARE(values.value(QStringLiteral("ratio")).toInt(), ratio);
    QCOMPARE(QSize(values.value(QStringLiteral("width")).toInt(), values.value(QStringLiteral("height")).toInt()),
             imageSize);
    // Back to 1, so that snapshots of later cases have the size of the content.
    TarnelPreferences::instance().setscreenshotMultiplicationFactor(1);
}


void TestMainWindow::snapshotToFileAndClipboard()
{
    Tarnel& tarnel = Tarnel::instance();
    _window->resize(1200, 800);
    auto* contentItem = _window->property("contentItem").value<QQuickItem*>();
    QTRY_COMPARE(qRound(contentItem->width()), 1200);
    const QSize contentSize(qRound(contentItem->width()), qRound(contentItem->height()));
    QCOMPARE(ZqSnapshotHelper::instance().directory(), tarnel.snapshotsDirectory());
    QDir folder(tarnel.snapshotsDirectory());
    QObject* flash = _find(QStringLiteral("snapshotFlash"));

    for (int factor : {2, 1}) {
        TarnelPreferences::instance().setscreenshotMultiplicationFactor(factor);
        // The folder may hold earlier snapshots. The list taken before the action is later removed
        // from the new one, which leaves the file this round has made.
        const QStringList before = folder.entryList({QStringLiteral("*.png")}, QDir::Files);
        QSignalSpy flashes(flash, SIGNAL(opacityChanged()));
        QMetaObject::invokeMethod(_find(QStringLiteral("takeSnapshotAction")), "trigger");
        QStringList added;
        // The folder is listed anew at each try, inside the condition, so "added" holds the list
        // that ended the wait.
        QTRY_VERIFY_WITH_TIMEOUT((added = folder.entryList({QStringLiteral("*.png")}, QDir::Files)).size() > before.size(),
                                 TST_MAINWINDOW_TIMEOUT_MS);
        for (const QString& name : before)
            added.removeAll(name);
        QCOMPARE(added.size(), 1);
        const QString name = added.constFirst();
        // The name is the application's name, the date and the time down to milliseconds. A factor
        // above 1 adds itself, ".@2x" for 2, and factor 1 adds nothing.
        const QRegularExpression pattern(QStringLiteral("^%1-\\d{4}-\\d\\d-\\d\\d--\\d\\d-\\d\\d-\\d\\d-\\d{3}%2\\.png$")
                                             .arg(QRegularExpression::escape(QCoreApplication::applicationName()),
                                                  factor > 1 ? QStringLiteral("\\.@%1x").arg(factor) : QString()));
        QVERIFY2(pattern.match(name).hasMatch(), qPrintable(name));
        QImage saved;
        // The file can be listed before it is completely written, so loading is tried until the
        // image can be decoded.
        QTRY_VERIFY(saved.load(folder.filePath(name)));
        // With the window 1200 wide, factor 2 must give an image 2400 wide and factor 1 one of
        // 1200.
        QCOMPARE(saved.size(), contentSize * factor);
        // A white flash follows the saved snapshot, and fades out again.
        QTRY_VERIFY(flashes.count() > 0);
        QTRY_COMPARE(flash->property("opacity").toDouble(), 0.0);
    }

    // The clipboard gets the same image.
    TarnelPreferences::instance().setscreenshotMultiplicationFactor(1);
    // Emptied first, so an image found afterwards can only come from the action below.
    QGuiApplication::clipboard()->clear();
    QMetaObject::invokeMethod(_find(QStringLiteral("copySnapshotAction")), "trigger");
    QTRY_VERIFY_WITH_TIMEOUT(!QGuiApplication::clipboard()->image().isNull(), TST_MAINWINDOW_TIMEOUT_MS);
    QCOMPARE(QGuiApplication::clipboard()->image().size(), contentSize);
}


void TestMainWindow::fullscreenTogglesBack()
{
    // Remembered instead of assumed, as the window may be normal or maximised here. The second
    // toggle has to restore just this state.
    const QWindow::Visibility before = _window->visibility();
    QObject* toggle = _find(QStringLiteral("toggleFullscreenAction"));
    QMetaObject::invokeMethod(toggle, "trigger");
    QTRY_COMPARE(_window->visibility(), QWindow::FullScreen);
    QMetaObject::invokeMethod(toggle, "trigger");
    QTRY_COMPARE(_window->visibility(), before);
}


void TestMainWindow::windowDialogs()
{
    Tarnel& tarnel = Tarnel::instance();
    QObject* content = _content();
    // These popups are properties of the loaded content, so they are read from it by property
    // name.
    const auto popup = [content](const char* name) {
        return QQmlProperty::read(content, QLatin1String(name)).value<QObject*>();
    };

    Q_EMIT NetworkConfiguration::instance().orvConnectionFailed();
    QObject* connectionFailed = popup("connectionFailedPopup");
    QTRY_VERIFY(connectionFailed->property("opened").toBool());
    QCOMPARE(connectionFailed->property("text").toString(),
             QStringLiteral("Connection to the system failed.\n\nPlease check your network configuration."));
    _answer(connectionFailed, QStringLiteral("okButton"));

    Q_EMIT tarnel.orvExternalStopReceived();
    QObject* externalStop = popup("externalStopPopup");
    QTRY_VERIFY(externalStop->property("opened").toBool());
    _answer(externalStop, QStringLiteral("okButton"));

    // Another agent asks to import a system: the popup names it, NO refuses.
    Q_EMIT tarnel.importSystemConfirmationRequested(QStringLiteral("Harbour"), QStringLiteral("crane"),
                                                    QStringLiteral("0c5d-77ab"));
    QObject* import = popup("importSystemConfirmationPopup");
    QTRY_VERIFY(import->property("opened").toBool());
    const QString text = import->property("text").toString();
    // Each part is looked for by itself, which leaves the wording of the question free.
    for (const char* part : {"Harbour", "crane", "0c5d-77ab"})
        QVERIFY2(text.contains(QLatin1String(part)), qPrintable(text));
    _answer(import, QStringLiteral("firstButton"));
    QTRY_VERIFY(!import->property("visible").toBool());

    // Edit > Preferences... opens the preferences.
    QMetaObject::invokeMethod(_find(QStringLiteral("preferencesAction")), "trigger");
    QObject* preferences = popup("preferencesPopup");
    QTRY_VERIFY(preferences->property("opened").toBool());
    // This popup is closed through its own method, as the case is only about the menu entry
    // opening it.
    QMetaObject::invokeMethod(preferences, "close");
    QTRY_VERIFY(!preferences->property("visible").toBool());
}


void TestMainWindow::updatePopups()
{
    TarnelUpdater& updater = TarnelUpdater::instance();
    QObject* noUpdate = _find(QStringLiteral("noUpdatePopup"));
    QObject* update = _find(QStringLiteral("updateAvailablePopup"));

    // The updater's signal is emitted by hand, so nothing is looked up on the network. False must
    // open the "no updates" popup only, true the one that offers the update.
    Q_EMIT updater.checkForUpdatesFinished(false);
    QTRY_VERIFY(noUpdate->property("opened").toBool());
    QCOMPARE(noUpdate->property("text").toString(),
             QStringLiteral("No updates found.\nYou are running the latest version 4.1.0-233."));
    _answer(noUpdate, QStringLiteral("okButton"));
    QVERIFY(!update->property("visible").toBool());

    Q_EMIT updater.checkForUpdatesFinished(true);
    QTRY_VERIFY(update->property("opened").toBool());
    _answer(update, QStringLiteral("cancelButton"));
    QTRY_VERIFY(!update->property("visible").toBool());

    Q_EMIT updater.openUpdateAvailablePopup();
    QTRY_VERIFY(update->property("opened").toBool());
    // Must be false before OK is clicked, or the check after the click would prove nothing. No
    // code in this test clears the flag again.
    QVERIFY(!ApplicationRestarter::isRestartingForUpdate());
    _answer(update, QStringLiteral("okButton"));
    QTRY_VERIFY(ApplicationRestarter::isRestartingForUpdate());
    QTRY_VERIFY(!update->property("visible").toBool());
}


void TestMainWindow::aboutAndAcknowledgements()
{
    QObject* content = _content();
    QObject* about = QQmlProperty::read(content, QStringLiteral("aboutPopup")).value<QObject*>();
    QObject* notices = QQmlProperty::read(content, QStringLiteral("acknowledgementsPopup")).value<QObject*>();
    QMetaObject::invokeMethod(_find(QStringLiteral("aboutAction")), "trigger");
    QTRY_VERIFY(about->property("opened").toBool());
    const QString orvalink = AppWindowObjects::find(about, QStringLiteral("aboutOrvalink"))->property("text").toString();
    // Only the form of the numbers is checked, so a new version of the protocol or the library
    // does not break the case.
    QVERIFY2(QRegularExpression(QStringLiteral("^Based on Orvalink \\d+\\.\\d+\\.\\d+ \\(protocol v\\d+\\)$"))
                 .match(orvalink).hasMatch(), qPrintable(orvalink));
    const QString built = AppWindowObjects::find(about, QStringLiteral("aboutBuildDate"))->property("text").toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^Built on \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(built).hasMatch(),
             qPrintable(built));
    // No maker is configured: its line is hidden.
    QVERIFY(!AppWindowObjects::find(about, QStringLiteral("aboutMaker"))->property("visible").toBool());

    auto* link = qobject_cast<QQuickItem*>(AppWindowObjects::find(about, QStringLiteral("acknowledgementsLink")));
    // The link's signal is raised directly with its target, which spares finding the spot of the
    // link within the text.
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, QStringLiteral("acknowledgements")));
    QTRY_VERIFY(notices->property("opened").toBool());
    // The notices take the place of the about popup, the two are not left open together.
    QTRY_VERIFY(!about->property("visible").toBool());
    // The Qt tab holds the whole LGPL v3; every other notice has its licence text.
    const QString lgpl = AppWindowObjects::find(notices, QStringLiteral("lgplText"))->property("text").toString();
    QVERIFY(lgpl.contains(QLatin1String("GNU LESSER GENERAL PUBLIC LICENSE")) && lgpl.contains(QLatin1String("Version 3")));
    QObject* others = notices->property("otherThirdParties").value<QObject*>();
    QVERIFY(others);
    for (const QVariant& group : {notices->property("libraries"), notices->property("fonts")}) {
        for (const QVariant& entry : group.toList()) {
            const QString file = entry.toMap().value(QStringLiteral("file")).toString();
            QFile licence(QStringLiteral(":/thirdparty/") + file);
            // The size limit of 500 bytes rejects a resource that exists but holds no full licence
            // text. The file's name is printed on failure, to tell which entry it belongs to.
            QVERIFY2(licence.open(QIODevice::ReadOnly) && licence.size() > 500, qPrintable(file));
        }
    }
    _answer(notices, QStringLiteral("okButton"));
    QTRY_VERIFY(!notices->property("visible").toBool());
}


void TestMainWindow::crashRecoveryOpensRightAfterThePause_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("rejected");

    QTest::newRow("YES") << "YES" << "1" << "0";
    QTest::newRow("NO") << "NO" << "0" << "1";
}


void TestMainWindow::crashRecoveryOpensRightAfterThePause()
{
    QFETCH(QString, answer);
    QFETCH(QString, accepted);
    QFETCH(QString, rejected);
    // The child reports numbers as text, so the expected counts are texts as well. Exactly one of
    // the two signals may come, and only once.
    const QHash<QString, QString> run = _runChild(QStringLiteral("crash"), answer);
    QCOMPARE(run.value(QStringLiteral("exitCode")), QStringLiteral("0"));
    QCOMPARE(run.value(QStringLiteral("popupOpenAfterPause")), QStringLiteral("true"));
    // The content was not ready yet when the popup was already there, so the question does not
    // wait for the content to load.
    QCOMPARE(run.value(QStringLiteral("contentReadyAfterPause")), QStringLiteral("false"));
    // The bombs are our icon font's glyphs around the title, the question follows it.
    const QString text = run.value(QStringLiteral("popupText"));
    QVERIFY2(QRegularExpression(QStringLiteral("^<font face=\"orvtarnel-icons\">\uE881</font> Previous run crashed "
                                               "<font face=\"orvtarnel-icons\">\uE881</font><br><br>Would you like to "
                                               "try to recover the system you were working on \\?$"))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QCOMPARE(run.value(QStringLiteral("accepted")), accepted);
    QCOMPARE(run.value(QStringLiteral("rejected")), rejected);
    QCOMPARE(run.value(QStringLiteral("popupVisibleAfterAnswer")), QStringLiteral("false"));
}


void TestMainWindow::brokenContentShowsTheErrorText()
{
    const QHash<QString, QString> run = _runChild(QStringLiteral("broken"));
    QCOMPARE(run.value(QStringLiteral("exitCode")), QStringLiteral("0"));
    // The child writes each line break as a backslash and an "n", so the expected text has them in
    // that form too.
    QCOMPARE(run.value(QStringLiteral("errorText")),
             QStringLiteral("Well, this is awkward...\\n\\nThe application has encountered a fatal QML error and can not "
                            "continue\\n\\n(ಠ╭╮ಠ)\\n٩(ಥ﹏ಥ)۶\\n୧(⇀‸↼‶)૭"));
    QCOMPARE(run.value(QStringLiteral("errorColor")), QStringLiteral("#e10600"));
    QCOMPARE(run.value(QStringLiteral("loadingScreenVisible")), QStringLiteral("false"));
    QCOMPARE(run.value(QStringLiteral("quit")), QStringLiteral("1"));
}


// The same executable is both the test and its child. Without a mode in the environment it runs
// the cases, with one it makes a single start of the window and returns that run's exit code. The
// application object and its names come first in both, since the window title, the snapshot names
// and the settings depend on them.
int main(int argc, char** argv)
{
    TarnelApplication application(argc, argv);
    // An organisation name of its own keeps the settings that the cases change apart from those of
    // the installed program.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalink Tarnel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("4.1.0-233"));
    const QString mode = qEnvironmentVariable("TST_MAINWINDOW_MODE");
    if (!mode.isEmpty())
        return s_mainWindowRunChild(mode);
    TestMainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
