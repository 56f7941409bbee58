/*
 * Opens, closes and shuts down extension windows through small plug-in classes and compares what
 * the plug-in, its windows and their modules report. Each module of a QuickExtension writes to a
 * ModuleLog that the extension shares, so the log can still be read once window and module are
 * gone. The tests use one local tracking server, emptied before each of them, to count the
 * openings reported. Windows disappear through the event loop after a close, so the checks that
 * follow wait with the QTRY macros, and cleanup lets a test pass only when no top-level window is
 * left.
 */
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHostAddress>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/plugins/tarnelmoduleitem.h>
#include <TarnelFramework/plugins/tarnelmoduleplugin.h>
#include <TarnelFramework/plugins/tarnelmoduleqwidgetplugin.h>
#include <TarnelFramework/plugins/tarnelmoduleqwidgetviewinstance.h>
#include <TarnelFramework/plugins/tarnelmodulequickviewinstance.h>
#include <TarnelFramework/plugins/tarnelmodulequickwindow.h>
#include <TarnelFramework/plugins/tarnelquickview.h>

#include "../global/trackingserver.h"

namespace {

const QUrl SIZED_ROOT(QStringLiteral("qrc:/test/qml/SizedRoot.qml"));
const QUrl PLAIN_ROOT(QStringLiteral("qrc:/test/qml/PlainRoot.qml"));
const QUrl NOT_A_MODULE_ITEM(QStringLiteral("qrc:/test/qml/NotAModuleItem.qml"));
const QUrl REFUSING_ROOT(QStringLiteral("qrc:/test/qml/RefusingRoot.qml"));

// What one window's module was told.
struct ModuleLog
{
    // Filled together with arguments: entry i of both lists belongs to the same onOpened call.
    QList<QObject*> objects;
    QList<QVariantList> arguments;
    QStringList lifeCycle;
};

// Holds its log by shared pointer because a window deletes its module; the test's copy keeps the
// entries alive after that.
class RecordingModule : public TarnelModule
{
public:
    explicit RecordingModule(std::shared_ptr<ModuleLog> log)
        : _log(std::move(log))
    {
    }

    void onOpened(QObject* object, const QVariantList& customArguments) override
    {
        _log->objects.append(object);
        _log->arguments.append(customArguments);
    }
    void onApplicationAboutToQuit() override { _log->lifeCycle.append(QStringLiteral("quit")); }
    void onApplicationCrashed() override { _log->lifeCycle.append(QStringLiteral("crash")); }
    void onApplicationKilled() override { _log->lifeCycle.append(QStringLiteral("kill")); }
    void onSystemSleep() override { _log->lifeCycle.append(QStringLiteral("sleep")); }
    void onSystemWake() override { _log->lifeCycle.append(QStringLiteral("wake")); }

private:
    std::shared_ptr<ModuleLog> _log;
};

// A Qt Quick extension whose window settings the tests choose.
class QuickExtension : public TarnelModulePlugin
{
public:
    explicit QuickExtension(const QString& name, const QUrl& root = PLAIN_ROOT)
    {
        setname(name);
        setqmlItemUrl(root);
    }

    QString uuid() const override { return QStringLiteral("com.orvalink.tarnel.extension.test"); }

    // Adds one log for each module created and never removes any. Thus logs[i] belongs to window i
    // only until a window closes: after one close and one reopening there are two logs but one
    // window.
    TarnelModule* createTarnelModule(bool isPrimary) override
    {
        Q_UNUSED(isPrimary)
        logs.append(std::make_shared<ModuleLog>());
        return new RecordingModule(logs.last());
    }

    // These overrides return the public fields, so a test can change the placement between two
    // calls of open on the same extension.
    bool offsetSecondaryWindows() const override { return offset; }
    QPoint secondaryWindowOffset() const override { return offsetBy; }
    bool overrideSizeOfSecondaryWindows() const override { return overrideSize; }
    QSize secondaryWindowOverriddenSize() const override { return overriddenSize; }

    // The index must be that of an open window, because value() yields null beyond the end and the
    // result is used at once. The static_cast relies on this plug-in creating nothing but Qt Quick
    // view instances.
    TarnelModuleQuickWindow* window(qsizetype index)
    {
        return static_cast<TarnelModuleQuickViewInstance*>(instancesAsReference().toList().value(index))->window();
    }

    QList<std::shared_ptr<ModuleLog>> logs;
    bool offset = true;
    QPoint offsetBy = QPoint(20, 20);
    bool overrideSize = false;
    // A default QSize is invalid, which secondaryWindowPlacement uses to check that such a size is
    // not applied.
    QSize overriddenSize;
    bool failToCreate = false;

protected:
    // Lets a test make the creation fail on demand; otherwise the base builds the instance as
    // usual.
    AbstractTarnelModuleViewInstance* _createViewInstance(bool isPrimary) override
    {
        return failToCreate ? nullptr : TarnelModulePlugin::_createViewInstance(isPrimary);
    }
};

// Widgets counterpart of RecordingModule. Its record dies with the window, so it has to be read
// before the window closes.
class RecordingWidgetWindow : public TarnelModuleQWidgetWindow
{
public:
    void onOpened(QObject* object, const QVariantList& customArguments) override
    {
        Q_UNUSED(object)
        arguments.append(customArguments);
    }
    QList<QVariantList> arguments;
};

class WidgetExtension : public TarnelModuleQWidgetPlugin
{
public:
    QString uuid() const override { return QStringLiteral("com.orvalink.tarnel.extension.widgets"); }
    // The plug-in keeps no pointer to the window, so widgetsWindow finds it among the
    // application's top-level widgets.
    TarnelModuleQWidgetWindow* createWindow(bool isPrimary) override
    {
        Q_UNUSED(isPrimary)
        return new RecordingWidgetWindow;
    }
};

// Gives the tests the window's protected module setter.
class ModuleWindow : public TarnelModuleQuickWindow
{
public:
    using TarnelModuleQuickWindow::settarnelModule;
    using TarnelModuleQuickWindow::TarnelModuleQuickWindow;
};

} // namespace

// Qt Test runs initTestCase once and init and cleanup around each test slot. The settings
// directory and the server are members, so they last for the whole run.
class TestExtensions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void singleWindowIsReused();
    void onePerObjectAndNullObjects();
    void withoutDistinctionEveryWindowIsPrimary();
    void priorityToThePrimaryWindow();
    void secondaryWindowPlacement();
    void viewInstanceThatCanNotBeCreated();
    void closedWindowLeavesTheList();
    void lifeCycleReachesEveryWindow();
    void rootItemDecidesTheWindow();
    void rootItemThatIsNoModuleItem();
    void refusedCloseAndQuit();
    void moduleClosesItsWindowLater();
    void windowOwnsItsModule();
    void raisingRestoresAMinimisedWindow();
    void widgetsWindow();
    void quickViewEngineHasTheIconFonts();

private:
    // Keeps only the requests whose category is "Extensions", so other tracking requests do not
    // disturb checks on the openings.
    QList<TrackingRequest> _openingEvents() const
    {
        return _server.requestsWith(QStringLiteral("e_c"), QStringLiteral("Extensions"));
    }

    QTemporaryDir _settingsDir;
    TrackingServer _server;
};


// The order matters. The settings path and the application names are set before the first use of
// TarnelSettings, since QSettings objects that already exist ignore a later setPath, and the
// user's own settings must stay untouched. The server listens before its URL becomes the endpoint.
// The QML type is registered before any test loads a root item that uses it.
void TestExtensions::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_extensions"));
    QVERIFY(_server.listen(QHostAddress::LocalHost));
    TarnelSettings::instance().setanalyticsEndpoint(_server.url());
    TarnelSettings::instance().setanalyticsTrackingEnabled(true);
    qmlRegisterType<TarnelModuleItem>("OrvalinkTarnel", 1, 0, "TarnelModuleItem");
}


void TestExtensions::init()
{
    _server.requests.clear();
}


void TestExtensions::cleanup()
{
    _server.settle();
    // Closed windows and removed instances go on the next event-loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Waits up to five seconds. A window left behind fails the test that caused it, and the next
    // one can rely on starting with no window at all.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::topLevelWindows().size(), 0, 5000);
}


void TestExtensions::singleWindowIsReused()
{
    // Declared outside the block so that both objects outlive the extension and the windows opened
    // on them.
    QObject a;
    QObject b;
    {
        QuickExtension extension(QStringLiteral("Library editor"));
        extension.open({1});
        extension.open({2});
        // The second open reuses the window, so no second module is created and the one log holds
        // both calls.
        QCOMPARE(extension.instancesAsReference().count(), 1);
        QCOMPARE(extension.logs.size(), 1);
        QCOMPARE(extension.logs[0]->arguments, QList<QVariantList>({{1}, {2}}));
        QVERIFY(extension.window(0)->isVisible());

        // A single window keeps the object it was first opened on.
        extension.clear();
        // The window is gone after clear, so this opens a new one with a new module, whose log is
        // the last in the list.
        extension.openWith(&a);
        extension.openWith(&b);
        QCOMPARE(extension.instancesAsReference().toList().first()->initialObject(), &a);
        QCOMPARE(extension.logs.last()->objects, QList<QObject*>({&a, &b}));
    }
    {
        // The braces are needed: with parentheses around QString() the line would declare a
        // function instead of an object.
        QuickExtension unnamed{QString()};
        unnamed.open();
    }

    // Two openings with arguments, two with objects and one of the unnamed extension make five; an
    // opening that reuses a window is reported as well.
    QVERIFY(_server.receiveExactly(5));
    QStringList actions;
    for (const TrackingRequest& request : _openingEvents()) {
        actions.append(request.value(QStringLiteral("e_a")));
        QVERIFY(!request.has(QStringLiteral("e_n")));
        QCOMPARE(request.value(QStringLiteral("e_v")), QStringLiteral("0"));
    }
    // Sorted because the order in which requests arrive is not part of the check; "Library editor"
    // then comes before "Unnamed".
    actions.sort();
    QCOMPARE(actions, QStringList({QStringLiteral("Library editor"), QStringLiteral("Library editor"),
                                   QStringLiteral("Library editor"), QStringLiteral("Library editor"),
                                   QStringLiteral("Unnamed")}));
}


// Opening the same object twice gives one window whose module is told twice. A null object does
// not count as the same object, so the two plain openings add a window each: 1 + 2 = 3. All four
// openings are reported, the reused one included.
void TestExtensions::onePerObjectAndNullObjects()
{
    QuickExtension extension(QStringLiteral("Conflicts"));
    extension.setallowsMultipleInstances(true);
    extension.setonlyOneInstancePerObject(true);
    QObject object;

    extension.openWith(&object, {QStringLiteral("first")});
    extension.openWith(&object, {QStringLiteral("second")});
    QCOMPARE(extension.instancesAsReference().count(), 1);
    QCOMPARE(extension.logs[0]->arguments.size(), 2);

    extension.open();
    extension.open();
    QCOMPARE(extension.instancesAsReference().count(), 3);
    QVERIFY(_server.receiveExactly(4));
}


// With several instances allowed but no distinction made, the second window must be primary too
// and ignore the settings for secondary windows. If they were applied, it would sit at 300 + 35,
// 200 + 10 and measure 640 x 480.
void TestExtensions::withoutDistinctionEveryWindowIsPrimary()
{
    // An active window that a secondary window would be placed against.
    QQuickWindow anchor;
    anchor.setPosition(300, 200);
    anchor.show();
    anchor.requestActivate();
    // Without an active window the offset would have nothing to refer to, and the position check
    // below would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&anchor));

    QuickExtension extension(QStringLiteral("Timeline"));
    extension.setallowsMultipleInstances(true);
    extension.offsetBy = QPoint(35, 10);
    extension.overrideSize = true;
    extension.overriddenSize = QSize(640, 480);

    extension.open();
    extension.open({}, false);
    QCOMPARE(extension.instancesAsReference().count(), 2);
    for (qsizetype i = 0; i < 2; ++i) {
        QVERIFY(extension.instancesAsReference().toList()[i]->isPrimary());
        QCOMPARE(extension.window(i)->size(), QSize(320, 240));
        QVERIFY(extension.window(i)->position() != QPoint(335, 210));
    }
}


// Covers the third argument of openWith: when true it asks for the primary window, which is
// created if there is none and reused otherwise.
void TestExtensions::priorityToThePrimaryWindow()
{
    QuickExtension extension(QStringLiteral("Patterns"));
    extension.setallowsMultipleInstances(true);
    extension.setdistinguishesBetweenPrimaryAndSecondaryInstances(true);
    QObject x;
    QObject y;

    // Without that request even the very first window is a secondary one.
    extension.open();
    QCOMPARE(extension.instancesAsReference().count(), 1);
    QVERIFY(!extension.instancesAsReference().toList()[0]->isPrimary());

    // No primary window open: a new one.
    extension.openWith(&x, {}, true);
    QCOMPARE(extension.instancesAsReference().count(), 2);
    // New instances are appended, so the second one opened has index 1, and its module writes to
    // logs[1].
    AbstractTarnelModuleViewInstance* primary = extension.instancesAsReference().toList()[1];
    QVERIFY(primary->isPrimary());
    QCOMPARE(primary->initialObject(), &x);

    // An open primary window is reused and takes the new object.
    extension.openWith(&y, {QStringLiteral("again")}, true);
    QCOMPARE(extension.instancesAsReference().count(), 2);
    // Differs from the single window in singleWindowIsReused, which keeps its first object: here
    // the reused primary window changes its initial object to y.
    QCOMPARE(primary->initialObject(), &y);
    QCOMPARE(extension.logs[1]->objects, QList<QObject*>({&x, &y}));

    // Without the priority a further secondary window opens.
    extension.openWith(&y);
    QCOMPARE(extension.instancesAsReference().count(), 3);
    QVERIFY(!extension.instancesAsReference().toList()[2]->isPrimary());
}


void TestExtensions::secondaryWindowPlacement()
{
    QuickExtension extension(QStringLiteral("Scope"));
    extension.setallowsMultipleInstances(true);
    extension.setdistinguishesBetweenPrimaryAndSecondaryInstances(true);
    extension.offsetBy = QPoint(35, 10);

    // No visible and active window: the window keeps the position it chose, like an unplaced one.
    extension.offset = false;
    // Opened with the offset switched off to learn where a window goes by itself; the next window,
    // with the offset on, has to land on the same spot.
    extension.open();
    const QPoint ownPosition = extension.window(0)->position();
    extension.offset = true;
    extension.overrideSize = true;
    extension.open();
    QCOMPARE(extension.window(1)->position(), ownPosition);
    QCOMPARE(extension.window(1)->size(), QSize(320, 240)); // the default size is invalid: no resize

    // Created only now, since the checks above need the absence of an active window. Being
    // declared after the extension, it is destroyed before it.
    auto anchor = std::make_unique<QQuickWindow>();
    anchor->setPosition(300, 200);
    anchor->show();
    anchor->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(anchor.get()));

    extension.overriddenSize = QSize(640, 480);
    extension.open();
    // The anchor's position plus the offset: 300 + 35 = 335 and 200 + 10 = 210. The size is valid
    // this time and therefore applied.
    QCOMPARE(extension.window(2)->position(), QPoint(335, 210));
    QCOMPARE(extension.window(2)->size(), QSize(640, 480));
}


void TestExtensions::viewInstanceThatCanNotBeCreated()
{
    QuickExtension extension(QStringLiteral("Broken"));
    extension.failToCreate = true;
    // Has to be announced before the call that logs it. It is also a check, since Qt Test fails a
    // test whose announced message never comes.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^.*openWith.* error: failed to create a new view instance of "
                                                           "our module \\(Broken,.*\\)$")));
    extension.open({1});
    QCOMPARE(extension.instancesAsReference().count(), 0);
    QCOMPARE(QGuiApplication::topLevelWindows().size(), 0);
    // An opening that fails is not reported to the tracking server.
    QVERIFY(_server.receiveExactly(0));
}


void TestExtensions::closedWindowLeavesTheList()
{
    QuickExtension extension(QStringLiteral("Logs"));
    extension.open();
    // Guarded pointers turn null when their object is deleted, which lets the test follow the
    // order in which window and instance go.
    QPointer<AbstractTarnelModuleViewInstance> instance = extension.instancesAsReference().toList().first();
    QPointer<TarnelModuleQuickWindow> window = extension.window(0);

    // The plug-in hears of the window first: it has removed the instance, not yet deleted it.
    bool removedButAlive = false;
    // Directly connected slots run in the order of connection. This one is connected after the
    // window was opened, so the plug-in's own handling has already run when the lambda looks at
    // the list.
    connect(instance.data(), &AbstractTarnelModuleViewInstance::viewDestroyed, this, [&]() {
        removedButAlive = !instance.isNull() && extension.instancesAsReference().count() == 0;
    });
    QVERIFY(window->close());
    QTRY_VERIFY(window.isNull());
    QVERIFY(removedButAlive);
    QTRY_VERIFY(instance.isNull());

    extension.open();
    QCOMPARE(extension.instancesAsReference().count(), 1);
    // The closed window's module is not used again; the new window gets its own, hence two logs.
    QCOMPARE(extension.logs.size(), 2);
}


void TestExtensions::lifeCycleReachesEveryWindow()
{
    QuickExtension extension(QStringLiteral("Scopes"));
    extension.setallowsMultipleInstances(true);
    extension.open();
    extension.open();
    extension.open();
    QList<QPointer<TarnelModuleQuickWindow>> windows = {extension.window(0), extension.window(1), extension.window(2)};

    extension.onSystemSleep();
    extension.onSystemWake();
    extension.onApplicationCrashed();
    extension.onApplicationKilled();
    // Sleep, wake, crash and kill are passed on but close nothing.
    QCOMPARE(extension.instancesAsReference().count(), 3);

    extension.onApplicationAboutToQuit();
    // Checked without QTRY: on quit the instances and their windows must be gone when the call
    // returns, as no further event-loop turn can be relied on while the application ends. The logs
    // survive because the extension shares them, so the final "quit" can still be compared.
    QCOMPARE(extension.instancesAsReference().count(), 0);
    for (qsizetype i = 0; i < 3; ++i) {
        QCOMPARE(extension.logs[i]->lifeCycle, QStringList({QStringLiteral("sleep"), QStringLiteral("wake"),
                                                            QStringLiteral("crash"), QStringLiteral("kill"),
                                                            QStringLiteral("quit")}));
        QVERIFY(windows[i].isNull());
    }
    // A second quit finds nothing to do.
    extension.onApplicationAboutToQuit();
}


// The size and title of the window come from its root item, and changes made to the item later
// must reach the window as well. The plain root shows what applies when the item sets nothing.
void TestExtensions::rootItemDecidesTheWindow()
{
    QuickExtension sized(QStringLiteral("Sized"), SIZED_ROOT);
    sized.open();
    TarnelModuleQuickWindow* window = sized.window(0);
    auto* item = qobject_cast<TarnelModuleItem*>(window->rootObject());
    QVERIFY(item);
    QCOMPARE(window->size(), QSize(900, 500));
    QCOMPARE(window->title(), QStringLiteral("Sized extension"));
    QCOMPARE(item->tarnelModule(), window->tarnelModule());
    item->setwindowTitle(QStringLiteral("Renamed"));
    QCOMPARE(window->title(), QStringLiteral("Renamed"));
    item->setwindowMinimumWidth(200);
    item->setwindowMinimumHeight(100);
    QCOMPARE(window->minimumSize(), QSize(200, 100));

    QuickExtension plain(QStringLiteral("Plain"), PLAIN_ROOT);
    plain.open();
    TarnelModuleQuickWindow* plainWindow = plain.window(0);
    QCOMPARE(plainWindow->size(), QSize(320, 240));
    // 16777215 is 2^24 - 1, the maximum a QWindow has by default, so an item without a maximum
    // leaves the window's size unlimited.
    QCOMPARE(plainWindow->maximumSize(), QSize(16777215, 16777215));
    QCOMPARE(plainWindow->color(), QColor(Qt::white));
}


void TestExtensions::rootItemThatIsNoModuleItem()
{
    // A root item of another type causes a warning but not a failure: the window still opens and
    // shows the item.
    QuickExtension extension(QStringLiteral("Odd"), NOT_A_MODULE_ITEM);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("warning: the root item of QUrl\\(\"qrc:/test/qml/"
                                                                         "NotAModuleItem.qml\"\\) is not an TarnelModuleItem")));
    extension.open();
    QCOMPARE(extension.instancesAsReference().count(), 1);
    QVERIFY(extension.window(0)->isVisible());
    QVERIFY(extension.window(0)->rootObject() != nullptr);
}


void TestExtensions::refusedCloseAndQuit()
{
    QuickExtension extension(QStringLiteral("Careful"), REFUSING_ROOT);
    extension.open();
    QPointer<TarnelModuleQuickWindow> window = extension.window(0);
    QObject* item = window->rootObject();

    // close returns false when the close event is ignored, here on behalf of the root item.
    QVERIFY(!window->close());
    // Carries out any pending deletion at once; if the refused close had scheduled one, the window
    // would be gone in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window.isNull());
    QVERIFY(window->isVisible());
    // One close attempt must ask the item exactly once.
    QCOMPARE(item->property("closingCount").toInt(), 1);

    // A quit is not asked.
    QVERIFY(QMetaObject::invokeMethod(item, "quit"));
    QTRY_VERIFY(window.isNull());
    QCOMPARE(extension.instancesAsReference().count(), 0);
}


// The window must not close while its module emits closeWindow. It owns the module, so an
// immediate close could delete the sender in the middle of its own signal. The window is therefore
// still visible during and right after the emission and disappears on a later event-loop turn.
void TestExtensions::moduleClosesItsWindowLater()
{
    QuickExtension extension(QStringLiteral("Closer"));
    extension.open();
    QPointer<TarnelModuleQuickWindow> window = extension.window(0);
    TarnelModule* module = window->tarnelModule();

    bool visibleDuringEmission = false;
    // Connected after the window's own handling, so a window that closed directly would already be
    // hidden when this runs.
    connect(module, &TarnelModule::closeWindow, this, [&]() { visibleDuringEmission = window && window->isVisible(); });
    Q_EMIT module->closeWindow();
    QVERIFY(visibleDuringEmission);
    QVERIFY(window->isVisible());
    QTRY_VERIFY(window.isNull());
    QCOMPARE(extension.instancesAsReference().count(), 0);
}


void TestExtensions::windowOwnsItsModule()
{
    auto* module = new TarnelModule;
    QPointer<TarnelModule> moduleGuard(module);
    auto* window = new ModuleWindow(module);
    QSignalSpy changed(window, &TarnelModuleQuickWindow::tarnelModuleChanged);
    // Setting the module that is already set emits no change signal.
    window->settarnelModule(module);
    QCOMPARE(changed.count(), 0);

    // A module deleted elsewhere is forgotten.
    auto* other = new TarnelModule;
    // Replacing a module does not delete the old one, which is set again further down. The count
    // is 1 after this change and 2 after the deletion of the new module, which must reset the
    // pointer to null by itself.
    window->settarnelModule(other);
    QCOMPARE(changed.count(), 1);
    delete other;
    QVERIFY(window->tarnelModule() == nullptr);
    QCOMPARE(changed.count(), 2);

    window->settarnelModule(module);
    // The window deletes the module it holds at that time; the guard turning null proves it.
    delete window;
    QVERIFY(moduleGuard.isNull());
}


void TestExtensions::raisingRestoresAMinimisedWindow()
{
    QuickExtension extension(QStringLiteral("Minimised"));
    extension.open();
    TarnelModuleQuickWindow* window = extension.window(0);
    window->showMinimized();
    QVERIFY(window->windowStates().testFlag(Qt::WindowMinimized));
    // The instance's raise has to clear the minimised state too, as raising alone would leave the
    // window out of sight.
    extension.instancesAsReference().toList().first()->raise();
    QVERIFY(!window->windowStates().testFlag(Qt::WindowMinimized));
}


void TestExtensions::widgetsWindow()
{
    WidgetExtension extension;
    extension.open({QStringLiteral("a")});
    QCOMPARE(extension.instancesAsReference().count(), 1);
    // value(0) gives null when there is no widget, which the next line catches. The cast relies on
    // the extension's window being the only top-level widget.
    QPointer<RecordingWidgetWindow> window =
        static_cast<RecordingWidgetWindow*>(QApplication::topLevelWidgets().value(0));
    QVERIFY(window);
    QCOMPARE(window->arguments, QList<QVariantList>({{QStringLiteral("a")}}));
    QVERIFY(window->isVisible());

    // Captured by reference, so setting it to false later lets the same connection accept the
    // second close.
    bool refuse = true;
    connect(window.data(), &TarnelModuleQWidgetWindow::closing, this, [&](QCloseEvent* event) {
        if (refuse)
            event->ignore();
    });
    QVERIFY(!window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window.isNull());

    refuse = false;
    QVERIFY(window->close());
    QTRY_VERIFY(window.isNull());
    // The instance may leave the list a little after its window is deleted, hence the waiting
    // comparison.
    QTRY_COMPARE(extension.instancesAsReference().count(), 0);

    // A view instance whose window closed answers for a window that is gone.
    auto* lone = new RecordingWidgetWindow;
    // Lives on the stack and belongs to no plug-in, so it stays usable after its window has been
    // deleted.
    TarnelModuleQWidgetViewInstance orphan(lone, false);
    QSignalSpy viewDestroyed(&orphan, &AbstractTarnelModuleViewInstance::viewDestroyed);
    lone->move(40, 30);
    lone->show();
    QCOMPARE(orphan.position(), QPoint(40, 30));
    QVERIFY(lone->close());
    QTRY_COMPARE(viewDestroyed.count(), 1);
    // With the window gone the instance answers with default values: the origin as position and an
    // invalid size.
    QCOMPARE(orphan.position(), QPoint(0, 0));
    QVERIFY(!orphan.size().isValid());
    // These calls must do nothing without a window; in particular they must not create a new one,
    // which the last comparison checks.
    orphan.raise();
    orphan.show();
    orphan.open(nullptr, {});
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}


void TestExtensions::quickViewEngineHasTheIconFonts()
{
    TarnelQuickView view;
    QVERIFY(view.engine() != nullptr);
    // The engine returns null for an identifier without a provider; the failing identifier is
    // printed with the error.
    for (const QString& id : {QStringLiteral("orvtarnelfont"), QStringLiteral("orvsystemfont"), QStringLiteral("orvtoolsfont")})
        QVERIFY2(view.engine()->imageProvider(id) != nullptr, qPrintable(id));
}

// With Qt Widgets in use this creates a QApplication, which widgetsWindow needs for its widgets.
QTEST_MAIN(TestExtensions)
#include "tst_extensions.moc"
