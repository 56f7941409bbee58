/*
 * Supplies the triangles of a three-sided band to the base class, which calls one of the two
 * builders after clamping thickness and radius. Both switch on the side forming the back and
 * append to _vertices, in item coordinates with y growing downwards. The sharp builder joins its
 * quads along mitred corners; the rounded one combines two arms, a back and two corner rings.
 */
#include "bracket.h"

#include <QtCore/qmath.h>

#include <TarnelFramework/ui/shapes/framegeometry.h>

Bracket::Bracket(QQuickItem* parent)
    : AbstractRoundedCorner(parent)
{
}


Bracket::~Bracket() = default;


void Bracket::setedge(Qt::Edge edge)
{
    if (_edge == edge)
        return;
    _edge = edge;
    // The edge changes only the shape, so new vertices are enough and the material stays as it is.
    needToComputeVertices();
    Q_EMIT edgeChanged();
}


void Bracket::_appendSharpBands(double w, double h, double t)
{
    // Three quads meeting along the diagonals from the item's corners to the inner ones.
    QList<QPointF>& v = _vertices;
    switch (_edge) {
    case Qt::LeftEdge:
        // With w = 20, h = 10 and t = 2, this arm ends in the slanted side (0,0)-(2,2), which the
        // back quad shares. The corner is thus covered once, and a translucent colour is not
        // doubled there.
        FrameGeometry::appendQuad(v, {0, 0}, {w, 0}, {w, t}, {t, t});
        FrameGeometry::appendQuad(v, {0, 0}, {t, t}, {t, h - t}, {0, h});
        FrameGeometry::appendQuad(v, {0, h}, {t, h - t}, {w, h - t}, {w, h});
        break;
    case Qt::RightEdge:
        FrameGeometry::appendQuad(v, {0, 0}, {w, 0}, {w - t, t}, {0, t});
        FrameGeometry::appendQuad(v, {w, 0}, {w, h}, {w - t, h - t}, {w - t, t});
        FrameGeometry::appendQuad(v, {0, h}, {w, h}, {w - t, h - t}, {0, h - t});
        break;
    case Qt::TopEdge:
        FrameGeometry::appendQuad(v, {0, 0}, {t, t}, {t, h}, {0, h});
        FrameGeometry::appendQuad(v, {0, 0}, {w, 0}, {w - t, t}, {t, t});
        FrameGeometry::appendQuad(v, {w, 0}, {w, h}, {w - t, h}, {w - t, t});
        break;
    default:
        // The arm is cut square at the open top and mitred only at the bottom, where it meets the
        // back.
        FrameGeometry::appendQuad(v, {w, 0}, {w, h}, {w - t, h - t}, {w - t, 0});
        FrameGeometry::appendQuad(v, {w, h}, {0, h}, {t, h - t}, {w - t, h - t});
        FrameGeometry::appendQuad(v, {0, h}, {0, 0}, {t, 0}, {t, h - t});
        break;
    }
}


void Bracket::_appendRoundedPieces(double w, double h, double t, double r)
{
    // A radius beyond half a side leaves a back of negative length: it is still drawn and
    // the rings overlap.
    QList<QPointF>& v = _vertices;
    switch (_edge) {
    case Qt::LeftEdge:
        // The arms start at x = r, where the rings end. The base class limits r to the shorter
        // side, so w - r cannot be negative; at r = w no straight arm remains.
        if (!FrameGeometry::isZero(w - r)) {
            FrameGeometry::appendBand(v, r, w, 0.0, t);
            FrameGeometry::appendBand(v, r, w, h - t, h);
        }
        // For h = 10, r = 3 gives a back from 3 to 7, r = 5 gives none, and r = 8 gives one
        // running from 8 to 2.
        if (!FrameGeometry::isZero(h - 2.0 * r))
            FrameGeometry::appendBand(v, 0.0, t, r, h - r);
        // Each centre lies r away from both sides of its corner. The angle goes with the corner: 0
        // at bottom right, then a quarter turn more for bottom left, top left and top right.
        FrameGeometry::appendCornerRing(v, QPointF(r, h - r), 0.5 * M_PI, r, t);
        FrameGeometry::appendCornerRing(v, QPointF(r, r), M_PI, r, t);
        break;
    case Qt::RightEdge:
        if (!FrameGeometry::isZero(w - r)) {
            FrameGeometry::appendBand(v, 0.0, w - r, 0.0, t);
            FrameGeometry::appendBand(v, 0.0, w - r, h - t, h);
        }
        if (!FrameGeometry::isZero(h - 2.0 * r))
            FrameGeometry::appendBand(v, w - t, w, r, h - r);
        FrameGeometry::appendCornerRing(v, QPointF(w - r, r), 1.5 * M_PI, r, t);
        FrameGeometry::appendCornerRing(v, QPointF(w - r, h - r), 0.0, r, t);
        break;
    case Qt::TopEdge:
        // Width and height swap roles here: the arms run down from y = r, and the back spans r to
        // w - r.
        if (!FrameGeometry::isZero(h - r)) {
            FrameGeometry::appendBand(v, 0.0, t, r, h);
            FrameGeometry::appendBand(v, w - t, w, r, h);
        }
        if (!FrameGeometry::isZero(w - 2.0 * r))
            FrameGeometry::appendBand(v, r, w - r, 0.0, t);
        FrameGeometry::appendCornerRing(v, QPointF(r, r), M_PI, r, t);
        FrameGeometry::appendCornerRing(v, QPointF(w - r, r), 1.5 * M_PI, r, t);
        break;
    default:
        if (!FrameGeometry::isZero(h - r)) {
            FrameGeometry::appendBand(v, 0.0, t, 0.0, h - r);
            FrameGeometry::appendBand(v, w - t, w, 0.0, h - r);
        }
        if (!FrameGeometry::isZero(w - 2.0 * r))
            FrameGeometry::appendBand(v, r, w - r, h - t, h);
        FrameGeometry::appendCornerRing(v, QPointF(w - r, h - r), 0.0, r, t);
        FrameGeometry::appendCornerRing(v, QPointF(r, h - r), 0.5 * M_PI, r, t);
        break;
    }
}
