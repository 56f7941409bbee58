/*
 * Draws the enabled sides as solid rectangles, two triangles each, in a single flat-coloured node.
 * The setters store a value, call update() and emit their signal only on a real change;
 * updatePaintNode() then works out the bands directly in the vertex buffer, with no vertex list
 * kept in between. The colour alone has a dirty flag, because it belongs to the material.
 */
#include "border.h"

#include <algorithm>
#include <cmath>

#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>

#include <TarnelFramework/ui/shapes/framegeometry.h>

Border::Border(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Qt Quick calls updatePaintNode() only for items that carry this flag.
    setFlag(QQuickItem::ItemHasContents);
}


Border::~Border() = default;


bool Border::_setEdge(bool& member, bool value)
{
    if (member == value)
        return false;
    member = value;
    update();
    return true;
}


void Border::setleftEdge(bool value)
{
    if (_setEdge(_leftEdge, value))
        Q_EMIT leftEdgeChanged();
}


void Border::setrightEdge(bool value)
{
    if (_setEdge(_rightEdge, value))
        Q_EMIT rightEdgeChanged();
}


void Border::settopEdge(bool value)
{
    if (_setEdge(_topEdge, value))
        Q_EMIT topEdgeChanged();
}


void Border::setbottomEdge(bool value)
{
    if (_setEdge(_bottomEdge, value))
        Q_EMIT bottomEdgeChanged();
}


void Border::setcolor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    // update() alone would leave the old colour, since the material is rewritten only when this
    // flag is set.
    _colorDirty = true;
    update();
    Q_EMIT colorChanged();
}


void Border::setborderWidth(double value)
{
    if (!FrameGeometry::storeLength(_borderWidth, value))
        return;
    update();
    Q_EMIT borderWidthChanged();
}


QSGNode* Border::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (node == nullptr) {
        node = FrameGeometry::createFlatTrianglesNode();
        _colorDirty = true;
    }
    if (_colorDirty) {
        static_cast<QSGFlatColorMaterial*>(node->material())->setColor(_color);
        _colorDirty = false;
        node->markDirty(QSGNode::DirtyMaterial);
    }

    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    const float t = std::min({static_cast<float>(_borderWidth), w / 2.0f, h / 2.0f});
    // Sizes the buffer at six vertices per band, so it must count exactly the sides drawn below:
    // three sides give 18 vertices.
    const int sides = int(_topEdge) + int(_rightEdge) + int(_bottomEdge) + int(_leftEdge);
    QSGGeometry* geometry = node->geometry();
    if ((std::abs(w) <= 1e-5f) || (std::abs(h) <= 1e-5f) || (sides == 0) || (std::abs(t) <= 1e-5f)) {
        // Dropping the vertices makes bands from an earlier paint disappear.
        if (geometry->vertexCount() != 0)
            geometry->allocate(0);
    } else {
        if (geometry->vertexCount() != 6 * sides)
            geometry->allocate(6 * sides);
        QSGGeometry::Point2D* vertex = geometry->vertexDataAsPoint2D();
        // Writes two triangles sharing the diagonal from top right to bottom left. The pointer is
        // captured by reference, so each call continues where the previous band ended.
        const auto band = [&vertex](float x1, float x2, float y1, float y2) {
            (vertex++)->set(x1, y1);
            (vertex++)->set(x2, y1);
            (vertex++)->set(x1, y2);
            (vertex++)->set(x2, y1);
            (vertex++)->set(x2, y2);
            (vertex++)->set(x1, y2);
        };
        // The side bands stop where the top and bottom ones begin.
        const float y0 = _topEdge ? t : 0.0f;
        // For height 6 and t = 3 with top and bottom enabled, y0 and y1 are both 3 and the side
        // bands have no height.
        const float y1 = _bottomEdge ? h - t : h;
        if (_topEdge)
            band(0.0f, w, 0.0f, t);
        if (_rightEdge)
            band(w - t, w, y0, y1);
        if (_bottomEdge)
            band(0.0f, w, h - t, h);
        if (_leftEdge)
            band(0.0f, t, y0, y1);
    }
    // Vertices written in place go unnoticed by the renderer until the node is marked.
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}
