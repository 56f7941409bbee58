/*
 * Holds the triangle's flat colour, signals it when _setColor() returns true, and paints by
 * passing it to _updateFlatFuzzyNode().
 */
#include "zqrighttriangle.h"


ZqRightTriangle::ZqRightTriangle(QQuickItem* parent)
    : ZqAbstractRightTriangle(parent)
{
}


ZqRightTriangle::~ZqRightTriangle() = default;


void ZqRightTriangle::setcolor(const QColor& color)
{
    if (_setColor(_color, color))
        Q_EMIT colorChanged();
}


QSGNode* ZqRightTriangle::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    return _updateFlatFuzzyNode(node, _color);
}
