// Records of the network model, built and changed directly (no traffic):
// agent definitions, hosts and peers, running and encountered agents, the
// document's hosts and peers with its entry for this computer, and the
// simulation context.
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/document/network/agentdefinition.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/reply.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/library/service.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/views/systemsimulationcontext.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/document/network/peer.h>

namespace {

// The text must hold one JSON object. An array or a syntax error stops at the assertion in builds
// that keep assertions, so a mistyped literal shows up here instead of as an odd result in the
// caller.
QJsonObject s_json(const char* text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    Q_ASSERT(document.isObject());
    return document.object();
}

// Takes the common base class because services and replies carry their arguments alike; s_describe
// uses it for both. Each argument becomes name:KEY, so two of them give
// "volume:DOUBLE,bad:UNKNOWN" and none gives an empty string.
QString s_argumentsText(const ServiceCommon* service)
{
    QStringList arguments;
    for (const ServiceArgument* argument : service->argumentsAsReference())
        arguments.append(argument->name() + ':' + IOValueType::instance().enumToKey(argument->valueType()));
    return arguments.join(',');
}

// The whole definition as one line, so that a table row can say what it must hold.
QString s_describe(const AgentDefinition& definition)
{
    // Entries are written in list order, so a row that compares this text also fixes the order in
    // which the definition keeps its inputs, outputs and attributes.
    const auto ios = [](const QList<IO*>& list) {
        QStringList texts;
        for (const IO* io : list)
            texts.append(io->name() + ':' + IOValueType::instance().enumToKey(io->valueType()));
        return texts.join(',');
    };
    QStringList services;
    for (const Service* service : definition.services()) {
        QStringList replies;
        for (const Reply* reply : service->repliesAsReference())
            replies.append(reply->name() + '(' + s_argumentsText(reply) + ')');
        // A service reads as name(arguments)"description"[replies]. Service "s" with one argument
        // and one reply without arguments gives s(a:INTEGER)"first"[r1()]. Empty parts keep their
        // brackets and quotes, which lets a row tell an empty description from a lost one. The
        // texts are passed to a single arg() call, so a percent sign inside a name is not taken
        // for a placeholder.
        services.append(QStringLiteral("%1(%2)\"%3\"[%4]")
                            .arg(service->name(), s_argumentsText(service), service->description(), replies.join(',')));
    }
    return QStringLiteral("family=%1; inputs=%2; outputs=%3; attributes=%4; services=%5")
        .arg(definition.family(), ios(definition.inputs()), ios(definition.outputs()), ios(definition.attributes()),
             services.join(';'));
}

// Shared by the tests of running agents. "level" is both an input and an output, with two
// different types. "alarm" is the output whose mute flag the tests change. The family has a
// capital letter here and is read back as "pump".
const char* const s_pumpDefinition = R"({"family": "Pump",
    "inputs": [{"name": "level", "type": "INTEGER"}],
    "outputs": [{"name": "level", "type": "DOUBLE"}, {"name": "alarm", "type": "BOOL"}]})";

} // namespace

// Qt Test runs the private slots in the order they are declared and calls definitionRead once for
// each row of definitionRead_data. NetworkConfiguration is a singleton, so the addresses and names
// one function sets are still there for the functions after it.
class TestNetworkRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void definitionRead_data();
    void definitionRead();
    void definitionLookups();

    void destroyedHostFallsBackToOwnCopies();
    void hostLauncherAndLocalMachine();

    void runningAgentRecords();
    void cloneOfRunningAgents();

    void encounteredAgentsLaunchability();
    void encounteredAgentsLookupAndDeletion();
    void encounteredGroupsAttachToDocumentHosts();

    void documentHostsAndLocalHost();

    void simulationContext();
    void simulationContextOfIOs();
};

// Qt derives the place of default settings and application data from these two names. Setting them
// before the first test function keeps whatever the tested classes store there under names of the
// test's own.
void TestNetworkRecords::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_networkrecords"));
}

void TestNetworkRecords::definitionRead_data()
{
    // A row gives the JSON text to load and the line that s_describe must then produce for the
    // definition, with all five of its parts written out even when they are empty.
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("definition");

    QTest::newRow("empty object") << "{}" << "family=; inputs=; outputs=; attributes=; services=";
    QTest::newRow("family in lower case") << R"({"family": "PumpFamily"})"
                                          << "family=pumpfamily; inputs=; outputs=; attributes=; services=";
    // Type keys are matched with their case, so "bool" is refused and input "a" disappears.
    // IMPULSION is accepted for inputs and outputs but not for attributes, which drops "d" and
    // keeps "e" with DATA.
    QTest::newRow("types each kind accepts")
        << R"({"inputs": [{"name": "a", "type": "bool"}, {"name": "b", "type": "IMPULSION"}],
               "outputs": [{"name": "c", "type": "IMPULSION"}],
               "attributes": [{"name": "d", "type": "IMPULSION"}, {"name": "e", "type": "DATA"}]})"
        << "family=; inputs=b:IMPULSION; outputs=c:IMPULSION; attributes=e:DATA; services=";
    // Inside the raw string, \r is a JSON escape for a carriage return. Cleaning turns the second
    // name into "level" as well, and the entry is then dropped as a duplicate, so the type stays
    // INTEGER and does not become DOUBLE.
    QTest::newRow("same name once cleaned: the first entry wins")
        << R"({"inputs": [{"name": "level", "type": "INTEGER"}, {"name": "level\r", "type": "DOUBLE"}]})"
        << "family=; inputs=level:INTEGER; outputs=; attributes=; services=";
    // Duplicates are looked for within one kind, so an input and an output may both be called "x"
    // and each keeps its own type.
    QTest::newRow("input and output named alike")
        << R"({"inputs": [{"name": "x", "type": "INTEGER"}], "outputs": [{"name": "x", "type": "STRING"}]})"
        << "family=; inputs=x:INTEGER; outputs=x:STRING; attributes=; services=";
    // The four entries fail for four reasons: a bare number, a missing name, an empty name and a
    // missing type. None of them leaves a placeholder in the list.
    QTest::newRow("entries without name, type or object dropped")
        << R"({"inputs": [1, {"type": "INTEGER"}, {"name": "", "type": "INTEGER"}, {"name": "x"}]})"
        << "family=; inputs=; outputs=; attributes=; services=";
    QTest::newRow("keys of another JSON type ignored")
        << R"({"family": 3, "inputs": {"name": "x"}, "services": "reset"})"
        << "family=; inputs=; outputs=; attributes=; services=";
    // Arguments are treated more gently than inputs and outputs. "bad" asks for IMPULSION, which
    // an argument can't have, yet it stays in the list with type UNKNOWN, so the positions of the
    // arguments around it don't shift.
    QTest::newRow("service with its arguments and replies")
        << R"({"services": [{"name": "fill", "description": "fills",
               "arguments": [{"name": "volume", "type": "DOUBLE"}, {"name": "bad", "type": "IMPULSION"}],
               "replies": [{"name": "filled", "arguments": [{"name": "ok", "type": "BOOL"}]}]}]})"
        << "family=; inputs=; outputs=; attributes=; services=fill(volume:DOUBLE,bad:UNKNOWN)\"fills\"[filled(ok:BOOL)]";
    QTest::newRow("service name with a tab: cleaned, without replies")
        << R"({"services": [{"name": "re\tset", "replies": [{"name": "done"}]}]})"
        << "family=; inputs=; outputs=; attributes=; services=reset()\"\"[]";
    // The two entries are not merged. Description, argument and reply all come from the first, and
    // neither "b" nor "r2" shows up anywhere.
    QTest::newRow("service listed twice: the first entry whole")
        << R"({"services": [
               {"name": "s", "description": "first", "arguments": [{"name": "a", "type": "INTEGER"}],
                "replies": [{"name": "r1"}]},
               {"name": "s", "description": "second", "arguments": [{"name": "b", "type": "STRING"}],
                "replies": [{"name": "r2"}]}]})"
        << "family=; inputs=; outputs=; attributes=; services=s(a:INTEGER)\"first\"[r1()]";
}

void TestNetworkRecords::definitionRead()
{
    QFETCH(QString, json);
    QFETCH(QString, definition);
    AgentDefinition agentDefinition;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    // Checked before loading because a row with broken JSON would otherwise load as an empty
    // object, and the rows that expect an empty definition would then pass for the wrong reason.
    QVERIFY(document.isObject());
    agentDefinition.loadFrom(document.object());
    QCOMPARE(s_describe(agentDefinition), definition);
}

void TestNetworkRecords::definitionLookups()
{
    AgentDefinition definition;
    definition.loadFrom(s_json(R"({
        "inputs": [{"name": "x", "type": "INTEGER"}], "outputs": [{"name": "x", "type": "STRING"}],
        "attributes": [{"name": "gain", "type": "DOUBLE"}],
        "services": [{"name": "a", "replies": [{"name": "done"}]}, {"name": "b", "replies": [{"name": "done"}]}]})"));

    // Both are named "x", so the kind has to be part of the lookup. The checks below confirm that
    // two different objects come back, each with its own kind and type.
    IO* input = definition.getIO(IOType::INPUT, QStringLiteral("x"));
    IO* output = definition.getIO(IOType::OUTPUT, QStringLiteral("x"));
    QVERIFY(input && output && input != output);
    QCOMPARE(input->type(), IOType::INPUT);
    QCOMPARE(output->valueType(), IOValueType::STRING);
    // getAttribute is a shorthand for getIO with the ATTRIBUTE kind. The pointers are compared, so
    // it must hand out the very same object and not an equal copy.
    QCOMPARE(definition.getAttribute(QStringLiteral("gain")), definition.getIO(IOType::ATTRIBUTE, "gain"));
    QVERIFY(!definition.getIO(IOType::INPUT, QString()));
    // A kind cast from 0 matches neither the input nor the output named "x". The lookup gives null
    // and doesn't fall back to a search by name alone.
    QVERIFY(!definition.getIO(IOType::Value(0), QStringLiteral("x")));
    QVERIFY(!definition.getService(QStringLiteral("c")));

    // A reply name two services share: the first service's.
    Reply* reply = definition.getReply(QStringLiteral("done"));
    QVERIFY(reply);
    QCOMPARE(reply, definition.getService(QStringLiteral("a"))->getReply(QStringLiteral("done")));

    // Loading again deletes what the first load made.
    const QPointer<IO> previousInput = input;
    const QPointer<Service> previousService = definition.getService(QStringLiteral("a"));
    definition.loadFrom(s_json(R"({"outputs": [{"name": "y", "type": "BOOL"}]})"));
    QVERIFY(previousInput.isNull());
    QVERIFY(previousService.isNull());
    // A load replaces the content and adds nothing to it: of the first definition neither the
    // output "x" nor the input "x" is left beside the new "y".
    QCOMPARE(definition.outputs().size(), 1);
    QVERIFY(definition.inputs().isEmpty());
}

// A record keeps its own address, name and MAC address, but while it has a host its getters answer
// with the host's values. The host is made on the heap so that it can be destroyed while the
// record and the peer, both on the stack, live on.
void TestNetworkRecords::destroyedHostFallsBackToOwnCopies()
{
    Host* host = new Host(QStringLiteral("10.0.0.9"), QStringLiteral("plantpc"));
    host->setmacAddress(QStringLiteral("aa:bb:cc:dd:ee:ff"));
    Peer peer(host, QStringLiteral("peer1"), QStringLiteral("10.0.0.9:5670"), QStringLiteral("pump --id 1"),
              QStringLiteral("1"), QStringLiteral("1.0.0"));
    RunningAgentInfo record(&peer, host, QStringLiteral("agent1"), QStringLiteral("pump"));
    record.setipAddress(QStringLiteral("10.0.0.1"));
    record.sethostname(QStringLiteral("ownpc"));
    record.setmacAddress(QStringLiteral("11:22:33:44:55:66"));
    QCOMPARE(record.ipAddress(), QStringLiteral("10.0.0.9"));
    QCOMPARE(record.hostname(), QStringLiteral("plantpc"));
    QCOMPARE(record.macAddress(), QStringLiteral("aa:bb:cc:dd:ee:ff"));
    // No command line was set on the record, so this text comes from its peer.
    QCOMPARE(record.commandLine(), QStringLiteral("pump --id 1"));
    QSignalSpy recordHostChanged(&record, &RunningAgentInfo::hostChanged);
    QSignalSpy peerHostChanged(&peer, &Peer::hostChanged);

    // The record and the peer each clear their host pointer and signal it once. Had they kept it,
    // the getters below would read a destroyed object.
    delete host;
    QVERIFY(!record.host());
    QVERIFY(!peer.host());
    QCOMPARE(recordHostChanged.count(), 1);
    QCOMPARE(peerHostChanged.count(), 1);
    QCOMPARE(record.ipAddress(), QStringLiteral("10.0.0.1"));
    QCOMPARE(record.hostname(), QStringLiteral("ownpc"));
    QCOMPARE(record.macAddress(), QStringLiteral("11:22:33:44:55:66"));
}

void TestNetworkRecords::hostLauncherAndLocalMachine()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    Host first(QStringLiteral("10.77.0.1"), QStringLiteral("a"));
    Host second(QStringLiteral("10.77.0.2"), QStringLiteral("b"));
    QSignalSpy firstLocal(&first, &Host::isLocalMachineChanged);
    QSignalSpy secondLocal(&second, &Host::isLocalMachineChanged);

    configuration.setcurrentIpAddress(QStringLiteral("10.77.0.1"));
    QCOMPARE(firstLocal.count(), 1);
    // The second host signals too, although it is not the local machine afterwards. The signal
    // says that the answer has to be asked for again, not that it has changed.
    QCOMPARE(secondLocal.count(), 1);
    QVERIFY(first.isLocalMachine());
    QVERIFY(!second.isLocalMachine());
    configuration.setcurrentIpAddress(QStringLiteral("127.0.0.1"));

    QSignalSpy hasLauncherChanged(&first, &Host::hasLauncherChanged);
    first.setlauncherUUID(QStringLiteral("launcher1"));
    QVERIFY(first.hasLauncher());
    first.setlauncherUUID(QString());
    QVERIFY(!first.hasLauncher());
    // hasLauncher follows whether the launcher UUID is empty. Setting one and clearing it again
    // are two changes, hence two signals.
    QCOMPARE(hasLauncherChanged.count(), 2);

    second.setmacAddress(QStringLiteral("aa:aa:aa:aa:aa:aa"));
    second.setlauncherUUID(QStringLiteral("launcher2"));
    // A clone has no parent and belongs to its caller, which is why it goes into a unique_ptr. It
    // carries the launcher UUID along with the address, name and MAC address.
    std::unique_ptr<Host> copy(second.clone());
    QVERIFY(!copy->parent());
    QCOMPARE(copy->ipAddress(), second.ipAddress());
    QCOMPARE(copy->hostName(), second.hostName());
    QCOMPARE(copy->macAddress(), second.macAddress());
    QCOMPARE(copy->launcherUUID(), QStringLiteral("launcher2"));
}

void TestNetworkRecords::runningAgentRecords()
{
    RunningAgentInfo detached(QStringLiteral("10.0.0.3"), QStringLiteral("pc3"), QStringLiteral("pump"),
                              QStringLiteral("pump"));
    // A record made without peer or host gives itself a UUID: 32 hexadecimal digits and 4 hyphens
    // make 36 characters, while the form with braces would have 38.
    QCOMPARE(detached.agentUuid().size(), 36);
    QVERIFY(!detached.agentUuid().contains('{'));
    QVERIFY(!detached.host() && !detached.peer());
    QCOMPARE(detached.ipAddress(), QStringLiteral("10.0.0.3"));
    QVERIFY(detached.peerUuid().isEmpty() && detached.macAddress().isEmpty());

    detached.loadDefinitionFromJson(s_json(s_pumpDefinition));
    QCOMPARE(detached.definition()->family(), QStringLiteral("pump"));
    QSignalSpy outputMuted(&detached, &RunningAgentInfo::outputIsMutedChanged);
    // A newly loaded output is not muted, so this call changes nothing, but the signal is still
    // emitted. It carries the name of the output, so a receiver must read the flag itself.
    detached.updateOutputIsMuted(QStringLiteral("alarm"), false);
    QCOMPARE(outputMuted.count(), 1);
    QCOMPARE(outputMuted.first().first().toString(), QStringLiteral("alarm"));
    detached.updateOutputIsMuted(QStringLiteral("alarm"), true);
    QVERIFY(detached.definition()->getOutput(QStringLiteral("alarm"))->isMuted());

    // The expected warning has to be announced before the call that prints it, and the test fails
    // if it doesn't come. The count below stays at 2, one for each "alarm" call, so an unknown
    // output signals nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Output \"nope\" doesn't exist for \"pump\""));
    detached.updateOutputIsMuted(QStringLiteral("nope"), true);
    QCOMPARE(outputMuted.count(), 2);

    // A conflicting record never deletes its class, whether it owns it or not.
    Host host(QStringLiteral("10.0.0.4"), QStringLiteral("pc4"));
    Peer peer(&host, QStringLiteral("pump --id 4"));
    Class agentClass(QStringLiteral("orvClass"), QStringLiteral("c0ffee00-0000-4000-8000-0000000000aa"));
    for (bool owns : {false, true}) {
        auto* conflicting = new ConflictingRunningAgentInfo(&peer, &host, QStringLiteral("u4"), QStringLiteral("pump"));
        QVERIFY(conflicting->isConflictingAgentInfo());
        conflicting->setagentClass(&agentClass);
        conflicting->setownsAgentClass(owns);
        // The class lives on the stack and is used in both rounds of the loop, so a record that
        // deleted it would destroy it a second time later. The guard would turn null in that case.
        const QPointer<Class> classAlive = &agentClass;
        delete conflicting;
        QVERIFY(!classAlive.isNull());
    }
}

void TestNetworkRecords::cloneOfRunningAgents()
{
    Host host(QStringLiteral("10.0.0.5"), QStringLiteral("pc5"));
    // On the heap because it is deleted halfway through, to compare a clone made while the peer
    // exists with one made after it has gone.
    auto* peer = new Peer(&host, QStringLiteral("peer5"), QString(), QStringLiteral("pump --id 5"), QString(),
                          QString());
    RunningAgentInfo record(peer, &host, QStringLiteral("agent5"), QStringLiteral("pump"));
    // Deliberately different from the peer's "peer5", so that the UUID a clone reports shows
    // whether it came from the peer or from the record's own copy.
    record.setpeerUuid(QStringLiteral("ownPeer5"));
    record.setcommandLine(QStringLiteral("pump --id 5"));
    record.loadDefinitionFromJson(s_json(s_pumpDefinition));
    record.updateOutputIsMuted(QStringLiteral("alarm"), true);
    record.setstate(QStringLiteral("running"));
    record.setisFrozen(true);
    record.setmappingsJson(QJsonArray{QStringLiteral("m")});

    // Attached while both live.
    std::unique_ptr<RunningAgentInfo> attached(record.clone());
    QCOMPARE(attached->peer(), peer);
    QCOMPARE(attached->host(), &host);
    QCOMPARE(attached->peerUuid(), QStringLiteral("peer5"));

    // Without the peer, the record and any clone made from now on fall back to their own copies,
    // so the next clone reports "ownPeer5" where the earlier one said "peer5". The host is still
    // alive and is passed on.
    delete peer;
    QVERIFY(!record.peer());
    std::unique_ptr<RunningAgentInfo> copy(record.clone());
    QVERIFY(!copy->parent());
    QVERIFY(!copy->peer());
    QCOMPARE(copy->host(), &host);
    QCOMPARE(copy->peerUuid(), QStringLiteral("ownPeer5"));
    QCOMPARE(copy->agentUuid(), QStringLiteral("agent5"));
    QCOMPARE(copy->agentName(), QStringLiteral("pump"));
    QCOMPARE(copy->commandLine(), QStringLiteral("pump --id 5"));
    QCOMPARE(copy->definitionJson(), record.definitionJson());
    QCOMPARE(copy->state(), QStringLiteral("running"));
    QVERIFY(copy->isFrozen());
    QCOMPARE(copy->mappingsJson(), record.mappingsJson());
    // Rebuilt from the JSON: per-output mute flags start cleared.
    QVERIFY(!copy->definition()->getOutput(QStringLiteral("alarm"))->isMuted());

    Peer livePeer(&host, QStringLiteral("pump"));
    ConflictingRunningAgentInfo conflicting(&livePeer, &host, QStringLiteral("u6"), QStringLiteral("pump"));
    Class agentClass(QStringLiteral("orvClass"), QStringLiteral("c0ffee00-0000-4000-8000-0000000000bb"));
    conflicting.setagentClass(&agentClass);
    conflicting.setownsAgentClass(true);
    std::unique_ptr<RunningAgentInfo> plain(conflicting.clone());
    // Cloning a conflicting record gives a plain one. It has no agentClass property, so it can't
    // share or own the class of the original, but it still reports itself as conflicting.
    QVERIFY(!qobject_cast<ConflictingRunningAgentInfo*>(plain.get()));
    QVERIFY(!plain->property("agentClass").isValid());
    QVERIFY(plain->isConflictingAgentInfo());
}

void TestNetworkRecords::encounteredAgentsLaunchability()
{
    Host host(QStringLiteral("10.0.0.7"), QStringLiteral("pc7"));
    EncounteredAgentsOnHost group(&host);
    EncounteredAgentInfo* first = group.createEncounteredAgentInfo(QStringLiteral("tool --id 7 --rate 2"));
    EncounteredAgentInfo* second = group.createEncounteredAgentInfo(QStringLiteral("tool --id 8"));
    QCOMPARE(first->uuid().size(), 36);
    QVERIFY(first->uuid() != second->uuid());
    QCOMPARE(first->host(), &host);
    // A record can be launched when its host has a launcher, and the group when at least one of
    // its records can be. The host has no launcher yet, so both answers are no.
    QVERIFY(!first->canBeLaunched());
    QVERIFY(!group.canBeLaunched());

    QSignalSpy groupLaunchable(&group, &EncounteredAgentsOnHost::canBeLaunchedChanged);
    host.setlauncherUUID(QStringLiteral("launcher7"));
    QVERIFY(first->canBeLaunched());
    QVERIFY(second->canBeLaunched());
    QVERIFY(group.canBeLaunched());
    // Setting the launcher made two records launchable, but the group's answer changed once, from
    // no to yes, and it signals once.
    QCOMPARE(groupLaunchable.count(), 1);

    // The second record is still launchable, so the group's answer stays yes and no signal
    // follows. Removing that one as well, this time by its UUID, empties the group and gives the
    // second and last signal.
    group.deleteEncounteredAgentInfo(first);
    QVERIFY(group.canBeLaunched());
    group.deleteEncounteredAgentInfo(second->uuid());
    QVERIFY(!group.canBeLaunched());
    QCOMPARE(group.encounteredAgentsInfoAsReference().count(), 0);
    QCOMPARE(groupLaunchable.count(), 2);

    // A destroyed host: nothing can be launched, addresses fall back to the group's own.
    auto* gone = new Host(QStringLiteral("10.0.0.8"), QStringLiteral("pc8"));
    gone->setlauncherUUID(QStringLiteral("launcher8"));
    EncounteredAgentsOnHost other(gone);
    // The group's own address differs from that of its host. It stays hidden while the host lives
    // and becomes the answer once the host is destroyed.
    other.setipAddress(QStringLiteral("10.0.0.80"));
    EncounteredAgentInfo* record = other.createEncounteredAgentInfo(QStringLiteral("tool"));
    QVERIFY(other.canBeLaunched());
    QCOMPARE(other.ipAddress(), QStringLiteral("10.0.0.8"));
    delete gone;
    QVERIFY(!record->host());
    QVERIFY(!record->canBeLaunched());
    QVERIFY(!other.canBeLaunched());
    QCOMPARE(other.ipAddress(), QStringLiteral("10.0.0.80"));
}

void TestNetworkRecords::encounteredAgentsLookupAndDeletion()
{
    EncounteredAgentsOnHost group(QStringLiteral("10.0.0.9"), QStringLiteral("pc9"));
    EncounteredAgentInfo* record = group.createEncounteredAgentInfo(QStringLiteral("tool --id 7 --rate 2"),
                                                                    QStringLiteral("fixed-uuid"));
    QCOMPARE(record->uuid(), QStringLiteral("fixed-uuid"));
    // The match ignores the order of the options: "--rate 2 --id 7" finds the record made with
    // "--id 7 --rate 2". The program name must agree, so the same options after "other" find
    // nothing, and neither does an empty command line.
    QCOMPARE(group.getExistingEncounteredAgentInfo(QStringLiteral("tool --rate 2 --id 7")), record);
    QVERIFY(!group.getExistingEncounteredAgentInfo(QStringLiteral("other --rate 2 --id 7")));
    QVERIFY(!group.getExistingEncounteredAgentInfo(QString()));
    QCOMPARE(group.getExistingEncounteredAgentInfoFromUuid(QStringLiteral("fixed-uuid")), record);
    QVERIFY(!group.getExistingEncounteredAgentInfoFromUuid(QString()));

    // An unknown UUID is answered with a warning and the group stays as it was, still holding its
    // one record.
    QTest::ignoreMessage(QtWarningMsg, "EncounteredAgentInfo does not exist with uuid \"unknown\"");
    group.deleteEncounteredAgentInfo(QStringLiteral("unknown"));
    QCOMPARE(group.encounteredAgentsInfoAsReference().count(), 1);

    group.updateEncounteredAgentInfoCommandLine(record, QStringLiteral("tool --id 9"));
    QCOMPARE(record->commandLine(), QStringLiteral("tool --id 9"));

    // Deleted later, not at once.
    const QPointer<EncounteredAgentInfo> deleted = record;
    // The record leaves the group's lookups at once, while the object itself waits for the event
    // loop. QTRY_VERIFY runs that loop until the guard is null. Until then pointers held elsewhere
    // still refer to a live object.
    group.deleteEncounteredAgentInfo(record);
    QVERIFY(!deleted.isNull());
    QVERIFY(!group.getExistingEncounteredAgentInfoFromUuid(QStringLiteral("fixed-uuid")));
    QTRY_VERIFY(deleted.isNull());
}

void TestNetworkRecords::encounteredGroupsAttachToDocumentHosts()
{
    SystemDocument document;
    QCOMPARE(document.hostsAsReference().count(), 0);
    EncounteredAgentsOnHost first(QStringLiteral("10.5.5.5"), QStringLiteral("labpc"));
    first.setmacAddress(QStringLiteral("ab:cd:ef:01:23:45"));
    first.createEncounteredAgentInfo(QStringLiteral("tool"));
    // Looks in the document for a host with the group's address. There is none, so one is created
    // from the group's address, name and MAC address, and both the group and the record it already
    // holds are linked to it.
    first.updateBackrefs(&document);

    QCOMPARE(document.hostsAsReference().count(), 1);
    Host* host = document.getHost(QStringLiteral("10.5.5.5"));
    QVERIFY(host);
    QCOMPARE(first.host(), host);
    QCOMPARE(host->hostName(), QStringLiteral("labpc"));
    QCOMPARE(host->macAddress(), QStringLiteral("ab:cd:ef:01:23:45"));
    QCOMPARE(first.encounteredAgentsInfoAsReference().toList().first()->host(), host);

    EncounteredAgentsOnHost second(QStringLiteral("10.5.5.5"), QStringLiteral("otherName"));
    second.updateBackrefs(&document);
    QCOMPARE(document.hostsAsReference().count(), 1);
    QCOMPARE(second.host(), host);
}

void TestNetworkRecords::documentHostsAndLocalHost()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // Set before the document is built, because the document takes its entry for this computer
    // from the configuration and already has it when first asked.
    configuration.settarnelHostname(QStringLiteral("editorpc"));
    configuration.settarnelIpAddress(QStringLiteral("10.9.9.9"));
    configuration.settarnelMacAddress(QStringLiteral("00:11:22:33:44:55"));

    SystemDocument document;
    Host* local = document.tarnelHost();
    QVERIFY(local);
    QCOMPARE(local->ipAddress(), QStringLiteral("10.9.9.9"));
    QCOMPARE(local->hostName(), QStringLiteral("editorpc"));
    QSignalSpy localChanged(&document, &SystemDocument::tarnelHostChanged);
    QCOMPARE(document.getOrCreateTarnelHost(), local);
    QCOMPARE(localChanged.count(), 0);
    // The entry for this computer stands apart from the listed hosts: the list is empty and a
    // search by its own address finds nothing. That is why createHost below can add a listed host
    // with the same 10.9.9.9.
    QCOMPARE(document.hostsAsReference().count(), 0);
    QVERIFY(!document.getHost(QStringLiteral("10.9.9.9")));

    Host* host = document.createHost(QStringLiteral("10.9.9.9"), QStringLiteral("listed"));
    QCOMPARE(document.getHost(QStringLiteral("10.9.9.9")), host);
    Peer* peer = document.createPeer(host, QStringLiteral("peerA"), QStringLiteral("10.9.9.9:1"),
                                     QStringLiteral("pump"), QStringLiteral("1"), QStringLiteral("1.0.0"));
    Peer* shortPeer = document.createPeer(host, QStringLiteral("peerB"));
    QCOMPARE(document.getPeer(QStringLiteral("peerA")), peer);
    QCOMPARE(document.getPeer(QStringLiteral("peerB")), shortPeer);
    QCOMPARE(peer->commandLine(), QStringLiteral("pump"));
    QCOMPARE(document.peersAsReference().count(), 2);
    QVERIFY(!document.getPeer(QStringLiteral("peerC")));

    // The configuration's view of this computer is copied, each field with its signal.
    QSignalSpy nameChanged(local, &Host::hostNameChanged);
    QSignalSpy ipChanged(local, &Host::ipAddressChanged);
    QSignalSpy macChanged(local, &Host::macAddressChanged);
    configuration.settarnelHostname(QStringLiteral("editorpc2"));
    configuration.settarnelIpAddress(QStringLiteral("10.9.9.10"));
    configuration.settarnelMacAddress(QStringLiteral("00:11:22:33:44:66"));
    // Emitted by hand to tell the document to copy the new values. The spies then count one signal
    // for each field, so no value is applied twice.
    Q_EMIT configuration.tarnelNetworkInformationChanged();
    QCOMPARE(local->hostName(), QStringLiteral("editorpc2"));
    QCOMPARE(local->ipAddress(), QStringLiteral("10.9.9.10"));
    QCOMPARE(local->macAddress(), QStringLiteral("00:11:22:33:44:66"));
    QCOMPARE(nameChanged.count(), 1);
    QCOMPARE(ipChanged.count(), 1);
    QCOMPARE(macChanged.count(), 1);

    // Peers, then hosts, go with the document.
    auto* other = new SystemDocument;
    Host* otherHost = other->createHost(QStringLiteral("10.1.1.1"), QStringLiteral("x"));
    // The record belongs to neither the document nor the host and outlives both. When the document
    // goes, its pointers to the peer and the host must be cleared, each with one signal.
    RunningAgentInfo record(other->createPeer(otherHost, QStringLiteral("p")), otherHost, QStringLiteral("u"),
                            QStringLiteral("a"));
    QSignalSpy recordPeerChanged(&record, &RunningAgentInfo::peerChanged);
    QSignalSpy recordHostChanged(&record, &RunningAgentInfo::hostChanged);
    delete other;
    QCOMPARE(recordPeerChanged.count(), 1);
    QCOMPARE(recordHostChanged.count(), 1);
    QVERIFY(!record.peer() && !record.host());
}

void TestNetworkRecords::simulationContext()
{
    const SystemSimulationContext context;
    QCOMPARE(context.uuid().size(), 36);
    const QStringList report = context.getLogRepport();
    QCOMPARE(report.size(), 1);
    // A report line reads uuid, time and text, parted by " - ". The time has three digits of
    // milliseconds, and the pattern lets a zone suffix pass because the part without one is
    // checked further down.
    const QRegularExpression line(
        QStringLiteral("^%1 - \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\S* - New context initialized$")
            .arg(QRegularExpression::escape(context.uuid())));
    QVERIFY2(line.match(report.first()).hasMatch(), qPrintable(report.first()));

    const SystemSimulationContext another;
    QVERIFY(another.uuid() != context.uuid());

    // The report gives the local time of each entry, without a zone suffix.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    const SystemSimulationContext timed;
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
    // Takes the middle of the three fields. The hyphens inside the UUID and the date have no
    // spaces around them, so they don't count as separators.
    const QString written = timed.getLogRepport().constFirst().section(QStringLiteral(" - "), 1, 1);
    const QDateTime read = QDateTime::fromString(written, Qt::ISODateWithMs);
    QVERIFY2(read.isValid() && read.timeSpec() == Qt::LocalTime, qPrintable(written));
    QVERIFY2(before <= read && read <= after, qPrintable(written + " not within " + before.toString(Qt::ISODateWithMs)
                                                         + " and " + after.toString(Qt::ISODateWithMs)));

    SystemSimulationContext copy = context;
    QCOMPARE(copy.uuid(), context.uuid());
    QCOMPARE(copy.log(), context.log());
    // A copy keeps the UUID, as it stands for the same run, but its log is its own: the new entry
    // makes it 2 long while the original stays at 1.
    copy.logEntry(QStringLiteral("Task pump started"));
    QCOMPARE(copy.log().size(), 2);
    QCOMPARE(context.log().size(), 1);
    const QStringList copyReport = copy.getLogRepport();
    QVERIFY(copyReport.at(1).startsWith(context.uuid() + " - "));
    QVERIFY(copyReport.at(1).endsWith(QLatin1String(" - Task pump started")));

    SystemSimulationContext moved = std::move(copy);
    QCOMPARE(moved.log().size(), 2);
    QVERIFY(copy.uuid().isEmpty()); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    QVERIFY(copy.log().isEmpty());
    SystemSimulationContext assigned;
    // Move assignment discards the context "assigned" was built with and takes over the UUID and
    // the log. The source is left empty in both, as with move construction above.
    assigned = std::move(moved);
    QCOMPARE(assigned.uuid(), context.uuid());
    QVERIFY(moved.uuid().isEmpty() && moved.log().isEmpty());
}

void TestNetworkRecords::simulationContextOfIOs()
{
    SystemViewIO output(IOType::OUTPUT, QStringLiteral("trigger"), IOValueType::IMPULSION, false);
    SystemViewIO input(IOType::INPUT, QStringLiteral("trigger"), IOValueType::IMPULSION, false);
    // Each IO starts with a run of its own, the same one each time it is asked for.
    QCOMPARE(output.currentSimulationContext().uuid().size(), 36);
    QCOMPARE(output.currentSimulationContext().uuid(), output.currentSimulationContext().uuid());
    QVERIFY(output.currentSimulationContext().uuid() != input.currentSimulationContext().uuid());
    QCOMPARE(output.currentSimulationContext().log().size(), 1);

    // Carried along a trigger link: copied in and out, later entries stay with each copy.
    SystemSimulationContext run;
    run.logEntry(QStringLiteral("Task pump started"));
    output.setcurrentSimulationContext(run);
    input.setcurrentSimulationContext(output.currentSimulationContext());
    QCOMPARE(input.currentSimulationContext().uuid(), run.uuid());
    QCOMPARE(input.currentSimulationContext().log(), run.log());

    // A copy again: adding a third entry to it leaves the two held by the input untouched. To
    // record an entry on the IO itself, the changed context has to be set back.
    SystemSimulationContext taken = input.currentSimulationContext();
    taken.logEntry(QStringLiteral("Task pump finished"));
    QCOMPARE(input.currentSimulationContext().log().size(), 2);
    QCOMPARE(taken.log().size(), 3);
}

// Creates a QCoreApplication, which is enough for the deferred deletions above and needs no
// display.
QTEST_GUILESS_MAIN(TestNetworkRecords)

#include "tst_networkrecords.moc"
