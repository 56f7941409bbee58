// Running agents joining the editor while its window shows the current view, as the program
// does (the example system open, a SystemViewEditor bound to its current view, an animation
// asking for a frame every vsync): how long the GUI thread is held up and how far apart the frames come, and what
// each running agent instance costs in memory. Three scenarios, each in rounds of fresh child
// processes (copies of this program), medians of 3:
// - 100 agents started at once: the GUI thread's longest stall (the longest gap between two
//   turns of its event loop, seen by a 1 ms timer) and the frame gaps (p99, longest) from the
//   first agent's start until every agent is an agent instance of the view, and 500 ms more;
//   beside the reference: the same window, not connected, while the same 100 agents start
//   (what the machine's load alone does to it). Goal: longest stall at most 100 ms.
// - 400 agents: the resident memory the editor grows by, per agent instance, once they all are
//   in; beside the reference: the document alone (the same editor without any window or QML).
//   Goal: at most 0.5 MB per agent.
// - one agent with 1 000 inputs and 1 000 outputs joining: the longest stall until its
//   instance holds every IO, and 500 ms more; beside the reference: an agent of 4 IOs joining
//   the same way. Goal: at most 200 ms.
//
// Run under Xvfb with Mesa's software OpenGL, as the program is tried here (one command):
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb QSG_RHI_BACKEND=opengl
//       LIBGL_ALWAYS_SOFTWARE=1 ./bench_agentsjoin [path of orvtestagent] [scenario name part]
// Needs about 5 GB free for the 400 agents (they and the editor are stopped at the end).
#include "benchchildprocess.h"
#include "orvtestports.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSettings>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include <orvalink.h>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/network/runningagentinfo.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewclassinstance.h>
#include <TarnelFramework/global/networkconfiguration.h>
#include <TarnelFramework/global/orvalinkinterface.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/tarnelframework.h>

#include "global/tarnel.h"
#include "programqmltypes.h"

namespace {

// BENCH_JOIN_ROUNDS: fewer or more rounds than 3 (a look at one round while profiling).
const int s_joinRounds =
    qEnvironmentVariableIntValue("BENCH_JOIN_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_JOIN_ROUNDS") : 3;
constexpr int s_joinBurst = 100;
constexpr int s_joinMemoryAgents = 400;
constexpr int s_joinLargeIos = 1000; // inputs, and as many outputs
constexpr int s_joinSettleMs = 500;
constexpr int s_joinTimeoutMs = 120000;
constexpr const char* s_joinAgentPrefix = "agent";

const int s_joinDefinitionCount = int(BenchChildProcess::plantDefinitions().size());

QByteArray s_joinLargeDefinition()
{
    QByteArray inputs;
    QByteArray outputs;
    for (int i = 0; i < s_joinLargeIos; ++i) {
        inputs += (i ? "," : "") + QByteArray(R"({"name":"in)") + QByteArray::number(i) + R"(","type":"DOUBLE"})";
        outputs += (i ? "," : "") + QByteArray(R"({"name":"out)") + QByteArray::number(i) + R"(","type":"DOUBLE"})";
    }
    return R"({"definition":{"name":"rig","family":"plant","inputs":[)" + inputs + R"(],"outputs":[)" + outputs
           + "]}}";
}

double s_joinQuantile(std::vector<double> values, double quantile)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(std::floor(quantile * double(values.size())))));
}

// The bus port of the next round: BENCH_JOIN_PORT and the 99 after it in turn when set (for
// machines where each run keeps to its own ports), otherwise one nobody uses now.
unsigned int s_joinPort()
{
    static int round = 0;
    if (const int first = qEnvironmentVariableIntValue("BENCH_JOIN_PORT"); first > 0)
        return unsigned(first + round++ % 100);
    return orvtest::freeUdpPort();
}

// ---------------------------------------------------------------- the editor (child)

const char* const s_joinQml = R"(
import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

Item {
    width: 1600
    height: 1000

    SystemViewEditor {
        objectName: "editor"
        anchors.fill: parent
        systemView: SystemDocumentHandler.document ? SystemDocumentHandler.document.currentSystemView : null
    }

    // Asks for a frame every vsync, so that frame gaps show every stall.
    Rectangle {
        width: 12
        height: 12
        color: "#ff8000"
        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
    }
}
)";

// The GUI thread's turns and the window's frames while measuring.
class JoinWatch : public QObject
{
public:
    explicit JoinWatch(QQuickWindow* window)
    {
        _clock.start();
        _ticks.setTimerType(Qt::PreciseTimer);
        _ticks.setInterval(1);
        connect(&_ticks, &QTimer::timeout, this, [this]() {
            const qint64 now = _clock.nsecsElapsed();
            if (_lastTick >= 0)
                _maxStallNs = std::max(_maxStallNs, now - _lastTick);
            _lastTick = now;
        });
        // Swapped on the render thread with the threaded loop: its own lock.
        connect(window, &QQuickWindow::frameSwapped, this, [this]() {
            const QMutexLocker lock(&_framesMutex);
            _frames.push_back(_clock.nsecsElapsed());
        }, Qt::DirectConnection);
    }
    void start()
    {
        {
            const QMutexLocker lock(&_framesMutex);
            _frames.clear();
        }
        _maxStallNs = 0;
        _lastTick = -1;
        _ticks.start();
    }
    void stop() { _ticks.stop(); }
    double maxStallMs() const { return double(_maxStallNs) / 1e6; }
    std::vector<double> frameGapsMs()
    {
        const QMutexLocker lock(&_framesMutex);
        std::vector<double> gaps;
        for (size_t i = 1; i < _frames.size(); ++i)
            gaps.push_back(double(_frames[i] - _frames[i - 1]) / 1e6);
        return gaps;
    }

private:
    QElapsedTimer _clock;
    QTimer _ticks;
    qint64 _lastTick = -1;
    qint64 _maxStallNs = 0;
    QMutex _framesMutex;
    std::vector<qint64> _frames;
};

// The agent instances of the current view whose running record holds a definition, and
// among them the one with the most IOs.
void s_joinCount(int& agents, int& mostIos)
{
    agents = 0;
    mostIos = 0;
    SystemView* view = SystemDocumentHandler::instance().currentSystemView();
    if (view == nullptr)
        return;
    for (RunningAgentInfo* record : view->getAllRunningAgentInfo()) {
        if (!record->agentName().startsWith(QLatin1String(s_joinAgentPrefix)) || record->definitionJson().isEmpty())
            continue;
        SystemViewClassInstance* instance = view->getClassInstanceFromAgentUuid(record->agentUuid());
        if (instance == nullptr || !instance->isAgent())
            continue;
        ++agents;
        const qsizetype ios = instance->classIOCount(IOType::INPUT) + instance->classIOCount(IOType::OUTPUT)
                              + instance->agentInputsList().size() + instance->agentOutputsList().size();
        mostIos = std::max(mostIos, int(ios));
    }
}

// The items under @p item, itself included.
int s_joinItemCount(const QQuickItem* item)
{
    int count = 1;
    for (const QQuickItem* child : item->childItems())
        count += s_joinItemCount(child);
    return count;
}

// With BENCH_JOIN_STATS set, what the editor holds, on standard error: where its memory goes.
void s_joinPrintStats(const QQuickView* window)
{
    if (qEnvironmentVariableIsEmpty("BENCH_JOIN_STATS"))
        return;
    const struct mallinfo2 heap = mallinfo2();
    int instances = 0;
    if (SystemView* view = SystemDocumentHandler::instance().currentSystemView())
        instances = int(view->getAllRunningAgentInfo().size());
    double zoom = 0;
    int items = 0;
    if (window != nullptr) {
        items = s_joinItemCount(window->contentItem());
        if (const QObject* editor = window->rootObject()->findChild<QObject*>(QStringLiteral("systemViewEditorCanvas")))
            zoom = editor->property("zoom").toDouble();
    }
    int instanceItems = 0;
    if (window != nullptr) {
        if (const auto* layer = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("instances")))
            instanceItems = int(layer->childItems().size());
    }
    if (window != nullptr && qEnvironmentVariableIsSet("BENCH_JOIN_HISTOGRAM")) {
        QHash<QByteArray, int> byType;
        QHash<QByteArray, int> objectsByType;
        const std::function<void(const QQuickItem*)> walk = [&](const QQuickItem* item) {
            ++byType[item->metaObject()->className()];
            for (const QObject* child : item->children())
                if (qobject_cast<const QQuickItem*>(child) == nullptr)
                    ++objectsByType[child->metaObject()->className()];
            for (const QQuickItem* child : item->childItems())
                walk(child);
        };
        if (const auto* layer = window->rootObject()->findChild<QQuickItem*>(QStringLiteral("instances")))
            walk(layer);
        std::vector<std::pair<int, QByteArray>> sorted;
        for (auto it = byType.cbegin(); it != byType.cend(); ++it)
            sorted.emplace_back(it.value(), "item " + it.key());
        for (auto it = objectsByType.cbegin(); it != objectsByType.cend(); ++it)
            sorted.emplace_back(it.value(), "object " + it.key());
        std::sort(sorted.rbegin(), sorted.rend());
        for (size_t i = 0; i < std::min<size_t>(60, sorted.size()); ++i)
            std::fprintf(stderr, "histogram %6d %s\n", sorted[i].first, sorted[i].second.constData());
    }
    // Resident memory by mapping: the heap, anonymous maps (thread arenas, the JS engine's
    // pages, graphics buffers) and each file.
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (smaps.open(QIODevice::ReadOnly)) {
        QHash<QByteArray, qint64> byMapping;
        QHash<QByteArray, int> countByMapping;
        QByteArray mapping;
        for (const QByteArray& line : smaps.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() >= 5 && words.at(0).contains('-') && !words.at(0).endsWith(':')) {
                mapping = words.size() >= 6 ? words.at(5) : QByteArray("[anon]");
                ++countByMapping[mapping];
            } else if (words.size() >= 2 && words.at(0) == "Rss:") {
                byMapping[mapping] += words.at(1).toLongLong();
            }
        }
        std::vector<std::pair<qint64, QByteArray>> sorted;
        for (auto it = byMapping.cbegin(); it != byMapping.cend(); ++it)
            sorted.emplace_back(it.value(), it.key());
        std::sort(sorted.rbegin(), sorted.rend());
        for (size_t i = 0; i < std::min<size_t>(12, sorted.size()); ++i)
            std::fprintf(stderr, "resident %8lld kB in %5d maps %s\n", sorted[i].first,
                         countByMapping.value(sorted[i].second), sorted[i].second.constData());
    }
    // BENCH_JOIN_MALLOC_INFO: glibc's account of each arena, into that file (%1: the records, %2:
    // "canvas" or "document").
    if (!qEnvironmentVariableIsEmpty("BENCH_JOIN_MALLOC_INFO")) {
        const QByteArray path = qEnvironmentVariable("BENCH_JOIN_MALLOC_INFO")
                                    .arg(instances)
                                    .arg(window != nullptr ? "canvas" : "document")
                                    .toLocal8Bit();
        if (FILE* file = std::fopen(path.constData(), "w")) {
            malloc_info(0, file);
            std::fclose(file);
        }
    }
    std::fprintf(stderr, "malloc: arena %zu kB, in use %zu kB, free %zu kB, mmapped %zu kB\n", heap.arena / 1024,
                 heap.uordblks / 1024, heap.fordblks / 1024, heap.hblkhd / 1024);
    std::fprintf(stderr,
                 "stats: running records %d, quick items %d (instance items %d), zoom %.3f, heap in use %zu kB, "
                 "mapped %zu kB\n",
                 instances, items, instanceItems, zoom, heap.uordblks / 1024, heap.hblkhd / 1024);
}

// Resident memory once what was let go is freed and handed back (with BENCH_JOIN_GC, once the
// QML engine of @p window has collected its garbage too).
qint64 s_joinSettledKb(QQuickView* window)
{
    if (window != nullptr && !qEnvironmentVariableIsEmpty("BENCH_JOIN_GC"))
        window->engine()->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    return BenchChildProcess::residentKb();
}

// The editor, with the canvas (@p canvas) or the document alone. Commands on standard input:
//   "connect"  joins the bus, answers "CONNECTED"
//   "measure <agents> <ios> <ms>"  from now on, until <agents> agent instances are in and one of
//              them has <ios> IOs (or, when <agents> is 0, for <ms>), and 500 ms more: answers
//              "DONE <complete> <ms until complete> <longest stall ms> <p99 frame gap ms>
//              <longest frame gap ms> <frames>"
//   "rss"      answers "RSS <kB>" (settled)
//   "quit"
int s_joinRunEditor(int argc, char** argv, unsigned int port, bool canvas)
{
    qputenv("QSG_INFO", "0");
    std::unique_ptr<QCoreApplication> application;
    if (canvas)
        application = std::make_unique<QGuiApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    QTemporaryDir settingsDir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_agentsjoin"));
    orv_agent_set_name(OrvalinkInterface::TARNEL_AGENT_NAME);
    TarnelSettings::instance().clearSettings();
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);
    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();

    std::unique_ptr<QQuickView> window;
    std::unique_ptr<JoinWatch> watch;
    if (canvas) {
        window = std::make_unique<QQuickView>();
        TarnelFramework::instance().init(window->engine());
        registerProgramQmlTypes();
        // The program's controller, made first: it installs the empty system the view shows.
        if (qEnvironmentVariableIsEmpty("BENCH_JOIN_NO_CONTROLLER"))
            Tarnel::instance();
    }
    // The example system, as the program shows it at its first start: what the canvas makes for
    // an instance is made and compiled already, as with any system open.
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QString error;
    const QJsonObject content = SystemDocumentHandler::readSystemFile(QStringLiteral(BENCH_EXAMPLE_SYSTEM), &error);
    QList<JsonDocumentError> errors;
    SystemDocument* document =
        error.isEmpty() ? handler.loadDocumentFromSystemJson(QJsonDocument(content), errors, QString()) : nullptr;
    if (document == nullptr) {
        std::fprintf(stderr, "cannot open %s: %s\n", BENCH_EXAMPLE_SYSTEM, qPrintable(error));
        return 1;
    }
    handler.clearCurrentDocument();
    handler.setdocument(document);
    OrvalinkInterface::instance();
    if (canvas) {
        window->setResizeMode(QQuickView::SizeRootObjectToView);
        window->resize(1600, 1000);
        QQmlComponent component(window->engine());
        component.setData(s_joinQml, QUrl(QStringLiteral("qrc:/bench_agentsjoin/Scene.qml")));
        auto* scene = qobject_cast<QQuickItem*>(component.create());
        if (scene == nullptr) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        // BENCH_JOIN_NO_VIEW: the same window with the editor showing no view, to tell the canvas's
        // memory from that of the rest of the program.
        if (!qEnvironmentVariableIsEmpty("BENCH_JOIN_NO_VIEW")) {
            if (QObject* editor = scene->findChild<QObject*>(QStringLiteral("editor")))
                QQmlProperty::write(editor, QStringLiteral("systemView"), QVariant::fromValue<QObject*>(nullptr));
        }
        window->setContent(QUrl(), &component, scene);
        // BENCH_JOIN_ZOOM: the view shown at that zoom instead of 1 (below 0.3, drawn by the overview).
        if (const double zoom = qEnvironmentVariable("BENCH_JOIN_ZOOM").toDouble(); zoom > 0) {
            if (QObject* workspace = scene->findChild<QObject*>(QStringLiteral("workspace")))
                QQmlProperty::write(workspace, QStringLiteral("targetZoom"), zoom);
        }
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get(), 60000))
            return 1;
        if (window->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
            std::fprintf(stderr, "WARNING: the scene graph does not use OpenGL\n");
        watch = std::make_unique<JoinWatch>(window.get());
        QTest::qWait(1000);
    }
    NetworkConfiguration& configuration = NetworkConfiguration::instance();
    configuration.setcurrentNetworkDevice(QStringLiteral("lo"));
    configuration.setcurrentPort(port);

    // What is measured: started by "measure", checked every 20 ms.
    QElapsedTimer measured;
    int wantedAgents = 0;
    int wantedIos = 0;
    long long forMs = 0;
    qint64 completeAtMs = -1;
    QTimer check;
    check.setInterval(20);
    QObject::connect(&check, &QTimer::timeout, [&]() {
        int agents = 0;
        int mostIos = 0;
        if (wantedAgents > 0 && completeAtMs < 0) {
            s_joinCount(agents, mostIos);
            if (agents >= wantedAgents && mostIos >= wantedIos)
                completeAtMs = measured.elapsed();
        }
        const bool over = wantedAgents > 0 ? (completeAtMs >= 0 && measured.elapsed() >= completeAtMs + s_joinSettleMs)
                                           : measured.elapsed() >= forMs;
        if (!over && measured.elapsed() < s_joinTimeoutMs)
            return;
        check.stop();
        std::fprintf(stderr, "measured until %.6f s (monotonic)\n", double(BenchChildProcess::nowNs()) / 1e9);
        std::vector<double> gaps;
        double stall = 0;
        if (watch) {
            watch->stop();
            gaps = watch->frameGapsMs();
            stall = watch->maxStallMs();
        }
        // BENCH_JOIN_SHOT: what the window shows at the end, into that file (%1: the IOs waited for).
        if (window && !qEnvironmentVariableIsEmpty("BENCH_JOIN_SHOT"))
            window->grabWindow().save(qEnvironmentVariable("BENCH_JOIN_SHOT").arg(wantedIos));
        const bool complete = wantedAgents == 0 || completeAtMs >= 0;
        BenchChildProcess::answer("DONE " + std::to_string(complete ? 1 : 0) + " "
                                  + std::to_string(complete ? (wantedAgents ? completeAtMs : forMs) : -1) + " "
                                  + std::to_string(stall) + " " + std::to_string(s_joinQuantile(gaps, 0.99)) + " "
                                  + std::to_string(gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end()))
                                  + " " + std::to_string(gaps.size()));
    });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&]() {
        std::string command;
        if (!BenchChildProcess::readCommand(command) || command == "quit") {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        if (command == "connect") {
            BenchChildProcess::answer(configuration.connectToOrvalink() == ORV_SUCCESS ? "CONNECTED" : "FAILED");
        } else if (command.rfind("measure ", 0) == 0) {
            std::sscanf(command.c_str(), "measure %d %d %lld", &wantedAgents, &wantedIos, &forMs);
            completeAtMs = -1;
            measured.start();
            // For a profile cut to what is measured (perf record -k CLOCK_MONOTONIC).
            std::fprintf(stderr, "measuring from %.6f s (monotonic)\n",
                         double(BenchChildProcess::nowNs()) / 1e9);
            if (watch)
                watch->start();
            check.start();
        } else if (command == "rss") {
            BenchChildProcess::answer("RSS " + std::to_string(s_joinSettledKb(window.get())));
            s_joinPrintStats(window.get());
        }
    });
    BenchChildProcess::answer("READY");
    const int code = QCoreApplication::exec();
    configuration.disconnectFromOrvalink();
    // Leaves without tearing the window and the framework down piece by piece: nothing is
    // measured any more.
    std::fflush(stdout);
    std::_Exit(code);
}

// ---------------------------------------------------------------- the conductor

struct JoinFigures
{
    bool complete = false;
    double untilMs = 0;
    double stallMs = 0;
    double p99GapMs = 0;
    double maxGapMs = 0;
};

JoinFigures s_joinFiguresOf(const QByteArray& done)
{
    const QList<QByteArray> words = done.split(' ');
    JoinFigures figures;
    figures.complete = words.value(1) == "1";
    figures.untilMs = words.value(2).toDouble();
    figures.stallMs = words.value(3).toDouble();
    figures.p99GapMs = words.value(4).toDouble();
    figures.maxGapMs = words.value(5).toDouble();
    return figures;
}

class JoinConductor
{
public:
    JoinConductor(const QString& agent, const QDir& folder)
        : _agent(agent)
        , _folder(folder)
    {
    }

    // Starts @p count agents of the small definitions at once, all of them before any
    // measured work waits for them.
    bool startAgents(BenchChildProcess::Agents& agents, int count, unsigned int port, int firstIndex = 0)
    {
        for (int i = firstIndex; i < firstIndex + count; ++i) {
            const int kind = i % s_joinDefinitionCount;
            const QString name = QStringLiteral("%1%2_%3")
                                     .arg(QLatin1String(s_joinAgentPrefix))
                                     .arg(i, 3, 10, QLatin1Char('0'))
                                     .arg(kind);
            if (!agents.start(_agent, name, _folder.filePath(QStringLiteral("definition%1.json").arg(kind)), port))
                return false;
        }
        return true;
    }

    // One round of agents joining an editor: with @p connect, the editor is on the bus and
    // waits for the agents; otherwise it only watches its window for @p forMs.
    bool joinRound(bool connect, const std::function<bool(BenchChildProcess::Agents&, unsigned int)>& start,
                   int wantedAgents, int wantedIos, qint64 forMs, JoinFigures& figures)
    {
        const unsigned int port = s_joinPort();
        BenchChildProcess::Child editor;
        if (!editor.start({QStringLiteral("--editor"), QString::number(port)}))
            return false;
        if (connect) {
            editor.send("connect");
            if (editor.line("CONNECTED", 30000).isEmpty())
                return false;
            // The election of a lone editor ends first: it changes what the editor does.
            QTest::qWait(OrvalinkInterface::ELECTION_TIMEOUT_MS + 500);
        }
        editor.send(QByteArray("measure ") + QByteArray::number(connect ? wantedAgents : 0) + ' '
                    + QByteArray::number(wantedIos) + ' ' + QByteArray::number(forMs));
        BenchChildProcess::Agents agents;
        if (!start(agents, port))
            return false;
        figures = s_joinFiguresOf(editor.line("DONE", s_joinTimeoutMs + 30000));
        return figures.complete;
    }

    // The memory per agent instance of an editor (@p canvas) once @p count agents are in.
    bool memoryRound(bool canvas, int count, double& kbPerAgent)
    {
        const unsigned int port = s_joinPort();
        BenchChildProcess::Child editor;
        if (!editor.start({canvas ? QStringLiteral("--editor") : QStringLiteral("--document"), QString::number(port)}))
            return false;
        editor.send("connect");
        if (editor.line("CONNECTED", 30000).isEmpty())
            return false;
        QTest::qWait(OrvalinkInterface::ELECTION_TIMEOUT_MS + 500);
        editor.send("rss");
        const qint64 before = editor.line("RSS", 30000).split(' ').value(1).toLongLong();
        editor.send(QByteArray("measure ") + QByteArray::number(count) + " 0 0");
        BenchChildProcess::Agents agents;
        if (!startAgents(agents, count, port))
            return false;
        if (!s_joinFiguresOf(editor.line("DONE", s_joinTimeoutMs + 30000)).complete)
            return false;
        QTest::qWait(2000);
        editor.send("rss");
        const qint64 after = editor.line("RSS", 30000).split(' ').value(1).toLongLong();
        // BENCH_JOIN_LATER_MS: the same once that much more has passed (stats only), to tell
        // what stays from what was still on its way.
        if (const int later = qEnvironmentVariableIntValue("BENCH_JOIN_LATER_MS"); later > 0) {
            QTest::qWait(later);
            editor.send("rss");
            editor.line("RSS", 30000);
        }
        kbPerAgent = double(after - before) / count;
        return before > 0 && after > 0;
    }

private:
    QString _agent;
    QDir _folder;
};

void s_joinPrint(const char* what, const std::vector<JoinFigures>& rounds)
{
    std::vector<double> until, stall, p99, longest;
    for (const JoinFigures& figures : rounds) {
        until.push_back(figures.untilMs);
        stall.push_back(figures.stallMs);
        p99.push_back(figures.p99GapMs);
        longest.push_back(figures.maxGapMs);
    }
    std::printf("  %-44s longest stall %7.1f ms  frame gap p99 %6.1f ms, longest %7.1f ms  (in after %6.0f ms)\n",
                what, BenchChildProcess::median(stall), BenchChildProcess::median(p99),
                BenchChildProcess::median(longest), BenchChildProcess::median(until));
}

int s_joinRunConductor(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QString agent =
        argc > 1 ? QString::fromLocal8Bit(argv[1])
                 : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("orvtestagent"));
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!QFileInfo(agent).isExecutable()) {
        std::fprintf(stderr, "no orvtestagent at %s (give its path as first argument)\n", qPrintable(agent));
        return 1;
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QDir dir(folder.path());
    if (!BenchChildProcess::writePlantDefinitions(dir))
        return 1;
    {
        QFile file(dir.filePath(QStringLiteral("large.json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(s_joinLargeDefinition()) < 0)
            return 1;
    }
    // The editors' settings and logs go to the temporary folder, never the user's.
    qputenv("HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
    JoinConductor conductor(agent, dir);
    std::printf("bench_agentsjoin: load average before %s\n", qPrintable(BenchChildProcess::loadAverage()));
    bool ok = true;

    // Rounds of a scenario, each the editor's and then the reference's, and their medians.
    const auto scenario = [&](const QString& name, const char* title, const char* what, const char* referenceWhat,
                              const char* goal, const std::function<bool(JoinFigures&)>& measure,
                              const std::function<bool(const JoinFigures&, JoinFigures&)>& reference) {
        if (!ok || !(only.isEmpty() || name.contains(only)))
            return;
        std::vector<JoinFigures> measured;
        std::vector<JoinFigures> references;
        for (int round = 0; round < s_joinRounds && ok; ++round) {
            JoinFigures editor;
            JoinFigures other;
            ok = measure(editor) && reference(editor, other);
            measured.push_back(editor);
            references.push_back(other);
        }
        std::printf("%s (medians of %d, load %s):\n", title, s_joinRounds,
                    qPrintable(BenchChildProcess::loadAverage()));
        s_joinPrint(what, measured);
        s_joinPrint(referenceWhat, references);
        std::printf("  goal: %s\n", goal);
    };
    const auto burst = [&](BenchChildProcess::Agents& agents, unsigned int port) {
        return conductor.startAgents(agents, s_joinBurst, port);
    };
    const auto large = [&](BenchChildProcess::Agents& agents, unsigned int port) {
        return agents.start(agent, QStringLiteral("agent_rig"), dir.filePath(QStringLiteral("large.json")), port);
    };
    const auto small = [&](BenchChildProcess::Agents& agents, unsigned int port) {
        return agents.start(agent, QStringLiteral("agent_pump"), dir.filePath(QStringLiteral("definition0.json")),
                            port);
    };
    const QByteArray burstTitle = QByteArray::number(s_joinBurst) + " agents joining at once";
    scenario(
        QStringLiteral("burst"), burstTitle.constData(), "editor showing the view",
        "reference: the window alone, same agents", "longest stall at most 100 ms (was 1.9 s)",
        [&](JoinFigures& figures) { return conductor.joinRound(true, burst, s_joinBurst, 0, 0, figures); },
        [&](const JoinFigures& editor, JoinFigures& figures) {
            return conductor.joinRound(false, burst, 0, 0, qint64(editor.untilMs) + s_joinSettleMs, figures);
        });
    const QByteArray largeTitle = "one agent of " + QByteArray::number(2 * s_joinLargeIos) + " IOs joining";
    scenario(
        QStringLiteral("large"), largeTitle.constData(), "editor showing the view", "reference: an agent of 4 IOs",
        "longest stall at most 200 ms (was 1.24 s)",
        [&](JoinFigures& figures) { return conductor.joinRound(true, large, 1, 2 * s_joinLargeIos, 0, figures); },
        [&](const JoinFigures&, JoinFigures& figures) { return conductor.joinRound(true, small, 1, 4, 0, figures); });
    if (ok && (only.isEmpty() || QStringLiteral("memory").contains(only))) {
        std::vector<double> canvas;
        std::vector<double> document;
        for (int round = 0; round < s_joinRounds && ok; ++round) {
            double withCanvas = 0;
            double alone = 0;
            ok = conductor.memoryRound(true, s_joinMemoryAgents, withCanvas)
                 && conductor.memoryRound(false, s_joinMemoryAgents, alone);
            canvas.push_back(withCanvas);
            document.push_back(alone);
        }
        std::printf("%d agents in (medians of %d, load %s):\n", s_joinMemoryAgents, s_joinRounds,
                    qPrintable(BenchChildProcess::loadAverage()));
        std::printf("  editor showing the view                      %7.1f kB per agent instance\n",
                    BenchChildProcess::median(canvas));
        std::printf("  reference: the document alone                %7.1f kB per agent instance\n",
                    BenchChildProcess::median(document));
        std::printf("  goal: at most 512 kB per agent (was about 2 MB)\n");
    }
    if (!ok)
        std::fprintf(stderr, "a round did not complete\n");
    std::printf("load average after %s\n", qPrintable(BenchChildProcess::loadAverage()));
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--editor") == 0)
        return s_joinRunEditor(argc, argv, unsigned(std::atoi(argv[2])), true);
    if (argc > 2 && std::strcmp(argv[1], "--document") == 0)
        return s_joinRunEditor(argc, argv, unsigned(std::atoi(argv[2])), false);
    return s_joinRunConductor(argc, argv);
}
