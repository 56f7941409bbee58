/*
 * Supplies the three corners of a right triangle that fills the item and recomputes the outline
 * when the right angle moves to another corner of the item.
 */
#include "zqabstractrighttriangle.h"


ZqAbstractRightTriangle::ZqAbstractRightTriangle(QQuickItem* parent)
    : ZqAbstractTriangle(parent)
{
}


ZqAbstractRightTriangle::~ZqAbstractRightTriangle() = default;


void ZqAbstractRightTriangle::setrightAnglePosition(ZqCornerPosition::Value value)
{
    if (value == _rightAnglePosition)
        return;
    _rightAnglePosition = value;
    needToComputeVertices();
    Q_EMIT rightAnglePositionChanged();
}


QList<QPointF> ZqAbstractRightTriangle::_corners(double w, double h) const
{
    switch (_rightAnglePosition) {
    case ZqCornerPosition::TopLeftCorner:
        return {QPointF(0.0, 0.0), QPointF(w, 0.0), QPointF(0.0, h)};
    case ZqCornerPosition::TopRightCorner:
        return {QPointF(0.0, 0.0), QPointF(w, 0.0), QPointF(w, h)};
    case ZqCornerPosition::BottomRightCorner:
        return {QPointF(w, 0.0), QPointF(w, h), QPointF(0.0, h)};
    // Takes BottomLeftCorner and every other value, with the right angle at (0, h). Like the cases
    // above, it lists the corners clockwise on screen.
    default:
        return {QPointF(0.0, 0.0), QPointF(w, h), QPointF(0.0, h)};
    }
}
