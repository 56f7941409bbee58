// Agents of separate processes on the loopback device: definitions announced
// to peers that enter, mapped values, service calls and replies, the commands
// editors send, and the launcher. This process plays the editor; the agents
// are orvtestagent processes.
#include "orvtestports.h"

#include <orvalink.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// One event of the bus, copied out of the callback's arguments so that it outlives them. Kinds
// without frames leave `frames` empty, and for this reason the searches below read frames with
// value(), which gives an empty array past the end instead of asserting.
struct BusMessage
{
    QString event, peerId, peerName, channel;
    QMap<QString, QString> headers;
    QList<QByteArray> frames;
};

// One value received on an observed input. `bytes` holds the raw memory of the value: the native
// int or double, or the text with its closing zero.
struct InputValue
{
    QString name;
    orv_io_value_type_t type;
    QByteArray bytes;
};

// A received service call with one slot for each argument type. Of two arguments of the same type
// only the last would remain, which is enough for echoReply, where each type occurs once. `count`
// is the number the library reported, not one counted here.
struct ServiceCall
{
    QString callerName, callerUuid, service, token;
    int i = 0;
    double d = 0;
    QString s;
    bool b = false;
    QByteArray x;
    size_t count = 0;
};

// Guards the four lists below: the callbacks append to them while the test functions poll them. It
// is not recursive, so a helper that locks it must not be called with the lock already held.
QMutex s_mutex;
// Keeps growing from one test function to the next, and searches return the first match. A test
// waiting for a message that may have come before must clear the list first, or look only from a
// remembered index onwards.
QList<BusMessage> s_messages;
QList<InputValue> s_inputs;
QList<ServiceCall> s_replies;
QList<QPair<orv_agent_event_t, QString>> s_agentEvents; // event, agent uuid

void s_onAgentEvent(orv_agent_event_t event, const char *uuid, const char *, void *, void *)
{
    QMutexLocker l(&s_mutex);
    s_agentEvents << qMakePair(event, QString::fromUtf8(uuid));
}

// Looks through all events since the list was last cleared, so an event from an earlier phase
// counts too.
bool s_hasAgentEvent(orv_agent_event_t event, const QString &uuid)
{
    QMutexLocker l(&s_mutex);
    return s_agentEvents.contains(qMakePair(event, uuid));
}

// Makes the next search see only what arrives from now on. It also invalidates indexes taken into
// s_messages.
void s_clearMessages()
{
    QMutexLocker l(&s_mutex);
    s_messages.clear();
}

void s_onBus(const char *event, const char *peerId, const char *peerName, const char *, const char *channel,
             zhash_t *headers, zmsg_t *msg, void *)
{
    // Everything is copied before the lock is taken, so the lock is held for the append alone. A
    // null channel becomes an empty string.
    BusMessage m{event, peerId, peerName, QString::fromUtf8(channel ? channel : ""), {}, {}};
    if (headers) {
        // The hash iterates with a cursor of its own: zhash_cursor gives the key of the item that
        // zhash_first or zhash_next has just returned, so it must be read before the next step.
        for (void *v = zhash_first(headers); v; v = zhash_next(headers))
            m.headers.insert(zhash_cursor(headers), static_cast<const char *>(v));
    }
    if (msg) {
        for (zframe_t *f = zmsg_first(msg); f; f = zmsg_next(msg))
            m.frames << QByteArray(reinterpret_cast<const char *>(zframe_data(f)), int(zframe_size(f)));
    }
    QMutexLocker l(&s_mutex);
    s_messages << m;
}

// Shared by all observed inputs, including those of the second agent in
// splitSharesValuesAmongReceivers; the name tells them apart. The size is passed on explicitly, so
// zero bytes inside a value are kept.
void s_onInput(orv_io_type_t, const char *name, orv_io_value_type_t type, void *value, size_t size, void *)
{
    QMutexLocker l(&s_mutex);
    s_inputs << InputValue{name, type, QByteArray(static_cast<const char *>(value), int(size))};
}

void s_onReply(const char *callerName, const char *callerUuid, const char *service, orv_service_arg_t *args,
               size_t count, const char *token, void *)
{
    // Filled by position: a field added to ServiceCall before `count` would shift these values.
    ServiceCall c{callerName, callerUuid, service, token ? token : "", 0, 0, {}, false, {}, count};
    for (orv_service_arg_t *a = args; a; a = a->next) {
        switch (a->type) {
        case ORV_INTEGER_T: c.i = a->i; break;
        case ORV_DOUBLE_T: c.d = a->d; break;
        case ORV_STRING_T: c.s = QString::fromUtf8(a->c); break;
        case ORV_BOOL_T: c.b = a->b; break;
        case ORV_DATA_T: c.x = QByteArray(static_cast<const char *>(a->data), int(a->size)); break;
        default: break;
        }
    }
    QMutexLocker l(&s_mutex);
    s_replies << c;
}

// The first whisper of `type` sent by the agent `agentName` (last frame of
// definitions) or concerning `agentUuid`; empty frames when none yet.
std::optional<BusMessage> s_find(const std::function<bool(const BusMessage &)> &pred)
{
    // The predicate runs with the lock held, so it must not call s_find or anything else that
    // locks. The match is returned as a copy, because the list may change as soon as the lock is
    // released.
    QMutexLocker l(&s_mutex);
    for (const auto &m : s_messages) {
        if (pred(m))
            return m;
    }
    return std::nullopt;
}

// Sends each array as one frame, in the given order. Lengths are passed along, so a frame may be
// empty or hold zero bytes. Returns the result of the send, 0 on success.
int s_whisper(const QString &peer, const QList<QByteArray> &frames)
{
    zmsg_t *msg = zmsg_new();
    for (const auto &f : frames)
        zmsg_addmem(msg, f.constData(), size_t(f.size()));
    const int rc = orv_channel_whisper_zmsg(peer.toUtf8().constData(), &msg);
    // zmsg_destroy does nothing when the pointer is already null, so this fits both a send that
    // took the message and one that left it with us.
    zmsg_destroy(&msg);
    return rc;
}

// The definition file the agents start from. Inputs and outputs come in pairs of the same name,
// one for each type, since the agent echoes an input to its namesake output. The name "x" gives
// way to the --name argument, so a later "A" in the file proves that the agent wrote it.
const char *s_definition = R"({"definition":{"name":"x","family":"test",
  "inputs":[{"name":"out","type":"INTEGER"},{"name":"i","type":"INTEGER"},{"name":"d","type":"DOUBLE"},
            {"name":"b","type":"BOOL"},{"name":"s","type":"STRING"},{"name":"x","type":"DATA"}],
  "outputs":[{"name":"out","type":"INTEGER"},{"name":"i","type":"INTEGER"},{"name":"d","type":"DOUBLE"},
             {"name":"b","type":"BOOL"},{"name":"s","type":"STRING"},{"name":"x","type":"DATA"}],
  "services":[{"name":"echo","arguments":[{"name":"i","type":"INTEGER"},{"name":"d","type":"DOUBLE"},
      {"name":"s","type":"STRING"},{"name":"b","type":"BOOL"},{"name":"x","type":"DATA"}],
    "replies":[{"name":"echoReply","arguments":[{"name":"i","type":"INTEGER"},{"name":"d","type":"DOUBLE"},
      {"name":"s","type":"STRING"},{"name":"b","type":"BOOL"},{"name":"x","type":"DATA"}]}]}]}})";

// How a test addresses an agent: `peerId` is where whispers go, `uuid` is the frame that names the
// agent within a command. Both are empty when the agent did not show up in time.
struct RunningAgent
{
    QString peerId;
    QString uuid;
};

} // namespace

// Qt Test runs the slots in the order of their declaration, and they share agent A, the mapped
// echo_* inputs and the lists above. A test that changes A therefore has to put it back: unmap,
// unmute, start again.
class TestOrvAgentBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void definitionAnnouncedToPeersThatEnter();
    void mappedOutputReachesInputOfAnotherProcess();
    void setInputAcceptsEditorAndTimelineEncodings_data();
    void setInputAcceptsEditorAndTimelineEncodings();
    void serviceCallAndReply();
    void mapCommandFromEditor();
    void mappedBurstThroughAStalledPeerArrivesWholeInOrder();
    void commandsAreObeyedAndReported_data();
    void commandsAreObeyedAndReported();
    void stopAgentAndStartAgent();
    void splitSharesValuesAmongReceivers();
    void saveDefinitionGoesToTheAgentsOwnFile();
    void stopPeerEndsTheProcess();
    void launcherRunsCommandLines();
    void launcherWarnsAndKeepsToAllowedPrograms();
    void receivedValuesKeepTheirType_data();
    void receivedValuesKeepTheirType();
    void logFileHoldsSetOutputLinesForTheConversions();
    void burstOfChangesReachesPeersWholeAndInOrder();

private:
    QProcess *startAgent(const QString &name);
    RunningAgent waitForAgent(const QString &name);
    QStringList agentArguments(const QString &name) const;
    void stopAndWait(QProcess *process, const QString &peerId);

    // Holds the definition file, the files that launched commands create, and the home directory
    // of the logging agent. It is removed with the test object.
    QTemporaryDir m_dir;
    // Given to this process, the agents, the launchers and the raw peers alike: they meet only
    // when they use the same port.
    unsigned int m_port = 0;
    // Read by each agent at its start and overwritten by saveDefinitionGoesToTheAgentsOwnFile, so
    // the agents started after that test begin with the definition A saved.
    QString m_definitionFile;
    QProcess *m_agentProcess = nullptr;
    RunningAgent m_agent;
};

QStringList TestOrvAgentBus::agentArguments(const QString &name) const
{
    return {"--name", name, "--definition", m_definitionFile, "--device", "lo", "--port", QString::number(m_port)};
}

// Returns once the process runs, which is before its agent is known on the bus; waitForAgent
// covers the rest. Null when it did not start within 5 s, in which case the QProcess stays a child
// of the test object and goes with it.
QProcess *TestOrvAgentBus::startAgent(const QString &name)
{
    auto *p = new QProcess(this);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->start(QStringLiteral(ORV_TESTAGENT), agentArguments(name));
    return p->waitForStarted(5000) ? p : nullptr;
}

// Recognises an agent by its announced definition, four frames: the tag, the JSON, the uuid and
// the name. It also finds an announcement received before the call, so after a restart the
// messages must be cleared first.
RunningAgent TestOrvAgentBus::waitForAgent(const QString &name)
{
    const auto isDefinition = [&](const BusMessage &m) {
        return m.event == "WHISPER" && m.frames.size() == 4 && m.frames[0] == "EXTERNAL_DEFINITION#"
               && m.frames[3] == name.toUtf8();
    };
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && !s_find(isDefinition))
        QTest::qWait(50);
    // Searched again after the loop, which ends on a find or on the deadline alike; only this
    // result tells which it was.
    const auto m = s_find(isDefinition);
    return m ? RunningAgent{m->peerId, QString::fromUtf8(m->frames[2])} : RunningAgent{};
}

// Asks the process to end over the bus and kills it if it has not done so after 10 s. The process
// object is deleted, so the caller's pointer must not be used afterwards. Null is accepted, for an
// agent that never started.
void TestOrvAgentBus::stopAndWait(QProcess *process, const QString &peerId)
{
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        s_whisper(peerId, {"STOP_PEER"});
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    delete process;
}

void TestOrvAgentBus::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_definitionFile = m_dir.filePath("agent.json");
    QFile f(m_definitionFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(s_definition);
    // Closing flushes the text to disk, which must happen before agent A is started and reads the
    // file.
    f.close();

    m_port = orvtest::freeUdpPort();
    // The name others use for us: MAP commands name it as the source, and the raw peer whispers to
    // it.
    orv_agent_set_name("tester");
    // The header that makes the launcher take our RUN commands; launcherRunsCommandLines shows
    // that a peer without it is refused. Like the observers below, it is set before the start, so
    // it is in place when the first peer enters.
    orv_peer_add_header("isTarnel", "1");
    orv_observe_channels(s_onBus, nullptr);
    orv_observe_agent_events(s_onAgentEvent, nullptr);
    // As an editor does for the agents it shows: service calls and split
    // work are published there.
    QCOMPARE(orv_channel_join("A-ORV-CALLS"), ORV_SUCCESS);
    QCOMPARE(orv_channel_join("A-ORV"), ORV_SUCCESS);
    // Creates echo_i, echo_d, echo_b, echo_s and echo_x, each mapped on the output of A with that
    // letter. A is not running yet: a mapping names its agent and output, and takes effect when
    // they appear.
    for (const char *t : {"i", "d", "b", "s", "x"}) {
        const orv_io_value_type_t type = !strcmp(t, "i") ? ORV_INTEGER_T : !strcmp(t, "d") ? ORV_DOUBLE_T
                                       : !strcmp(t, "b") ? ORV_BOOL_T : !strcmp(t, "s") ? ORV_STRING_T : ORV_DATA_T;
        const QByteArray input = QByteArray("echo_") + t;
        QCOMPARE(orv_input_create(input.constData(), type, nullptr, 0), ORV_SUCCESS);
        QCOMPARE(orv_observe_input(input.constData(), s_onInput, nullptr), ORV_SUCCESS);
        QCOMPARE(orv_mapping_add(input.constData(), "A", t), ORV_SUCCESS);
    }
    // Started only after the observers, channels and mappings are in place, so that no entry or
    // definition of a peer is missed.
    QCOMPARE(orv_start_with_device("lo", m_port), ORV_SUCCESS);

    m_agentProcess = startAgent("A");
    QVERIFY(m_agentProcess);
    m_agent = waitForAgent("A");
    QVERIFY2(!m_agent.uuid.isEmpty(), "agent A never announced its definition");
}

void TestOrvAgentBus::cleanupTestCase()
{
    // The agent goes first, because STOP_PEER needs our side of the bus to be still running.
    stopAndWait(m_agentProcess, m_agent.peerId);
    m_agentProcess = nullptr;
    orv_stop();
}

// Relies on messages collected since initTestCase, so it has to run before the first test that
// clears them.
void TestOrvAgentBus::definitionAnnouncedToPeersThatEnter()
{
    const auto def = s_find([&](const BusMessage &m) {
        return m.frames.value(0) == "EXTERNAL_DEFINITION#" && m.frames.value(2) == m_agent.uuid.toUtf8();
    });
    QVERIFY(def);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(def->frames[1], &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The file says "x"; "A" here shows that --name won and that the agent announces its live
    // definition, not the text of the file.
    const QJsonObject d = doc.object().value("definition").toObject();
    QCOMPARE(d.value("name").toString(), QString("A"));
    QCOMPARE(d.value("family").toString(), QString("test"));
    QCOMPARE(d.value("outputs").toArray().size(), 6);
    QCOMPARE(d.value("outputs").toArray().at(0).toObject().value("type").toString(), QString("INTEGER"));
    QCOMPARE(d.value("services").toArray().at(0).toObject().value("replies").toArray().size(), 1);

    // The rest of what an editor is told about the agent follows.
    for (const char *type : {"EXTERNAL_MAPPING#", "STATE", "MUTED", "FROZEN", "LOG_IN_FILE", "LOG_IN_STREAM"}) {
        // The tag is compared first, so last() is not reached for a message without frames, where
        // it would be invalid.
        QTRY_VERIFY2_WITH_TIMEOUT(s_find([&](const BusMessage &m) {
                                      return m.frames.value(0) == type && m.frames.last() == m_agent.uuid.toUtf8();
                                  }).has_value(),
                                  type, 5000);
    }
    QTRY_VERIFY_WITH_TIMEOUT(s_find([&](const BusMessage &m) {
                                 return m.frames == QList<QByteArray>{"DEFINITION_FILE_PATH", m_definitionFile.toUtf8(),
                                                                      m_agent.uuid.toUtf8()};
                             }).has_value(),
                             5000);
    // The loop above has already seen a MUTED whisper from the agent, so there is one to
    // dereference. Its value is 0, as nothing has muted an agent yet.
    const auto muted = s_find([&](const BusMessage &m) { return m.frames.value(0) == "MUTED"; });
    QCOMPARE(muted->frames.value(1), QByteArray("0"));
}

// The value crosses between the processes twice: the text "42" goes out as SET_INPUT, the agent
// writes it to its output "out", and our mapped input "in" receives it as a native int.
void TestOrvAgentBus::mappedOutputReachesInputOfAnotherProcess()
{
    QCOMPARE(orv_input_create("in", ORV_INTEGER_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(orv_observe_input("in", s_onInput, nullptr), ORV_SUCCESS);
    QCOMPARE(orv_mapping_add("in", "A", "out"), ORV_SUCCESS);
    // The agent echoes its input "out" to its output "out", which we map.
    QCOMPARE(s_whisper(m_agent.peerId, {"SET_INPUT", "out", "42", m_agent.uuid.toUtf8()}), 0);
    const auto got = [] {
        QMutexLocker l(&s_mutex);
        for (const auto &v : s_inputs) {
            if (v.name == "in")
                return std::optional<InputValue>(v);
        }
        return std::optional<InputValue>();
    };
    QTRY_VERIFY_WITH_TIMEOUT(got().has_value(), 10000);
    QCOMPARE(got()->type, ORV_INTEGER_T);
    int value = 0;
    // The size is checked before the copy, so a value of another length fails here instead of
    // being read past its end.
    QCOMPARE(got()->bytes.size(), int(sizeof value));
    memcpy(&value, got()->bytes.constData(), sizeof value);
    QCOMPARE(value, 42);
    QCOMPARE(orv_input_int("in"), 42);
}

// Each row sends `frame` as text to the agent's input `io` and expects the typed bytes on
// echo_<io>. "-42", for instance, goes out as three characters and comes back as the four bytes of
// an int.
void TestOrvAgentBus::setInputAcceptsEditorAndTimelineEncodings_data()
{
    QTest::addColumn<QByteArray>("io");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected"); // the bytes our mapped input receives

    // Named variables because the rows below need an address to copy the raw bytes from; the
    // arrays own their copies.
    double half = 0.5;
    int fortyTwo = -42;
    QTest::newRow("DOUBLE, 20 decimals") << QByteArray("d") << QByteArray("0.50000000000000000000")
                                         << QByteArray(reinterpret_cast<const char *>(&half), 8);
    QTest::newRow("INTEGER") << QByteArray("i") << QByteArray("-42")
                             << QByteArray(reinterpret_cast<const char *>(&fortyTwo), 4);
    QTest::newRow("BOOL 1") << QByteArray("b") << QByteArray("1") << QByteArray("\1", 1);
    QTest::newRow("BOOL false") << QByteArray("b") << QByteArray("false") << QByteArray("\0", 1);
    QTest::newRow("BOOL true") << QByteArray("b") << QByteArray("true") << QByteArray("\1", 1);
    // The length is given explicitly: without it the array would end at the zero byte and be
    // empty, and so send an empty frame.
    QTest::newRow("STRING empty, one zero byte") << QByteArray("s") << QByteArray("\0", 1) << QByteArray("\0", 1);
    // "hé" takes 3 bytes in UTF-8; with the closing zero the input receives 4.
    QTest::newRow("STRING text") << QByteArray("s") << QByteArray("hé") << QByteArray("hé\0", 4);
    QTest::newRow("DATA hex") << QByteArray("x") << QByteArray("0aff") << QByteArray("\x0a\xff", 2);
}

void TestOrvAgentBus::setInputAcceptsEditorAndTimelineEncodings()
{
    QFETCH(QByteArray, io);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    {
        // Several rows use the same input. Without clearing, the row "BOOL false" would find the 1
        // that "BOOL 1" left in the list and compare against that.
        QMutexLocker l(&s_mutex);
        s_inputs.clear();
    }
    QCOMPARE(s_whisper(m_agent.peerId, {"SET_INPUT", io, frame, m_agent.uuid.toUtf8()}), 0);
    const QString input = "echo_" + QString::fromUtf8(io);
    const auto got = [&] {
        QMutexLocker l(&s_mutex);
        for (const auto &v : s_inputs) {
            if (v.name == input)
                return std::optional<QByteArray>(v.bytes);
        }
        return std::optional<QByteArray>();
    };
    QTRY_VERIFY_WITH_TIMEOUT(got().has_value(), 10000);
    QCOMPARE(*got(), expected);
}

void TestOrvAgentBus::serviceCallAndReply()
{
    // The reply is declared on our side before the call, with the same five arguments in the same
    // order as in the agent's definition.
    QCOMPARE(orv_service_init("echoReply", s_onReply, nullptr), ORV_SUCCESS);
    for (auto [name, type] : {std::pair{"i", ORV_INTEGER_T}, {"d", ORV_DOUBLE_T}, {"s", ORV_STRING_T},
                              {"b", ORV_BOOL_T}, {"x", ORV_DATA_T}})
        QCOMPARE(orv_service_arg_add("echoReply", name, type), ORV_SUCCESS);

    orv_service_arg_t *list = nullptr;
    orv_service_args_add_int(&list, 7);
    orv_service_args_add_double(&list, 2.5);
    orv_service_args_add_string(&list, "héllo");
    orv_service_args_add_bool(&list, true);
    const char raw[] = {0, 1, 2};
    orv_service_args_add_data(&list, raw, 3);
    QCOMPARE(orv_service_call("A", "echo", &list, "tok-1"), ORV_SUCCESS);
    // The call takes the list over and sets our pointer to null, so nothing is freed here.
    QVERIFY(!list);

    // The first reply of the whole run. s_replies is never cleared, so the rounds below wait for
    // 2, 3 and 4.
    QTRY_COMPARE_WITH_TIMEOUT(([] { QMutexLocker l(&s_mutex); return s_replies.size(); }()), 1, 10000);
    ServiceCall reply;
    {
        QMutexLocker l(&s_mutex);
        reply = s_replies.first();
    }
    // The agent sends back what it received, so the values, our uuid (where
    // it sent the reply) and the token all made the round trip.
    QCOMPARE(reply.callerName, QString("A"));
    QCOMPARE(reply.callerUuid, m_agent.uuid);
    QCOMPARE(reply.service, QString("echoReply"));
    QCOMPARE(reply.token, QString("tok-1"));
    QCOMPARE(reply.count, size_t(5));
    QCOMPARE(reply.i, 7);
    QCOMPARE(reply.d, 2.5);
    QCOMPARE(reply.s, QString::fromUtf8("héllo"));
    QCOMPARE(reply.b, true);
    QCOMPARE(reply.x, QByteArray(raw, 3));

    // Editors read replies from the whisper itself: caller, callee, service,
    // token, then one frame per argument. Channel observers hear of a whisper
    // after our own agent has handled it, so the reply callback may run first.
    const auto isReply = [](const BusMessage &m) { return m.frames.value(0) == "SERVICE"; };
    QTRY_VERIFY_WITH_TIMEOUT(s_find(isReply).has_value(), 5000);
    const auto whisper = s_find(isReply);
    char *ownUuid = orv_agent_uuid();
    // Five leading frames (tag, caller, callee, service, token) and five arguments make 10. The
    // arguments begin at index 5 in the order i, d, s, b, x, so the string is frame 7: "héllo" is
    // 6 bytes in UTF-8, plus its closing zero.
    QCOMPARE(whisper->frames.size(), 10);
    QCOMPARE(whisper->frames[1], m_agent.uuid.toUtf8());
    QCOMPARE(whisper->frames[2], QByteArray(ownUuid));
    QCOMPARE(whisper->frames[3], QByteArray("echoReply"));
    QCOMPARE(whisper->frames[4], QByteArray("tok-1"));
    QCOMPARE(whisper->frames[7], QByteArray("héllo\0", 7));
    free(ownUuid);

    // Service observers of editors follow calls on the agents' channels.
    const QString calleeText = QString("echo from tester (%1)").arg(QString::fromUtf8(whisper->frames[2]));
    // The first text tells of the call that A received, the second of the reply that A sends. Both
    // are compared whole, so spacing matters: the first has a blank before the parenthesis, the
    // second has none.
    const QString callerText = QString("A(%1) calls tester.echoReply(%2)").arg(m_agent.uuid, QString::fromUtf8(whisper->frames[2]));
    for (const QString &text : {calleeText, callerText}) {
        QTRY_VERIFY2_WITH_TIMEOUT(s_find([&](const BusMessage &m) {
                                      return m.event == "SHOUT" && m.channel == "A-ORV-CALLS"
                                             && m.frames.value(0) == text.toUtf8();
                                  }).has_value(),
                                  qPrintable(text), 5000);
    }

    // Large arguments (a query's reply can be megabytes) cross whole both
    // ways, the zero bytes of a DATA argument included. Both sides keep the
    // buffers of long arguments for the next call: a shorter call after a
    // longer one, then one longer than any before, each in another pattern,
    // come back exactly (a byte of an earlier call left in a kept buffer, or
    // a kept buffer too small, shows here or under the sanitizers).
    const std::pair<size_t, int> largeCalls[] = {{3 << 20, 256 * 1024}, {1 << 20, 70 * 1024}, {4 << 20, 300 * 1024}};
    for (int round = 0; round < 3; ++round) {
        const auto [textSize, dataSize] = largeCalls[round];
        std::string text(textSize, ' ');
        // The alphabet is shifted by 7 letters for each round, so the texts begin with 'a', 'h'
        // and 'o'. A byte left over from an earlier round therefore differs from the one expected
        // at that place.
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = char('a' + (i + size_t(round) * 7) % 26);
        // Two letters give way to the two bytes of "é", so the byte length stays as it was while
        // the text is one character shorter: 3145728 bytes in round 0, but 3145727 characters.
        text.replace(text.size() - 3, 2, "é");
        QByteArray data(dataSize, '\0');
        // Only the low 8 bits of the product are kept, so zero bytes recur throughout the data: in
        // round 0 at each multiple of 256. The step of 7, 8 or 9 gives each round its own pattern.
        for (int i = 0; i < data.size(); ++i)
            data[i] = char(i * (7 + round));
        const QString token = QString("tok-%1").arg(round + 2);
        list = nullptr;
        orv_service_args_add_int(&list, -3 - round);
        orv_service_args_add_double(&list, 0.25);
        orv_service_args_add_string(&list, text.c_str());
        orv_service_args_add_bool(&list, false);
        orv_service_args_add_data(&list, data.constData(), size_t(data.size()));
        QCOMPARE(orv_service_call("A", "echo", &list, token.toUtf8().constData()), ORV_SUCCESS);
        QTRY_COMPARE_WITH_TIMEOUT(([] { QMutexLocker l(&s_mutex); return s_replies.size(); }()), 2 + round, 30000);
        {
            QMutexLocker l(&s_mutex);
            reply = s_replies.last();
        }
        QCOMPARE(reply.token, token);
        QCOMPARE(reply.i, -3 - round);
        QCOMPARE(reply.d, 0.25);
        QCOMPARE(reply.b, false);
        // Sizes are compared first because a mismatch then shows two numbers. The contents go
        // through QVERIFY, which does not print the values as QCOMPARE would.
        QCOMPARE(reply.s.size(), QString::fromStdString(text).size());
        QVERIFY(reply.s == QString::fromStdString(text));
        QVERIFY(reply.x == data);
    }

    // A call that does not match the callee's declaration is refused here.
    list = nullptr;
    // One argument where echo declares five. The failure comes from our own call, which knows the
    // callee's definition, without waiting for an answer.
    orv_service_args_add_int(&list, 1);
    QCOMPARE(orv_service_call("A", "echo", &list, nullptr), ORV_FAILURE);
    QCOMPARE(orv_service_call("no-such-agent", "echo", nullptr, nullptr), ORV_FAILURE);
}

void TestOrvAgentBus::mapCommandFromEditor()
{
    // An editor maps the agent's input "i" on our output "o".
    QCOMPARE(orv_output_create("o", ORV_INTEGER_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(s_whisper(m_agent.peerId, {"MAP", "i", "tester", "o", m_agent.uuid.toUtf8()}), 0);
    // The agent answers a MAP by announcing its mappings anew. Waiting for that announcement makes
    // sure that the value written below finds the mapping in place.
    QTRY_VERIFY_WITH_TIMEOUT(s_find([&](const BusMessage &m) {
                                 if (m.frames.value(0) != "EXTERNAL_MAPPING#" || m.frames.value(2) != m_agent.uuid.toUtf8())
                                     return false;
                                 const auto maps = QJsonDocument::fromJson(m.frames[1]).object().value("mappings").toArray();
                                 // Exactly one mapping is expected, so no earlier test may leave
                                 // one behind on A.
                                 return maps.size() == 1
                                        && maps[0].toObject() == QJsonObject{{"fromInput", "i"}, {"toAgent", "tester"},
                                                                             {"toOutput", "o"}};
                             }).has_value(),
                             10000);
    {
        // echo_i has received values in earlier tests, such as -42 from the encoding rows, and the
        // search below takes the first one it finds.
        QMutexLocker l(&s_mutex);
        s_inputs.clear();
    }
    // The 9 travels from our "o" to the agent's input "i", from there to its output "i", and back
    // to our echo_i.
    QCOMPARE(orv_output_set_int("o", 9), ORV_SUCCESS);
    const auto echoed = [] {
        QMutexLocker l(&s_mutex);
        for (const auto &v : s_inputs) {
            if (v.name == "echo_i")
                return std::optional<QByteArray>(v.bytes);
        }
        return std::optional<QByteArray>();
    };
    QTRY_VERIFY_WITH_TIMEOUT(echoed().has_value(), 10000);
    int value = 0;
    memcpy(&value, echoed()->constData(), sizeof value);
    QCOMPARE(value, 9);

    // Takes the mapping away again, so that from here on "o" no longer drives the agent's input.
    QCOMPARE(s_whisper(m_agent.peerId, {"UNMAP", "i", "tester", "o", m_agent.uuid.toUtf8()}), 0);
}

void TestOrvAgentBus::mappedBurstThroughAStalledPeerArrivesWholeInOrder()
{
    // Our output "o2" feeds the agent's input "i", which it echoes back to our
    // "echo_i". While the agent is stopped, far more values are written than
    // the sockets and the loopback buffers hold: the rest waits in our
    // backlog, then the agent's, and every value must come back, in order.
    QCOMPARE(orv_output_create("o2", ORV_INTEGER_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(s_whisper(m_agent.peerId, {"MAP", "i", "tester", "o2", m_agent.uuid.toUtf8()}), 0);
    // A failing check returns from the function at once; the guard removes the mapping on that
    // path too.
    const auto unmap = qScopeGuard(
        [&] { s_whisper(m_agent.peerId, {"UNMAP", "i", "tester", "o2", m_agent.uuid.toUtf8()}); });
    // Mapped once a first value comes back (-1: those probes, left out).
    const auto echoes = [](bool probes) {
        QList<int> values;
        QMutexLocker l(&s_mutex);
        for (const auto &v : s_inputs) {
            int value = 0;
            if (v.name == "echo_i" && v.bytes.size() == int(sizeof value)) {
                memcpy(&value, v.bytes.constData(), sizeof value);
                // Selects either the probes or all the rest. The burst counts from 0 upwards, so
                // -1 cannot be one of its values.
                if (probes == (value == -1))
                    values << value;
            }
        }
        return values;
    };
    // Each poll writes the probe again before it looks for an echo, because a value written before
    // the agent has mapped the output does not reach it. The extra parentheses keep the macro from
    // taking the comma as an argument separator.
    QTRY_VERIFY_WITH_TIMEOUT((orv_output_set_int("o2", -1), !echoes(true).isEmpty()), 10000);
    // What earlier tests made the agent echo came before the probe.
    {
        // Echoes of further probes may still arrive after this; echoes(false) leaves them out.
        QMutexLocker l(&s_mutex);
        s_inputs.clear();
    }

    // Stopped for less than the bus takes a silent peer to have gone (5 s,
    // which both sides must stay well within after the agent runs again):
    // on a loaded machine writing them all takes longer, and the rest follows
    // behind what already waits.
    const pid_t agent = pid_t(m_agentProcess->processId());
    QCOMPARE(::kill(agent, SIGSTOP), 0);
    // A failed check while the agent is stopped would otherwise leave it stopped for the tests
    // that follow. The guard is dismissed once SIGCONT has been sent on the normal path.
    auto resume = qScopeGuard([&] { ::kill(agent, SIGCONT); });
    QElapsedTimer stopped;
    stopped.start();
    constexpr int count = 20000;
    // Equal to `count` as long as the agent is stopped, which the loop uses as its flag;
    // afterwards it is the number of values written until the agent was resumed.
    int writtenWhileStopped = count;
    for (int i = 0; i < count; ++i) {
        // After 2.5 s the agent is resumed in the middle of the burst. If that happens at i =
        // 12000, then 12000 values were written against a stopped agent and the other 8000 follow
        // while it drains them.
        if (writtenWhileStopped == count && stopped.elapsed() >= 2500) {
            writtenWhileStopped = i;
            QCOMPARE(::kill(agent, SIGCONT), 0);
            resume.dismiss();
        }
        QCOMPARE(orv_output_set_int("o2", i), ORV_SUCCESS);
    }
    // All values were written within the 2.5 s, so the loop never resumed the agent and it has to
    // be done here.
    if (writtenWhileStopped == count) {
        QCOMPARE(::kill(agent, SIGCONT), 0);
        resume.dismiss();
    }
    qInfo("%d values written while the agent was stopped", writtenWhileStopped);

    // On a loaded machine the backlog drains slowly: wait while values keep
    // coming back (at most 10 s without one, 180 s in all).
    QElapsedTimer total;
    total.start();
    QElapsedTimer idle;
    idle.start();
    qsizetype arrived = 0;
    // Ends when all values are back, or on either limit; it decides nothing itself. The checks
    // below then show what is missing.
    while (arrived < count && idle.elapsed() < 10000 && total.elapsed() < 180000) {
        QTest::qWait(50);
        const qsizetype now = echoes(false).size();
        if (now != arrived) {
            arrived = now;
            idle.restart();
        }
    }
    const QList<int> got = echoes(false);
    QCOMPARE(got.size(), count);
    // With the total already equal to `count`, value i at place i rules out losses, duplicates and
    // any change of order.
    for (int i = 0; i < count; ++i)
        QCOMPARE(got[i], i);
}

void TestOrvAgentBus::commandsAreObeyedAndReported_data()
{
    QTest::addColumn<QList<QByteArray>>("command"); // "U" stands for the agent's uuid
    QTest::addColumn<QList<QByteArray>>("report");

    // Rows are paired: each command that switches something is followed by the one that reverses
    // it, so A is left unmuted and unfrozen for the later tests. Some commands carry no uuid, but
    // each report names the agent in its last frame.
    QTest::newRow("MUTE_AGENT") << QList<QByteArray>{"MUTE_AGENT", "U"} << QList<QByteArray>{"MUTED", "1", "U"};
    QTest::newRow("UNMUTE_AGENT") << QList<QByteArray>{"UNMUTE_AGENT", "U"} << QList<QByteArray>{"MUTED", "0", "U"};
    QTest::newRow("MUTE output") << QList<QByteArray>{"MUTE", "out", "U"}
                                 << QList<QByteArray>{"OUTPUT_MUTED", "out", "U"};
    QTest::newRow("UNMUTE output") << QList<QByteArray>{"UNMUTE", "out", "U"}
                                   << QList<QByteArray>{"OUTPUT_UNMUTED", "out", "U"};
    QTest::newRow("FREEZE") << QList<QByteArray>{"FREEZE"} << QList<QByteArray>{"FROZEN", "1", "U"};
    QTest::newRow("UNFREEZE") << QList<QByteArray>{"UNFREEZE"} << QList<QByteArray>{"FROZEN", "0", "U"};
    QTest::newRow("DISABLE_LOG_STREAM") << QList<QByteArray>{"DISABLE_LOG_STREAM"}
                                        << QList<QByteArray>{"LOG_IN_STREAM", "0", "U"};
    QTest::newRow("ENABLE_LOG_STREAM") << QList<QByteArray>{"ENABLE_LOG_STREAM"}
                                       << QList<QByteArray>{"LOG_IN_STREAM", "1", "U"};
}

void TestOrvAgentBus::commandsAreObeyedAndReported()
{
    QFETCH(QList<QByteArray>, command);
    QFETCH(QList<QByteArray>, report);
    // Whole frames are compared, so "U" is replaced only where it stands alone; the U in "MUTED"
    // or "UNFREEZE" is left as it is.
    for (auto *list : {&command, &report})
        std::replace(list->begin(), list->end(), QByteArray("U"), m_agent.uuid.toUtf8());
    // The agent already reported its state when it entered. An old MUTED 0 would satisfy the row
    // UNMUTE_AGENT without the command having been obeyed.
    s_clearMessages();
    QCOMPARE(s_whisper(m_agent.peerId, command), 0);
    QTRY_VERIFY_WITH_TIMEOUT(s_find([&](const BusMessage &m) { return m.frames == report; }).has_value(), 10000);
}

void TestOrvAgentBus::stopAgentAndStartAgent()
{
    // Stops the agent alone: its process and its peer stay on the bus, which is why START_AGENT
    // can be sent to the same peer id below.
    QCOMPARE(s_whisper(m_agent.peerId, {"STOP_AGENT", m_agent.uuid.toUtf8()}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(s_hasAgentEvent(ORV_AGENT_EXITED, m_agent.uuid), 10000);
    {
        // A's first entry is in this list as well, and would pass for the new one awaited at the
        // end.
        QMutexLocker l(&s_mutex);
        s_agentEvents.clear();
    }
    // A stopped agent is gone for its peers: it takes no service call.
    QCOMPARE(orv_service_call("A", "echo", nullptr, nullptr), ORV_FAILURE);

    // Otherwise waitForAgent would return at once with the definition announced before the stop.
    s_clearMessages();
    QCOMPARE(s_whisper(m_agent.peerId, {"START_AGENT", "A"}), 0);
    const RunningAgent back = waitForAgent("A");
    // The uuid survives the restart, so m_agent remains valid for the tests that follow.
    QCOMPARE(back.uuid, m_agent.uuid);
    QTRY_VERIFY_WITH_TIMEOUT(s_hasAgentEvent(ORV_AGENT_ENTERED, m_agent.uuid), 10000);
}

void TestOrvAgentBus::splitSharesValuesAmongReceivers()
{
    // Two receivers in this process split A's output "i": each value goes to
    // one of them, in turn, and A tells its channel where each went.
    QCOMPARE(orv_input_create("work", ORV_INTEGER_T, nullptr, 0), ORV_SUCCESS);
    QCOMPARE(orv_observe_input("work", s_onInput, nullptr), ORV_SUCCESS);
    QCOMPARE(orv_split_add("work", "A", "i"), ORV_SUCCESS);
    // A second agent within this process. It has its own split on the same output of A, so the two
    // compete for the values.
    orvagent_t *second = orvagent_new("second", true);
    QVERIFY(second);
    QCOMPARE(orvagent_input_create(second, "work2", ORV_INTEGER_T, nullptr, 0), ORV_SUCCESS);
    // Callbacks of an agent object get the agent as an additional first argument. The lambda drops
    // it and hands the rest to s_onInput, so both receivers are recorded in the same list.
    QCOMPARE(orvagent_observe_input(second, "work2",
                                    [](orvagent_t *, orv_io_type_t k, const char *n, orv_io_value_type_t t, void *v,
                                       size_t s, void *) { s_onInput(k, n, t, v, s, nullptr); },
                                    nullptr),
             ORV_SUCCESS);
    QCOMPARE(orvagent_split_add(second, "work2", "A", "i"), ORV_SUCCESS);
    {
        QMutexLocker l(&s_mutex);
        s_inputs.clear();
    }
    s_clearMessages();
    for (int v = 1; v <= 4; ++v)
        QCOMPARE(s_whisper(m_agent.peerId, {"SET_INPUT", "i", QByteArray::number(v), m_agent.uuid.toUtf8()}), 0);
    const auto count = [](const QString &name) {
        QMutexLocker l(&s_mutex);
        return std::count_if(s_inputs.begin(), s_inputs.end(), [&](const InputValue &v) { return v.name == name; });
    };
    // The sum is awaited first, and the shares are checked only when all four values are in:
    // taking turns, two receivers get 2 each.
    QTRY_VERIFY_WITH_TIMEOUT(count("work") + count("work2") == 4, 10000);
    QCOMPARE(count("work"), 2);
    QCOMPARE(count("work2"), 2);
    // The plain mapping on the same output still gets every value.
    QTRY_COMPARE_WITH_TIMEOUT(count("echo_i"), 4, 10000);

    // Matches a text of the form "SPLIT A(...).i to second(...).work2". Captures 1 and 3 are the
    // sending agent and its output, 4 and 6 the receiver and its input; what stands in the
    // parentheses is not checked.
    const QRegularExpression split("^SPLIT (.+)[\\(](.+)[\\)][\\.](.+) to (.+)[\\(](.+)[\\)][\\.](.+)$");
    QTRY_VERIFY_WITH_TIMEOUT(s_find([&](const BusMessage &m) {
                                 const auto match = split.match(QString::fromUtf8(m.frames.value(0)));
                                 return m.event == "SHOUT" && m.channel == "A-ORV" && match.hasMatch()
                                        && match.captured(1) == "A" && match.captured(3) == "i"
                                        && match.captured(4) == "second" && match.captured(6) == "work2";
                             }).has_value(),
                             10000);
    // Both splits are removed, so that later tests see the values of A's output "i" only through
    // echo_i.
    orvagent_destroy(&second);
    QCOMPARE(orv_split_remove_with_name("work", "A", "i"), ORV_SUCCESS);
}

void TestOrvAgentBus::saveDefinitionGoesToTheAgentsOwnFile()
{
    // The command names no path: the agent saves where it announced.
    QCOMPARE(s_whisper(m_agent.peerId, {"SAVE_DEFINITION_TO_PATH", m_agent.uuid.toUtf8()}), 0);
    // Gives an empty string when the file cannot be opened or does not parse, for instance when it
    // is read while half written; the caller just polls again.
    const auto savedName = [&] {
        QFile f(m_definitionFile);
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QJsonDocument::fromJson(f.readAll()).object().value("definition").toObject().value("name").toString();
    };
    // The file held the name "x"; the agent saves its own definition.
    QTRY_COMPARE_WITH_TIMEOUT(savedName(), QString("A"), 10000);
}

void TestOrvAgentBus::stopPeerEndsTheProcess()
{
    QProcess *p = startAgent("B");
    QVERIFY(p);
    const RunningAgent b = waitForAgent("B");
    QVERIFY(!b.peerId.isEmpty());
    // STOP_PEER carries no uuid: it is meant for the process as a whole, in contrast to
    // STOP_AGENT. The checks below want it to end by itself with code 0, neither killed nor
    // crashed.
    QCOMPARE(s_whisper(b.peerId, {"STOP_PEER"}), 0);
    QVERIFY(p->waitForFinished(10000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QCOMPARE(p->exitCode(), 0);
    delete p;
}

void TestOrvAgentBus::launcherRunsCommandLines()
{
    auto *launcher = new QProcess(this);
    launcher->setProcessChannelMode(QProcess::ForwardedChannels);
    launcher->start(QStringLiteral(ORV_LAUNCHER), {"--device", "lo", "--port", QString::number(m_port)});
    QVERIFY(launcher->waitForStarted(5000));
    // The launcher is recognised by a header it announces on entering, so its name does not matter
    // here.
    const auto isLauncher = [](const BusMessage &m) {
        return m.event == "ENTER" && m.headers.value("isLauncher") == "1";
    };
    QTRY_VERIFY_WITH_TIMEOUT(s_find(isLauncher).has_value(), 15000);
    const QString launcherId = s_find(isLauncher)->peerId;

    // Only editors are obeyed: a peer without the editor header is refused.
    const QString refused = m_dir.filePath("refused");
    // Has finished before our own RUN goes out, and the absence of its file is checked only once
    // the file of our later command exists.
    QProcess outsider;
    outsider.setProcessChannelMode(QProcess::ForwardedChannels);
    outsider.start(QStringLiteral(ORV_TESTPEER), {QString::number(m_port), "/usr/bin/touch " + refused});
    QVERIFY(outsider.waitForFinished(30000));
    QCOMPARE(outsider.exitCode(), 0);
    const QString ran = m_dir.filePath("ran");
    QCOMPARE(s_whisper(launcherId, {"RUN", ("/usr/bin/touch " + ran).toUtf8()}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ran), 10000);
    QVERIFY(!QFile::exists(refused));

    // Quoted the way editors quote: the name with a blank stays one argument.
    QStringList args = agentArguments("my agent");
    // The program path stands bare and each argument is put in quotes, with a quote inside an
    // argument written as three, the form in which Qt's command splitting reads a literal one.
    QString line = QStringLiteral(ORV_TESTAGENT);
    for (const auto &a : args)
        line += " \"" + QString(a).replace("\"", "\"\"\"") + "\"";
    QCOMPARE(s_whisper(launcherId, {"RUN", line.toUtf8()}), 0);
    // The blank shows up as an underscore in the announced name. Had the line been split at the
    // blank, --name would have received just "my" and this name would never appear.
    const RunningAgent started = waitForAgent("my_agent");
    QVERIFY2(!started.peerId.isEmpty(), "the launcher did not start the agent with its arguments intact");

    // The started agent is detached: it goes on when the launcher stops.
    QCOMPARE(s_whisper(launcherId, {"STOP_PEER"}), 0);
    QVERIFY(launcher->waitForFinished(10000));
    delete launcher;
    QCOMPARE(s_whisper(started.peerId, {"STOP_PEER"}), 0);
    // The launcher started this process, so there is no QProcess to wait on; its EXIT event on the
    // bus is how we see it end.
    QTRY_VERIFY_WITH_TIMEOUT(s_find([&](const BusMessage &m) {
                                 return m.event == "EXIT" && m.peerId == started.peerId;
                             }).has_value(),
                             10000);
}

void TestOrvAgentBus::launcherWarnsAndKeepsToAllowedPrograms()
{
    const QString listPath = m_dir.filePath("allowed.txt");
    QFile list(listPath);
    QVERIFY(list.open(QIODevice::WriteOnly));
    // Covers what a list may contain besides a plain path: a comment line, an empty line, and
    // blanks around the entry, which must still match /usr/bin/touch.
    list.write("# programs editors may start here\n\n  /usr/bin/touch  \n");
    list.close();
    // Its channels are not forwarded as in the other launcher test, because the messages are read
    // from them below.
    QProcess launcher;
    launcher.start(QStringLiteral(ORV_LAUNCHER), {"--device", "lo", "--port", QString::number(m_port), "--name",
                                                  "restricted", "--verbose", "--allowedPrograms", listPath});
    QVERIFY(launcher.waitForStarted(5000));
    // The ENTER of the launcher from the previous test may still be in s_messages with the same
    // header, so the name is compared as well.
    const auto isRestricted = [](const BusMessage &m) {
        return m.event == "ENTER" && m.peerName == "restricted" && m.headers.value("isLauncher") == "1";
    };
    QTRY_VERIFY_WITH_TIMEOUT(s_find(isRestricted).has_value(), 15000);
    const QString launcherId = s_find(isRestricted)->peerId;

    const QString refused = m_dir.filePath("not_allowed");
    const QString ran = m_dir.filePath("allowed");
    QCOMPARE(s_whisper(launcherId, {"RUN", ("/usr/bin/mkdir " + refused).toUtf8()}), 0);
    QCOMPARE(s_whisper(launcherId, {"RUN", ("/usr/bin/touch " + ran).toUtf8()}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ran), 10000);
    // Both went the same way, in order: the first was refused.
    QVERIFY(!QFile::exists(refused));

    QCOMPARE(s_whisper(launcherId, {"STOP_PEER"}), 0);
    QVERIFY(launcher.waitForFinished(10000));
    const QString errors = QString::fromUtf8(launcher.readAllStandardError());
    QVERIFY2(errors.contains("warning: without bus security, anyone on the network can start"), qPrintable(errors));
    // The refusal is looked for in both streams together, since the test does not depend on which
    // of them it is written to. The warning above must be on the error stream.
    const QString output = QString::fromUtf8(launcher.readAllStandardOutput()) + errors;
    QVERIFY2(output.contains("refused to run /usr/bin/mkdir"), qPrintable(output));

    // A list that cannot be read stops the launcher before it starts.
    QProcess broken;
    broken.start(QStringLiteral(ORV_LAUNCHER), {"--port", QString::number(m_port), "--allowedPrograms",
                                                m_dir.filePath("missing.txt")});
    QVERIFY(broken.waitForFinished(10000));
    QCOMPARE(broken.exitCode(), 1);
}

void TestOrvAgentBus::receivedValuesKeepTheirType_data()
{
    // What a peer sends as agent A's output, and what our input mapped on it
    // receives (nothing when the value is refused).
    QTest::addColumn<QByteArray>("output");
    // The type travels as a digit in text form. In these rows 1 goes with integers, 2 with
    // doubles, 3 with strings and 4 with bools, while 9 is the one that no type has.
    QTest::addColumn<QByteArray>("typeFrame");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<QByteArray>("expected");

    const int twelve = 12;
    const QByteArray twelveBytes(reinterpret_cast<const char *>(&twelve), 4);
    QTest::newRow("integer without bytes") << QByteArray("i") << QByteArray("1") << QByteArray() << false
                                           << QByteArray();
    QTest::newRow("integer of 2 bytes") << QByteArray("i") << QByteArray("1") << QByteArray(2, '\1') << false
                                        << QByteArray();
    QTest::newRow("no such type") << QByteArray("i") << QByteArray("9") << twelveBytes << false << QByteArray();
    // The type sent differs from the type of the input: the two characters "12" are converted, and
    // the input receives the four bytes of the int 12.
    QTest::newRow("text to an integer") << QByteArray("i") << QByteArray("3") << QByteArray("12") << true
                                        << twelveBytes;
    // Length 4 takes in the zero that closes the literal: three bytes are sent, and the input
    // receives them with the terminator added.
    QTest::newRow("string without its zero") << QByteArray("s") << QByteArray("3") << QByteArray("abc") << true
                                             << QByteArray("abc", 4);
    // Any nonzero byte would count as true in C; the input receives it normalised to 1.
    QTest::newRow("bool byte 2") << QByteArray("b") << QByteArray("4") << QByteArray(1, '\2') << true
                                 << QByteArray(1, '\1');
    QTest::newRow("double of 4 bytes") << QByteArray("d") << QByteArray("2") << QByteArray(4, '\0') << false
                                       << QByteArray();
}

void TestOrvAgentBus::receivedValuesKeepTheirType()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, typeFrame);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, delivered);
    QFETCH(QByteArray, expected);

    // A peer that writes raw frames (orvbus_testpeer): values claimed to come
    // from agent A, on whose outputs our inputs echo_* are mapped.
    QProcess peer;
    // This program is driven by command lines on its standard input and answers each with a line
    // beginning with RC.
    peer.start(QStringLiteral(ORV_BUSPEER));
    QVERIFY(peer.waitForStarted(5000));
    const auto lines = [&] { return QString::fromUtf8(peer.readAll()); };
    QString seen;
    // Appends new output to `seen` and searches from the given offset. A caller that repeats a
    // command passes the size `seen` had before it, so that an earlier answer with the same text
    // does not count.
    auto waitLine = [&](const QString &text, qsizetype from = 0) {
        QDeadlineTimer deadline(15000);
        while (seen.indexOf(text, from) < 0 && !deadline.hasExpired()) {
            peer.waitForReadyRead(100);
            seen += lines();
        }
        return seen.indexOf(text, from) >= 0;
    };
    QVERIFY(waitLine("READY"));
    peer.write(QStringLiteral("start lo %1\n").arg(m_port).toUtf8());
    QVERIFY(waitLine("RC start 0"));
    // Runs on each way out of the function, failed checks included, so no peer of one row stays on
    // the bus during the next.
    const auto closePeer = qScopeGuard([&] {
        peer.write("quit\n");
        if (!peer.waitForFinished(5000))
            peer.kill();
    });

    const QByteArray input = "echo_" + output;
    const auto valuesOf = [&] {
        QMutexLocker l(&s_mutex);
        QList<QByteArray> out;
        for (const auto &v : std::as_const(s_inputs))
            if (v.name == input)
                out << v.bytes;
        return out;
    };
    // The list is not cleared for each row; what was there before is remembered, and only the
    // values beyond it are judged.
    const QList<QByteArray> before = valuesOf();
    auto send = [&](const QByteArray &type, const QByteArray &value) {
        // The frame after the agent's name is deliberately not A's uuid. Rows whose value is
        // delivered thus show that the mapping goes by the name.
        const QByteArray frames[] = {"ORV#VALUE", "A", "not-A-really", output, type, value};
        QByteArray line = "whisper tester";
        // Frames are written in hex so that any byte can pass through a line of text, with "-" for
        // an empty frame: "A" becomes 41, "12" becomes 3132.
        for (const QByteArray &f : frames)
            line += ' ' + (f.isEmpty() ? QByteArray("-") : f.toHex());
        // By agent name: known once our definition reached the peer.
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            // Taken before each attempt, so that the answer to a failed one is not read as the
            // answer to the next.
            const qsizetype from = seen.size();
            peer.write(line + '\n');
            if (!waitLine("RC whisper", from))
                return false;
            if (seen.indexOf("RC whisper 0", from) >= 0)
                return true;
            QTest::qWait(200);
        }
        return false;
    };
    QVERIFY(send(typeFrame, bytes));
    // A well-formed marker after it, on the same way: once it arrived, the
    // value before it was either delivered or refused for good.
    const QByteArray marker = output == "s" ? QByteArray("marker", 7) : output == "b" ? QByteArray(1, '\0')
                            : output == "d" ? QByteArray(8, '\0') : QByteArray(4, '\0');
    // Has to agree with the type of the chosen output, or the marker itself would be refused. The
    // marker's value differs from what the rows of that output expect, for instance 0 against 12
    // for the integer, so the two cannot be confused.
    const QByteArray markerType = output == "s" ? "3" : output == "b" ? "4" : output == "d" ? "2" : "1";
    QVERIFY(send(markerType, marker));
    // The size is checked too, because the marker of an earlier row for the same output may
    // already be the last value in the list.
    QTRY_VERIFY_WITH_TIMEOUT(valuesOf().size() > before.size() && valuesOf().constLast() == marker, 10000);
    const QList<QByteArray> got = valuesOf().mid(before.size());
    // The marker always counts as one. For "text to an integer" the list is 12 and then 0; for a
    // refused value only the marker is there.
    QCOMPARE(got.size(), delivered ? 2 : 1);
    if (delivered)
        QCOMPARE(got.constFirst(), expected);
}

void TestOrvAgentBus::burstOfChangesReachesPeersWholeAndInOrder()
{
    // A peer that adds inputs and their mappings one by one, as an editor
    // does for the outputs of each agent it meets, then changes its state:
    // we may be told its definition and mappings fewer times than they
    // changed, but always in full, the definition before the state.
    QProcess peer;
    peer.start(QStringLiteral(ORV_BUSPEER));
    QVERIFY(peer.waitForStarted(5000));
    QString seen;
    auto waitLine = [&](const QString &text, qsizetype from = 0) {
        QDeadlineTimer deadline(15000);
        while (seen.indexOf(text, from) < 0 && !deadline.hasExpired()) {
            peer.waitForReadyRead(100);
            seen += QString::fromUtf8(peer.readAll());
        }
        return seen.indexOf(text, from) >= 0;
    };
    QVERIFY(waitLine("READY"));
    const auto closePeer = qScopeGuard([&] {
        peer.write("quit\n");
        if (!peer.waitForFinished(5000))
            peer.kill();
    });
    // An index into s_messages: what lies before it belongs to earlier tests. It stays valid
    // because nothing clears the list during this test.
    qsizetype from = 0;
    {
        QMutexLocker l(&s_mutex);
        from = s_messages.size();
    }
    peer.write(QStringLiteral("start lo %1\n").arg(m_port).toUtf8());
    QVERIFY(waitLine("RC start 0"));
    // The whispers of the peer's agent since `from`, in arrival order.
    QString peerId;
    // Captures `peerId` and `from` by reference. Both are set further down, so until then it finds
    // nothing of this peer.
    const auto whispersOfPeer = [&](const QByteArray &type) {
        QMutexLocker l(&s_mutex);
        QList<BusMessage> out;
        for (qsizetype i = from; i < s_messages.size(); ++i) {
            const BusMessage &m = s_messages.at(i);
            if (m.event == "WHISPER" && m.peerId == peerId && m.frames.value(0) == type)
                out << m;
        }
        return out;
    };
    // Its announcements at ENTER; only its whispers count from here on.
    const auto enteredPeer = [&] {
        // Identifies the peer by its STATE whisper, not by its ENTER. Starting at `from` leaves
        // out an earlier peer of the same name.
        QMutexLocker l(&s_mutex);
        for (qsizetype i = from; i < s_messages.size(); ++i) {
            const BusMessage &m = s_messages.at(i);
            if (m.event == "WHISPER" && m.frames.value(0) == "STATE" && m.peerName == "orvbus_testpeer")
                return m.peerId;
        }
        return QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!enteredPeer().isEmpty(), 15000);
    peerId = enteredPeer();
    {
        // Moves the start past the announcements made on entering, so that the STATE and
        // definition found below are those caused by the burst.
        QMutexLocker l(&s_mutex);
        from = s_messages.size();
    }

    constexpr int changes = 300;
    const qsizetype rcFrom = seen.size();
    // Makes the peer create 300 inputs named burst0 to burst299, each with a mapping, and then set
    // its state to burst_done.
    peer.write(QStringLiteral("inputs burst %1 burst_done\n").arg(changes).toUtf8());
    QVERIFY(waitLine("RC inputs 0", rcFrom));
    QTRY_VERIFY_WITH_TIMEOUT(!whispersOfPeer("STATE").isEmpty(), 10000);
    // Numbering starts at 0, so this is burst299. A mapping announcement that contains it is one
    // made after the last change.
    const QByteArray lastInput = "burst" + QByteArray::number(changes - 1);
    qsizetype stateAt = -1;
    QList<BusMessage> definitionsBeforeState;
    {
        // Goes through the list directly instead of through whispersOfPeer, which would lock the
        // mutex again and block. The search ends at the first STATE, so only definitions that
        // arrived before it are collected.
        QMutexLocker l(&s_mutex);
        for (qsizetype i = from; i < s_messages.size() && stateAt < 0; ++i) {
            const BusMessage &m = s_messages.at(i);
            if (m.event != "WHISPER" || m.peerId != peerId)
                continue;
            if (m.frames.value(0) == "STATE")
                stateAt = i;
            else if (m.frames.value(0) == "EXTERNAL_DEFINITION#")
                definitionsBeforeState << m;
        }
    }
    QCOMPARE(whispersOfPeer("STATE").constFirst().frames.value(1), QByteArray("burst_done"));
    QVERIFY2(!definitionsBeforeState.isEmpty(), "the new definition came after the state that followed it");
    // Fewer than 300 announcements for 300 changes: changes that follow each other closely are
    // reported together.
    QVERIFY2(definitionsBeforeState.size() < changes,
             qPrintable(QStringLiteral("%1 definitions for %2 changes").arg(definitionsBeforeState.size()).arg(changes)));
    // The last definition before the state must hold the complete result, with the inputs in the
    // order in which they were created.
    const QJsonArray inputs = QJsonDocument::fromJson(definitionsBeforeState.constLast().frames.value(1))
                                  .object().value("definition").toObject().value("inputs").toArray();
    QCOMPARE(inputs.size(), changes);
    for (int i = 0; i < changes; ++i)
        QCOMPARE(inputs.at(i).toObject().value("name").toString(), QStringLiteral("burst%1").arg(i));
    // The mappings follow in full, also when their last change came after
    // the last announcement.
    QTRY_VERIFY_WITH_TIMEOUT(!whispersOfPeer("EXTERNAL_MAPPING#").isEmpty()
                                 && whispersOfPeer("EXTERNAL_MAPPING#").constLast().frames.value(1).contains(
                                     "\"" + lastInput + "\""),
                             10000);
    QVERIFY(whispersOfPeer("EXTERNAL_MAPPING#").size() < changes);
    // Nothing more after the burst: what we were told last is what it has.
    QTest::qWait(200);
    // The same check on the newest definition of all: a late announcement with an older, shorter
    // list would show here.
    const QJsonArray finalInputs = QJsonDocument::fromJson(whispersOfPeer("EXTERNAL_DEFINITION#").constLast().frames.value(1))
                                       .object().value("definition").toObject().value("inputs").toArray();
    QCOMPARE(finalInputs.size(), changes);
}

QTEST_GUILESS_MAIN(TestOrvAgentBus)
void TestOrvAgentBus::logFileHoldsSetOutputLinesForTheConversions()
{
    // An agent's own log file, as the editor's log conversions read it: a
    // "set output" line for each value written on an output, a "set input"
    // line for each received, and nothing a peer sends forges either.
    const QString home = m_dir.filePath("loghome");
    QVERIFY(QDir().mkpath(home));
    auto *p = new QProcess(this);
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The agent writes its log below the home directory, so with this variable the file ends up in
    // the temporary directory and not in that of the user running the test.
    env.insert("HOME", home);
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(ORV_TESTAGENT), agentArguments("L"));
    QVERIFY(p->waitForStarted(5000));
    const RunningAgent agent = waitForAgent("L");
    QVERIFY(!agent.uuid.isEmpty());
    const QByteArray uuid = agent.uuid.toUtf8();
    // Stops the agent and deletes `p` on every way out from here on, so `p` must not be deleted
    // elsewhere.
    const auto cleanup = qScopeGuard([&] { stopAndWait(p, agent.peerId); });

    // The agent's confirmation is awaited before the first value is sent, so that the line of that
    // value is in the file as well.
    QCOMPARE(s_whisper(agent.peerId, {"ENABLE_LOG_FILE", uuid}), 0);
    QTRY_VERIFY_WITH_TIMEOUT(s_find([&](const BusMessage &m) {
                                 return m.frames == QList<QByteArray>{"LOG_IN_FILE", "1", uuid};
                             }).has_value(),
                             10000);
    const QList<QList<QByteArray>> writes = {
        {"i", "42"}, {"d", "0.5"}, {"b", "1"}, {"s", "two words"}, {"x", "0aff"},
        // A forged line through the name of an input: it is no input, and the
        // warning that says so keeps the line break escaped.
        {"nope\nL;01/01/2026;00:00:00.000000;DEBUG;model_write;set output forged to int 1", "1"},
    };
    for (const QList<QByteArray> &w : writes)
        QCOMPARE(s_whisper(agent.peerId, {"SET_INPUT", w[0], w[1], uuid}), 0);

    const QString file = home + "/Documents/Orvalink/logs/L.log";
    // Capture 1 is the agent and 10 to 13 are direction, name, type and value; those between
    // belong to the date and time. "set output i to int 42" gives output, i, int and 42.
    static const QRegularExpression setLine(QStringLiteral(
        "^([^;]*);(([0-9]{2})\\/([0-9]{2})\\/([0-9]{4});([0-9]{2}):([0-9]{2}):([0-9]{2}).([0-9]{6}));[A-Z]+;"
        "model_write(?:_iop)?;set (input|output) (.*) to (\\S*) (.*)$"));
    // Reads the file anew at each call and gives an empty map while it does not exist. If a name
    // was written more than once, its last line is the one kept.
    auto setLines = [&] {
        QFile f(file);
        QMap<QString, QStringList> found; // "output i" -> type, value
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return found;
        // The file is cut at each line break before matching, so a break that got into the log
        // unescaped would turn the rest of its text into a line of its own and be found as "output
        // forged".
        for (const QString &line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = setLine.match(line);
            if (m.hasMatch())
                found[m.captured(10) + ' ' + m.captured(11)] = {m.captured(1), m.captured(12), m.captured(13)};
        }
        return found;
    };
    // "x" is the last of the valid writes, and they are handled in order, so its line comes after
    // those of i, d, b and s.
    QTRY_VERIFY_WITH_TIMEOUT(setLines().contains("output x"), 10000);
    const QMap<QString, QStringList> found = setLines();
    // Values appear in the notation of the log: the bool sent as 1 is written true, and data stays
    // in hex.
    const QMap<QString, QStringList> expected = {
        {"output i", {"L", "int", "42"}},     {"output d", {"L", "double", "0.5"}},
        {"output b", {"L", "bool", "true"}},  {"output s", {"L", "string", "two words"}},
        {"output x", {"L", "data", "0aff"}},  {"input i", {"L", "int", "42"}},
        {"input s", {"L", "string", "two words"}},
    };
    // A missing line gives an empty list from value(), so it fails the comparison like a wrong one
    // would.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(found.value(it.key()), it.value());
    QVERIFY2(!found.contains("output forged"), "a peer forged a line of the log");
}

#include "tst_orvagent_bus.moc"
