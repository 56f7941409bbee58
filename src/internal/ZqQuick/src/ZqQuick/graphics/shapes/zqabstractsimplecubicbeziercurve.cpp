/*
 * Turns a cubic Bezier curve and its stroke settings into triangles, edge bands and a hit-test
 * path. The setters ignore unchanged values, then request the rework that the change calls for: a
 * bounding box update, a vertex computation or just new geometry nodes. _computeVertices goes from
 * the centre path through QPainterPathStroker to the stored triangles and bands. The stroke
 * triangles are multiplied by _verticesScale while the bands stay in item units, so code that
 * draws them must divide the triangles alone.
 */
#include "zqabstractsimplecubicbeziercurve.h"

#include <algorithm>
#include <cmath>

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/zqquickgeneral.h>

const double ZqAbstractSimpleCubicBezierCurve::DEFAULT_TRIANGULATION_SCALE_FACTOR = 2.0;

namespace {

bool s_zqSimpleCurveIsZero(double value)
{
    return std::abs(value) <= 1e-12;
}

} // namespace

ZqAbstractSimpleCubicBezierCurve::ZqAbstractSimpleCubicBezierCurve(QQuickItem* parent)
    : ZqAbstractCubicBezierCurve(parent)
{
    // Gives the index vector a definite element type, since a paint pass may read type() and
    // data() before any triangulation has run.
    _strokeTriangles.indices.setDataUshort({});
}


void ZqAbstractSimpleCubicBezierCurve::setvalue(double value)
{
    // NaN is tested first because std::clamp would let it through; 1.3 becomes 1.0 and -0.2
    // becomes 0.0.
    value = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    if (qFuzzyCompare(_value, value))
        return;
    _value = value;
    needToComputeVertices();
    Q_EMIT valueChanged();
}


void ZqAbstractSimpleCubicBezierCurve::setstrokeWidth(double strokeWidth)
{
    strokeWidth = std::max(strokeWidth, 0.0);
    if (qFuzzyCompare(_strokeWidth, strokeWidth))
        return;
    _strokeWidth = strokeWidth;
    // The width is part of _computeBoundingBoxMargin, so the bounding box has to follow it.
    needToUpdateBoundingBox();
    Q_EMIT strokeWidthChanged();
}


void ZqAbstractSimpleCubicBezierCurve::setstrokeLineCap(Qt::PenCapStyle strokeLineCap)
{
    if (_strokeLineCap == strokeLineCap)
        return;
    _strokeLineCap = strokeLineCap;
    needToComputeVertices();
    Q_EMIT strokeLineCapChanged();
}


void ZqAbstractSimpleCubicBezierCurve::setstrokeDashArray(const QString& strokeDashArray)
{
    const QString trimmed = strokeDashArray.trimmed();
    if (_strokeDashArray == trimmed)
        return;
    _strokeDashArray = trimmed;
    // Without a width _computeVertices ignores the dashes, so the triangles stay valid and only
    // the signal is due.
    if (!s_zqSimpleCurveIsZero(_strokeWidth))
        needToComputeVertices();
    Q_EMIT strokeDashArrayChanged();
}


void ZqAbstractSimpleCubicBezierCurve::setstrokeDashOffset(double strokeDashOffset)
{
    if (qFuzzyCompare(_strokeDashOffset, strokeDashOffset))
        return;
    _strokeDashOffset = strokeDashOffset;
    // The offset shifts a dash pattern and has no effect on a solid or zero-width stroke.
    if (!_strokeDashArray.isEmpty() && !s_zqSimpleCurveIsZero(_strokeWidth))
        needToComputeVertices();
    Q_EMIT strokeDashOffsetChanged();
}


void ZqAbstractSimpleCubicBezierCurve::setfuzzyColor(const QColor& fuzzyColor)
{
    if (_fuzzyColor == fuzzyColor)
        return;
    _fuzzyColor = fuzzyColor;
    // The colour is written into the band's vertices when the nodes are filled, so the nodes are
    // refreshed but nothing is triangulated again.
    updateGeometryNodes();
    update();
    Q_EMIT fuzzyColorChanged();
}


void ZqAbstractSimpleCubicBezierCurve::setfuzzyRadius(double fuzzyRadius)
{
    if (qFuzzyCompare(_fuzzyRadius, fuzzyRadius))
        return;
    _fuzzyRadius = fuzzyRadius;
    needToUpdateBoundingBox();
    Q_EMIT fuzzyRadiusChanged();
}


void ZqAbstractSimpleCubicBezierCurve::settriangulationScaleFactor(double triangulationScaleFactor)
{
    // The scale later divides vertex coordinates, so it must stay above zero. NaN needs its own
    // test because it fails the comparison.
    if (std::isnan(triangulationScaleFactor) || triangulationScaleFactor < 0.1)
        triangulationScaleFactor = 0.1;
    if (qFuzzyCompare(_triangulationScaleFactor, triangulationScaleFactor))
        return;
    _triangulationScaleFactor = triangulationScaleFactor;
    needToComputeVertices();
    Q_EMIT triangulationScaleFactorChanged();
}


double ZqAbstractSimpleCubicBezierCurve::_computeBoundingBoxMargin() const
{
    // The hit-test band and the halo both start at the stroke's edge, so the wider one counts, not
    // their sum. Width 4, hit margin 3 and radius 5 give 2 + 5 + 1 = 8.
    return _strokeWidth * 0.5 + std::max(_hitTestAreaMargin, _fuzzyRadius) + 1.0;
}


QPainterPath ZqAbstractSimpleCubicBezierCurve::_computeCenterPath() const
{
    const QPointF p0 = adjustedFirstPoint();
    const QPointF p1 = adjustedFirstControlPoint();
    const QPointF p2 = adjustedSecondControlPoint();
    const QPointF p3 = adjustedSecondPoint();
    QPainterPath path;
    path.moveTo(p0);
    // The full curve stays a true cubic for the stroker; a value of zero leaves just the start
    // point in the path.
    if (qFuzzyCompare(_value, 1.0)) {
        path.cubicTo(p1, p2, p3);
    } else if (!s_zqSimpleCurveIsZero(_value)) {
        QPainterPath full;
        full.moveTo(p0);
        full.cubicTo(p1, p2, p3);
        // One segment per 4 units of drawn length, at least 4.
        const int n = std::max(4, int(std::ceil(full.length() * _value * 0.25)));
        // Length 100 at value 0.5 gives ceil(12.5) = 13 segments. For a single cubic,
        // pointAtPercent maps its argument to the Bezier parameter, so the steps are even in that
        // parameter, not in length.
        for (int k = 1; k <= n; ++k)
            path.lineTo(full.pointAtPercent(k * _value / n));
    }
    return path;
}


void ZqAbstractSimpleCubicBezierCurve::_computeVertices()
{
    // All results are emptied before the early returns below, so a curve that is not drawn keeps
    // no old triangles, bands or hit path.
    _strokeTriangles = QTriangleSet();
    _strokeTriangles.indices.setDataUint({});
    _antialiasingVertices.clear();
    _fuzzyVertices.clear();
    _shapePath = QPainterPath();
    // The scale used here is stored apart from the property, which may change again before these
    // vertices are drawn and divided.
    _verticesScale = _triangulationScaleFactor;

    // A positive radius can still draw a halo around a zero-width curve, whereas an inner shadow
    // has no stroke to lie in.
    if (s_zqSimpleCurveIsZero(_strokeWidth) && !(_fuzzyRadius > 0.0))
        return;
    // An inner shadow stops at the centre line: width 4 with radius -5 gives f = -2.
    const double f = _fuzzyRadius >= 0.0 ? _fuzzyRadius : std::max(_fuzzyRadius, -_strokeWidth / 2.0);

    // The curve lies within its control points' rectangle; its stroke, halo and hit-test
    // band reach further by at most this much.
    const QPolygonF controlPoints({adjustedFirstPoint(), adjustedFirstControlPoint(), adjustedSecondControlPoint(),
                                   adjustedSecondPoint()});
    // The corner of a square cap lies half the width times the square root of 2 from the end
    // point, about 2.83 for width 4. The other terms are added up to give an upper bound.
    const double reach =
        _strokeWidth * 0.5 * M_SQRT2 + std::max(f, 0.0) + std::max(_hitTestAreaMargin, 0.0) + ANTIALIASING_RADIUS;
    if (!ZqGraphicsHelpers::isWithinTriangulationRange(controlPoints.boundingRect(), reach, _verticesScale)) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning:" << this << "reaches beyond"
                                  << ZqGraphicsHelpers::MAXIMUM_TRIANGULATED_COORDINATE << "units, not drawn";
        return;
    }

    const QPainterPath center = _computeCenterPath();
    QPainterPathStroker stroker;
    // Width 4 with a hit margin of 3 gives a band 10 wide. The solid branch below reuses this
    // stroker and changes only its width, so cap and join carry over.
    stroker.setWidth(2.0 * _hitTestAreaMargin + _strokeWidth);
    stroker.setCapStyle(_strokeLineCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    _shapePath = stroker.createStroke(center);

    // Appends to the band lists rather than replacing them, so it can run once for a solid outline
    // or once per dash polygon.
    const auto appendBands = [this, f](const QPolygonF& polygon) {
        const QList<QPointF> points(polygon.cbegin(), polygon.cend());
        if (!s_zqSimpleCurveIsZero(f)) {
            if (_fuzzyRadius < 0.0)
                _fuzzyVertices.append(ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(points, -f, true));
            else
                _fuzzyVertices.append(ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(points, f, true));
        }
        if (antialiasing()) {
            _antialiasingVertices.append(
                ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(points, ANTIALIASING_RADIUS, true));
        }
    };

    // 32-bit indices: the stroke of a long dashed curve can need more vertices than 16-bit
    // indices address; updatePaintNode narrows them again when they fit.
    const QTransform scale = QTransform::fromScale(_verticesScale, _verticesScale);
    // Without a width the dash lengths (in widths) are meaningless: the halo follows the solid outline.
    const QList<double> dashes = (_strokeDashArray.isEmpty() || s_zqSimpleCurveIsZero(_strokeWidth))
                                     ? QList<double>()
                                                            : ZqGraphicsHelpers::parseNumbersList(_strokeDashArray);
    // Also taken when the dash text parses to an empty list, which then draws a solid stroke.
    if (dashes.isEmpty()) {
        stroker.setWidth(_strokeWidth);
        const QPolygonF polygon = stroker.createStroke(center).toFillPolygon();
        QPainterPath path;
        // A path defaults to odd-even filling, which would leave holes where the outline overlaps
        // itself, as at a crossing or a tight bend.
        path.setFillRule(Qt::WindingFill);
        path.addPolygon(polygon);
        _strokeTriangles = qTriangulate(path, scale, 1, true);
        appendBands(polygon);
        return;
    }

    QList<qreal> pattern;
    // The stroker measures dashes in stroke widths: at width 4, dashes of 8 and 4 become 2 and 1,
    // and an offset of 6 becomes 1.5. The width cannot be zero here, because the dash list would
    // then be empty.
    for (double dash : dashes)
        pattern.append(dash / _strokeWidth);
    QPainterPathStroker dashStroker;
    dashStroker.setWidth(_strokeWidth);
    dashStroker.setCapStyle(_strokeLineCap);
    dashStroker.setJoinStyle(Qt::RoundJoin);
    dashStroker.setDashPattern(pattern);
    dashStroker.setDashOffset(_strokeDashOffset / _strokeWidth);
    const QPainterPath outline = dashStroker.createStroke(center);
    _strokeTriangles = qTriangulate(outline, scale, 1, true);
    // Each dash is an outline of its own and gets its own bands, in unscaled coordinates.
    for (const QPolygonF& polygon : outline.toSubpathPolygons())
        appendBands(polygon);
}
