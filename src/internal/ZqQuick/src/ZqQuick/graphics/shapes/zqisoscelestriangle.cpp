/*
 * Paints a triangle in one flat colour. _setColor() decides whether a write changed anything, and
 * only then does the setter emit colorChanged().
 */
#include "zqisoscelestriangle.h"


ZqIsoscelesTriangle::ZqIsoscelesTriangle(QQuickItem* parent)
    : ZqAbstractIsoscelesTriangle(parent)
{
}


ZqIsoscelesTriangle::~ZqIsoscelesTriangle() = default;


void ZqIsoscelesTriangle::setcolor(const QColor& color)
{
    if (_setColor(_color, color))
        Q_EMIT colorChanged();
}


QSGNode* ZqIsoscelesTriangle::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    return _updateFlatFuzzyNode(node, _color);
}
