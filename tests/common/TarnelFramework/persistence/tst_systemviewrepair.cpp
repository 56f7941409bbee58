// Repair of view JSON before its instances are created in a target view: a
// paste, a view of an imported system and a class pattern get instance UUIDs
// and agent names the target view does not use, and links that follow them.
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QtPlugin>

#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/handler/systemdocumenthelpers.h>
#include <TarnelFramework/plugins/pluginmanager.h>

#include "persistencetestlibrary.h"

// Runs Qt Test cases that feed hand-written JSON, exported instances and one fixture to the repair
// functions of SystemDocumentHelpers, then compare the returned JSON, UUID map, flags and messages
// with expected values. Each case builds its own library and target view and puts agents in it
// first, because the repair decides by what the view already holds. Two cases go on to build
// instances and links from the repaired JSON, to show that the result can be read. The cases share
// only the plugin manager, which is loaded before the first of them and unloaded after the last.
Q_IMPORT_PLUGIN(PersistenceDisplayPlugin)

using namespace PersistenceTest;

namespace {

// Puts an agent into the view so that its name and UUID count as taken there. Callers that leave
// the UUID out read the one in use from the returned instance; callers that need a collision pass
// a fixed one, such as "a1".
SystemViewClassInstance* s_agent(PersistenceTest::Library& library, SystemView& view, const QString& name,
                                 const QString& uuid = QString())
{
    SystemViewClassInstance* instance =
        view.createInstanceFromClass(&library.document, library.pump, false, {}, uuid, false, QString());
    instance->setname(name);
    instance->setisAgent(true);
    view.addInstance(instance);
    return instance;
}

// The empty "agent" object is what makes this an agent, since the presence of the key counts and
// not its content.
QJsonObject s_agentJson(const QString& uuid, const QString& name)
{
    QJsonObject json{{"uuid", uuid}, {"class", PUMP_UUID}, {"agent", QJsonObject()}};
    // Tests for null, not for empty: QString() leaves the "name" key out altogether, while an
    // empty string would be written as a name.
    if (!name.isNull())
        json.insert("name", name);
    return json;
}

// Keeps the order and length of the array. A child without a name yields an empty string, so
// positions in the list still match positions in the JSON.
QStringList s_names(const QJsonArray& children)
{
    QStringList names;
    for (const QJsonValue& child : children)
        names.append(child.toObject().value("name").toString());
    return names;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase() first and
// cleanupTestCase() last. A slot ending in _data supplies the rows for the slot of the same name
// without that ending.
class TestSystemViewRepair : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pasteIntoAnotherViewOrTheSameOne();
    void pastedAgentsGetDistinctNames();
    void agentsWithoutName_data();
    void agentsWithoutName();
    void agentsWithBlankNames();
    void elementsThatCanNotBeKept();
    void selectedAgentsFollowTheirAgents();
    void containersOfTheWrongType();
    void patternMembersOverrideThePattern();
    void importedViewKeepsItsMappingsAndSplits();
};

void TestSystemViewRepair::initTestCase()
{
    // Qt derives the default places for settings and application data from these two names, so
    // they are set before any plugin code can ask for them.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewrepair"));
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
}

void TestSystemViewRepair::cleanupTestCase()
{
    PluginManager::instance().unloadPlugins();
}

void TestSystemViewRepair::pasteIntoAnotherViewOrTheSameOne()
{
    PersistenceTest::Library library;
    SystemView source(QStringLiteral("s"), QStringLiteral("Source"));
    SystemViewClassInstance* a = s_agent(library, source, "A");
    SystemViewClassInstance* b = s_agent(library, source, "B");
    // The link runs from an output of A to an input of B, so both ends must get new UUIDs when the
    // pair is pasted into its own view.
    SystemViewLink* link = source.createLink(a, a->getOutput("out"), b, b->getInput("in"));
    QVERIFY(link);
    // The qualified call takes the base class's form of the link, which names its ends by "source"
    // and "destination" UUIDs. A paste holds its links in one flat array, unlike a whole view,
    // where "links" is an object of several arrays.
    const QJsonObject clipboard{{"children", QJsonArray{a->exportToJsonObject(true), b->exportToJsonObject(true)}},
                                {"links", QJsonArray{link->SystemViewBaseLink::exportToJsonObject()}}};

    // Into a view that holds none of their UUIDs: unchanged.
    SystemView other(QStringLiteral("o"), QStringLiteral("Other"));
    const SystemViewJsonFixResult kept =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &other, clipboard, nullptr, QString());
    QCOMPARE(kept.json, clipboard);
    // The map lists only UUIDs that were replaced, so it is empty here, whereas instanceUuids
    // below holds the UUIDs in use whether they changed or not.
    QVERIFY(kept.instanceUuidMap.isEmpty());
    QCOMPARE(kept.instanceUuids, QSet<QString>({a->uuid(), b->uuid()}));
    QVERIFY(kept.containsAgent);
    QVERIFY(!kept.containsServiceCallerOrObserver);

    // Into the view they came from: new UUIDs and names, links follow.
    const SystemViewJsonFixResult renewed =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &source, clipboard, nullptr, QString());
    const QJsonArray children = renewed.json.value("children").toArray();
    QCOMPARE(renewed.instanceUuidMap.keys().size(), 2);
    const QString newA = renewed.instanceUuidMap.value(a->uuid());
    const QString newB = renewed.instanceUuidMap.value(b->uuid());
    QVERIFY(!newA.isEmpty() && newA != a->uuid());
    QCOMPARE(children.at(0).toObject().value("uuid").toString(), newA);
    // The originals still hold A and B in this view, so both pasted agents take the first free
    // suffix.
    QCOMPARE(s_names(children), QStringList({"A_1", "B_1"}));
    const QJsonObject pastedLink = renewed.json.value("links").toArray().at(0).toObject();
    QCOMPARE(pastedLink.value("source").toString(), newA);
    QCOMPARE(pastedLink.value("destination").toString(), newB);

    // The repaired JSON pastes cleanly.
    const QList<SystemViewBaseInstance*> pasted = source.createInstancesFromJson(&library.document, children, nullptr, "");
    // The instances have to be in the view before the links are parsed, because the link parser is
    // given the view and no list of instances in which to find the new UUIDs.
    source.addInstances(pasted);
    QCOMPARE(SystemDocumentHelpers::parseSystemViewLinksArray(true, &source, renewed.json.value("links").toArray(),
                                                              nullptr, QString())
                 .size(),
             1);
    // One link is the original between A and B, the other the pasted one between A_1 and B_1.
    QCOMPARE(source.links().size(), 2);
}

void TestSystemViewRepair::pastedAgentsGetDistinctNames()
{
    PersistenceTest::Library library;
    SystemView target(QStringLiteral("t"), QStringLiteral("Target"));
    s_agent(library, target, "Tracker");
    // Leaves a gap at Tracker_1. The first pasted agent fills it, and that name must then count as
    // taken for the second one, although neither is in the view yet.
    s_agent(library, target, "Tracker_2");
    const QJsonObject json{{"children", QJsonArray{s_agentJson("u1", "Tracker"), s_agentJson("u2", "Tracker"),
                                                   QJsonObject{{"uuid", "u3"}, {"class", PUMP_UUID}, {"name", "Tracker"}}}}};
    const SystemViewJsonFixResult result =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &target, json, nullptr, QString());
    // Tracker_2 is taken in the view, so the second pasted agent counts on to 3; plain instances keep their name.
    QCOMPARE(s_names(result.json.value("children").toArray()), QStringList({"Tracker_1", "Tracker_3", "Tracker"}));
}

// The columns are the class of the pasted agent, the name already borne by an agent of the view,
// and the name expected in the repaired JSON. In the first three rows the taken name equals the
// fallback name, which forces the suffix _1.
void TestSystemViewRepair::agentsWithoutName_data()
{
    QTest::addColumn<QString>("classUuid");
    QTest::addColumn<QString>("takenName");
    QTest::addColumn<QString>("name");

    // A default instance name goes before the class name.
    QTest::newRow("default instance name") << PROBE_UUID << "Probing" << "Probing_1";
    QTest::newRow("class name") << PUMP_UUID << "Pump" << "Pump_1";
    // No class of the library is found for this UUID, so there is neither a default instance name
    // nor a class name to use, and the fallback is the word "instance".
    QTest::newRow("unknown class") << "c0de0000-0000-4000-8000-0000000000ff" << "instance" << "instance_1";
    // A name no agent of the view bears is not written: the reader names the agent after its class.
    QTest::newRow("free name") << PUMP_UUID << "Other" << "";
}

void TestSystemViewRepair::agentsWithoutName()
{
    QFETCH(QString, classUuid);
    QFETCH(QString, takenName);
    QFETCH(QString, name);
    PersistenceTest::Library library;
    library.probe->setdefaultInstanceName(QStringLiteral("Probing"));
    SystemView target(QStringLiteral("t"), QStringLiteral("Target"));
    // The agent in the view is a pump in every row. Only its name matters for the collision, not
    // its class.
    s_agent(library, target, takenName);
    QJsonObject agent = s_agentJson("u1", QString());
    agent.insert("class", classUuid);
    const SystemViewJsonFixResult result = SystemDocumentHelpers::fixSystemViewCopyPasteJson(
        &library.document, &target, QJsonObject{{"children", QJsonArray{agent}}}, nullptr, QString());
    // A missing key reads as an empty string, which is how the last row matches an agent whose
    // name was not written.
    QCOMPARE(result.json.value("children").toArray().at(0).toObject().value("name").toString(), name);
}

void TestSystemViewRepair::agentsWithBlankNames()
{
    // Names made only of line breaks and tabs are named after their class, each with its own name and a message;
    // a plain instance keeps its name as it is.
    PersistenceTest::Library library;
    SystemView target(QStringLiteral("t"), QStringLiteral("Target"));
    QJsonObject plain{{"uuid", "u4"}, {"class", PUMP_UUID}, {"name", "\t"}};
    // The third name mixes control characters with letters. It is reduced to "Ab" and gives no
    // message, because something is left to use as a name.
    const QJsonObject json{{"children", QJsonArray{s_agentJson("u1", "\t"), s_agentJson("u2", "\r\n\t"),
                                                   s_agentJson("u3", "\vA\fb\n"), plain}}};
    QList<JsonDocumentError> errors;
    const SystemViewJsonFixResult result =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &target, json, &errors, "p");
    // The first agent takes Pump, as no agent of the view has it; the second finds it used within
    // the same paste and becomes Pump_1.
    QCOMPARE(s_names(result.json.value("children").toArray()), QStringList({"Pump", "Pump_1", "Ab", "\t"}));
    // The messages give the class name without a suffix, so both read Pump. The indexes are
    // positions in the input array, and the path begins with the "p" passed to the call.
    QCOMPARE(messages(errors),
             QStringList({"p.children[0] agent name is made only of line breaks or tabs; renamed to Pump",
                          "p.children[1] agent name is made only of line breaks or tabs; renamed to Pump"}));
    // Agent names given on creation that hold nothing else fall back the same way.
    QVERIFY(target.generateValidAgentName(QStringLiteral("\t\n")).isEmpty());
}

void TestSystemViewRepair::elementsThatCanNotBeKept()
{
    PersistenceTest::Library library;
    SystemView target(QStringLiteral("t"), QStringLiteral("Target"));
    // The group itself is a plain instance; only the child inside it is an agent.
    QJsonObject group{{"uuid", "g"}, {"class", PUMP_UUID}};
    group.insert("children", QJsonArray{QJsonObject{{"uuid", "deep"}, {"class", PUMP_UUID}, {"agent", QJsonObject()},
                                                    {"name", "Deep"}}});
    // Entries 0 to 3 are dropped, each for a different reason. Entry 4 has a usable UUID and tool,
    // so it stays and loses only its "children"; the group stays whole. That leaves two of six.
    const QJsonObject json{{"children", QJsonArray{7, QJsonObject(), QJsonObject{{"uuid", ""}, {"class", PUMP_UUID}},
                                                   QJsonObject{{"uuid", "x"}, {"class", ""}, {"agent", QJsonObject()}},
                                                   QJsonObject{{"uuid", "y"}, {"tool", DISPLAY_TOOL}, {"children", 3}},
                                                   group}},
                           {"links", QJsonArray{QJsonObject{{"source", "x"}}, "text"}}};
    QList<JsonDocumentError> errors;
    const SystemViewJsonFixResult result =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &target, json, &errors, "p");
    // The comparison includes the order: children are reported first, by their position in the
    // input, then the links.
    QCOMPARE(messages(errors), QStringList({"p.children[0] must be an object",
                                            "p.children[1] must not be an empty object",
                                            "p.children[2] UUID is empty or not defined",
                                            "p.children[3] class reference is empty or not defined",
                                            "p.children[4].children must be an array", "p.links[1] must be an object"}));
    const QJsonArray children = result.json.value("children").toArray();
    QCOMPARE(children.size(), 2);
    QVERIFY(!children.at(0).toObject().contains("children"));
    // An agent at any depth counts; the UUID of a dropped agent is still given out.
    QVERIFY(result.containsAgent);
    QVERIFY(result.instanceUuids.contains("deep"));
    // Only the entry that is not an object goes. The link naming "x" stays in the array although
    // the instance "x" was dropped.
    QCOMPARE(result.json.value("links").toArray().size(), 1);

    // Only the presence of "agent" on a class instance counts, at any depth.
    QJsonObject plainGroup = group;
    // Changing the copy leaves the agent in group untouched, since Qt's JSON objects share data
    // only until one is written to. Each variant is then repaired by itself, so that the agent "x"
    // from above can not set the flag.
    plainGroup.insert("children", QJsonArray{QJsonObject{{"uuid", "deep"}, {"class", PUMP_UUID}}});
    QVERIFY(!SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &target,
                                                               QJsonObject{{"children", QJsonArray{plainGroup}}},
                                                               nullptr, QString())
                 .containsAgent);
    QVERIFY(SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &target,
                                                              QJsonObject{{"children", QJsonArray{group}}}, nullptr,
                                                              QString())
                .containsAgent);

    // The repair appends to the list it is given, so the messages of the first call would
    // otherwise turn up in the next comparison.
    errors.clear();
    const SystemViewJsonFixResult empty =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &target, {}, &errors, "p");
    QVERIFY(empty.json.isEmpty());
    QCOMPARE(messages(errors), QStringList({"p must not be an empty object"}));
}

void TestSystemViewRepair::selectedAgentsFollowTheirAgents()
{
    PersistenceTest::Library library;
    SystemView target(QStringLiteral("t"), QStringLiteral("Target"));
    // Has the same UUID as the pasted agent below, so "a1" could mean either of the two once the
    // paste is done.
    SystemViewClassInstance* existing = s_agent(library, target, "Existing", "a1");
    // An observer refers to its agent by UUID inside "data", apart from any link, so the repair
    // has to rewrite this place as well.
    const auto observer = [](const QString& uuid, const QString& selected) {
        return QJsonObject{{"uuid", uuid},
                           {"tool", ReservedAgentAndToolFamilies::SERVICEOBSERVER},
                           {"data", QJsonObject{{"selectedAgentUuid", selected}}}};
    };
    // Nests an observer one level down, to show that references are followed below the top level
    // too.
    QJsonObject group{{"uuid", "g"}, {"class", PUMP_UUID}, {"children", QJsonArray{observer("o2", "a1")}}};
    const QJsonObject json{
        {"children", QJsonArray{s_agentJson("a1", "Pasted"), observer("o1", "a1"), observer("o3", "elsewhere"), group}}};
    const SystemViewJsonFixResult result =
        SystemDocumentHelpers::fixSystemViewCopyPasteJson(&library.document, &target, json, nullptr, QString());
    QVERIFY(result.containsServiceCallerOrObserver);
    const QString pastedAgent = result.instanceUuidMap.value("a1");
    QVERIFY(!pastedAgent.isEmpty() && pastedAgent != existing->uuid());
    const QJsonArray children = result.json.value("children").toArray();
    const auto selected = [](const QJsonValue& value) {
        return value.toObject().value("data").toObject().value("selectedAgentUuid").toString();
    };
    QCOMPARE(selected(children.at(1)), pastedAgent);
    // No pasted instance has this UUID, so there is nothing to follow and the reference stays as
    // it was.
    QCOMPARE(selected(children.at(2)), QStringLiteral("elsewhere"));
    QCOMPARE(selected(children.at(3).toObject().value("children").toArray().at(0)), pastedAgent);
}

void TestSystemViewRepair::containersOfTheWrongType()
{
    PersistenceTest::Library library;
    SystemView target(QStringLiteral("t"), QStringLiteral("Target"));
    // Mappings refer to agents by name, while the entries of "others" refer to instances by UUID.
    // Neither "x" nor "A" is used in the empty target view, so nothing is renamed and both arrays
    // must come back unchanged.
    const QJsonArray mappings{QJsonObject{{"from", "B"}, {"fromInput", "in"}, {"to", "A"}, {"toOutput", "out"}}};
    const QJsonArray others{QJsonObject{{"source", "x"}}};
    QJsonObject json{{"children", QJsonArray{s_agentJson("x", "A")}},
                     {"links", QJsonObject{{"mappings", mappings}, {"splits", "text"}, {"others", others}}}};
    QList<JsonDocumentError> errors;
    // Only the member of the wrong type is removed from "links"; its two neighbours are kept.
    SystemViewJsonFixResult result = SystemDocumentHelpers::fixSystemViewJson(&library.document, &target, json, &errors, "v");
    QCOMPARE(messages(errors), QStringList({"v.links.splits must be an array"}));
    QCOMPARE(result.json.value("links").toObject(), QJsonObject({{"mappings", mappings}, {"others", others}}));

    // Without "children" the links go; with "children" of another type they go too, and the children stay.
    errors.clear();
    // Takes away "children" only. The input still holds the "links" object from above, here and in
    // the next call, and loses it in the result both times without a message about the links.
    json.remove("children");
    QVERIFY(!SystemDocumentHelpers::fixSystemViewJson(&library.document, &target, json, &errors, "v").json.contains("links"));
    json.insert("children", 4);
    result = SystemDocumentHelpers::fixSystemViewJson(&library.document, &target, json, &errors, "v");
    QCOMPARE(result.json, QJsonObject({{"children", 4}}));
    // With a valid but empty "children" array the type of "links" is looked at again: the flat
    // array that a paste would use is refused for a whole view.
    json.insert("children", QJsonArray());
    json.insert("links", QJsonArray());
    QVERIFY(!SystemDocumentHelpers::fixSystemViewJson(&library.document, &target, json, &errors, "v").json.contains("links"));
    // The list was not cleared between the three calls, so this also proves that the first of
    // them, without "children", reported nothing.
    QCOMPARE(messages(errors), QStringList({"v.children must be an array", "v.links must be an object"}));
}

void TestSystemViewRepair::patternMembersOverrideThePattern()
{
    PersistenceTest::Library library;
    SystemView target(QStringLiteral("t"), QStringLiteral("Target"));
    // Occupies the UUID that the map below asks for on behalf of p2.
    s_agent(library, target, "Taken", "wanted-2");
    const QJsonObject pattern{
        {"name", "Root"},
        {"children", QJsonArray{QJsonObject{{"uuid", "p1"}, {"class", PUMP_UUID}, {"name", "X"}, {"x", 10}, {"y", 20}},
                                QJsonObject{{"uuid", "p2"}, {"class", PUMP_UUID}, {"name", "Y"}}}},
        {"links", QJsonArray{QJsonObject{{"source", "p1"}, {"destination", "p2"}}}}};
    // Of the three overrides only the name takes effect: x stays at the pattern's 10 instead of
    // 500, and the UUID comes from the map and not from "no".
    const QJsonArray members{QJsonObject{{"patternUUID", "p1"},
                                         {"instanceUUID", "wanted-1"},
                                         {"overrides", QJsonObject{{"x", 500}, {"name", "Renamed"}, {"uuid", "no"}}}}};
    // Leads from the UUID in the pattern to the one wanted for the new instance. A wanted UUID is
    // used only if the target view does not have it yet.
    QHash<QString, QString> map{{"p1", "wanted-1"}, {"p2", "wanted-2"}};
    const SystemViewJsonFixResult result = SystemDocumentHelpers::fixSystemViewPatternJson(
        &library.document, &target, map, pattern, members, nullptr, QString());
    const QJsonArray children = result.json.value("children").toArray();
    const QJsonObject first = children.at(0).toObject();
    QCOMPARE(first.value("name").toString(), QStringLiteral("Renamed"));
    QCOMPARE(first.value("x").toInt(), 10);
    QCOMPARE(first.value("uuid").toString(), QStringLiteral("wanted-1"));
    // The second's wanted UUID is used in the target view: it gets another one, and the link follows.
    const QString second = children.at(1).toObject().value("uuid").toString();
    QVERIFY(second != "wanted-2" && second != "p2");
    // Both ends are translated from pattern UUIDs to the final ones. The destination has to be the
    // replacement, as "wanted-2" would tie the link to the agent Taken.
    QCOMPARE(result.json.value("links").toArray().at(0).toObject(),
             QJsonObject({{"source", "wanted-1"}, {"destination", second}}));
    // The replacement for p2 adds no further entry to the map.
    QCOMPARE(map.size(), 2);
}

void TestSystemViewRepair::importedViewKeepsItsMappingsAndSplits()
{
    // The imported view's agent A meets an agent A of the target view, and its splitter's UUID is taken there.
    PersistenceTest::Library library;
    SystemView target(QStringLiteral("t"), QStringLiteral("Target"));
    SystemViewClassInstance* existing = s_agent(library, target, "A");
    s_agent(library, target, "Holder", "c0ffee00-0000-4000-8000-000000000005");
    const QJsonObject imported =
        readObject(QStringLiteral(PERSISTENCE_FIXTURES "/renamed_agent_loses_mappings_and_splits.json"));
    // Ends the case here if the fixture gave no content, since the repair of an empty object would
    // only fail later with a less telling message.
    QVERIFY(!imported.isEmpty());

    QList<JsonDocumentError> errors;
    const SystemViewJsonFixResult fixed =
        SystemDocumentHelpers::fixSystemViewJson(&library.document, &target, imported, &errors, "v");
    // Giving out a new name or UUID is part of a normal import and is not reported as an error.
    QVERIFY(errors.isEmpty());
    const QList<SystemViewBaseInstance*> instances = SystemDocumentHelpers::parseSystemViewInstances(
        &library.document, &target, fixed.json.value("children").toArray(), &errors, "v.children");
    QCOMPARE(instances.size(), 3);
    // Takes the parsed instances as a list, unlike the parser for pasted links. They must exist
    // first, because the mappings find their agents by the names the repair settled on.
    const QList<SystemViewLink*> links = SystemDocumentHelpers::parseSystemViewLinks(
        instances, &target, fixed.json.value("links").toObject(), &errors, "v.links");
    QCOMPARE(messages(errors), QStringList());
    QCOMPARE(links.size(), 3);
    // The target view's own agent keeps the name A, so the imported one has to be found under A_1.
    SystemViewClassInstance* renamed = target.getAgentByName("A_1");
    QVERIFY(renamed);
    for (SystemViewLink* link : links)
        QVERIFY(link->source() == renamed || link->destination() == renamed || link->destination()->name() == "B");
    // Had a mapping kept the old name, it would have been attached to the target view's agent A.
    // This makes sure that no link was.
    QVERIFY(target.getLinksForInstance(existing).isEmpty());
    // The mapping comes before the split in the parsed list, so the types can be checked by
    // position.
    QCOMPARE(links.at(0)->type(), SystemViewLinkType::MAPPING);
    QCOMPARE(links.at(1)->type(), SystemViewLinkType::SPLIT);
}

// Supplies main(), which creates the application object and runs the slots. The moc file is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestSystemViewRepair)
#include "tst_systemviewrepair.moc"
