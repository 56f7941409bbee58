#include "bracketframe.h"

#include <algorithm>
#include <cmath>

#include <QtCore/qmath.h>

#include <TarnelFramework/ui/shapes/framegeometry.h>

namespace {

// The bar of width @p width along the side @p start -> @p end, inside the outline whose
// outward normal there is @p normal.
void s_bracketFrameAppendBar(QList<QPointF>& triangles, const QPointF& start, const QPointF& end,
                             const QPointF& normal, double width)
{
    const QPointF movedStart = start - width * normal;
    const QPointF movedEnd = end - width * normal;
    triangles << start << end << movedEnd;
    triangles << movedEnd << start << movedStart;
}

// The two arms of a horizontal side from @p left to @p right (the side's corner radii) on
// the rows [y1, y2]; a sharp end moves its arm @p width away from the corner.
void s_bracketFrameAppendArms(QList<QPointF>& triangles, double w, double left, double right, double y1, double y2,
                              double width, double wantedLength)
{
    const double straight = w - left - right;
    if (FrameGeometry::isZero(straight))
        return;
    double room = straight / 2.0;
    if (FrameGeometry::isZero(left))
        room -= width;
    if (FrameGeometry::isZero(right))
        room -= width;
    const double length = std::max(0.0, std::min(room, wantedLength));
    if (FrameGeometry::isZero(length))
        return;
    const double x0 = FrameGeometry::isZero(left) ? width : left;
    const double x1 = FrameGeometry::isZero(right) ? w - width : w - right;
    FrameGeometry::appendBand(triangles, x0, x0 + length, y1, y2);
    FrameGeometry::appendBand(triangles, x1 - length, x1, y1, y2);
}

} // namespace


BracketFrame::BracketFrame(QQuickItem* parent)
    : ZqRectangle(parent)
{
}


BracketFrame::~BracketFrame() = default;


void BracketFrame::sethorizontalSegmentsLength(double value)
{
    if (!FrameGeometry::storeLength(_horizontalSegmentsLength, value))
        return;
    needToComputeVertices();
    Q_EMIT horizontalSegmentsLengthChanged();
}


void BracketFrame::_computeBorderVertices(double borderWidth)
{
    const double w = width();
    const double h = height();
    const double b = borderWidth;
    const double armLimit = std::min(_horizontalSegmentsLength, w / 2.0);
    const bool armsOn = !FrameGeometry::isZero(armLimit);
    const ZqGraphicsHelpers::CornerRadii safe = FrameGeometry::safeCornerRadii(*this);
    const double tl = safe.topLeft;
    const double tr = safe.topRight;
    const double br = safe.bottomRight;
    const double bl = safe.bottomLeft;

    QList<QPointF> triangles;
    if (FrameGeometry::isSharp(safe)) {
        FrameGeometry::appendBand(triangles, 0.0, b, 0.0, h);
        FrameGeometry::appendBand(triangles, w - b, w, 0.0, h);
        if (armsOn) {
            const double length = std::max(0.0, std::min(armLimit, w / 2.0 - b));
            if (!FrameGeometry::isZero(length)) {
                FrameGeometry::appendBand(triangles, b, b + length, 0.0, b);
                FrameGeometry::appendBand(triangles, w - b - length, w - b, 0.0, b);
                FrameGeometry::appendBand(triangles, b, b + length, h - b, h);
                FrameGeometry::appendBand(triangles, w - b - length, w - b, h - b, h);
            }
        }
    } else {
        // A sharp corner gets no ring: its bar starts at the corner point and its arm
        // one border width away from it.
        if (armsOn)
            s_bracketFrameAppendArms(triangles, w, tl, tr, 0.0, b, b, armLimit);
        if (!FrameGeometry::isZero(tr))
            FrameGeometry::appendCornerRing(triangles, QPointF(w - tr, tr), 1.5 * M_PI, tr, b);
        if (!FrameGeometry::isZero(h - tr - br))
            s_bracketFrameAppendBar(triangles, QPointF(w, tr), QPointF(w, h - br), QPointF(1.0, 0.0), b);
        if (!FrameGeometry::isZero(br))
            FrameGeometry::appendCornerRing(triangles, QPointF(w - br, h - br), 0.0, br, b);
        if (armsOn)
            s_bracketFrameAppendArms(triangles, w, bl, br, h - b, h, b, armLimit);
        if (!FrameGeometry::isZero(bl))
            FrameGeometry::appendCornerRing(triangles, QPointF(bl, h - bl), 0.5 * M_PI, bl, b);
        if (!FrameGeometry::isZero(h - tl - bl))
            s_bracketFrameAppendBar(triangles, QPointF(0.0, h - bl), QPointF(0.0, tl), QPointF(-1.0, 0.0), b);
        if (!FrameGeometry::isZero(tl))
            FrameGeometry::appendCornerRing(triangles, QPointF(tl, tl), M_PI, tl, b);
    }
    // Solid throughout: the brackets have no antialiasing band.
    _borderVertices = ZqTriangulationHelpers::convertVerticesListToVerticesPairList(triangles);
    _borderAntialiasingVertices.clear();
}
