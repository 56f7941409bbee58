/*
 * Draws a diamond and its soft shadow as two scene-graph geometry nodes, rewriting only the parts
 * that changed. Property setters, resizes and becoming visible raise one of three stale flags and
 * ask for a repaint. updatePaintNode() later consumes the flags in the order material, diamond,
 * shadow, and clears each one once its part is written. A rewritten diamond also makes an existing
 * shadow stale, so that order matters. _writeShadow() picks the shadow's shape from the radius,
 * the item's size and the quality setting, then fills the vertex buffer.
 */
#include "lozenge.h"

#include <cmath>

#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGVertexColorMaterial>

#include <TarnelFramework/ui/shapes/framegeometry.h>
#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>

LozengeNode::LozengeNode()
{
    // The vertex count stays at four: a resize moves the corners, so updatePaintNode() can write
    // them in place without allocating. A new QSGGeometry draws as a triangle strip by default,
    // which the vertex order used there relies on.
    _fillNode.setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 4));
    _fillNode.setMaterial(new QSGFlatColorMaterial);
    _fillNode.setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    // OwnedByParent is on by default. The node is a member, so a parent that owned it would try to
    // delete memory that was never allocated on its own.
    _fillNode.setFlag(QSGNode::OwnedByParent, false);

    // Starts with no vertices, which draws nothing; _writeShadow() allocates as many as the chosen
    // shape needs.
    _shadowNode.setGeometry(
        new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType));
    _shadowNode.setMaterial(new QSGVertexColorMaterial);
    _shadowNode.setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    _shadowNode.setFlag(QSGNode::OwnedByParent, false);

    // Below the diamond.
    appendChildNode(&_shadowNode);
    appendChildNode(&_fillNode);
}


LozengeNode::~LozengeNode()
{
    // The children are members: unlink them before they are destroyed.
    removeAllChildNodes();
}


Lozenge::Lozenge(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(QQuickItem::ItemHasContents);
}


Lozenge::~Lozenge() = default;


void Lozenge::setcolor(const QColor& color)
{
    if (color == _color)
        return;
    _color = color;
    _updateMaterials();
    Q_EMIT colorChanged();
}


void Lozenge::setfuzzyColor(const QColor& color)
{
    if (color == _fuzzyColor)
        return;
    _fuzzyColor = color;
    // Without a shadow the colour is only stored. A later radius change marks the shadow stale,
    // and _writeShadow() reads the colour then.
    if (_hasShadow())
        _updateShadow();
    Q_EMIT fuzzyColorChanged();
}


void Lozenge::setfuzzyRadius(double value)
{
    if (!FrameGeometry::storeLength(_fuzzyRadius, value))
        return;
    // Not guarded by _hasShadow(), unlike the other shadow setters: when the radius drops to 0,
    // _writeShadow() still has to run to empty the old strip.
    _updateShadow();
    Q_EMIT fuzzyRadiusChanged();
}


void Lozenge::setfuzzyHighRenderingQuality(bool value)
{
    if (value == _fuzzyHighRenderingQuality)
        return;
    _fuzzyHighRenderingQuality = value;
    if (_hasShadow())
        _updateShadow();
    Q_EMIT fuzzyHighRenderingQualityChanged();
}


void Lozenge::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    // Vertices are in item coordinates, so a pure move leaves them valid.
    if (newGeometry.size() != oldGeometry.size())
        _updateGeometryNodes();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}


void Lozenge::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // _repaint() requests nothing while the item is hidden, so changes made meanwhile are only
    // recorded in the flags. Showing the item requests the update that applies them.
    if ((change == QQuickItem::ItemVisibleHasChanged) && value.boolValue)
        _updateGeometryNodes();
}


void Lozenge::_updateGeometryNodes()
{
    _geometryNodesDirty = true;
    _repaint();
}


void Lozenge::_updateMaterials()
{
    _materialsDirty = true;
    _repaint();
}


void Lozenge::_updateShadow()
{
    _shadowDirty = true;
    _repaint();
}


bool Lozenge::_hasShadow() const
{
    // _writeShadow() applies a coarser limit of 1e-5: a radius of 1e-8 counts as a shadow here but
    // yields no vertices there.
    return std::abs(_fuzzyRadius) > 1e-12;
}


void Lozenge::_repaint()
{
    if (isComponentComplete() && isVisible())
        update();
}


QSGNode* Lozenge::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<LozengeNode*>(oldNode);
    if (node == nullptr) {
        node = new LozengeNode;
        // A new node has neither the item's colour nor its corners, so both are written whatever
        // the flags said. The shadow needs writing only if there is one, because its geometry
        // starts out empty.
        _materialsDirty = true;
        _geometryNodesDirty = true;
        if (_hasShadow())
            _shadowDirty = true;
    } else if (!_materialsDirty && !_geometryNodesDirty && !_shadowDirty) {
        return node;
    }

    if (_materialsDirty) {
        static_cast<QSGFlatColorMaterial*>(node->fillNode().material())->setColor(_color);
        node->fillNode().markDirty(QSGNode::DirtyMaterial);
        _materialsDirty = false;
    }
    if (!_geometryNodesDirty && !_shadowDirty)
        return node;

    if (_geometryNodesDirty) {
        const float w = static_cast<float>(width());
        const float h = static_cast<float>(height());
        const float cx = w * 0.5f;
        const float cy = h * 0.5f;
        // Top, right, left, bottom: the strip's two triangles.
        QSGGeometry::Point2D* vertex = node->fillNode().geometry()->vertexDataAsPoint2D();
        // For a 40 x 20 item the corners are (20, 0), (40, 10), (0, 10) and (20, 20). The two
        // triangles share the horizontal diagonal; going round the outline instead would make them
        // overlap and leave a gap.
        vertex[0].set(cx, 0.0f);
        vertex[1].set(w, cy);
        vertex[2].set(0.0f, cy);
        vertex[3].set(cx, h);
        node->fillNode().markDirty(QSGNode::DirtyGeometry);
        _geometryNodesDirty = false;
        // The shadow follows the diamond.
        if (_hasShadow())
            _shadowDirty = true;
    }
    // Tested after the diamond's branch, which may just have raised this flag.
    if (_shadowDirty) {
        _writeShadow(*node);
        _shadowDirty = false;
    }
    return node;
}


void Lozenge::_writeShadow(LozengeNode& node)
{
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    const float cx = w * 0.5f;
    const float cy = h * 0.5f;
    const float e = static_cast<float>(_fuzzyRadius);
    // Both sides must be near zero; an item that is flat in one direction still takes the normal
    // paths below.
    const bool empty = (std::abs(w) <= 1e-5f) && (std::abs(h) <= 1e-5f);

    // Each vertex: x, y and whether it is the transparent edge of the shadow.
    struct ShadowVertex
    {
        float x;
        float y;
        bool transparent;
    };
    QList<ShadowVertex> vertices;
    unsigned int mode = QSGGeometry::DrawTriangleStrip;
    if (std::abs(e) <= 1e-5f) {
        // No shadow.
    } else if (empty) {
        // A small diamond of half-diagonal e around the origin, opaque at its centre.
        vertices = {{0, -e, true}, {0, 0, false}, {e, 0, true},   {0, 0, false}, {0, e, true},
                    {-e, 0, true}, {-e, 0, true}, {0, 0, false},  {0, -e, true}};
    } else if (_fuzzyHighRenderingQuality) {
        // The top corner is repeated at the end to close the contour, which gives the fourth edge.
        const QList<QPointF> diamond = {QPointF(cx, 0), QPointF(w, cy), QPointF(cx, h), QPointF(0, cy),
                                        QPointF(cx, 0)};
        const QList<ZqVertexPair> band =
            ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(diamond, e, true);
        vertices.reserve(band.size());
        for (const ZqVertexPair& pair : band)
            vertices.append({static_cast<float>(pair.first.x()), static_cast<float>(pair.first.y()), pair.second});
        mode = QSGGeometry::DrawTriangles;
    } else {
        // (a, b): an edge of the diamond pushed out by e along its normal. Each corner
        // gets a small fan, each edge a quad; the repeated vertices draw nothing.
        const float theta = std::atan2(cx, cy);
        const float a = e * std::abs(std::cos(theta));
        const float b = e * std::abs(std::sin(theta));
        vertices = {{cx - a, -b, true},     {cx, -e, true},         {cx, 0, false},         {cx + a, -b, true},
                    {w, cy, false},         {w + a, cy - b, true},  {w + a, cy - b, true},  {w + e, cy, true},
                    {w, cy, false},         {w + a, cy + b, true},  {cx, h, false},         {cx + a, h + b, true},
                    {cx, h + e, true},      {cx, h + e, true},      {cx, h, false},         {cx - a, h + b, true},
                    {0, cy, false},         {-a, cy + b, true},     {-e, cy, true},         {-e, cy, true},
                    {0, cy, false},         {-a, cy - b, true},     {cx, 0, false},         {cx - a, -b, true}};
    }

    QSGGeometry* geometry = node.shadowNode().geometry();
    const int count = static_cast<int>(vertices.size());
    // Reallocates only when the count changes, so a resize that keeps the same shape reuses the
    // buffer.
    if (geometry->vertexCount() != count)
        geometry->allocate(count);
    // Set on each write, because switching the quality changes between a strip and separate
    // triangles on the same geometry.
    geometry->setDrawingMode(mode);
    if (count > 0) {
        // Premultiplied by the colour's alpha.
        const float alpha = _fuzzyColor.alphaF();
        // QSGVertexColorMaterial expects premultiplied colours. A red component of 1.0 with alpha
        // 55 is stored as 55, not 255.
        const auto premultiplied = [alpha](float component) {
            return static_cast<uchar>(qRound(alpha * component * 255.0f));
        };
        const uchar r = premultiplied(_fuzzyColor.redF());
        const uchar g = premultiplied(_fuzzyColor.greenF());
        const uchar bl = premultiplied(_fuzzyColor.blueF());
        const uchar al = static_cast<uchar>(_fuzzyColor.alpha());
        QSGGeometry::ColoredPoint2D* data = geometry->vertexDataAsColoredPoint2D();
        for (const ShadowVertex& v : std::as_const(vertices)) {
            // The outer edge is all zeros, so interpolation from the opaque vertices on the
            // diamond's outline fades the shadow out across the radius.
            if (v.transparent)
                (data++)->set(v.x, v.y, 0, 0, 0, 0);
            else
                (data++)->set(v.x, v.y, r, g, bl, al);
        }
    }
    node.shadowNode().markDirty(QSGNode::DirtyGeometry);
}
