// The editor's bus interface: decoding of built bus events, the GUI-thread
// handling of definitions, mappings and "importSystem", the election result,
// and real peers on the loopback device (orvtestagent, orvlauncher and a test
// peer entering as another editor), down to a stop requested from outside.
#include "networktestsupport.h"
#include "orvtestports.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTest>
#include <QUrl>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include <orvalink.h>

#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/document/network/electionresult.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

// --- After exit-time destruction -------------------------------------------
//
// Registered before any singleton exists, so that it runs after their
// destructors: the library may still call the interface's callbacks then, and
// late users of ElectionResult must be warned.

void* s_destroyedInterface = nullptr;
// Defined above s_afterExitCheck, so its construction comes before the registration with atexit
// and its destruction after the registered function has run. Moved below, the list would already
// be destroyed when s_checkAfterExit fills it.
QStringList s_lateMessages;

// A plain function because qInstallMessageHandler takes a function pointer. It keeps the text
// alone: type and context play no part in the check after exit.
void s_collectLateMessages(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_lateMessages.append(message);
}

// Runs when the test runner has already finished, so it cannot use QVERIFY or QCOMPARE. It gathers
// its failures in a list, prints them itself and turns them into the exit status of the process.
void s_checkAfterExit()
{
    // The pointer is set in initTestCase once the interface exists. If the run ended before that,
    // there is no destroyed interface to call back into and the check is skipped.
    if (s_destroyedInterface == nullptr)
        return;
    // From here on each Qt message lands in s_lateMessages, where the checks below look for one
    // expected warning first and for complete silence afterwards.
    qInstallMessageHandler(s_collectLateMessages);
    QStringList failures;

    // Called for its side effect alone: a use of the destroyed singleton has to log the warning
    // searched for on the next line.
    ElectionResult::instance();
    if (!s_lateMessages.contains(QStringLiteral("Trying to access destroyed singleton ElectionResult")))
        failures << "no warning for a late use of ElectionResult";

    // Drops the ElectionResult warning just provoked. Otherwise the emptiness check at the end
    // would blame it on the interface's callbacks.
    s_lateMessages.clear();
    // A table with an entry is needed here: an ENTER without headers is dropped silently even by a
    // living interface (see the row "ENTER: no headers at all"), so a null table would prove
    // nothing.
    zhash_t* headers = zhash_new();
    zhash_autofree(headers);
    zhash_insert(headers, "hostname", const_cast<char*>("late"));
    OrvalinkInterface::channelsCallback("ENTER", "latePeer", "late", "tcp://127.0.0.1:1", nullptr, headers, nullptr,
                                        s_destroyedInterface);
    zhash_destroy(&headers);
    OrvalinkInterface::forcedStopCallback(s_destroyedInterface);
    OrvalinkInterface::agentEventsCallback(ORV_AGENT_EXITED, "lateUuid", "late", nullptr, s_destroyedInterface);
    OrvalinkInterface::importSystemCallback("late", "lateUuid", "importSystem", nullptr, 0, nullptr,
                                            s_destroyedInterface);
    // The value is handed over by address together with its size, so it has to stay in scope until
    // the callback has returned.
    int lateValue = 1;
    OrvalinkInterface::observedInputCallback(ORV_INPUT_T, "late.level", ORV_INTEGER_T, &lateValue, sizeof lateValue,
                                             s_destroyedInterface);
    // One list serves all five callbacks above. A single message from one of them is enough to
    // fail, and the joined texts tell which one spoke.
    if (!s_lateMessages.isEmpty())
        failures << "the destroyed interface's callbacks still ran: " + s_lateMessages.join(QStringLiteral("; "));

    if (!failures.isEmpty()) {
        std::fprintf(stderr, "FAIL! after exit: %s\n", qPrintable(failures.join(QStringLiteral("; "))));
        // This function already runs inside exit processing, where calling exit() again is
        // undefined. _Exit ends the process at once and replaces whatever status the test run had
        // returned, so a late failure still fails the program.
        std::_Exit(EXIT_FAILURE);
    }
    std::fprintf(stdout, "PASS   : interface callbacks and ElectionResult after exit\n");
}

// The comma expression registers the function during static initialisation, before main, and
// yields 0 for the otherwise unneeded constant. Exit functions and static destructors run in
// reverse order of registration, so singletons created later, during the tests, are destroyed
// before the check runs.
const int s_afterExitCheck = (std::atexit(s_checkAfterExit), 0);

// --- Signals of the interface, in the order they arrive ---------------------

QString s_argumentText(const QString& value)
{
    return value;
}

// Fixes the spelling that the expected rows use, as in "agentMutedStateChanged(u1, true)".
QString s_argumentText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString s_argumentText(ElectionResult::Value value)
{
    return QString::number(int(value));
}

// Frames may hold any bytes, so each is percent-encoded to stay visible in one line of text. The
// frames "a1" and the two bytes 0 and 1 become "[a1,%00%01]".
QString s_argumentText(const QList<QByteArray>& frames)
{
    QStringList texts;
    for (const QByteArray& frame : frames)
        texts.append(QString::fromLatin1(frame.toPercentEncoding()));
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

struct SignalRecord
{
    QString name;
    QStringList arguments;
    // Whether the recording slot ran on the application's thread. It says nothing about the thread
    // that emitted the signal.
    bool onGuiThread;

    QString text() const { return name + QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')'); }
};

// Receives every signal of the interface on the GUI thread (queued when it is
// emitted on the library's thread).
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(OrvalinkInterface& orvalinkInterface)
        : _interface(orvalinkInterface)
    {
        using I = OrvalinkInterface;
        // The text given here is what the tests search for and what the expected rows begin with,
        // so it has to be the signal's own name. A signal of the interface that is not watched
        // here would go unnoticed by the comparisons in busEventsDecoded.
        _watch("tarnelsPeerIdChanged", &I::tarnelsPeerIdChanged);
        _watch("orvExternalStopReceived", &I::orvExternalStopReceived);
        _watch("definitionReceived", &I::definitionReceived);
        _watch("mappingsAndSplitsReceived", &I::mappingsAndSplitsReceived);
        _watch("agentInstanceExited", &I::agentInstanceExited);
        _watch("launcherEntered", &I::launcherEntered);
        _watch("agentMutedStateChanged", &I::agentMutedStateChanged);
        _watch("outputMutedStateChanged", &I::outputMutedStateChanged);
        _watch("agentFrozenStateChanged", &I::agentFrozenStateChanged);
        _watch("agentDefinitionFilePathChanged", &I::agentDefinitionFilePathChanged);
        _watch("agentMappingFilePathChanged", &I::agentMappingFilePathChanged);
        _watch("agentLogFilePathChanged", &I::agentLogFilePathChanged);
        _watch("agentLogInFileStateChanged", &I::agentLogInFileStateChanged);
        _watch("agentLogInStreamStateChanged", &I::agentLogInStreamStateChanged);
        _watch("agentStateChanged", &I::agentStateChanged);
        _watch("peerEntered", &I::peerEntered);
        _watch("peerExited", &I::peerExited);
        _watch("receivedElectionResult", &I::receivedElectionResult);
        _watch("newServiceEmitted", &I::newServiceEmitted);
        _watch("newServiceEmittedWithArgs", &I::newServiceEmittedWithArgs);
        _watch("splitWorkEmitted", &I::splitWorkEmitted);
        _watch("deleteMappingFromExternalTarnel", &I::deleteMappingFromExternalTarnel);
        _watch("deleteSplitFromExternalTarnel", &I::deleteSplitFromExternalTarnel);
        _watch("muteAgentFromExternalTarnel", &I::muteAgentFromExternalTarnel);
        _watch("muteAgentOutputFromExternalTarnel", &I::muteAgentOutputFromExternalTarnel);
        _watch("tarnelPeerEntered", &I::tarnelPeerEntered);
        _watch("importSystem", &I::importSystem);
    }

    // Forgets what was delivered so far. A signal still queued for this object is recorded
    // afterwards, as a new entry.
    void clear() { _records.clear(); }
    const QList<SignalRecord>& records() const { return _records; }
    QStringList texts() const
    {
        QStringList texts;
        for (const SignalRecord& record : _records)
            texts.append(record.text());
        return texts;
    }
    // Index of the first record of @p name accepted by @p accept, or -1.
    qsizetype indexOf(const QString& name, const std::function<bool(const QStringList&)>& accept = {}) const
    {
        for (qsizetype i = 0; i < _records.size(); ++i) {
            // The name is compared first, so the predicate only sees argument lists of that signal
            // and may index them by position without checking their length.
            if (_records[i].name == name && (!accept || accept(_records[i].arguments)))
                return i;
        }
        return -1;
    }
    // Waits (bounded) for such a record and returns its arguments, or null.
    std::optional<QStringList> waitFor(const QString& name,
                                       const std::function<bool(const QStringList&)>& accept = {},
                                       int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(timeoutMs);
        // A record that is already there ends the wait at once, so callers may ask for a signal
        // that arrived earlier in the test. The waiting has to turn the event loop, because
        // signals emitted on the library's thread are delivered through it.
        while (indexOf(name, accept) < 0 && !deadline.hasExpired())
            QTest::qWait(20);
        // Searched once more after the loop, so a record that came in during the last 20 ms still
        // counts although the deadline has passed.
        const qsizetype index = indexOf(name, accept);
        return index < 0 ? std::nullopt : std::optional<QStringList>(_records[index].arguments);
    }
    bool allOnGuiThread() const
    {
        // True for an empty list as well, so it only means something after a test has made sure
        // that signals were recorded.
        return std::all_of(_records.cbegin(), _records.cend(), [](const SignalRecord& r) { return r.onGuiThread; });
    }

private:
    // The parameter types are deduced from the signal itself, and the overloads of s_argumentText
    // turn each value into text. A watched signal with a new parameter type needs another
    // overload, or this does not compile.
    template <typename... Args>
    void _watch(const char* name, void (OrvalinkInterface::*signal)(Args...))
    {
        // With this object as context the connection is direct for an emission on its own thread
        // and queued for one from elsewhere. The first lets busEventsDecoded read its records
        // right after the call, the second brings the library's signals to the GUI thread. The
        // connection ends when the recorder is destroyed.
        connect(&_interface, signal, this, [this, name](Args... arguments) {
            _records.append({QString::fromLatin1(name), {s_argumentText(arguments)...},
                             QThread::currentThread() == qApp->thread()});
        });
    }

    OrvalinkInterface& _interface;
    QList<SignalRecord> _records;
};

using Frames = QList<QByteArray>;

// Takes the second space-separated word, as sections count from 0: "READY abc" gives "abc". A line
// without a second word gives an empty string.
QString s_uuidOf(const QString& line)
{
    return line.section(QLatin1Char(' '), 1, 1);
}

// The agent's name has to agree with the --name given to the test agent, and "pumpA" is also what
// the expected log lines look for. Input and output share the name "level".
const char* const s_agentDefinition = R"({"definition":{"name":"pumpA","family":"test",
  "inputs":[{"name":"level","type":"INTEGER"}],"outputs":[{"name":"level","type":"INTEGER"}]}})";

} // namespace

Q_DECLARE_METATYPE(Frames)

class TestOrvalinkInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void busEventsDecoded_data();
    void busEventsDecoded();
    void definitionsAndMappingsOnGuiThread();
    void importSystemChecksItsArguments_data();
    void importSystemChecksItsArguments();
    void electionResultReachesHandler();
    void busReportsReachGuiThreadInSlices();
    void disconnectionForgetsOtherEditors();

    // Before the others with real peers: no peer of theirs is left to exit meanwhile.
    void peersLogWhatHappened_data();
    void peersLogWhatHappened();
    void realPeersOnLoopback();
    void stopRequestedFromOutside();

private:
    // Installed once the test runner has installed its own handler.
    std::unique_ptr<nettest::LogCapture> _logs;
    // Holds pumpA.json, which the agent processes open by path. The directory is removed with this
    // object, so it has to outlive them.
    QTemporaryDir _dir;
    QString _definitionFile;
    // Picked once in initTestCase and passed to each peer process with --port, so that they and
    // the editor share one bus.
    unsigned int _port = 0;
    // Created after the interface it refers to and reset in cleanupTestCase, before the interface
    // is destroyed at exit.
    std::unique_ptr<SignalRecorder> _recorder;
};

void TestOrvalinkInterface::initTestCase()
{
    // Qt derives the default place of QSettings from these two names, so settings stored that way
    // stay apart from those of a real installation. They are set before anything below could read
    // settings.
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_orvalinkinterface"));
    _logs = std::make_unique<nettest::LogCapture>();
    QVERIFY(_dir.isValid());
    // Written and closed before a process is started, since the agents in the later tests read the
    // whole file at their start.
    _definitionFile = _dir.filePath(QStringLiteral("pumpA.json"));
    QFile definition(_definitionFile);
    QVERIFY(definition.open(QIODevice::WriteOnly));
    definition.write(s_agentDefinition);
    definition.close();

    // The class types, for the definitions of real agents made classes.
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    // As the program does: the interface exists before the first connection.
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    // Only the address is kept, for s_checkAfterExit. It is stored before the checks that follow,
    // so the check after exit runs even if one of them fails.
    s_destroyedInterface = &orvalinkInterface;
    QVERIFY(orvalinkInterface.tarnelsPeerId().isEmpty());
    QCOMPARE(orvalinkInterface.electionResult(), ElectionResult::NONE);
    QCOMPARE(orvalinkInterface.agentUuid().size(), 32);
    // Recording begins before the connection is made. What the connection itself emits is dropped
    // by init() before the first test.
    _recorder = std::make_unique<SignalRecorder>(orvalinkInterface);

    _port = orvtest::freeUdpPort();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    // The loopback device keeps the traffic on this machine. The launcher and the test agent get
    // the same name with --device.
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(_port);
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    // Connecting started an election that this lone editor ends without answer.
    QTRY_COMPARE_WITH_TIMEOUT(orvalinkInterface.electionResult(), ElectionResult::NO_ANSWER, 5000);
}

// The test runner calls this before each test function and before each data row. Records and log
// lines found in a test therefore date from that row, which the checks for absent lines rely on.
void TestOrvalinkInterface::init()
{
    _recorder->clear();
    nettest::LogCapture::clear();
}

void TestOrvalinkInterface::cleanupTestCase()
{
    // The recorder's connections end here, so nothing is recorded while the node and the interface
    // are taken down later.
    _recorder.reset();
    // Left running: the interface stops the node when it is destroyed at exit.
    NetworkConfiguration::instance().connectToOrvalink();
}

// Each row is one call of the bus callback. The expected signals are the complete list in order,
// so an additional signal fails the row as much as a missing one. The test makes "tarnelA" known
// as another editor beforehand, while "p1" is unknown: rows that differ in the sender alone show
// what is refused from editors.
void TestOrvalinkInterface::busEventsDecoded_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("peerId");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QStringList>("headers"); // "key=value"
    QTest::addColumn<Frames>("frames");
    QTest::addColumn<QStringList>("signalsEmitted");
    QTest::addColumn<QString>("warning"); // empty: no warning at all; "<silent>": no log line at all

    // Read at run time, because a service whisper is taken only if its target frame is this uuid.
    // The row with "otherUuid" shows the opposite case.
    const QString ourUuid = QString::fromLatin1(OrvalinkInterface::instance().agentUuid());
    // The last header is one that the interface does not report: the expected signal below has no
    // trace of it.
    const QStringList fullHeaders = {"hostname=h1", "commandline=/opt/agents/pump --name pump", "logger=6001",
                                     "protocol=1", "orvalink=1.0.0", "color=blue"};
    const QString pumpEntered =
        "peerEntered(10.0.0.2, h1, p1, 10.0.0.2:5670, /opt/agents/pump --name pump, 1, 1.0.0, 6001)";

    QTest::newRow("ENTER: an agent") << "ENTER" << "p1" << "tcp://10.0.0.2:5670" << "" << fullHeaders << Frames()
                                     << QStringList{pumpEntered} << "";
    QTest::newRow("ENTER: isTarnel other than 1 is an ordinary peer")
        << "ENTER" << "p1" << "tcp://10.0.0.2:5670" << "" << (QStringList(fullHeaders) << "isTarnel=yes")
        << Frames() << QStringList{pumpEntered} << "";
    // Headers that are not sent become empty arguments. The general signal comes before the
    // launcher's own, so a receiver of launcherEntered can count on the peer being known already.
    QTest::newRow("ENTER: launcher")
        << "ENTER" << "p1" << "tcp://10.0.0.2:5670" << "" << QStringList{"hostname=h1", "isLauncher=1"} << Frames()
        << QStringList{"peerEntered(10.0.0.2, h1, p1, 10.0.0.2:5670, , , , )", "launcherEntered(10.0.0.2, h1, p1)"}
        << "";
    // Being an editor outweighs being a launcher: neither peerEntered nor launcherEntered follows.
    // The peer is added to the list of editors first, which is why the change of that list is
    // reported before the arrival.
    QTest::newRow("ENTER: another editor, also a launcher")
        << "ENTER" << "p1" << "tcp://10.0.0.2:5670" << "" << QStringList{"isTarnel=1", "isLauncher=1"} << Frames()
        << QStringList{"tarnelsPeerIdChanged()", "tarnelPeerEntered(p1)"} << "";
    // The recorder header is decisive over both others: nothing is emitted, and the list of
    // editors stays as it was.
    QTest::newRow("ENTER: a recorder, whatever else") << "ENTER" << "p1" << "tcp://10.0.0.2:5670" << ""
                                                      << QStringList{"isRecorder=1", "isLauncher=1", "isTarnel=1"}
                                                      << Frames() << QStringList() << "";
    // Without the scheme no IP address is extracted, but the address itself is still passed on and
    // the peer is still announced.
    QTest::newRow("ENTER: address without tcp://")
        << "ENTER" << "p1" << "10.0.0.2:5670" << "" << QStringList{"hostname=h1"} << Frames()
        << QStringList{"peerEntered(, h1, p1, 10.0.0.2:5670, , , , )"} << "";
    QTest::newRow("ENTER: address without port") << "ENTER" << "p1" << "tcp://10.0.0.2" << "" << QStringList{"protocol=1"}
                                                 << Frames() << QStringList{"peerEntered(, , p1, 10.0.0.2, , 1, , )"}
                                                 << "";
    QTest::newRow("ENTER: no headers at all") << "ENTER" << "p1" << "tcp://10.0.0.2:5670" << "" << QStringList()
                                              << Frames() << QStringList() << "";
    QTest::newRow("EXIT") << "EXIT" << "p1" << "" << "" << QStringList() << Frames() << QStringList{"peerExited(p1)"}
                          << "";
    // The id is all that an EXIT carries for the receivers, so an empty one is refused with a
    // warning and peerExited is not emitted.
    QTest::newRow("EXIT: empty peer id") << "EXIT" << "" << "" << "" << QStringList() << Frames() << QStringList()
                                         << "Invalid EXIT message - peed ID is empty (peer";
    QTest::newRow("JOIN is not read") << "JOIN" << "p1" << "" << "pump-ORV" << QStringList() << Frames()
                                      << QStringList() << "";

    // The frames come as type, JSON text, agent uuid and agent name, whereas the signal orders
    // them as peer, name, uuid and JSON.
    QTest::newRow("WHISPER: definition") << "WHISPER" << "p1" << "" << "" << QStringList()
                                         << Frames{"EXTERNAL_DEFINITION#", "{\"definition\":{}}", "u1", "pump"}
                                         << QStringList{"definitionReceived(p1, pump, u1, {\"definition\":{}})"}
                                         << "";
    // Missing frames are read as empty strings and the signal is still emitted. The warning comes
    // from the handling of the definition, as an empty text is not valid JSON.
    QTest::newRow("WHISPER: definition without its frames")
        << "WHISPER" << "p1" << "" << "" << QStringList() << Frames{"EXTERNAL_DEFINITION#"}
        << QStringList{"definitionReceived(p1, , , )"} << "Invalid JSON received for";
    QTest::newRow("WHISPER: mapping") << "WHISPER" << "p1" << "" << "" << QStringList()
                                      << Frames{"EXTERNAL_MAPPING#", "{}", "u1"}
                                      << QStringList{"mappingsAndSplitsReceived(u1, {})"} << "";
    // A flag frame counts as set only if it is "1". Any other text, such as "true" here, means
    // false.
    QTest::newRow("WHISPER: FROZEN true is not 1") << "WHISPER" << "p1" << "" << "" << QStringList()
                                                   << Frames{"FROZEN", "true", "u1"}
                                                   << QStringList{"agentFrozenStateChanged(u1, false)"} << "";
    QTest::newRow("WHISPER: MUTED 1") << "WHISPER" << "p1" << "" << "" << QStringList() << Frames{"MUTED", "1", "u1"}
                                      << QStringList{"agentMutedStateChanged(u1, true)"} << "";
    // The missing flag and uuid follow the same rule as other missing frames: empty text, and so
    // false.
    QTest::newRow("WHISPER: MUTED without frames") << "WHISPER" << "p1" << "" << "" << QStringList()
                                                   << Frames{"MUTED"}
                                                   << QStringList{"agentMutedStateChanged(, false)"} << "";
    // The message type itself carries the state here. The second frame is the output's name, not a
    // flag.
    QTest::newRow("WHISPER: OUTPUT_UNMUTED") << "WHISPER" << "p1" << "" << "" << QStringList()
                                             << Frames{"OUTPUT_UNMUTED", "level", "u1"}
                                             << QStringList{"outputMutedStateChanged(u1, level, false)"}
                                             // the open document knows no agent "u1"
                                             << "doesn't exist";
    QTest::newRow("WHISPER: LOG_IN_STREAM") << "WHISPER" << "p1" << "" << "" << QStringList()
                                            << Frames{"LOG_IN_STREAM", "1", "u1"}
                                            << QStringList{"agentLogInStreamStateChanged(u1, true)"} << "";
    QTest::newRow("WHISPER: MAPPING_FILE_PATH") << "WHISPER" << "p1" << "" << "" << QStringList()
                                                << Frames{"MAPPING_FILE_PATH", "/tmp/m.json", "u1"}
                                                << QStringList{"agentMappingFilePathChanged(u1, /tmp/m.json)"} << "";
    // The same frames as in the accepted mapping row above. The sender alone makes the difference,
    // and the refusal is silent.
    QTest::newRow("WHISPER: mapping from another editor") << "WHISPER" << "tarnelA" << "" << "" << QStringList()
                                                          << Frames{"EXTERNAL_MAPPING#", "{}", "u1"} << QStringList()
                                                          << "";
    QTest::newRow("WHISPER: state from another editor") << "WHISPER" << "tarnelA" << "" << "" << QStringList()
                                                        << Frames{"STATE", "running", "u1"} << QStringList() << "";
    // Services are the exception to the rule that whispers of other editors are dropped. The
    // frames are caller, target, service name and token, and the rest are the arguments. The last
    // one gives its size explicitly, because its first byte is a zero and would otherwise end the
    // string.
    QTest::newRow("WHISPER: service to us from another editor")
        << "WHISPER" << "tarnelA" << "" << "" << QStringList()
        << Frames{"SERVICE", "callerU", ourUuid.toLatin1(), "reset", "tok", "a1", QByteArray("\0\x01", 2)}
        << QStringList{"newServiceEmittedWithArgs(callerU, reset, tok, [a1,%00%01])"} << "";
    // Differs from the row above in its target frame. It must not even leave a debug line, which
    // is stricter than the absence of a warning asked for elsewhere.
    QTest::newRow("WHISPER: service to another agent") << "WHISPER" << "p1" << "" << "" << QStringList()
                                                       << Frames{"SERVICE", "callerU", "otherUuid", "reset", "tok"}
                                                       << QStringList() << "<silent>";
    QTest::newRow("WHISPER: remote peer knows us") << "WHISPER" << "p1" << "" << "" << QStringList()
                                                   << Frames{"REMOTE_PEER_KNOWS_AGENT", "u1"} << QStringList() << "";
    QTest::newRow("WHISPER: unknown type") << "WHISPER" << "p1" << "" << "" << QStringList()
                                           << Frames{"HELLO", "a", "b"} << QStringList()
                                           << "Unhandled whisper message received from \"p1\" : \"HELLO a b\"";
    // Any peer can whisper anything: the line shows a bounded, escaped beginning.
    QTest::newRow("WHISPER: unknown type of 1 MB")
        << "WHISPER" << "p1" << "" << "" << QStringList() << Frames{"HELLO", QByteArray(1 << 20, 'x')}
        << QStringList()
        << "Unhandled whisper message received from \"p1\" : \"HELLO " + QString(194, QLatin1Char('x'))
               + "\"... (1048582 bytes)";
    // Control characters, quotes, backslashes and bytes above ASCII are each written as \x and two
    // digits, byte by byte: the line feed becomes \x0a, and the two bytes of one accented letter
    // become \xc3\xa9. A frame can thus neither break the log line nor end the quoted text early.
    QTest::newRow("WHISPER: unknown type with control characters")
        << "WHISPER" << "p1" << "" << "" << QStringList() << Frames{"HELLO\n", QByteArray("a\"\\\0\xc3\xa9", 6)}
        << QStringList() << "Unhandled whisper message received from \"p1\" : \"HELLO\\x0a a\\x22\\x5c\\x00\\xc3\\xa9\"";
    // The message exists but has no frames, so reading its type has to cope with an empty message.
    // It is reported like an unknown type.
    QTest::newRow("WHISPER: no frame at all") << "WHISPER" << "p1" << "" << "" << QStringList() << Frames()
                                              << QStringList() << "Unhandled whisper message received from";
    QTest::newRow("WHISPER: recorder headers") << "WHISPER" << "p1" << "" << "" << QStringList{"isRecorder=1"}
                                               << Frames{"STATE", "running", "u1"} << QStringList() << "";

    // The agent's name is the channel without "-ORV". On this channel keyword and content share
    // one frame, so "CALLED x" is split at the space and "x" is passed on.
    QTest::newRow("SHOUT: CALLED on an agent channel") << "SHOUT" << "p1" << "" << "pump-ORV" << QStringList()
                                                       << Frames{"CALLED x"}
                                                       << QStringList{"newServiceEmitted(pump, x)"} << "";
    QTest::newRow("SHOUT: SERVICE on an agent channel") << "SHOUT" << "p1" << "" << "pump-ORV" << QStringList()
                                                        << Frames{"SERVICE reset from a"}
                                                        << QStringList{"newServiceEmitted(pump, reset from a)"} << "";
    QTest::newRow("SHOUT: SPLIT on an agent channel") << "SHOUT" << "p1" << "" << "pump-ORV" << QStringList()
                                                      << Frames{"SPLIT 42"} << QStringList{"splitWorkEmitted(42)"}
                                                      << "";
    // States are not read from an agent's own channel. The keyword is left alone there without a
    // warning.
    QTest::newRow("SHOUT: state on an agent channel") << "SHOUT" << "p1" << "" << "pump-ORV" << QStringList()
                                                      << Frames{"MUTED", "1", "u1"} << QStringList() << "";
    // The longer ending has to be recognised as such: the agent is "pump", not "pump-ORV". The
    // frame carries no keyword here and is passed on whole.
    QTest::newRow("SHOUT: calls channel") << "SHOUT" << "p1" << "" << "pump-ORV-CALLS" << QStringList()
                                          << Frames{"hello"} << QStringList{"newServiceEmitted(pump, hello)"} << "";
    QTest::newRow("SHOUT: calls channel without frame") << "SHOUT" << "p1" << "" << "pump-ORV-CALLS"
                                                        << QStringList() << Frames()
                                                        << QStringList{"newServiceEmitted(pump, )"} << "";
    // In contrast to the whisper rows, a state shouted on an ordinary channel is accepted even if
    // the sender is another editor.
    QTest::newRow("SHOUT: STATE elsewhere, from another editor")
        << "SHOUT" << "tarnelA" << "" << "plant" << QStringList() << Frames{"STATE", "running", "u1"}
        << QStringList{"agentStateChanged(u1, running)"} << "";
    QTest::newRow("SHOUT: FROZEN elsewhere") << "SHOUT" << "p1" << "" << "plant" << QStringList()
                                             << Frames{"FROZEN", "1", "u1"}
                                             << QStringList{"agentFrozenStateChanged(u1, true)"} << "";
    // Unknown shouts stay without a warning, unlike unknown whispers: a channel may carry other
    // traffic that is not meant for the editor.
    QTest::newRow("SHOUT: unknown type elsewhere") << "SHOUT" << "p1" << "" << "plant" << QStringList()
                                                   << Frames{"HELLO"} << QStringList() << "";
    QTest::newRow("SHOUT: coordination channel is not a state channel")
        << "SHOUT" << "tarnelA" << "" << "\\o/ Orvalink-Tarnels" << QStringList() << Frames{"STATE", "x", "u1"}
        << QStringList() << "";
}

// Plays the library's part by calling the static callback directly, on the GUI thread. The signals
// are delivered during that call, so the records can be read right afterwards without turning the
// event loop.
void TestOrvalinkInterface::busEventsDecoded()
{
    QFETCH(QString, event);
    QFETCH(QString, peerId);
    QFETCH(QString, address);
    QFETCH(QString, channel);
    QFETCH(QStringList, headers);
    QFETCH(Frames, frames);
    QFETCH(QStringList, signalsEmitted);
    QFETCH(QString, warning);

    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    // Setting the list emits tarnelsPeerIdChanged itself. The recorder is cleared after it, so
    // that the row's list starts with what the event causes.
    orvalinkInterface.settarnelsPeerId({QStringLiteral("tarnelA")});
    _recorder->clear();

    // Rows without headers pass a null table, not an empty one.
    zhash_t* headerTable = nullptr;
    if (!headers.isEmpty()) {
        headerTable = zhash_new();
        // Makes the table keep its own copies of the values. It has to be set before the first
        // insertion, since the byte arrays below live for one turn of the loop only.
        zhash_autofree(headerTable);
        for (const QString& header : std::as_const(headers)) {
            const QByteArray key = header.section(QLatin1Char('='), 0, 0).toUtf8();
            // Takes everything after the first equals sign, so a value may contain further ones.
            const QByteArray value = header.section(QLatin1Char('='), 1).toUtf8();
            zhash_insert(headerTable, key.constData(), const_cast<char*>(value.constData()));
        }
    }
    zmsg_t* msg = nullptr;
    // For other events the message stays null, as in the JOIN row.
    if (event == QLatin1String("WHISPER") || event == QLatin1String("SHOUT")) {
        msg = zmsg_new();
        // The frame is added with its size instead of as a C string, which keeps embedded zero
        // bytes.
        for (const QByteArray& frame : std::as_const(frames))
            zmsg_addmem(msg, frame.constData(), size_t(frame.size()));
    }
    // The temporary byte arrays live until the end of this full expression, that is until the
    // callback has returned. Splitting it into separate pointers would leave them dangling.
    OrvalinkInterface::channelsCallback(event.toUtf8().constData(), peerId.toUtf8().constData(), "peerX",
                                        address.toUtf8().constData(),
                                        channel.isEmpty() ? nullptr : channel.toUtf8().constData(), headerTable, msg,
                                        &orvalinkInterface);
    if (msg != nullptr)
        QCOMPARE(zmsg_size(msg), size_t(frames.size())); // the library's message is left whole
    // The test owns both objects throughout. Both destroy functions accept a pointer to null, so
    // rows without a message or headers need no special case.
    zmsg_destroy(&msg);
    zhash_destroy(&headerTable);
    // Taken before the list of editors is emptied, because that emits tarnelsPeerIdChanged again
    // and would add a record the row does not expect.
    const QStringList emitted = _recorder->texts();
    orvalinkInterface.settarnelsPeerId({});

    QCOMPARE(emitted, signalsEmitted);
    // No event may produce a line longer than this, whatever its size. In the 1 MB row the message
    // is "HELLO", a space and 1048576 letters, 1048582 bytes in all. The log shows 200 of them,
    // the six at the front and 194 letters, followed by the full size.
    for (const nettest::LogLine& line : nettest::LogCapture::lines())
        QVERIFY2(line.text.size() <= 400, qPrintable(line.text.left(400)));
    // "<silent>" asks for no line of any type, an empty text for no warning, and any other text
    // for a line that contains it.
    if (warning == QLatin1String("<silent>"))
        QVERIFY(nettest::LogCapture::lines().isEmpty());
    else if (warning.isEmpty())
        QCOMPARE(nettest::LogCapture::count(QtWarningMsg), 0);
    else
        QVERIFY2(nettest::LogCapture::find({warning}), qPrintable(warning));
}

// Emits the interface's own signals in place of the library. The receivers live on this thread and
// handle them during the emission, so each log check can follow at once.
void TestOrvalinkInterface::definitionsAndMappingsOnGuiThread()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    const auto logged = [](const QString& piece) { return nettest::LogCapture::find({piece}).has_value(); };

    // Editors' own definitions are dropped before being parsed.
    Q_EMIT orvalinkInterface.definitionReceived("p1", "Orvalink_Tarnel", "u0", "not json");
    // The text is not JSON at all, so an attempt to parse it would have left a warning. An empty
    // log shows that the agent's name was checked first.
    QVERIFY(nettest::LogCapture::lines().isEmpty());

    // Valid JSON that is no object says so, not that no error occurred.
    Q_EMIT orvalinkInterface.definitionReceived("p1", "pump", "u1", "[1, 2]");
    QVERIFY(nettest::LogCapture::find(
        {"Invalid JSON received for", "\"u1\"", "definition:", "the text is valid JSON but not an object"}));
    QVERIFY(!nettest::LogCapture::find({"no error occurred"}));
    // Searches everything logged since the test began, so it has to stay ahead of the valid
    // definition below, which does log this line.
    QVERIFY(!logged("Definition received from"));

    Q_EMIT orvalinkInterface.definitionReceived("p1", "pump", "u1", "{\"definition\": {\"name\": \"pump\"}}");
    QVERIFY(nettest::LogCapture::find({"Definition received from", "\"pump\"", "\"u1\""}));

    // Cut off in the middle, so the parser reports an error. The "[]" that follows parses well and
    // is refused for not being an object: two ways to fail, both named with the agent and
    // "mapping:".
    Q_EMIT orvalinkInterface.mappingsAndSplitsReceived("u2", "{\"mappings\": [");
    QVERIFY(nettest::LogCapture::find({"Invalid JSON received for", "\"u2\"", "mapping:"}));
    Q_EMIT orvalinkInterface.mappingsAndSplitsReceived("u2", "[]");
    QVERIFY(nettest::LogCapture::find(
        {"Invalid JSON received for", "\"u2\"", "mapping:", "the text is valid JSON but not an object"}));
    // As with the definitions, the absence can only be checked before the valid mapping is sent.
    QVERIFY(!logged("Mapping received from agent"));
    Q_EMIT orvalinkInterface.mappingsAndSplitsReceived("u2", "{\"mappings\": []}");
    QVERIFY(nettest::LogCapture::find({"Mapping received from agent", "\"u2\""}));
}

// The type of each value decides how it is added to the call. Each refused row has one thing wrong
// and is otherwise acceptable, so its warning can only come from that check.
void TestOrvalinkInterface::importSystemChecksItsArguments_data()
{
    QTest::addColumn<QList<QVariant>>("arguments"); // QString: string, int: integer
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QString>("warning");

    QTest::newRow("two strings") << QList<QVariant>{QString("plant"), QString("{\"library\":{}}")} << true << "";
    QTest::newRow("one argument") << QList<QVariant>{QString("plant")} << false
                                  << "'importSystem': service called with an invalid number of arguments 1 "
                                     "(2 arguments expected)";
    QTest::newRow("number first") << QList<QVariant>{12, QString("{}")} << false
                                  << "'importSystem': first argument is not a string";
    QTest::newRow("number second") << QList<QVariant>{QString("plant"), 12} << false
                                   << "'importSystem': second argument is not a string";
    // One byte over the limit, made once as bytes: the limit is large and the sanitizers slow.
    QTest::newRow("system too large")
        << QList<QVariant>{QString("plant"), QByteArray(qsizetype(OrvalinkInterface::IMPORT_SYSTEM_MAX_JSON_SIZE) + 1, 'x')}
        << false << "'importSystem': system of";
}

// Builds the argument list as the library would hand it over and calls the service callback
// directly. The signal is emitted during the call, so the spy can be counted without waiting.
void TestOrvalinkInterface::importSystemChecksItsArguments()
{
    QFETCH(QList<QVariant>, arguments);
    QFETCH(bool, emitted);
    QFETCH(QString, warning);

    orv_service_arg_t* list = nullptr;
    for (const QVariant& argument : std::as_const(arguments)) {
        if (argument.typeId() == QMetaType::QString)
            orv_service_args_add_string(&list, argument.toString().toUtf8().constData());
        else if (argument.typeId() == QMetaType::QByteArray)
            orv_service_args_add_string(&list, argument.toByteArray().constData());
        else
            orv_service_args_add_int(&list, argument.toInt());
    }
    QSignalSpy imported(&OrvalinkInterface::instance(), &OrvalinkInterface::importSystem);
    OrvalinkInterface::importSystemCallback("sender", "senderUuid", "importSystem", list, size_t(arguments.size()),
                                            nullptr, &OrvalinkInterface::instance());
    // The list belongs to the test, not to the callback. It can be freed before the checks, since
    // the spy holds its own copies of the signal's arguments.
    orv_service_args_destroy(&list);

    QCOMPARE(imported.count(), emitted ? 1 : 0);
    if (emitted) {
        // The signal carries the two arguments first, then the name and the uuid of the caller.
        // For the system's text, comparing the length is enough here.
        const QList<QVariant> signal = imported.first();
        QCOMPARE(signal.at(0).toString(), arguments.at(0).toString());
        QCOMPARE(signal.at(1).toString().size(), arguments.at(1).toString().size());
        QCOMPARE(signal.at(2).toString(), QStringLiteral("sender"));
        QCOMPARE(signal.at(3).toString(), QStringLiteral("senderUuid"));
        QCOMPARE(nettest::LogCapture::count(QtWarningMsg), 0);
    } else {
        QVERIFY2(nettest::LogCapture::find({warning}), qPrintable(warning));
    }
}

void TestOrvalinkInterface::electionResultReachesHandler()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QCOMPARE(ElectionResult::instance().allValues(),
             (QList<ElectionResult::Value>{ElectionResult::NONE, ElectionResult::NO_ANSWER, ElectionResult::WON,
                                           ElectionResult::LOST}));
    // Starts from the state that initTestCase waited for: the election of the lone editor ended
    // without answer. Without that change already made, the count of changes below would be off.
    QCOMPARE(handler.electionResult(), ElectionResult::NO_ANSWER);
    QSignalSpy changed(&handler, &SystemDocumentHandler::electionResultChanged);

    Q_EMIT orvalinkInterface.receivedElectionResult(ElectionResult::WON);
    QCOMPARE(orvalinkInterface.electionResult(), ElectionResult::WON);
    QCOMPARE(handler.electionResult(), ElectionResult::WON);
    // Reads the value through the property system as well, which has to agree with the getter.
    QCOMPARE(handler.property("electionResult").toInt(), int(ElectionResult::WON));
    QCOMPARE(changed.count(), 1);

    // The same result a second time must not be announced as a change, so the count stays at 1.
    Q_EMIT orvalinkInterface.receivedElectionResult(ElectionResult::WON);
    QCOMPARE(changed.count(), 1);

    // From the library's thread, queued with its value.
    std::thread library([&] { Q_EMIT orvalinkInterface.receivedElectionResult(ElectionResult::LOST); });
    // The emission is over when the thread ends, but its effect is still queued for this thread.
    // Only the event loop turned by the next line delivers it, hence the retry instead of a plain
    // comparison.
    library.join();
    QTRY_COMPARE_WITH_TIMEOUT(handler.electionResult(), ElectionResult::LOST, 5000);
    QCOMPARE(orvalinkInterface.electionResult(), ElectionResult::LOST);
    QCOMPARE(changed.count(), 2);
}

void TestOrvalinkInterface::busReportsReachGuiThreadInSlices()
{
    // Reports decoded on the library's thread reach the GUI thread in their
    // order, a slice at a time: between two slices the event loop turns (a
    // timer without delay fires), and a slice ends once it took
    // INBOUND_SLICE_MS, so a receiver's work per report bounds how long the
    // GUI thread is held up, not the number of reports waiting.
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    // Sixty reports of 3 ms each make 180 ms of work, far more than one slice is meant to take,
    // provided the slice is well below that.
    constexpr int reports = 60;
    constexpr int workMs = 3;
    // Written by the two lambdas below, which both run on the GUI thread because of their context
    // object. The library thread never touches it, so it needs no lock.
    QStringList sequence;
    const QMetaObject::Connection received = connect(
        &orvalinkInterface, &OrvalinkInterface::newServiceEmitted, this,
        [&sequence](const QString& agentName, const QString&) {
            // Other service reports are left out, so that they add neither entries nor delay to
            // the sequence.
            if (!agentName.startsWith(QLatin1String("slice")))
                return;
            sequence.append(agentName);
            QThread::msleep(workMs);
        });
    QTimer turns;
    turns.setInterval(0);
    connect(&turns, &QTimer::timeout, this, [&sequence]() {
        // Notes one turn between two runs of reports, however often the timer fired in between,
        // and none before the first report. The number of "turn" entries is therefore the number
        // of interruptions.
        if (!sequence.isEmpty() && sequence.constLast() != QLatin1String("turn"))
            sequence.append(QStringLiteral("turn"));
    });
    turns.start();
    std::thread library([&orvalinkInterface]() {
        for (int i = 0; i < reports; ++i) {
            // A service call seen on an agent's calls channel: nothing else of the editor takes it.
            zmsg_t* msg = zmsg_new();
            zmsg_addstr(msg, "hello");
            // Two digits with a leading zero, as in "slice07-ORV-CALLS", which is reported as
            // agent "slice07". Sorting the names as text then gives the order in which they were
            // sent.
            const QByteArray channel = QStringLiteral("slice%1-ORV-CALLS").arg(i, 2, 10, QLatin1Char('0')).toUtf8();
            OrvalinkInterface::channelsCallback("SHOUT", "p1", "peerX", "", channel.constData(), nullptr, msg,
                                                &orvalinkInterface);
            zmsg_destroy(&msg);
        }
    });
    // Holds the GUI thread until all sixty reports are waiting. Delivery starts with a full queue,
    // which is the case in which slices matter.
    library.join();
    QTRY_VERIFY_WITH_TIMEOUT(sequence.filter(QStringLiteral("slice")).size() == reports, 10000);
    turns.stop();
    disconnect(received);

    QStringList delivered = sequence.filter(QStringLiteral("slice"));
    QStringList ordered = delivered;
    // The names were sent in ascending order, so the delivered list has to equal its sorted copy.
    ordered.sort();
    QCOMPARE(delivered, ordered);
    // Reports in a row without a turn of the event loop: at most what fits in
    // a slice, and one more that began before it was over.
    int longestRun = 0;
    int run = 0;
    for (const QString& entry : std::as_const(sequence)) {
        // A turn ends the run, a report extends it. The sequence "slice00 slice01 turn slice02"
        // gives runs of 2 and 1.
        run = entry == QLatin1String("turn") ? 0 : run + 1;
        longestRun = std::max(longestRun, run);
    }
    // For a slice of 10 ms, as an example, 10 / 3 gives 3 reports and the bound is 5. The added 2
    // covers the rounding down and the report that began just before the slice was over.
    QVERIFY2(longestRun <= OrvalinkInterface::INBOUND_SLICE_MS / workMs + 2, qPrintable(sequence.join(u' ')));
    // A slice lasts at most its own time plus one report's work, so the total work divided by that
    // gives the least number of slices. With 10 ms as the example this is 180 / 13, rounded down
    // to 13 turns.
    QVERIFY2(sequence.count(QStringLiteral("turn")) >= reports * workMs / (OrvalinkInterface::INBOUND_SLICE_MS + workMs),
             qPrintable(sequence.join(u' ')));
}

void TestOrvalinkInterface::disconnectionForgetsOtherEditors()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    QSignalSpy listChanged(&orvalinkInterface, &OrvalinkInterface::tarnelsPeerIdChanged);

    orvalinkInterface.settarnelsPeerId({QStringLiteral("t1"), QStringLiteral("t2")});
    // The same list again must not be announced, so both calls together count as one change.
    orvalinkInterface.settarnelsPeerId({QStringLiteral("t1"), QStringLiteral("t2")});
    QCOMPARE(listChanged.count(), 1);
    QVERIFY(orvalinkInterface.isAnotherTarnel(QStringLiteral("t2")));
    // Peer ids are compared with regard to case.
    QVERIFY(!orvalinkInterface.isAnotherTarnel(QStringLiteral("T2")));

    configuration.disconnectFromOrvalink();
    QVERIFY(!orv_is_started());
    QVERIFY(orvalinkInterface.tarnelsPeerId().isEmpty());
    // Emptying the list on disconnection is the second change, and it is announced like any other.
    QCOMPARE(listChanged.count(), 2);
    // An empty list stays silent on the next disconnection.
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    configuration.disconnectFromOrvalink();
    QCOMPARE(listChanged.count(), 2);
    // Created just before connecting, so it counts only the result of this connection and not
    // those of the earlier ones.
    QSignalSpy results(&orvalinkInterface, &OrvalinkInterface::receivedElectionResult);
    QCOMPARE(configuration.connectToOrvalink(), ORV_SUCCESS);
    // The new connection's election ends before the next test.
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
    QCOMPARE(results.constFirst().at(0).value<ElectionResult::Value>(), ElectionResult::NO_ANSWER);
}

// Starts three processes one after the other on the same port and follows each from its arrival.
// The agent's peer id and uuid, learned from its definition, are used again at the end to stop it
// and to recognise its exit.
void TestOrvalinkInterface::realPeersOnLoopback()
{
    const QString port = QString::number(_port);

    // An agent.
    nettest::LineProcess agent;
    QVERIFY(agent.start(QStringLiteral(ORV_TESTAGENT),
                        {"--name", "pumpA", "--definition", _definitionFile, "--device", "lo", "--port", port}));
    const auto definition = _recorder->waitFor(
        "definitionReceived", [](const QStringList& a) { return a.at(1) == QLatin1String("pumpA"); });
    QVERIFY2(definition, qPrintable(_recorder->texts().join('\n')));
    // Two identifiers that must not be mixed up: the peer id addresses the process on the bus and
    // appears in peerEntered and peerExited, while the uuid names the agent and appears in its
    // states and in agentInstanceExited.
    const QString agentPeerId = definition->at(0);
    const QString agentUuid = definition->at(2);
    QVERIFY(QJsonDocument::fromJson(definition->at(3).toUtf8()).isObject());

    // Needs no waiting: the arrival of a peer is reported before what it whispers, and its
    // definition is already here.
    const qsizetype entered = _recorder->indexOf(
        "peerEntered", [&](const QStringList& a) { return a.at(2) == agentPeerId; });
    QVERIFY2(entered >= 0, qPrintable(_recorder->texts().join('\n')));
    const QStringList peer = _recorder->records().at(entered).arguments;
    QCOMPARE(peer.at(0), QStringLiteral("127.0.0.1"));
    // The port of the peer's own endpoint is not known in advance, so only the part before it is
    // compared.
    QVERIFY2(peer.at(3).startsWith(QLatin1String("127.0.0.1:")), qPrintable(peer.at(3)));
    QVERIFY2(peer.at(4).contains(QLatin1String("orvtestagent")) && peer.at(4).contains(QLatin1String("pumpA")),
             qPrintable(peer.at(4)));
    QCOMPARE(peer.at(5), QString::number(ORVALINK_PROTOCOL));
    QCOMPARE(peer.at(6), QStringLiteral(ORVALINK_VERSION_TEXT));
    QVERIFY(_recorder->waitFor("agentStateChanged", [&](const QStringList& a) { return a.at(0) == agentUuid; }));
    const auto definitionLine = nettest::LogCapture::find({"Definition received from", "\"pumpA\"", agentUuid});
    QVERIFY(definitionLine);
    QVERIFY(definitionLine->onGuiThread);

    // A launcher.
    nettest::LineProcess launcher;
    QVERIFY(launcher.start(QStringLiteral(ORV_LAUNCHER), {"--device", "lo", "--port", port}));
    const auto launcherEntered = _recorder->waitFor("launcherEntered");
    QVERIFY2(launcherEntered, qPrintable(_recorder->texts().join('\n')));
    QCOMPARE(launcherEntered->at(0), QStringLiteral("127.0.0.1"));
    const QString launcherPeerId = launcherEntered->at(2);
    const qsizetype launcherPeer =
        _recorder->indexOf("peerEntered", [&](const QStringList& a) { return a.at(2) == launcherPeerId; });
    QVERIFY(launcherPeer >= 0);
    // The same order as in the decoded launcher row: the peer first, its role second.
    QVERIFY(launcherPeer < _recorder->indexOf("launcherEntered"));

    // Another editor: announced as such only.
    nettest::LineProcess editor;
    QVERIFY(editor.start(QStringLiteral(NETTEST_PEER), {"--port", port, "--tarnel"}));
    const QString ready = editor.waitForLine(QStringLiteral("READY "));
    QVERIFY(!ready.isEmpty());
    const auto tarnelEntered = _recorder->waitFor("tarnelPeerEntered");
    QVERIFY(tarnelEntered);
    const QString editorPeerId = tarnelEntered->at(0);
    // Absence can be checked at once, because tarnelPeerEntered for this peer has arrived and the
    // handling of its arrival is what would have emitted the other two signals.
    QCOMPARE(_recorder->indexOf("peerEntered", [&](const QStringList& a) { return a.at(2) == editorPeerId; }), -1);
    QCOMPARE(_recorder->indexOf("launcherEntered", [&](const QStringList& a) { return a.at(2) == editorPeerId; }),
             -1);
    QVERIFY(nettest::LogCapture::find({"is a Tarnel app and won't be saved", editorPeerId}));

    // "importSystem" called by that peer, with who called it.
    QVERIFY(!editor.waitForLine(QStringLiteral("AGENT Orvalink_Tarnel ")).isEmpty());
    editor.write("import Orvalink_Tarnel plant {\"library\": {}}");
    // A return code of 0 tells that the peer's call went out. That it arrived is shown by the
    // signal awaited next.
    QCOMPARE(editor.waitForLine(QStringLiteral("RC import")), QStringLiteral("RC import 0"));
    const auto imported = _recorder->waitFor("importSystem");
    QVERIFY(imported);
    // The JSON text has to come through unchanged, including its space. The caller's uuid is the
    // one the peer printed in its first line.
    QCOMPARE(*imported, (QStringList{"plant", "{\"library\": {}}", "nettestpeer", s_uuidOf(ready)}));

    // The agent stops.
    zmsg_t* stop = zmsg_new();
    zmsg_addstr(stop, "STOP_PEER");
    // Addressed with the peer id, as the request concerns the process and not one of its agents.
    QCOMPARE(orv_channel_whisper_zmsg(agentPeerId.toUtf8().constData(), &stop), ORV_SUCCESS);
    // Agent and peer are reported as gone separately, so both signals are awaited.
    QVERIFY(_recorder->waitFor("agentInstanceExited", [&](const QStringList& a) { return a.at(0) == agentUuid; }));
    QVERIFY(_recorder->waitFor("peerExited", [&](const QStringList& a) { return a.at(0) == agentPeerId; }));
    QVERIFY(nettest::LogCapture::find({"Agent", "\"pumpA\"", agentUuid, ") exited"}));
    QTRY_COMPARE_WITH_TIMEOUT(agent.process().state(), QProcess::NotRunning, 10000);

    // Covers every signal recorded during this test, from the agent's arrival to its exit, nearly
    // all of them caused by real traffic.
    QVERIFY(_recorder->allOnGuiThread());
    editor.write("quit");
}

void TestOrvalinkInterface::peersLogWhatHappened_data()
{
    // Which peer comes and goes, the pieces of the lines each may log (one
    // line each, every piece of it), when it enters and when it leaves.
    // Nothing else it causes is a warning or an error: another editor and a
    // launcher are ignored by design, not unknown.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<QStringList>>("onEnter");
    QTest::addColumn<QList<QStringList>>("onLeave");
    QTest::newRow("another editor")
        << "editor" << QList<QStringList>{{"Peer", "is a Tarnel app and won't be saved"}, {"Tarnel ", " added"}}
        << QList<QStringList>{{"Peer", "exited"}, {"Tarnel \"", "\" exited"}, {"Tarnel ", " removed"}};
    QTest::newRow("a launcher")
        << "launcher" << QList<QStringList>{{"Peer", "entered"}, {"Peer", "is a launcher"}, {"of a reserved family"}}
        << QList<QStringList>{{"Agent", ") exited"}, {"Peer", "exited"}};
    QTest::newRow("an agent")
        << "agent"
        << QList<QStringList>{{"Peer", "entered"}, {"Definition received from", "\"pumpA\""},
                              {"Mapping received from agent"}}
        << QList<QStringList>{{"Agent", "\"pumpA\"", ") exited"}, {"Peer", "exited"}};
}

void TestOrvalinkInterface::peersLogWhatHappened()
{
    QFETCH(QString, kind);
    QFETCH(QList<QStringList>, onEnter);
    QFETCH(QList<QStringList>, onLeave);
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    // Starts each row with an empty document, so that nothing left by an earlier row can add or
    // suppress log lines. It is closed again at the end of the row.
    handler.setdocument(handler.createEmptySystemDocument());
    const QString port = QString::number(_port);
    // Looks at everything logged since the last clear. It is evaluated once for the arrival and
    // once for the departure.
    const auto wrongLines = []() {
        QStringList wrong;
        for (const nettest::LogLine& line : nettest::LogCapture::lines()) {
            if (line.type == QtWarningMsg || line.type == QtCriticalMsg || line.type == QtFatalMsg)
                wrong.append(line.text);
        }
        return wrong;
    };
    // The order of the lines does not matter. Each inner list describes one line, which has to
    // contain all of its pieces.
    const auto logged = [](const QList<QStringList>& lines) {
        return std::all_of(lines.cbegin(), lines.cend(),
                           [](const QStringList& pieces) { return nettest::LogCapture::find(pieces).has_value(); });
    };
    // What a peer whispers right after it entered (its definition, mapping
    // and states) has come once its state has.
    const auto settled = [this](const char* signal) { return _recorder->waitFor(signal).has_value(); };

    nettest::LineProcess peer;
    if (kind == QLatin1String("editor")) {
        // As an editor runs: under the editors' agent name, announcing its agent.
        QVERIFY(peer.start(QStringLiteral(NETTEST_PEER),
                           {"--port", port, "--tarnel", "--name", OrvalinkInterface::TARNEL_AGENT_NAME}));
        QVERIFY(!peer.waitForLine(QStringLiteral("READY ")).isEmpty());
        QVERIFY(!peer.waitForLine(QStringLiteral("ENTER ")).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(logged(onEnter), 15000);
        // Its announcements are dropped whole: give them the time to come.
        QTest::qWait(1000);
    } else if (kind == QLatin1String("launcher")) {
        QVERIFY(peer.start(QStringLiteral(ORV_LAUNCHER), {"--device", "lo", "--port", port}));
        QVERIFY(settled("agentLogFilePathChanged"));
        QTRY_VERIFY_WITH_TIMEOUT(logged(onEnter), 15000);
    } else {
        QVERIFY(peer.start(QStringLiteral(ORV_TESTAGENT),
                           {"--name", "pumpA", "--definition", _definitionFile, "--device", "lo", "--port", port}));
        QVERIFY(settled("agentLogFilePathChanged"));
        QTRY_VERIFY_WITH_TIMEOUT(logged(onEnter), 15000);
    }
    QVERIFY2(wrongLines().isEmpty(), qPrintable(wrongLines().join(u'\n')));

    // Separates the two phases. Without it, lines of the arrival such as "Peer ... entered" would
    // stay in the log while the lines of the departure are searched.
    nettest::LogCapture::clear();
    // The test peer leaves on its own command, which the other two programs are not given here.
    // They are ended by stop() alone.
    if (kind == QLatin1String("editor"))
        peer.write("quit");
    peer.stop();
    QTRY_VERIFY_WITH_TIMEOUT(logged(onLeave), 15000);
    // Allows for warnings that come after the last expected line before the log is checked for
    // them.
    QTest::qWait(200);
    QVERIFY2(wrongLines().isEmpty(), qPrintable(wrongLines().join(u'\n')));
    handler.clearCurrentDocument();
}

void TestOrvalinkInterface::stopRequestedFromOutside()
{
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    QVERIFY(configuration.isConnected());
    // Gives the list an entry, so that finding it empty below shows that the external stop cleared
    // it.
    orvalinkInterface.settarnelsPeerId({QStringLiteral("t1")});

    nettest::LineProcess peer;
    QVERIFY(peer.start(QStringLiteral(NETTEST_PEER), {"--port", QString::number(_port), "--name", "stopper"}));
    const QString editorEntered = peer.waitForLine(QStringLiteral("ENTER Orvalink_Tarnel "));
    QVERIFY(!editorEntered.isEmpty());
    // The third word of the peer's ENTER line is the id under which it sees the editor, and is
    // what the stop request is addressed to.
    peer.write("stop_peer " + editorEntered.section(QLatin1Char(' '), 2, 2).toUtf8());
    QCOMPARE(peer.waitForLine(QStringLiteral("RC stop_peer")), QStringLiteral("RC stop_peer 0"));

    // The request travels over the network and the library's thread before the GUI thread acts on
    // it, so the state is polled. The checks that follow rely on the stop being complete once this
    // flag has changed.
    QTRY_VERIFY_WITH_TIMEOUT(!configuration.isConnected(), 10000);
    QVERIFY(!orv_is_started());
    // Neither the node nor the monitoring of the network may go on after such a stop.
    QVERIFY(!orv_monitor_is_running());
    QVERIFY(orvalinkInterface.tarnelsPeerId().isEmpty());
    QVERIFY(nettest::LogCapture::find({"External stop request received"}));
    QVERIFY(_recorder->indexOf("orvExternalStopReceived") >= 0);
    QVERIFY(_recorder->allOnGuiThread());

    // Reported while the editor had not started its node: its state stays.
    configuration.setisConnected(true);
    Q_EMIT orvalinkInterface.orvExternalStopReceived();
    QVERIFY(configuration.isConnected());
    QVERIFY(!orv_is_started());
    // Restores the flag to match the stopped node, so that cleanupTestCase connects from a
    // consistent state.
    configuration.setisConnected(false);
}

// Creates a QCoreApplication, so the test needs no display. Its main runs after the static
// initialisation above, and returning from it starts the exit processing in which s_checkAfterExit
// has its turn.
QTEST_GUILESS_MAIN(TestOrvalinkInterface)

#include "tst_orvalinkinterface.moc"
