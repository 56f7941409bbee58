#include "zqrectangle.h"

#include <QSGFlatColorMaterial>

#include <ZqQuick/graphics/shapes/zqborder.h>
#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>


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
    auto* node = static_cast<ZqQSGFuzzyNode*>(oldNode);
    if ((node != nullptr) && !_geometryNodesDirty && !_materialsDirty)
        return node;
    if (node == nullptr) {
        node = new ZqQSGFuzzyNode;
        _materialsDirty = true;
        _geometryNodesDirty = true;
    }

    const ZqBorder* border = _existingBorder();
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->setColor(_color);
        node->fillNode().markDirty(QSGNode::DirtyMaterial);
        if (border != nullptr) {
            static_cast<QSGFlatColorMaterial*>(node->borderNode().material())->setColor(border->color());
            node->borderNode().markDirty(QSGNode::DirtyMaterial);
        }
        _materialsDirty = false;
        _geometryNodesDirty = true;
    }

    const bool aa = antialiasing();
    const bool fillDrawn = (_color.alpha() != 0);
    const bool borderDrawn = (border != nullptr) && (border->color().alpha() != 0);
    static const QList<ZqVertexPair> s_noVertices;

    // The fill: a fan from the centre over the closed outline.
    QList<QPointF> fill;
    const int n = static_cast<int>(_contour.size());
    if (fillDrawn && (n > 0)) {
        fill.reserve(3 * n);
        for (int i = 1; i <= n; ++i)
            fill << _contour.at(i - 1) << _fillCenter << _contour.at(i % n);
    }
    _setFlatGeometry(node->fillNode(), fill);
    _setColoredGeometry(node->fillAntialiasingNode(), (aa && fillDrawn) ? _fillAntialiasingVertices : s_noVertices,
                        _color);

    QList<QPointF> borderPoints;
    if (borderDrawn) {
        borderPoints.reserve(_borderVertices.size());
        for (const ZqVertexPair& pair : std::as_const(_borderVertices))
            borderPoints << pair.first;
    }
    _setFlatGeometry(node->borderNode(), borderPoints);
    _setColoredGeometry(node->borderAntialiasingNode(),
                        (aa && borderDrawn) ? _borderAntialiasingVertices : s_noVertices,
                        borderDrawn ? border->color() : QColor(Qt::transparent));

    node->setFuzzyContourIsBelowFill(_fuzzyRadius >= 0.0);
    // An inner shadow also covers the fill's fringe.
    const bool shadowOverFringe = aa && (_fuzzyRadius < 0.0) && !_fuzzyVertices.isEmpty();
    if (_fuzzyColor.alpha() != 0)
        _setColoredGeometry(node->fuzzyContourNode(), _fuzzyVertices, _fuzzyColor,
                            shadowOverFringe ? &_fillAntialiasingVertices : nullptr);
    else
        _setColoredGeometry(node->fuzzyContourNode(), s_noVertices, _fuzzyColor);

    _geometryNodesDirty = false;
    return node;
}
