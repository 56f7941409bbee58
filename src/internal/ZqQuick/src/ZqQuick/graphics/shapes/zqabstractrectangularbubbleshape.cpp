/*
 * Builds a closed clockwise outline from a rounded rectangle and a triangular tail, then derives
 * the halo or inner shadow, the antialiasing band and the border from it. The setters store a
 * changed value, request a recomputation and then signal; _computeVertices() starts afresh from
 * the stored values. It fits the tail between the corners, hands over to the base class when no
 * tail remains, and otherwise walks the edges once, adding points to `_contour` and the same
 * outline with true arcs to `_shapePath`. The later steps read `_contour`, so it must be complete
 * before they run.
 */
#include "zqabstractrectangularbubbleshape.h"

#include <algorithm>
#include <cmath>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>

namespace {

// An absolute tolerance, for values that may be 0 themselves: qFuzzyCompare() is relative, so
// against 0 it accepts only an exact 0.
bool s_zqBubbleIsZero(double value)
{
    return std::abs(value) <= 1e-12;
}

} // namespace


ZqAbstractRectangularBubbleShape::ZqAbstractRectangularBubbleShape(QQuickItem* parent)
    : ZqAbstractRectangle(parent)
{
}


ZqAbstractRectangularBubbleShape::~ZqAbstractRectangularBubbleShape() = default;


void ZqAbstractRectangularBubbleShape::settailEdge(Qt::Edge edge)
{
    if (edge == _tailEdge)
        return;
    _tailEdge = edge;
    needToComputeVertices();
    Q_EMIT tailEdgeChanged();
}


void ZqAbstractRectangularBubbleShape::settailBase(double value)
{
    if (_setTailLength(_tailBase, value))
        Q_EMIT tailBaseChanged();
}


void ZqAbstractRectangularBubbleShape::settailLength(double value)
{
    if (_setTailLength(_tailLength, value))
        Q_EMIT tailLengthChanged();
}


void ZqAbstractRectangularBubbleShape::settailOffset(double value)
{
    if (_setTailLength(_tailOffset, value))
        Q_EMIT tailOffsetChanged();
}


// Anything not above 0 is stored as 0, NaN included, because the comparison is then false. With 15
// stored, -5 stores 0 and returns true; a second -5 compares 0 with 0, which counts as equal, and
// returns false, so the setter does not signal again.
bool ZqAbstractRectangularBubbleShape::_setTailLength(double& member, double value)
{
    const double v = (value > 0.0) ? value : 0.0;
    if (qFuzzyCompare(v, member))
        return false;
    member = v;
    needToComputeVertices();
    return true;
}


void ZqAbstractRectangularBubbleShape::_computeVertices()
{
    // Cleared before the early returns, so that an item that lost its size keeps no geometry of
    // its former outline.
    _contour.clear();
    _fillAntialiasingVertices.clear();
    _borderVertices.clear();
    _borderAntialiasingVertices.clear();
    _fuzzyVertices.clear();
    _borderBandsFollowFillBand = false;
    // A default outline is inactive, with no fill band and no border width, so the triangle
    // getters use the kept lists that the tail's outline fills below.
    _roundedOutline = RoundedOutline();
    _shapePath = QPainterPath();

    const double w = width();
    const double h = height();
    _fillCenter = QPointF(w / 2.0, h / 2.0);
    const bool hasSize = !s_zqBubbleIsZero(w) && !s_zqBubbleIsZero(h);
    if (!hasSize && !(fuzzyRadius() > 0.0))
        return;

    const ZqGraphicsHelpers::CornerRadii safe = ZqGraphicsHelpers::computeSafeCornerRadii(
        w, h, topLeftRadius(), topRightRadius(), bottomRightRadius(), bottomLeftRadius());
    const double tl = safe.topLeft;
    const double tr = safe.topRight;
    const double br = safe.bottomRight;
    const double bl = safe.bottomLeft;

    // The tail's place on the straight part of its edge.
    double straight = 0.0;
    double lowest = 0.0;
    double highest = 0.0;
    double base = _tailBase;
    // Shortens `base` to the straight part and finds the range in which both ends of the base stay
    // off the arcs. For a length of 100, radii of 10 and a base of 20, the middle may lie from 20
    // to 80, so offset 0 gives m = 20, s = 10 and e = 30. For a length of 40 and radii of 8, a
    // base of 30 becomes 24 and both limits are 20, whatever the offset.
    const auto place = [&](double length, double startRadius, double endRadius) {
        straight = length - startRadius - endRadius;
        if (base > straight)
            base = straight;
        lowest = startRadius + base / 2.0;
        highest = length - endRadius - base / 2.0;
    };
    switch (_tailEdge) {
    case Qt::LeftEdge:
        place(h, tl, bl);
        break;
    case Qt::RightEdge:
        place(h, tr, br);
        break;
    case Qt::TopEdge:
        place(w, tl, tr);
        break;
    default:
        place(w, bl, br);
        break;
    }
    // When the base fills the straight part, rounding can put `lowest` a hair above `highest`;
    // this nesting still gives a defined result, which std::clamp() would not.
    const double m = std::min(highest, std::max(lowest, _tailOffset));
    const double s = m - base / 2.0;
    const double e = m + base / 2.0;

    if (s_zqBubbleIsZero(base) || s_zqBubbleIsZero(_tailLength)) {
        ZqAbstractRectangle::_computeVertices();
        return;
    }

    if ((_tailEdge == Qt::LeftEdge) || (_tailEdge == Qt::RightEdge))
        _fillCenter.setY(m);
    else
        _fillCenter.setX(m);

    // A shadow depth is negative, so the maximum picks the shallowest: -30 in a 100 by 40 item
    // becomes -20.
    const double fuzzy = (fuzzyRadius() >= 0.0) ? fuzzyRadius() : std::max({fuzzyRadius(), -w / 2.0, -h / 2.0});
    const double length = _tailLength;
    const auto add = [this](const QPointF& point) {
        _contour << point;
        _shapePath.lineTo(point);
    };
    // A corner's arc: its inner points, then its exact end point.
    const auto addCorner = [this](const QPointF& center, double radius, double startAngle, const QPointF& end) {
        // The arc's first point is already the last one in `_contour`, and its computed last point
        // gives way to the exact one, so that rounding leaves no tiny step before the next edge.
        const QList<QPointF> arc = _quarterArcPoints(center, radius, startAngle);
        for (int k = 1; k < arc.size() - 1; ++k)
            _contour << arc.at(k);
        _contour << end;
    };

    // Clockwise from the top left corner. The top and right edges meet the tail as s, tip, e; the
    // bottom and left ones run backwards and meet it as e, tip, s. A base end lying on a corner is
    // added once, since a repeated point would make a segment of no length.
    if (s_zqBubbleIsZero(tl) && s_zqBubbleIsZero(tr) && s_zqBubbleIsZero(br) && s_zqBubbleIsZero(bl)) {
        _shapePath.moveTo(0.0, 0.0);
        _contour << QPointF(0.0, 0.0);
        if (_tailEdge == Qt::TopEdge) {
            if (!s_zqBubbleIsZero(s))
                add(QPointF(s, 0.0));
            add(QPointF(m, -length));
            add(QPointF(e, 0.0));
            if (!qFuzzyCompare(e, w))
                add(QPointF(w, 0.0));
        } else {
            add(QPointF(w, 0.0));
        }
        if (_tailEdge == Qt::RightEdge) {
            if (!s_zqBubbleIsZero(s))
                add(QPointF(w, s));
            add(QPointF(w + length, m));
            add(QPointF(w, e));
            if (!qFuzzyCompare(e, h))
                add(QPointF(w, h));
        } else {
            add(QPointF(w, h));
        }
        if (_tailEdge == Qt::BottomEdge) {
            if (!qFuzzyCompare(e, w))
                add(QPointF(e, h));
            add(QPointF(m, h + length));
            add(QPointF(s, h));
            if (!s_zqBubbleIsZero(s))
                add(QPointF(0.0, h));
        } else {
            add(QPointF(0.0, h));
        }
        if (_tailEdge == Qt::LeftEdge) {
            if (!qFuzzyCompare(e, h))
                add(QPointF(0.0, e));
            add(QPointF(-length, m));
            add(QPointF(0.0, s));
            if (!s_zqBubbleIsZero(s))
                add(QPointF(0.0, 0.0));
            _shapePath.closeSubpath();
        } else {
            _shapePath.closeSubpath();
            _contour << QPointF(0.0, 0.0);
        }
    } else {
        _shapePath.moveTo(tl, 0.0);
        _contour << QPointF(tl, 0.0);
        // Two arcs that meet, as radii of 20 on a width of 40, leave no straight part: the first
        // arc's end is then the next one's start.
        if (!s_zqBubbleIsZero(w - (tl + tr))) {
            if (_tailEdge == Qt::TopEdge) {
                if (!qFuzzyCompare(s, tl))
                    add(QPointF(s, 0.0));
                add(QPointF(m, -length));
                add(QPointF(e, 0.0));
                if (!qFuzzyCompare(e, w - tr))
                    add(QPointF(w - tr, 0.0));
            } else {
                add(QPointF(w - tr, 0.0));
            }
        }
        if (!s_zqBubbleIsZero(tr)) {
            addCorner(QPointF(w - tr, tr), tr, 1.5 * M_PI, QPointF(w, tr));
            // arcTo() counts degrees counterclockwise from three o'clock, so 90 is the top and a
            // sweep of -90 runs clockwise, matching the 1.5 pi given to addCorner().
            _shapePath.arcTo(QRectF(w - 2.0 * tr, 0.0, 2.0 * tr, 2.0 * tr), 90.0, -90.0);
        }
        if (!s_zqBubbleIsZero(h - (tr + br))) {
            if (_tailEdge == Qt::RightEdge) {
                if (!qFuzzyCompare(s, tr))
                    add(QPointF(w, s));
                add(QPointF(w + length, m));
                add(QPointF(w, e));
                if (!qFuzzyCompare(e, h - br))
                    add(QPointF(w, h - br));
            } else {
                add(QPointF(w, h - br));
            }
        }
        if (!s_zqBubbleIsZero(br)) {
            addCorner(QPointF(w - br, h - br), br, 0.0, QPointF(w - br, h));
            _shapePath.arcTo(QRectF(w - 2.0 * br, h - 2.0 * br, 2.0 * br, 2.0 * br), 0.0, -90.0);
        }
        if (!s_zqBubbleIsZero(w - (bl + br))) {
            if (_tailEdge == Qt::BottomEdge) {
                if (!qFuzzyCompare(e, w - br))
                    add(QPointF(e, h));
                add(QPointF(m, h + length));
                add(QPointF(s, h));
                if (!qFuzzyCompare(s, bl))
                    add(QPointF(bl, h));
            } else {
                add(QPointF(bl, h));
            }
        }
        if (!s_zqBubbleIsZero(bl)) {
            addCorner(QPointF(bl, h - bl), bl, 0.5 * M_PI, QPointF(0.0, h - bl));
            _shapePath.arcTo(QRectF(0.0, h - 2.0 * bl, 2.0 * bl, 2.0 * bl), -90.0, -90.0);
        }
        if (!s_zqBubbleIsZero(h - (bl + tl))) {
            if (_tailEdge == Qt::LeftEdge) {
                if (!qFuzzyCompare(e, h - bl))
                    add(QPointF(0.0, e));
                add(QPointF(-length, m));
                add(QPointF(0.0, s));
                if (!qFuzzyCompare(s, tl))
                    add(QPointF(0.0, tl));
            } else {
                add(QPointF(0.0, tl));
            }
        }
        if (!s_zqBubbleIsZero(tl)) {
            addCorner(QPointF(tl, tl), tl, M_PI, QPointF(tl, 0.0));
            _shapePath.arcTo(QRectF(0.0, 0.0, 2.0 * tl, 2.0 * tl), 180.0, -90.0);
        }
        // The walk normally ends on its first point already; it is repeated only if rounding kept
        // them apart.
        if (!_contour.isEmpty() && !(_contour.last() == _contour.first()))
            _contour << _contour.first();
        _shapePath.closeSubpath();
    }

    if (!_contour.isEmpty()) {
        if (fuzzy > 1e-12)
            _fuzzyVertices = ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(_contour, fuzzy, true);
        else if (fuzzy < -1e-12)
            _fuzzyVertices = ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(_contour, -fuzzy, true);
        // Built for sharp corners too, unlike the plain rectangle's band, as the tail's sides are
        // slanted.
        if (antialiasing())
            _fillAntialiasingVertices =
                ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(_contour, ANTIALIASING_RADIUS, true);
    }

    // Null while no border object exists, and reading it this way avoids border(), which would
    // create one. An item without size can get this far for its halo, but gets no border.
    const ZqBorder* border = _existingBorder();
    if ((border == nullptr) || !hasSize)
        return;
    const double borderWidth = std::max(0.0, std::min({border->width(), w / 2.0, h / 2.0}));
    if (borderWidth != 0.0)
        _computeBorderVertices(borderWidth);
}
