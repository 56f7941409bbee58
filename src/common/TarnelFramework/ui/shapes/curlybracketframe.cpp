/*
 * Builds a filled rectangle with a pointed tip on its left and right side, and the two open border
 * strokes that follow those sides. The length setters go through _setLength(), which requests a
 * new computation; _computeVertices() then clears the old results, fits the tips between the
 * corners and lets one of two builders walk the outline clockwise from the top left. A builder
 * fills the flattened _contour, the _shapePath and the two bracket lists in step. The contour
 * feeds the bands, the path contains() and the brackets the border, so a change to the outline has
 * to reach all of them.
 */
#include "curlybracketframe.h"

#include <algorithm>
#include <cmath>

#include <QSGGeometry>
#include <QtCore/qmath.h>

#include <TarnelFramework/ui/shapes/framegeometry.h>

namespace {

// Coordinates differ unless equal by Qt's fuzzy comparison (so only 0 equals 0).
bool s_curlyBracketDiffers(double a, double b)
{
    return !qFuzzyCompare(a, b);
}

void s_curlyBracketAppendToBoth(QList<QPointF>& contour, QList<QPointF>& bracket, const QPointF& point)
{
    contour << point;
    bracket << point;
}

// The inner points of a rounded corner (its two ends left out) to both lists.
void s_curlyBracketAppendCornerPoints(QList<QPointF>& contour, QList<QPointF>& bracket, const QList<QPointF>& arc)
{
    // Arcs of two points or fewer add nothing. The start is already in the lists and the caller
    // adds the exact end itself, so a corner gets no doubled point.
    for (qsizetype k = 1; k + 1 < arc.size(); ++k)
        s_curlyBracketAppendToBoth(contour, bracket, arc.at(k));
}

} // namespace


CurlyBracketFrame::CurlyBracketFrame(QQuickItem* parent)
    : ZqRectangle(parent)
{
}


CurlyBracketFrame::~CurlyBracketFrame() = default;


bool CurlyBracketFrame::_setLength(double& member, double value)
{
    if (!FrameGeometry::storeLength(member, value))
        return false;
    needToComputeVertices();
    return true;
}


void CurlyBracketFrame::settipLength(double value)
{
    if (_setLength(_tipLength, value))
        Q_EMIT tipLengthChanged();
}


void CurlyBracketFrame::settipOffset(double value)
{
    if (_setLength(_tipOffset, value))
        Q_EMIT tipOffsetChanged();
}


void CurlyBracketFrame::sethorizontalSegmentsLength(double value)
{
    if (_setLength(_horizontalSegmentsLength, value))
        Q_EMIT horizontalSegmentsLengthChanged();
}


bool CurlyBracketFrame::contains(const QPointF& point) const
{
    if (!clip() && !useAdvancedContains())
        return QQuickItem::contains(point);
    // The tips stick out of the item's rectangle.
    const double t = _tipLength;
    const double x = point.x();
    const double y = point.y();
    // The box uses the wanted _tipLength, which is never smaller than the radius drawn, so this
    // quick test cannot cut off a tip. An empty path contains nothing.
    if ((x < -t) || (x > width() + t) || (y < -t) || (y > height() + t) || _shapePath.isEmpty())
        return false;
    return _shapePath.contains(point);
}


QPointF CurlyBracketFrame::_tipArcPoint(const Tips& tips, const QPointF& center, double startAngle, int k) const
{
    // Angles fall as k grows, which is counter-clockwise on screen. With 4 segments, a start of pi
    // and k = 4 the angle is pi/2, so the point lies straight below the centre.
    const double angle = startAngle - k * (M_PI / (2.0 * tips.segments));
    return center + tips.radius * QPointF(std::cos(angle), std::sin(angle));
}


void CurlyBracketFrame::_appendTipArc(const Tips& tips, QList<QPointF>& bracket, const QPointF& center,
                                      double startAngle, int last)
{
    // Point 0 is skipped because the outline already stands there. With last equal to the segment
    // count the arc reaches its end; one less leaves the end out.
    for (int k = 1; k <= last; ++k)
        s_curlyBracketAppendToBoth(_contour, bracket, _tipArcPoint(tips, center, startAngle, k));
}


void CurlyBracketFrame::_appendRightTip(const Tips& tips, QList<QPointF>& right, int last)
{
    const double x = width();
    const double r = tips.radius;
    const double s = tips.pointY;
    // Both arcs are centred outside the side, so they curve inwards and meet in a point. For a
    // width of 100, radius 5 and point at 20 they run from (100, 15) to (105, 20) and back to
    // (100, 25); the stub reaches x = 106.
    _appendTipArc(tips, right, QPointF(x + r, tips.up), M_PI, last);
    // The stub: the bracket runs one unit past the tip's point and back.
    right << QPointF(x + r + 1.0, s) << QPointF(x + r, s);
    // QPainterPath counts degrees counter-clockwise. The sweep is positive here and negative at
    // the item's corners, since a tip curves the other way.
    _shapePath.arcTo(QRectF(x, tips.up - r, 2.0 * r, 2.0 * r), 180.0, 90.0);
    _appendTipArc(tips, right, QPointF(x + r, tips.down), 1.5 * M_PI, last);
    _shapePath.arcTo(QRectF(x, s, 2.0 * r, 2.0 * r), 90.0, 90.0);
}


void CurlyBracketFrame::_appendLeftTip(const Tips& tips, QList<QPointF>& left, int last)
{
    const double r = tips.radius;
    const double s = tips.pointY;
    // Taken from bottom to top because the outline comes up the left side: the lower arc leads
    // from (0, down) to the point at (-r, s).
    _appendTipArc(tips, left, QPointF(-r, tips.down), 0.0, last);
    left << QPointF(-r - 1.0, s) << QPointF(-r, s);
    _shapePath.arcTo(QRectF(-2.0 * r, s, 2.0 * r, 2.0 * r), 0.0, 90.0);
    _appendTipArc(tips, left, QPointF(-r, tips.up), 0.5 * M_PI, last);
    _shapePath.arcTo(QRectF(-2.0 * r, tips.up - r, 2.0 * r, 2.0 * r), 270.0, 90.0);
}


void CurlyBracketFrame::_computeVertices()
{
    // Everything is emptied before the early return below, so an item that shrinks to nothing
    // keeps no geometry of its former size.
    _contour.clear();
    _fillAntialiasingVertices.clear();
    _borderVertices.clear();
    _borderAntialiasingVertices.clear();
    _fuzzyVertices.clear();
    _roundedOutline = RoundedOutline();
    _shapePath = QPainterPath();

    const double w = width();
    const double h = height();
    _fillCenter = QPointF(w / 2.0, h / 2.0);
    const bool nonEmpty = !FrameGeometry::isZero(w) && !FrameGeometry::isZero(h);

    const ZqBorder* border = _existingBorder();
    double borderWidth = 0.0;
    if (border != nullptr)
        borderWidth = std::max(std::min(border->width(), std::min(w / 2.0, h / 2.0)), 0.0);
    const bool hasBorder = nonEmpty && (borderWidth != 0.0);

    if (!nonEmpty && !(_fuzzyRadius > 0.0))
        return;

    const ZqGraphicsHelpers::CornerRadii safe = FrameGeometry::safeCornerRadii(*this);
    const double tl = safe.topLeft;
    const double tr = safe.topRight;
    const double br = safe.bottomRight;
    const double bl = safe.bottomLeft;

    Tips tips;
    // A tip takes its radius above and below its point, hence half the straight part. At height 16
    // with corner radii of 4 that part is 8, so a tipLength of 5 gives radius 4, with the point at
    // 8, up at 4 and down at 12.
    tips.radius = std::min(_tipLength, std::min(h - tr - br, h - tl - bl) / 2.0);
    // Kept clear of the corner arcs; the upper bound wins when the two cross.
    tips.pointY = std::min(std::max(_tipOffset, tips.radius + std::max(tl, tr)), h - std::max(br, bl) - tips.radius);
    tips.up = tips.pointY - tips.radius;
    tips.down = tips.pointY + tips.radius;
    tips.on = !FrameGeometry::isZero(tips.radius);
    // Level with the tips, straight lines from this centre reach the tips' arcs without leaving
    // the shape. The arcs run flat into the point, so from any other height the line to the point
    // would cross outside.
    if (tips.on)
        _fillCenter = QPointF(w / 2.0, tips.pointY);
    // The + 1 keeps the count above zero, as _tipArcPoint() divides by it.
    tips.segments = std::max(NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC,
                             qRound(tips.radius * (M_PI / 2.0) / NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1);
    tips.arms = std::min(_horizontalSegmentsLength, w / 2.0);
    tips.armsOn = hasBorder && !FrameGeometry::isZero(tips.arms);

    QList<QPointF> left;
    QList<QPointF> right;
    if (FrameGeometry::isSharp(safe))
        _buildSharpOutline(tips, left, right);
    else
        _buildRoundedOutline(tips, tl, tr, br, bl, left, right);

    if (!_contour.isEmpty()) {
        _fuzzyVertices = FrameGeometry::fuzzyContourVertices(_contour, _fuzzyRadius, w, h);
        // Drawn only with antialiasing, but computed in any case.
        _fillAntialiasingVertices =
            ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(_contour, ANTIALIASING_RADIUS, true);
    }

    if (hasBorder) {
        for (const QList<QPointF>* bracket : {&left, &right}) {
            const QList<QPointF> stroke = ZqTriangulationHelpers::computeVerticesForPolyline(
                *bracket, borderWidth, Qt::FlatCap, QSGGeometry::DrawTriangles);
            _borderVertices += ZqTriangulationHelpers::convertVerticesListToVerticesPairList(stroke);
        }
    }
}


void CurlyBracketFrame::_buildSharpOutline(const Tips& tips, QList<QPointF>& left, QList<QPointF>& right)
{
    const double w = width();
    const double h = height();
    const double u = tips.up;
    const double d = tips.down;
    const double arm = tips.armsOn ? tips.arms : 1.0;
    const int m = tips.segments;

    right << QPointF(w - arm, 0.0);
    _shapePath.moveTo(0.0, 0.0);
    _contour << QPointF(0.0, 0.0);
    _shapePath.lineTo(w, 0.0);
    s_curlyBracketAppendToBoth(_contour, right, QPointF(w, 0.0));
    // Skipped when the side's first piece has no length, as with tips at the default offset 0,
    // where the corner just added is also the tip's start.
    if (s_curlyBracketDiffers(u, 0.0)) {
        _shapePath.lineTo(w, u);
        s_curlyBracketAppendToBoth(_contour, right, QPointF(w, u));
    }
    // Here the tips' arcs leave out their last points (the tip's point, the side).
    if (tips.on)
        _appendRightTip(tips, right, m - 1);
    // A tip that ends on the item's corner keeps that corner in the outline.
    if (s_curlyBracketDiffers(d, h) || tips.on) {
        _shapePath.lineTo(w, h);
        s_curlyBracketAppendToBoth(_contour, right, QPointF(w, h));
    }
    right << QPointF(w - arm, h);

    _shapePath.lineTo(0.0, h);
    _contour << QPointF(0.0, h);
    left << QPointF(arm, h) << QPointF(0.0, h);
    if (s_curlyBracketDiffers(d, h)) {
        _shapePath.lineTo(0.0, d);
        s_curlyBracketAppendToBoth(_contour, left, QPointF(0.0, d));
    }
    if (tips.on)
        _appendLeftTip(tips, left, m - 1);
    // Without tips and with offset 0, up and down are both 0 and the left side has just ended at
    // the origin; a second copy of that point is avoided.
    if (s_curlyBracketDiffers(u, 0.0) || tips.on) {
        _shapePath.lineTo(0.0, 0.0);
        s_curlyBracketAppendToBoth(_contour, left, QPointF(0.0, 0.0));
    }
    left << QPointF(arm, 0.0);
    _shapePath.closeSubpath();
}


void CurlyBracketFrame::_buildRoundedOutline(const Tips& tips, double tl, double tr, double br, double bl,
                                             QList<QPointF>& left, QList<QPointF>& right)
{
    const double w = width();
    const double h = height();
    const double u = tips.up;
    const double d = tips.down;
    const int m = tips.segments;
    const double topStraight = w - tl - tr;
    const double bottomStraight = w - bl - br;
    // An arm may take half the straight top but is at least 1. With width 100, both radii 10 and a
    // wanted length of 60, arms is 50 and topArm 40, so the two arms meet at x = 50.
    const double topArm = std::max(1.0, std::min(tips.arms, topStraight / 2.0));
    const double bottomArm = std::max(1.0, std::min(tips.arms, bottomStraight / 2.0));

    _shapePath.moveTo(tl, 0.0);
    _contour << QPointF(tl, 0.0);
    if (!FrameGeometry::isZero(topStraight)) {
        _shapePath.lineTo(w - tr, 0.0);
        _contour << QPointF(w - tr, 0.0);
        right << QPointF(w - tr - topArm, 0.0);
    }
    right << QPointF(w - tr, 0.0);

    if (!FrameGeometry::isZero(tr)) {
        s_curlyBracketAppendCornerPoints(_contour, right, _quarterArcPoints(QPointF(w - tr, tr), tr, 1.5 * M_PI));
        s_curlyBracketAppendToBoth(_contour, right, QPointF(w, tr));
        _shapePath.arcTo(QRectF(w - 2.0 * tr, 0.0, 2.0 * tr, 2.0 * tr), 90.0, -90.0);
    }

    if (!FrameGeometry::isZero(h - tr - br)) {
        if (tips.on) {
            // No line when the tip begins where the corner arc ended. The extra isZero() is needed
            // because the fuzzy comparison tells even 1e-17 from 0.
            if (s_curlyBracketDiffers(u, tr) && !FrameGeometry::isZero(u)) {
                _shapePath.lineTo(w, u);
                s_curlyBracketAppendToBoth(_contour, right, QPointF(w, u));
            }
            // Full arcs, unlike in the sharp outline: their last point is the side at down, so
            // nothing is missing when the tip ends right at the corner arc.
            _appendRightTip(tips, right, m);
            if (s_curlyBracketDiffers(d, h - br)) {
                _shapePath.lineTo(w, h - br);
                s_curlyBracketAppendToBoth(_contour, right, QPointF(w, h - br));
            }
        } else {
            _shapePath.lineTo(w, h - br);
            s_curlyBracketAppendToBoth(_contour, right, QPointF(w, h - br));
        }
    }

    if (FrameGeometry::isZero(br)) {
        right << QPointF(w, h);
    } else {
        s_curlyBracketAppendCornerPoints(_contour, right, _quarterArcPoints(QPointF(w - br, h - br), br, 0.0));
        s_curlyBracketAppendToBoth(_contour, right, QPointF(w - br, h));
        _shapePath.arcTo(QRectF(w - 2.0 * br, h - 2.0 * br, 2.0 * br, 2.0 * br), 0.0, -90.0);
    }

    if (FrameGeometry::isZero(bottomStraight)) {
        left << QPointF(bl, h);
    } else {
        _shapePath.lineTo(bl, h);
        _contour << QPointF(bl, h);
        right << QPointF(w - br - bottomArm, h);
        left << QPointF(bl + bottomArm, h) << QPointF(bl, h);
    }

    if (!FrameGeometry::isZero(bl)) {
        s_curlyBracketAppendCornerPoints(_contour, left, _quarterArcPoints(QPointF(bl, h - bl), bl, 0.5 * M_PI));
        s_curlyBracketAppendToBoth(_contour, left, QPointF(0.0, h - bl));
        _shapePath.arcTo(QRectF(0.0, h - 2.0 * bl, 2.0 * bl, 2.0 * bl), -90.0, -90.0);
    }

    if (!FrameGeometry::isZero(h - tl - bl)) {
        if (tips.on) {
            if (s_curlyBracketDiffers(d, h - bl)) {
                _shapePath.lineTo(0.0, d);
                s_curlyBracketAppendToBoth(_contour, left, QPointF(0.0, d));
            }
            _appendLeftTip(tips, left, m);
            if (s_curlyBracketDiffers(u, tl)) {
                _shapePath.lineTo(0.0, tl);
                s_curlyBracketAppendToBoth(_contour, left, QPointF(0.0, tl));
            }
        } else {
            _shapePath.lineTo(0.0, tl);
            s_curlyBracketAppendToBoth(_contour, left, QPointF(0.0, tl));
        }
    }

    if (FrameGeometry::isZero(tl)) {
        left << QPointF(0.0, 0.0);
    } else {
        s_curlyBracketAppendCornerPoints(_contour, left, _quarterArcPoints(QPointF(tl, tl), tl, M_PI));
        s_curlyBracketAppendToBoth(_contour, left, QPointF(tl, 0.0));
        _shapePath.arcTo(QRectF(0.0, 0.0, 2.0 * tl, 2.0 * tl), 180.0, -90.0);
    }
    if (!FrameGeometry::isZero(topStraight))
        left << QPointF(tl + topArm, 0.0);

    // Closes the contour unless it ends on its first point already; QPointF compares fuzzily, so a
    // rounding difference adds no duplicate.
    if (!(_contour.last() == _contour.first()))
        _contour << _contour.first();
    _shapePath.closeSubpath();
}
