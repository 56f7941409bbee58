/*
 * Stores the flat colour and leaves the drawing to _updateFlatFuzzyNode(). The two update
 * overrides record what is dirty at once, but ask for a repaint only when the component is
 * complete.
 */
#include "zqrectangle.h"



ZqRectangle::ZqRectangle(QQuickItem* parent)
    : ZqAbstractRectangle(parent)
{
}


ZqRectangle::~ZqRectangle() = default;


void ZqRectangle::setcolor(const QColor& color)
{
    if (_setColor(_color, color))
        Q_EMIT colorChanged();
}


void ZqRectangle::updateMaterials()
{
    _materialsDirty = true;
    if (isComponentComplete())
        update();
}


void ZqRectangle::updateMaterialsAndGeometryNodes()
{
    _materialsDirty = true;
    _geometryNodesDirty = true;
    if (isComponentComplete())
        update();
}


QSGNode* ZqRectangle::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    return _updateFlatFuzzyNode(oldNode, _color);
}
