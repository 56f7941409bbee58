// The bus between real processes on the loopback device: this test process is
// one peer (through the library's C interface), orvbus_testpeer processes are
// the others.
#include "orvtestports.h"

#include "bus/beacon.h"

#include <orvalink.h>

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <thread>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// ---------------------------------------------------------------------------
// What the library reports to this process, recorded from its thread.

struct BusEvent
{
    QString type;
    QString peer;
    QString name;
    QString address;
    QString channel;
    QList<QByteArray> frames;
    QMap<QString, QString> headers;
};

struct Recorder
{
    QMutex mutex;
    QList<BusEvent> events;
    QList<QPair<int, QString>> elections;
    QList<int> timerFires;
    int forcedStops = 0;
    bool startedInForcedStop = true;

    void clear()
    {
        QMutexLocker lock(&mutex);
        events.clear();
        elections.clear();
        timerFires.clear();
        forcedStops = 0;
        startedInForcedStop = true;
    }
    QList<BusEvent> snapshot()
    {
        QMutexLocker lock(&mutex);
        return events;
    }
    // The id of the peer whose ENTER carried the header label=<label>.
    QString peerWithLabel(const QString &label)
    {
        QMutexLocker lock(&mutex);
        for (const BusEvent &event : std::as_const(events))
            if (event.type == QLatin1String("ENTER") && event.headers.value(QStringLiteral("label")) == label)
                return event.peer;
        return QString();
    }
    // The last ENTER of `peer` (an empty event when none came).
    BusEvent lastEnter(const QString &peer)
    {
        QMutexLocker lock(&mutex);
        BusEvent enter;
        for (const BusEvent &event : std::as_const(events))
            if (event.type == QLatin1String("ENTER") && event.peer == peer)
                enter = event;
        return enter;
    }
    int countWithLabel(const QString &type, const QString &label)
    {
        QMutexLocker lock(&mutex);
        return int(std::count_if(events.cbegin(), events.cend(), [&](const BusEvent &e) {
            return e.type == type && e.headers.value(QStringLiteral("label")) == label;
        }));
    }
    qsizetype electionCount()
    {
        QMutexLocker lock(&mutex);
        return elections.size();
    }
    qsizetype timerCount(int id)
    {
        QMutexLocker lock(&mutex);
        return timerFires.count(id);
    }
    // Whispers from `peer` carrying exactly these frames (other whispers, such
    // as the agents' own announcements, are not counted).
    int whispersWith(const QString &peer, const QList<QByteArray> &frames)
    {
        QMutexLocker lock(&mutex);
        return int(std::count_if(events.cbegin(), events.cend(), [&](const BusEvent &e) {
            return e.type == QLatin1String("WHISPER") && e.peer == peer && e.frames == frames;
        }));
    }
    // The numbers of the whispers ("seq", number) from `peer`, as they came.
    QList<int> sequenceFrom(const QString &peer)
    {
        QMutexLocker lock(&mutex);
        QList<int> numbers;
        for (const BusEvent &e : std::as_const(events))
            if (e.type == QLatin1String("WHISPER") && e.peer == peer && e.frames.size() == 2
                && e.frames.at(0) == "seq")
                numbers.append(e.frames.at(1).toInt());
        return numbers;
    }
    // Whispers from `peer` of two frames, the first being `tag`.
    int whispersTagged(const QString &peer, const QByteArray &tag)
    {
        QMutexLocker lock(&mutex);
        return int(std::count_if(events.cbegin(), events.cend(), [&](const BusEvent &e) {
            return e.type == QLatin1String("WHISPER") && e.peer == peer && e.frames.size() == 2 && e.frames.at(0) == tag;
        }));
    }
    int forcedStopCount()
    {
        QMutexLocker lock(&mutex);
        return forcedStops;
    }
    int count(const QString &type, const QString &peer)
    {
        QMutexLocker lock(&mutex);
        return int(std::count_if(events.cbegin(), events.cend(),
                                 [&](const BusEvent &e) { return e.type == type && e.peer == peer; }));
    }
};

Recorder s_recorder;

void s_onChannel(const char *event, const char *peer, const char *name, const char *address, const char *channel,
                 zhash_t *headers, zmsg_t *msg, void *)
{
    BusEvent record;
    record.type = QString::fromUtf8(event);
    record.peer = QString::fromUtf8(peer);
    record.name = QString::fromUtf8(name);
    record.address = QString::fromUtf8(address);
    record.channel = QString::fromUtf8(channel);
    if (msg)
        for (zframe_t *frame = zmsg_first(msg); frame; frame = zmsg_next(msg))
            record.frames.append(QByteArray(reinterpret_cast<const char *>(zframe_data(frame)), int(zframe_size(frame))));
    if (headers)
        for (auto *value = static_cast<const char *>(zhash_first(headers)); value;
             value = static_cast<const char *>(zhash_next(headers)))
            record.headers.insert(QString::fromUtf8(zhash_cursor(headers)), QString::fromUtf8(value));
    QMutexLocker lock(&s_recorder.mutex);
    s_recorder.events.append(record);
}

void s_onAgentEvent(orv_agent_event_t event, const char *, const char *, void *eventData, void *)
{
    if (event != ORV_AGENT_WON_ELECTION && event != ORV_AGENT_LOST_ELECTION)
        return;
    QMutexLocker lock(&s_recorder.mutex);
    s_recorder.elections.append({int(event), QString::fromUtf8(static_cast<const char *>(eventData))});
}

void s_onForcedStop(void *)
{
    const bool started = orv_is_started();
    QMutexLocker lock(&s_recorder.mutex);
    ++s_recorder.forcedStops;
    s_recorder.startedInForcedStop = started;
}

void s_onTimer(int id, void *)
{
    QMutexLocker lock(&s_recorder.mutex);
    s_recorder.timerFires.append(id);
}

QString s_hex(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(bytes.toHex());
}

zmsg_t *s_message(const QList<QByteArray> &frames)
{
    zmsg_t *msg = zmsg_new();
    for (const QByteArray &frame : frames)
        zmsg_addmem(msg, frame.constData(), size_t(frame.size()));
    return msg;
}

// Frames as peers of this library pack them into one: each as a 4-byte
// big-endian length and its bytes.
QByteArray s_packFrames(const QList<QByteArray> &frames)
{
    QByteArray packed;
    for (const QByteArray &frame : frames) {
        const auto size = quint32(frame.size());
        packed.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8)).append(char(size));
        packed.append(frame);
    }
    return packed;
}

QList<QByteArray> s_unpackFrames(const QByteArray &packed)
{
    QList<QByteArray> frames;
    for (qsizetype at = 0; at + 4 <= packed.size();) {
        const auto *bytes = reinterpret_cast<const uchar *>(packed.constData()) + at;
        const qsizetype size = qsizetype(quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3]);
        frames.append(packed.mid(at + 4, size));
        at += 4 + size;
    }
    return frames;
}

QList<QList<QByteArray>> s_unpackBatch(const QByteArray &batch)
{
    QList<QList<QByteArray>> whispers;
    for (const QByteArray &whisper : s_unpackFrames(batch))
        whispers.append(s_unpackFrames(whisper));
    return whispers;
}

// ---------------------------------------------------------------------------
// A helper peer process.

class TestPeer
{
public:
    // observed: it watches the bus (EVENT lines) from the start; otherwise
    // only after "observe".
    explicit TestPeer(const QString &label, bool observed = true)
        : m_label(label)
    {
        m_process.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/orvbus_testpeer"));
        if (!observed)
            m_process.setArguments({QStringLiteral("--unobserved")});
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] {
            while (m_process.canReadLine())
                m_lines.append(QString::fromUtf8(m_process.readLine()).trimmed());
        });
        m_process.start();
    }
    ~TestPeer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            send(QStringLiteral("quit"));
            if (!m_process.waitForFinished(3000)) {
                m_process.kill();
                m_process.waitForFinished(3000);
            }
        }
    }
    // Starting a process under a sanitizer on a busy machine can take long.
    bool ready() { return waitFor(QStringLiteral("READY"), 20000); }
    void send(const QString &command) { m_process.write(command.toUtf8() + '\n'); }
    // Sends a command and returns its result code (or -99 after timeoutMs).
    int run(const QString &command, int timeoutMs = 5000)
    {
        const QString word = command.section(QLatin1Char(' '), 0, 0);
        const qsizetype from = m_lines.size();
        send(command);
        const QString prefix = QStringLiteral("RC ") + word + QLatin1Char(' ');
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < timeoutMs) {
            for (qsizetype i = from; i < m_lines.size(); ++i)
                if (m_lines.at(i).startsWith(prefix))
                    return m_lines.at(i).mid(prefix.size()).toInt();
            QTest::qWait(10);
        }
        return -99;
    }
    bool startOnLo(unsigned int port)
    {
        return ready() && run(QStringLiteral("header label ") + m_label) == 0
            && run(QStringLiteral("start lo %1").arg(port)) == 0;
    }
    bool has(const QString &prefix) const
    {
        return std::any_of(m_lines.cbegin(), m_lines.cend(), [&](const QString &l) { return l.startsWith(prefix); });
    }
    int countOf(const QString &prefix) const
    {
        return int(std::count_if(m_lines.cbegin(), m_lines.cend(), [&](const QString &l) { return l.startsWith(prefix); }));
    }
    QStringList linesWith(const QString &prefix) const
    {
        QStringList result;
        for (const QString &line : m_lines)
            if (line.startsWith(prefix))
                result.append(line);
        return result;
    }
    bool waitFor(const QString &prefix, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!has(prefix) && timer.elapsed() < ms)
            QTest::qWait(10);
        return has(prefix);
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
    QString label() const { return m_label; }
    qint64 pid() const { return m_process.processId(); }

private:
    QString m_label;
    QProcess m_process;
    QStringList m_lines;
};

} // namespace

class tst_OrvBus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deviceLists();
    void startFailures();
    void enterWithHeadersAndExit();
    void exitOfSilentPeer();
    void whisperIsByteExact_data();
    void whisperIsByteExact();
    void whisperOwnershipAndFailures();
    void whisperBurstArrivesWholeInOrder();
    void whispersOfSeveralThreadsMeetAnsweringPeer();
    void stalledPeerHoldsUpNoOther();
    void shoutReachesOnlyMembers();
    void electionOfOneMemberIsSilent();
    void electionOfTwoMembers();
    void timers();
    void securityAdmitsKnownCertificatesOnly();
    void enableSecurityFailures_data();
    void enableSecurityFailures();
    void logLineReachesStreamSubscriber();
    void logFileLines_data();
    void logFileLines();
    void logLinesEscapeControlCharacters_data();
    void logLinesEscapeControlCharacters();
    void monitorOfStableDevice();
    void discoveryThroughBroker();
    void discoveryThroughSecureBroker();
    void forcedStopByPeer();
    void numberedSequenceAcrossStall();
    void peerBusyWithABatchIsStillHeard();
    void slowReaderThatAnswersKeepsWhatWaitsForIt();
    void peerComesBackAfterStall_data();
    void peerComesBackAfterStall();
    void forgedLeavingBeaconOfLivePeer_data();
    void forgedLeavingBeaconOfLivePeer();
    void killedPeerExitsAtOnce();
    void peersMeetWhenOneNeedsTheOther_data();
    void peersMeetWhenOneNeedsTheOther();
    void oversizedMessageIsRefused();
    void malformedMessagesAreLoggedAndDropped();
    void helloAnsweredOverTheConnectionThePeerReads_data();
    void peerThatNeverConnectsIsConnectedTo_data();
    void peerThatNeverConnectsIsConnectedTo();
    void helloAnsweredOverTheConnectionThePeerReads();

private:
    unsigned int startHere();
    QString ownIdAt(TestPeer &peer);
    void whispersFlowBothWays(TestPeer &peer, const QString &peerId, const QByteArray &tag);
    // Waits while `current` keeps changing, until it gives `goal` or has not
    // changed for `idleMs`: bounded by progress, not by the machine's speed.
    static bool waitWhileProgressing(const std::function<qint64()> &current, qint64 goal, int idleMs = 5000);
    unsigned int m_port = 0;
    QTemporaryDir m_home;
};

void tst_OrvBus::initTestCase()
{
    // Log files go to a home folder of our own, whoever runs the test.
    QVERIFY(m_home.isValid());
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QCOMPARE(orv_agent_set_name("tst_orvbus"), 0);
    orv_observe_channels(s_onChannel, nullptr);
    orv_observe_agent_events(s_onAgentEvent, nullptr);
    orv_observe_forced_stop(s_onForcedStop, nullptr);
}

void tst_OrvBus::init()
{
    s_recorder.clear();
    m_port = orvtest::freeUdpPort();
}

void tst_OrvBus::cleanup()
{
    orv_stop();
    orv_log_set_file(false, nullptr);
    orv_disable_security();
    orv_clear_brokers();
    orv_set_max_message_size(size_t(64) << 20);
}

unsigned int tst_OrvBus::startHere()
{
    if (orv_start_with_device("lo", m_port) != 0)
        return 0;
    return m_port;
}

void tst_OrvBus::deviceLists()
{
    int devices = 0;
    int addresses = 0;
    char **names = orv_net_devices_list(&devices);
    char **ips = orv_net_addresses_list(&addresses);
    QCOMPARE(devices, addresses);
    bool loopbackListed = false;
    for (int i = 0; i < devices; ++i)
        loopbackListed |= QByteArray(names[i]) == "lo" && QByteArray(ips[i]) == "127.0.0.1";
    QVERIFY(loopbackListed);
    orv_free_net_devices_list(names, devices);
    orv_free_net_addresses_list(ips, addresses);

    // The hook for programs that must pick a device among several, without
    // touching a real interface.
    qputenv("ORV_TEST_NET_DEVICES", "lo=127.0.0.1,veth9=10.9.9.9,bad,=1.2.3.4,x=notanip");
    names = orv_net_devices_list(&devices);
    ips = orv_net_addresses_list(&addresses);
    qunsetenv("ORV_TEST_NET_DEVICES");
    QCOMPARE(devices, 2);
    QCOMPARE(addresses, 2);
    QCOMPARE(QByteArray(names[1]), QByteArray("veth9"));
    QCOMPARE(QByteArray(ips[1]), QByteArray("10.9.9.9"));
    orv_free_net_devices_list(names, devices);
    orv_free_net_addresses_list(ips, addresses);
}

void tst_OrvBus::startFailures()
{
    QCOMPARE(orv_start_with_device("orvnosuchdevice", m_port), -1);
    QCOMPARE(orv_start_with_device("lo", 0), -1);
    QVERIFY(!orv_is_started());
    QCOMPARE(orv_start_with_brokers("tcp://127.0.0.1:1"), -1); // no broker known
    QCOMPARE(orv_start_with_brokers("127.0.0.1:5670"), -1);
    QVERIFY(startHere());
    QVERIFY(orv_is_started());
    QCOMPARE(orv_start_with_device("lo", m_port), -1); // already started
    QCOMPARE(orv_peer_add_header("late", "1"), -1);   // headers are sent on start
    QCOMPARE(orv_stop(), 0);
    QVERIFY(!orv_is_started());
    QCOMPARE(orv_stop(), 0);
}

void tst_OrvBus::enterWithHeadersAndExit()
{
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("alpha"));
    QVERIFY(peer.ready());
    QCOMPARE(peer.run(QStringLiteral("header hostname fake")), -1); // the library's own
    QVERIFY(peer.startOnLo(m_port));

    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("alpha")).isEmpty(), 5000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("alpha"));
    const BusEvent enter = s_recorder.lastEnter(id);
    QCOMPARE(enter.name, QStringLiteral("orvbus_testpeer"));
    QVERIFY2(enter.address.startsWith(QStringLiteral("tcp://127.0.0.1:")), qPrintable(enter.address));
    QCOMPARE(enter.headers.value(QStringLiteral("hostname")), QSysInfo::machineHostName());
    QVERIFY(enter.headers.value(QStringLiteral("commandline")).contains(QStringLiteral("orvbus_testpeer")));
    QVERIFY(enter.headers.value(QStringLiteral("logger")).toInt() > 0);
    QCOMPARE(enter.headers.value(QStringLiteral("protocol")), QString::number(orv_protocol()));
    QCOMPARE(enter.headers.value(QStringLiteral("orvalink")), QStringLiteral(ORVALINK_VERSION_TEXT));

    // And the other way round: it sees this process, once.
    QVERIFY(peer.waitFor(QStringLiteral("EVENT ENTER "), 5000));
    // The name set with orv_agent_set_name is the peer name.
    QCOMPARE(peer.linesWith(QStringLiteral("EVENT ENTER ")).constFirst().section(QLatin1Char(' '), 3, 3),
             QStringLiteral("tst_orvbus"));
    QTest::qWait(1500); // beacons keep coming: still one ENTER each
    QCOMPARE(peer.countOf(QStringLiteral("EVENT ENTER ")), 1);
    QCOMPARE(s_recorder.count(QStringLiteral("ENTER"), id), 1);

    // A stop is seen at once, not after the expiry.
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(peer.run(QStringLiteral("stop")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), id), 1, 5000);
    QVERIFY2(timer.elapsed() < 2000, "EXIT should follow a stop without waiting for the expiry");

    // Started again, the process is a new peer.
    QCOMPARE(peer.run(QStringLiteral("start lo %1").arg(m_port)), 0);
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.countWithLabel(QStringLiteral("ENTER"), QStringLiteral("alpha")), 2, 5000);
    QVERIFY(s_recorder.peerWithLabel(QStringLiteral("alpha")) == id); // the first ENTER is the old id
    QCOMPARE(s_recorder.count(QStringLiteral("ENTER"), id), 1);
}

void tst_OrvBus::exitOfSilentPeer()
{
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("doomed"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("doomed")).isEmpty(), 5000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("doomed"));
    peer.kill(); // no goodbye: only the silence tells
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), id), 1, 10000);
}

void tst_OrvBus::whisperIsByteExact_data()
{
    QTest::addColumn<QList<QByteArray>>("frames");
    QTest::newRow("one empty frame") << QList<QByteArray>{QByteArray()};
    QTest::newRow("nul byte") << QList<QByteArray>{QByteArray(1, '\0')};
    QTest::newRow("text 0aff") << QList<QByteArray>{QByteArray("0aff")};
    QTest::newRow("mixed with empty frames")
        << QList<QByteArray>{QByteArray(), QByteArray(1, '\0'), QByteArray::fromHex("0aff"), QByteArray(), QByteArray("x")};
    QTest::newRow("large frame") << QList<QByteArray>{QByteArray(300000, 'z')};
}

void tst_OrvBus::whisperIsByteExact()
{
    QFETCH(QList<QByteArray>, frames);
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("w"));
    QVERIFY(peer.startOnLo(m_port));
    QVERIFY(peer.waitFor(QStringLiteral("EVENT ENTER "), 5000));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("w")).isEmpty(), 5000);
    const QString peerId = s_recorder.peerWithLabel(QStringLiteral("w"));

    // This process to the helper.
    zmsg_t *msg = s_message(frames);
    QCOMPARE(orv_channel_whisper_zmsg(peerId.toUtf8().constData(), &msg), 0);
    QVERIFY(!msg);
    QStringList hex;
    for (const QByteArray &frame : frames)
        hex.append(s_hex(frame));
    const QString expected = QStringLiteral("%1 %2").arg(frames.size()).arg(hex.join(QLatin1Char(' ')));
    auto ours = [&] {
        const QStringList lines = peer.linesWith(QStringLiteral("EVENT WHISPER "));
        return std::count_if(lines.cbegin(), lines.cend(),
                             [&](const QString &line) { return line.endsWith(QStringLiteral(" - ") + expected); });
    };
    QTRY_COMPARE_WITH_TIMEOUT(ours(), 1, 5000);

    // The helper back to this process.
    const QString ownId = peer.linesWith(QStringLiteral("EVENT ENTER ")).constFirst().section(QLatin1Char(' '), 2, 2);
    QCOMPARE(peer.run(QStringLiteral("whisper %1 %2").arg(ownId, hex.join(QLatin1Char(' ')))), 0);
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.whispersWith(peerId, frames), 1, 5000);
}

void tst_OrvBus::whisperOwnershipAndFailures()
{
    // Not started: not sent, and the message is taken all the same.
    zmsg_t *msg = s_message({QByteArray("a")});
    QCOMPARE(orv_channel_whisper_zmsg("00000000000000000000000000000000", &msg), -1);
    QVERIFY(!msg);
    zmsg_destroy(&msg); // what callers do afterwards: harmless
    msg = s_message({QByteArray("a")});
    QCOMPARE(orv_channel_shout_zmsg("chan", &msg), -1);
    QVERIFY(!msg);

    QVERIFY(startHere());
    msg = s_message({QByteArray("a")});
    QCOMPARE(orv_channel_whisper_zmsg("00000000000000000000000000000000", &msg), -1);
    QVERIFY(!msg);
    QCOMPARE(orv_channel_whisper_zmsg("x", nullptr), -1);
    // A shout to a channel without other members is not an error.
    msg = s_message({QByteArray("a")});
    QCOMPARE(orv_channel_shout_zmsg("nobody-here", &msg), 0);
    QVERIFY(!msg);
}

void tst_OrvBus::whisperBurstArrivesWholeInOrder()
{
    // Far more whispers than a peer's socket queue holds, written much faster
    // than the helper takes them (it prints each one on a pipe this test only
    // reads once the burst is written).
    constexpr int count = 20000;
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("slow"));
    QVERIFY(peer.startOnLo(m_port));
    QVERIFY(peer.waitFor(QStringLiteral("EVENT ENTER "), 5000));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("slow")).isEmpty(), 5000);
    const QByteArray peerId = s_recorder.peerWithLabel(QStringLiteral("slow")).toUtf8();
    const QString ownId = peer.linesWith(QStringLiteral("EVENT ENTER ")).constFirst().section(QLatin1Char(' '), 2, 2);

    const uint64_t lostBefore = orv_channel_lost_count();
    int refused = 0;
    for (int i = 0; i < count; ++i) {
        zmsg_t *msg = s_message({QByteArray("burst"), QByteArray::number(i)});
        refused += orv_channel_whisper_zmsg(peerId.constData(), &msg) != 0;
        // The helper prints what it gets: read its pipe now and then, or it
        // blocks on it and falls silent when writing takes long (a loaded
        // machine).
        if (i % 256 == 0)
            QCoreApplication::processEvents();
    }
    QCOMPARE(refused, 0);

    // Wait while whispers keep coming: a lost one shows as a count that stops
    // short, without waiting for the whole deadline.
    const QString prefix = QStringLiteral("EVENT WHISPER %1 tst_orvbus - 2 %2 ").arg(ownId, s_hex("burst"));
    QElapsedTimer overall, idle;
    overall.start();
    idle.start();
    int arrived = 0;
    while (arrived < count && idle.elapsed() < 10000 && overall.elapsed() < 120000) {
        QTest::qWait(20);
        const int now = peer.countOf(prefix);
        if (now != arrived)
            idle.restart();
        arrived = now;
    }
    QVERIFY2(arrived == count, qPrintable(QStringLiteral("%1 of %2 arrived, %3 counted as lost")
                                              .arg(arrived)
                                              .arg(count)
                                              .arg(orv_channel_lost_count() - lostBefore)));
    const QStringList lines = peer.linesWith(prefix);
    for (int i = 0; i < count; ++i)
        QCOMPARE(lines.at(i).mid(prefix.size()), s_hex(QByteArray::number(i)));
}

void tst_OrvBus::whispersOfSeveralThreadsMeetAnsweringPeer()
{
    // Whispers written from threads of the program while the library's
    // thread waits go out from the writing thread; those of a stream, or
    // written while the library's thread is busy, are queued for it. Both
    // ways meet here: one thread writes one whisper at a time, each after the
    // answer to the one before (the library's thread idle), the other writes
    // bursts. The peer answers each, so answers come in while whispers are
    // being sent from both threads. Each thread's whispers must arrive once,
    // in its order, and every answer must come back.
    constexpr int paced = 300;
    constexpr int bursts = 30;
    constexpr int perBurst = 40;
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("echo"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("echo")).isEmpty(), 10000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("echo"));
    const QByteArray peerId = id.toUtf8();
    const QString ownId = ownIdAt(peer);
    QVERIFY(!ownId.isEmpty());
    QCOMPARE(peer.run(QStringLiteral("echo 1")), 0);
    const uint64_t lostBefore = orv_channel_lost_count();

    auto answered = [&](const QByteArray &tag) { return qint64(s_recorder.whispersTagged(id, tag)); };
    std::atomic<int> pacedRefused{0};
    std::atomic<bool> pacedStuck{false};
    std::thread pacer([&] {
        for (int i = 0; i < paced && !pacedStuck; ++i) {
            zmsg_t *msg = s_message({QByteArray("paced"), QByteArray::number(i)});
            pacedRefused += orv_channel_whisper_zmsg(peerId.constData(), &msg) != 0;
            // Its answer, bounded: a lost one is seen below, not waited for.
            QDeadlineTimer deadline(10000);
            while (answered("paced") <= i && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            pacedStuck = deadline.hasExpired();
        }
    });
    int burstRefused = 0;
    for (int b = 0; b < bursts; ++b) {
        for (int i = 0; i < perBurst; ++i) {
            zmsg_t *msg = s_message({QByteArray("burst"), QByteArray::number(b * perBurst + i)});
            burstRefused += orv_channel_whisper_zmsg(peerId.constData(), &msg) != 0;
        }
        QTest::qWait(5); // reads the helper's lines meanwhile
    }
    QVERIFY(waitWhileProgressing([&] { return answered("paced"); }, paced));
    pacer.join();
    QVERIFY(waitWhileProgressing([&] { return answered("burst"); }, bursts * perBurst));
    QCOMPARE(pacedRefused.load(), 0);
    QCOMPARE(burstRefused, 0);
    QCOMPARE(orv_channel_lost_count(), lostBefore);

    for (const QByteArray &tag : {QByteArray("paced"), QByteArray("burst")}) {
        const int count = tag == "paced" ? paced : bursts * perBurst;
        const QString prefix = QStringLiteral("EVENT WHISPER %1 tst_orvbus - 2 %2 ").arg(ownId, s_hex(tag));
        QTRY_COMPARE_WITH_TIMEOUT(peer.countOf(prefix), count, 10000);
        const QStringList lines = peer.linesWith(prefix);
        for (int i = 0; i < count; ++i)
            QCOMPARE(lines.at(i).mid(prefix.size()), s_hex(QByteArray::number(i)));
        QList<int> answers;
        for (const BusEvent &e : s_recorder.snapshot())
            if (e.type == QLatin1String("WHISPER") && e.peer == id && e.frames.size() == 2 && e.frames.at(0) == tag)
                answers.append(e.frames.at(1).toInt());
        QCOMPARE(answers.size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(answers.at(i), i);
    }
}

void tst_OrvBus::stalledPeerHoldsUpNoOther()
{
    // A peer that stops reading (stopped by a signal here) must neither hold up
    // the library nor swallow what was written to it without a word.
    const QByteArray logPath = (m_home.path() + QStringLiteral("/stalled.log")).toUtf8();
    orv_log_set_file(true, logPath.constData());
    QVERIFY(startHere());
    TestPeer stalled(QStringLiteral("stalled"));
    TestPeer other(QStringLiteral("other"));
    QVERIFY(stalled.startOnLo(m_port));
    QVERIFY(other.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("stalled")).isEmpty()
                                 && !s_recorder.peerWithLabel(QStringLiteral("other")).isEmpty(),
                             5000);
    const QByteArray stalledId = s_recorder.peerWithLabel(QStringLiteral("stalled")).toUtf8();
    const QByteArray otherId = s_recorder.peerWithLabel(QStringLiteral("other")).toUtf8();
    QVERIFY(other.waitFor(QStringLiteral("EVENT ENTER "), 5000));

    QCOMPARE(::kill(pid_t(stalled.pid()), SIGSTOP), 0);
    const auto resume = qScopeGuard([&] { ::kill(pid_t(stalled.pid()), SIGCONT); });
    // Far more than its socket queue and the loopback buffers hold.
    const QByteArray bulk(4096, 'b');
    const uint64_t lostBefore = orv_channel_lost_count();
    bool refused = false;
    for (int i = 0; i < 5000 && !refused; ++i) {
        zmsg_t *msg = s_message({bulk});
        refused = orv_channel_whisper_zmsg(stalledId.constData(), &msg) != 0;
    }
    // Refused only once it expired (writing may take that long on a loaded
    // machine), never because it lags behind.
    if (refused)
        QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), QString::fromUtf8(stalledId)), 1, 2000);

    zmsg_t *msg = s_message({QByteArray("still served")});
    QCOMPARE(orv_channel_whisper_zmsg(otherId.constData(), &msg), 0);
    // Well within the silence after which the stalled peer expires.
    const QString servedEnd = QStringLiteral(" 1 ") + s_hex("still served");
    auto served = [&] {
        const QStringList lines = other.linesWith(QStringLiteral("EVENT WHISPER "));
        return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) { return line.endsWith(servedEnd); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(served(), 10000);

    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), QString::fromUtf8(stalledId)), 1, 10000);
    QVERIFY(orv_channel_lost_count() > lostBefore);
    msg = s_message({QByteArray("too late")});
    QCOMPARE(orv_channel_whisper_zmsg(stalledId.constData(), &msg), -1);
    orv_log_set_file(false, nullptr);

    QFile log(QString::fromUtf8(logPath));
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(log.readAll());
    // Lost from the peer's backlog ("messages"), or at the send when its connection went first on a loaded
    // machine ("whispers or shouts"): either way the log tells how many.
    static const QRegularExpression lost(
        QStringLiteral(";WARNING;[^;]*;([0-9]+) (?:messages|whispers or shouts) to peer [^\\n]*")
        + QString::fromUtf8(stalledId) + QStringLiteral("[^\\n]* lost"));
    const QRegularExpressionMatch match = lost.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QVERIFY(match.captured(1).toInt() > 0);
}

void tst_OrvBus::shoutReachesOnlyMembers()
{
    QVERIFY(orv_channel_join("orv test chan") == 0); // before start: applies at start
    QVERIFY(startHere());
    TestPeer member(QStringLiteral("member"));
    TestPeer outsider(QStringLiteral("outsider"));
    QVERIFY(member.ready());
    QCOMPARE(member.run(QStringLiteral("join ") + s_hex("orv test chan")), 0);
    QVERIFY(member.startOnLo(m_port));
    QVERIFY(outsider.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("member")).isEmpty()
                                 && !s_recorder.peerWithLabel(QStringLiteral("outsider")).isEmpty(),
                             5000);
    const QString memberId = s_recorder.peerWithLabel(QStringLiteral("member"));
    QTRY_VERIFY_WITH_TIMEOUT(s_recorder.count(QStringLiteral("JOIN"), memberId) == 1, 5000);
    QVERIFY(outsider.waitFor(QStringLiteral("EVENT ENTER "), 5000));

    zmsg_t *msg = s_message({QByteArray("hello"), QByteArray()});
    QCOMPARE(orv_channel_shout_zmsg("orv test chan", &msg), 0);
    QVERIFY(member.waitFor(QStringLiteral("EVENT SHOUT "), 5000));
    QCOMPARE(member.linesWith(QStringLiteral("EVENT SHOUT ")).constFirst().section(QLatin1Char(' '), 4),
             QStringLiteral("orv test chan 2 %1 -").arg(s_hex("hello")));

    // The member's shout reaches this process, a member, and not the
    // outsider; anyone may shout to a channel, only members hear it.
    QCOMPARE(member.run(QStringLiteral("shout %1 %2").arg(s_hex("orv test chan"), s_hex("from member"))), 0);
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("SHOUT"), memberId), 1, 5000);
    // The outsider shouts to the members it knows: wait until it knows this one.
    QVERIFY(outsider.waitFor(QStringLiteral("EVENT JOIN ") + memberId, 10000));
    QCOMPARE(outsider.run(QStringLiteral("shout %1 %2").arg(s_hex("orv test chan"), s_hex("x"))), 0);
    QVERIFY(member.waitFor(QStringLiteral("EVENT SHOUT ") + s_recorder.peerWithLabel(QStringLiteral("outsider")), 5000));
    QTest::qWait(500);
    QCOMPARE(outsider.countOf(QStringLiteral("EVENT SHOUT ")), 0);
    QCOMPARE(member.countOf(QStringLiteral("EVENT SHOUT ")), 2);

    // After leaving, shouts no longer reach this process.
    QCOMPARE(orv_channel_leave("orv test chan"), 0);
    QVERIFY(member.waitFor(QStringLiteral("EVENT LEAVE "), 5000));
    QCOMPARE(member.run(QStringLiteral("shout %1 %2").arg(s_hex("orv test chan"), s_hex("again"))), 0);
    QTest::qWait(500);
    QCOMPARE(s_recorder.count(QStringLiteral("SHOUT"), memberId), 1);
}

void tst_OrvBus::electionOfOneMemberIsSilent()
{
    QCOMPARE(orv_election_join("solo"), 0);
    QVERIFY(startHere());
    TestPeer bystander(QStringLiteral("bystander")); // a peer, but not a member
    QVERIFY(bystander.startOnLo(m_port));
    QTest::qWait(3000);
    QMutexLocker lock(&s_recorder.mutex);
    QVERIFY(s_recorder.elections.isEmpty());
    lock.unlock();
    orv_stop();
    orv_channel_leave("\\o/ solo");
}

void tst_OrvBus::electionOfTwoMembers()
{
    const QByteArray election = "board";
    QCOMPARE(orv_election_join(election.constData()), 0);
    QVERIFY(startHere());
    QTest::qWait(50); // this process is the older member

    TestPeer other(QStringLiteral("other"));
    QVERIFY(other.ready());
    QCOMPARE(other.run(QStringLiteral("election ") + s_hex(election)), 0);
    QVERIFY(other.startOnLo(m_port));

    QTRY_VERIFY_WITH_TIMEOUT(other.has(QStringLiteral("AGENT_EVENT ")), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.electionCount(), 1, 5000);
    QTest::qWait(1500); // and nothing more comes
    QCOMPARE(s_recorder.electionCount(), 1);
    QCOMPARE(other.countOf(QStringLiteral("AGENT_EVENT ")), 1);
    QMutexLocker lock(&s_recorder.mutex);
    const int here = s_recorder.elections.constFirst().first;
    const int there = other.linesWith(QStringLiteral("AGENT_EVENT ")).constFirst().section(QLatin1Char(' '), 1, 1).toInt();
    QCOMPARE(s_recorder.elections.constFirst().second, QString::fromUtf8(election));
    QCOMPARE(QSet<int>({here, there}), QSet<int>({ORV_AGENT_WON_ELECTION, ORV_AGENT_LOST_ELECTION}));
    QCOMPARE(here, int(ORV_AGENT_WON_ELECTION)); // the older member leads
    lock.unlock();

    // Joining the election is membership of its channel.
    zmsg_t *msg = s_message({QByteArray("FORCE_LEADER"), QByteArray("abc")});
    QCOMPARE(orv_channel_shout_zmsg("\\o/ board", &msg), 0);
    QVERIFY(other.waitFor(QStringLiteral("EVENT SHOUT "), 5000));
    QVERIFY(other.linesWith(QStringLiteral("EVENT SHOUT ")).constFirst().contains(QStringLiteral("\\o/ board 2 ")));

    // The leader leaves: the remaining member takes over.
    orv_stop();
    QVERIFY(other.waitFor(QStringLiteral("AGENT_EVENT %1").arg(int(ORV_AGENT_WON_ELECTION)), 5000));
    orv_channel_leave("\\o/ board");
}

void tst_OrvBus::timers()
{
    QElapsedTimer clock;
    clock.start();
    const int once = orv_timer_start(2000, 1, s_onTimer, nullptr);
    QVERIFY(once > 0);
    const int stopped = orv_timer_start(300, 1, s_onTimer, nullptr);
    orv_timer_stop(stopped);
    const int thrice = orv_timer_start(200, 3, s_onTimer, nullptr);
    QVERIFY(thrice > 0 && thrice != once);
    QCOMPARE(orv_timer_start(100, 1, nullptr, nullptr), -1);

    QTRY_VERIFY_WITH_TIMEOUT(s_recorder.timerCount(once) > 0, 4000);
    QVERIFY(clock.elapsed() >= 1900);
    QTest::qWait(1000);
    QMutexLocker lock(&s_recorder.mutex);
    QCOMPARE(s_recorder.timerFires.count(once), 1);
    QCOMPARE(s_recorder.timerFires.count(thrice), 3);
    QCOMPARE(s_recorder.timerFires.count(stopped), 0);
    lock.unlock();

    // Stopping from another thread while it keeps firing: once stop returns,
    // it is silent.
    const int fast = orv_timer_start(1, 0, s_onTimer, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(s_recorder.timerCount(fast) > 5, 2000);
    orv_timer_stop(fast);
    const qsizetype after = s_recorder.timerCount(fast);
    QTest::qWait(100);
    QCOMPARE(s_recorder.timerCount(fast), after);
}

void tst_OrvBus::securityAdmitsKnownCertificatesOnly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Three parties: this process, a peer it knows, a peer it does not know.
    const QString root = dir.path();
    for (const char *folder : {"here", "friend", "stranger", "herePublic", "friendPublic", "strangerPublic"})
        QVERIFY(QDir(root).mkpath(QString::fromLatin1(folder)));
    auto makeCert = [&](const QString &name) {
        zcert_t *cert = zcert_new();
        zcert_save(cert, QStringLiteral("%1/%2/cert").arg(root, name).toUtf8().constData());
        return cert;
    };
    zcert_t *here = makeCert(QStringLiteral("here"));
    zcert_t *friendCert = makeCert(QStringLiteral("friend"));
    zcert_t *stranger = makeCert(QStringLiteral("stranger"));
    auto admit = [&](zcert_t *cert, const QString &folder, const QString &name) {
        zcert_save_public(cert, QStringLiteral("%1/%2/%3.cert").arg(root, folder, name).toUtf8().constData());
    };
    admit(friendCert, QStringLiteral("herePublic"), QStringLiteral("friend"));
    admit(here, QStringLiteral("friendPublic"), QStringLiteral("here"));
    admit(here, QStringLiteral("strangerPublic"), QStringLiteral("here")); // the stranger trusts us
    zcert_destroy(&here);
    zcert_destroy(&friendCert);
    zcert_destroy(&stranger);

    QCOMPARE(orv_enable_security((root + QStringLiteral("/here/cert_secret")).toUtf8().constData(),
                                 (root + QStringLiteral("/herePublic")).toUtf8().constData()),
             0);
    QVERIFY(startHere());
    QCOMPARE(orv_enable_security((root + QStringLiteral("/here/cert_secret")).toUtf8().constData(),
                                 (root + QStringLiteral("/herePublic")).toUtf8().constData()),
             -1); // not while running

    TestPeer friendPeer(QStringLiteral("friend"));
    TestPeer strangerPeer(QStringLiteral("stranger"));
    QVERIFY(friendPeer.ready() && strangerPeer.ready());
    // The certificate file may be named with or without its "_secret" suffix.
    QCOMPARE(friendPeer.run(QStringLiteral("security %1/friend/cert %1/friendPublic").arg(root)), 0);
    QCOMPARE(strangerPeer.run(QStringLiteral("security %1/stranger/cert_secret %1/strangerPublic").arg(root)), 0);
    QVERIFY(friendPeer.startOnLo(m_port));
    QVERIFY(strangerPeer.startOnLo(m_port));

    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("friend")).isEmpty(), 5000);
    QVERIFY(friendPeer.waitFor(QStringLiteral("EVENT ENTER "), 5000));
    // The friend and this process talk.
    const QString friendId = s_recorder.peerWithLabel(QStringLiteral("friend"));
    zmsg_t *msg = s_message({QByteArray("secret")});
    QCOMPARE(orv_channel_whisper_zmsg(friendId.toUtf8().constData(), &msg), 0);
    QVERIFY(friendPeer.waitFor(QStringLiteral("EVENT WHISPER "), 5000));

    QTest::qWait(2500); // several beacons later
    QVERIFY(s_recorder.peerWithLabel(QStringLiteral("stranger")).isEmpty());
    QCOMPARE(strangerPeer.countOf(QStringLiteral("EVENT ENTER ")), 0);
    // The friend does not know the stranger either, nor the stranger the friend.
    QCOMPARE(friendPeer.countOf(QStringLiteral("EVENT ENTER ")), 1);
}

void tst_OrvBus::enableSecurityFailures_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("folder");
    QTest::newRow("missing certificate") << QStringLiteral("nothere") << QStringLiteral("public");
    QTest::newRow("missing folder") << QStringLiteral("cert_secret") << QStringLiteral("nothere");
    QTest::newRow("public certificate only") << QStringLiteral("public/cert.cert") << QStringLiteral("public");
    QTest::newRow("folder as certificate") << QStringLiteral("public") << QStringLiteral("public");
    QTest::newRow("null certificate") << QString() << QStringLiteral("public");
    QTest::newRow("null folder") << QStringLiteral("cert_secret") << QString();
}

void tst_OrvBus::enableSecurityFailures()
{
    QFETCH(QString, certificate);
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("public")));
    zcert_t *cert = zcert_new();
    zcert_save(cert, (dir.path() + QStringLiteral("/cert")).toUtf8().constData());
    zcert_save_public(cert, (dir.path() + QStringLiteral("/public/cert.cert")).toUtf8().constData());
    zcert_destroy(&cert);
    const QByteArray certPath = (dir.path() + QLatin1Char('/') + certificate).toUtf8();
    const QByteArray folderPath = (dir.path() + QLatin1Char('/') + folder).toUtf8();
    QCOMPARE(orv_enable_security(certificate.isNull() ? nullptr : certPath.constData(),
                                 folder.isNull() ? nullptr : folderPath.constData()),
             -1);
    // Security stayed off: a plain peer is still met.
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("plain"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("plain")).isEmpty(), 5000);
}

void tst_OrvBus::logLineReachesStreamSubscriber()
{
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("logger"));
    QVERIFY(peer.ready());
    QCOMPARE(peer.run(QStringLiteral("log_stream 1")), 0);
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("logger")).isEmpty(), 5000);
    QString port;
    for (const BusEvent &event : s_recorder.snapshot())
        if (event.type == QLatin1String("ENTER") && event.headers.value(QStringLiteral("label")) == QLatin1String("logger"))
            port = event.headers.value(QStringLiteral("logger"));
    QVERIFY(port.toInt() > 0);

    zsock_t *subscriber = zsock_new_sub(QStringLiteral("tcp://127.0.0.1:%1").arg(port).toUtf8().constData(), "");
    QVERIFY(subscriber);
    zsock_set_rcvtimeo(subscriber, 200);
    QString received;
    QElapsedTimer timer;
    timer.start();
    // A subscriber misses what is published before its subscription arrives:
    // ask again until the line comes. The stream also carries the peer's own
    // lines (peers entering, at the debug level): only ours is checked.
    while (received.isEmpty() && timer.elapsed() < 5000) {
        QCOMPARE(peer.run(QStringLiteral("log 3 something; to see")), 0);
        while (received.isEmpty() && timer.elapsed() < 5000) {
            char *line = zstr_recv(subscriber);
            if (!line)
                break;
            const QString text = QString::fromUtf8(line);
            zstr_free(&line);
            if (text.contains(QLatin1String("something")))
                received = text;
        }
    }
    zsock_destroy(&subscriber);
    // The fields a log window splits on ";": publisher, level, then the text.
    QCOMPARE(received, QStringLiteral("orvbus_testpeer;WARNING;testpeer;something; to see\n"));
}

void tst_OrvBus::logFileLines_data()
{
    QTest::addColumn<QByteArray>("path");     // as given to the library, nullptr for ""
    QTest::addColumn<QString>("expectedFile"); // relative to $HOME
    QTest::newRow("path under home") << QByteArray("~/logs here/a.log") << QStringLiteral("logs here/a.log");
    QTest::newRow("default path") << QByteArray() << QStringLiteral("Documents/Orvalink/logs/tst_orvbus.log");
}

void tst_OrvBus::logFileLines()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, expectedFile);
    const QString home = m_home.path();
    const QString file = home + QLatin1Char('/') + expectedFile;
    QFile::remove(file);

    orv_log_set_file(true, path.isNull() ? nullptr : path.constData());
    // Lines written without the log's lock (crash handlers): before the file is
    // opened by a locked write, and after.
    orv_log_unlocked(ORV_LOG_FATAL, "signalHandler", "before;the file");
    orv_log(ORV_LOG_INFO, "model_write", "set output %s to %s %d", "speed", "int", 42);
    orv_log(ORV_LOG_DEBUG, "other", "multi;field;%s", "text");
    orv_log_unlocked(ORV_LOG_WARN, "signalHandler", "after");
    orv_log_set_file(false, nullptr);

    QFile log(file);
    QVERIFY2(log.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(file));
    QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    const QString unlockedBefore = lines.takeFirst();
    const QString unlockedAfter = lines.takeLast();
    // The patterns the log conversions of the program read these files with.
    static const QRegularExpression start(
        QStringLiteral("^[^;]*;([0-9]{2})\\/([0-9]{2})\\/([0-9]{4});([0-9]{2}):([0-9]{2}):([0-9]{2})\\.([0-9]{6});"));
    static const QRegularExpression setOutput(QStringLiteral(
        "^([^;]*);(([0-9]{2})\\/([0-9]{2})\\/([0-9]{4});([0-9]{2}):([0-9]{2}):([0-9]{2}).([0-9]{6}));[A-Z]+;"
        "model_write(?:_iop)?;set output (.*) to (\\S*) (.*)$"));
    QVERIFY(start.match(lines.at(0)).hasMatch());
    const QRegularExpressionMatch match = setOutput.match(lines.at(0));
    QVERIFY2(match.hasMatch(), qPrintable(lines.at(0)));
    QCOMPARE(match.captured(1), QStringLiteral("tst_orvbus"));
    QCOMPARE(match.captured(5), QString::number(QDate::currentDate().year()));
    QCOMPARE(match.captured(10), QStringLiteral("speed"));
    QCOMPARE(match.captured(11), QStringLiteral("int"));
    QCOMPARE(match.captured(12), QStringLiteral("42"));
    QVERIFY2(lines.at(1).endsWith(QStringLiteral(";DEBUG;other;multi;field;text")), qPrintable(lines.at(1)));

    // Same agent and local time as the locked lines (the time through arithmetic alone).
    const auto timeOf = [](const QString &line) {
        const QString stamp = line.section(QLatin1Char(';'), 1, 2);
        return QDateTime::fromString(stamp.left(stamp.size() - 3), QStringLiteral("dd/MM/yyyy;HH:mm:ss.zzz"));
    };
    QVERIFY2(start.match(unlockedBefore).hasMatch(), qPrintable(unlockedBefore));
    QVERIFY2(start.match(unlockedAfter).hasMatch(), qPrintable(unlockedAfter));
    QCOMPARE(unlockedBefore.section(QLatin1Char(';'), 0, 0), QStringLiteral("tst_orvbus"));
    QVERIFY2(unlockedBefore.endsWith(QStringLiteral(";FATAL;signalHandler;before;the file")), qPrintable(unlockedBefore));
    QVERIFY2(unlockedAfter.endsWith(QStringLiteral(";WARNING;signalHandler;after")), qPrintable(unlockedAfter));
    const QDateTime lockedTime = timeOf(lines.at(0));
    QVERIFY(lockedTime.isValid());
    for (const QString &line : {unlockedBefore, unlockedAfter}) {
        const QDateTime unlockedTime = timeOf(line);
        QVERIFY2(unlockedTime.isValid(), qPrintable(line));
        QVERIFY2(qAbs(unlockedTime.msecsTo(lockedTime)) < 10000, qPrintable(line + QLatin1Char('|') + lines.at(0)));
    }
}

void tst_OrvBus::logLinesEscapeControlCharacters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("written");
    QTest::newRow("line feed forging a set output line")
        << QByteArray("has no input named 'x\ntst;01/01/2026;00:00:00.000000;DEBUG;model_write;set output a to int 1'")
        << QStringLiteral("has no input named 'x\\ntst;01/01/2026;00:00:00.000000;DEBUG;model_write;set output a to int 1'");
    QTest::newRow("carriage return") << QByteArray("a\rb") << QStringLiteral("a\\rb");
    QTest::newRow("other control bytes") << QByteArray("a\x01\x1b[2Jb\x7f") << QStringLiteral("a\\x01\\x1b[2Jb\\x7f");
    QTest::newRow("tab and UTF-8 kept") << QByteArray("a\tb \xc3\xa9") << QStringLiteral("a\tb \u00e9");
}

void tst_OrvBus::logLinesEscapeControlCharacters()
{
    // Names and values from peers end up in log lines: none may start a line
    // of its own in a file that the log conversions read line by line.
    QFETCH(QByteArray, text);
    QFETCH(QString, written);
    const QString file = m_home.path() + QStringLiteral("/escaped.log");
    QFile::remove(file);
    orv_log_set_file(true, file.toUtf8().constData());
    orv_log(ORV_LOG_WARN, "writeInput", "%s", text.constData());
    // Written without the log's lock (crash handlers): escaped alike.
    orv_log_unlocked(ORV_LOG_WARN, "writeInput", text.constData());
    orv_log_set_file(false, nullptr);

    QFile log(file);
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    for (const QString &line : lines)
        QVERIFY2(line.endsWith(QStringLiteral(";WARNING;writeInput;") + written), qPrintable(line));
}

void tst_OrvBus::monitorOfStableDevice()
{
    // Observers stay registered for the life of the process.
    static struct Seen
    {
        QMutex mutex;
        int count = 0;
    } seen;
    orv_observe_monitor(
        [](orv_monitor_event_t, const char *, const char *, void *data) {
            auto *s = static_cast<Seen *>(data);
            QMutexLocker lock(&s->mutex);
            ++s->count;
        },
        &seen);
    orv_monitor_set_start_stop(false);
    QVERIFY(!orv_monitor_is_running());
    orv_monitor_start_with_network(50, "lo", m_port);
    QVERIFY(orv_monitor_is_running());
    orv_monitor_start_with_network(50, "lo", m_port); // already running: no second monitor
    QTest::qWait(300);
    orv_monitor_stop();
    QVERIFY(!orv_monitor_is_running());
    // The loopback device neither went nor changed.
    QMutexLocker lock(&seen.mutex);
    QCOMPARE(seen.count, 0);
}

void tst_OrvBus::discoveryThroughBroker()
{
    const QString broker = QStringLiteral("tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort());
    TestPeer server(QStringLiteral("broker"));
    QVERIFY(server.ready());
    QCOMPARE(server.run(QStringLiteral("header label broker")), 0);
    QCOMPARE(server.run(QStringLiteral("broker_serve ") + broker), 0);
    QCOMPARE(server.run(QStringLiteral("start_brokers tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort())), 0);

    QCOMPARE(orv_broker_add("not-an-endpoint"), -1);
    QCOMPARE(orv_broker_add(broker.toUtf8().constData()), 0);
    QCOMPARE(orv_start_with_brokers(QStringLiteral("tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort()).toUtf8().constData()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("broker")).isEmpty(), 5000);
    QVERIFY(server.waitFor(QStringLiteral("EVENT ENTER "), 5000));
    const QString serverId = s_recorder.peerWithLabel(QStringLiteral("broker"));

    // No beacons here: only the heartbeats keep the peers alive past the expiry.
    QTest::qWait(6500);
    QCOMPARE(s_recorder.count(QStringLiteral("EXIT"), serverId), 0);
    QCOMPARE(server.countOf(QStringLiteral("EVENT EXIT ")), 0);
    QCOMPARE(server.run(QStringLiteral("stop")), 0);
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), serverId), 1, 5000);
}

void tst_OrvBus::discoveryThroughSecureBroker()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QVERIFY(QDir(root).mkpath(QStringLiteral("public")));
    // One folder of admitted keys for both sides keeps the set-up short.
    for (const char *name : {"here", "server"}) {
        zcert_t *cert = zcert_new();
        zcert_save(cert, QStringLiteral("%1/%2").arg(root, QLatin1String(name)).toUtf8().constData());
        zcert_save_public(cert, QStringLiteral("%1/public/%2.cert").arg(root, QLatin1String(name)).toUtf8().constData());
        zcert_destroy(&cert);
    }
    const QString broker = QStringLiteral("tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort());
    TestPeer server(QStringLiteral("sbroker"));
    QVERIFY(server.ready());
    QCOMPARE(server.run(QStringLiteral("security %1/server_secret %1/public").arg(root)), 0);
    QCOMPARE(server.run(QStringLiteral("header label sbroker")), 0);
    QCOMPARE(server.run(QStringLiteral("broker_serve ") + broker), 0);
    QCOMPARE(server.run(QStringLiteral("start_brokers tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort())), 0);

    QCOMPARE(orv_enable_security((root + QStringLiteral("/here_secret")).toUtf8().constData(),
                                 (root + QStringLiteral("/public")).toUtf8().constData()),
             0);
    QCOMPARE(orv_broker_add_secure(broker.toUtf8().constData(), (root + QStringLiteral("/nothere")).toUtf8().constData()), -1);
    QCOMPARE(orv_broker_add_secure(broker.toUtf8().constData(), (root + QStringLiteral("/public/server.cert")).toUtf8().constData()), 0);
    QCOMPARE(orv_start_with_brokers(QStringLiteral("tcp://127.0.0.1:%1").arg(orvtest::freeTcpPort()).toUtf8().constData()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("sbroker")).isEmpty(), 5000);
    QVERIFY(server.waitFor(QStringLiteral("EVENT ENTER "), 5000));
}

void tst_OrvBus::forcedStopByPeer()
{
    zsock_t *pipe = orv_pipe_to_orvalink();
    QVERIFY(pipe);
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("boss"));
    QVERIFY(peer.startOnLo(m_port));
    QVERIFY(peer.waitFor(QStringLiteral("EVENT ENTER "), 5000));
    const QString ownId = peer.linesWith(QStringLiteral("EVENT ENTER ")).constFirst().section(QLatin1Char(' '), 2, 2);
    QCOMPARE(peer.run(QStringLiteral("whisper %1 %2").arg(ownId, s_hex("STOP_PEER"))), 0);

    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.forcedStopCount(), 1, 5000);
    QVERIFY(!s_recorder.startedInForcedStop);
    QVERIFY(!orv_is_started());
    zsock_set_rcvtimeo(pipe, 2000);
    char *text = zstr_recv(pipe);
    QCOMPARE(QByteArray(text), QByteArray("LOOP_STOPPED"));
    zstr_free(&text);
    orv_unbind_pipe();
    // The whisper was a command, not a message for the observers.
    QCOMPARE(s_recorder.whispersWith(s_recorder.peerWithLabel(QStringLiteral("boss")), {QByteArray("STOP_PEER")}), 0);
}

QString tst_OrvBus::ownIdAt(TestPeer &peer)
{
    if (!peer.waitFor(QStringLiteral("EVENT ENTER "), 10000))
        return QString();
    return peer.linesWith(QStringLiteral("EVENT ENTER ")).constFirst().section(QLatin1Char(' '), 2, 2);
}

// Whispers go both ways again. A whisper may be refused (-1) while the
// handshake restarts, or be counted as lost by its sender (it went out on a
// connection that had just closed): then it is sent again. One accepted
// that neither arrives nor is counted as lost fails the test.
void tst_OrvBus::whispersFlowBothWays(TestPeer &peer, const QString &peerId, const QByteArray &tag)
{
    const QString ownId = ownIdAt(peer);
    QVERIFY(!ownId.isEmpty());
    const QByteArray toPeer = "to peer " + tag;
    const QByteArray toUs = "to us " + tag;
    const QString toPeerEnd = QStringLiteral(" 1 ") + s_hex(toPeer);
    auto peerGot = [&] {
        const QStringList lines = peer.linesWith(QStringLiteral("EVENT WHISPER "));
        return int(std::count_if(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.endsWith(toPeerEnd); }));
    };
    auto weGot = [&] { return s_recorder.whispersWith(peerId, {toUs}); };
    QDeadlineTimer deadline(20000);
    bool ours = false;
    bool theirs = false;
    while (!deadline.hasExpired() && !(ours && theirs)) {
        if (!ours) {
            const uint64_t lostBefore = orv_channel_lost_count();
            zmsg_t *msg = s_message({toPeer});
            if (orv_channel_whisper_zmsg(peerId.toUtf8().constData(), &msg) == 0) {
                QTRY_VERIFY_WITH_TIMEOUT(peerGot() > 0 || orv_channel_lost_count() > lostBefore, 10000);
                ours = peerGot() > 0;
            }
        }
        if (!theirs) {
            const int lostBefore = peer.run(QStringLiteral("lost"));
            if (peer.run(QStringLiteral("whisper %1 %2").arg(ownId, s_hex(toUs))) == 0) {
                QTRY_VERIFY_WITH_TIMEOUT(weGot() > 0 || peer.run(QStringLiteral("lost")) > lostBefore, 10000);
                theirs = weGot() > 0;
            }
        }
        if (!(ours && theirs))
            QTest::qWait(100);
    }
    QVERIFY2(ours, "our whisper never reached the peer");
    QVERIFY2(theirs, "the peer's whisper never reached us");
    // Once each: nothing came twice.
    QCOMPARE(peerGot(), 1);
    QCOMPARE(weGot(), 1);
}

bool tst_OrvBus::waitWhileProgressing(const std::function<qint64()> &current, qint64 goal, int idleMs)
{
    QElapsedTimer idle;
    idle.start();
    qint64 last = current();
    while (last != goal && idle.elapsed() < idleMs) {
        QTest::qWait(20);
        const qint64 now = current();
        if (now != last)
            idle.restart();
        last = now;
    }
    return last == goal;
}

void tst_OrvBus::numberedSequenceAcrossStall()
{
    // Both sides whisper numbers across an 8 s stop of the peer. Each number
    // accepted (0) arrives once and in order, or is counted as lost by its
    // sender; each refused (-1) was reported at once.
    constexpr int count = 2500;
    constexpr int intervalMs = 5;
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("numbered"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("numbered")).isEmpty(), 10000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("numbered"));
    const QByteArray peerId = id.toUtf8();
    const QString ownId = ownIdAt(peer);
    QVERIFY(!ownId.isEmpty());
    const int peerLostBefore = peer.run(QStringLiteral("lost"));
    QVERIFY(peerLostBefore >= 0);
    const uint64_t lostBefore = orv_channel_lost_count();

    QCOMPARE(peer.run(QStringLiteral("sequence %1 %2 %3").arg(ownId).arg(count).arg(intervalMs)), 0);
    QList<int> accepted;
    int refused = 0;
    QElapsedTimer clock;
    clock.start();
    bool stopped = false;
    bool resumed = false;
    auto resume = qScopeGuard([&] { ::kill(pid_t(peer.pid()), SIGCONT); });
    for (int i = 0; i < count; ++i) {
        if (!stopped && clock.elapsed() >= 1000) {
            QCOMPARE(::kill(pid_t(peer.pid()), SIGSTOP), 0);
            stopped = true;
        } else if (stopped && !resumed && clock.elapsed() >= 9000) {
            QCOMPARE(::kill(pid_t(peer.pid()), SIGCONT), 0);
            resumed = true;
        }
        zmsg_t *msg = s_message({QByteArray("seq"), QByteArray::number(i)});
        if (orv_channel_whisper_zmsg(peerId.constData(), &msg) == 0)
            accepted.append(i);
        else
            ++refused;
        QTest::qWait(intervalMs);
    }
    while (!resumed) {
        if (clock.elapsed() >= 9000) {
            QCOMPARE(::kill(pid_t(peer.pid()), SIGCONT), 0);
            resumed = true;
        }
        QTest::qWait(20);
    }
    resume.dismiss();
    QVERIFY(peer.waitFor(QStringLiteral("SEQ_DONE "), 60000));
    const QStringList done = peer.linesWith(QStringLiteral("SEQ_DONE ")).constFirst().split(QLatin1Char(' '));
    const int peerAccepted = done.at(1).toInt();
    QCOMPARE(peerAccepted + done.at(2).toInt(), count);

    // Ours at the peer: what came is in order, and with what we count as
    // lost makes up every number we accepted.
    const QString prefix = QStringLiteral("EVENT WHISPER %1 tst_orvbus - 2 %2 ").arg(ownId, s_hex("seq"));
    auto arrivedAtPeer = [&] {
        QList<int> numbers;
        for (const QString &line : peer.linesWith(prefix))
            numbers.append(QByteArray::fromHex(line.mid(prefix.size()).toLatin1()).toInt());
        return numbers;
    };
    auto ourTotal = [&] { return qint64(arrivedAtPeer().size()) + qint64(orv_channel_lost_count() - lostBefore); };
    QVERIFY2(waitWhileProgressing(ourTotal, accepted.size()),
             qPrintable(QStringLiteral("accepted %1, arrived %2, lost %3")
                            .arg(accepted.size())
                            .arg(arrivedAtPeer().size())
                            .arg(orv_channel_lost_count() - lostBefore)));
    const QList<int> arrived = arrivedAtPeer();
    for (qsizetype i = 1; i < arrived.size(); ++i)
        QVERIFY2(arrived.at(i - 1) < arrived.at(i), "our numbers arrived out of order or twice");
    for (int number : arrived)
        QVERIFY(std::binary_search(accepted.cbegin(), accepted.cend(), number));

    // Theirs here, likewise.
    auto theirTotal = [&] {
        return qint64(s_recorder.sequenceFrom(id).size()) + qint64(peer.run(QStringLiteral("lost")) - peerLostBefore);
    };
    QVERIFY2(waitWhileProgressing(theirTotal, peerAccepted),
             qPrintable(QStringLiteral("peer accepted %1, arrived %2, lost %3")
                            .arg(peerAccepted)
                            .arg(s_recorder.sequenceFrom(id).size())
                            .arg(peer.run(QStringLiteral("lost")) - peerLostBefore)));
    const QList<int> theirs = s_recorder.sequenceFrom(id);
    for (qsizetype i = 1; i < theirs.size(); ++i)
        QVERIFY2(theirs.at(i - 1) < theirs.at(i), "the peer's numbers arrived out of order or twice");
    qInfo("ours: %lld accepted, %d refused, %lld arrived; theirs: %d accepted, %lld arrived", qlonglong(accepted.size()),
          refused, qlonglong(arrived.size()), peerAccepted, qlonglong(theirs.size()));
}

void tst_OrvBus::peerBusyWithABatchIsStillHeard()
{
    // The peer reads a burst of whispers a few hundred at a time, and each
    // takes it 20 ms (a slow callback, a loaded machine): one pass of its
    // loop lasts longer than a silent peer is given. It is heard from
    // meanwhile, not dropped as silent with what still waits for it.
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("busy"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("busy")).isEmpty(), 10000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("busy"));
    const QByteArray peerId = id.toUtf8();
    const QString ownId = ownIdAt(peer);
    QVERIFY(!ownId.isEmpty());
    QCOMPARE(peer.run(QStringLiteral("slow 20")), 0);
    const uint64_t lostBefore = orv_channel_lost_count();

    constexpr int count = 400;
    for (int i = 0; i < count; ++i) {
        zmsg_t *msg = s_message({QByteArray("busy"), QByteArray::number(i)});
        QCOMPARE(orv_channel_whisper_zmsg(peerId.constData(), &msg), 0);
    }
    const QString prefix = QStringLiteral("EVENT WHISPER %1 tst_orvbus - 2 %2 ").arg(ownId, s_hex("busy"));
    auto arrived = [&] {
        QList<int> numbers;
        for (const QString &line : peer.linesWith(prefix))
            numbers.append(QByteArray::fromHex(line.mid(prefix.size()).toLatin1()).toInt());
        return numbers;
    };
    QTRY_COMPARE_WITH_TIMEOUT(arrived().size(), count, 60000);
    QCOMPARE(s_recorder.count(QStringLiteral("EXIT"), id), 0);
    QCOMPARE(orv_channel_lost_count(), lostBefore);
    const QList<int> numbers = arrived();
    for (int i = 0; i < count; ++i)
        QCOMPARE(numbers.at(i), i);
}

void tst_OrvBus::slowReaderThatAnswersKeepsWhatWaitsForIt()
{
    // Far more whispers than the sockets hold: the rest waits here. The peer
    // takes 20 ms for each and answers each. What waits here moves only once
    // it has read half of what its own queue holds, ten seconds, longer than
    // a peer that stopped reading is given; as it answers, it still reads,
    // and nothing may be dropped.
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("slow"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("slow")).isEmpty(), 10000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("slow"));
    const QByteArray peerId = id.toUtf8();
    const QString ownId = ownIdAt(peer);
    QVERIFY(!ownId.isEmpty());
    QCOMPARE(peer.run(QStringLiteral("slow 20")), 0);
    QCOMPARE(peer.run(QStringLiteral("echo 1")), 0);
    const uint64_t lostBefore = orv_channel_lost_count();

    constexpr int count = 3000;
    const QByteArray padding(1024, 'p');
    for (int i = 0; i < count; ++i) {
        zmsg_t *msg = s_message({QByteArray("slow"), QByteArray::number(i), padding});
        QCOMPARE(orv_channel_whisper_zmsg(peerId.constData(), &msg), 0);
    }
    // Past the time after which one that stopped reading loses what waits
    // for it; then the peer speeds up to finish.
    QTest::qWait(8000);
    QCOMPARE(orv_channel_lost_count(), lostBefore);
    QCOMPARE(peer.run(QStringLiteral("slow 0"), 30000), 0);

    const QString prefix = QStringLiteral("EVENT WHISPER %1 tst_orvbus - 3 %2 ").arg(ownId, s_hex("slow"));
    auto arrived = [&] {
        QList<int> numbers;
        for (const QString &line : peer.linesWith(prefix))
            numbers.append(QByteArray::fromHex(line.mid(prefix.size()).section(QLatin1Char(' '), 0, 0).toLatin1()).toInt());
        return numbers;
    };
    QTRY_COMPARE_WITH_TIMEOUT(arrived().size(), count, 60000);
    QCOMPARE(orv_channel_lost_count(), lostBefore);
    QCOMPARE(s_recorder.count(QStringLiteral("EXIT"), id), 0);
    const QList<int> numbers = arrived();
    for (int i = 0; i < count; ++i)
        QCOMPARE(numbers.at(i), i);
}

void tst_OrvBus::peerComesBackAfterStall_data()
{
    QTest::addColumn<bool>("slowCallback");
    // The peer with the smaller id makes the one connection between two
    // peers: the sleeper's own connection to us is what is left when it runs
    // again, and nothing else tells us it is back but its beacons.
    QTest::addColumn<bool>("sleeperConnected");
    QTest::newRow("stopped by a signal for 8 s") << false << false;
    QTest::newRow("stopped for 8 s, its connection") << false << true;
    QTest::newRow("a callback that runs for 7 s") << true << false;
}

void tst_OrvBus::peerComesBackAfterStall()
{
    // Past our expiry we drop the peer while it still counts us as entered:
    // when it runs again, both sides must meet again, not talk past each other.
    QFETCH(bool, slowCallback);
    QFETCH(bool, sleeperConnected);
    std::unique_ptr<TestPeer> sleeper;
    QString id;
    QString ownId;
    // Ids are random: started again (ourselves and the sleeper) until the
    // sleeper's is the smaller one, at most a few times.
    for (int attempt = 0; attempt < 10; ++attempt) {
        QVERIFY(startHere());
        sleeper = std::make_unique<TestPeer>(QStringLiteral("sleeper"));
        QVERIFY(sleeper->startOnLo(m_port));
        QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("sleeper")).isEmpty(), 10000);
        id = s_recorder.peerWithLabel(QStringLiteral("sleeper"));
        ownId = ownIdAt(*sleeper);
        QVERIFY(!ownId.isEmpty());
        if (!sleeperConnected || id < ownId)
            break;
        sleeper.reset();
        orv_stop();
        s_recorder.clear();
    }
    if (sleeperConnected && !(id < ownId))
        qInfo("the sleeper's id stayed the larger one: we made the connection");
    TestPeer &peer = *sleeper;

    QElapsedTimer stalled;
    stalled.start();
    if (slowCallback) {
        QCOMPARE(peer.run(QStringLiteral("stall 7000")), 0);
        QVERIFY(peer.waitFor(QStringLiteral("STALL_BEGIN"), 5000));
    } else {
        QCOMPARE(::kill(pid_t(peer.pid()), SIGSTOP), 0);
    }
    auto resume = qScopeGuard([&] { ::kill(pid_t(peer.pid()), SIGCONT); });
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), id), 1, 15000);
    QElapsedTimer resumed;
    if (!slowCallback) {
        QTest::qWait(int(std::max<qint64>(0, 8000 - stalled.elapsed()))); // the rest of the 8 s stop
        resume.dismiss();
        resumed.start();
        QCOMPARE(::kill(pid_t(peer.pid()), SIGCONT), 0);
    } else {
        QVERIFY(peer.waitFor(QStringLiteral("STALL_END"), 10000));
    }

    // Seen again within the expiry time, under the same id.
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("ENTER"), id), 2, 6000);
    if (!slowCallback) {
        // At its first beacon, rather than once a HELLO it will not send is
        // given up on (2500 ms): a resumed peer is not left out longer than
        // a beacon or two.
        QVERIFY2(resumed.elapsed() < 2500,
                 qPrintable(QStringLiteral("seen again %1 ms after it ran again").arg(resumed.elapsed())));
    }
    whispersFlowBothWays(peer, id, slowCallback ? "after a slow callback" : "after a stop");
    // The peer saw us leave and come back too, rather than whispering into
    // the void meanwhile.
    QTRY_COMPARE_WITH_TIMEOUT(peer.countOf(QStringLiteral("EVENT ENTER ") + ownId), 2, 5000);
}

void tst_OrvBus::forgedLeavingBeaconOfLivePeer_data()
{
    QTest::addColumn<bool>("reallyLeaves");
    QTest::newRow("forged goodbye of a live peer is ignored") << false;
    QTest::newRow("a peer that stops still exits at once") << true;
}

void tst_OrvBus::forgedLeavingBeaconOfLivePeer()
{
    QFETCH(bool, reallyLeaves);
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("victim"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("victim")).isEmpty(), 10000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("victim"));
    QVERIFY(!ownIdAt(peer).isEmpty());

    if (reallyLeaves) {
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(peer.run(QStringLiteral("stop")), 0);
        QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), id), 1, 5000);
        QVERIFY2(timer.elapsed() < 4000, "EXIT should follow a stop without waiting for the expiry");
        return;
    }
    // Anyone may broadcast "this peer leaves" without security: while its
    // connection with us is open, the peer has not left.
    orv::NetDevice lo;
    QVERIFY(orv::NetDevices::find("lo", &lo));
    orv::Beacon forger;
    QVERIFY(forger.open(lo, uint16_t(m_port)));
    orv::BeaconInfo leaving;
    leaving.peerId = id.toStdString();
    leaving.port = 0;
    QVERIFY(forger.send(leaving));
    // A whisper each way after the beacon went out: by then it was read
    // (beacons are read every 100 ms).
    QTest::qWait(300);
    whispersFlowBothWays(peer, id, "after a forged goodbye");
    QCOMPARE(s_recorder.count(QStringLiteral("EXIT"), id), 0);
    QCOMPARE(s_recorder.count(QStringLiteral("ENTER"), id), 1);
}

void tst_OrvBus::killedPeerExitsAtOnce()
{
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("killed"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("killed")).isEmpty(), 10000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("killed"));
    QElapsedTimer timer;
    timer.start();
    peer.kill(); // no goodbye, but its connections close with it
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), id), 1, 10000);
    QVERIFY2(timer.elapsed() < 4000, "a closed connection should not wait for the expiry of a silent peer");
}

void tst_OrvBus::peersMeetWhenOneNeedsTheOther_data()
{
    // What the first of two peers that watch nothing does, and its result.
    QTest::addColumn<QString>("need");
    QTest::addColumn<int>("result");
    QTest::newRow("watches the bus") << QStringLiteral("observe") << 0;
    QTest::newRow("joins a channel") << QStringLiteral("join team") << 0;
    QTest::newRow("joins an election") << QStringLiteral("election team") << 0;
    QTest::newRow("maps an input") << QStringLiteral("inputs in 1 mapped") << 0;
    QTest::newRow("whispers to an agent it does not know")
        << QStringLiteral("whisper nosuchagent %1").arg(s_hex("hello")) << -1;
    QTest::newRow("calls a service of an agent it does not know") << QStringLiteral("call nosuchagent reset") << -1;
}

void tst_OrvBus::peersMeetWhenOneNeedsTheOther()
{
    QFETCH(QString, need);
    QFETCH(int, result);
    // This process watches the bus: both peers meet it, and not each other
    // while neither needs the other, whatever their beacons say.
    QVERIFY(startHere());
    const QString firstLog = m_home.filePath(QStringLiteral("first.log"));
    const QString secondLog = m_home.filePath(QStringLiteral("second.log"));
    QFile::remove(firstLog);
    QFile::remove(secondLog);
    TestPeer first(QStringLiteral("first"), false);
    TestPeer second(QStringLiteral("second"), false);
    QVERIFY(first.ready() && second.ready());
    QCOMPARE(first.run(QStringLiteral("log_file ") + firstLog), 0);
    QCOMPARE(second.run(QStringLiteral("log_file ") + secondLog), 0);
    QVERIFY(first.startOnLo(m_port));
    QVERIFY(second.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("first")).isEmpty()
                                 && !s_recorder.peerWithLabel(QStringLiteral("second")).isEmpty(),
                             10000);
    const QString firstId = s_recorder.peerWithLabel(QStringLiteral("first"));
    const QString secondId = s_recorder.peerWithLabel(QStringLiteral("second"));
    const auto entered = [](const QString &log, const QString &id) {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(("(" + id + ") entered").toUtf8());
    };
    // Long enough for each to hear the other's beacons twice.
    QTest::qWait(int(2 * 1000 + 300));
    QVERIFY(!entered(firstLog, secondId));
    QVERIFY(!entered(secondLog, firstId));

    // Once the first needs peers it has not met, they meet at once: the
    // second hears from the first's beacon that it meets every peer.
    QCOMPARE(first.run(need), result);
    QTRY_VERIFY_WITH_TIMEOUT(entered(firstLog, secondId), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(entered(secondLog, firstId), 5000);
}

void tst_OrvBus::oversizedMessageIsRefused()
{
    orv_set_max_message_size(size_t(1) << 20);
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("bulky"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("bulky")).isEmpty(), 10000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("bulky"));
    const QString ownId = ownIdAt(peer);
    QVERIFY(!ownId.isEmpty());

    const QByteArray big(2 << 20, 'x');
    // Megabytes of hex to pass and read: given longer than a plain command
    // on a loaded machine.
    QCOMPARE(peer.run(QStringLiteral("whisper %1 %2").arg(ownId, s_hex(big)), 30000), 0);
    // Its connection is closed: it exits here, and comes back at once.
    QTRY_COMPARE_WITH_TIMEOUT(s_recorder.count(QStringLiteral("EXIT"), id), 1, 10000);
    whispersFlowBothWays(peer, id, "after an oversized whisper");
    QCOMPARE(s_recorder.whispersWith(id, {big}), 0);
}

void tst_OrvBus::malformedMessagesAreLoggedAndDropped()
{
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("reader"));
    const QString logPath = m_home.path() + QStringLiteral("/reader.log");
    QVERIFY(peer.ready());
    QCOMPARE(peer.run(QStringLiteral("log_file ") + logPath), 0);
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("reader")).isEmpty(), 10000);
    const QString id = s_recorder.peerWithLabel(QStringLiteral("reader"));
    const QString address = s_recorder.lastEnter(id).address;

    // A peer of its own making, talking to the reader's socket directly.
    const QByteArray forgedId = "0123456789ABCDEF0123456789ABCDEF";
    struct Case
    {
        QByteArray identity;
        QList<QByteArray> frames;
        QString reason;
    };
    const QList<Case> cases = {
        {"not-a-peer-id", {"PING"}, QStringLiteral("invalid sender id")},
        {forgedId, {"HELLO", "1", "udp://nowhere"}, QStringLiteral("HELLO without a tcp:// endpoint")},
        {forgedId, {"HELLO", "1", "tcp://127.0.0.1:1", "n", "0", "9"}, QStringLiteral("HELLO with a malformed header count")},
        {forgedId, {"WHISPER", "hi"}, QStringLiteral("unknown sender")},
    };
    for (const Case &c : cases) {
        zsock_t *dealer = zsock_new(ZMQ_DEALER);
        QVERIFY(dealer);
        const auto closeDealer = qScopeGuard([&] { zsock_destroy(&dealer); });
        zsock_set_identity(dealer, c.identity.constData());
        zsock_set_linger(dealer, 1000);
        QCOMPARE(zsock_connect(dealer, "%s", address.toUtf8().constData()), 0);
        zmsg_t *msg = s_message(c.frames);
        QCOMPARE(zmsg_send(&msg, dealer), 0);
        const QString expected = QStringLiteral("dropped a message from peer ") + QString::fromUtf8(c.identity)
            + QStringLiteral(": ") + c.reason;
        auto logged = [&] {
            QFile log(logPath);
            return log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(expected);
        };
        QTRY_VERIFY2_WITH_TIMEOUT(logged(), qPrintable(expected), 5000);
    }
    // None of it reached us as a peer, and the reader still talks to us.
    QCOMPARE(s_recorder.count(QStringLiteral("ENTER"), QString::fromUtf8(forgedId)), 0);
    whispersFlowBothWays(peer, id, "after malformed messages");
}

void tst_OrvBus::helloAnsweredOverTheConnectionThePeerReads_data()
{
    // The last frame of its HELLO: what the peer speaks beyond the first
    // version, and the form the helper's own announcements (it is an agent)
    // take to it.
    QTest::addColumn<QByteArray>("linkLevel");
    QTest::addColumn<QByteArray>("announcements");
    QTest::newRow("a peer that takes batches of whispers") << QByteArray("2") << QByteArray("WHISPERS*");
    QTest::newRow("a peer that speaks over the connection it made") << QByteArray("1") << QByteArray("WHISPER*");
    QTest::newRow("a peer of an earlier version, reading only its own socket") << QByteArray() << QByteArray("WHISPER");
}

void tst_OrvBus::helloAnsweredOverTheConnectionThePeerReads()
{
    // A peer of our own making greets the helper over a connection it makes
    // to the helper's socket; it reads that connection, or (as earlier
    // versions did) only the socket it binds itself.
    QFETCH(QByteArray, linkLevel);
    QFETCH(QByteArray, announcements);
    const bool sharesConnection = !linkLevel.isEmpty();
    QVERIFY(startHere());
    TestPeer peer(QStringLiteral("host"));
    QVERIFY(peer.startOnLo(m_port));
    QTRY_VERIFY_WITH_TIMEOUT(!s_recorder.peerWithLabel(QStringLiteral("host")).isEmpty(), 10000);
    const QString hostId = s_recorder.peerWithLabel(QStringLiteral("host"));
    const QString address = s_recorder.lastEnter(hostId).address;

    zsock_t *own = zsock_new(ZMQ_ROUTER);
    zsock_t *dealer = zsock_new(ZMQ_DEALER);
    const auto closeSockets = qScopeGuard([&] {
        zsock_destroy(&dealer);
        zsock_destroy(&own);
    });
    QVERIFY(own && dealer);
    const int ownPort = zsock_bind(own, "tcp://127.0.0.1:*");
    QVERIFY(ownPort > 0);
    const QByteArray forgedId = "00000000000000000000000000C0FFEE";
    zsock_set_identity(dealer, forgedId.constData());
    QCOMPARE(zsock_connect(dealer, "%s", address.toUtf8().constData()), 0);
    QList<QByteArray> hello = {"HELLO", "1", "tcp://127.0.0.1:" + QByteArray::number(ownPort), "forged", "0",
                               "0", "0", "7", "1"};
    if (sharesConnection)
        hello.append(linkLevel);
    zmsg_t *msg = s_message(hello);
    QCOMPARE(zmsg_send(&msg, dealer), 0);
    QVERIFY(peer.waitFor(QStringLiteral("EVENT ENTER ") + QString::fromLatin1(forgedId), 5000));

    // What the helper sends us, by the socket it came on: the type frame
    // follows the sender's routing id on our own ROUTER.
    QList<QByteArray> onDealer;
    QList<QByteArray> onOwn;
    QList<QByteArray> batches; // the payloads of the WHISPERS* messages
    auto readFor = [&](const QByteArray &type, int ms) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired() && !onDealer.contains(type) && !onOwn.contains(type)) {
            zsock_t *ready = nullptr;
            if (zsock_events(dealer) & ZMQ_POLLIN)
                ready = dealer;
            else if (zsock_events(own) & ZMQ_POLLIN)
                ready = own;
            if (!ready) {
                QTest::qWait(10);
                continue;
            }
            zmsg_t *received = zmsg_recv(ready);
            QVERIFY(received);
            if (ready == own) {
                char *from = zmsg_popstr(received);
                QCOMPARE(QByteArray(from), hostId.toLatin1());
                zstr_free(&from);
            }
            char *kind = zmsg_popstr(received);
            (ready == dealer ? onDealer : onOwn).append(QByteArray(kind));
            if (QByteArray(kind) == "WHISPERS*" && zmsg_size(received) == 1) {
                zframe_t *payload = zmsg_first(received);
                batches.append(QByteArray(reinterpret_cast<const char *>(zframe_data(payload)), int(zframe_size(payload))));
            }
            zstr_free(&kind);
            zmsg_destroy(&received);
        }
    };
    readFor("HELLO", 5000);
    QVERIFY2((sharesConnection ? onDealer : onOwn).contains("HELLO"), "no HELLO where the peer reads");
    // The helper's announcements of its agent after our ENTER: all in one
    // message to a peer that takes batches, one message each to the others.
    readFor(announcements, 5000);
    QList<QByteArray> &reads = sharesConnection ? onDealer : onOwn;
    if (linkLevel == "2") {
        QCOMPARE(reads.count("WHISPERS*"), 1);
        QVERIFY(!reads.contains("WHISPER*") && !reads.contains("WHISPER"));
        const QList<QList<QByteArray>> whispers = s_unpackBatch(batches.value(0));
        QVERIFY2(whispers.size() >= 8, "the definition, the mapping and the flags of the agent");
        QCOMPARE(whispers.constFirst().value(0), QByteArray("EXTERNAL_DEFINITION#"));
        QCOMPARE(whispers.at(1).value(0), QByteArray("EXTERNAL_MAPPING#"));
    } else {
        QVERIFY(!reads.contains("WHISPERS*"));
    }
    // A whisper goes packed in one frame to a peer that shares its
    // connection, as its frames to the others.
    const QByteArray single = sharesConnection ? "WHISPER*" : "WHISPER";
    onDealer.clear();
    onOwn.clear();
    QCOMPARE(peer.run(QStringLiteral("whisper %1 %2").arg(QString::fromLatin1(forgedId), s_hex("hi"))), 0);
    readFor(single, 5000);
    QVERIFY2((sharesConnection ? onDealer : onOwn).contains(single), "no whisper where the peer reads");
    QVERIFY(!(sharesConnection ? onOwn : onDealer).contains(single));

    msg = s_message({"WHISPER", "to the host"});
    QCOMPARE(zmsg_send(&msg, dealer), 0);
    QVERIFY(peer.waitFor(QStringLiteral("EVENT WHISPER ") + QString::fromLatin1(forgedId), 5000));

    // A batch reaches the helper's observers as its whispers, in order; a
    // malformed one as nothing.
    const QString whisperFrom = QStringLiteral("EVENT WHISPER ") + QString::fromLatin1(forgedId) + QStringLiteral(" forged - ");
    msg = s_message({"WHISPERS*", s_packFrames({s_packFrames({"first"}), s_packFrames({"second", "part"})})});
    QCOMPARE(zmsg_send(&msg, dealer), 0);
    msg = s_message({"WHISPERS*", s_packFrames({QByteArray::fromHex("00000009") + "short"})});
    QCOMPARE(zmsg_send(&msg, dealer), 0);
    msg = s_message({"WHISPER", "last"});
    QCOMPARE(zmsg_send(&msg, dealer), 0);
    QVERIFY(peer.waitFor(whisperFrom + QStringLiteral("1 ") + s_hex("last"), 5000));
    const QStringList received = peer.linesWith(whisperFrom);
    QCOMPARE(received.mid(received.size() - 3),
             QStringList({whisperFrom + QStringLiteral("1 ") + s_hex("first"),
                          whisperFrom + QStringLiteral("2 ") + s_hex("second") + QLatin1Char(' ') + s_hex("part"),
                          whisperFrom + QStringLiteral("1 ") + s_hex("last")}));

    // A burst written on a thread of the helper's queues up faster than its
    // library sends it, and is gathered into batches meanwhile: each whisper
    // still comes whole, once, in order, in a form this peer reads.
    constexpr int burst = 3000;
    QCOMPARE(peer.run(QStringLiteral("sequence %1 %2 0").arg(QString::fromLatin1(forgedId)).arg(burst)), 0);
    QList<QByteArray> numbers;
    QSet<QByteArray> kinds;
    QDeadlineTimer deadline(60000);
    while (numbers.size() < burst && !deadline.hasExpired()) {
        zsock_t *ready = (zsock_events(dealer) & ZMQ_POLLIN) ? dealer : (zsock_events(own) & ZMQ_POLLIN) ? own : nullptr;
        if (!ready) {
            QTest::qWait(5);
            continue;
        }
        zmsg_t *received = zmsg_recv(ready);
        QVERIFY(received);
        QList<QByteArray> frames;
        for (zframe_t *frame = zmsg_first(received); frame; frame = zmsg_next(received))
            frames.append(QByteArray(reinterpret_cast<const char *>(zframe_data(frame)), int(zframe_size(frame))));
        zmsg_destroy(&received);
        if (ready == own)
            frames.removeFirst(); // the sender's routing id
        const QByteArray kind = frames.value(0);
        QList<QList<QByteArray>> whispers;
        if (kind == "WHISPER")
            whispers.append(frames.mid(1));
        else if (kind == "WHISPER*" && frames.size() == 2)
            whispers.append(s_unpackFrames(frames.at(1)));
        else if (kind == "WHISPERS*" && frames.size() == 2)
            whispers = s_unpackBatch(frames.at(1));
        for (const QList<QByteArray> &whisper : std::as_const(whispers)) {
            if (whisper.value(0) != "seq")
                continue;
            QCOMPARE(whisper.size(), 2);
            QCOMPARE(ready == dealer, sharesConnection);
            numbers.append(whisper.at(1));
            kinds.insert(kind);
        }
    }
    QCOMPARE(numbers.size(), burst);
    for (int i = 0; i < burst; ++i)
        QCOMPARE(numbers.at(i), QByteArray::number(i));
    QVERIFY(peer.waitFor(QStringLiteral("SEQ_DONE %1 0").arg(burst), 5000));
    const QSet<QByteArray> expectedKinds = linkLevel == "2" ? QSet<QByteArray>{"WHISPER*", "WHISPERS*"}
                                           : sharesConnection ? QSet<QByteArray>{"WHISPER*"}
                                                              : QSet<QByteArray>{"WHISPER"};
    QVERIFY2(expectedKinds.contains(kinds), qPrintable(QString::fromLatin1(QList<QByteArray>(kinds.begin(), kinds.end()).join(' '))));
}

void tst_OrvBus::peerThatNeverConnectsIsConnectedTo_data()
{
    QTest::addColumn<QByteArray>("peerId");
    QTest::addColumn<bool>("awaited");
    QTest::addColumn<bool>("localSocket");
    // Ours is random: the smallest and the largest id are on either side. A
    // peer of this host is reached over its local socket when it has one,
    // over TCP at once when it has none.
    QTest::newRow("a larger id: we connect at once") << QByteArray("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF") << false
                                                     << false;
    // Local socket names are one namespace for the whole host: the id ends
    // with our process id, so that copies of this test run side by side.
    const QByteArray localId = "FFFFFFFFFFFFFFFFFFFFFFFE"
        + QByteArray::number(qulonglong(QCoreApplication::applicationPid()), 16).toUpper().rightJustified(8, '0').right(8);
    QTest::newRow("a larger id with a local socket: we connect over it at once") << localId << false << true;
    QTest::newRow("a smaller id: we wait for it, then connect") << QByteArray("00000000000000000000000000000001")
                                                             << true << false;
}

void tst_OrvBus::peerThatNeverConnectsIsConnectedTo()
{
    // Of two peers, the one with the smaller id makes their connection. One
    // whose beacons we hear but that never connects (ours may not reach it)
    // is connected to after a while all the same.
    QFETCH(QByteArray, peerId);
    QFETCH(bool, awaited);
    QFETCH(bool, localSocket);
    const int64_t startedAfter = zclock_usecs();
    QVERIFY(startHere());
    zsock_t *socket = zsock_new(ZMQ_ROUTER);
    zsock_t *local = localSocket ? zsock_new(ZMQ_ROUTER) : nullptr;
    const auto closeSocket = qScopeGuard([&] {
        zsock_destroy(&local);
        zsock_destroy(&socket);
    });
    QVERIFY(socket);
    const int port = zsock_bind(socket, "tcp://127.0.0.1:*");
    QVERIFY(port > 0);
    if (localSocket)
        QCOMPARE(zsock_bind(local, "ipc://@orvalink-%s", peerId.constData()), 0);
    orv::NetDevice lo;
    QVERIFY(orv::NetDevices::find("lo", &lo));
    orv::Beacon forger;
    QVERIFY(forger.open(lo, uint16_t(m_port)));
    orv::BeaconInfo beacon;
    beacon.peerId = peerId.toStdString();
    beacon.port = uint16_t(port);

    QElapsedTimer timer;
    timer.start();
    QByteArray greeting;
    QByteArray greetedOn;
    while (greeting.isEmpty() && timer.elapsed() < 15000) {
        QVERIFY(forger.send(beacon));
        QDeadlineTimer next(200);
        while (greeting.isEmpty() && !next.hasExpired()) {
            zsock_t *ready = (zsock_events(socket) & ZMQ_POLLIN)           ? socket
                             : local && (zsock_events(local) & ZMQ_POLLIN) ? local
                                                                           : nullptr;
            if (!ready) {
                QTest::qWait(10);
                continue;
            }
            zmsg_t *msg = zmsg_recv(ready);
            QVERIFY(msg && zmsg_size(msg) >= 2);
            zmsg_first(msg); // the routing id
            zframe_t *type = zmsg_next(msg);
            // What the last test's node left on its way (a goodbye, a greeting
            // still queued when it stopped) may come first, when this socket
            // got the port it was sent to: only our node's HELLO counts (it
            // carries its start time after protocol, endpoint and name).
            zmsg_next(msg);
            zmsg_next(msg);
            zmsg_next(msg);
            zframe_t *startTime = zmsg_next(msg);
            const bool ours = startTime
                && QByteArray(reinterpret_cast<const char *>(zframe_data(startTime)), int(zframe_size(startTime)))
                           .toLongLong()
                       >= startedAfter;
            if (zframe_streq(type, "HELLO") && ours) {
                greeting = "HELLO";
                greetedOn = ready == local ? "local" : "tcp";
            }
            zmsg_destroy(&msg);
        }
    }
    QCOMPARE(greeting, QByteArray("HELLO"));
    QCOMPARE(greetedOn, QByteArray(localSocket ? "local" : "tcp"));
    if (awaited)
        QVERIFY2(timer.elapsed() >= 2000, "a peer with a smaller id makes the connection itself");
    else
        QVERIFY2(timer.elapsed() < 2000, "a peer with a larger id is connected to when first heard");
}

QTEST_GUILESS_MAIN(tst_OrvBus)
#include "tst_orvbus.moc"
