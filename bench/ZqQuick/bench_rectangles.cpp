// Frame cost of many rounded rectangles with a border: N ZqRectangle beside N Qt Quick
// Rectangle of the same size, radius and border, in one run. Needs an OpenGL scene graph
// (run under Xvfb with Mesa, as the drawn tests do).
//
// For each N, rounds alternate the two kinds; per round and kind: the time from creating
// the N items to the first frame rendered (geometry built and uploaded), and the median time
// of 30 frames that move every item (each frame redraws all of them). The creation time is
// also given alone (the QML component creating the N items, before any polish or frame).
// Frames are rendered with grabWindow(), whose read-back of the 1000 x 800 window both
// kinds pay alike.
// Medians of the rounds, per item. The load average of the machine is printed before and
// after the figures.
//
// Arguments: rounds (5), largest N (10000), and "zq" or "qt" to time only one kind (for a
// profiler; no ratios then).

#include <algorithm>
#include <cstdio>
#include <memory>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>

#include <ZqQuick/zqquick.h>

namespace {

struct BenchRectanglesTimes
{
    double createMs = 0;
    double firstFrameMs = 0;
    double frameMs = 0;
};

double s_benchRectanglesMedian(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

// Renders one frame of @p view (synchronously, read back as an image: the same read-back
// cost for both kinds of items).
void s_benchRectanglesNextFrame(QQuickView& view)
{
    QElapsedTimer waited;
    waited.start();
    while (!view.isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        if (waited.elapsed() > 60000)
            qFatal("window not shown within a minute");
    }
    QCoreApplication::processEvents();
    view.grabWindow();
}

BenchRectanglesTimes s_benchRectanglesRound(int count, bool zq)
{
    const QByteArray delegate = zq ? "ZqRectangle { radius: 8; color: \"#4080c0\"; border.width: 1; border.color: \"black\""
                                   : "Rectangle { radius: 8; color: \"#4080c0\"; border.width: 1; border.color: \"black\"";
    const QByteArray qml = "import QtQuick\nimport ZqQuick 1.0\n"
                           "Item { width: 1000; height: 800\n"
                           "  property real shift: 0\n"
                           "  Repeater { model: " + QByteArray::number(count) + "; " + delegate +
                           "; antialiasing: true; width: 80; height: 40"
                           "; x: (index % 92) * 10 + shift; y: Math.floor(index / 92) % 76 * 10 } }\n"
                           "}\n";
    QQuickView view;
    ZqQuick::init(view.engine());
    view.resize(1000, 800);
    view.show();
    s_benchRectanglesNextFrame(view);

    BenchRectanglesTimes times;
    QElapsedTimer timer;
    timer.start();
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench.qml")));
    QObject* root = component.create();
    if (root == nullptr)
        qFatal("%s", qPrintable(component.errorString()));
    qobject_cast<QQuickItem*>(root)->setParentItem(view.contentItem());
    times.createMs = timer.nsecsElapsed() / 1e6;
    s_benchRectanglesNextFrame(view);
    times.firstFrameMs = timer.nsecsElapsed() / 1e6;

    QList<double> frames;
    for (int i = 0; i < 30; ++i) {
        root->setProperty("shift", (i % 2 == 0) ? 1.0 : 0.0);
        timer.restart();
        s_benchRectanglesNextFrame(view);
        frames.append(timer.nsecsElapsed() / 1e6);
    }
    times.frameMs = s_benchRectanglesMedian(frames);
    delete root;
    return times;
}

// The machine's load average (1, 5 and 15 minutes), as /proc/loadavg gives it.
QByteArray s_benchRectanglesLoad()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return "unknown";
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? fields.at(0) + ' ' + fields.at(1) + ' ' + fields.at(2) : QByteArray("unknown");
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication application(argc, argv);
    {
        QQuickView probe;
        probe.show();
        s_benchRectanglesNextFrame(probe);
        if (probe.rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL) {
            std::fprintf(stderr, "the scene graph does not render with OpenGL: run under Xvfb with Mesa\n");
            return 1;
        }
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int largest = argc > 2 ? atoi(argv[2]) : 10000;
    const QByteArray only = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    if (!only.isEmpty() && (only != "zq") && (only != "qt")) {
        std::fprintf(stderr, "the third argument names the only kind to time: zq or qt\n");
        return 1;
    }
    std::printf("rounded rectangles 80 x 40, radius 8, border 1, antialiased; %d rounds, medians, per item\n",
                rounds);
    std::printf("load average before: %s\n", s_benchRectanglesLoad().constData());
    std::fflush(stdout);
    for (const int count : {1000, 10000}) {
        if (count > largest)
            break;
        QList<double> zqCreate, qtCreate, zqFirst, qtFirst, zqFrame, qtFrame;
        if (!only.isEmpty()) {
            const bool zq = (only == "zq");
            QList<double> creates, firsts, frames;
            for (int round = 0; round <= rounds; ++round) {
                const BenchRectanglesTimes times = s_benchRectanglesRound(count, zq);
                if (round == 0)
                    continue; // warming
                creates.append(times.createMs);
                firsts.append(times.firstFrameMs);
                frames.append(times.frameMs);
            }
            std::printf("N = %5d  %s only: creation to first frame %7.2f us, creating items %7.2f us, frame %7.2f us\n",
                        count, zq ? "ZqRectangle" : "Rectangle", s_benchRectanglesMedian(firsts) * 1000.0 / count,
                        s_benchRectanglesMedian(creates) * 1000.0 / count,
                        s_benchRectanglesMedian(frames) * 1000.0 / count);
            std::fflush(stdout);
            continue;
        }
        // Both warmed once, then alternated.
        s_benchRectanglesRound(count, true);
        s_benchRectanglesRound(count, false);
        for (int round = 0; round < rounds; ++round) {
            const BenchRectanglesTimes zq = s_benchRectanglesRound(count, true);
            const BenchRectanglesTimes qt = s_benchRectanglesRound(count, false);
            zqCreate.append(zq.createMs);
            qtCreate.append(qt.createMs);
            zqFirst.append(zq.firstFrameMs);
            qtFirst.append(qt.firstFrameMs);
            zqFrame.append(zq.frameMs);
            qtFrame.append(qt.frameMs);
        }
        const double zf = s_benchRectanglesMedian(zqFirst) * 1000.0 / count;
        const double qf = s_benchRectanglesMedian(qtFirst) * 1000.0 / count;
        const double zc = s_benchRectanglesMedian(zqCreate) * 1000.0 / count;
        const double qc = s_benchRectanglesMedian(qtCreate) * 1000.0 / count;
        const double zr = s_benchRectanglesMedian(zqFrame) * 1000.0 / count;
        const double qr = s_benchRectanglesMedian(qtFrame) * 1000.0 / count;
        std::printf("N = %5d  creation to first frame: ZqRectangle %7.2f us  Rectangle %7.2f us  (%.2fx)\n", count,
                    zf, qf, zf / qf);
        std::printf("N = %5d    of which creating items: ZqRectangle %7.2f us  Rectangle %7.2f us  (%.2fx)\n", count,
                    zc, qc, zc / qc);
        std::printf("N = %5d  frame moving every item:  ZqRectangle %7.2f us  Rectangle %7.2f us  (%.2fx)\n", count,
                    zr, qr, zr / qr);
        std::fflush(stdout);
    }
    std::printf("load average after: %s\n", s_benchRectanglesLoad().constData());
    return 0;
}
