// Creating instances (from a class, a plug-in, pasted JSON), deleting an
// instance with its subtree and converting a class instance into a container,
// each pushed on the undo stack as the document handler does.

#include <cmath>

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QPluginLoader>
#include <QtPlugin>

#include <memory>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_createdelete_commands.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/link_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "../systemview/systemviewtestinstances.h"

// Adds nothing to its base; it gives the plug-in below a concrete controller to return.
class CreateDeleteContainerController : public SystemViewGroupToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewGroupToolInstanceController::SystemViewGroupToolInstanceController;
};


/// A class plug-in: its instances are class instances of its own class, 250 x 100 without IOs.
class CreateDeleteClassPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid)

public:
    CreateDeleteClassPlugin()
    {
        type.setname(QStringLiteral("Valve"));
        // Documents copy the class into its package.
        type.setpackage(QStringLiteral("tests"));
    }
    // The class is a member of the plug-in, so the pointer is valid for as long as the plug-in
    // exists and must not be deleted by its users. The cast is needed because this const method
    // returns a mutable pointer.
    Class* classObject() const override { return const_cast<TestClassType*>(&type); }
    TestClassType type;

protected:
    // Instances of this plug-in work without a controller.
    SystemViewClassInstanceController* _createController(SystemDocument*, SystemViewClassInstance*) override
    {
        return nullptr;
    }
};

// Registers the plug-in as a static one, which makes it appear in
// QPluginLoader::staticInstances(), where s_classPluginUuid() searches.
Q_IMPORT_PLUGIN(CreateDeleteClassPlugin)

/// A tool plug-in that is never loaded: creations from it find no plug-in.
class CreateDeleteUnloadedPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT

public:
    // The UUID is chosen by the test: a name that no loaded plug-in has, or an empty string for a
    // command that must be obsolete.
    explicit CreateDeleteUnloadedPlugin(const QString& uuid) : _uuid(uuid) {}
    QString uuid() const override { return _uuid; }

protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new CreateDeleteContainerController(instance);
    }

private:
    QString _uuid;
};

namespace {

/// The UUID of the class plug-in: its class's.
QString s_classPluginUuid()
{
    // Static plug-ins of other kinds are in this list too, so the cast picks out the right one.
    // Without a match the result is an empty string, and the lookup by the test then finds no
    // plug-in.
    for (QObject* object : QPluginLoader::staticInstances()) {
        if (auto* plugin = qobject_cast<CreateDeleteClassPlugin*>(object))
            return plugin->uuid();
    }
    return QString();
}

} // namespace

class TestInstanceCreateDeleteCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void creationPlacesTheInstance_data();
    void creationPlacesTheInstance();
    void undoRestoresGrownGroupsAndRedoKeepsUuids();
    void patternMembersKeepTheirUuids();
    void creationThatCreatedNothing();
    void obsoleteCommandsNeverRun();
    void pasteCreatesInstancesTogether();
    void undoOfAPasteKeepsTheOtherRows();
    void pasteReattachesEncounteredAgents();
    void deletingAGroupAndUndoing();
    void deletingTheOnlyChildAndUndoing();
    void conversionOnlyOfClassInstances();
    void conversionKeepsChildrenAndContainerUuid();

private:
    // One stack for the whole process, so init() and cleanup() both clear it to keep the tests
    // apart.
    static UndoRedo& stack() { return UndoRedo::instance(); }

    // Adds a named instance of the test class directly, without a command. A null parent places it
    // in the root instance. All start at (5, 5), so a test that depends on the position sets its
    // own.
    SystemViewClassInstance* make(const QString& name, SystemViewBaseGroupInstance* parent = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), _type);
        instance->setname(name);
        instance->setposition(5, 5);
        _view->addInstance(instance, parent);
        return instance;
    }
    // Needs the output "out" and the input "in" that init() gives the class.
    SystemViewLink* link(SystemViewBaseInstance* a, SystemViewBaseInstance* b)
    {
        return _view->createLink(a, a->getOutput(QStringLiteral("out")), b, b->getInput(QStringLiteral("in")));
    }
    /// The handler's order: the instance command built first, links deleted last to first, then the instance.
    template <typename Command>
    void pushWithLinkDeletions(SystemViewBaseInstance* instance, const QString& text)
    {
        // Constructing the command changes nothing yet; its work is done when it is pushed at the
        // end, after the links are gone. From then on the stack owns it.
        auto* command = new Command(instance);
        // Includes the links of nested instances, which would otherwise lose an end when the
        // subtree goes.
        QList<SystemViewLink*> links = _view->getLinksForInstanceAndDescendants(instance);
        stack().beginMacro(text);
        // Undo runs backwards: the instance returns first, so the links find their ends again, and
        // then the links come back in their original order.
        for (auto it = links.crbegin(); it != links.crend(); ++it)
            stack().push(new DeleteLinkCommand(_view, *it));
        stack().push(command);
        stack().endMacro();
    }
    int linkCount() const { return static_cast<int>(_view->links().size()); }

    // Handed over to the document's library in init(), so it is not deleted here.
    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
};

void TestInstanceCreateDeleteCommands::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_instancecreatedeletecommands"));
    // The plug-ins are set up once for all tests, since creating from a plug-in and converting
    // into a container both look them up.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // The conversion makes a container tool, so its plug-in must be there. A failure here makes Qt
    // Test skip the tests.
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER));
}

void TestInstanceCreateDeleteCommands::cleanupTestCase()
{
    // Runs after the last cleanup(), when no document with plug-in instances is open.
    PluginManager::instance().unloadPlugins();
}

void TestInstanceCreateDeleteCommands::init()
{
    // Cleared before the document is replaced, because commands left on the stack refer to the
    // previous one.
    stack().clear();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    _type = new TestClassType(QStringLiteral("Pump"));
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    // From here on the library holds the class; a test that wants a class outside the document
    // creates its own.
    handler.document()->library()->addClass(_type);
    _view = handler.document()->currentSystemView();
    QVERIFY(_view != nullptr);
}

void TestInstanceCreateDeleteCommands::cleanup()
{
    // The commands go before the document they work on, as in init().
    stack().clear();
    SystemDocumentHandler::instance().clearCurrentDocument();
    // The document that held both is gone, so the pointers are reset until the next init().
    _type = nullptr;
    _view = nullptr;
}

void TestInstanceCreateDeleteCommands::creationPlacesTheInstance_data()
{
    QTest::addColumn<bool>("inGroup");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<QPointF>("expected"); // top-left of an instance of 250 x 100
    // The size, at the parent's content scale, is taken off the point as the alignments say.
    QTest::newRow("centred in the root") << false << int(Qt::AlignVCenter) << int(Qt::AlignHCenter)
                                         << QPointF(375, 250);
    // Half the size, halved again by the scale, is taken off: 500 - 125 * 0.5 = 437.5 and 300 - 50
    // * 0.5 = 275. In the root, at full scale, it is 500 - 125 = 375 and 300 - 50 = 250.
    QTest::newRow("centred in a group at scale 0.5") << true << int(Qt::AlignVCenter) << int(Qt::AlignHCenter)
                                                     << QPointF(437.5, 275);
    // Nothing is taken off: the point itself is the top-left corner.
    QTest::newRow("top-left in the root") << false << int(Qt::AlignTop) << int(Qt::AlignLeft) << QPointF(500, 300);
    // The whole size at half scale: 500 - 250 * 0.5 = 375 and 300 - 100 * 0.5 = 250.
    QTest::newRow("bottom-right in a group at scale 0.5") << true << int(Qt::AlignBottom) << int(Qt::AlignRight)
                                                          << QPointF(375, 250);
    // The whole size: 500 - 250 = 250 and 300 - 100 = 200.
    QTest::newRow("bottom-right in the root") << false << int(Qt::AlignBottom) << int(Qt::AlignRight)
                                              << QPointF(250, 200);
}

void TestInstanceCreateDeleteCommands::creationPlacesTheInstance()
{
    QFETCH(bool, inGroup);
    QFETCH(int, vertical);
    QFETCH(int, horizontal);
    QFETCH(QPointF, expected);
    // Stays null for the rows in the root; the commands take a null parent as the root.
    SystemViewClassInstance* group = nullptr;
    if (inGroup) {
        group = make(QStringLiteral("group"));
        group->setsize(2000, 2000); // large enough to hold the new instance without growing
        // The expected points of the group rows are worked out for this scale, so a different one
        // should fail here and not as a wrong position.
        QCOMPARE(group->contentScale(), 0.5);
        QVERIFY(group->isAtFirstLevel());
    }
    // Without IOs, an instance of this class is 250 x 100.
    _type->inputs.clear();
    // The lists are emptied before the command creates the instance, as the IO rows would add to
    // the height of 100. The class plug-in has a class of its own without IOs.
    _type->outputs.clear();
    BaseCreateSingleRootInstanceCommand* command = nullptr;
    // The command for classes takes one bool: true centres in both directions, false means
    // top-left. The bottom-right rows cannot be expressed that way and go to the plug-in command
    // in the other branch.
    if (vertical == Qt::AlignVCenter || vertical == Qt::AlignTop) {
        command = new CreateInstanceFromClassCommand(_view, group, QPointF(500, 300), vertical == Qt::AlignVCenter,
                                                     _type, _type->color(), _type->icon(), QStringLiteral("new"),
                                                     false);
    } else {
        // The plug-in commands take explicit alignments.
        BaseTarnelSystemViewPlugin* plugin = PluginManager::instance().getSystemViewPlugin(s_classPluginUuid());
        QVERIFY(plugin != nullptr);
        command = new CreateInstanceFromPluginCommand(_view, group, QPointF(500, 300), Qt::AlignmentFlag(vertical),
                                                      Qt::AlignmentFlag(horizontal), plugin, false, QJsonObject());
    }
    stack().push(command);
    // The command may still be used after the push, since the stack keeps it; it knows the UUID of
    // what it created.
    SystemViewBaseInstance* instance = _view->getInstanceByUuid(command->instanceUuid());
    QVERIFY(instance != nullptr);
    QCOMPARE(instance->size(), QSizeF(250, 100));
    // The cast gives both branches of the conditional the same pointer type.
    QCOMPARE(instance->parentGroup(), inGroup ? static_cast<SystemViewBaseGroupInstance*>(group)
                                              : _view->rootInstance());
    // A resizable group takes the point in its own space, where its content shows at its content scale.
    QCOMPARE(inGroup ? group->mapFromContent(instance->position()) : instance->position(), expected);
}

// Creating in a nested group can resize the groups around it, so an undo has to restore more than
// the parent.
void TestInstanceCreateDeleteCommands::undoRestoresGrownGroupsAndRedoKeepsUuids()
{
    SystemViewClassInstance* outer = make(QStringLiteral("outer"));
    outer->setposition(0, 0);
    SystemViewClassInstance* inner = make(QStringLiteral("inner"), outer);
    SystemViewClassInstance* besideInner = make(QStringLiteral("besideInner"), outer);
    SystemViewClassInstance* elsewhere = make(QStringLiteral("elsewhere"));
    // A bystander far from the others: it must have the same geometry after the undo as before.
    elsewhere->setposition(5000, 5000);
    // Taken before the creation; index 0 is the outer group and index 1 the inner one, as used
    // below.
    QList<std::pair<SystemViewBaseInstance*, QRectF>> before;
    for (SystemViewBaseInstance* instance : QList<SystemViewBaseInstance*>{outer, inner, besideInner, elsewhere})
        before.append({instance, instance->geometry()});

    // Far outside the inner group: the inner group grows, and the outer one with it.
    auto* command = new CreateInstanceFromClassCommand(_view, inner, QPointF(3000, 2000), false, _type,
                                                       _type->color(), _type->icon(), QString(), false);
    stack().push(command);
    QVERIFY(command->created());
    // A copy, because the instance is gone after the undo and the redo must create it under the
    // same UUID.
    const QString uuid = command->instanceUuid();
    QVERIFY(!uuid.isEmpty());
    QCOMPARE(_view->getInstanceByUuid(uuid)->parentGroup(), inner);
    // Both groups must really have grown, or the comparisons after the undo would prove nothing.
    QVERIFY(inner->geometry() != before.at(1).second);
    QVERIFY(outer->geometry() != before.at(0).second);

    stack().undo();
    QVERIFY(_view->getInstanceByUuid(uuid) == nullptr);
    for (const auto& [instance, geometry] : before)
        QCOMPARE(instance->geometry(), geometry);

    stack().redo();
    SystemViewBaseInstance* again = _view->getInstanceByUuid(uuid);
    QVERIFY(again != nullptr);
    QCOMPARE(again->parentGroup(), inner);
    // A second undo shows that the redo leaves the command able to restore the geometries again.
    stack().undo();
    for (const auto& [instance, geometry] : before)
        QCOMPARE(instance->geometry(), geometry);
}

// An instance of a class with a pattern gets members made from the pattern. Their UUIDs have to
// survive undo and redo just like the instance's own.
void TestInstanceCreateDeleteCommands::patternMembersKeepTheirUuids()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    auto* member = new TestClassType(QStringLiteral("Member"));
    document->library()->addClass(member);
    // Gives the class its pattern: one member, so the created instance must have exactly one
    // child.
    SystemView* pattern = document->createPatternSystemView(_type);
    auto* inPattern = new SystemViewClassInstance(TarnelUtils::generateUUID(), member);
    inPattern->setname(QStringLiteral("m"));
    pattern->addInstance(inPattern, pattern->defaultParentGroupInstance());
    QVERIFY(_type->hasPattern());

    auto* command = new CreateInstanceFromClassCommand(_view, nullptr, QPointF(10, 10), false, _type,
                                                       _type->color(), _type->icon(), QStringLiteral("p"), false);
    stack().push(command);
    auto* instance = qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(command->instanceUuid()));
    QVERIFY(instance != nullptr);
    QVERIFY(instance->isPatternInstance());
    QCOMPARE(instance->instancesAsReference().count(), 1);
    // Read from the created member, and copied as a string because the undo removes that member.
    const QString memberUuid = instance->instancesAsReference().toList().first()->uuid();

    stack().undo();
    QVERIFY(_view->getInstanceByUuid(memberUuid) == nullptr);
    stack().redo();
    // Fetched again by UUID: the pointer from before the undo refers to the removed instance.
    instance = qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(command->instanceUuid()));
    QVERIFY(instance != nullptr);
    QCOMPARE(instance->instancesAsReference().count(), 1);
    QCOMPARE(instance->instancesAsReference().toList().first()->uuid(), memberUuid);
}

// A creation can fail at the time the command runs. The command then reports created() as false
// and an empty UUID, and its undo must leave the document alone.
void TestInstanceCreateDeleteCommands::creationThatCreatedNothing()
{
    CreateDeleteUnloadedPlugin unloaded(QStringLiteral("test.unloaded"));
    // Taken beforehand, to show that a failed creation and its undo leave the change count where
    // it was.
    const qint64 changes = SystemDocumentHandler::instance().changesCount();
    const qsizetype children = _view->rootInstance()->instancesAsReference().count();
    // The plug-in has a UUID, so the command is not obsolete; it fails when the UUID is looked up
    // among the loaded plug-ins.
    auto* command = new CreateInstanceFromPluginCommand(_view, nullptr, QPointF(1, 1), true, &unloaded, false,
                                                        QJsonObject());
    // Has to be announced before the push that triggers it. The test also fails if the message
    // does not appear.
    QTest::ignoreMessage(QtWarningMsg, "Failed to create instance - plugin \"test.unloaded\" does not exist");
    stack().push(command);
    QVERIFY(!command->created());
    QVERIFY(command->instanceUuid().isEmpty());
    QCOMPARE(_view->rootInstance()->instancesAsReference().count(), children);

    // Undo has nothing to take back: no warning, nothing removed.
    stack().undo();
    QCOMPARE(_view->rootInstance()->instancesAsReference().count(), children);
    QCOMPARE(SystemDocumentHandler::instance().changesCount(), changes);

    // A parent group that is gone: nothing is created either.
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    // Built while the group exists but pushed after it is deleted, so the parent is missing when
    // the command runs.
    auto* inGroup = new CreateInstanceFromClassCommand(_view, group, QPointF(1, 1), false, _type, _type->color(),
                                                       _type->icon(), QString(), false);
    // Copied before the deletion, for the expected warning that names the group.
    const QString groupUuid = group->uuid();
    _view->deleteInstance(group);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Instance \"%1\" does not exist in SystemView \"%2\"")
                                                      .arg(groupUuid, _view->uuid())));
    stack().push(inGroup);
    QVERIFY(!inGroup->created());
}

void TestInstanceCreateDeleteCommands::obsoleteCommandsNeverRun()
{
    // An empty UUID cannot name a plug-in, so a command for it is obsolete from the start. This
    // differs from the unknown UUID of the previous test, which fails only when the command runs.
    CreateDeleteUnloadedPlugin noUuid{QString()};
    // The commands are not pushed, so the array owns them. The first two are obsolete because they
    // have nothing to work on: an empty JSON array and an empty list of UUIDs.
    const std::unique_ptr<QUndoCommand> commands[] = {
        std::make_unique<CreateInstancesFromJsonCommand>(_view, nullptr, QPointF(), QJsonArray(), true),
        std::make_unique<PostPasteInstancesCommand>(_view, QList<QString>()),
        std::make_unique<CreateInstanceFromPluginCommand>(_view, nullptr, QPointF(), true, &noUuid, false,
                                                          QJsonObject()),
    };
    for (const auto& command : commands)
        QVERIFY(command->isObsolete());
    // The counterpart: with a class to create from, a null parent and an empty name do not make
    // the command obsolete.
    QVERIFY(!CreateInstanceFromClassCommand(_view, nullptr, QPointF(), false, _type, _type->color(), _type->icon(),
                                            QString(), false)
                 .isObsolete());
}

void TestInstanceCreateDeleteCommands::pasteCreatesInstancesTogether()
{
    SystemViewClassInstance* a = make(QStringLiteral("a"));
    SystemViewClassInstance* b = make(QStringLiteral("b"));
    a->setposition(100, 100);
    b->setposition(400, 160);
    // The instances are exported after they were moved, so the JSON has the positions (100, 100)
    // and (400, 160).
    const QJsonArray json{a->exportToJsonObject(true), b->exportToJsonObject(true)};
    const QStringList originals{a->uuid(), b->uuid()};
    // The originals must leave the view before the paste, which brings the instances back under
    // the same UUIDs.
    _view->deleteInstance(a);
    _view->deleteInstance(b);

    auto* command = new CreateInstancesFromJsonCommand(_view, nullptr, QPointF(20, 30), json, false);
    QVERIFY(!command->notifyAllLinksReady());
    stack().push(command);
    QCOMPARE(command->instancesUuids(), QList<QString>(originals.cbegin(), originals.cend()));
    // Moved together: the top-left of their bounding box lands on the position.
    SystemViewBaseInstance* first = _view->getInstanceByUuid(originals.at(0));
    SystemViewBaseInstance* second = _view->getInstanceByUuid(originals.at(1));
    QVERIFY(first && second);
    // The bounding box starts at (100, 100) and moves to (20, 30), a shift of (-80, -70). The
    // second instance goes from (400, 160) to (320, 90), so the distance between the two is kept.
    QCOMPARE(first->position(), QPointF(20, 30));
    QCOMPARE(second->position(), QPointF(320, 90));
    // The command reports the area covered by both instances together.
    QCOMPARE(command->geometry(), first->geometry().united(second->geometry()));

    stack().undo();
    QVERIFY(_view->getInstanceByUuid(originals.at(0)) == nullptr);
    QVERIFY(_view->getInstanceByUuid(originals.at(1)) == nullptr);
    stack().redo();
    // The redo must use the same UUIDs again, since later commands on the stack find instances by
    // them.
    QCOMPARE(command->instancesUuids(), QList<QString>(originals.cbegin(), originals.cend()));
    QVERIFY(_view->getInstanceByUuid(originals.at(1)) != nullptr);
}

void TestInstanceCreateDeleteCommands::undoOfAPasteKeepsTheOtherRows()
{
    // Pasted instances go at the end of the lists of their group and of the view; their undo must take out
    // exactly them, in a group as at the top, and leave the other rows in their order.
    SystemViewBaseGroupInstance* root = _view->rootInstance();
    SystemViewClassInstance* first = make(QStringLiteral("first"));
    SystemViewClassInstance* holder = make(QStringLiteral("holder"));
    SystemViewClassInstance* inner = make(QStringLiteral("inner"), holder);
    SystemViewClassInstance* last = make(QStringLiteral("last"));
    // The rows of the root are its direct children; the view's list also has the nested "inner",
    // hence four entries against three.
    const QList<SystemViewBaseInstance*> rootRows = root->instancesAsReference().toList();
    const QList<SystemViewClassInstance*> viewRows = _view->getAllClassInstances();
    QCOMPARE(rootRows, (QList<SystemViewBaseInstance*>{first, holder, last}));
    QCOMPARE(viewRows.size(), 4);

    QJsonArray json;
    for (const QString& name : {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")}) {
        // Each copy gets a UUID of its own, because "first" stays in the view and the three would
        // also clash with one another.
        QJsonObject copy = first->exportToJsonObject(true);
        copy.insert(QStringLiteral("uuid"), TarnelUtils::generateUUID());
        copy.insert(QStringLiteral("name"), name);
        json.append(copy);
    }
    // The same JSON is pasted at the top and then into a group. This works without new UUIDs
    // because the first paste is undone at the end of its pass.
    for (SystemViewBaseGroupInstance* target : {root, static_cast<SystemViewBaseGroupInstance*>(holder)}) {
        const QList<SystemViewBaseInstance*> targetRows = target->instancesAsReference().toList();
        auto* command =
            new CreateInstancesFromJsonCommand(_view, target->isRoot() ? nullptr : target, QPointF(), json, false);
        stack().push(command);
        QCOMPARE(target->instancesAsReference().count(), targetRows.size() + 3);
        QCOMPARE(_view->getAllClassInstances().size(), viewRows.size() + 3);
        // The second round repeats the undo after a redo, which must append the instances in a way
        // that can be taken back again.
        for (int round = 0; round < 2; ++round) {
            stack().undo();
            QCOMPARE(target->instancesAsReference().toList(), targetRows);
            QCOMPARE(root->instancesAsReference().toList(), rootRows);
            QCOMPARE(_view->getAllClassInstances(), viewRows);
            for (const QString& uuid : command->instancesUuids())
                QVERIFY(_view->getInstanceByUuid(uuid) == nullptr);
            stack().redo();
            QCOMPARE(target->instancesAsReference().count(), targetRows.size() + 3);
        }
        // Leaves the document as it was before the paste, for the next target and for the checks
        // after the loop.
        stack().undo();
    }
    QCOMPARE(holder->instancesAsReference().toList(), (QList<SystemViewBaseInstance*>{inner}));

    // A row in the middle is found as well.
    QVERIFY(root->hasInstance(holder));
    // Only direct children count: "inner" is in the group, not in the root.
    QVERIFY(!root->hasInstance(inner));
    QVERIFY(_view->deleteInstance(holder));
    QCOMPARE(root->instancesAsReference().toList(), (QList<SystemViewBaseInstance*>{first, last}));
    // Deleting the group also removes "inner" from the view's list of first, holder, inner, last,
    // which leaves the entries 0 and 3.
    QCOMPARE(_view->getAllClassInstances(), (QList<SystemViewClassInstance*>{viewRows.at(0), viewRows.at(3)}));
}

void TestInstanceCreateDeleteCommands::pasteReattachesEncounteredAgents()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    // The host belongs to the document and stays there when the instance is deleted, so the paste
    // can find it again.
    Host* known = document->createHost(QStringLiteral("10.0.0.5"), QStringLiteral("box"));
    SystemViewClassInstance* agent = make(QStringLiteral("agent"));
    agent->setisAgent(true);
    // Marks the instance as an agent met on that host; the export below has to carry this along.
    agent->createEncounteredAgentInfo(agent->getOrCreateEncounteredAgentsOnHost(known), QStringLiteral("pump -v"));
    QJsonObject json = agent->exportToJsonObject(true);
    // The pasted instance is thus the only one with this UUID, and what it knows of the host must
    // come from the JSON.
    _view->deleteInstance(agent);

    auto* command = new CreateInstancesFromJsonCommand(_view, nullptr, QPointF(), QJsonArray{json}, true);
    stack().push(command);
    // value(0) gives an empty string if nothing was created, so the test fails at the check below
    // and does not stop at an index out of range.
    auto* pasted = qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(command->instancesUuids().value(0)));
    QVERIFY(pasted != nullptr);
    QVERIFY(pasted->getExistingEncounteredAgentsOnHost(known) != nullptr);
}

// Covers a tree of three levels: group holds child and sibling, and child holds grandChild.
void TestInstanceCreateDeleteCommands::deletingAGroupAndUndoing()
{
    SystemViewClassInstance* outside = make(QStringLiteral("outside"));
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    SystemViewClassInstance* child = make(QStringLiteral("child"), group);
    SystemViewClassInstance* grandChild = make(QStringLiteral("grandChild"), child);
    SystemViewClassInstance* sibling = make(QStringLiteral("sibling"), group);
    child->setposition(12, 34);
    grandChild->setposition(7, 9);
    // The values contradict the creation order and leave a gap. Restoring mere ranks, or stacking
    // by order of creation, would therefore give other numbers.
    child->setz(3);
    sibling->setz(1);
    QCOMPARE(child->z(), 3.0);
    // Three kinds of link: into the group itself, between two of its children, and from a
    // grandchild to the outside.
    QVERIFY(link(outside, group) && link(child, sibling) && link(grandChild, outside));
    const int linksBefore = linkCount();
    QCOMPARE(linksBefore, 3);

    // Plain values and UUIDs, since the deletion invalidates the pointers and the undo is checked
    // on instances looked up anew. A z that is NaN is left out of the comparison.
    struct Saved
    {
        QString uuid;
        QString parentUuid;
        QPointF position;
        double z;
    };
    QList<Saved> saved;
    // Index 0 is the group, 1 the child and 3 the sibling; the checks below rely on this order.
    for (SystemViewBaseInstance* instance : QList<SystemViewBaseInstance*>{group, child, grandChild, sibling})
        saved.append({instance->uuid(), instance->parentGroup()->uuid(), instance->position(), instance->z()});

    pushWithLinkDeletions<DeleteInstanceCommand>(group, QStringLiteral("Delete instance and related links"));
    // Links with just one end in the subtree go as well, so none of the three is left.
    QCOMPARE(linkCount(), 0);
    for (const Saved& entry : saved)
        QVERIFY(_view->getInstanceByUuid(entry.uuid) == nullptr);

    stack().undo();
    QCOMPARE(linkCount(), linksBefore);
    for (const Saved& entry : saved) {
        SystemViewBaseInstance* instance = _view->getInstanceByUuid(entry.uuid);
        QVERIFY2(instance != nullptr, qPrintable(entry.uuid));
        QCOMPARE(instance->parentGroup()->uuid(), entry.parentUuid);
        QCOMPARE(instance->position(), entry.position);
        // Every restored instance takes back its own z, not its rank among its siblings: a later undo that
        // restores absolute z (a drag's) keeps the stacking order.
        if (!std::isnan(entry.z))
            QCOMPARE(instance->z(), entry.z);
    }
    QVERIFY(_view->getInstanceByUuid(saved.at(1).uuid)->z() > _view->getInstanceByUuid(saved.at(3).uuid)->z());
    // The children come back in their order, so that a save lists them as before.
    QStringList order;
    for (const SystemViewBaseInstance* instance :
         qobject_cast<SystemViewBaseGroupInstance*>(_view->getInstanceByUuid(saved.first().uuid))->instancesByCreationOrder())
        order.append(instance->uuid());
    // The child precedes the sibling by creation although its z is higher: the two orders are
    // restored independently of each other.
    QCOMPARE(order, QStringList({saved.at(1).uuid, saved.at(3).uuid}));

    stack().redo();
    QCOMPARE(linkCount(), 0);
    QVERIFY(_view->getInstanceByUuid(saved.first().uuid) == nullptr);
    // The instance outside the group lost its links but must itself remain.
    QVERIFY(_view->getInstanceByUuid(outside->uuid()) != nullptr);
}

void TestInstanceCreateDeleteCommands::deletingTheOnlyChildAndUndoing()
{
    // Losing its only child changes a group's content scale; the undo gives back the scale the child was drawn at.
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    SystemViewClassInstance* child = make(QStringLiteral("child"), group);
    child->setsize(900, 600);
    // Read after the child was resized, because the scale to be restored is the one that goes with
    // this child.
    const double scale = group->contentScale();
    const QRectF childGeometry = child->geometry();
    const QString uuid = child->uuid();
    // The instance has no links, so the command is pushed alone, without a macro.
    stack().push(new DeleteInstanceCommand(child));
    stack().undo();
    QCOMPARE(group->contentScale(), scale);
    // Looked up again by UUID, since the old pointer is no longer valid after the deletion.
    QCOMPARE(_view->getInstanceByUuid(uuid)->geometry(), childGeometry);
    // A second round, to show that the redo does not make the command lose the scale.
    stack().redo();
    stack().undo();
    QCOMPARE(group->contentScale(), scale);
}

void TestInstanceCreateDeleteCommands::conversionOnlyOfClassInstances()
{
    auto* plain = new TestInstance();
    _view->addInstance(plain);
    // A local object: the command is just examined and does not go on the stack.
    ConvertInstanceIntoContainerCommand onTool(plain);
    QVERIFY(onTool.isObsolete());

    auto* orphanType = new TestClassType(QStringLiteral("Gone"));
    SystemViewClassInstance* orphan = new SystemViewClassInstance(TarnelUtils::generateUUID(), orphanType);
    _view->addInstance(orphan);
    // The class is not in the library, so the test still owns it. Deleting it leaves an instance
    // whose classObject() is null, and with no class there is nothing to convert from.
    delete orphanType;
    QVERIFY(orphan->classObject() == nullptr);
    ConvertInstanceIntoContainerCommand onOrphan(orphan);
    QVERIFY(onOrphan.isObsolete());
}

void TestInstanceCreateDeleteCommands::conversionKeepsChildrenAndContainerUuid()
{
    SystemViewClassInstance* outside = make(QStringLiteral("outside"));
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    pump->setposition(100, 80);
    SystemViewClassInstance* a = make(QStringLiteral("a"), pump);
    SystemViewClassInstance* b = make(QStringLiteral("b"), pump);
    // Unnamed and nested, to see how a conversion inside a group is set up; it also carries a
    // grandchild through the conversion of "pump".
    SystemViewClassInstance* nested = make(QString(), pump);
    SystemViewClassInstance* deep = make(QStringLiteral("deep"), nested);
    // One link between two children and one from outside to the converted instance; the undo has
    // to bring back both.
    QVERIFY(link(a, b) && link(outside, pump));
    const QString pumpUuid = pump->uuid();
    // Index 0 is a, 2 is the nested group and 3 its child "deep".
    const QStringList childUuids{a->uuid(), b->uuid(), nested->uuid(), deep->uuid()};

    // Inside a group, an unnamed instance: the opacity of a nested container and the class's name.
    auto* inner = new ConvertInstanceIntoContainerCommand(nested);
    QCOMPARE(inner->fillOpacity(), 0.15);
    // Not pushed, so the test has to delete it.
    delete inner;

    pushWithLinkDeletions<ConvertInstanceIntoContainerCommand>(pump, QStringLiteral("Convert instance into container"));
    // The container is a new instance under a new UUID; the old one must no longer be found.
    QVERIFY(_view->getInstanceByUuid(pumpUuid) == nullptr);
    // The container is appended to the root's rows, so it is the last one.
    auto* container = qobject_cast<SystemViewGroupToolInstance*>(_view->rootInstance()->instancesAsReference().toList().last());
    QVERIFY(container != nullptr);
    const QString containerUuid = container->uuid();
    QCOMPARE(container->name(), QStringLiteral("pump"));
    // Lower than the 0.15 of the nested case, as this container lies directly in the root.
    QCOMPARE(container->data().value(QStringLiteral("fillOpacity")).toDouble(), 0.08);
    // The children keep their UUIDs, "deep" on the second level included, so commands that refer
    // to them still find them.
    for (const QString& uuid : childUuids)
        QVERIFY2(_view->getInstanceByUuid(uuid) != nullptr, qPrintable(uuid));
    QCOMPARE(_view->getInstanceByUuid(childUuids.at(0))->parentGroup(), container);

    stack().undo();
    QVERIFY(_view->getInstanceByUuid(containerUuid) == nullptr);
    QVERIFY(qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(pumpUuid)) != nullptr);
    QCOMPARE(linkCount(), 2);
    // The nesting below the converted instance is restored too: "deep" is again a child of the
    // nested group.
    QCOMPARE(_view->getInstanceByUuid(childUuids.at(3))->parentGroup()->uuid(), childUuids.at(2));

    // Later commands refer to the container by UUID: a redo brings it back under that UUID.
    stack().redo();
    QVERIFY(_view->getInstanceByUuid(containerUuid) != nullptr);
}

// Supplies main() and runs the test slots. The moc file is included after it because the Q_OBJECT
// classes are declared in this source file.
QTEST_MAIN(TestInstanceCreateDeleteCommands)
#include "tst_instancecreatedeletecommands.moc"
