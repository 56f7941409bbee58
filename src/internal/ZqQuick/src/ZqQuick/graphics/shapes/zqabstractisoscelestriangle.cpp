/*
 * Places the three corners of an isosceles triangle from the item's size and the chosen tip edge;
 * a new edge asks for the vertices again before the change is signalled.
 */
#include "zqabstractisoscelestriangle.h"


ZqAbstractIsoscelesTriangle::ZqAbstractIsoscelesTriangle(QQuickItem* parent)
    : ZqAbstractTriangle(parent)
{
}


ZqAbstractIsoscelesTriangle::~ZqAbstractIsoscelesTriangle() = default;


void ZqAbstractIsoscelesTriangle::settipPosition(Qt::Edge value)
{
    if (value == _tipPosition)
        return;
    _tipPosition = value;
    needToComputeVertices();
    Q_EMIT tipPositionChanged();
}


QList<QPointF> ZqAbstractIsoscelesTriangle::_corners(double w, double h) const
{
    switch (_tipPosition) {
    case Qt::TopEdge:
        return {QPointF(0.0, h), QPointF(w, h), QPointF(w / 2.0, 0.0)};
    case Qt::BottomEdge:
        return {QPointF(0.0, 0.0), QPointF(w, 0.0), QPointF(w / 2.0, h)};
    case Qt::LeftEdge:
        return {QPointF(w, 0.0), QPointF(w, h), QPointF(0.0, h / 2.0)};
    // Qt::RightEdge is handled here: the base runs down x = 0 and the tip is at (w, h / 2).
    default:
        return {QPointF(0.0, 0.0), QPointF(0.0, h), QPointF(w, h / 2.0)};
    }
}
