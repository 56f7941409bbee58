// The JSON of system views and how it is read back: the view's writer, the
// readers of instances and links, pattern members and the instantiation of a
// class pattern, the readers of saved views and of their grouped links, and
// the agent consistency check run after reading.
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QtPlugin>

#include <cmath>
#include <memory>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "persistencetestlibrary.h"

// Registers the statically linked plug-in when the program starts. A static plug-in that is not
// imported is missing from Qt's list of static plug-ins, and the linker may drop it altogether.
Q_IMPORT_PLUGIN(PersistenceDisplayPlugin)

using namespace PersistenceTest;

namespace {

// Gives the instance its name and agent mark before adding it to the view, under the given parent
// or, when that is null, at the top level of the view. It does not check that names are unique,
// and some tests need this: two agents called "Tracker" or "Twin" can be placed side by side. The
// view keeps the instance, so callers do not delete the returned pointer.
SystemViewClassInstance* s_place(PersistenceTest::Library& library, SystemView& view, Class* type, const QString& name,
                                 bool agent, SystemViewBaseGroupInstance* parent = nullptr)
{
    SystemViewClassInstance* instance =
        view.createInstanceFromClass(&library.document, type, false, {}, QString(), false, QString());
    instance->setname(name);
    instance->setisAgent(agent);
    view.addInstance(instance, parent);
    return instance;
}

// Looks up an input by its exact name, "in" by default. The result is not checked here: a wrong
// name only shows up in the link or comparison the caller makes with it.
SystemViewBaseIO* s_in(SystemViewBaseInstance* instance, const char* name = "in")
{
    return instance->getInput(QString::fromLatin1(name));
}

SystemViewBaseIO* s_out(SystemViewBaseInstance* instance, const char* name = "out")
{
    return instance->getOutput(QString::fromLatin1(name));
}

// The least a readable instance needs is a non-empty "uuid" and a known "class"; the tests add
// "children", "tool" or other members to this object. The class is Pump, so the document passed to
// the reader must hold the library's Pump.
QJsonObject s_classInstanceJson(const QString& uuid, const QString& name, bool agent = false)
{
    QJsonObject json{{"uuid", uuid}, {"name", name}, {"class", PUMP_UUID}};
    if (agent)
        json.insert("agent", QJsonObject());
    return json;
}

/// Tank's pattern: two Pump children, "X" feeding "Y", and nothing else.
void s_giveTankAPattern(PersistenceTest::Library& library)
{
    // This becomes the pattern that library.tank->pattern() returns. X and Y go under its root
    // instance and are created in that order, which the tests rely on when they pair originals and
    // copies by index: 0 is X, 1 is Y.
    SystemView* pattern = library.document.createPatternSystemView(library.tank);
    SystemViewClassInstance* x = s_place(library, *pattern, library.pump, "X", false, pattern->patternRootInstance());
    SystemViewClassInstance* y = s_place(library, *pattern, library.pump, "Y", false, pattern->patternRootInstance());
    // In a helper, QVERIFY returns from the helper only. The test is then marked as failed, but
    // the calling function still runs its next lines.
    QVERIFY(pattern->createLink(x, s_out(x), y, s_in(y)));
}

} // namespace

// Each test builds its own library and views, so the slots share no document. What they do share
// are two singletons: the plug-in manager, loaded once for the whole run, and the document
// handler, whose flag is reset before each test. A slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class TestSystemViewJson : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void mainViewWriter();
    void patternViewWriter();
    void patternMembers_data();
    void patternMembers();
    void patternInstancesWriteTheirMembers();
    void instanceReader();
    void instanceReaderErrors_data();
    void instanceReaderErrors();
    void childrenPathsInMessages();
    void linkReader();
    void savedViews_data();
    void savedViews();
    void viewWrittenAndReadBack();
    void linksReaderWithAnIndexOfInstances();
    void mappingMembersReadAmongOtherMembers();
    void mappingIOsFoundAsTheInstanceFindsThem();
    void consistencyCheck();
    void parentGroupFilter_data();
    void parentGroupFilter();
};

// Sets the application's names before any plug-in loads, because Qt derives default settings and
// data locations from them. The two lookups at the end check the display tool and the splitter
// once: when initTestCase fails, Qt Test runs none of the tests, so a missing plug-in does not
// appear as many unrelated failures.
void TestSystemViewJson::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewjson"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(DISPLAY_TOOL));
    QVERIFY(PluginManager::instance().getSystemViewToolPlugin(ReservedAgentAndToolFamilies::SPLITTER));
}

// Runs after the last test. The views and the tool instances read from JSON are local to their
// tests, so they are gone before the plug-ins that supplied the tools are unloaded.
void TestSystemViewJson::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TestSystemViewJson::init()
{
    // The flag belongs to a singleton and outlives a test. Readers raise it when what they build
    // differs from the stored JSON, so without this reset the tests that first expect it to be
    // false would depend on which tests ran before them.
    SystemDocumentHandler::instance().sethasNonUndoableChanges(false);
}

void TestSystemViewJson::mainViewWriter()
{
    PersistenceTest::Library library;
    SystemView empty(QStringLiteral("e"), QStringLiteral("Empty"));
    // A view without instances or links writes its name alone: no empty "children" or "links"
    // member, and no UUID.
    QCOMPARE(empty.exportToJsonObject(), QJsonObject({{"name", "Empty"}}));

    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    SystemViewClassInstance* a = s_place(library, view, library.pump, "A", true);
    SystemViewClassInstance* b = s_place(library, view, library.pump, "B", true);
    SystemViewClassInstance* c = s_place(library, view, library.pump, "C", false);
    QVERIFY(view.createLink(a, s_out(a), b, s_in(b)));
    // C is not an agent, so this link falls under "others", while the one above joins two agents
    // and becomes a mapping. One link of each kind lets the test see how the writer sorts them.
    QVERIFY(view.createLink(a, s_out(a, "flow"), c, s_in(c)));

    const QJsonObject json = view.exportToJsonObject();
    // The UUID is not part of the view's own object. It has to be kept by the caller and handed to
    // parseSystemView as a separate argument, as viewWrittenAndReadBack does.
    QVERIFY(!json.contains("uuid"));
    QCOMPARE(json.value("children").toArray().size(), 3);
    const QJsonObject links = json.value("links").toObject();
    QCOMPARE(links.keys(), QStringList({"mappings", "others"}));
    // A mapping is written from the receiving side. For the link from A's "out" to B's "in",
    // "from" is the destination B with its input and "to" is the source A with its output.
    // Swapping the two would reverse the data flow when the mapping is read.
    QCOMPARE(links.value("mappings").toArray(),
             QJsonArray({QJsonObject{{"from", "B"}, {"fromInput", "in"}, {"to", "A"}, {"toOutput", "out"}}}));
    const QJsonObject other = links.value("others").toArray().at(0).toObject();
    // Ordinary links name their two ends by instance UUID, unlike mappings, which use the names of
    // the agents.
    QCOMPARE(other.value("source").toString(), a->uuid());
    QCOMPARE(other.value("destination").toString(), c->uuid());

    // The type is recomputed when written: B is no longer an agent, the mapping becomes an ordinary link.
    b->setisAgent(false);
    // With its only link gone to "others", the "mappings" member disappears instead of staying
    // behind as an empty array.
    QCOMPARE(view.exportToJsonObject().value("links").toObject().keys(), QStringList({"others"}));

    // A split is written under "splits", once for each of its two links.
    SystemViewClassInstance* d = s_place(library, view, library.pump, "D", true);
    QVERIFY(view.createSplit(d, s_out(d), a, s_in(a)));
    QCOMPARE(view.exportToJsonObject().value("links").toObject().value("splits").toArray().size(), 2);
}

void TestSystemViewJson::patternViewWriter()
{
    PersistenceTest::Library library;
    s_giveTankAPattern(library);
    SystemView* pattern = library.tank->pattern();
    const QJsonObject json = pattern->exportToJsonObject();
    // The pattern root's own object, with its children, and a flat array of base-form links.
    QVERIFY(!json.contains("name") || json.value("name") == pattern->patternRootInstance()->name());
    // As with a main view, the writer leaves the UUID out.
    QVERIFY(!json.contains("uuid"));
    QCOMPARE(json.value("children").toArray().size(), 2);
    const QJsonArray links = json.value("links").toArray();
    QCOMPARE(links.size(), 1);
    // These four members are the whole base form of a link, listed alphabetically because
    // QJsonObject keeps its keys sorted. Any member added to pattern links makes this comparison
    // fail.
    QCOMPARE(links.at(0).toObject().keys(), QStringList({"destination", "destinationIO", "source", "sourceIO"}));

    // The class writes its pattern under "pattern".
    QCOMPARE(library.tank->exportToJsonObject().value("pattern").toObject(), json);
    // A class without a pattern leaves the member out and does not write an empty object.
    QVERIFY(!library.pump->exportToJsonObject().contains("pattern"));

    // In a main view, the copied pattern link is not written.
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    // Unlike s_place, this call passes true for the two flags, and the instance comes out filled
    // from Tank's pattern: copies of X and Y as children, and a copy of the link between them in
    // this view.
    SystemViewClassInstance* tank = view.createInstanceFromClass(&library.document, library.tank, true, {}, QString(),
                                                                 true, QString());
    view.addInstance(tank);
    QCOMPARE(tank->instancesAsReference().count(), 2);
    QCOMPARE(view.links().size(), 1);
    QVERIFY(view.links().first()->isPatternLink());
    // The copied link is the view's only one, so the whole "links" member is missing. Nothing is
    // lost by this: reading a pattern instance creates its inner link again, as
    // patternInstancesWriteTheirMembers checks.
    QVERIFY(!view.exportToJsonObject().contains("links"));

    // Nor in a pattern view: a pattern holding a Tank writes its own link only.
    TestClassType* vessel = library.addClass(QStringLiteral("c0de0000-0000-4000-8000-000000000004"), "Vessel");
    SystemView* vesselPattern = library.document.createPatternSystemView(vessel);
    // Placing a Tank inside Vessel's pattern brings along its inner link from X to Y, which is a
    // pattern link here too.
    SystemViewClassInstance* inner = vesselPattern->createInstanceFromClass(&library.document, library.tank, true, {},
                                                                            QString(), true, QString());
    vesselPattern->addInstance(inner, vesselPattern->patternRootInstance());
    SystemViewClassInstance* pump = s_place(library, *vesselPattern, library.pump, "P", false,
                                            vesselPattern->patternRootInstance());
    QVERIFY(vesselPattern->createLink(inner, s_out(inner), pump, s_in(pump)));
    // Two links are in the view: the one copied with the inner Tank and the one just drawn from
    // that Tank to P. Only the second is written, which its source, the inner Tank itself,
    // confirms.
    QCOMPARE(vesselPattern->links().size(), 2);
    const QJsonArray vesselLinks = vesselPattern->exportToJsonObject().value("links").toArray();
    QCOMPARE(vesselLinks.size(), 1);
    QCOMPARE(vesselLinks.at(0).toObject().value("source").toString(), inner->uuid());
}

// Each row gives the children of a pattern, the children of one of its instances, and the pairs
// expected from them. A pair names both UUIDs and lists under "overrides" only what the instance
// holds differently.
void TestSystemViewJson::patternMembers_data()
{
    QTest::addColumn<QJsonArray>("pattern");
    QTest::addColumn<QJsonArray>("instance");
    QTest::addColumn<QJsonArray>("members");

    const QJsonObject p1{{"uuid", "p1"}, {"name", "X"}, {"x", 10}, {"color", 2}};
    const QJsonObject i1{{"uuid", "i1"}, {"name", "X"}, {"x", 99}, {"color", 5}};
    // Both x and color differ between the two objects, yet only color is an override: x goes from
    // 10 to 99 and is left out, color goes from 2 to 5 and is kept with the instance's value.
    QTest::newRow("position and colour") << QJsonArray{p1} << QJsonArray{i1}
                                         << QJsonArray{QJsonObject{{"patternUUID", "p1"},
                                                                   {"instanceUUID", "i1"},
                                                                   {"overrides", QJsonObject{{"color", 5}}}}};
    // One pattern child against two instance children. Members are paired by place, so lists of
    // different lengths give no pairs at all, not even for the first child.
    QTest::newRow("sizes differ") << QJsonArray{p1} << QJsonArray{i1, i1} << QJsonArray();

    QJsonObject nestedPattern = p1;
    // The second child has an empty UUID on the pattern side. It would pair with i3, and the row
    // expects no entry for it, while its neighbour p2 is still paired with i2.
    nestedPattern.insert("children", QJsonArray{QJsonObject{{"uuid", "p2"}}, QJsonObject{{"uuid", ""}}});
    QJsonObject nestedInstance{{"uuid", "i1"}, {"name", "X"}, {"x", 10}, {"color", 2}};
    nestedInstance.insert("children",
                          QJsonArray{QJsonObject{{"uuid", "i2"}, {"comment", "new"}}, QJsonObject{{"uuid", "i3"}}});
    // The pair of the parents comes before that of their children, in one flat array. p1 and i1 do
    // not differ, so their entry has no "overrides" member, whereas "comment" is missing in p2 and
    // present in i2, which makes it an override.
    QTest::newRow("depth first, empty UUID skipped")
        << QJsonArray{nestedPattern} << QJsonArray{nestedInstance}
        << QJsonArray{QJsonObject{{"patternUUID", "p1"}, {"instanceUUID", "i1"}},
                      QJsonObject{{"patternUUID", "p2"},
                                  {"instanceUUID", "i2"},
                                  {"overrides", QJsonObject{{"comment", "new"}}}}};
}

void TestSystemViewJson::patternMembers()
{
    QFETCH(QJsonArray, pattern);
    QFETCH(QJsonArray, instance);
    QFETCH(QJsonArray, members);
    // The pattern comes first and the instance second. Exchanging them would swap the two UUIDs
    // and report the pattern's values as overrides.
    QCOMPARE(SystemDocumentHelpers::computePatternMembers(pattern, instance), members);
}

void TestSystemViewJson::patternInstancesWriteTheirMembers()
{
    PersistenceTest::Library library;
    s_giveTankAPattern(library);
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    SystemViewClassInstance* tank =
        view.createInstanceFromClass(&library.document, library.tank, true, {}, QString(), true, QString());
    view.addInstance(tank);
    // Both lists follow creation order, so equal indexes belong together: copies.at(0) was made
    // from originals.at(0), and so on. The checks below depend on this.
    const QList<SystemViewBaseInstance*> copies = tank->instancesByCreationOrder();
    const QList<SystemViewBaseInstance*> originals =
        library.tank->pattern()->patternRootInstance()->instancesByCreationOrder();
    QCOMPARE(copies.size(), 2);
    // A copy gets a UUID of its own, which is why the written object must record both UUIDs of
    // each pair.
    QVERIFY(copies.at(0)->uuid() != originals.at(0)->uuid());
    // Only the second copy is changed, so that one member is expected with overrides and the other
    // without.
    copies.at(1)->setname(QStringLiteral("Renamed"));

    const QJsonObject json = tank->exportToJsonObject(true);
    // A pattern instance writes "patternMembers" in place of "children". The children's contents
    // come from the pattern, and only UUIDs and differences are stored for them.
    QVERIFY(!json.contains("children"));
    const QJsonArray members = json.value("patternMembers").toArray();
    QCOMPARE(members.size(), 2);
    QCOMPARE(members.at(0).toObject(),
             QJsonObject({{"patternUUID", originals.at(0)->uuid()}, {"instanceUUID", copies.at(0)->uuid()}}));
    QCOMPARE(members.at(1).toObject().value("overrides").toObject(), QJsonObject({{"name", "Renamed"}}));

    // Read back into another view: the copies keep their UUIDs and the renamed child its name.
    SystemView other(QStringLiteral("w"), QStringLiteral("Other"));
    // The reader hands back an instance that it has not added to the view, so the caller owns it.
    // Declared after the view, this pointer also deletes the instance before the view is
    // destroyed.
    std::unique_ptr<SystemViewBaseInstance> readBack(
        other.createInstanceFromJson(&library.document, json, nullptr, QStringLiteral("p")));
    auto* group = qobject_cast<SystemViewClassInstance*>(readBack.get());
    QVERIFY(group);
    const QList<SystemViewBaseInstance*> rebuilt = group->instancesByCreationOrder();
    QCOMPARE(rebuilt.size(), 2);
    // Reading must restore the stored UUIDs and not create new ones, since links saved in the view
    // refer to instances by UUID.
    QCOMPARE(rebuilt.at(0)->uuid(), copies.at(0)->uuid());
    QCOMPARE(rebuilt.at(1)->uuid(), copies.at(1)->uuid());
    QCOMPARE(rebuilt.at(1)->name(), QStringLiteral("Renamed"));
    // The inner link is already in the view, although the instance was only created and not added.
    // Its source is the copy of X, just as in the pattern.
    QCOMPARE(other.links().size(), 1);
    QVERIFY(other.links().first()->isPatternLink());
    QCOMPARE(other.links().first()->source(), rebuilt.at(0));

    // A pattern instance always takes the geometry of its pattern; a stored one that differs will be rewritten.
    QVERIFY(!SystemDocumentHandler::instance().hasNonUndoableChanges());
    QJsonObject resized = json;
    // Only the width now departs from the JSON that was read without raising the flag, so whatever
    // raises it next is the width.
    resized.insert("width", 999);
    std::unique_ptr<SystemViewBaseInstance> reshaped(
        other.createInstanceFromJson(&library.document, resized, nullptr, QStringLiteral("p")));
    // The pattern root's width wins over the stored 999. Since saving would now write something
    // other than what was read, the reader marks the document as changed.
    QCOMPARE(reshaped->width(), library.tank->pattern()->patternRootInstance()->width());
    QVERIFY(SystemDocumentHandler::instance().hasNonUndoableChanges());
}

void TestSystemViewJson::instanceReader()
{
    PersistenceTest::Library library;
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    QList<JsonDocumentError> errors;

    // "class" wins over "tool".
    QJsonObject both = s_classInstanceJson("both", "Both");
    both.insert("tool", DISPLAY_TOOL);
    std::unique_ptr<SystemViewBaseInstance> classInstance(
        view.createInstanceFromJson(&library.document, both, &errors, "p"));
    QVERIFY(qobject_cast<SystemViewClassInstance*>(classInstance.get()));

    // A tool instance through its plug-in.
    std::unique_ptr<SystemViewBaseInstance> tool(view.createInstanceFromJson(
        &library.document, QJsonObject{{"uuid", "t"}, {"tool", DISPLAY_TOOL}, {"name", "Screen"}}, &errors, "p"));
    QVERIFY(qobject_cast<SystemViewToolInstance*>(tool.get()));
    QCOMPARE(tool->name(), QStringLiteral("Screen"));
    // The stored object says nothing about IOs. The input "value" is there because the tool itself
    // provides it.
    QVERIFY(tool->getInput(QStringLiteral("value")));

    // Three children without z, the second of which fails: 0 and 0.01.
    QJsonObject group = s_classInstanceJson("g", "G");
    // The object c2 has a UUID but neither "class" nor "tool", so it fails in the middle of the
    // array while its neighbours are sound.
    group.insert("children", QJsonArray{s_classInstanceJson("c1", "C1"), QJsonObject{{"uuid", "c2"}},
                                        s_classInstanceJson("c3", "C3")});
    std::unique_ptr<SystemViewBaseInstance> parent(view.createInstanceFromJson(&library.document, group, &errors, "p"));
    auto* parentGroup = qobject_cast<SystemViewBaseGroupInstance*>(parent.get());
    const QList<SystemViewBaseInstance*> children = parentGroup->instancesByCreationOrder();
    // A child that cannot be read is dropped without failing its parent or the children after it.
    QCOMPARE(children.size(), 2);
    QCOMPARE(children.at(0)->z(), 0.0);
    // The default z counts the children actually read and not their place in the array: c3 is at
    // index 2 but is the second one made, so it gets 0.01 and not 0.02.
    QCOMPARE(children.at(1)->z(), 0.01);
    QCOMPARE(messages(errors), QStringList({"p.children[1] - unsupported instance type. 'class' or 'tool' must be defined"}));
    // The reader appends to the list it is given. Without clearing, the next check would still
    // find the message about c2.
    errors.clear();

    // A class whose instances hold no children: an empty array is fine, a non-empty one is refused.
    QJsonObject probe{{"uuid", "pr"}, {"class", PROBE_UUID}, {"children", QJsonArray()}};
    std::unique_ptr<SystemViewBaseInstance> quiet(view.createInstanceFromJson(&library.document, probe, &errors, "p"));
    QVERIFY(errors.isEmpty());
    probe.insert("children", QJsonArray{s_classInstanceJson("c4", "C4")});
    std::unique_ptr<SystemViewBaseInstance> refused(view.createInstanceFromJson(&library.document, probe, &errors, "p"));
    // The instance itself is still made; only its children are left out, with one message for the
    // whole array.
    QCOMPARE(qobject_cast<SystemViewBaseGroupInstance*>(refused.get())->instancesAsReference().count(), 0);
    QCOMPARE(messages(errors), QStringList({"p.children Instance can not define any children. Children will be ignored"}));

    // Several at once: non-objects are skipped silently, failures leave nothing.
    const QList<SystemViewBaseInstance*> many = view.createInstancesFromJson(
        &library.document, QJsonArray{1, s_classInstanceJson("m1", "M1"), QJsonObject{{"uuid", "m2"}}}, nullptr, "p");
    // Of three elements, the number 1 is no object and m2 has no class, which leaves m1. The null
    // error list is accepted and simply silences the reader.
    QCOMPARE(many.size(), 1);
    // These instances were not added to the view, so they are still the caller's to delete.
    qDeleteAll(many);
}

// Each object has a single fault, so exactly one message is expected, and "p" is the path passed
// to the reader. A new check in the reader that also fires on one of these objects would add a
// message and break its row.
void TestSystemViewJson::instanceReaderErrors_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("message");

    // A missing, a mistyped and an empty UUID are three separate cases with three messages. The
    // class is valid in all three, so only the UUID can be at fault.
    QTest::newRow("no uuid") << QJsonObject{{"class", PUMP_UUID}}
                             << "p.uuid is not defined. An instance must have an UUID";
    QTest::newRow("uuid a number") << QJsonObject{{"uuid", 4}, {"class", PUMP_UUID}} << "p.uuid must be a string";
    QTest::newRow("empty uuid") << QJsonObject{{"uuid", ""}, {"class", PUMP_UUID}}
                                << "p.uuid is empty. An instance must have a non-empty UUID";
    QTest::newRow("class a number") << QJsonObject{{"uuid", "u"}, {"class", 1}} << "p.class must be a string";
    QTest::newRow("empty class") << QJsonObject{{"uuid", "u"}, {"class", ""}} << "p.class can not be empty";
    // A well-formed class text must also match a class in the document. The message repeats the
    // value so that the user can search for it.
    QTest::newRow("unknown class") << QJsonObject{{"uuid", "u"}, {"class", "nope"}}
                                   << "p.class class with UUID 'nope' does not exist";
    QTest::newRow("empty tool") << QJsonObject{{"uuid", "u"}, {"tool", ""}} << "p.tool can not be empty";
    // Tools are looked up among the loaded plug-ins and not in the document, hence the different
    // wording for an unknown tool.
    QTest::newRow("unknown tool") << QJsonObject{{"uuid", "u"}, {"tool", "test.none"}}
                                  << "p.tool No plugin available to handle tool 'test.none'";
    QTest::newRow("neither") << QJsonObject{{"uuid", "u"}}
                             << "p - unsupported instance type. 'class' or 'tool' must be defined";
}

void TestSystemViewJson::instanceReaderErrors()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, message);
    PersistenceTest::Library library;
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    QList<JsonDocumentError> errors;
    QVERIFY(!view.createInstanceFromJson(&library.document, json, &errors, "p"));
    // Exactly one message means that the reader stops at the fault and reports nothing further
    // about the same object.
    QCOMPARE(messages(errors), QStringList({message}));
    // Without a list the same object gives nothing and reports nothing.
    QVERIFY(!view.createInstanceFromJson(&library.document, json, nullptr, "p"));
}

void TestSystemViewJson::childrenPathsInMessages()
{
    // The children of a group are read with their own paths, written out for a message only.
    PersistenceTest::Library library;
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    QJsonArray inner;
    // Twelve children take the indexes up to 11, so that a path with a two-digit index is written
    // as well.
    for (int index = 0; index < 12; ++index)
        inner.append(QJsonObject{{"uuid", QStringLiteral("c%1").arg(index)}, {"class", PUMP_UUID}});
    // Without a UUID this child is not made at all. The one at index 11, with a number for
    // "agent", is reported too but is still made.
    inner.replace(1, QJsonObject{{"class", PUMP_UUID}});
    inner.replace(11, QJsonObject{{"uuid", "c11"}, {"class", PUMP_UUID}, {"agent", 5}});
    const QJsonObject middle{{"uuid", "m"}, {"class", PUMP_UUID}, {"children", inner}};
    const QJsonObject outer{{"uuid", "o"},
                            {"class", PUMP_UUID},
                            {"children", QJsonArray{QJsonObject{{"uuid", "first"}, {"class", "nope"}}, middle}}};
    QList<JsonDocumentError> errors;
    SystemViewBaseInstance* read = view.createInstanceFromJson(&library.document, outer, &errors, "p");
    QVERIFY(read != nullptr);
    // Messages follow the order of reading, and an index in a path is the place in the JSON array.
    // The failed child 0 does not shift the path of the group after it, which stays children[1].
    QCOMPARE(messages(errors), QStringList({"p.children[0].class class with UUID 'nope' does not exist",
                                            "p.children[1].children[1].uuid is not defined. An instance must have an UUID",
                                            "p.children[1].children[11].agent must be an object"}));
    auto* group = qobject_cast<SystemViewBaseGroupInstance*>(read);
    QVERIFY(group != nullptr);
    // Of the outer group's two children, only the middle one could be made. The count covers
    // direct children and not the instances nested inside them.
    QCOMPARE(group->instancesAsReference().count(), 1);
    auto* middleGroup = qobject_cast<SystemViewBaseGroupInstance*>(group->instancesAsReference().toList().first());
    QVERIFY(middleGroup != nullptr);
    // Twelve children less the one without a UUID. The child with the faulty "agent" member is
    // among the eleven.
    QCOMPARE(middleGroup->instancesAsReference().count(), 11);
    // The result was never added to the view, so the test deletes it, and its children go with it.
    delete read;

    // Without a list nothing is reported, and the same instances are read.
    read = view.createInstanceFromJson(&library.document, outer, nullptr, "p");
    QVERIFY(read != nullptr);
    QCOMPARE(qobject_cast<SystemViewBaseGroupInstance*>(read)->instancesAsReference().count(), 1);
    delete read;
}

void TestSystemViewJson::linkReader()
{
    PersistenceTest::Library library;
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    SystemViewClassInstance* a = s_place(library, view, library.pump, "A", false);
    SystemViewClassInstance* b = s_place(library, view, library.pump, "B", false);
    // Builds a link from A to B whose ends are whatever the test passes in. The UUIDs are always
    // valid, so only the two IO objects decide the outcome.
    const auto link = [&](const QJsonObject& sourceIO, const QJsonObject& destinationIO) {
        return QJsonObject{{"source", a->uuid()},
                           {"sourceIO", sourceIO},
                           {"destination", b->uuid()},
                           {"destinationIO", destinationIO}};
    };
    QList<JsonDocumentError> errors;

    // Triggers need no name.
    QVERIFY(view.createLinkFromJson(link({{"type", "TRIGGER_OUT"}}, {{"type", "TRIGGER_IN"}}), &errors, "l"));
    // An output without a name.
    QVERIFY(!view.createLinkFromJson(link({{"type", "OUTPUT"}}, {{"type", "INPUT"}, {"name", "in"}}), &errors, "l"));
    // The destination end is sound here, so the one message must come from the output that lacks a
    // name.
    QCOMPARE(messages(errors), QStringList({"l.sourceIO.name is not defined"}));
    errors.clear();

    // A name stored with a line break is found under the cleaned name: nothing to save.
    SystemViewLink* cleaned = view.createLinkFromJson(
        link({{"type", "OUTPUT"}, {"name", "ou\nt"}}, {{"type", "INPUT"}, {"name", "in"}}), &errors, "l");
    QVERIFY(cleaned);
    // The name "ou\nt" holds a line break and still leads to the output "out". This link stays in
    // the view and occupies B's input "in", which matters for the last fault tested below.
    QCOMPARE(cleaned->sourceIO(), s_out(a));
    QVERIFY(errors.isEmpty());
    QVERIFY(!SystemDocumentHandler::instance().hasNonUndoableChanges());

    // Found only through the controller's fallback, under another name: the document will change.
    a->setcontroller(new PersistenceFallbackController(&library.document, a));
    SystemViewLink* fallback = view.createLinkFromJson(
        link({{"type", "OUTPUT"}, {"name", "former"}}, {{"type", "INPUT"}, {"name", "level"}}), &errors, "l");
    QVERIFY(fallback);
    // A has no output called "former", yet the link ends on "out". The stored name and the real
    // one now differ, so saving would write another text, and the flag is raised. In the case of
    // the line break it stays down.
    QCOMPARE(fallback->sourceIO(), s_out(a));
    QVERIFY(SystemDocumentHandler::instance().hasNonUndoableChanges());

    // Problems, one message each.
    const QList<std::pair<QJsonObject, QString>> faults{
        {QJsonObject{{"source", "x"}}, "l.source Instance with UUID 'x' not found"},
        {QJsonObject{{"source", a->uuid()}}, "l.destination is not defined"},
        {QJsonObject{{"source", a->uuid()}, {"destination", b->uuid()}}, "l.sourceIO is not defined"},
        // Null is a value, not a missing member.
        {QJsonObject{{"source", a->uuid()}, {"sourceIO", QJsonValue::Null}, {"destination", b->uuid()}},
         "l.sourceIO must be an object"},
        {QJsonObject{{"source", a->uuid()},
                     {"sourceIO", QJsonObject{{"type", "OUTPUT"}, {"name", "out"}}},
                     {"destination", b->uuid()},
                     {"destinationIO", "in"}},
         "l.destinationIO must be an object"},
        {link({{"type", 3}, {"name", "out"}}, {}), "l.sourceIO.type has an unknown type '"},
        {link({{"name", "out"}}, {}), "l.sourceIO.type is not defined"},
        {link({{"type", "SIDEWAYS"}}, {}), "l.sourceIO.type has an unknown type 'SIDEWAYS"},
        {link({{"type", "OUTPUT"}, {"name", "out"}}, {{"type", "INPUT"}, {"name", "none"}}),
         "l.destinationIO (INPUT, none) not found"},
        {link({{"type", "OUTPUT"}, {"name", "out"}}, {{"type", "INPUT"}, {"name", "in"}}),
         QStringLiteral("l failed to create link between (%1, (OUTPUT, out)) and (%2, (INPUT, in))")
             .arg(a->uuid(), b->uuid())},
    };
    // Each object is sound up to the point under test, since the reader stops at its first fault:
    // with both UUIDs given but no "sourceIO", that member is the one reported. The last case
    // names existing IOs and fails only when the link is created, because the link read earlier
    // already joins A's "out" to B's "in".
    for (const auto& [json, message] : faults) {
        errors.clear();
        QVERIFY(!view.createLinkFromJson(json, &errors, "l"));
        QCOMPARE(messages(errors), QStringList({message}));
    }
    QVERIFY(!view.createLinkFromJson({}, &errors, "l"));
}

// Each row names a fixture, the messages its reading must give, in order, and what is left in the
// document: the names of the views, the instances directly under their roots, and the links. The
// counts are as important as the messages, because they show how much survives a fault.
void TestSystemViewJson::savedViews_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::addColumn<QStringList>("viewNames");
    QTest::addColumn<int>("instances");
    QTest::addColumn<int>("links");

    const QString splits = QStringLiteral("systemViews[0].links.splits[0]");
    // Both views are kept. The later one gets a suffix, so "Main" becomes "Main_1", and the
    // message states the new name.
    QTest::newRow("two views named Main")
        << "two_views_named_main.json"
        << QStringList{"systemViews[1].name Document already contains a system view named 'Main'. View is renamed "
                       "'Main_1'"}
        << QStringList{"Main", "Main_1"} << 0 << 0;
    QTest::newRow("tab in a name") << "view_name_with_tab.json"
                                   << QStringList{"systemViews[0].name contains forbidden characters. Value 'Ma\\tin' "
                                                  "is replaced by 'Main'"}
                                   << QStringList{"Main"} << 0 << 0;
    QTest::newRow("no name") << "view_without_name.json"
                             << QStringList{"systemViews[0] does not have a name. New name is System view"}
                             << QStringList{"System view"} << 0 << 0;
    // A wrong "links" member costs the view its links only: both instances are still read.
    QTest::newRow("links as an array") << "main_view_links_as_array.json"
                                       << QStringList{"systemViews[0].links must be an object"} << QStringList{"Main"}
                                       << 2 << 0;
    // The faulty element is skipped and the next one is read. Its path keeps the index in the
    // array, [0], even though no view comes from it.
    QTest::newRow("first view a string") << "first_view_is_a_string.json"
                                         << QStringList{"systemViews[0] must be an object"} << QStringList{"Second"}
                                         << 0 << 0;
    QTest::newRow("empty children") << "empty_children.json" << QStringList() << QStringList{"Main"} << 0 << 0;
    QTest::newRow("split with both IOs")
        << "split_with_both_ios.json"
        << QStringList{splits + ".fromInput and " + splits + ".toOutput are both defined"} << QStringList{"Main"} << 3
        << 1;
    // The "from" of this split holds the UUID of something other than a splitter. No link is made,
    // while the three instances stay.
    QTest::newRow("split from a non-splitter")
        << "split_from_non_splitter.json"
        << QStringList{splits + ".from 'c0ffee00-0000-4000-8000-00000000000c' is not a splitter uuid"}
        << QStringList{"Main"} << 3 << 0;
    // No message is expected and the link is made: as with ordinary links, a name stored with a
    // line break is matched under its cleaned form.
    QTest::newRow("input name ending with a line feed")
        << "mapping_input_with_line_feed.json" << QStringList() << QStringList{"Main"} << 2 << 1;
    // The arrays inside "links" are judged one by one. "others" is refused for being an object,
    // and the two links stored elsewhere are still made.
    QTest::newRow("others as an object")
        << "others_as_object.json" << QStringList{"systemViews[0].links.others must be an array"}
        << QStringList{"Main"} << 3 << 2;
    // Four mappings with four different faults: an unknown instance, an agent mapped to itself, an
    // unknown output and an element that is no object. Each is reported under its own index, so
    // one failure does not stop the mappings after it, and no link results.
    QTest::newRow("mapping faults")
        << "mapping_faults.json"
        << QStringList{"systemViews[0].links.mappings[0].from Instance 'Plain' not found",
                       "systemViews[0].links.mappings[1] can not create mapping from (A, in) to (A, out)",
                       "systemViews[0].links.mappings[2].toOutput Instance 'A' does not have an output named 'none'",
                       "systemViews[0].links.mappings[3] must be an object"}
        << QStringList{"Main"} << 2 << 0;
    // Both instances stay in the view, and one of them loses only its agent mark. This message
    // comes from the check of the whole view and therefore carries no path.
    QTest::newRow("two agents named Tracker")
        << "two_agents_named_tracker.json"
        << QStringList{"Several instances have been unmarked agent to keep uniqueness of agents consistent.\n"
                       " - Tracker"}
        << QStringList{"Main"} << 2 << 0;
}

void TestSystemViewJson::savedViews()
{
    QFETCH(QString, fixture);
    QFETCH(QStringList, expectedMessages);
    QFETCH(QStringList, viewNames);
    QFETCH(int, instances);
    QFETCH(int, links);

    PersistenceTest::Library library;
    const QJsonArray views = readValue(QStringLiteral(PERSISTENCE_FIXTURES "/") + fixture).toArray();
    // toArray() turns anything that is not an array into an empty one, so this stops a missing or
    // misspelt fixture here, before its counts are compared.
    QVERIFY(!views.isEmpty());
    QList<JsonDocumentError> errors;
    // The views read are added to the document itself, and the loop below collects them from
    // there. The singular parseSystemView hands its view to the caller instead.
    SystemDocumentHelpers::parseSystemViews(&library.document, views, &errors, "systemViews");
    QCOMPARE(messages(errors), expectedMessages);

    QStringList names;
    qsizetype instanceCount = 0;
    qsizetype linkCount = 0;
    for (SystemView* view : library.document.mainSystemViewsAsReference()) {
        names.append(view->name());
        // Sums over all views of the document, counting top-level instances only. Those inside
        // groups are not included.
        instanceCount += view->rootInstance()->instancesAsReference().count();
        linkCount += view->links().size();
    }
    QCOMPARE(names, viewNames);
    QCOMPARE(instanceCount, instances);
    QCOMPARE(linkCount, links);
}

void TestSystemViewJson::viewWrittenAndReadBack()
{
    PersistenceTest::Library library;
    SystemView view(QStringLiteral("4d6c1a2e-0000-4000-8000-000000000099"), QStringLiteral("Main"));
    SystemViewClassInstance* a = s_place(library, view, library.pump, "A", true);
    SystemViewClassInstance* b = s_place(library, view, library.pump, "B", true);
    // An agent inside a group that is not one itself: the group must be written with its child,
    // and the split below ends on an instance that is not at the top level.
    SystemViewClassInstance* group = s_place(library, view, library.pump, "Group", false);
    SystemViewClassInstance* inner = s_place(library, view, library.pump, "Inner", true, group);
    std::unique_ptr<SystemViewBaseInstance> made(view.createInstanceForTool(DISPLAY_TOOL, QString(), true, {}));
    // addInstance takes the instance over, so the smart pointer must let go of it first. Otherwise
    // it would be deleted twice.
    SystemViewBaseInstance* display = made.release();
    view.addInstance(display);
    // These four calls cover the kinds of link the writer tells apart: a mapping between agents, a
    // split that reaches into the group, a link to a tool instance, and a trigger link, which has
    // no IO names.
    QVERIFY(view.createLink(a, s_out(a), b, s_in(b)));
    QVERIFY(view.createSplit(b, s_out(b, "flow"), inner, s_in(inner, "level")));
    QVERIFY(view.createLink(a, s_out(a, "flow"), display, s_in(display, "value")));
    QVERIFY(view.createLink(a, a->triggerOut(), b, b->triggerIn()));
    double x = 0;
    // The sum is made before the value is used, so the first instance stands at x 300, the next at
    // 600, then 900, all at y 40.
    for (SystemViewBaseInstance* instance : view.rootInstance()->instancesAsReference())
        instance->setposition(x += 300, 40);
    inner->setposition(10, 10);
    inner->setz(0); // a child read without z gets 0
    const QJsonObject written = view.exportToJsonObject();

    QList<JsonDocumentError> errors;
    // The view read belongs to the caller. It takes the UUID passed here, since the written object
    // holds none.
    std::unique_ptr<SystemView> read(
        SystemDocumentHelpers::parseSystemView(&library.document, written, view.uuid(), &errors, "v"));
    QCOMPARE(messages(errors), QStringList());
    QCOMPARE(read->uuid(), view.uuid());
    QCOMPARE(read->name(), view.name());
    QCOMPARE(read->getAllClassInstances().size(), view.getAllClassInstances().size());
    QVERIFY(read->getInstanceByUuid(inner->uuid()));
    QCOMPARE(read->getInstanceByUuid(inner->uuid())->parentGroup()->uuid(), group->uuid());
    QCOMPARE(read->links().size(), view.links().size());
    // Writing the view again must give the same object, which covers whatever the single checks
    // above do not name. A value the reader fills in where the original had another one would show
    // here.
    QCOMPARE(read->exportToJsonObject(), written);
    // The mapping read is connected as a drawn one is: a value written on A's output reaches B's input.
    SystemViewBaseInstance* readA = read->getInstanceByUuid(a->uuid());
    SystemViewBaseInstance* readB = read->getInstanceByUuid(b->uuid());
    // Only the link from A to B counts as a mapping. The trigger link also joins these two agents
    // but is not among the mappings.
    QCOMPARE(read->mappings().size(), 1);
    QCOMPARE(read->mappings().first()->destination(), readB);
    // The spy must exist before the value is written, as it records only what is emitted after its
    // creation. A count of exactly 1 also shows that the mapping is connected once: connected
    // twice, it would give 2.
    QSignalSpy reached(s_in(readB), &SystemViewBaseIO::written);
    s_out(readA)->write(3);
    QCOMPARE(reached.count(), 1);

    // Without a wanted UUID the view gets a new one.
    std::unique_ptr<SystemView> fresh(
        SystemDocumentHelpers::parseSystemView(&library.document, written, QString(), nullptr, QString()));
    QVERIFY(fresh->uuid() != view.uuid());
}

void TestSystemViewJson::linksReaderWithAnIndexOfInstances()
{
    PersistenceTest::Library library;
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    // An agent of the view that the index does not hold, and two new agents of the same name in a group.
    s_place(library, view, library.pump, "Source", true);
    // The group is a plain one, which allows it to hold agents. Its children are created as Twin,
    // Feed, Twin, and that order decides which Twin the mapping reaches.
    SystemViewClassInstance* group = s_place(library, view, library.pump, "Group", false);
    SystemViewClassInstance* first = s_place(library, view, library.pump, "Twin", true, group);
    SystemViewClassInstance* source = s_place(library, view, library.pump, "Feed", true, group);
    SystemViewClassInstance* last = s_place(library, view, library.pump, "Twin", true, group);

    // The second mapping has a valid input, and its source does exist in the view. It can fail
    // only because "Source" is not among the instances handed to the reader.
    const QJsonObject links{
        {"mappings", QJsonArray{QJsonObject{{"from", "Twin"}, {"fromInput", "in"}, {"to", "Feed"}, {"toOutput", "out"}},
                                QJsonObject{{"from", "Twin"}, {"fromInput", "level"}, {"to", "Source"}, {"toOutput", "out"}}}}};
    QList<JsonDocumentError> errors;
    const QList<SystemViewLink*> made =
        SystemDocumentHelpers::parseSystemViewLinks({group}, &view, links, &errors, "links");
    QCOMPARE(made.size(), 1);
    // With two agents of the same name, the one created last is taken. Note that the variable
    // source is the agent called "Feed", not the one called "Source".
    QCOMPARE(made.first()->destination(), last);
    QCOMPARE(made.first()->source(), source);
    // Names are looked up among the given instances and their children, not in the whole view. So
    // a set of new instances is linked within itself, even where the view already has an agent of
    // the same name.
    QCOMPARE(messages(errors), QStringList({"links.mappings[1].to Instance 'Source' not found"}));
    QVERIFY(first != last);
    QVERIFY(SystemDocumentHelpers::parseSystemViewLinks({group}, &view, {}, &errors, "links").isEmpty());
}

void TestSystemViewJson::mappingMembersReadAmongOtherMembers()
{
    // A mapping's four members are found whatever else its object holds (members a later version may add), in
    // any encoding of their texts; a member of another type reads as absent.
    PersistenceTest::Library library;
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    // The euro sign lies outside Latin-1, so this name cannot be held in the one-byte form that is
    // enough for "Feed". Names of both sorts must be compared correctly, as values in the JSON and
    // as names of instances.
    SystemViewClassInstance* pump = s_place(library, view, library.pump, QString::fromUtf8("Pompe€"), true);
    SystemViewClassInstance* feed = s_place(library, view, library.pump, "Feed", true);
    const QJsonObject links{
        {"mappings",
         QJsonArray{QJsonObject{{"a", 1}, {"from", QString::fromUtf8("Pompe€")}, {"fromInput", "in"}, {"note", "x"},
                                {"to", "Feed"}, {"toOutput", "out"}, {"zz", QJsonArray{}}},
                    QJsonObject{{"from", 12}, {"fromInput", "in"}, {"to", "Feed"}, {"toOutput", "out"}},
                    QJsonObject{{"fromInput", "in"}, {"to", "Feed"}, {"toOutput", "out"}},
                    QJsonObject{{"toOutput", "out"}, {"to", QString::fromUtf8("Pompe€")}, {"fromInput", "in"},
                                {"from", "Feed"}}}}};
    QList<JsonDocumentError> errors;
    const QList<SystemViewLink*> made =
        SystemDocumentHelpers::parseSystemViewLinks({pump, feed}, &view, links, &errors, "links");
    // The number 12 and the missing member give the same message, so a mistyped name is not told
    // apart from an absent one.
    QCOMPARE(messages(errors), QStringList({"links.mappings[1].from is not defined or empty",
                                            "links.mappings[2].from is not defined or empty"}));
    // Mappings 0 and 3 remain. They run in opposite directions between the same two agents: the
    // first from Feed to the pump, the other from the pump to Feed.
    QCOMPARE(made.size(), 2);
    QCOMPARE(made.at(0)->source(), feed);
    QCOMPARE(made.at(0)->destination(), pump);
    QCOMPARE(made.at(1)->source(), pump);
    QCOMPARE(made.at(1)->destination(), feed);
}

void TestSystemViewJson::mappingIOsFoundAsTheInstanceFindsThem()
{
    // The reader remembers the class IOs that mappings name: each mapping still ends on the IO of its own
    // instance (of its own class), on an IO of the instance alone, or on a name of any length; a name no IO
    // has is refused each time it is named.
    PersistenceTest::Library library;
    const QString longName = QStringLiteral("an input named at much greater length");
    // Added to the class before any instance is placed, so that First and Second both have this
    // input.
    library.pump->addIO(IOType::INPUT, longName);
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    SystemViewClassInstance* feed = s_place(library, view, library.pump, "Feed", true);
    SystemViewClassInstance* first = s_place(library, view, library.pump, "First", true);
    SystemViewClassInstance* second = s_place(library, view, library.pump, "Second", true);
    SystemViewClassInstance* tank = s_place(library, view, library.tank, "Tank", true);
    // This input belongs to First alone and not to the Pump class. Creating it and adding it to
    // the instance are two separate steps.
    auto* extra = first->createAgentIO(IOType::INPUT, QStringLiteral("extra"), IOValueType::INTEGER);
    first->addAgentIO(extra, -1);
    // Every mapping built here starts at Feed's "out", so the tests vary only the receiving
    // instance and its input.
    const auto mapping = [](const char* into, const QString& input) {
        return QJsonObject{{"from", into}, {"fromInput", input}, {"to", "Feed"}, {"toOutput", "out"}};
    };
    // The order matters. The same name is asked of First and Second in turn, so an IO remembered
    // from one instance would show up on the other. "extra" is found on First just before Second
    // is asked for it, and Tank has an "in" of another class.
    const QJsonObject links{{"mappings", QJsonArray{mapping("First", "in"), mapping("Second", "in"),
                                                    mapping("Second", longName), mapping("First", longName),
                                                    mapping("First", "extra"), mapping("Second", "extra"),
                                                    mapping("First", "level"), mapping("Tank", "in")}}};
    QList<JsonDocumentError> errors;
    const QList<SystemViewLink*> made =
        SystemDocumentHelpers::parseSystemViewLinks({feed, first, second, tank}, &view, links, &errors, "links");
    QCOMPARE(messages(errors),
             QStringList({"links.mappings[5].fromInput Instance 'Second' does not have an input name 'extra'"}));
    // The expected ends in the order of the mappings, without number 5, which is refused. From
    // there on the two lists are shifted: the link at index 5 comes from mapping 6, First's
    // "level".
    const QList<std::pair<SystemViewBaseInstance*, SystemViewBaseIO*>> ends{
        {first, s_in(first)}, {second, s_in(second)}, {second, second->getInput(longName)},
        {first, first->getInput(longName)}, {first, extra}, {first, s_in(first, "level")}, {tank, s_in(tank)}};
    QCOMPARE(made.size(), ends.size());
    for (qsizetype i = 0; i < made.size(); ++i) {
        QCOMPARE(made.at(i)->destination(), ends.at(i).first);
        // Without this check a misspelt name could compare a null pointer with another null
        // pointer and pass.
        QVERIFY(ends.at(i).second != nullptr);
        QCOMPARE(made.at(i)->destinationIO(), ends.at(i).second);
        QCOMPARE(made.at(i)->sourceIO(), s_out(feed));
    }

    // Asked again for a name none has: refused again.
    errors.clear();
    // The same missing name twice in one call: the second request must be reported as well, and
    // not be passed over because the first has already failed.
    const QJsonObject again{{"mappings", QJsonArray{mapping("Second", "extra"), mapping("Second", "extra")}}};
    QVERIFY(SystemDocumentHelpers::parseSystemViewLinks({feed, second}, &view, again, &errors, "links").isEmpty());
    QCOMPARE(errors.size(), 2);
}

void TestSystemViewJson::consistencyCheck()
{
    PersistenceTest::Library library;
    SystemView view(QStringLiteral("v"), QStringLiteral("Main"));
    SystemViewClassInstance* first = s_place(library, view, library.pump, "Tracker", true);
    SystemViewClassInstance* second = s_place(library, view, library.pump, "Tracker", true);
    // Outer is an agent, Middle is not, and Deep is an agent inside Middle. This shows that the
    // check looks past a plain group when it searches for an enclosing agent.
    SystemViewClassInstance* outer = s_place(library, view, library.pump, "Outer", true);
    SystemViewClassInstance* middle = s_place(library, view, library.pump, "Middle", false, outer);
    SystemViewClassInstance* deep = s_place(library, view, library.pump, "Deep", true, middle);
    SystemViewClassInstance* group = s_place(library, view, library.pump, "Group", false);
    SystemViewClassInstance* twinA = s_place(library, view, library.pump, "Twin", true, group);
    SystemViewClassInstance* twinB = s_place(library, view, library.pump, "Twin", true, group);

    QList<JsonDocumentError> errors;
    SystemDocumentHelpers::checkSystemViewConsistency(&view, &errors, "v");
    // Of two agents with the same name the first keeps its mark, at the top level as well as
    // inside a plain group. An agent anywhere below another agent loses its own: Deep is unmarked
    // although its direct parent is no agent.
    QVERIFY(first->isAgent());
    QVERIFY(!second->isAgent());
    QVERIFY(outer->isAgent());
    QVERIFY(!deep->isAgent());
    QVERIFY(twinA->isAgent());
    QVERIFY(!twinB->isAgent());
    // One message covers all repairs, with the names in alphabetical order: Deep comes first
    // although Tracker was placed before it.
    QCOMPARE(messages(errors),
             QStringList({"Several instances have been unmarked agent to keep uniqueness of agents consistent.\n"
                          " - Deep\n - Tracker\n - Twin"}));

    // Nothing left to repair: no message.
    errors.clear();
    // A second run on the repaired view must find nothing, so checking a view again does not take
    // away more marks.
    SystemDocumentHelpers::checkSystemViewConsistency(&view, &errors, "v");
    QVERIFY(errors.isEmpty());
}

// The filter values travel through the table as int, and the test converts its result in the same
// way before comparing.
void TestSystemViewJson::parentGroupFilter_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("filter");
    // The agent lies three groups down, so a search limited to the direct children would miss it
    // and give the default filter.
    QTest::newRow("agent three groups deep") << "agent_three_groups_deep.json"
                                             << int(SystemViewParentGroupFilter::ADD_AGENT_INSTANCE);
    // A "children" member of the wrong type is tolerated: the answer is the default filter and not
    // a failure.
    QTest::newRow("children not an array") << "children_not_an_array.json"
                                           << int(SystemViewParentGroupFilter::DEFAULT);
    QTest::newRow("class instances without agent") << "class_instances_without_agent.json"
                                                   << int(SystemViewParentGroupFilter::DEFAULT);
}

void TestSystemViewJson::parentGroupFilter()
{
    QFETCH(QString, fixture);
    QFETCH(int, filter);
    const QJsonObject json = readObject(QStringLiteral(PERSISTENCE_FIXTURES "/") + fixture);
    // A fixture that could not be read must stop here and not be judged as an object without
    // agents, which could pass the rows that expect the default filter.
    QVERIFY(!json.isEmpty());
    QCOMPARE(int(SystemDocumentHelpers::parentGroupFilterForSystemViewJson(json)), filter);
}

// Supplies main(), which creates the application object and runs the slots. The include after it
// brings in the generated meta-object code, which a Q_OBJECT class defined in a source file needs
// and which must come after the class.
QTEST_MAIN(TestSystemViewJson)
#include "tst_systemviewjson.moc"
