/*
 * Turns size, radius and border width into a triangle list and uploads it as one flat-coloured
 * geometry node. The length setters request new vertices, _computeVertices() clamps the measures
 * and lets the subclass fill _vertices, and updatePaintNode() copies that list into the node. The
 * geometry and material dirty flags decide which half of the node is rewritten.
 */
#include "abstractroundedcorner.h"

#include <algorithm>

#include <QQmlInfo>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>

#include <TarnelFramework/ui/shapes/framegeometry.h>

AbstractRoundedCorner::AbstractRoundedCorner(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


AbstractRoundedCorner::~AbstractRoundedCorner() = default;


void AbstractRoundedCorner::setradius(double value)
{
    if (!FrameGeometry::storeLength(_radius, value))
        return;
    needToComputeVertices();
    Q_EMIT radiusChanged();
}


void AbstractRoundedCorner::setborderColor(const QColor& color)
{
    // No vertices are requested here: the colour lives in the node's material, not in the
    // triangles.
    if (_setColor(_borderColor, color))
        Q_EMIT borderColorChanged();
}


void AbstractRoundedCorner::setborderWidth(double value)
{
    if (!FrameGeometry::storeLength(_borderWidth, value))
        return;
    needToComputeVertices();
    Q_EMIT borderWidthChanged();
}


bool AbstractRoundedCorner::contains(const QPointF& point) const
{
    if (useAdvancedContains())
        qmlWarning(this) << "RoundedCorner: advancedContains is not implemented";
    return QQuickItem::contains(point);
}


void AbstractRoundedCorner::_computeVertices()
{
    // Emptied before the early return below, so an item that shrinks to nothing keeps no old
    // triangles.
    _vertices.clear();
    const double w = width();
    const double h = height();
    // Half the shorter side is the limit at which opposite bands meet: a 10 x 4 item with a border
    // width of 3 gets t = 2. A negative size ends up as t = 0 and draws nothing.
    const double t = std::max(std::min(_borderWidth, std::min(w / 2.0, h / 2.0)), 0.0);
    if (FrameGeometry::isZero(w) || FrameGeometry::isZero(h) || FrameGeometry::isZero(t))
        return;
    // Not limited to half the shorter side: larger radii make the rings overlap.
    const double r = std::min(_radius, std::min(w, h));
    if (FrameGeometry::isZero(r))
        _appendSharpBands(w, h, t);
    else
        _appendRoundedPieces(w, h, t, r);
}


QSGNode* AbstractRoundedCorner::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (node == nullptr) {
        node = FrameGeometry::createFlatTrianglesNode();
        // A new node has neither this item's colour nor its triangles, so both parts below must
        // run.
        _geometryNodesDirty = true;
        _materialsDirty = true;
    } else if (!_geometryNodesDirty && !_materialsDirty) {
        return node;
    }

    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(node->material())->setColor(_borderColor);
        node->markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
    }
    if (!_geometryNodesDirty)
        return node;
    const bool wasEmpty = (node->geometry()->vertexCount() == 0);
    _setFlatGeometry(*node, _vertices);
    if (wasEmpty && !_vertices.isEmpty())
        node->markDirty(QSGNode::DirtyMaterial);
    _geometryNodesDirty = false;
    return node;
}
