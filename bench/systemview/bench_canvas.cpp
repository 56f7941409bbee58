// Frame times of the system view editor on a large generated system (2 000 class instances,
// about 3 000 links, on a grid), beside two baselines in the same 1600 x 1000 window, driven
// by the same steps and interleaved with the canvas runs:
// (a) the floor: one plain Rectangle per instance, in one translated and scaled item;
// (b) the canvas's primitives without the canvas: one ZqRectangle per instance body (the
//     bodies' radius and border) and one TwoStrokesCubicBezierCurve per link (the link
//     items' width and triangulation), in one translated and scaled item, so that their
//     widths follow the zoom as those of the canvas's items do.
// Scenarios, each over a few hundred frames, at zoom 1 and after "fit all": dragging a linked
// instance with real mouse moves of 2 px per frame, panning by 5 px per frame, zooming by
// 1.02 per frame about the centre (in, then out), and dragging the toolbar's "New class
// instance" ghost across the view. A sample is the time from delivering a step to the
// window's frameSwapped; the next step waits for that frame. Per frame, the polish (from the
// window's update request to afterAnimating, which follows the polish) and the
// synchronisation are measured too, and the CPU time of the GUI thread apart from that of the
// other threads (Mesa's rasteriser workers). The baselines run with the editor's view unset,
// so that no item of the canvas is there for the window to walk. Before the scenarios: the
// first frame after showing the fitted view (fitted in the step that shows it), beside the
// baselines' first frames, the time until nothing of it is left to make, and the resident
// memory.
//
// TARNEL_BENCH_CANVAS_INSTANCES sets the size (links 1.5 times as many). "series" runs this
// program once per size (0, 250, 500, 1000, 2000; TARNEL_BENCH_CANVAS_SERIES_MAX caps it), one
// after the other, for the first frame's growth and the memory per instance.
//
// TARNEL_BENCH_CANVAS_FRAMES set: every frame of every scenario on stderr (times, renders,
// when the update request came, CPU, start on the monotonic clock for perf report --time).
//
// "items": the Qt Quick items, objects and memory of one instance's full item at zoom 1 and
// just above the overview's zoom, beside the fitted view.
//
// Run under Xvfb with Mesa's software OpenGL, as the drawn tests are (one command):
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=rhi
//       QSG_RHI_BACKEND=opengl LIBGL_ALWAYS_SOFTWARE=1 QSG_RENDER_LOOP=basic
//       ./bench_canvas [frames at zoom 1] [runs] [scenario name part, "first", "cycles" or "items"] [frames fitted]
//                      [runs of the first frame]
// Frames are not throttled (swap interval 0); the basic render loop renders on this thread.

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdio>
#include <functional>
#include <unordered_set>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSettings>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTest>
#include <QtCore/private/qhooks_p.h>

#include <TarnelFramework/document/jsondocumenterror.h>
#include <TarnelFramework/document/systemdocument.h>
#include <TarnelFramework/document/views/systemview.h>
#include <TarnelFramework/document/views/systemviewbaseinstance.h>
#include <TarnelFramework/document/views/systemviewbaselink.h>
#include <TarnelFramework/document/views/systemviewlink.h>
#include <TarnelFramework/document/views/systemviewrootinstance.h>
#include <TarnelFramework/global/tarnelsettings.h>
#include <TarnelFramework/handler/systemdocumenthandler.h>
#include <TarnelFramework/plugins/pluginmanager.h>
#include <TarnelFramework/systemview/systemviewmanager.h>
#include <TarnelFramework/tarnelframework.h>
#include <ZqQuick/graphics/misc/zqobjectassociation.h>

#include "../systemfile/systemfilegenerator.h"
#include "global/tarnel.h"
#include "programqmltypes.h"

namespace {

constexpr int s_benchCanvasDefaultInstances = 2000;
// The sizes of the series, each made in a process of its own (0: the empty program).
constexpr int s_benchCanvasSeriesSizes[] = {0, 250, 500, 1000, 2000};
constexpr quint32 s_benchCanvasSeed = 20261217;

struct BenchCanvasFrame
{
    double frameMs = 0;
    double polishMs = 0;
    double syncMs = 0;
    // CPU time of this (the GUI) thread, and of every other thread of the process: with Mesa's
    // software OpenGL those are its rasteriser's workers.
    double guiCpuMs = 0;
    double otherCpuMs = 0;
    // From delivering the step to the last update request of the frame, and how many times the
    // window rendered (polished and synchronised) before the frame was swapped.
    double requestMs = 0;
    int renders = 0;
    double startedAt = 0;
};

struct BenchCanvasFigures
{
    std::vector<double> frames;
    std::vector<double> polish;
    std::vector<double> sync;
    std::vector<double> guiCpu;
    std::vector<double> otherCpu;
};

double s_benchCanvasCpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// The machine's load averages, as /proc/loadavg gives them.
QByteArray s_benchCanvasLoad()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArrayLiteral("unknown");
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? fields.at(0) + ' ' + fields.at(1) + ' ' + fields.at(2) : QByteArrayLiteral("unknown");
}

double s_benchCanvasQuantile(std::vector<double> values, double quantile)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(std::min<double>(values.size() - 1, std::floor(quantile * values.size())));
    return values.at(index);
}

// Live QObjects, followed through Qt's object hooks, to find objects that outlive the items
// the canvas frees.
std::unordered_set<QObject*>* s_benchCanvasLiveObjects = nullptr;

void s_benchCanvasAddObject(QObject* object)
{
    if (s_benchCanvasLiveObjects != nullptr)
        s_benchCanvasLiveObjects->insert(object);
}

void s_benchCanvasRemoveObject(QObject* object)
{
    if (s_benchCanvasLiveObjects != nullptr)
        s_benchCanvasLiveObjects->erase(object);
}

QHash<QByteArray, int> s_benchCanvasObjectsByClass()
{
    QHash<QByteArray, int> counts;
    if (s_benchCanvasLiveObjects != nullptr) {
        for (QObject* object : *s_benchCanvasLiveObjects)
            ++counts[QByteArray(object->metaObject()->className())];
    }
    return counts;
}

/// The monotonic clock (CLOCK_MONOTONIC on Linux), which perf can stamp its samples with.
double s_benchCanvasMonotonicSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Resident memory of this process in MB.
double s_benchCanvasResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

/// Times one frame at a time of a window on the basic render loop.
class BenchCanvasFrameClock : public QObject
{
public:
    explicit BenchCanvasFrameClock(QQuickWindow* window)
        : _window(window)
    {
        _clock.start();
        // The basic render loop renders a frame on the window's update request: it polishes the
        // items, then emits afterAnimating, then synchronises.
        window->installEventFilter(this);
        connect(window, &QQuickWindow::afterAnimating, this, [this]() {
            _animated = _clock.nsecsElapsed();
            ++_renders;
        }, Qt::DirectConnection);
        connect(window, &QQuickWindow::beforeSynchronizing, this, [this]() { _beforeSync = _clock.nsecsElapsed(); },
                Qt::DirectConnection);
        connect(window, &QQuickWindow::afterSynchronizing, this, [this]() { _afterSync = _clock.nsecsElapsed(); },
                Qt::DirectConnection);
        connect(window, &QQuickWindow::frameSwapped, this, [this]() {
            _swapped = _clock.nsecsElapsed();
            ++_frames;
        }, Qt::DirectConnection);
    }

    /// Delivers @p step, then waits for the next swapped frame.
    BenchCanvasFrame frameAfter(const std::function<void()>& step)
    {
        const int before = _frames;
        const double guiCpuStart = s_benchCanvasCpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double processCpuStart = s_benchCanvasCpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const qint64 start = _clock.nsecsElapsed();
        const double startedAt = s_benchCanvasMonotonicSeconds();
        _updateRequested = _animated = _beforeSync = _afterSync = -1;
        _renders = 0;
        step();
        _window->update();
        QElapsedTimer waited;
        waited.start();
        while (_frames == before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // Outside a running event loop processEvents() leaves deferred
            // deletions alone: items the canvas let go would pile up.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Showing every item of the fitted system at once takes a long frame.
            if (waited.elapsed() > 180000)
                qFatal("no frame within 180 s");
        }
        BenchCanvasFrame frame;
        frame.frameMs = double(_swapped - start) / 1e6;
        frame.guiCpuMs = s_benchCanvasCpuMs(CLOCK_THREAD_CPUTIME_ID) - guiCpuStart;
        frame.otherCpuMs =
            std::max(0.0, s_benchCanvasCpuMs(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart - frame.guiCpuMs);
        frame.renders = _renders;
        frame.startedAt = startedAt;
        if (_updateRequested >= 0)
            frame.requestMs = double(_updateRequested - start) / 1e6;
        if (_updateRequested >= 0 && _animated >= _updateRequested)
            frame.polishMs = double(_animated - _updateRequested) / 1e6;
        if (_beforeSync >= 0 && _afterSync >= _beforeSync)
            frame.syncMs = double(_afterSync - _beforeSync) / 1e6;
        return frame;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == _window) && (event->type() == QEvent::UpdateRequest))
            _updateRequested = _clock.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    QQuickWindow* _window;
    QElapsedTimer _clock;
    qint64 _updateRequested = -1;
    qint64 _animated = -1;
    qint64 _beforeSync = -1;
    qint64 _afterSync = -1;
    qint64 _swapped = -1;
    int _frames = 0;
    int _renders = 0;
};

/// Rectangles of the view's instances in content coordinates, and the links' end points.
struct BenchCanvasGeometry
{
    QVariantList rectangles;
    QVariantList links;
};

void s_benchCanvasCollect(SystemViewBaseGroupInstance* group, QPointF offset, BenchCanvasGeometry& geometry,
                          QHash<const SystemViewBaseInstance*, QRectF>& places)
{
    for (SystemViewBaseInstance* child : group->instancesByZOrder(false)) {
        const QSizeF size = child->size();
        const double width = (std::isnan(size.width()) || size.width() <= 0) ? 200 : size.width();
        const double height = (std::isnan(size.height()) || size.height() <= 0) ? 120 : size.height();
        const QRectF rect(offset + child->position(), QSizeF(width, height));
        places.insert(child, rect);
        geometry.rectangles.append(QVariant(QVariantList{rect.x(), rect.y(), rect.width(), rect.height()}));
        if (auto* inner = qobject_cast<SystemViewBaseGroupInstance*>(child))
            s_benchCanvasCollect(inner, rect.topLeft(), geometry, places);
    }
}

BenchCanvasGeometry s_benchCanvasGeometry(SystemView* view)
{
    BenchCanvasGeometry geometry;
    QHash<const SystemViewBaseInstance*, QRectF> places;
    s_benchCanvasCollect(view->rootInstance(), QPointF(), geometry, places);
    for (SystemViewLink* link : view->links()) {
        const QRectF from = places.value(link->source());
        const QRectF to = places.value(link->destination());
        geometry.links.append(QVariant(QVariantList{from.right(), from.center().y(), to.left(), to.center().y()}));
    }
    return geometry;
}

const char* const s_benchCanvasQml = R"(
import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

Item {
    id: scene
    width: 1600
    height: 1000

    // 0: the canvas, 1: plain rectangles, 2: the canvas's primitives.
    property int mode: -1
    property bool showView: true
    property var rectangles: []
    property var links: []
    property real originX: 0
    property real originY: 0
    property real zoom: 1
    property int dragged: 0
    property real draggedDx: 0
    property real draggedDy: 0
    property real ghostX: -1000
    property real ghostY: -1000

    SystemViewEditor {
        id: editor
        objectName: "editor"
        anchors.fill: parent
        // Hidden by opacity, not visibility: a hidden canvas unloads the content of its groups
        // (their loaders deactivate), and would make it again, asynchronously, when shown.
        // An item of opacity 0 is left out of rendering.
        opacity: scene.mode === 0 ? 1 : 0
        // Bound as the main window binds it; unbound only to time the first frame of the view.
        systemView: scene.showView && SystemDocumentHandler.document
                    ? SystemDocumentHandler.document.currentSystemView : null
    }

    Item {
        objectName: "floor"
        visible: scene.mode === 1
        x: scene.originX
        y: scene.originY
        scale: scene.zoom
        transformOrigin: Item.TopLeft

        Repeater {
            model: scene.mode === 1 ? scene.rectangles.length : 0

            Rectangle {
                readonly property var r: scene.rectangles[index]
                x: r[0] + (index === scene.dragged ? scene.draggedDx : 0)
                y: r[1] + (index === scene.dragged ? scene.draggedDy : 0)
                width: r[2]
                height: r[3]
                color: "#3a4a5a"
            }
        }
    }

    Item {
        objectName: "primitives"
        visible: scene.mode === 2
        x: scene.originX
        y: scene.originY
        scale: scene.zoom
        transformOrigin: Item.TopLeft

        Repeater {
            model: scene.mode === 2 ? scene.links.length : 0

            TwoStrokesCubicBezierCurve {
                readonly property var l: scene.links[index]
                firstPoint: Qt.point(l[0], l[1])
                secondPoint: Qt.point(l[2], l[3])
                firstControlPoint: Qt.point(l[0] + 60, l[1])
                secondControlPoint: Qt.point(l[2] - 60, l[3])
                stroke: "#8090a0"
                strokeWidth: 3
                outerStrokeWidth: 0
                triangulationNumberOfPixelsPerSegment: 10
                triangulationMaximumNumberOfSegments: 64
            }
        }

        Repeater {
            model: scene.mode === 2 ? scene.rectangles.length : 0

            ZqRectangle {
                readonly property var r: scene.rectangles[index]
                x: r[0] + (index === scene.dragged ? scene.draggedDx : 0)
                y: r[1] + (index === scene.dragged ? scene.draggedDy : 0)
                width: r[2]
                height: r[3]
                radius: 6
                color: "#3a4a5a"
                border.width: 1
                border.color: "#101010"
            }
        }
    }

    // The ghost of the baselines' toolbar drag.
    Rectangle {
        visible: scene.mode > 0
        x: scene.ghostX
        y: scene.ghostY
        width: 54
        height: 46
        color: "#80ff8000"
    }
}
)";

struct BenchCanvasScenario
{
    const char* name;
    bool fitted;
    int kind; // 0 drag an instance, 1 pan, 2 zoom, 3 toolbar ghost
};


/// Runs this program once per size of the series, one at a time, each timing the first frame of
/// its fitted view; prints the table and the goals on growth and memory. Returns the exit code.
int s_benchCanvasSeries(int runs)
{
    struct Row
    {
        int size = 0;
        bool made = false;
        double first = 0;
        double complete = 0;
        double firstA = 0;
        double firstB = 0;
        double rssDocument = 0;
        double rssShown = 0;
    };
    const int largest = qEnvironmentVariableIsSet("TARNEL_BENCH_CANVAS_SERIES_MAX")
                            ? qEnvironmentVariableIntValue("TARNEL_BENCH_CANVAS_SERIES_MAX")
                            : s_benchCanvasDefaultInstances;
    std::vector<Row> rows;
    for (const int size : s_benchCanvasSeriesSizes) {
        if (size > largest)
            continue;
        Row row;
        row.size = size;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TARNEL_BENCH_CANVAS_INSTANCES"), QString::number(size));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("20"), QString::number(runs), QStringLiteral("first"), QStringLiteral("20"),
                     QString::number(runs)});
        child.waitForFinished(-1);
        const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            if (!line.startsWith("series: "))
                continue;
            const QList<QByteArray> fields = line.mid(8).split(' ');
            if (fields.size() < 7)
                continue;
            row.made = true;
            row.first = fields.at(1).toDouble();
            row.complete = fields.at(2).toDouble();
            row.firstA = fields.at(3).toDouble();
            row.firstB = fields.at(4).toDouble();
            row.rssDocument = fields.at(5).toDouble();
            row.rssShown = fields.at(6).toDouble();
        }
        if (!row.made)
            std::printf("WARNING: the run of %d instances gave no figures (exit code %d)\n", size, child.exitCode());
        rows.push_back(row);
        std::printf("%6d instances: first frame %9.1f ms, complete after %9.1f ms; (a) %7.1f ms, (b) %7.1f ms; "
                    "resident %7.1f MB with the document, %7.1f MB shown (load %s)\n",
                    size, row.first, row.complete, row.firstA, row.firstB, row.rssDocument, row.rssShown,
                    s_benchCanvasLoad().constData());
        std::fflush(stdout);
    }
    const auto find = [&rows](int size) -> const Row* {
        for (const Row& row : rows) {
            if ((row.size == size) && row.made)
                return &row;
        }
        return nullptr;
    };
    const Row* empty = find(0);
    const Row* smallest = find(250);
    const Row* largestRow = find(2000);
    std::printf("\n");
    if ((empty != nullptr) && (largestRow != nullptr)) {
        const double perInstance = (largestRow->rssShown - empty->rssShown) / 2000.0;
        std::printf("memory: %.3f MB per instance above the empty program (goal <= 0.4): %s\n", perInstance,
                    perInstance <= 0.4 ? "met" : "MISSED");
    }
    if ((smallest != nullptr) && (largestRow != nullptr)) {
        const double growth = largestRow->first / std::max(1e-6, smallest->first);
        std::printf("growth of the first frame from 250 to 2000 instances: %.2f times (goal <= 10): %s\n", growth,
                    growth <= 10 ? "met" : "MISSED");
    }
    if (largestRow != nullptr) {
        const bool firstMet = (largestRow->first <= 2 * largestRow->firstB) && (largestRow->first <= 1500);
        std::printf("first frame at 2000: %.1f ms, (b) %.1f ms (goal <= 2 x (b) and <= 1500 ms): %s\n",
                    largestRow->first, largestRow->firstB, firstMet ? "met" : "MISSED");
        const double late = largestRow->complete - largestRow->first;
        std::printf("made after the first frame at 2000: %.1f ms (goal <= 2000 ms): %s\n", late,
                    late <= 2000 ? "met" : "MISSED");
    }
    std::printf("load average at the end: %s\n", s_benchCanvasLoad().constData());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication application(argc, argv);
    const int framesAtZoom1 = argc > 1 ? std::max(20, atoi(argv[1])) : 300;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    // Only the scenarios whose name contains this text (to profile one), and no first frame;
    // "first": only the first frame of the fitted view; "cycles": the view fitted and shown at
    // zoom 1 in turn, counting live objects and memory.
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    // The fitted scenarios' frames are slower: fewer of them.
    const int framesFitted = argc > 4 ? std::max(20, atoi(argv[4])) : 60;
    // Showing the fitted view again makes every item of it: the slowest part of a run.
    const int firstFrameRuns = argc > 5 ? std::max(1, atoi(argv[5])) : runs;

    // The size of the generated system: 2 000 instances unless the environment says otherwise,
    // links 1.5 times as many, on the same grid from the same seed.
    const int instanceCount = qEnvironmentVariableIsSet("TARNEL_BENCH_CANVAS_INSTANCES")
                                  ? std::max(0, qEnvironmentVariableIntValue("TARNEL_BENCH_CANVAS_INSTANCES"))
                                  : s_benchCanvasDefaultInstances;
    const int linkCount = instanceCount * 3 / 2;
    std::printf("load average at the start: %s\n", s_benchCanvasLoad().constData());

    if (only == QLatin1String("series"))
        return s_benchCanvasSeries(runs);

    QTemporaryDir settingsDir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("TarnelBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_canvas"));
    TarnelSettings::instance().clearSettings();
    TarnelSettings::instance().setanalyticsTrackingEnabled(false);

    PluginManager::instance().initPlugins();
    PluginManager::instance().loadPlugins();
    QQuickView window;
    TarnelFramework::instance().init(window.engine());
    registerProgramQmlTypes();

    // The program's controller first: made on first use, it installs a new empty system, which
    // would replace the generated one if QML made it while creating the editor.
    Tarnel::instance();

    // The system, on a grid wide enough for "fit all" to show all of it within the canvas's
    // smallest zoom (0.05) in the window.
    SystemFileGenerator::GenerateOptions options;
    options.grid = true;
    options.gridColumns = 36;
    options.maxLinks = linkCount;
    const QJsonDocument json(SystemFileGenerator::generate(instanceCount, s_benchCanvasSeed, options));
    SystemDocumentHandler& handler = SystemDocumentHandler::instance();
    QList<JsonDocumentError> errors;
    SystemDocument* document = handler.loadDocumentFromSystemJson(json, errors, QString());
    if (document == nullptr)
        qFatal("the generated system did not load");
    if (!errors.isEmpty())
        std::printf("WARNING: the generated system loaded with %d problems, the first: %s\n",
                    static_cast<int>(errors.size()), qPrintable(errors.constFirst().message));
    handler.clearCurrentDocument();
    handler.setdocument(document);
    QCoreApplication::sendPostedEvents();
    SystemView* view = handler.currentSystemView();
    if (view == nullptr)
        qFatal("the generated system has no current view");
    const BenchCanvasGeometry geometry = s_benchCanvasGeometry(view);
    const double rssDocument = s_benchCanvasResidentMb();

    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.resize(1600, 1000);
    QQmlComponent component(window.engine());
    component.setData(s_benchCanvasQml, QUrl(QStringLiteral("qrc:/bench_canvas/Scene.qml")));
    QObject* created = component.create();
    if (created == nullptr)
        qFatal("%s", qPrintable(component.errorString()));
    auto* scene = qobject_cast<QQuickItem*>(created);
    window.setContent(QUrl(), &component, scene);
    scene->setProperty("rectangles", geometry.rectangles);
    scene->setProperty("links", geometry.links);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 60000))
        qFatal("window not exposed");
    window.requestActivate();
    if (!QTest::qWaitForWindowActive(&window, 10000))
        std::printf("WARNING: the window did not become active\n");
    SystemViewManager::instance().setshowLinks(true);
    const QSGRendererInterface::GraphicsApi api = window.rendererInterface()->graphicsApi();
    if (api != QSGRendererInterface::OpenGL)
        std::printf("WARNING: the scene graph does not use OpenGL (api %d): figures are not comparable\n", int(api));

    auto* editor = scene->findChild<QQuickItem*>(QStringLiteral("editor"));
    scene->setProperty("mode", 0);
    if (editor->property("systemView").value<QObject*>() != view)
        qFatal("the editor does not show the generated system's view");
    auto* plane = editor->findChild<QQuickItem*>(QStringLiteral("plane"));
    QObject* content = plane->property("contentItem").value<QObject*>();
    BenchCanvasFrameClock clock(&window);

    // The instance dragged: the first top-level instance with a link, as shown at the start.
    SystemViewBaseInstance* linked = nullptr;
    for (SystemViewLink* link : view->links()) {
        if (link->source()->parentGroup() == view->rootInstance()) {
            linked = link->source();
            break;
        }
    }
    int linkedIndex = 0;
    {
        QList<SystemViewBaseInstance*> order;
        std::function<void(SystemViewBaseGroupInstance*)> walk = [&](SystemViewBaseGroupInstance* group) {
            for (SystemViewBaseInstance* child : group->instancesByZOrder(false)) {
                order.append(child);
                if (auto* inner = qobject_cast<SystemViewBaseGroupInstance*>(child))
                    walk(inner);
            }
        };
        walk(view->rootInstance());
        linkedIndex = std::max<int>(0, static_cast<int>(order.indexOf(linked)));
    }

    const auto setMode = [&](int mode) {
        scene->setProperty("mode", mode);
        clock.frameAfter([] {});
    };
    // Frames until at least @p minimumMs passed and nothing is left to load: the content of a
    // group is loaded asynchronously, a little per frame.
    const auto settle = [&](qint64 minimumMs) {
        QElapsedTimer settling;
        settling.start();
        int quietFrames = 0;
        while ((settling.elapsed() < minimumMs) || (quietFrames < 3)) {
            clock.frameAfter([] {});
            const QQmlIncubationController* incubation = window.engine()->incubationController();
            const bool loading = (incubation != nullptr) && (incubation->incubatingObjectCount() > 0);
            quietFrames = loading ? 0 : quietFrames + 1;
            if (settling.elapsed() > 600000)
                qFatal("still loading after 600 s");
        }
        return settling.elapsed();
    };
    // Places canvas and baselines alike: zoom 1 with the dragged instance in view, or fitted.
    const auto place = [&](bool fitted) {
        if (fitted) {
            QMetaObject::invokeMethod(editor, "fitAllInView", Q_ARG(QVariant, 1));
            QMetaObject::invokeMethod(plane, "translate", Q_ARG(double, 0), Q_ARG(double, 0), Q_ARG(bool, false));
        } else {
            QMetaObject::invokeMethod(plane, "resetZoom", Q_ARG(bool, false));
            // The instance's middle (an instance without a stored size shows at its default size).
            const QPointF middle = linked ? linked->position() + QPointF(100, 60) : QPointF();
            QMetaObject::invokeMethod(plane, "centerOnPosition", Q_ARG(double, middle.x()), Q_ARG(double, middle.y()),
                                      Q_ARG(bool, false));
        }
        // Let an animated fit end and the items in view load.
        settle(1500);
        scene->setProperty("zoom", plane->property("zoom"));
        scene->setProperty("originX", content->property("x"));
        scene->setProperty("originY", content->property("y"));
    };
    // Instances with an item, and links all of whose drawn pieces have an item: a link between
    // instances of different groups is drawn as a chain of sub-links, one in each group it crosses.
    // With @p orDrawn, also the instances and links that an overview draws without an item.
    const auto countShown = [&](int& instances, int& links, bool orDrawn) {
        instances = 0;
        links = 0;
        ZqObjectAssociation& association = ZqObjectAssociation::instance();
        QList<QQuickItem*> overviews;
        if (orDrawn) {
            for (QQuickItem* overview : editor->findChildren<QQuickItem*>(QStringLiteral("overview"))) {
                if (overview->isVisible())
                    overviews.append(overview);
            }
        }
        const auto drawnByOverview = [&](QObject* object, const char* method) {
            for (QQuickItem* overview : std::as_const(overviews)) {
                bool drawn = false;
                QMetaObject::invokeMethod(overview, method, Q_RETURN_ARG(bool, drawn), Q_ARG(QObject*, object));
                if (drawn)
                    return true;
            }
            return false;
        };
        QHash<const SystemViewBaseLink*, int> missingPieces;
        const auto notePieces = [&](const QList<SystemViewBaseLink*>& pieces) {
            for (SystemViewBaseLink* piece : pieces) {
                const bool drawn =
                    (association.quickitemForObject(piece) != nullptr) || drawnByOverview(piece, "drawsLink");
                const QList<SystemViewLink*> chains = piece->linkchains();
                if (chains.isEmpty()) {
                    missingPieces[piece] += drawn ? 0 : 1;
                } else {
                    for (SystemViewLink* logical : chains)
                        missingPieces[logical] += drawn ? 0 : 1;
                }
            }
        };
        std::function<void(SystemViewBaseGroupInstance*)> walk = [&](SystemViewBaseGroupInstance* group) {
            notePieces(group->backLinksAsReference().toList());
            notePieces(group->frontLinksAsReference().toList());
            for (SystemViewBaseInstance* child : group->instancesByZOrder(false)) {
                if ((association.quickitemForObject(child, QStringLiteral("instance")) != nullptr)
                    || drawnByOverview(child, "drawsInstance"))
                    ++instances;
                if (auto* inner = qobject_cast<SystemViewBaseGroupInstance*>(child))
                    walk(inner);
            }
        };
        walk(view->rootInstance());
        for (SystemViewLink* link : view->links()) {
            if (missingPieces.contains(link) && (missingPieces.value(link) == 0))
                ++links;
        }
    };
    // Instances with an item, and links all of whose pieces have an item.
    const auto countItems = [&](int& instances, int& links) { countShown(instances, links, false); };

    // Instances and links that the canvas's overview layers draw without an item of their own.
    const auto countDrawn = [&](int& instances, int& links) {
        instances = 0;
        links = 0;
        const QList<QQuickItem*> overviews = editor->findChildren<QQuickItem*>(QStringLiteral("overview"));
        for (QQuickItem* overview : overviews) {
            if (!overview->isVisible())
                continue;
            instances += overview->property("drawnInstanceCount").toInt();
            links += overview->property("drawnLinkCount").toInt();
        }
    };

    // Items of the canvas once placed, before the last scenario's steps, and what its overview draws.
    int placedInstanceItems = 0;
    int placedLinkItems = 0;
    int placedDrawnInstances = 0;
    int placedDrawnLinks = 0;
    // The canvas's zoom and origin at zoom 1 and fitted, which the baselines take.
    std::array<double, 3> placedTransforms[2] = {{1, 0, 0}, {1, 0, 0}};
    // One scenario on one of the three scenes; returns its frames.
    const auto runScenario = [&](const BenchCanvasScenario& scenario, int mode) {
        BenchCanvasFigures figures;
        // Each frame whole, for TARNEL_BENCH_CANVAS_FRAMES.
        std::vector<BenchCanvasFrame> measured;
        // What the run before left to collect (the baselines' thousands of delegates) is
        // collected now, not in the middle of this run's frames.
        window.engine()->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (mode == 0) {
            scene->setProperty("showView", true);
            setMode(0);
            place(scenario.fitted);
            countItems(placedInstanceItems, placedLinkItems);
            countDrawn(placedDrawnInstances, placedDrawnLinks);
            placedTransforms[scenario.fitted ? 1 : 0] = {scene->property("zoom").toDouble(),
                                                         scene->property("originX").toDouble(),
                                                         scene->property("originY").toDouble()};
        } else {
            // The baselines run with the editor's view unset: no item of the canvas is left for the
            // window to walk. They take the place the canvas had in the same run.
            scene->setProperty("showView", false);
            const std::array<double, 3>& placed = placedTransforms[scenario.fitted ? 1 : 0];
            scene->setProperty("zoom", placed[0]);
            scene->setProperty("originX", placed[1]);
            scene->setProperty("originY", placed[2]);
        }
        setMode(mode);
        const QPointF centre(800, 500);
        const int framesPerScenario = scenario.fitted ? framesFitted : framesAtZoom1;
        measured.reserve(size_t(framesPerScenario));
        QPointF pointer;
        QQuickItem* ghostSource = nullptr;
        if (scenario.kind == 0 && mode == 0) {
            // The source of a link that has an item in view (the chosen one when shown).
            QQuickItem* frame = ZqObjectAssociation::instance().quickitemForObject(linked, QStringLiteral("instance"));
            for (SystemViewLink* link : view->links()) {
                if (frame != nullptr)
                    break;
                frame = ZqObjectAssociation::instance().quickitemForObject(link->source(), QStringLiteral("instance"));
            }
            if ((frame == nullptr) && (linked != nullptr)) {
                // Below the overview's zoom the instance has no item: it is pressed where it is drawn.
                auto* contentItem = qobject_cast<QQuickItem*>(content);
                pointer = contentItem->mapToScene(linked->mapToSystem(linked->width() / 2, 12));
            } else if (frame == nullptr) {
                int instances = 0;
                int links = 0;
                countItems(instances, links);
                qFatal("no linked instance has an item (%d instance and %d link items, zoom %f, origin %f %f)",
                       instances, links, plane->property("zoom").toDouble(), content->property("x").toDouble(),
                       content->property("y").toDouble());
            } else {
                pointer = frame->mapToScene(QPointF(frame->width() / 2, 12));
            }
            // Over the instance first, as a user's pointer comes to it.
            QTest::mouseMove(&window, pointer.toPoint());
            clock.frameAfter([] {});
            QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, pointer.toPoint());
        } else if (scenario.kind == 3 && mode == 0) {
            ghostSource = editor->findChild<QQuickItem*>(QStringLiteral("toolBarNewClassInstance"));
            pointer = ghostSource->mapToScene(QPointF(20, 10));
            QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, pointer.toPoint());
        } else {
            pointer = QPointF(60, 300);
        }
        scene->setProperty("dragged", linkedIndex);
        scene->setProperty("draggedDx", 0);
        scene->setProperty("draggedDy", 0);
        // For a profiler recording with monotonic timestamps (perf record -k CLOCK_MONOTONIC):
        // the span of the steps alone, without placing the view, for perf report --time.
        const double stepsFrom = s_benchCanvasMonotonicSeconds();
        for (int index = 0; index < framesPerScenario; ++index) {
            const BenchCanvasFrame frame = clock.frameAfter([&] {
                switch (scenario.kind) {
                case 0:
                    pointer += QPointF(2, 0);
                    if (mode == 0) {
                        QMouseEvent move(QEvent::MouseMove, pointer, pointer, window.mapToGlobal(pointer),
                                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                        QCoreApplication::sendEvent(&window, &move);
                    } else {
                        const double zoom = scene->property("zoom").toDouble();
                        scene->setProperty("draggedDx", scene->property("draggedDx").toDouble() + 2 / zoom);
                    }
                    break;
                case 1:
                    if (mode == 0)
                        QMetaObject::invokeMethod(plane, "translate", Q_ARG(double, 5), Q_ARG(double, 0),
                                                  Q_ARG(bool, false));
                    else
                        scene->setProperty("originX", scene->property("originX").toDouble() + 5);
                    break;
                case 2: {
                    const double factor = (index < framesPerScenario / 2) ? 1.02 : 1 / 1.02;
                    if (mode == 0) {
                        QMetaObject::invokeMethod(plane, "zoomOn", Q_ARG(double, factor), Q_ARG(double, centre.x()),
                                                  Q_ARG(double, centre.y()), Q_ARG(bool, false));
                    } else {
                        const double zoom = scene->property("zoom").toDouble();
                        const double x = scene->property("originX").toDouble();
                        const double y = scene->property("originY").toDouble();
                        scene->setProperty("originX", centre.x() - (centre.x() - x) * factor);
                        scene->setProperty("originY", centre.y() - (centre.y() - y) * factor);
                        scene->setProperty("zoom", zoom * factor);
                    }
                    break;
                }
                case 3: {
                    // Across the view and back, 4 px per frame.
                    const double x = 80 + std::fmod(index * 4.0, 1400.0);
                    pointer = QPointF(x, 300 + (index % 100) * 4);
                    if (mode == 0) {
                        QMouseEvent move(QEvent::MouseMove, pointer, pointer, window.mapToGlobal(pointer),
                                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                        QCoreApplication::sendEvent(&window, &move);
                    } else {
                        scene->setProperty("ghostX", pointer.x());
                        scene->setProperty("ghostY", pointer.y());
                    }
                    break;
                }
                default:
                    break;
                }
            });
            figures.frames.push_back(frame.frameMs);
            figures.polish.push_back(frame.polishMs);
            figures.sync.push_back(frame.syncMs);
            figures.guiCpu.push_back(frame.guiCpuMs);
            figures.otherCpu.push_back(frame.otherCpuMs);
            measured.push_back(frame);
        }
        if (qEnvironmentVariableIsSet("TARNEL_BENCH_CANVAS_FRAMES")) {
            // Every frame, to tell where a slow one lost its time: a frame rendered twice, or
            // whose update request came later than the window's 5 ms, waited for a frame that
            // was asked for while the one before was being made.
            std::fprintf(stderr, "frame scene index ms polish sync request renders gui-cpu other-cpu started-at(s)\n");
            for (size_t index = 0; index < measured.size(); ++index) {
                const BenchCanvasFrame& frame = measured.at(index);
                std::fprintf(stderr, "frame %s %zu %.2f %.2f %.2f %.2f %d %.2f %.2f %.4f\n",
                             mode == 0 ? "canvas" : (mode == 1 ? "a" : "b"), index, frame.frameMs, frame.polishMs,
                             frame.syncMs, frame.requestMs, frame.renders, frame.guiCpuMs, frame.otherCpuMs,
                             frame.startedAt);
            }
        }
        if (qEnvironmentVariableIsSet("TARNEL_BENCH_CANVAS_SLOWEST")) {
            // The slowest frames of the run and where they came, to tell a steady cost from spikes.
            std::vector<std::pair<double, int>> slowest;
            for (size_t index = 0; index < figures.frames.size(); ++index)
                slowest.emplace_back(figures.frames.at(index), int(index));
            std::sort(slowest.begin(), slowest.end(), std::greater<>());
            for (size_t index = 0; index < std::min<size_t>(5, slowest.size()); ++index)
                std::fprintf(stderr, "    slow frame %d: %.1f ms (polish %.1f, sync %.1f, gui cpu %.1f)\n", slowest.at(index).second, slowest.at(index).first, figures.polish.at(size_t(slowest.at(index).second)), figures.sync.at(size_t(slowest.at(index).second)), figures.guiCpu.at(size_t(slowest.at(index).second)));
        }
        std::fprintf(stderr, "%s, %s: steps from %.3f to %.3f s (monotonic clock)\n", scenario.name,
                     mode == 0 ? "canvas" : (mode == 1 ? "(a)" : "(b)"), stepsFrom,
                     s_benchCanvasMonotonicSeconds());
        if (mode == 0 && (scenario.kind == 0 || scenario.kind == 3)) {
            // Released outside the view's content: Escape drops a ghost; the drag is undone.
            QTest::keyClick(&window, Qt::Key_Escape);
            QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(1590, 20));
            clock.frameAfter([] {});
            SystemViewManager::instance().unselectAll(view);
            clock.frameAfter([] {});
        }
        scene->setProperty("ghostX", -1000);
        return figures;
    };

    const int totalInstances = static_cast<int>(geometry.rectangles.size());
    const int totalLinks = static_cast<int>(geometry.links.size());
    std::printf("bench_canvas: %d instances, %d links, %d frames per scenario at zoom 1 and %d fitted, %d runs, "
                "window 1600 x 1000\n",
                totalInstances, totalLinks, framesAtZoom1, framesFitted, runs);
    std::printf("goals: p95 frame of the canvas <= 2 x (a)'s p95 fitted, <= 1.5 x at zoom 1, (a) and (b) with the "
                "editor's view unset; gui50 and rast50: CPU ms per frame of the GUI thread and of the other "
                "threads (the rasteriser's)\n\n");
    std::fflush(stdout);

    if (only == QLatin1String("cycles")) {
        // The fitted view and zoom 1 in turn, the view taken away and shown again: the items of
        // the fitted view are made and freed each time. Live objects and memory after each
        // cycle, once collected, should stay level.
        std::unordered_set<QObject*> live;
        s_benchCanvasLiveObjects = &live;
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&s_benchCanvasAddObject);
        qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&s_benchCanvasRemoveObject);
        QHash<QByteArray, int> first;
        for (int cycle = 0; cycle <= runs; ++cycle) {
            setMode(0);
            place(true);
            int instances = 0;
            int links = 0;
            countItems(instances, links);
            place(false);
            scene->setProperty("showView", false);
            clock.frameAfter([] {});
            scene->setProperty("showView", true);
            settle(0);
            window.engine()->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            clock.frameAfter([] {});
            std::printf("cycle %d: fitted %d instance and %d link items; after it %zu live objects made since "
                        "the first cycle began, resident %.0f MB\n",
                        cycle, instances, links, live.size(), s_benchCanvasResidentMb());
            std::fflush(stdout);
            const QHash<QByteArray, int> counts = s_benchCanvasObjectsByClass();
            if (cycle == 0) {
                first = counts;
                continue;
            }
            QList<QPair<int, QByteArray>> grown;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
                if (it.value() > first.value(it.key()))
                    grown.append({it.value() - first.value(it.key()), it.key()});
            }
            std::sort(grown.begin(), grown.end(), std::greater<>());
            for (qsizetype index = 0; index < std::min<qsizetype>(grown.size(), 8); ++index)
                std::printf("    +%d %s\n", grown.at(index).first, grown.at(index).second.constData());
        }
        qtHookData[QHooks::AddQObject] = 0;
        qtHookData[QHooks::RemoveQObject] = 0;
        s_benchCanvasLiveObjects = nullptr;
        return 0;
    }

    if (only == QLatin1String("items")) {
        // TARNEL_BENCH_CANVAS_ITEM_KINDS set: also the kinds of item of one instance.
        const bool listKinds = qEnvironmentVariableIsSet("TARNEL_BENCH_CANVAS_ITEM_KINDS");
        // What one instance's full item costs at a readable zoom: its Qt Quick items and the
        // objects made for it, and the memory beside the fitted view, whose overview draws
        // every instance without an item. Zoom 1 and a zoom just above the overview's.
        std::unordered_set<QObject*> live;
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&s_benchCanvasAddObject);
        qtHookData[QHooks::RemoveQObject] = reinterpret_cast<quintptr>(&s_benchCanvasRemoveObject);
        const std::function<int(QQuickItem*)> itemsUnder = [&](QQuickItem* item) {
            int count = 1;
            for (QQuickItem* child : item->childItems())
                count += itemsUnder(child);
            return count;
        };
        for (const double zoom : {1.0, 0.35}) {
            setMode(0);
            place(true);
            window.engine()->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            clock.frameAfter([] {});
            const double fittedMb = s_benchCanvasResidentMb();
            live.clear();
            s_benchCanvasLiveObjects = &live;
            place(false);
            if (zoom != 1.0) {
                QMetaObject::invokeMethod(plane, "zoomTo", Q_ARG(double, zoom), Q_ARG(bool, false));
                settle(1500);
            }
            window.engine()->collectGarbage();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            clock.frameAfter([] {});
            int frames = 0;
            int items = 0;
            for (SystemViewBaseInstance* instance : view->rootInstance()->instancesByZOrder(false)) {
                if (QQuickItem* frame =
                        ZqObjectAssociation::instance().quickitemForObject(instance, QStringLiteral("instance"))) {
                    ++frames;
                    items += itemsUnder(frame);
                }
            }
            if (listKinds && (frames > 0)) {
                // The kinds of item that the first instance's item is made of.
                QHash<QByteArray, int> kinds;
                const std::function<void(QQuickItem*)> note = [&](QQuickItem* item) {
                    kinds[item->metaObject()->className()] += 1;
                    for (QQuickItem* child : item->childItems())
                        note(child);
                };
                for (SystemViewBaseInstance* instance : view->rootInstance()->instancesByZOrder(false)) {
                    if (QQuickItem* frame = ZqObjectAssociation::instance().quickitemForObject(
                            instance, QStringLiteral("instance"))) {
                        note(frame);
                        break;
                    }
                }
                for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
                    std::printf("    %4d %s\n", it.value(), it.key().constData());
                // And the kinds of object made since the fitted view, the most common first.
                const QHash<QByteArray, int> made = s_benchCanvasObjectsByClass();
                QList<QPair<int, QByteArray>> sorted;
                for (auto it = made.cbegin(); it != made.cend(); ++it)
                    sorted.append({it.value(), it.key()});
                std::sort(sorted.begin(), sorted.end(), std::greater<>());
                for (qsizetype index = 0; index < std::min<qsizetype>(sorted.size(), 15); ++index)
                    std::printf("    made: %6d %s\n", sorted.at(index).first, sorted.at(index).second.constData());
            }
            s_benchCanvasLiveObjects = nullptr;
            const double shownMb = s_benchCanvasResidentMb();
            const int perInstance = frames > 0 ? items / frames : 0;
            std::printf("zoom %.2f: %d instance items, %d Qt Quick items under them (%d per instance), %zu objects "
                        "made since the fitted view (%.0f per instance); resident %.1f MB, fitted %.1f MB: "
                        "%.2f MB per instance\n",
                        plane->property("zoom").toDouble(), frames, items, perInstance, live.size(),
                        frames > 0 ? double(live.size()) / frames : 0.0, shownMb, fittedMb,
                        frames > 0 ? (shownMb - fittedMb) / frames : 0.0);
            std::fflush(stdout);
        }
        qtHookData[QHooks::AddQObject] = 0;
        qtHookData[QHooks::RemoveQObject] = 0;
        return 0;
    }

    // First frame after showing the fitted view, against the baselines' first frame; and the
    // time until the canvas has made every item of it (the content of its groups loads
    // asynchronously, after the first frame). A view shown again gets a new interaction
    // context, which starts at zoom 1: the step that shows it fits it at once, as a "fit all"
    // without its animation, so that the first frame is the fitted one.
    const bool onlyFirstFrame = (only == QLatin1String("first"));
    if (only.isEmpty() || onlyFirstFrame) {
        std::vector<double> firsts[3];
        std::vector<double> loaded;
        // Items of the canvas's first frame, and once it has loaded everything (before the
        // baselines take the window).
        int firstInstances = 0;
        int firstLinks = 0;
        int instances = 0;
        int links = 0;
        double fittedZoom = 0;
        double shownZoom = 0;
        double rssShown = 0;
        int shownInstances = 0;
        int shownLinks = 0;
        int drawnInstances = 0;
        int drawnLinks = 0;
        for (int run = 0; run < firstFrameRuns; ++run) {
            for (int mode = 0; mode < 3; ++mode) {
                scene->setProperty("mode", -1);
                clock.frameAfter([] {});
                if (mode == 0) {
                    // Fitted, then the view taken away.
                    scene->setProperty("showView", true);
                    scene->setProperty("mode", 0);
                    place(true);
                    fittedZoom = plane->property("zoom").toDouble();
                    scene->setProperty("mode", -1);
                }
                // The baselines are timed with no canvas at all, as the canvas is without them.
                scene->setProperty("showView", false);
                clock.frameAfter([] {});
                QElapsedTimer shown;
                shown.start();
                firsts[mode].push_back(clock.frameAfter([&] {
                    scene->setProperty("showView", mode == 0);
                    scene->setProperty("mode", mode);
                    if (mode == 0)
                        QMetaObject::invokeMethod(plane, "fitViewportToArea", Q_ARG(QRectF, view->boundingBox()),
                                                  Q_ARG(bool, false), Q_ARG(double, 1.0));
                }).frameMs);
                if (mode == 0) {
                    shownZoom = plane->property("zoom").toDouble();
                    countItems(firstInstances, firstLinks);
                    settle(0);
                    loaded.push_back(double(shown.nsecsElapsed()) / 1e6);
                    countItems(instances, links);
                    countDrawn(drawnInstances, drawnLinks);
                    countShown(shownInstances, shownLinks, true);
                    rssShown = std::max(rssShown, s_benchCanvasResidentMb());
                }
            }
        }
        scene->setProperty("showView", true);
        // A picture of the fitted view, to judge by eye (TARNEL_BENCH_CANVAS_GRAB names the PNG file).
        if (qEnvironmentVariableIsSet("TARNEL_BENCH_CANVAS_GRAB")) {
            scene->setProperty("mode", 0);
            place(true);
            window.grabWindow().save(qEnvironmentVariable("TARNEL_BENCH_CANVAS_GRAB"));
        }
        const double first = s_benchCanvasQuantile(firsts[0], 0.5);
        const double firstA = s_benchCanvasQuantile(firsts[1], 0.5);
        const double firstB = s_benchCanvasQuantile(firsts[2], 0.5);
        const double complete = s_benchCanvasQuantile(loaded, 0.5);
        std::printf("first frame of the fitted view: canvas %.1f ms, (a) %.1f ms, (b) %.1f ms; everything of the "
                    "canvas made after %.1f ms (median of %d)\n",
                    first, firstA, firstB, complete, firstFrameRuns);
        std::printf("    zoom %.4f when shown (fitted: %.4f); items in the first frame: %d instances, %d links; "
                    "once loaded: %d instance and %d link items, the overview draws %d instances and %d link "
                    "pieces; shown: %d of %d instances, %d of %d links\n",
                    shownZoom, fittedZoom, firstInstances, firstLinks, instances, links, drawnInstances, drawnLinks,
                    shownInstances, totalInstances, shownLinks, totalLinks);
        std::printf("    resident memory: %.1f MB with the document loaded, %.1f MB with the view shown\n",
                    rssDocument, rssShown);
        std::printf("    goals: first frame <= 2 x (b) and <= 1500 ms: %s; made after the first frame %.1f ms "
                    "(<= 2000 ms): %s\n",
                    ((first <= 2 * firstB) && (first <= 1500)) ? "met" : "MISSED", complete - first,
                    (complete - first <= 2000) ? "met" : "MISSED");
        if ((std::abs(shownZoom - fittedZoom) > 1e-6 * fittedZoom)
            || (shownInstances != totalInstances) || (shownLinks != totalLinks))
            std::printf("WARNING: the view shown again is not the fitted view, or not all of it is shown: the "
                        "first-frame line does not measure it\n");
        std::printf("series: %d %.1f %.1f %.1f %.1f %.1f %.1f\n", totalInstances, first, complete, firstA, firstB,
                    rssDocument, rssShown);
        std::printf("\n");
        std::fflush(stdout);
    }

    // Zoom 1 first, then fitted: each change between them makes or frees most of the items.
    const BenchCanvasScenario scenarios[] = {
        {"drag instance, zoom 1", false, 0}, {"pan, zoom 1", false, 1},
        {"zoom in/out, zoom 1", false, 2},   {"toolbar ghost, zoom 1", false, 3},
        {"drag instance, fitted", true, 0},  {"pan, fitted", true, 1},
        {"zoom in/out, fitted", true, 2},    {"toolbar ghost, fitted", true, 3},
    };
    if (!onlyFirstFrame)
        std::printf("%-24s %6s %6s %6s %6s | %8s %8s %8s %8s %7s %7s | %7s %7s | %7s %7s | %7s %7s | %s\n",
                    "scenario", "items", "links", "drawn", "dlinks", "canvas50", "canvas95", "polish50", "sync50",
                    "gui50", "rast50", "(a)50", "(a)95", "(b)50", "(b)95", "c95/a95", "c/(b)", "goal");
    bool allGoalsMet = true;
    int scenariosRun = 0;
    for (const BenchCanvasScenario& scenario : scenarios) {
        if (onlyFirstFrame || (!only.isEmpty() && !QString::fromLatin1(scenario.name).contains(only)))
            continue;
        ++scenariosRun;
        std::vector<double> canvasMedian, canvasP95, aMedian, aP95, bMedian, bP95, polish, sync, gui, raster, ratioA,
            ratioB;
        int instanceItems = 0;
        int linkItems = 0;
        int drawnInstances = 0;
        int drawnLinks = 0;
        for (int run = 0; run < runs; ++run) {
            const BenchCanvasFigures canvas = runScenario(scenario, 0);
            if (run == 0) {
                instanceItems = placedInstanceItems;
                linkItems = placedLinkItems;
                drawnInstances = placedDrawnInstances;
                drawnLinks = placedDrawnLinks;
            }
            const BenchCanvasFigures floor = runScenario(scenario, 1);
            const BenchCanvasFigures primitives = runScenario(scenario, 2);
            canvasMedian.push_back(s_benchCanvasQuantile(canvas.frames, 0.5));
            canvasP95.push_back(s_benchCanvasQuantile(canvas.frames, 0.95));
            polish.push_back(s_benchCanvasQuantile(canvas.polish, 0.5));
            sync.push_back(s_benchCanvasQuantile(canvas.sync, 0.5));
            gui.push_back(s_benchCanvasQuantile(canvas.guiCpu, 0.5));
            raster.push_back(s_benchCanvasQuantile(canvas.otherCpu, 0.5));
            aMedian.push_back(s_benchCanvasQuantile(floor.frames, 0.5));
            aP95.push_back(s_benchCanvasQuantile(floor.frames, 0.95));
            bMedian.push_back(s_benchCanvasQuantile(primitives.frames, 0.5));
            bP95.push_back(s_benchCanvasQuantile(primitives.frames, 0.95));
            ratioA.push_back(canvasP95.back() / std::max(1e-6, aP95.back()));
            ratioB.push_back(canvasMedian.back() / std::max(1e-6, bMedian.back()));
        }
        const double overA = s_benchCanvasQuantile(ratioA, 0.5);
        // Fitted: p95 at most twice the floor's; at zoom 1 the canvas keeps within 1.5 times it.
        const double goal = scenario.fitted ? 2.0 : 1.5;
        const bool met = overA <= goal;
        allGoalsMet = allGoalsMet && met;
        std::printf("%-24s %6d %6d %6d %6d | %8.2f %8.2f %8.2f %8.2f %7.2f %7.2f | %7.2f %7.2f | %7.2f %7.2f | %7.2f "
                    "%7.2f | <= %.1f %s\n",
                    scenario.name, instanceItems, linkItems, drawnInstances, drawnLinks,
                    s_benchCanvasQuantile(canvasMedian, 0.5), s_benchCanvasQuantile(canvasP95, 0.5),
                    s_benchCanvasQuantile(polish, 0.5), s_benchCanvasQuantile(sync, 0.5),
                    s_benchCanvasQuantile(gui, 0.5), s_benchCanvasQuantile(raster, 0.5),
                    s_benchCanvasQuantile(aMedian, 0.5), s_benchCanvasQuantile(aP95, 0.5),
                    s_benchCanvasQuantile(bMedian, 0.5), s_benchCanvasQuantile(bP95, 0.5), overA,
                    s_benchCanvasQuantile(ratioB, 0.5), goal, met ? "met" : "MISSED");
        std::fflush(stdout);
    }
    if ((scenariosRun == 0) && !onlyFirstFrame)
        std::printf("\nno scenario matches \"%s\"\n", qPrintable(only));
    else if (scenariosRun > 0)
        std::printf("\n%s goals %s (times in ms; each figure the median of %d runs)\n",
                    only.isEmpty() ? "all" : "the chosen scenarios'", allGoalsMet ? "met" : "NOT met", runs);
    std::printf("load average at the end: %s\n", s_benchCanvasLoad().constData());
    // The scene may already be gone with the view's content: only a live one is deleted.
    const QPointer<QObject> liveScene(scene);
    window.setContent(QUrl(), nullptr, nullptr);
    delete liveScene.data();
    SystemViewManager::instance().clearAll();
    handler.clearCurrentDocument();
    PluginManager::instance().unloadPlugins();
    return 0;
}
