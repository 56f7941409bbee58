// Time per raw drag move event of a drop area over a canvas-like tree (one
// ZqDropArea, a few thousand plain items, a few hundred sub-areas), with the
// pointer optimisations off and on and with sub-areas refused after the
// topmost, beside a bare walk of the same tree (QQuickItem::childAt from the
// root down to the deepest item at the point) measured in the same run.

#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <ZqQuick/dragndrop/zqdroparea.h>
#include <ZqQuick/dragndrop/zqdropsubarea.h>

namespace {

// Builds one fixed item tree, then runs the same 4000 points over it in two ways: a childAt()
// descent that serves as the yardstick, and drag move events sent straight to the drop area. Both
// go through one timing helper, so its call overhead weighs on both alike. The tree and the points
// are built once and shared by the rounds; between variants the benchmark changes just two
// properties of the area. The medians are printed with their ratio to the descent.
constexpr int GroupColumns = 5;
constexpr int GroupRows = 4;
constexpr double GroupWidth = 400;
constexpr double GroupHeight = 500;
constexpr int TilesPerGroup = 150;
constexpr int SubAreasPerGroup = 15;
constexpr int MoveCount = 4000;
constexpr int Rounds = 7;

// The area owns the whole tree: the items are created with a parent inside it, so destroying the
// area deletes them too. The counters are tallied while building and serve the printed heading.
struct Canvas
{
    std::unique_ptr<ZqDropArea> area;
    int plainItems = 0;
    int subAreas = 0;
};

// The constructor argument makes the parent both QObject owner and visual parent, so callers must
// not delete the returned item, and x and y are relative to that parent.
QQuickItem* makeItem(QQuickItem* parent, double x, double y, double width, double height)
{
    auto* item = new QQuickItem(parent);
    item->setPosition(QPointF(x, y));
    item->setSize(QSizeF(width, height));
    return item;
}

// Groups of tiles (plain items, as the canvas's decorations and labels) and
// of instance roots (sub-areas holding a title and a body).
Canvas buildCanvas()
{
    Canvas canvas;
    canvas.area = std::make_unique<ZqDropArea>();
    canvas.area->setSize(QSizeF(GroupColumns * GroupWidth, GroupRows * GroupHeight));
    // Twenty groups fill the 2000 x 2000 area without overlap. Each adds 1 + 150 + 15 * 2 = 181
    // plain items, which gives 3620 plain items and 300 sub-areas.
    for (int row = 0; row < GroupRows; ++row) {
        for (int column = 0; column < GroupColumns; ++column) {
            QQuickItem* group = makeItem(canvas.area.get(), column * GroupWidth, row * GroupHeight, GroupWidth,
                                         GroupHeight);
            ++canvas.plainItems;
            for (int tile = 0; tile < TilesPerGroup; ++tile) {
                // Fifteen tiles to a row at a pitch of 26 leave gaps of 2. Tile 149 lands at (364,
                // 234) and ends at (388, 258), clear of the sub-areas, which start at y = 270.
                makeItem(group, (tile % 15) * 26.0, (tile / 15) * 26.0, 24, 24);
                ++canvas.plainItems;
            }
            for (int index = 0; index < SubAreasPerGroup; ++index) {
                auto* subArea = new ZqDropSubArea(group);
                // Five to a row: index 14 gives (312, 422) and ends at (382, 492), still inside
                // the 400 x 500 group.
                subArea->setPosition(QPointF((index % 5) * 78.0, 270 + (index / 5) * 76.0));
                subArea->setSize(QSizeF(70, 70));
                // Title and body together cover the sub-area (16 + 54 = 70), so a descent there
                // goes one level deeper than over a tile.
                makeItem(subArea, 0, 0, 70, 16);
                makeItem(subArea, 0, 16, 70, 54);
                canvas.plainItems += 2;
                ++canvas.subAreas;
            }
        }
    }
    return canvas;
}

std::vector<QPointF> movePath()
{
    std::vector<QPointF> points;
    points.reserve(MoveCount);
    const double width = GroupColumns * GroupWidth;
    const double height = GroupRows * GroupHeight;
    for (int index = 0; index < MoveCount; ++index) {
        // x grows by 0.5 per point, while y changes direction every 200 points: index 199 gives
        // about 1034, index 200 jumps to about 1836 and falls from there.
        const double t = double(index) / MoveCount;
        // Zig-zag over the canvas so that tiles, sub-areas and gaps are all crossed.
        points.emplace_back(width * t, height * (0.5 + 0.45 * ((index / 200) % 2 == 0 ? t : 1 - t)) * 0.99);
    }
    return points;
}

// The points must not be empty, since the total is divided by their number.
double nanosecondsPerMove(const std::function<void(const QPointF&)>& step, const std::vector<QPointF>& points)
{
    QElapsedTimer timer;
    timer.start();
    for (const QPointF& point : points)
        step(point);
    return double(timer.nsecsElapsed()) / double(points.size());
}

// Sorts its own copy, so the caller's samples keep their order. It needs at least one value; with
// 7 rounds it picks index 3, the middle one.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when the application object is constructed, so the default has
    // to be in place before that. A value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    Canvas canvas = buildCanvas();
    ZqDropArea* area = canvas.area.get();
    const std::vector<QPointF> points = movePath();
    QMimeData mimeData;
    mimeData.setData(QStringLiteral("application/x-bench"), QByteArrayLiteral("x"));

    // Volatile, so that the result of each walk counts as used and cannot be optimised away.
    volatile quintptr sink = 0;
    auto bareWalk = [&](const QPointF& point) {
        QQuickItem* item = area;
        QPointF pointInItem = point;
        // childAt() expects coordinates of the item it is called on, hence the mapping before each
        // step down. Point (30, 1010) becomes (30, 10) in its group and (4, 10) in tile 1, which
        // has no children and ends the loop.
        while (QQuickItem* child = item->childAt(pointInItem.x(), pointInItem.y())) {
            pointInItem = item->mapToItem(child, pointInItem);
            item = child;
        }
        sink = sink + reinterpret_cast<quintptr>(item);
    };
    auto moveEvent = [&](const QPointF& point) {
        // The event takes whole pixels, so the point is rounded here, while the bare walk uses it
        // unrounded.
        QDragMoveEvent event(point.toPoint(), Qt::CopyAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(area, &event);
    };

    struct Mode
    {
        const char* name;
        bool pointerOptimizations;
        bool subAreasCanAccept;
        std::vector<double> samples;
    };
    std::vector<Mode> modes = {
        {"full search, pointer optimisations off", false, true, {}},
        {"full search, pointer optimisations on", true, true, {}},
        {"topmost candidate only (sub-areas refused)", false, false, {}},
    };
    std::vector<double> reference;

    // Warm-up of every variant, then rounds in alternation.
    nanosecondsPerMove(bareWalk, points);
    for (Mode& mode : modes) {
        area->setusePointerOptimizations(mode.pointerOptimizations);
        area->setsubDropAreasCanAcceptDragEvents(mode.subAreasCanAccept);
        nanosecondsPerMove(moveEvent, points);
    }
    for (int round = 0; round < Rounds; ++round) {
        reference.push_back(nanosecondsPerMove(bareWalk, points));
        for (Mode& mode : modes) {
            // The modes share one area, so both properties are set again before each pass; this
            // happens outside the timed call.
            area->setusePointerOptimizations(mode.pointerOptimizations);
            area->setsubDropAreasCanAcceptDragEvents(mode.subAreasCanAccept);
            mode.samples.push_back(nanosecondsPerMove(moveEvent, points));
        }
    }

    const double referenceNs = median(reference);
    std::printf("bench_droparea: %d plain items, %d sub-areas, %d move events per round, median of %d rounds\n",
                canvas.plainItems, canvas.subAreas, MoveCount, Rounds);
    std::printf("  reference: bare childAt walk            %9.2f us per move\n", referenceNs / 1000.0);
    for (const Mode& mode : modes) {
        const double ns = median(mode.samples);
        std::printf("  %-44s %9.2f us per move  (%.1f x reference)\n", mode.name, ns / 1000.0, ns / referenceNs);
    }
    return 0;
}
