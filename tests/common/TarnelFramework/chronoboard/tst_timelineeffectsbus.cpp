// Effects of timeline events against a real agent on the loopback device: an
// "orvtestagent" named "valve" echoes its input "open" to its output "open" and
// answers its services "reset" and "ping" with the reply "resetDone". What the agent receives is
// read back through a probe input of this process's agent mapped to "valve"'s output,
// and through the reply reaching this process's own "resetDone" service.

#include <memory>
#include <thread>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <orvalink.h>

#include "../network/networktestsupport.h"
#include "orvtestports.h"

#include <TarnelFramework/chronoboard/agentonoffeffect.h>
#include <TarnelFramework/chronoboard/chronoboard.h>
#include <TarnelFramework/chronoboard/iopeffect.h>
#include <TarnelFramework/chronoboard/serviceeffect.h>
#include <TarnelFramework/chronoboard/serviceeffectargument.h>
#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/library/serviceargument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewservice.h>
#include <TarnelFramework/document/network/host.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/document/network/peer.h>

#include "../systemview/systemviewtestinstances.h"

namespace {

// Runs timeline effects end to end: two agent processes built from one definition become two
// running records of a single view instance, so an effect applied to that instance should reach
// both. Callbacks running on the library's thread append what comes back to three shared lists
// under one mutex, and the tests poll those lists until the expected value shows up or a timeout
// expires. initTestCase must have connected, met both agents and added the mappings before an
// effect can be observed. The tests share these processes, records and lists, so what one leaves
// behind is visible to the next.
const char* const s_valveDefinition = R"({"definition":{"name":"valve","family":"test",
  "inputs":[{"name":"open","type":"BOOL"},{"name":"level","type":"INTEGER"}],
  "outputs":[{"name":"open","type":"BOOL"}],
  "services":[{"name":"reset",
    "arguments":[{"name":"count","type":"INTEGER"},{"name":"payload","type":"DATA"}],
    "replies":[{"name":"resetDone",
      "arguments":[{"name":"count","type":"INTEGER"},{"name":"payload","type":"DATA"}]}]},
    {"name":"ping","replies":[{"name":"resetDone",
      "arguments":[{"name":"count","type":"INTEGER"},{"name":"payload","type":"DATA"}]}]}]}})";

// Written on the library's thread, read on the GUI thread.
QMutex s_effectsBusMutex;
// The observer is told which list to fill through its user pointer, so each probe keeps its own
// history. Values accumulate until a test clears them under the mutex.
QList<bool> s_effectsBusProbe;
QList<bool> s_effectsBusProbe2;
// One entry per received reply, its arguments joined by commas. Nothing clears it, so tests look
// for a specific entry or compare sizes.
QStringList s_effectsBusReplies;

// my_data: the list of the probe.
void s_effectsBusOnProbe(orv_io_type_t, const char*, orv_io_value_type_t type, void* value, size_t, void* myData)
{
    // The value is read through a bool pointer below, which is only valid for a non-null value of
    // the boolean type; other calls are ignored.
    if (type != ORV_BOOL_T || value == nullptr)
        return;
    const QMutexLocker lock(&s_effectsBusMutex);
    // The cast relies on registration having passed the address of a QList<bool>; a different
    // pointer type there would corrupt memory here.
    static_cast<QList<bool>*>(myData)->append(*static_cast<bool*>(value));
}

// Flattens the linked list of arguments into one string so tests can compare plain text: the
// integer 7 followed by the single byte 00 becomes "7,00". A reply without arguments still adds an
// entry, an empty string.
void s_effectsBusOnReply(const char*, const char*, const char*, orv_service_arg_t* args, size_t, const char*, void*)
{
    QStringList values;
    for (orv_service_arg_t* a = args; a != nullptr; a = a->next) {
        // Data is copied with its explicit size, so zero bytes survive, and is written as hex.
        // Other types become "?" to keep the position of the arguments after them.
        if (a->type == ORV_INTEGER_T)
            values.append(QString::number(a->i));
        else if (a->type == ORV_DATA_T)
            values.append(QString::fromLatin1(QByteArray(static_cast<const char*>(a->data), qsizetype(a->size)).toHex()));
        else
            values.append(QStringLiteral("?"));
    }
    // Locked only once the text is ready, which keeps the library's thread from holding the mutex
    // while formatting.
    const QMutexLocker lock(&s_effectsBusMutex);
    s_effectsBusReplies.append(values.join(QLatin1Char(',')));
}

// Asks whether the value was ever seen since the last clear, not whether it is the latest, so
// repeated or later writes do not disturb the answer. Both lists are read under one lock.
bool s_effectsBusProbesSaw(bool value)
{
    const QMutexLocker lock(&s_effectsBusMutex);
    return s_effectsBusProbe.contains(value) && s_effectsBusProbe2.contains(value);
}

// Returns a copy taken under the lock, so the caller can inspect it while further replies arrive.
QStringList s_effectsBusRepliesNow()
{
    const QMutexLocker lock(&s_effectsBusMutex);
    return s_effectsBusReplies;
}

} // namespace

class TstTimelineEffectsBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void iopEffectWritesTheRunningAgentsInput();
    void playerAppliesEffectsOnItsThread();
    void serviceEffectCallsTheRunningAgent();
    // Has to stay the last test: Qt Test runs the slots in declaration order, and this one ends
    // the processes the others talk to.
    void agentOffStopsTheRunningAgent();

private:
    QTemporaryDir _dir;
    nettest::LineProcess _valve;
    QString _valvePeerId;
    QString _valveUuid;
    nettest::LineProcess _valve2;
    QString _valve2PeerId;
    QString _valve2Uuid;

    // Declared before the host, peers and view because members are destroyed in reverse order: the
    // instance in the view points to this type, and the peers point to the host.
    TestClassType _type{QStringLiteral("Valve")};
    std::unique_ptr<Host> _host;
    std::unique_ptr<Peer> _peer;
    std::unique_ptr<Peer> _peer2;
    std::unique_ptr<SystemView> _view;
    // Handed to _view in initTestCase and not deleted by any slot; it must not be used once the
    // view is reset.
    SystemViewClassInstance* _instance = nullptr;
};

void TstTimelineEffectsBus::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_timelineeffectsbus"));
    QVERIFY(_dir.isValid());
    const QString definitionFile = _dir.filePath(QStringLiteral("valve.json"));
    QFile definition(definitionFile);
    QVERIFY(definition.open(QIODevice::WriteOnly));
    definition.write(s_valveDefinition);
    // Closing flushes the buffered text to disk before the agent processes are given the path.
    definition.close();

    // This process's agent: a probe input and the reply service, declared before start.
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    QCOMPARE(orv_input_create("probe", ORV_BOOL_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(orv_observe_input("probe", s_effectsBusOnProbe, &s_effectsBusProbe), ORV_SUCCESS);
    QCOMPARE(orv_input_create("probe2", ORV_BOOL_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(orv_observe_input("probe2", s_effectsBusOnProbe, &s_effectsBusProbe2), ORV_SUCCESS);
    QCOMPARE(orv_service_init("resetDone", s_effectsBusOnReply, nullptr), ORV_SUCCESS);
    // Same names and types as the "resetDone" replies in s_valveDefinition.
    orv_service_arg_add("resetDone", "count", ORV_INTEGER_T);
    orv_service_arg_add("resetDone", "payload", ORV_DATA_T);

    // A spy records only signals emitted after its construction, so it is created before
    // connecting, or an early definition could be missed.
    QSignalSpy definitions(&orvalinkInterface, &OrvalinkInterface::definitionReceived);
    // This process and both agents are given the same device and port, which is what lets them
    // find each other.
    const unsigned int port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(port);
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);

    // Two processes: two peers.
    QVERIFY(_valve.start(QStringLiteral(ORV_TESTAGENT), {"--name", "valve", "--definition", definitionFile, "--device",
                                                         "lo", "--port", QString::number(port)}));
    QVERIFY(_valve2.start(QStringLiteral(ORV_TESTAGENT), {"--name", "valve2", "--definition", definitionFile,
                                                          "--device", "lo", "--port", QString::number(port)}));
    // Searches the definitions recorded so far for an agent name (argument 1) and copies its peer
    // id (argument 0) and uuid (argument 2). The outputs are untouched until a match exists, so it
    // can be polled repeatedly.
    auto received = [&definitions](const char* name, QString& peerId, QString& agentUuid) {
        for (const QList<QVariant>& arguments : std::as_const(definitions)) {
            if (arguments.at(1).toString() == QLatin1String(name)) {
                peerId = arguments.at(0).toString();
                agentUuid = arguments.at(2).toString();
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(received("valve", _valvePeerId, _valveUuid), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(received("valve2", _valve2PeerId, _valve2Uuid), 15000);
    // With equal ids the later checks could not tell a write sent to each peer from two writes
    // sent to one.
    QVERIFY(_valvePeerId != _valve2PeerId);
    // Closes the loop: a write to "open" on the agent is echoed on its output, which feeds the
    // probe.
    QCOMPARE(orv_mapping_add("probe", "valve", "open"), ORV_SUCCESS);
    QCOMPARE(orv_mapping_add("probe2", "valve2", "open"), ORV_SUCCESS);

    // The running record of "valve" as the network synchronisation makes it.
    _type.addIO(IOType::INPUT, QStringLiteral("open"), IOValueType::BOOL);
    _type.addIO(IOType::INPUT, QStringLiteral("level"), IOValueType::INTEGER);
    _type.addIO(IOType::OUTPUT, QStringLiteral("open"), IOValueType::BOOL);
    // The service test fetches "count" and "payload" from this service by name, so both must exist
    // here as well as in the definition.
    Service* reset = _type.addService(QStringLiteral("reset"));
    reset->createArgument(IOValueType::INTEGER, QStringLiteral("count"), -1);
    reset->createArgument(IOValueType::DATA, QStringLiteral("payload"), -1);
    _type.addService(QStringLiteral("ping"));
    _host = std::make_unique<Host>(QStringLiteral("127.0.0.1"), QStringLiteral("loopback"));
    _peer = std::make_unique<Peer>(_host.get(), _valvePeerId, QString(), QString(), QString(), QString());
    _view = std::make_unique<SystemView>(QStringLiteral("view-1"), QStringLiteral("View"));
    _instance = new SystemViewClassInstance(TarnelUtils::generateUUID(), &_type);
    _instance->setname(QStringLiteral("valve"));
    _instance->setisAgent(true);
    _view->addInstance(_instance);
    QVERIFY(_view->getOrCreateRunningAgentInfo(_instance, _peer.get(), _host.get(), _valveUuid,
                                               QStringLiteral("valve"), {}, false));
    // The second process runs the same class under another name.
    _peer2 = std::make_unique<Peer>(_host.get(), _valve2PeerId, QString(), QString(), QString(), QString());
    QVERIFY(_view->getOrCreateRunningAgentInfo(_instance, _peer2.get(), _host.get(), _valve2Uuid,
                                               QStringLiteral("valve2"), {}, false));
}

void TstTimelineEffectsBus::cleanupTestCase()
{
    _valve.stop();
    _valve2.stop();
    // The view goes first, while the hosts and peers its running records refer to still exist.
    _view.reset();
    NetworkConfiguration::instance().disconnectFromOrvalink();
}

void TstTimelineEffectsBus::iopEffectWritesTheRunningAgentsInput()
{
    // A second record whose peer has gone is skipped, the real agent still served.
    auto gonePeer = std::make_unique<Peer>(_host.get(), QStringLiteral("gone-peer"), QString(), QString(), QString(),
                                           QString());
    RunningAgentInfo* orphan = _view->getOrCreateRunningAgentInfo(_instance, gonePeer.get(), _host.get(),
                                                                  QStringLiteral("gone-agent"), QStringLiteral("valve"),
                                                                  {}, false);
    QVERIFY(orphan != nullptr);
    gonePeer.reset();
    // The record must report null and not a dangling pointer once its peer is destroyed; the
    // effect depends on this to recognise the case.
    QCOMPARE(orphan->peer(), nullptr);

    IOPEffect effect(_instance, _instance->getIO(SystemViewIOSubType::INPUT, QStringLiteral("open"), false), true);
    QVERIFY(effect.isValid());
    // Must be registered before the effect runs; Qt Test also fails the test if the message never
    // comes.
    QTest::ignoreMessage(QtCriticalMsg, "Cannot apply IOPEffect to an instance with a NULL peer. Skipping.");
    // Each peer got the write for its own agent. The agents hear of our mappings to the probes a little after
    // they were made, and an output written before that reaches no probe: on a busy machine the effect is
    // applied again, from a thread of its own each time, until both probes saw it.
    QElapsedTimer waited;
    waited.start();
    // Each round allows 1000 ms for the echo, and no new round starts after 15000 ms, so the loop
    // ends after about 16 seconds at worst.
    do {
        std::thread player([&effect] { effect.apply(); });
        // Joined within the round because the thread uses the local effect by reference.
        player.join();
    } while (!QTest::qWaitFor([] { return s_effectsBusProbesSaw(true); }, 1000) && !waited.hasExpired(15000));
    QVERIFY(s_effectsBusProbesSaw(true));

    // The later tests use the same instance and would otherwise meet the record without a peer
    // again.
    _view->deleteRunningAgentInfo(QStringLiteral("gone-agent"));
}

void TstTimelineEffectsBus::playerAppliesEffectsOnItsThread()
{
    {
        // Drops values left by the previous test, so that a false seen below arrived after this
        // point.
        const QMutexLocker lock(&s_effectsBusMutex);
        s_effectsBusProbe.clear();
        s_effectsBusProbe2.clear();
    }
    Chronoboard& board = Chronoboard::instance();
    QList<JsonDocumentError> errors;
    // Event 1 is placed once on the timeline, at 300 ms; refId ties the instance to the event's
    // orderId.
    board.loadFrom(QJsonObject{{QStringLiteral("events"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("close")},
                                                                                 {QStringLiteral("orderId"), 1}}}},
                               {QStringLiteral("timelines"),
                                QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("T")},
                                                       {QStringLiteral("eventInstances"),
                                                        QJsonArray{QJsonObject{{QStringLiteral("refId"), 1},
                                                                               {QStringLiteral("startTime"), 300}}}}}}}},
                   errors);
    Event* event = board.getEvent(1);
    QVERIFY(event->addIOPEffect(_instance, _instance->getIO(SystemViewIOSubType::INPUT, QStringLiteral("open"), false),
                                false)
            > 0);
    QThread* ranOn = nullptr;
    QMutex ranMutex;
    // A direct connection runs the lambda on the thread that emits the signal. A queued one would
    // run on the event object's own thread and say nothing about the player.
    connect(
        event, &Event::justRan, event,
        [&ranOn, &ranMutex]() {
            const QMutexLocker lock(&ranMutex);
            ranOn = QThread::currentThread();
        },
        Qt::DirectConnection);

    board.startTimer(board.getTimeline(0));
    QTRY_VERIFY_WITH_TIMEOUT(s_effectsBusProbesSaw(false), 15000);
    {
        const QMutexLocker lock(&ranMutex);
        QVERIFY(ranOn != nullptr);
        QVERIFY(ranOn != QThread::currentThread());
    }
    // The lambda refers to locals of this method and the board is a singleton, so the player is
    // stopped and the board emptied before returning.
    board.stopTimer();
    board.clear();
}

void TstTimelineEffectsBus::serviceEffectCallsTheRunningAgent()
{
    SystemViewService* reset = _instance->getSystemViewService(QStringLiteral("reset"));
    QVERIFY(reset != nullptr && reset->service() != nullptr);
    auto* count = new ServiceEffectArgument(reset->service()->getArgument(QStringLiteral("count")));
    auto* payload = new ServiceEffectArgument(reset->service()->getArgument(QStringLiteral("payload")));
    count->setvalue(7);
    payload->setvalue(QStringLiteral("0"));
    ServiceEffect effect(_instance, reset, {count, payload});

    std::thread player([&effect] { effect.apply(); });
    player.join();
    // A single hex digit is expected to arrive as a whole byte: "0" becomes 00. Searching the
    // list, not counting, tolerates an answer from each agent.
    QTRY_VERIFY_WITH_TIMEOUT(s_effectsBusRepliesNow().contains(QStringLiteral("7,00")), 15000);

    // The argument is changed after the effect was built, so this also checks that apply() uses
    // the current value: two bytes, 0a and 0b.
    payload->setvalue(QStringLiteral("0a0b"));
    effect.apply();
    QTRY_VERIFY_WITH_TIMEOUT(s_effectsBusRepliesNow().contains(QStringLiteral("7,0a0b")), 15000);

    // An impulsion is left out; with nothing left the call goes out without arguments
    // (to "ping", which takes none; the agent answers with its defaults).
    SystemViewService* ping = _instance->getSystemViewService(QStringLiteral("ping"));
    QVERIFY(ping != nullptr);
    // Declared before the effect that points to it, so it is destroyed after it.
    ServiceArgument impulsion(QStringLiteral("pulse"), IOValueType::IMPULSION);
    ServiceEffect withoutArguments(_instance, ping, {new ServiceEffectArgument(&impulsion)});
    // Taken before the call, since older replies stay in the list and only growth proves a new
    // one.
    const qsizetype repliesBefore = s_effectsBusRepliesNow().size();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Service cannot has an Impulsion as argument")));
    withoutArguments.apply();
    QTRY_VERIFY_WITH_TIMEOUT(s_effectsBusRepliesNow().size() > repliesBefore, 15000);
    // The integer default is 0, which sets this reply apart from the earlier ones starting with
    // "7,". The size check above guarantees that the list is not empty.
    QVERIFY2(s_effectsBusRepliesNow().constLast().startsWith(QLatin1String("0,")),
             qPrintable(s_effectsBusRepliesNow().constLast()));
}

void TstTimelineEffectsBus::agentOffStopsTheRunningAgent()
{
    // Every running agent's peer is told to stop: both processes end.
    AgentOnOffEffect effect(_instance, false);
    // Applied off the GUI thread, as the player does with its effects.
    std::thread player([&effect] { effect.apply(); });
    player.join();
    QVERIFY(_valve.process().waitForFinished(15000));
    QVERIFY(_valve2.process().waitForFinished(15000));
}

QTEST_MAIN(TstTimelineEffectsBus)

#include "tst_timelineeffectsbus.moc"
