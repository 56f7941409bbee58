// Peers and launchers seen on the bus, recorded in the open document: a real
// orvtestagent and orvlauncher on the loopback device, and built events for
// what loopback can not show (other hosts, missing headers, repeated events).
#include "networktestsupport.h"
#include "orvtestports.h"
#include "systemviewtestinstances.h"

#include <QFile>
#include <QJsonArray>
#include <QUndoCommand>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <unistd.h>

#include <orvalink.h>

#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/reservedagentandtoolfamilies.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/undoredo/undoredo.h>

namespace {

// Drives the bus interface and the document handler in one process and checks the peers, hosts,
// agent instances and running records that result in the current document, along with the
// auto-inputs left on the bus. Input arrives three ways: from child processes on the bus, from
// channel events fed to the interface's callback, and from signals or handler calls made by the
// test itself. The last two are checked at once, while child processes need waits because their
// events cross threads. The bus connection is opened once and shared by the tests, whereas the
// document and the captured log are renewed for each test and data row. Auto-inputs belong to the
// process and not to the document, so tests that leave some behind remove them before they end.
const char* const s_pumpDefinition =
    R"({"definition":{"name":"pump","family":"test","outputs":[{"name":"level","type":"DOUBLE"}]}})";

// An event fed to the interface's channel observer, as the library would.
void s_channelEvent(const char* event, const QByteArray& peerId, const QByteArray& address,
                    const QStringList& headers)
{
    // With autofree set, zhash stores its own copy of each inserted string and frees it with the
    // table. It must be set before the first insert: the byte arrays below die at the end of each
    // loop pass, so plain pointers would dangle.
    zhash_t* table = zhash_new();
    zhash_autofree(table);
    for (const QString& header : headers) {
        // The text is cut at the first '=' only, so a value may itself contain '='.
        // "commandline=/opt/boiler --port 5670" gives the key "commandline" and the value
        // "/opt/boiler --port 5670".
        const QByteArray key = header.section(QLatin1Char('='), 0, 0).toUtf8();
        const QByteArray value = header.section(QLatin1Char('='), 1).toUtf8();
        zhash_insert(table, key.constData(), const_cast<char*>(value.constData()));
    }
    // The callback runs on the test's own thread, which is why callers check the document right
    // after this function returns, without waiting. The table lives only for the duration of the
    // call.
    OrvalinkInterface::channelsCallback(event, peerId.constData(), "built", address.constData(), nullptr, table,
                                        nullptr, &OrvalinkInterface::instance());
    zhash_destroy(&table);
}

// A definition as the bus interface hands it over, outputs first then inputs.
QJsonObject s_definition(const QString& name, const QStringList& outputs, const QStringList& inputs = {},
                         const QString& family = QStringLiteral("test"))
{
    // Outputs are typed DOUBLE and inputs STRING. outputTypeFollowsTheInstance() depends on the
    // DOUBLE when it checks an auto-input's type before changing it.
    QJsonArray outputArray;
    for (const QString& output : outputs)
        outputArray.append(QJsonObject{{"name", output}, {"type", "DOUBLE"}});
    QJsonArray inputArray;
    for (const QString& input : inputs)
        inputArray.append(QJsonObject{{"name", input}, {"type", "STRING"}});
    // The object is returned bare. definitions() wraps its first one under a "definition" key and
    // sends the later ones as they are, so both forms are expected to be understood.
    return QJsonObject{{"name", name},
                       {"family", family},
                       {"outputs", outputArray},
                       {"inputs", inputArray},
                       {"services", QJsonArray{QJsonObject{{"name", "ignite"}}}}};
}

// Gives the name the system reports for this machine, which is what a peer running on the same
// machine is expected to announce as its host name.
QString s_localHostName()
{
    // The zeroed buffer and the length of 255 keep a terminating null in place even when
    // gethostname() truncates a long name without writing one.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return QString::fromLocal8Bit(name);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each test and each data row. The tests share the process-wide singletons and one bus connection,
// so a test must not rely on records or auto-inputs left by an earlier one. The underscored
// helpers build an instance and a running record without any child process.
class TestNetworkPeers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void realAgentAndLauncher();
    void builtEventsNeverAssert();
    void statesAndFlags_data();
    void statesAndFlags();
    void agentExits();
    void definitions();
    void definitionsRefused();
    void conflictAndMove();
    void outputTypeFollowsTheInstance();
    void killedAndStalledAgents();
    void enterAgainWithoutExit();
    void localHostRefreshOnConnection();
    void peerExitBeforeOrAfterAgentExit_data();
    void peerExitBeforeOrAfterAgentExit();

private:
    // A class instance of the current view named @p name with one output "level".
    SystemViewClassInstance* _addAgentInstance(const QString& name);
    // A running record of @p agentUuid on @p instance, on the built peer @p peerId.
    RunningAgentInfo* _addRecord(SystemViewClassInstance* instance, const QByteArray& peerId,
                                 const QString& agentUuid);

    // Created in initTestCase() and kept until the test object goes. The tests read the captured
    // lines through the static functions of LogCapture and not through this pointer.
    std::unique_ptr<nettest::LogCapture> _logs;
    // Holds pump.json, which the agent processes read by path. The directory is removed with the
    // test object, so it outlives every process started by a test.
    QTemporaryDir _dir;
    // The port of the bus, chosen in initTestCase(). Child processes get the same number on their
    // command line, otherwise they would not find this process.
    unsigned int _port = 0;
};

// The steps depend on their order: names first, then plugins, then the definition file, then the
// bus. When a check fails here, Qt Test runs none of the test functions, so they can take a
// connected bus and a loaded plugin set for granted.
void TestNetworkPeers::initTestCase()
{
    // QSettings and QStandardPaths derive their default locations from these two names, so they
    // are set before any singleton is touched.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_networkpeers"));
    _logs = std::make_unique<nettest::LogCapture>();
    // Classes made from agents' definitions need the class types.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QVERIFY(_dir.isValid());
    QFile definition(_dir.filePath(QStringLiteral("pump.json")));
    QVERIFY(definition.open(QIODevice::WriteOnly));
    definition.write(s_pumpDefinition);
    definition.close();

    // The agent name is set before the connection is made. The next line drops its result: the
    // call is there so that the interface exists before the bus starts.
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    OrvalinkInterface::instance();
    // A port picked at run time keeps this bus apart from others on the same machine. Together
    // with the "lo" device it limits discovery to the processes the tests start.
    _port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(_port);
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
}

// Gives each test and each data row an empty document of its own, so counts of hosts, peers and
// classes can be compared with plain numbers.
void TestNetworkPeers::init()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    // Cleared after the document is made, so that lines logged by its creation do not count.
    // builtEventsNeverAssert() expects zero warnings after its first event.
    nettest::LogCapture::clear();
}

// Runs after a failed test as well, since a failing check simply returns from the test function.
// builtEventsNeverAssert() has already cleared the document by then, so this also runs with no
// current document.
void TestNetworkPeers::cleanup()
{
    SystemDocumentHandler::instance().clearCurrentDocument();
}

// Follows two child processes through their whole life: the agent enters and defines itself, the
// launcher enters and leaves, then the agent leaves. What loopback delivers depends on this
// machine, so host name and port are computed and not written down.
void TestNetworkPeers::realAgentAndLauncher()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    Host* local = document->getOrCreateTarnelHost();
    // The application's own host may be recorded with another address or name than the loopback
    // ones. The result decides further down whether that host is expected to take over the
    // launcher's id or to stay without one.
    const bool localMatches = local->ipAddress() == QLatin1String("127.0.0.1") && local->hostName() == s_localHostName();
    const QString port = QString::number(_port);

    // The spy is in place before the process starts, so the definition can not be missed. Its
    // arguments are the peer id, the agent name, the agent uuid and the definition as JSON text,
    // in this order.
    QSignalSpy definitions(&orvalinkInterface, &OrvalinkInterface::definitionReceived);
    nettest::LineProcess agent;
    QVERIFY(agent.start(QStringLiteral(ORV_TESTAGENT), {"--name", "pump", "--definition",
                                                        _dir.filePath(QStringLiteral("pump.json")), "--device", "lo",
                                                        "--port", port}));
    QTRY_VERIFY_WITH_TIMEOUT(!definitions.isEmpty(), 15000);
    const QString agentPeerId = definitions.first().at(0).toString();
    // The spy hears of the definition on the bus thread; the peer reaches the document through the GUI
    // thread's queue, possibly later.
    QTRY_VERIFY_WITH_TIMEOUT(document->getPeer(agentPeerId) != nullptr, 15000);
    Peer* agentPeer = document->getPeer(agentPeerId);
    Host* host = document->getHost(QStringLiteral("127.0.0.1"));
    QVERIFY(host != nullptr);
    QCOMPARE(document->hostsAsReference().count(), 1);
    QCOMPARE(host->hostName(), s_localHostName());
    QVERIFY2(agentPeer->tcpEndpoint().startsWith(QLatin1String("127.0.0.1:")), qPrintable(agentPeer->tcpEndpoint()));
    QVERIFY(agentPeer->commandLine().contains(QLatin1String("orvtestagent")));
    QVERIFY(agentPeer->commandLine().contains(QLatin1String("pump")));
    // Protocol and version are compared with the macros this test was compiled with, so the test
    // agent has to be built against the same library version.
    QCOMPARE(agentPeer->protocol(), QString::number(ORVALINK_PROTOCOL));
    QCOMPARE(agentPeer->libraryVersion(), QStringLiteral(ORVALINK_VERSION_TEXT));
    QVERIFY(!agentPeer->logPort().isEmpty());
    const QString agentUuid = definitions.first().at(2).toString();
    // The running record comes later than the peer, as it needs the definition to be handled on
    // top of the peer's arrival. Hence a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(document->currentSystemView()->getExistingRunningAgentInfo(agentUuid) != nullptr, 15000);

    nettest::LineProcess launcher;
    QVERIFY(launcher.start(QStringLiteral(ORV_LAUNCHER), {"--device", "lo", "--port", port}));
    QTRY_VERIFY_WITH_TIMEOUT(host->hasLauncher(), 15000);
    const QString launcherId = host->launcherUUID();
    QVERIFY(document->getPeer(launcherId) != nullptr);
    QCOMPARE(document->hostsAsReference().count(), 1);
    QCOMPARE(local->launcherUUID(), localMatches ? launcherId : QString());

    // The launcher leaves: neither host has one any more.
    QSignalSpy exits(&orvalinkInterface, &OrvalinkInterface::peerExited);
    // Before this line the exit spy is already listening. It also hears the launcher go, so the
    // agent's exit is later looked up by peer id and not by a count.
    launcher.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!host->hasLauncher(), 15000);
    QVERIFY(!local->hasLauncher());

    // The agent's peer leaves: it stays in the document, with its host.
    zmsg_t* stop = zmsg_new();
    // The agent is ended by a message on the bus, unlike the launcher, whose process is stopped
    // from here.
    zmsg_addstr(stop, "STOP_PEER");
    QCOMPARE(orv_channel_whisper_zmsg(agentPeerId.toUtf8().constData(), &stop), ORV_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(exits.contains({agentPeerId}), 15000);
    // Compares pointers: the very same Peer object must still be there, not a new one with the
    // same id.
    QCOMPARE(document->getPeer(agentPeerId), agentPeer);
    // Its definition had made an agent instance, which stays without running agent.
    SystemViewClassInstance* pump = document->currentSystemView()->getAgentByName(QStringLiteral("pump"));
    QVERIFY(pump != nullptr);
    QVERIFY(pump->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false) != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!pump->agentIsRunning(), 15000);
    // An auto-input is named after the instance's uuid and the output, joined by a dot, as in
    // "<uuid>.level". It must be gone once no agent runs on the instance.
    QVERIFY(!orv_input_exists((pump->uuid() + QStringLiteral(".level")).toUtf8().constData()));
    QCOMPARE(document->getHost(QStringLiteral("127.0.0.1")), host);
    QVERIFY(!nettest::LogCapture::find({"exited but was unknown to us."}));
}

// Feeds a series of events into one document. The steps build on each other: the host counts
// include the hosts made by earlier steps, so inserting an event with a new address changes the
// numbers expected after it.
void TestNetworkPeers::builtEventsNeverAssert()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    const QStringList agentHeaders = {"hostname=plant-1", "commandline=/opt/pump", "protocol=1", "orvalink=1.0.0",
                                      "logger=6001"};

    s_channelEvent("ENTER", "p1", "tcp://10.0.0.2:5670", agentHeaders);
    Peer* peer = document->getPeer(QStringLiteral("p1"));
    QVERIFY(peer != nullptr);
    QCOMPARE(peer->logPort(), QStringLiteral("6001"));
    // A first ENTER with all five headers has to be silent. The later events in this test each
    // leave out or change something and are expected to log.
    QCOMPARE(nettest::LogCapture::count(QtWarningMsg), 0);

    // Announced twice: one peer, whose log port follows.
    QStringList otherLogPort = agentHeaders;
    // The logger header is replaced by position, so it has to stay the last entry of agentHeaders.
    otherLogPort.last() = QStringLiteral("logger=6002");
    s_channelEvent("ENTER", "p1", "tcp://10.0.0.2:5670", otherLogPort);
    QVERIFY(nettest::LogCapture::find({"Peer with uuid", "\"p1\"", "entered but already exists in our model."}));
    QCOMPARE(document->peersAsReference().count(), 1);
    QCOMPARE(document->getPeer(QStringLiteral("p1")), peer);
    QCOMPARE(peer->logPort(), QStringLiteral("6002"));

    // The host of that address now answers to another name.
    s_channelEvent("ENTER", "p2", "tcp://10.0.0.2:5671", {"hostname=plant-1b"});
    QCOMPARE(document->hostsAsReference().count(), 1);
    QCOMPARE(document->getHost(QStringLiteral("10.0.0.2"))->hostName(), QStringLiteral("plant-1b"));
    QVERIFY(nettest::LogCapture::find({"IP address or hostname of peer has changed"}));
    QVERIFY(nettest::LogCapture::find({"From", "\"plant-1\"", "\"10.0.0.2\""}));
    QVERIFY(nettest::LogCapture::find({"To", "\"plant-1b\"", "\"10.0.0.2\""}));

    // No host name: the IP address names the host.
    nettest::LogCapture::clear();
    s_channelEvent("ENTER", "p3", "tcp://10.0.0.3:5670", {"protocol=1"});
    QVERIFY(document->getPeer(QStringLiteral("p3")) != nullptr);
    QCOMPARE(document->getHost(QStringLiteral("10.0.0.3"))->hostName(), QStringLiteral("10.0.0.3"));
    QVERIFY(nettest::LogCapture::find({"Peer", "\"p3\"", "announced no host name"}));

    // No IP address (an address without "tcp://"): logged, not recorded;
    // the same for a launcher.
    s_channelEvent("ENTER", "p4", "10.0.0.4:5670", {"hostname=h4", "isLauncher=1"});
    // One event leads to two log lines here, since the isLauncher header makes it both a peer and
    // a launcher. Both are refused for the same reason.
    QVERIFY(document->getPeer(QStringLiteral("p4")) == nullptr);
    QCOMPARE(document->hostsAsReference().count(), 2);
    QVERIFY(nettest::LogCapture::find({"Peer", "\"p4\"", "has no IP address: it is not recorded"}));
    QVERIFY(nettest::LogCapture::find({"Launcher", "\"p4\"", "has no IP address: it is not recorded"}));

    // A launcher of another host, which leaves.
    s_channelEvent("ENTER", "l5", "tcp://10.0.0.5:5670", {"hostname=h5", "isLauncher=1"});
    Host* h5 = document->getHost(QStringLiteral("10.0.0.5"));
    QVERIFY(h5 != nullptr);
    QCOMPARE(h5->launcherUUID(), QStringLiteral("l5"));
    // An exit carries neither address nor headers, so the peer and its host are found through the
    // peer id alone.
    s_channelEvent("EXIT", "l5", "", {});
    QVERIFY(!h5->hasLauncher());
    // Only the launcher role ends with the exit. The peer stays recorded, as an agent's peer does.
    QVERIFY(document->getPeer(QStringLiteral("l5")) != nullptr);

    // An exit of a peer never seen.
    s_channelEvent("EXIT", "p9", "", {});
    QVERIFY(nettest::LogCapture::find({"Peer with uuid", "\"p9\"", "exited but was unknown to us."}));

    // Without a current document nothing is recorded, nothing fails.
    SystemDocumentHandler::instance().clearCurrentDocument();
    // There is nothing to compare from here on: returning from the three calls is the result. The
    // pointers taken from the document earlier in this test are not used past the point where it
    // is cleared.
    s_channelEvent("ENTER", "p6", "tcp://10.0.0.6:5670", agentHeaders);
    s_channelEvent("ENTER", "l6", "tcp://10.0.0.6:5671", {"hostname=h6", "isLauncher=1"});
    s_channelEvent("EXIT", "p6", "", {});
}

// Builds the instance from a class of its own, named after the instance with "Class" appended:
// "pump" is of class "pumpClass". conflictAndMove() relies on that difference. Each call adds a
// class, so a name should be used once per document.
SystemViewClassInstance* TestNetworkPeers::_addAgentInstance(const QString& name)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    auto* type = new TestClassType(name + QStringLiteral("Class"));
    // The class has the same single output as s_pumpDefinition, so a record made from that
    // definition fits the instance.
    type->addIO(IOType::OUTPUT, QStringLiteral("level"), IOValueType::DOUBLE);
    document->library()->addClass(type);
    auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    // Name and agent flag are set before the instance joins the view, so the view gets it complete
    // and getAgentByName() can find it.
    instance->setname(name);
    instance->setisAgent(true);
    document->currentSystemView()->addInstance(instance);
    return instance;
}

// Returns null when the peer could not be recorded, which is why callers check the result before
// going on. Peers made here share one address and host name, so several peer ids end up on a
// single host.
RunningAgentInfo* TestNetworkPeers::_addRecord(SystemViewClassInstance* instance, const QByteArray& peerId,
                                               const QString& agentUuid)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    // A known peer is not announced again. agentExits() puts two agents on "p8", and a second
    // ENTER would log a repeated arrival.
    if (document->getPeer(QString::fromUtf8(peerId)) == nullptr)
        s_channelEvent("ENTER", peerId, "tcp://10.0.0.7:5670", {"hostname=h7", "commandline=/opt/agent"});
    Peer* peer = document->getPeer(QString::fromUtf8(peerId));
    if (peer == nullptr)
        return nullptr;
    // The whole object is handed on, with its outer "definition" key, just as it stands in the
    // file the agent processes read.
    const QJsonObject definition = QJsonDocument::fromJson(s_pumpDefinition).object();
    // Goes straight to the view and not through the handling of a received definition. Tests that
    // need an auto-input therefore call mapToSystemAgentOutput() themselves.
    return document->currentSystemView()->getOrCreateRunningAgentInfo(instance, peer, peer->host(), agentUuid,
                                                                       instance->name(), definition, false);
}

// Each row names a property of the running record, the value to report, and the log line expected
// while the agent is unknown. That line comes in two pieces split by '|', because the agent's uuid
// stands between them.
void TestNetworkPeers::statesAndFlags_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("unknownLine");

    // A value has to differ from what a fresh record holds, since the test expects exactly one
    // change signal. This is why the flags are reported as true.
    QTest::newRow("state") << "state" << QVariant(QStringLiteral("RUNNING"))
                           << "State from agent|The state won't be saved.";
    QTest::newRow("muted") << "isMuted" << QVariant(true) << "Mute state from agent|The mute state won't be saved.";
    QTest::newRow("frozen") << "isFrozen" << QVariant(true)
                            << "Freeze state from agent|The freeze state won't be saved.";
    QTest::newRow("log in file") << "logInFile" << QVariant(true) << "Log in file state from agent|won't be saved.";
    QTest::newRow("log in stream") << "logInStream" << QVariant(true)
                                   << "Log in stream state from agent|won't be saved.";
    QTest::newRow("definition path") << "definitionFilePath" << QVariant(QStringLiteral("/tmp/d.json"))
                                     << "Definition file path from agent|The path won't be saved.";
    QTest::newRow("mapping path") << "mappingFilePath" << QVariant(QStringLiteral("/tmp/m.json"))
                                  << "Mapping file path from agent|The path won't be saved.";
    QTest::newRow("log path") << "logFilePath" << QVariant(QStringLiteral("/tmp/a.log"))
                              << "Log file path from agent|won't be saved.";
}

// Reports the same value three times: without a record, with a fresh record, and once more
// unchanged. The outcomes are a logged refusal, one change, and silence.
void TestNetworkPeers::statesAndFlags()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, unknownLine);
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    const QString agentUuid = TarnelUtils::generateUUID();
    // What the bus interface signals for this field, as its decoding of the agent's messages does.
    const auto report = [&](const QVariant& reported) {
        // A field without a branch here emits nothing, so a new data row that lacks one fails at
        // the log check below.
        if (field == QLatin1String("state"))
            Q_EMIT bus.agentStateChanged(agentUuid, reported.toString());
        else if (field == QLatin1String("isMuted"))
            Q_EMIT bus.agentMutedStateChanged(agentUuid, reported.toBool());
        else if (field == QLatin1String("isFrozen"))
            Q_EMIT bus.agentFrozenStateChanged(agentUuid, reported.toBool());
        else if (field == QLatin1String("logInFile"))
            Q_EMIT bus.agentLogInFileStateChanged(agentUuid, reported.toBool());
        else if (field == QLatin1String("logInStream"))
            Q_EMIT bus.agentLogInStreamStateChanged(agentUuid, reported.toBool());
        else if (field == QLatin1String("definitionFilePath"))
            Q_EMIT bus.agentDefinitionFilePathChanged(agentUuid, reported.toString());
        else if (field == QLatin1String("mappingFilePath"))
            Q_EMIT bus.agentMappingFilePathChanged(agentUuid, reported.toString());
        else if (field == QLatin1String("logFilePath"))
            Q_EMIT bus.agentLogFilePathChanged(agentUuid, reported.toString());
    };

    // Before the agent's first definition: logged, nothing recorded.
    report(value);
    // "Mute state from agent|The mute state won't be saved." gives two search pieces. With the
    // uuid between them, the line found must be about this agent.
    const QStringList pieces = unknownLine.split(QLatin1Char('|'));
    const auto line = nettest::LogCapture::find({pieces.first(), agentUuid, pieces.last()});
    QVERIFY2(line.has_value(), qPrintable(unknownLine));
    QCOMPARE(line->type, QtCriticalMsg);

    // The record is made for the uuid that was refused a moment ago. The early value is not kept
    // for it: if it were applied, the next report would change nothing and the signal count would
    // be 0.
    RunningAgentInfo* record = _addRecord(_addAgentInstance(QStringLiteral("pump")), "p7", agentUuid);
    QVERIFY(record != nullptr);
    // The property is looked up by the row's field name. An unknown name gives index -1 and an
    // invalid property, which the next check catches before the notify signal is used.
    const QMetaProperty property = record->metaObject()->property(record->metaObject()->indexOfProperty(
        field.toLatin1().constData()));
    QVERIFY(property.isValid());
    QSignalSpy changes(record, property.notifySignal());
    report(value);
    QCOMPARE(property.read(record), value);
    QCOMPARE(changes.count(), 1);
    // Repeating a value must not signal again, so the count stays at 1.
    report(value);
    QCOMPARE(changes.count(), 1);
}

// Sets up two agents on "pump", over peers p7 and p8, and one on "valve", also over p8. This shows
// that leaving is counted per instance: neither the other instance nor the shared peer plays a
// part.
void TestNetworkPeers::agentExits()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    SystemView* view = SystemDocumentHandler::instance().currentSystemView();
    SystemViewClassInstance* pump = _addAgentInstance(QStringLiteral("pump"));
    SystemViewClassInstance* valve = _addAgentInstance(QStringLiteral("valve"));
    const QString first = TarnelUtils::generateUUID();
    const QString second = TarnelUtils::generateUUID();
    const QString valveAgent = TarnelUtils::generateUUID();
    QVERIFY(_addRecord(pump, "p7", first) != nullptr);
    QVERIFY(_addRecord(pump, "p8", second) != nullptr);
    QVERIFY(_addRecord(valve, "p8", valveAgent) != nullptr);
    // The records were made without the bus, so the outputs are mapped by hand. This creates the
    // auto-inputs whose removal is checked below.
    bus.mapToSystemAgentOutput(pump->uuid(), QStringLiteral("pump"), QStringLiteral("level"), IOValueType::DOUBLE);
    bus.mapToSystemAgentOutput(valve->uuid(), QStringLiteral("valve"), QStringLiteral("level"), IOValueType::DOUBLE);
    const QByteArray pumpInput = (pump->uuid() + QStringLiteral(".level")).toUtf8();
    const QByteArray valveInput = (valve->uuid() + QStringLiteral(".level")).toUtf8();
    QVERIFY(orv_input_exists(pumpInput.constData()));

    // The first of two agents leaves: the instance keeps observing.
    Q_EMIT bus.agentInstanceExited(first);
    // Emitted signals are handled before the emit returns here, so the record can be checked
    // without a wait. "pump" goes from two running agents to one.
    QVERIFY(view->getExistingRunningAgentInfo(first) == nullptr);
    QCOMPARE(pump->numberOfRunningInstances(), 1);
    QVERIFY(orv_input_exists(pumpInput.constData()));
    // The piece has no quotes, so it matches "pump-ORV" as well as "pump-ORV-CALLS": neither
    // channel may have been left yet.
    QVERIFY(!nettest::LogCapture::find({"Leaving channel", "pump-ORV"}));

    // The last one leaves: its channels are left, its auto-inputs removed;
    // the instance, its IOs and the other instance's auto-input stay.
    Q_EMIT bus.agentInstanceExited(second);
    QVERIFY(view->getExistingRunningAgentInfo(second) == nullptr);
    QVERIFY(!pump->agentIsRunning());
    QVERIFY(!orv_input_exists(pumpInput.constData()));
    QVERIFY(nettest::LogCapture::find({"Leaving channel", "pump-ORV-CALLS"}));
    // Here the quotes matter. The closing one right after ORV keeps the line about
    // "pump-ORV-CALLS" from matching, so this proves that the second channel was left too.
    QVERIFY(nettest::LogCapture::find({"Leaving channel", "\"pump-ORV\""}));
    QCOMPARE(view->getAgentByName(QStringLiteral("pump")), pump);
    QVERIFY(pump->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("level"), false) != nullptr);
    QVERIFY(orv_input_exists(valveInput.constData()));

    // An exit of an agent never seen changes nothing.
    Q_EMIT bus.agentInstanceExited(TarnelUtils::generateUUID());
    QCOMPARE(valve->numberOfRunningInstances(), 1);

    // Every record goes when the handler stops them all; channels stay joined.
    nettest::LogCapture::clear();
    // The log is cleared just before this call because the exit above did leave channels, and
    // those lines would break the check for none.
    SystemDocumentHandler::instance().stopAllRunningAgentInfo();
    QVERIFY(view->getAllRunningAgentInfo().isEmpty());
    QVERIFY(!nettest::LogCapture::find({"Leaving channel"}));
    // Stopping the records is separate from undoing the mappings on the bus. Auto-inputs belong to
    // the process, so without this call they could carry over into the next test.
    bus.removeAllAutoInputsAndMappings();
}

// Sends definitions of one agent in turn: a new one, one with an output more, the same again, and
// the first set again, then lets the agent exit. Peer and agent uuid stay the same, so one record
// has to survive until the exit.
void TestNetworkPeers::definitions()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.document();
    SystemView* view = document->currentSystemView();
    // Stands in for an edit the user could still undo. The count of 1 also shows that the stack
    // was empty when the test began.
    UndoRedo::instance().push(new QUndoCommand(QStringLiteral("earlier edit")));
    QCOMPARE(UndoRedo::instance().count(), 1);
    QVERIFY(!handler.hasNonUndoableChanges());
    s_channelEvent("ENTER", "b1", "tcp://10.0.0.8:5670", {"hostname=h8", "commandline=/opt/boiler --port 5670"});
    const QString agentUuid = TarnelUtils::generateUUID();

    Q_EMIT OrvalinkInterface::instance().definitionReceived(
        "b1", "boiler", agentUuid,
        QString::fromUtf8(QJsonDocument(QJsonObject{{"definition", s_definition("boiler", {"temperature", "pressure"},
                                                                                   {"setpoint"})}})
                              .toJson()));
    // The definition names no package, so the class is looked up with an empty one.
    Class* boilerClass = document->library()->getClassWithPackageAndName(QString(), QStringLiteral("boiler"));
    QVERIFY(boilerClass != nullptr);
    SystemViewClassInstance* boiler = view->getAgentByName(QStringLiteral("boiler"));
    QVERIFY(boiler != nullptr);
    QCOMPARE(boiler->classObject(), boilerClass);
    for (const char* output : {"temperature", "pressure"}) {
        QVERIFY(boiler->getIO(SystemViewIOSubType::OUTPUT, output, false) != nullptr);
        // Each output gets its own auto-input, named after the instance's uuid and the output.
        QVERIFY(orv_input_exists((boiler->uuid() + QLatin1Char('.') + output).toUtf8().constData()));
    }
    QVERIFY(boiler->getIO(SystemViewIOSubType::INPUT, QStringLiteral("setpoint"), false) != nullptr);
    RunningAgentInfo* record = view->getExistingRunningAgentInfo(agentUuid);
    QVERIFY(record != nullptr);
    QCOMPARE(boiler->numberOfRunningInstances(), 1);
    const QList<EncounteredAgentsOnHost*> groups = boiler->getAllEncounteredAgentsOnHost();
    QCOMPARE(groups.count(), 1);
    QCOMPARE(groups.first()->host(), document->getHost(QStringLiteral("10.0.0.8")));
    // What an agent's definition adds can not be undone. The document is marked as changed in that
    // way, and the undo stack, with the earlier edit in it, is emptied.
    QVERIFY(handler.hasNonUndoableChanges());
    QCOMPARE(UndoRedo::instance().count(), 0);
    // Joined in this order: the calls channel first.
    const QList<nettest::LogLine> lines = nettest::LogCapture::lines();
    qsizetype calls = -1;
    qsizetype values = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The quotes are part of the searched text. They keep the two channel names apart, as one
        // begins with the other.
        if (lines.at(i).text.contains(QLatin1String("Joining channel \"boiler-ORV-CALLS\"")))
            calls = i;
        else if (lines.at(i).text.contains(QLatin1String("Joining channel \"boiler-ORV\"")))
            values = i;
    }
    // Both indexes start at -1, so this fails when either channel was not joined as well as when
    // the order is wrong.
    QVERIFY(calls >= 0 && values > calls);

    // The same agent with one output more: only that output is added.
    const qsizetype outputs = boiler->agentOutputsAsReference().count() + boiler->outputsAsReference().count();
    // The sum of both lists is compared because an output may be held as the class's own or as an
    // agent output of the instance. "flow" is not in the library class, yet the total must grow by
    // exactly one.
    Q_EMIT OrvalinkInterface::instance().definitionReceived(
        "b1", "boiler", agentUuid,
        QString::fromUtf8(QJsonDocument(s_definition("boiler", {"temperature", "pressure", "flow"}, {"setpoint"}))
                              .toJson()));
    QCOMPARE(boiler->agentOutputsAsReference().count() + boiler->outputsAsReference().count(), outputs + 1);
    QCOMPARE(view->getExistingRunningAgentInfo(agentUuid), record);
    QCOMPARE(record->definitionAsReference().outputs().count(), 3);
    QCOMPARE(view->getAllRunningAgentInfo().count(), 1);

    // Nothing new: the document is not marked.
    handler.sethasNonUndoableChanges(false);
    // The flag is cleared first because the earlier definitions have set it. The same three
    // outputs and one input must then leave it untouched.
    Q_EMIT OrvalinkInterface::instance().definitionReceived(
        "b1", "boiler", agentUuid,
        QString::fromUtf8(QJsonDocument(s_definition("boiler", {"temperature", "pressure", "flow"}, {"setpoint"}))
                              .toJson()));
    QVERIFY(!handler.hasNonUndoableChanges());

    // The agent differs from its library class: its conflicts are registered,
    // and cleared once its definition matches the class again.
    QVERIFY(boiler->hasConflictsForAgent(agentUuid));
    Q_EMIT OrvalinkInterface::instance().definitionReceived(
        "b1", "boiler", agentUuid,
        QString::fromUtf8(
            QJsonDocument(s_definition("boiler", {"temperature", "pressure"}, {"setpoint"})).toJson()));
    QVERIFY(!boiler->hasConflictsForAgent(agentUuid));

    // Its exit: the instance, its IOs and its encountered record stay.
    Q_EMIT OrvalinkInterface::instance().agentInstanceExited(agentUuid);
    QVERIFY(view->getExistingRunningAgentInfo(agentUuid) == nullptr);
    QCOMPARE(view->getAgentByName(QStringLiteral("boiler")), boiler);
    // The running record ends with the agent, but the record that it was once seen on that host is
    // part of the document and stays.
    QCOMPARE(boiler->getAllEncounteredAgentsOnHost().count(), 1);
    QVERIFY(!orv_input_exists((boiler->uuid() + QStringLiteral(".flow")).toUtf8().constData()));
}

// Calls the handler directly with a parsed object, where definitions() goes through the signal
// with text. The undo stack serves as a witness: it keeps its one entry while definitions are
// refused and is emptied once one is accepted.
void TestNetworkPeers::definitionsRefused()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.document();
    SystemView* view = document->currentSystemView();
    // Taken before any call, so that the comparison does not depend on how many classes an empty
    // document starts with.
    const qsizetype classes = document->library()->classesAsReference().count();
    UndoRedo::instance().push(new QUndoCommand(QStringLiteral("earlier edit")));

    // An unknown peer.
    handler.createOrUpdateAgentInstanceWithOrvDefinition("nobody", "boiler", "u1", s_definition("boiler", {"t"}));
    QVERIFY(nettest::LogCapture::find({"Definition received for agent", "\"nobody\"", "which is unknown to us"}));
    QVERIFY(nettest::LogCapture::find({"This definition won't be used"}));
    QCOMPARE(UndoRedo::instance().count(), 1);

    // A filtered class, and one without name.
    s_channelEvent("ENTER", "b2", "tcp://10.0.0.9:5670", {"hostname=h9", "commandline=/opt/x"});
    // This one is refused for its class, Orv in package orvalink::network; the next one for having
    // no "name" key at all. The peer is known, so neither is refused for lack of it.
    QJsonObject filtered = s_definition("Orv", {"t"});
    filtered.insert("package", "orvalink::network");
    handler.createOrUpdateAgentInstanceWithOrvDefinition("b2", "orv", "u2", filtered);
    handler.createOrUpdateAgentInstanceWithOrvDefinition("b2", "nameless", "u3", QJsonObject{{"family", "x"}});
    QVERIFY(nettest::LogCapture::find({"names no class or no agent: it is dropped"}));
    QCOMPARE(UndoRedo::instance().count(), 1);
    // The class count and the empty list of records cover both refused definitions.
    QCOMPARE(document->library()->classesAsReference().count(), classes);
    QVERIFY(view->getAllRunningAgentInfo().isEmpty());

    // A mock agent, and a peer that announced no command line: running, never encountered.
    s_channelEvent("ENTER", "b3", "tcp://10.0.0.9:5671", {"hostname=h9"});
    // Peer b2 announced a command line, so it is the family alone that keeps "recorder" out of the
    // encountered agents. "silent" has an ordinary family and is kept out because b3 announced no
    // command line.
    handler.createOrUpdateAgentInstanceWithOrvDefinition(
        "b2", "recorder", "u4", s_definition("recorder", {"t"}, {}, ReservedAgentAndToolFamilies::RECORDER_MOCK_AGENT));
    handler.createOrUpdateAgentInstanceWithOrvDefinition("b3", "silent", "u5", s_definition("silent", {"t"}));
    QCOMPARE(view->getAllRunningAgentInfo().count(), 2);
    for (const char* name : {"recorder", "silent"}) {
        SystemViewClassInstance* instance = view->getAgentByName(name);
        QVERIFY(instance != nullptr);
        // Passes with no group at all and with groups that are empty: what counts is that no agent
        // was noted as encountered.
        for (EncounteredAgentsOnHost* group : instance->getAllEncounteredAgentsOnHost())
            QCOMPARE(group->encounteredAgentsInfoAsReference().count(), 0);
    }
    QVERIFY(nettest::LogCapture::find({"\"silent\"", "announced no command line"}));
    // Both agents were accepted as running, so the undo history is gone, in contrast to the
    // refused definitions above.
    QCOMPARE(UndoRedo::instance().count(), 0);
    handler.stopAllRunningAgentInfo();
    OrvalinkInterface::instance().removeAllAutoInputsAndMappings();
}

// Covers the two cases where an agent's name and its record disagree with the view: a name taken
// by an instance of another class, and a known uuid that turns up under a new name.
void TestNetworkPeers::conflictAndMove()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemView* view = handler.currentSystemView();
    SystemViewClassInstance* pump = _addAgentInstance(QStringLiteral("pump"));
    // Taken before the conflicting agent arrives. Its outputs "t" and "u" must not be added to the
    // instance it happens to be named after.
    const qsizetype pumpIOs = pump->agentOutputsAsReference().count() + pump->agentInputsAsReference().count();
    s_channelEvent("ENTER", "c1", "tcp://10.0.0.10:5670", {"hostname=h10", "commandline=/opt/c"});

    // An agent named after an instance of another class.
    handler.createOrUpdateAgentInstanceWithOrvDefinition("c1", "pump", "c-u1", s_definition("boiler", {"t", "u"}));
    RunningAgentInfo* conflicting = view->getExistingRunningAgentInfo(QStringLiteral("c-u1"));
    QVERIFY(conflicting != nullptr);
    QVERIFY(conflicting->isConflictingAgentInfo());
    QCOMPARE(view->getClassInstanceFromAgentUuid(QStringLiteral("c-u1")), pump);
    QCOMPARE(pump->agentOutputsAsReference().count() + pump->agentInputsAsReference().count(), pumpIOs);

    // Detached into an agent of its own class: the new instance follows the
    // running agent as its definition would make it.
    auto* asConflict = qobject_cast<ConflictingRunningAgentInfo*>(conflicting);
    QVERIFY(asConflict != nullptr);
    // After this call the record is fetched again by its uuid, and the earlier pointers to the
    // conflicting record are not used any more.
    SystemViewManager::instance().detachRunningIntoNewAgent(pump, asConflict);
    SystemViewClassInstance* detached = view->getClassInstanceFromAgentUuid(QStringLiteral("c-u1"));
    QVERIFY(detached != nullptr && detached != pump);
    // The agent keeps its uuid but is no longer in conflict, since the new instance is of the
    // class it defines.
    QVERIFY(!view->getExistingRunningAgentInfo(QStringLiteral("c-u1"))->isConflictingAgentInfo());
    QVERIFY(detached->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("u"), false) != nullptr);
    QVERIFY(orv_input_exists((detached->uuid() + QStringLiteral(".u")).toUtf8().constData()));

    // A known agent uuid arriving under another instance's name moves there.
    handler.createOrUpdateAgentInstanceWithOrvDefinition("c1", "heater", "c-u2", s_definition("heater", {"t"}));
    SystemViewClassInstance* heater = view->getAgentByName(QStringLiteral("heater"));
    QVERIFY(heater != nullptr);
    // Same uuid and class, other agent name. The record is removed from "heater" and made again on
    // "heater2", so "heater" is left without a running agent.
    handler.createOrUpdateAgentInstanceWithOrvDefinition("c1", "heater2", "c-u2", s_definition("heater", {"t"}));
    SystemViewClassInstance* heater2 = view->getAgentByName(QStringLiteral("heater2"));
    QVERIFY(heater2 != nullptr);
    QCOMPARE(view->getClassInstanceFromAgentUuid(QStringLiteral("c-u2")), heater2);
    QVERIFY(!heater->agentIsRunning());
    QVERIFY(nettest::LogCapture::find({"Delete RunningAgentInfo", "\"c-u2\"", "to recreate it in", "heater2"}));
    handler.stopAllRunningAgentInfo();
    OrvalinkInterface::instance().removeAllAutoInputsAndMappings();
}

// Checks the way from an edit in the document to the bus: the type set on an instance's output has
// to reach the auto-input that observes it.
void TestNetworkPeers::outputTypeFollowsTheInstance()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemView* view = handler.currentSystemView();
    s_channelEvent("ENTER", "o1", "tcp://10.0.0.11:5670", {"hostname=h11", "commandline=/opt/o"});
    // The first definition makes the class with "t" alone. The second must come afterwards, so
    // that "extra" is unknown to the class and becomes an agent output of the instance.
    handler.createOrUpdateAgentInstanceWithOrvDefinition("o1", "oven", "o-u1", s_definition("oven", {"t"}));
    SystemViewClassInstance* oven = view->getAgentByName(QStringLiteral("oven"));
    QVERIFY(oven != nullptr);
    // An output the class does not have is an agent output of the instance.
    handler.createOrUpdateAgentInstanceWithOrvDefinition("o1", "oven", "o-u1", s_definition("oven", {"t", "extra"}));
    SystemViewIO* extra = oven->getAgentIO(IOType::OUTPUT, QStringLiteral("extra"));
    QVERIFY(extra != nullptr);
    const QByteArray input = (oven->uuid() + QStringLiteral(".extra")).toUtf8();
    QCOMPARE(orv_input_type(input.constData()), ORV_DOUBLE_T);

    QSignalSpy updates(&handler, &SystemDocumentHandler::updateSystemAgentOutputType);
    // The arguments of the resulting signal are the instance's uuid, its name and the output's
    // name. The auto-input keeps its own name and goes from double to string before this call
    // returns.
    extra->setvalueType(IOValueType::STRING);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.first().at(0).toString(), oven->uuid());
    QCOMPARE(updates.first().at(1).toString(), QStringLiteral("oven"));
    QCOMPARE(updates.first().at(2).toString(), QStringLiteral("extra"));
    QCOMPARE(orv_input_type(input.constData()), ORV_STRING_T);
    handler.stopAllRunningAgentInfo();
    OrvalinkInterface::instance().removeAllAutoInputsAndMappings();
}

// Checks that a connection brings the document's record of this machine up to date. The host is
// recognised by MAC address, as both its IP address and its name are out of date.
void TestNetworkPeers::localHostRefreshOnConnection()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    SystemDocument* document = handler.document();
    // Some devices report no MAC address. The fixed one is then set on the configuration as well,
    // so that the two sides have something to match on.
    const QString mac = configuration.tarnelMacAddress().isEmpty() ? QStringLiteral("02:00:00:00:00:01")
                                                                   : configuration.tarnelMacAddress();
    configuration.settarnelMacAddress(mac);
    // The expected values come from the configuration, so empty ones would make the comparisons
    // below meaningless.
    QVERIFY(!configuration.tarnelIpAddress().isEmpty() && !configuration.tarnelHostname().isEmpty());
    Host* moved = document->createHost(QStringLiteral("10.9.9.9"), QStringLiteral("old-name"));
    moved->setmacAddress(mac);
    // A second host without a MAC address, which must keep its name.
    Host* other = document->createHost(QStringLiteral("10.9.9.10"), QStringLiteral("other"));
    // Creating the hosts may have set the flag, so it is cleared to make sure that the refresh is
    // what sets it.
    handler.sethasNonUndoableChanges(false);

    // Announces a connection without making one: the real bus connection stays as it is.
    Q_EMIT configuration.isConnectedChanged(true);
    QCOMPARE(moved->ipAddress(), configuration.tarnelIpAddress());
    QCOMPARE(moved->hostName(), configuration.tarnelHostname());
    QCOMPARE(other->hostName(), QStringLiteral("other"));
    QVERIFY(nettest::LogCapture::find({"IP address or hostname linked to the network interface with MAC addr", mac}));
    QVERIFY(nettest::LogCapture::find({"From", "old-name", "10.9.9.9"}));
    QVERIFY(handler.hasNonUndoableChanges());
}

// Covers the two ways an agent can fall silent: it is gone for good, or it pauses and comes back.
// Both need real processes, as built events can not show when the bus notices the silence.
void TestNetworkPeers::killedAndStalledAgents()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = document->currentSystemView();
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    const QString port = QString::number(_port);
    QSignalSpy definitions(&orvalinkInterface, &OrvalinkInterface::definitionReceived);
    // Searches the captured definitions by agent name, since the two processes may report in
    // either order. It gives an empty string until the name has been seen, which the wait below
    // tests for.
    const auto agentUuidOf = [&definitions](const QString& name) {
        for (const QList<QVariant>& definition : std::as_const(definitions)) {
            if (definition.at(1).toString() == name)
                return definition.at(2).toString();
        }
        return QString();
    };

    nettest::LineProcess killed;
    nettest::LineProcess stalled;
    // Both processes read the same pump.json, so they define the same class and differ only in
    // agent name. This gives two instances, "kettle" and "stove".
    for (auto [process, name] : {std::pair(&killed, "kettle"), std::pair(&stalled, "stove")}) {
        QVERIFY(process->start(QStringLiteral(ORV_TESTAGENT),
                               {"--name", name, "--definition", _dir.filePath(QStringLiteral("pump.json")), "--device",
                                "lo", "--port", port}));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!agentUuidOf("kettle").isEmpty() && !agentUuidOf("stove").isEmpty(), 15000);
    const QString kettleUuid = agentUuidOf("kettle");
    const QString stoveUuid = agentUuidOf("stove");
    QTRY_VERIFY_WITH_TIMEOUT(view->getExistingRunningAgentInfo(kettleUuid) != nullptr &&
                                 view->getExistingRunningAgentInfo(stoveUuid) != nullptr,
                             15000);
    SystemViewClassInstance* kettle = view->getAgentByName(QStringLiteral("kettle"));
    SystemViewClassInstance* stove = view->getAgentByName(QStringLiteral("stove"));
    QVERIFY(kettle != nullptr && stove != nullptr);
    // Counted once both agents are recorded. The same totals at the end show that the returning
    // agent made no second class or instance.
    const qsizetype classes = document->library()->classesAsReference().count();
    const qsizetype instances = view->getAllClassInstances().count();

    // Killed: the document ends as after a clean exit.
    killed.process().kill();
    QTRY_VERIFY_WITH_TIMEOUT(view->getExistingRunningAgentInfo(kettleUuid) == nullptr, 20000);
    QCOMPARE(view->getAgentByName(QStringLiteral("kettle")), kettle);
    QVERIFY(!kettle->agentIsRunning());
    QCOMPARE(kettle->getAllEncounteredAgentsOnHost().count(), 1);
    QVERIFY(!orv_input_exists((kettle->uuid() + QStringLiteral(".level")).toUtf8().constData()));

    // Stalled for 8 s, then resumed: one record again, on the same instance.
    const qint64 pid = stalled.process().processId();
    // Describes the process for a failed check, so that one that ended by itself is told apart
    // from a signal that could not be sent.
    const auto stalledState = [&stalled]() {
        QProcess& process = stalled.process();
        return (process.state() == QProcess::Running)
                   ? QByteArrayLiteral("running")
                   : QStringLiteral("ended (%1, exit code %2)")
                         .arg(process.exitStatus() == QProcess::CrashExit ? "crashed" : "exited")
                         .arg(process.exitCode())
                         .toUtf8();
    };
    // Must come before the signal: processId() gives 0 for a process that has ended, and kill()
    // with pid 0 would stop this test's own process group.
    QVERIFY2(stalled.process().state() == QProcess::Running, stalledState().constData());
    QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
    // qWait() keeps the event loop running, so an exit noticed during the stall is handled while
    // the agent is still stopped.
    QTest::qWait(8000);
    QVERIFY2(::kill(pid_t(pid), SIGCONT) == 0, stalledState().constData());
    // May hold at once if the stall was never taken for an exit. Record and auto-input are both
    // awaited, because an exit removes both and a return has to restore both.
    QTRY_VERIFY_WITH_TIMEOUT(view->getExistingRunningAgentInfo(stoveUuid) != nullptr &&
                                 orv_input_exists((stove->uuid() + QStringLiteral(".level")).toUtf8().constData()),
                             20000);
    // Whatever came back (exit then enter, or nothing), let it settle.
    QTest::qWait(1000);
    // Checked again after the pause: an exit that was still on its way during the wait above could
    // have removed the record since.
    QVERIFY(view->getExistingRunningAgentInfo(stoveUuid) != nullptr);
    QCOMPARE(view->getClassInstanceFromAgentUuid(stoveUuid), stove);
    // One running agent, one host group and one encountered agent: coming back must not count the
    // agent twice.
    QCOMPARE(stove->numberOfRunningInstances(), 1);
    QCOMPARE(stove->getAllEncounteredAgentsOnHost().count(), 1);
    QCOMPARE(stove->getAllEncounteredAgentsOnHost().first()->encounteredAgentsInfoAsReference().count(), 1);
    QCOMPARE(document->library()->classesAsReference().count(), classes);
    QCOMPARE(view->getAllClassInstances().count(), instances);
    stalled.stop();
    // Waits for the exit so that it is handled with this test's document and does not fall into a
    // later test.
    QTRY_VERIFY_WITH_TIMEOUT(view->getExistingRunningAgentInfo(stoveUuid) == nullptr, 20000);
}

// Covers a peer that returns before its loss was noticed. The second round repeats the same events
// and must leave everything as the first one made it.
void TestNetworkPeers::enterAgainWithoutExit()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.document();
    SystemView* view = document->currentSystemView();
    const QStringList headers = {"hostname=h12", "commandline=/opt/fryer"};
    s_channelEvent("ENTER", "f1", "tcp://10.0.0.12:5670", headers);
    handler.createOrUpdateAgentInstanceWithOrvDefinition("f1", "fryer", "f-u1", s_definition("fryer", {"t"}));
    SystemViewClassInstance* fryer = view->getAgentByName(QStringLiteral("fryer"));
    QVERIFY(fryer != nullptr);
    // Taken after the first round, so the comparison shows what the second one adds, which must be
    // nothing.
    const qsizetype classes = document->library()->classesAsReference().count();
    const qsizetype instances = view->getAllClassInstances().count();

    // The peer comes back with a fresh ENTER and its definition, no EXIT between.
    s_channelEvent("ENTER", "f1", "tcp://10.0.0.12:5670", headers);
    handler.createOrUpdateAgentInstanceWithOrvDefinition("f1", "fryer", "f-u1", s_definition("fryer", {"t"}));
    QCOMPARE(view->getAllRunningAgentInfo().count(), 1);
    QCOMPARE(view->getClassInstanceFromAgentUuid(QStringLiteral("f-u1")), fryer);
    QCOMPARE(fryer->getAllEncounteredAgentsOnHost().first()->encounteredAgentsInfoAsReference().count(), 1);
    QCOMPARE(document->library()->classesAsReference().count(), classes);
    QCOMPARE(view->getAllClassInstances().count(), instances);
    // The auto-input must still be there too: handling the definition again may not take it away.
    QVERIFY(orv_input_exists((fryer->uuid() + QStringLiteral(".t")).toUtf8().constData()));
    handler.stopAllRunningAgentInfo();
    OrvalinkInterface::instance().removeAllAutoInputsAndMappings();
}

// The two exits come from separate events and may arrive in either order. Each row runs the same
// test, with the same expected end, on a document of its own.
void TestNetworkPeers::peerExitBeforeOrAfterAgentExit_data()
{
    QTest::addColumn<bool>("peerFirst");
    QTest::newRow("agent, then peer") << false;
    QTest::newRow("peer, then agent") << true;
}

void TestNetworkPeers::peerExitBeforeOrAfterAgentExit()
{
    QFETCH(bool, peerFirst);
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    SystemDocument* document = SystemDocumentHandler::instance().document();
    SystemView* view = document->currentSystemView();
    SystemViewClassInstance* pump = _addAgentInstance(QStringLiteral("pump"));
    const QString agentUuid = TarnelUtils::generateUUID();
    QVERIFY(_addRecord(pump, "p7", agentUuid) != nullptr);
    bus.mapToSystemAgentOutput(pump->uuid(), QStringLiteral("pump"), QStringLiteral("level"), IOValueType::DOUBLE);
    const QByteArray pumpInput = (pump->uuid() + QStringLiteral(".level")).toUtf8();
    // Counted after the output was mapped, so the mapping of "level" is included. The exit must
    // remove that one and no other, whatever else the process has mapped.
    const size_t mappings = orv_mapping_count();

    if (peerFirst) {
        // The peer's exit alone does not have to remove the agent's record. The checks come after
        // both exits, so they hold for the end state and not for the moment in between.
        s_channelEvent("EXIT", "p7", "", {});
        Q_EMIT bus.agentInstanceExited(agentUuid);
    } else {
        Q_EMIT bus.agentInstanceExited(agentUuid);
        s_channelEvent("EXIT", "p7", "", {});
    }
    QVERIFY(view->getExistingRunningAgentInfo(agentUuid) == nullptr);
    QVERIFY(!pump->agentIsRunning());
    QVERIFY(!orv_input_exists(pumpInput.constData()));
    QCOMPARE(orv_mapping_count(), mappings - 1);
    QVERIFY(nettest::LogCapture::find({"Leaving channel", "pump-ORV-CALLS"}));
    // The peer and the instance stay in the document in both orders; only the running state and
    // its traces on the bus are gone.
    QVERIFY(document->getPeer(QStringLiteral("p7")) != nullptr);
    QCOMPARE(view->getAgentByName(QStringLiteral("pump")), pump);
}

// Runs the tests with a QCoreApplication, so no display is needed. An application object is still
// required for the waits and for events queued from the bus thread.
QTEST_GUILESS_MAIN(TestNetworkPeers)

#include "tst_networkpeers.moc"
