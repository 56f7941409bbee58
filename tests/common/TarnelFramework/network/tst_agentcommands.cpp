// Commands from the document to running agents, launchers and the other
// editors: the frames as a test peer on the loopback device receives them, and
// their effect on real orvtestagent and orvlauncher processes, whose own
// reports come back into their running records.
#include "networktestsupport.h"
#include "orvtestports.h"
#include "systemviewtestinstances.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <tuple>
#include <utility>

#include <orvalink.h>

#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/agentdefinition.h>
#include <TarnelFramework/document/network/encounteredagentsonhost.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/document/network/peer.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewio.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelutils.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

// The agent every real-process test runs: "in" is echoed to the output "in"
// (the test agent echoes each input to the output of the same name).
const char* const s_pumpDefinition =
    R"({"definition":{"name":"pump","family":"test",)"
    R"("inputs":[{"name":"in","type":"DOUBLE"}],"outputs":[{"name":"in","type":"DOUBLE"},{"name":"out","type":"DOUBLE"}]}})";
// An agent with one output and no input. Its names "sensor" and "out" are those the mapping and
// split requests below point at.
const char* const s_sensorDefinition =
    R"({"definition":{"name":"sensor","family":"test","outputs":[{"name":"out","type":"DOUBLE"}]}})";

// Definition of the records that point at the test peer.
QJsonObject s_recordDefinition()
{
    // Unlike the two texts above, this object is not wrapped in a "definition" key, since it goes
    // straight to getOrCreateRunningAgentInfo. Three outputs are the least that show the order of
    // the unmutes and leave two others when one output is singled out.
    return QJsonObject{{"name", "frames"},
                       {"family", "test"},
                       {"inputs", QJsonArray{QJsonObject{{"name", "in"}, {"type", "DOUBLE"}}}},
                       {"outputs", QJsonArray{QJsonObject{{"name", "a"}, {"type", "DOUBLE"}},
                                              QJsonObject{{"name", "b"}, {"type", "DOUBLE"}},
                                              QJsonObject{{"name", "c"}, {"type", "DOUBLE"}}}}};
}

using Frames = QList<QByteArray>;

// The frames of a "WHISPER <peer> x.." or "SHOUT <peer> x<channel> x.." line of
// the test peer; a shout's channel comes first.
Frames s_framesOf(const QString& line)
{
    // The first two tokens are the kind and the peer, so frames start at index 2. The "x" before
    // the hex digits keeps an empty frame visible: "WHISPER id x4d4150 x" gives {"MAP", ""}, where
    // a bare empty token could be lost.
    Frames frames;
    const QStringList tokens = line.split(QLatin1Char(' '));
    for (qsizetype i = 2; i < tokens.size(); ++i)
        frames.append(QByteArray::fromHex(tokens.at(i).mid(1).toLatin1()));
    return frames;
}

// The commands of the editor; the library's own messages (definitions,
// mappings, values) are left out of what the test peer received.
bool s_isCommand(const Frames& frames, bool shout)
{
    // A command missing from this list is silently dropped by _received, so a test of a new
    // command sees nothing until its name is added here.
    static const QList<QByteArray> commands = {
        "RUN",        "STOP_PEER",    "START_AGENT",     "STOP_AGENT",       "FREEZE",
        "UNFREEZE",   "MUTE_AGENT",   "UNMUTE_AGENT",    "MUTE",             "UNMUTE",
        "MAP",        "UNMAP",        "ADD_SPLIT",       "REMOVE_SPLIT",     "SET_INPUT",
        "SET_OUTPUT", "ENABLE_LOG_FILE", "DISABLE_LOG_FILE", "ENABLE_LOG_STREAM", "DISABLE_LOG_STREAM",
        "SAVE_DEFINITION_TO_PATH", "SAVE_MAPPING_TO_PATH"};
    // In a shout the channel takes index 0 and the command index 1. The size check comes first, so
    // a message without frames, or a shout with only its channel, is no command instead of an
    // access out of range.
    const qsizetype index = shout ? 1 : 0;
    return frames.size() > index && commands.contains(frames.at(index));
}

// The channel as raw bytes, a backslash first. It is compared with the decoded frame byte for
// byte.
const QByteArray s_coordinationChannel = QByteArrayLiteral("\\o/ Orvalink-Tarnels");

} // namespace

// One editor, one document and one test peer serve the whole run. Records, instances and hosts
// made by a test stay in the document for the later ones, so each test makes fresh names and
// uuids, and init() restarts the counts of received lines and the captured log.
class TestAgentCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test function and also before each data row, so no row sees the frames or
    // the election result of the row before.
    void init();
    void cleanupTestCase();

    void valueFrames_data();
    void valueFrames();
    void ioKinds();
    void muteRoutes_data();
    void muteRoutes();
    void linkRemovalRoutes_data();
    void linkRemovalRoutes();
    void flagsAndSaves();
    void startRequestKeepsSecretsOutOfTheLog();
    void failures();

    void realAgentCommands();
    void realStartAndStop();
    void realMappingThroughTheView();

private:
    // A class instance of the current view, an agent, named @p name.
    SystemViewClassInstance* _addInstance(const QString& name);
    // A running record on the test peer, outputs a, b and c, input "in".
    RunningAgentInfo* _addPeerRecord();
    // What the test peer received from the editor since the last call, of the
    // kind @p kind ("WHISPER" or "SHOUT"), waiting until there are @p count.
    QList<Frames> _received(const QString& kind, int count);
    // Starts a real agent named @p name; its running record once it is in.
    RunningAgentInfo* _startAgent(nettest::LineProcess& process, const QString& name, const QString& definitionFile);
    // Gives the editor an election result without running an election. A failed comparison inside
    // it marks the test as failed but returns from this helper only.
    void _setElection(ElectionResult::Value result);
    // The recorded peer whose command line holds @p piece, or null.
    static Peer* _findPeer(const QString& piece);

    // Lives from initTestCase to cleanupTestCase; the tests read it through the static functions
    // of LogCapture.
    std::unique_ptr<nettest::LogCapture> _logs;
    // Holds the definition files and serves as home folder of the real agents; it is removed with
    // the test object.
    QTemporaryDir _dir;
    // The editor, the test peers, the agents and the launcher all get this port; they would not
    // find one another on different ones.
    unsigned int _port = 0;
    nettest::LineProcess _peer;
    // The test peer's uuid as the document records it; records and hosts are pointed at it to have
    // their commands arrive there.
    QString _peerId;
    // The editor's id as the test peer prints it, used to pick the editor's lines out of those of
    // other peers.
    QString _editorId;
    // A count of printed lines, not of commands: library messages are counted too, so it can serve
    // as an index into the peer's lines. Whispers and shouts have separate counts because they are
    // read separately.
    int _seenWhispers = 0;
    int _seenShouts = 0;
};

// The order matters: names and log capture first, then the document that takes in the peers, then
// the connection, and the test peer only once the editor is on the bus and can be met.
void TestAgentCommands::initTestCase()
{
    // Qt derives its default places for settings and application data from these two names, so
    // they are set before the singletons below are first used.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_agentcommands"));
    _logs = std::make_unique<nettest::LogCapture>();
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QVERIFY(_dir.isValid());
    // Each file is closed, and so written out, when its QFile goes out of scope at the end of the
    // turn; the agents started later read the whole text.
    for (const auto& [name, text] : {std::pair{"pump.json", s_pumpDefinition}, std::pair{"sensor.json", s_sensorDefinition}}) {
        QFile file(_dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    // Set before connecting, because the test peer is asked below for an ENTER line with exactly
    // this name.
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    OrvalinkInterface::instance();
    _port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(_port);
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);

    // The name also ends up in the peer's command line, and that is what _findPeer searches for.
    QVERIFY(_peer.start(QStringLiteral(NETTEST_PEER), {"--port", QString::number(_port), "--name", "framespeer"}));
    QVERIFY(!_peer.waitForLine(QStringLiteral("READY")).isEmpty());
    // The space at the end of the pattern makes the name match as a whole. From "ENTER name id",
    // section 2 is the id.
    const QString enter = _peer.waitForLine(QStringLiteral("ENTER %1 ").arg(OrvalinkInterface::TARNEL_AGENT_NAME));
    QVERIFY(!enter.isEmpty());
    _editorId = enter.section(QLatin1Char(' '), 2);
    // The test peer seeing the editor does not mean the editor has recorded the test peer: the two
    // discover each other independently, so this side is waited for as well.
    QTRY_VERIFY_WITH_TIMEOUT(_findPeer(QStringLiteral("--name framespeer")) != nullptr, 15000);
    _peerId = _findPeer(QStringLiteral("--name framespeer"))->uuid();
    // Connecting started an election, which the test peer (a member of the
    // editors' channel, younger than this editor) makes this editor win:
    // its result comes before the tests set their own.
    QTRY_COMPARE_WITH_TIMEOUT(OrvalinkInterface::instance().electionResult(), ElectionResult::WON, 30000);
}

// The election is set first and the log cleared last, so that nothing from this preparation is
// found by a test.
void TestAgentCommands::init()
{
    _setElection(ElectionResult::NONE);
    // Skips what was printed up to now. With 12 lines already there, _received starts at index 12.
    _seenWhispers = _peer.lines(QStringLiteral("WHISPER ") + _editorId).size();
    _seenShouts = _peer.lines(QStringLiteral("SHOUT ") + _editorId).size();
    nettest::LogCapture::clear();
}

// The test peer is told to quit while the editor is still connected, and the document is emptied
// before the connection closes. The log capture goes last, so it also covers the messages of this
// teardown.
void TestAgentCommands::cleanupTestCase()
{
    _peer.write("quit");
    _peer.stop();
    SystemDocumentHandler::instance().clearCurrentDocument();
    NetworkConfiguration::instance().disconnectFromOrvalink(true);
    _logs.reset();
}

// Emits the interface's own signal, as if the network had answered. The interface and the handler
// each keep a result, and both must have taken it by the time the emit returns; otherwise a test
// could send along the wrong road.
void TestAgentCommands::_setElection(ElectionResult::Value result)
{
    Q_EMIT OrvalinkInterface::instance().receivedElectionResult(result);
    QCOMPARE(OrvalinkInterface::instance().electionResult(), result);
    QCOMPARE(SystemDocumentHandler::instance().electionResult(), result);
}

// The first peer whose command line contains the piece wins, so the piece must be distinctive,
// such as "--name gone". Null is the normal answer while a peer is still being discovered, which
// is why callers poll.
Peer* TestAgentCommands::_findPeer(const QString& piece)
{
    for (Peer* peer : SystemDocumentHandler::instance().document()->peersAsReference()) {
        if (peer->commandLine().contains(piece))
            return peer;
    }
    return nullptr;
}

// Makes a class of its own for each instance, "db" giving "dbClass", and adds it to the library
// before the instance that refers to it enters the view.
SystemViewClassInstance* TestAgentCommands::_addInstance(const QString& name)
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    auto* type = new TestClassType(name + QStringLiteral("Class"));
    document->library()->addClass(type);
    auto* instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), type);
    instance->setname(name);
    instance->setisAgent(true);
    document->currentSystemView()->addInstance(instance);
    return instance;
}

// Each call gives a new instance (frames1, frames2 and so on) and a new agent uuid, so
// getOrCreateRunningAgentInfo has no earlier record to return. The uuid closes most frames and
// tells the messages of one record from another's. Null if the test peer is not in the document.
RunningAgentInfo* TestAgentCommands::_addPeerRecord()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    Peer* peer = document->getPeer(_peerId);
    if (peer == nullptr)
        return nullptr;
    static int s_records = 0;
    SystemViewClassInstance* instance = _addInstance(QStringLiteral("frames%1").arg(++s_records));
    return document->currentSystemView()->getOrCreateRunningAgentInfo(instance, peer, peer->host(),
                                                                       TarnelUtils::generateUUID(), instance->name(),
                                                                       s_recordDefinition(), false);
}

// The count is a minimum, not a limit: frames beyond it are returned too, so comparing the whole
// list also catches extra messages. After ten seconds it returns what there is, and the caller's
// comparison fails. With a count of 0 it does not wait at all, so a check that nothing came needs
// a pause before it.
QList<Frames> TestAgentCommands::_received(const QString& kind, int count)
{
    const QString prefix = kind + QLatin1Char(' ') + _editorId;
    const bool shout = kind == QLatin1String("SHOUT");
    // A reference, so that the assignment at the end moves the count of the right kind.
    int& seen = shout ? _seenShouts : _seenWhispers;
    // Builds the list anew from the same starting index at each call, so polling never adds a
    // frame twice.
    const auto commandsSinceSeen = [&]() {
        const QStringList lines = _peer.lines(prefix);
        QList<Frames> received;
        for (qsizetype i = seen; i < lines.size(); ++i) {
            Frames frames = s_framesOf(lines.at(i));
            if (s_isCommand(frames, shout))
                received.append(std::move(frames));
        }
        // The total comes from the same reading of the lines as the list. A line printed
        // afterwards lies beyond it and is left for the next call.
        return std::pair{received, int(lines.size())};
    };
    QDeadlineTimer deadline(10000);
    auto [received, total] = commandsSinceSeen();
    // qWait keeps the event loop running, which lets the output of the test peer come in while
    // this waits.
    while (received.size() < count && !deadline.hasExpired()) {
        QTest::qWait(20);
        std::tie(received, total) = commandsSinceSeen();
    }
    // Moves past the skipped library messages too, and also after a timeout, so a frame is never
    // returned by two calls.
    seen = total;
    return received;
}

// The process belongs to the caller and must live as long as the agent is needed. Null means that
// the program did not start or that no record appeared within 15 seconds.
RunningAgentInfo* TestAgentCommands::_startAgent(nettest::LineProcess& process, const QString& name,
                                                 const QString& definitionFile)
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    // Listens before the process starts, so the definition cannot slip by. Being new for each
    // call, the spy holds nothing from an earlier agent of the same name, such as the "pump" that
    // two tests start.
    QSignalSpy definitions(&bus, &OrvalinkInterface::definitionReceived);
    // The agent's log file goes to the temporary folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), _dir.path());
    process.process().setProcessEnvironment(environment);
    if (!process.start(QStringLiteral(ORV_TESTAGENT), {"--name", name, "--definition", _dir.filePath(definitionFile),
                                                       "--device", "lo", "--port", QString::number(_port)}))
        return nullptr;
    SystemView* view = SystemDocumentHandler::instance().currentSystemView();
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        // Goes over all the definitions at each turn, because one may be received before its
        // record exists and must then be tried again. Argument 1 is the agent's name and argument
        // 2 its uuid.
        for (const QList<QVariant>& definition : std::as_const(definitions)) {
            if (definition.at(1).toString() != name)
                continue;
            if (RunningAgentInfo* record = view->getExistingRunningAgentInfo(definition.at(2).toString()))
                return record;
        }
        QTest::qWait(20);
    }
    return nullptr;
}

//
// Frames, on the test peer
//

void TestAgentCommands::valueFrames_data()
{
    // The value type travels as an int and is cast back in valueFrames.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("frame");

    QTest::newRow("integer") << int(IOValueType::INTEGER) << QVariant(42) << QByteArray("42");
    // Doubles are written with 20 digits after the point: "2.25" has two, so 18 zeros follow.
    QTest::newRow("double") << int(IOValueType::DOUBLE) << QVariant(2.25)
                            << QByteArray("2.25") + QByteArray(18, '0');
    QTest::newRow("negative double") << int(IOValueType::DOUBLE) << QVariant(-0.001)
                                     << QByteArray("-0.00100000000000000000");
    // The double nearest to 0.1 is slightly larger, and printing it to 20 places would end in 555.
    // The frame holds the short decimal form filled up with zeros instead.
    QTest::newRow("double of far binary digits") << int(IOValueType::DOUBLE) << QVariant(0.1)
                                                 << QByteArray("0.1") + QByteArray(19, '0');
    QTest::newRow("whole double") << int(IOValueType::DOUBLE) << QVariant(3.0) << QByteArray("3.") + QByteArray(20, '0');
    // The first digit of 1e-25 that is not zero stands at the 25th place, past the 20 written, so
    // the frame reads as zero. No exponent form is used.
    QTest::newRow("tiny double") << int(IOValueType::DOUBLE) << QVariant(1e-25) << QByteArray("0.") + QByteArray(20, '0');
    // An empty string is sent as one zero byte, which keeps it apart from a null string, sent as a
    // frame of no bytes in the next row.
    QTest::newRow("empty string") << int(IOValueType::STRING) << QVariant(QStringLiteral("")) << QByteArray(1, '\0');
    QTest::newRow("null string") << int(IOValueType::STRING) << QVariant(QString()) << QByteArray();
    QTest::newRow("no value string") << int(IOValueType::STRING) << QVariant() << QByteArray();
    // The accented letter takes two bytes in UTF-8, so four characters make a frame of five bytes.
    QTest::newRow("utf-8 string") << int(IOValueType::STRING) << QVariant(QStringLiteral("caf\u00e9"))
                                  << QByteArray("caf\xc3\xa9");
    QTest::newRow("true") << int(IOValueType::BOOL) << QVariant(true) << QByteArray("1");
    QTest::newRow("false") << int(IOValueType::BOOL) << QVariant(false) << QByteArray("0");
    // The length is given because the first byte is zero and would end a C string. The bytes
    // travel as lowercase hex text, two digits each, so three bytes make six characters.
    QTest::newRow("data") << int(IOValueType::DATA) << QVariant(QByteArray("\x00\x7f\xab", 3))
                          << QByteArray("007fab");
    QTest::newRow("null data") << int(IOValueType::DATA) << QVariant(QByteArray()) << QByteArray();
    // An impulsion carries no value: the 1 given here is dropped.
    QTest::newRow("impulsion") << int(IOValueType::IMPULSION) << QVariant(1) << QByteArray();
    // An unknown type still sends its command successfully, with an empty value frame.
    QTest::newRow("unknown") << int(IOValueType::UNKNOWN) << QVariant(QStringLiteral("x")) << QByteArray();
}

// The value is the third of four frames. An empty one must still be sent, or the uuid would move
// into its place.
void TestAgentCommands::valueFrames()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, frame);
    RunningAgentInfo* record = _addPeerRecord();
    QVERIFY(record != nullptr);
    SystemViewIO io(IOType::INPUT, QStringLiteral("in"), IOValueType::Value(type), false);
    QCOMPARE(OrvalinkInterface::instance().sendIoValueToSystemAgent(record, &io, IOValueType::Value(type), value),
             ORV_SUCCESS);
    const QList<Frames> received = _received(QStringLiteral("WHISPER"), 1);
    // Checked before first() is called, which must not be used on an empty list.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first(), (Frames{"SET_INPUT", "in", frame, record->agentUuid().toUtf8()}));
}

void TestAgentCommands::ioKinds()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    RunningAgentInfo* record = _addPeerRecord();
    QVERIFY(record != nullptr);
    const QByteArray uuid = record->agentUuid().toUtf8();

    SystemViewIO output(IOType::OUTPUT, QStringLiteral("b"), IOValueType::INTEGER, false);
    // An attribute has no command of its own: it is expected to go out as SET_OUTPUT under its own
    // name.
    SystemViewIO attribute(IOType::ATTRIBUTE, QStringLiteral("gain"), IOValueType::INTEGER, false);
    // An instance IO showing a class IO takes the class IO's kind and name.
    IO classIO(IOType::INPUT, QStringLiteral("classInput"), IOValueType::INTEGER);
    SystemViewIO shown(&classIO);
    // Triggers and anything but the three kinds have no command.
    SystemViewIO other(IOType::Value(0), QStringLiteral("trigger"), IOValueType::IMPULSION, false);

    QCOMPARE(bus.sendIoValueToSystemAgent(record, &output, IOValueType::INTEGER, 1), ORV_SUCCESS);
    QCOMPARE(bus.sendIoValueToSystemAgent(record, &attribute, IOValueType::INTEGER, 2), ORV_SUCCESS);
    QCOMPARE(bus.sendIoValueToSystemAgent(record, &shown, IOValueType::INTEGER, 3), ORV_SUCCESS);
    QCOMPARE(bus.sendIoValueToSystemAgent(record, &other, IOValueType::IMPULSION, QVariant()), ORV_FAILURE);
    // Sent after the refused one on purpose. Had the refused call sent a frame, it would stand
    // between values 3 and 4 in the list compared below.
    QCOMPARE(bus.sendIoValueToSystemAgent(record, &output, IOValueType::INTEGER, 4), ORV_SUCCESS);
    const QList<Frames> received = _received(QStringLiteral("WHISPER"), 4);
    QCOMPARE(received, (QList<Frames>{{"SET_OUTPUT", "b", "1", uuid},
                                      {"SET_OUTPUT", "gain", "2", uuid},
                                      {"SET_INPUT", "classInput", "3", uuid},
                                      {"SET_OUTPUT", "b", "4", uuid}}));
}

void TestAgentCommands::muteRoutes_data()
{
    QTest::addColumn<int>("election");
    QTest::addColumn<bool>("toAgent");

    // Without a result, mutes go to the editors' channel, yet this editor does not count as a
    // follower: the unmutes of the outputs are still expected. Only the road differs from the row
    // "won".
    QTest::newRow("none") << int(ElectionResult::NONE) << false;
    QTest::newRow("no answer") << int(ElectionResult::NO_ANSWER) << true;
    QTest::newRow("won") << int(ElectionResult::WON) << true;
    QTest::newRow("lost") << int(ElectionResult::LOST) << false;
}

// Each step checks two separate things: which messages are sent, which depends on being a
// follower, and by which road, which depends on the row's toAgent.
void TestAgentCommands::muteRoutes()
{
    QFETCH(int, election);
    QFETCH(bool, toAgent);
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    _setElection(ElectionResult::Value(election));
    // Only a lost election makes a follower, which sends just the change asked for and leaves out
    // the messages that go with it.
    const bool follower = election == ElectionResult::LOST;
    RunningAgentInfo* record = _addPeerRecord();
    QVERIFY(record != nullptr);
    const QByteArray uuid = record->agentUuid().toUtf8();
    IO* a = record->definitionAsReference().getOutput(QStringLiteral("a"));
    IO* b = record->definitionAsReference().getOutput(QStringLiteral("b"));
    QVERIFY(a != nullptr && b != nullptr);
    const QString kind = toAgent ? QStringLiteral("WHISPER") : QStringLiteral("SHOUT");
    const QString otherKind = toAgent ? QStringLiteral("SHOUT") : QStringLiteral("WHISPER");
    // Shouts name their channel first.
    const auto expected = [&](QList<Frames> messages) {
        if (!toAgent) {
            for (Frames& frames : messages)
                frames.prepend(s_coordinationChannel);
        }
        return messages;
    };

    // Muting the agent: its outputs are unmuted after it, in order, unless following.
    handler.updateAgentIsMutedFlag(record, true);
    // Four messages in all, or one when following.
    QList<Frames> wanted = {{"MUTE_AGENT", uuid}};
    if (!follower)
        wanted += QList<Frames>{{"UNMUTE", "a", uuid}, {"UNMUTE", "b", uuid}, {"UNMUTE", "c", uuid}};
    QCOMPARE(_received(kind, int(wanted.size())), expected(wanted));

    // Unmuting b of a muted agent: the others are muted, then the agent unmuted.
    record->setisMuted(true);
    // Depends on the muted state put into the record just above. On an agent that is not muted,
    // the same call would be a single message, as the last step shows.
    handler.updateOutputIsMutedFlag(record, b, false);
    // Muting a and c before the agent is unmuted means that they are not heard in between; b alone
    // becomes audible. That is three messages, or one when following.
    wanted = follower ? QList<Frames>{{"UNMUTE", "b", uuid}}
                      : QList<Frames>{{"MUTE", "a", uuid}, {"MUTE", "c", uuid}, {"UNMUTE_AGENT", uuid}};
    QCOMPARE(_received(kind, int(wanted.size())), expected(wanted));

    // An output of an agent that is not muted: one message.
    record->setisMuted(false);
    handler.updateOutputIsMutedFlag(record, a, true);
    QCOMPARE(_received(kind, 1), expected({{"MUTE", "a", uuid}}));

    // Nothing took the other road.
    QTest::qWait(200);
    // A count of 0 returns at once, hence the pause before it. The count for this kind has not
    // moved since init(), so the check covers all three steps.
    QCOMPARE(_received(otherKind, 0), QList<Frames>());
}

void TestAgentCommands::linkRemovalRoutes_data()
{
    QTest::addColumn<bool>("split");
    QTest::addColumn<int>("election");
    QTest::addColumn<bool>("toAgent");

    // Two kinds by three results make six rows. Unlike the mutes, a removal with no election
    // result goes to the agent; only a lost election diverts it to the channel.
    for (bool split : {false, true}) {
        const char* what = split ? "split" : "mapping";
        QTest::addRow("%s, none", what) << split << int(ElectionResult::NONE) << true;
        QTest::addRow("%s, won", what) << split << int(ElectionResult::WON) << true;
        QTest::addRow("%s, lost", what) << split << int(ElectionResult::LOST) << false;
    }
}

void TestAgentCommands::linkRemovalRoutes()
{
    QFETCH(bool, split);
    QFETCH(int, election);
    QFETCH(bool, toAgent);
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    _setElection(ElectionResult::Value(election));
    RunningAgentInfo* record = _addPeerRecord();
    QVERIFY(record != nullptr);
    const QByteArray uuid = record->agentUuid().toUtf8();
    // Splits and mappings take the same arguments and differ in the command word alone, so one
    // body tests both.
    const auto send = [&](bool add) {
        return split ? bus.sendSystemSplitRequest(record, "in", "sensor", "out", add)
                     : bus.sendSystemMappingRequest(record, "in", "sensor", "out", add);
    };
    const QByteArray add = split ? "ADD_SPLIT" : "MAP";
    const QByteArray remove = split ? "REMOVE_SPLIT" : "UNMAP";
    const QString addText = QString::fromLatin1(add);
    const QString removeText = QString::fromLatin1(remove);

    // Adding always goes to the agent.
    QCOMPARE(send(true), ORV_SUCCESS);
    QCOMPARE(_received(QStringLiteral("WHISPER"), 1), (QList<Frames>{{add, "in", "sensor", "out", uuid}}));
    QVERIFY(nettest::LogCapture::find({addText + QStringLiteral(" FROM"), record->agentName(), "in", "TO", "sensor", "out"}));

    // The same arguments as the adding, so the frames differ only in the command word and, for a
    // follower, in the road.
    QCOMPARE(send(false), ORV_SUCCESS);
    if (toAgent) {
        QCOMPARE(_received(QStringLiteral("WHISPER"), 1), (QList<Frames>{{remove, "in", "sensor", "out", uuid}}));
        QVERIFY(nettest::LogCapture::find({removeText + QStringLiteral(" FROM"), record->agentName()}));
    } else {
        QCOMPARE(_received(QStringLiteral("SHOUT"), 1),
                 (QList<Frames>{{s_coordinationChannel, remove, "in", "sensor", "out", uuid}}));
        // The log marks a removal handed to the other editors, for example "ELECTION UNMAP FROM",
        // which sets it apart from one sent to the agent itself.
        QVERIFY(nettest::LogCapture::find({QStringLiteral("ELECTION %1 FROM").arg(removeText), record->agentName()}));
        QTest::qWait(200);
        QCOMPARE(_received(QStringLiteral("WHISPER"), 0), QList<Frames>());
    }
}

// Ten calls are made and six frames expected: four calls ask for the state the record already has,
// four change it and two save. Comparing the whole list proves the silent calls silent, without a
// separate wait.
void TestAgentCommands::flagsAndSaves()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    RunningAgentInfo* record = _addPeerRecord();
    QVERIFY(record != nullptr);
    const QByteArray uuid = record->agentUuid().toUtf8();

    // The state the record already has sends nothing.
    handler.updateAgentInstanceIsFrozenFlag(record, false);
    handler.updateAgentInstanceLogInFileFlag(record, false);
    handler.updateAgentInstanceLogInStreamFlag(record, false);
    // Puts the record in the other state, so that both "not frozen" and "frozen" are shown to send
    // nothing when asked for again.
    record->setisFrozen(true);
    handler.updateAgentInstanceIsFrozenFlag(record, true);
    // Changes send one frame each.
    handler.updateAgentInstanceIsFrozenFlag(record, false);
    handler.updateAgentInstanceLogInFileFlag(record, true);
    handler.updateAgentInstanceLogInStreamFlag(record, true);
    // Switching off counts as a change only for a record that is logging, so the record is put in
    // that state first.
    record->setlogInStream(true);
    handler.updateAgentInstanceLogInStreamFlag(record, false);

    // A record without host is saved all the same; the line names an empty host.
    record->sethost(nullptr);
    handler.saveAgentInstanceDefinitionOnHost(record);
    handler.saveAgentInstanceMappingOnHost(record);
    // The pieces must follow the logged wording letter for letter, since they are searched for as
    // they stand.
    const auto line = nettest::LogCapture::find({"Saving", record->agentName(), "definiton on host \"\""});
    QVERIFY(line.has_value());
    QCOMPARE(line->type, QtInfoMsg);
    QVERIFY(nettest::LogCapture::find({"Saving", record->agentName(), "mapping on host \"\""}));

    // Freeze and log commands are a single frame without uuid; the two saves name the agent by its
    // uuid.
    QCOMPARE(_received(QStringLiteral("WHISPER"), 6), (QList<Frames>{{"UNFREEZE"},
                                                                    {"ENABLE_LOG_FILE"},
                                                                    {"ENABLE_LOG_STREAM"},
                                                                    {"DISABLE_LOG_STREAM"},
                                                                    {"SAVE_DEFINITION_TO_PATH", uuid},
                                                                    {"SAVE_MAPPING_TO_PATH", uuid}}));
}

// The command line must reach the launcher whole, password included, while every log line captured
// on the way shows it masked or not at all.
void TestAgentCommands::startRequestKeepsSecretsOutOfTheLog()
{
    SystemDocument* document = SystemDocumentHandler::instance().document();
    // The test peer stands for the launcher of a host: it receives the "RUN".
    Host* host = document->createHost(QStringLiteral("10.9.9.9"), QStringLiteral("plant"));
    // The "RUN" is whispered to the peer with this uuid, so it arrives at the test peer.
    host->setlauncherUUID(_peerId);
    const QString commandLine = QStringLiteral("orvdb --name db --password s3cret --device lo");
    SystemViewClassInstance* instance = _addInstance(QStringLiteral("db"));
    EncounteredAgentsOnHost* group = instance->getOrCreateEncounteredAgentsOnHost(host);
    EncounteredAgentInfo* agentInfo = instance->createEncounteredAgentInfo(group, commandLine);
    QVERIFY(agentInfo != nullptr);

    // Through the instance, the view, the document and the handler.
    instance->turnOn(agentInfo);
    // The frame holds the unmasked text, since the launcher needs the real password to start the
    // program.
    QCOMPARE(_received(QStringLiteral("WHISPER"), 1), (QList<Frames>{{"RUN", commandLine.toUtf8()}}));
    QVERIFY(nettest::LogCapture::find({"Running agent command on host", "plant", "--password ****"}));
    // Goes through all the lines since init(), whatever their level, not just the one found above,
    // because the instance, the view, the document and the handler could each log the command.
    for (const nettest::LogLine& line : nettest::LogCapture::lines())
        QVERIFY2(!line.text.contains(QLatin1String("s3cret")), qPrintable(line.text));

    // Refused before anything is sent: no launcher, no host.
    nettest::LogCapture::clear();
    host->setlauncherUUID(QString());
    QCOMPARE(OrvalinkInterface::instance().sendStartSystemAgentRequest(agentInfo), ORV_FAILURE);
    const auto line = nettest::LogCapture::find(
        {"Cannot send start agent command for a peer on a machine that does not have a laucher"});
    QVERIFY(line.has_value());
    QCOMPARE(line->type, QtCriticalMsg);
    nettest::LogCapture::clear();
    // Built without a group, so there is no host to ask for a launcher. This is refused without a
    // critical message, unlike a host that has no launcher.
    EncounteredAgentInfo homeless(commandLine, nullptr, TarnelUtils::generateUUID());
    QCOMPARE(OrvalinkInterface::instance().sendStartSystemAgentRequest(&homeless), ORV_FAILURE);
    QCOMPARE(nettest::LogCapture::count(QtCriticalMsg), 0);
    // An empty launcher uuid is refused as well, and the loop below checks that this refusal does
    // not print the password either.
    QCOMPARE(OrvalinkInterface::instance().sendStartPeerRequest(QString(), commandLine), ORV_FAILURE);
    for (const nettest::LogLine& logged : nettest::LogCapture::lines())
        QVERIFY2(!logged.text.contains(QLatin1String("s3cret")), qPrintable(logged.text));
    QTest::qWait(200);
    QCOMPARE(_received(QStringLiteral("WHISPER"), 0), QList<Frames>());
}

// Three kinds of failure: a peer that has left, where the send itself fails; a record without a
// peer; and an empty name. Each must return ORV_FAILURE, with nothing arriving at the test peer.
void TestAgentCommands::failures()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    SystemDocument* document = SystemDocumentHandler::instance().document();

    // A peer that left.
    nettest::LineProcess gone;
    QVERIFY(gone.start(QStringLiteral(NETTEST_PEER), {"--port", QString::number(_port), "--name", "gone"}));
    QVERIFY(!gone.waitForLine(QStringLiteral("READY")).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(_findPeer(QStringLiteral("--name gone")) != nullptr, 15000);
    Peer* gonePeer = _findPeer(QStringLiteral("--name gone"));
    const QString goneId = gonePeer->uuid();
    // Set up before the peer is told to quit, so its exit cannot be missed.
    QSignalSpy exits(&bus, &OrvalinkInterface::peerExited);
    gone.write("quit");
    QTRY_VERIFY_WITH_TIMEOUT(exits.contains({goneId}), 15000);
    // The peer stays listed: a record made on it meanwhile still names it.
    QCOMPARE(document->getPeer(goneId), gonePeer);
    SystemViewClassInstance* instance = _addInstance(QStringLiteral("leaver"));
    RunningAgentInfo* record = document->currentSystemView()->getOrCreateRunningAgentInfo(
        instance, gonePeer, gonePeer->host(), TarnelUtils::generateUUID(), instance->name(), s_recordDefinition(),
        false);
    QVERIFY(record != nullptr);
    nettest::LogCapture::clear();

    // The command and "u1" make the two frames that the log line counts.
    QCOMPARE(bus.sendStopAgentRequest(goneId, QStringLiteral("u1")), ORV_FAILURE);
    auto line = nettest::LogCapture::find({"Fail to send message", "\"STOP_AGENT\"", "with 2 frames to peer", goneId});
    QVERIFY(line.has_value());
    QCOMPARE(line->type, QtCriticalMsg);

    SystemViewIO input(IOType::INPUT, QStringLiteral("in"), IOValueType::DOUBLE, false);
    QCOMPARE(bus.sendIoValueToSystemAgent(record, &input, IOValueType::DOUBLE, 2.5), ORV_FAILURE);
    QVERIFY(nettest::LogCapture::find({"Fail to send value", "2.5", "for IO", "\"in\"", "to peer", goneId}));

    // A record detached from its peer, and names read empty from a file: refused, never asserted.
    RunningAgentInfo* detached = _addPeerRecord();
    QVERIFY(detached != nullptr);
    // Only the link to the peer is cut: the record keeps its definition, so the output looked up
    // next is still found.
    detached->setpeer(nullptr);
    IO* output = detached->definitionAsReference().getOutput(QStringLiteral("a"));
    QVERIFY(output != nullptr);
    // With a won election, mutes go to the agent itself and therefore need the missing peer. By
    // the channel they would not depend on it in the same way.
    _setElection(ElectionResult::WON);
    // Kept as functions so that the loop can clear the log before each call. They capture by
    // reference and run within this test, while the record, the output and the input still exist.
    // The last two entries use empty names or ids instead of the detached record.
    const QList<std::function<orv_result_t()>> refused = {
        [&] { return bus.sendStopSystemAgentRequest(detached); },
        [&] { return bus.sendFreezeAgentRequest(detached, true); },
        [&] { return bus.sendSaveAgentDefinitionRequest(detached); },
        [&] { return bus.sendSaveAgentMappingRequest(detached); },
        [&] { return bus.sendLogAgentInFileRequest(detached, true); },
        [&] { return bus.sendLogAgentInStreamRequest(detached, true); },
        [&] { return bus.updateAgentInstanceIsMutedRequest(detached, true); },
        [&] { return bus.updateAgentInstanceOutputIsMutedRequest(detached, output, true); },
        [&] { return bus.sendSystemMappingRequest(detached, "in", "sensor", "out", true); },
        [&] { return bus.sendSystemSplitRequest(detached, "in", "sensor", "out", false); },
        [&] { return bus.sendUnmapToElectionChannel(detached, "in", "sensor", "out"); },
        [&] { return bus.sendIoValueToSystemAgent(detached, &input, IOValueType::DOUBLE, 1.0); },
        [&] { return bus.sendStartAgentRequest(_peerId, QString()); },
        [&] { return bus.sendStopPeerRequest(QString()); },
    };
    // The log is cleared at each turn, so the count is that of one call: exactly one critical
    // message, neither silence nor a second one from a deeper layer. The index is printed on
    // failure to tell which entry it was.
    for (qsizetype i = 0; i < refused.size(); ++i) {
        nettest::LogCapture::clear();
        QCOMPARE(refused.at(i)(), ORV_FAILURE);
        QVERIFY2(nettest::LogCapture::count(QtCriticalMsg) == 1, qPrintable(QString::number(i)));
    }
    // An empty name read from a file.
    RunningAgentInfo* named = _addPeerRecord();
    QVERIFY(named != nullptr);
    // This record has its peer, so the empty agent name is the only reason left for the refusal.
    QCOMPARE(bus.sendSystemMappingRequest(named, "in", QString(), "out", true), ORV_FAILURE);
    QTest::qWait(200);
    // Neither road may have been used: a refused command must not end up on the editors' channel
    // instead.
    QCOMPARE(_received(QStringLiteral("WHISPER"), 0), QList<Frames>());
    QCOMPARE(_received(QStringLiteral("SHOUT"), 0), QList<Frames>());
}

//
// Real agents and launchers
//

void TestAgentCommands::realAgentCommands()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // As the winner, the editor sends mutes and unmaps to the agent itself; no other editor is
    // there to pass them on.
    _setElection(ElectionResult::WON);
    nettest::LineProcess agent;
    RunningAgentInfo* pump = _startAgent(agent, QStringLiteral("pump"), QStringLiteral("pump.json"));
    QVERIFY(pump != nullptr);
    // Copied, because the record is gone by the end of the test while its uuid is still needed to
    // look for it.
    const QString pumpUuid = pump->agentUuid();
    SystemViewClassInstance* instance = handler.currentSystemView()->getAgentByName(QStringLiteral("pump"));
    QVERIFY(instance != nullptr);

    // A value written on the input comes back on the output it echoes to, which
    // the editor observes.
    SystemViewBaseIO* echo = instance->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("in"), false);
    QVERIFY(echo != nullptr);
    // Values observed on an output are kept only while it feeds a link.
    echo->incrementLinksCountAsSource();
    SystemViewIO input(IOType::INPUT, QStringLiteral("in"), IOValueType::DOUBLE, false);
    // The value is sent again at each poll, since an echo that comes before the editor observes
    // the output would be lost. 2.25 has an exact binary form and short decimals, so it survives
    // the way through text and back and can be compared for equality.
    QTRY_VERIFY_WITH_TIMEOUT((bus.sendIoValueToSystemAgent(pump, &input, IOValueType::DOUBLE, 2.25),
                              echo->currentValue() == QVariant(2.25)),
                             15000);

    // Mute: the agent's report makes the record muted, and unmuted again.
    handler.updateAgentIsMutedFlag(pump, true);
    // The request alone is not the result: the wait is for the record to change.
    QTRY_VERIFY_WITH_TIMEOUT(pump->isMuted(), 15000);
    handler.updateAgentIsMutedFlag(pump, false);
    QTRY_VERIFY_WITH_TIMEOUT(!pump->isMuted(), 15000);

    // Freeze and log in a file: one request each, the reports change the record.
    QSignalSpy freezes(&handler, &SystemDocumentHandler::updateAgentInstanceIsFrozenRequest);
    handler.updateAgentInstanceIsFrozenFlag(pump, false);
    // The signal is the handler's request to the bus. No signal means the unchanged state was
    // stopped before anything could be sent.
    QCOMPARE(freezes.count(), 0);
    handler.updateAgentInstanceIsFrozenFlag(pump, true);
    QCOMPARE(freezes.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(pump->isFrozen(), 15000);
    handler.updateAgentInstanceIsFrozenFlag(pump, false);
    QTRY_VERIFY_WITH_TIMEOUT(!pump->isFrozen(), 15000);
    handler.updateAgentInstanceLogInFileFlag(pump, true);
    QTRY_VERIFY_WITH_TIMEOUT(pump->logInFile(), 15000);
    // The path of the log file is waited for separately from the flag, as the two need not arrive
    // together.
    QTRY_VERIFY_WITH_TIMEOUT(!pump->logFilePath().isEmpty(), 15000);
    handler.updateAgentInstanceLogInFileFlag(pump, false);
    QTRY_VERIFY_WITH_TIMEOUT(!pump->logInFile(), 15000);

    // A mapping: the agent reports one holding the entry; an unmap removes it.
    QSignalSpy mappings(&bus, &OrvalinkInterface::mappingsAndSplitsReceived);
    // The last mapping the agent reported: whether it maps "in" to sensor.out.
    const auto mapsSensor = [&]() {
        // Overwritten by each report of this agent, so the last one decides. That is what lets the
        // same function see the entry appear and later disappear.
        bool maps = false;
        for (const QList<QVariant>& mapping : std::as_const(mappings)) {
            if (mapping.at(0).toString() != pumpUuid)
                continue;
            const QString text = mapping.at(1).toString();
            maps = text.contains(QLatin1String("\"sensor\"")) && text.contains(QLatin1String("\"out\""))
                   && text.contains(QLatin1String("\"in\""));
        }
        return maps;
    };
    QCOMPARE(bus.sendSystemMappingRequest(pump, "in", "sensor", "out", true), ORV_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(mapsSensor(), 15000);
    QVERIFY(nettest::LogCapture::find({"MAP FROM", "pump", "in", "TO", "sensor", "out"}));
    QCOMPARE(bus.sendSystemMappingRequest(pump, "in", "sensor", "out", false), ORV_SUCCESS);
    // Meaningful only after the wait above saw the entry: with no report at all, mapsSensor() is
    // false as well.
    QTRY_VERIFY_WITH_TIMEOUT(!mapsSensor(), 15000);

    // The agent leaves the bus when asked, its peer goes with it: the record goes.
    const QString peerId = pump->peer()->uuid();
    // Two steps: the first takes the agent off the bus, which removes its record, and the second
    // ends the peer and with it the process. The peer's id was read beforehand, since the record
    // can no longer be asked.
    QCOMPARE(bus.sendStopAgentRequest(peerId, pumpUuid), ORV_SUCCESS);
    QTRY_VERIFY_WITH_TIMEOUT(handler.currentSystemView()->getExistingRunningAgentInfo(pumpUuid) == nullptr, 15000);
    QCOMPARE(bus.sendStopPeerRequest(peerId), ORV_SUCCESS);
    QVERIFY(agent.process().waitForFinished(15000));
}

void TestAgentCommands::realStartAndStop()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemDocument* document = handler.document();
    SystemView* view = handler.currentSystemView();

    nettest::LineProcess launcher;
    QVERIFY(launcher.start(QStringLiteral(ORV_LAUNCHER), {"--device", "lo", "--port", QString::number(_port)}));
    Host* host = nullptr;
    // The host is looked up anew at each poll and kept once found. It may be known before its
    // launcher is, so both are waited for.
    QTRY_VERIFY_WITH_TIMEOUT((host = document->getHost(QStringLiteral("127.0.0.1"))) != nullptr && host->hasLauncher(),
                             15000);

    // An agent started by hand, stopped through its record: the process ends, the record goes.
    nettest::LineProcess agent;
    RunningAgentInfo* first = _startAgent(agent, QStringLiteral("starter"), QStringLiteral("sensor.json"));
    QVERIFY(first != nullptr);
    // Kept to check that this record goes, and later that the restarted agent is a new one.
    const QString firstUuid = first->agentUuid();
    SystemViewClassInstance* instance = view->getAgentByName(QStringLiteral("starter"));
    QVERIFY(instance != nullptr);
    // Stopping through the instance ends the process too, with no separate request to stop the
    // peer.
    instance->turnOff(first);
    QVERIFY(agent.process().waitForFinished(15000));
    QTRY_VERIFY_WITH_TIMEOUT(view->getExistingRunningAgentInfo(firstUuid) == nullptr, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!instance->agentIsRunning(), 15000);

    // Started again by the launcher, from the command line the instance met.
    EncounteredAgentsOnHost* group = instance->getExistingEncounteredAgentsOnHost(host);
    // The group outlives the running record: the command line met on this host stays with the
    // instance, which is what makes a restart possible.
    QVERIFY(group != nullptr);
    QVERIFY(!group->encounteredAgentsInfoAsReference().isEmpty());
    EncounteredAgentInfo* agentInfo = group->encounteredAgentsInfoAsReference().toList().first();
    // Makes sure that the launcher will be given the test agent's own command line.
    QVERIFY(agentInfo->commandLine().contains(QLatin1String("orvtestagent")));
    instance->turnOn(agentInfo);
    QTRY_VERIFY_WITH_TIMEOUT(instance->agentIsRunning(), 20000);
    RunningAgentInfo* second = instance->runningAgentsInfoAsReference().toList().first();
    // A new uuid shows that this is a newly started agent and not the old record still in place.
    QVERIFY(second->agentUuid() != firstUuid);
    // Read before the stop, since the record goes with the agent.
    const QString secondPeer = second->peer()->uuid();
    QSignalSpy exits(&bus, &OrvalinkInterface::peerExited);
    QCOMPARE(bus.sendStopSystemAgentRequest(second), ORV_SUCCESS);
    // This process was started by the launcher, so there is no process object here to wait on; the
    // exit of its peer tells that it ended.
    QTRY_VERIFY_WITH_TIMEOUT(exits.contains({secondPeer}), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!instance->agentIsRunning(), 15000);

    // The launcher leaves: the host refuses to start agents.
    launcher.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!host->hasLauncher(), 15000);
    nettest::LogCapture::clear();
    // The same agentInfo that worked above is now refused, so the missing launcher is what makes
    // the difference.
    QCOMPARE(bus.sendStartSystemAgentRequest(agentInfo), ORV_FAILURE);
    QVERIFY(nettest::LogCapture::find({"does not have a laucher"}));
}

// The link is drawn in the view and no request is sent by hand: the view itself must have the
// mapping sent, and the agent's own report proves that it arrived.
void TestAgentCommands::realMappingThroughTheView()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    SystemView* view = handler.currentSystemView();
    _setElection(ElectionResult::WON);
    nettest::LineProcess sensorProcess;
    nettest::LineProcess pumpProcess;
    RunningAgentInfo* sensorRecord = _startAgent(sensorProcess, QStringLiteral("sensor"), QStringLiteral("sensor.json"));
    QVERIFY(sensorRecord != nullptr);
    RunningAgentInfo* pumpRecord = _startAgent(pumpProcess, QStringLiteral("pump"), QStringLiteral("pump.json"));
    QVERIFY(pumpRecord != nullptr);
    const QString pumpUuid = pumpRecord->agentUuid();
    SystemViewClassInstance* sensor = view->getAgentByName(QStringLiteral("sensor"));
    SystemViewClassInstance* pump = view->getAgentByName(QStringLiteral("pump"));
    QVERIFY(sensor != nullptr && pump != nullptr);
    // The two instances were filled from the agents' definitions, so their inputs and outputs can
    // be looked up by name once the records are in.
    SystemViewBaseIO* out = sensor->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("out"), false);
    SystemViewBaseIO* in = pump->getIO(SystemViewIOSubType::INPUT, QStringLiteral("in"), false);
    QVERIFY(out != nullptr && in != nullptr);

    // Starts before the link is made, so the report that follows cannot be missed.
    QSignalSpy mappings(&bus, &OrvalinkInterface::mappingsAndSplitsReceived);
    QVERIFY(view->createLink(sensor, out, pump, in) != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(mappings.cbegin(), mappings.cend(),
                                         [&](const QList<QVariant>& mapping) {
                                             // The report comes from the pump, whose input is fed,
                                             // and names the sensor as the source.
                                             return mapping.at(0).toString() == pumpUuid
                                                    && mapping.at(1).toString().contains(QLatin1String("\"sensor\""));
                                         }),
                             15000);

    // Both are asked to stop before either is waited for, so neither process outlives the test.
    for (RunningAgentInfo* record : {sensorRecord, pumpRecord})
        bus.sendStopSystemAgentRequest(record);
    QVERIFY(sensorProcess.process().waitForFinished(15000));
    QVERIFY(pumpProcess.process().waitForFinished(15000));
}

// Runs with a QCoreApplication, so no display is needed; its event loop serves the processes, the
// signals and the waits.
QTEST_GUILESS_MAIN(TestAgentCommands)
#include "tst_agentcommands.moc"
