// Agents of a system view: agent names, lookups over instances, the running-agent
// tables, agent IOs, the comparison with what running agents report, and the
// document's disconnection of a peer.
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/library/snippet.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/systemview/model/fullsystemviewinteractioncontext.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/document/views/systemviewtoolinstancecontroller.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>

#include "systemviewtestinstances.h"

namespace {

// Gives a tool instance one integer input and one integer output, under the names "input" and
// "output" that the split tests look up. AgentsFixture::splitter() attaches it by hand, because
// the tests of this program load no plugins.
class SplitterController : public SystemViewToolInstanceController
{
    Q_OBJECT

public:
    explicit SplitterController(SystemViewToolInstance* instance)
        : SystemViewToolInstanceController(instance)
    {
        createInput(QStringLiteral("input"), IOValueType::INTEGER);
        createOutput(QStringLiteral("output"), IOValueType::INTEGER);
    }
};

// One view with a class, a host and a peer, built without a document. Each test makes its own, so
// tests share no instances or records and may run in any order.
struct AgentsFixture
{
    AgentsFixture()
    {
        // The two outputs let a test have an agent report another output than the one linked in
        // the view: extraMappingsAndSplits() links "out" and then reports "flow".
        type.addIO(IOType::INPUT, QStringLiteral("in"));
        type.addIO(IOType::OUTPUT, QStringLiteral("out"));
        type.addIO(IOType::OUTPUT, QStringLiteral("flow"));
    }

    // Sets the name as given, without asking generateValidAgentName(). Two calls with "Pump"
    // therefore leave two agents of the same name in the view, which agentLookups() relies on.
    SystemViewClassInstance* make(const QString& name, bool agent = true)
    {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        instance->setisAgent(agent);
        view.addInstance(instance);
        return instance;
    }

    // The controller creates its IOs in its constructor, so it has to be set before a test calls
    // getInput("input") or getOutput("output") on the returned instance.
    SystemViewToolInstance* splitter()
    {
        auto* instance = new SystemViewToolInstance(TarnelUtils::generateUUID(), ReservedAgentAndToolFamilies::SPLITTER,
                                                    "Splitter");
        instance->setcontroller(new SplitterController(instance));
        view.addInstance(instance);
        return instance;
    }

    // Registers a running agent under agentUuid and with the instance's own name, so record and
    // instance agree. A second call with the same UUID returns the first record, as
    // runningAgentTables() checks.
    RunningAgentInfo* run(SystemViewClassInstance* instance, const QString& agentUuid, Peer* from = nullptr)
    {
        return view.getOrCreateRunningAgentInfo(instance, from != nullptr ? from : &peer, &host, agentUuid,
                                                instance->name(), {}, false);
    }

    // The order of these members matters. The peer is built with a pointer to the host, so the
    // host comes first. Destruction runs backwards: the view goes first, while the class, host and
    // peer that its instances and records were given still exist.
    TestClassType type{QStringLiteral("Pump")};
    Host host{QStringLiteral("10.3.0.1"), QStringLiteral("pc")};
    Peer peer{&host, QStringLiteral("peer-1"), QString(), QString(), QString(), QString()};
    SystemView view{QStringLiteral("view-1"), QStringLiteral("View")};
};

// One entry of the JSON with which a running agent reports its connections, seen from the
// receiving side. On a record of Tank, s_element("in", "Pump", "out") says that Tank's input "in"
// is fed by Pump's output "out".
QJsonObject s_element(const QString& fromInput, const QString& toAgent, const QString& toOutput)
{
    return {{"fromInput", fromInput}, {"toAgent", toAgent}, {"toOutput", toOutput}};
}

} // namespace

class TestSystemViewAgents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void agentNames_data();
    void agentNames();
    void agentLookups();
    void instanceLookups();
    void runningAgentTables();
    void agentIOsTakeTheirLinks();
    void extraMappingsAndSplits();
    void missingMappingsAndSplits();
    void disconnectingAPeer();
};

// A QSettings object made without arguments takes its location from these two names. They are set
// before the first test, so anything stored that way stays apart from the data of a real
// application.
void TestSystemViewAgents::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_systemviewagents"));
}

// A name in the "agents" column that starts with '~' stands for an instance that is not an agent.
// An empty "previous" means that the instance had no name before.
void TestSystemViewAgents::agentNames_data()
{
    QTest::addColumn<QStringList>("agents");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no agent") << QStringList() << "" << "Sensor" << "Sensor";
    QTest::newRow("free") << QStringList({"Pump"}) << "" << "Sensor" << "Sensor";
    QTest::newRow("taken") << QStringList({"Sensor"}) << "" << "Sensor" << "Sensor_1";
    // An existing number is counted on, not extended: "Sensor_4" becomes "Sensor_5" and not
    // "Sensor_4_1".
    QTest::newRow("numbered on") << QStringList({"Sensor_4"}) << "" << "Sensor_4" << "Sensor_5";
    // The whole suffix is read as a number, so 9 is followed by 10.
    QTest::newRow("past nine") << QStringList({"Pump_9"}) << "" << "Pump_9" << "Pump_10";
    // Tabs and line breaks are taken out before the comparison. What is left is "Sensor", which is
    // taken, hence "Sensor_1".
    QTest::newRow("tabs and line breaks") << QStringList({"Sensor"}) << "" << "Sen\tsor\n" << "Sensor_1";
    // An instance may keep its own name: the agent that holds "Sensor" is the one being named, so
    // this is not a clash.
    QTest::newRow("its own previous name") << QStringList({"Sensor"}) << "Sensor" << "Sensor" << "Sensor";
    // The previous name differs from the candidate, so it excuses nothing. "Sensor" and "Sensor_1"
    // are both taken, and the search goes on to "Sensor_2".
    QTest::newRow("previous name of another") << QStringList({"Sensor", "Sensor_1"}) << "Other" << "Sensor"
                                              << "Sensor_2";
    QTest::newRow("non-agents do not count") << QStringList({"~Sensor"}) << "" << "Sensor" << "Sensor";
}

void TestSystemViewAgents::agentNames()
{
    QFETCH(QStringList, agents);
    QFETCH(QString, previous);
    QFETCH(QString, candidate);
    QFETCH(QString, expected);
    AgentsFixture f;
    for (const QString& name : agents) {
        const bool agent = !name.startsWith('~');
        f.make(agent ? name : name.mid(1), agent);
    }
    QCOMPARE(f.view.generateValidAgentNameFromPreviousName(previous, candidate), expected);
    // Without a previous name the one-argument function has to give the same answer, so those rows
    // check both.
    if (previous.isEmpty())
        QCOMPARE(f.view.generateValidAgentName(candidate), expected);
}

void TestSystemViewAgents::agentLookups()
{
    AgentsFixture f;
    SystemViewClassInstance* first = f.make("Pump");
    // Has the name of the agents around it but not their flag, so the name lookups must pass over
    // it until the flag is set further down.
    SystemViewClassInstance* plain = f.make("Pump", false);
    SystemViewClassInstance* twin = f.make("Pump");
    f.make("Tank");
    // Where several agents share a name, the one added first is returned.
    QCOMPARE(f.view.getAgentByName("Pump"), first);
    QVERIFY(!f.view.getAgentByName(QString()));
    QVERIFY(f.view.isAgentNameAlreadyUsed("Tank"));
    QVERIFY(!f.view.isAgentNameAlreadyUsed("Valve"));
    // The result is a set, so the two agents called "Pump" count once.
    QCOMPARE(f.view.getAllAgentInstanceNames(), QSet<QString>({"Pump", "Tank"}));
    QCOMPARE(f.view.getAllAgentInstancesWithName("Pump"), QList<SystemViewClassInstance*>({first, twin}));
    QVERIFY(f.view.getAllAgentInstancesWithName(QString()).isEmpty());
    // The flag changes after the instance has joined the view, and the lookup has to notice:
    // first, plain and twin now make three. The total of four class instances does not depend on
    // the flag.
    plain->setisAgent(true);
    QCOMPARE(f.view.getAllAgentInstancesWithName("Pump").size(), 3);
    QCOMPARE(f.view.getAllClassInstances().size(), 4);
}

void TestSystemViewAgents::instanceLookups()
{
    // Declared before the fixture so that it is destroyed after it; the fixture's view holds an
    // instance of this class.
    TestClassType otherType(QStringLiteral("Valve"));
    AgentsFixture f;
    SystemViewClassInstance* pump = f.make("Pump");
    auto* valve = new SystemViewClassInstance(TarnelUtils::generateUUID(), &otherType);
    f.view.addInstance(valve);
    QCOMPARE(f.view.getAllInstancesOfClass(&f.type), QList<SystemViewClassInstance*>({pump}));
    QCOMPARE(f.view.getAllInstancesOfClass(&otherType), QList<SystemViewClassInstance*>({valve}));
    QVERIFY(f.view.isClassUsed(&otherType));

    Snippet snippet(TarnelUtils::generateUUID(), QStringLiteral("Filter"), QStringLiteral("x"), false);
    Snippet unused(TarnelUtils::generateUUID(), QStringLiteral("Unused"), QStringLiteral("x"), false);
    // The data is set before the instance joins the view, so the view finds the snippet's UUID in
    // place when it takes the instance in.
    const auto tool = [&f](const QString& family, const QJsonObject& data) {
        auto* instance = new SystemViewToolInstance(TarnelUtils::generateUUID(), family, family);
        instance->setdata(data, false);
        f.view.addInstance(instance);
        return instance;
    };
    SystemViewToolInstance* usesSnippet = tool(ReservedAgentAndToolFamilies::SNIPPET, {{"snippet", snippet.uuid()}});
    // The value under "snippet" is a number here, not a UUID string. Such an instance must match
    // no snippet.
    tool(ReservedAgentAndToolFamilies::SNIPPET, {{"snippet", 3}});
    // Carries the UUID of the snippet but belongs to another tool family. The snippet lookups must
    // leave it out, since the family counts as well as the data.
    SystemViewToolInstance* firstNote = tool("test.note", {{"snippet", snippet.uuid()}});
    SystemViewToolInstance* secondNote = tool("test.note", {});
    QVERIFY(f.view.isSnippetUsed(&snippet));
    QVERIFY(!f.view.isSnippetUsed(&unused));
    QCOMPARE(f.view.getAllInstancesOfSnippet(&snippet), QList<SystemViewToolInstance*>({usesSnippet}));
    QVERIFY(f.view.getAllInstancesOfSnippet(&unused).isEmpty());
    QList<SystemViewToolInstance*> notes = f.view.getAllInstancesOfTool("test.note");
    // Both lists are sorted by pointer, so the test does not depend on the order in which the view
    // returns the tools.
    std::sort(notes.begin(), notes.end());
    QList<SystemViewToolInstance*> expected{firstNote, secondNote};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(notes, expected);

    // The document asks every view, pattern views included.
    SystemDocument document;
    QVERIFY(!document.isSnippetUsed(&snippet));
    SystemView* pattern = document.createPatternSystemView(&otherType);
    auto* inPattern = new SystemViewToolInstance(TarnelUtils::generateUUID(), ReservedAgentAndToolFamilies::SNIPPET,
                                                 "Snippet");
    inPattern->setdata({{"snippet", snippet.uuid()}}, false);
    pattern->addInstance(inPattern, pattern->defaultParentGroupInstance());
    QVERIFY(document.isSnippetUsed(&snippet));
    // The class outlives the pattern view, so it is detached first and keeps no pointer to the
    // deleted view.
    otherType.setpattern(nullptr);
    delete pattern;
}

void TestSystemViewAgents::runningAgentTables()
{
    AgentsFixture f;
    SystemViewClassInstance* pump = f.make("Pump");
    SystemViewClassInstance* tank = f.make("Tank");
    // Connected before the first agent is recorded, so the count covers the two run() calls below:
    // the first one creates a record, the second finds it and must not signal again.
    QSignalSpy countChanged(&f.view, &SystemView::runningAgentsCountChanged);

    RunningAgentInfo* first = f.run(pump, "agent-1");
    QCOMPARE(f.run(pump, "agent-1"), first); // the record of a known agent
    QCOMPARE(f.view.runningAgentsCount(), 1);
    QCOMPARE(countChanged.count(), 1);
    QCOMPARE(f.view.getExistingRunningAgentInfo("agent-1"), first);
    QVERIFY(!f.view.getExistingRunningAgentInfo(QString()));
    QCOMPARE(f.view.getClassInstanceFromAgentUuid("agent-1"), pump);
    QVERIFY(pump->agentIsRunning());

    // A second record for a known agent is refused.
    auto* duplicate = new RunningAgentInfo(&f.peer, &f.host, "agent-1", "Tank");
    // The message has to be announced before the call that logs it. If it never arrives the test
    // fails, so this also checks that the refusal is reported.
    QTest::ignoreMessage(QtWarningMsg, R"(Agent info for UUID "agent-1" already exists. Running agent info won't )"
                                       R"(be added to agent "Tank")");
    f.view.addRunningAgentInfo(tank, duplicate);
    QCOMPARE(f.view.runningAgentsCount(), 1);
    QVERIFY(!tank->agentIsRunning());
    // The view did not take the refused record over, so the test still owns it. The accepted
    // record further down becomes a child of its instance and is not deleted here.
    delete duplicate;

    auto* added = new RunningAgentInfo(&f.peer, &f.host, "agent-2", "Tank");
    QSignalSpy created(tank, &SystemViewClassInstance::runningAgentInfoCreated);
    f.view.addRunningAgentInfo(tank, added);
    QCOMPARE(created.count(), 1);
    QCOMPARE(added->parent(), tank);
    QCOMPARE(f.view.runningAgentsCount(), 2);

    TestClassType conflictingClass(QStringLiteral("Other"));
    // This running agent reports another class than the one of tank. Its record is marked as
    // conflicting, but it is counted with the others: agent-1, agent-2 and agent-3 make three.
    RunningAgentInfo* conflicting = f.view.getOrCreateConflictingRunningAgentInfo(
        tank, &f.peer, &f.host, "agent-3", "Tank", {}, false, &conflictingClass, false);
    QVERIFY(conflicting->isConflictingAgentInfo());
    QVERIFY(tank->hasConflictingAgents());
    // The conflict opens the instance's palette in its view's context.
    FullSystemViewInteractionContext* context = SystemViewManager::instance()._getContextForSystemView(&f.view);
    QVERIFY(context != nullptr);
    QVERIFY(context->palettesAsReference().contains(tank));
    QCOMPARE(f.view.getAllRunningAgentInfo().size(), 3);

    QVERIFY(!f.view.deleteRunningAgentInfo("unknown"));
    QVERIFY(f.view.deleteRunningAgentInfo("agent-2"));
    QVERIFY(!f.view.getExistingRunningAgentInfo("agent-2"));
    QCOMPARE(f.view.runningAgentsCount(), 2);

    // Taking an instance out of the view forgets its running agents.
    f.view._unregisterInstance(tank);
    // Of the two records left, agent-3 belongs to tank and leaves the tables with it; agent-1 of
    // pump stays.
    QCOMPARE(f.view.runningAgentsCount(), 1);
    QVERIFY(!f.view.getClassInstanceFromAgentUuid("agent-3"));
    QVERIFY(tank->agentIsRunning()); // the records stay with their instance
    f.view._registerInstance(tank);

    f.view.stopAllRunningAgentInfo();
    QCOMPARE(f.view.runningAgentsCount(), 0);
    QVERIFY(!pump->agentIsRunning());
}

void TestSystemViewAgents::agentIOsTakeTheirLinks()
{
    AgentsFixture f;
    SystemViewClassInstance* pump = f.make("Pump");
    SystemViewClassInstance* tank = f.make("Tank");
    // createAgentIO() only makes the IO; it belongs to the instance's agent IOs after
    // addAgentIO(). Both steps are needed before it can be linked.
    SystemViewIO* extra = pump->createAgentIO(IOType::OUTPUT, "extra", IOValueType::INTEGER);
    pump->addAgentIO(extra, -1);
    SystemViewIO* extraIn = tank->createAgentIO(IOType::INPUT, "extraIn", IOValueType::INTEGER);
    tank->addAgentIO(extraIn, -1);
    SystemViewIO* second = tank->createAgentIO(IOType::OUTPUT, "second", IOValueType::INTEGER);
    tank->addAgentIO(second, -1);
    // Three links of different kinds: agent IO to agent IO, agent IO to class input, and class
    // output to class input. The removals below take the first, then the second, and leave the
    // third.
    QVERIFY(f.view.createLink(pump, extra, tank, extraIn));
    QVERIFY(f.view.createLink(tank, second, pump, pump->getInput("in")));
    QVERIFY(f.view.createLink(pump, pump->getOutput("out"), tank, tank->getInput("in")));

    f.view.removeAgentIO(pump, extra);
    QVERIFY(pump->agentOutputsAsReference().isEmpty());
    QCOMPARE(f.view.links().size(), 2);
    // The IO at the other end of the removed link stays on tank, but it must not keep a reference
    // to that link.
    QCOMPARE(extraIn->linksCount(), 0);

    f.view.removeAllAgentIOs(tank);
    QVERIFY(tank->agentInputsAsReference().isEmpty() && tank->agentOutputsAsReference().isEmpty());
    QCOMPARE(f.view.links().size(), 1); // the class IOs keep theirs
}

void TestSystemViewAgents::extraMappingsAndSplits()
{
    AgentsFixture f;
    SystemViewClassInstance* pump = f.make("Pump");
    SystemViewClassInstance* tank = f.make("Tank");
    SystemViewClassInstance* valve = f.make("Valve");
    RunningAgentInfo* running = f.run(tank, "tank-1");
    SystemViewLink* reported = f.view.createMapping(pump, pump->getOutput("out"), tank, tank->getInput("in"));
    running->setmappingsJson(QJsonArray({s_element("in", "Pump", "out")}));
    QVERIFY(f.view.getExtraMappings(tank, running).isEmpty());
    // The agent now reports "flow" where the view has a mapping from "out". The view's mapping is
    // not confirmed by the report, so it is returned as extra.
    running->setmappingsJson(QJsonArray({s_element("in", "Pump", "flow")}));
    QCOMPARE(f.view.getExtraMappings(tank, running), QList<SystemViewLink*>({reported}));
    // Removed so that only the path through the splitter leads to tank's input in the second half.
    f.view.deleteLink(reported);

    // Splits: a split is extra when the running agent does not report its feeding output.
    SystemViewToolInstance* splitter = f.splitter();
    SystemViewLink* toTank =
        f.view.createLink(splitter, splitter->getOutput("output"), tank, tank->getInput("in"));
    QVERIFY(f.view.getExtraSplits(tank, running).isEmpty()); // splitter not fed
    SystemViewLink* feed = f.view.createLink(valve, valve->getOutput("out"), splitter, splitter->getInput("input"));
    running->setsplitsJson(QJsonArray({s_element("in", "Valve", "out")}));
    QVERIFY(f.view.getExtraSplits(tank, running).isEmpty());
    running->setsplitsJson(QJsonArray({s_element("in", "Pump", "out")}));
    const auto extra = f.view.getExtraSplits(tank, running);
    QCOMPARE(extra.size(), 1);
    // Each result is a pair that describes the whole path: first the link that feeds the splitter,
    // then the link from the splitter to the agent.
    QCOMPARE(extra.first().first, feed);
    QCOMPARE(extra.first().second, toTank);
}

void TestSystemViewAgents::missingMappingsAndSplits()
{
    AgentsFixture f;
    SystemViewClassInstance* pump = f.make("Pump");
    SystemViewClassInstance* tank = f.make("Tank");
    SystemViewClassInstance* valve = f.make("Valve");
    RunningAgentInfo* running = f.run(tank, "tank-1");
    // Only the last entry is complete and names an agent, an input and an output that exist. The
    // others must be skipped one by one, without stopping the loop before it gets there.
    running->setmappingsJson(QJsonArray({
        s_element("in", "Nobody", "out"), // no such agent
        s_element("missing", "Pump", "out"), // no such input
        s_element("in", "Pump", "missing"), // no such output
        s_element("", "Pump", "out"), // incomplete
        QJsonValue(3),
        s_element("in", "Pump", "out"),
    }));
    QSignalSpy requests(&f.view, &SystemView::mappingRequest);
    f.view.addMissingMappingsOrSplits(SystemViewLinkType::MAPPING, running);
    QCOMPARE(f.view.mappings().size(), 1);
    QCOMPARE(f.view.mappings().first()->source(), pump);
    // A mapping taken over from a report is already known to the agent, so no request for it may
    // go out.
    QCOMPARE(requests.count(), 0);
    f.view.addMissingMappingsOrSplits(SystemViewLinkType::MAPPING, running); // already there
    // Neither a repeated call nor a call with the type LINK may add anything, so the view still
    // has its single link.
    f.view.addMissingMappingsOrSplits(SystemViewLinkType::LINK, running);
    QCOMPARE(f.view.links().size(), 1);

    // A split reported through an existing splitter fed by the valve.
    SystemViewToolInstance* splitter = f.splitter();
    QVERIFY(f.view.createLink(valve, valve->getOutput("flow"), splitter, splitter->getInput("input")));
    running->setsplitsJson(QJsonArray({s_element("in", "Valve", "flow")}));
    // The input already takes a mapping, yet a split is a second link through the splitter.
    f.view.addMissingMappingsOrSplits(SystemViewLinkType::SPLIT, running);
    QVERIFY(f.view.getDestinationLinkOfSplitter(splitter, tank->getInput("in")));
    // The two are the link from the valve to the splitter and the new one from the splitter to
    // tank.
    QCOMPARE(f.view.splits().size(), 2);
}

// Crosses two peers with two views, so that the effect of disconnectPeer() can be told apart by
// peer and by view: "ra" and "rc" run on the leaving peer, "rb" on the staying one.
void TestSystemViewAgents::disconnectingAPeer()
{
    TestClassType type(QStringLiteral("Pump"));
    SystemDocument document(true);
    SystemView* current = document.currentSystemView();
    SystemView* other = document.createAndAddMainSystemView(QStringLiteral("Other"), false);
    Host* launched = document.createHost(QStringLiteral("10.3.0.2"), QStringLiteral("pc2"));
    Host* untouched = document.createHost(QStringLiteral("10.3.0.3"), QStringLiteral("pc3"));
    Peer* leaving = document.createPeer(launched, QStringLiteral("peer-leaving"));
    Peer* staying = document.createPeer(launched, QStringLiteral("peer-staying"));
    // Two hosts name the leaving peer as their launcher and one names the staying peer. Only the
    // first two may lose their launcher.
    launched->setlauncherUUID(leaving->uuid());
    untouched->setlauncherUUID(staying->uuid());
    document.getOrCreateTarnelHost()->setlauncherUUID(leaving->uuid());

    const auto agent = [&type](SystemView* view, const QString& name) {
        auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &type);
        instance->setname(name);
        instance->setisAgent(true);
        view->addInstance(instance);
        return instance;
    };
    SystemViewClassInstance* a = agent(current, "a");
    SystemViewClassInstance* b = agent(current, "b");
    SystemViewClassInstance* c = agent(other, "c");
    current->getOrCreateRunningAgentInfo(a, leaving, launched, "ra", "a", {}, false);
    current->getOrCreateRunningAgentInfo(b, staying, launched, "rb", "b", {}, false);
    other->getOrCreateRunningAgentInfo(c, leaving, launched, "rc", "c", {}, false);

    document.disconnectPeer(leaving);
    QVERIFY(!current->getExistingRunningAgentInfo("ra"));
    QVERIFY(current->getExistingRunningAgentInfo("rb"));
    // This record belongs to the leaving peer too, but it sits in the other view and is kept.
    QVERIFY(other->getExistingRunningAgentInfo("rc"));
    QVERIFY(launched->launcherUUID().isEmpty());
    QVERIFY(document.tarnelHost()->launcherUUID().isEmpty());
    QCOMPARE(untouched->launcherUUID(), staying->uuid());
    // The peer is disconnected, not forgotten: the document still finds it by its UUID.
    QCOMPARE(document.getPeer(leaving->uuid()), leaving);
    current->stopAllRunningAgentInfo();
    other->stopAllRunningAgentInfo();
}

// No window is needed, so the tests run on a QCoreApplication. The moc output is included at the
// end because the Q_OBJECT classes are defined in this source file and the generated code has to
// see them.
QTEST_GUILESS_MAIN(TestSystemViewAgents)
#include "tst_systemviewagents.moc"
