/*
 * Turns a start angle, a sweep and two inner radii into triangle lists, a painter path and a few
 * published numbers for a pie, ring or ring slice. Setters that affect the shape store their
 * value, request new vertices and then signal. _computeVertices() starts from empty lists, reduces
 * the sweep to one turn, samples the outer and inner ellipses at the same angles, and builds fill,
 * fuzzy contour and antialiasing band from those samples. The path has to be complete before
 * _publishResults(), which reads the bounding box from it.
 */
#include "zqabstractpieslice.h"

#include <algorithm>
#include <cmath>

#include <QVector2D>
#include <QtCore/qmath.h>

namespace {

// An absolute tolerance, needed because qFuzzyCompare() is relative and matches nothing but 0
// itself against 0.
bool s_zqPieIsZero(double value)
{
    return std::abs(value) <= 1e-12;
}

// With y growing downwards, increasing angles run clockwise on screen: 90 degrees gives about (0,
// 1), the bottom.
QPointF s_zqPieDirection(double angle)
{
    return QPointF(qFastCos(angle), qFastSin(angle));
}

int s_zqPieSegments(double arcLength)
{
    return std::max(ZqAbstractShape::MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC,
                    qRound(arcLength / ZqAbstractShape::NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1);
}

} // namespace


ZqAbstractPieSlice::ZqAbstractPieSlice(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


ZqAbstractPieSlice::~ZqAbstractPieSlice() = default;


// A value within relative rounding of the stored one counts as unchanged, which spares a
// recomputation and a signal. A step between 0 and a tiny non-zero value still counts as a change.
bool ZqAbstractPieSlice::_store(double& member, double value)
{
    if (qFuzzyCompare(value, member))
        return false;
    member = value;
    return true;
}


// The sum is not reduced to one turn: start 30 with sweep 400 gives 430.
void ZqAbstractPieSlice::_updateEndAngle()
{
    setendAngle(_startAngle + _sweepAngle);
}


void ZqAbstractPieSlice::setstartAngle(double value)
{
    if (!_store(_startAngle, value))
        return;
    // Runs before this property's own signal, so handlers of startAngleChanged already read the
    // matching end angle.
    _updateEndAngle();
    needToComputeVertices();
    Q_EMIT startAngleChanged();
}


void ZqAbstractPieSlice::setsweepAngle(double value)
{
    if (!_store(_sweepAngle, value))
        return;
    _updateEndAngle();
    needToComputeVertices();
    Q_EMIT sweepAngleChanged();
}


void ZqAbstractPieSlice::setinnerRadiusX(double value)
{
    // The comparison is false for NaN as well as for negative input, so both are stored as 0. The
    // upper limit depends on the item's size and is applied in _computeVertices(), leaving the
    // stored radius intact when the item shrinks and grows again.
    if (!_store(_innerRadiusX, (value > 0.0) ? value : 0.0))
        return;
    needToComputeVertices();
    Q_EMIT innerRadiusXChanged();
}


void ZqAbstractPieSlice::setinnerRadiusY(double value)
{
    if (!_store(_innerRadiusY, (value > 0.0) ? value : 0.0))
        return;
    needToComputeVertices();
    Q_EMIT innerRadiusYChanged();
}


void ZqAbstractPieSlice::setfuzzyColor(const QColor& color)
{
    if (color == _fuzzyColor)
        return;
    _fuzzyColor = color;
    // No vertex position depends on the colour, so refreshing the nodes is enough and the
    // triangles are kept.
    updateGeometryNodes();
    Q_EMIT fuzzyColorChanged();
}


// The sign is kept because it selects the side: positive fades outwards, negative inwards.
// Limiting the inward depth waits for _computeVertices(), where the size is known.
void ZqAbstractPieSlice::setfuzzyRadius(double value)
{
    // NaN would only give NaN vertices.
    if (!_store(_fuzzyRadius, std::isnan(value) ? 0.0 : value))
        return;
    needToComputeVertices();
    Q_EMIT fuzzyRadiusChanged();
}


// Does not feed back into start or sweep; the next change of either one overwrites the value
// stored here.
void ZqAbstractPieSlice::setendAngle(double value)
{
    if (_store(_endAngle, value))
        Q_EMIT endAngleChanged();
}


void ZqAbstractPieSlice::setboundingBoxX(double value)
{
    if (_store(_boundingBoxX, value))
        Q_EMIT boundingBoxXChanged();
}


void ZqAbstractPieSlice::setboundingBoxY(double value)
{
    if (_store(_boundingBoxY, value))
        Q_EMIT boundingBoxYChanged();
}


void ZqAbstractPieSlice::setboundingBoxWidth(double value)
{
    if (_store(_boundingBoxWidth, value))
        Q_EMIT boundingBoxWidthChanged();
}


void ZqAbstractPieSlice::setboundingBoxHeight(double value)
{
    if (_store(_boundingBoxHeight, value))
        Q_EMIT boundingBoxHeightChanged();
}


void ZqAbstractPieSlice::setmiddlePointX(double value)
{
    if (_store(_middlePointX, value))
        Q_EMIT middlePointXChanged();
}


void ZqAbstractPieSlice::setmiddlePointY(double value)
{
    if (_store(_middlePointY, value))
        Q_EMIT middlePointYChanged();
}


// Builds a capsule: a band of half-width f on both sides of the segment, opaque on the segment and
// transparent at the rim, with a half disc at either end.
void ZqAbstractPieSlice::_computeZeroSweepMark(const QPointF& outer, const QPointF& inner, double f)
{
    const int n = s_zqPieSegments(f * M_PI);
    const double step = M_PI / n;
    // A half disc of transparent rim points around @p center from @p from.
    const auto halfDisc = [this, f, n, step](const QPointF& center, double from) {
        for (int k = 1; k <= n; ++k) {
            _fuzzyVertices << ZqVertexPair(center + f * s_zqPieDirection(from + (k - 1) * step), true)
                           << ZqVertexPair(center, false)
                           << ZqVertexPair(center + f * s_zqPieDirection(from + k * step), true);
        }
    };
    // Coinciding ends give no direction to normalize, so two half discs form a plain round spot
    // instead.
    if (outer == inner) {
        halfDisc(outer, 0.0);
        halfDisc(outer, M_PI);
        return;
    }
    QVector2D d(inner - outer);
    d.normalize();
    const QPointF normal = QPointF(d.y(), -d.x()) * f;
    // The angle of the normal, where the cap at the inner end begins. For start angle 0 on a solid
    // pie, d is (-1, 0), the normal points down and phi is 90 degrees; that cap then sweeps to 270
    // degrees, on the side away from the outer end.
    const double phi = std::atan2(-d.x(), d.y());
    _fuzzyVertices << ZqVertexPair(outer, false) << ZqVertexPair(inner, false) << ZqVertexPair(outer + normal, true);
    _fuzzyVertices << ZqVertexPair(outer + normal, true) << ZqVertexPair(inner, false)
                   << ZqVertexPair(inner + normal, true);
    halfDisc(inner, phi);
    _fuzzyVertices << ZqVertexPair(inner, false) << ZqVertexPair(outer, false) << ZqVertexPair(inner - normal, true);
    _fuzzyVertices << ZqVertexPair(inner - normal, true) << ZqVertexPair(outer, false)
                   << ZqVertexPair(outer - normal, true);
    halfDisc(outer, phi + M_PI);
}


void ZqAbstractPieSlice::_publishResults(const QPointF& middle)
{
    setmiddlePointX(middle.x());
    setmiddlePointY(middle.y());
    // An empty path, as left by a zero sweep, publishes a box of zeros.
    const QRectF box = _shapePath.isEmpty() ? QRectF() : _shapePath.boundingRect();
    setboundingBoxX(box.x());
    setboundingBoxY(box.y());
    setboundingBoxWidth(box.width());
    setboundingBoxHeight(box.height());
}


void ZqAbstractPieSlice::_computeVertices()
{
    // Cleared before any early return, so that a shape that has vanished leaves no old triangles
    // or outline behind.
    _fillVertices.clear();
    _antialiasingVertices.clear();
    _fuzzyVertices.clear();
    _shapePath = QPainterPath();

    const double w = width();
    const double h = height();
    const bool hasSize = !s_zqPieIsZero(w) && !s_zqPieIsZero(h);
    const bool fuzzyOff = s_zqPieIsZero(_fuzzyRadius);
    // The maximum of negative numbers is the one nearest 0, so an inward shadow is at most half
    // the shorter side deep: -15 in a 40 by 20 item becomes -10.
    double f = (_fuzzyRadius >= 0.0) ? _fuzzyRadius : std::max({_fuzzyRadius, -w / 2.0, -h / 2.0});
    // An item without area still goes on when the fuzzy radius is positive, since an outward halo
    // needs no area of its own.
    if (!hasSize && !(_fuzzyRadius > 0.0)) {
        _publishResults(QPointF(0.0, 0.0));
        return;
    }

    const double cx = w / 2.0;
    const double cy = h / 2.0;
    const QPointF center(cx, cy);
    const double rx = w / 2.0;
    const double ry = h / 2.0;
    const double innerX = std::min(_innerRadiusX, rx);
    const double innerY = std::min(_innerRadiusY, ry);
    // Both inner radii must be non-zero for a hole; otherwise the shape is filled right up to the
    // centre.
    const bool hollow = !s_zqPieIsZero(innerX) && !s_zqPieIsZero(innerY);

    // The sweep reduced into one turn, a whole number of turns being one full turn.
    const double s = _sweepAngle;
    // The integer division counts whole turns and the subtraction keeps the fraction: 400.5 gives
    // 40.5, and -400 gives -40.
    double c = 0.0;
    if (s >= 0.0)
        c = s - 360.0 * (static_cast<long long>(s) / 360);
    else
        c = s + 360.0 * (static_cast<long long>(-s) / 360);
    // 720 leaves a remainder of 0 but has to draw a full ellipse, so it becomes 360; a sweep that
    // was 0 to begin with stays 0.
    if (s_zqPieIsZero(c) && !s_zqPieIsZero(s))
        c = (s > 0.0) ? 360.0 : -360.0;
    const bool full = qFuzzyCompare(std::abs(c), 360.0);
    const double a0 = qDegreesToRadians(_startAngle);

    const double middleAngle = qDegreesToRadians(_sweepAngle / 2.0 + _startAngle);
    // A full turn uses a fixed point: the centre of a solid ellipse, or the middle of a ring's
    // band straight above the centre. With height 100 and innerY 30 that is y = 50 - 40 = 10.
    const QPointF middle = full ? QPointF(cx, hollow ? cy - (innerY + ry) / 2.0 : cy)
                                : QPointF(cx + std::cos(middleAngle) * (innerX + rx) / 2.0,
                                          cy + std::sin(middleAngle) * (innerY + ry) / 2.0);

    if (s_zqPieIsZero(c)) {
        if (_fuzzyRadius > 0.0 && !fuzzyOff) {
            const QPointF direction(qFastCos(a0), qFastSin(a0));
            _computeZeroSweepMark(QPointF(cx + rx * direction.x(), cy + ry * direction.y()),
                                  QPointF(cx + innerX * direction.x(), cy + innerY * direction.y()), f);
        }
        _publishResults(middle);
        return;
    }

    const double sweep = qDegreesToRadians(c);
    // The larger radius sets the count, so the flatter axis gets at least as fine a division. The
    // loop below yields n + 1 points, both ends included, and delta carries the sign of the sweep.
    const int n = s_zqPieSegments(std::abs(sweep) * std::max(rx, ry));
    const double delta = sweep / n;
    QList<QPointF> outer;
    QList<QPointF> inner;
    outer.reserve(n + 1);
    inner.reserve(n + 1);
    for (int k = 0; k <= n; ++k) {
        const QPointF direction = s_zqPieDirection(a0 + k * delta);
        outer << QPointF(cx + rx * direction.x(), cy + ry * direction.y());
        inner << QPointF(cx + innerX * direction.x(), cy + innerY * direction.y());
    }
    const QRectF outerRect(0.0, 0.0, w, h);
    const QRectF innerRect(cx - innerX, cy - innerY, 2.0 * innerX, 2.0 * innerY);
    const double aa = ANTIALIASING_RADIUS;

    if (!hollow) {
        if (full) {
            _shapePath.addEllipse(outerRect);
        } else {
            _shapePath.moveTo(center);
            // QPainterPath counts angles counterclockwise, hence the negated values: start 0 and
            // sweep 90 run from the right to the bottom, as the sampled points do.
            _shapePath.arcTo(outerRect, -_startAngle, -c);
            _shapePath.closeSubpath();
        }
        for (int k = 1; k <= n; ++k)
            _fillVertices << outer.at(k - 1) << center << outer.at(k);
        // On a full turn the last sample may differ from the first by rounding; this triangle
        // closes the seam.
        if (full)
            _fillVertices << outer.at(n) << center << outer.at(0);

        QList<QPointF> band = outer;
        // A slice's contour also runs along its two straight sides, so it starts and ends at the
        // centre.
        if (!full) {
            band.prepend(center);
            band.append(center);
        }
        if (!fuzzyOff) {
            if (f >= 0.0) {
                _fuzzyVertices = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(band, f, true);
            } else {
                // The inward depth of a slice is halved, so -10 reaches the helper as a width of
                // 5.
                if (!full)
                    f /= 2.0;
                _fuzzyVertices = ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(band, -f, true);
            }
        }
        if (antialiasing())
            _antialiasingVertices = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(band, aa, true);
        _publishResults(middle);
        return;
    }

    // When the inner ellipse matches the outer on both axes the ring is a bare line: it gets no
    // fill or path, but can still carry a halo and an antialiasing band.
    const bool thick = !(qFuzzyCompare(rx, innerX) && qFuzzyCompare(ry, innerY));
    if (thick) {
        if (full) {
            _shapePath.addEllipse(outerRect);
            // Under the path's default odd-even rule the second ellipse is a hole in the first.
            _shapePath.addEllipse(innerRect);
        } else {
            _shapePath.moveTo(outer.at(0));
            _shapePath.arcTo(outerRect, -_startAngle, -c);
            _shapePath.lineTo(inner.at(n));
            // Walks the inner arc back from the end angle to the start, so the outline closes with
            // a straight side at the start angle.
            _shapePath.arcTo(innerRect, -_startAngle - c, c);
            _shapePath.closeSubpath();
        }
        for (int k = 1; k <= n; ++k) {
            _fillVertices << outer.at(k - 1) << outer.at(k) << inner.at(k - 1);
            _fillVertices << inner.at(k - 1) << outer.at(k) << inner.at(k);
        }
        if (full) {
            _fillVertices << outer.at(n) << outer.at(0) << inner.at(n);
            _fillVertices << inner.at(n) << outer.at(0) << inner.at(0);
        }
    }

    // The outer (or single) contour and, for a full ring, the inner loop.
    QList<QPointF> mainContour;
    QList<QPointF> innerLoop;
    if (full) {
        mainContour = outer;
        mainContour << outer.at(0);
        if (thick) {
            innerLoop = inner;
            innerLoop << inner.at(0);
        }
    } else if (thick) {
        // One closed loop for a ring slice: back along the inner arc, across to the outer arc,
        // forward along it, and finally to the inner end point where it began.
        for (int k = n; k >= 0; --k)
            mainContour << inner.at(k);
        mainContour << outer;
        mainContour << inner.at(n);
    } else {
        mainContour = outer;
    }

    if (!fuzzyOff) {
        if (f > 0.0) {
            _fuzzyVertices = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(mainContour, f, true);
            // The hole lies inside the inner loop, so the halo there is an interior offset, kept
            // 0.1 short of the inner radii: f = 30 with inner radii 20 and 15 gives 14.9.
            if (full && !innerLoop.isEmpty())
                _fuzzyVertices += ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(
                    innerLoop, std::min({f, std::abs(innerX - 0.1), std::abs(innerY - 0.1)}), true);
        } else if (f < 0.0 && thick) {
            // The shadows from both edges share the band, so each gets under half of it: radii 50
            // and 40 on both axes with f = -20 give 4.9.
            const double u = std::min({std::abs(f), (rx - innerX) / 2.0 - 0.1, (ry - innerY) / 2.0 - 0.1});
            // A ring thinner than 0.2 has no room for an inner shadow.
            if (u > 1e-12) {
                _fuzzyVertices = ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(mainContour, u, true);
                // Seen from the inner loop, the ring's body is on the outside, hence the exterior
                // offset.
                if (full)
                    _fuzzyVertices +=
                        ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(innerLoop, u, true);
            }
        }
    }
    if (antialiasing()) {
        _antialiasingVertices = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(mainContour, aa, true);
        // A full ring has two separate edges to smooth; a ring slice has its inner arc in the main
        // contour already.
        if (full && !innerLoop.isEmpty())
            _antialiasingVertices +=
                ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(innerLoop, aa, true);
    }
    _publishResults(middle);
}
