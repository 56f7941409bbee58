// Instances a system view builds from the plug-ins the plug-in manager loaded:
// class instances with their plug-in's controller and capabilities, tool
// instances by plug-in or tool identifier, the splitter that a split needs, and
// the re-attachment of encountered agents to the document's hosts.
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <QtPlugin>

#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewjsonmembers_p.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewclassplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

#include "systemviewtestinstances.h"

// A type of its own, so that a qobject_cast can tell whether an instance got its controller from
// the plug-in below.
class FactoryClassController : public SystemViewClassInstanceController
{
    Q_OBJECT

public:
    using SystemViewClassInstanceController::SystemViewClassInstanceController;
    // The one behaviour that is overridden; the document and instance come in through the
    // inherited constructors.
    bool definesMinimumHeight() const override { return false; }
};

// A class plug-in whose class makes agents.
class FactoryClassPlugin : public TarnelSystemViewClassPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewClassPlugin_iid)

public:
    // Sets what the tests later read from the instances: the class name becomes the instance name,
    // and the three capabilities are passed on.
    FactoryClassPlugin()
    {
        type.setname(QStringLiteral("Mixer"));
        // Makes instances agents without the caller asking for it, and so subject to unique agent
        // names.
        type.setinstanceIsAgentByDefault(true);
        // Documents copy the class into its package.
        type.setpackage(QStringLiteral("tests"));
        // One capability is on and two are off, so the test sees both values arrive at the
        // instance.
        setcanOpenCodeGeneration(false);
        setcanOpenLibrary(true);
        setcanOpenPalette(false);
    }
    // Points at the member, so the pointer is valid as long as the plug-in exists and must not be
    // deleted by the caller.
    Class* classObject() const override { return const_cast<TestClassType*>(&type); }
    // Public so that the test can compare its address and identifier with the copy in the
    // document.
    TestClassType type;

protected:
    SystemViewClassInstanceController* _createController(SystemDocument* document,
                                                         SystemViewClassInstance* instance) override
    {
        // A new controller for each instance, tied to the document as well as to the instance.
        return new FactoryClassController(document, instance);
    }
};

// Creates its input and output in the constructor, so an instance has them as soon as the
// controller is there.
class FactoryToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    // The flag selects the names: with true they are "input" and "output", with false "value" and
    // "copy".
    FactoryToolController(SystemViewToolInstance* instance, bool splitter)
        : SystemViewToolInstanceController(instance)
    {
        createInput(splitter ? QStringLiteral("input") : QStringLiteral("value"), IOValueType::INTEGER);
        createOutput(splitter ? QStringLiteral("output") : QStringLiteral("copy"), IOValueType::INTEGER);
    }
};

// Serves the identifier "test.display". The test expects its name, default data and capabilities
// on the instances made from it.
class FactoryToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    FactoryToolPlugin()
    {
        setname(QStringLiteral("Display"));
        // Default data for instances that are created with an empty object; data given by the
        // caller takes its place.
        setdata(QJsonObject({{"scale", 2}}));
        // Opening a library is not enabled here, and the test expects it to be off on the
        // instance.
        setcanDisplayName(true);
        setcanBeLocked(true);
        setcanOpenPalette(true);
    }
    // Written in lower case, the form in which the tool's identifier is stored on the instance
    // even when it was requested as " Test.Display ".
    QString uuid() const override { return QStringLiteral("test.display"); }

protected:
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        // Passing false gives the instance an input named "value", which toolInstances() looks up.
        return new FactoryToolController(instance, false);
    }
};

// Adds no behaviour; its type shows that the group's controller came from the plug-in.
class FactoryGroupController : public SystemViewGroupToolInstanceController
{
    Q_OBJECT

public:
    using SystemViewGroupToolInstanceController::SystemViewGroupToolInstanceController;
};

// The group counterpart of the tool plug-in. It has other capabilities, so the two cannot be
// confused: library on, palette not enabled.
class FactoryGroupToolPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewGroupToolPlugin_iid)

public:
    FactoryGroupToolPlugin()
    {
        setname(QStringLiteral("Frame"));
        // Default data as for the tool: used for an empty object, replaced by given data.
        setdata(QJsonObject({{"title", "Area"}}));
        setcanDisplayName(true);
        setcanOpenLibrary(true);
        setcanBeLocked(false);
    }
    QString uuid() const override { return QStringLiteral("test.frame"); }

protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new FactoryGroupController(instance);
    }
};

// Neither a class nor a tool plug-in.
class OddPlugin : public BaseTarnelSystemViewPlugin
{
    Q_OBJECT

public:
    // Not imported as a plug-in; the test makes one on the stack and passes it in directly.
    OddPlugin() { setname(QStringLiteral("Odd")); }
    // The value 0 leads to the branch for unsupported types in createInstanceFromPlugin().
    TarnelSystemViewPluginType::Value type() const override { return TarnelSystemViewPluginType::Value(0); }
    QString uuid() const override { return QStringLiteral("odd"); }
    void openUrls(SystemViewBaseInstance*, const QList<QUrl>&) override {}
};

// Registers the plug-ins statically in the test executable, so the manager finds them without
// library files. The macro needs the functions that Q_PLUGIN_METADATA generates when
// QT_STATICPLUGIN is defined for the build.
Q_IMPORT_PLUGIN(FactoryClassPlugin)
Q_IMPORT_PLUGIN(FactoryToolPlugin)
Q_IMPORT_PLUGIN(FactoryGroupToolPlugin)

class TestSystemViewFactories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void classInstancesGetTheirPluginsController();
    void toolInstances();
    void groupToolInstances();
    void unsupportedPlugins();
    void createSplitMakesTheSplitter();
    void encounteredAgentsFindTheDocumentsHosts();
    void instanceMembersReadAsTheObjectGivesThem();

private:
    // The instance the plug-in manager loaded, not owned here. It must not be used after
    // cleanupTestCase() has unloaded the plug-ins.
    FactoryClassPlugin* _classPlugin = nullptr;
};

void TestSystemViewFactories::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewfactories"));
    // Initialise first, then load. Both must come before the first test, because instances are
    // built from the loaded plug-ins.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // The manager may hold other plug-ins too, so the right one is picked by its type.
    for (BaseTarnelSystemViewPlugin* plugin : PluginManager::instance().systemViewPluginsAsReference()) {
        if (auto* classPlugin = qobject_cast<FactoryClassPlugin*>(plugin))
            _classPlugin = classPlugin;
    }
    QVERIFY(_classPlugin);
}

void TestSystemViewFactories::cleanupTestCase()
{
    // Runs after the last test, when the local documents, views and controllers made from the
    // plug-ins are gone.
    PluginManager::instance().unloadPlugins();
}

void TestSystemViewFactories::classInstancesGetTheirPluginsController()
{
    // Declared before the view and so destroyed after it: the instances in the view point to the
    // class copy in this document's library.
    SystemDocument document;
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    SystemViewClassInstance* first = view.createInstanceFromClassPlugin(&document, _classPlugin, QString(), {});
    // Bound to the document's own copy of the plug-in's class.
    Class* copy = document.libraryAsReference().getClassWithUUID(_classPlugin->type.uuid());
    // The identifier is the same but the object is not, so changes to the document's class do not
    // reach the plug-in.
    QVERIFY(copy != nullptr && copy != &_classPlugin->type);
    QCOMPARE(first->classObject(), copy);
    auto* controller = qobject_cast<FactoryClassController*>(first->controller());
    QVERIFY(controller);
    QCOMPARE(controller->document(), &document);
    QVERIFY(first->canOpenLibrary());
    QVERIFY(!first->canOpenCodeGeneration());
    QVERIFY(!first->canOpenPalette());
    QVERIFY(first->isAgent());
    QCOMPARE(first->name(), QStringLiteral("Mixer"));
    // Needed for the next step: a name is only taken once its instance is in the view.
    view.addInstance(first);

    // Through the generic entry point, named uniquely among the agents.
    SystemViewBaseInstance* second = view.createInstanceFromPlugin(&document, _classPlugin, "Second-UUID", false, {});
    QVERIFY(qobject_cast<SystemViewClassInstance*>(second));
    // "Mixer" is in use by the first agent, so the number 1 is appended.
    QCOMPARE(second->name(), QStringLiteral("Mixer_1"));
    // Never added to the view, so the test has to free it.
    delete second;

    // A class no plug-in serves: no controller, the instance's own capabilities.
    TestClassType plain(QStringLiteral("Plain"));
    // Declared after the class it refers to and therefore destroyed before it.
    std::unique_ptr<SystemViewClassInstance> bare(
        view.createInstanceFromClass(&document, &plain, true, {}, QString(), true, QString()));
    QVERIFY(!bare->controller());
    // True here, while the plug-in's own setting above is false: without a plug-in nothing
    // switches the palette off.
    QVERIFY(bare->canOpenPalette());
}

void TestSystemViewFactories::toolInstances()
{
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    // Blanks around the identifier and its case do not matter: " Test.Display " finds
    // "test.display". The instance is not added to the view, so the pointer keeps it.
    std::unique_ptr<SystemViewBaseInstance> made(view.createInstanceForTool(" Test.Display ", QString(), true, {}));
    auto* tool = qobject_cast<SystemViewToolInstance*>(made.get());
    QVERIFY(tool);
    QCOMPARE(tool->toolUuid(), QStringLiteral("test.display"));
    QCOMPARE(tool->toolName(), QStringLiteral("Display"));
    // Set by the creation itself, although the instance has not been added to the view.
    QCOMPARE(tool->systemView(), &view);
    QCOMPARE(tool->data(), QJsonObject({{"scale", 2}}));
    QVERIFY(qobject_cast<FactoryToolController*>(tool->controller()));
    // Exists because the controller's constructor created it.
    QVERIFY(tool->getInput("value"));
    QVERIFY(tool->canDisplayName());
    QVERIFY(tool->canBeLocked());
    QVERIFY(tool->canOpenPalette());
    QVERIFY(!tool->canOpenLibrary());

    std::unique_ptr<SystemViewBaseInstance> withData(
        view.createInstanceForTool("test.display", QStringLiteral("Tool-1"), false, QJsonObject({{"scale", 5}})));
    // The identifier given as "Tool-1" is stored in lower case.
    QCOMPARE(withData->uuid(), QStringLiteral("tool-1"));
    // The given data replaces the plug-in's object with scale 2 instead of being ignored.
    QCOMPARE(qobject_cast<SystemViewToolInstance*>(withData.get())->data(), QJsonObject({{"scale", 5}}));

    // An identifier without a plug-in gives a null pointer and this warning, which must be
    // announced before the call.
    QTest::ignoreMessage(QtWarningMsg, R"(Can not create instance - plugin "test.unknown" does not exist)");
    QVERIFY(!view.createInstanceForTool("test.unknown", QString(), true, {}));
}

void TestSystemViewFactories::groupToolInstances()
{
    SystemDocument document;
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    auto* plugin = qobject_cast<TarnelSystemViewGroupToolPlugin*>(
        PluginManager::instance().getSystemViewPlugin(QStringLiteral("test.frame")));
    QVERIFY(plugin);
    // The same entry point as for class plug-ins; the plug-in's type decides that a group is made.
    SystemViewBaseInstance* made = view.createInstanceFromPlugin(&document, plugin, QString(), true, {});
    auto* group = qobject_cast<SystemViewGroupToolInstance*>(made);
    QVERIFY(group);
    QCOMPARE(group->toolUuid(), QStringLiteral("test.frame"));
    QCOMPARE(group->toolName(), QStringLiteral("Frame"));
    QCOMPARE(group->systemView(), &view);
    QVERIFY(qobject_cast<FactoryGroupController*>(group->controller()));
    QCOMPARE(group->data(), QJsonObject({{"title", "Area"}}));
    QVERIFY(group->canDisplayName());
    QVERIFY(group->canOpenLibrary());
    QVERIFY(!group->canOpenPalette());

    // In the view: a group that holds instances and whose deletion follows its running agents.
    view.addInstance(group);
    TestClassType type(QStringLiteral("Pump"));
    auto* inner = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    // Goes into the group and not to the top level, yet the view still finds it by identifier.
    view.addInstance(inner, group);
    QCOMPARE(view.getInstanceByUuid(inner->uuid()), inner);
    QVERIFY(view.canDeleteInstance(group));
    // Takes the inner instance along, which is why the view is empty afterwards. It also happens
    // before the local class goes out of scope.
    QVERIFY(view.deleteInstance(group));
    QVERIFY(view.isEmpty());

    std::unique_ptr<SystemViewBaseInstance> withData(
        view.createInstanceForTool("test.frame", QString(), false, QJsonObject({{"title", "Other"}})));
    QCOMPARE(qobject_cast<SystemViewGroupToolInstance*>(withData.get())->data(), QJsonObject({{"title", "Other"}}));
}

void TestSystemViewFactories::unsupportedPlugins()
{
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    OddPlugin odd;
    QTest::ignoreMessage(QtWarningMsg,
                         R"(Can not create instance - unsupported plugin type - plugin "odd" ( "Odd" ))");
    // Returns null for a type that is neither class nor tool. No document is needed, as the
    // plug-in is refused because of its type.
    QVERIFY(!view.createInstanceFromPlugin(nullptr, &odd, QString(), true, {}));
}

void TestSystemViewFactories::createSplitMakesTheSplitter()
{
    // Declared before the view, so the class outlives the instances that use it.
    TestClassType type(QStringLiteral("Pump"));
    SystemView view(QStringLiteral("v"), QStringLiteral("V"));
    // The input and output are added before instances are made, which look them up by these names
    // below.
    type.addIO(IOType::INPUT, "in");
    type.addIO(IOType::OUTPUT, "out");
    auto* group = new TestImplicitIOsGroup();
    view.addInstance(group);
    // Makes a named agent and adds it to the view; a null parent puts it at the top level.
    const auto agent = [&](const QString& name, SystemViewBaseGroupInstance* parent) {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        instance->setisAgent(true);
        view.addInstance(instance, parent);
        return instance;
    };
    // Lies inside the group while B and C are outside, so it can be seen where the splitter is
    // put.
    SystemViewClassInstance* source = agent("A", group);
    source->setposition(30, 40);
    SystemViewClassInstance* b = agent("B", nullptr);
    SystemViewClassInstance* c = agent("C", nullptr);

    // The input end is given first here and the output end first in the second call; both orders
    // are accepted.
    QVERIFY(view.createSplit(b, b->getInput("in"), source, source->getOutput("out")));
    auto* splitter = view.getSplitterFromSourceIO(source->getOutput("out"));
    QVERIFY(splitter);
    QCOMPARE(splitter->toolUuid(), ReservedAgentAndToolFamilies::SPLITTER);
    // The splitter joins the group of the source, not that of the target.
    QCOMPARE(splitter->parentGroup(), group);
    QCOMPARE(view.getInstanceByUuid(splitter->uuid()), splitter);
    // One connection from A to the splitter and one from the splitter to B.
    QCOMPARE(view.splits().size(), 2);

    QVERIFY(view.createSplit(source, source->getOutput("out"), c, c->getInput("in")));
    // Only the connection from the splitter to C is new: 2 + 1 = 3.
    QCOMPARE(view.splits().size(), 3);
    // A and one splitter. A second splitter for the same output would make it three.
    QCOMPARE(group->instancesAsReference().count(), 2);
}

void TestSystemViewFactories::encounteredAgentsFindTheDocumentsHosts()
{
    SystemDocument document;
    TestClassType type(QStringLiteral("Pump"));
    // A class instance serves as the group here, so the update has to descend into it to reach the
    // inner agent.
    auto* group = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    auto* inner = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
    inner->setisAgent(true);
    group->addInstance(inner);
    // Created on the first request, so that there is an object whose host can be updated.
    EncounteredAgentsOnHost* attached = inner->getOrCreateEncounteredAgentsOnHostAttachedToTarnel();
    QVERIFY(attached);

    s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(&document, group);
    QCOMPARE(attached->host(), document.tarnelHost());
    // A leaf is skipped.
    TestInstance leaf;
    s_systemdocumenthelpers_updateEncounteredAgentsOnHostBackrefsRecursively(&document, &leaf);
    // Never added to a view, so the test frees it.
    delete group;
}

void TestSystemViewFactories::instanceMembersReadAsTheObjectGivesThem()
{
    // Whatever the scopes open, a member reads as QJsonObject::value() gives it: present, null (present, not
    // undefined) or absent, for the scope's own object, an equal copy elsewhere, nested objects and an object
    // too large to be taken in one pass.
    const QJsonObject parent{{"uuid", "u1"}, {"name", "parent"}, {"x", 3}, {"comment", QJsonValue::Null},
                             {"children", QJsonArray{QJsonObject{{"name", "child"}}}}};
    // Equal content in another object: the scope opened for parent must not change what is read
    // through this one.
    const QJsonObject copy = parent;
    const QJsonObject child = parent.value("children").toArray().first().toObject();
    // Forty members, with k7 and k39 among the keys below to reach one near the start and the last
    // inserted.
    QJsonObject large;
    for (int index = 0; index < 40; ++index)
        large.insert(QStringLiteral("k%1").arg(index), index);
    // Every object is asked for all keys, so most reads also cover absent members. "Name" differs
    // from "name" in case alone, and "" is a key none of the objects has.
    const QStringList keys{"uuid", "name", "x", "comment", "children", "width", "", "k7", "k39", "Name"};
    // Takes QJsonObject::value() as the reference and checks undefined separately, since an absent
    // member must not read as null. The text passed in names the situation in the failure message.
    const auto compareAll = [&keys](const QJsonObject& object, const char* where) {
        for (const QString& key : keys) {
            const QJsonValue read = SystemViewJsonMembersScope::value(object, key);
            if (read != object.value(key) || (read.isUndefined() != object.value(key).isUndefined()))
                QFAIL(qPrintable(QStringLiteral("%1: key '%2'").arg(QLatin1String(where), key)));
        }
    };

    // Reading has to work before a scope exists.
    compareAll(parent, "no scope");
    {
        const SystemViewJsonMembersScope parentScope(parent);
        compareAll(parent, "parent in its scope");
        compareAll(copy, "copy of the parent");
        // "comment" is present with a null value, "width" is absent: the two must stay
        // distinguishable.
        QVERIFY(SystemViewJsonMembersScope::value(parent, "comment").isNull());
        QVERIFY(SystemViewJsonMembersScope::value(parent, "width").isUndefined());
        {
            const SystemViewJsonMembersScope childScope(child);
            compareAll(child, "child in its scope");
            // An inner scope is open now, but reading the outer object must still give the outer
            // object's members.
            compareAll(parent, "parent inside the child's scope");
            QCOMPARE(SystemViewJsonMembersScope::value(child, "name").toString(), QStringLiteral("child"));
            // A third scope on top of the two others; the block's end closes it before the
            // child's.
            const SystemViewJsonMembersScope largeScope(large);
            compareAll(large, "large object");
        }
        // After the inner scopes have ended, the parent's scope must serve as before.
        compareAll(parent, "parent after the child's scope");
        QCOMPARE(SystemViewJsonMembersScope::value(parent, "name").toString(), QStringLiteral("parent"));
    }
    compareAll(parent, "after every scope");
}

// A core application is enough, because nothing is painted in these tests.
QTEST_GUILESS_MAIN(TestSystemViewFactories)

#include "tst_systemviewfactories.moc"
