// The canvas entry points of the system view manager: selection, lock, rename,
// deletion and conversion refusals, navigation and zoom routing.
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QMimeData>
#include <QGuiApplication>
#include <QJsonArray>
#include <QQmlParserStatus>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseresizablegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/quickitems/systemviewcontextquery.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/systemview/systemviewutils.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include <QtPlugin>

#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "systemviewtestinstances.h"

/// The observer tool that an output dragged onto the canvas makes.
class CanvasObserverController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    explicit CanvasObserverController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        // ioToolsOnlyForDataIOs() drags an output onto the canvas and expects a link from it to
        // the new tool; this input is what that link can end at.
        createInput(QStringLiteral("wildcard"), IOValueType::WILDCARD);
    }
};

// Registered under the UUID of the observer family, so the plugin manager finds it when an
// observer is to be made. It gives each tool instance a controller of its own.
class CanvasObserverPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    CanvasObserverPlugin() { setname(QStringLiteral("Observer")); }
    QString uuid() const override { return ReservedAgentAndToolFamilies::OBSERVER; }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new CanvasObserverController(instance);
    }
};

// Makes the plugin class above available as a static plugin, so the plugin manager can load it
// without a library file. Without this line the check at the end of initTestCase() would fail.
Q_IMPORT_PLUGIN(CanvasObserverPlugin)

class TestSystemViewCanvas : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs initTestCase() and cleanupTestCase() once, but init() and cleanup() around every
    // test function and every data row. Each of them thus starts with a new document and an empty
    // undo stack.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void navigationNeedsAnExistingContext();
    void lockingUnselectsFirst();
    void renaming();
    void protectedInstancesAreNotDeleted();
    void conversionRefusal();
    void gesturesThroughTheManager();

    void dropWithoutPositionGoesToTheDefaultParent();
    void dropsInAPatternView();
    void agentDroppedIntoAnAgent();
    void classUuidIsTrimmed();
    void ioToolsOnlyForDataIOs();
    void linksStayInOneView();

    void copyAndCutFillTheBuffer();
    void pasteWithNothingChangesNothing();
    void pastedAgentNames();
    void pasteIntoAnAgentAsksFirst();
    void pasteOfACircularPattern();
    void pasteOfAClipboardImage();

    void agentFlagQuestions();
    void turningOnOutsideTheCurrentView();
    void commandLineEdits();
    void commandLinesFromTheFileWaitForConfirmation();
    void oneMetAgentStartsAfterItsHostIsConfirmed();
    void logStreamEndpoints_data();
    void logStreamEndpoints();

    void classChangeRebuildsWhatFits();
    void detachingIntoANewAgent();

private:
    // The manager, the document handler and the undo stack are singletons that live through all
    // tests. What a test leaves in them would reach the next one, which is why init() and
    // cleanup() reset them.
    static SystemViewManager& manager() { return SystemViewManager::instance(); }
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    // Builds the instance on the model, past the manager and the handler, so it adds no undo step.
    // Tests can therefore compare the stack count with small fixed numbers after calling it. With
    // no parent given, the view chooses the group.
    SystemViewClassInstance* make(const QString& name, bool agent = false,
                                  SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        instance->setposition(5, 5);
        _view->addInstance(instance, parent);
        if (agent)
            instance->setisAgent(true);
        return instance;
    }

    /// A canvas item for @p group, child of @p parent, at the group's geometry.
    static QQuickItem* canvasItem(SystemViewBaseInstance* group, QQuickItem* parent)
    {
        // The position is relative to the parent item. For a nested group, pass the item of the
        // enclosing group, as pasteIntoAnAgentAsksFirst() does.
        auto* item = new QQuickItem(parent);
        item->setPosition(QPointF(group->x(), group->y()));
        item->setSize(QSizeF(group->width(), group->height()));
        // Ties the item to its group, which is how a point on the canvas leads to a group. Where a
        // test makes no such item, as in dropsInAPatternView(), no group is found under the point.
        auto* association = new ZqObjectAssociationAttachedProperty(item);
        association->setassociatedObject(group);
        return item;
    }
    /// Class instances of the view, and every instance right under its root.
    qsizetype classCount() const { return _view->classInstancesAsReference().count(); }
    // Counts tools and groups too, unlike classCount(), but not what lies deeper in a group.
    qsizetype topLevelCount() const { return _view->rootInstance()->instancesByZOrder(false).size(); }
    static QJsonObject classItem(Class* type) { return QJsonObject{{"class", type->uuid()}}; }

    // Both belong to the document of the running test. cleanup() sets them to null with it, and
    // the two tests that open a second document point them at that one.
    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
};


void TestSystemViewCanvas::initTestCase()
{
    // Has to come before anything asks for a standard path, so that files go to the test locations
    // and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewcanvas"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // Fails here, with a clear cause, instead of later in the test that drags an output.
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::OBSERVER));
}

void TestSystemViewCanvas::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TestSystemViewCanvas::init()
{
    stack().clear();
    // Replaces the document as a whole, so library, views and instances of the previous test are
    // not reused. The view is fetched afterwards because it belongs to the new document.
    handler().setdocument(handler().createEmptySystemDocument());
    _type = new TestClassType(QStringLiteral("Pump"));
    handler().document()->library()->addClass(_type);
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
}

void TestSystemViewCanvas::cleanup()
{
    // Undo steps and interaction contexts refer to what is in the document, so they are emptied
    // before the document itself goes.
    stack().clear();
    manager().clearAll();
    handler().clearCurrentDocument();
    // Objects given to deleteLater() wait for an event loop that does not run between tests.
    // Sending the pending events deletes them now, before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _type = nullptr;
    _view = nullptr;
}


void TestSystemViewCanvas::navigationNeedsAnExistingContext()
{
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("does not have an interaction context, cannot excute left\\(\\)")));
    // A navigation call does not make a context, it only warns. The check after it makes sure that
    // none appeared on the side.
    manager().left(_view);
    QVERIFY(manager()._getContextForSystemView(_view) == nullptr);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Focus window does not have an interaction context, cannot "
                                                           "excute zoomIn\\(\\)")));
    manager().zoomIn();

    // Selecting does create the context, so from here on left() has something to signal through.
    manager().selectInstance(pump);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);
    QVERIFY(context != nullptr);
    QVERIFY(pump->selected());
    QSignalSpy lefts(context, &FullSystemViewInteractionContext::left);
    manager().left(_view);
    QCOMPARE(lefts.count(), 1);

    // The QML call without argument fits the whole view.
    QQuickWindow window;
    window.resize(100, 100);
    window.show();
    window.requestActivate();
    // Calls that name no view are routed through the window with the focus, so the window must
    // really be active before the query item is placed in it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* query = new SystemViewContextQuery(window.contentItem());
    // The QML engine would call these two for an item made in QML; here they are called by hand.
    // The cast is needed because QQuickItem declares them protected, while they are public in
    // QQmlParserStatus.
    static_cast<QQmlParserStatus*>(query)->classBegin();
    static_cast<QQmlParserStatus*>(query)->componentComplete();
    query->setsystemView(_view);
    // The focus arrives through events, so the comparison is repeated until it holds or times out.
    QTRY_COMPARE(manager().focusWindowInteractionContext(), context);
    QSignalSpy fits(context, &FullSystemViewInteractionContext::fitAllInView);
    // Called by name, without the argument, as QML would do. The signal then has to carry the
    // default value 1.0.
    QVERIFY(QMetaObject::invokeMethod(&manager(), "fitAllInView"));
    QCOMPARE(fits.count(), 1);
    QCOMPARE(fits.at(0).at(0).toDouble(), 1.0);
}

void TestSystemViewCanvas::lockingUnselectsFirst()
{
    auto* lockable = new TestInstance;
    lockable->makeLockable();
    _view->addInstance(lockable);
    auto* fixed = new TestInstance;
    _view->addInstance(fixed);
    manager().selectInstance(lockable);
    // The second argument adds to the selection instead of replacing it, so both instances are
    // selected when the locking starts.
    manager().selectInstance(fixed, true);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);

    // This instance was never made lockable. The request must change nothing at all: it stays
    // selected and unlocked, and no undo step is made.
    manager().lockInstance(fixed);
    QVERIFY(fixed->selected());
    QVERIFY(!fixed->locked());
    QVERIFY(context->instancesAsReference().contains(fixed));
    QCOMPARE(stack().count(), 0);

    // Locking takes the instance out of the selection on the model and in the context, yet the
    // whole action is a single undo step.
    manager().lockInstance(lockable);
    QVERIFY(!lockable->selected());
    QVERIFY(!context->instancesAsReference().contains(lockable));
    QVERIFY(lockable->locked());
    QCOMPARE(stack().count(), 1);

    // A locked instance keeps its z and is not deleted.
    const double z = lockable->z();
    // Asks for a z above the present one, which would be granted if the instance were not locked.
    manager().raiseInstance(lockable, z + 5);
    QCOMPARE(lockable->z(), z);
    manager().unlockInstance(lockable);
    QVERIFY(!lockable->locked());
    QCOMPARE(stack().count(), 2);
    // Unlocking what is already unlocked must not leave an empty step on the undo stack, so the
    // count stays at 2.
    manager().unlockInstance(lockable);
    QCOMPARE(stack().count(), 2);
}

void TestSystemViewCanvas::renaming()
{
    SystemViewClassInstance* plain = make(QStringLiteral("plain"));
    SystemViewClassInstance* agent = make(QStringLiteral("Sensor"), true);
    make(QStringLiteral("Valve"), true);

    manager().updateInstanceName(plain, QString());
    // An instance that is not an agent may have an empty name. The same request is refused for the
    // agent below, which keeps "Sensor".
    QCOMPARE(plain->name(), QString());
    manager().updateInstanceName(agent, QString());
    QCOMPARE(agent->name(), QStringLiteral("Sensor"));
    // Only line breaks and tabs: nothing left to name an agent with.
    manager().updateInstanceName(agent, QStringLiteral("\n\t\r\n"));
    QCOMPARE(agent->name(), QStringLiteral("Sensor"));
    // The renames above may have left steps, so the next check counts from here.
    const qsizetype steps = stack().count();

    manager().updateInstanceName(agent, QStringLiteral("Valve"));
    // The wanted name belongs to another agent, so the next free one is used. Choosing it is part
    // of the rename and adds no step of its own.
    QCOMPARE(agent->name(), QStringLiteral("Valve_1"));
    QCOMPARE(stack().count(), steps + 1);
}

void TestSystemViewCanvas::protectedInstancesAreNotDeleted()
{
    SystemDocument* document = handler().document();
    auto* tank = new TestClassType(QStringLiteral("Tank"));
    document->library()->addClass(tank);
    SystemView* pattern = document->createPatternSystemView(tank);
    auto* locked = new TestInstance;
    locked->makeLockable();
    _view->addInstance(locked);
    // The handler makes an undo step for the lock. The stack is cleared right after, so that the
    // count of 0 below speaks of the deletions alone.
    handler().updateInstanceLocked(locked, true);
    stack().clear();
    auto* patternGroup = new TestGroup;
    _view->addInstance(patternGroup);
    // The child goes in while the group is still an ordinary one; only then is the group marked as
    // a pattern, which makes the child a protected part of it.
    SystemViewClassInstance* inside = make(QStringLiteral("inside"), false, patternGroup);
    patternGroup->setPattern(true);
    QVERIFY(inside->isInPatternInstance());

    // Three reasons not to delete: the root of a pattern view, a locked instance, and an instance
    // inside a pattern instance.
    const QList<std::pair<SystemView*, SystemViewBaseInstance*>> instances = {
        {pattern, pattern->patternRootInstance()}, {_view, locked}, {_view, inside}};
    for (const auto& [view, instance] : instances) {
        FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(view);
        QSignalSpy refused(context, &FullSystemViewInteractionContext::canNotDeleteInstance);
        manager().deleteInstance(instance);
        QVERIFY(view->getInstanceByUuid(instance->uuid()) == instance);
        // These refusals are silent: the instance stays, but the context does not signal
        // canNotDeleteInstance.
        QCOMPARE(refused.count(), 0);
    }
    QCOMPARE(stack().count(), 0);

    SystemViewClassInstance* free = make(QStringLiteral("free"));
    // Copied before the deletion, since the instance must not be read afterwards. This free
    // instance shows that the same call does delete when nothing protects it.
    const QString freeUuid = free->uuid();
    manager().deleteInstance(free);
    QVERIFY(_view->getInstanceByUuid(freeUuid) == nullptr);
}

void TestSystemViewCanvas::conversionRefusal()
{
    SystemViewClassInstance* agent = make(QStringLiteral("Sensor"), true);
    // The flag is set by hand, so no running agent has to be recorded to make the conversion
    // impossible.
    agent->setcontainsRunningAgents(true);
    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(_view);
    // The refusal is told only through a signal, so the context is created and watched before the
    // call.
    QSignalSpy refused(context, &FullSystemViewInteractionContext::canNotConvertInstanceIntoContainer);
    manager().convertIntoContainer(agent);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).value<CanNotConvertSystemViewInstanceIntoContainer::Flags>().toInt(), 16);
    QCOMPARE(stack().count(), 0);
}


// Creation at a position --------------------------------------------------------------------

void TestSystemViewCanvas::gesturesThroughTheManager()
{
    // A drag in several moves, started without a context, is one undo step.
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    QVERIFY(manager()._getContextForSystemView(_view) == nullptr);
    manager().startDragInstance(pump);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);
    QVERIFY(context != nullptr);
    // The two arguments are a move relative to the last position, not a target. From (5, 5) the
    // moves (10, 0) and (5, 4) lead to (20, 9).
    manager().dragInstance(pump, 10, 0);
    manager().dragInstance(pump, 5, 4);
    QVERIFY(context->interactionInProgress());
    manager().finishDragInstance(pump);
    QVERIFY(!context->interactionInProgress());
    QCOMPARE(pump->position(), QPointF(20, 9));
    // However many moves lie between start and finish, they end up as one step, so one undo goes
    // back to where the drag began.
    QCOMPARE(stack().count(), 1);
    stack().undo();
    QCOMPARE(pump->position(), QPointF(5, 5));

    // A resize, then a fit to content: one step each.
    stack().clear();
    auto* group = new SystemViewBaseResizableGroupInstance(TarnelUtils::generateUUID());
    _view->addInstance(group);
    group->setposition(300, 100);
    group->setsize(500, 400);
    make(QStringLiteral("inner"), false, group)->setposition(40, 30);
    manager().startResizeInstance(group, QQuickItem::Right);
    // Here the values are absolute: position, then width and height. Only the width changes, from
    // 500 to 540, as fits a drag of the right edge.
    manager().resizeInstance(group, QQuickItem::Right, 300, 100, 540, 400);
    manager().finishResizeInstance(group, QQuickItem::Right);
    QCOMPARE(group->width(), 540.0);
    QCOMPARE(stack().count(), 1);
    manager().fitInstanceToContent(group);
    // The only content is one instance near the top left corner, so the group must shrink. By how
    // much depends on the size of that instance and is not checked.
    QVERIFY(group->width() < 540);
    QCOMPARE(stack().count(), 2);
    stack().undo();
    // Undoing the fit gives back the width after the resize, not the original 500, which shows
    // that the two are separate steps.
    QCOMPARE(group->width(), 540.0);
}

void TestSystemViewCanvas::dropWithoutPositionGoesToTheDefaultParent()
{
    QQuickItem root;
    root.setSize(QSizeF(1000, 1000));
    auto* group = new TestGroup;
    group->setposition(0, 0);
    group->setwidth(1000);
    group->setheight(1000);
    _view->addInstance(group);
    // Makes the group cover the whole scene, so any valid point lies on it. An instance that ends
    // up outside the group has therefore not been placed by its point.
    canvasItem(group, &root);

    // One coordinate that is not a number is enough to make the position void, even though the
    // other is valid. The instance then goes to the default parent, here the root.
    QVERIFY(manager().createInstanceFromClassAt(_view, &root, qQNaN(), 10, _type, SystemDocumentColor::RED,
                                                SystemDocumentIcon::ICON_1, QStringLiteral("centred"), false));
    QVERIFY(manager().createInstanceFromClassAt(_view, &root, 10, 10, _type, SystemDocumentColor::RED,
                                                SystemDocumentIcon::ICON_1, QStringLiteral("placed"), false));
    SystemViewBaseInstance* centred = nullptr;
    SystemViewBaseInstance* placed = nullptr;
    // The creating call only tells whether it succeeded, so the new instances are found by the
    // names they were given.
    for (SystemViewBaseInstance* instance : _view->classInstancesAsReference().toList()) {
        if (instance->name() == QStringLiteral("centred"))
            centred = instance;
        else if (instance->name() == QStringLiteral("placed"))
            placed = instance;
    }
    QVERIFY(centred && placed);
    QCOMPARE(centred->parentGroup(), _view->rootInstance());
    QCOMPARE(placed->parentGroup(), group);
    // The point is given in scene coordinates but stored relative to the group, hence the
    // conversion.
    QCOMPARE(QPointF(placed->x(), placed->y()), group->mapFromSystem(10, 10));

    // The first z is set once.
    auto* unplaced = new TestInstance;
    _view->addInstance(unplaced);
    // NaN marks a z that has not been set yet. initInstanceZ() writes only in that state: 3 is
    // taken, and the later 7 is ignored.
    QVERIFY(std::isnan(unplaced->z()));
    manager().initInstanceZ(unplaced, 3);
    QCOMPARE(unplaced->z(), 3.0);
    manager().initInstanceZ(unplaced, 7);
    QCOMPARE(unplaced->z(), 3.0);
}

void TestSystemViewCanvas::dropsInAPatternView()
{
    auto* tank = new TestClassType(QStringLiteral("Tank"));
    handler().document()->library()->addClass(tank);
    SystemView* pattern = handler().document()->createPatternSystemView(tank);
    QQuickItem root;
    root.setSize(QSizeF(1000, 1000));
    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(pattern);
    QSignalSpy refused(context, &FullSystemViewInteractionContext::canNotAddInstance);

    // No canvas item of the pattern root lies under the point.
    QVERIFY(!manager().parentGroupAt(pattern, &root, 20, 20, SystemViewParentGroupFilter::DEFAULT));
    // With this filter the root is returned even though no item lies under the point, so the
    // caller always gets a parent.
    QCOMPARE(manager().parentGroupAt(pattern, &root, 20, 20, SystemViewParentGroupFilter::FORCE_ROOT_INSTANCE),
             pattern->rootInstance());
    // A pattern has to stay inside its root group. A drop beside it is refused with a reason, and
    // nothing is created.
    QVERIFY(!manager().createInstanceFromClassAt(pattern, &root, 20, 20, _type, SystemDocumentColor::RED,
                                                 SystemDocumentIcon::ICON_1, QStringLiteral("pump"), false));
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).value<CanNotAddSystemViewInstance::Flags>().toInt(),
             int(CanNotAddSystemViewInstance::OutsidePatternRoot));

    // The pattern's own class would hold itself.
    QVERIFY(!manager().createInstanceFromClassAt(pattern, &root, qQNaN(), qQNaN(), tank, SystemDocumentColor::RED,
                                                 SystemDocumentIcon::ICON_1, QStringLiteral("tank"), false));
    QCOMPARE(refused.count(), 2);
    QCOMPARE(refused.at(1).at(0).value<CanNotAddSystemViewInstance::Flags>().toInt(),
             int(CanNotAddSystemViewInstance::CreateCircularClassReference));

    QSignalSpy refusedMany(context, &FullSystemViewInteractionContext::canNotAddInstances);
    // Creating a class together with its instance fails as well, but without either signal: the
    // first count stays at 2 and the second at 0. The empty undo stack shows that no half of the
    // action is left behind.
    QVERIFY(!manager().createClassAndInstanceAt(pattern, &root, 20, 20, QStringLiteral("test_class_type"),
                                                QStringLiteral("Valve"), SystemDocumentColor::RED,
                                                SystemDocumentIcon::ICON_1, QStringLiteral("valve"), false));
    QCOMPARE(refused.count(), 2);
    QCOMPARE(refusedMany.count(), 0);
    QCOMPARE(stack().count(), 0);
}

void TestSystemViewCanvas::agentDroppedIntoAnAgent()
{
    auto* sensor = new TestClassType(QStringLiteral("Sensor"));
    // Makes each dropped instance of this class an agent, which is what brings it into conflict
    // with the agent it is dropped on.
    sensor->setinstanceIsAgentByDefault(true);
    handler().document()->library()->addClass(sensor);
    QQuickItem root;
    root.setSize(QSizeF(1000, 1000));
    SystemViewClassInstance* agent = make(QStringLiteral("Robot"), true);
    agent->setposition(100, 100);
    agent->setwidth(400);
    // Robot covers the scene from 100 to 500 in both directions, so the drop at (200, 200) lands
    // inside it.
    agent->setheight(400);
    canvasItem(agent, &root);
    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(_view);
    QSignalSpy conflicts(context, &FullSystemViewInteractionContext::conflictsInCreateInstancesFromDragNDrop);
    const qsizetype before = classCount();

    const QJsonArray payload{classItem(sensor)};
    // Returns true although nothing has been created yet: the drop was accepted, but it turned
    // into a question. Until that is answered, the number of instances stays as it was.
    QVERIFY(manager().createInstancesFromDragNDrop(_view, &root, 200, 200, payload));
    QCOMPARE(conflicts.count(), 1);
    QCOMPARE(conflicts.at(0).at(3).toString(), QStringLiteral("Robot"));
    QCOMPARE(conflicts.at(0).at(0).value<SystemViewBaseGroupInstance*>(), agent);
    QCOMPARE(classCount(), before);

    // Answers the question with the parent and position that came with the signal and the same
    // payload. The enclosing instance gives up its agent flag so that the new agent is not nested
    // in an agent.
    QVERIFY(manager().forceCreateInstancesFromDragNDrop(agent, conflicts.at(0).at(1).toPointF(), payload));
    QCOMPARE(classCount(), before + 1);
    QVERIFY(!agent->isAgent());
}

void TestSystemViewCanvas::classUuidIsTrimmed()
{
    _type->setdefaultInstanceName(QStringLiteral("pumpy"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Class with UUID .* does not exist")));
    // No scene item is needed in these calls, because without a valid position no point is looked
    // up.
    QVERIFY(!manager().createInstanceFromClassUuidAt(_view, nullptr, qQNaN(), qQNaN(), QStringLiteral("nope"),
                                                     QString()));
    // Blanks in front and a line break at the end, as text taken from elsewhere often has. They
    // are cut off before the class is looked up.
    QVERIFY(manager().createInstanceFromClassUuidAt(_view, nullptr, qQNaN(), qQNaN(),
                                                    QStringLiteral("  ") + _type->uuid() + QStringLiteral("\n"),
                                                    QString()));
    QCOMPARE(classCount(), 1);
    // The instance name was passed empty, so the default name of the class is used.
    QCOMPARE(_view->classInstancesAsReference().toList().constFirst()->name(), QStringLiteral("pumpy"));
}

void TestSystemViewCanvas::ioToolsOnlyForDataIOs()
{
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    QQuickItem root;
    root.setSize(QSizeF(1000, 1000));
    // Neither IO gives an observer anything to show: one is an attribute, the other a trigger,
    // which has no value. Both calls must leave the view alone.
    SystemViewIO attribute(IOType::ATTRIBUTE, QStringLiteral("gain"), IOValueType::INTEGER, false);
    SystemViewIO trigger(IOType::OUTPUT, QStringLiteral("tick"), IOValueType::TRIGGER, false);
    manager().createToolFromIORelativeToItem(&root, pump, &attribute, 300, 300);
    manager().createToolFromIORelativeToItem(&root, pump, &trigger, 300, 300);
    const QString splitterFamily = ReservedAgentAndToolFamilies::SPLITTER;
    auto* splitter = new SystemViewToolInstance(TarnelUtils::generateUUID(), splitterFamily, splitterFamily);
    _view->addInstance(splitter);
    SystemViewIO splitterOutput(IOType::OUTPUT, QStringLiteral("output"), IOValueType::INTEGER, false);
    // The output of a splitter is refused too, although its type is the same integer type as that
    // of the attribute above. Here the tool family decides.
    manager().createToolFromIORelativeToItem(&root, splitter, &splitterOutput, 300, 300);
    // The two are the pump and the splitter that the test added itself.
    QCOMPARE(topLevelCount(), 2);
    QCOMPARE(stack().count(), 0);

    // An output makes one observer linked to it, in one step.
    auto* out = qobject_cast<SystemViewIO*>(pump->getOutput(QStringLiteral("out")));
    QVERIFY(out != nullptr);
    // The observer and its link are made together: the count goes from 2 to 3, one link appears,
    // and a single undo step covers both.
    manager().createToolFromIORelativeToItem(&root, pump, out, 300, 300);
    QCOMPARE(topLevelCount(), 3);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(_view->links().size(), 1);
    QCOMPARE(_view->links().constFirst()->source(), pump);
}

void TestSystemViewCanvas::linksStayInOneView()
{
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    SystemViewClassInstance* first = make(QStringLiteral("first"));
    SystemView* other = handler().document()->createMainSystemView(QStringLiteral("other"));
    // Creating a main view does not yet make it part of the document; this second call does.
    handler().document()->addMainSystemView(other, -1);
    auto* second = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    second->setname(QStringLiteral("second"));
    other->addInstance(second);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Instances are not in the same system view")));
    QVERIFY(!manager().canCreateLink(first, first->getOutput(QStringLiteral("out")), second,
                                     second->getInput(QStringLiteral("in"))));

    // The same class and the same IOs as before, but now in one view. This shows that the refusal
    // above was about the views and not about the IOs.
    SystemViewClassInstance* third = make(QStringLiteral("third"));
    QVERIFY(manager().canCreateLink(first, first->getOutput(QStringLiteral("out")), third,
                                    third->getInput(QStringLiteral("in"))));
    manager().createLink(first, first->getOutput(QStringLiteral("out")), third, third->getInput(QStringLiteral("in")));
    QCOMPARE(_view->links().size(), 1);
}


// Copy, cut and paste ---------------------------------------------------------------------------

void TestSystemViewCanvas::copyAndCutFillTheBuffer()
{
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    manager().selectInstance(pump);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);
    // Both the manager and the context announce the change, since the paste action can be bound to
    // either.
    QSignalSpy canPaste(&manager(), &SystemViewManager::canPasteInstancesChanged);
    QSignalSpy contextCanPaste(context, &SystemViewInteractionContext::canPasteInstancesChanged);
    manager().copy(context);
    QVERIFY(manager().canPasteInstances());
    QCOMPARE(manager().numberOfInstancesToPaste(), 1);
    QCOMPARE(canPaste.count(), 1);
    // How often the context signals is left open. What counts is that a second copy, which changes
    // nothing about being able to paste, adds no signal.
    const int contextSignals = contextCanPaste.count();
    manager().copy(context);
    QCOMPARE(canPaste.count(), 1);
    QCOMPARE(contextCanPaste.count(), contextSignals);

    // A selection that became locked is nothing to cut: the buffer only empties.
    auto* lockable = new TestInstance;
    lockable->makeLockable();
    _view->addInstance(lockable);
    manager().selectInstance(lockable);
    // Locked through the handler, because lockInstance() of the manager would unselect the
    // instance first and there would be no locked selection to cut.
    handler().updateInstanceLocked(lockable, true);
    QVERIFY(lockable->locked());
    QSignalSpy cutRefused(context, &FullSystemViewInteractionContext::canNotCutSelection);
    manager().cut(context);
    QVERIFY(!manager().canPasteInstances());
    QCOMPARE(manager().numberOfInstancesToPaste(), 0);
    // Nothing was left to cut, which is not an error worth a message. The locked instance is still
    // in the view.
    QCOMPARE(cutRefused.count(), 0);
    QCOMPARE(_view->getInstanceByUuid(lockable->uuid()), lockable);

    manager().selectInstance(pump);
    const QString uuid = pump->uuid();
    manager().cut(context);
    QVERIFY(manager().canPasteInstances());
    QVERIFY(_view->getInstanceByUuid(uuid) == nullptr);
}

void TestSystemViewCanvas::pasteWithNothingChangesNothing()
{
    // paste() also looks at the system clipboard, where an image would count as something to
    // paste. It is cleared so that there is truly nothing.
    QGuiApplication::clipboard()->clear();
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    manager().selectInstance(pump);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);
    manager().paste(context);
    QVERIFY(pump->selected());
    QCOMPARE(classCount(), 1);

    // A paste empties the buffer and leaves nothing selected in any view.
    QQuickItem scene;
    // paste() is given only the context, so the scene to paste into comes from there.
    context->setsceneItem(&scene);
    manager().copy(context);
    SystemView* other = handler().document()->createMainSystemView(QStringLiteral("other"));
    handler().document()->addMainSystemView(other, -1);
    auto* elsewhere = new TestInstance;
    other->addInstance(elsewhere);
    // Selected in a second view while the paste goes into the first, to check that the selection
    // is dropped in both.
    manager().selectInstance(elsewhere);
    manager().paste(context);
    QCOMPARE(classCount(), 2);
    QVERIFY(!manager().canPasteInstances());
    QVERIFY(!pump->selected());
    QVERIFY(!elsewhere->selected());
    // The scene item is a local object while the context lives on until cleanup(), so the pointer
    // is taken back before it dangles.
    context->setsceneItem(nullptr);
}

void TestSystemViewCanvas::pastedAgentNames()
{
    SystemView* source = handler().document()->createMainSystemView(QStringLiteral("source"));
    handler().document()->addMainSystemView(source, -1);
    auto* sensor = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    sensor->setname(QStringLiteral("Sensor"));
    source->addInstance(sensor);
    sensor->setisAgent(true);
    manager().selectInstance(sensor);
    // The JSON of a context describes its selection, in the form that a paste reads. The test
    // changes it by hand to get what a copy of two agents with one name would hold.
    QJsonObject json = manager()._getContextForSystemView(source)->toJson();
    QJsonArray children = json.value(SystemView::JSON_KEY_CHILDREN).toArray();
    QCOMPARE(children.size(), 1);
    QJsonObject twin = children.at(0).toObject();
    // Two entries with the same UUID could not be told apart, so the twin gets its own. Its name
    // stays "Sensor".
    twin.insert(QStringLiteral("uuid"), TarnelUtils::generateUUID());
    children.append(twin);
    json.insert(SystemView::JSON_KEY_CHILDREN, children);

    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(_view);
    QSignalSpy conflicts(context, &FullSystemViewInteractionContext::conflictsInAddSubTreeFromJsonAt);
    QQuickItem root;
    manager().addSubTreeFromJsonAt(_view, &root, QPointF(10, 10), json);
    // The view has no agent called "Sensor" yet. That two pasted agents share the name is no
    // conflict; they were like that where they came from.
    QCOMPARE(conflicts.count(), 0);
    QCOMPARE(_view->agentInstancesAsReference().count(), 2);

    // Where the name is taken, the first gets the next free name, the second the one after.
    manager().addSubTreeFromJsonAt(_view, &root, QPointF(10, 10), json);
    QCOMPARE(conflicts.count(), 1);
    const QJsonObject changes = conflicts.at(0).at(4).toJsonObject();
    // The changes are listed by old name, so the two agents called "Sensor" share one entry. The
    // empty list checked below would name enclosing agents, and there are none.
    QCOMPARE(changes.size(), 1);
    QVERIFY(changes.contains(QStringLiteral("Sensor")));
    QVERIFY(conflicts.at(0).at(3).toStringList().isEmpty());
}

void TestSystemViewCanvas::pasteIntoAnAgentAsksFirst()
{
    SystemViewClassInstance* robot = make(QStringLiteral("Robot"), true);
    robot->setposition(100, 100);
    robot->setwidth(400);
    robot->setheight(400);
    auto* inner = new TestGroup;
    inner->setposition(10, 10);
    inner->setwidth(300);
    inner->setheight(300);
    _view->addInstance(inner, robot);
    QQuickItem root;
    root.setSize(QSizeF(1000, 1000));
    // The item of the inner group is placed inside the item of Robot, at 100 + 10 = 110. It
    // reaches to 410, so the point (150, 150) hits the group and not Robot alone.
    QQuickItem* robotItem = canvasItem(robot, &root);
    canvasItem(inner, robotItem);

    SystemView* source = handler().document()->createMainSystemView(QStringLiteral("source"));
    handler().document()->addMainSystemView(source, -1);
    auto* probe = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    probe->setname(QStringLiteral("Probe"));
    source->addInstance(probe);
    probe->setisAgent(true);
    manager().selectInstance(probe);
    const QJsonObject json = manager()._getContextForSystemView(source)->toJson();

    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(_view);
    QSignalSpy conflicts(context, &FullSystemViewInteractionContext::conflictsInAddSubTreeFromJsonAt);
    const qsizetype before = classCount();
    manager().addSubTreeFromJsonAt(_view, &root, QPointF(150, 150), json);
    QCOMPARE(conflicts.count(), 1);
    // The parent is the innermost group under the point. Robot is named as the obstacle even
    // though it is only an ancestor of that group, so the whole chain of parents is searched.
    QCOMPARE(conflicts.at(0).at(0).value<SystemViewBaseGroupInstance*>(), inner);
    QCOMPARE(conflicts.at(0).at(3).toStringList(), QStringList{QStringLiteral("Robot")});
    // No agent in this view is called "Probe", so nothing has to be renamed. The nesting alone
    // raises the question, and nothing is pasted before it is answered.
    QVERIFY(conflicts.at(0).at(4).toJsonObject().isEmpty());
    QCOMPARE(classCount(), before);
}

void TestSystemViewCanvas::pasteOfACircularPattern()
{
    // Tank's pattern holds a Pump; pasting a Tank into Pump's pattern would nest Pump in itself.
    SystemDocument* document = handler().document();
    auto* tank = new TestClassType(QStringLiteral("Tank"));
    document->library()->addClass(tank);
    SystemView* tankPattern = document->createPatternSystemView(tank);
    auto* pumpInTank = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    tankPattern->addInstance(pumpInTank, tankPattern->patternRootInstance());
    SystemView* pumpPattern = document->createPatternSystemView(_type);

    auto* tankInstance = make(QStringLiteral("tank"));
    // make() uses the class of the fixture, so the instance becomes a Tank only here, before it is
    // selected and written to JSON.
    tankInstance->setclassObject(tank);
    manager().selectInstance(tankInstance);
    const QJsonObject json = manager()._getContextForSystemView(_view)->toJson();

    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(pumpPattern);
    QSignalSpy refused(context, &FullSystemViewInteractionContext::canNotAddInstance);
    QQuickItem root;
    // Without a position the paste cannot be refused for lying outside the pattern root, so the
    // circular reference is the reason that gets reported.
    manager().addSubTreeFromJsonAt(pumpPattern, &root, QPointF(qQNaN(), qQNaN()), json);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(0).value<CanNotAddSystemViewInstance::Flags>().toInt(),
             int(CanNotAddSystemViewInstance::CreateCircularClassReference));

    const qsizetype before = topLevelCount();
    // The same JSON is accepted in the main view. The refusal belongs to the combination of
    // content and target, not to the content.
    manager().addSubTreeFromJsonAt(_view, &root, QPointF(10, 10), json);
    QCOMPARE(topLevelCount(), before + 1);
}

namespace {
/// Notes the file of each drop that reaches the window, and whether it was a readable image then.
class CanvasDropRecorder : public QObject
{
public:
    QStringList files;
    QList<QSize> sizes;
    int enters = 0;

protected:
    // Only looks on: the event is passed to the base class, which does not stop it, so the window
    // still handles the drop.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter)
            ++enters;
        if (event->type() == QEvent::Drop) {
            const auto* drop = static_cast<QDropEvent*>(event);
            // value(0) gives an empty URL when there is none, so a drop without a file is noted as
            // an empty name.
            const QString file = drop->mimeData()->urls().value(0).toLocalFile();
            files.append(file);
            // The image is read during the drop because its file is removed soon after. An
            // unreadable file would give the size 0 x 0, so the size also proves that it could be
            // read.
            sizes.append(QImage(file).size());
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void TestSystemViewCanvas::pasteOfAClipboardImage()
{
    // A small, uneven size is easy to recognise again: if the drop delivers 7 x 5, it was this
    // image.
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
    QVERIFY(manager().canPasteFromClipboard());

    QQuickWindow window;
    window.resize(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(_view);
    context->setsceneItem(window.contentItem());
    CanvasDropRecorder recorder;
    // The clipboard image comes in as a drag and drop on the window, the same way a file from
    // outside would. The filter on the window sees both events.
    window.installEventFilter(&recorder);
    manager().paste(context);
    // The filter and the scene item are taken back before the window and the recorder go out of
    // scope, and the clipboard is emptied for the tests that follow.
    window.removeEventFilter(&recorder);
    context->setsceneItem(nullptr);
    QGuiApplication::clipboard()->clear();

    QCOMPARE(recorder.enters, 1);
    QCOMPARE(recorder.files.size(), 1);
    QCOMPARE(recorder.sizes.constFirst(), QSize(7, 5));
    const QFileInfo file(recorder.files.constFirst());
    QVERIFY(file.fileName().startsWith(QStringLiteral("pasted_")));
    QVERIFY(file.fileName().endsWith(QStringLiteral(".png")));
    // The image file is gone once the drop has been handled.
    QVERIFY(!file.exists());
}

// Agents ------------------------------------------------------------------------------------------

void TestSystemViewCanvas::agentFlagQuestions()
{
    auto* arm = new TestClassType(QStringLiteral("Arm"));
    // Instances of this class have a fixed agent flag, so an agent of it cannot simply be turned
    // into a plain instance to solve a conflict.
    arm->setinstanceCanChangeIsAgent(false);
    handler().document()->library()->addClass(arm);
    SystemViewClassInstance* robot = make(QStringLiteral("Robot"));
    SystemViewClassInstance* gripper = make(QStringLiteral("Gripper"), true, robot);
    // Gripper becomes an agent while it still has the fixture's class, and only then gets the
    // class with the fixed flag.
    gripper->setclassObject(arm);
    SystemViewClassInstance* sensor = make(QStringLiteral("Sensor"), true);
    SystemViewClassInstance* twin = make(QStringLiteral("Sensor"));
    FullSystemViewInteractionContext* context = manager()._getOrCreateContextForSystemView(_view);
    QSignalSpy refused(context, &FullSystemViewInteractionContext::canNotUpdateInstanceIsAgent);
    QSignalSpy cancelled(context, &FullSystemViewInteractionContext::cancelUpdateInstanceIsAgent);
    QSignalSpy conflicts(context, &FullSystemViewInteractionContext::conflictsInUpdateInstanceIsAgent);

    // As an agent, Robot would contain the agent Gripper, whose flag cannot be cleared. No
    // question could solve that, so the change is refused with a text and cancelled.
    manager().updateInstanceIsAgent(robot, true);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(refused.at(0).at(1).toString(),
             QStringLiteral("This instance already contains the following agent(s):\nGripper"));
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(conflicts.count(), 0);
    QVERIFY(!robot->isAgent());

    // Here the conflict is only about the name, which another agent has. It can be solved, so a
    // question is sent with the proposed rename, and the flag stays off until there is an answer.
    manager().updateInstanceIsAgent(twin, true);
    QCOMPARE(conflicts.count(), 1);
    const QJsonObject renames = conflicts.at(0).at(1).toJsonObject();
    QCOMPARE(renames.size(), 1);
    QCOMPARE(renames.value(QStringLiteral("Sensor")).toString(),
             _view->generateValidAgentNameFromPreviousName(QString(), QStringLiteral("Sensor")));
    QVERIFY(conflicts.at(0).at(2).toStringList().isEmpty());
    QVERIFY(!twin->isAgent());
    QCOMPARE(stack().count(), 0);

    // Carries out what was proposed: the twin becomes an agent and gets a name that differs from
    // the first one's.
    manager().forceUpdateInstanceIsAgent(twin, true);
    QVERIFY(twin->isAgent());
    QVERIFY(sensor->name() != twin->name());
}

void TestSystemViewCanvas::turningOnOutsideTheCurrentView()
{
    SystemView* other = handler().document()->createMainSystemView(QStringLiteral("other"));
    handler().document()->addMainSystemView(other, -1);
    QVERIFY(handler().currentSystemView() != other);
    auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
    agent->setname(QStringLiteral("Sensor"));
    other->addInstance(agent);
    agent->setisAgent(true);
    EncounteredAgentsOnHost* group = agent->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
    // The agent has a command line and could be started. The view it is in is then the only reason
    // left for refusing.
    group->createEncounteredAgentInfo(QStringLiteral("sensor --device lo"));
    QSignalSpy starts(agent, &SystemViewClassInstance::startAgentRequested);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "Can't turn on instance - it is not in the current system view")));
    manager().turnOnInstance(agent);
    QCOMPARE(starts.count(), 0);
}

void TestSystemViewCanvas::commandLineEdits()
{
    SystemViewClassInstance* agent = make(QStringLiteral("Sensor"), true);
    EncounteredAgentsOnHost* group = agent->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
    EncounteredAgentInfo* record = group->createEncounteredAgentInfo(QStringLiteral("sensor --device lo"));
    group->createEncounteredAgentInfo(QStringLiteral("orvdb --password hunter2"));
    // Reset after the set-up, so that the flag found further down can only come from the accepted
    // edit.
    handler().sethasNonUndoableChanges(false);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Command line for host .* is empty")));
    manager().udapteEncounteredAgentInfoCommandLineNoUndoRedo(agent, group, record, QString(), true);
    QCOMPARE(record->commandLine(), QStringLiteral("sensor --device lo"));
    QVERIFY(!handler().hasNonUndoableChanges());

    // The warning of a duplicate does not show the password.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Command line \"orvdb --password [*]{4}\" for host")));
    // The new text equals the command line of the second record in the group. Two equal lines for
    // one host are refused, and the first record keeps its own.
    manager().udapteEncounteredAgentInfoCommandLineNoUndoRedo(agent, group, record,
                                                              QStringLiteral("orvdb --password hunter2"), true);
    QCOMPARE(record->commandLine(), QStringLiteral("sensor --device lo"));

    manager().udapteEncounteredAgentInfoCommandLineNoUndoRedo(agent, group, record,
                                                              QStringLiteral("sensor --device eth1"), true);
    QCOMPARE(record->commandLine(), QStringLiteral("sensor --device eth1"));
    // The edit bypasses the undo stack, so the handler has to note it separately. Otherwise
    // hasChanges() would not know that the document needs saving.
    QVERIFY(handler().hasNonUndoableChanges());
    QVERIFY(handler().hasChanges());
    QCOMPARE(stack().count(), 0);

    // The form with an equals sign is masked as well. Only the value goes; the option's name and
    // the options after it stay readable.
    QCOMPARE(TarnelUtils::maskedCommandLine(QStringLiteral("orvdb --password=s3cret --port 5")),
             QStringLiteral("orvdb --password=**** --port 5"));
}

// Class changes ---------------------------------------------------------------------------------


void TestSystemViewCanvas::commandLinesFromTheFileWaitForConfirmation()
{
    // A document opened with command lines for two hosts.
    SystemDocument* document = handler().createEmptySystemDocument();
    auto* type = new TestClassType(QStringLiteral("Store"));
    document->library()->addClass(type);
    auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    agent->setname(QStringLiteral("Store"));
    // The document is filled before the handler gets it. Its command lines are therefore there
    // from the start, as after opening a file, and none counts as entered by the user.
    document->currentSystemView()->addInstance(agent);
    agent->setisAgent(true);
    Host host1(QStringLiteral("127.0.0.1"), QStringLiteral("pc1"));
    Host host2(QStringLiteral("127.0.0.2"), QStringLiteral("pc2"));
    EncounteredAgentsOnHost* first = agent->getOrCreateEncounteredAgentsOnHost(&host1);
    agent->createEncounteredAgentInfo(first, QStringLiteral("orvdb --password hunter2"));
    EncounteredAgentsOnHost* second = agent->getOrCreateEncounteredAgentsOnHost(&host2);
    EncounteredAgentInfo* edited = agent->createEncounteredAgentInfo(second, QStringLiteral("store --device lo"));
    // The bare call makes sure that the manager exists before the document is set.
    manager();
    handler().setdocument(document);
    // The class and view from init() went with the previous document, so both pointers are moved
    // to the new one.
    _type = type;
    _view = handler().currentSystemView();
    QCOMPARE(agent->systemView(), _view);

    // Called for its side effect: it leaves the view with a context, which the lookup on the next
    // line would not create.
    manager().unselectAll(_view);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);
    QSignalSpy questions(context, &FullSystemViewInteractionContext::confirmCommandLinesOnHost);
    QSignalSpy starts(agent, &SystemViewClassInstance::startAgentRequested);

    // Unconfirmed: nothing is sent, one question per host, secrets masked.
    manager().turnOnInstance(agent);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(questions.count(), 2);
    QCOMPARE(questions.at(0).at(1).value<EncounteredAgentsOnHost*>(), first);
    QCOMPARE(questions.at(0).at(2).toStringList(), QStringList{QStringLiteral("orvdb --password ****")});

    // A line the user edited is sent without asking; the other host still waits.
    manager().udapteEncounteredAgentInfoCommandLineNoUndoRedo(agent, second, edited,
                                                              QStringLiteral("store --device lo --verbose"), true);
    questions.clear();
    manager().turnOnInstance(agent);
    // The edit settles the second host, but turnOnInstance() still requests no start at all while
    // the first host has an open question.
    QCOMPARE(starts.count(), 0);
    QCOMPARE(questions.count(), 1);
    QCOMPARE(questions.at(0).at(1).value<EncounteredAgentsOnHost*>(), first);

    // Confirmed once for the host: every line is sent from now on.
    manager().confirmCommandLinesOnHost(first);
    questions.clear();
    manager().turnOnInstance(agent);
    QCOMPARE(questions.count(), 0);
    // One start for each of the two command lines, both requested by the same call once nothing is
    // left to ask.
    QCOMPARE(starts.count(), 2);
}

void TestSystemViewCanvas::oneMetAgentStartsAfterItsHostIsConfirmed()
{
    // A document opened with two command lines for one host.
    SystemDocument* document = handler().createEmptySystemDocument();
    auto* type = new TestClassType(QStringLiteral("Store"));
    document->library()->addClass(type);
    auto* agent = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    agent->setname(QStringLiteral("Store"));
    document->currentSystemView()->addInstance(agent);
    agent->setisAgent(true);
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("pc1"));
    Host otherHost(QStringLiteral("127.0.0.2"), QStringLiteral("pc2"));
    EncounteredAgentsOnHost* group = agent->getOrCreateEncounteredAgentsOnHost(&host);
    EncounteredAgentInfo* secret = agent->createEncounteredAgentInfo(group, QStringLiteral("orvdb --password hunter2"));
    EncounteredAgentInfo* edited = agent->createEncounteredAgentInfo(group, QStringLiteral("store --device lo"));
    // An entry for a second host without any command line; it is used below to pass a record
    // together with the wrong group.
    EncounteredAgentsOnHost* otherGroup = agent->getOrCreateEncounteredAgentsOnHost(&otherHost);
    manager();
    handler().setdocument(document);
    _type = type;
    _view = handler().currentSystemView();
    manager().unselectAll(_view);
    FullSystemViewInteractionContext* context = manager()._getContextForSystemView(_view);
    QSignalSpy questions(context, &FullSystemViewInteractionContext::confirmCommandLinesOnHost);
    QSignalSpy starts(agent, &SystemViewClassInstance::startAgentRequested);

    // A line from the file: nothing is sent, one question about that host, secrets masked.
    manager().turnOnEncounteredAgent(agent, group, secret);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(questions.count(), 1);
    QCOMPARE(questions.at(0).at(0).value<SystemViewBaseInstance*>(), agent);
    QCOMPARE(questions.at(0).at(1).value<EncounteredAgentsOnHost*>(), group);
    // The question is about the whole host, so it lists both lines of the group although only one
    // agent was to be started.
    QCOMPARE(questions.at(0).at(2).toStringList(),
             (QStringList{QStringLiteral("orvdb --password ****"), QStringLiteral("store --device lo")}));

    // A record given with another host's entry is not started.
    questions.clear();
    // The record belongs to the other group. The call stops before it would ask, so neither a
    // start nor a question comes out.
    manager().turnOnEncounteredAgent(agent, otherGroup, secret);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(questions.count(), 0);

    // An edited line starts at once, without a question, while the other line still waits.
    manager().udapteEncounteredAgentInfoCommandLineNoUndoRedo(agent, group, edited,
                                                              QStringLiteral("store --device lo --verbose"), true);
    // Unlike turnOnInstance(), this call looks at one record only. The unconfirmed line beside it
    // does not hold the edited one back.
    manager().turnOnEncounteredAgent(agent, group, edited);
    QCOMPARE(questions.count(), 0);
    QCOMPARE(starts.count(), 1);
    QCOMPARE(starts.at(0).at(0).value<EncounteredAgentInfo*>(), edited);

    // Confirmed for the host: the line from the file starts at once.
    manager().confirmCommandLinesOnHost(group);
    manager().turnOnEncounteredAgent(agent, group, secret);
    QCOMPARE(questions.count(), 0);
    // The count includes the earlier start of the edited line, so the confirmation led to exactly
    // one more.
    QCOMPARE(starts.count(), 2);
    QCOMPARE(starts.at(1).at(0).value<EncounteredAgentInfo*>(), secret);
}

// An empty endpoint means that the address or the port must be refused. Each of those rows spoils
// just one of the two, so a check that is missing shows up in its own row.
void TestSystemViewCanvas::logStreamEndpoints_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("logPort");
    QTest::addColumn<QString>("endpoint");

    QTest::newRow("valid") << QStringLiteral("127.0.0.1") << QStringLiteral("5670")
                           << QStringLiteral("tcp://127.0.0.1:5670");
    // The highest number a TCP port can have, 2^16 - 1, still has to be accepted. The row with
    // 70000 lies above it.
    QTest::newRow("highest port") << QStringLiteral("10.0.0.2") << QStringLiteral("65535")
                                  << QStringLiteral("tcp://10.0.0.2:65535");
    QTest::newRow("port 0") << QStringLiteral("127.0.0.1") << QStringLiteral("0") << QString();
    QTest::newRow("port 70000") << QStringLiteral("127.0.0.1") << QStringLiteral("70000") << QString();
    // Starts with a valid number. The text as a whole has to be a number, not just its beginning.
    QTest::newRow("port not a number") << QStringLiteral("127.0.0.1") << QStringLiteral("5670;x") << QString();
    QTest::newRow("no port") << QStringLiteral("127.0.0.1") << QString() << QString();
    QTest::newRow("address not an IP address") << QStringLiteral("evil.example/x") << QStringLiteral("5670")
                                               << QString();
    // With a port already in the address, the result would contain two of them, so only a bare IP
    // address is accepted.
    QTest::newRow("endpoint in the address") << QStringLiteral("127.0.0.1:9999") << QStringLiteral("5670")
                                             << QString();
}

void TestSystemViewCanvas::logStreamEndpoints()
{
    QFETCH(QString, address);
    QFETCH(QString, logPort);
    QFETCH(QString, endpoint);
    Host host(address, QStringLiteral("pc1"));
    Peer peer(&host, QStringLiteral("peer-log"), QString(), QString(), QString(), QString());
    peer.setlogPort(logPort);
    RunningAgentInfo agentInfo(&peer, &host, QStringLiteral("agent-log"), QStringLiteral("Store"));
    // The warning is announced only for the rows that are refused. For these it is also required,
    // since a message that was announced but never comes fails the test.
    if (endpoint.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No log stream for peer \"peer-log\"")));
    QCOMPARE(SystemViewUtils::instance().logStreamEndpoint(&agentInfo), endpoint);
    // Without the agent, nothing and no warning.
    QCOMPARE(SystemViewUtils::instance().logStreamEndpoint(nullptr), QString());
}

void TestSystemViewCanvas::classChangeRebuildsWhatFits()
{
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    _type->addIO(IOType::INPUT, QStringLiteral("level"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    // Shares only the input "in" with the fixture's class, so one of the two mappings made below
    // can be carried over and the other cannot.
    auto* smaller = new TestClassType(QStringLiteral("Smaller"));
    smaller->addIO(IOType::INPUT, QStringLiteral("in"));
    handler().document()->library()->addClass(smaller);
    SystemViewClassInstance* source = make(QStringLiteral("Source"), true);
    SystemViewClassInstance* pump = make(QStringLiteral("Pump"), true);
    QVERIFY(_view->createMapping(source, source->getOutput(QStringLiteral("out")), pump,
                                 pump->getInput(QStringLiteral("in"))));
    QVERIFY(_view->createMapping(source, source->getOutput(QStringLiteral("out")), pump,
                                 pump->getInput(QStringLiteral("level"))));
    QCOMPARE(_view->links().size(), 2);

    // Without exactly one running agent the change is refused, not asserted.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("running agents instead of one")));
    // No agent is running for the pump yet, so the class must stay as it is.
    manager().changeInstanceClass(pump, smaller);
    QCOMPARE(pump->classObject(), _type);

    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("local"));
    Peer peer(&host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString());
    _view->getOrCreateRunningAgentInfo(pump, &peer, &host, QStringLiteral("agent-1"), pump->name(), {}, false);
    // Now one agent runs, but the class is the same as before. The call has to leave the instance
    // and both of its links alone.
    manager().changeInstanceClass(pump, _type);
    QCOMPARE(pump->classObject(), _type);
    QCOMPARE(_view->links().size(), 2);

    // The mapping to "level" has no input to end at any more and is dropped. The one to "in" is
    // found again by name and stays a mapping.
    manager().changeInstanceClass(pump, smaller);
    QCOMPARE(pump->classObject(), smaller);
    QCOMPARE(_view->links().size(), 1);
    SystemViewLink* kept = _view->links().constFirst();
    QCOMPARE(kept->destination(), pump);
    QCOMPARE(kept->destinationIO()->name(), QStringLiteral("in"));
    QCOMPARE(kept->type(), SystemViewLinkType::MAPPING);
    QCOMPARE(pump->runningAgentsInfoAsReference().count(), 1);
    // The running agent survives the change with its UUID, although the instance's IOs have been
    // replaced around it.
    QCOMPARE(pump->runningAgentsInfoAsReference().toList().constFirst()->agentUuid(), QStringLiteral("agent-1"));
    QCOMPARE(stack().count(), 0);
    // The record was given pointers to the local peer and host. It is deleted while they still
    // exist, not later in cleanup().
    _view->deleteRunningAgentInfo(QStringLiteral("agent-1"));
}

void TestSystemViewCanvas::detachingIntoANewAgent()
{
    auto* running = new TestClassType(QStringLiteral("RunningPump"));
    handler().document()->library()->addClass(running);
    SystemViewClassInstance* pump = make(QStringLiteral("Pump"), true);
    pump->setposition(40, 30);
    pump->setminimumWidth(50);
    pump->setmaximumWidth(500);
    pump->setminimumHeight(40);
    pump->setmaximumHeight(400);
    // The limits are set first, and the size lies within them: 120 between 50 and 500, 90 between
    // 40 and 400. It is therefore not cut, and the copy can be compared with plain numbers.
    pump->setsize(120, 90);
    Host host(QStringLiteral("127.0.0.1"), QStringLiteral("local"));
    Peer peer(&host, QStringLiteral("peer-2"), QString(), QString(), QString(), QString());
    // The running agent reports the class RunningPump while the instance is a Pump. That conflict
    // is what detaching is meant to solve.
    auto* conflicting = qobject_cast<ConflictingRunningAgentInfo*>(_view->getOrCreateConflictingRunningAgentInfo(
        pump, &peer, &host, QStringLiteral("agent-2"), pump->name(), {}, false, running, false));
    QVERIFY(conflicting != nullptr);
    const qsizetype before = classCount();

    manager().detachRunningIntoNewAgent(pump, conflicting);
    QCOMPARE(classCount(), before + 1);
    // The old instance stays where it was but is no longer an agent. This frees the name "Pump",
    // which the new agent can then carry without a number.
    QVERIFY(!pump->isAgent());
    QCOMPARE(QPointF(pump->x(), pump->y()), QPointF(40, 30));
    SystemViewClassInstance* agent = nullptr;
    for (SystemViewClassInstance* instance : _view->classInstancesAsReference().toList()) {
        if (instance != pump)
            agent = instance;
    }
    QVERIFY(agent != nullptr);
    QVERIFY(agent->isAgent());
    QCOMPARE(agent->name(), QStringLiteral("Pump"));
    QCOMPARE(agent->classObject(), running);
    // The new agent is placed 60 to the right of and 60 below the old one, so they do not lie
    // exactly on each other: 40 + 60 = 100 and 30 + 60 = 90.
    QCOMPARE(QPointF(agent->x(), agent->y()), QPointF(100, 90));
    QCOMPARE(QSizeF(agent->width(), agent->height()), QSizeF(120, 90));
    QCOMPARE(agent->minimumSize(), pump->minimumSize());
    QCOMPARE(agent->maximumSize(), pump->maximumSize());
    QCOMPARE(agent->runningAgentsInfoAsReference().count(), 1);
    // The running agent has moved to an instance of the class it reports, so its record there is
    // an ordinary one.
    QVERIFY(!agent->runningAgentsInfoAsReference().toList().constFirst()->isConflictingAgentInfo());
    QCOMPARE(stack().count(), 0);
    _view->deleteRunningAgentInfo(QStringLiteral("agent-2"));
}

// These tests show windows and use the clipboard, so they need a GUI application and not only an
// event loop.
QTEST_MAIN(TestSystemViewCanvas)
#include "tst_systemviewcanvas.moc"
