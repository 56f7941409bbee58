/*
 * Copies the slice's fill, fringe and fuzzy contour vertices into one ZqQSGFuzzyNode. setcolor()
 * marks the material only, and updatePaintNode() returns early unless a dirty flag is set or there
 * is no node yet.
 */
#include "zqpieslice.h"

#include <QSGFlatColorMaterial>

#include <ZqQuick/graphics/shapes/zqqsgfuzzynode.h>


ZqPieSlice::ZqPieSlice(QQuickItem* parent)
    : ZqAbstractPieSlice(parent)
{
}


ZqPieSlice::~ZqPieSlice() = default;


void ZqPieSlice::setcolor(const QColor& color)
{
    // The geometry stays in place whatever the alpha.
    if (color == _color)
        return;
    _color = color;
    updateMaterials();
    Q_EMIT colorChanged();
}


QSGNode* ZqPieSlice::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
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
    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->setColor(_color);
        node->fillNode().markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
        // The fringe stores the colour in its vertices, so a new colour means rewriting geometry
        // as well as the material.
        _geometryNodesDirty = true;
    }

    const bool aa = antialiasing();
    // Must be read before _setFlatGeometry() refills the node, or the step from empty to filled
    // would go unnoticed below.
    const bool fillWasEmpty = (node->fillNode().geometry()->vertexCount() == 0);
    _setFlatGeometry(node->fillNode(), _fillVertices);
    if (fillWasEmpty && !_fillVertices.isEmpty())
        node->fillNode().markDirty(QSGNode::DirtyMaterial);
    static const QList<ZqVertexPair> s_noVertices;
    // Without antialiasing an empty list is passed, so a fringe from an earlier paint does not
    // remain.
    _setColoredGeometry(node->fillAntialiasingNode(), aa ? _antialiasingVertices : s_noVertices, _color);

    // A radius of zero counts as below. Only a negative radius puts the contour above the fill,
    // and the fringe vertices are then passed along with it.
    node->setFuzzyContourIsBelowFill(_fuzzyRadius >= 0.0);
    const bool shadowOverFringe = aa && (_fuzzyRadius < 0.0) && !_fuzzyVertices.isEmpty();
    _setColoredGeometry(node->fuzzyContourNode(), _fuzzyVertices, _fuzzyColor,
                        shadowOverFringe ? &_antialiasingVertices : nullptr);

    _geometryNodesDirty = false;
    return node;
}
