// The document handler's undoable editing of system views: links with their
// ordering and wildcard rules, deletions, the conversion into a container, the
// agent flag, drops of library classes and tools, and pastes.

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <tuple>

#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelmoduleplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/instance_update_commands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "systemviewtestinstances.h"

/// A tool with one input and one output that notes how many links it had when told they were ready.
class EditingRelayController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    // The IOs are made in the constructor, so "value" and "copy" can be looked up by name as soon
    // as an instance has this controller. splitter() adds its own pair on top of them.
    explicit EditingRelayController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        createInput(QStringLiteral("value"), IOValueType::INTEGER);
        createOutput(QStringLiteral("copy"), IOValueType::INTEGER);
    }

    // Appends the number of links the tool has at the moment of the call. Since nothing is
    // overwritten, the list shows both how often the call came and what was already linked each
    // time.
    void onAllLinksReady() override
    {
        SystemViewBaseInstance* tool = instance();
        linksWhenReady.append(tool->systemView()->getLinksForInstance(tool).size());
    }

    QList<qsizetype> linksWhenReady;
};

// Gives the tests a tool whose controller they know. Its uuid is the key they use to fetch the
// plugin from the PluginManager and the one a dropped "tool" item names.
class EditingRelayPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    EditingRelayPlugin() { setname(QStringLiteral("Relay")); }
    QString uuid() const override { return QStringLiteral("test.relay"); }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new EditingRelayController(instance);
    }
};

/// An extension that, inside the macro of a deletion, renames the instance it was told about.
class EditingExtension : public TarnelModulePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelModulePluginInterface_iid)
    Q_INTERFACES(TarnelModulePluginInterface)

public:
    QString uuid() const override { return QStringLiteral("test.extension"); }
    TarnelModule* createTarnelModule(bool) override { return nullptr; }
    bool canAddUndoRedoOnInstanceDeletion() const override { return true; }
    // The rename leaves a trace in the instance and in the macro: it is pushed while the macro is
    // open and before the deletion, so one undo has to revert both. deletionMacros() checks that
    // the old name is back afterwards.
    void addUndoRedoOnInstanceDeletion(QUndoStack* stack, SystemView*, SystemViewBaseInstance* instance) override
    {
        told.append(instance->uuid());
        stack->push(new UpdateInstanceNameCommand(instance, QStringLiteral("forgotten")));
    }

    // Holds UUIDs rather than pointers, because the instances are deleted right after the call.
    // The plugin object outlives a single test, so a test that reads the list has to clear it
    // first.
    QStringList told;
};

// Both plugins are compiled into this executable, and the import registers them as static Qt
// plugins. Without it their classes would exist, but no plugin lookup could find them.
Q_IMPORT_PLUGIN(EditingRelayPlugin)
Q_IMPORT_PLUGIN(EditingExtension)

class TestSystemViewEditing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void linkEndsAreOrdered_data();
    void linkEndsAreOrdered();
    void wildcardsMakeRoom();
    void refusedLinkChangesNothing();
    void deletionMacros();
    void linkDeletionRecordsToolData();
    void deletingTheSelection();
    void conversionRelinksWhatStays();
    void agentFlagKeepsAgentsApart();
    void agentFlagNamesAndSplits();
    void creationOfAnAgentInsideAnAgent();
    void blankAgentNames();
    void dropInspection();
    void dropCreatesAroundThePoint();
    void dropRefusals();
    void pasteIntoAScaledGroup();
    void pasteOfAgentsIntoAnAgent();
    void pasteNotifiesAfterItsLinks();
    void pasteWithoutInstances();
    void nestingStaysReadable();
    void agentIOsLiveInTheInstanceJson();
    void randomEditsUndoAndRedoToTheSameBytes();

private:
    static UndoRedo& stack() { return UndoRedo::instance(); }
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }

    // Builds an instance directly in the view, past the handler, so the undo stack gets no step.
    // Tests rely on this when they expect a count of 1 after their first handler call. A null
    // parent puts the instance at the top level, and a null type means the Pump class from init().
    SystemViewClassInstance* make(const QString& name, SystemViewBaseGroupInstance* parent = nullptr,
                                  TestClassType* type = nullptr)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type ? type : _type);
        instance->setname(name);
        instance->setposition(5, 5);
        _view->addInstance(instance, parent);
        return instance;
    }
    // A tool of the reserved splitter family, made by hand with the relay controller instead of
    // through a plugin. It ends up with four IOs: "value" and "copy" from the controller's
    // constructor, then "input" and "output". Links between it and an agent count as splits in
    // agentFlagNamesAndSplits().
    SystemViewToolInstance* splitter()
    {
        const QString family = ReservedAgentAndToolFamilies::SPLITTER;
        auto* instance = new SystemViewToolInstance(TarnelUtils::generateUUID(), family, family);
        auto* controller = new EditingRelayController(instance);
        controller->createInput(QStringLiteral("input"), IOValueType::INTEGER);
        controller->createOutput(QStringLiteral("output"), IOValueType::INTEGER);
        // The controller is attached before the instance enters the view, so the view receives a
        // tool that already has its IOs.
        instance->setcontroller(controller);
        _view->addInstance(instance);
        return instance;
    }
    // The class goes into the current document's library, where handler calls that take a class
    // UUID look it up. The returned pointer is for use within the running test, since cleanup()
    // clears the document.
    TestClassType* addClass(const QString& name)
    {
        auto* type = new TestClassType(name);
        handler().document()->library()->addClass(type);
        return type;
    }
    // The default names here and in out() are those init() gives the Pump class. The result is
    // null when the instance has no such IO, which the random edits use to leave out instances
    // that can't be linked.
    static SystemViewBaseIO* in(SystemViewBaseInstance* instance, const char* name = "in")
    {
        return instance->getInput(QString::fromLatin1(name));
    }
    static SystemViewBaseIO* out(SystemViewBaseInstance* instance, const char* name = "out")
    {
        return instance->getOutput(QString::fromLatin1(name));
    }
    // Compares both ends in their direction, so swapped arguments find nothing. That lets a test
    // check the order of a link as well as its existence.
    SystemViewLink* linkBetween(SystemViewBaseIO* source, SystemViewBaseIO* destination) const
    {
        for (SystemViewLink* link : _view->links()) {
            if (link->sourceIO() == source && link->destinationIO() == destination)
                return link;
        }
        return nullptr;
    }
    /// The text of the last step on the stack.
    static QString lastStep() { return stack().text(stack().index() - 1); }

    // Both pointers belong to the document that init() makes, and cleanup() resets them so that no
    // test sees those of the one before.
    TestClassType* _type = nullptr;
    SystemView* _view = nullptr;
};

void TestSystemViewEditing::initTestCase()
{
    // Set before the plugins are initialised, so that a QSettings object opened with its default
    // location uses names belonging to this test.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewediting"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // Conversion needs the container tool, and several tests use the relay plugin without checking
    // the pointer. A missing plugin therefore stops the run here, with a clear cause.
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER));
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(QStringLiteral("test.relay")));
}

void TestSystemViewEditing::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TestSystemViewEditing::init()
{
    // The stack and the handler are singletons that carry over from test to test. The stack is
    // emptied first because its commands refer to instances of the old document, which the next
    // line replaces.
    stack().clear();
    handler().setdocument(handler().createEmptySystemDocument());
    // Pump has two inputs and two outputs, so that a test can put a second link between the same
    // two instances without reusing an IO. The names differ between inputs and outputs as well,
    // which the lookup in linkEndsAreOrdered() depends on.
    _type = addClass(QStringLiteral("Pump"));
    _type->addIO(IOType::INPUT, QStringLiteral("in"));
    _type->addIO(IOType::INPUT, QStringLiteral("level"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("out"));
    _type->addIO(IOType::OUTPUT, QStringLiteral("flow"));
    _view = handler().document()->currentSystemView();
    QVERIFY(_view != nullptr);
}

void TestSystemViewEditing::cleanup()
{
    // Same order as in init(): the commands go before the document whose instances they refer to.
    stack().clear();
    handler().clearCurrentDocument();
    _type = nullptr;
    _view = nullptr;
}

// Links ----------------------------------------------------------------------

void TestSystemViewEditing::linkEndsAreOrdered_data()
{
    // A row gives the two ends in the order they are passed to createLink(), and then the instance
    // that must come out as the source whatever that order was.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("firstIO");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondIO");
    QTest::addColumn<QString>("source");
    // A group's input feeds an input inside it; a descendant's output feeds its group's output.
    QTest::newRow("input, output") << "other" << "in" << "group" << "out" << "group";
    QTest::newRow("group input to child input") << "group" << "in" << "child" << "in" << "group";
    // The same kind of pair as the row above with the ends swapped: the child is passed first, yet
    // the link must start at the group.
    QTest::newRow("child input to group input") << "child" << "level" << "group" << "level" << "group";
    QTest::newRow("child output to group output") << "child" << "out" << "group" << "out" << "child";
    // The group is passed first here, but for two outputs the data flows outwards, so the child
    // has to become the source.
    QTest::newRow("group output to child output") << "group" << "flow" << "child" << "flow" << "child";
}

void TestSystemViewEditing::linkEndsAreOrdered()
{
    QFETCH(QString, first);
    QFETCH(QString, firstIO);
    QFETCH(QString, second);
    QFETCH(QString, secondIO);
    QFETCH(QString, source);
    // "child" sits inside "group" while "other" is beside it, which covers both nested and
    // unrelated ends. All three come from make(), so the link is the first step on the stack.
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    const QHash<QString, SystemViewBaseInstance*> byName{
        {QStringLiteral("group"), group},
        {QStringLiteral("child"), make(QStringLiteral("child"), group)},
        {QStringLiteral("other"), make(QStringLiteral("other"))},
    };
    // Tries the inputs first and then the outputs. This finds the right IO because no name is used
    // on both sides of the Pump class.
    auto io = [](SystemViewBaseInstance* instance, const QString& name) {
        SystemViewBaseIO* found = instance->getInput(name);
        return found ? found : instance->getOutput(name);
    };
    SystemViewBaseInstance* a = byName.value(first);
    SystemViewBaseInstance* b = byName.value(second);
    handler().createLink(a, io(a, firstIO), b, io(b, secondIO));

    QCOMPARE(_view->links().size(), 1);
    QCOMPARE(_view->links().first()->source(), byName.value(source));
    QCOMPARE(stack().count(), 1);
    // A link that displaces nothing has a step without a text. The text "Link between io" appears
    // in wildcardsMakeRoom(), where an older link gives way to the new one.
    QVERIFY(lastStep().isEmpty());
    stack().undo();
    QVERIFY(_view->links().isEmpty());
}

void TestSystemViewEditing::wildcardsMakeRoom()
{
    // The sink has one input of each wildcard kind, and the source has outputs of three value
    // types, so the same outputs can be tried against both rules.
    TestClassType* sink = addClass(QStringLiteral("Sink"));
    sink->addIO(IOType::INPUT, QStringLiteral("single"), IOValueType::WILDCARD_SINGLE_MAPPING);
    sink->addIO(IOType::INPUT, QStringLiteral("any"), IOValueType::WILDCARD);
    TestClassType* source = addClass(QStringLiteral("Source"));
    source->addIO(IOType::OUTPUT, QStringLiteral("text"), IOValueType::STRING);
    source->addIO(IOType::OUTPUT, QStringLiteral("number"), IOValueType::INTEGER);
    source->addIO(IOType::OUTPUT, QStringLiteral("pulse"), IOValueType::IMPULSION);
    SystemViewClassInstance* x = make(QStringLiteral("x"), nullptr, sink);
    SystemViewClassInstance* a = make(QStringLiteral("a"), nullptr, source);
    SystemViewClassInstance* b = make(QStringLiteral("b"), nullptr, source);

    // A single-mapping wildcard keeps one link: the second one replaces the first in one step.
    handler().createLink(a, out(a, "text"), x, in(x, "single"));
    // Differs from the first link in two ways: the input is passed first, and the value is a
    // number instead of a text. The older link must still give way, so a single mapping does not
    // look at the value type.
    handler().createLink(x, in(x, "single"), b, out(b, "number"));
    QCOMPARE(lastStep(), QStringLiteral("Link between io"));
    QCOMPARE(_view->getLinksForInstanceIO(in(x, "single")).size(), 1);
    QVERIFY(linkBetween(out(b, "number"), in(x, "single")) != nullptr);
    // One undo both removes the new link and restores the old one. If the replacement were two
    // steps, the input would be left empty here.
    stack().undo();
    QVERIFY(linkBetween(out(a, "text"), in(x, "single")) != nullptr);
    QVERIFY(linkBetween(out(b, "number"), in(x, "single")) == nullptr);

    // A wildcard keeps one link per value type, impulsions aside.
    handler().createLink(a, out(a, "text"), x, in(x, "any"));
    handler().createLink(a, out(a, "number"), x, in(x, "any"));
    handler().createLink(a, out(a, "pulse"), x, in(x, "any"));
    // At this point "any" holds text, number and pulse from a. The text from b displaces the text
    // from a and leaves the other two alone, so the input still has three links.
    handler().createLink(b, out(b, "text"), x, in(x, "any"));
    QVERIFY(linkBetween(out(a, "text"), in(x, "any")) == nullptr);
    QVERIFY(linkBetween(out(b, "text"), in(x, "any")) != nullptr);
    QVERIFY(linkBetween(out(a, "number"), in(x, "any")) != nullptr);
    handler().createLink(b, out(b, "pulse"), x, in(x, "any"));
    QVERIFY(linkBetween(out(a, "pulse"), in(x, "any")) != nullptr);
    QVERIFY(linkBetween(out(b, "pulse"), in(x, "any")) != nullptr);
    // The second pulse was added beside the first, which gives four links: text from b, number
    // from a, and a pulse from both.
    QCOMPARE(_view->getLinksForInstanceIO(in(x, "any")).size(), 4);
}

void TestSystemViewEditing::refusedLinkChangesNothing()
{
    TestClassType* sink = addClass(QStringLiteral("Sink"));
    sink->addIO(IOType::INPUT, QStringLiteral("single"), IOValueType::WILDCARD_SINGLE_MAPPING);
    SystemViewClassInstance* x = make(QStringLiteral("x"), nullptr, sink);
    SystemViewClassInstance* a = make(QStringLiteral("a"));
    SystemViewClassInstance* b = make(QStringLiteral("b"));
    // Fills the single-mapping input first. An attempt that cleared the input before checking the
    // new link would lose this one.
    handler().createLink(a, out(a), x, in(x, "single"));
    SystemViewLink* kept = linkBetween(out(a), in(x, "single"));
    QVERIFY(kept != nullptr);
    // The step count and the handler's change counter are both noted, so a refusal that leaves no
    // step but still marks the document as changed would be caught.
    const int steps = stack().count();
    const qint64 changes = handler().changesCount();

    // The same link again, and two inputs of unrelated instances: refused, before the wildcard is emptied.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not create link between"));
    // The ends are given in reverse of the first call. It still counts as the same link, because
    // the comparison has to work on the ordered ends.
    handler().createLink(x, in(x, "single"), a, out(a));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not create link between"));
    handler().createLink(b, in(b), x, in(x, "single"));
    QCOMPARE(stack().count(), steps);
    QCOMPARE(handler().changesCount(), changes);
    // Compares pointers, so the link must be the same object and not an equal one that was removed
    // and made again.
    QCOMPARE(_view->links(), QList<SystemViewLink*>{kept});
}

// Deletion -------------------------------------------------------------------

void TestSystemViewEditing::deletionMacros()
{
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    SystemViewClassInstance* child = make(QStringLiteral("child"), group);
    SystemViewClassInstance* other = make(QStringLiteral("other"));
    SystemViewClassInstance* third = make(QStringLiteral("third"));
    // One link crosses the group's edge from a child and the other starts at the group itself.
    // Deleting the group must take both, although the child's link does not name the group as an
    // end.
    handler().createLink(child, out(child), other, in(other));
    handler().createLink(group, out(group), third, in(third));
    // Drops the steps of the two links, so the deletion counts as step 1 and index 0 means
    // "nothing done" for the rest of the test.
    stack().clear();
    const QString childUuid = child->uuid();

    // One instance in a list is deleted in a macro of its own, whatever the caller says. The
    // extensions push their own commands into it, before the deletion.
    auto* extension = qobject_cast<EditingExtension*>(
        PluginManager::instance().getExtensionPlugin(QStringLiteral("test.extension")));
    QVERIFY(extension != nullptr);
    extension->told.clear();
    // Name and UUID are copied now because the group's pointer must not be used once it has been
    // deleted.
    const QString groupName = group->name();
    const QString groupUuid = group->uuid();
    handler().deleteInstances({group}, true);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(lastStep(), QStringLiteral("Delete instance and related links"));
    // The extension hears about the group alone, although the child is deleted with it. An
    // extension that cares about nested instances has to walk the group itself.
    QCOMPARE(extension->told, QStringList{groupUuid});
    QVERIFY(_view->links().isEmpty());
    QVERIFY(_view->getInstanceByUuid(childUuid) == nullptr);
    stack().undo();
    QCOMPARE(_view->links().size(), 2);
    QVERIFY(_view->getInstanceByUuid(childUuid) != nullptr);
    // Undo runs the macro backwards: the group is made again first, and then the extension's
    // rename is reverted. The old name shows that the rename command reached the new object and
    // not the deleted one.
    QCOMPARE(_view->getInstanceByUuid(groupUuid)->name(), groupName);

    // Undo makes instances again: find them by UUID each time.
    auto byUuid = [this](const QString& uuid) { return _view->getInstanceByUuid(uuid); };
    const QString otherUuid = other->uuid();
    const QString thirdUuid = third->uuid();
    // The operations are stored as functions so that their lookups run only when the case is
    // reached. Links and instances fetched while the list is built would be stale after the first
    // deletion and undo.
    const QList<std::tuple<std::function<void()>, QString>> cases{
        {[&] { handler().deleteInstances({byUuid(otherUuid), byUuid(thirdUuid)}); }, QStringLiteral("Delete instances")},
        {[&] { handler().deleteLinks({_view->links().first()}); }, QStringLiteral("Delete link")},
        {[&] { handler().deleteLinks(_view->links()); }, QStringLiteral("Delete links")},
        {[&] { handler().deleteLinksAndInstances({_view->links().first()}, {byUuid(thirdUuid)}); },
         QStringLiteral("Delete links and/or instances")},
        {[&] { handler().deleteLinksAndInstances({}, {byUuid(thirdUuid)}); },
         QStringLiteral("Delete instance and related links")},
    };
    // The cases share one starting state: two links and an empty undo position. Each one is undone
    // before the next, whose own step then replaces it on the stack.
    for (const auto& [operation, text] : cases) {
        // Counts the direct children of the root. That is enough here, because the instances these
        // cases delete are all at the top level.
        const qsizetype instances = _view->rootInstance()->instancesAsReference().count();
        operation();
        QCOMPARE(lastStep(), text);
        stack().undo();
        QCOMPARE(_view->links().size(), 2);
        QCOMPARE(_view->rootInstance()->instancesAsReference().count(), instances);
    }
    handler().deleteLinksAndInstances({}, {});
    // Checks the index and not the count: the last case was undone but is still on the stack
    // waiting for a redo, so the count would be 1 even though the empty call added nothing.
    QCOMPARE(stack().index(), 0);

    // A group listed with its own child: the child goes with the group and is skipped after it.
    handler().deleteInstances({byUuid(groupUuid), byUuid(childUuid)});
    QVERIFY(byUuid(groupUuid) == nullptr && byUuid(childUuid) == nullptr);
    stack().undo();
    QCOMPARE(byUuid(childUuid)->parentGroup(), byUuid(groupUuid));
}

void TestSystemViewEditing::linkDeletionRecordsToolData()
{
    // A tool that writes down in its data that its input lost its links, as a tool dropping an IO does.
    BaseTarnelSystemViewPlugin* relay = PluginManager::instance().getSystemViewPlugin(QStringLiteral("test.relay"));
    // Made through the handler and not by make(), because the tool needs its plugin's controller
    // and a starting value in its data.
    const QString uuid = handler().createInstanceFromPlugin(_view, nullptr, QPointF(), false, relay, false,
                                                            QJsonObject{{"state", "linked"}});
    auto* tool = qobject_cast<SystemViewToolInstance*>(_view->getInstanceByUuid(uuid));
    QVERIFY(tool != nullptr);
    SystemViewBaseIO* input = in(tool, "value");
    // The tool is the context object of the connection, so Qt drops the connection when the tool
    // is destroyed. The signal also fires when a link arrives, hence the hasLinks() test: the data
    // changes on the loss of the last link and stays "linked" before that.
    connect(input, &SystemViewBaseIO::hasLinksChanged, tool, [tool, input] {
        if (!input->hasLinks())
            tool->setdata(QJsonObject{{"state", "alone"}}, false);
    });
    SystemViewClassInstance* a = make(QStringLiteral("a"));
    handler().createLink(a, out(a), tool, input);
    QCOMPARE(tool->data().value("state").toString(), QStringLiteral("linked"));

    handler().deleteLink(_view->links().first());
    // The step has two parts, the removed link and the data the tool changed in reaction to it.
    // With the first alone, undo would restore the link but leave the data at "alone", since the
    // connected function writes nothing when links come back.
    QCOMPARE(stack().command(stack().index() - 1)->childCount(), 2);
    QCOMPARE(tool->data().value("state").toString(), QStringLiteral("alone"));
    stack().undo();
    QCOMPARE(_view->links().size(), 1);
    QCOMPARE(tool->data().value("state").toString(), QStringLiteral("linked"));
}

void TestSystemViewEditing::deletingTheSelection()
{
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    SystemViewClassInstance* inside = make(QStringLiteral("inside"), group);
    SystemViewClassInstance* outside = make(QStringLiteral("outside"));
    SystemViewClassInstance* doomed = make(QStringLiteral("doomed"));
    // A lockable instance stands for something the user has selected but may not delete.
    auto* locked = new TestInstance();
    locked->makeLockable();
    _view->addInstance(locked);
    // This link leaves the group, so inside the group it is represented by a partial link that
    // belongs to a chain. The loop below picks that part out of the group's own links.
    handler().createLink(inside, out(inside), outside, in(outside));
    SystemViewLink* crossing = _view->links().first();
    SystemViewBaseLink* subLink = nullptr;
    for (SystemViewBaseLink* link : group->linksAsReference()) {
        if (link->isInLinkchain())
            subLink = link;
    }
    QVERIFY(subLink != nullptr);
    // The partial link knows the complete link it belongs to. Deleting the part has to lead to
    // that complete link, as the group's partial links are not in the view's list.
    QCOMPARE(subLink->linkchains(), QList<SystemViewLink*>{crossing});
    stack().clear();

    const QString doomedUuid = doomed->uuid();
    FullSystemViewInteractionContext context(_view);
    context.selectInstance(doomed, true);
    context.selectInstance(locked, true);
    // Locked after it was selected. By the end of the deletion it must still exist and must no
    // longer be selected, while the rest of the selection goes.
    locked->lock();
    context.selectLink(subLink, true);
    bool ok = false;
    context.deleteSelection(&ok);
    QVERIFY(ok);
    // Two kinds of objects were deleted, an instance and a link, yet the user gets one step to
    // undo.
    QCOMPARE(stack().count(), 1);
    QCOMPARE(lastStep(), QStringLiteral("Delete links and/or instances"));
    QVERIFY(_view->links().isEmpty());
    QVERIFY(_view->getInstanceByUuid(locked->uuid()) == locked);
    QVERIFY(!locked->selected());
    QVERIFY(_view->getInstanceByUuid(doomedUuid) == nullptr);

    stack().undo();
    QVERIFY(_view->getInstanceByUuid(doomedUuid) != nullptr);
    QCOMPARE(_view->links().size(), 1);
}

// Conversion -----------------------------------------------------------------

void TestSystemViewEditing::conversionRelinksWhatStays()
{
    // Three links with different fates: a to b lies wholly inside pump, b to outside crosses its
    // edge, and the last one starts at pump itself.
    SystemViewClassInstance* pump = make(QStringLiteral("pump"));
    SystemViewClassInstance* a = make(QStringLiteral("a"), pump);
    SystemViewClassInstance* b = make(QStringLiteral("b"), pump);
    SystemViewClassInstance* outside = make(QStringLiteral("outside"));
    handler().createLink(a, out(a), b, in(b));
    handler().createLink(b, out(b), outside, in(outside));
    handler().createLink(pump, out(pump), outside, in(outside, "level"));
    stack().clear();
    // The conversion makes the children again under the new container, so a, b and pump can't be
    // reached through their old pointers afterwards. Their UUIDs stay the same.
    const QString pumpUuid = pump->uuid();
    const QString aUuid = a->uuid();
    const QString bUuid = b->uuid();
    const QString outsideUuid = outside->uuid();

    handler().convertInstanceIntoContainer(pump);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(lastStep(), QStringLiteral("Convert instance into container"));
    QVERIFY(_view->getInstanceByUuid(pumpUuid) == nullptr);
    SystemViewBaseInstance* newA = _view->getInstanceByUuid(aUuid);
    SystemViewBaseInstance* newB = _view->getInstanceByUuid(bUuid);
    QVERIFY(newA && newB);
    QVERIFY(qobject_cast<SystemViewGroupToolInstance*>(newA->parentGroup()) != nullptr);
    // The links between instances that stay come back; the one of the converted instance is gone.
    QCOMPARE(_view->links().size(), 2);
    QVERIFY(linkBetween(out(newA), in(newB)) != nullptr);
    // "outside" is used through its old pointer here, because the conversion touches the links of
    // that instance but does not make the instance anew.
    QVERIFY(linkBetween(out(newB), in(outside)) != nullptr);

    stack().undo();
    QVERIFY(qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(pumpUuid)) != nullptr);
    // Undo must also restore the link of the converted instance, which the conversion dropped: two
    // kept links and that one make three.
    QCOMPARE(_view->links().size(), 3);
    stack().redo();
    QCOMPARE(_view->links().size(), 2);
    QVERIFY(_view->getInstanceByUuid(outsideUuid) != nullptr);
}

// Agent flag -----------------------------------------------------------------

void TestSystemViewEditing::agentFlagKeepsAgentsApart()
{
    // Three levels let the test set the flag both below and above an existing agent. The flags are
    // set straight on the instances where they are mere preparation, so they add no step.
    SystemViewClassInstance* parent = make(QStringLiteral("parent"));
    SystemViewClassInstance* child = make(QStringLiteral("child"), parent);
    SystemViewClassInstance* grandChild = make(QStringLiteral("grandChild"), child);
    parent->setisAgent(true);

    handler().updateInstanceIsAgent(child, true);
    // The child gains the flag and the parent loses it in one step. Were they separate, a single
    // undo would leave a state with neither or with two nested agents.
    QCOMPARE(stack().count(), 1);
    QCOMPARE(lastStep(), QStringLiteral("Toggle instance is an agent"));
    QVERIFY(child->isAgent());
    QVERIFY(!parent->isAgent());
    stack().undo();
    QVERIFY(!child->isAgent());
    QVERIFY(parent->isAgent());

    // From the top: the agents below give up their flag.
    parent->setisAgent(false);
    grandChild->setisAgent(true);
    // The agent below is two levels down, so looking at direct children alone would miss it.
    handler().updateInstanceIsAgent(parent, true);
    QVERIFY(parent->isAgent() && !grandChild->isAgent());
    // Asked from the middle of the chain, the search finds the ancestor. The grandchild is not
    // listed, because it lost its flag a line earlier.
    QCOMPARE(handler().ancestorOrDescendantsIsAlreadyAgent(child),
             (std::pair<bool, QList<SystemViewClassInstance*>>(true, {parent})));

    // Only class instances are agents; asking again changes nothing.
    auto* tool = new TestInstance();
    _view->addInstance(tool);
    const int steps = stack().count();
    QTest::ignoreMessage(QtWarningMsg, "Only a class instance can set its isAgent flag");
    handler().updateInstanceIsAgent(tool, true);
    // The parent already has the flag, so this call must leave no step either. One warning is
    // expected, for the tool.
    handler().updateInstanceIsAgent(parent, true);
    QCOMPARE(stack().count(), steps);
}

void TestSystemViewEditing::agentFlagNamesAndSplits()
{
    // A nameless instance takes its class's name, numbered when an agent bears it.
    SystemViewClassInstance* first = make(QString());
    handler().updateInstanceIsAgent(first, true);
    QCOMPARE(first->name(), QStringLiteral("Pump"));
    SystemViewClassInstance* second = make(QString());
    handler().updateInstanceIsAgent(second, true);
    QCOMPARE(second->name(), QStringLiteral("Pump_1"));
    // An instance does not count as its own rival: "Pump_1" is borne by the second agent itself,
    // so the answer is no.
    QCOMPARE(handler().instanceWithSameNameIsAlreadyAgent(second),
             (std::pair<bool, SystemViewClassInstance*>(false, nullptr)));
    // A name another agent bears is numbered too.
    SystemViewClassInstance* third = make(QStringLiteral("Pump"));
    // The third is not an agent yet when the question is asked. The check compares its name with
    // those of the existing agents, so it can be used before the flag is set.
    QCOMPARE(handler().instanceWithSameNameIsAlreadyAgent(third),
             (std::pair<bool, SystemViewClassInstance*>(true, first)));
    handler().updateInstanceIsAgent(third, true);
    QCOMPARE(third->name(), QStringLiteral("Pump_2"));

    // Turning the flag off deletes the splits that touch the instance and keeps its mappings.
    SystemViewToolInstance* tool = splitter();
    // A direct link between two agents is a mapping. The route from first through the tool to
    // third adds two splits, one on either side of the tool.
    handler().createLink(first, out(first), second, in(second));
    handler().createLink(first, out(first, "flow"), tool, in(tool, "input"));
    handler().createLink(tool, out(tool, "output"), third, in(third));
    QCOMPARE(_view->mappings().size(), 1);
    QCOMPARE(_view->splits().size(), 2);
    // Third touches one split, the one from the tool. The split between first and the tool stays,
    // as does the mapping, which does not involve third.
    handler().updateInstanceIsAgent(third, false);
    QCOMPARE(lastStep(), QStringLiteral("Untoggle instance is an agent"));
    QCOMPARE(_view->splits().size(), 1);
    QCOMPARE(_view->mappings().size(), 1);
    handler().updateInstanceIsAgent(first, false);
    // First held the remaining split. Its link to second survives because links other than splits
    // are kept, but with an end that is no agent it is no longer a mapping.
    QVERIFY(_view->splits().isEmpty());
    QCOMPARE(_view->links().size(), 1); // the former mapping, now a plain link
    // Two flags were turned off in two steps, so two undos are needed to get both splits and both
    // flags back.
    stack().undo();
    stack().undo();
    QCOMPARE(_view->splits().size(), 2);
    QVERIFY(third->isAgent());
}

void TestSystemViewEditing::creationOfAnAgentInsideAnAgent()
{
    SystemViewClassInstance* outer = make(QStringLiteral("outer"));
    SystemViewClassInstance* inner = make(QStringLiteral("inner"), outer);
    // The existing agent is two levels above the new one, since the new agent goes into inner. The
    // handler must look beyond the direct parent.
    outer->setisAgent(true);
    const QString uuid = handler().createInstanceFromClass(_view, inner, QPointF(20, 20), true, _type,
                                                           _type->color(), _type->icon(), QStringLiteral("agent"),
                                                           true);
    QVERIFY(!uuid.isEmpty());
    QCOMPARE(lastStep(), QStringLiteral("Create class instance"));
    QVERIFY(!outer->isAgent());
    QVERIFY(_view->getInstanceByUuid(uuid)->isAgent());
    stack().undo();
    // The same undo that removes the new agent gives outer its flag back, so both changes belong
    // to the creation step.
    QVERIFY(outer->isAgent());
    QVERIFY(_view->getInstanceByUuid(uuid) == nullptr);

    // By UUID: the class's own defaults; an unknown class creates nothing.
    _type->setinstanceIsAgentByDefault(true);
    const QString byUuid = handler().createInstanceFromClassUuid(_view, nullptr, QPointF(), false, _type->uuid());
    QVERIFY(_view->getInstanceByUuid(byUuid)->isAgent());
    const int steps = stack().count();
    QVERIFY(handler().createInstanceFromClassUuid(_view, nullptr, QPointF(), false, QStringLiteral("nope")).isEmpty());
    QVERIFY(handler().createInstanceFromToolUuid(_view, nullptr, QPointF(), false, QStringLiteral("nope"), {})
                .isEmpty());
    // An unknown UUID is answered with an empty string. The unchanged count shows that no empty
    // step was left behind either.
    QCOMPARE(stack().count(), steps);

    // A class made with its instance is one step.
    const QString made = handler().createClassAndInstance(_view, nullptr, QPointF(), false, QString(),
                                                          QStringLiteral("tools.Mixer"), _type->color(),
                                                          _type->icon(), QStringLiteral("mixer"), false);
    QCOMPARE(lastStep(), QStringLiteral("Create class and instance"));
    QVERIFY(_view->getInstanceByUuid(made) != nullptr);
    stack().undo();
    QVERIFY(_view->getInstanceByUuid(made) == nullptr);
    // Undo must take back the class that was made with the instance and leave the others. The
    // instance made earlier by UUID still points to Pump, which has to be in the library still.
    QVERIFY(handler().document()->library()->getClassWithUUID(
                qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(byUuid))->classObject()->uuid())
            != nullptr);
}

// Drops ----------------------------------------------------------------------

void TestSystemViewEditing::blankAgentNames()
{
    // Line breaks and tabs alone name no agent: created agents are named after their class, each uniquely, and a
    // rename to such a name is refused without a step.
    QStringList names;
    // The tab appears twice so that equal blank names are covered too: if the name were merely
    // replaced by the class's, two agents would share it.
    for (const QString& name : {QStringLiteral("\t"), QStringLiteral("\t"), QStringLiteral("\r\n")}) {
        const QString uuid = handler().createInstanceFromClass(_view, nullptr, QPointF(), false, _type, _type->color(),
                                                               _type->icon(), name, true);
        SystemViewBaseInstance* agent = _view->getInstanceByUuid(uuid);
        QVERIFY(agent != nullptr);
        QVERIFY(agent->isAgent());
        QVERIFY(!agent->name().trimmed().isEmpty());
        names.append(agent->name());
    }
    // A set drops duplicates, so three entries mean three different names.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 3);
    SystemViewBaseInstance* agent = _view->getInstanceByUuid(_view->getAllAgentInstances().first()->uuid());
    const QString before = agent->name();
    const int steps = stack().count();
    for (const QString& name : {QStringLiteral("\t"), QStringLiteral("\n\r\v")})
        handler().updateInstanceName(agent, name);
    QCOMPARE(agent->name(), before);
    QCOMPARE(stack().count(), steps);
}

void TestSystemViewEditing::dropInspection()
{
    TestClassType* pure = addClass(QStringLiteral("Pure"));
    // These two settings together make a pure agent: its instances start with the flag and can't
    // give it up. The other class below has the first setting alone.
    pure->setinstanceIsAgentByDefault(true);
    pure->setinstanceCanChangeIsAgent(false);
    TestClassType* agentByDefault = addClass(QStringLiteral("Agent"));
    agentByDefault->setinstanceIsAgentByDefault(true);
    auto classItem = [](Class* type) { return QJsonObject{{"class", type->uuid()}}; };

    CreateInstancesFromDragNDropInfo info =
        handler().getCreateInstancesFromDragNDropInfo(_view, QJsonArray{classItem(pure), classItem(_type)});
    // Two items are given and 1 is expected. Don't read instancesCount as the length of the drop
    // when it holds a pure agent.
    QCOMPARE(info.instancesCount, 1);
    QVERIFY(info.containsAgentInstances && info.containsPureAgentInstances);
    QVERIFY(!info.createsRecursivePattern);

    info = handler().getCreateInstancesFromDragNDropInfo(
        _view, QJsonArray{classItem(_type), 3, QJsonObject{{"tool", "x"}}, classItem(agentByDefault)});
    // The list has four elements: two classes, a tool and a bare number. The number is passed over
    // and the tool is counted although no plugin is called "x", so the inspection does not look
    // tools up.
    QCOMPARE(info.instancesCount, 3);
    QVERIFY(info.containsAgentInstances && !info.containsPureAgentInstances);

    // On a pattern view, the pattern's own class would hold itself.
    SystemView* pattern = handler().document()->createPatternSystemView(_type);
    info = handler().getCreateInstancesFromDragNDropInfo(pattern, QJsonArray{classItem(agentByDefault)});
    QVERIFY(!info.createsRecursivePattern);
    info = handler().getCreateInstancesFromDragNDropInfo(pattern, QJsonArray{classItem(_type)});
    QVERIFY(info.createsRecursivePattern);
}

void TestSystemViewEditing::dropCreatesAroundThePoint()
{
    TestClassType* second = addClass(QStringLiteral("Second"));
    // The tool's name has a space on both sides, which must be trimmed before the plugin is looked
    // up. Its "data" object has to arrive in the new tool unchanged.
    const QJsonArray items{QJsonObject{{"class", _type->uuid()}}, QJsonObject{{"class", second->uuid()}},
                           QJsonObject{{"tool", " test.relay "}, {"data", QJsonObject{{"k", 1}}}}};
    const auto [zoom, area] = handler().createInstancesFromDragNDrop(_view, _view->rootInstance(),
                                                                     QPointF(300, 200), items);
    QCOMPARE(stack().count(), 1);
    QCOMPARE(lastStep(), QStringLiteral("Create multiple instances from drag-n-drop"));
    const QList<SystemViewBaseInstance*> created = _view->rootInstance()->instancesAsReference().toList();
    QCOMPARE(created.size(), 3);
    // The first item lands exactly on the point. The others may be up to 25 units away on either
    // axis, so that they do not have to cover each other, and the test accepts any spot in that
    // range: x from 275 to 325, y from 175 to 225.
    QCOMPARE(created.at(0)->position(), QPointF(300, 200));
    for (SystemViewBaseInstance* instance : created.mid(1)) {
        QVERIFY(std::abs(instance->x() - 300) <= 25);
        QVERIFY(std::abs(instance->y() - 200) <= 25);
    }
    // The third instance is the tool, so the items are created in the order of the list.
    QCOMPARE(qobject_cast<SystemViewToolInstance*>(created.at(2))->data().value("k").toInt(), 1);
    QCOMPARE(zoom, 1.0);
    QCOMPARE(area, SystemViewBaseInstance::computeBoundingBox(created));

    stack().undo();
    QVERIFY(_view->rootInstance()->instancesAsReference().isEmpty());
}

void TestSystemViewEditing::dropRefusals()
{
    // Neither "class" nor "tool", malformed elements, an unknown class or tool: no step, nothing created.
    const int before = stack().count();
    // Two of the five elements must warn: the class given as a number and the tool whose name is
    // blank. ignoreMessage() also makes the test fail when an announced message does not come.
    QTest::ignoreMessage(QtWarningMsg,
                         "Invalid JSON to create a systemview class instance, 'class' must be a string");
    QTest::ignoreMessage(QtWarningMsg, "Can not create a systemview tool instance, 'tool' is empty");
    const auto [zoom, area] = handler().createInstancesFromDragNDrop(
        _view, _view->rootInstance(), QPointF(),
        QJsonArray{QJsonObject{{"nothing", 1}}, QJsonObject{{"class", 4}}, QJsonObject{{"tool", "  "}},
                   QJsonObject{{"class", "c0de0000-0000-4000-8000-00000000dead"}}, QJsonObject{{"tool", "no.such"}}});
    // A zoom of 0 and a null area are how the handler says that nothing was created. Pastes
    // without instances answer in the same way.
    QCOMPARE(zoom, 0.0);
    QVERIFY(area.isNull());
    QVERIFY(_view->rootInstance()->instancesAsReference().isEmpty());
    QCOMPARE(stack().count(), before);
    QVERIFY(!stack().canRedo());

    // Pure agents where no agent may be: nothing at all.
    TestClassType* pure = addClass(QStringLiteral("Pure"));
    pure->setinstanceIsAgentByDefault(true);
    pure->setinstanceCanChangeIsAgent(false);
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    group->setisAgent(true);
    _type->setinstanceCanChangeIsAgent(false); // the group is now a pure agent
    // Checks the setup before the drop: if the group could still give up its flag, the drop would
    // be allowed and the refusal below would not be tested.
    QVERIFY(!group->canHaveAgentInstances());
    const int steps = stack().count();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Can not add pure agent instances to"));
    const auto refused = handler().createInstancesFromDragNDrop(_view, group, QPointF(),
                                                                QJsonArray{QJsonObject{{"class", pure->uuid()}}});
    QVERIFY(refused.second.isNull());
    QCOMPARE(stack().count(), steps);
}

// Pastes ---------------------------------------------------------------------

void TestSystemViewEditing::pasteIntoAScaledGroup()
{
    SystemViewClassInstance* group = make(QStringLiteral("group"));
    // The expected zoom further down rests on this scale: content drawn at 0.5 needs a zoom of 1 /
    // 0.5 = 2.0 to appear at its normal size.
    QCOMPARE(group->contentScale(), 0.5);
    SystemViewClassInstance* copied = make(QStringLiteral("copied"));
    FullSystemViewInteractionContext context(_view);
    context.selectInstance(copied, false);
    const QJsonObject json = context.toJson();

    const auto [zoom, area] = handler().createLinksAndInstancesFromJson(_view, group, QPointF(40, 80), json);
    QCOMPARE(zoom, 2.0);
    QCOMPARE(lastStep(), QStringLiteral("Create instances and links from JSON"));
    QCOMPARE(group->instancesAsReference().count(), 1);
    SystemViewBaseInstance* pasted = group->instancesAsReference().toList().first();
    // The original is still in the view, so the copy must get a UUID of its own. Lookups by UUID
    // could not tell them apart otherwise.
    QVERIFY(pasted->uuid() != copied->uuid());
    // The area is given in the coordinates of the whole system and not of the group, which is why
    // the instance's rectangle is mapped before the comparison.
    QCOMPARE(area, pasted->mapToSystem(pasted->boundingRect()));
    stack().undo();
    QVERIFY(group->instancesAsReference().isEmpty());
}

void TestSystemViewEditing::pasteOfAgentsIntoAnAgent()
{
    // The paste goes into inner while the agent that stands in the way is outer, one level higher.
    // Outer can give up its flag because its class allows that, unlike the group in
    // dropRefusals().
    SystemViewClassInstance* outer = make(QStringLiteral("outer"));
    SystemViewClassInstance* inner = make(QStringLiteral("inner"), outer);
    SystemViewClassInstance* agent = make(QStringLiteral("agent"));
    agent->setisAgent(true);
    outer->setisAgent(true);
    FullSystemViewInteractionContext context(_view);
    context.selectInstance(agent, false);
    const QJsonObject json = context.toJson();

    handler().createLinksAndInstancesFromJson(_view, inner, QPointF(), json);
    // Clearing the flag of outer and adding the copy count as one step, so the single undo below
    // must restore both.
    QCOMPARE(stack().count(), 1);
    QVERIFY(!outer->isAgent());
    QCOMPARE(inner->instancesAsReference().count(), 1);
    QVERIFY(inner->instancesAsReference().toList().first()->isAgent());
    stack().undo();
    QVERIFY(outer->isAgent());
    QVERIFY(inner->instancesAsReference().isEmpty());
}

void TestSystemViewEditing::pasteNotifiesAfterItsLinks()
{
    BaseTarnelSystemViewPlugin* relay = PluginManager::instance().getSystemViewPlugin(QStringLiteral("test.relay"));
    // Both tools come from the plugin, so their pasted copies get a relay controller that records
    // when it is told about its links.
    const QString firstUuid = handler().createInstanceFromPlugin(_view, nullptr, QPointF(), false, relay, false, {});
    const QString secondUuid =
        handler().createInstanceFromPlugin(_view, nullptr, QPointF(300, 0), false, relay, false, {});
    SystemViewBaseInstance* first = _view->getInstanceByUuid(firstUuid);
    SystemViewBaseInstance* second = _view->getInstanceByUuid(secondUuid);
    handler().createLink(first, out(first, "copy"), second, in(second, "value"));
    FullSystemViewInteractionContext context(_view);
    context.selectInstance(first, true);
    context.selectInstance(second, true);
    context.selectLink(_view->links().first(), true);
    const QJsonObject json = context.toJson();
    // Makes sure the copied data holds the link. Without it the pasted tools could not show
    // whether they were told before or after linking.
    QCOMPARE(json.value(SystemView::JSON_KEY_LINKS).toArray().size(), 1);
    stack().clear();

    handler().createLinksAndInstancesFromJson(_view, _view->rootInstance(), QPointF(0, 500), json);
    QCOMPARE(_view->links().size(), 2);
    QCOMPARE(_view->rootInstance()->instancesAsReference().count(), 4);
    // The two originals come first in the list, so skipping two leaves the pasted pair.
    for (SystemViewBaseInstance* pasted : _view->rootInstance()->instancesAsReference().toList().mid(2)) {
        auto* controller = qobject_cast<EditingRelayController*>(
            qobject_cast<SystemViewToolInstance*>(pasted)->controller());
        QVERIFY(controller != nullptr);
        // One entry with the value 1 means that the tool was told once, when its link was already
        // there. A 0 would mean it was told too early, and a second entry that it was told twice.
        QCOMPARE(controller->linksWhenReady, QList<qsizetype>{1});
    }
    stack().undo();
    QCOMPARE(_view->links().size(), 1);
    stack().redo();
    // Redo has to make the instances before the link that joins them, so a return to two links
    // also shows that the order inside the step holds.
    QCOMPARE(_view->links().size(), 2);

    // Without links, no link command: the paste is two steps (instances, post-paste).
    stack().clear();
    QJsonObject withoutLinks = json;
    withoutLinks.remove(SystemView::JSON_KEY_LINKS);
    handler().createLinksAndInstancesFromJson(_view, _view->rootInstance(), QPointF(0, 900), withoutLinks);
    QCOMPARE(stack().command(0)->childCount(), 2);
}

void TestSystemViewEditing::pasteWithoutInstances()
{
    // The three ways of having nothing to paste: an empty object, a list of links without
    // instances, and an empty list of instances.
    const QList<QJsonObject> empties{
        QJsonObject(),
        QJsonObject{{"links", QJsonArray()}},
        QJsonObject{{"children", QJsonArray()}},
    };
    for (const QJsonObject& json : empties) {
        const auto [zoom, area] = handler().createLinksAndInstancesFromJson(_view, _view->rootInstance(), QPointF(),
                                                                            json);
        QCOMPARE(zoom, 0.0);
        QVERIFY(area.isNull());
    }
    // The refusal has to come before a step is opened, since an empty one would give the user an
    // undo that does nothing.
    QCOMPARE(stack().count(), 0);
}

void TestSystemViewEditing::nestingStaysReadable()
{
    // Instances nested up to the deepest level edits may make are saved into a file that reads again; a paste
    // that would go deeper is refused without a step, and a file that could not be read again is not written.
    const auto nested = [this](int levels) {
        QJsonObject inner{{"uuid", TarnelUtils::generateUUID()}, {"class", _type->uuid()}, {"name", "p"}};
        for (int level = 1; level < levels; ++level)
            inner = QJsonObject{{"uuid", TarnelUtils::generateUUID()}, {"class", _type->uuid()}, {"name", "p"},
                                {"children", QJsonArray{inner}}};
        return QJsonObject{{"children", QJsonArray{inner}}};
    };
    // The root is at depth 0, so after 497 rounds the innermost group is at depth 497. make() puts
    // the instances straight into the view, which keeps the stack free of these steps.
    SystemViewBaseGroupInstance* innermost = _view->rootInstance();
    for (int level = 0; level < 497; ++level)
        innermost = make(QStringLiteral("g"), innermost);
    const int steps = stack().count();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nested deeper than 500 levels"));
    // A chain of four would reach 497 + 4 = 501, one too deep. The chain of three below ends at
    // exactly 500 and is accepted as one step.
    QVERIFY(handler().createLinksAndInstancesFromJson(_view, innermost, QPointF(), nested(4)).second.isNull());
    QCOMPARE(stack().count(), steps);
    handler().createLinksAndInstancesFromJson(_view, innermost, QPointF(), nested(3));
    QCOMPARE(stack().count(), steps + 1);

    // Nothing is created or dropped one level deeper than the deepest pasted instance may be.
    SystemViewBaseGroupInstance* deepest = innermost;
    // Follows the first child down to an instance without children. The cast is valid because all
    // instances in this chain are of the Pump class, and class instances are groups.
    while (!deepest->instancesAsReference().isEmpty())
        deepest = static_cast<SystemViewBaseGroupInstance*>(deepest->instancesAsReference().toList().first());
    QCOMPARE(deepest->depth(), 500);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can not create an instance into .* nested deeper than 500"));
    // A child of an instance at depth 500 would be at 501. Creation answers with an empty UUID,
    // the drop below with a null area, and neither adds a step.
    QCOMPARE(handler().createInstanceFromClass(_view, deepest, QPointF(), false, _type, _type->color(), _type->icon(),
                                               QStringLiteral("x"), false),
             QString());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Can not drop instances into .* nested deeper than 500"));
    QVERIFY(handler()
                .createInstancesFromDragNDrop(_view, deepest, QPointF(), QJsonArray{QJsonObject{{"class", _type->uuid()}}})
                .second.isNull());
    QCOMPARE(stack().count(), steps + 1);
    // The counterpart to the refusals: the parent is at 499, so the new instance is at 500 and
    // allowed. It shows that the limit is not one level too strict.
    QVERIFY(!handler()
                 .createInstanceFromClass(_view, deepest->parentGroup(), QPointF(), false, _type, _type->color(),
                                          _type->icon(), QStringLiteral("y"), false)
                 .isEmpty());
    QCOMPARE(stack().count(), steps + 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("deep.tarnel"));
    // An empty string means success here, because saveToFile() returns the error text.
    QCOMPARE(handler().saveToFile(path), QString());
    QString error;
    QVERIFY(!SystemDocumentHandler::readSystemFile(path, &error).isEmpty());
    QCOMPARE(error, QString());
    // The bytes are kept to compare with the file after the failed save below.
    const QByteArray saved = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    // Twenty more levels below depth 497 make 517. They can be built because make() does not pass
    // through the handler's depth check, so the save itself has to notice them.
    for (int level = 0; level < 20; ++level)
        innermost = make(QStringLiteral("g"), innermost);
    QVERIFY(handler().saveToFile(path).contains(QStringLiteral("nested too deeply")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A refused save must leave the last good file as it was, so the depth has to be checked
    // before the file is overwritten.
    QCOMPARE(file.readAll(), saved);
}

void TestSystemViewEditing::agentIOsLiveInTheInstanceJson()
{
    // An IO added for the agent is part of the instance: a deletion's undo, a paste and a save keep it and its links.
    SystemViewClassInstance* source = make(QStringLiteral("source"));
    SystemViewClassInstance* agent = make(QStringLiteral("agent"));
    handler().addAgentIO(agent, IOType::INPUT, QStringLiteral("extra"), IOValueType::DOUBLE, -1);
    SystemViewIO* extra = agent->getAgentIO(IOType::INPUT, QStringLiteral("extra"));
    QVERIFY(extra != nullptr);
    // The link is made in the view directly and is not on the stack. The undo below can therefore
    // bring it back only from what the deletion itself has recorded.
    SystemViewLink* link = _view->createLink(source, out(source), agent, extra);
    QVERIFY(link != nullptr);
    const QString uuid = agent->uuid();

    handler().deleteInstances({agent});
    QVERIFY(_view->getInstanceByUuid(uuid) == nullptr);
    QCOMPARE(_view->links().size(), 0);
    stack().undo();
    auto* restored = qobject_cast<SystemViewClassInstance*>(_view->getInstanceByUuid(uuid));
    QVERIFY(restored != nullptr);
    // The agent was made again from its recorded data. The IO must be there before the link is
    // restored, because the link needs it as its end.
    SystemViewIO* back = restored->getAgentIO(IOType::INPUT, QStringLiteral("extra"));
    QVERIFY(back != nullptr);
    QCOMPARE(back->valueType(), IOValueType::DOUBLE);
    QCOMPARE(_view->links().size(), 1);

    // Copy and paste: the pasted pair keeps its link to the agent IO.
    FullSystemViewInteractionContext context(_view);
    context.selectInstance(source, true);
    context.selectInstance(restored, true);
    context.selectLink(_view->links().first(), true);
    const QJsonObject json = context.toJson();
    QVERIFY(!handler().createLinksAndInstancesFromJson(_view, _view->rootInstance(), QPointF(400, 400), json)
                 .second.isNull());
    // One link from the original pair and one from the copies. If the pasted agent lacked the
    // added IO, its link would have nothing to attach to.
    QCOMPARE(_view->links().size(), 2);

    // A file without the key still reads; a class IO of the same name is not doubled.
    QJsonObject saved = restored->exportToJsonObject(true);
    QVERIFY(saved.contains(QStringLiteral("agentIOs")));
    // Three entries, each with another outcome: "in" already exists in the class and is skipped
    // without a word, the bare number is not an object, and the last has an unknown type. Two
    // errors are expected for that reason.
    saved.insert(QStringLiteral("agentIOs"),
                 QJsonObject{{"inputs", QJsonArray{QJsonObject{{"name", "in"}, {"type", "INTEGER"}}, 3,
                                                   QJsonObject{{"name", "odd"}, {"type", "NO_SUCH_TYPE"}}}}});
    // The exported instance is still in the view, so the altered copy gets its own UUID before it
    // is read.
    saved.insert(QStringLiteral("uuid"), TarnelUtils::generateUUID());
    QList<JsonDocumentError> errors;
    // The instance is read but not added to the view, so the test owns it and frees it through the
    // unique_ptr. The last argument is the path that the error messages begin with.
    std::unique_ptr<SystemViewBaseInstance> read(
        _view->createInstanceFromJson(handler().document(), saved, &errors, QStringLiteral("p")));
    QVERIFY(read != nullptr);
    auto* readInstance = qobject_cast<SystemViewClassInstance*>(read.get());
    QVERIFY(readInstance->getAgentIO(IOType::INPUT, QStringLiteral("in")) == nullptr);
    QVERIFY(readInstance->getAgentIO(IOType::INPUT, QStringLiteral("odd")) == nullptr);
    QCOMPARE(errors.size(), 2);
    // The position in brackets is that of the entry in the JSON list, counted from 0, and skipped
    // entries count as well.
    QCOMPARE(errors.at(0).message, QStringLiteral("p.agentIOs.inputs[1] must be an object with a name"));
    QCOMPARE(errors.at(1).message, QStringLiteral("p.agentIOs.inputs[2] has no known type"));
}

void TestSystemViewEditing::randomEditsUndoAndRedoToTheSameBytes()
{
    // A fixed run of edits as the canvas makes them (create, drag, link, delete, group, paste), each undone and
    // redone at once: every undo gives back the saved bytes from before its step, every redo those from after, and
    // undoing, then redoing everything gives back the first, then the last save.
    stack().setUndoLimit(0);
    const auto save = [] { return handler().toJsonDocument().toJson(QJsonDocument::Indented); };
    // Goes through the tree level by level, in order of creation. The order has to be the same on
    // each run, because the random numbers pick instances by their position in this list.
    const auto all = [this] {
        QList<SystemViewBaseInstance*> found;
        QList<SystemViewBaseInstance*> pending = _view->rootInstance()->instancesByCreationOrder();
        while (!pending.isEmpty()) {
            SystemViewBaseInstance* instance = pending.takeFirst();
            found.append(instance);
            if (auto* group = qobject_cast<SystemViewBaseGroupInstance*>(instance))
                pending.append(group->instancesByCreationOrder());
        }
        return found;
    };
    // These four are made past the stack and before the first save, so undoing everything must end
    // with them still there.
    for (int index = 0; index < 4; ++index) {
        SystemViewClassInstance* instance = make(QStringLiteral("start %1").arg(index));
        instance->setposition(300 * index, 0);
        instance->setz(index);
    }
    // The seed is fixed, so a failure can be repeated from the edit number in its message. Adding
    // or removing a draw shifts the sequence and changes all edits after it.
    QRandomGenerator random(20261217);
    FullSystemViewInteractionContext context(_view);
    const QByteArray first = save();
    int steps = 0;
    for (int edit = 0; edit < 300; ++edit) {
        // Fetched anew for each edit, because an undo or redo makes instances again and leaves
        // older pointers stale.
        const QList<SystemViewBaseInstance*> instances = all();
        const auto pick = [&random, &instances]() -> SystemViewBaseInstance* {
            return instances.isEmpty() ? nullptr : instances.at(random.bounded(instances.size()));
        };
        const auto groupOf = [](SystemViewBaseInstance* instance) -> SystemViewBaseGroupInstance* {
            return qobject_cast<SystemViewBaseGroupInstance*>(instance);
        };
        const QPointF position(random.bounded(2000), random.bounded(1000));
        // The bytes and the stack position are taken before the edit. The first is what undo must
        // give back, and the second shows whether the edit made a step at all.
        const QByteArray before = save();
        const int index = stack().index();
        const int kind = random.bounded(6);
        SystemViewBaseInstance* target = pick();
        switch (kind) {
        case 0:
            // About half of the attempts choose the target as parent. When the target is missing
            // or not a group, groupOf() gives null and the instance goes to the top level.
            handler().createInstanceFromClass(_view, random.bounded(2) ? groupOf(target) : nullptr, position, false,
                                              _type, _type->color(), _type->icon(), QStringLiteral("made"), false);
            break;
        case 1:
            if (target != nullptr) {
                context.startDragInstance(target);
                // The shift lies between -100 and 99 on both axes, since bounded(200) gives 0 to
                // 199.
                context.dragInstance(target, random.bounded(200) - 100, random.bounded(200) - 100);
                context.finishDragInstance(target);
            }
            break;
        // A chosen pair may still be refused, for instance when the link exists already. That
        // leaves no step, and the check after the switch moves on to the next edit.
        case 2:
            // Containers have no IOs of their own.
            if (SystemViewBaseInstance* other = pick(); (target != nullptr) && (other != nullptr) && (other != target)
                && (out(target) != nullptr) && (in(other) != nullptr))
                handler().createLink(target, out(target), other, in(other));
            break;
        case 3:
            if (target != nullptr)
                handler().deleteInstances({target});
            break;
        case 4:
            if ((target != nullptr) && _view->canConvertInstanceIntoContainer(target))
                handler().convertInstanceIntoContainer(target);
            break;
        default:
            if (target != nullptr) {
                context.unselectAll();
                context.selectInstance(target, true);
                // The second pick may hit the target again, in which case one instance is copied.
                // The selection is cleared before the paste, so the copied data alone decides what
                // is created.
                if (SystemViewBaseInstance* other = pick())
                    context.selectInstance(other, true);
                const QJsonObject copied = context.toJson();
                context.unselectAll();
                SystemViewBaseGroupInstance* parent = random.bounded(2) ? groupOf(pick()) : nullptr;
                handler().createLinksAndInstancesFromJson(_view, parent ? parent : _view->rootInstance(), position,
                                                          copied);
            }
            break;
        }
        // Has to come before the undo and redo below, which delete and remake instances that the
        // context might otherwise still hold as selected.
        context.unselectAll();
        // An unmoved position means that the edit was refused or had nothing to work on. Undoing
        // now would take back an earlier step and compare the wrong states.
        if (stack().index() == index)
            continue;
        // Counts the edits that really made a step, for the check after the loop.
        ++steps;
        const QByteArray after = save();
        stack().undo();
        QVERIFY2(save() == before, qPrintable(QStringLiteral("undo of edit %1 (kind %2)").arg(edit).arg(kind)));
        // The redo also puts the document back into its state after the edit, so the next round
        // builds on it.
        stack().redo();
        QVERIFY2(save() == after, qPrintable(QStringLiteral("redo of edit %1 (kind %2)").arg(edit).arg(kind)));
    }
    // More than half of the 300 edits must have made a step. Otherwise the run could pass while
    // comparing next to nothing.
    QVERIFY(steps > 150);
    const QByteArray last = save();
    // Goes back through the whole run in one go. This finds steps that work right after their edit
    // but not once later steps have remade the instances they refer to.
    while (stack().canUndo())
        stack().undo();
    QVERIFY(save() == first);
    while (stack().canRedo())
        stack().redo();
    QVERIFY(save() == last);
}

// Provides main() with an application object. The .moc file has to be included below because the
// classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(TestSystemViewEditing)
#include "tst_systemviewediting.moc"
