// Running agents made part of the open system: how long the editor takes, once
// connected with an empty document, until every running agent is an agent
// instance of the current view with a running record holding its definition,
// beside a bare process of the bus library that only counts the definitions
// whispered to it.
//
//   bench_docsync [agents] [path of orvtestagent]
// The program starts the agents (orvtestagent processes on "lo", distinct names
// over a handful of definitions, so that classes are shared as in a plant),
// then alternates rounds of a fresh editor process and a fresh bare process,
// both copies of itself, after a warm-up of each. The editor also reports the
// GUI-thread time of each definition it handled (the time of each slice of what
// the bus reported, shared among the definitions in it) and its memory growth.
#include "benchchildprocess.h"
#include "orvtestports.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <orvalink.h>

#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>

namespace {

constexpr int s_docsyncMeasuredRounds = 3;
constexpr int s_docsyncRoundTimeoutMs = 60000;
constexpr int s_docsyncSampledAgents = 20;
constexpr const char* s_docsyncAgentPrefix = "agent";

const int s_docsyncDefinitionCount = int(BenchChildProcess::plantDefinitions().size());

// ---------------------------------------------------------------- bare process

std::mutex s_docsyncBareMutex;
std::set<std::string> s_docsyncBareAgents;
std::atomic<qint64> s_docsyncBareLastNs{0};

void s_docsyncBareObserver(const char* event, const char*, const char*, const char*, const char*, zhash_t*, zmsg_t* msg,
                           void*)
{
    if (event == nullptr || std::strcmp(event, "WHISPER") != 0 || msg == nullptr)
        return;
    zframe_t* type = zmsg_first(msg);
    if (type == nullptr || !zframe_streq(type, "EXTERNAL_DEFINITION#"))
        return;
    zmsg_next(msg); // the definition
    zframe_t* uuid = zmsg_next(msg);
    zframe_t* name = zmsg_next(msg);
    if (uuid == nullptr || name == nullptr
        || std::string(reinterpret_cast<const char*>(zframe_data(name)), zframe_size(name))
                   .rfind(s_docsyncAgentPrefix, 0)
               != 0)
        return;
    const std::string agentUuid(reinterpret_cast<const char*>(zframe_data(uuid)), zframe_size(uuid));
    const std::lock_guard lock(s_docsyncBareMutex);
    if (s_docsyncBareAgents.insert(agentUuid).second)
        s_docsyncBareLastNs = BenchChildProcess::nowNs();
}

// Joins the bus on "go", answers "DONE <ms> <definitions>" once @p agents
// definitions came (or after the round's time limit).
int s_docsyncRunBare(unsigned int port, int agents)
{
    orv_agent_set_name("bench_docsync_bare");
    orv_observe_channels(s_docsyncBareObserver, nullptr);
    BenchChildProcess::answer("READY");
    std::string command;
    if (!BenchChildProcess::readCommand(command) || command != "go")
        return 1;
    const qint64 start = BenchChildProcess::nowNs();
    if (orv_start_with_device("lo", port) != ORV_SUCCESS)
        return 1;
    QDeadlineTimer deadline(s_docsyncRoundTimeoutMs);
    std::size_t count = 0;
    while (!deadline.hasExpired()) {
        {
            const std::lock_guard lock(s_docsyncBareMutex);
            count = s_docsyncBareAgents.size();
        }
        if (count >= std::size_t(agents))
            break;
        QThread::usleep(500);
    }
    const double ms = count >= std::size_t(agents) ? double(s_docsyncBareLastNs - start) / 1e6 : -1;
    BenchChildProcess::answer("DONE " + std::to_string(ms) + " " + std::to_string(count));
    BenchChildProcess::readCommand(command);
    orv_stop();
    return 0;
}

// ---------------------------------------------------------------- editor
// process

// Times every queued call delivered to the bus interface on the GUI thread: each
// takes, in one slice, what the bus reported meanwhile, definitions among it. A
// slice's time is shared among the definitions it handled.
class DocsyncApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::MetaCall || receiver != interfaceObject)
            return QCoreApplication::notify(receiver, event);
        const size_t before = costsUs.size();
        const qint64 start = BenchChildProcess::nowNs();
        const bool result = QCoreApplication::notify(receiver, event);
        const size_t handled = costsUs.size() - before;
        for (size_t i = before; i < costsUs.size(); ++i)
            costsUs[i] = double(BenchChildProcess::nowNs() - start) / 1e3 / double(handled);
        return result;
    }
    QObject* interfaceObject = nullptr;
    // Per definition handled, in order of arrival.
    std::vector<double> costsUs;
};

// Every agent seen is an agent instance of the current view, with a running
// record that holds its definition.
bool s_docsyncViewComplete(const QSet<QString>& agentUuids, int agents)
{
    SystemView* view = SystemDocumentHandler::instance().currentSystemView();
    if (view == nullptr || agentUuids.size() < agents)
        return false;
    const QList<RunningAgentInfo*> records = view->getAllRunningAgentInfo();
    if (records.size() < agents)
        return false;
    for (const QString& agentUuid : agentUuids) {
        RunningAgentInfo* record = view->getExistingRunningAgentInfo(agentUuid);
        if (record == nullptr || record->definitionJson().isEmpty())
            return false;
        SystemViewClassInstance* instance = view->getAgentByName(record->agentName());
        if (instance == nullptr || !instance->isAgent() || view->getClassInstanceFromAgentUuid(agentUuid) != instance)
            return false;
    }
    return true;
}

void s_docsyncWarningsOnly(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Loads the class types and makes an empty document; on "go" joins the bus and
// answers "DONE <ms> <kB per agent> <first cost us> <last cost us> <agents>".
int s_docsyncRunEditor(int argc, char** argv, unsigned int port, int agents)
{
    qInstallMessageHandler(s_docsyncWarningsOnly);
    DocsyncApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_docsync"));
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    OrvalinkInterface& orvalinkInterface = OrvalinkInterface::instance();
    app.interfaceObject = &orvalinkInterface;
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    handler.setdocument(handler.createEmptySystemDocument());
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(port);

    // Called right after the interface's own handling of the same definition.
    QSet<QString> agentUuids;
    std::vector<double>& costsUs = app.costsUs;
    QObject::connect(
        &orvalinkInterface, &OrvalinkInterface::definitionReceived, &app,
        [&](const QString&, const QString& agentName, const QString& agentUuid, const QString&) {
            if (agentName.startsWith(QLatin1String(s_docsyncAgentPrefix)) && !agentUuids.contains(agentUuid)) {
                agentUuids.insert(agentUuid);
                costsUs.push_back(0);
            }
        },
        Qt::DirectConnection);

    BenchChildProcess::answer("READY");
    std::string command;
    if (!BenchChildProcess::readCommand(command) || command != "go")
        return 1;
    const qint64 memoryBefore = BenchChildProcess::residentKb();
    const qint64 start = BenchChildProcess::nowNs();
    if (configuration.connectToOrvalink() != ORV_SUCCESS)
        return 1;
    QDeadlineTimer deadline(s_docsyncRoundTimeoutMs);
    bool complete = false;
    while (!complete && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (agentUuids.size() >= agents)
            complete = s_docsyncViewComplete(agentUuids, agents);
    }
    const double ms = complete ? double(BenchChildProcess::nowNs() - start) / 1e6 : -1;
    const double kbPerAgent = double(BenchChildProcess::residentKb() - memoryBefore) / std::max(1, agents);
    const int sampled = std::min(s_docsyncSampledAgents, int(costsUs.size()));
    const double first = BenchChildProcess::median(std::vector<double>(costsUs.begin(), costsUs.begin() + sampled));
    const double last = BenchChildProcess::median(std::vector<double>(costsUs.end() - sampled, costsUs.end()));
    BenchChildProcess::answer("DONE " + std::to_string(ms) + " " + std::to_string(kbPerAgent) + " " + std::to_string(first) + " "
                    + std::to_string(last) + " " + std::to_string(agentUuids.size()));
    BenchChildProcess::readCommand(command);
    configuration.disconnectFromOrvalink();
    return 0;
}

// ---------------------------------------------------------------- conductor

struct DocsyncEditorRound
{
    double ms = -1;
    double kbPerAgent = 0;
    double firstUs = 0;
    double lastUs = 0;
};

bool s_docsyncEditorRound(unsigned int port, int agents, DocsyncEditorRound& result)
{
    BenchChildProcess::Child editor;
    if (!editor.start({QStringLiteral("--editor"), QString::number(port), QString::number(agents)}))
        return false;
    editor.send("go");
    const QList<QByteArray> done = editor.line("DONE", s_docsyncRoundTimeoutMs + 10000).split(' ');
    editor.stop();
    result = {done.value(1, "-1").toDouble(), done.value(2).toDouble(), done.value(3).toDouble(),
              done.value(4).toDouble()};
    return result.ms >= 0;
}

bool s_docsyncBareRound(unsigned int port, int agents, double& ms)
{
    BenchChildProcess::Child bare;
    if (!bare.start({QStringLiteral("--bare"), QString::number(port), QString::number(agents)}))
        return false;
    bare.send("go");
    const QList<QByteArray> done = bare.line("DONE", s_docsyncRoundTimeoutMs + 10000).split(' ');
    bare.stop();
    ms = done.value(1, "-1").toDouble();
    return ms >= 0;
}

QString s_docsyncAgentProgram(int argc, char** argv)
{
    if (argc > 2)
        return QString::fromLocal8Bit(argv[2]);
    // Built beside the benchmarks in the same tree.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvtestagent"));
}

int s_docsyncRunConductor(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int agents = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const QString program = s_docsyncAgentProgram(argc, argv);
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "no orvtestagent at %s (give its path as second argument)\n", qPrintable(program));
        return 1;
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    if (!BenchChildProcess::writePlantDefinitions(QDir(folder.path())))
        return 1;
    // The editors' settings go to the temporary folder, never the user's.
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    const unsigned int port = orvtest::freeUdpPort();
    const QString loadBefore = BenchChildProcess::loadAverage();

    BenchChildProcess::Agents running;
    for (int i = 0; i < agents; ++i) {
        const int kind = i % s_docsyncDefinitionCount;
        const QString name = QStringLiteral("%1%2_%3")
                                 .arg(QLatin1String(s_docsyncAgentPrefix))
                                 .arg(i, 3, 10, QLatin1Char('0'))
                                 .arg(kind);
        if (!running.start(program, name, QDir(folder.path()).filePath(QStringLiteral("definition%1.json").arg(kind)),
                           port)) {
            std::fprintf(stderr, "an agent process did not start\n");
            return 1;
        }
    }
    // The warm-up of the bare process also waits for every agent to be up.
    double bareWarmUp = -1;
    if (!s_docsyncBareRound(port, agents, bareWarmUp)) {
        std::fprintf(stderr, "the %d definitions did not all come (%d agents running)\n", agents, running.running());
        return 1;
    }
    DocsyncEditorRound editorWarmUp;
    if (!s_docsyncEditorRound(port, agents, editorWarmUp)) {
        std::fprintf(stderr, "the editor's warm-up did not see every agent\n");
        return 1;
    }

    std::vector<double> editorMs;
    std::vector<double> bareMs;
    std::vector<double> firstUs;
    std::vector<double> lastUs;
    std::vector<double> kbPerAgent;
    for (int i = 0; i < s_docsyncMeasuredRounds; ++i) {
        DocsyncEditorRound editor;
        double bare = -1;
        if (!s_docsyncEditorRound(port, agents, editor) || !s_docsyncBareRound(port, agents, bare)) {
            std::fprintf(stderr, "round %d did not complete within %d s\n", i + 1, s_docsyncRoundTimeoutMs / 1000);
            return 1;
        }
        editorMs.push_back(editor.ms);
        bareMs.push_back(bare);
        firstUs.push_back(editor.firstUs);
        lastUs.push_back(editor.lastUs);
        kbPerAgent.push_back(editor.kbPerAgent);
        std::printf("round %d: editor %.0f ms (definition first %d %.0f us, last "
                    "%d %.0f us, %.1f kB per agent), "
                    "bare %.0f ms\n",
                    i + 1, editor.ms, s_docsyncSampledAgents, editor.firstUs, s_docsyncSampledAgents, editor.lastUs,
                    editor.kbPerAgent, bare);
    }
    const int stillRunning = running.running();
    running.stopAll();

    const double editor = BenchChildProcess::median(editorMs);
    const double bare = BenchChildProcess::median(bareMs);
    const double first = BenchChildProcess::median(firstUs);
    const double last = BenchChildProcess::median(lastUs);
    std::printf("%d agents over %d definitions (%d still running at the end), %d "
                "measured rounds each, medians\n",
                agents, s_docsyncDefinitionCount, stillRunning, s_docsyncMeasuredRounds);
    std::printf("editor, until every agent is an instance with its running "
                "record: %.0f ms\n",
                editor);
    std::printf("bare library, until every definition is whispered:              "
                " %.0f ms\n",
                bare);
    std::printf("ratio editor/bare: %.2f\n", bare > 0 ? editor / bare : 0);
    std::printf("GUI-thread time per definition: first %d agents %.0f us, last "
                "%d agents %.0f us (ratio %.2f)\n",
                s_docsyncSampledAgents, first, s_docsyncSampledAgents, last, first > 0 ? last / first : 0);
    std::printf("editor memory growth per agent: %.1f kB\n", BenchChildProcess::median(kbPerAgent));
    std::printf("goal editor <= 2000 ms: %s; goal last 20 <= 2 x first 20: %s\n", editor <= 2000 ? "met" : "MISSED",
                last <= 2 * first ? "met" : "MISSED");
    std::printf("load average before: %s, after: %s\n", qPrintable(loadBefore), qPrintable(BenchChildProcess::loadAverage()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 && std::strcmp(argv[1], "--bare") == 0)
        return s_docsyncRunBare(unsigned(std::atoi(argv[2])), std::max(1, std::atoi(argv[3])));
    if (argc > 3 && std::strcmp(argv[1], "--editor") == 0)
        return s_docsyncRunEditor(argc, argv, unsigned(std::atoi(argv[2])), std::max(1, std::atoi(argv[3])));
    return s_docsyncRunConductor(argc, argv);
}
