// Commands on an instance's geometry, z and content scale, on a tool's data
// and expanded state, and the tool controllers' undoable data saves.
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_updategeometry_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"

namespace {

/// A tool that grows when it is expanded and keeps its size when collapsed; records the data it is told.
class GrowingToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewToolInstanceController::SystemViewToolInstanceController;

    // Holds only updates that arrive after initialization, so the data set by initdata in makeTool
    // never appears here. An empty list means no command has told the tool about new data.
    QList<QJsonObject> dataUpdates;

    void updateFromIsExpanded(bool isExpanded, bool initializing) override
    {
        // Only a live expansion resizes the tool. Collapsing leaves the height alone, so when a
        // test sees the height return from 300 to 50 on undo, the command restored it and not the
        // controller.
        if (isExpanded && !initializing)
            instance()->setsize(instance()->width(), 300);
    }
    void updateFromData(const QJsonObject& data, bool initializing) override
    {
        if (!initializing)
            dataUpdates.append(data);
    }
};

// Group tools have their own controller base class, so the recording is repeated here. As above,
// updates during initialization are left out.
class RecordingGroupToolController : public SystemViewGroupToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewGroupToolInstanceController::SystemViewGroupToolInstanceController;

    QList<QJsonObject> dataUpdates;

    void updateFromData(const QJsonObject& data, bool initializing) override
    {
        if (!initializing)
            dataUpdates.append(data);
    }
};

/// Counts every geometry property signal of an instance.
struct GeometrySignalsSpy
{
    // The spies connect on construction, so build this after any setup moves; earlier changes are
    // not counted.
    explicit GeometrySignalsSpy(SystemViewBaseInstance* instance)
        : x(instance, &SystemViewBaseInstance::xChanged)
        , y(instance, &SystemViewBaseInstance::yChanged)
        , z(instance, &SystemViewBaseInstance::zChanged)
        , width(instance, &SystemViewBaseInstance::widthChanged)
        , height(instance, &SystemViewBaseInstance::heightChanged)
    {
    }
    // A total is enough because the tests compare it with zero, which holds only if none of the
    // five signals was emitted.
    int count() const { return x.count() + y.count() + z.count() + width.count() + height.count(); }

    QSignalSpy x, y, z, width, height;
};

} // namespace

// Tests push commands on the shared undo stack and compare the model, the stack size and the
// handler's change count. In the command constructors that end in a bool, true means the given
// values are new and are applied by the push. False means they are the old values and the model
// already holds the new ones.
class TestInstanceGeometryCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test slot, while initTestCase runs once before the
    // first, so every slot starts with its own document and type.
    void init();
    void cleanup();

    void commandsThatChangeNothingAreObsolete();
    void newValuesAreAppliedAtTheFirstRedo();
    void oldValuesLeaveTheFirstRedoSilent();
    void zAndContentScaleUnderTheFuzzyRule();
    void multipleCommandSkipsAMissingInstance();
    void expandingAToolInsideAGroupThatGrows();
    void expandedStateWhileTheViewIsGone();
    void dataOfToolsAndGroupTools();
    void dataCommandMadeObsoleteByItsTool();
    void controllersSaveDataUndoably();

private:
    // The handler and the stack are singletons that outlive a single test, which is why init and
    // cleanup both have to empty the stack.
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    static UndoRedo& stack() { return UndoRedo::instance(); }

    // Adds the instance directly to the view, without a command, so setup leaves the stack empty
    // and the change count at zero. With a parent, the instance becomes a child of that group.
    SystemViewClassInstance* make(const QString& name, SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        _view->addInstance(instance, parent);
        return instance;
    }
    // The controller is attached first, then the data and the collapsed state are set through the
    // init functions, and only then does the tool join the view. Every tool therefore starts with
    // {"v": 1} and not expanded, values the tests rely on after an undo.
    std::pair<SystemViewToolInstance*, GrowingToolController*> makeTool(SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* tool = new SystemViewToolInstance(TarnelUtils::generateUUID(), QStringLiteral("test.tool"),
                                                QStringLiteral("Tool"));
        auto* controller = new GrowingToolController(tool);
        tool->setcontroller(controller);
        tool->initdata(QJsonObject{{"v", 1}});
        tool->initisExpanded(false);
        _view->addInstance(tool, parent);
        return {tool, controller};
    }

    // Created in init and deleted in cleanup. Instances from make are constructed with this
    // pointer, so it has to outlive the document that contains them.
    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
};


void TestInstanceGeometryCommands::initTestCase()
{
    // Qt builds the default QSettings location from these two names, so settings stored that way
    // stay apart from those of other programs.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_instancegeometrycommands"));
}


void TestInstanceGeometryCommands::init()
{
    stack().clear();
    _type = new TestClassType(QStringLiteral("Pump"));
    handler().setdocument(handler().createEmptySystemDocument());
    // Has to follow setdocument, so that the tests can compare changesCount with absolute numbers
    // such as 0 and 1.
    handler().resetChangesCount();
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
    // The pattern matches any warning that has text, so an unexpected one fails the test. A test
    // that provokes a warning has to announce it with ignoreMessage before the call that emits it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}


void TestInstanceGeometryCommands::cleanup()
{
    // The order matters: first the commands, then the document with its instances, and the type
    // last because the instances were built on it.
    stack().clear();
    handler().clearCurrentDocument();
    delete _type;
    _type = nullptr;
    _view = nullptr;
}


void TestInstanceGeometryCommands::commandsThatChangeNothingAreObsolete()
{
    SystemViewClassInstance* a = make("a");
    SystemViewClassInstance* b = make("b");
    // A z other than zero is needed for the fuzzy case below: 3 and 3 × (1 + 1e-14) differ by
    // about 3e-14 and count as equal, whereas 0 would equal only 0.
    a->setz(3);
    // Plain variables: clang 14 does not capture structured bindings in lambdas.
    const auto made = makeTool();
    SystemViewToolInstance* tool = made.first;
    GrowingToolController* controller = made.second;
    const QRectF ga = a->geometry();
    const QRectF gb = b->geometry();
    const double scale = a->contentScale();

    using Make = std::function<QUndoCommand*()>;
    // The commands are built inside the loop, not up front, so each one compares its values with
    // the model as it is just before its push. The list entry with a null instance has to be
    // tolerated as well.
    const QList<std::pair<const char*, Make>> cases{
        {"geometry", [&] { return new UpdateInstanceGeometryCommand(a, ga, true); }},
        {"geometry, old values", [&] { return new UpdateInstanceGeometryCommand(a, ga, false); }},
        {"geometry within the fuzzy rule",
         [&] { return new UpdateInstanceGeometryCommand(a, ga.translated(ga.x() * 1e-14, 0), true); }},
        {"geometry and z", [&] { return new UpdateInstanceGeometryAndZCommand(a, ga, 3 * (1 + 1e-14), true); }},
        {"geometry and content scale",
         [&] { return new UpdateInstanceGeometryAndContentScaleCommand(a, ga, scale, false); }},
        {"empty list", [&] { return new UpdateMultipleInstancesGeometryCommand({}, true); }},
        {"unchanged list", [&] { return new UpdateMultipleInstancesGeometryCommand({{a, ga}, {nullptr, QRectF()}, {b, gb}}, true); }},
        {"unchanged list with z", [&] { return new UpdateMultipleInstancesGeometryAndZCommand({{a, {ga, 3}}}, false); }},
        {"empty list with content scale",
         [&] { return new UpdateMultipleInstancesGeometryAndContentScaleCommand({}, true); }},
        {"expanded state of a class instance", [&] { return new UpdateInstanceIsExpandedCommand(a, true, true); }},
        {"unchanged expanded state", [&] { return new UpdateInstanceIsExpandedCommand(tool, false, true); }},
        {"data of a class instance",
         [&] { return new UpdateInstanceDataCommand(a, QJsonObject(), QJsonObject{{"v", 2}}); }},
        {"data of a class instance, one value", [&] { return new UpdateInstanceDataCommand(a, {{"v", 2}}, true); }},
        {"unchanged data", [&] { return new UpdateInstanceDataCommand(tool, {{"v", 1}}, true); }},
    };
    for (const auto& [name, makeCommand] : cases)
    {
        QUndoCommand* command = makeCommand();
        // Checked before the push, because the stack takes ownership and may delete an obsolete
        // command. The pointer must not be used afterwards.
        QVERIFY2(command->isObsolete(), name);
        stack().push(command);
        QVERIFY2(stack().count() == 0, name);
        QVERIFY2(handler().changesCount() == 0, name);
    }
    QCOMPARE(a->geometry(), ga);
    QCOMPARE(a->z(), 3.0);
    // Neither the expanded-state case nor the data case on the tool may reach its controller.
    QVERIFY(controller->dataUpdates.isEmpty());
}


void TestInstanceGeometryCommands::newValuesAreAppliedAtTheFirstRedo()
{
    SystemViewClassInstance* a = make("a");
    a->setz(1);
    const QRectF before = a->geometry();
    // The size is derived from the current one, so width and height are certain to change whatever
    // the defaults of the type are.
    const QRectF after(40, 50, before.width() + 60, before.height() + 20);

    stack().push(new UpdateInstanceGeometryAndZCommand(a, after, 2, true));
    QCOMPARE(a->geometry(), after);
    QCOMPARE(a->z(), 2.0);
    QCOMPARE(handler().changesCount(), 1);
    stack().undo();
    QCOMPARE(a->geometry(), before);
    QCOMPARE(a->z(), 1.0);
    // Undo has to take the change count back down from 1 to 0, not merely restore the values.
    QCOMPARE(handler().changesCount(), 0);
    stack().redo();
    QCOMPARE(a->geometry(), after);

    // A content scale of a group; the children follow without moving in the content.
    SystemViewClassInstance* child = make("child", a);
    const QRectF childGeometry = child->geometry();
    const double scale = a->contentScale();
    // The geometry passed is the one the group already has, so the content scale alone has to keep
    // the command from being obsolete.
    stack().push(new UpdateInstanceGeometryAndContentScaleCommand(a, after, scale / 2, true));
    QCOMPARE(a->contentScale(), scale / 2);
    QCOMPARE(a->geometry(), after);
    stack().undo();
    QCOMPARE(a->contentScale(), scale);
    QCOMPARE(child->geometry(), childGeometry);
}


void TestInstanceGeometryCommands::oldValuesLeaveTheFirstRedoSilent()
{
    SystemViewClassInstance* a = make("a");
    SystemViewClassInstance* b = make("b");
    const QRectF aBefore = a->geometry();
    const QRectF bBefore = b->geometry();
    // A live drag changed the model already; the command records where they were.
    a->setposition(120, 30);
    b->setposition(200, 80);
    const QRectF aAfter = a->geometry();
    const QRectF bAfter = b->geometry();

    // Created after the simulated drag, so only signals caused by the two pushes are counted.
    GeometrySignalsSpy aSignals(a);
    GeometrySignalsSpy bSignals(b);
    stack().push(new UpdateInstanceGeometryCommand(a, aBefore, false));
    // Both commands hold the same old geometry for a. Each takes its new values from the model as
    // it stands: a at (120, 30) and b at (200, 80), which is where the redo below has to put them.
    stack().push(new UpdateMultipleInstancesGeometryCommand({{a, aBefore}, {b, bBefore}}, false));
    QCOMPARE(aSignals.count(), 0);
    QCOMPARE(bSignals.count(), 0);
    QCOMPARE(stack().count(), 2);

    stack().undo();
    QCOMPARE(a->geometry(), aBefore);
    QCOMPARE(b->geometry(), bBefore);
    stack().redo();
    QCOMPARE(a->geometry(), aAfter);
    QCOMPARE(b->geometry(), bAfter);
    stack().undo();
    stack().undo(); // the single command finds a already where it puts it
    QCOMPARE(a->geometry(), aBefore);
    QCOMPARE(handler().changesCount(), 0);
}


void TestInstanceGeometryCommands::zAndContentScaleUnderTheFuzzyRule()
{
    SystemViewClassInstance* a = make("a");
    SystemViewClassInstance* b = make("b");
    a->setz(0);
    b->setz(5);
    QSignalSpy bZ(b, &SystemViewBaseInstance::zChanged);

    // 0 equals only 0; 5 and 5 × (1 + 1e-14) are the same z.
    stack().push(new UpdateMultipleInstancesGeometryAndZCommand(
        {{a, {a->geometry(), 1e-20}}, {b, {b->geometry(), 5 * (1 + 1e-14)}}}, true));
    QCOMPARE(stack().count(), 1);
    QCOMPARE(a->z(), 1e-20);
    // Compared with == because QCOMPARE on doubles is fuzzy and would also accept 5 × (1 + 1e-14),
    // hiding a write to b that should not happen.
    QVERIFY(b->z() == 5);
    stack().undo();
    QVERIFY(a->z() == 0);
    // Covers both the push and the undo: an entry whose z counts as unchanged stays silent even
    // though a's entry keeps the whole command alive.
    QCOMPARE(bZ.count(), 0);

    // The geometry is unchanged here, so the step from 0 to 1e-20 is the only difference. The
    // command for one instance must follow the same rule as the one for several.
    auto* single = new UpdateInstanceGeometryAndZCommand(a, a->geometry(), 1e-20, true);
    QVERIFY(!single->isObsolete());
    stack().push(single);
    QCOMPARE(a->z(), 1e-20);

    const double scale = a->contentScale();
    stack().push(new UpdateMultipleInstancesGeometryAndContentScaleCommand(
        {{a, {a->geometry(), scale * (1 + 1e-14)}}, {b, {b->geometry(), scale / 4}}}, true));
    // The factor 1 + 1e-14 is within the tolerance, so a keeps its exact scale, while b really
    // goes to a quarter in the same command.
    QVERIFY(a->contentScale() == scale);
    QCOMPARE(b->contentScale(), scale / 4);
    stack().undo();
    QCOMPARE(b->contentScale(), scale);
}


void TestInstanceGeometryCommands::multipleCommandSkipsAMissingInstance()
{
    SystemViewClassInstance* a = make("a");
    SystemViewClassInstance* b = make("b");
    const QRectF aBefore = a->geometry();
    // Copied now because b is deleted before the expected warning text is put together.
    const QString bUuid = b->uuid();
    stack().push(new UpdateMultipleInstancesGeometryCommand({{b, QRectF(1, 2, 300, 200)}, {a, QRectF(5, 6, 300, 200)}},
                                                            true));
    QCOMPARE(a->geometry(), QRectF(5, 6, 300, 200));
    // Deleted directly in the view, not through a command, so the stack still holds a step that
    // refers to b.
    QVERIFY(_view->deleteInstance(b));

    // Must be registered before the undo. It exempts this one warning from the failOnWarning rule
    // set in init, and the test also fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Instance \"%1\" does not exist in SystemView \"%2\"$")
                                                              .arg(bUuid, _view->uuid())));
    // The entry for b is skipped with a warning, and a is still put back; one missing instance
    // must not stop the rest.
    stack().undo();
    QCOMPARE(a->geometry(), aBefore);
}


void TestInstanceGeometryCommands::expandingAToolInsideAGroupThatGrows()
{
    SystemViewClassInstance* group = make("group");
    auto [tool, controller] = makeTool(group);
    SystemViewClassInstance* sibling = make("sibling", group);
    tool->setposition(10, 10);
    // The tool spans y from 10 to 60. Expanded to a height of 300 it reaches 310, which forces the
    // group to grow around it.
    tool->setsize(100, 50);
    sibling->setposition(150, 10);
    const QRectF toolBefore = tool->geometry();
    const QRectF groupBefore = group->geometry();
    const QRectF siblingBefore = sibling->geometry();

    stack().push(new UpdateInstanceIsExpandedCommand(tool, true, true));
    QVERIFY(tool->isExpanded());
    QCOMPARE(tool->height(), 300.0);
    QVERIFY(group->height() > groupBefore.height());
    QCOMPARE(sibling->geometry(), siblingBefore);

    // Moved after the command (within the group's box): not the command's to put back.
    sibling->setposition(140, 5);
    const QRectF siblingMoved = sibling->geometry();

    QStringList order;
    connect(controller, &SystemViewToolInstanceController::isExpandedChanged, this, [&order] { order << "flag"; });
    connect(tool, &SystemViewBaseInstance::heightChanged, this, [&order] { order << "tool"; });
    connect(group, &SystemViewBaseInstance::heightChanged, this, [&order] { order << "group"; });
    stack().undo();
    // The exact list also proves that each signal fires once. The tool is already back at its old
    // height when the group shrinks, so the group is not made smaller around a tool that is still
    // tall.
    QCOMPARE(order, QStringList({"flag", "tool", "group"}));
    QVERIFY(!tool->isExpanded());
    QCOMPARE(tool->geometry(), toolBefore);
    QCOMPARE(group->geometry(), groupBefore);
    QCOMPARE(sibling->geometry(), siblingMoved);

    stack().redo();
    QVERIFY(tool->isExpanded());
    QCOMPARE(tool->height(), 300.0);
    QVERIFY(group->height() > groupBefore.height());
    stack().undo();
    QCOMPARE(group->geometry(), groupBefore);
    QCOMPARE(handler().changesCount(), 0);
    // The lambdas write to the local variable order, but their context object is the test itself,
    // which outlives this function. Without the disconnects, a later signal, for instance during
    // cleanup, would write to a dead variable.
    disconnect(controller, nullptr, this, nullptr);
    disconnect(tool, nullptr, this, nullptr);
    disconnect(group, nullptr, this, nullptr);
}


void TestInstanceGeometryCommands::expandedStateWhileTheViewIsGone()
{
    auto [tool, controller] = makeTool();
    Q_UNUSED(controller)
    tool->setsize(100, 50);
    SystemDocument* document = handler().document();
    stack().push(new UpdateInstanceIsExpandedCommand(tool, true, true));
    QCOMPARE(tool->height(), 300.0);

    // Taken out of the document as a view deletion does, then put back as its undo does.
    document->_unregisterMainSystemView(_view);
    document->mainSystemViewsAsReference().remove(_view);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^SystemView \"%1\" does not exist$").arg(_view->uuid())));
    stack().undo();
    // An undo that cannot find the view changes nothing, yet the stack still steps back over the
    // command.
    QVERIFY(tool->isExpanded());
    QCOMPARE(tool->height(), 300.0);

    document->addMainSystemView(_view);
    // The redo meets a tool that is already expanded and 300 high. It must not take that as the
    // old state, since the following undo has to return to a height of 50.
    stack().redo();
    stack().undo();
    QVERIFY(!tool->isExpanded());
    QCOMPARE(tool->height(), 50.0);
}


void TestInstanceGeometryCommands::dataOfToolsAndGroupTools()
{
    auto [tool, controller] = makeTool();
    // The handler's form after a change it did not make itself (a link deletion):
    // the model holds the new data, the command the copy from before.
    tool->setdata(QJsonObject{{"v", 2}}, false);
    stack().push(new UpdateInstanceDataCommand(tool, QJsonObject{{"v", 1}}, false));
    // Neither setdata with false nor a push with old values informs the controller; the undo below
    // is the first to do so.
    QVERIFY(controller->dataUpdates.isEmpty());
    stack().undo();
    QCOMPARE(tool->data(), QJsonObject({{"v", 1}}));
    QCOMPARE(controller->dataUpdates, QList<QJsonObject>({{{"v", 1}}}));

    // This form names both old and new data, so the push applies {"v": 5}. It also discards the
    // step undone just before.
    stack().push(new UpdateInstanceDataCommand(tool, QJsonObject{{"v", 1}}, QJsonObject{{"v", 5}}));
    QCOMPARE(tool->data(), QJsonObject({{"v", 5}}));

    auto* group = new SystemViewGroupToolInstance(TarnelUtils::generateUUID(), QStringLiteral("test.group"),
                                                  QStringLiteral("Group"));
    auto* groupController = new RecordingGroupToolController(group);
    group->setcontroller(groupController);
    group->initdata(QJsonObject{{"g", 1}});
    _view->addInstance(group);
    stack().push(new UpdateInstanceDataCommand(group, QJsonObject{{"g", 2}}, true));
    QCOMPARE(group->data(), QJsonObject({{"g", 2}}));
    stack().undo();
    QCOMPARE(group->data(), QJsonObject({{"g", 1}}));
    // Push and undo each inform the controller once, in that order. The initial {"g": 1} was set
    // by initdata and is recorded only when the undo brings it back.
    QCOMPARE(groupController->dataUpdates, QList<QJsonObject>({{{"g", 2}}, {{"g", 1}}}));
}


void TestInstanceGeometryCommands::dataCommandMadeObsoleteByItsTool()
{
    auto [tool, controller] = makeTool();
    stack().push(new UpdateInstanceDataCommand(tool, QJsonObject{{"v", 2}}, true));
    QCOMPARE(stack().count(), 1);
    // The tool announces that stored data steps no longer apply. The command on the stack hears
    // this and marks itself obsolete.
    Q_EMIT tool->undoRedoDataIsObsolete();
    stack().undo();
    QCOMPARE(stack().count(), 0);
    QCOMPARE(tool->data(), QJsonObject({{"v", 2}}));
    // The single update comes from the push. The undo dropped the command without applying {"v":
    // 1}, so data and controller stay at 2.
    QCOMPARE(controller->dataUpdates.size(), 1);

    // Undone, then declared obsolete: the redo drops it as well.
    stack().push(new UpdateInstanceDataCommand(tool, QJsonObject{{"v", 3}}, true));
    stack().undo();
    Q_EMIT tool->undoRedoDataIsObsolete();
    stack().redo();
    QCOMPARE(stack().count(), 0);
    QCOMPARE(tool->data(), QJsonObject({{"v", 2}}));

    // A command deleted by the stack no longer listens.
    stack().push(new UpdateInstanceDataCommand(tool, QJsonObject{{"v", 4}}, true));
    // Clearing deletes the command, so the signal emitted next must find no connection to it and
    // the data stays at 4.
    stack().clear();
    Q_EMIT tool->undoRedoDataIsObsolete();
    QCOMPARE(tool->data(), QJsonObject({{"v", 4}}));
}


void TestInstanceGeometryCommands::controllersSaveDataUndoably()
{
    auto [tool, controller] = makeTool();
    controller->saveData(QJsonObject{{"v", 7}}, SystemViewToolInstanceController::UNDOABLE);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(tool->data(), QJsonObject({{"v", 7}}));
    QCOMPARE(controller->dataUpdates, QList<QJsonObject>({{{"v", 7}}}));
    // Saving equal data adds no step: the count stays at 1, and one undo is enough to return to
    // the initial {"v": 1}.
    controller->saveData(QJsonObject{{"v", 7}}, SystemViewToolInstanceController::UNDOABLE);
    QCOMPARE(stack().count(), 1);
    stack().undo();
    QCOMPARE(tool->data(), QJsonObject({{"v", 1}}));

    auto* group = new SystemViewGroupToolInstance(TarnelUtils::generateUUID(), QStringLiteral("test.group"),
                                                  QStringLiteral("Group"));
    auto* groupController = new RecordingGroupToolController(group);
    group->setcontroller(groupController);
    // No initdata call this time, so the data before the save is an empty object, and that is what
    // the undo has to restore.
    _view->addInstance(group);
    groupController->saveData(QJsonObject{{"g", 2}}, SystemViewGroupToolInstanceController::UNDOABLE);
    QCOMPARE(stack().count(), 1); // the undone step of the tool went
    QCOMPARE(group->data(), QJsonObject({{"g", 2}}));
    stack().undo();
    QCOMPARE(group->data(), QJsonObject());
    QCOMPARE(handler().changesCount(), 0);
}

// Generates main with an application object and runs the slots. The Q_OBJECT classes are declared
// in a .cpp file, so the moc output has to be included after them.
QTEST_MAIN(TestInstanceGeometryCommands)
#include "tst_instancegeometrycommands.moc"
