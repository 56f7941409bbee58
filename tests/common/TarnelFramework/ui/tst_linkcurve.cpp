// The canvas link curve: its segment budget, the strips its node holds and which of
// them are in the scene graph, and its hit tests.

#include <memory>

#include <QSGFlatColorMaterial>
#include <QTest>
#include <QtGui/private/qbezier_p.h>

#include <TarnelFramework/ui/shapes/twostrokescubicbeziercurve.h>

namespace {

// Drives a two-stroke cubic Bezier curve item by hand, without a window, and reads back the scene
// graph node it builds. LinkCurve makes the polish and paint steps public: a test sets properties
// and points, updatePolish() works out the segment count, and paint() builds or updates the node.
// Later changes of a stroke's width need another updatePolish() before the same node is painted
// again. The tests then look at vertex counts, child order, colours and hit tests.
class LinkCurve : public TwoStrokesCubicBezierCurve
{
public:
    using TwoStrokesCubicBezierCurve::_geometryNodesDirty;
    using TwoStrokesCubicBezierCurve::_numberOfSegments;
    using TwoStrokesCubicBezierCurve::updatePaintNode;
    using TwoStrokesCubicBezierCurve::updatePolish;

    void setPoints(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3)
    {
        setfirstPoint(p0);
        setfirstControlPoint(p1);
        setsecondControlPoint(p2);
        setsecondPoint(p3);
        // No window schedules a polish here, so it is run at once; _numberOfSegments and the next
        // paint() depend on it.
        updatePolish();
    }
    // With a null argument a new node comes back and the caller owns it, which is why the tests
    // wrap it in a unique_ptr. Given an earlier node, it updates that one and returns the same
    // pointer.
    TwoStrokesCubicBezierCurveNode* paint(QSGNode* node)
    {
        return static_cast<TwoStrokesCubicBezierCurveNode*>(updatePaintNode(node, nullptr));
    }
};

} // namespace

class tst_LinkCurve : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortLinkUsesFlattenedPolygon();
    void longLinkSamplesItsBudget();
    void outerStrokeEntersAndLeavesTheGraph();
    void nothingToDraw();
    void colourChangesKeepTheStrips();
    void hitTests();
};

void tst_LinkCurve::shortLinkUsesFlattenedPolygon()
{
    LinkCurve curve;
    QVERIFY(!curve.antialiasing());
    curve.setouterStrokeWidth(2);
    curve.setPoints({0, 0}, {3, 0}, {6, 0}, {10, 0});
    QCOMPARE(curve._numberOfSegments, 5);
    // The budget allows 5 segments, but a straight line flattens to 2 points. The shorter polygon
    // is used, and at two vertices per point the strip has 4 vertices.
    QCOMPARE(QBezier::fromPoints({0, 0}, {3, 0}, {6, 0}, {10, 0}).toPolygon(1.0).size(), 2);
    std::unique_ptr<TwoStrokesCubicBezierCurveNode> node(curve.paint(nullptr));
    QSGGeometry* inner = node->strokeNode().geometry();
    QCOMPARE(inner->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
    QCOMPARE(inner->vertexCount(), 4);
    QCOMPARE(node->outerStrokeNode().geometry()->vertexCount(), 4);
    // Item coordinates: the margin 1 + 2 + 0.77 moves the start to x 3.77; the inner
    // strip is 1 on each side, the outer one 3.
    const QSGGeometry::Point2D* p = inner->vertexDataAsPoint2D();
    QCOMPARE(p[0].x, 3.77f);
    QCOMPARE(p[0].y - p[1].y, 2.0f);
    // The last pair lies 10 further along than the first: 3.77 + 10 = 13.77.
    QCOMPARE(p[3].x, 13.77f);
    const QSGGeometry::Point2D* o = node->outerStrokeNode().geometry()->vertexDataAsPoint2D();
    QCOMPARE(o[0].y - o[1].y, 6.0f);
}

void tst_LinkCurve::longLinkSamplesItsBudget()
{
    LinkCurve curve;
    curve.settriangulationMaximumNumberOfSegments(64);
    curve.settriangulationNumberOfPixelsPerSegment(10);
    const QPointF p0(0, 0), p1(0, 3000), p2(3000, -3000), p3(3000, 0);
    curve.setPoints(p0, p1, p2, p3);
    QCOMPARE(curve._numberOfSegments, 64);
    // Checks the premise: flattening must need more than 64 segments, or the polygon would be used
    // and the sampling would go untested.
    QVERIFY(QBezier::fromPoints(p0, p1, p2, p3).toPolygon(1.0).size() - 1 > 64);
    std::unique_ptr<TwoStrokesCubicBezierCurveNode> node(curve.paint(nullptr));
    // 64 segments have 65 points, and two vertices for each point make 130.
    QCOMPARE(node->strokeNode().geometry()->vertexCount(), 130);
    // The strip ends on the end point, 1 on each side of it.
    const QSGGeometry::Point2D* p = node->strokeNode().geometry()->vertexDataAsPoint2D();
    const QPointF end = curve.adjustedSecondPoint();
    QVERIFY(std::abs((p[128].x + p[129].x) / 2 - end.x()) < 1e-3);
    QVERIFY(std::abs((p[128].y + p[129].y) / 2 - end.y()) < 1e-3);
}

void tst_LinkCurve::outerStrokeEntersAndLeavesTheGraph()
{
    LinkCurve curve;
    curve.setPoints({0, 0}, {40, 0}, {60, 50}, {100, 50});
    std::unique_ptr<TwoStrokesCubicBezierCurveNode> node(curve.paint(nullptr));
    QCOMPARE(node->childCount(), 1);
    // The outer stroke's node exists from the start but stays out of the child list, with an empty
    // strip, while its width is 0.
    QCOMPARE(node->firstChild(), &node->strokeNode());
    QCOMPARE(node->outerStrokeNode().geometry()->vertexCount(), 0);

    curve.setouterStrokeWidth(2);
    curve.updatePolish();
    QCOMPARE(curve.paint(node.get()), node.get());
    QCOMPARE(node->childCount(), 2);
    // Children are drawn in order, so the outer stroke has to come first for the inner one to lie
    // on top of it.
    QCOMPARE(node->firstChild(), &node->outerStrokeNode());
    QCOMPARE(node->outerStrokeNode().geometry()->vertexCount(), node->strokeNode().geometry()->vertexCount());

    // A transparent inner stroke leaves the graph, the outer one stays.
    curve.setstroke(Qt::transparent);
    // Going transparent changes which strips are in the graph, so it marks the geometry dirty; a
    // change between two visible colours does not.
    QVERIFY(curve._geometryNodesDirty);
    curve.paint(node.get());
    QCOMPARE(node->childCount(), 1);
    QCOMPARE(node->firstChild(), &node->outerStrokeNode());

    curve.setouterStrokeWidth(0);
    curve.setstroke(Qt::red);
    curve.updatePolish();
    curve.paint(node.get());
    QCOMPARE(node->childCount(), 1);
    QCOMPARE(node->firstChild(), &node->strokeNode());
}

void tst_LinkCurve::nothingToDraw()
{
    // Two ways to an empty curve: all four points equal, or a stroke width of 0 with the outer
    // stroke at its default.
    for (bool samePoints : {false, true}) {
        LinkCurve curve;
        curve.setuseAdvancedContains(true);
        if (samePoints) {
            curve.setPoints({5, 5}, {5, 5}, {5, 5}, {5, 5});
        } else {
            curve.setstrokeWidth(0);
            curve.setPoints({0, 0}, {40, 0}, {60, 50}, {100, 50});
        }
        QCOMPARE(curve._numberOfSegments, 0);
        for (const QPointF& p : {curve.adjustedFirstPoint(), curve.adjustedSecondPoint(), QPointF(1, 1)})
            QVERIFY(!curve.contains(p));
        // Even an empty curve returns a node, with no children and an empty strip.
        std::unique_ptr<TwoStrokesCubicBezierCurveNode> node(curve.paint(nullptr));
        QCOMPARE(node->childCount(), 0);
        QCOMPARE(node->strokeNode().geometry()->vertexCount(), 0);
    }
}

void tst_LinkCurve::colourChangesKeepTheStrips()
{
    LinkCurve curve;
    curve.setPoints({0, 0}, {40, 0}, {60, 50}, {100, 50});
    std::unique_ptr<TwoStrokesCubicBezierCurveNode> node(curve.paint(nullptr));
    // Plants a marker in the strip. A rebuild would overwrite the -100, so finding it after the
    // paint proves that the vertices were kept.
    node->strokeNode().geometry()->vertexDataAsPoint2D()[0].set(-100, -100);
    curve.setstroke(Qt::blue);
    QVERIFY(!curve._geometryNodesDirty);
    QCOMPARE(curve.paint(node.get()), node.get());
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->strokeNode().material())->color(), QColor(Qt::blue));
    QCOMPARE(node->strokeNode().geometry()->vertexDataAsPoint2D()[0].x, -100.0f);
}

void tst_LinkCurve::hitTests()
{
    LinkCurve curve;
    curve.sethitTestAreaMargin(3);
    curve.setuseAdvancedContains(true);
    // A diagonal link: the corners of its box lie away from it.
    curve.setPoints({0, 0}, {30, 30}, {70, 70}, {100, 100});
    const QPointF start = curve.adjustedFirstPoint();
    QVERIFY(curve.contains(start + QPointF(50, 50)));
    // (90, 10) is inside the link's 100 x 100 box but about 57 from the diagonal, far beyond the
    // margin of 3.
    QVERIFY(!curve.contains(start + QPointF(90, 10)));
    QVERIFY(curve.intersects(QRectF(start + QPointF(45, 45), QSizeF(10, 10))));
    QVERIFY(!curve.intersects(QRectF(start + QPointF(80, 5), QSizeF(10, 10))));
    QVERIFY(!curve.intersects(QRectF(-500, -500, 10, 10)));
}

QTEST_MAIN(tst_LinkCurve)
#include "tst_linkcurve.moc"
