// Gestures on the canvas: the frames of the instances of a real view, shown through the
// contents of its groups, with the test's view files (given by the test's plug-ins),
// driven by real mouse events through the window. The undo stack is checked after each
// gesture; usage events go to a loopback endpoint.

#include <cmath>
#include <memory>

#include <QHostAddress>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontentloader.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../global/trackingserver.h"
#include "canvastestsupport.h"
#include "systemviewtestinstances.h"

namespace {

// These two ids tie instances to plug-ins: uuid() of the plug-in returns the same string that a
// new instance is given, so both sides must change together.
const char* const s_canvasInteractionGroupTool = "test.frames-group";
const char* const s_canvasInteractionTool = "test.frames-tool";

// show() finds "query" and "rootContent" by object name, so those names must stay. The scale grows
// from the top left corner and the visible area shrinks by the same factor: at zoom 2 the window
// covers 400 x 300 units. An areaOverride with a width above 0 replaces that area without changing
// the zoom.
const char* const s_canvasInteractionScene = R"(
import QtQuick
import Tarnel.SystemView 1.0

// The root level of a view, shown at a zoom over the visible area.
Item {
    id: scene

    property real zoom: 1
    // Where the test puts the visible area instead of the window's; empty: none.
    property rect areaOverride: Qt.rect(0, 0, 0, 0)
    readonly property rect visibleArea: (scene.areaOverride.width > 0) ? scene.areaOverride
                                                                       : Qt.rect(0, 0, 800 / scene.zoom, 600 / scene.zoom)

    width: 800
    height: 600

    SystemViewContextQuery {
        objectName: "query"
    }

    Item {
        width: 800
        height: 600
        scale: scene.zoom
        transformOrigin: Item.TopLeft

        InstanceViewContentLoader {
            objectName: "rootContent"
            width: 800
            height: 600
            zoom: scene.zoom
            minimumZoom: 0
            parentVisibleArea: scene.visibleArea
            source: "qrc:/qml/Tarnel/SystemView/GroupInstanceViewContentItem.qml"
        }
    }
}
)";

} // namespace

// The class of the test's class instances: their items are the test's class view file.
class CanvasInteractionClassPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid)

public:
    CanvasInteractionClassPlugin()
    {
        // groupLinks() looks these two up by direction and name to connect its links.
        _class.addIO(IOType::INPUT, QStringLiteral("in"), IOValueType::STRING);
        _class.addIO(IOType::OUTPUT, QStringLiteral("out"), IOValueType::STRING);
        setname(QStringLiteral("Pump"));
        // Documents copy the class into its package.
        _class.setpackage(QStringLiteral("tests"));
        setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/canvasinteraction/ClassItem.qml")));
    }
    // The accessor is const but has to hand out a mutable pointer, hence the cast. The class stays
    // a member of the plug-in, so the pointer holds only as long as the plug-in does.
    Class* classObject() const override { return const_cast<TestClassType*>(&_class); }

protected:
    SystemViewClassInstanceController* _createController(SystemDocument*, SystemViewClassInstance*) override
    {
        // Class instances of this test get no controller, unlike those of the group and the tool
        // below.
        return nullptr;
    }

private:
    TestClassType _class;
};

// The group tool of the test: its items show the group's content.
class CanvasInteractionGroupPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewGroupToolPlugin_iid)

public:
    CanvasInteractionGroupPlugin()
    {
        setname(QStringLiteral("Frames group"));
        setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/canvasinteraction/GroupItem.qml")));
    }
    // Must equal the id given to SystemViewGroupToolInstance in addGroup(); initTestCase() looks
    // the plug-in up by it.
    QString uuid() const override { return QString::fromLatin1(s_canvasInteractionGroupTool); }

protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new SystemViewGroupToolInstanceController(instance);
    }
};

// A tool of the test: an empty box.
class CanvasInteractionToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    CanvasInteractionToolPlugin()
    {
        setname(QStringLiteral("Frames tool"));
        setsystemViewItemUrl(QUrl(QStringLiteral("qrc:/canvasinteraction/ToolItem.qml")));
    }
    QString uuid() const override { return QString::fromLatin1(s_canvasInteractionTool); }
    // Nothing is dropped on the tool in this test, so the URLs are ignored.
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new SystemViewToolInstanceController(instance);
    }
};

// Registers the plug-ins as static ones of this executable, so Qt knows them without a library
// file to load.
Q_IMPORT_PLUGIN(CanvasInteractionClassPlugin)
Q_IMPORT_PLUGIN(CanvasInteractionToolPlugin)
Q_IMPORT_PLUGIN(CanvasInteractionGroupPlugin)

class tst_CanvasInteraction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase() once, then init(), one test and cleanup() in turn, and
    // cleanupTestCase() at the end. When initTestCase() fails, the tests are not run.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectionByTaps();
    void dragOne();
    void dragZoomed();
    void dragSelection();
    void pressesWithoutMoves();
    void resizeWithTheRightHandle();
    void fitToContentAndHandlePermissions();
    void cornersThatKeepTheAspectRatio();
    void initialZOfChildren();
    void lockedInstancesAreNotRaised();
    void dragRaisesUnlessOnTop();
    void doubleTapFitsTheViewport();
    void groupLinks();
    void childrenFollowTheVisibleArea();

private:
    // The manager, the undo stack and the document handler are singletons that outlive a single
    // test, which is why init() and cleanup() reset them.
    static SystemViewManager& manager() { return SystemViewManager::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }
    // Asks for the current document on each call, because init() replaces it before each test; a
    // view kept from an earlier test would be stale. It needs a document to be set.
    SystemView* view() const { return SystemDocumentHandler::instance().document()->currentSystemView(); }

    // Creates a class instance with a fresh id and puts it into parent, or at the root level when
    // parent is null. The position counts in the parent's content: at (20, 40) in a group it lies
    // 20 units right of the content's origin.
    SystemViewClassInstance* addClassInstance(const QString& name, const QRectF& geometry,
                                              SystemViewBaseGroupInstance* parent = nullptr)
    {
        // The result of _classPlugin() is used unchecked here; initTestCase() has already made
        // sure that there is one.
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _classPlugin()->classObject());
        instance->setname(name);
        instance->setposition(geometry.topLeft());
        instance->setsize(geometry.size());
        view()->addInstance(instance, parent);
        return instance;
    }

    // Adds a group at the root level. Children go in afterwards, by passing the group as parent to
    // addClassInstance().
    SystemViewGroupToolInstance* addGroup(const QString& name, const QRectF& geometry)
    {
        auto* group = new SystemViewGroupToolInstance(TarnelUtils::generateUUID(),
                                                      QString::fromLatin1(s_canvasInteractionGroupTool), name);
        group->setposition(geometry.topLeft());
        group->setsize(geometry.size());
        view()->addInstance(group);
        return group;
    }

    // Returns the first plug-in in the manager's list that casts to a class plug-in, or null. A
    // second class plug-in in this test would make the choice depend on the order of that list.
    static TarnelSystemViewClassPlugin* _classPlugin()
    {
        for (BaseTarnelSystemViewPlugin* plugin : PluginManager::instance().systemViewPluginsAsReference()) {
            if (auto* classPlugin = qobject_cast<TarnelSystemViewClassPlugin*>(plugin))
                return classPlugin;
        }
        return nullptr;
    }

    /// Shows the view's root level in a new window at @p zoom.
    bool show(double zoom = 1);

    /// The frame of @p instance, once it exists.
    QQuickItem* frame(SystemViewBaseInstance* instance) const
    {
        // Frames may appear some time after their instance was added, so the lookup is repeated
        // while events are processed. The result of the wait is dropped on purpose: after a
        // timeout item is still null, and callers see that.
        QQuickItem* item = nullptr;
        (void)QTest::qWaitFor([&]() {
            // The key "instance" selects the frame among the items tied to the object; items of
            // links are looked up without a key.
            item = ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance"));
            return item != nullptr;
        });
        return item;
    }

    /// The window position of the point (x, y) of @p instance's frame.
    QPoint at(SystemViewBaseInstance* instance, double x, double y) const
    {
        // The mapping includes the zoom and all parent positions. With a frame at (100, 100) and a
        // zoom of 2, the point (60, 40) becomes (320, 280) in the window. Without a frame the
        // result is (0, 0). It is a snapshot, so ask again after the instance has moved.
        QQuickItem* item = frame(instance);
        return (item != nullptr) ? item->mapToScene(QPointF(x, y)).toPoint() : QPoint();
    }

    /// Press at @p from, moves in @p steps steps to @p to, release; each event 20 ms apart.
    void drag(const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int steps = 4)
    {
        // The 700 ms pass before the press and keep it from being taken as the second half of a
        // double click with an earlier one.
        QTest::mousePress(_window.get(), Qt::LeftButton, modifiers, from, 700);
        // Multiplying before dividing makes the last move end exactly at the target: a way of 40
        // pixels in 4 steps goes to 10, 20, 30 and 40.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(_window.get(), from + (to - from) * i / steps, 20);
        QTest::mouseRelease(_window.get(), Qt::LeftButton, modifiers, to, 20);
    }

    /// A click late enough not to make a double click with the last one.
    void click(const QPoint& position, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The pointer arrives first, so the press does not come as a jump from wherever the last
        // gesture ended.
        QTest::mouseMove(_window.get(), position, 20);
        QTest::mouseClick(_window.get(), Qt::LeftButton, modifiers, position, 700);
    }

    // Holds the settings files of the run; the directory is removed with the test object.
    QTemporaryDir _settingsDir;
    // Receives the usage events of all tests in the run, so a test has to compare its count with
    // one taken before its gesture.
    TrackingServer _server;
    // Made anew by show() and destroyed by cleanup(), so it is null in a test until show() has
    // been called.
    std::unique_ptr<QQuickView> _window;
};

// Builds the scene, binds it to the root instance of the current view and waits until the window
// is active and the content is loaded. Each failure gives false, so callers wrap it in QVERIFY.
// Instances may be added before or after it; for later ones frame() waits.
bool tst_CanvasInteraction::show(double zoom)
{
    _window = std::make_unique<QQuickView>();
    // Has to come before the component is made, since the scene imports the system view module
    // from this engine.
    CanvasTestSupport::initEngine(_window->engine());
    QQmlComponent component(_window->engine());
    // The text comes from the constant; the URL only serves as its base address and as the name in
    // error messages.
    component.setData(s_canvasInteractionScene, QUrl(QStringLiteral("qrc:/canvasinteraction/Scene.qml")));
    QObject* root = component.create();
    if (root == nullptr) {
        qWarning() << component.errors();
        return false;
    }
    // Set before the loader gets its instance, so the content is created at the wanted zoom from
    // the start.
    root->setProperty("zoom", zoom);
    // The component is passed as null because the local one ends with this function, while the
    // window goes on showing the root item it created.
    _window->setContent(QUrl(), nullptr, root);
    auto* loader = root->findChild<InstanceViewContentLoader*>(QStringLiteral("rootContent"));
    if (loader == nullptr)
        return false;
    loader->setinstance(view()->rootInstance());
    // The manager learns from the query which view the window shows.
    auto* query = root->findChild<QQuickItem*>(QStringLiteral("query"));
    if (query == nullptr)
        return false;
    query->setProperty("systemView", QVariant::fromValue<QObject*>(view()));
    _window->resize(800, 600);
    _window->show();
    _window->requestActivate();
    // Key focus and the manager's focus window both depend on an active window, so a platform that
    // does not activate it fails here rather than in the middle of a gesture.
    if (!QTest::qWaitForWindowActive(_window.get()))
        return false;
    // Compares the context the manager has for the focused window with the one for the view. Were
    // they different, gestures would act on another context than the one the tests inspect.
    if (manager().focusWindowInteractionContext() != manager()._getContextForSystemView(view()))
        return false;
    // The content can still be loading when the window is already active; until then item() is
    // null and there are no frames to press.
    return QTest::qWaitFor([loader]() { return loader->item() != nullptr; });
}

void tst_CanvasInteraction::initTestCase()
{
    // Test mode and the settings paths come before the first use of TarnelSettings:
    // QSettings::setPath() does not affect QSettings objects that already exist, and the user's
    // own settings would be used.
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_canvasinteraction"));
    // The server has to listen before its url() is handed to the settings below.
    QVERIFY(_server.listen(QHostAddress::LocalHost));
    TarnelSettings& settings = TarnelSettings::instance();
    // Starts from default values; the id, endpoint and tracking switch are then set for this run.
    settings.clearSettings();
    settings.settarnelUuid(QStringLiteral("0123abcd-4567-89ef-0123-456789abcdef"));
    settings.setanalyticsEndpoint(_server.url());
    settings.setanalyticsTrackingEnabled(true);
    // Plug-ins are initialised first and loaded second; the checks below rely on both steps.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // Ends the run early when the class plug-in did not load, as addClassInstance() depends on it.
    QVERIFY(_classPlugin() != nullptr);
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(QString::fromLatin1(s_canvasInteractionGroupTool))
            != nullptr);
}

// Gives each test an empty undo stack and a new, empty document, which lets the tests compare
// stack().count() with fixed numbers such as 0 or 1.
void tst_CanvasInteraction::init()
{
    stack().clear();
    manager().clearAll();
    // groupLinks() switches the links off for a while. Should it stop in between, the next test
    // still starts with links shown.
    manager().setshowLinks(true);
    SystemDocumentHandler::instance().clearCurrentDocument();
    SystemDocumentHandler::instance().setdocument(SystemDocumentHandler::instance().createEmptySystemDocument());
    QVERIFY(view() != nullptr);
}

void tst_CanvasInteraction::cleanup()
{
    // The window goes first because its items show instances of the document that is cleared last.
    // Qt Test calls cleanup() after failed tests too.
    _window.reset();
    stack().clear();
    manager().clearAll();
    SystemDocumentHandler::instance().clearCurrentDocument();
}

void tst_CanvasInteraction::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

// Walks through plain, Ctrl and Shift clicks on three separate boxes, then checks that a tap on a
// frame takes the key focus from a field in another one. The point (60, 40) lies inside each 100 x
// 60 box.
void tst_CanvasInteraction::selectionByTaps()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    SystemViewClassInstance* b = addClassInstance(QStringLiteral("b"), {300, 100, 100, 60});
    SystemViewClassInstance* c = addClassInstance(QStringLiteral("c"), {500, 100, 100, 60});
    QVERIFY(show());

    click(at(a, 60, 40));
    QVERIFY(a->selected());
    QVERIFY(!b->selected());
    // Ctrl adds.
    click(at(b, 60, 40), Qt::ControlModifier);
    QVERIFY(a->selected() && b->selected());
    // One of several selected, clicked alone, stays alone selected.
    click(at(a, 60, 40));
    QVERIFY(a->selected());
    QVERIFY(!b->selected());
    // Shift is left to the rubber band: the tap selects nothing.
    click(at(c, 60, 40), Qt::ShiftModifier);
    QVERIFY(!c->selected());
    click(at(a, 60, 40));
    QVERIFY(a->selected());
    // Selecting is not an edit, so none of the clicks leaves an undo step.
    QCOMPARE(stack().count(), 0);

    // A text field inside b takes the focus; a tap on a takes it away.
    auto* field = frame(b)->findChild<QQuickItem*>(QStringLiteral("field"));
    QVERIFY(field != nullptr);
    click(field->mapToScene(QPointF(10, 8)).toPoint());
    // Focus may arrive after the click has been handled, so the check is repeated until it holds
    // or times out.
    QTRY_VERIFY(field->hasActiveFocus());
    click(at(a, 60, 40));
    QVERIFY(!field->hasActiveFocus());
    QCOMPARE(stack().count(), 0);
}

void tst_CanvasInteraction::dragOne()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    QVERIFY(show());
    // Taken once before the drag, since at() would give another point after the move.
    const QPoint start = at(a, 60, 40);
    drag(start, start + QPoint(40, 0));
    // At zoom 1 a pixel is a unit: 100 + 40 = 140, and y stays as the drag is level.
    QCOMPARE(a->x(), 140.0);
    QCOMPARE(a->y(), 100.0);
    // The frame must follow the instance, here and after the undo below.
    QCOMPARE(frame(a)->x(), 140.0);
    // The four moves of the drag end up as one undo step, not four.
    QCOMPARE(stack().count(), 1);
    stack().undo();
    QCOMPARE(a->x(), 100.0);
    QCOMPARE(frame(a)->x(), 100.0);
    stack().redo();
    QCOMPARE(a->x(), 140.0);
}

void tst_CanvasInteraction::dragZoomed()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    QVERIFY(show(2));
    QCOMPARE(frame(a)->property("zoom").toDouble(), 2.0);
    const QPoint start = at(a, 60, 40);
    // (100 + 60) * 2 = 320 and (100 + 40) * 2 = 280.
    QCOMPARE(start, QPoint(320, 280));
    // Five steps of (8, 4) pixels are (4, 2) units each at zoom 2, so the instance moves by (20,
    // 10) in all, to (120, 110).
    drag(start, start + QPoint(40, 20), Qt::NoModifier, 5);
    QCOMPARE(a->x(), 120.0);
    QCOMPARE(a->y(), 110.0);
    QCOMPARE(stack().count(), 1);
}

void tst_CanvasInteraction::dragSelection()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    SystemViewClassInstance* b = addClassInstance(QStringLiteral("b"), {300, 100, 100, 60});
    QVERIFY(show());
    manager().selectInstance(a);
    // The second argument keeps a selected while b is added.
    manager().selectInstance(b, true);
    drag(at(b, 60, 40), at(b, 60, 40) + QPoint(-30, 50));
    // Only b is grabbed, yet both move by (-30, 50), so their distance of 200 stays.
    QCOMPARE(QPointF(a->x(), a->y()), QPointF(70, 150));
    QCOMPARE(QPointF(b->x(), b->y()), QPointF(270, 150));
    QVERIFY(a->selected() && b->selected());
    // The move of the whole selection is one step, and a single undo puts both back.
    QCOMPARE(stack().count(), 1);
    stack().undo();
    QCOMPARE(QPointF(a->x(), a->y()), QPointF(100, 100));
    QCOMPARE(QPointF(b->x(), b->y()), QPointF(300, 100));

    // Dragging an unselected instance clears the selection and moves it alone.
    SystemViewClassInstance* c = addClassInstance(QStringLiteral("c"), {500, 300, 100, 60});
    // c is added while the window is already open, so its frame has to be awaited before the drag.
    QVERIFY(frame(c) != nullptr);
    drag(at(c, 60, 40), at(c, 60, 40) + QPoint(20, 0));
    QVERIFY(!a->selected() && !b->selected());
    QCOMPARE(a->x(), 100.0);
    QCOMPARE(c->x(), 520.0);
    // The undone step made way for it.
    QCOMPARE(stack().count(), 1);
    stack().undo();
    QCOMPARE(c->x(), 500.0);
}

void tst_CanvasInteraction::pressesWithoutMoves()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    SystemViewClassInstance* b = addClassInstance(QStringLiteral("b"), {300, 100, 100, 60});
    QVERIFY(show());
    manager().selectInstance(b);
    // Pressing an unselected instance clears the others' selection.
    QTest::mousePress(_window.get(), Qt::LeftButton, Qt::NoModifier, at(a, 60, 40), 700);
    // Checked between press and release: the selection is cleared by the press itself, not by the
    // finished click.
    QTRY_VERIFY(!b->selected());
    QTest::mouseRelease(_window.get(), Qt::LeftButton, Qt::NoModifier, at(a, 60, 40), 20);
    QCOMPARE(QPointF(a->x(), a->y()), QPointF(100, 100));
    QCOMPARE(stack().count(), 0);
    // With Ctrl the selection stays.
    manager().selectInstance(b);
    QTest::mousePress(_window.get(), Qt::LeftButton, Qt::ControlModifier, at(a, 60, 40), 700);
    // Nothing is expected to change here, so there is no condition to wait for. The pause gives a
    // wrong deselection time to happen before the check.
    QTest::qWait(50);
    QVERIFY(b->selected());
    QTest::mouseRelease(_window.get(), Qt::LeftButton, Qt::ControlModifier, at(a, 60, 40), 20);
    QCOMPARE(stack().count(), 0);
}

void tst_CanvasInteraction::resizeWithTheRightHandle()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    QVERIFY(show());
    QQuickItem* aFrame = frame(a);
    // Only a selected instance offers handles, which is why a is selected before the resize.
    QVERIFY(!aFrame->property("canBeResized").toBool());
    manager().selectInstance(a);
    QVERIFY(aFrame->property("canBeResized").toBool());
    // The right handle stands 2 units inside the right edge and 15 outside.
    const double width = a->width();
    // 6 units outside the edge lies within the handle's strip, and 30 is half the height of 60,
    // away from the corners.
    const QPoint handle = at(a, width + 6, 30);
    drag(handle, handle + QPoint(30, 0), Qt::NoModifier, 3);
    // Three steps of 10 pixels add 30 units on the right while x stays. The starting width is read
    // from the instance instead of being taken as 100.
    QCOMPARE(a->width(), width + 30);
    QCOMPARE(a->x(), 100.0);
    QCOMPARE(aFrame->width(), width + 30);
    QCOMPARE(stack().count(), 1);
    stack().undo();
    QCOMPARE(a->width(), width);
}

void tst_CanvasInteraction::fitToContentAndHandlePermissions()
{
    SystemViewGroupToolInstance* group = addGroup(QStringLiteral("group"), {50, 50, 400, 300});
    SystemViewClassInstance* inner = addClassInstance(QStringLiteral("inner"), {40, 40, 100, 60}, group);
    SystemViewClassInstance* other = addClassInstance(QStringLiteral("other"), {600, 400, 100, 60});
    QVERIFY(show());
    // The group's content must be there before the group can be fitted to it.
    QVERIFY(frame(inner) != nullptr);
    manager().selectInstance(group);
    const QRectF before(group->x(), group->y(), group->width(), group->height());
    QQuickItem* groupFrame = frame(group);
    auto* rightHandle = groupFrame->findChild<QQuickItem*>(QStringLiteral("rightHandle"));
    QVERIFY(rightHandle != nullptr && rightHandle->property("enabled").toBool());
    // Double-clicks the middle of the handle, taken from the item's own size so that the test does
    // not depend on its measures.
    QTest::mouseDClick(_window.get(), Qt::LeftButton, Qt::NoModifier,
                       rightHandle->mapToScene(QPointF(rightHandle->width() / 2, rightHandle->height() / 2)).toPoint(),
                       700);
    QTRY_VERIFY(QRectF(group->x(), group->y(), group->width(), group->height()) != before);
    // The inner box is 100 wide in a group of 400, so fitting must shrink the group. The exact
    // size is left open.
    QVERIFY(group->width() < before.width());
    // The double click consists of several presses, but only the fit leaves a step.
    QCOMPARE(stack().count(), 1);
    stack().undo();
    QCOMPARE(QRectF(group->x(), group->y(), group->width(), group->height()), before);

    // Two selected instances: no handle is left.
    const QPointer<QQuickItem> handleOfOne = rightHandle;
    manager().selectInstance(other, true);
    QVERIFY(!groupFrame->property("canBeResized").toBool());
    // The handle is destroyed, not just hidden: the QPointer turns null when its item is deleted.
    QTRY_VERIFY(handleOfOne.isNull());
    QCOMPARE(groupFrame->findChild<QQuickItem*>(QStringLiteral("rightHandle")), nullptr);
    QVERIFY(!frame(other)->property("canBeResized").toBool());
}

void tst_CanvasInteraction::cornersThatKeepTheAspectRatio()
{
    auto* tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), QString::fromLatin1(s_canvasInteractionTool),
                                            QStringLiteral("Frames tool"));
    tool->setposition(100, 100);
    tool->setsize(200, 100);
    // The tool starts at 200 x 100, so its corners have to keep a ratio of 2 to 1.
    tool->setcornerResizingPreservesAspectRatio(true);
    view()->addInstance(tool);
    QVERIFY(show());
    QQuickItem* toolFrame = frame(tool);
    // Shows that the frame took the view file from the tool's plug-in.
    QCOMPARE(toolFrame->property("source").toUrl(), QUrl(QStringLiteral("qrc:/canvasinteraction/ToolItem.qml")));
    manager().selectInstance(tool);

    // The pointer runs ahead of the kept ratio on one axis: the resize follows the
    // pointer's whole move, not the shrunk box of each step.
    auto* corner = toolFrame->findChild<QQuickItem*>(QStringLiteral("bottomRightHandle"));
    QVERIFY(corner != nullptr && corner->property("enabled").toBool());
    const QPoint start = corner->mapToScene(QPointF(corner->width() / 2, corner->height() / 2)).toPoint();
    QTest::mousePress(_window.get(), Qt::LeftButton, Qt::NoModifier, start, 700);
    // The pointer first goes 40 to the right at the same height and then 20 down. The final offset
    // (40, 20) fits the ratio by itself, so the result is 240 x 120 whichever axis leads.
    for (const QPoint& step : {QPoint(10, 0), QPoint(20, 0), QPoint(30, 0), QPoint(40, 0), QPoint(40, 20)})
        QTest::mouseMove(_window.get(), start + step, 20);
    QTest::mouseRelease(_window.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 20), 20);
    QCOMPARE(QRectF(tool->x(), tool->y(), tool->width(), tool->height()), QRectF(100, 100, 240, 120));
    QCOMPARE(stack().count(), 1);

    // The top-left corner: the opposite corner stays.
    corner = toolFrame->findChild<QQuickItem*>(QStringLiteral("topLeftHandle"));
    const QPoint topLeft = corner->mapToScene(QPointF(corner->width() / 2, corner->height() / 2)).toPoint();
    QTest::mousePress(_window.get(), Qt::LeftButton, Qt::NoModifier, topLeft, 700);
    // This time the vertical move comes first. The corner ends at (100 + 40, 100 + 20) and the
    // size at 240 - 40 by 120 - 20, so the right edge stays at 340 and the bottom at 220.
    for (const QPoint& step : {QPoint(0, 10), QPoint(0, 20), QPoint(40, 20)})
        QTest::mouseMove(_window.get(), topLeft + step, 20);
    QTest::mouseRelease(_window.get(), Qt::LeftButton, Qt::NoModifier, topLeft + QPoint(40, 20), 20);
    QCOMPARE(QRectF(tool->x(), tool->y(), tool->width(), tool->height()), QRectF(140, 120, 200, 100));
    QCOMPARE(stack().count(), 2);
    stack().undo();
    // Only the second resize is undone; the first one's result remains.
    QCOMPARE(QRectF(tool->x(), tool->y(), tool->width(), tool->height()), QRectF(100, 100, 240, 120));
}

void tst_CanvasInteraction::initialZOfChildren()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    SystemViewClassInstance* b = addClassInstance(QStringLiteral("b"), {300, 100, 100, 60});
    // NaN stands for a z that has not been given yet; showing the view fills it in.
    QVERIFY(std::isnan(a->z()) && std::isnan(b->z()));
    SystemViewGroupToolInstance* group = addGroup(QStringLiteral("group"), {100, 250, 300, 200});
    // A fixed z of 0 gives the automatic values of a and b a known base to stack on.
    group->setz(0);
    SystemViewClassInstance* single = addClassInstance(QStringLiteral("single"), {10, 10, 100, 60}, group);
    QVERIFY(show());
    // Waiting for the frames matters, as the z values read below are set when the children are
    // shown.
    QVERIFY(frame(a) != nullptr && frame(b) != nullptr && frame(single) != nullptr);
    const double delta = manager().deltaZ();
    QVERIFY(delta > 0);
    QVERIFY(!std::isnan(a->z()) && !std::isnan(b->z()));
    QVERIFY(a->z() > 0);
    QCOMPARE(std::abs(b->z() - a->z()), delta);
    // With the group at 0, a and b take one and two steps of delta. Which of them gets the higher
    // one is left open.
    QCOMPARE(std::max(a->z(), b->z()), 2 * delta);
    QCOMPARE(frame(a)->z(), a->z());
    // The only child of a group starts at 0.
    QCOMPARE(single->z(), 0.0);
    // Creating a z is part of the creation, not an edit.
    QCOMPARE(stack().count(), 0);
}

void tst_CanvasInteraction::lockedInstancesAreNotRaised()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    SystemViewClassInstance* b = addClassInstance(QStringLiteral("b"), {150, 120, 100, 60});
    a->setz(0);
    b->setz(1);
    SystemViewGroupToolInstance* group = addGroup(QStringLiteral("group"), {350, 200, 400, 300});
    // Above a and b, and with its own children: c and d are ordered among themselves, apart from
    // the root level.
    group->setz(2);
    SystemViewClassInstance* c = addClassInstance(QStringLiteral("c"), {20, 40, 100, 60}, group);
    SystemViewClassInstance* d = addClassInstance(QStringLiteral("d"), {60, 60, 100, 60}, group);
    c->setz(0);
    d->setz(1);
    // Sets the permission only; the locking itself follows with lockInstance() once the view is
    // shown.
    a->setcanBeLocked(true);
    c->setcanBeLocked(true);
    QVERIFY(show());
    QVERIFY(frame(c) != nullptr && frame(d) != nullptr);
    QVERIFY(a->canBeLocked() && c->canBeLocked());
    manager().lockInstance(a);
    manager().lockInstance(c);
    // Whatever was pushed up to here must not count in the checks after the clicks.
    stack().clear();
    // Pressed where the sibling above overlaps them: nothing moves up.
    click(at(a, 10, 50));
    // The point (10, 50) of c lies at x 30 in the group while d begins at 60, so the press reaches
    // c itself although d covers another part of it. The same holds for a at x 110 and b at 150.
    click(at(c, 10, 50));
    QCOMPARE(a->z(), 0.0);
    QCOMPARE(c->z(), 0.0);
    QCOMPARE(stack().count(), 0);
    // Unlocked, the same press raises the overlapped instance.
    manager().unlockInstance(c);
    stack().clear();
    click(at(c, 10, 50));
    // c started at 0 below d at 1, so it must have been given a new z; that raise is the one step
    // counted next.
    QVERIFY(c->z() > d->z());
    QCOMPARE(stack().count(), 1);
}

void tst_CanvasInteraction::dragRaisesUnlessOnTop()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    SystemViewClassInstance* b = addClassInstance(QStringLiteral("b"), {400, 100, 100, 60});
    a->setz(0);
    b->setz(1);
    QVERIFY(show());
    // Not overlapped: the press raises nothing, the drag raises a above b.
    drag(at(a, 60, 40), at(a, 60, 40) + QPoint(0, 30));
    // a began at 0 below b at 1, although the two boxes are 200 units apart.
    QVERIFY(a->z() > b->z());
    QCOMPARE(a->y(), 130.0);
    const double top = a->z();
    // Kept as a base, so that the next check covers the second drag alone.
    const int steps = stack().count();
    // Already on top: the next drag keeps its z.
    drag(at(a, 60, 40), at(a, 60, 40) + QPoint(0, 30));
    // An exact comparison: even a higher z that keeps the order would fail.
    QCOMPARE(a->z(), top);
    QCOMPARE(a->y(), 160.0);
    // One more step for the move, with no extra one for raising.
    QCOMPARE(stack().count(), steps + 1);
}

void tst_CanvasInteraction::doubleTapFitsTheViewport()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    QVERIFY(show());
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(view());
    QVERIFY(context != nullptr);
    // The spy must exist before the double click, as it records only signals sent after its
    // creation.
    QSignalSpy fits(context, &FullSystemViewInteractionContext::fitToArea);
    const QString fitEvent = QStringLiteral("Double tap - Fit viewport to instance");
    // The events counted so far are the base, so those of earlier tests do not disturb the
    // comparison.
    const qsizetype events = _server.settledCount(QStringLiteral("e_a"), fitEvent);
    QTest::mouseDClick(_window.get(), Qt::LeftButton, Qt::NoModifier, at(a, 60, 40), 700);
    QCOMPARE(fits.count(), 1);
    // The area is the instance's box in units of the view, not in window pixels.
    QCOMPARE(fits.first().first().toRectF(), QRectF(100, 100, a->width(), a->height()));
    // Events arrive over the network, so the expected number is passed along; a second event for
    // the same double click would fail the comparison.
    QCOMPARE(_server.settledCount(QStringLiteral("e_a"), fitEvent, events + 1), events + 1);
    QCOMPARE(stack().count(), 0);
}

// Puts one link behind and one in front of two instances in a group, then checks which layer holds
// each item, where it starts, its z, the zoom at which it is hidden, and its removal when links
// are switched off.
void tst_CanvasInteraction::groupLinks()
{
    SystemViewGroupToolInstance* group = addGroup(QStringLiteral("group"), {50, 50, 500, 400});
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {20, 40, 100, 60}, group);
    SystemViewClassInstance* b = addClassInstance(QStringLiteral("b"), {250, 200, 100, 60}, group);
    SystemViewLink* back = view()->createLink(a, a->getClassIO(IOType::OUTPUT, QStringLiteral("out")), b,
                                              b->getClassIO(IOType::INPUT, QStringLiteral("in")));
    // Links between levels through triggers are drawn above the instances; this one is put there directly.
    auto* front = new SystemViewLink(b, b->getClassIO(IOType::OUTPUT, QStringLiteral("out")), a,
                                     a->getClassIO(IOType::INPUT, QStringLiteral("in")));
    // Set before the link joins the group, so that its item is created in the front layer right
    // away.
    front->setonFront(true);
    QVERIFY(group->addLink(front));
    QVERIFY(back != nullptr);
    QVERIFY(show());
    QVERIFY(frame(a) != nullptr);

    auto* content = frame(a)->parentItem()->parentItem();
    // Confirms that going up two parents from a frame really ends at the content item, since the
    // layers are searched from there.
    QCOMPARE(content->objectName(), QStringLiteral("content"));
    // Looking at direct children only keeps the search from finding layers of the same name in
    // contents further down.
    auto* backLayer = content->findChild<QQuickItem*>(QStringLiteral("backLinks"), Qt::FindDirectChildrenOnly);
    auto* frontLayer = content->findChild<QQuickItem*>(QStringLiteral("frontLinks"), Qt::FindDirectChildrenOnly);
    QVERIFY(backLayer != nullptr && frontLayer != nullptr);
    QQuickItem* backItem = ZqObjectAssociation::instance().quickitemForObject(back);
    QQuickItem* frontItem = ZqObjectAssociation::instance().quickitemForObject(front);
    QVERIFY(backItem != nullptr && frontItem != nullptr);
    QCOMPARE(backItem->parentItem(), backLayer);
    QCOMPARE(frontItem->parentItem(), frontLayer);
    // A link in front carries a marker at its source; the one behind has none.
    QVERIFY(frontItem->findChild<QObject*>("sourceMarker") != nullptr);
    QVERIFY(!backItem->findChild<QObject*>("sourceMarker"));
    // Drawn in the content's coordinates: the link ends near its instances.
    QTRY_VERIFY(backItem->property("visible").toBool());
    const QPointF first = backItem->property("firstPoint").toPointF();
    // The right edge of a is at 20 + 100 = 120, so x may differ by 10 either way, and y must stay
    // within its height from 40 to 100.
    QVERIFY2(first.x() >= 110 && first.x() <= 130 && first.y() >= 40 && first.y() <= 100,
             qPrintable(QStringLiteral("%1, %2").arg(first.x()).arg(first.y())));
    QCOMPARE(backItem->z(), 0.0);
    manager().switchLinkSelection(back, false);
    // A selected link rises a little above the others of its layer, which stay at 0.
    QCOMPARE(backItem->z(), 0.1);
    back->setisHighlighted(false);
    manager().unselectAll(view());
    QCOMPARE(backItem->z(), 0.0);
    front->setisHighlighted(true);
    // Highlighting alone raises a link as well, without a selection.
    QCOMPARE(frontItem->z(), 0.1);

    // At a child zoom of 64 both layers are hidden.
    QVERIFY(backLayer->isVisible() && frontLayer->isVisible());
    // The visible area stays over the group.
    _window->rootObject()->setProperty("areaOverride", QRectF(0, 0, 800, 600));
    // The children's zoom is the group's times its content scale.
    const double scale = group->contentScale();
    // The child zoom is the root zoom times the content scale, so dividing by the scale gives
    // 63.9, just under the limit. With a scale of 0.5 the root zoom would be 127.8. Without the
    // override, the visible area would shrink to a few units and miss the group.
    _window->rootObject()->setProperty("zoom", 63.9 / scale);
    // The layers are expected to stay, so a short pause replaces a wait for a change.
    QTest::qWait(50);
    QVERIFY(backLayer->isVisible());
    _window->rootObject()->setProperty("zoom", 64 / scale);
    QTRY_VERIFY(!backLayer->isVisible());
    // Checked without waiting: the front layer has to be hidden by the time the back one is.
    QVERIFY(!frontLayer->isVisible());
    _window->rootObject()->setProperty("zoom", 1);
    QTRY_VERIFY(backLayer->isVisible());

    // Without links shown no link item exists.
    manager().setshowLinks(false);
    // The item is gone, while the link itself stays in the group; switching the links on again
    // gives it a new item.
    QTRY_VERIFY(ZqObjectAssociation::instance().quickitemForObject(back) == nullptr);
    QVERIFY(ZqObjectAssociation::instance().quickitemForObject(front) == nullptr);
    manager().setshowLinks(true);
    QTRY_VERIFY(ZqObjectAssociation::instance().quickitemForObject(back) != nullptr);
}

void tst_CanvasInteraction::childrenFollowTheVisibleArea()
{
    SystemViewClassInstance* a = addClassInstance(QStringLiteral("a"), {100, 100, 100, 60});
    SystemViewGroupToolInstance* group = addGroup(QStringLiteral("group"), {300, 100, 400, 300});
    SystemViewClassInstance* inner = addClassInstance(QStringLiteral("inner"), {20, 40, 100, 60}, group);
    QVERIFY(show());
    // QPointer turns null when a frame is destroyed, which tells a removed frame from a hidden
    // one.
    QPointer<QQuickItem> aFrame = frame(a);
    QPointer<QQuickItem> innerFrame = frame(inner);
    QVERIFY(aFrame && innerFrame);
    QCOMPARE(aFrame->property("source").toUrl(), QUrl(QStringLiteral("qrc:/canvasinteraction/ClassItem.qml")));
    // The frame's container has loaded the item of the class's view file, not just its source.
    QVERIFY(aFrame->property("container").value<QQuickItem*>()->property("item").value<QQuickItem*>() != nullptr);
    // Away from everything: the frames go.
    _window->rootObject()->setProperty("areaOverride", QRectF(5000, 5000, 800, 600));
    QTRY_VERIFY(aFrame.isNull());
    QTRY_VERIFY(innerFrame.isNull());
    // Back over the group only: its child comes back, a does not.
    _window->rootObject()->setProperty("areaOverride", QRectF(310, 100, 200, 200));
    // The area runs from x 310 to 510: it overlaps the group, which begins at 300, but not a,
    // which ends at about 200.
    QTRY_VERIFY(ZqObjectAssociation::instance().quickitemForObject(group, QStringLiteral("instance")) != nullptr);
    QTRY_VERIFY(ZqObjectAssociation::instance().quickitemForObject(inner, QStringLiteral("instance")) != nullptr);
    // Comes after the waits for the group and its child, so a frame for a would have had time to
    // return.
    QVERIFY(ZqObjectAssociation::instance().quickitemForObject(a, QStringLiteral("instance")) == nullptr);
}

// Creates the application object before the test object, so the singletons are first used with an
// application in place.
QTEST_MAIN(tst_CanvasInteraction)

#include "tst_canvasinteraction.moc"
