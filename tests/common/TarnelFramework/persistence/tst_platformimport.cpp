// Opening a previous-generation platform file into a new document: the root and
// its sections, agents with their classes, instances, hosts and geometry, tools
// through the tool plug-ins (the tests link in small static ones for a few legacy
// families; the others have no plug-in), task tools, splitters, mappings and
// splits, and the conversion of legacy tool data.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtPlugin>

#include <functional>
#include <memory>

#include <StaticPlugins/OrvClass/orvclass.h>
#include <TarnelFramework/handler/orvplatformreader.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/library/package.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstancecontroller.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/global/reservedextensions.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/plugins/tarnelsystemviewgrouptoolplugin.h>
#include <TarnelFramework/plugins/tarnelsystemviewtoolplugin.h>

using Families = ReservedAgentAndToolFamilies;

/// What a row of a table checks in the document read.
using PlatformCheck = std::function<void(SystemDocument*)>;
// Lets QVariant carry the std::function, which QTest needs to store the "check" column of
// platformTools_data() and to hand it back through QFETCH.
Q_DECLARE_METATYPE(PlatformCheck)

/// A tool with one trigger input "input", as the synchro tool has by default.
class PlatformToolController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    // The base controller is built first, because createInput() adds to the inputs it holds.
    explicit PlatformToolController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        // Made in the constructor, so the input is there before an import adds more. The synchro
        // row of platformTools_data() counts on that order: "input" first, then "sync_input_1" and
        // "sync_input_2".
        createInput(QStringLiteral("input"), IOValueType::TRIGGER);
    }
};

/// A tool plug-in whose default data names it.
class PlatformToolPlugin : public TarnelSystemViewToolPlugin
{
    Q_OBJECT

public:
    // The one identifier serves as name, as UUID and inside the default data, so a subclass has to
    // pass nothing but its family.
    explicit PlatformToolPlugin(const QString& identifier)
        : _identifier(identifier)
    {
        setname(identifier);
        // Works as a marker. An instance whose data is still {"defaultOf": family} did not take
        // any data from the file, which is what the row for a writer with two outputs looks for.
        setdata(QJsonObject{{QStringLiteral("defaultOf"), identifier}});
    }
    // This is the key of the look-up: initTestCase() asks the plug-in manager for Families::BRANCH
    // and must get the plug-in that returns that value here. toolsOf() compares the same
    // identifiers on the instances.
    QString uuid() const override { return _identifier; }

protected:
    // Gives the branch, writer and motion tools the same trigger input as the synchro tool. Their
    // rows check data and geometry, so the additional input does not disturb them.
    SystemViewToolInstanceController* _createController(SystemViewToolInstance* instance) override
    {
        return new PlatformToolController(instance);
    }

private:
    QString _identifier;
};

// A static plug-in is exported and imported by its class name and is built without arguments. That
// is why every family gets a small class with a default constructor, instead of several objects of
// PlatformToolPlugin.
class PlatformBranchPlugin : public PlatformToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    PlatformBranchPlugin()
        : PlatformToolPlugin(Families::BRANCH)
    {
    }
};

// Stands in for the synchro tool. Its controller starts with one input, so the inputs an import
// adds can be told from the one the tool has by itself.
class PlatformSynchroPlugin : public PlatformToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    PlatformSynchroPlugin()
        : PlatformToolPlugin(Families::SYNCHRO)
    {
    }
};

// Stands in for the writer tool. Its default data matters here: the import falls back to it when
// the legacy data of a writer cannot be converted.
class PlatformWriterPlugin : public PlatformToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    PlatformWriterPlugin()
        : PlatformToolPlugin(Families::WRITER)
    {
    }
};

// Stands in for the motion tool. The ranges gathered from the legacy data end up in the data of
// its instances, where platformTools() reads them.
class PlatformMotionPlugin : public PlatformToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewToolPlugin_iid)

public:
    PlatformMotionPlugin()
        : PlatformToolPlugin(Families::MOTION)
    {
    }
};

/// A group tool registered under a tool identifier: its instances are of the wrong kind for a tool.
class PlatformVideoGroupPlugin : public TarnelSystemViewGroupToolPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnelSystemViewGroupToolPlugin_iid)

public:
    PlatformVideoGroupPlugin() { setname(QStringLiteral("Video group")); }
    // Answers to the identifier of the video tool although the plug-in makes group tools. The
    // look-up for a legacy video tool can therefore meet a plug-in of the wrong kind, and
    // toolFailures() expects the usual failure message and no instance left in the view.
    QString uuid() const override { return Families::VIDEO; }

protected:
    SystemViewGroupToolInstanceController* _createController(SystemViewGroupToolInstance* instance) override
    {
        return new SystemViewGroupToolInstanceController(instance);
    }
};

// Registers the static plug-ins at program start, before loadPlugins() is called in
// initTestCase(). The macros have to stand outside any namespace, hence their place ahead of the
// anonymous one. A plug-in class without such a line would be compiled in but not found.
Q_IMPORT_PLUGIN(PlatformBranchPlugin)
Q_IMPORT_PLUGIN(PlatformSynchroPlugin)
Q_IMPORT_PLUGIN(PlatformWriterPlugin)
Q_IMPORT_PLUGIN(PlatformMotionPlugin)
Q_IMPORT_PLUGIN(PlatformVideoGroupPlugin)

namespace {

// Keeps the order of the errors. The tests compare the whole list, so an additional, a missing or
// a displaced message makes them fail.
QStringList messages(const QList<JsonDocumentError>& errors)
{
    QStringList result;
    for (const JsonDocumentError& error : errors)
        result.append(error.message);
    return result;
}

// Keeps the order of the list, so a comparison also fixes the order in which the IOs were made, as
// with "gain" before "rate".
QStringList ioNames(const QList<IO*>& ios)
{
    QStringList names;
    for (const IO* io : ios)
        names.append(io->name());
    return names;
}

// Reads the inputs through the controller, since that is where a tool's inputs are created. The
// instance must have a controller, as its pointer is not checked.
QStringList inputNames(SystemViewToolInstance* instance)
{
    QStringList names;
    for (const SystemViewIO* io : instance->controller()->inputsAsReference())
        names.append(io->name());
    return names;
}

/// The tool instances of @p identifier under the view's root, in the order of the file.
QList<SystemViewToolInstance*> toolsOf(SystemView* view, const QString& identifier)
{
    QList<SystemViewToolInstance*> tools;
    for (SystemViewBaseInstance* instance : view->rootInstance()->instancesAsReference()) {
        // The root mixes agents, tasks and tools. The cast gives null for those that are not tool
        // instances, and the test below drops them.
        auto* tool = qobject_cast<SystemViewToolInstance*>(instance);
        if ((tool != nullptr) && (tool->toolUuid() == identifier))
            tools.append(tool);
    }
    return tools;
}

/// The instances of @p classObject under the view's root, in the order of the file.
QList<SystemViewClassInstance*> instancesOf(SystemView* view, const Class* classObject)
{
    QList<SystemViewClassInstance*> instances;
    for (SystemViewBaseInstance* instance : view->rootInstance()->instancesAsReference()) {
        auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
        // Compares class objects and not names, which keeps the agent of class "Cook" apart from
        // the tasks of class "Cook_1".
        if ((classInstance != nullptr) && (classInstance->classObject() == classObject))
            instances.append(classInstance);
    }
    return instances;
}

// Searches the class instances of the view, which may be agents or tasks, and returns the first of
// that name, or null. Callers check the pointer, or use it directly where the file is known to
// hold the agent.
SystemViewClassInstance* agentNamed(SystemView* view, const QString& name)
{
    for (SystemViewClassInstance* instance : view->getAllClassInstances()) {
        if (instance->name() == name)
            return instance;
    }
    return nullptr;
}

/// An agent object named @p name with an integer input "in" and output "out".
QJsonObject agent(const QString& name, const QString& identity)
{
    const QJsonObject definition{
        {"name", name},
        {"inputs", QJsonArray{QJsonObject{{"name", "in"}, {"type", "INTEGER"}}}},
        {"outputs", QJsonArray{QJsonObject{{"name", "out"}, {"type", "INTEGER"}}}},
    };
    // The identity stands next to the definition, not inside it. It is what mappings and splits
    // refer to, while the name is what the view shows.
    return {{"definition", definition}, {"identity", identity}};
}

// Builds a legacy tool entry of the task family. The name of the task is in the data, under
// "task_name", and not in the definition as it is for an agent. Entries of @p more go into the
// data as well, for example {"duration", 1500}.
QJsonObject task(const QString& taskName, const QString& identity, const QJsonObject& more = {})
{
    QJsonObject data{{"task_name", taskName}};
    // insert() replaces a value already there, so a "task_name" in @p more would win over @p
    // taskName.
    for (auto it = more.begin(); it != more.end(); ++it)
        data.insert(it.key(), it.value());
    return {{"definition", QJsonObject{{"family", Families::ORVPLATFORM_TASK}}}, {"data", data}, {"identity", identity}};
}

// A link is written from its receiving end: "from" names the input and "to" the output.
// link("dst", "in", "src", "out") thus becomes a link of the view that runs from the output "out"
// of src to the input "in" of dst. The checks with getLink() and linkExists() name the two ends in
// the opposite order.
QJsonObject link(const QString& fromAgent, const QString& fromInput, const QString& toAgent, const QString& toOutput)
{
    return {{"fromAgent", fromAgent}, {"fromInput", fromInput}, {"toAgent", toAgent}, {"toOutput", toOutput}};
}

} // namespace

// QTest runs the private slots in the order of their declaration. initTestCase() and
// cleanupTestCase() enclose the whole run and load and unload the plug-ins, while init() and
// cleanup() enclose every test function and every row of its table, so no row sees the document
// installed for another. A slot ending in _data fills the table of the slot it is named after.
class TestPlatformImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rootAndSectionMessages_data();
    void rootAndSectionMessages();
    void emptyFileAndLibraryShortcut();
    void snippetsAreUserSnippets();
    void agentsBecomeClassesAndAgents();
    void agentClassNames_data();
    void agentClassNames();
    void agentClassAgainstTheLibrary();
    void hostsFromInstanceRecords();
    void agentGeometry();
    void convertToolParameters_data();
    void convertToolParameters();
    void platformTools_data();
    void platformTools();
    void toolFailures_data();
    void toolFailures();
    void mappingsAndSplits();

private:
    // The handler is a singleton that outlives a test, which is why init() and cleanup() have to
    // set and clear its document.
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    /// The document read from @p root (not null), its messages in @p errors.
    std::unique_ptr<SystemDocument> import(const QJsonObject& root, QList<JsonDocumentError>& errors)
    {
        // The unique_ptr deletes the document when the test function ends, and so before cleanup()
        // clears the document installed in the handler. The document read is a separate one:
        // loading does not install it.
        std::unique_ptr<SystemDocument> document(handler().loadDocumentFromTarnelV3PlatformJson(QJsonDocument(root), errors));
        // QVERIFY cannot be used here, as on failure it returns without a value and this function
        // has to return one. qFatal() ends the program instead, so callers may use the document
        // without a null check.
        if (document == nullptr)
            qFatal("the platform file gives no document");
        return document;
    }
    // Wraps the content in the "platform" section of the root. Messages about it begin with
    // "platform." for that reason.
    static QJsonObject platform(const QJsonObject& content) { return {{"platform", content}}; }

    // Receives the settings written during the run. It is a member so that the directory lives as
    // long as the test object, and it is removed with it.
    QTemporaryDir _dir;
};

// A failed check here makes QTest skip the test functions, so a missing plug-in shows up once, at
// its cause, and not as a row of odd failures. The settings are redirected before the plug-in
// manager is first used, so whatever it reads or writes there stays away from the user's own.
void TestPlatformImport::initTestCase()
{
    QVERIFY(_dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // Both formats are redirected, since the format a QSettings object uses depends on how it is
    // constructed and on the default format.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_platformimport"));
    // initPlugins() goes before loadPlugins(), and the checks below make sense only after both.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // Agents are imported as classes of this type, and agentClassAgainstTheLibrary() creates its
    // own with it. Without the plug-in no agent test could pass.
    QVERIFY(PluginManager::instance().isClassPluginKnownForType(QStringLiteral("orvalink_class")));
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(Families::BRANCH));
    // The splitter is not among the small plug-ins above, so this one has to be provided by
    // another part of the build. The splitter rows and mappingsAndSplits() depend on it.
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(Families::SPLITTER));
    // The families the tests use as "not loaded" really are not.
    QVERIFY(!PluginManager::instance().getSystemViewToolPlugin(Families::OBSERVER));
    // The row "events and timeline without its plug-in" expects the message about a plug-in that
    // is not available, which holds only while this one is absent.
    QVERIFY(!PluginManager::instance().getExtensionPlugin(ReservedExtensions::EVENTS_AND_TIMELINE));
}

void TestPlatformImport::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

// Gives the handler an installed document, so that a load has a library to return the handler's
// shortcut to. emptyFileAndLibraryShortcut() checks that case and then the case without a
// document.
void TestPlatformImport::init()
{
    handler().setdocument(handler().createEmptySystemDocument());
    // Comes after the document is installed, so that hasChanges() answers for what the test does
    // and not for the preparation or an earlier test.
    handler().resetChangesCount();
}

void TestPlatformImport::cleanup()
{
    // emptyFileAndLibraryShortcut() has already cleared the document when this runs, so the call
    // must also work with none installed.
    handler().clearCurrentDocument();
}

// Each row gives a whole root object and the exact messages expected. None of the rows may leave
// anything in the view, which the test function checks once for all of them.
void TestPlatformImport::rootAndSectionMessages_data()
{
    QTest::addColumn<QJsonObject>("root");
    QTest::addColumn<QStringList>("expected");

    // The messages follow the order in which the reader takes the sections and not the order in
    // the file. QJsonObject sorts its keys, so going through the root would name chronoBoard
    // first, yet snippets is expected first.
    QTest::newRow("sections of the wrong kind")
        << QJsonObject{{"snippets", QJsonObject()}, {"chronoBoard", QJsonArray()}, {"platform", 3}}
        << QStringList{"snippets must be an array", "chronoBoard must be an object", "platform must be an object"};
    // The section itself is well formed here. The message is about the plug-in, and an empty
    // "events" array is enough to cause it.
    QTest::newRow("events and timeline without its plug-in")
        << QJsonObject{{"chronoBoard", QJsonObject{{"events", QJsonArray()}}}}
        << QStringList{"chronoBoard: Plugin com.orvalink.tarnel.extension.chronoboard is not available, events & "
                       "timeline cannot be imported."};
    // One wrong array does not stop the reader: six sections of the wrong kind give six messages,
    // in a fixed order.
    QTest::newRow("platform arrays of the wrong kind")
        << platform({{"agents", QJsonObject()},
                     {"individuals", "x"},
                     {"tools", 1},
                     {"splitters", true},
                     {"mappings", QJsonObject()},
                     {"splits", "y"}})
        << QStringList{"platform.agents must be an array",   "platform.individuals must be an array",
                       "platform.tools must be an array",    "platform.splitters must be an array",
                       "platform.mappings must be an array", "platform.splits must be an array"};
    // Two entries are passed over without a message: the empty object at agents[1], which has no
    // definition, and the numbers in "individuals", whose elements are not examined. A JSON null,
    // as in "mappings", is reported like any other value that is not an object. The inner array of
    // "splitters" is wrapped in a QJsonValue so that it becomes an element and is not taken as a
    // copy of the outer array.
    QTest::newRow("elements that are not objects")
        << platform({{"agents", QJsonArray{1, QJsonObject()}},
                     {"individuals", QJsonArray{1, 2}},
                     {"tools", QJsonArray{"t"}},
                     {"splitters", QJsonArray{QJsonValue(QJsonArray())}},
                     {"mappings", QJsonArray{QJsonValue()}},
                     {"splits", QJsonArray{false}}})
        << QStringList{"platform.agents[0] must be an object",    "platform.tools[0] must be an object",
                       "platform.splitters[0] must be an object", "platform.mappings[0] must be an object",
                       "platform.splits[0] must be an object"};
    // A definition of the wrong kind is reported, unlike one that is absent: compare agents[1] in
    // the row above.
    QTest::newRow("agent definition not an object")
        << platform({{"agents", QJsonArray{QJsonObject{{"definition", "x"}, {"identity", "a"}}}}})
        << QStringList{"platform.agents[0].definition must be an object"};
}

void TestPlatformImport::rootAndSectionMessages()
{
    QFETCH(QJsonObject, root);
    QFETCH(QStringList, expected);
    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(root, errors);
    QCOMPARE(messages(errors), expected);
    // Checked for every row: a section that is refused must not leave a half-made instance behind.
    QVERIFY(document->currentSystemView()->isEmpty());
}

// Follows the handler's library() shortcut through three loads: one that fails, one with a
// document installed and one without. The order matters, since the last part clears the installed
// document.
void TestPlatformImport::emptyFileAndLibraryShortcut()
{
    // Kept to compare by address later. The check for null below makes sure that the later
    // comparison is not one of null with null.
    Library* installed = handler().library();
    QVERIFY(installed != nullptr);

    // A root that is not an object: no document, one message.
    QList<JsonDocumentError> errors{JsonDocumentError("kept")};
    // The list starts with an entry of its own to show that loading appends to it and does not
    // clear it. Callers that want the messages of one load have to empty the list themselves, as
    // is done below.
    QCOMPARE(handler().loadDocumentFromTarnelV3PlatformJson(QJsonDocument(QJsonArray{1}), errors), nullptr);
    QCOMPARE(messages(errors), (QStringList{"kept", "Root value of JSON structure must be an object"}));

    errors.clear();
    // Taken after the failed load, so the difference of one measured below belongs to the
    // successful load alone.
    const qint64 changes = handler().changesCount();
    std::unique_ptr<SystemDocument> document = import(QJsonObject(), errors);
    QVERIFY(errors.isEmpty());
    // Even an empty root object gives a document that can be used at once: one main view, named
    // "Main view", with nothing in it.
    QCOMPARE(document->mainSystemViewsAsReference().count(), 1);
    SystemView* view = document->currentSystemView();
    QCOMPARE(view->name(), QStringLiteral("Main view"));
    QVERIFY(view->isEmpty());
    // Reading a file counts as exactly one change, although the file held nothing.
    QCOMPARE(handler().changesCount(), changes + 1);
    QVERIFY(handler().hasChanges());
    // The shortcut points back at the installed document's library.
    QCOMPARE(handler().library(), installed);
    // The document read has a library of its own. If the shortcut were left on it, the handler
    // would point into a document that this test deletes at its end.
    QVERIFY(document->library() != installed);

    // Without an installed document it is left null, whatever the file held.
    handler().clearCurrentDocument();
    // Makes sure of the starting point: the shortcut is already null before the load, so the same
    // check after it shows that the load did not leave its own library there.
    QCOMPARE(handler().library(), nullptr);
    document = import(platform({{"agents", QJsonArray{agent("A", "a")}}}), errors);
    QCOMPARE(handler().library(), nullptr);
    // The class must be in the library of the document read, even though the handler has no
    // library to offer. The empty string names the root package.
    QVERIFY(document->library()->getClassWithPackageAndName(QString(), "A") != nullptr);
}

// A legacy snippet keeps its identity as UUID, so references to it can still be resolved after the
// import.
void TestPlatformImport::snippetsAreUserSnippets()
{
    const QString uuid = QStringLiteral("5a1e0000-0000-4000-8000-000000000001");
    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(
        {{"snippets", QJsonArray{QJsonObject{{"identity", uuid}, {"name", "Blink"}, {"code", "on\noff"}}}}}, errors);
    QCOMPARE(messages(errors), QStringList());
    Snippet* snippet = document->library()->getSnippet(uuid);
    QVERIFY(snippet != nullptr);
    QCOMPARE(snippet->name(), QStringLiteral("Blink"));
    // Being found by UUID is not enough, as the library keeps the user's snippets in a list of
    // their own and the snippet has to be in that one.
    QVERIFY(document->library()->userSnippetsAsReference().toList().contains(snippet));
}

// Four agents cover the complete case, a missing name, a missing identity and a missing
// definition. The first three become agents; the fourth is left out without a message.
void TestPlatformImport::agentsBecomeClassesAndAgents()
{
    QJsonObject sensor = agent("Sensor", "sensor");
    // toObject() returns a copy. The additions below reach the agent only because the copy is put
    // back under "definition" afterwards.
    QJsonObject definition = sensor.value("definition").toObject();
    definition.insert("description", "Reads the level");
    definition.insert("attributes", QJsonArray{QJsonObject{{"name", "gain"}, {"type", "DOUBLE"}}});
    // The parameters have no list of their own in the new class. They follow the attributes, so
    // "gain" and "rate" are expected together in getAttributes().
    definition.insert("parameters", QJsonArray{QJsonObject{{"name", "rate"}, {"type", "INTEGER"}}});
    sensor.insert("definition", definition);
    // No "name": the class and the agent take the fallback name.
    const QJsonObject unnamed{{"definition", QJsonObject{{"outputs", QJsonArray()}}}, {"identity", "u"}};
    // No "identity": the agent stays, but no link can name it.
    QJsonObject anonymous = agent("Anonymous", "");
    // agent() writes the key in any case, here with an empty value. Removing it gives an entry
    // where the key is really missing, which is what the message speaks of.
    anonymous.remove("identity");

    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(
        platform({{"agents", QJsonArray{sensor, unnamed, anonymous, QJsonObject{{"identity", "no definition"}}}}}),
        errors);
    // The missing name is reported twice, once for the class and once for the agent made from it,
    // because the two are named in separate steps. The index in a message is the position in the
    // file's array.
    QCOMPARE(messages(errors),
             (QStringList{
                 "platform.agents[1].definition.name is missing or empty. Name 'Unnamed class' will be used instead",
                 "Definition of agent does not have a name. Agent is renamed 'Unnamed class'",
                 "platform.agents[2].identity is missing. Agent 'Anonymous' cannot be used to create mappings during "
                 "the import process. Therefore, mappings with this agent won't be loaded",
             }));

    Library* library = document->library();
    // The cast also checks the type: an imported agent must have an OrvClass and not just any
    // Class.
    auto* sensorClass = qobject_cast<OrvClass*>(library->getClassWithPackageAndName(QString(), "Sensor"));
    QVERIFY(sensorClass != nullptr);
    // The UUID is derived from the name of the class. Importing the same file twice therefore
    // gives the same class UUIDs.
    QCOMPARE(sensorClass->uuid(), TarnelUtils::generatePredictableUUID("Sensor"));
    QCOMPARE(sensorClass->description().contains("Reads the level"), true);
    QCOMPARE(ioNames(sensorClass->getInputs()), QStringList{"in"});
    QCOMPARE(ioNames(sensorClass->getAttributes()), (QStringList{"gain", "rate"}));
    QVERIFY(library->getClassWithPackageAndName(QString(), "Unnamed class") != nullptr);
    QVERIFY(library->getClassWithPackageAndName(QString(), "Anonymous") != nullptr);

    SystemView* view = document->currentSystemView();
    // Three and not four, as the entry without a definition does not make an agent.
    QCOMPARE(view->getAllClassInstances().size(), 3);
    for (const QString name : {"Sensor", "Unnamed class", "Anonymous"}) {
        SystemViewClassInstance* instance = agentNamed(view, name);
        QVERIFY2(instance != nullptr, qPrintable(name));
        QVERIFY(instance->isAgent());
        // The agents lie directly under the root of the view. The cast is there because QCOMPARE
        // wants both sides to be of the same type.
        QCOMPARE(instance->parentGroup(), static_cast<SystemViewBaseGroupInstance*>(view->rootInstance()));
    }
    // The agent refers to the very class object stored in the library and not to a copy with the
    // same name.
    QCOMPARE(agentNamed(view, "Sensor")->classObject(), sensorClass);
}

// Class and agent names have a column each because they are cleaned and numbered by separate rules
// and may end up different, as the first row shows.
void TestPlatformImport::agentClassNames_data()
{
    QTest::addColumn<QJsonArray>("agents");
    QTest::addColumn<QStringList>("classNames");
    QTest::addColumn<QStringList>("agentNames");
    QTest::addColumn<QStringList>("expected");

    // The colon is dropped from the class name, which leaves nothing, so the fallback name is
    // used. The agent may keep ":" as its name and no message is given for it.
    QTest::newRow("a name that cleans to nothing is a missing name")
        << QJsonArray{agent(":", "a")} << QStringList{"Unnamed class"} << QStringList{":"}
        << QStringList{"platform.agents[0].definition.name is missing or empty. Name 'Unnamed class' will be used "
                       "instead"};
    // A tab is removed from both names, giving "Level". The message for the class shows the tab as
    // the two characters \t, while the one for the agent contains the tab itself, so the two
    // expected strings are escaped differently.
    QTest::newRow("forbidden characters")
        << QJsonArray{agent("Le\tvel", "a")} << QStringList{"Level"} << QStringList{"Level"}
        << QStringList{"platform.agents[0].definition.name contains forbidden characters. Value 'Le\\tvel' is "
                       "replaced by 'Level'",
                       "An agent named 'Le\tvel' is already defined. Agent is renamed 'Level'"};
    // Two agents of one name do not share a class, because their definitions could differ. The
    // second gets the suffix _1 for its class and for itself, with a message for each.
    QTest::newRow("two agents of one name")
        << QJsonArray{agent("Pump", "a"), agent("Pump", "b")} << QStringList{"Pump", "Pump_1"}
        << QStringList{"Pump", "Pump_1"}
        << QStringList{"platform.agents[1].definition.name Name 'Pump' is already used by another class. Class is "
                       "renamed 'Pump_1'",
                       "An agent named 'Pump' is already defined. Agent is renamed 'Pump_1'"};
    // A number already at the end is counted up and not extended: the second "Pump_1" becomes
    // "Pump_2" and not "Pump_1_1".
    QTest::newRow("a numbered name already taken counts on")
        << QJsonArray{agent("Pump_1", "a"), agent("Pump_1", "b")} << QStringList{"Pump_1", "Pump_2"}
        << QStringList{"Pump_1", "Pump_2"}
        << QStringList{"platform.agents[1].definition.name Name 'Pump_1' is already used by another class. Class is "
                       "renamed 'Pump_2'",
                       "An agent named 'Pump_1' is already defined. Agent is renamed 'Pump_2'"};
}

void TestPlatformImport::agentClassNames()
{
    QFETCH(QJsonArray, agents);
    QFETCH(QStringList, classNames);
    QFETCH(QStringList, agentNames);
    QFETCH(QStringList, expected);

    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(platform({{"agents", agents}}), errors);
    QCOMPARE(messages(errors), expected);
    QSet<QString> uuids;
    for (const QString& name : classNames) {
        Class* classObject = document->library()->getClassWithPackageAndName(QString(), name);
        QVERIFY2(classObject != nullptr, qPrintable(name));
        // The UUID follows the final name, after cleaning and numbering. "Pump_1" has the UUID
        // generated from "Pump_1", not the one from "Pump".
        QCOMPARE(classObject->uuid(), TarnelUtils::generatePredictableUUID(name));
        uuids.insert(classObject->uuid());
    }
    // A set drops duplicates, so equal sizes mean that no two classes share a UUID.
    QCOMPARE(uuids.size(), classNames.size());
    // Rules out further classes, for example one left under the name a class had before it was
    // renamed.
    QCOMPARE(document->library()->classesAsReference().count(), classNames.size());
    for (const QString& name : agentNames)
        QVERIFY2(agentNamed(document->currentSystemView(), name) != nullptr, qPrintable(name));
}

// Calls the step that picks a class directly, with a library that already holds classes. An import
// through the handler starts from a new document, so this way both meetings can be set up: a
// built-in family and a name already in use.
void TestPlatformImport::agentClassAgainstTheLibrary()
{
    SystemDocument document;
    Library* library = document.library();
    // Prepares two classes: "Kafka" under the UUID reserved for the built-in family, and "Pump"
    // under the UUID that its name generates, as an earlier import would have left it.
    for (const auto& [uuid, name] : {std::pair{Families::KAFKA_CLASS_UUID, QStringLiteral("Kafka")},
                                     std::pair{TarnelUtils::generatePredictableUUID("Pump"), QStringLiteral("Pump")}}) {
        // Creating a class does not put it into the library. It has to be named and then added,
        // and only then can the look-ups below find it.
        Class* existing = library->createClass(QStringLiteral("orvalink_class"), uuid);
        existing->setname(name);
        library->addClass(existing);
    }
    // Carries what the reader has gathered from one call to the next. Here it shows which classes
    // the calls created.
    OrvPlatformReader::State state;
    QList<JsonDocumentError> errors;

    // A built-in family takes the library's class as it is.
    QCOMPARE(OrvPlatformReader::_getOrCreatePlatformAgentClass(state, library, {{"family", Families::KAFKA.toLower()}, {"name", "Bus"}},
                                                               errors, "a"),
             library->getClassWithUUID(Families::KAFKA_CLASS_UUID));
    // The built-in family was written in lower case and the agent was named "Bus", yet the
    // existing class was returned: the family decides, whatever its case, and the name is ignored.
    // Nothing was created and nothing was reported.
    QVERIFY(state.newClasses.isEmpty());
    QVERIFY(errors.isEmpty());

    // A name the root package has: the numbered class, under the seed of its own name.
    Class* pump = OrvPlatformReader::_getOrCreatePlatformAgentClass(
        state, library, {{"family", "not built in"}, {"name", "Pump"}}, errors, "a");
    QCOMPARE(pump->name(), QStringLiteral("Pump_1"));
    // If the UUID came from the requested name, the new class would share that of the "Pump"
    // already in the library.
    QCOMPARE(pump->uuid(), TarnelUtils::generatePredictableUUID("Pump_1"));
    QCOMPARE(state.newClasses, QList<Class*>{pump});
    QCOMPARE(messages(errors),
             QStringList{"a.definition.name Name 'Pump' is already used by another class. Class is renamed 'Pump_1'"});
    // The new class is held in state.newClasses and is not in the library yet, so a caller of this
    // function must not expect to find it there.
    QCOMPARE(library->getClassWithPackageAndName(QString(), "Pump_1"), nullptr);
    // The classes gathered in the state were not handed to a library, so nothing else would delete
    // them.
    qDeleteAll(state.newClasses);
}

// The records under "instances" tell where an agent was seen running. Each usable one gives an
// entry with host and command line; a faulty one gives messages but does not prevent the agent
// itself.
void TestPlatformImport::hostsFromInstanceRecords()
{
    QJsonObject seen = agent("Seen", "seen");
    // Four records: a complete one; one without address and command line; one with an empty
    // address and with numbers in place of strings; and one that is not an object. The second
    // gives two messages and the third gives three, so a record is checked to its end and not just
    // up to its first fault. The last is passed over in silence.
    seen.insert("instances", QJsonArray{
                                 QJsonObject{{"ipAddress", "10.0.0.7"},
                                             {"commandLine", "/opt/seen --port 5670"},
                                             {"hostname", "bench"},
                                             {"mac", "aa:bb:cc:dd:ee:ff"}},
                                 QJsonObject{{"hostname", "lost"}},
                                 QJsonObject{{"ipAddress", ""}, {"commandLine", 3}, {"mac", 4}},
                                 "not an object",
                             });
    QJsonObject never = agent("Never", "never");
    // An object where an array is expected. It is reported once for the agent, with its path in
    // the file, while faults in a single record are reported with the agent's name.
    never.insert("instances", QJsonObject());

    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(platform({{"agents", QJsonArray{seen, never}}}), errors);
    QCOMPARE(messages(errors), (QStringList{
                                   "Failed to create Seen instance. The key 'ipAddress' is missing",
                                   "Failed to create Seen instance. The key 'commandLine' is missing",
                                   "Failed to create Seen instance. 'ipAddress' value is empty",
                                   "Failed to create Seen instance. 'commandLine' value is not a string",
                                   "Failed to create Seen instance. 'mac' value is not a string",
                                   "platform.agents[1].instances must be an array",
                               }));

    SystemViewClassInstance* instance = agentNamed(document->currentSystemView(), "Seen");
    QVERIFY(instance != nullptr);
    const QList<EncounteredAgentsOnHost*> groups = instance->getAllEncounteredAgentsOnHost();
    // One group from four records, so the three faulty ones did not leave an empty host behind.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.first()->ipAddress(), QStringLiteral("10.0.0.7"));
    QCOMPARE(groups.first()->hostname(), QStringLiteral("bench"));
    QCOMPARE(groups.first()->macAddress(), QStringLiteral("aa:bb:cc:dd:ee:ff"));
    QCOMPARE(groups.first()->encounteredAgentsInfoAsReference().count(), 1);
    QCOMPARE(groups.first()->encounteredAgentsInfoAsReference().toList().first()->commandLine(),
             QStringLiteral("/opt/seen --port 5670"));
    // The agent "Never" exists in spite of its unusable records. Only its list of hosts is empty.
    QVERIFY(agentNamed(document->currentSystemView(), "Never")->getAllEncounteredAgentsOnHost().isEmpty());
}

// Five agents in one file: one without a view, whose geometry is the default the others are
// compared with, and four with a view that is complete, collapsed, of the wrong kind, or holding
// values of the wrong type.
void TestPlatformImport::agentGeometry()
{
    // The name is used as identity too. The view is a QJsonValue and not an object, so that a row
    // can pass a plain string in its place.
    const auto placed = [](const QString& name, const QJsonValue& view) {
        QJsonObject object = agent(name, name);
        object.insert("view", view);
        return object;
    };
    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(
        platform({{"agents",
                   QJsonArray{agent("Plain", "plain"),
                              placed("Open", QJsonObject{{"positionX", 120}, {"positionY", 340}, {"positionZ", 3},
                                                         {"width", 420}, {"height", 510}}),
                              placed("Closed", QJsonObject{{"positionX", 10}, {"width", 430}, {"height", 520},
                                                           {"isCollapsed", true}}),
                              placed("Odd", "not a view"),
                              placed("Typed", QJsonObject{{"positionX", "12"}, {"isCollapsed", "yes"}, {"height", 530}})}}}),
        errors);
    // Unlike most faults in a file, those in a view are not reported. The reader falls back to
    // default values without a message.
    QCOMPARE(messages(errors), QStringList());

    SystemView* view = document->currentSystemView();
    SystemViewClassInstance* plain = agentNamed(view, "Plain");
    SystemViewClassInstance* open = agentNamed(view, "Open");
    SystemViewClassInstance* closed = agentNamed(view, "Closed");
    SystemViewClassInstance* odd = agentNamed(view, "Odd");
    SystemViewClassInstance* typed = agentNamed(view, "Typed");
    QCOMPARE(open->position(), QPointF(120, 340));
    QCOMPARE(open->z(), 3.0);
    QCOMPARE(open->size(), QSizeF(420, 510));
    // Collapsed: the width is taken, the height stays the default one.
    QCOMPARE(closed->x(), 10.0);
    QCOMPARE(closed->width(), 430.0);
    // The file asks for 520, which must not be taken. The comparison with "Plain" avoids writing
    // the default height into the test.
    QCOMPARE(closed->height(), plain->height());
    QCOMPARE(odd->geometry(), plain->geometry());
    // Not a number reads as 0, not a boolean as false.
    QCOMPARE(typed->x(), 0.0);
    // The value "yes" for "isCollapsed" counts as false, so the agent is open and its height of
    // 530 is taken. Read as true, it would have left the default height.
    QCOMPARE(typed->height(), 530.0);
}

// Gives the legacy family, the definition and the data of a tool and the data expected after
// conversion. An empty object as result means that there is nothing to take over; the import then
// uses the default data of the plug-in, as a row of platformTools_data() shows.
void TestPlatformImport::convertToolParameters_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QJsonObject>("definition");
    QTest::addColumn<QJsonObject>("data");
    QTest::addColumn<QJsonObject>("expected");

    const QJsonObject oneStringOutput{{"outputs", QJsonArray{QJsonObject{{"name", "o"}, {"type", "STRING"}}}}};
    // Written out of order on purpose. The keys sort to a, b, c, so the entries are "first",
    // "second", 3. The keys themselves are lost and the number stays a number.
    const QJsonObject writerData{{"b", "second"}, {"a", "first"}, {"c", 3}};
    QTest::newRow("writer: values in key order")
        << Families::ORVPLATFORM_WRITER << oneStringOutput << writerData
        << QJsonObject{{"value_type", "STRING"}, {"entries", QJsonArray{"first", "second", 3}}};
    // The family is compared without regard to case for a writer. The task family is treated
    // differently, see toolFailures_data().
    QTest::newRow("writer family in upper case")
        << Families::ORVPLATFORM_WRITER.toUpper() << oneStringOutput << QJsonObject{{"k", 1}}
        << QJsonObject{{"value_type", "STRING"}, {"entries", QJsonArray{1}}};
    // A writer has one value type, taken from its single output. With two outputs the result is
    // empty, even though both are of the same type.
    QTest::newRow("writer with two outputs")
        << Families::ORVPLATFORM_WRITER
        << QJsonObject{{"outputs", QJsonArray{QJsonObject{{"type", "STRING"}}, QJsonObject{{"type", "STRING"}}}}}
        << writerData << QJsonObject();
    // Without the type there is no "value_type" to write, so the entries are not converted either.
    QTest::newRow("writer output without type")
        << Families::ORVPLATFORM_WRITER << QJsonObject{{"outputs", QJsonArray{QJsonObject{{"name", "o"}}}}}
        << writerData << QJsonObject();

    // Of the five outputs, the one with an empty name, the string and the one without a name are
    // skipped, which leaves "a" and "b". They replace the old value of "branches", while
    // "condition" is carried over unchanged.
    QTest::newRow("branch: named outputs only, next to the data")
        << Families::ORVPLATFORM_BRANCH
        << QJsonObject{{"outputs", QJsonArray{QJsonObject{{"name", "a"}}, QJsonObject{{"name", ""}}, "x",
                                              QJsonObject{{"type", "IMPULSION"}}, QJsonObject{{"name", "b"}}}}}
        << QJsonObject{{"condition", "x > 1"}, {"branches", "old"}}
        << QJsonObject{{"condition", "x > 1"}, {"branches", QJsonArray{"a", "b"}}};
    // Without any branch the result is empty as a whole, and the condition is lost with it.
    QTest::newRow("branch without outputs drops the data")
        << Families::ORVPLATFORM_BRANCH << QJsonObject{{"outputs", QJsonArray()}} << QJsonObject{{"condition", "x"}}
        << QJsonObject();

    // Keys such as "range 1" are gathered into the array, sorted by key, without their names.
    // "Range 3" with a capital and "range4" without the space do not match. "other" is not among
    // the keys carried over, and the old "ranges" is replaced by the gathered array. The name
    // comes from the definition and not from the data.
    QTest::newRow("motion: ranges in key order, listed keys only")
        << Families::ORVPLATFORM_MOTION << QJsonObject{{"name", "Arm"}}
        << QJsonObject{{"range 2", QJsonObject{{"to", 20}}},
                       {"range 1", QJsonObject{{"to", 10}}},
                       {"ranges", "old"},
                       {"Range 3", 30},
                       {"range4", 40},
                       {"command", "go"},
                       {"easing", "linear"},
                       {"other", 1}}
        << QJsonObject{{"name", "Arm"},
                       {"command", "go"},
                       {"easing", "linear"},
                       {"ranges", QJsonArray{QJsonObject{{"to", 10}}, QJsonObject{{"to", 20}}}}};
    // Unlike a writer or a branch, a motion tool does not give an empty result: "ranges" is there
    // even when no range was found.
    QTest::newRow("motion without anything still has its ranges")
        << Families::ORVPLATFORM_MOTION << QJsonObject() << QJsonObject() << QJsonObject{{"ranges", QJsonArray()}};

    // The same object is input and expected result for the two rows below: families without a
    // conversion of their own pass their data through, whatever the definition says.
    const QJsonObject anyData{{"task_name", "Cook"}, {"duration", 12}};
    QTest::newRow("task: data unchanged") << Families::ORVPLATFORM_TASK << QJsonObject() << anyData << anyData;
    QTest::newRow("observer: data unchanged") << Families::ORVPLATFORM_OBSERVER << oneStringOutput << anyData
                                              << anyData;
}

void TestPlatformImport::convertToolParameters()
{
    QFETCH(QString, family);
    QFETCH(QJsonObject, definition);
    QFETCH(QJsonObject, data);
    QFETCH(QJsonObject, expected);
    // The conversion works on plain JSON. It needs neither a document nor a plug-in, so faults in
    // it show up here apart from those of the import.
    QCOMPARE(OrvPlatformReader::_convertToolParameters(family, definition, data), expected);
}

void TestPlatformImport::platformTools_data()
{
    QTest::addColumn<QJsonObject>("content");
    QTest::addColumn<QStringList>("expected");
    // A function per row, as the rows look at quite different things in the document. A QCOMPARE
    // that fails inside it leaves only that function, but QTest still counts the row as failed.
    QTest::addColumn<PlatformCheck>("check");

    QTest::newRow("branch: its named outputs become branches")
        << QJsonObject{{"tools",
                        QJsonArray{QJsonObject{
                            {"definition",
                             QJsonObject{{"family", Families::ORVPLATFORM_BRANCH},
                                         {"outputs", QJsonArray{QJsonObject{{"name", "a"}}, QJsonObject(),
                                                                QJsonObject{{"name", "b"}}}}}},
                            {"data", QJsonObject{{"condition", "x"}}},
                            {"identity", "branch"},
                            {"view", QJsonObject{{"positionX", 40}, {"positionY", 50}, {"width", 999}, {"height", 999}}}}}}}
        << QStringList() << PlatformCheck([](SystemDocument* document) {
               const QList<SystemViewToolInstance*> branches = toolsOf(document->currentSystemView(), Families::BRANCH);
               QCOMPARE(branches.size(), 1);
               // The nameless output between "a" and "b" is skipped. The result has no
               // "defaultOf", so the converted data replaced the plug-in's default instead of
               // being merged into it.
               QCOMPARE(branches.first()->data(), (QJsonObject{{"condition", "x"}, {"branches", QJsonArray{"a", "b"}}}));
               // A branch takes its position, never its size.
               QCOMPARE(branches.first()->position(), QPointF(40, 50));
               // The default size depends on the item and is not written here. It is enough that
               // the 999 from the file was not taken, a value chosen to be no likely default.
               QVERIFY(branches.first()->width() != 999);
               QVERIFY(branches.first()->height() != 999);
           });

    QTest::newRow("motion: ranges in the order of their keys")
        << QJsonObject{{"tools", QJsonArray{QJsonObject{
                                     {"definition", QJsonObject{{"family", Families::ORVPLATFORM_MOTION}, {"name", "Arm"}}},
                                     {"data", QJsonObject{{"range 2", 20}, {"range 1", 10}, {"command", "go"}}},
                                     {"identity", "arm"},
                                     {"view", QJsonObject{{"width", 340}, {"height", 999}}}}}}}
        << QStringList() << PlatformCheck([](SystemDocument* document) {
               const QList<SystemViewToolInstance*> motions = toolsOf(document->currentSystemView(), Families::MOTION);
               QCOMPARE(motions.size(), 1);
               // The ranges are plain numbers here and are taken as they are, 10 before 20 by the
               // order of their keys.
               QCOMPARE(motions.first()->data(),
                        (QJsonObject{{"name", "Arm"}, {"command", "go"}, {"ranges", QJsonArray{10, 20}}}));
               // A motion tool takes its width from the file but not its height. A branch takes
               // neither and a writer takes both.
               QCOMPARE(motions.first()->width(), 340.0);
               QVERIFY(motions.first()->height() != 999);
           });

    // The number of entries counts and not what they hold, so plain numbers will do. The tool
    // already has "input", which stands for the first entry: three entries add two inputs,
    // "sync_input_1" and "sync_input_2". The second tool has a string for its inputs and is left
    // as it was made.
    QTest::newRow("synchro: one input more per input of its definition")
        << QJsonObject{{"tools",
                        QJsonArray{QJsonObject{{"definition", QJsonObject{{"family", Families::ORVPLATFORM_SYNCHRO},
                                                                          {"inputs", QJsonArray{1, 2, 3}}}},
                                               {"identity", "sync"}},
                                   QJsonObject{{"definition", QJsonObject{{"family", Families::ORVPLATFORM_SYNCHRO},
                                                                          {"inputs", "not an array"}}}}}}}
        << QStringList() << PlatformCheck([](SystemDocument* document) {
               const QList<SystemViewToolInstance*> synchros = toolsOf(document->currentSystemView(), Families::SYNCHRO);
               QCOMPARE(synchros.size(), 2);
               QCOMPARE(inputNames(synchros.at(0)), (QStringList{"input", "sync_input_1", "sync_input_2"}));
               QCOMPARE(inputNames(synchros.at(1)), QStringList{"input"});
           });

    // Two outputs make the conversion give an empty object. The tool is created all the same,
    // keeps the default data of its plug-in, and still takes its position and size from the view.
    QTest::newRow("writer with two outputs: the plug-in's default data")
        << QJsonObject{{"tools", QJsonArray{QJsonObject{
                                     {"definition",
                                      QJsonObject{{"family", Families::ORVPLATFORM_WRITER.toUpper()},
                                                  {"outputs", QJsonArray{QJsonObject{{"type", "STRING"}}, QJsonObject()}}}},
                                     {"data", QJsonObject{{"a", 1}}},
                                     {"view", QJsonObject{{"width", 310}, {"height", 320}}}}}}}
        << QStringList() << PlatformCheck([](SystemDocument* document) {
               const QList<SystemViewToolInstance*> writers = toolsOf(document->currentSystemView(), Families::WRITER);
               QCOMPARE(writers.size(), 1);
               QCOMPARE(writers.first()->data(), (QJsonObject{{"defaultOf", Families::WRITER}}));
               QCOMPARE(writers.first()->size(), QSizeF(310, 320));
           });

    // Three tasks of one name, with the durations -5, none and 1500. The missing one is read as 0,
    // which is accepted, while the negative one is refused and leaves the duration a new instance
    // has.
    QTest::newRow("task durations: a negative one keeps the default, none sets 0")
        << QJsonObject{{"tools", QJsonArray{task("Wash", "t1", {{"duration", -5}}), task("Wash", "t2"),
                                            task("Wash", "t3", {{"duration", 1500}})}}}
        << QStringList() << PlatformCheck([](SystemDocument* document) {
               Class* wash = document->library()->getClassWithPackageAndName(QString(), "Wash");
               QVERIFY(wash != nullptr);
               SystemView* view = document->currentSystemView();
               const QList<SystemViewClassInstance*> tasks = instancesOf(view, wash);
               QCOMPARE(tasks.size(), 3);
               // Read from a fresh temporary instance and not written as a number, so the test
               // holds if the default is changed.
               const int defaultDuration = SystemViewClassInstance(wash).simulationDuration();
               // If the default were 0, the first two tasks could not be told apart and the row
               // would prove nothing.
               QVERIFY(defaultDuration != 0);
               QCOMPARE(tasks.at(0)->simulationDuration(), defaultDuration);
               QCOMPARE(tasks.at(1)->simulationDuration(), 0);
               QCOMPARE(tasks.at(2)->simulationDuration(), 1500);
               QVERIFY(!tasks.at(0)->isAgent());
           });

    // The agent "Cook" takes the class name first, so the tasks named "Cook" get a class "Cook_1"
    // which they share. The task "Wash" has an empty identity and is created like the others; it
    // just cannot be the end of a link. The renaming of the task class gives no message.
    QTest::newRow("tasks of one name share a class, apart from an agent's class of that name")
        << QJsonObject{{"agents", QJsonArray{agent("Cook", "cook")}},
                       {"tools", QJsonArray{task("Cook", "t1"), task("Cook", "t2"), task("Wash", "")}},
                       {"mappings", QJsonArray{link("cook", "in", "t1", "any name"), link("t2", "whatever", "cook", "out"),
                                               link("t2", "", "cook", "out")}}}
        << QStringList{"platform.mappings[2].fromInput is empty or not defined"}
        << PlatformCheck([](SystemDocument* document) {
               Library* library = document->library();
               Class* cook = library->getClassWithPackageAndName(QString(), "Cook");
               Class* cookTask = library->getClassWithPackageAndName(QString(), "Cook_1");
               Class* wash = library->getClassWithPackageAndName(QString(), "Wash");
               QVERIFY(cook != nullptr && cookTask != nullptr && wash != nullptr);
               QCOMPARE(QSet<QString>({cook->uuid(), cookTask->uuid(), wash->uuid()}).size(), 3);
               // Three classes for four entries, since the two "Cook" tasks share one.
               QCOMPARE(library->classesAsReference().count(), 3);
               SystemView* view = document->currentSystemView();
               const QList<SystemViewClassInstance*> tasks = instancesOf(view, cookTask);
               QCOMPARE(tasks.size(), 2);
               QCOMPARE(instancesOf(view, wash).size(), 1);
               // Links reach the tasks' triggers whatever the names of the entry.
               SystemViewClassInstance* agentCook = view->getAgentByName("Cook");
               QCOMPARE(agentCook->classObject(), cook);
               QCOMPARE(view->links().size(), 2);
               // The first mapping: the output of t1 feeds the input "in" of the agent. A task has
               // one trigger input and one trigger output, so "any name" does not matter. An empty
               // name is refused even so, which is why the third mapping gives a message and only
               // two links exist.
               QVERIFY(view->linkExists(tasks.at(0), tasks.at(0)->getTriggerOutput(), agentCook,
                                        agentCook->getInput("in")));
               QVERIFY(view->linkExists(agentCook, agentCook->getOutput("out"), tasks.at(1),
                                        tasks.at(1)->getTriggerInput()));
           });

    // Ends in a letter so that its upper-case form is a different string but the same UUID. The
    // row below needs both properties.
    const QString splitterUuid = QStringLiteral("5b1e0000-0000-4000-8000-00000000000a");
    // The second splitter's identity is the same UUID in capitals, so it is taken and the splitter
    // gets another. The links still find it, since they look up the identity as written in the
    // file. The third splitter has an empty identity and is not made.
    QTest::newRow("a splitter whose identity is taken gets a new UUID and keeps its identity")
        << QJsonObject{{"agents", QJsonArray{agent("Src", "src"), agent("Other", "other")}},
                       {"splitters", QJsonArray{QJsonObject{{"identity", splitterUuid}},
                                                QJsonObject{{"identity", splitterUuid.toUpper()},
                                                            {"view", QJsonObject{{"positionX", 7}, {"positionY", 8}}}},
                                                QJsonObject{{"identity", ""}}}},
                       {"mappings", QJsonArray{link(splitterUuid.toUpper(), "input", "src", "out")}},
                       {"splits", QJsonArray{link("other", "in", splitterUuid.toUpper(), "output")}}}
        << QStringList() << PlatformCheck([splitterUuid](SystemDocument* document) {
               SystemView* view = document->currentSystemView();
               const QList<SystemViewToolInstance*> splitters = toolsOf(view, Families::SPLITTER);
               QCOMPARE(splitters.size(), 2);
               QCOMPARE(splitters.at(0)->uuid(), splitterUuid);
               SystemViewToolInstance* second = splitters.at(1);
               QVERIFY(second->uuid() != splitterUuid);
               QCOMPARE(second->position(), QPointF(7, 8));
               SystemViewClassInstance* src = view->getAgentByName("Src");
               SystemViewClassInstance* other = view->getAgentByName("Other");
               // Both links must end at the second splitter, the one with the new UUID. Looking
               // the upper-case identity up as a UUID would have led to the first.
               QVERIFY(view->linkExists(src, src->getOutput("out"), second, second->getInput("input")));
               QVERIFY(view->linkExists(second, second->getOutput("output"), other, other->getInput("in")));
               QCOMPARE(view->links().size(), 2);
           });

    QJsonObject anonymous = agent("Anonymous", "");
    anonymous.remove("identity");
    // The mapping names the agent by its name, which is not an identity. Names are not tried as a
    // substitute, so the link is reported as not found while the agent itself is in the view.
    QTest::newRow("a mapping naming an agent without identity")
        << QJsonObject{{"agents", QJsonArray{agent("Named", "named"), anonymous}},
                       {"mappings", QJsonArray{link("named", "in", "Anonymous", "out")}}}
        << QStringList{"platform.agents[1].identity is missing. Agent 'Anonymous' cannot be used to create mappings "
                       "during the import process. Therefore, mappings with this agent won't be loaded",
                       "platform.mappings[0].toAgent Instance 'Anonymous' not found"}
        << PlatformCheck([](SystemDocument* document) {
               QVERIFY(document->currentSystemView()->getAgentByName("Anonymous") != nullptr);
               QVERIFY(document->currentSystemView()->links().isEmpty());
           });
}

void TestPlatformImport::platformTools()
{
    QFETCH(QJsonObject, content);
    QFETCH(QStringList, expected);
    QFETCH(PlatformCheck, check);
    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(platform(content), errors);
    // Comes before the row's check, so when the import reported something unexpected the messages
    // are shown first and the check is not run.
    QCOMPARE(messages(errors), expected);
    check(document.get());
}

// Each row is a single tool entry. Apart from the synchro row, none may leave an instance, and the
// last two rows show tasks that are dropped without any message.
void TestPlatformImport::toolFailures_data()
{
    QTest::addColumn<QJsonObject>("tool");
    QTest::addColumn<QStringList>("expected");

    const auto ofFamily = [](const QJsonValue& family) {
        return QJsonObject{{"definition", QJsonObject{{"family", family}}}, {"identity", "t"}};
    };
    // The family is a known one, but initTestCase() has made sure that its plug-in is not loaded.
    // The message names the family as written in the file.
    QTest::newRow("plug-in not loaded")
        << ofFamily(Families::ORVPLATFORM_OBSERVER)
        << QStringList{"platform.tools[0] Failed to create tool " + Families::ORVPLATFORM_OBSERVER};
    // The splitter plug-in is loaded, so a missing plug-in is not the cause here. Splitters are
    // read from the "splitters" array and are refused among the tools.
    QTest::newRow("splitter family in tools")
        << ofFamily(Families::ORVPLATFORM_SPLITTER)
        << QStringList{"platform.tools[0] Failed to create tool " + Families::ORVPLATFORM_SPLITTER};
    QTest::newRow("unknown family, as written")
        << ofFamily("My.Family") << QStringList{"platform.tools[0] Failed to create tool My.Family"};
    // The task family is compared with regard to case. In capitals it is looked up like any other
    // tool, without success.
    QTest::newRow("task family in upper case is no task")
        << ofFamily(Families::ORVPLATFORM_TASK.toUpper())
        << QStringList{"platform.tools[0] Failed to create tool " + Families::ORVPLATFORM_TASK.toUpper()};
    // The family is read as an empty string, and the expected message therefore ends in a space.
    // Only an entry without any definition is called "unknown".
    QTest::newRow("definition without family")
        << QJsonObject{{"definition", QJsonObject{{"name", "x"}}}}
        << QStringList{"platform.tools[0] Failed to create tool "};
    QTest::newRow("family that is not a string")
        << ofFamily(12) << QStringList{"platform.tools[0] Failed to create tool "};
    QTest::newRow("no definition")
        << QJsonObject{{"identity", "t"}} << QStringList{"platform.tools[0] Failed to create tool unknown"};
    // The plug-in found is PlatformVideoGroupPlugin. It makes group instances, so the import must
    // give up on the tool and must not leave the group in the view.
    QTest::newRow("a group tool is the wrong kind")
        << ofFamily(Families::ORVPLATFORM_VIDEO)
        << QStringList{"platform.tools[0] Failed to create tool " + Families::ORVPLATFORM_VIDEO};
    QTest::newRow("synchro whose inputs are no array keeps its own")
        << QJsonObject{{"definition", QJsonObject{{"family", Families::ORVPLATFORM_SYNCHRO}, {"inputs", "x"}}}}
        << QStringList();
    QTest::newRow("task without a name")
        << task("", "t") << QStringList();
    // The colons and the tab are removed from the class name, which leaves an empty one. The task
    // is then dropped like one without a name, whereas an agent in that case gets the fallback
    // name.
    QTest::newRow("task whose name cleans to nothing")
        << task("::\t", "t") << QStringList();
}

void TestPlatformImport::toolFailures()
{
    QFETCH(QJsonObject, tool);
    QFETCH(QStringList, expected);
    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(platform({{"tools", QJsonArray{tool}}}), errors);
    QCOMPARE(messages(errors), expected);
    SystemView* view = document->currentSystemView();
    // Only a synchro tool of its own plug-in is made.
    QCOMPARE(view->rootInstance()->instancesAsReference().count(),
             tool.value("definition").toObject().value("family") == Families::ORVPLATFORM_SYNCHRO ? 1 : 0);
    // Matters for the two task rows above all: a task that is dropped must not leave its class in
    // the library.
    QCOMPARE(document->library()->classesAsReference().count(), 0);
}

// Sends good and faulty links through one import, which also shows that a faulty link does not
// stop those after it. Three of the ten entries become links.
void TestPlatformImport::mappingsAndSplits()
{
    const QString splitterUuid = QStringLiteral("5b1e0000-0000-4000-8000-00000000000a");
    QList<JsonDocumentError> errors;
    const std::unique_ptr<SystemDocument> document = import(
        platform({{"agents", QJsonArray{agent("Src", "src"), agent("Dst", "dst"), agent("Other", "other")}},
                  {"splitters", QJsonArray{QJsonObject{{"identity", splitterUuid}}}},
                  {"mappings", QJsonArray{link("dst", "in", "src", "out"), link(splitterUuid, "input", "src", "out"),
                                          link("dst", "in", "src", "out"), link("dst", "nope", "src", "out"),
                                          link("dst", "in", "src", "nope"), link("ghost", "in", "src", "out"),
                                          link("dst", "in", "", "out"), QJsonObject{{"toAgent", "src"}}}},
                  {"splits", QJsonArray{link("other", "in", splitterUuid, "output"), link("other", "in", "src", "out")}}}),
        errors);
    // Entry 2 repeats entry 0 and cannot be created a second time. Of entry 7, which lacks several
    // keys, just the first is reported. The last message is about an entry in "splits" that joins
    // two agents: a splitter is needed there, whereas "mappings" also accepts a link with a
    // splitter, as entry 1 shows.
    QCOMPARE(messages(errors),
             (QStringList{
                 "platform.mappings[2]: can not create mapping from (dst, in) to (src, out)",
                 "platform.mappings[3].fromInput Instance 'dst' does not have an input named 'nope'",
                 "platform.mappings[4].toOutput Instance 'src' does not have an output named 'nope'",
                 "platform.mappings[5].fromAgent Instance 'ghost' not found",
                 "platform.mappings[6].toAgent is empty or not defined",
                 "platform.mappings[7].fromAgent is empty or not defined",
                 "platform.splits[1]: can not create split from (other, in) to (src, out)",
             }));

    // A mapping joins two agents; a link with a splitter at one end is a split, from either array.
    SystemView* view = document->currentSystemView();
    // The identity of the splitter was a free UUID, so it became the UUID of the instance and can
    // be used for the look-up.
    SystemViewToolInstance* splitter = qobject_cast<SystemViewToolInstance*>(view->getInstanceByUuid(splitterUuid));
    QVERIFY(splitter != nullptr);
    SystemViewClassInstance* src = view->getAgentByName("Src");
    SystemViewClassInstance* dst = view->getAgentByName("Dst");
    SystemViewClassInstance* other = view->getAgentByName("Other");
    // The arguments run from the output to the input, the reverse of the entry in the file, where
    // "dst" and "in" come first.
    SystemViewLink* mapping = view->getLink(src, src->getOutput("out"), dst, dst->getInput("in"));
    QVERIFY(mapping != nullptr);
    QCOMPARE(mapping->type(), SystemViewLinkType::MAPPING);
    SystemViewLink* feed = view->getLink(src, src->getOutput("out"), splitter, splitter->getInput("input"));
    QVERIFY(feed != nullptr);
    // The entry stood in "mappings", so the type follows from the splitter at one end and not from
    // the array it was read from.
    QCOMPARE(feed->type(), SystemViewLinkType::SPLIT);
    SystemViewLink* split = view->getLink(splitter, splitter->getOutput("output"), other, other->getInput("in"));
    QVERIFY(split != nullptr);
    QCOMPARE(split->type(), SystemViewLinkType::SPLIT);
    // The mapping, the feed and the split, and nothing from the seven refused entries.
    QCOMPARE(view->links().size(), 3);
}

// Provides main() with an application object and runs the slots of the class. The include of the
// moc output below is needed because classes with Q_OBJECT are declared in a source file and not
// in a header.
QTEST_MAIN(TestPlatformImport)
#include "tst_platformimport.moc"
