#include "zqrectangle.h"



ZqRectangle::ZqRectangle(QQuickItem* parent)
    : ZqAbstractRectangle(parent)
{
}


ZqRectangle::~ZqRectangle() = default;


void ZqRectangle::setcolor(const QColor& color)
{
    if (color == _color)
        return;
    const bool wasTransparent = (_color.alpha() == 0);
    _color = color;
    // A fill that starts or stops being drawn changes the geometries too.
    if (wasTransparent == (color.alpha() == 0))
        updateMaterials();
    else
        updateMaterialsAndGeometryNodes();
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
