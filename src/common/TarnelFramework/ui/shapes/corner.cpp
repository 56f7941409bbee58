/*
 * Supplies an L-shaped band, one arm along each side meeting at the chosen corner, to the base
 * class, which picks the sharp or rounded builder and passes measures already clamped. Both
 * builders append to _vertices and follow the outline clockwise, so the first arm leads into the
 * corner and the second leaves it.
 */
#include "corner.h"

#include <QtCore/qmath.h>

#include <TarnelFramework/ui/shapes/framegeometry.h>

Corner::Corner(QQuickItem* parent)
    : AbstractRoundedCorner(parent)
{
}


Corner::~Corner() = default;


void Corner::setcorner(Qt::Corner corner)
{
    if (_corner == corner)
        return;
    _corner = corner;
    needToComputeVertices();
    Q_EMIT cornerChanged();
}


void Corner::_appendSharpBands(double w, double h, double t)
{
    // Two quads meeting along the diagonal of the inner corner.
    QList<QPointF>& v = _vertices;
    switch (_corner) {
    case Qt::TopLeftCorner:
        // With w = 10, h = 8 and t = 2, the left arm is (0,8), (0,0), (2,2), (2,8). The top arm
        // shares its slanted side (0,0)-(2,2), so the two meet without overlapping.
        FrameGeometry::appendQuad(v, {0, h}, {0, 0}, {t, t}, {t, h});
        FrameGeometry::appendQuad(v, {0, 0}, {w, 0}, {w, t}, {t, t});
        break;
    case Qt::TopRightCorner:
        FrameGeometry::appendQuad(v, {0, 0}, {w, 0}, {w - t, t}, {0, t});
        FrameGeometry::appendQuad(v, {w, 0}, {w, h}, {w - t, h}, {w - t, t});
        break;
    case Qt::BottomRightCorner:
        FrameGeometry::appendQuad(v, {w, 0}, {w, h}, {w - t, h - t}, {w - t, 0});
        FrameGeometry::appendQuad(v, {w, h}, {0, h}, {0, h - t}, {w - t, h - t});
        break;
    // Takes the bottom left corner and also any value outside the enumeration, so some band is
    // always appended.
    default:
        FrameGeometry::appendQuad(v, {w, h}, {0, h}, {t, h - t}, {w, h - t});
        FrameGeometry::appendQuad(v, {0, h}, {0, 0}, {t, 0}, {t, h - t});
        break;
    }
}


void Corner::_appendRoundedPieces(double w, double h, double t, double r)
{
    QList<QPointF>& v = _vertices;
    switch (_corner) {
    case Qt::TopLeftCorner:
        // An arm is skipped when the ring uses up its whole side: a 10 x 6 item with radius 8 gets
        // r = 6, hence no vertical arm and a top arm from 6 to 10.
        if (!FrameGeometry::isZero(h - r))
            FrameGeometry::appendBand(v, 0.0, t, r, h);
        FrameGeometry::appendCornerRing(v, QPointF(r, r), M_PI, r, t);
        if (!FrameGeometry::isZero(w - r))
            FrameGeometry::appendBand(v, r, w, 0.0, t);
        break;
    case Qt::TopRightCorner:
        if (!FrameGeometry::isZero(w - r))
            FrameGeometry::appendBand(v, 0.0, w - r, 0.0, t);
        // The start angle must match the corner at which the centre is placed; changing only one
        // of them would turn the ring away from its arms.
        FrameGeometry::appendCornerRing(v, QPointF(w - r, r), 1.5 * M_PI, r, t);
        if (!FrameGeometry::isZero(h - r))
            FrameGeometry::appendBand(v, w - t, w, r, h);
        break;
    case Qt::BottomRightCorner:
        if (!FrameGeometry::isZero(h - r))
            FrameGeometry::appendBand(v, w - t, w, 0.0, h - r);
        FrameGeometry::appendCornerRing(v, QPointF(w - r, h - r), 0.0, r, t);
        if (!FrameGeometry::isZero(w - r))
            FrameGeometry::appendBand(v, 0.0, w - r, h - t, h);
        break;
    default:
        if (!FrameGeometry::isZero(w - r))
            FrameGeometry::appendBand(v, r, w, h - t, h);
        // The centre is r from the left and bottom sides, so the ring joins the bottom arm at x =
        // r and the left arm at y = h - r.
        FrameGeometry::appendCornerRing(v, QPointF(r, h - r), 0.5 * M_PI, r, t);
        if (!FrameGeometry::isZero(h - r))
            FrameGeometry::appendBand(v, 0.0, t, 0.0, h - r);
        break;
    }
}
