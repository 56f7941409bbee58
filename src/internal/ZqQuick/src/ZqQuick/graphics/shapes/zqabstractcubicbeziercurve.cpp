/*
 * Keeps the four control points of a cubic curve and fits the item around them. The point setters
 * store the value, run needToUpdateBoundingBox() and only then emit, so handlers of the point
 * signals read an origin offset that already matches the new points. The fit takes the raw box,
 * grows it by a virtual margin, and uses its top-left corner as both the origin offset and the
 * item's position. Points and normals along the curve are computed separately, from control points
 * that the caller passes in.
 */
#include "zqabstractcubicbeziercurve.h"

#include <algorithm>
#include <cmath>

ZqAbstractCubicBezierCurve::ZqAbstractCubicBezierCurve(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


void ZqAbstractCubicBezierCurve::setautomaticallyAdjustGeometry(bool value)
{
    if (_automaticallyAdjustGeometry == value)
        return;
    _automaticallyAdjustGeometry = value;
    // Switching on fits the item at once; switching off only resets the origin offset, and the
    // item keeps its last position and size.
    needToUpdateBoundingBox();
    Q_EMIT automaticallyAdjustGeometryChanged();
}


void ZqAbstractCubicBezierCurve::setfirstPoint(const QPointF& value)
{
    if (_firstPoint == value)
        return;
    _firstPoint = value;
    needToUpdateBoundingBox();
    Q_EMIT firstPointChanged();
    Q_EMIT firstPointXChanged();
    Q_EMIT firstPointYChanged();
    // Needed even though a moved origin emits it too: a point can move while the box's top-left
    // corner, and so the offset, stays the same.
    Q_EMIT adjustedFirstPointChanged();
}


void ZqAbstractCubicBezierCurve::setfirstPointX(double value)
{
    // The tolerance is relative: when one side is 0, only an exact 0 on the other counts as
    // unchanged.
    if (qFuzzyCompare(_firstPoint.x(), value))
        return;
    _firstPoint.setX(value);
    needToUpdateBoundingBox();
    Q_EMIT firstPointXChanged();
    Q_EMIT firstPointChanged();
    Q_EMIT adjustedFirstPointChanged();
}


void ZqAbstractCubicBezierCurve::setfirstPointY(double value)
{
    if (qFuzzyCompare(_firstPoint.y(), value))
        return;
    _firstPoint.setY(value);
    needToUpdateBoundingBox();
    Q_EMIT firstPointYChanged();
    Q_EMIT firstPointChanged();
    Q_EMIT adjustedFirstPointChanged();
}

void ZqAbstractCubicBezierCurve::setfirstControlPoint(const QPointF& value)
{
    if (_firstControlPoint == value)
        return;
    _firstControlPoint = value;
    needToUpdateBoundingBox();
    Q_EMIT firstControlPointChanged();
    Q_EMIT firstControlPointXChanged();
    Q_EMIT firstControlPointYChanged();
    Q_EMIT adjustedFirstControlPointChanged();
}


void ZqAbstractCubicBezierCurve::setfirstControlPointX(double value)
{
    if (qFuzzyCompare(_firstControlPoint.x(), value))
        return;
    _firstControlPoint.setX(value);
    needToUpdateBoundingBox();
    Q_EMIT firstControlPointXChanged();
    Q_EMIT firstControlPointChanged();
    Q_EMIT adjustedFirstControlPointChanged();
}


void ZqAbstractCubicBezierCurve::setfirstControlPointY(double value)
{
    if (qFuzzyCompare(_firstControlPoint.y(), value))
        return;
    _firstControlPoint.setY(value);
    needToUpdateBoundingBox();
    Q_EMIT firstControlPointYChanged();
    Q_EMIT firstControlPointChanged();
    Q_EMIT adjustedFirstControlPointChanged();
}

void ZqAbstractCubicBezierCurve::setsecondControlPoint(const QPointF& value)
{
    if (_secondControlPoint == value)
        return;
    _secondControlPoint = value;
    needToUpdateBoundingBox();
    Q_EMIT secondControlPointChanged();
    Q_EMIT secondControlPointXChanged();
    Q_EMIT secondControlPointYChanged();
    Q_EMIT adjustedSecondControlPointChanged();
}


void ZqAbstractCubicBezierCurve::setsecondControlPointX(double value)
{
    if (qFuzzyCompare(_secondControlPoint.x(), value))
        return;
    _secondControlPoint.setX(value);
    needToUpdateBoundingBox();
    Q_EMIT secondControlPointXChanged();
    Q_EMIT secondControlPointChanged();
    Q_EMIT adjustedSecondControlPointChanged();
}


void ZqAbstractCubicBezierCurve::setsecondControlPointY(double value)
{
    if (qFuzzyCompare(_secondControlPoint.y(), value))
        return;
    _secondControlPoint.setY(value);
    needToUpdateBoundingBox();
    Q_EMIT secondControlPointYChanged();
    Q_EMIT secondControlPointChanged();
    Q_EMIT adjustedSecondControlPointChanged();
}

void ZqAbstractCubicBezierCurve::setsecondPoint(const QPointF& value)
{
    if (_secondPoint == value)
        return;
    _secondPoint = value;
    needToUpdateBoundingBox();
    Q_EMIT secondPointChanged();
    Q_EMIT secondPointXChanged();
    Q_EMIT secondPointYChanged();
    Q_EMIT adjustedSecondPointChanged();
}


void ZqAbstractCubicBezierCurve::setsecondPointX(double value)
{
    if (qFuzzyCompare(_secondPoint.x(), value))
        return;
    _secondPoint.setX(value);
    needToUpdateBoundingBox();
    Q_EMIT secondPointXChanged();
    Q_EMIT secondPointChanged();
    Q_EMIT adjustedSecondPointChanged();
}


void ZqAbstractCubicBezierCurve::setsecondPointY(double value)
{
    if (qFuzzyCompare(_secondPoint.y(), value))
        return;
    _secondPoint.setY(value);
    needToUpdateBoundingBox();
    Q_EMIT secondPointYChanged();
    Q_EMIT secondPointChanged();
    Q_EMIT adjustedSecondPointChanged();
}


void ZqAbstractCubicBezierCurve::sethitTestAreaMargin(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_hitTestAreaMargin, value))
        return;
    _hitTestAreaMargin = value;
    // The margin of a concrete curve may include this value, so the item is fitted again.
    needToUpdateBoundingBox();
    Q_EMIT hitTestAreaMarginChanged();
}


void ZqAbstractCubicBezierCurve::setoriginOffset(const QPointF& value)
{
    if (_originOffset == value)
        return;
    _originOffset = value;
    // The adjusted points are computed on read as point minus offset, so a new offset changes all
    // four without any setter of theirs running.
    _emitOriginOffsetChanged();
}


void ZqAbstractCubicBezierCurve::_emitOriginOffsetChanged()
{
    Q_EMIT originOffsetChanged();
    Q_EMIT adjustedFirstPointChanged();
    Q_EMIT adjustedFirstControlPointChanged();
    Q_EMIT adjustedSecondControlPointChanged();
    Q_EMIT adjustedSecondPointChanged();
}


// Calls the virtual box and margin functions, so a subclass whose margin depends on its own
// properties has to call this when they change.
void ZqAbstractCubicBezierCurve::needToUpdateBoundingBox()
{
    if (_automaticallyAdjustGeometry) {
        const QRectF box = _computeBoundingBox();
        // Offset and position come from the same corner, which keeps the curve in place in the
        // parent: with the box at x = 8, a point at x = 30 is adjusted to 22, and 8 + 22 is 30
        // again.
        setoriginOffset(box.topLeft());
        setX(box.x());
        setY(box.y());
        setWidth(box.width());
        setHeight(box.height());
    } else {
        // With a zero offset the adjusted points equal the control points.
        setoriginOffset(QPointF(0.0, 0.0));
    }
    // Done in both modes, because a moved control point changes the shape even when the item's
    // size stays the same.
    needToComputeVertices();
}


QRectF ZqAbstractCubicBezierCurve::_computeBoundingBox() const
{
    const QRectF raw = _computeRawBoundingBox();
    const double m = _computeBoundingBoxMargin();
    // The size grows by twice the margin, as the origin moves out by one: (10, 20, 100 x 50) with
    // margin 2 becomes (8, 18, 104 x 54).
    return QRectF(raw.x() - m, raw.y() - m, raw.width() + 2.0 * m, raw.height() + 2.0 * m);
}


QRectF ZqAbstractCubicBezierCurve::_computeRawBoundingBox() const
{
    const QPointF& p0 = _firstPoint;
    const QPointF& p1 = _firstControlPoint;
    const QPointF& p2 = _secondControlPoint;
    const QPointF& p3 = _secondPoint;
    // All four points coincide, so the curve is a single point; the caller still adds the margin
    // around this empty box.
    if (p0 == p1 && p1 == p2 && p2 == p3)
        return QRectF(p0, QSizeF(0.0, 0.0));

    // De Casteljau at 1/2, then each half again: the inner control points of the four
    // quarter curves bound the curve much tighter than the hull of P0..P3.
    const auto mid = [](const QPointF& a, const QPointF& b) {
        return QPointF((a.x() + b.x()) * 0.5, (a.y() + b.y()) * 0.5);
    };
    // Fills out with the control points of both halves: 0 to 3 for the first, 3 to 6 for the
    // second, sharing the point at t = 1/2.
    const auto split = [&mid](const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d,
                              QPointF out[7]) {
        const QPointF ab = mid(a, b);
        const QPointF bc = mid(b, c);
        const QPointF cd = mid(c, d);
        const QPointF abc = mid(ab, bc);
        const QPointF bcd = mid(bc, cd);
        const QPointF centre = mid(abc, bcd);
        out[0] = a;
        out[1] = ab;
        out[2] = abc;
        out[3] = centre;
        out[4] = bcd;
        out[5] = cd;
        out[6] = d;
    };
    QPointF halves[7];
    split(p0, p1, p2, p3, halves);
    QPointF first[7];
    QPointF second[7];
    // Each half is split again, giving the four quarter curves.
    split(halves[0], halves[1], halves[2], halves[3], first);
    split(halves[3], halves[4], halves[5], halves[6], second);
    // The joins between quarters are left out: each is the midpoint of the two inner points beside
    // it and cannot extend the box. For y values 0, 8, 8, 0 the largest y here is 6, which is the
    // curve's true extreme, while the hull of the control points would reach 8.
    const QPointF points[] = {p0, p3, first[1], first[2], first[4], first[5],
                              second[1], second[2], second[4], second[5]};
    // Starting from a real point rather than from zero keeps the origin out of the box when the
    // curve lies away from it.
    double left = p0.x();
    double right = p0.x();
    double top = p0.y();
    double bottom = p0.y();
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(left, top, right - left, bottom - top);
}


double ZqAbstractCubicBezierCurve::_computeBoundingBoxMargin() const
{
    // The base draws no stroke, so the box stays tight unless a subclass overrides this.
    return 0.0;
}


std::pair<QPointF, QPointF> ZqAbstractCubicBezierCurve::_computePointAndNormalAt(double t, const QPointF& p0,
                                                                                const QPointF& p1,
                                                                                const QPointF& p2,
                                                                                const QPointF& p3) const
{
    t = std::min(t, 1.0);
    // The negated test also catches NaN, which passes through the std::min above and becomes 0
    // here.
    if (!(t > 0.0))
        t = 0.0;
    const double s = 1.0 - t;
    const QPointF point = s * s * s * p0 + 3.0 * s * s * t * p1 + 3.0 * s * t * t * p2 + t * t * t * p3;
    // The derivative with its terms collected per control point. At t = 0 it is 3 * (p1 - p0), so
    // a first control point lying on the first point gives a zero normal there.
    const QPointF derivative = -3.0 * s * s * p0 + (3.0 * s * s - 6.0 * t * s) * p1 + (6.0 * t * s - 3.0 * t * t) * p2
                               + 3.0 * t * t * p3;
    return {point, _computeNormal(derivative)};
}


QPointF ZqAbstractCubicBezierCurve::_computeNormal(const QPointF& derivative)
{
    // Tested in double precision first, so a vanishing derivative never reaches the division
    // below.
    if (std::abs(derivative.x()) + std::abs(derivative.y()) <= 1e-12)
        return QPointF(0.0, 0.0);
    // Swapping the components and negating one turns the vector by 90 degrees: travel to the
    // right, (3, 0), gives (0, -3) and then (0, -1), which is up on screen.
    float nx = float(derivative.y());
    float ny = float(-derivative.x());
    const float length = std::hypot(nx, ny);
    // Lengths up to 1e-5 also count as no movement; a vector already within 1e-5 of unit length is
    // kept undivided.
    if (std::abs(length) <= 1e-5f) {
        nx = 0.0f;
        ny = 0.0f;
    } else if (std::abs(length - 1.0f) > 1e-5f) {
        nx /= length;
        ny /= length;
    }
    return QPointF(double(nx), double(ny));
}
