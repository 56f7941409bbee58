// Importing a saved system into the open one: the repair of the system's JSON
// against the document's library and current view, the import into a new
// container group (library merge, first view, layout, links), and its undo
// and redo on the process-wide stack.

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>
#include <QtPlugin>

#include <functional>
#include <memory>

#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/detailedtype.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbasegroupinstance.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewgrouptoolinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/undoredo/systemdocument/systemview/importsystemcommands.h>
#include <TarnelFramework/undoredo/undoredo.h>

#include "persistencetestlibrary.h"
#include "systemfilegenerator.h"

using PersistenceTest::messages;

namespace {

// The open document's library: the detailed type Cfg, the package Plant and the agent class Plant::Pump.
const QString CFG = QStringLiteral("d0000000-0000-4000-8000-000000000001");
// The open library's UUIDs end in 01, the imported system's in aa to ad, so the UUID in a failed
// comparison tells which side it came from.
const QString PLANT = QStringLiteral("e0000000-0000-4000-8000-000000000001");
const QString PUMP = QStringLiteral("c0000000-0000-4000-8000-000000000001");

// UUIDs of the imported system.
const QString CFG_THERE = QStringLiteral("d0000000-0000-4000-8000-0000000000aa");
// A type whose name the open library lacks. The UUIDs ending in aa belong to elements that the
// library also has by name, while this one and Valve's stand for elements new to it.
const QString FRESH_TYPE = QStringLiteral("d0000000-0000-4000-8000-0000000000ab");
const QString PLANT_THERE = QStringLiteral("e0000000-0000-4000-8000-0000000000aa");
const QString PUMP_THERE = QStringLiteral("c0000000-0000-4000-8000-0000000000aa");
const QString VALVE = QStringLiteral("c0000000-0000-4000-8000-0000000000ab");
// Goes with names that clean to "Valve", such as "Val\tve" or "Val:ve", so the twin is the same
// class under a second UUID.
const QString VALVE_TWIN = QStringLiteral("c0000000-0000-4000-8000-0000000000ac");

// Builds a class entry with the inputs "in" and "level" and the outputs "out" and "flow", all
// INTEGER. A detailed type goes on "in" alone, so in the tests inputs[0] may have one and
// inputs[1] shows what happens to an IO without one.
QJsonObject s_importsystemtest_class(const QString& uuid, const QString& name, const QString& package,
                                     const QString& detailedType = QString())
{
    QJsonObject input{{"name", "in"}, {"type", "INTEGER"}};
    // The key is left out when no type is given, since an empty string would still be a value
    // under "detailed_type" for the repair to handle.
    if (!detailedType.isEmpty())
        input.insert("detailed_type", detailedType);
    const auto io = [](const char* name) { return QJsonObject{{"name", name}, {"type", "INTEGER"}}; };
    return {{"uuid", uuid},
            {"plugin", "orvalink_class"},
            {"className", name},
            {"package", package},
            {"definition", QJsonObject{{"inputs", QJsonArray{input, io("level")}},
                                       {"outputs", QJsonArray{io("out"), io("flow")}}}}};
}

// A package is an entry of the "classes" array too, told apart by isPackage and without a
// definition. It therefore takes part in the same UUID matching as the classes and shifts their
// indexes.
QJsonObject s_importsystemtest_package(const QString& uuid, const QString& name, const QString& package = QString())
{
    return {{"uuid", uuid}, {"plugin", "orvalink_class"}, {"className", name}, {"package", package}, {"isPackage", true}};
}

// The instance names its class by UUID, which the repair has to translate when the class gets
// another one. No size is given, so the layout test measures the instances after the import.
QJsonObject s_importsystemtest_instance(const QString& uuid, const QString& classUuid, const QString& name, double x,
                                        double y, bool agent = false)
{
    QJsonObject json{{"uuid", uuid}, {"class", classUuid}, {"name", name}, {"x", x}, {"y", y}};
    // The presence of the key makes the instance an agent; the object under it may be empty.
    if (agent)
        json.insert("agent", QJsonObject());
    return json;
}

// The package is given as a path, so a nested one reads "Specs::Sub".
QJsonObject s_importsystemtest_requirement(const QString& uuid, const QString& name, const QString& package,
                                           bool isPackage)
{
    return {{"uuid", uuid}, {"plugin", "orvalink_requirement"}, {"name", name}, {"package", package},
            {"isPackage", isPackage}};
}

/// The system file of the open document.
QJsonObject s_importsystemtest_base()
{
    // The view has no children, so each test starts from an empty root, and whatever it finds
    // there later comes from the test itself. Plant stands before Pump, the class that names it as
    // its package.
    return {{"library",
             QJsonObject{{"detailedTypes", QJsonArray{QJsonObject{{"uuid", CFG}, {"name", "Cfg"}}}},
                         {"classes", QJsonArray{s_importsystemtest_package(PLANT, "Plant"),
                                                s_importsystemtest_class(PUMP, "Pump", "Plant")}}}},
            {"systemViews", QJsonArray{QJsonObject{{"name", "Main"}}}}};
}

} // namespace

// Runs each import against a freshly loaded document. The handler, the undo stack and the plug-in
// manager are process-wide singletons, so init() and cleanup() have to reset the first two around
// every test, while the plug-ins stay loaded for the whole run.
class TestImportSystem : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests and cleanupTestCase() once after them, and wraps
    // init() and cleanup() around each test and each data row. If this one fails, no test runs.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void repairMatchesTheLibrary();
    void repairGivesFreeUuids();
    void repairOfMalformedSections();
    void notAnObjectLeavesNothing();
    void onlyTheFirstViewIsImported();
    void firstViewWithoutChildren();
    // Supplies the rows for the test of the same name without the suffix; Qt Test pairs the two by
    // name.
    void layoutInsideTheGroup_data();
    void layoutInsideTheGroup();
    void withoutLibraryTheRepairStillApplies();
    void undoRemovesCreatedElementsAndRedoKeepsTheGroup();
    void renamedAgentKeepsItsLinks();
    void agentNamesStayUniqueAcrossGroups();
    void redoKeepsTheUuidsOfItsFirstRun();
    void largeSystemImportedTwiceKeepsEveryAgentAndMapping();
    void linksStayInsideTheImport();
    void directImportAndVisibility();
    void parentGroupFilter();

private:
    static UndoRedo& stack() { return UndoRedo::instance(); }
    static SystemDocumentHandler& handler() { return SystemDocumentHandler::instance(); }
    // The current document's library as it would be saved. Comparing it before and after a step
    // shows whether anything at all was added, changed or left behind, without listing the
    // elements.
    static QJsonObject libraryJson() { return handler().toJsonDocument().object().value("library").toObject(); }

    /// Imports @p json undoably into the root of the current view at (100, 100).
    bool import(const QJsonValue& json, const QString& name = QString(), bool importLibrary = true)
    {
        // An array is kept as an array document, so that a root of the wrong kind reaches the
        // handler's own check. Turning it into an object here would make it an empty system
        // instead.
        const QJsonDocument document = json.isArray() ? QJsonDocument(json.toArray()) : QJsonDocument(json.toObject());
        // The list belongs to the latest call alone, so after two imports in a row it speaks only
        // for the second.
        _errors.clear();
        // A null parent means the view's root. Of the two flags after importLibrary, the first
        // puts the import on the undo stack and the second, off here, asks the canvas to bring the
        // new group into view.
        return handler().createInstanceWithContentOfSystemJson(document, false, name, nullptr, QPointF(100, 100),
                                                               importLibrary, true, false, &_errors);
    }
    /// The names of the view's agents, in the view's order.
    QStringList agentNames() const
    {
        // Agents inside groups are listed too, because the names have to be unique over the whole
        // view and not just within one group.
        QStringList names;
        for (SystemViewClassInstance* instance : _view->getAllClassInstances()) {
            if (instance->isAgent())
                names.append(instance->name());
        }
        return names;
    }
    /// The instances at the view's first level, the groups made by imports among them.
    QList<SystemViewGroupToolInstance*> importedGroups() const
    {
        // Groups nested deeper are not found, and first-level instances of other kinds are passed
        // over by the cast. Creation order puts the first import at index 0 and the second at
        // index 1.
        QList<SystemViewGroupToolInstance*> groups;
        for (SystemViewBaseInstance* instance : _view->rootInstance()->instancesByCreationOrder()) {
            if (auto* group = qobject_cast<SystemViewGroupToolInstance*>(instance))
                groups.append(group);
        }
        return groups;
    }

    // The loaded document's current view, borrowed from it: valid from init() until cleanup()
    // clears the document.
    SystemView* _view = nullptr;
    // What the last call of import() reported. An import can succeed and still leave messages
    // here, so the tests check the return value and the list separately.
    QList<JsonDocumentError> _errors;
};

void TestImportSystem::initTestCase()
{
    // The application's names and the test mode determine the directories QStandardPaths returns.
    // They are set before the plug-ins load, so that nothing looked up from then on lies in a
    // user's real settings or data.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_importsystem"));
    QStandardPaths::setTestModeEnabled(true);
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // Each import is wrapped in a container, and the layout and link tests also need the splitter.
    // Checking both here stops the run at once instead of failing test after test for the same
    // reason.
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER));
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::SPLITTER));
}

void TestImportSystem::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TestImportSystem::init()
{
    // Steps of an earlier document must not remain when another one takes its place, and several
    // tests count the stack or read its command at index 0.
    stack().clear();
    QList<JsonDocumentError> errors;
    SystemDocument* document =
        handler().loadDocumentFromSystemJson(QJsonDocument(s_importsystemtest_base()), errors, QString());
    QVERIFY(document != nullptr);
    // An error in the base document would mix with what the tests expect of the import, so loading
    // has to be silent.
    QCOMPARE(messages(errors), QStringList());
    handler().setdocument(document);
    _view = document->currentSystemView();
    QVERIFY(_view != nullptr);
    // Tests expect a count of 1 after one import and 0 after its undo, which holds only if
    // counting starts after the loading.
    handler().resetChangesCount();
}

void TestImportSystem::cleanup()
{
    // The stack goes first: its import commands were built with a pointer to this document's view,
    // which the next call takes away.
    stack().clear();
    handler().clearCurrentDocument();
    _view = nullptr;
}

// The repair matches types and classes by name and package against the library and takes over the
// library's UUIDs, then rewrites the references to them. Cfg, Plant and Pump have a partner in the
// library; Fresh and Valve have none and keep what they came with.
void TestImportSystem::repairMatchesTheLibrary()
{
    // The snippet and the extension carry UUIDs of the library itself, to show that the repair
    // leaves a "uuid" alone wherever it is not one of a type, class or instance.
    const QJsonArray unchangedSnippets{QJsonObject{{"uuid", PUMP}, {"name", "kept"}}};
    const QJsonObject extensions{{"timeline", QJsonObject{{"uuid", CFG}}}};
    // Some references are written in upper case while the entries they point to are in lower case,
    // so a plain string comparison would miss them.
    const QJsonObject input{
        {"library",
         QJsonObject{{"detailedTypes", QJsonArray{QJsonObject{{"uuid", CFG_THERE}, {"name", "Cfg"}},
                                                  QJsonObject{{"uuid", FRESH_TYPE}, {"name", "Fresh"}}}},
                     {"classes",
                      QJsonArray{s_importsystemtest_package(PLANT_THERE, "Plant"),
                                 s_importsystemtest_class(PUMP_THERE, "Pump", "Plant", CFG_THERE.toUpper()),
                                 s_importsystemtest_class(VALVE, "Valve", "Plant", CFG_THERE.toUpper()),
                                 s_importsystemtest_class(VALVE_TWIN, "Val\tve", "Plant", CFG_THERE)}},
                     {"snippets", unchangedSnippets}}},
        {"extensions", extensions},
        {"systemViews",
         QJsonArray{QJsonObject{{"name", "There"},
                                {"children", QJsonArray{s_importsystemtest_instance("i1", PUMP_THERE, "p", 0, 0),
                                                        s_importsystemtest_instance("i2", VALVE_TWIN.toUpper(), "v",
                                                                                    0, 0)}}}}}};

    QList<JsonDocumentError> errors;
    const QJsonObject fixed =
        SystemDocumentHelpers::fixSystemDocumentJson(handler().document(), _view, input, false, &errors).json;
    QCOMPARE(messages(errors), QStringList());

    const QJsonObject library = fixed.value("library").toObject();
    const QJsonArray types = library.value("detailedTypes").toArray();
    // Cfg came as CFG_THERE and is found by its name, so the entry now bears the library's UUID.
    QCOMPARE(types.at(0).toObject().value("uuid").toString(), CFG);
    // Neither the name nor the UUID is in use, so nothing about the entry may change.
    QCOMPARE(types.at(1).toObject(), input["library"]["detailedTypes"][1].toObject());

    const QJsonArray classes = library.value("classes").toArray();
    // Matched and duplicate classes stay in the array. The repair only renames UUIDs; leaving out
    // what exists already is the business of the merge that follows.
    QCOMPARE(classes.size(), 4);
    QCOMPARE(classes.at(0).toObject().value("uuid").toString(), PLANT);
    // A class the library has: its UUID, its definition as it came.
    QJsonObject pump = input["library"]["classes"][1].toObject();
    // Everything but the UUID is as in the input, so the detailed type of "in" still reads
    // CFG_THERE in upper case and not CFG.
    pump.insert("uuid", PUMP);
    QCOMPARE(classes.at(1).toObject(), pump);
    // A new class: its detailed types follow the library's, whatever the case they were named in.
    const QJsonObject valve = classes.at(2).toObject();
    QCOMPARE(valve.value("uuid").toString(), VALVE);
    QCOMPARE(valve["definition"]["inputs"][0]["detailed_type"].toString(), CFG);
    // The "level" input had no detailed type, and the rewriting must not give it an empty one.
    QVERIFY(!valve["definition"]["inputs"][1].toObject().contains("detailed_type"));
    // The same class again (its name cleans to the same): the first one's UUID, nothing else touched.
    QJsonObject twin = input["library"]["classes"][3].toObject();
    // The name keeps its tab and the input still names CFG_THERE. Cleaning serves the comparison
    // of names and does not change what is stored.
    twin.insert("uuid", VALVE);
    QCOMPARE(classes.at(3).toObject(), twin);

    // Instances name the classes' new UUIDs; other sections pass as they were.
    const QJsonArray children = fixed["systemViews"][0]["children"].toArray();
    QCOMPARE(children.at(0).toObject().value("class").toString(), PUMP);
    // Two steps lead here: the upper-case reference finds the twin's entry, and the twin has been
    // given the UUID of the first Valve.
    QCOMPARE(children.at(1).toObject().value("class").toString(), VALVE);
    QCOMPARE(library.value("snippets").toArray(), unchangedSnippets);
    QCOMPARE(fixed.value("extensions").toObject(), extensions);

    // Without an error list: the same result.
    QCOMPARE(SystemDocumentHelpers::fixSystemDocumentJson(handler().document(), _view, input, false, nullptr).json,
             fixed);
    // The document was only read.
    QCOMPARE(handler().document()->library()->getDetailedTypeWithFullName("Fresh"), nullptr);
    QCOMPARE(handler().document()->library()->getClassWithUUID(VALVE), nullptr);
}

// The opposite of matching by name: the UUIDs collide while the names differ. An element must not
// take over a UUID that stands for something else, so it gets a new one and its references follow.
void TestImportSystem::repairGivesFreeUuids()
{
    // A new type and a new class carry UUIDs the library holds; two new classes share one UUID.
    const QString shared = QStringLiteral("c0000000-0000-4000-8000-0000000000ad");
    // None of these names is in the library, so no entry can be matched, and each clash of UUIDs
    // has to be settled by giving out a new one.
    const QJsonObject input{
        {"library",
         QJsonObject{{"detailedTypes", QJsonArray{QJsonObject{{"uuid", CFG}, {"name", "Other"}},
                                                  QJsonObject{{"uuid", FRESH_TYPE}, {"name", "Fresh"}},
                                                  QJsonObject{{"uuid", FRESH_TYPE}, {"name", "Fresher"}}}},
                     {"classes", QJsonArray{s_importsystemtest_class(PUMP, "Gauge", "", CFG),
                                            s_importsystemtest_package(PLANT, "Tools"),
                                            s_importsystemtest_class(shared, "A", ""),
                                            s_importsystemtest_class(shared, "B", "")}}}},
        {"systemViews",
         QJsonArray{QJsonObject{{"children", QJsonArray{s_importsystemtest_instance("i1", PUMP, "g", 0, 0),
                                                        s_importsystemtest_instance("i2", shared, "b", 0, 0)}}}}}};
    QList<JsonDocumentError> errors;
    const QJsonObject fixed =
        SystemDocumentHelpers::fixSystemDocumentJson(handler().document(), _view, input, false, &errors).json;
    QCOMPARE(messages(errors), QStringList());

    const QJsonArray types = fixed["library"]["detailedTypes"].toArray();
    const QString otherType = types.at(0)["uuid"].toString();
    // CFG already stands for the library's Cfg, so "Other" cannot keep it.
    QVERIFY(otherType != CFG && !otherType.isEmpty());
    // Among new elements the first in the file keeps the UUID they share; the later one has to
    // give way.
    QCOMPARE(types.at(1)["uuid"].toString(), FRESH_TYPE);
    QVERIFY(types.at(2)["uuid"].toString() != FRESH_TYPE);

    const QJsonArray classes = fixed["library"]["classes"].toArray();
    const QString gauge = classes.at(0)["uuid"].toString();
    const QString tools = classes.at(1)["uuid"].toString();
    // Gauge and Tools clash with Pump and Plant. The two replacements must differ from each other
    // as well as from the library's.
    QVERIFY(gauge != PUMP && tools != PLANT && gauge != tools);
    // QUuid yields a null UUID for text it cannot parse, so this shows that the replacement is
    // well formed and not just a different string.
    QCOMPARE(QUuid::fromString(gauge).isNull(), false);
    // The definition follows the new UUID of the type that took the library's.
    QCOMPARE(classes.at(0)["definition"]["inputs"][0]["detailed_type"].toString(), otherType);
    QCOMPARE(classes.at(2)["uuid"].toString(), shared);
    const QString b = classes.at(3)["uuid"].toString();
    // B's new UUID must also be free among those handed out earlier in the same repair.
    QVERIFY(b != shared && b != gauge && b != tools);
    // The instances name the imported classes, not the library's Pump; the shared UUID went to the later class.
    const QJsonArray children = fixed["systemViews"][0]["children"].toArray();
    QCOMPARE(children.at(0)["class"].toString(), gauge);
    QCOMPARE(children.at(1)["class"].toString(), b);
}

// Three groups of cases: a section of the wrong kind is reported and left as it is, a bad element
// inside a good section is reported and dropped, and names that clean to nothing are kept from
// matching.
void TestImportSystem::repairOfMalformedSections()
{
    struct Case
    {
        // Serves as the expected output too: in these cases the repair has to return its input
        // unchanged.
        QJsonObject input;
        QStringList expected;
    };
    const QJsonObject classesAsObject{{"library", QJsonObject{{"classes", QJsonObject{{"uuid", PUMP}}}}}};
    // The repair does not look into these sections, so even a text under "requirements" passes
    // without a message.
    const QJsonObject other{{"scripts", QJsonArray{1, 2}}, {"requirements", "x"}};
    // Messages follow the order in which the sections are repaired, the library before the views,
    // and the second case relies on it. The last case is an empty object: absent sections are no
    // error.
    const QList<Case> cases{
        {classesAsObject, {"library.classes must be an array"}},
        {{{"library", "text"}, {"systemViews", QJsonObject()}},
         {"library must be an object", "systemViews must be an array"}},
        {{{"library", QJsonObject{{"detailedTypes", 3}}}}, {"library.detailedTypes must be an array"}},
        {other, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QList<JsonDocumentError> errors;
        const SystemDocumentJsonFixResult result =
            SystemDocumentHelpers::fixSystemDocumentJson(handler().document(), _view, c.input, false, &errors);
        QCOMPARE(messages(errors), c.expected);
        // The faulty section is still in place. A caller that needs to know about it has to read
        // the errors, as the JSON does not show it.
        QCOMPARE(result.json, c.input);
    }

    // Elements that are not objects are dropped, each with its path; an IO without anything left is dropped too.
    QJsonObject withBadElements{
        {"library", QJsonObject{{"detailedTypes", QJsonArray{QJsonObject{{"uuid", CFG_THERE}, {"name", "Cfg"}}, 7}},
                                {"classes", QJsonArray{"x", s_importsystemtest_class(VALVE, "Valve", "")}}}},
        {"systemViews", QJsonArray{QJsonObject(), "v"}}};
    QJsonObject valve = s_importsystemtest_class(VALVE, "Valve", "");
    // Four faults in one definition: an IO whose type is a number, an IO that is an empty object,
    // an IO that is no object, and outputs that are no array.
    valve.insert("definition", QJsonObject{{"inputs", QJsonArray{QJsonObject{{"detailed_type", 5}}, QJsonObject(), 1}},
                                           {"outputs", "none"}});
    // QJsonObject hands out copies, so the changed class has to be put into the library and the
    // library back into the system.
    QJsonObject library = withBadElements["library"].toObject();
    library.insert("classes", QJsonArray{"x", valve});
    withBadElements.insert("library", library);
    QList<JsonDocumentError> errors;
    const QJsonObject fixed =
        SystemDocumentHelpers::fixSystemDocumentJson(handler().document(), _view, withBadElements, false, &errors).json;
    // The paths use positions in the input. The class is still called classes[1] although
    // classes[0] was dropped before it, so a message can be looked up in the file as it was saved.
    QCOMPARE(messages(errors),
             (QStringList{"library.detailedTypes[1] must be an object", "library.classes[0] must be an object",
                          "library.classes[1].definition.inputs[0].detailed_type must be a string",
                          "library.classes[1].definition.inputs[2] must be an object",
                          "library.classes[1].definition.outputs must be an array",
                          "systemViews[0] must not be an empty object", "systemViews[1] must be an object"}));
    QCOMPARE(fixed["library"]["detailedTypes"].toArray().size(), 1);
    QCOMPARE(fixed["library"]["classes"].toArray().size(), 1);
    // Of three inputs one is left. The one with the wrong detailed type is reported but kept, the
    // empty object goes without a message, and the number goes with one.
    QCOMPARE(fixed["library"]["classes"][0]["definition"]["inputs"].toArray(),
             (QJsonArray{QJsonObject{{"detailed_type", 5}}}));
    QCOMPARE(fixed["library"]["classes"][0]["definition"]["outputs"].toString(), QStringLiteral("none"));
    // An empty view object is dropped like one that is no object, so the section remains as an
    // empty array.
    QCOMPARE(fixed["systemViews"].toArray(), QJsonArray());

    // Names that clean to nothing match nothing, not even each other.
    const QJsonObject nameless{
        {"library", QJsonObject{{"classes", QJsonArray{s_importsystemtest_class(VALVE, ":", "Plant"),
                                                       s_importsystemtest_class(VALVE_TWIN, "\t", "Plant"),
                                                       s_importsystemtest_package(PLANT_THERE, ":")}}}}};
    // The list still holds the messages of the previous repair, and the last comparison expects it
    // empty.
    errors.clear();
    // The two classes share the package Plant and both names clean to nothing. If that counted as
    // equal, the second would get the first one's UUID; here each keeps its own.
    QCOMPARE(SystemDocumentHelpers::fixSystemDocumentJson(handler().document(), _view, nameless, false, &errors).json,
             nameless);
    QCOMPARE(messages(errors), QStringList());
}

// A root that is no object is refused before anything is touched. The test goes through the
// handler first, which also tidies the stack, and then through the command alone.
void TestImportSystem::notAnObjectLeavesNothing()
{
    const QJsonObject before = libraryJson();
    // The array holds an object that would do as a system by itself; it is not unwrapped.
    QVERIFY(!import(QJsonArray{QJsonObject{{"library", QJsonObject()}}}));
    QCOMPARE(messages(_errors), QStringList{"Root value of JSON structure must be an object"});
    // No group, no step left on the stack, no change counted.
    QVERIFY(_view->rootInstance()->isEmpty());
    QCOMPARE(stack().count(), 0);
    QCOMPARE(handler().changesCount(), 0);
    QCOMPARE(libraryJson(), before);

    // The command on its own: no group, not succeeded, undo does nothing.
    auto* command = new ImportSystemCommand(_view, QJsonDocument(QJsonArray()), false, QString(), nullptr, QPointF(),
                                            true);
    // Pushing runs the import. Unlike the handler, the bare command leaves its failed step on the
    // stack, which is why it can be questioned afterwards and why its undo has to cope with having
    // created nothing.
    stack().push(command);
    QVERIFY(!command->succeeded() && !command->created());
    QVERIFY(command->rootInstanceUuid().isEmpty());
    stack().undo();
    QVERIFY(_view->rootInstance()->isEmpty());
}

// A saved system may have several views, but an import makes one group, filled from the first of
// them.
void TestImportSystem::onlyTheFirstViewIsImported()
{
    const QJsonObject system{
        {"systemViews",
         QJsonArray{QJsonObject{{"name", "First"},
                                {"children", QJsonArray{s_importsystemtest_instance("a1", PUMP, "one", 0, 0)}}},
                    QJsonObject{{"name", "Second"},
                                {"children", QJsonArray{s_importsystemtest_instance("b1", PUMP, "two", 0, 0),
                                                        s_importsystemtest_instance("b2", PUMP, "three", 0, 0)}}}}}};
    // The import succeeds although a message is reported: skipping further views is a notice and
    // not a failure.
    QVERIFY(import(system, "Imported"));
    QCOMPARE(messages(_errors), QStringList{"systemViews contains 2 system view. Only the first one is imported"});
    const QList<SystemViewGroupToolInstance*> groups = importedGroups();
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups.at(0)->name(), QStringLiteral("Imported"));
    // The position passed to the import is the group's own, in its parent. The layout of the
    // content happens inside and does not move it.
    QCOMPARE(groups.at(0)->position(), QPointF(100, 100));
    const auto content = groups.at(0)->instancesByCreationOrder();
    QCOMPARE(content.size(), 1);
    QCOMPARE(content.at(0)->name(), QStringLiteral("one"));
    // Counted over the whole view, so "two" and "three" were not created anywhere, inside the
    // group or outside.
    QCOMPARE(_view->getAllClassInstances().size(), 1);
    // One import is one change, however many instances, links and library elements it brings.
    QCOMPARE(handler().changesCount(), 1);
}

void TestImportSystem::firstViewWithoutChildren()
{
    BaseTarnelSystemViewToolPlugin* plugin =
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER);
    // A default container to compare sizes with. It is not registered or added to the view, so it
    // does not appear among the groups, and the pointer owns it and deletes it.
    std::unique_ptr<SystemViewBaseInstance> reference(
        _view->createInstanceFromToolPlugin(plugin, QString(), true, QJsonObject()));
    QVERIFY(reference != nullptr);

    QVERIFY(import(QJsonObject{{"systemViews", QJsonArray{QJsonObject{{"name", "Empty"}}}}}));
    QCOMPARE(messages(_errors), QStringList());
    const QList<SystemViewGroupToolInstance*> groups = importedGroups();
    QCOMPARE(groups.size(), 1);
    QVERIFY(groups.at(0)->isEmpty());
    // Without content there is nothing to make room for, so the group must keep the size a
    // container has from the start.
    QCOMPARE(groups.at(0)->size(), reference->size());
    QCOMPARE(_view->rootInstance()->instancesByCreationOrder().size(), 1);
    QVERIFY(_view->links().isEmpty());
}

void TestImportSystem::layoutInsideTheGroup_data()
{
    // The default container is 250 x 100 at content scale 0.5; splitters are 60 x 60, Pump instances larger.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("splitters"); // else Pump instances
    QTest::addColumn<double>("spread");  // the second instance's offset to the right of the first one
    // By the sizes above, two splitters 10 apart have a box of 70 x 60. With 50 on each side that
    // is 170 x 160 of content, or 85 x 80 at scale 0.5 before the group's own margins, so the
    // default 250 x 100 is enough.
    QTest::newRow("fits, unnamed") << QString() << true << 10.0;
    // The name moves the content down to 90, so the height is 90 + 60 + 50 = 200, or 100 at scale
    // 0.5. That uses up the whole default height before the group's margins, while the width is as
    // in the first row.
    QTest::newRow("fits in width, named") << QStringLiteral("Named") << true << 10.0;
    QTest::newRow("fits in width only") << QString() << false << 10.0;
    // An offset of 3000 takes 1500 at scale 0.5, far beyond the default width, so the group has to
    // grow to the right as well as down.
    QTest::newRow("larger, unnamed") << QString() << false << 3000.0;
    QTest::newRow("larger, named") << QStringLiteral("Named") << false << 3000.0;
}

// The expected geometry is computed from the imported instances and the group's own scale and
// margins, so the test does not depend on the exact size of a Pump.
void TestImportSystem::layoutInsideTheGroup()
{
    QFETCH(QString, name);
    QFETCH(bool, splitters);
    QFETCH(double, spread);
    BaseTarnelSystemViewToolPlugin* plugin =
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER);
    // Owned here and kept out of the view; only its size is used.
    std::unique_ptr<SystemViewBaseInstance> reference(
        _view->createInstanceFromToolPlugin(plugin, QString(), true, QJsonObject()));
    const QSizeF defaultSize = reference->size();

    const auto child = [&](const QString& uuid, double x) {
        // A tool instance names its plug-in under "tool" where a class instance names its class
        // under "class".
        if (splitters)
            return QJsonObject{{"uuid", uuid}, {"tool", ReservedAgentAndToolFamilies::SPLITTER}, {"x", x}, {"y", 400}};
        return s_importsystemtest_instance(uuid, PUMP, uuid, x, 400);
    };
    // The saved positions, 700 and 400, lie far from the origin. The content can only end up at
    // the margin if the import moves it, and a group sized by the raw coordinates would be too
    // large.
    const QJsonObject system{
        {"systemViews", QJsonArray{QJsonObject{{"children", QJsonArray{child("a1", 700), child("a2", 700 + spread)}}}}}};
    QVERIFY(import(system, name));
    QCOMPARE(messages(_errors), QStringList());
    SystemViewGroupToolInstance* group = importedGroups().value(0);
    QVERIFY(group != nullptr);
    const QList<SystemViewBaseInstance*> content = group->instancesByCreationOrder();
    QCOMPARE(content.size(), 2);
    // The instances keep their arrangement.
    QCOMPARE(content.at(1)->x() - content.at(0)->x(), spread);
    const QRectF box = SystemViewBaseInstance::computeBoundingBox(content);

    // The content starts at 50 from the left and 50 from the top (90 below a name) of the content space,
    // with 50 more on its right and below. In each direction where that does not fit in the default
    // size the group grows to it (its margins kept); where it fits, the content moves by half the room left.
    const double top = name.isEmpty() ? 50 : 90;
    // Instances are placed in the coordinates of the content space, the group's size is in those
    // of its parent. The scale converts between them, which is why the needed size and the
    // position below are handled differently.
    const double scale = group->contentScale();
    // The rectangle starts at the content's first position and has 50 added to its width and
    // height, so its right and bottom edges include the outer spacing. Mapped to the group, they
    // tell where its margins may begin.
    const QRectF padded = group->mapFromContent(QRectF(50, top, box.width() + 50, box.height() + 50));
    const double neededWidth = padded.right() + group->contentRightMargin();
    const double neededHeight = padded.bottom() + group->contentBottomMargin();
    // Width and height are judged separately, since one may fit where the other does not. Example:
    // with a default of 250 and 200 needed, 50 are left over; half of it is 25 in the group, which
    // is 50 in the content at scale 0.5, so a start of 50 becomes 100.
    const auto check = [&](double needed, double defaultLength, double length, double start, double position) {
        if (needed > defaultLength) {
            QCOMPARE(length, needed);
            QCOMPARE(position, start);
        } else {
            QCOMPARE(length, defaultLength);
            QCOMPARE(position, start + (defaultLength - needed) * 0.5 / scale);
        }
    };
    // A failed comparison only leaves the lambda, so the height is still checked after a wrong
    // width.
    check(neededWidth, defaultSize.width(), group->width(), 50, box.left());
    check(neededHeight, defaultSize.height(), group->height(), top, box.top());
    if (splitters && name.isEmpty())
        QCOMPARE(group->size(), defaultSize);
    if (spread > 1000)
        QVERIFY(group->width() > defaultSize.width() && group->height() > defaultSize.height());
}

// With the library import switched off the classes of the file are not added, but its instances
// still have to find theirs. The repair translates PUMP_THERE to PUMP by name, so they refer to
// the open library's class.
void TestImportSystem::withoutLibraryTheRepairStillApplies()
{
    const QJsonObject before = libraryJson();
    const QJsonObject system{
        {"library", QJsonObject{{"classes", QJsonArray{s_importsystemtest_package(PLANT_THERE, "Plant"),
                                                       s_importsystemtest_class(PUMP_THERE, "Pump", "Plant"),
                                                       s_importsystemtest_class(VALVE, "Valve", "Plant")}}}},
        {"systemViews",
         QJsonArray{QJsonObject{{"children", QJsonArray{s_importsystemtest_instance("a1", PUMP_THERE, "p", 0, 0, true),
                                                        s_importsystemtest_instance("a2", PUMP_THERE, "q", 0, 0, true)}},
                                {"links", QJsonObject{{"mappings", QJsonArray{QJsonObject{{"from", "q"},
                                                                                          {"fromInput", "in"},
                                                                                          {"to", "p"},
                                                                                          {"toOutput", "out"}}}}}}}}}};
    QVERIFY(import(system, QString(), false));
    QCOMPARE(messages(_errors), QStringList());
    // Valve is not in the library and no instance uses it, so it must leave no trace.
    QCOMPARE(libraryJson(), before);
    QCOMPARE(_view->getAllClassInstances().size(), 2);
    // An instance still naming PUMP_THERE would have no class in this document.
    for (SystemViewClassInstance* instance : _view->getAllClassInstances())
        QCOMPARE(instance->classObject()->uuid(), PUMP);
    // The mapping names its ends by agent name, "q" and "p", so it needs both instances to exist
    // as agents first.
    QCOMPARE(_view->links().size(), 1);

    stack().undo();
    QVERIFY(_view->rootInstance()->isEmpty());
    QVERIFY(_view->links().isEmpty());
    QCOMPARE(libraryJson(), before);
    QCOMPARE(handler().changesCount(), 0);
}

// Follows one import through run, undo, redo and undo again. It mixes elements the library has
// with new ones, because undo may remove only the latter: Plant, Pump and Cfg have to survive it.
void TestImportSystem::undoRemovesCreatedElementsAndRedoKeepsTheGroup()
{
    const QJsonObject before = libraryJson();
    const QJsonObject system{
        {"library",
         QJsonObject{{"detailedTypes", QJsonArray{QJsonObject{{"uuid", CFG_THERE}, {"name", "Cfg"}},
                                                  QJsonObject{{"uuid", FRESH_TYPE}, {"name", "Fresh"}}}},
                     {"classes", QJsonArray{s_importsystemtest_package(PLANT_THERE, "Plant"),
                                            s_importsystemtest_class(PUMP_THERE, "Pump", "Plant"),
                                            s_importsystemtest_package("e0000000-0000-4000-8000-0000000000ab", "Tools"),
                                            s_importsystemtest_class(VALVE, "Valve", "Tools", CFG_THERE),
                                            // Named like Valve once cleaned: the same class, made once.
                                            s_importsystemtest_class(VALVE_TWIN, "Val:ve", "Tools")}},
                     {"requirements",
                      QJsonArray{s_importsystemtest_requirement("f0000000-0000-4000-8000-000000000001", "Specs", "",
                                                                true),
                                 s_importsystemtest_requirement("f0000000-0000-4000-8000-000000000002", "Sub", "Specs",
                                                                true),
                                 s_importsystemtest_requirement("f0000000-0000-4000-8000-000000000003", "Flow",
                                                                "Specs::Sub", false)}}}},
        {"systemViews",
         QJsonArray{QJsonObject{{"children", QJsonArray{s_importsystemtest_instance("a1", VALVE_TWIN, "v", 0, 0),
                                                        s_importsystemtest_instance("a2", PUMP_THERE, "p", 0, 0)}}},
                    QJsonObject()}}};
    // The second view is an empty object, which the repair drops. A single view is left, so the
    // notice about several views does not appear in the messages below.
    QVERIFY(import(system, "Imported"));
    // Matched elements are taken silently; the second Valve is the first one's duplicate.
    QCOMPARE(messages(_errors),
             (QStringList{"systemViews[1] must not be an empty object",
                          "library.classes[4] class (Tools, Valve) with UUID " + VALVE + " is duplicated."}));
    // The import and its undo work on this library in place, so the pointer stays usable for the
    // checks after the redo.
    Library* library = handler().document()->library();
    Class* valve = library->getClassWithPackageAndName("Tools", "Valve");
    QVERIFY(valve != nullptr);
    QCOMPARE(valve->uuid(), VALVE);
    // Making the twin as a second class would have led to a numbered name; here it has been
    // recognised as Valve before that.
    QCOMPARE(library->getClassWithPackageAndName("Tools", "Valve_1"), nullptr);
    QCOMPARE(library->getClassWithUUID(VALVE_TWIN), nullptr);
    // The imported input names the library's own Cfg.
    QCOMPARE(valve->getInputs().at(0)->detailedType(), library->getDetailedType(CFG));
    QVERIFY(library->getDetailedTypeWithFullName("Fresh") != nullptr);
    // Requirement packages are nested by path, so Sub must have been made inside Specs, and Flow
    // in it after both.
    QVERIFY(library->getRequirementPackageWithPath("Specs::Sub") != nullptr);
    QVERIFY(library->getRequirementWithName("Flow") != nullptr);
    QStringList classesOfInstances;
    for (SystemViewClassInstance* instance : _view->getAllClassInstances())
        classesOfInstances.append(instance->classObject()->uuid());
    // The first instance was saved with VALVE_TWIN, a class that was not created; through the
    // repair it is one of Valve.
    QCOMPARE(classesOfInstances, (QStringList{VALVE, PUMP}));
    // Later steps on the stack may refer to the group by this UUID, so the redo must not hand out
    // a new one.
    const QString groupUuid = importedGroups().value(0)->uuid();

    // Undo removes exactly what was made, each element after its contents: no removal misses its element.
    QTest::failOnWarning(QRegularExpression("doesn't exist|does not exist"));
    stack().undo();
    QVERIFY(_view->rootInstance()->isEmpty());
    QCOMPARE(libraryJson(), before);
    QCOMPARE(handler().changesCount(), 0);

    // The import is the sole step on the stack, so index 0 is its command and the cast is valid.
    // The object is the same through undo and redo, which lets the test watch its state change.
    auto* command = static_cast<const ImportSystemCommand*>(stack().command(0));
    stack().redo();
    QCOMPARE(importedGroups().value(0)->uuid(), groupUuid);
    // The messages belong to the first run. A redo that merged the file again from scratch would
    // report the duplicate Valve once more.
    QVERIFY(command->errors().isEmpty());
    QVERIFY(command->succeeded());
    QCOMPARE(library->getClassWithPackageAndName("Tools", "Valve")->uuid(), VALVE);
    QCOMPARE(_view->getAllClassInstances().size(), 2);

    stack().undo();
    // The undo also resets the command's own state, so after it nobody is told of a group that is
    // gone.
    QVERIFY(!command->succeeded() && command->rootInstanceUuid().isEmpty());
    QCOMPARE(libraryJson(), before);
}

// Mappings and splits are saved by agent name. When an agent is renamed on import its links have
// to follow the new name, or they would be lost or attach to the agent that already has the old
// one.
void TestImportSystem::renamedAgentKeepsItsLinks()
{
    QJsonObject view = PersistenceTest::readObject(
        QStringLiteral(PERSISTENCE_FIXTURES "/renamed_agent_loses_mappings_and_splits.json"));
    // readObject() returns an empty object when the file cannot be opened, and the test would then
    // import nothing and fail further down with no hint of the cause.
    QVERIFY(!view.isEmpty());
    // The saved view's agents are of the library's Pump.
    QJsonArray children = view.value("children").toArray();
    for (qsizetype i = 0; i < children.size(); ++i) {
        QJsonObject child = children.at(i).toObject();
        // Tools such as a splitter have no class and stay as they are. Only the first level is
        // rewritten.
        if (child.contains("class"))
            child.insert("class", PUMP);
        // The child is a copy, so it has to be put back into the array.
        children.replace(i, child);
    }
    view.insert("children", children);
    const QJsonObject system{{"systemViews", QJsonArray{view}}};

    // Imported twice: the second time A and B meet the first import's agents and are renamed.
    QVERIFY(import(system));
    QVERIFY(import(system));
    QCOMPARE(messages(_errors), QStringList());
    SystemViewClassInstance* renamedA = _view->getAgentByName("A_1");
    SystemViewClassInstance* renamedB = _view->getAgentByName("B_1");
    QVERIFY(renamedA != nullptr && renamedB != nullptr);
    // Each import brings three links. A link lost or joined to the wrong import would change the
    // sum or one of the counts per agent below.
    QCOMPARE(_view->links().size(), 6);
    QCOMPARE(_view->getLinksForInstance(renamedA).size(), 2);
    QCOMPARE(_view->getLinksForInstance(renamedB).size(), 2);
    // The first import's A keeps its own two links: the second import must not attach its links to
    // the agent whose name it found taken.
    QCOMPARE(_view->getLinksForInstance(_view->getAgentByName("A")).size(), 2);

    // Undoing the second import takes its links only.
    stack().undo();
    // Three are left, those of the first import, although the links of both were saved under the
    // same names.
    QCOMPARE(_view->links().size(), 3);
    QCOMPARE(_view->getAgentByName("A_1"), nullptr);
    stack().redo();
    QCOMPARE(_view->links().size(), 6);
}

// The view has an agent B; the import holds B in one group and B_1 in another, mapped to each
// other: B becomes B_1 and B_1 becomes B_2, so no two agents share a name, none loses its agent
// mark and the mapping joins the two imported agents.
void TestImportSystem::agentNamesStayUniqueAcrossGroups()
{
    // Takes the name "B" in the view before the groups are imported.
    const QJsonObject first{{"systemViews", QJsonArray{QJsonObject{
        {"children", QJsonArray{s_importsystemtest_instance("b0", PUMP, "B", 0, 0, true)}}}}}};
    QVERIFY(import(first));
    // The group is an instance of Pump that holds children, and is not an agent itself. Only the
    // inner instance counts among the agents.
    const auto group = [](const char* uuid, const char* agentUuid, const char* agentName) {
        QJsonObject json = s_importsystemtest_instance(uuid, PUMP, QStringLiteral("G") + uuid, 0, 0);
        json.insert("children", QJsonArray{s_importsystemtest_instance(agentUuid, PUMP, agentName, 0, 0, true)});
        return json;
    };
    // Either order of the groups: the name taken by a renamed agent is not kept by the other.
    for (const bool renamedFirst : {true, false}) {
        // The order decides who picks a free name first, so both are tried. In the first, B takes
        // B_1, which the imported B_1 then finds occupied even though the view did not have it at
        // the start.
        const QJsonArray groups = renamedFirst ? QJsonArray{group("g1", "a1", "B"), group("g2", "a2", "B_1")}
                                               : QJsonArray{group("g2", "a2", "B_1"), group("g1", "a1", "B")};
        const QJsonObject second{{"systemViews", QJsonArray{QJsonObject{
            {"children", groups},
            {"links", QJsonObject{{"mappings", QJsonArray{QJsonObject{
                {"from", "B_1"}, {"fromInput", "in"}, {"to", "B"}, {"toOutput", "out"}}}}}}}}}};
        QVERIFY(import(second));
        const QStringList names = agentNames();
        // The set drops repeated names, so equal sizes mean that no name occurs twice.
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        // One agent from the first import plus two for each round: 1 + 2 = 3, then 3 + 2 = 5. A
        // lower count would mean that an agent lost its mark on a clash of names.
        QCOMPARE(names.size(), renamedFirst ? 3 : 5);
        // The imported mapping went from the imported B_1 to the imported B, renamed B_2 and B_1 the
        // first time, B_3 and B_4 the second (B_1 comes first then and takes the first free name).
        const QString mappedFrom = renamedFirst ? QStringLiteral("B_2") : QStringLiteral("B_3");
        const QString mappedTo = renamedFirst ? QStringLiteral("B_1") : QStringLiteral("B_4");
        SystemViewClassInstance* from = _view->getAgentByName(mappedFrom);
        SystemViewClassInstance* to = _view->getAgentByName(mappedTo);
        QVERIFY2(from != nullptr && to != nullptr, qPrintable(names.join(',')));
        // Exactly one link at each end. The agents of the earlier round have links of their own,
        // which must not be joined by this one.
        QCOMPARE(_view->getLinksForInstance(from).size(), 1);
        QCOMPARE(_view->getLinksForInstance(to).size(), 1);
    }
}

// The second import's instances clash with the first's and get new UUIDs: the redo of that import
// gives them the same ones again, so that the later steps on them still find them.
void TestImportSystem::redoKeepsTheUuidsOfItsFirstRun()
{
    // P is an agent and Q is not, so the test covers both the name given on a clash and the UUIDs,
    // which all instances need.
    const QJsonObject system{{"systemViews", QJsonArray{QJsonObject{
        {"children", QJsonArray{s_importsystemtest_instance("p1", PUMP, "P", 0, 0, true),
                                s_importsystemtest_instance("p2", PUMP, "Q", 50, 0)}}}}}};
    QVERIFY(import(system));
    QVERIFY(import(system));
    const QList<SystemViewGroupToolInstance*> groups = importedGroups();
    QCOMPARE(groups.size(), 2);
    QStringList uuidsBefore;
    for (SystemViewBaseInstance* instance : groups.at(1)->instancesByCreationOrder())
        uuidsBefore.append(instance->uuid());
    QCOMPARE(uuidsBefore.size(), 2);
    // Both saved UUIDs are taken by the first import, so the second had to replace them.
    QVERIFY(!uuidsBefore.contains("p1") && !uuidsBefore.contains("p2"));
    const QString secondGroup = groups.at(1)->uuid();

    SystemViewBaseInstance* renamed = _view->getInstanceByUuid(uuidsBefore.at(1));
    QVERIFY(renamed != nullptr);
    // A separate step on top of the import, made to find its instance again after the redo.
    handler().updateInstanceName(renamed, QStringLiteral("Renamed"));
    QCOMPARE(renamed->name(), QStringLiteral("Renamed"));

    // The first undo takes back the new name, the second the import with the instances.
    stack().undo();
    stack().undo();
    QCOMPARE(importedGroups().size(), 1);
    // The import comes back first and then the renaming. If the import gave out other UUIDs this
    // time, the renaming would have nothing to act on.
    stack().redo();
    stack().redo();

    // Looked up anew by UUID: the undo removed the group, so the pointers taken before it must not
    // be used.
    auto* group = qobject_cast<SystemViewGroupToolInstance*>(_view->getInstanceByUuid(secondGroup));
    QVERIFY(group != nullptr);
    QStringList uuidsAfter;
    for (SystemViewBaseInstance* instance : group->instancesByCreationOrder())
        uuidsAfter.append(instance->uuid());
    QCOMPARE(uuidsAfter, uuidsBefore);
    QCOMPARE(_view->getInstanceByUuid(uuidsBefore.at(1))->name(), QStringLiteral("Renamed"));
    // The renamed agent of the second import is back under the name its first run gave it.
    QVERIFY(_view->getAgentByName("P_1") != nullptr);
}

namespace {

/// @p system with its agents renamed in the order of the file as "agent0", "agent0_1", "agent0_2", "agent1"...
/// (as copies are named), and its mappings following them: numbered names of one base then lie in different
/// groups.
QJsonObject s_importsystemtest_numberedAgents(const QJsonObject& system)
{
    // Maps each agent's saved name to its new one and serves as the counter as well: its size is
    // the next index. This needs the saved names to be unique, as a repeated one would not make it
    // grow.
    QHash<QString, QString> renamed;
    // A std::function, because the lambda calls itself for the children. An agent is numbered
    // before its own children, which gives the order of a depth-first walk.
    const std::function<QJsonArray(const QJsonArray&)> rename = [&](const QJsonArray& children) {
        QJsonArray result;
        for (const QJsonValue& value : children) {
            QJsonObject child = value.toObject();
            if (child.contains("agent")) {
                // Three agents share a base: index 0 gives "agent0", 1 gives "agent0_1", 2 gives
                // "agent0_2" and 3 starts over with "agent1". On import the numbered names are
                // taken by real agents, so the next free number is not simply the next one.
                const qsizetype index = renamed.size();
                const QString name = (index % 3 == 0) ? QStringLiteral("agent%1").arg(index / 3)
                                                      : QStringLiteral("agent%1_%2").arg(index / 3).arg(index % 3);
                renamed.insert(child.value("name").toString(), name);
                child.insert("name", name);
            }
            if (child.contains("children"))
                child.insert("children", rename(child.value("children").toArray()));
            result.append(child);
        }
        return result;
    };
    QJsonObject view = system.value("systemViews").toArray().at(0).toObject();
    view.insert("children", rename(view.value("children").toArray()));
    QJsonObject links = view.value("links").toObject();
    QJsonArray mappings;
    // Mappings name their ends and have to follow the renaming. The links under "others" go by
    // UUID and stay as they are.
    for (const QJsonValue& value : links.value("mappings").toArray()) {
        QJsonObject mapping = value.toObject();
        // value() returns an empty text for a name that was not renamed, so this holds only while
        // both ends of a mapping are agents.
        mapping.insert("from", renamed.value(mapping.value("from").toString()));
        mapping.insert("to", renamed.value(mapping.value("to").toString()));
        mappings.append(mapping);
    }
    links.insert("mappings", mappings);
    view.insert("links", links);
    QJsonObject result = system;
    // The objects are copies at every level, so the change is written back from the inside out:
    // mappings, links, view, system.
    result.insert("systemViews", QJsonArray{view});
    return result;
}

/// A link between the instances at places @p source and @p destination of a depth-first walk, as text.
QString s_importsystemtest_linkKey(qsizetype source, const QString& sourceIO, qsizetype destination,
                                   const QString& destinationIO)
{
    // For example the output "out" of instance 3 to the input "in" of instance 7 gives
    // "3.out>7.in". All four texts go into one call of arg(), which replaces them in a single
    // pass, so a percent sign in an IO's name cannot be taken for a place marker.
    return QStringLiteral("%1.%2>%3.%4").arg(QString::number(source), sourceIO, QString::number(destination),
                                             destinationIO);
}

} // namespace

// A generated system of 1 000 instances (agents at the top and in groups, about 1.5 mappings per
// instance, agents named as copies are) imported twice: the second import's agents all meet the
// first's names, and numbered names of one base lie in different groups. Every instance of each
// import keeps its agent mark, no two agents share a name, and each import's group holds every
// mapping and link of the file, between the instances the file names (found by their places in the
// file, since the second import renames them and gives them new UUIDs).
void TestImportSystem::largeSystemImportedTwiceKeepsEveryAgentAndMapping()
{
    const QJsonObject system = s_importsystemtest_numberedAgents(SystemFileGenerator::generate(1000, 3));
    const QJsonObject fileView = system.value("systemViews").toArray().at(0).toObject();
    // The file's instances depth-first: agent marks, places by name and by UUID.
    QList<bool> fileAgents;
    // Names serve the mappings and UUIDs the other links, since that is how each kind is saved.
    // Both lead to the same place number.
    QHash<QString, qsizetype> placeOfName;
    QHash<QString, qsizetype> placeOfUuid;
    const std::function<void(const QJsonArray&)> walkFile = [&](const QJsonArray& children) {
        for (const QJsonValue& value : children) {
            const QJsonObject child = value.toObject();
            // The list's size before the append is the index this instance is about to get, so
            // places run from 0 in the order of the walk.
            placeOfName.insert(child.value("name").toString(), fileAgents.size());
            placeOfUuid.insert(child.value("uuid").toString(), fileAgents.size());
            fileAgents.append(child.contains("agent"));
            walkFile(child.value("children").toArray());
        }
    };
    walkFile(fileView.value("children").toArray());
    QStringList fileMappings;
    for (const QJsonValue& value : fileView.value("links").toObject().value("mappings").toArray()) {
        const QJsonObject json = value.toObject();
        // The direction is turned round here: a mapping's "to" and "toOutput" are the source of
        // the link, its "from" and "fromInput" the destination. A name that is not found gives -1,
        // a place no imported instance has, so the comparison later fails.
        fileMappings.append(s_importsystemtest_linkKey(placeOfName.value(json.value("to").toString(), -1),
                                                       json.value("toOutput").toString(),
                                                       placeOfName.value(json.value("from").toString(), -1),
                                                       json.value("fromInput").toString()));
    }
    QStringList fileOthers;
    for (const QJsonValue& value : fileView.value("links").toObject().value("others").toArray()) {
        const QJsonObject json = value.toObject();
        // These are saved from source to destination already and need no turning.
        fileOthers.append(s_importsystemtest_linkKey(
            placeOfUuid.value(json.value("source").toString(), -1),
            json.value("sourceIO").toObject().value("name").toString(),
            placeOfUuid.value(json.value("destination").toString(), -1),
            json.value("destinationIO").toObject().value("name").toString()));
    }
    // The order of links in the view need not be that of the file. Sorted lists compare regardless
    // of it and, unlike sets, still notice a link made twice.
    fileMappings.sort();
    fileOthers.sort();
    QCOMPARE(fileAgents.size(), 1000);
    // These limits make sure that the generated system has enough agents, mappings and other links
    // for the test to mean anything.
    QVERIFY(fileAgents.count(true) > 400);
    QVERIFY(fileMappings.size() > 1000);
    QVERIFY(!fileOthers.isEmpty());

    // Checks the state after a given number of imports of the same file. Each group is compared
    // with the file by itself, then the totals with the whole view.
    const auto check = [&](int imports) {
        const QList<SystemViewGroupToolInstance*> groups = importedGroups();
        QCOMPARE(groups.size(), imports);
        const QStringList names = agentNames();
        QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), names.size());
        // Each import must add as many agents as the file has. Agents that lost their mark on a
        // clash would be missing here.
        QCOMPARE(names.size(), imports * fileAgents.count(true));
        qsizetype links = 0;
        for (SystemViewGroupToolInstance* group : groups) {
            // The group's instances depth-first, in the order they were made: the file's order.
            QHash<const SystemViewBaseInstance*, qsizetype> placeOf;
            QList<bool> marks;
            using Walk = std::function<void(const SystemViewBaseGroupInstance*)>;
            const Walk walk = [&](const SystemViewBaseGroupInstance* parent) {
                for (SystemViewBaseInstance* instance : parent->instancesByCreationOrder()) {
                    placeOf.insert(instance, marks.size());
                    auto* classInstance = qobject_cast<SystemViewClassInstance*>(instance);
                    marks.append((classInstance != nullptr) && classInstance->isAgent());
                    // Both tools and class instances can hold children; the cast to the common
                    // base finds either, as in the walk through the file.
                    if (auto* child = qobject_cast<SystemViewBaseGroupInstance*>(instance))
                        walk(child);
                }
            };
            // The walk starts with the group's children. The group itself was made by the import
            // and has no counterpart in the file, so it gets no place.
            walk(group);
            // Compares the number of instances and their order along with the marks. The places
            // are only worth using for the links if this holds.
            QCOMPARE(marks, fileAgents);
            QStringList mappings;
            QStringList others;
            for (SystemViewLink* link : _view->links()) {
                // Such a link starts in another import's group and is dealt with in that group's
                // round.
                if (!placeOf.contains(link->source()))
                    continue;
                // A link that starts in this group must end in it. One that leads to the other
                // import would mean that a renamed agent or a replaced UUID was resolved to its
                // namesake.
                QVERIFY(placeOf.contains(link->destination()));
                const QString key = s_importsystemtest_linkKey(placeOf.value(link->source()), link->sourceIO()->name(),
                                                               placeOf.value(link->destination()),
                                                               link->destinationIO()->name());
                (link->type() == SystemViewLinkType::MAPPING ? mappings : others).append(key);
            }
            mappings.sort();
            others.sort();
            QCOMPARE(mappings, fileMappings);
            QCOMPARE(others, fileOthers);
            links += mappings.size() + others.size();
        }
        // The groups' links add up to all links of the view, so there is none that belongs to no
        // group.
        QCOMPARE(_view->links().size(), links);
    };

    // A failed comparison ends the check alone: the test stops after it.
    const auto holds = [&](int imports) {
        check(imports);
        // QCOMPARE and QVERIFY only return from the function they stand in. Asking Qt Test for the
        // failure here passes it on to the test.
        return !QTest::currentTestFailed();
    };
    QVERIFY(import(system));
    QVERIFY(holds(1));
    QVERIFY(import(system));
    QVERIFY(holds(2));
    // Undo takes the second import away whole, redo brings it back as it was.
    stack().undo();
    // Checks the first import in full again: the undo must not have taken any of its links or
    // marks with the second.
    QVERIFY(holds(1));
    stack().redo();
    QVERIFY(holds(2));
}

// Names and UUIDs in the links of an import refer to the imported instances alone. One that
// matches only something in the open view counts as not found.
void TestImportSystem::linksStayInsideTheImport()
{
    // An instance and a splitter of the open view, named by the links of the imported view.
    SystemViewBaseInstance* outside = _view->createInstanceFromClass(
        handler().document(), handler().document()->library()->getClassWithUUID(PUMP), false, {}, QString(), true, "x");
    SystemViewBaseInstance* splitter = _view->createInstanceFromToolPlugin(
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::SPLITTER), QString(), true, {});
    for (SystemViewBaseInstance* instance : {outside, splitter}) {
        // Registering makes the instance known to the view by its UUID, adding it gives it a
        // parent. Both are done directly, without a step on the stack, so the undo at the end
        // concerns the import only.
        _view->_registerInstance(instance);
        _view->rootInstance()->addInstanceAt(instance, QPointF(0, 0));
    }
    // Starts at an imported instance and ends at one of the open view, whose UUID really exists
    // there. A search through the whole view would find it.
    const QJsonObject other{{"source", "a1"},
                            {"sourceIO", QJsonObject{{"type", "OUTPUT"}, {"name", "out"}}},
                            {"destination", outside->uuid()},
                            {"destinationIO", QJsonObject{{"type", "INPUT"}, {"name", "in"}}}};
    // The same link with its end inside the import, to show that one bad link does not keep a good
    // one from being made.
    QJsonObject inside = other;
    inside.insert("destination", "a2");
    const QJsonObject system{
        {"systemViews",
         QJsonArray{QJsonObject{
             {"children", QJsonArray{s_importsystemtest_instance("a1", PUMP, "p", 0, 0, true),
                                     s_importsystemtest_instance("a2", PUMP, "q", 0, 0, true)}},
             {"links",
              QJsonObject{{"splits", QJsonArray{QJsonObject{{"from", splitter->uuid()}, {"to", "p"}, {"toOutput", "out"}},
                                                QJsonObject{{"from", "q"}, {"fromInput", "in"}, {"to", splitter->uuid()}}}},
                          {"others", QJsonArray{other, inside}}}}}}}};
    // Links that cannot be made are reported and left out; the import still counts as successful.
    QVERIFY(import(system));
    // The splits fail in either direction, once with the splitter as "from" and once as "to". Each
    // message gives the path of the end that was not found.
    QCOMPARE(messages(_errors),
             (QStringList{"systemViews[0].links.splits[0].from Instance '" + splitter->uuid() + "' not found",
                          "systemViews[0].links.splits[1].to '" + splitter->uuid() + "' not found",
                          "systemViews[0].links.others[0].destination Instance with UUID '" + outside->uuid()
                              + "' not found"}));
    // Only the link between the imported instances is made.
    QCOMPARE(_view->links().size(), 1);
    // The instances of the open view are untouched, with no half-made links on them.
    QVERIFY(_view->getLinksForInstance(outside).isEmpty() && _view->getLinksForInstance(splitter).isEmpty());
    stack().undo();
    QVERIFY(_view->links().isEmpty());
}

// Covers the flags that import() leaves fixed: an import that is not undoable, goes into a given
// parent and asks for the new group to be shown.
void TestImportSystem::directImportAndVisibility()
{
    // A parent group inside which the canvas has to scroll to the new group.
    BaseTarnelSystemViewToolPlugin* plugin =
        PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::CONTAINER);
    SystemViewBaseInstance* holder = _view->createInstanceFromToolPlugin(plugin, QString(), true, QJsonObject());
    // The parent has to be known to the view before the import is directed into it.
    _view->_registerInstance(holder);
    _view->rootInstance()->addInstanceAt(holder, QPointF(0, 0));
    auto* parent = qobject_cast<SystemViewBaseGroupInstance*>(holder);
    FullSystemViewInteractionContext* context = SystemViewManager::instance()._getOrCreateContextForSystemView(_view);
    // Connected before the first import, since a spy records only what is emitted after it was
    // made.
    QSignalSpy visible(context, &FullSystemViewInteractionContext::ensureAreaIsVisible);

    const QJsonObject system{
        {"systemViews", QJsonArray{QJsonObject{{"children", QJsonArray{s_importsystemtest_instance("a1", PUMP, "p", 0,
                                                                                                     0)}}}}}};
    QList<JsonDocumentError> errors;
    // A failed import has no group to show, so the canvas must not be asked to scroll.
    QVERIFY(!handler().createInstanceWithContentOfSystemJson(QJsonDocument(QJsonArray()), false, QString(), parent,
                                                              QPointF(10, 10), true, false, true, &errors));
    QCOMPARE(messages(errors), QStringList{"Root value of JSON structure must be an object"});
    QCOMPARE(visible.count(), 0);
    QVERIFY(handler().createInstanceWithContentOfSystemJson(QJsonDocument(system), false, QString(), parent,
                                                             QPointF(10, 10), true, false, true, &errors));
    // One more than after the failed call, so exactly one signal came from the successful import.
    QCOMPARE(visible.count(), 1);
    // Not undoable: nothing on the stack, the group in the parent with the content.
    QCOMPARE(stack().count(), 0);
    const QList<SystemViewBaseInstance*> inParent = parent->instancesByCreationOrder();
    QCOMPARE(inParent.size(), 1);
    auto* group = qobject_cast<SystemViewGroupToolInstance*>(inParent.at(0));
    QVERIFY(group != nullptr);
    QCOMPARE(group->instancesByCreationOrder().size(), 1);
    // The group is also registered with the view; being a child of the parent alone would not make
    // it available by UUID.
    QCOMPARE(_view->getInstanceByUuid(group->uuid()), group);
}

// The filter is worked out from the JSON before anything is imported: it tells whether the parent
// group has to be one that accepts agents.
void TestImportSystem::parentGroupFilter()
{
    const QJsonObject deep =
        PersistenceTest::readObject(QStringLiteral(PERSISTENCE_FIXTURES "/agent_three_groups_deep.json"));
    // Without this check an unreadable file would give a view without agents, and the first case
    // would fail for the wrong reason.
    QVERIFY(!deep.isEmpty());
    const QJsonObject noAgent{{"children", QJsonArray{s_importsystemtest_instance("a1", PUMP, "p", 0, 0)}}};
    // The first view alone decides, as it is the one that would be imported: an agent in the
    // second does not matter, not even when the first entry is no object. An array as root, an
    // empty document and views that are no array fall back to DEFAULT.
    const QList<std::pair<QJsonDocument, SystemViewParentGroupFilter::Value>> cases{
        {QJsonDocument(QJsonObject{{"systemViews", QJsonArray{deep, noAgent}}}),
         SystemViewParentGroupFilter::ADD_AGENT_INSTANCE},
        {QJsonDocument(QJsonObject{{"systemViews", QJsonArray{noAgent, deep}}}), SystemViewParentGroupFilter::DEFAULT},
        {QJsonDocument(QJsonArray{deep}), SystemViewParentGroupFilter::DEFAULT},
        {QJsonDocument(), SystemViewParentGroupFilter::DEFAULT},
        {QJsonDocument(QJsonObject{{"systemViews", QJsonArray{"x", deep}}}), SystemViewParentGroupFilter::DEFAULT},
        {QJsonDocument(QJsonObject{{"systemViews", deep}}), SystemViewParentGroupFilter::DEFAULT},
    };
    for (const auto& [json, expected] : cases)
        QCOMPARE(SystemDocumentHandler::parentGroupFilterForSystemJson(json), expected);
}

QTEST_MAIN(TestImportSystem)
#include "tst_importsystem.moc"
