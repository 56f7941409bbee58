// Strokes of open polylines: the polyline triangulation with its caps and corners,
// the dashed indexed geometry and the ZqLine item's scene-graph node.

#include <cmath>
#include <memory>

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSignalSpy>
#include <QTest>
#include <QtGui/private/qtriangulator_p.h>
#include <QtQuick/private/qquickitem_p.h>

#include <ZqQuick/graphics/shapes/zqcubicbeziercurve.h>
#include <ZqQuick/graphics/shapes/zqline.h>
#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>
#include <ZqQuick/graphics/shapes/zqtwostrokescubicbeziercurve.h>
#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>

using Points = QList<QPointF>;

namespace {

// Order counts: the lists must match index by index within an absolute 1e-9 per coordinate. Two
// empty lists are equal, so a caller that wants geometry has to check for emptiness itself.
bool s_strokesFuzzyEqual(const Points& actual, const Points& expected)
{
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (std::abs(actual.at(i).x() - expected.at(i).x()) > 1e-9
            || std::abs(actual.at(i).y() - expected.at(i).y()) > 1e-9)
            return false;
    }
    return true;
}

// Vertices Qt gives for the dashed stroke of @p points (the reference of the dashed geometry).
Points s_strokesQtDashedVertices(const Points& points, double width, const QList<qreal>& pattern)
{
    // Builds the path and strokes it with Qt directly, so the dashed tests compare the helper with
    // an independent result. @p points must not be empty, since the first point is read
    // unconditionally.
    QPainterPath path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    // Flat caps and bevel joins match the cap the dashed tests pass and the bevelled corners of
    // the solid triangulation; another style here would change the vertex list.
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::BevelJoin);
    // QPainterPathStroker counts dash lengths in pen widths, not in units: 5 units at width 2 is
    // passed as 2.5.
    stroker.setDashPattern(pattern);
    // Level of detail 1 and no 32-bit indices, as in the helper calls compared with this. Only the
    // vertices are used.
    const QTriangleSet set = qTriangulate(stroker.createStroke(path), QTransform(), 1, false);
    Points vertices;
    // QTriangleSet stores a flat x, y, x, y list, so two numbers make one point.
    for (qsizetype i = 0; i + 1 < set.vertices.size(); i += 2)
        vertices.append(QPointF(set.vertices.at(i), set.vertices.at(i + 1)));
    return vertices;
}

// Publishes the protected paint hook, so a test can call it directly and look at the returned node
// without a window or a render loop.
class StrokesLine : public ZqLine
{
public:
    using ZqLine::updatePaintNode;
};

// Publishes the protected steps and results. Tests play the window's part: set properties, call
// updatePolish() to compute the vertices, then updatePaintNode() to copy them into a node. Without
// the polish call the vertex lists still describe the previous state.
class StrokesCurve : public ZqCubicBezierCurve
{
public:
    using ZqCubicBezierCurve::_computePointAndNormalAt;
    using ZqCubicBezierCurve::_computeRawBoundingBox;
    using ZqCubicBezierCurve::updatePolish;
    using ZqCubicBezierCurve::_computeCenterPath;
    using ZqCubicBezierCurve::updatePaintNode;
    using ZqCubicBezierCurve::_strokeTriangles;
    using ZqCubicBezierCurve::_antialiasingVertices;
    using ZqCubicBezierCurve::_fuzzyVertices;
    using ZqCubicBezierCurve::_verticesDirty;
    using ZqCubicBezierCurve::_geometryNodesDirty;

    // The points go in one at a time, so the curve passes through mixed states of old and new
    // points, and its geometry and signals may react to those as well as to the final one.
    void setPoints(const QPointF& p0, const QPointF& p1, const QPointF& p2, const QPointF& p3)
    {
        setfirstPoint(p0);
        setfirstControlPoint(p1);
        setsecondControlPoint(p2);
        setsecondPoint(p3);
    }
};

// The cased variant, with separate vertex lists for the inner stroke, the outer stroke and their
// fringes. As with StrokesCurve, polishNow() has to run before those lists are read.
class StrokesCasedCurve : public ZqTwoStrokesCubicBezierCurve
{
public:
    using ZqTwoStrokesCubicBezierCurve::updatePaintNode;
    using ZqTwoStrokesCubicBezierCurve::updatePolish;
    using ZqTwoStrokesCubicBezierCurve::_shapePath;
    using ZqTwoStrokesCubicBezierCurve::_innerStrokeVertices;
    using ZqTwoStrokesCubicBezierCurve::_innerStrokeAntialiasingVertices;
    using ZqTwoStrokesCubicBezierCurve::_outerStrokeVertices;
    using ZqTwoStrokesCubicBezierCurve::_outerStrokeAntialiasingVertices;
    using ZqTwoStrokesCubicBezierCurve::_outerStrokeInnerAntialiasingVertices;
    using ZqTwoStrokesCubicBezierCurve::_geometryNodesDirty;
    using ZqTwoStrokesCubicBezierCurve::_materialsDirty;

    // A straight curve along x of @p length, in item coordinates.
    explicit StrokesCasedCurve(double length)
    {
        // Switched off before the points are set, so that they stay in item coordinates and the
        // expected vertices need no offset.
        setautomaticallyAdjustGeometry(false);
        // Control points at one and two thirds make x grow evenly with the parameter: x(t) =
        // length * t. The first point keeps its default, which the segment test expects at the
        // origin.
        setsecondControlPoint({length * 2 / 3, 0});
        setfirstControlPoint({length / 3, 0});
        setsecondPoint({length, 0});
    }
    // Stands in for the polish a window would run before rendering; call it after property changes
    // and before reading vertices.
    void polishNow()
    {
        updatePolish();
    }
};

// Triangles Qt gives for @p center stroked with @p pattern (in widths) and @p offset.
QList<qreal> s_strokesDashedTriangles(const QPainterPath& center, double width, const QList<qreal>& pattern,
                                      double offset, double scale)
{
    // Same steps as a dashed curve: round caps and joins, with pattern and offset both in widths.
    // The result can be compared number by number with the curve's own vertices.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setDashPattern(pattern);
    stroker.setDashOffset(offset);
    // The path is scaled before triangulation, so the returned vertices are in scaled units;
    // divide by @p scale to get item coordinates. Unlike the polyline reference, this one allows
    // 32-bit indices.
    return qTriangulate(stroker.createStroke(center), QTransform::fromScale(scale, scale), 1, true).vertices;
}

} // namespace

// Each private slot is run by QTest as a test of its own, and a slot with the suffix _data fills
// the rows for its namesake. No state is kept between the tests: every one builds its own items.
class tst_ZqStrokes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void straightSegment_data();
    void straightSegment();
    void roundCapsBulgeOutwards();
    void rightAngleCorner();
    void invalidDrawingModeFallsBackToStrip();
    void shiftPolyline();
    void dashedSolidStroke();
    void dashedPatterns_data();
    void dashedPatterns();
    void dashedWidthScaleAndIndexType();
    void curveFitsItsBoundingBox();
    void curvePointSignals();
    void curvePointsAndNormals();
    void curveNothingToDraw();
    void hugeGeometryIsRefused();
    void curvePartialValue();
    void curveDashes();
    void curveInnerShadowAndColours();
    void casedCurveSegments_data();
    void casedCurveSegments();
    void casedCurveBands();
    void casedCurveNode();
    void lineNode();
    void lineHiddenChangesRepaintWhenShown();
};

void tst_ZqStrokes::straightSegment_data()
{
    // Column names and types have to match the QFETCH lines in straightSegment(). The cap travels
    // as an int and is cast back there.
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("cap");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<Points>("expected");

    // With width 10 the sides lie at y = 5 and y = -5. Modes 5 and 4 are QSGGeometry's triangle
    // strip and separate triangles.
    const Points segment{{0, 0}, {100, 0}};
    QTest::newRow("flat strip") << segment << int(Qt::FlatCap) << 5u << Points{{0, 5}, {0, -5}, {100, 5}, {100, -5}};
    // A square cap adds half the width at both ends, so x runs from -5 to 105 with still only four
    // vertices.
    QTest::newRow("square strip") << segment << int(Qt::SquareCap) << 5u
                                  << Points{{-5, 5}, {-5, -5}, {105, 5}, {105, -5}};
    // Separate triangles repeat the shared diagonal from (0, -5) to (100, 5), giving six vertices
    // instead of four.
    QTest::newRow("flat triangles") << segment << int(Qt::FlatCap) << 4u
                                    << Points{{0, 5}, {0, -5}, {100, 5}, {0, -5}, {100, -5}, {100, 5}};
    // A repeated end point is dropped once the list keeps two points.
    QTest::newRow("repeated ends") << Points{{0, 0}, {0, 0}, {100, 0}, {100, 0}} << int(Qt::FlatCap) << 5u
                                   << Points{{0, 5}, {0, -5}, {100, 5}, {100, -5}};
    // Two equal points stroke a nudge along x instead of nothing.
    QTest::newRow("zero length") << Points{{3, 4}, {3, 4}} << int(Qt::FlatCap) << 5u
                                 << Points{{3, 5}, {3, 3}, {3.001, 5}, {3.001, 3}};
    // A single point has no direction to stroke along, so the result is empty.
    QTest::newRow("single point") << Points{{3, 4}} << int(Qt::FlatCap) << 5u << Points{};
    // Any other cap value draws flat ends.
    QTest::newRow("unknown cap") << segment << int(Qt::MPenCapStyle) << 5u << Points{{0, 5}, {0, -5}, {100, 5}, {100, -5}};
}

void tst_ZqStrokes::straightSegment()
{
    QFETCH(Points, points);
    QFETCH(int, cap);
    QFETCH(uint, mode);
    QFETCH(Points, expected);
    // The width depends on the row's name: the zero length row expects sides one unit from y = 4,
    // hence width 2. Renaming that row without changing this line makes it fail.
    const double width = QByteArray(QTest::currentDataTag()) == "zero length" ? 2 : 10;
    const Points actual =
        ZqTriangulationHelpers::computeVerticesForPolyline(points, width, Qt::PenCapStyle(cap), mode);
    QVERIFY2(s_strokesFuzzyEqual(actual, expected), qPrintable(QDebug::toString(actual)));
}

void tst_ZqStrokes::roundCapsBulgeOutwards()
{
    // Strip: start cap (4 segments for a half arc of 15.7 px), body, end cap.
    const Points strip =
        ZqTriangulationHelpers::computeVerticesForPolyline({{0, 0}, {100, 0}}, 10, Qt::RoundCap, 5);
    // Each cap takes ten vertices: a start vertex, then rim points at odd positions alternating
    // with the centre at even ones. Five rim points bound four segments. The straight body in
    // between needs four.
    QCOMPARE(strip.size(), 10 + 4 + 10);
    QCOMPARE(strip.first(), QPointF(0, -5));
    QCOMPARE(strip.at(9), QPointF(0, 5));
    // The centre is repeated between rim points so that the strip acts as a fan. The rim must lie
    // 5 from it; the first rim point is left out of the x < 0 check because it sits on x = 0.
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(strip.at(2 + 2 * k), QPointF(0, 0));
        QVERIFY(std::abs(std::hypot(strip.at(1 + 2 * k).x(), strip.at(1 + 2 * k).y()) - 5) < 1e-9);
        if (k > 0)
            QVERIFY(strip.at(1 + 2 * k).x() < 0);
    }
    // The body starts at y = 5, where the start cap ended, so the strip goes on without a stray
    // triangle across the stroke.
    QVERIFY(s_strokesFuzzyEqual(strip.mid(10, 4), {{0, 5}, {0, -5}, {100, 5}, {100, -5}}));
    QCOMPARE(strip.at(14), QPointF(100, -5));
    QCOMPARE(strip.last(), QPointF(100, 5));
    // Only the three inner rim points, at indices 17, 19 and 21, bulge past x = 100; the two outer
    // ones lie on it.
    for (int k = 1; k < 4; ++k)
        QVERIFY(strip.at(15 + 2 * k).x() > 100);

    // Triangles: fans of 4 triangles at both ends, around the polyline's end points.
    const Points triangles = ZqTriangulationHelpers::computeVerticesForPolyline({{0, 0}, {50, 0}, {100, 0}}, 10,
                                                                                Qt::RoundCap, 4);
    // Four triangles of three vertices per cap. The body is two quads of six vertices plus one
    // join triangle, which is present even though the middle point lies on a straight line.
    QCOMPARE(triangles.size(), 12 + 15 + 12);
    // Each fan triangle begins with the centre, so the third vertex from the end is the end point
    // of the polyline.
    QCOMPARE(triangles.first(), QPointF(0, 0));
    QCOMPARE(triangles.at(triangles.size() - 3), QPointF(100, 0));
    double minX = 0;
    double maxX = 0;
    for (const QPointF& p : triangles) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
    }
    // Four segments place a rim point every 45 degrees, one of them exactly on the axis, so the
    // caps reach the full -5 and 105. An odd segment count would fall short of both.
    QVERIFY(std::abs(minX + 5) < 1e-9);
    QVERIFY(std::abs(maxX - 105) < 1e-9);
}

void tst_ZqStrokes::rightAngleCorner()
{
    const Points corner{{0, 0}, {100, 0}, {100, 100}};
    const Points triangles = ZqTriangulationHelpers::computeVerticesForPolyline(corner, 10, Qt::FlatCap, 4);
    // Six vertices for each of the two edges and three for the corner between them.
    QCOMPARE(triangles.size(), 15);
    // Inner side meets at the miter point, outer side bevelled.
    QVERIFY(triangles.contains(QPointF(95, 5)));
    // The outer side keeps the two edge ends (100, -5) and (105, 0). The sharp tip (105, -5) has
    // to be absent, or the corner would be mitred.
    QVERIFY(triangles.contains(QPointF(100, -5)));
    QVERIFY(triangles.contains(QPointF(105, 0)));
    QVERIFY(!triangles.contains(QPointF(105, -5)));
    // The corner triangle comes right after the first edge's six vertices and closes the wedge
    // between both outer ends and the inner point.
    QVERIFY(s_strokesFuzzyEqual(triangles.mid(6, 3), {{100, -5}, {105, 0}, {95, 5}}));

    const Points strip = ZqTriangulationHelpers::computeVerticesForPolyline(corner, 10, Qt::FlatCap, 5);
    // Seven vertices make five triangles: two per edge and, in the middle, (100, -5), (95, 5),
    // (105, 0) for the bevel. The inner point is listed once and serves both edges. This strip
    // starts on the outer side, y = -5.
    QVERIFY(s_strokesFuzzyEqual(strip, {{0, -5}, {0, 5}, {100, -5}, {95, 5}, {105, 0}, {95, 100}, {105, 100}}));

    // Square caps extend both ends by half the width.
    const Points square = ZqTriangulationHelpers::computeVerticesForPolyline(corner, 10, Qt::SquareCap, 5);
    // The ends extend along their own edge: the first backwards in x to -5, the last down in y to
    // 105. The corner in between is unaffected.
    QVERIFY(s_strokesFuzzyEqual(square.mid(0, 2), {{-5, -5}, {-5, 5}}));
    QVERIFY(s_strokesFuzzyEqual(square.mid(square.size() - 2), {{95, 105}, {105, 105}}));

    // A corner too sharp for its miter: the half-edge quads overlap, the gap is bevelled.
    const Points hairpin{{0, 0}, {10, 0}, {0, 1}};
    // The edges meet at under 6 degrees, so the inner miter point would lie about 5 / tan(2.9°),
    // or roughly 100, back along an edge only about 10 long.
    const Points sharp = ZqTriangulationHelpers::computeVerticesForPolyline(hairpin, 10, Qt::FlatCap, 4);
    QCOMPARE(sharp.size(), 15);
    // With no usable miter point, the bevel triangle starts from the corner itself; the vertex
    // count stays the same as for an ordinary corner.
    QCOMPARE(sharp.at(6), QPointF(10, 0));
}

void tst_ZqStrokes::invalidDrawingModeFallsBackToStrip()
{
    // Has to be registered before the call that logs. QTest also fails the test if the message
    // never comes, so this checks the warning as well as the fallback.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("invalid drawing mode 7 , automatic switch to "
                                                        "QSGGeometry::DrawTriangleStrip"));
    const Points points{{0, 0}, {100, 0}};
    QCOMPARE(ZqTriangulationHelpers::computeVerticesForPolyline(points, 10, Qt::FlatCap, 7),
             ZqTriangulationHelpers::computeVerticesForPolyline(points, 10, Qt::FlatCap, 5));
}

void tst_ZqStrokes::shiftPolyline()
{
    // For a line running towards positive x, a positive distance moves it to negative y and a
    // negative one to positive y. The middle point, which has no real corner, moves just as far.
    const Points straight{{0, 0}, {100, 0}, {200, 0}};
    QVERIFY(s_strokesFuzzyEqual(ZqTriangulationHelpers::_shiftPolylineCoordinates(straight, 10),
                                {{0, -10}, {100, -10}, {200, -10}}));
    QVERIFY(s_strokesFuzzyEqual(ZqTriangulationHelpers::_shiftPolylineCoordinates(straight, -10),
                                {{0, 10}, {100, 10}, {200, 10}}));
    QCOMPARE(ZqTriangulationHelpers::_shiftPolylineCoordinates(straight, 0), straight);

    // A closed square keeps its repeated first point; every corner moves along its bisector.
    const Points square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    // The square runs right and then down, so -1 moves each edge inwards by one. A corner
    // therefore moves by one in both x and y, that is by the square root of 2 along its bisector.
    const Points shifted = ZqTriangulationHelpers::_shiftPolylineCoordinates(square, -1);
    QCOMPARE(shifted.size(), 5);
    // First and last point must stay identical, or the shifted outline would no longer be closed.
    QCOMPARE(shifted.first(), shifted.last());
    QVERIFY(s_strokesFuzzyEqual(shifted.mid(0, 4), {{1, 1}, {9, 1}, {9, 9}, {1, 9}}));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(": two points algo is not yet implemented"));
    QVERIFY(ZqTriangulationHelpers::_shiftPolylineCoordinates({{0, 0}, {1, 0}}, 2).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(": point algo is not yet implemented"));
    QVERIFY(ZqTriangulationHelpers::_shiftPolylineCoordinates({{0, 0}}, 2).isEmpty());

    // The two angles are packed in a QPointF, in radians: x is the angle at the middle point, here
    // a right angle, and y the direction of its bisector, here towards (1, 1).
    const QPointF angles = ZqTriangulationHelpers::_vertexAngleAndAngleBisector({0, 10}, {0, 0}, {10, 0});
    QCOMPARE(angles, QPointF(M_PI / 2, M_PI / 4));
}

void tst_ZqStrokes::dashedSolidStroke()
{
    // An empty dash string means a solid stroke. The last argument allows 32-bit indices; with
    // false the result uses 16-bit ones.
    const ZqTriangulationResult result = ZqTriangulationHelpers::computeGeometryForDashedPolyline(
        {{0, 0}, {100, 0}}, 4, QString(), 0, Qt::FlatCap, 1, 1, false);
    // 0x1403 and 0x1405 are the OpenGL constants for unsigned short and unsigned int. indexType
    // tells a caller which of the two index lists is filled; the other stays empty.
    QCOMPARE(result.indexType, 0x1403);
    QCOMPARE(result.drawingMode, 4);
    QVERIFY(s_strokesFuzzyEqual(result.vertices, {{0, 2}, {0, -2}, {100, 2}, {0, -2}, {100, -2}, {100, 2}}));
    // The solid stroke comes from the plain triangle list, where vertices are repeated and not
    // shared, so the indices simply count up.
    QCOMPARE(result.ushortIndices, (QList<quint16>{0, 1, 2, 3, 4, 5}));
    QVERIFY(result.uintIndices.isEmpty());

    // The word "none" is also a solid stroke. Only the index type differs from the first result,
    // not the vertices.
    const ZqTriangulationResult wide = ZqTriangulationHelpers::computeGeometryForDashedPolyline(
        {{0, 0}, {100, 0}}, 4, QStringLiteral("none"), 0, Qt::FlatCap, 1, 1, true);
    QCOMPARE(wide.indexType, 0x1405);
    QCOMPARE(wide.vertices, result.vertices);
    QCOMPARE(wide.uintIndices, (QList<quint32>{0, 1, 2, 3, 4, 5}));
    QVERIFY(wide.ushortIndices.isEmpty());
}

void tst_ZqStrokes::dashedPatterns_data()
{
    QTest::addColumn<QString>("dashArray");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<qreal>>("pattern");

    // The dash string is in units, the pattern in widths: 5 / 2 = 2.5.
    QTest::newRow("even") << QStringLiteral("5 5") << 2.0 << QList<qreal>{2.5, 2.5};
    // Commas and spaces both separate values. An odd count is written out twice, since the stroker
    // needs pairs of dash and gap: 5, 3, 1 becomes 5, 3, 1, 5, 3, 1 before dividing by 2.
    QTest::newRow("odd repeats") << QStringLiteral("5,3 1") << 2.0 << QList<qreal>{2.5, 1.5, 0.5, 2.5, 1.5, 0.5};
    // The sign of the width is dropped before dividing, so 6 and 3 give 2 and 1, not negative
    // dashes.
    QTest::newRow("negative width") << QStringLiteral("6 3") << -3.0 << QList<qreal>{2, 1};
}

void tst_ZqStrokes::dashedPatterns()
{
    QFETCH(QString, dashArray);
    QFETCH(double, width);
    QFETCH(QList<qreal>, pattern);
    // The corner is there so that dashes running round it use the join style too.
    const Points polyline{{0, 0}, {100, 0}, {100, 60}};
    const ZqTriangulationResult result = ZqTriangulationHelpers::computeGeometryForDashedPolyline(
        polyline, width, dashArray, 0, Qt::FlatCap, 1, 1, false);
    const Points expected = s_strokesQtDashedVertices(polyline, std::abs(width), pattern);
    // Without this check two empty lists would pass the comparison below.
    QVERIFY(!expected.isEmpty());
    QVERIFY(s_strokesFuzzyEqual(result.vertices, expected));
    QVERIFY(!result.ushortIndices.isEmpty());
    QCOMPARE(result.ushortIndices.size() % 3, 0);
    QVERIFY(result.uintIndices.isEmpty());
    // An index past the vertex list would make the renderer read outside the buffer, so each one
    // is checked.
    for (quint16 index : result.ushortIndices)
        QVERIFY(index < result.vertices.size());
}

void tst_ZqStrokes::dashedWidthScaleAndIndexType()
{
    const Points polyline{{0, 0}, {100, 0}};
    // A zero width or a polyline of fewer than two points yields no vertices, even with a valid
    // dash string.
    QVERIFY(ZqTriangulationHelpers::computeGeometryForDashedPolyline(polyline, 0, "4 2", 0, Qt::FlatCap, 1, 1, false)
                .vertices.isEmpty());
    QVERIFY(ZqTriangulationHelpers::computeGeometryForDashedPolyline({{0, 0}}, 3, "4 2", 0, Qt::FlatCap, 1, 1, false)
                .vertices.isEmpty());
    // The negative width counts as 3 for the solid stroke as well, so the sides do not swap here.
    QCOMPARE(ZqTriangulationHelpers::computeGeometryForDashedPolyline(polyline, -3, "", 0, Qt::FlatCap, 1, 1, false)
                 .vertices,
             ZqTriangulationHelpers::computeVerticesForPolyline(polyline, 3, Qt::FlatCap, 4));

    const ZqTriangulationResult unit =
        ZqTriangulationHelpers::computeGeometryForDashedPolyline(polyline, 2, "10 10", 0, Qt::FlatCap, 1, 1, false);
    // A scale of zero or below acts like 1. Dividing the vertices back by zero, or mirroring them,
    // would spoil the geometry.
    for (double scale : {0.0, -2.0}) {
        QCOMPARE(ZqTriangulationHelpers::computeGeometryForDashedPolyline(polyline, 2, "10 10", 0, Qt::FlatCap,
                                                                          scale, 1, false)
                     .vertices,
                 unit.vertices);
    }
    // Triangulated four times finer, the vertices are still in item coordinates.
    const ZqTriangulationResult fine =
        ZqTriangulationHelpers::computeGeometryForDashedPolyline(polyline, 2, "10 10", 0, Qt::FlatCap, 4, 1, true);
    // Guards the loop below, which would pass on an empty list. Half the width is 1, and the extra
    // 0.01 allows for the rounding of the triangulator's grid; vertices left in scaled units would
    // reach about 400.
    QVERIFY(!fine.vertices.isEmpty());
    for (const QPointF& p : fine.vertices)
        QVERIFY2(p.x() >= -0.01 && p.x() <= 100.01 && std::abs(p.y()) <= 1.01, qPrintable(QDebug::toString(p)));
    QCOMPARE(fine.indexType, 0x1405);
    QVERIFY(!fine.uintIndices.isEmpty());
    QVERIFY(fine.ushortIndices.isEmpty());
    // The dash offset moves the pattern: with offset 5 (widths) the stroke starts in a gap.
    const ZqTriangulationResult shifted =
        ZqTriangulationHelpers::computeGeometryForDashedPolyline(polyline, 2, "10 10", 5, Qt::FlatCap, 1, 1, false);
    // Starts at the far end of the line, so an empty result leaves 100 and fails the check below.
    double minX = 100;
    for (const QPointF& p : shifted.vertices)
        minX = std::min(minX, p.x());
    QVERIFY2(std::abs(minX - 10) < 0.05, qPrintable(QString::number(minX)));
}

void tst_ZqStrokes::lineNode()
{
    StrokesLine line;
    QCOMPARE(line.strokeWidth(), 2.0);
    QVERIFY(line.flags() & QQuickItem::ItemHasContents);
    // Puts the second end on the first to get the degenerate case that the helper widens by a tiny
    // nudge.
    line.setx2(0);
    // A line of no length still gets its node, with the nudged strip.
    auto* node = static_cast<QSGGeometryNode*>(line.updatePaintNode(nullptr, nullptr));
    // With no old node the item creates one. No scene graph takes it over here, so the test owns
    // it until the delete further down.
    QVERIFY(node != nullptr);
    QCOMPARE(node->geometry()->drawingMode(), uint(QSGGeometry::DrawTriangleStrip));
    QCOMPARE(node->geometry()->vertexCount(), 4);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor(Qt::black));

    // Nothing changed: the same node, untouched.
    node->geometry()->vertexDataAsPoint2D()[0].set(-1, -1);
    QCOMPARE(line.updatePaintNode(node, nullptr), node);
    QCOMPARE(node->geometry()->vertexDataAsPoint2D()[0].x, -1.0f);

    // The colour alone refreshes the material, not the strip.
    line.setstroke(Qt::red);
    QCOMPARE(line.updatePaintNode(node, nullptr), node);
    QCOMPARE(static_cast<QSGFlatColorMaterial*>(node->material())->color(), QColor(Qt::red));
    QCOMPARE(node->geometry()->vertexDataAsPoint2D()[0].x, -1.0f);

    // A negative width is kept and passed on (the strip's sides swap).
    QSignalSpy widthSpy(&line, &ZqLine::strokeWidthChanged);
    line.setstrokeWidth(-6);
    line.setstrokeWidth(-6);
    QCOMPARE(widthSpy.count(), 1);
    QCOMPARE(line.strokeWidth(), -6.0);
    // All these changes are collected and applied by the single update below, which rebuilds the
    // strip in the same node.
    line.setx1(10);
    line.sety1(20);
    line.setx2(190);
    line.sety2(20);
    line.setstrokeLineCap(Qt::SquareCap);
    QCOMPARE(line.updatePaintNode(node, nullptr), node);
    const Points expected = ZqTriangulationHelpers::computeVerticesForPolyline({{10, 20}, {190, 20}}, -6,
                                                                               Qt::SquareCap, 5);
    QCOMPARE(node->geometry()->vertexCount(), int(expected.size()));
    for (int i = 0; i < node->geometry()->vertexCount(); ++i) {
        // The scene graph keeps vertices as floats while the helper returns doubles, so each
        // vertex is turned back into a QPointF before comparing.
        const QSGGeometry::Point2D p = node->geometry()->vertexDataAsPoint2D()[i];
        QCOMPARE(QPointF(p.x, p.y), expected.at(i));
    }
    // The line never entered a window, so nothing else frees the node.
    delete node;

    // contains() is the item's rectangle, not the segment.
    line.setSize(QSizeF(20, 20));
    QVERIFY(line.contains(QPointF(5, 5)));
    QVERIFY(!line.contains(QPointF(100, 20)));
}

void tst_ZqStrokes::lineHiddenChangesRepaintWhenShown()
{
    // The window is declared first, so the line is destroyed before the content item that is its
    // parent.
    QQuickWindow window;
    ZqLine line(window.contentItem());
    line.setVisible(false);
    QQuickItemPrivate* d = QQuickItemPrivate::get(&line);
    // Clears the mark left from the item's creation; otherwise the next check could not tell
    // whether setx1() had set it.
    d->dirtyAttributes &= ~QQuickItemPrivate::Content;
    line.setx1(30);
    // A change made while hidden does not request a repaint. It has to be remembered and requested
    // on showing, or the line would appear with its old geometry.
    QVERIFY(!(d->dirtyAttributes & QQuickItemPrivate::Content));
    line.setVisible(true);
    QVERIFY(d->dirtyAttributes & QQuickItemPrivate::Content);
}

void tst_ZqStrokes::curveFitsItsBoundingBox()
{
    StrokesCurve curve;
    curve.setstrokeWidth(4);
    curve.setfuzzyRadius(3);
    // Four equal points leave only the margin: 2 + 3 + 1 = 6 on each side, so the item starts at
    // (44, 34) and is 12 wide and high. The adjusted point is the point minus the origin: 50 - 44
    // = 6.
    curve.setPoints({50, 40}, {50, 40}, {50, 40}, {50, 40});
    // Margin: half the width 2, the halo 3 (above the hit margin 0.77), 1.
    QCOMPARE(QRectF(curve.x(), curve.y(), curve.width(), curve.height()), QRectF(44, 34, 12, 12));
    QCOMPARE(curve.originOffset(), QPointF(44, 34));
    QCOMPARE(curve.adjustedFirstPoint(), QPointF(6, 6));

    curve.setPoints({10, 20}, {40, 20}, {70, 20}, {110, 20});
    // The raw box covers the bare curve without the margin, so a horizontal curve has height 0.
    QCOMPARE(curve._computeRawBoundingBox(), QRectF(10, 20, 100, 0));

    // An arch: the box is far tighter than the hull of the control points (y down to 0).
    curve.setPoints({0, 100}, {0, 0}, {100, 0}, {100, 100});
    const QRectF arch = curve._computeRawBoundingBox();
    // The curve's highest point is at t = 0.5: y = 100 * (0.125 + 0.125) = 25. The box must reach
    // at least that far and may be up to 10 looser, as it need not be exact.
    QVERIFY(arch.top() <= 25.0 && arch.top() >= 15.0);
    QCOMPARE(arch.bottom(), 100.0);

    // A negative margin is clamped to 0, so it cannot shrink the hit area below the stroke.
    curve.sethitTestAreaMargin(-3);
    QCOMPARE(curve.hitTestAreaMargin(), 0.0);

    // Automatic geometry off: item coordinates, the item left where it was.
    curve.setautomaticallyAdjustGeometry(false);
    QCOMPARE(curve.originOffset(), QPointF(0, 0));
    QCOMPARE(curve.adjustedFirstPoint(), QPointF(0, 100));
    const QPointF position = curve.position();
    // Would widen the box to the left if the geometry were still automatic; the position must not
    // follow now.
    curve.setfirstPointX(-50);
    QCOMPARE(curve.position(), position);
}

void tst_ZqStrokes::curvePointSignals()
{
    StrokesCurve curve;
    // The first point and its control point coincide at the left edge of the box, so moving the
    // first point left widens the item.
    curve.setPoints({10, 0}, {10, 0}, {20, 0}, {30, 0});
    QSignalSpy x(&curve, &ZqAbstractCubicBezierCurve::firstPointXChanged);
    QSignalSpy y(&curve, &ZqAbstractCubicBezierCurve::firstPointYChanged);
    QSignalSpy point(&curve, &ZqAbstractCubicBezierCurve::firstPointChanged);
    QSignalSpy adjusted(&curve, &ZqAbstractCubicBezierCurve::adjustedFirstPointChanged);
    QSignalSpy offset(&curve, &ZqAbstractCubicBezierCurve::originOffsetChanged);
    QSignalSpy widthSpy(&curve, &QQuickItem::widthChanged);

    // A difference this small counts as no change, so neither the point signals nor the geometry
    // react.
    curve.setfirstPointX(10 + 1e-12);
    QCOMPARE(x.count() + y.count() + point.count() + adjusted.count() + widthSpy.count(), 0);

    // One coordinate changed: its own signal and the combined one come once, y stays silent. The
    // adjusted point may be announced more than once, as the origin moves too.
    curve.setfirstPointX(-10);
    QCOMPARE(x.count(), 1);
    QCOMPARE(point.count(), 1);
    QCOMPARE(y.count(), 0);
    QVERIFY(adjusted.count() >= 1);
    QCOMPARE(widthSpy.count(), 1);

    // All points moved by one vector: the origin follows, the adjusted points stay.
    const QPointF oldOffset = curve.originOffset();
    const QPointF oldAdjusted = curve.adjustedSecondPoint();
    QSignalSpy adjustedEnd(&curve, &ZqAbstractCubicBezierCurve::adjustedSecondPointChanged);
    offset.clear();
    const QPointF move(7, -3);
    // The four arguments are computed before the first setter runs, so they are all based on the
    // old points.
    curve.setPoints(curve.firstPoint() + move, curve.firstControlPoint() + move, curve.secondControlPoint() + move,
                    curve.secondPoint() + move);
    QCOMPARE(curve.originOffset(), oldOffset + move);
    QCOMPARE(curve.adjustedSecondPoint(), oldAdjusted);
    QVERIFY(offset.count() >= 1);
    // The value ends where it was, yet the signal came while the points moved one by one. A
    // listener cannot take the signal as proof of a different final value.
    QVERIFY(adjustedEnd.count() >= 1);
}

void tst_ZqStrokes::curvePointsAndNormals()
{
    StrokesCurve curve;
    const QPointF p0(0, 0), p1(30, 50), p2(70, -20), p3(100, 10);
    // Parameters outside 0 to 1 are clamped to the nearer end and not extrapolated.
    QCOMPARE(curve._computePointAndNormalAt(1.5, p0, p1, p2, p3), curve._computePointAndNormalAt(1, p0, p1, p2, p3));
    QCOMPARE(curve._computePointAndNormalAt(-0.2, p0, p1, p2, p3), curve._computePointAndNormalAt(0, p0, p1, p2, p3));
    QCOMPARE(curve._computePointAndNormalAt(1, p0, p1, p2, p3).first, p3);
    const QPointF same(5, 5);
    // A curve of four equal points has no direction. Its normal is (0, 0), so code that offsets
    // along it stays on the point instead of getting NaN.
    QCOMPARE(curve._computePointAndNormalAt(0.5, same, same, same, same), std::make_pair(same, QPointF(0, 0)));
    // Evenly spaced points put t = 0.5 at x = 15. The normal has length 1 and, for a direction
    // (dx, dy), is (dy, -dx): rightwards gives (0, -1), downwards (1, 0).
    const auto right = curve._computePointAndNormalAt(0.5, {0, 0}, {10, 0}, {20, 0}, {30, 0});
    QCOMPARE(right.first, QPointF(15, 0));
    QCOMPARE(right.second, QPointF(0, -1));
    const auto down = curve._computePointAndNormalAt(0.3, {0, 0}, {0, 10}, {0, 20}, {0, 30});
    QCOMPARE(down.second, QPointF(1, 0));
}

void tst_ZqStrokes::curveNothingToDraw()
{
    StrokesCurve curve;
    // Hit tests now use the stroke's outline instead of the item's rectangle. With width 0 there
    // is no outline, so not even a point on the curve is a hit.
    curve.setuseAdvancedContains(true);
    curve.setstrokeWidth(0);
    curve.setPoints({0, 0}, {30, 30}, {60, 30}, {90, 0});
    curve.updatePolish();
    QVERIFY(curve._strokeTriangles.vertices.isEmpty());
    QVERIFY(curve._antialiasingVertices.isEmpty() && curve._fuzzyVertices.isEmpty());
    for (const QPointF& p : {QPointF(1, 1), curve.adjustedFirstPoint(), QPointF(45, 23)})
        QVERIFY(!curve.contains(p));

    // The scale has a floor of 0.1, because vertices are divided by it to get back to item
    // coordinates.
    curve.settriangulationScaleFactor(0);
    QCOMPARE(curve.triangulationScaleFactor(), 0.1);
    // NaN would slip through an ordinary range clamp, as every comparison with it is false; it
    // becomes 0. Other values are limited to 0 to 1.
    curve.setvalue(qQNaN());
    QCOMPARE(curve.value(), 0.0);
    curve.setvalue(3);
    QCOMPARE(curve.value(), 1.0);
}

void tst_ZqStrokes::hugeGeometryIsRefused()
{
    // Qt's triangulator overflows (or runs for minutes) on outlines this large: nothing is
    // built, with a warning naming the curve.
    StrokesCurve curve;
    // The warning quotes the object name, and the expression below looks for it.
    curve.setObjectName(QStringLiteral("wide"));
    curve.setPoints({0, 0}, {30, 30}, {60, 30}, {90, 0});
    curve.setstrokeWidth(1e8);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"wide\".*reaches beyond 1e\\+06 units")));
    curve.updatePolish();
    QVERIFY(curve._strokeTriangles.vertices.isEmpty());
    QVERIFY(curve._antialiasingVertices.isEmpty());
    // Back in range, it draws again.
    curve.setstrokeWidth(4);
    curve.updatePolish();
    QVERIFY(!curve._strokeTriangles.vertices.isEmpty());

    // The partial curve's segment count follows its length: far control points too.
    curve.setvalue(0.5);
    curve.setPoints({0, 0}, {1e9, 0}, {0, 1e9}, {100, 100});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reaches beyond")));
    curve.updatePolish();
    QVERIFY(curve._strokeTriangles.vertices.isEmpty());

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("dashed line beyond")));
    // The dashed helper has a limit of its own. The single long edge would otherwise be split into
    // hundreds of millions of dashes.
    const ZqTriangulationResult dashed = ZqTriangulationHelpers::computeGeometryForDashedPolyline(
        {{0, 0}, {1e9, 0}}, 2, QStringLiteral("4 4"), 0, Qt::FlatCap, 1, 1, true);
    QVERIFY(dashed.vertices.isEmpty() && dashed.uintIndices.isEmpty());
}

void tst_ZqStrokes::curvePartialValue()
{
    StrokesCurve curve;
    curve.setautomaticallyAdjustGeometry(false);
    curve.setPoints({0, 0}, {30, 0}, {60, 0}, {100, 0});
    curve.setvalue(0);
    // At value 0 the path holds just the move to the first point and no segment.
    const QPainterPath start = curve._computeCenterPath();
    QCOMPARE(start.elementCount(), 1);
    QCOMPARE(QPointF(start.elementAt(0)), QPointF(0, 0));

    curve.setvalue(0.5);
    const QPainterPath half = curve._computeCenterPath();
    // One move and then 13 elements: the partial curve is a chain of sampled points, while the
    // full one stays a single cubic.
    QCOMPARE(half.elementCount(), 1 + 13);
    QPainterPath full;
    full.moveTo(0, 0);
    full.cubicTo(30, 0, 60, 0, 100, 0);
    // pointAtPercent() maps to the curve parameter, not to the length. At 0.5 x is 11.25 + 22.5 +
    // 12.5 = 46.25, not the middle at 50.
    QCOMPARE(half.currentPosition(), full.pointAtPercent(0.5));

    curve.setvalue(1);
    QCOMPARE(curve._computeCenterPath(), full);

    // The stroke covers the drawn part only; the hit outline is the stroke widened.
    curve.setvalue(0.5);
    curve.setstrokeWidth(4);
    curve.updatePolish();
    double maxX = 0;
    // x is every second number, and the vertices are in triangulation units: dividing by 2 undoes
    // the scale in use here.
    for (qsizetype i = 0; i < curve._strokeTriangles.vertices.size(); i += 2)
        maxX = std::max(maxX, curve._strokeTriangles.vertices.at(i) / 2);
    // The round cap adds half the width to the end of the drawn part: 46.25 + 2 = 48.25.
    QVERIFY(std::abs(maxX - (full.pointAtPercent(0.5).x() + 2)) < 0.1);
    curve.setuseAdvancedContains(true);
    // With automatic geometry off the item needs a size by hand. All three points then lie within
    // the rectangle, so it is the outline that decides.
    curve.setSize(QSizeF(100, 10));
    // The outline reaches half the width plus the hit margin, 2 + 0.77 = 2.77: 2.5 is inside, 3 is
    // not. x = 90 lies on the full curve but beyond the drawn half.
    QVERIFY(curve.contains(QPointF(20, 2.5)));
    QVERIFY(!curve.contains(QPointF(20, 3)));
    QVERIFY(!curve.contains(QPointF(90, 0)));
}

void tst_ZqStrokes::curveDashes()
{
    StrokesCurve curve;
    curve.setautomaticallyAdjustGeometry(false);
    curve.setPoints({0, 0}, {30, 40}, {60, 40}, {90, 0});
    curve.setstrokeWidth(2);
    // Blanks around the dash string are trimmed when it is stored.
    curve.setstrokeDashArray(QStringLiteral("  4 2 "));
    QCOMPARE(curve.strokeDashArray(), QStringLiteral("4 2"));
    curve.setstrokeDashOffset(3);
    curve.updatePolish();
    const QPainterPath center = curve._computeCenterPath();
    // At width 2 the dashes 4 and 2 become 2 and 1, and the offset 3 becomes 1.5. The final 2 is
    // the triangulation scale.
    QCOMPARE(curve._strokeTriangles.vertices, s_strokesDashedTriangles(center, 2, {2, 1}, 1.5, 2));
    // One fringe per dash: far more than the solid stroke's single band.
    const qsizetype dashedFringe = curve._antialiasingVertices.size();

    curve.setstrokeDashArray(QStringLiteral("none"));
    curve.updatePolish();
    QPainterPathStroker solid;
    solid.setWidth(2);
    solid.setCapStyle(Qt::RoundCap);
    solid.setJoinStyle(Qt::RoundJoin);
    QPainterPath filled;
    filled.setFillRule(Qt::WindingFill);
    // The solid stroke goes through one fill polygon before triangulation, and the reference has
    // to repeat that to get the same vertices. The winding rule keeps overlapping parts filled,
    // where odd-even filling would leave holes.
    filled.addPolygon(solid.createStroke(center).toFillPolygon());
    QCOMPARE(curve._strokeTriangles.vertices, qTriangulate(filled, QTransform::fromScale(2, 2), 1, true).vertices);
    QVERIFY(dashedFringe > 3 * curve._antialiasingVertices.size());

    // The triangulation scale only changes the grid: the node gets item coordinates.
    curve.settriangulationScaleFactor(4);
    curve.updatePolish();
    // No scene graph owns the node here, so the unique_ptr frees it.
    std::unique_ptr<QSGNode> node(curve.updatePaintNode(nullptr, nullptr));
    auto* fuzzy = static_cast<ZqQSGFuzzyNode*>(node.get());
    QSGGeometry* fill = fuzzy->fillNode().geometry();
    // The curve keeps a flat list of numbers, so half its size is the vertex count.
    QCOMPARE(fill->vertexCount(), int(curve._strokeTriangles.vertices.size() / 2));
    QCOMPARE(fill->indexCount(), curve._strokeTriangles.indices.size());
    for (int i = 0; i < fill->vertexCount(); ++i) {
        const QSGGeometry::Point2D p = fill->vertexDataAsPoint2D()[i];
        // The curve peaks at 0.75 * 40 = 30 and half the width adds 1; 0.1 is left for rounding.
        // Vertices still at scale 4 would reach beyond 360.
        QVERIFY(p.x >= -1.1f && p.x <= 91.1f && p.y >= -1.1f && p.y <= 31.1f);
    }
    for (int i = 0; i < fill->indexCount(); ++i)
        QVERIFY(fill->indexDataAsUShort()[i] < fill->vertexCount());
}

void tst_ZqStrokes::curveInnerShadowAndColours()
{
    StrokesCurve curve;
    curve.setautomaticallyAdjustGeometry(false);
    curve.setPoints({0, 0}, {30, 0}, {60, 0}, {90, 0});
    curve.setstrokeWidth(4);
    // A negative radius turns the halo into a band inside the stroke. Its size of 10 exceeds half
    // the width, 2, so it has to be cut off at the centre line.
    curve.setfuzzyRadius(-10);
    curve.setfuzzyColor(QColor(0, 0, 255, 255));
    curve.updatePolish();
    // The inner band reaches the middle of the stroke, no further.
    double minDepth = 10;
    for (const ZqVertexPair& pair : std::as_const(curve._fuzzyVertices))
        minDepth = std::min(minDepth, 2.0 - std::abs(pair.first.y()));
    QVERIFY(std::abs(minDepth - 2.0) < 1e-6 || minDepth <= 2.0);
    // The band starts within the stroke and never outside its edges at y = 2 and y = -2.
    for (const ZqVertexPair& pair : std::as_const(curve._fuzzyVertices))
        QVERIFY(std::abs(pair.first.y()) <= 2.0 + 1e-6);

    std::unique_ptr<QSGNode> node(curve.updatePaintNode(nullptr, nullptr));
    auto* fuzzy = static_cast<ZqQSGFuzzyNode*>(node.get());
    // An inner band has to be drawn after the fill, or the stroke would cover it.
    QVERIFY(!fuzzy->fuzzyContourIsBelowFill());
    const int fringe = int(curve._antialiasingVertices.size());
    QVERIFY(fringe > 0);
    QCOMPARE(fuzzy->fillAntialiasingNode().geometry()->vertexCount(), fringe);
    // The fringe again, in the shadow's colour, above the stroke.
    QCOMPARE(fuzzy->fuzzyContourNode().geometry()->vertexCount(), int(curve._fuzzyVertices.size()) + fringe);
    // The repeated fringe follows the band's own vertices, so this index is its first vertex. That
    // may be the opaque end, in the shadow's blue, or the end faded to alpha 0.
    const QSGGeometry::ColoredPoint2D last =
        fuzzy->fuzzyContourNode().geometry()->vertexDataAsColoredPoint2D()[int(curve._fuzzyVertices.size())];
    QVERIFY(last.b == 255 || last.a == 0);

    // A fuzzy colour change refills without recomputing.
    curve.setfuzzyColor(Qt::red);
    // Two stages are tracked apart: _verticesDirty asks for a new polish, _geometryNodesDirty only
    // for copying the existing vertices into the node again. Vertex colours are written while
    // copying, so a colour needs just the second.
    QVERIFY(!curve._verticesDirty);
    QVERIFY(curve._geometryNodesDirty);

    // A transparent stroke leaves only the fuzzy band.
    curve.setstroke(Qt::transparent);
    // No polish in between: the paint step alone empties the stroke's nodes, and the computed
    // vertices stay available for a later opaque colour.
    QCOMPARE(curve.updatePaintNode(node.get(), nullptr), node.get());
    QCOMPARE(fuzzy->fillNode().geometry()->vertexCount(), 0);
    QCOMPARE(fuzzy->fillAntialiasingNode().geometry()->vertexCount(), 0);
    QVERIFY(fuzzy->fuzzyContourNode().geometry()->vertexCount() > 0);
    QVERIFY(!curve._verticesDirty);
}

void tst_ZqStrokes::casedCurveSegments_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("segments");
    // The maximum 0 means no cap. The cap wins over the minimum of 3, which is why a maximum of 2
    // gives 2 segments, and a negative maximum is stored as 0.
    QTest::newRow("30 long") << 30.0 << 0 << 5;
    QTest::newRow("10 long, at least 3") << 10.0 << 0 << 3;
    QTest::newRow("capped below 3") << 30.0 << 2 << 2;
    QTest::newRow("negative cap is none") << 30.0 << -5 << 5;
}

void tst_ZqStrokes::casedCurveSegments()
{
    QFETCH(double, length);
    QFETCH(int, maximum);
    QFETCH(int, segments);
    StrokesCasedCurve curve(length);
    curve.settriangulationMaximumNumberOfSegments(maximum);
    QCOMPARE(curve.triangulationMaximumNumberOfSegments(), std::max(maximum, 0));
    curve.polishNow();
    // Two triangles per segment; the strip ends exactly at both end points.
    QCOMPARE(curve._innerStrokeVertices.size(), 6 * segments);
    // Half the default width of 1 above the first point.
    QCOMPARE(curve._innerStrokeVertices.first(), QPointF(0, 0.5));
    // The last quad's second triangle ends with two vertices at the far end, so the one before the
    // last must already lie at the full length.
    QVERIFY(std::abs(curve._innerStrokeVertices.at(curve._innerStrokeVertices.size() - 2).x() - length) < 1e-9);
}

void tst_ZqStrokes::casedCurveBands()
{
    StrokesCasedCurve curve(30);
    curve.setstrokeWidth(0);
    curve.polishNow();
    QVERIFY(curve._innerStrokeVertices.isEmpty() && curve._outerStrokeVertices.isEmpty());
    QVERIFY(curve._shapePath.isEmpty());

    // Inner 0, outer 3: two outer bands touching along the centre line, no gap fringe.
    curve.setouterStrokeWidth(3);
    curve.polishNow();
    QVERIFY(curve._innerStrokeVertices.isEmpty());
    // Two bands, one on each side, with five segments of six vertices each.
    QCOMPARE(curve._outerStrokeVertices.size(), 12 * 5);
    double minY = 0;
    double maxY = 0;
    for (const QPointF& p : std::as_const(curve._outerStrokeVertices)) {
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // The outer stroke begins where the inner one ends: 0 / 2 + 3 = 3 on both sides.
    QCOMPARE(minY, -3.0);
    QCOMPARE(maxY, 3.0);
    QVERIFY(curve._outerStrokeVertices.contains(QPointF(0, 0)));
    QVERIFY(curve._outerStrokeInnerAntialiasingVertices.isEmpty());
    // The fringe follows the two outer edges and has as many vertex pairs as the bands have
    // vertices.
    QCOMPARE(curve._outerStrokeAntialiasingVertices.size(), 12 * 5);

    // Both widths: the gap fringe runs inside the inner stroke's edges.
    curve.setstrokeWidth(4);
    curve.polishNow();
    QCOMPARE(curve._outerStrokeInnerAntialiasingVertices.size(), 12 * 5);
    for (const ZqVertexPair& pair : std::as_const(curve._outerStrokeInnerAntialiasingVertices))
        QVERIFY(std::abs(pair.first.y()) <= 2.0 + 1e-9);
    // The hit outline: half the inner width, the outer width and the hit margin.
    curve.setSize(QSizeF(40, 20));
    curve.setuseAdvancedContains(true);
    // 4 / 2 + 3 + 0.77 = 5.77, so 5.7 is a hit and 5.9 is not. Both lie within the size set above.
    QVERIFY(curve.contains(QPointF(15, 5.7)));
    QVERIFY(!curve.contains(QPointF(15, 5.9)));

    // Antialiasing only governs the fringes: the fill triangles remain and the three fringe lists
    // are emptied.
    curve.setAntialiasing(false);
    curve.polishNow();
    QVERIFY(!curve._innerStrokeVertices.isEmpty());
    QVERIFY(curve._innerStrokeAntialiasingVertices.isEmpty());
    QVERIFY(curve._outerStrokeAntialiasingVertices.isEmpty());
    QVERIFY(curve._outerStrokeInnerAntialiasingVertices.isEmpty());

    // Here the width is fine but the curve has no length: neither triangles nor a hit outline are
    // made.
    StrokesCasedCurve point(0);
    point.polishNow();
    QVERIFY(point._innerStrokeVertices.isEmpty() && point._shapePath.isEmpty());
}

void tst_ZqStrokes::casedCurveNode()
{
    StrokesCasedCurve curve(30);
    curve.setstrokeWidth(4);
    curve.setouterStrokeWidth(2);
    curve.polishNow();
    std::unique_ptr<QSGNode> node(curve.updatePaintNode(nullptr, nullptr));
    auto* cased = static_cast<ZqTwoStrokesCubicBezierCurveNode*>(node.get());
    // The inner stroke is drawn above the outer one.
    QCOMPARE(node->firstChild(), &cased->outerStrokeNode());
    QCOMPARE(node->lastChild(), &cased->strokeNode());
    QCOMPARE(cased->strokeNode().fillNode().geometry()->vertexCount(), int(curve._innerStrokeVertices.size()));
    QCOMPARE(cased->outerStrokeNode().fillNode().geometry()->vertexCount(), int(curve._outerStrokeVertices.size()));
    // Opaque inner stroke: the gap fringe is hidden, so not drawn.
    const int outerFringe = int(curve._outerStrokeAntialiasingVertices.size());
    QCOMPARE(cased->outerStrokeNode().fillAntialiasingNode().geometry()->vertexCount(), outerFringe);

    // A half transparent inner stroke lets the seam beneath show, so the gap fringe is now
    // appended after the outer fringe. Its vertices were already computed, so no polish is needed.
    curve.setstroke(QColor(255, 255, 255, 128));
    QCOMPARE(curve.updatePaintNode(node.get(), nullptr), node.get());
    QCOMPARE(cased->outerStrokeNode().fillAntialiasingNode().geometry()->vertexCount(),
             outerFringe + int(curve._outerStrokeInnerAntialiasingVertices.size()));
    // Skips the outer fringe to reach the first appended vertex.
    const QSGGeometry::ColoredPoint2D* gap =
        cased->outerStrokeNode().fillAntialiasingNode().geometry()->vertexDataAsColoredPoint2D() + outerFringe;
    // Full alpha and no red: the gap fringe takes the outer stroke's colour, not the half
    // transparent white of the inner one.
    QVERIFY(gap[1].a == 255 && gap[1].r == 0);

    // Transparent to opaque asks for the geometry, opaque to opaque for the materials only.
    curve.setouterStroke(Qt::transparent);
    QCOMPARE(curve.updatePaintNode(node.get(), nullptr), node.get());
    QCOMPARE(cased->outerStrokeNode().fillNode().geometry()->vertexCount(), 0);
    curve.setouterStroke(Qt::red);
    QVERIFY(curve._geometryNodesDirty && curve._materialsDirty);
    // Clears both flags, so the next check sees only what the change from red to blue sets.
    QCOMPARE(curve.updatePaintNode(node.get(), nullptr), node.get());
    curve.setouterStroke(Qt::blue);
    QVERIFY(curve._materialsDirty);
    QVERIFY(!curve._geometryNodesDirty);
}

// Provides main() with the application object that items and windows need. The class with Q_OBJECT
// is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(tst_ZqStrokes)
#include "tst_zqstrokes.moc"
