// The canvas frames: the vertex lists they compute from their size and properties, and
// the nodes their updatePaintNode() returns (called directly, without a window).

#include <algorithm>
#include <cmath>
#include <memory>

#include <QRegularExpression>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSignalSpy>
#include <QTest>

#include <TarnelFramework/ui/shapes/border.h>
#include <TarnelFramework/ui/shapes/bracket.h>
#include <TarnelFramework/ui/shapes/bracketframe.h>
#include <TarnelFramework/ui/shapes/corner.h>
#include <TarnelFramework/ui/shapes/curlybracketframe.h>
#include <TarnelFramework/ui/shapes/hexagonalframe.h>
#include <TarnelFramework/ui/shapes/lozenge.h>
#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>

namespace {

class BracketFrameProbe : public BracketFrame
{
public:
    using BracketFrame::_borderAntialiasingVertices;
    using BracketFrame::_borderVertices;
    using BracketFrame::_contour;
    using BracketFrame::updatePaintNode;
    using BracketFrame::updatePolish;
    // The fill's band as drawn (built from the outline of a rounded frame).
    QList<ZqVertexPair> fillBand() const
    {
        QList<ZqVertexPair> scratch;
        return _fillBandTriangles(scratch);
    }
};

class CurlyProbe : public CurlyBracketFrame
{
public:
    using CurlyBracketFrame::_borderAntialiasingVertices;
    using CurlyBracketFrame::_borderVertices;
    using CurlyBracketFrame::_contour;
    using CurlyBracketFrame::_fillAntialiasingVertices;
    using CurlyBracketFrame::_fillCenter;
    using CurlyBracketFrame::_fuzzyVertices;
    using CurlyBracketFrame::_shapePath;
    using CurlyBracketFrame::updatePolish;
};

class BracketProbe : public Bracket
{
public:
    using Bracket::_vertices;
    using Bracket::updatePaintNode;
    using Bracket::updatePolish;
};

class CornerProbe : public Corner
{
public:
    using Corner::_vertices;
    using Corner::updatePolish;
};

class HexagonProbe : public HexagonalFrame
{
public:
    using HexagonalFrame::_borderAntialiasingVertices;
    using HexagonalFrame::_borderVertices;
    using HexagonalFrame::_contour;
    using HexagonalFrame::_fillAntialiasingVertices;
    using HexagonalFrame::_fuzzyVertices;
    using HexagonalFrame::_shapePath;
    using HexagonalFrame::updatePaintNode;
    using HexagonalFrame::updatePolish;
};

class LozengeProbe : public Lozenge
{
public:
    using Lozenge::_geometryNodesDirty;
    using Lozenge::_shadowDirty;
    using Lozenge::updatePaintNode;
    LozengeNode* paint(QSGNode* node) { return static_cast<LozengeNode*>(updatePaintNode(node, nullptr)); }
};

class BorderProbe : public Border
{
public:
    using Border::updatePaintNode;
    QSGGeometryNode* paint(QSGNode* node) { return static_cast<QSGGeometryNode*>(updatePaintNode(node, nullptr)); }
};

bool s_framesTestNear(double a, double b, double tolerance = 1e-9)
{
    return std::abs(a - b) <= tolerance;
}

bool s_framesTestNear(const QPointF& a, const QPointF& b, double tolerance = 1e-9)
{
    return s_framesTestNear(a.x(), b.x(), tolerance) && s_framesTestNear(a.y(), b.y(), tolerance);
}

QList<QPointF> s_framesTestPoints(const QList<ZqVertexPair>& pairs)
{
    QList<QPointF> points;
    for (const ZqVertexPair& pair : pairs)
        points << pair.first;
    return points;
}

// The bounding rectangle of every group of six vertices (a band's two triangles).
QList<QRectF> s_framesTestBands(const QList<QPointF>& triangles, qsizetype from = 0, qsizetype count = -1)
{
    QList<QRectF> bands;
    const qsizetype end = (count < 0) ? triangles.size() : from + 6 * count;
    for (qsizetype i = from; i + 6 <= end; i += 6) {
        QPolygonF band;
        for (qsizetype k = i; k < i + 6; ++k)
            band << triangles.at(k);
        bands << band.boundingRect();
    }
    return bands;
}

double s_framesTestArea(const QList<QPointF>& triangles)
{
    double area = 0.0;
    for (qsizetype i = 0; i + 3 <= triangles.size(); i += 3) {
        const QPointF u = triangles.at(i + 1) - triangles.at(i);
        const QPointF v = triangles.at(i + 2) - triangles.at(i);
        area += std::abs(u.x() * v.y() - u.y() * v.x()) / 2.0;
    }
    return area;
}

// Some triangle holds @p point strictly inside. The point is nudged off the inner edges
// and seams the test points tend to sit on.
bool s_framesTestCovers(const QList<QPointF>& triangles, const QPointF& testPoint)
{
    const QPointF point = testPoint + QPointF(0.0123, 0.0171);
    const auto cross = [](const QPointF& a, const QPointF& b, const QPointF& p) {
        return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
    };
    for (qsizetype i = 0; i + 3 <= triangles.size(); i += 3) {
        const double d1 = cross(triangles.at(i), triangles.at(i + 1), point);
        const double d2 = cross(triangles.at(i + 1), triangles.at(i + 2), point);
        const double d3 = cross(triangles.at(i + 2), triangles.at(i), point);
        if (((d1 > 1e-9) && (d2 > 1e-9) && (d3 > 1e-9)) || ((d1 < -1e-9) && (d2 < -1e-9) && (d3 < -1e-9)))
            return true;
    }
    return false;
}

// How many vertices a triangle geometry draws (its indices when it has some).
int s_framesTestDrawnCount(const QSGGeometry* geometry)
{
    return geometry->indexCount() > 0 ? geometry->indexCount() : geometry->vertexCount();
}

// The points a flat-colour geometry draws, in drawing order.
QList<QPointF> s_framesTestGeometryPoints(QSGGeometry* geometry)
{
    QList<QPointF> points;
    const QSGGeometry::Point2D* vertex = geometry->vertexDataAsPoint2D();
    for (int i = 0; i < s_framesTestDrawnCount(geometry); ++i) {
        const int index = geometry->indexCount() > 0 ? int(geometry->indexDataAsUShort()[i]) : i;
        points << QPointF(vertex[index].x, vertex[index].y);
    }
    return points;
}

QList<QRectF> s_framesTestRects(const QList<QList<double>>& rects)
{
    QList<QRectF> result;
    for (const QList<double>& r : rects)
        result << QRectF(QPointF(r[0], r[2]), QPointF(r[1], r[3]));
    return result;
}

} // namespace

class tst_CanvasFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bracketFrameSharp_data();
    void bracketFrameSharp();
    void bracketFrameRounded();
    void bracketFrameWithoutBorderObject();
    void bracketFrameNode();

    void curlyBracketOutline_data();
    void curlyBracketOutline();
    void curlyBracketArms_data();
    void curlyBracketArms();
    void curlyBracketBordersAndBands();
    void curlyBracketContains();

    void bracketSides_data();
    void bracketSides();
    void bracketRounded();
    void cornerSides_data();
    void cornerSides();
    void bracketAndCornerHitTestWarns();
    void bracketNode();

    void hexagonOutline_data();
    void hexagonOutline();
    void hexagonRoundedCorners();
    void hexagonFuzzyContour();
    void hexagonNode();

    void lozengeDiamondAndShadow();
    void lozengeShadowRenderings();
    void lozengeSetters();

    void border_data();
    void border();
    void borderSetters();
};

// ---------------------------------------------------------------------------------------
// Bracket frame

void tst_CanvasFrames::bracketFrameSharp_data()
{
    QTest::addColumn<double>("armLength");
    QTest::addColumn<bool>("antialiasing");
    QTest::addColumn<QList<QRectF>>("bands");

    const QList<QList<double>> bars = {{0, 2, 0, 40}, {98, 100, 0, 40}};
    QTest::newRow("arms 3") << 3.0 << true
                            << s_framesTestRects(bars + QList<QList<double>>{{2, 5, 0, 2},
                                                                             {95, 98, 0, 2},
                                                                             {2, 5, 38, 40},
                                                                             {95, 98, 38, 40}});
    QTest::newRow("arms 3, no antialiasing") << 3.0 << false
                                             << s_framesTestRects(bars + QList<QList<double>>{{2, 5, 0, 2},
                                                                                              {95, 98, 0, 2},
                                                                                              {2, 5, 38, 40},
                                                                                              {95, 98, 38, 40}});
    QTest::newRow("no arms") << 0.0 << true << s_framesTestRects(bars);
    // Cut where the two arms of a side meet: the middle of the side.
    QTest::newRow("arms too long") << 1000.0 << true
                                   << s_framesTestRects(bars + QList<QList<double>>{{2, 50, 0, 2},
                                                                                    {50, 98, 0, 2},
                                                                                    {2, 50, 38, 40},
                                                                                    {50, 98, 38, 40}});
}

void tst_CanvasFrames::bracketFrameSharp()
{
    QFETCH(double, armLength);
    QFETCH(bool, antialiasing);
    QFETCH(QList<QRectF>, bands);

    BracketFrameProbe frame;
    frame.setSize(QSizeF(100, 40));
    frame.border()->setwidth(2);
    frame.sethorizontalSegmentsLength(armLength);
    frame.setAntialiasing(antialiasing);
    frame.updatePolish();

    const QList<QPointF> border = s_framesTestPoints(frame._borderVertices);
    QCOMPARE(border.size(), 6 * bands.size());
    QCOMPARE(s_framesTestBands(border), bands);
    QVERIFY(std::none_of(frame._borderVertices.cbegin(), frame._borderVertices.cend(),
                         [](const ZqVertexPair& pair) { return pair.second; }));
    QCOMPARE(frame._contour.size(), 5);
    QVERIFY(frame.fillBand().isEmpty());
    QVERIFY(frame._borderAntialiasingVertices.isEmpty());

    frame.setuseAdvancedContains(true);
    QVERIFY(frame.contains(QPointF(50, 20)));
    QVERIFY(frame.contains(QPointF(99, 39)));
}

void tst_CanvasFrames::bracketFrameRounded()
{
    BracketFrameProbe frame;
    frame.setSize(QSizeF(100, 40));
    frame.setradius(8);
    frame.border()->setwidth(2);
    frame.sethorizontalSegmentsLength(3);
    frame.updatePolish();

    // Walk order: top arms, top-right ring (4 segments), right bar, bottom-right ring,
    // bottom arms, bottom-left ring, left bar, top-left ring.
    const QList<QPointF> border = s_framesTestPoints(frame._borderVertices);
    const qsizetype ring = 4 * 6;
    QCOMPARE(border.size(), 2 * 6 + ring + 6 + ring + 2 * 6 + ring + 6 + ring);
    QCOMPARE(s_framesTestBands(border, 0, 2), s_framesTestRects({{8, 11, 0, 2}, {89, 92, 0, 2}}));
    const qsizetype rightBar = 12 + ring;
    QCOMPARE(s_framesTestBands(border, rightBar, 1), s_framesTestRects({{98, 100, 8, 32}}));
    const qsizetype bottomArms = rightBar + 6 + ring;
    QCOMPARE(s_framesTestBands(border, bottomArms, 2), s_framesTestRects({{8, 11, 38, 40}, {89, 92, 38, 40}}));
    // Each ring vertex lies on the outline's arc (radius 8) or 2 inside it.
    const QPointF topRight(92, 8);
    for (qsizetype i = 12; i < 12 + ring; ++i) {
        const QPointF d = border.at(i) - topRight;
        const double distance = std::hypot(d.x(), d.y());
        QVERIFY2(s_framesTestNear(distance, 8.0, 1e-6) || s_framesTestNear(distance, 6.0, 1e-6),
                 qPrintable(QString::number(distance)));
    }
    QVERIFY(frame._borderAntialiasingVertices.isEmpty());
    QVERIFY(!frame.fillBand().isEmpty());

    // A border wider than the radius: the ring's inner points lie beyond the centre.
    frame.setradius(1);
    frame.border()->setwidth(3);
    frame.updatePolish();
    const QList<QPointF> thick = s_framesTestPoints(frame._borderVertices);
    // The top-left ring comes last; its first triangle starts at angle pi around (1, 1).
    const qsizetype n = ZqAbstractShape::numberOfSegmentsForArc(1, M_PI / 2);
    const qsizetype topLeft = thick.size() - 6 * n;
    QVERIFY(s_framesTestNear(thick.at(topLeft), QPointF(0, 1), 1e-3));
    QVERIFY(s_framesTestNear(thick.at(topLeft + 1), QPointF(3, 1), 1e-3));
}

void tst_CanvasFrames::bracketFrameWithoutBorderObject()
{
    BracketFrameProbe frame;
    frame.setSize(QSizeF(100, 40));
    frame.sethorizontalSegmentsLength(3);
    frame.updatePolish();
    QVERIFY(frame._borderVertices.isEmpty());
    QVERIFY(!frame._contour.isEmpty());

    QSignalSpy spy(&frame, &BracketFrame::horizontalSegmentsLengthChanged);
    frame.sethorizontalSegmentsLength(-1);
    QCOMPARE(frame.horizontalSegmentsLength(), 0.0);
    QCOMPARE(spy.size(), 1);
    frame.sethorizontalSegmentsLength(0);
    QCOMPARE(spy.size(), 1);
}

void tst_CanvasFrames::bracketFrameNode()
{
    BracketFrameProbe frame;
    frame.setSize(QSizeF(100, 40));
    frame.setcolor(Qt::yellow);
    frame.border()->setwidth(2);
    frame.border()->setcolor(Qt::blue);
    frame.sethorizontalSegmentsLength(3);
    frame.updatePolish();

    std::unique_ptr<QSGNode> root(frame.updatePaintNode(nullptr, nullptr));
    auto* node = dynamic_cast<ZqQSGFuzzyNode*>(root.get());
    QVERIFY(node != nullptr);
    QCOMPARE(s_framesTestDrawnCount(node->borderNode().geometry()), 36);
    QCOMPARE(node->borderAntialiasingNode().geometry()->vertexCount(), 0);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->borderNode().material())->color(), QColor(Qt::blue));
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->color(), QColor(Qt::yellow));
    // The fill is the rectangle's fan over its 5-point outline.
    QCOMPARE(s_framesTestDrawnCount(node->fillNode().geometry()), 15);
}

// ---------------------------------------------------------------------------------------
// Curly bracket frame

void tst_CanvasFrames::curlyBracketOutline_data()
{
    QTest::addColumn<double>("tipLength");
    QTest::addColumn<double>("tipOffset");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QPointF>("fillCenter");
    QTest::addColumn<QList<QPointF>>("outlineStart");
    QTest::addColumn<QList<QPointF>>("outlineAlso");
    QTest::addColumn<QList<QPointF>>("haloCovers");
    QTest::addColumn<QRectF>("shapeBounds");

    // The defaults: tip radius 5 at y 5, leaving the side at y 0 (no extra point) and
    // rejoining it at y 10, in arcs of 4 segments; the first point of the right upper
    // arc is (105 + 5 cos(7pi/8), 5 sin(7pi/8)). The outline is closed at its top-left
    // corner, so the halo turns round it.
    const QPointF firstArcPoint(105 + 5 * std::cos(7 * M_PI / 8), 5 * std::sin(7 * M_PI / 8));
    QTest::newRow("defaults") << 5.0 << 0.0 << 0.0 << QPointF(50, 5)
                              << QList<QPointF>{{0, 0}, {100, 0}, firstArcPoint}
                              << QList<QPointF>{{100, 60}, {0, 60}, {0, 10}}
                              << QList<QPointF>{{-1, -1}, {-2, 50}, {50, -2}, {101, 61}} << QRectF(-5, 0, 110, 60);
    QTest::newRow("offset 30") << 5.0 << 30.0 << 0.0 << QPointF(50, 30)
                               << QList<QPointF>{{0, 0}, {100, 0}, {100, 25}} << QList<QPointF>{{0, 35}, {100, 60}}
                               << QList<QPointF>{{-1, -1}, {-2, 50}, {102, 10}} << QRectF(-5, 0, 110, 60);
    // Cut to 60 - 5: the tip ends on the bottom corner, which stays in the outline.
    QTest::newRow("offset 100") << 5.0 << 100.0 << 0.0 << QPointF(50, 55)
                                << QList<QPointF>{{0, 0}, {100, 0}, {100, 50}} << QList<QPointF>{{100, 60}, {0, 60}}
                                << QList<QPointF>{{-1, -1}, {50, 62}, {-2, 20}} << QRectF(-5, 0, 110, 60);
    QTest::newRow("no tip") << 0.0 << 0.0 << 0.0 << QPointF(50, 30)
                            << QList<QPointF>{{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}} << QList<QPointF>()
                            << QList<QPointF>{{-1, -1}, {101, 61}, {-2, 30}} << QRectF(0, 0, 100, 60);
    // Rounded: the tip point is kept clear of the corner arcs (5 + 8).
    QTest::newRow("radius 8") << 5.0 << 0.0 << 8.0 << QPointF(50, 13) << QList<QPointF>{{8, 0}, {92, 0}}
                              << QList<QPointF>{{100, 8}, {0, 18}, {8, 60}}
                              << QList<QPointF>{{-2, 40}, {50, -2}, {50, 62}} << QRectF(-5, 0, 110, 60);
    // Half the straight part of the sides: (60 - 2 x 20) / 2.
    QTest::newRow("long tip") << 50.0 << 0.0 << 20.0 << QPointF(50, 30) << QList<QPointF>{{20, 0}, {80, 0}}
                              << QList<QPointF>{{100, 20}, {0, 40}} << QList<QPointF>{{50, -2}, {-11, 30}}
                              << QRectF(-10, 0, 120, 60);
}

void tst_CanvasFrames::curlyBracketOutline()
{
    QFETCH(double, tipLength);
    QFETCH(double, tipOffset);
    QFETCH(double, radius);
    QFETCH(QPointF, fillCenter);
    QFETCH(QList<QPointF>, outlineStart);
    QFETCH(QList<QPointF>, outlineAlso);
    QFETCH(QList<QPointF>, haloCovers);
    QFETCH(QRectF, shapeBounds);

    CurlyProbe frame;
    frame.setSize(QSizeF(100, 60));
    frame.settipLength(tipLength);
    frame.settipOffset(tipOffset);
    frame.setradius(radius);
    frame.setfuzzyRadius(4);
    frame.updatePolish();

    QVERIFY(s_framesTestNear(frame._fillCenter, fillCenter));
    QVERIFY(frame._contour.size() >= outlineStart.size());
    for (qsizetype i = 0; i < outlineStart.size(); ++i)
        QVERIFY2(s_framesTestNear(frame._contour.at(i), outlineStart.at(i)), qPrintable(QStringLiteral("point %1").arg(i)));
    for (const QPointF& point : std::as_const(outlineAlso))
        QVERIFY2(frame._contour.contains(point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    // Closed, so that the bands run all round.
    QCOMPARE(frame._contour.last(), frame._contour.first());
    const QList<QPointF> halo = s_framesTestPoints(frame._fuzzyVertices);
    for (const QPointF& point : std::as_const(haloCovers))
        QVERIFY2(s_framesTestCovers(halo, point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    const QRectF bounds = frame._shapePath.boundingRect();
    QVERIFY2(s_framesTestNear(bounds.topLeft(), shapeBounds.topLeft(), 1e-6)
                 && s_framesTestNear(bounds.bottomRight(), shapeBounds.bottomRight(), 1e-6),
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(bounds.x()).arg(bounds.y()).arg(bounds.width()).arg(bounds.height())));
}

void tst_CanvasFrames::curlyBracketArms_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("armLength");
    QTest::addColumn<double>("armEnd");

    QTest::newRow("sharp, one unit") << 0.0 << 0.0 << 1.0;
    QTest::newRow("sharp, 10") << 0.0 << 10.0 << 10.0;
    QTest::newRow("rounded, one unit") << 8.0 << 0.0 << 9.0;
    QTest::newRow("rounded, 10") << 8.0 << 10.0 << 18.0;
}

void tst_CanvasFrames::curlyBracketArms()
{
    QFETCH(double, radius);
    QFETCH(double, armLength);
    QFETCH(double, armEnd);

    CurlyProbe frame;
    frame.setSize(QSizeF(100, 60));
    frame.setradius(radius);
    frame.border()->setwidth(2);
    frame.sethorizontalSegmentsLength(armLength);
    frame.updatePolish();

    // The left bracket's arms end armEnd from the left side, the right one's as far
    // from the right side; nothing of the border lies further in.
    double leftmostOfRight = 100;
    double rightmostOfLeft = 0;
    for (const ZqVertexPair& pair : std::as_const(frame._borderVertices)) {
        if (pair.first.x() < 50)
            rightmostOfLeft = std::max(rightmostOfLeft, pair.first.x());
        else
            leftmostOfRight = std::min(leftmostOfRight, pair.first.x());
    }
    QVERIFY2(s_framesTestNear(rightmostOfLeft, armEnd, 1e-9), qPrintable(QString::number(rightmostOfLeft)));
    QVERIFY2(s_framesTestNear(leftmostOfRight, 100 - armEnd, 1e-9), qPrintable(QString::number(leftmostOfRight)));
    QVERIFY(frame._borderAntialiasingVertices.isEmpty());
}

void tst_CanvasFrames::curlyBracketBordersAndBands()
{
    CurlyProbe frame;
    frame.setSize(QSizeF(100, 60));
    frame.setAntialiasing(false);
    frame.updatePolish();
    // No border object: no border, but the fill and its band (computed even without
    // antialiasing).
    QVERIFY(frame._borderVertices.isEmpty());
    QVERIFY(!frame._contour.isEmpty());
    QVERIFY(!frame._fillAntialiasingVertices.isEmpty());

    frame.border()->setwidth(0);
    frame.updatePolish();
    QVERIFY(frame._borderVertices.isEmpty());
    QVERIFY(!frame._fillAntialiasingVertices.isEmpty());

    frame.border()->setwidth(2);
    frame.updatePolish();
    QVERIFY(!frame._borderVertices.isEmpty());
    // The stroke reaches the tips' points and their one-unit stubs.
    double right = 0;
    for (const ZqVertexPair& pair : std::as_const(frame._borderVertices))
        right = std::max(right, pair.first.x());
    QVERIFY(right > 105.5 && right < 107.5);

    QSignalSpy spy(&frame, &CurlyBracketFrame::tipLengthChanged);
    frame.settipLength(-3);
    QCOMPARE(frame.tipLength(), 0.0);
    frame.settipLength(0);
    QCOMPARE(spy.size(), 1);
    frame.settipOffset(-1);
    QCOMPARE(frame.tipOffset(), 0.0);
}

void tst_CanvasFrames::curlyBracketContains()
{
    CurlyProbe frame;
    frame.setSize(QSizeF(100, 60));
    frame.settipOffset(30);
    frame.updatePolish();
    // The bounding rectangle until asked for more.
    QVERIFY(!frame.contains(QPointF(103, 30)));
    QVERIFY(frame.contains(QPointF(1, 1)));

    frame.setuseAdvancedContains(true);
    QVERIFY(frame.contains(QPointF(103, 30)));
    QVERIFY(frame.contains(QPointF(-3, 30)));
    QVERIFY(frame.contains(QPointF(50, 50)));
    QVERIFY(!frame.contains(QPointF(103, 20)));
    QVERIFY(!frame.contains(QPointF(106, 30)));
    QVERIFY(!frame.contains(QPointF(50, 66)));
}

// ---------------------------------------------------------------------------------------
// Bracket and corner

void tst_CanvasFrames::bracketSides_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<double>("area");
    QTest::addColumn<QList<QPointF>>("covered");
    QTest::addColumn<QList<QPointF>>("open");

    // 50 x 30, 2 thick.
    QTest::newRow("left") << int(Qt::LeftEdge) << 252.0 << QList<QPointF>{{25, 1}, {1, 15}, {25, 29}, {49, 1}}
                          << QList<QPointF>{{49, 15}, {25, 15}};
    QTest::newRow("right") << int(Qt::RightEdge) << 252.0 << QList<QPointF>{{25, 1}, {49, 15}, {25, 29}, {1, 1}}
                           << QList<QPointF>{{1, 15}, {25, 15}};
    QTest::newRow("top") << int(Qt::TopEdge) << 212.0 << QList<QPointF>{{25, 1}, {1, 15}, {49, 15}, {1, 29}}
                         << QList<QPointF>{{25, 29}, {25, 15}};
    QTest::newRow("bottom") << int(Qt::BottomEdge) << 212.0 << QList<QPointF>{{25, 29}, {1, 15}, {49, 15}, {1, 1}}
                            << QList<QPointF>{{25, 1}, {25, 15}};
    QTest::newRow("none is the bottom") << 0 << 212.0 << QList<QPointF>{{25, 29}, {1, 15}, {49, 15}}
                                        << QList<QPointF>{{25, 1}};
    QTest::newRow("two edges are the bottom") << 3 << 212.0 << QList<QPointF>{{25, 29}, {1, 15}, {49, 15}}
                                              << QList<QPointF>{{25, 1}};
}

void tst_CanvasFrames::bracketSides()
{
    QFETCH(int, edge);
    QFETCH(double, area);
    QFETCH(QList<QPointF>, covered);
    QFETCH(QList<QPointF>, open);

    for (const bool antialiasing : {true, false}) {
        BracketProbe bracket;
        bracket.setSize(QSizeF(50, 30));
        bracket.setedge(static_cast<Qt::Edge>(edge));
        bracket.setborderWidth(2);
        bracket.setAntialiasing(antialiasing);
        bracket.updatePolish();
        QCOMPARE(bracket._vertices.size(), 18);
        QVERIFY(s_framesTestNear(s_framesTestArea(bracket._vertices), area, 1e-9));
        for (const QPointF& point : std::as_const(covered))
            QVERIFY2(s_framesTestCovers(bracket._vertices, point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        for (const QPointF& point : std::as_const(open))
            QVERIFY2(!s_framesTestCovers(bracket._vertices, point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    }
}

void tst_CanvasFrames::bracketRounded()
{
    BracketProbe bracket;
    bracket.setSize(QSizeF(50, 30));
    bracket.setborderWidth(2);
    bracket.setradius(10);
    bracket.updatePolish();
    // Two arms from x 10, the back from y 10 to 20, then two rings of 5 segments.
    QCOMPARE(bracket._vertices.size(), 18 + 2 * 5 * 6);
    QCOMPARE(s_framesTestBands(bracket._vertices, 0, 3),
             s_framesTestRects({{10, 50, 0, 2}, {10, 50, 28, 30}, {0, 2, 10, 20}}));
    QVERIFY(s_framesTestCovers(bracket._vertices, QPointF(10 - 9 * std::cos(M_PI / 4), 20 + 9 * std::sin(M_PI / 4))));
    QVERIFY(!s_framesTestCovers(bracket._vertices, QPointF(1, 1)));

    // A radius beyond the shorter side is cut to it (30, 13 segments per ring); the back
    // still runs from y 30 up to y 0 and the rings overlap.
    bracket.setradius(40);
    bracket.updatePolish();
    QCOMPARE(bracket._vertices.size(), 18 + 2 * 13 * 6);
    QCOMPARE(s_framesTestBands(bracket._vertices, 12, 1), s_framesTestRects({{0, 2, 0, 30}}));
    QCOMPARE(bracket._vertices.at(14), QPointF(0, 0));

    // Nothing without a thickness.
    bracket.setborderWidth(0);
    bracket.updatePolish();
    QVERIFY(bracket._vertices.isEmpty());
}

void tst_CanvasFrames::cornerSides_data()
{
    QTest::addColumn<int>("corner");
    QTest::addColumn<double>("radius");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QPointF>>("covered");
    QTest::addColumn<QList<QPointF>>("open");

    // 50 x 30, 2 thick: the band along the two sides meeting at the corner.
    QTest::newRow("top-left") << int(Qt::TopLeftCorner) << 0.0 << 12
                              << QList<QPointF>{{1, 15}, {25, 1}, {49, 1}, {1, 29}}
                              << QList<QPointF>{{49, 29}, {49, 15}, {25, 29}};
    QTest::newRow("top-right") << int(Qt::TopRightCorner) << 0.0 << 12
                               << QList<QPointF>{{25, 1}, {49, 15}, {1, 1}, {49, 29}}
                               << QList<QPointF>{{1, 29}, {1, 15}};
    QTest::newRow("bottom-right") << int(Qt::BottomRightCorner) << 0.0 << 12
                                  << QList<QPointF>{{49, 15}, {25, 29}, {49, 1}, {1, 29}}
                                  << QList<QPointF>{{1, 1}, {25, 1}};
    QTest::newRow("bottom-left") << int(Qt::BottomLeftCorner) << 0.0 << 12
                                 << QList<QPointF>{{1, 15}, {25, 29}, {1, 1}, {49, 29}}
                                 << QList<QPointF>{{49, 1}, {49, 15}};
    // Rounded with radius 10: a band, a ring of 5 segments, a band.
    QTest::newRow("top-left, rounded") << int(Qt::TopLeftCorner) << 10.0 << 6 + 30 + 6
                                       << QList<QPointF>{{1, 15}, {25, 1}} << QList<QPointF>{{1, 1}, {49, 29}};
    QTest::newRow("bottom-right, rounded") << int(Qt::BottomRightCorner) << 10.0 << 6 + 30 + 6
                                           << QList<QPointF>{{49, 15}, {25, 29}} << QList<QPointF>{{49, 29}, {1, 1}};
}

void tst_CanvasFrames::cornerSides()
{
    QFETCH(int, corner);
    QFETCH(double, radius);
    QFETCH(int, count);
    QFETCH(QList<QPointF>, covered);
    QFETCH(QList<QPointF>, open);

    CornerProbe frame;
    frame.setSize(QSizeF(50, 30));
    frame.setcorner(static_cast<Qt::Corner>(corner));
    frame.setborderWidth(2);
    frame.setradius(radius);
    frame.updatePolish();
    QCOMPARE(frame._vertices.size(), count);
    for (const QPointF& point : std::as_const(covered))
        QVERIFY2(s_framesTestCovers(frame._vertices, point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    for (const QPointF& point : std::as_const(open))
        QVERIFY2(!s_framesTestCovers(frame._vertices, point), qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
}

void tst_CanvasFrames::bracketAndCornerHitTestWarns()
{
    BracketProbe bracket;
    CornerProbe corner;
    for (AbstractRoundedCorner* item : {static_cast<AbstractRoundedCorner*>(&bracket),
                                        static_cast<AbstractRoundedCorner*>(&corner)}) {
        item->setSize(QSizeF(50, 30));
        item->setborderWidth(2);
        // Quiet while the bounding rectangle is asked for.
        QVERIFY(item->contains(QPointF(25, 15)));
        item->setuseAdvancedContains(true);
        for (int i = 0; i < 2; ++i) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("RoundedCorner: advancedContains is not implemented")));
            // Not in the band, but in the bounding rectangle.
            QVERIFY(item->contains(QPointF(25, 15)));
        }
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("RoundedCorner: advancedContains is not implemented")));
        QVERIFY(!item->contains(QPointF(60, 15)));
    }
}

void tst_CanvasFrames::bracketNode()
{
    BracketProbe bracket;
    bracket.setSize(QSizeF(50, 30));
    std::unique_ptr<QSGNode> root(bracket.updatePaintNode(nullptr, nullptr));
    auto* node = static_cast<QSGGeometryNode*>(root.get());
    QCOMPARE(node->geometry()->vertexCount(), 0);
    QCOMPARE(node->geometry()->indexType(), uint(QSGGeometry::UnsignedShortType));
    QCOMPARE(node->geometry()->drawingMode(), uint(QSGGeometry::DrawTriangles));

    // A transparent colour still uploads the triangles.
    bracket.setborderColor(Qt::transparent);
    bracket.setborderWidth(2);
    bracket.updatePolish();
    QCOMPARE(bracket.updatePaintNode(node, nullptr), node);
    QCOMPARE(s_framesTestGeometryPoints(node->geometry()), bracket._vertices);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor(Qt::transparent));

    bracket.setborderColor(Qt::red);
    bracket.updatePaintNode(node, nullptr);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor(Qt::red));
    QCOMPARE(node->geometry()->vertexCount(), 18);

    QSignalSpy spy(&bracket, &Bracket::radiusChanged);
    bracket.setradius(-4);
    QCOMPARE(bracket.radius(), 0.0);
    QCOMPARE(spy.size(), 0);
    bracket.setborderWidth(-1);
    QCOMPARE(bracket.borderWidth(), 0.0);
}

// ---------------------------------------------------------------------------------------
// Hexagonal frame

void tst_CanvasFrames::hexagonOutline_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QList<QPointF>>("outline");

    QTest::newRow("hexagon") << QSizeF(24, 16)
                             << QList<QPointF>{{8, 0}, {16, 0}, {24, 8}, {16, 16}, {8, 16}, {0, 8}, {8, 0}};
    QTest::newRow("rhombus") << QSizeF(16, 24) << QList<QPointF>{{8, 0}, {16, 12}, {8, 24}, {0, 12}, {8, 0}};
    QTest::newRow("square rhombus") << QSizeF(20, 20) << QList<QPointF>{{10, 0}, {20, 10}, {10, 20}, {0, 10}, {10, 0}};
}

void tst_CanvasFrames::hexagonOutline()
{
    QFETCH(QSizeF, size);
    QFETCH(QList<QPointF>, outline);

    HexagonProbe frame;
    frame.setSize(size);
    frame.setradius(0);
    frame.updatePolish();
    QCOMPARE(frame._contour, outline);

    // A cut-off corner of the item's rectangle misses with the outline's hit test.
    frame.setuseAdvancedContains(true);
    QVERIFY(!frame.contains(QPointF(1, 1)));
    QVERIFY(frame.contains(QPointF(size.width() / 2, size.height() / 2)));
}

void tst_CanvasFrames::hexagonRoundedCorners()
{
    HexagonProbe frame;
    frame.setSize(QSizeF(24, 16));
    QCOMPARE(frame.radius(), 5.0);
    frame.updatePolish();
    // The corner at (24, 8) becomes a curve from 5 units before it to 5 units after it:
    // its middle is 24 - 5 / sqrt(2) / 2 away... at x = 24 - 0.5 x 5 / sqrt(2).
    double right = 0;
    double top = 16;
    for (const QPointF& point : std::as_const(frame._contour)) {
        right = std::max(right, point.x());
        top = std::min(top, point.y());
    }
    QVERIFY2(s_framesTestNear(right, 24 - 2.5 / std::sqrt(2.0), 0.05), qPrintable(QString::number(right)));
    // The top side keeps only its middle point on the row 0.
    QVERIFY(s_framesTestNear(top, 0.0, 1e-9));
    QCOMPARE(frame._contour.last(), frame._contour.first());

    // A radius of 100 is cut to half the slanted side.
    const QList<QPointF> halfSide = [&] {
        frame.setradius(std::sqrt(128.0) / 2);
        frame.updatePolish();
        return frame._contour;
    }();
    frame.setradius(100);
    frame.updatePolish();
    QCOMPARE(frame._contour, halfSide);

    QSignalSpy spy(&frame, &HexagonalFrame::radiusChanged);
    frame.setradius(-1);
    QCOMPARE(frame.radius(), 0.0);
    QCOMPARE(spy.size(), 1);
}

void tst_CanvasFrames::hexagonFuzzyContour()
{
    HexagonProbe frame;
    // Zero-sized: a halo around a 0.01 square at the origin, or nothing at all.
    frame.setfuzzyRadius(4);
    frame.updatePolish();
    QCOMPARE(frame._contour, (QList<QPointF>{{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}, {0, 0}}));
    QVERIFY(!frame._fuzzyVertices.isEmpty());
    QVERIFY(s_framesTestCovers(s_framesTestPoints(frame._fuzzyVertices), QPointF(-3, 0.005)));
    QVERIFY(frame._shapePath.isEmpty());
    for (const double radius : {0.0, -3.0}) {
        frame.setfuzzyRadius(radius);
        frame.updatePolish();
        QVERIFY(frame._contour.isEmpty());
        QVERIFY(frame._fuzzyVertices.isEmpty());
        QVERIFY(frame._fillAntialiasingVertices.isEmpty());
    }

    // An inner shadow is at most half the shorter side deep.
    frame.setSize(QSizeF(24, 16));
    frame.setradius(0);
    frame.setfuzzyRadius(-100);
    frame.updatePolish();
    QCOMPARE(frame.fuzzyRadius(), -100.0);
    QCOMPARE(frame._fuzzyVertices,
             ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(frame._contour, 8, true));
}

void tst_CanvasFrames::hexagonNode()
{
    HexagonProbe frame;
    frame.setSize(QSizeF(24, 16));
    frame.setradius(0);
    frame.setcolor(Qt::transparent);
    frame.border()->setwidth(2);
    frame.border()->setcolor(Qt::green);
    frame.updatePolish();

    // The trigger outline: no fill, the border and its bands.
    std::unique_ptr<QSGNode> root(frame.updatePaintNode(nullptr, nullptr));
    auto* node = dynamic_cast<ZqQSGFuzzyNode*>(root.get());
    QVERIFY(node != nullptr);
    QCOMPARE(node->fillNode().geometry()->vertexCount(), 0);
    QCOMPARE(node->fillAntialiasingNode().geometry()->vertexCount(), 0);
    QCOMPARE(s_framesTestDrawnCount(node->borderNode().geometry()), int(frame._borderVertices.size()));
    QVERIFY(node->borderNode().geometry()->vertexCount() > 0);
    QCOMPARE(s_framesTestDrawnCount(node->borderAntialiasingNode().geometry()),
             int(frame._borderAntialiasingVertices.size()));
    QVERIFY(node->borderAntialiasingNode().geometry()->vertexCount() > 0);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->borderNode().material())->color(), QColor(Qt::green));

    // A fill is a fan from the item's centre; without antialiasing no band is drawn,
    // although the lists are there.
    frame.setcolor(Qt::white);
    frame.setAntialiasing(false);
    frame.updatePolish();
    QVERIFY(!frame._fillAntialiasingVertices.isEmpty());
    QVERIFY(!frame._borderAntialiasingVertices.isEmpty());
    QCOMPARE(frame.updatePaintNode(node, nullptr), node);
    QCOMPARE(s_framesTestDrawnCount(node->fillNode().geometry()), 3 * 7);
    QCOMPARE(node->fillNode().geometry()->vertexDataAsPoint2D()[1].x, 12.0f);
    QCOMPARE(node->fillNode().geometry()->vertexDataAsPoint2D()[1].y, 8.0f);
    QCOMPARE(node->fillAntialiasingNode().geometry()->vertexCount(), 0);
    QCOMPARE(node->borderAntialiasingNode().geometry()->vertexCount(), 0);
}

// ---------------------------------------------------------------------------------------
// Lozenge

void tst_CanvasFrames::lozengeDiamondAndShadow()
{
    LozengeProbe lozenge;
    lozenge.setSize(QSizeF(10, 12));
    std::unique_ptr<LozengeNode> node(lozenge.paint(nullptr));
    QCOMPARE(node->childCount(), 2);
    QCOMPARE(node->firstChild(), &node->shadowNode());
    QCOMPARE(s_framesTestGeometryPoints(node->fillNode().geometry()),
             (QList<QPointF>{{5, 0}, {10, 6}, {0, 6}, {5, 12}}));
    QCOMPARE(node->fillNode().geometry()->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
    QCOMPARE(node->shadowNode().geometry()->vertexCount(), 0);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->color(), QColor(Qt::black));

    // The fixed strip: corner fans and edge quads, opaque on the diamond.
    lozenge.setfuzzyColor(QColor(0, 0, 0, 128));
    lozenge.setfuzzyRadius(2);
    QVERIFY(lozenge._shadowDirty);
    QCOMPARE(lozenge.paint(node.get()), node.get());
    QSGGeometry* shadow = node->shadowNode().geometry();
    QCOMPARE(shadow->vertexCount(), 24);
    QCOMPARE(shadow->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
    const QSGGeometry::ColoredPoint2D* v = shadow->vertexDataAsColoredPoint2D();
    QCOMPARE(QPointF(v[1].x, v[1].y), QPointF(5, -2));
    QCOMPARE(QPointF(v[7].x, v[7].y), QPointF(12, 6));
    QCOMPARE(QPointF(v[12].x, v[12].y), QPointF(5, 14));
    QCOMPARE(QPointF(v[18].x, v[18].y), QPointF(-2, 6));
    // Edge offsets along the normal of the edge from (5, 0) to (10, 6).
    const double length = std::hypot(5.0, 6.0);
    QVERIFY(s_framesTestNear(QPointF(v[3].x, v[3].y), QPointF(5 + 2 * 6 / length, -2 * 5 / length), 1e-5));
    QCOMPARE(v[2].a, uchar(128));
    QCOMPARE(v[2].r, uchar(0));
    QCOMPARE(v[0].a, uchar(0));
    QCOMPARE(v[4].a, uchar(128));
}

void tst_CanvasFrames::lozengeShadowRenderings()
{
    LozengeProbe lozenge;
    lozenge.setSize(QSizeF(10, 12));
    lozenge.setfuzzyColor(QColor(255, 0, 0, 128));
    lozenge.setfuzzyRadius(3);
    std::unique_ptr<LozengeNode> node(lozenge.paint(nullptr));
    QCOMPARE(node->shadowNode().geometry()->vertexCount(), 24);

    lozenge.setfuzzyHighRenderingQuality(true);
    lozenge.paint(node.get());
    QSGGeometry* shadow = node->shadowNode().geometry();
    QCOMPARE(shadow->drawingMode(), uint(QSGGeometry::DrawTriangles));
    const QList<ZqVertexPair> band = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(
        {{5, 0}, {10, 6}, {5, 12}, {0, 6}, {5, 0}}, 3, true);
    QCOMPARE(shadow->vertexCount(), int(band.size()));
    const QSGGeometry::ColoredPoint2D* v = shadow->vertexDataAsColoredPoint2D();
    for (int i = 0; i < shadow->vertexCount(); ++i) {
        // Premultiplied: red 128 of 255 at alpha 128.
        QCOMPARE(v[i].a, band.at(i).second ? uchar(0) : uchar(128));
        QCOMPARE(v[i].r, band.at(i).second ? uchar(0) : uchar(128));
    }

    lozenge.setfuzzyHighRenderingQuality(false);
    lozenge.paint(node.get());
    QCOMPARE(shadow->vertexCount(), 24);
    QCOMPARE(shadow->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));

    // A zero-sized lozenge: a small diamond of shadow around its origin.
    lozenge.setSize(QSizeF(0, 0));
    lozenge.setfuzzyRadius(8);
    lozenge.paint(node.get());
    QCOMPARE(shadow->vertexCount(), 9);
    QCOMPARE(shadow->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
    v = shadow->vertexDataAsColoredPoint2D();
    const QList<QPointF> expected = {{0, -8}, {0, 0}, {8, 0}, {0, 0}, {0, 8}, {-8, 0}, {-8, 0}, {0, 0}, {0, -8}};
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(QPointF(v[i].x, v[i].y), expected.at(i));
        QCOMPARE(v[i].a, (i == 1 || i == 3 || i == 7) ? uchar(128) : uchar(0));
    }
}

void tst_CanvasFrames::lozengeSetters()
{
    LozengeProbe lozenge;
    lozenge.setSize(QSizeF(10, 12));
    std::unique_ptr<LozengeNode> node(lozenge.paint(nullptr));

    // Without a radius a shadow colour is only stored.
    QSignalSpy colourSpy(&lozenge, &Lozenge::fuzzyColorChanged);
    lozenge.setfuzzyColor(Qt::blue);
    QCOMPARE(colourSpy.size(), 1);
    QVERIFY(!lozenge._shadowDirty);
    lozenge.setfuzzyHighRenderingQuality(true);
    QVERIFY(!lozenge._shadowDirty);
    lozenge.setfuzzyRadius(-3);
    QCOMPARE(lozenge.fuzzyRadius(), 0.0);
    QVERIFY(!lozenge._shadowDirty);
    lozenge.setfuzzyRadius(2);
    lozenge.paint(node.get());
    // The colour set before the radius.
    const QSGGeometry::ColoredPoint2D* v = node->shadowNode().geometry()->vertexDataAsColoredPoint2D();
    QVERIFY(node->shadowNode().geometry()->vertexCount() > 0);
    bool opaqueBlue = false;
    for (int i = 0; i < node->shadowNode().geometry()->vertexCount(); ++i)
        opaqueBlue = opaqueBlue || ((v[i].b == 255) && (v[i].a == 255));
    QVERIFY(opaqueBlue);

    // A colour change only touches the material.
    lozenge.setcolor(Qt::green);
    QVERIFY(!lozenge._geometryNodesDirty);
    QVERIFY(!lozenge._shadowDirty);
    lozenge.paint(node.get());
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->color(), QColor(Qt::green));

    // A resize rewrites the diamond and its shadow.
    lozenge.setSize(QSizeF(20, 12));
    QVERIFY(lozenge._geometryNodesDirty);
    lozenge.paint(node.get());
    QCOMPARE(node->fillNode().geometry()->vertexDataAsPoint2D()[1].x, 20.0f);
    QVERIFY(!lozenge._shadowDirty);
    QVERIFY(lozenge.contains(QPointF(1, 1)));
}

// ---------------------------------------------------------------------------------------
// Border

void tst_CanvasFrames::border_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("sides");
    QTest::addColumn<double>("borderWidth");
    QTest::addColumn<QList<QRectF>>("bands");

    enum { Top = 1, Right = 2, Bottom = 4, Left = 8, All = 15 };
    QTest::newRow("defaults") << QSizeF(100, 40) << int(All) << 1.0
                              << s_framesTestRects({{0, 100, 0, 1}, {99, 100, 1, 39}, {0, 100, 39, 40}, {0, 1, 1, 39}});
    QTest::newRow("left only") << QSizeF(100, 40) << int(Left) << 1.0 << s_framesTestRects({{0, 1, 0, 40}});
    QTest::newRow("top and right") << QSizeF(100, 40) << int(Top | Right) << 3.0
                                   << s_framesTestRects({{0, 100, 0, 3}, {97, 100, 3, 40}});
    // Cut to half the height: the top and bottom bands meet, the side bands vanish.
    QTest::newRow("too thick") << QSizeF(100, 40) << int(All) << 30.0
                               << s_framesTestRects({{0, 100, 0, 20}, {80, 100, 20, 20}, {0, 100, 20, 40}, {0, 20, 20, 20}});
    QTest::newRow("no thickness") << QSizeF(100, 40) << int(All) << 0.0 << QList<QRectF>();
    QTest::newRow("no side") << QSizeF(100, 40) << 0 << 1.0 << QList<QRectF>();
    QTest::newRow("flat") << QSizeF(100, 0.000001) << int(All) << 1.0 << QList<QRectF>();
    QTest::newRow("thin") << QSizeF(0.000001, 40) << int(All) << 1.0 << QList<QRectF>();
}

void tst_CanvasFrames::border()
{
    QFETCH(QSizeF, size);
    QFETCH(int, sides);
    QFETCH(double, borderWidth);
    QFETCH(QList<QRectF>, bands);

    BorderProbe item;
    item.setSize(size);
    item.settopEdge(sides & 1);
    item.setrightEdge(sides & 2);
    item.setbottomEdge(sides & 4);
    item.setleftEdge(sides & 8);
    item.setborderWidth(borderWidth);
    std::unique_ptr<QSGGeometryNode> node(item.paint(nullptr));
    QSGGeometry* geometry = node->geometry();
    QCOMPARE(geometry->drawingMode(), uint(QSGGeometry::DrawTriangles));
    QCOMPARE(geometry->indexType(), uint(QSGGeometry::UnsignedShortType));
    const QList<QPointF> points = s_framesTestGeometryPoints(geometry);
    QCOMPARE(points.size(), 6 * bands.size());
    QCOMPARE(s_framesTestBands(points), bands);
    // No two bands overlap.
    double area = 0;
    for (const QRectF& band : std::as_const(bands))
        area += band.width() * band.height();
    QVERIFY(s_framesTestNear(s_framesTestArea(points), area, 1e-6));
}

void tst_CanvasFrames::borderSetters()
{
    BorderProbe item;
    item.setSize(QSizeF(100, 40));
    QSignalSpy widthSpy(&item, &Border::borderWidthChanged);
    item.setborderWidth(-2);
    QCOMPARE(item.borderWidth(), 0.0);
    QCOMPARE(widthSpy.size(), 1);
    item.setborderWidth(0);
    QCOMPARE(widthSpy.size(), 1);
    QSignalSpy sideSpy(&item, &Border::leftEdgeChanged);
    item.setleftEdge(true);
    QCOMPARE(sideSpy.size(), 0);

    std::unique_ptr<QSGGeometryNode> node(item.paint(nullptr));
    QCOMPARE(node->geometry()->vertexCount(), 0);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor(Qt::black));
    // The colour reaches the material at the next paint; the geometry is rebuilt there.
    item.setcolor(Qt::red);
    item.setborderWidth(2);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor(Qt::black));
    QCOMPARE(item.paint(node.get()), node.get());
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor(Qt::red));
    QCOMPARE(node->geometry()->vertexCount(), 24);
}

QTEST_MAIN(tst_CanvasFrames)
#include "tst_canvasframes.moc"
