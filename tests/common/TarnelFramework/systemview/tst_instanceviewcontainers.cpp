// The native items through which the canvas builds its tree: the instance view root
// items, the view containers that create an instance's item or palette from a QML
// file, the zoom loaders of group contents, and the keyboard tracker's exception for
// the video tool. Real instances of a real view, QML files from the test's resources,
// an offscreen window.

#include <cmath>
#include <limits>
#include <memory>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/baseinstancepaletterootitem.h>
#include <TarnelFramework/systemview/quickitems/baseinstanceviewcontentrootitem.h>
#include <TarnelFramework/systemview/quickitems/baseinstanceviewrootitem.h>
#include <TarnelFramework/systemview/quickitems/instancepalettecontainer.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontainer.h>
#include <TarnelFramework/systemview/quickitems/instanceviewcontentloader.h>
#include <TarnelFramework/systemview/quickitems/zoomloader.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/ui/quickitems/keyboardtracker.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "canvastestsupport.h"
#include "systemviewtestinstances.h"

namespace {

// Builds the resource address of a test file from its bare name, so "ClassRoot" becomes
// qrc:/containers/ClassRoot.qml. The name is read as Latin-1, which suits the plain ASCII file
// names used here.
QUrl s_containersFile(const char* name)
{
    return QUrl(QStringLiteral("qrc:/containers/%1.qml").arg(QLatin1String(name)));
}

/// Collects the messages logged while it lives, instead of printing them.
class ContainersMessageCapture
{
public:
    // The object makes itself current before its handler goes in, so a message logged straight
    // after the installation already has a list to go to. The handler that was active before is
    // kept for the destructor.
    ContainersMessageCapture()
    {
        s_current = this;
        _previous = qInstallMessageHandler(&ContainersMessageCapture::handle);
    }
    ~ContainersMessageCapture()
    {
        // The former handler comes back before the pointer is cleared. In the reverse order, a
        // message logged between the two steps would reach handle() with no current capture and be
        // dropped.
        qInstallMessageHandler(_previous);
        s_current = nullptr;
    }
    // Counts messages, not occurrences: a message that holds the fragment twice still adds one.
    // The match is a case-sensitive substring search.
    qsizetype count(const QString& fragment) const
    {
        return std::count_if(messages.cbegin(), messages.cend(),
                             [&fragment](const QString& message) { return message.contains(fragment); });
    }

    QStringList messages;

private:
    // Static because Qt takes a plain function pointer with no user data; the live capture is
    // found through s_current. The message type is ignored, so warnings and debug output land in
    // the same list.
    static void handle(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (s_current != nullptr)
            s_current->messages.append(message);
    }

    // One slot for the whole program, so captures must not be nested: an inner one would take over
    // the messages and, on leaving, set this to null while the outer one still lives.
    static inline ContainersMessageCapture* s_current = nullptr;
    QtMessageHandler _previous = nullptr;
};

} // namespace

// Each test starts from a fresh document with one class, "Pump", a fresh QML engine and an exposed
// window, all made in init() and taken down in cleanup(). Tests get model instances from
// makeClassInstance() or build their own, get native items from create(), then drive the items
// through their setters and compare properties, signal counts and logged messages. The view
// manager, document handler and undo stack are singletons shared by the tests, so whatever a test
// leaves in them has to be cleared before the next one.
class tst_InstanceViewContainers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() once, then init() and cleanup() around each test function,
    // taking the functions in the order they are declared here.
    void initTestCase();
    void init();
    void cleanup();

    void rootPermissions();
    void rootHover();
    void classRootKeysFollowTheInstance();
    void toolAndGroupToolRootKeys();
    void rootInstanceSignals();
    void rootInvokables();

    void sourceSetBeforeCompletion();
    void sourceChangesReplaceTheItem();
    void syntaxErrorsShowTheFallback();
    void rootThatIsNotAnItem();
    void instanceContainerWithAWrongRoot();
    void instanceContainerBindsItsRoot();
    void displayCounterAndSizeLimits();
    void componentsAreCompiledOncePerEngine();

    void zoomLoaderThreshold();
    void zoomLoaderAttachedZoom();
    void contentLoaderFeedsItsRoot();

    void paletteWithAPlainRoot();
    void paletteLimitsBeforeSizing();
    void paletteInstances();

    void keyboardTrackerAndTheVideoTool();

private:
    static SystemViewManager& manager() { return SystemViewManager::instance(); }
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    // Makes an instance of the "Pump" class and puts it in the current view. It goes straight into
    // the view and not through an undo command: rootInvokables() relies on that when it expects a
    // single command after a deletion. Tests that delete an instance themselves build it directly
    // and leave it out of the view.
    SystemViewClassInstance* makeClassInstance(const QString& name)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        instance->setposition(5, 5);
        _view->addInstance(instance);
        return instance;
    }

    /// An object of @p qml (imports added), completed, under the window's content item when it is an item.
    template<typename T>
    T* create(const QByteArray& qml)
    {
        // The component is local and goes away on return; the object created from it lives on
        // under the window's content item.
        QQmlComponent component(_engine.get());
        component.setData("import QtQuick\nimport QtQml\nimport Tarnel.SystemView 1.0\n" + qml,
                          QUrl(QStringLiteral("qrc:/containers/inline.qml")));
        // A snippet that doesn't compile gives null after its errors are printed. Callers check
        // the pointer with QVERIFY before using it.
        if (!component.isReady()) {
            qWarning() << component.errors();
            return nullptr;
        }
        // Creation is split in two so that an item already has its visual parent, and through it a
        // window, when its completion code runs. A single create() call would complete it outside
        // any scene.
        QObject* object = component.beginCreate(_engine->rootContext());
        if (auto* item = qobject_cast<QQuickItem*>(object))
            item->setParentItem(_window->contentItem());
        component.completeCreate();
        // A visual parent doesn't own its children, so the QObject parent is set as well;
        // resetting the window in cleanup() then destroys the object.
        if (object != nullptr && object->parent() == nullptr)
            object->setParent(_window->contentItem());
        // Null when the root is of another type than T. The object still belongs to the window in
        // that case and is not leaked.
        return qobject_cast<T*>(object);
    }

    // Plain pointers into the current document, valid between init() and cleanup(). They are not
    // deleted through these members.
    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
    // Declared before the window so that it is destroyed after it, the same order cleanup()
    // follows: QML items must go before the engine that made them.
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
};


void tst_InstanceViewContainers::initTestCase()
{
    // Standard paths switch to separate test locations, which keeps the run away from the user's
    // own settings and data. The organization and application names below are part of those paths.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_instanceviewcontainers"));
    CanvasTestSupport::registerTypes();
}

void tst_InstanceViewContainers::init()
{
    // An empty stack at the start lets rootInvokables() compare the command count with 1.
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    _type = new TestClassType(QStringLiteral("Pump"));
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    handler().document()->library()->addClass(_type);
    _view = handler().document()->currentSystemView();
    // A failed check in init() makes Qt Test skip the test function, so the tests can use _view
    // without checking it again.
    QVERIFY(_view != nullptr);
    _engine = std::make_unique<QQmlEngine>();
    CanvasTestSupport::initEngine(_engine.get());
    _window = std::make_unique<QQuickWindow>();
    _window->resize(400, 300);
    _window->show();
    // Showing a window is asynchronous; waiting for the exposure means that each test begins with
    // a window that is really on screen for the platform.
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

void tst_InstanceViewContainers::cleanup()
{
    // The order runs from the users to the used. The window goes first and takes the items with
    // it, then the engine, and last the document whose instances the items pointed to.
    _window.reset();
    // Containers drop replaced items with a deferred deletion, which needs an event loop that
    // isn't running here. Naming the event type delivers those deletions now, for all receivers,
    // while the engine still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _engine.reset();
    stack().clear();
    manager().clearAll();
    handler().clearCurrentDocument();
    // A second round, for deletions posted while the engine, the manager's data and the document
    // were being cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _type = nullptr;
    _view = nullptr;
}


void tst_InstanceViewContainers::rootPermissions()
{
    // The root is used without engine, container or window, so the counts below come from its
    // setters alone. updateContainer is the signal a container listens to in order to copy the
    // permissions.
    BaseClassInstanceViewRootItem root;
    QSignalSpy updates(&root, &BaseInstanceViewRootItem::updateContainer);
    QSignalSpy corners(&root, &BaseInstanceViewRootItem::allowsCornerResizingChanged);

    // Never written: the corner follows horizontal and vertical.
    root.setallowsVerticalResizing(false);
    // Horizontal resizing was not touched and is allowed by default, so the corner is true and
    // false, hence false. Two properties changed, yet updateContainer came once; the repeated
    // write below adds nothing.
    QVERIFY(!root.allowsCornerResizing());
    QCOMPARE(corners.count(), 1);
    QCOMPARE(updates.count(), 1);
    root.setallowsVerticalResizing(false);
    QCOMPARE(updates.count(), 1);
    root.setallowsVerticalResizing(true);
    QVERIFY(root.allowsCornerResizing());
    QCOMPARE(updates.count(), 2);

    // Written from QML: it stays as written until reset.
    QVERIFY(root.setProperty("allowsCornerResizing", true));
    QCOMPARE(updates.count(), 2);
    root.setallowsHorizontalResizing(false);
    QVERIFY(root.allowsCornerResizing());
    QCOMPARE(updates.count(), 3);
    // The reset goes back to the computed value: horizontal is false and vertical true, so the
    // corner turns false and a fourth update follows. The second reset finds nothing to change.
    root.resetallowsCornerResizing();
    QVERIFY(!root.allowsCornerResizing());
    QCOMPARE(updates.count(), 4);
    root.resetallowsCornerResizing();
    QCOMPARE(updates.count(), 4);

    QSignalSpy headers(&root, &BaseInstanceViewRootItem::showDraggableHeaderChanged);
    // Of two equal writes, the first counts. The header flag also goes through updateContainer,
    // which takes the total from 4 to 5.
    root.setshowDraggableHeader(true);
    root.setshowDraggableHeader(true);
    QCOMPARE(headers.count(), 1);
    QCOMPARE(updates.count(), 5);
}

// Hovered is the real hover or the forced one, and hoveredChanged follows the combined value. Real
// on gives the first signal; forced on and then real off leave the result true and stay silent;
// forced off makes it false and gives the second.
void tst_InstanceViewContainers::rootHover()
{
    BaseToolInstanceViewRootItem root;
    QSignalSpy hovered(&root, &BaseInstanceViewRootItem::hoveredChanged);
    QSignalSpy forced(&root, &BaseInstanceViewRootItem::forceHoveredChanged);
    root.setrealHovered(true);
    QVERIFY(root.hovered());
    QCOMPARE(hovered.count(), 1);
    root.setforceHovered(true);
    QCOMPARE(forced.count(), 1);
    QCOMPARE(hovered.count(), 1);
    root.setrealHovered(false);
    QCOMPARE(hovered.count(), 1);
    root.setforceHovered(false);
    QVERIFY(!root.hovered());
    QCOMPARE(hovered.count(), 2);
}

// The key list depends on the instance's class and on its agent. The steps go through three
// states: no children allowed gives the defaults, children allowed with a running agent adds
// BASIC_INSTANCE, and the same class with the agent stopped adds AGENT_INSTANCE too. The root must
// be up to date after each change without a new setinstance() call.
void tst_InstanceViewContainers::classRootKeysFollowTheInstance()
{
    using Keys = QStringList;
    const Keys defaults{QStringLiteral("IO"), QStringLiteral("TRIGGER")};
    const Keys withInstances = defaults + Keys{QStringLiteral("BASIC_INSTANCE")};
    const Keys withAgents = withInstances + Keys{QStringLiteral("AGENT_INSTANCE")};

    // A running agent whose class takes no children yet.
    _type->setinstanceCanHaveChildren(false);
    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    pump->setisAgent(true);
    // Host and peer are locals handed over by address. They have to outlive the running agent's
    // entry, which is deleted by its id further down, before the function ends.
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("local"));
    Peer peer(&host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString());
    _view->getOrCreateRunningAgentInfo(pump, &peer, &host, QStringLiteral("agent-1"), pump->name(), {}, false);
    QVERIFY(pump->agentIsRunning());

    BaseClassInstanceViewRootItem root;
    QCOMPARE(root.keys(), defaults);
    root.setinstance(pump);
    QCOMPARE(root.keys(), defaults);

    _type->setinstanceCanHaveChildren(true);
    QCOMPARE(root.keys(), withInstances);
    _view->deleteRunningAgentInfo(QStringLiteral("agent-1"));
    QCOMPARE(root.keys(), withAgents);

    // Without an instance the extra keys go, although the class still allows children.
    root.setinstance(nullptr);
    QCOMPARE(root.keys(), defaults);
}

// The same defaults in two settings: a tool root keeps them even with an instance, while a group
// tool root adds both instance keys as soon as it has one, with no class flag involved. Each
// instance is declared before its root, so the root is destroyed first.
void tst_InstanceViewContainers::toolAndGroupToolRootKeys()
{
    const QStringList defaults{QStringLiteral("IO"), QStringLiteral("TRIGGER")};
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), ReservedAgentAndToolFamilies::VIDEO,
                                QStringLiteral("Video"));
    BaseToolInstanceViewRootItem toolRoot;
    toolRoot.setinstance(&tool);
    QCOMPARE(toolRoot.keys(), defaults);

    SystemViewGroupToolInstance group(TarnelUtils::generateUUID(), QStringLiteral("group-tool"),
                                      QStringLiteral("Group"));
    BaseGroupToolInstanceViewRootItem groupRoot;
    QCOMPARE(groupRoot.keys(), defaults);
    groupRoot.setinstance(&group);
    const QStringList withAgents = defaults + QStringList{QStringLiteral("BASIC_INSTANCE"),
                                                          QStringLiteral("AGENT_INSTANCE")};
    QCOMPARE(groupRoot.keys(), withAgents);
}

void tst_InstanceViewContainers::rootInstanceSignals()
{
    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    BaseClassInstanceViewRootItem root;
    QStringList order;
    // The three signals write into one list, which shows their relative order; separate signal
    // spies would give only their counts.
    connect(&root, &BaseInstanceViewRootItem::instanceChanged, this, [&order]() { order << "instance"; });
    connect(&root, &BaseInstanceViewRootItem::selectedChanged, this, [&order]() { order << "selected"; });
    connect(&root, &BaseInstanceViewRootItem::lockedChanged, this, [&order]() { order << "locked"; });

    // A new instance announces itself first and then the values read through it. Setting the same
    // instance again is silent, so the list stays at three entries.
    root.setinstance(pump);
    QCOMPARE(order, (QStringList{"instance", "selected", "locked"}));
    root.setinstance(pump);
    QCOMPARE(order.size(), 3);

    // The instance's own selection is relayed.
    order.clear();
    manager().selectInstance(pump);
    QVERIFY(root.selected());
    QCOMPARE(order, QStringList{"selected"});

    // A tool instance is not a class instance: the root is left without instance.
    SystemViewToolInstance tool(TarnelUtils::generateUUID(), QStringLiteral("tool"), QStringLiteral("Tool"));
    // updateInstance() accepts any kind of instance and keeps only a fitting one. Here pump, which
    // is still selected, is dropped, so selected() returning false shows that the root no longer
    // reads from it.
    root.updateInstance(&tool);
    QVERIFY(root.instance() == nullptr);
    QVERIFY(!root.selected());

    // Destroyed: only instanceChanged.
    auto* other = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    root.setinstance(other);
    order.clear();
    delete other;
    QVERIFY(root.instance() == nullptr);
    QCOMPARE(order, QStringList{"instance"});
}

void tst_InstanceViewContainers::rootInvokables()
{
    BaseClassInstanceViewRootItem root;
    // Without instance, nothing happens (and no context is made).
    QVERIFY(QMetaObject::invokeMethod(&root, "openPalette"));
    QVERIFY(QMetaObject::invokeMethod(&root, "selectInstance"));
    QVERIFY(QMetaObject::invokeMethod(&root, "deleteInstance"));
    QVERIFY(manager()._getContextForSystemView(_view) == nullptr);

    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    pump->setcanOpenPalette(true);
    root.setinstance(pump);
    // Palettes are kept per instance: the second call finds pump's palette already open, and the
    // count stays at 1.
    root.openPalette();
    root.openPalette();
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);
    QVERIFY(context != nullptr);
    QCOMPARE(context->palettesAsReference().count(), 1);
    QVERIFY(context->palettesAsReference().contains(pump));
    root.closePalette();
    QCOMPARE(context->palettesAsReference().count(), 0);

    root.selectInstance();
    QVERIFY(pump->selected());

    // The uuid is copied first because the pointer can't be relied on after the deletion. The
    // instance is looked up by uuid both after the deletion and after the undo.
    const QString uuid = pump->uuid();
    root.deleteInstance();
    // The deletion is one undo step, so a single undo() brings the instance back.
    QCOMPARE(stack().count(), 1);
    QVERIFY(_view->getInstanceByUuid(uuid) == nullptr);
    stack().undo();
    QVERIFY(_view->getInstanceByUuid(uuid) != nullptr);
}


void tst_InstanceViewContainers::sourceSetBeforeCompletion()
{
    // This test doesn't use create(), because it has to act between beginCreate() and
    // completeCreate().
    QQmlComponent component(_engine.get());
    component.setData("import Tarnel.SystemView 1.0\nInstanceViewContainer {}", QUrl());
    QObject* object = component.beginCreate(_engine->rootContext());
    auto* container = qobject_cast<InstanceViewContainer*>(object);
    QVERIFY(container != nullptr);
    container->setParentItem(_window->contentItem());
    QSignalSpy items(container, &BaseViewContainer::itemChanged);
    // During construction a source is only remembered. Loading waits for completion, when other
    // properties from the QML have been set too, and then itemChanged comes exactly once.
    container->setsource(s_containersFile("ClassRoot"));
    QVERIFY(container->item() == nullptr);
    component.completeCreate();
    QCOMPARE(items.count(), 1);
    QVERIFY(qobject_cast<BaseClassInstanceViewRootItem*>(container->item()) != nullptr);
    // The container fills itself with the item and takes its implicit size.
    QCOMPARE(container->implicitWidth(), 120.0);
    QCOMPARE(container->implicitHeight(), 60.0);
    // The size flows both ways: the item's implicit size, 120 by 60, sets the container's implicit
    // size, and the container's actual size, 200 by 90, is imposed on the item.
    container->setSize(QSizeF(200, 90));
    QCOMPARE(container->item()->width(), 200.0);
    QCOMPARE(container->item()->height(), 90.0);
    QVERIFY(container->item()->property("wasReady").toBool());
    // The container has a visual parent only, which doesn't own it, so it is deleted here.
    delete container;
}

void tst_InstanceViewContainers::sourceChangesReplaceTheItem()
{
    auto* container = create<InstanceViewContainer>("InstanceViewContainer {}");
    QVERIFY(container != nullptr);
    container->setsource(s_containersFile("ClassRoot"));
    // A QPointer turns null when its object is destroyed, which lets the test tell a replaced item
    // that is still alive from one that is gone.
    QPointer<QQuickItem> first = container->item();
    QVERIFY(first != nullptr);
    QSignalSpy items(container, &BaseViewContainer::itemChanged);
    // The same address again is no change: the item is kept and no signal is sent.
    container->setsource(s_containersFile("ClassRoot"));
    QCOMPARE(items.count(), 0);

    // The expected message has to be registered before the call that logs it. Qt Test also fails
    // the function if the message never comes, so this checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PlainItem.qml is not a "
                                                                          "BaseInstanceViewRootItem")));
    container->setsource(s_containersFile("PlainItem"));
    QVERIFY(container->item() != nullptr);
    QVERIFY(container->item() != first);
    QVERIFY(first != nullptr);
    // The old item outlives its replacement until deferred deletions are delivered. Opacity 0
    // keeps it from being drawn over the new one in the meantime; the implicit width already comes
    // from the new item.
    QCOMPARE(first->opacity(), 0.0);
    QCOMPARE(container->implicitWidth(), 40.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first == nullptr);

    // An invalid source leaves the container empty.
    container->setsource(QUrl());
    QVERIFY(container->item() == nullptr);
    QCOMPARE(container->implicitWidth(), 0.0);
}

void tst_InstanceViewContainers::syntaxErrorsShowTheFallback()
{
    auto* container = create<InstanceViewContainer>("InstanceViewContainer {}");
    QVERIFY(container != nullptr);
    container->seterrorFallbackSource(s_containersFile("Fallback"));
    // The number of errors is taken from a separate compilation of the same file and not written
    // down, so the test doesn't depend on how many errors the QML parser reports. This happens
    // before the capture starts.
    const qsizetype errorCount = QQmlComponent(_engine.get(), s_containersFile("SyntaxError")).errors().size();
    QVERIFY(errorCount > 0);
    {
        // The capture replaces ignoreMessage() here because the messages must be counted: one
        // heading, then one line for each error. The block ends the capture before the later
        // checks.
        ContainersMessageCapture capture;
        container->setsource(s_containersFile("SyntaxError"));
        QCOMPARE(capture.count(QStringLiteral("errors in QML file")), 1);
        QCOMPARE(capture.count(QStringLiteral("QML error:")), errorCount);
        // The fallback is a plain item: it is shown, unbound, with a warning.
        QCOMPARE(capture.count(QStringLiteral("is not a BaseInstanceViewRootItem")), 1);
    }
    QVERIFY(container->hasQmlErrors());
    QVERIFY(container->item() != nullptr);
    QCOMPARE(container->item()->objectName(), QStringLiteral("fallback"));

    QPointer<QQuickItem> fallback = container->item();
    // Changing the fallback while it is showing swaps the item at once, but the source is still
    // broken, so the error flag stays true and its signal is not sent.
    QSignalSpy errors(container, &BaseViewContainer::hasQmlErrorsChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is not a BaseInstanceViewRootItem")));
    container->seterrorFallbackSource(s_containersFile("OtherFallback"));
    QCOMPARE(container->item()->objectName(), QStringLiteral("otherFallback"));
    QCOMPARE(fallback->opacity(), 0.0);
    QVERIFY(container->hasQmlErrors());
    QCOMPARE(errors.count(), 0);

    // A good source replaces the fallback and clears the errors.
    container->setsource(s_containersFile("ClassRoot"));
    QVERIFY(!container->hasQmlErrors());
    QCOMPARE(errors.count(), 1);
}

// A file can compile and still fail: its root is a plain object that can't be shown, which counts
// as an error. No fallback source is set, so the container stays empty.
void tst_InstanceViewContainers::rootThatIsNotAnItem()
{
    auto* container = create<InstanceViewContainer>("InstanceViewContainer {}");
    QVERIFY(container != nullptr);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PlainObject.qml' is not a QQuickItem")));
    container->setsource(s_containersFile("PlainObject"));
    QVERIFY(container->item() == nullptr);
    QVERIFY(container->hasQmlErrors());
}

// A root item of the wrong type is milder than one that isn't an item. It is shown with a warning,
// receives no instance, and doesn't set the error flag.
void tst_InstanceViewContainers::instanceContainerWithAWrongRoot()
{
    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    auto* container = create<InstanceViewContainer>("InstanceViewContainer {}");
    QVERIFY(container != nullptr);
    container->setinstance(pump);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("the root QML item of .*PlainItem.qml is "
                                                                          "not a BaseInstanceViewRootItem")));
    container->setsource(s_containersFile("PlainItem"));
    QVERIFY(container->item() != nullptr);
    QVERIFY(!container->hasQmlErrors());

    // A tool root given a class instance stays without instance.
    container->setsource(s_containersFile("ToolRoot"));
    auto* toolRoot = qobject_cast<BaseToolInstanceViewRootItem*>(container->item());
    QVERIFY(toolRoot != nullptr);
    QVERIFY(toolRoot->instance() == nullptr);
}

void tst_InstanceViewContainers::instanceContainerBindsItsRoot()
{
    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    // Zoom, visible area and instance are all given before the source, so the root can receive
    // them while it is being built. The WhenBuilt properties must hold pump, 0.5 and the 300 by
    // 200 area; values handed over only afterwards would show up there as defaults.
    auto* container = create<InstanceViewContainer>("InstanceViewContainer { zoom: 0.5; "
                                                    "parentVisibleArea: Qt.rect(10, 20, 300, 200) }");
    QVERIFY(container != nullptr);
    container->setinstance(pump);
    container->setsource(s_containersFile("ClassRoot"));
    auto* root = qobject_cast<BaseClassInstanceViewRootItem*>(container->item());
    QVERIFY(root != nullptr);
    QCOMPARE(root->property("instanceWhenBuilt").value<QObject*>(), pump);
    QCOMPARE(root->property("zoomWhenBuilt").toDouble(), 0.5);
    QCOMPARE(root->property("areaWhenBuilt").toRectF(), QRectF(10, 20, 300, 200));
    QVERIFY(root->isComplete());
    QCOMPARE(root->instance(), pump);

    // Later changes are forwarded one by one. The container's hover goes to realHovered, the input
    // that the root combines with its own forced hover.
    container->setzoom(2);
    container->setparentVisibleArea(QRectF(0, 0, 50, 50));
    container->sethovered(true);
    container->setpressed(true);
    container->setdragged(true);
    QCOMPARE(root->zoom(), 2.0);
    QCOMPARE(root->parentVisibleArea(), QRectF(0, 0, 50, 50));
    QVERIFY(root->realHovered());
    QVERIFY(root->pressed());
    QVERIFY(root->dragged());

    // Permissions are copied on each updateContainer.
    QVERIFY(container->allowsCornerResizing());
    // One write on the root reaches two container properties: vertical turns false, and so does
    // the corner, which the root derives from it.
    root->setallowsVerticalResizing(false);
    QVERIFY(!container->allowsVerticalResizing());
    QVERIFY(!container->allowsCornerResizing());
    root->setshowDraggableHeader(true);
    QVERIFY(container->showDraggableHeader());

    // The root's overlay press is passed on as the container's own signal, with the keyboard
    // modifiers intact.
    QSignalSpy presses(container, &InstanceViewContainer::overlayInnerPress);
    Q_EMIT root->overlayInnerPress(Qt::ShiftModifier);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(presses.at(0).at(0).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));

    // Another instance reaches the root; a deleted one leaves both empty.
    auto* valve = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    container->setinstance(valve);
    QCOMPARE(root->instance(), valve);
    QSignalSpy instances(container, &InstanceViewContainer::instanceChanged);
    delete valve;
    QVERIFY(container->instance() == nullptr);
    QVERIFY(root->instance() == nullptr);
    QCOMPARE(instances.count(), 1);
}

void tst_InstanceViewContainers::displayCounterAndSizeLimits()
{
    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    // Limits are set before any container sees the instance, so the first checks cover the initial
    // copy and the later ones live changes. The container holds whole numbers, rounded to the
    // nearest: 20.4 gives 20, 30.6 gives 31, 400.2 gives 400. NaN can't be rounded to an integer
    // and becomes -1, the value a palette container also reports when its root sets no maximum.
    pump->setmaximumHeight(std::numeric_limits<double>::quiet_NaN());
    pump->setminimumWidth(20.4);
    auto* first = create<InstanceViewContainer>("InstanceViewContainer {}");
    auto* second = create<InstanceViewContainer>("InstanceViewContainer {}");
    QVERIFY(first != nullptr && second != nullptr);
    QVERIFY(!pump->isDisplayedInSystemView());
    // Display is counted per container, not kept as a flag: with two containers the count is 2,
    // deleting the first leaves 1 and pump still displayed, and deleting the second ends it.
    first->setinstance(pump);
    second->setinstance(pump);
    QVERIFY(pump->isDisplayedInSystemView());
    QCOMPARE(first->minimumWidth(), 20);
    QCOMPARE(first->maximumHeight(), -1);

    pump->setminimumWidth(30.6);
    QCOMPARE(first->minimumWidth(), 31);
    pump->setmaximumHeight(400.2);
    QCOMPARE(first->maximumHeight(), 400);

    delete first;
    QVERIFY(pump->isDisplayedInSystemView());
    delete second;
    QVERIFY(!pump->isDisplayedInSystemView());

    // Changing the instance moves the count.
    auto* third = create<InstanceViewContainer>("InstanceViewContainer {}");
    SystemViewClassInstance* valve = makeClassInstance(QStringLiteral("valve"));
    third->setinstance(pump);
    // Moving from pump to valve releases the one and takes the other: pump's count goes from 1 to
    // 0, valve's from 0 to 1.
    third->setinstance(valve);
    QVERIFY(!pump->isDisplayedInSystemView());
    QVERIFY(valve->isDisplayedInSystemView());
}

void tst_InstanceViewContainers::componentsAreCompiledOncePerEngine()
{
    auto* first = create<InstanceViewContainer>("InstanceViewContainer {}");
    auto* second = create<InstanceViewContainer>("InstanceViewContainer {}");
    QVERIFY(first != nullptr && second != nullptr);
    first->setsource(s_containersFile("ClassRoot"));
    // Compiled components are found as direct children of the engine, so their number shows
    // whether a file was compiled again. The baseline is taken after the first load.
    const qsizetype components = _engine->findChildren<QQmlComponent*>(QString(), Qt::FindDirectChildrenOnly).size();
    // The second container reuses the component but gets an item of its own. Only a file not used
    // before, ToolRoot, adds another component.
    second->setsource(s_containersFile("ClassRoot"));
    QCOMPARE(_engine->findChildren<QQmlComponent*>(QString(), Qt::FindDirectChildrenOnly).size(), components);
    QVERIFY(second->item() != nullptr);
    QVERIFY(second->item() != first->item());
    second->setsource(s_containersFile("ToolRoot"));
    QCOMPARE(_engine->findChildren<QQmlComponent*>(QString(), Qt::FindDirectChildrenOnly).size(), components + 1);
}


void tst_InstanceViewContainers::zoomLoaderThreshold()
{
    auto* loader = create<ZoomLoader>("ZoomLoader { minimumZoom: 0.25; zoom: 1; "
                                      "source: \"qrc:/containers/ZoomContent.qml\" }");
    QVERIFY(loader != nullptr);
    QVERIFY(loader->asynchronous());
    QVERIFY(loader->active());
    // Loading is asynchronous, so the item appears only once events have been processed;
    // QTRY_VERIFY keeps processing them until it does.
    QTRY_VERIFY(loader->item() != nullptr);

    // The threshold is inclusive: at 0.25 the content stays, at 0.2499 the loader turns inactive
    // and its item is gone at once.
    loader->setzoom(0.25);
    QVERIFY(loader->active());
    loader->setzoom(0.2499);
    QVERIFY(!loader->active());
    QVERIFY(loader->item() == nullptr);
    loader->setzoom(3);
    QVERIFY(loader->active());

    // Being visible is a second condition next to the zoom. A zoom change while hidden, even far
    // above the threshold, must not switch the loader on again.
    loader->setVisible(false);
    QVERIFY(!loader->active());
    loader->setzoom(4);
    QVERIFY(!loader->active());
    loader->setVisible(true);
    QVERIFY(loader->active());

    // Taking the loader out of the scene also switches it off. It survives this because create()
    // gave it a QObject parent, which setParentItem() leaves alone.
    loader->setParentItem(nullptr);
    QVERIFY(!loader->active());
    loader->setParentItem(_window->contentItem());
    QVERIFY(loader->active());

    // Negative values are clamped to 0. Zoom 0 lies below the minimum of 0.25 until the minimum
    // becomes 0 too; then 0 is not less than 0 and the loader is active.
    loader->setzoom(-1);
    QCOMPARE(loader->zoom(), 0.0);
    loader->setminimumZoom(-2);
    QCOMPARE(loader->minimumZoom(), 0.0);
    QVERIFY(loader->active());
}

void tst_InstanceViewContainers::zoomLoaderAttachedZoom()
{
    auto* loader = create<ZoomLoader>("ZoomLoader { minimumZoom: 0.25; zoom: 1.5; "
                                      "source: \"qrc:/containers/ZoomContent.qml\" }");
    QVERIFY(loader != nullptr);
    QTRY_VERIFY(loader->item() != nullptr);
    // Content reads the zoom through the attached ZoomLoader property and must follow it live.
    // Zoom 2 stays above the minimum, so this pointer remains valid for the second check.
    QObject* content = loader->item();
    QCOMPARE(content->property("attachedZoom").toDouble(), 1.5);
    loader->setzoom(2);
    QCOMPARE(content->property("attachedZoom").toDouble(), 2.0);

    // Attached to something other than an item, the property warns and falls back to a zoom of 1.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("warning: ZoomLoader property must be attached to a "
                                                           "QQuickItem")));
    QObject* plain = create<QObject>("QtObject { property real attachedZoom: ZoomLoader.zoom }");
    QVERIFY(plain != nullptr);
    QCOMPARE(plain->property("attachedZoom").toDouble(), 1.0);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("must be attached to a direct child of a ZoomLoader "
                                                           "instance")));
    // The inner item's parent is a plain Item and not a loader, so this also warns and gives 1.
    // The outer property only carries the value up to the root, where the test can read it.
    auto* outer = create<QQuickItem>("Item { property real attachedZoom: inner.attachedZoom\n"
                                     "  Item { id: inner; property real attachedZoom: ZoomLoader.zoom } }");
    QVERIFY(outer != nullptr);
    QCOMPARE(outer->property("attachedZoom").toDouble(), 1.0);
}

void tst_InstanceViewContainers::contentLoaderFeedsItsRoot()
{
    // The group is kept out of the view because the test deletes it further down, while the loader
    // and its root still point to it.
    auto* group = new SystemViewGroupToolInstance(TarnelUtils::generateUUID(), QStringLiteral("group-tool"),
                                                  QStringLiteral("Group"));
    auto* loader = create<InstanceViewContentLoader>(
        "InstanceViewContentLoader { minimumZoom: 0.5; zoom: 0.75; parentVisibleArea: Qt.rect(1, 2, 30, 40); "
        "source: \"qrc:/containers/ContentRoot.qml\" }");
    QVERIFY(loader != nullptr);
    loader->setinstance(group);
    QTRY_VERIFY(loader->item() != nullptr);
    // Once loaded, the root must hold all three inputs, although two were written in the QML and
    // the instance was set from C++ after creation.
    auto* root = qobject_cast<BaseInstanceViewContentRootItem*>(loader->item());
    QVERIFY(root != nullptr);
    QVERIFY(root->isComplete());
    QCOMPARE(root->zoom(), 0.75);
    QCOMPARE(root->parentVisibleArea(), QRectF(1, 2, 30, 40));
    QCOMPARE(root->instance(), group);

    loader->setzoom(2);
    loader->setparentVisibleArea(QRectF(5, 5, 10, 10));
    QCOMPARE(root->zoom(), 2.0);
    QCOMPARE(root->parentVisibleArea(), QRectF(5, 5, 10, 10));

    // Deleting the instance clears it on the loader and on the root, and the loader announces that
    // once.
    QSignalSpy instances(loader, &InstanceViewContentLoader::instanceChanged);
    delete group;
    QVERIFY(loader->instance() == nullptr);
    QVERIFY(root->instance() == nullptr);
    QCOMPARE(instances.count(), 1);

    // Below the threshold the content is destroyed.
    QPointer<QObject> guard = root;
    loader->setzoom(0.4);
    QVERIFY(loader->item() == nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard == nullptr);

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("PlainItem.qml is not a BaseInstanceViewContentRootItem")));
    // The source changes while the loader is inactive, so the file is loaded when the zoom rises
    // to 1. A root of the wrong type brings a warning but is still shown.
    loader->setSource(s_containersFile("PlainItem"));
    loader->setzoom(1);
    QTRY_VERIFY(loader->item() != nullptr);
}


// A root that isn't a palette root has no limits to give, so the container keeps its neutral
// values: resizable both ways, minimum width 0 and maximums of -1.
void tst_InstanceViewContainers::paletteWithAPlainRoot()
{
    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    auto* container = create<InstancePaletteContainer>("InstancePaletteContainer {}");
    QVERIFY(container != nullptr);
    container->setinstance(pump);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("the root QML item of .*PlainItem.qml is not a "
                                                           "BaseInstancePaletteRootItem")));
    container->setsource(s_containersFile("PlainItem"));
    QVERIFY(container->item() != nullptr);
    QVERIFY(container->allowsHorizontalResizing());
    QVERIFY(container->allowsVerticalResizing());
    QCOMPARE(container->minimumWidth(), 0);
    QCOMPARE(container->maximumWidth(), -1);
    QCOMPARE(container->maximumHeight(), -1);
}

void tst_InstanceViewContainers::paletteLimitsBeforeSizing()
{
    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    auto* container = create<InstancePaletteContainer>("InstancePaletteContainer {}");
    QVERIFY(container != nullptr);
    container->setinstance(pump);
    int widthWhenShown = 0;
    int heightWhenShown = 0;
    // The limits are read inside itemChanged, so they must have been copied from the palette
    // before the signal: code that sizes the palette on this signal would otherwise use stale
    // limits. Reading them after setsource() couldn't tell the two orders apart.
    connect(container, &BaseViewContainer::itemChanged, this, [&]() {
        widthWhenShown = container->minimumWidth();
        heightWhenShown = container->maximumHeight();
    });
    container->setsource(s_containersFile("ClassPalette"));
    QCOMPARE(widthWhenShown, 280);
    QCOMPARE(heightWhenShown, 500);
    auto* root = qobject_cast<ClassInstancePaletteRootItem*>(container->item());
    QVERIFY(root != nullptr);
    QCOMPARE(root->instance(), pump);

    // Limits changed later by the palette follow.
    root->setminimumWidth(300);
    QCOMPARE(container->minimumWidth(), 300);

    QSignalSpy closes(container, &InstancePaletteContainer::close);
    // The palette asks to be closed through its own close, called by name; the container passes
    // this on as its close signal.
    QVERIFY(QMetaObject::invokeMethod(root, "close"));
    QCOMPARE(closes.count(), 1);
}

void tst_InstanceViewContainers::paletteInstances()
{
    SystemViewClassInstance* pump = makeClassInstance(QStringLiteral("pump"));
    auto* container = create<InstancePaletteContainer>("InstancePaletteContainer {}");
    QVERIFY(container != nullptr);
    container->setsource(s_containersFile("ClassPalette"));
    auto* root = qobject_cast<ClassInstancePaletteRootItem*>(container->item());
    QVERIFY(root != nullptr);
    QVERIFY(root->instance() == nullptr);

    QSignalSpy containerInstances(container, &InstancePaletteContainer::instanceChanged);
    QSignalSpy rootInstances(root, &ClassInstancePaletteRootItem::instanceChanged);
    // The palette is loaded first and bound later, the reverse of the previous test. The repeated
    // call must not signal on either side.
    container->setinstance(pump);
    container->setinstance(pump);
    QCOMPARE(containerInstances.count(), 1);
    QCOMPARE(rootInstances.count(), 1);
    QCOMPARE(root->instance(), pump);

    // Another kind clears the class palette's instance.
    SystemViewGroupToolInstance group(TarnelUtils::generateUUID(), QStringLiteral("group-tool"),
                                      QStringLiteral("Group"));
    // The container accepts the group tool, but the class palette can't show it and ends up with
    // no instance, which is its second change. Offering the group again finds it already empty, so
    // the count stays at 2.
    container->setinstance(&group);
    QVERIFY(root->instance() == nullptr);
    QCOMPARE(rootInstances.count(), 2);
    root->updateInstance(&group);
    QCOMPARE(rootInstances.count(), 2);

    // Deleting the instance clears it on both.
    auto* valve = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    container->setinstance(valve);
    QCOMPARE(root->instance(), valve);
    delete valve;
    QVERIFY(container->instance() == nullptr);
    QVERIFY(root->instance() == nullptr);
}


void tst_InstanceViewContainers::keyboardTrackerAndTheVideoTool()
{
    // Keyboard focus depends on the window being active, so the test waits for that before giving
    // focus to any item.
    _window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(_window.get()));
    auto* tracker = new KeyboardTracker(_window->contentItem());
    auto* plain = new QQuickItem(_window->contentItem());

    // The two tools differ in their family: only the first uses the reserved video family, and
    // both are shown through the same ToolRoot file. A difference in key handling can therefore
    // not come from the QML.
    SystemViewToolInstance video(TarnelUtils::generateUUID(), ReservedAgentAndToolFamilies::VIDEO,
                                 QStringLiteral("Video"));
    SystemViewToolInstance other(TarnelUtils::generateUUID(), QStringLiteral("other-tool"), QStringLiteral("Other"));
    auto* videoContainer = create<InstanceViewContainer>("InstanceViewContainer {}");
    auto* otherContainer = create<InstanceViewContainer>("InstanceViewContainer {}");
    QVERIFY(videoContainer != nullptr && otherContainer != nullptr);
    videoContainer->setinstance(&video);
    videoContainer->setsource(s_containersFile("ToolRoot"));
    otherContainer->setinstance(&other);
    otherContainer->setsource(s_containersFile("ToolRoot"));

    // Elsewhere, the landed rule: a plain item lets Space pan.
    plain->forceActiveFocus();
    QCOMPARE(_window->activeFocusItem(), plain);
    QTest::keyPress(_window.get(), Qt::Key_Space);
    QVERIFY(tracker->spacePressed());

    // Another instance's view changes nothing; the video tool keeps the key.
    otherContainer->item()->forceActiveFocus();
    QCOMPARE(_window->activeFocusItem(), otherContainer->item());
    // Space was not released in between, so the state is still true from the plain item; focus in
    // an ordinary tool's view leaves it so.
    QTest::keyPress(_window.get(), Qt::Key_Space);
    QVERIFY(tracker->spacePressed());
    videoContainer->item()->forceActiveFocus();
    QCOMPARE(_window->activeFocusItem(), videoContainer->item());
    // With the focus inside the video tool's view, the next press turns the state off, leaving the
    // key to the tool.
    QTest::keyPress(_window.get(), Qt::Key_Space);
    QVERIFY(!tracker->spacePressed());

    // Focus leaves the video view before the release. A full cycle then follows, pressed on the
    // plain item and released on the other tool: true, then false. The exception for the video
    // tool thus leaves no lasting state, and a release counts even when focus has moved since the
    // press.
    otherContainer->item()->forceActiveFocus();
    QTest::keyRelease(_window.get(), Qt::Key_Space);
    plain->forceActiveFocus();
    QTest::keyPress(_window.get(), Qt::Key_Space);
    QVERIFY(tracker->spacePressed());
    otherContainer->item()->forceActiveFocus();
    QTest::keyRelease(_window.get(), Qt::Key_Space);
    QVERIFY(!tracker->spacePressed());
}

// Supplies main() with an application object and runs the test class. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_InstanceViewContainers)

#include "tst_instanceviewcontainers.moc"
