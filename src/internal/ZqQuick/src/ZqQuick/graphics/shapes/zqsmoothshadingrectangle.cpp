/*
 * Shades a rounded rectangle between four corner colours by giving each vertex its own
 * interpolated colour. Colours live in the vertices, so a colour change goes through
 * updateGeometryNodes() like a change of shape. At the next paint updatePaintNode() gathers the
 * outline, the bands and a colour function into Parts and has ZqSmoothShadingGeometry refill the
 * node.
 */
#include "zqsmoothshadingrectangle.h"

#include <cmath>

#include <QSGGeometryNode>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadinggeometry.h>


ZqSmoothShadingRectangle::ZqSmoothShadingRectangle(QQuickItem* parent)
    : ZqAbstractRectangle(parent)
{
}


ZqSmoothShadingRectangle::~ZqSmoothShadingRectangle() = default;


// Returns whether the colour changed, so that each setter emits its own signal only then.
bool ZqSmoothShadingRectangle::_setCornerColor(QColor& member, const QColor& color)
{
    if (color == member)
        return false;
    member = color;
    updateGeometryNodes();
    return true;
}


void ZqSmoothShadingRectangle::settopLeftColor(const QColor& color)
{
    if (_setCornerColor(_topLeftColor, color))
        Q_EMIT topLeftColorChanged();
}


void ZqSmoothShadingRectangle::settopRightColor(const QColor& color)
{
    if (_setCornerColor(_topRightColor, color))
        Q_EMIT topRightColorChanged();
}


void ZqSmoothShadingRectangle::setbottomRightColor(const QColor& color)
{
    if (_setCornerColor(_bottomRightColor, color))
        Q_EMIT bottomRightColorChanged();
}


void ZqSmoothShadingRectangle::setbottomLeftColor(const QColor& color)
{
    if (_setCornerColor(_bottomLeftColor, color))
        Q_EMIT bottomLeftColorChanged();
}


QColor ZqSmoothShadingRectangle::_computeColorAtUV(double u, double v) const
{
    return ZqGraphicsHelpers::smoothQuadInterpolation(u, v, _topLeftColor, _topRightColor, _bottomRightColor,
                                                      _bottomLeftColor);
}


QColor ZqSmoothShadingRectangle::_computeColorAtXY(const QPointF& point) const
{
    const double w = width();
    const double h = height();
    // In an item of 200 by 100, the point (50, 25) gives u = 0.25 and v = 0.25. A side of
    // practically no length yields 0 instead of a division by zero.
    const double u = (std::abs(w) <= 1e-12) ? 0.0 : point.x() / w;
    const double v = (std::abs(h) <= 1e-12) ? 0.0 : point.y() / h;
    return _computeColorAtUV(u, v);
}


QSGNode* ZqSmoothShadingRectangle::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (node == nullptr) {
        node = ZqSmoothShadingGeometry::createNode();
        // A new node starts empty, so it has to be filled even if nothing was marked dirty.
        _geometryNodesDirty = true;
    } else if (!_geometryNodesDirty) {
        return node;
    }

    // Parts only points at the item's lists and the scratch band, so it must not outlive this
    // call. Its fan setting stays at the default, true.
    ZqSmoothShadingGeometry::Parts parts;
    parts.contour = &_contour;
    parts.center = QPointF(width() / 2.0, height() / 2.0);
    parts.centerColor = _computeColorAtUV(0.5, 0.5);
    // Scratch kept by the thread: a plain rounded rectangle's band is built here.
    thread_local QList<ZqVertexPair> fillBand;
    // The returned list may be the scratch one, which therefore has to stay untouched until fill()
    // is done.
    parts.antialiasingVertices = &_fillBandTriangles(fillBand);
    parts.colorAt = [this](const QPointF& point) { return _computeColorAtXY(point); };
    parts.antialiasing = antialiasing();
    parts.fuzzyVertices = &_fuzzyVertices;
    parts.fuzzyColor = fuzzyColor();
    parts.fuzzyRadius = fuzzyRadius();
    ZqSmoothShadingGeometry::fill(*node, parts);

    _geometryNodesDirty = false;
    return node;
}
