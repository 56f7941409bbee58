// The canvas's background grids through the scene-graph nodes their paint-node
// update returns: vertex counts, translation modulo the step, what a change rebuilds,
// and the property rules.

#include <memory>

#include <QMatrix4x4>
#include <QSGClipNode>
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/systemview/quickitems/linegrid.h>
#include <TarnelFramework/systemview/quickitems/pointgrid.h>

namespace {

/// Gives the test the paint-node update that the scene graph calls.
template <typename Grid>
class GridProbe : public Grid
{
public:
    QSGNode* paint(QSGNode* node) { return this->updatePaintNode(node, nullptr); }
};

using LineGridProbe = GridProbe<LineGrid>;
using PointGridProbe = GridProbe<PointGrid>;

template <typename Node>
QSGGeometry& s_gridsTestGeometry(QSGNode* node)
{
    return *static_cast<Node*>(node)->geometryNode().geometry();
}

QPointF s_gridsTestVertex(const QSGGeometry& geometry, int index)
{
    const QSGGeometry::Point2D& vertex = geometry.vertexDataAsPoint2D()[index];
    return {vertex.x, vertex.y};
}

/// The clip's geometry of a point grid's node; null when its geometry is drawn unclipped.
const QSGGeometry* s_gridsTestClipGeometry(QSGNode* node)
{
    const QSGClipNode* clip = static_cast<PointGridNode*>(node)->clipNode();
    return (clip != nullptr) ? clip->geometry() : nullptr;
}

QPointF s_gridsTestTranslation(QSGNode* node)
{
    const QMatrix4x4& matrix = static_cast<QSGTransformNode*>(node)->matrix();
    return {matrix(0, 3), matrix(1, 3)};
}

} // namespace

class tst_BackgroundGrids : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vertexCounts_data();
    void vertexCounts();
    void translation_data();
    void translation();
    void offsetsMoveOnlyTheMatrix();
    void vertexPositions();
    void overlappingMarksFillTheExtent();
    void propertyRules();
};

void tst_BackgroundGrids::vertexCounts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("markSize");
    QTest::addColumn<int>("count");
    // The point grid's clip: its vertex count, -1 without a clip.
    QTest::addColumn<int>("clipCount");

    const QSizeF size(100, 60);
    // Columns ceil(100 / 40) + 2 = 5, rows ceil(60 / 40) + 2 = 4: a strip per column,
    // clipped by a strip per row.
    QTest::newRow("points") << "points" << size << 1.0 << 2 << 6 * 5 << 6 * 4;
    QTest::newRow("line quads") << "quads" << size << 1.0 << 1 << 6 * (5 + 4) << -1;
    QTest::newRow("hardware lines") << "lines" << size << 1.0 << 1 << 2 * (5 + 4) << -1;
    // Step 20: columns 7, rows 5.
    QTest::newRow("points at zoom 0.5") << "points" << size << 0.5 << 2 << 6 * 7 << 6 * 5;
    // Step 4 on 1000 x 1000: 252 columns and rows, 1 512 vertices each instead of 381 024.
    QTest::newRow("points at zoom 0.1") << "points" << QSizeF(1000, 1000) << 0.1 << 2 << 6 * 252 << 6 * 252;
    QTest::newRow("points closer than their size") << "points" << size << 0.0625 << 3 << 6 << -1;
    QTest::newRow("points at zoom 0") << "points" << size << 0.0 << 2 << 0 << -1;
    QTest::newRow("line quads at zoom 0") << "quads" << size << 0.0 << 1 << 0 << -1;
    QTest::newRow("points of size 0") << "points" << size << 1.0 << 0 << 0 << -1;
    QTest::newRow("line quads of width 0") << "quads" << size << 1.0 << 0 << 0 << -1;
    QTest::newRow("hardware lines of width 0") << "lines" << size << 1.0 << 0 << 0 << -1;
    QTest::newRow("points on a zero-width item") << "points" << QSizeF(0, 60) << 1.0 << 2 << 0 << -1;
    QTest::newRow("lines on a zero-height item") << "lines" << QSizeF(100, 0) << 1.0 << 1 << 0 << -1;
}

void tst_BackgroundGrids::vertexCounts()
{
    QFETCH(QString, kind);
    QFETCH(QSizeF, size);
    QFETCH(double, zoom);
    QFETCH(int, markSize);
    QFETCH(int, count);
    QFETCH(int, clipCount);

    std::unique_ptr<QSGNode> node;
    if (kind == QLatin1String("points")) {
        PointGridProbe grid;
        grid.setSize(size);
        grid.setzoom(zoom);
        grid.setpointSize(markSize);
        node.reset(grid.paint(nullptr));
        QCOMPARE(s_gridsTestGeometry<PointGridNode>(node.get()).vertexCount(), count);
        QCOMPARE(s_gridsTestGeometry<PointGridNode>(node.get()).drawingMode(), QSGGeometry::DrawTriangles);
        QCOMPARE(s_gridsTestGeometry<PointGridNode>(node.get()).indexCount(), 0);
        const QSGGeometry* clip = s_gridsTestClipGeometry(node.get());
        QCOMPARE((clip != nullptr) ? clip->vertexCount() : -1, clipCount);
        if (clip != nullptr) {
            QCOMPARE(clip->drawingMode(), QSGGeometry::DrawTriangles);
            QCOMPARE(clip->indexCount(), 0);
            QVERIFY(!static_cast<PointGridNode*>(node.get())->clipNode()->isRectangular());
        }
    } else {
        LineGridProbe grid;
        grid.setSize(size);
        grid.setzoom(zoom);
        grid.setlineWidth(markSize);
        grid.setrenderLines(kind == QLatin1String("lines"));
        node.reset(grid.paint(nullptr));
        QSGGeometry& geometry = s_gridsTestGeometry<LineGridNode>(node.get());
        QCOMPARE(geometry.vertexCount(), count);
        QCOMPARE(geometry.drawingMode(), (kind == QLatin1String("lines")) ? QSGGeometry::DrawLines
                                                                           : QSGGeometry::DrawTriangles);
    }
}

void tst_BackgroundGrids::translation_data()
{
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<double>("expected");

    // Step 40: the translation lies in [-40, 0) and puts the marks at offset + 40 k.
    QTest::newRow("70") << 70.0 << true << -10.0;
    QTest::newRow("-5") << -5.0 << true << -5.0;
    QTest::newRow("0") << 0.0 << true << -40.0;
    QTest::newRow("one step") << 40.0 << true << -40.0;
    QTest::newRow("minus one step") << -40.0 << true << -40.0;
    QTest::newRow("-55, as 25") << -55.0 << true << -15.0;
    QTest::newRow("far away") << 4000010.0 << true << -30.0;
    QTest::newRow("fraction snapped") << 10.5 << true << -30.0;
    QTest::newRow("fraction kept") << 10.5 << false << -29.5;
}

void tst_BackgroundGrids::translation()
{
    QFETCH(double, offset);
    QFETCH(bool, snap);
    QFETCH(double, expected);

    PointGridProbe points;
    points.setSize(QSizeF(100, 60));
    points.setsnapToPixels(snap);
    points.setoffsetX(offset);
    points.setoffsetY(offset);
    std::unique_ptr<QSGNode> pointNode(points.paint(nullptr));
    QCOMPARE(s_gridsTestTranslation(pointNode.get()), QPointF(expected, expected));

    LineGridProbe lines;
    lines.setSize(QSizeF(100, 60));
    lines.setsnapToPixels(snap);
    lines.setoffsetX(offset);
    std::unique_ptr<QSGNode> lineNode(lines.paint(nullptr));
    QCOMPARE(s_gridsTestTranslation(lineNode.get()), QPointF(expected, -40));
}

void tst_BackgroundGrids::offsetsMoveOnlyTheMatrix()
{
    PointGridProbe grid;
    grid.setSize(QSizeF(100, 60));
    std::unique_ptr<QSGNode> node(grid.paint(nullptr));
    QSGGeometry& geometry = s_gridsTestGeometry<PointGridNode>(node.get());
    // Nothing changed: the node comes back as it is.
    QCOMPARE(grid.paint(node.get()), node.get());

    // A mark the geometry would never hold shows whether the vertices are rewritten.
    const void* vertices = geometry.vertexData();
    geometry.vertexDataAsPoint2D()[0].set(-1234, -1234);
    QSignalSpy offsetSpy(&grid, &PointGrid::offsetXChanged);
    grid.setoffsetX(70);
    grid.setoffsetY(-5);
    QCOMPARE(grid.paint(node.get()), node.get());
    QCOMPARE(offsetSpy.count(), 1);
    QCOMPARE(s_gridsTestTranslation(node.get()), QPointF(-10, -5));
    QCOMPARE(geometry.vertexData(), vertices);
    QCOMPARE(s_gridsTestVertex(geometry, 0), QPointF(-1234, -1234));

    // A colour change touches only the material.
    grid.setcolor(Qt::red);
    grid.paint(node.get());
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(static_cast<PointGridNode*>(node.get())->geometryNode().material())
                 ->color(),
             QColor(Qt::red));
    QCOMPARE(s_gridsTestVertex(geometry, 0), QPointF(-1234, -1234));

    // The zoom rebuilds the geometry (the same count: the array is refilled, not reallocated).
    grid.setzoom(1.0 + 1e-3);
    grid.paint(node.get());
    QCOMPARE(geometry.vertexCount(), 30);
    QCOMPARE(geometry.vertexData(), vertices);
    QVERIFY(s_gridsTestVertex(geometry, 0) != QPointF(-1234, -1234));

    // So does a resize.
    geometry.vertexDataAsPoint2D()[0].set(-1234, -1234);
    grid.setSize(QSizeF(100, 61));
    grid.paint(node.get());
    QVERIFY(s_gridsTestVertex(geometry, 0) != QPointF(-1234, -1234));
}

void tst_BackgroundGrids::vertexPositions()
{
    // Point grid: squares of side 3 around i × 40, j × 40, snapped half away from zero:
    // a strip per column from the first row's top to the last row's bottom (rows 0 to 3:
    // -2 to 122), clipped by a strip per row from the first column's left to the last
    // column's right (columns 0 to 4: -2 to 162).
    PointGridProbe points;
    points.setSize(QSizeF(100, 60));
    points.setpointSize(3);
    std::unique_ptr<QSGNode> pointNode(points.paint(nullptr));
    const QSGGeometry& pointGeometry = s_gridsTestGeometry<PointGridNode>(pointNode.get());
    QCOMPARE(s_gridsTestVertex(pointGeometry, 0), QPointF(-2, -2));
    QCOMPARE(s_gridsTestVertex(pointGeometry, 4), QPointF(1, 122));
    QCOMPARE(s_gridsTestVertex(pointGeometry, 6), QPointF(39, -2));
    QCOMPARE(s_gridsTestVertex(pointGeometry, 4 * 6 + 4), QPointF(162, 122));
    const QSGGeometry* rows = s_gridsTestClipGeometry(pointNode.get());
    QVERIFY(rows != nullptr);
    QCOMPARE(s_gridsTestVertex(*rows, 0), QPointF(-2, -2));
    QCOMPARE(s_gridsTestVertex(*rows, 4), QPointF(162, 1));
    QCOMPARE(s_gridsTestVertex(*rows, 6), QPointF(-2, 39));
    QCOMPARE(s_gridsTestVertex(*rows, 3 * 6 + 4), QPointF(162, 122));
    QCOMPARE(static_cast<PointGridNode*>(pointNode.get())->clipNode()->clipRect(), QRectF(-2, -2, 164, 124));
    points.setsnapToPixels(false);
    points.paint(pointNode.get());
    QCOMPARE(s_gridsTestVertex(pointGeometry, 6), QPointF(38.5, -1.5));
    QCOMPARE(s_gridsTestVertex(*rows, 6), QPointF(-1.5, 38.5));

    // Marks that fill the extent need no clip; marks apart again get it back.
    points.setzoom(0.0625);
    points.paint(pointNode.get());
    QVERIFY(s_gridsTestClipGeometry(pointNode.get()) == nullptr);
    QCOMPARE(pointNode->firstChild(), &static_cast<PointGridNode*>(pointNode.get())->geometryNode());
    points.setzoom(1);
    points.paint(pointNode.get());
    QVERIFY(s_gridsTestClipGeometry(pointNode.get()) != nullptr);
    QCOMPARE(pointNode->childCount(), 1);
    QCOMPARE(pointNode->firstChild()->firstChild(), &static_cast<PointGridNode*>(pointNode.get())->geometryNode());

    // Quads of width 3 over the item plus one step (140 × 100), columns then rows.
    LineGridProbe quads;
    quads.setSize(QSizeF(100, 60));
    quads.setlineWidth(3);
    std::unique_ptr<QSGNode> quadNode(quads.paint(nullptr));
    const QSGGeometry& quadGeometry = s_gridsTestGeometry<LineGridNode>(quadNode.get());
    QCOMPARE(s_gridsTestVertex(quadGeometry, 6), QPointF(39, 0));
    QCOMPARE(s_gridsTestVertex(quadGeometry, 7), QPointF(42, 0));
    QCOMPARE(s_gridsTestVertex(quadGeometry, 8), QPointF(39, 100));
    QCOMPARE(s_gridsTestVertex(quadGeometry, 5 * 6 + 6 + 1), QPointF(140, 39));
    QCOMPARE(s_gridsTestVertex(quadGeometry, 5 * 6 + 6 + 2), QPointF(0, 42));

    // Hardware lines through pixel centres when snapped.
    LineGridProbe lines;
    lines.setSize(QSizeF(100, 60));
    lines.setrenderLines(true);
    lines.setspacing(20.5);
    std::unique_ptr<QSGNode> lineNode(lines.paint(nullptr));
    const QSGGeometry& lineGeometry = s_gridsTestGeometry<LineGridNode>(lineNode.get());
    QCOMPARE(s_gridsTestVertex(lineGeometry, 2), QPointF(21.5, 0));
    QCOMPARE(s_gridsTestVertex(lineGeometry, 3), QPointF(21.5, 80.5));
    lines.setsnapToPixels(false);
    lines.paint(lineNode.get());
    QCOMPARE(s_gridsTestVertex(lineGeometry, 2), QPointF(20.5, 0));
}

void tst_BackgroundGrids::overlappingMarksFillTheExtent()
{
    // Step 2.5 < 3: one rectangle over the item plus one step.
    PointGridProbe points;
    points.setSize(QSizeF(100, 60));
    points.setpointSize(3);
    points.setzoom(0.0625);
    std::unique_ptr<QSGNode> node(points.paint(nullptr));
    const QSGGeometry& geometry = s_gridsTestGeometry<PointGridNode>(node.get());
    QCOMPARE(geometry.vertexCount(), 6);
    const QList<QPointF> expected = {QPointF(0, 0),       QPointF(102.5, 0),    QPointF(0, 62.5),
                                     QPointF(102.5, 0),   QPointF(102.5, 62.5), QPointF(0, 62.5)};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(s_gridsTestVertex(geometry, i), expected.at(i));

    // Hardware lines closer than their width are filled as triangles too.
    LineGridProbe lines;
    lines.setSize(QSizeF(100, 60));
    lines.setrenderLines(true);
    lines.setlineWidth(2);
    lines.setzoom(0.025); // step 1
    std::unique_ptr<QSGNode> lineNode(lines.paint(nullptr));
    QCOMPARE(s_gridsTestGeometry<LineGridNode>(lineNode.get()).vertexCount(), 6);
    QCOMPARE(s_gridsTestGeometry<LineGridNode>(lineNode.get()).drawingMode(), QSGGeometry::DrawTriangles);
    // Back to lines once the step is larger again.
    lines.setzoom(1);
    lines.paint(lineNode.get());
    QCOMPARE(s_gridsTestGeometry<LineGridNode>(lineNode.get()).drawingMode(), QSGGeometry::DrawLines);
    QCOMPARE(s_gridsTestGeometry<LineGridNode>(lineNode.get()).vertexCount(), 18);
}

void tst_BackgroundGrids::propertyRules()
{
    LineGrid lines;
    QCOMPARE(lines.color(), QColor(QStringLiteral("#6D6F78")));
    QCOMPARE(lines.spacing(), 40.0);
    QCOMPARE(lines.lineWidth(), 1);
    QVERIFY(!lines.renderLines());
    QVERIFY(lines.snapToPixels());
    QSignalSpy spacingSpy(&lines, &LineGrid::spacingChanged);
    lines.setspacing(0.5);
    QCOMPARE(lines.spacing(), 1.0);
    lines.setspacing(0.2);
    QCOMPARE(spacingSpy.count(), 1);
    lines.setzoom(-2);
    QCOMPARE(lines.zoom(), 0.0);
    lines.setlineWidth(-3);
    QCOMPARE(lines.lineWidth(), 0);

    PointGrid points;
    QCOMPARE(points.pointSize(), 2);
    QSignalSpy zoomSpy(&points, &PointGrid::zoomChanged);
    points.setzoom(-2);
    points.setzoom(-1);
    QCOMPARE(points.zoom(), 0.0);
    QCOMPARE(zoomSpy.count(), 1);
    points.setpointSize(-1);
    QCOMPARE(points.pointSize(), 0);
    points.setspacing(0.5);
    QCOMPARE(points.spacing(), 1.0);
    // The hit test is the item's rectangle, not the pattern.
    points.setSize(QSizeF(100, 60));
    QVERIFY(points.contains(QPointF(20, 20)));
    QVERIFY(!points.contains(QPointF(120, 20)));
}

QTEST_MAIN(tst_BackgroundGrids)
#include "tst_backgroundgrids.moc"
