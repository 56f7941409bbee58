// Frame cost of many rounded rectangles with a border: N ZqRectangle beside N Qt Quick
// Rectangle of the same size, radius and border, in one run. Needs an OpenGL scene graph
// (run under Xvfb with Mesa, as the drawn tests do).
//
// For each N, both kinds are warmed once, then rounds alternate them (which kind goes first
// alternates too); per round and kind: the time from creating the N items to the first frame
// rendered (geometry built and uploaded), split into its phases (creating the items, the
// events and polish up to the scene graph's synchronisation, the synchronisation, the
// rendering, the rest: read-back and swap), and the median time of 30 frames that move every
// item (each frame redraws all of them). Frames are rendered with grabWindow(), whose
// read-back of the 1000 x 800 window both kinds pay alike.
// Per item, medians of the rounds; the ratio of creation to first frame is also given per
// round (ZqRectangle ÷ the Rectangle of the same round, median, range and how many rounds
// were at most 2x), which follows the load of the moment less than the ratio of medians.
// The load average of the machine is printed before and after the figures.
//
// Arguments: rounds (9), largest N (10000), and "zq" or "qt" to time only one kind (for a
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
    double polishMs = 0; // from the end of creation to the start of the synchronisation
    double syncMs = 0;
    double renderMs = 0;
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
    // The phases of the first frame, stamped on the scene graph's signals (the basic render
    // loop emits them on this thread).
    qint64 syncStart = -1;
    qint64 syncEnd = -1;
    qint64 renderEnd = -1;
    QElapsedTimer timer;
    const auto stamp = [&timer](qint64& at) {
        if (at < 0)
            at = timer.nsecsElapsed();
    };
    const QMetaObject::Connection beforeSync = QObject::connect(
        &view, &QQuickWindow::beforeSynchronizing, &view, [&]() { stamp(syncStart); }, Qt::DirectConnection);
    const QMetaObject::Connection afterSync = QObject::connect(
        &view, &QQuickWindow::afterSynchronizing, &view, [&]() { stamp(syncEnd); }, Qt::DirectConnection);
    const QMetaObject::Connection afterRender = QObject::connect(
        &view, &QQuickWindow::afterRendering, &view, [&]() { stamp(renderEnd); }, Qt::DirectConnection);
    timer.start();
    QQmlComponent component(view.engine());
    component.setData(qml, QUrl(QStringLiteral("qrc:/bench.qml")));
    QObject* root = component.create();
    if (root == nullptr)
        qFatal("%s", qPrintable(component.errorString()));
    qobject_cast<QQuickItem*>(root)->setParentItem(view.contentItem());
    const qint64 created = timer.nsecsElapsed();
    times.createMs = created / 1e6;
    s_benchRectanglesNextFrame(view);
    times.firstFrameMs = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(beforeSync);
    QObject::disconnect(afterSync);
    QObject::disconnect(afterRender);
    if ((syncStart < created) || (syncEnd < syncStart) || (renderEnd < syncEnd))
        qFatal("the first frame's phases were not seen in order");
    times.polishMs = (syncStart - created) / 1e6;
    times.syncMs = (syncEnd - syncStart) / 1e6;
    times.renderMs = (renderEnd - syncEnd) / 1e6;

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
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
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
        const double perItem = 1000.0 / count;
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
                        count, zq ? "ZqRectangle" : "Rectangle", s_benchRectanglesMedian(firsts) * perItem,
                        s_benchRectanglesMedian(creates) * perItem, s_benchRectanglesMedian(frames) * perItem);
            std::fflush(stdout);
            continue;
        }
        // Both warmed once, then alternated, each kind first in every other round.
        s_benchRectanglesRound(count, true);
        s_benchRectanglesRound(count, false);
        QList<BenchRectanglesTimes> zqTimes, qtTimes;
        QList<double> ratios;
        for (int round = 0; round < rounds; ++round) {
            BenchRectanglesTimes zq, qt;
            if (round % 2 == 0) {
                zq = s_benchRectanglesRound(count, true);
                qt = s_benchRectanglesRound(count, false);
            } else {
                qt = s_benchRectanglesRound(count, false);
                zq = s_benchRectanglesRound(count, true);
            }
            zqTimes.append(zq);
            qtTimes.append(qt);
            ratios.append(zq.firstFrameMs / qt.firstFrameMs);
        }
        const auto median = [perItem](const QList<BenchRectanglesTimes>& times, double BenchRectanglesTimes::*field) {
            QList<double> values;
            for (const BenchRectanglesTimes& t : times)
                values.append(t.*field);
            return s_benchRectanglesMedian(values) * perItem;
        };
        const auto line = [&](const char* what, double BenchRectanglesTimes::*field) {
            const double z = median(zqTimes, field);
            const double q = median(qtTimes, field);
            std::printf("N = %5d  %-26s ZqRectangle %7.2f us  Rectangle %7.2f us  (%.2fx)\n", count, what, z, q,
                        z / q);
        };
        line("creation to first frame:", &BenchRectanglesTimes::firstFrameMs);
        line("  creating items:", &BenchRectanglesTimes::createMs);
        line("  events and polish:", &BenchRectanglesTimes::polishMs);
        line("  synchronisation:", &BenchRectanglesTimes::syncMs);
        line("  rendering:", &BenchRectanglesTimes::renderMs);
        line("frame moving every item:", &BenchRectanglesTimes::frameMs);
        const int withinGoal =
            static_cast<int>(std::count_if(ratios.cbegin(), ratios.cend(), [](double r) { return r <= 2.0; }));
        std::printf("N = %5d  creation to first frame per round: median %.2fx, range %.2f-%.2fx, %d of %d rounds "
                    "at most 2x\n",
                    count, s_benchRectanglesMedian(ratios), *std::min_element(ratios.cbegin(), ratios.cend()),
                    *std::max_element(ratios.cbegin(), ratios.cend()), withinGoal, rounds);
        std::printf("load average: %s\n", s_benchRectanglesLoad().constData());
        std::fflush(stdout);
    }
    std::printf("load average after: %s\n", s_benchRectanglesLoad().constData());
    return 0;
}
