// Several editors on one bus, each a real process on the loopback device: this
// test process is one editor, tarnel_testeditor processes are the others, and
// real orvtestagent processes run the agents. Covers the election between the
// editors (the lone editor's NO_ANSWER, won and lost, forcing, split brain
// bounded in time), the links of the views kept in step with the agents by the
// leader's and the follower's rules, and the requests editors relay to each
// other on their coordination channel.
#include "networktestsupport.h"
#include "networktestsystem.h"
#include "orvtestports.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>

#include <orvalink.h>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/library/class.h>
#include <TarnelFramework/document/library/io.h>
#include <TarnelFramework/document/library/library.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseio.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewtoolinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

// The two outputs let a test hold a mapping on "out" and another on "out2" at once. initTestCase
// writes this text to sensor.json, which the real agent is started with. The link literals and the
// split messages below use these names, so a renamed output must be changed there too.
const char* const s_electionSensorDefinition =
    R"({"definition":{"name":"sensor","family":"test",)"
    R"("outputs":[{"name":"out","type":"DOUBLE"},{"name":"out2","type":"DOUBLE"}]}})";
// "in2" is the second destination, for mappings and splits beside those on "in". The output
// "level" is there for relayedRequests, which mutes it by name.
const char* const s_electionPumpDefinition =
    R"({"definition":{"name":"pump","family":"test",)"
    R"("inputs":[{"name":"in","type":"DOUBLE"},{"name":"in2","type":"DOUBLE"}],)"
    R"("outputs":[{"name":"level","type":"DOUBLE"}]}})";
// Unlike the two others, this definition carries a class and a package. recorderFollowsItsAgent
// relies on an agent of this class being treated as the owner of its mappings, whatever the
// election result.
const char* const s_electionRecorderDefinition =
    R"({"definition":{"name":"rec","class":"Recorder","package":"orvalink::data","family":"test",)"
    R"("inputs":[{"name":"in","type":"DOUBLE"}]}})";

// One link of a view, by the names of its ends.
using ElectionLink = nettest::MappingEnds;

// What an editor received, in order: each result and when (monotonic ms).
using ElectionTimeline = QList<std::pair<ElectionResult::Value, qint64>>;

// The monotonic clock is common to the processes of one machine and does not jump when the date is
// set. splitBrainIsBounded needs both properties, as it compares times taken here with those the
// editor processes print.
qint64 s_electionNowMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The seconds are widened before the multiplication, so the product is computed in 64 bits
    // whatever the width of time_t. For example, 12 s and 345678901 ns give 12345.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// NO_ANSWER counts as leading just as WON does: a lone editor got no reply and acts as leader.
// LOST and NONE do not count.
bool s_electionLeads(ElectionResult::Value value)
{
    return value == ElectionResult::NO_ANSWER || value == ElectionResult::WON;
}

// Milliseconds within [from, to] during which both editors acted as leader;
// each timeline holds until its own end (a killed editor stops leading).
qint64 s_electionBothLead(const ElectionTimeline& a, qint64 endA, const ElectionTimeline& b, qint64 endB,
                          qint64 from, qint64 to)
{
    // Each result holds until the next one, and the last until end. With NO_ANSWER at 1000, LOST
    // at 4000 and an end of 9000, the outcome is the one interval 1000 to 4000. NO_ANSWER followed
    // by WON gives two touching intervals, which are not merged but add up to the same time.
    const auto intervals = [](const ElectionTimeline& timeline, qint64 end) {
        QList<std::pair<qint64, qint64>> leading;
        for (qsizetype i = 0; i < timeline.size(); ++i) {
            const qint64 stop = (i + 1 < timeline.size()) ? timeline.at(i + 1).second : end;
            // This also drops a last result stamped at or after end, which would otherwise give an
            // empty or negative interval.
            if (s_electionLeads(timeline.at(i).first) && stop > timeline.at(i).second)
                leading.append({timeline.at(i).second, stop});
        }
        return leading;
    };
    qint64 total = 0;
    // Intervals of one timeline do not overlap each other, so summing over all pairs counts no
    // millisecond twice. If one editor leads from 1000 to 5000 and the other from 4500 to 9000,
    // within a window of 0 to 10000, the total is 500.
    for (const auto& [startA, stopA] : intervals(a, endA)) {
        for (const auto& [startB, stopB] : intervals(b, endB)) {
            const qint64 start = std::max({startA, startB, from});
            const qint64 stop = std::min({stopA, stopB, to});
            if (stop > start)
                total += stop - start;
        }
    }
    return total;
}

// The destination agent is not compared, because the array does not say whose report it is: the
// caller must pass the mappings of the link's destination. A missing key reads as an empty string
// and so matches no named end.
bool s_electionReports(const QJsonArray& links, const ElectionLink& link)
{
    for (const QJsonValue& value : links) {
        const QJsonObject entry = value.toObject();
        if (entry.value(QLatin1String("fromInput")).toString() == link.input
            && entry.value(QLatin1String("toAgent")).toString() == link.source
            && entry.value(QLatin1String("toOutput")).toString() == link.output)
            return true;
    }
    return false;
}

// The mapping of the current view from @p link's output to its input, or null.
SystemViewLink* s_electionViewMapping(const ElectionLink& link)
{
    // The view is fetched at each call because the tests replace the current document. A null
    // result does not tell a missing link from a missing agent, input or output, so a test that
    // waits for a link to vanish should first have seen it present.
    SystemView* view = SystemDocumentHandler::instance().currentSystemView();
    if (view == nullptr)
        return nullptr;
    SystemViewClassInstance* source = view->getAgentByName(link.source);
    SystemViewClassInstance* destination = view->getAgentByName(link.destination);
    if (source == nullptr || destination == nullptr)
        return nullptr;
    SystemViewBaseIO* output = source->getIO(SystemViewIOSubType::OUTPUT, link.output, false);
    SystemViewBaseIO* input = destination->getIO(SystemViewIOSubType::INPUT, link.input, false);
    if (output == nullptr || input == nullptr)
        return nullptr;
    return view->getLink(source, output, destination, input);
}

// waitForLink() compares whole lines, so this must equal what the editor process prints, character
// for character: "LINK MAPPING sensor.out > pump.in".
QString s_electionLinkLine(const ElectionLink& link)
{
    return QStringLiteral("LINK MAPPING %1.%2 > %3.%4").arg(link.source, link.output, link.destination, link.input);
}

// Another editor: a tarnel_testeditor process.
class ElectionEditor
{
public:
    // Starts the editor, with its settings in @p home.
    bool launch(const QString& systemFile, unsigned int port, const QString& home)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        // An XDG_CONFIG_HOME inherited from the caller would take precedence over HOME/.config, so
        // replacing HOME alone would not be enough to keep the editors' settings apart.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        // QProcess applies the environment when it starts the program, so this has to come before
        // start().
        process.process().setProcessEnvironment(environment);
        return process.start(QStringLiteral(TEST_EDITOR), {"--system", systemFile, "--port", QString::number(port)});
    }
    // launch(), then waits until it is connected.
    bool start(const QString& systemFile, unsigned int port, const QString& home)
    {
        if (!launch(systemFile, port, home))
            return false;
        // launch() tells no more than that the process started. An empty line here means that no
        // READY came within 30 s, and start() then returns false.
        const QString ready = process.waitForLine(QStringLiteral("READY "), 30000);
        agentUuid = ready.section(QLatin1Char(' '), 1);
        return !ready.isEmpty();
    }
    ElectionTimeline timeline()
    {
        // The whole history is parsed again at each call: "RESULT WON 123456" becomes the pair of
        // WON and 123456, and a line without exactly three words is skipped. The RESULT lines must
        // therefore not be passed to forget(), or splitBrainIsBounded would lose part of the
        // intervals it adds up.
        ElectionTimeline results;
        for (const QString& line : process.lines(QStringLiteral("RESULT "))) {
            const QStringList words = line.split(QLatin1Char(' '));
            if (words.size() == 3)
                results.append({ElectionResult::safeEnumFromKey(words.at(1), ElectionResult::NONE),
                                words.at(2).toLongLong()});
        }
        return results;
    }
    // Waits until the last result received is @p value.
    bool waitForResult(ElectionResult::Value value, int timeoutMs = 30000)
    {
        // Just the last result counts: a matching one that was already followed by another does
        // not end the wait. The results are looked at before the process state, so one printed
        // just before the process ended is still accepted. qWait() runs the event loop, through
        // which new output arrives.
        QDeadlineTimer deadline(timeoutMs);
        forever {
            const ElectionTimeline results = timeline();
            if (!results.isEmpty() && results.constLast().first == value)
                return true;
            if (deadline.hasExpired() || process.process().state() == QProcess::NotRunning)
                return false;
            QTest::qWait(20);
        }
    }
    QStringList links()
    {
        // Without this, the closing LINKS line of an earlier request could end the wait at once,
        // and old LINK lines would pass for the present state. The prefix has no trailing space so
        // that it fits both kinds of line.
        process.forget(QStringLiteral("LINK"));
        process.write("links");
        if (process.waitForLine(QStringLiteral("LINKS ")).isEmpty())
            return {QStringLiteral("no answer")};
        return process.lines(QStringLiteral("LINK "));
    }
    // Waits until the editor's view holds (@p present) or lacks @p link.
    bool waitForLink(const ElectionLink& link, bool present, int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        forever {
            if (links().contains(s_electionLinkLine(link)) == present)
                return true;
            if (deadline.hasExpired())
                return false;
            QTest::qWait(100);
        }
    }
    QStringList peers()
    {
        // The editor prints a new PEERS line when its list changes, so the last one is current.
        // mid(2) drops the word PEERS and the one after it: "PEERS 1 X" gives the single entry X.
        // No such line at all gives an empty list, like a line without entries.
        const QStringList lines = process.lines(QStringLiteral("PEERS "));
        return lines.isEmpty() ? QStringList() : lines.constLast().split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(2);
    }

    // Public because the tests write commands such as "force" or "delete" to the process directly
    // and wait for the RC lines themselves.
    nettest::LineProcess process;
    QString agentUuid;
};

} // namespace

// Drives the editor inside this process through its singletons (bus, document handler, network
// configuration), while the other editors, the agents and the peers are separate processes. The
// usual order is to open a system, set or await a result, connect on a new port and then start the
// agents on that port. The document and the election result outlive a test, so each test must set
// up what it depends on; cleanup() just disconnects.
class TestEditorElection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loneEditorLeads();
    void twoEditorsLeadAndFollow();
    void coordinationOnlyFromEditors();
    void editorsList();
    void failedForcingKeepsTheResult();
    void resultChangesApplyTheRule();
    void relayedRequests_data();
    void relayedRequests();
    void recorderFollowsItsAgent();
    void splitActivity_data();
    void splitActivity();
    void splitBrainIsBounded_data();
    void splitBrainIsBounded();

private:
    // Writes a system file whose main view holds the agents named in
    // @p agents (each with the definition file of the same name) and the
    // mappings @p mappings; its path.
    QString _writeSystem(const QString& fileName, const QStringList& agents, const QList<ElectionLink>& mappings);
    // Installs the system file @p path as the current document.
    bool _openSystem(const QString& path);
    // Connects this editor on a new port; the time just before.
    qint64 _connect();
    // Does nothing when not connected, so cleanup() can call it after a test that never connected
    // or that already disconnected.
    void _disconnect();
    // Starts a real agent; its running record in the current view once it is in.
    RunningAgentInfo* _startAgent(nettest::LineProcess& process, const QString& name);
    // Waits until this editor's last result received is @p value.
    bool _waitForResult(ElectionResult::Value value, int timeoutMs = 30000);
    void _setResult(ElectionResult::Value value);

    // Held by pointer so that the capture begins in initTestCase and ends in cleanupTestCase. The
    // captured lines are read through static functions of LogCapture.
    std::unique_ptr<nettest::LogCapture> _logs;
    QTemporaryDir _dir;
    // The port of the current bus. _connect() or coordinationOnlyFromEditors sets it, and
    // _startAgent() and the follower editor are given it, so they must come after.
    unsigned int _port = 0;
    // Filled by the lambda connected in initTestCase and emptied by _connect(). Results simulated
    // with _setResult() land here too, as they go through the same signal, which matters wherever
    // the size is compared.
    ElectionTimeline _timeline;
};

void TestEditorElection::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_editorelection"));
    _logs = std::make_unique<nettest::LogCapture>();
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QVERIFY(_dir.isValid());
    for (const auto& [name, text] : {std::pair{"sensor", s_electionSensorDefinition},
                                     std::pair{"pump", s_electionPumpDefinition},
                                     std::pair{"rec", s_electionRecorderDefinition}}) {
        // The file name must be the agent's name with .json, since _startAgent() builds the same
        // path. The file is closed, and so flushed, at the end of each turn, before an agent reads
        // it.
        QFile file(_dir.filePath(QString::fromLatin1(name) + QStringLiteral(".json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    // The name is set before the first connection. Other peers see this editor under it:
    // coordinationOnlyFromEditors waits for an ENTER line that bears it.
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    // With this object as context, the lambda runs in the test's thread whichever thread emits the
    // signal, so _timeline needs no lock. The time stored is that of the delivery.
    connect(&bus, &OrvalinkInterface::receivedElectionResult, this,
            [this](ElectionResult::Value value) { _timeline.append({value, s_electionNowMs()}); });
    NetworkConfiguration::instance().setcurrentNetworkDevice(QStringLiteral("lo"));
}

void TestEditorElection::init()
{
    // Runs before each test and each data row, so that a search of the log cannot be satisfied by
    // a line from an earlier one.
    nettest::LogCapture::clear();
}

void TestEditorElection::cleanup()
{
    // Qt Test calls this after a failed test as well, so a failure midway does not leave the bus
    // connected for the next test.
    _disconnect();
}

void TestEditorElection::cleanupTestCase()
{
    SystemDocumentHandler::instance().clearCurrentDocument();
    _logs.reset();
}

QString TestEditorElection::_writeSystem(const QString& fileName, const QStringList& agents,
                                         const QList<ElectionLink>& mappings)
{
    return nettest::writeAgentSystem(QDir(_dir.path()), fileName, agents, mappings);
}

bool TestEditorElection::_openSystem(const QString& path)
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QString error;
    const QJsonObject content = SystemDocumentHandler::readSystemFile(path, &error);
    if (!error.isEmpty())
        return false;
    QList<JsonDocumentError> errors;
    SystemDocument* document = handler.loadDocumentFromSystemJson(QJsonDocument(content), errors, QString());
    if (document == nullptr)
        return false;
    // This comes after both checks, so a file that cannot be read or loaded is not installed.
    handler.setdocument(document);
    return true;
}

qint64 TestEditorElection::_connect()
{
    // A new port for each connection gives each test a bus of its own, apart from processes of an
    // earlier test that may still be shutting down.
    _port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentPort(_port);
    _timeline.clear();
    // Taken before connecting, so that the time from here to a result includes the whole run of
    // the election timer. Taken afterwards, it could make a correct NO_ANSWER look early. On
    // failure the function returns -1, hence the callers' checks for a positive value.
    const qint64 before = s_electionNowMs();
    if (configuration.connectToOrvalink() != ORV_SUCCESS)
        return -1;
    return before;
}

void TestEditorElection::_disconnect()
{
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    if (configuration.isConnected())
        configuration.disconnectFromOrvalink(true);
}

RunningAgentInfo* TestEditorElection::_startAgent(nettest::LineProcess& process, const QString& name)
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    // The spy must exist before the process starts, or the definition could arrive unseen.
    QSignalSpy definitions(&bus, &OrvalinkInterface::definitionReceived);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), _dir.path());
    process.process().setProcessEnvironment(environment);
    if (!process.start(QStringLiteral(ORV_TESTAGENT),
                       {"--name", name, "--definition", _dir.filePath(name + QStringLiteral(".json")), "--device",
                        "lo", "--port", QString::number(_port)}))
        return nullptr;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // The definition is matched by name, and its uuid then leads to the record in the view.
        // The signal may be seen before the record exists, so the spy's whole list is searched
        // again at each turn until both are there. After 30 s the function gives up and returns
        // null.
        SystemView* view = SystemDocumentHandler::instance().currentSystemView();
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

bool TestEditorElection::_waitForResult(ElectionResult::Value value, int timeoutMs)
{
    // The last result received and the one the handler holds must both agree, so on return the
    // handler has taken the result over too. If the wanted value is already the last one, this
    // returns at once; waiting for a second result of the same value needs the timeline emptied
    // first.
    QDeadlineTimer deadline(timeoutMs);
    forever {
        if (!_timeline.isEmpty() && _timeline.constLast().first == value
            && SystemDocumentHandler::instance().electionResult() == value)
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
}

void TestEditorElection::_setResult(ElectionResult::Value value)
{
    // Emitting the bus's own signal sends the value through the same slots as a real election, so
    // the leader's and follower's rules run. They run within the emit, which is why the result can
    // be compared on the next line. A failed comparison marks the test as failed but returns from
    // this helper alone, and the caller goes on.
    Q_EMIT OrvalinkInterface::instance().receivedElectionResult(value);
    QCOMPARE(OrvalinkInterface::instance().electionResult(), value);
    QCOMPARE(SystemDocumentHandler::instance().electionResult(), value);
}

//
// A lone editor
//

void TestEditorElection::loneEditorLeads()
{
    const ElectionLink mapping{"sensor", "out", "pump", "in"};
    const QString system = _writeSystem(QStringLiteral("lone.json"), {"sensor", "pump"}, {mapping});
    QVERIFY(!system.isEmpty());
    QVERIFY(_openSystem(system));
    QVERIFY(s_electionViewMapping(mapping) != nullptr);
    // An earlier test's result would still be in force. This comes before _connect(), which
    // empties the timeline, so the NONE is not among the results counted below.
    _setResult(ElectionResult::NONE);

    const qint64 connected = _connect();
    QVERIFY(connected > 0);
    QVERIFY(_waitForResult(ElectionResult::NO_ANSWER, 5000));
    QCOMPARE(_timeline.size(), 1);
    // The lower bound shows that the editor waited for other editors for the full election time
    // before it took the lead. The upper one is the 5 s limit of the wait above.
    QVERIFY2(_timeline.constFirst().second - connected >= OrvalinkInterface::ELECTION_TIMEOUT_MS,
             qPrintable(QString::number(_timeline.constFirst().second - connected)));

    // As leader, the mapping only the system holds goes to the agent, which
    // reports it back; the view keeps it.
    nettest::LineProcess sensorProcess;
    nettest::LineProcess pumpProcess;
    QVERIFY(_startAgent(sensorProcess, QStringLiteral("sensor")) != nullptr);
    RunningAgentInfo* pump = _startAgent(pumpProcess, QStringLiteral("pump"));
    QVERIFY(pump != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(s_electionReports(pump->mappingsJson(), mapping), 30000);
    QVERIFY(s_electionViewMapping(mapping) != nullptr);
    // Still one result: the arrival of agents, which are not editors, starts no new election.
    QCOMPARE(_timeline.size(), 1);
}

//
// Two editors
//

void TestEditorElection::twoEditorsLeadAndFollow()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    const ElectionLink shared{"sensor", "out", "pump", "in"};
    // Held by the follower's file and missing from the leader's. Its disappearance from the
    // follower's view shows which side's mappings prevail.
    const ElectionLink followerOnly{"sensor", "out2", "pump", "in2"};
    const QString followerSystem =
        _writeSystem(QStringLiteral("follower.json"), {"sensor", "pump"}, {shared, followerOnly});
    QVERIFY(!followerSystem.isEmpty());
    const QString leaderSystem = _writeSystem(QStringLiteral("leader.json"), {"sensor", "pump"}, {shared});
    QVERIFY(!leaderSystem.isEmpty());
    QVERIFY(_openSystem(leaderSystem));
    _setResult(ElectionResult::NONE);

    // This editor connects first: it is alone, then leads when the other comes.
    QVERIFY(_connect() > 0);
    // The follower must not start before this result, or both editors would stand for election
    // together and the winner would be open.
    QVERIFY(_waitForResult(ElectionResult::NO_ANSWER, 5000));
    QTemporaryDir followerHome;
    ElectionEditor follower;
    QVERIFY(follower.start(followerSystem, _port, followerHome.path()));
    QVERIFY(_waitForResult(ElectionResult::WON));
    QVERIFY(follower.waitForResult(ElectionResult::LOST));
    QTRY_COMPARE_WITH_TIMEOUT(bus.tarnelsPeerId().size(), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(follower.peers().size(), 1, 30000);
    // Shows that the link exists before any agent comes. Without this, the later wait for its
    // absence would also pass if the link had never been loaded.
    QVERIFY(follower.links().contains(s_electionLinkLine(followerOnly)));

    // The agents come: the leader imposes its mapping, the follower drops the
    // mapping only its system holds and ends with what the agent reports.
    nettest::LineProcess sensorProcess;
    nettest::LineProcess pumpProcess;
    QVERIFY(_startAgent(sensorProcess, QStringLiteral("sensor")) != nullptr);
    RunningAgentInfo* pump = _startAgent(pumpProcess, QStringLiteral("pump"));
    QVERIFY(pump != nullptr);
    const QString pumpUuid = pump->agentUuid();
    QTRY_VERIFY_WITH_TIMEOUT(s_electionReports(pump->mappingsJson(), shared), 30000);
    QVERIFY(follower.waitForLink(followerOnly, false));
    QVERIFY(follower.waitForLink(shared, true));
    // What the follower dropped asked nothing of the leader or of the agent.
    QVERIFY(s_electionViewMapping(shared) != nullptr);
    QVERIFY(!s_electionReports(pump->mappingsJson(), followerOnly));
    // This also gives the later search its meaning: the log is not cleared in between, so an UNMAP
    // with this uuid found after the delete cannot date from before it.
    QVERIFY(!nettest::LogCapture::find({QStringLiteral("UNMAP"), pumpUuid}).has_value());

    // The follower removes the shared mapping: the request goes through the
    // leader, which deletes its own link and so unmaps the agent.
    follower.process.write("delete sensor out pump in");
    // The code 0 just says that the follower's request was accepted. Its effect passes through the
    // leader to the agent and back, and is awaited in the next four checks: the log, the leader's
    // view, the agent's report and the follower's view.
    QVERIFY(!follower.process.waitForLine(QStringLiteral("RC delete 0")).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(nettest::LogCapture::find({QStringLiteral("UNMAP"), pumpUuid}).has_value(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(s_electionViewMapping(shared) == nullptr, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!s_electionReports(pump->mappingsJson(), shared), 30000);
    QVERIFY(follower.waitForLink(shared, false));

    // Forcing the leadership in the follower: it leads at once, this editor follows.
    follower.process.write("force");
    QVERIFY(!follower.process.waitForLine(QStringLiteral("RC force 0")).isEmpty());
    QVERIFY(follower.waitForResult(ElectionResult::WON, 5000));
    QVERIFY(_waitForResult(ElectionResult::LOST));
    // Both editors say so in their logs.
    QVERIFY(!follower.process.waitForLine(QStringLiteral("LOG Tarnel forced its leadership")).isEmpty());
    const auto followed = nettest::LogCapture::find({"Tarnel", "forced its leadership: this editor follows it"});
    QVERIFY(followed.has_value());
    QCOMPARE(followed->type, QtInfoMsg);

    follower.process.write("quit");
    follower.process.stop();
    // The other editor left: it is no longer listed.
    QTRY_VERIFY_WITH_TIMEOUT(bus.tarnelsPeerId().isEmpty(), 30000);
}

//
// Coordination messages and the list of editors
//

void TestEditorElection::coordinationOnlyFromEditors()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    QVERIFY(_openSystem(_writeSystem(QStringLiteral("coordination.json"), {"sensor", "pump"}, {})));
    _setResult(ElectionResult::NONE);
    // The port is chosen here and not by _connect(), because the two peers have to be on the bus
    // before this editor connects, and _connect() would pick another port.
    _port = orvtest::freeUdpPort();

    // Two peers that stay out of the election: one entered as an editor, one not.
    nettest::LineProcess editorPeer;
    nettest::LineProcess strangerPeer;
    QVERIFY(editorPeer.start(QStringLiteral(NETTEST_PEER), {"--port", QString::number(_port), "--name", "otheredit",
                                                            "--tarnel", "--no-coordination"}));
    QVERIFY(strangerPeer.start(QStringLiteral(NETTEST_PEER),
                               {"--port", QString::number(_port), "--name", "stranger", "--no-coordination"}));
    const QString editorPeerUuid = editorPeer.waitForLine(QStringLiteral("READY ")).section(QLatin1Char(' '), 1);
    QVERIFY(!editorPeerUuid.isEmpty());
    QVERIFY(!strangerPeer.waitForLine(QStringLiteral("READY ")).isEmpty());

    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentPort(_port);
    _timeline.clear();
    const qint64 connected = s_electionNowMs();
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    // Two peers are present but one is listed: the one started without --tarnel does not count as
    // an editor.
    QTRY_COMPARE_WITH_TIMEOUT(bus.tarnelsPeerId().size(), 1, 30000);

    // The other editor forces its leadership while this editor's election
    // timer still runs: it follows, and no NO_ANSWER comes afterwards.
    // (Again until it arrives: the peer may not know yet that this editor is
    // a member of the channel.)
    QDeadlineTimer forcing(30000);
    do
        editorPeer.write(QStringLiteral("shout FORCE_LEADER %1").arg(editorPeerUuid).toUtf8());
    while (!_waitForResult(ElectionResult::LOST, 300) && !forcing.hasExpired());
    // The loop above also ends when its 30 s are over, so the result is checked once more.
    QVERIFY(_waitForResult(ElectionResult::LOST, 1000));
    const qint64 forcedAfter = _timeline.constLast().second - connected;
    // If LOST came after a third of the election time, the test waits until twice that time has
    // passed since connecting. A timer left running would have fired by then and added a NO_ANSWER
    // as a second result.
    if (forcedAfter < OrvalinkInterface::ELECTION_TIMEOUT_MS) {
        QTest::qWait(int(connected + 2 * OrvalinkInterface::ELECTION_TIMEOUT_MS - s_electionNowMs()));
        QCOMPARE(_timeline.size(), 1);
        QCOMPARE(SystemDocumentHandler::instance().electionResult(), ElectionResult::LOST);
    } else {
        qWarning() << "The forcing came" << forcedAfter << "ms after connecting, after the election timeout:"
                   << "its stopping of the timer is not checked on this loaded machine";
    }
    // Kept for comparison after the stranger's attempts: a FORCE_LEADER that got through would add
    // a result, even if its value were LOST again.
    const qsizetype results = _timeline.size();

    // The stranger's shouts can reach this editor just when the two have met, so its ENTER line is
    // awaited first.
    QVERIFY(!strangerPeer.waitForLine(QStringLiteral("ENTER %1 ").arg(OrvalinkInterface::TARNEL_AGENT_NAME)).isEmpty());

    // A peer that did not enter as an editor can neither demote this one nor
    // have it do anything; nor can one whose message misses frames.
    editorPeer.write("shout UNMAP in sensor");
    // The incomplete UNMAP lacks the output and the agent's uuid. It comes from the peer that is
    // accepted as an editor, so it is refused for its frames and not for its sender.
    QTRY_VERIFY_WITH_TIMEOUT(nettest::LogCapture::find({QStringLiteral("missing or non-text frames")}).has_value(),
                             15000);
    const auto ignored = []() {
        int count = 0;
        for (const nettest::LogLine& line : nettest::LogCapture::lines())
            count += line.text.contains(QLatin1String("ignored: that peer did not enter as a Tarnel")) ? 1 : 0;
        return count;
    };
    // Each round shouts three different requests and pauses for 500 ms. Rounds repeat until three
    // refusals are logged, as the first shouts may be lost while the peers are still joining the
    // channel.
    QDeadlineTimer strangerDeadline(30000);
    while (ignored() < 3 && !strangerDeadline.hasExpired()) {
        for (const char* shout : {"shout FORCE_LEADER somebody", "shout UNMAP in sensor out agentuuid",
                                  "shout MUTE_AGENT agentuuid"}) {
            strangerPeer.write(shout);
        }
        QTest::qWait(500);
    }
    QVERIFY(ignored() >= 3);
    QVERIFY(nettest::LogCapture::find({QStringLiteral("FORCE_LEADER"), QStringLiteral("ignored")}).has_value());
    QCOMPARE(_timeline.size(), results);
    QCOMPARE(SystemDocumentHandler::instance().electionResult(), ElectionResult::LOST);

    // Disconnected: nobody is listed, the result stays.
    _disconnect();
    QVERIFY(bus.tarnelsPeerId().isEmpty());
    QCOMPARE(bus.electionResult(), ElectionResult::LOST);
    QCOMPARE(SystemDocumentHandler::instance().electionResult(), ElectionResult::LOST);
}

void TestEditorElection::editorsList()
{
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    // The list belongs to the singleton bus, so this checks that the earlier tests left it empty.
    // The test works without a connection, purely by emitting the bus's signals.
    QVERIFY(bus.tarnelsPeerId().isEmpty());
    QSignalSpy changes(&bus, &OrvalinkInterface::tarnelsPeerIdChanged);
    // Announced from the library's thread, as the bus does.
    const auto announce = [&bus](const QString& peerId) {
        // Joining each thread before the next announcement fixes the order A, B, A.
        std::thread([&bus, peerId]() { Q_EMIT bus.tarnelPeerEntered(peerId); }).join();
    };
    announce(QStringLiteral("PEER-A"));
    announce(QStringLiteral("PEER-B"));
    announce(QStringLiteral("PEER-A"));
    // The warning comes from the third announcement, so once it is logged the first two have been
    // handled as well. The list and the number of changes can then be compared without further
    // waiting: the duplicate added neither an entry nor a signal.
    QTRY_VERIFY_WITH_TIMEOUT(nettest::LogCapture::find({QStringLiteral("PEER-A"), QStringLiteral(" already exist")})
                                 .has_value(),
                             5000);
    QCOMPARE(bus.tarnelsPeerId(), (QStringList{"PEER-A", "PEER-B"}));
    QCOMPARE(changes.size(), 2);
    QVERIFY(bus.isAnotherTarnel(QStringLiteral("PEER-B")));

    // An unknown peer leaving must not signal a change. These emits come from the test's own
    // thread, so their effect is compared right away.
    Q_EMIT bus.peerExited(QStringLiteral("PEER-C"));
    QCOMPARE(changes.size(), 2);
    Q_EMIT bus.peerExited(QStringLiteral("PEER-A"));
    QCOMPARE(bus.tarnelsPeerId(), QStringList{"PEER-B"});
    QCOMPARE(changes.size(), 3);
    // The list would otherwise still hold PEER-B in the tests that follow.
    bus.settarnelsPeerId({});
}

void TestEditorElection::failedForcingKeepsTheResult()
{
    // Disconnected, the shout cannot go out: taking the lead anyway would
    // leave the other editors with a leader of their own.
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    QVERIFY(!NetworkConfiguration::instance().isConnected());
    // Starting from LOST makes a lead taken despite the failed shout visible as a changed result.
    _setResult(ElectionResult::LOST);
    QVERIFY(bus.sendForceLeaderToElectionChannel() != ORV_SUCCESS);
    QCOMPARE(bus.electionResult(), ElectionResult::LOST);
    QCOMPARE(SystemDocumentHandler::instance().electionResult(), ElectionResult::LOST);
    QVERIFY(nettest::LogCapture::find({QStringLiteral("The leadership could not be forced")}).has_value());
}

//
// The leader's and the follower's rules, on one editor with real agents
//

void TestEditorElection::resultChangesApplyTheRule()
{
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const ElectionLink systemOnly{"sensor", "out", "pump", "in"};
    QVERIFY(_openSystem(_writeSystem(QStringLiteral("rule.json"), {"sensor", "pump"}, {systemOnly})));
    QVERIFY(_connect() > 0);
    // The real election has to be over before results are set by hand. Its timer would otherwise
    // fire in the middle of the test and replace them.
    QVERIFY(_waitForResult(ElectionResult::NO_ANSWER, 5000));

    // With NONE the mapping only the system holds stays, and nothing is asked.
    _setResult(ElectionResult::NONE);
    // Both spies are made after NONE was set, so that change is not counted: WON is the first and
    // LOST the second.
    QSignalSpy requests(&handler, &SystemDocumentHandler::mappingRequest);
    QSignalSpy changes(&handler, &SystemDocumentHandler::electionResultChanged);
    nettest::LineProcess sensorProcess;
    nettest::LineProcess pumpProcess;
    QVERIFY(_startAgent(sensorProcess, QStringLiteral("sensor")) != nullptr);
    RunningAgentInfo* pump = _startAgent(pumpProcess, QStringLiteral("pump"));
    QVERIFY(pump != nullptr);
    // This line shows that the agent's report has been handled. Without the wait, the absence of
    // requests could just mean that the report was still on its way.
    QTRY_VERIFY_WITH_TIMEOUT(nettest::LogCapture::find({QStringLiteral("Mapping received from agent"),
                                                        pump->agentUuid()})
                                 .has_value(),
                             30000);
    QVERIFY(s_electionViewMapping(systemOnly) != nullptr);
    QCOMPARE(requests.size(), 0);

    // To WON: one request per mapping only the system holds, one change signal.
    _setResult(ElectionResult::WON);
    QCOMPARE(requests.size(), 1);
    // The arguments are the destination's record, its input, the source agent, the source output
    // and a flag, which is true here because the mapping is to be made and not removed.
    QCOMPARE(requests.constFirst().at(0).value<RunningAgentInfo*>(), pump);
    QCOMPARE(requests.constFirst().at(1).toString(), QStringLiteral("in"));
    QCOMPARE(requests.constFirst().at(2).toString(), QStringLiteral("sensor"));
    QCOMPARE(requests.constFirst().at(3).toString(), QStringLiteral("out"));
    QCOMPARE(requests.constFirst().at(4).toBool(), true);
    QCOMPARE(changes.size(), 1);
    // Setting the same result again must neither repeat the requests nor signal a change.
    _setResult(ElectionResult::WON);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(changes.size(), 1);
    // The agent has to report this mapping before the change to LOST, since the follower's rule
    // keeps what the agent reports.
    QTRY_VERIFY_WITH_TIMEOUT(s_electionReports(pump->mappingsJson(), systemOnly), 30000);

    // To LOST: a mapping the agent does not report is deleted, without a word
    // to the agent or to the other editors; the reported one stays.
    SystemView* view = handler.currentSystemView();
    SystemViewClassInstance* sensor = view->getAgentByName(QStringLiteral("sensor"));
    SystemViewClassInstance* pumpInstance = view->getAgentByName(QStringLiteral("pump"));
    // Created while this editor holds WON, as a mapping the agent has not reported. The test does
    // not wait between here and LOST, so that no report from the agent comes in before the rule is
    // applied.
    QVERIFY(view->createMapping(sensor, sensor->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("out2"), false),
                                pumpInstance,
                                pumpInstance->getIO(SystemViewIOSubType::INPUT, QStringLiteral("in2"), false))
            != nullptr);
    const ElectionLink unreported{"sensor", "out2", "pump", "in2"};
    QVERIFY(s_electionViewMapping(unreported) != nullptr);
    // Drops any request that creating the mapping may have made, so that what is counted next
    // stems from the change to LOST.
    requests.clear();
    _setResult(ElectionResult::LOST);
    QVERIFY(s_electionViewMapping(unreported) == nullptr);
    QVERIFY(s_electionViewMapping(systemOnly) != nullptr);
    QCOMPARE(requests.size(), 0);
    QCOMPARE(changes.size(), 2);
    QVERIFY(nettest::LogCapture::find({QStringLiteral("Remove extra mapping"), QStringLiteral("sensor.out2"),
                                       QStringLiteral("pump.in2")})
                .has_value());
}

void TestEditorElection::relayedRequests_data()
{
    // "mutes" tells whether a mute relayed by another editor is passed on to the agent, "removes"
    // whether a relayed deletion is carried out. The two differ: every result but LOST passes
    // mutes on, while WON alone deletes. NO_ANSWER leads too, but it stands for an editor that
    // found no other one.
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("mutes");
    QTest::addColumn<bool>("removes");
    QTest::newRow("none") << int(ElectionResult::NONE) << true << false;
    QTest::newRow("no answer") << int(ElectionResult::NO_ANSWER) << true << false;
    QTest::newRow("won") << int(ElectionResult::WON) << true << true;
    QTest::newRow("lost") << int(ElectionResult::LOST) << false << false;
}

void TestEditorElection::relayedRequests()
{
    QFETCH(int, result);
    QFETCH(bool, mutes);
    QFETCH(bool, removes);
    OrvalinkInterface& bus = OrvalinkInterface::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    const ElectionLink mapping{"sensor", "out", "pump", "in"};
    QVERIFY(_openSystem(_writeSystem(QStringLiteral("relayed.json"), {"sensor", "pump"}, {mapping})));
    QVERIFY(_connect() > 0);
    QVERIFY(_waitForResult(ElectionResult::NO_ANSWER, 5000));
    nettest::LineProcess sensorProcess;
    nettest::LineProcess pumpProcess;
    QVERIFY(_startAgent(sensorProcess, QStringLiteral("sensor")) != nullptr);
    RunningAgentInfo* pump = _startAgent(pumpProcess, QStringLiteral("pump"));
    QVERIFY(pump != nullptr);
    // The mapping is set up under NO_ANSWER, before the result under test is applied. Under LOST
    // the link would be dropped from the view, as no agent reports it yet, and there would be
    // nothing left to delete.
    QTRY_VERIFY_WITH_TIMEOUT(s_electionReports(pump->mappingsJson(), mapping), 30000);
    const QString pumpUuid = pump->agentUuid();
    _setResult(ElectionResult::Value(result));

    // Made after the result was set, so that requests caused by the change itself, as under WON,
    // are not counted.
    QSignalSpy muteRequests(&handler, &SystemDocumentHandler::updateAgentInstanceIsMutedRequest);
    QSignalSpy outputMuteRequests(&handler, &SystemDocumentHandler::updateAgentInstanceOutputIsMutedRequest);
    QSignalSpy mappingRequests(&handler, &SystemDocumentHandler::mappingRequest);
    // The signals are emitted as if the channel had delivered another editor's request, so no
    // second editor is needed.
    Q_EMIT bus.muteAgentFromExternalTarnel(pumpUuid, true);
    QCOMPARE(muteRequests.size(), mutes ? 1 : 0);
    // Muting the whole agent may have asked for its outputs to be muted too. Clearing leaves just
    // what the next request causes.
    outputMuteRequests.clear();
    Q_EMIT bus.muteAgentOutputFromExternalTarnel(pumpUuid, QStringLiteral("level"), true);
    QCOMPARE(outputMuteRequests.size(), mutes ? 1 : 0);

    // Unknown agents, outputs and links change nothing.
    nettest::LogCapture::clear();
    // Each of these five requests is wrong in one respect: an unknown agent, an unknown output, an
    // unknown agent again, an input without that mapping, and a split where the view holds a
    // mapping.
    Q_EMIT bus.muteAgentFromExternalTarnel(QStringLiteral("nobody"), true);
    Q_EMIT bus.muteAgentOutputFromExternalTarnel(pumpUuid, QStringLiteral("nothing"), true);
    Q_EMIT bus.deleteMappingFromExternalTarnel(QStringLiteral("nobody"), QStringLiteral("in"),
                                               QStringLiteral("sensor"), QStringLiteral("out"));
    Q_EMIT bus.deleteMappingFromExternalTarnel(pumpUuid, QStringLiteral("in2"), QStringLiteral("sensor"),
                                               QStringLiteral("out"));
    Q_EMIT bus.deleteSplitFromExternalTarnel(pumpUuid, QStringLiteral("in"), QStringLiteral("sensor"),
                                             QStringLiteral("out"));
    QCOMPARE(mappingRequests.size(), 0);
    QVERIFY(s_electionViewMapping(mapping) != nullptr);
    if (mutes) {
        QVERIFY(nettest::LogCapture::find({QStringLiteral("Agent instance with uuid "), QStringLiteral("nobody")})
                    .has_value());
        QVERIFY(nettest::LogCapture::find({pumpUuid, QStringLiteral(" output "), QStringLiteral("nothing")})
                    .has_value());
    }
    if (removes) {
        QVERIFY(nettest::LogCapture::find({QStringLiteral("Agent"), QStringLiteral("nobody"), QStringLiteral("unknown")})
                    .has_value());
        QVERIFY(nettest::LogCapture::find({QStringLiteral("sensor.out"), QStringLiteral("<=="), QStringLiteral("pump.in2")})
                    .has_value());
        QVERIFY(nettest::LogCapture::find({QStringLiteral("Could not find split for deletion from external Tarnel:")})
                    .has_value());
    }
    // Compared both ways: the message must be there under WON and must be absent otherwise, which
    // shows that the other results do not even look for the link.
    QCOMPARE(nettest::LogCapture::find({QStringLiteral("Could not find mapping for deletion from external Tarnel:")})
                 .has_value(),
             removes);

    // The removal itself: only the winner deletes its link, which unmaps the agent.
    Q_EMIT bus.deleteMappingFromExternalTarnel(pumpUuid, QStringLiteral("in"), QStringLiteral("sensor"),
                                               QStringLiteral("out"));
    // Under WON the link is gone and one request went out. In the three other rows the link is
    // still there and the count is 0.
    QCOMPARE(s_electionViewMapping(mapping) == nullptr, removes);
    QCOMPARE(mappingRequests.size(), removes ? 1 : 0);
    if (removes)
        QTRY_VERIFY_WITH_TIMEOUT(!s_electionReports(pump->mappingsJson(), mapping), 30000);
}

void TestEditorElection::recorderFollowsItsAgent()
{
    const ElectionLink recorded{"sensor", "out", "rec", "in"};
    QVERIFY(_openSystem(_writeSystem(QStringLiteral("recorder.json"), {"sensor", "rec"}, {recorded})));
    QVERIFY(_connect() > 0);
    QVERIFY(_waitForResult(ElectionResult::NO_ANSWER, 5000));
    // NONE applies neither the leader's nor the follower's rule, so the removal awaited below can
    // be put down to the recorder's own rule. Its agent reports no mapping, so the link from the
    // system file has to go.
    _setResult(ElectionResult::NONE);
    nettest::LineProcess sensorProcess;
    nettest::LineProcess recorderProcess;
    QVERIFY(_startAgent(sensorProcess, QStringLiteral("sensor")) != nullptr);
    RunningAgentInfo* recorder = _startAgent(recorderProcess, QStringLiteral("rec"));
    QVERIFY(recorder != nullptr);
    // Even with NONE, the recorder's mappings are its own.
    QTRY_VERIFY_WITH_TIMEOUT(s_electionViewMapping(recorded) == nullptr, 30000);
    QVERIFY(nettest::LogCapture::find({QStringLiteral("mappings are never overriden")}).has_value());
}

//
// Split activity
//

void TestEditorElection::splitActivity_data()
{
    // A message has the form "agent(id).output to agent(id).input". An empty "expected" means that
    // the split is highlighted; otherwise it is a part of the line to be logged. The parts that
    // begin with "): " follow the message, which the log quotes in brackets.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("highlighted") << "sensor(1).out to pump(2).in2" << QString();
    QTest::newRow("no to") << "sensor(1).out pump(2).in2" << "Received message has bad format";
    QTest::newRow("no parts") << "sensor.out to pump.in2" << "Received message has bad format";
    QTest::newRow("unknown agent") << "tank(1).out to pump(2).in2" << "): no agent named";
    QTest::newRow("unknown output") << "sensor(1).temp to pump(2).in2" << "does not have an output named";
    // The one split made by the test runs from out to in2. Here out2 is a real output but has no
    // splitter; in the last row the splitter of out is found, but no link of it leads to in.
    QTest::newRow("no splitter") << "sensor(1).out2 to pump(2).in2" << "): no splitter associated to output";
    QTest::newRow("unknown input") << "sensor(1).out to pump(2).flow" << "does not have an input named";
    QTest::newRow("no split") << "sensor(1).out to pump(2).in" << "): no split found";
}

void TestEditorElection::splitActivity()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // The system has no mappings and nothing is connected: the handler is called directly with the
    // text a splitter would send.
    QVERIFY(_openSystem(_writeSystem(QStringLiteral("splits.json"), {"sensor", "pump"}, {})));
    SystemView* view = handler.currentSystemView();
    SystemViewClassInstance* sensor = view->getAgentByName(QStringLiteral("sensor"));
    SystemViewClassInstance* pump = view->getAgentByName(QStringLiteral("pump"));
    SystemViewBaseIO* out = sensor->getIO(SystemViewIOSubType::OUTPUT, QStringLiteral("out"), false);
    SystemViewBaseIO* in2 = pump->getIO(SystemViewIOSubType::INPUT, QStringLiteral("in2"), false);
    QVERIFY(view->createSplit(sensor, out, pump, in2));
    // The split is reached in two steps, from the output to its splitter and from there to the
    // link that ends at in2. That link is the one highlighted.
    SystemViewToolInstance* splitter = view->getSplitterFromSourceIO(out);
    QVERIFY(splitter != nullptr);
    SystemViewLink* split = view->getDestinationLinkOfSplitter(splitter, in2);
    QVERIFY(split != nullptr);
    QVERIFY(!split->isHighlighted());

    handler.splitWorkEmitted(message);
    if (expected.isEmpty()) {
        QVERIFY(split->isHighlighted());
        // Its timer turns the highlight off again.
        QTRY_VERIFY_WITH_TIMEOUT(!split->isHighlighted(), 15000);
    } else {
        QVERIFY(!split->isHighlighted());
        // The message is searched for as well, so the line found is the one about this very row.
        const std::optional<nettest::LogLine> line = nettest::LogCapture::find({expected, message});
        QVERIFY2(line.has_value(), qPrintable(expected));
        // The two rows with a bad format are logged in another wording, without this opening.
        if (!expected.startsWith(QLatin1String("Received")))
            QVERIFY(line->text.contains(QLatin1String("Can not handle splitWorkEmitted message (")));
    }
}

//
// Split brain
//

void TestEditorElection::splitBrainIsBounded_data()
{
    QTest::addColumn<QString>("run");
    QTest::newRow("started together") << "together";
    QTest::newRow("leader killed") << "killed";
    QTest::newRow("leader stopped") << "stopped";
}

void TestEditorElection::splitBrainIsBounded()
{
    QFETCH(QString, run);
    const QString system = _writeSystem(QStringLiteral("brain.json"), {"sensor", "pump"}, {});
    QVERIFY(!system.isEmpty());
    // Local on purpose: this process does not connect here, so the election is between the two
    // editor processes alone.
    const unsigned int port = orvtest::freeUdpPort();
    QTemporaryDir homeA;
    QTemporaryDir homeB;
    ElectionEditor a;
    ElectionEditor b;
    const qint64 started = s_electionNowMs();
    // launch() and not start(), which would wait for READY and give the first editor a lead over
    // the second in the "together" run.
    QVERIFY(a.launch(system, port, homeA.path()));
    if (run != QLatin1String("together")) {
        // The first one leads: it is alone first.
        QVERIFY(a.waitForResult(ElectionResult::NO_ANSWER, 30000));
    }
    QVERIFY(b.launch(system, port, homeB.path()));
    // One leads, the other follows.
    QDeadlineTimer deadline(60000);
    // True when exactly one of the two ended with LOST. Two leaders, as with NO_ANSWER on both
    // sides, or two followers compare equal and give false. An editor without a result yet also
    // gives false, and constLast() needs that check first.
    const auto settled = [&a, &b]() {
        const ElectionTimeline ta = a.timeline();
        const ElectionTimeline tb = b.timeline();
        if (ta.isEmpty() || tb.isEmpty())
            return false;
        return (ta.constLast().first == ElectionResult::LOST) != (tb.constLast().first == ElectionResult::LOST);
    };
    while (!settled() && !deadline.hasExpired())
        QTest::qWait(50);
    QVERIFY2(settled(), "the editors did not settle on one leader");
    // Valid because settled() held: one of the two has LOST. The names stay with the roles of this
    // moment, even if the stopped leader later becomes the follower.
    ElectionEditor& leader = (a.timeline().constLast().first == ElectionResult::LOST) ? b : a;
    ElectionEditor& follower = (&leader == &a) ? b : a;

    qint64 from = started;
    qint64 leaderEnd = -1;
    if (run == QLatin1String("killed")) {
        // A killed editor prints no further result, so its last one would seem to hold until the
        // end and count against the follower's lead. This time closes its interval.
        leaderEnd = s_electionNowMs();
        ::kill(pid_t(leader.process.process().processId()), SIGKILL);
        QVERIFY(follower.waitForResult(ElectionResult::WON, 30000));
    } else if (run == QLatin1String("stopped")) {
        const pid_t pid = pid_t(leader.process.process().processId());
        const qint64 stopped = s_electionNowMs();
        ::kill(pid, SIGSTOP);
        // Stopped for 8 s, longer than the bus's expiry: the follower takes
        // over meanwhile (given longer on a loaded machine).
        const bool tookOver = follower.waitForResult(ElectionResult::WON, 30000);
        // Waits for what is left of the 8 s: if the follower won after 3 s, another 5 s; if it
        // took longer than 8 s, nothing.
        QTest::qWait(int(std::max<qint64>(0, stopped + 8000 - s_electionNowMs())));
        // While stopped, the old leader still has a leading result last in its timeline although
        // it cannot act. Counting starts just before it resumes, so that this time is left out.
        from = s_electionNowMs();
        ::kill(pid, SIGCONT);
        // Checked after the process was resumed, so that a failure does not leave it stopped and
        // unable to react to "quit".
        QVERIFY(tookOver);
        // Both lead until one of them gives in.
        QDeadlineTimer settledAgain(60000);
        // Both editors now have a leading result last, so settled() stays false until one of them
        // receives LOST.
        while (!settled() && !settledAgain.hasExpired())
            QTest::qWait(50);
        QVERIFY(settled());
    }
    // One time serves as the end of the window and of the timelines still running, so that all
    // intervals are cut at the same point.
    const qint64 now = s_electionNowMs();
    const qint64 overlap = s_electionBothLead(leader.timeline(), leaderEnd > 0 ? leaderEnd : now, follower.timeline(),
                                              now, from, now);
    const QString report = QStringLiteral("%1: both editors led for %2 ms from %3 to %4; leader: %5 (until %6); "
                                          "follower: %7")
                               .arg(run)
                               .arg(overlap)
                               .arg(from)
                               .arg(now)
                               .arg(leader.process.lines(QStringLiteral("RESULT ")).join(QStringLiteral(", ")))
                               .arg(leaderEnd)
                               .arg(follower.process.lines(QStringLiteral("RESULT ")).join(QStringLiteral(", "))
                                    + QStringLiteral("; its list of editors changed at ")
                                    + follower.process.lines(QStringLiteral("PEERSAT ")).join(QStringLiteral(", ")));
    // Printed on success too, so that the measured overlap can be read from any run and not just
    // from a failed one.
    qInfo().noquote() << report;
    // Two leaders at once are accepted, but in total for no longer than one election time. In the
    // "together" run the window starts before the first launch, so the start-up is included.
    QVERIFY2(overlap <= OrvalinkInterface::ELECTION_TIMEOUT_MS, qPrintable(report));
    for (ElectionEditor* editor : {&a, &b}) {
        editor->process.write("quit");
        editor->process.stop();
    }
}

// A QCoreApplication is enough here: it provides the event loop that the signals, timers and
// processes need, without a display.
QTEST_GUILESS_MAIN(TestEditorElection)
#include "tst_editorelection.moc"
