/*
 * Draws a rectangular bubble whose fill blends four corner colours, as one scene graph geometry
 * node. A setter that really changes a colour asks for new geometry and then emits its signal.
 * updatePaintNode returns the existing node untouched unless the geometry is marked dirty;
 * otherwise it hands the contour, the bands and a colour callback to
 * ZqSmoothShadingGeometry::fill. That callback turns a point into fractions of a reference
 * rectangle and interpolates the four colours there.
 */
#include "zqsmoothshadingrectangularbubbleshape.h"

#include <cmath>

#include <QSGGeometryNode>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadinggeometry.h>


ZqSmoothShadingRectangularBubbleShape::ZqSmoothShadingRectangularBubbleShape(QQuickItem* parent)
    : ZqAbstractRectangularBubbleShape(parent)
{
}


ZqSmoothShadingRectangularBubbleShape::~ZqSmoothShadingRectangularBubbleShape() = default;


// Returns false for an equal colour, so the calling setter emits nothing and no new geometry is
// requested.
bool ZqSmoothShadingRectangularBubbleShape::_setCornerColor(QColor& member, const QColor& color)
{
    if (color == member)
        return false;
    member = color;
    updateGeometryNodes();
    return true;
}


void ZqSmoothShadingRectangularBubbleShape::settopLeftColor(const QColor& color)
{
    if (_setCornerColor(_topLeftColor, color))
        Q_EMIT topLeftColorChanged();
}


void ZqSmoothShadingRectangularBubbleShape::settopRightColor(const QColor& color)
{
    if (_setCornerColor(_topRightColor, color))
        Q_EMIT topRightColorChanged();
}


void ZqSmoothShadingRectangularBubbleShape::setbottomRightColor(const QColor& color)
{
    if (_setCornerColor(_bottomRightColor, color))
        Q_EMIT bottomRightColorChanged();
}


void ZqSmoothShadingRectangularBubbleShape::setbottomLeftColor(const QColor& color)
{
    if (_setCornerColor(_bottomLeftColor, color))
        Q_EMIT bottomLeftColorChanged();
}


QColor ZqSmoothShadingRectangularBubbleShape::_computeColorAtUV(double u, double v) const
{
    return ZqGraphicsHelpers::smoothQuadInterpolation(u, v, _topLeftColor, _topRightColor, _bottomRightColor,
                                                      _bottomLeftColor);
}


QColor ZqSmoothShadingRectangularBubbleShape::_computeColorAtXY(const QPointF& point) const
{
    // The reference rectangle reaches the tail's tip.
    QRectF reference(0.0, 0.0, width(), height());
    // setLeft and setTop keep the opposite edge in place, so the rectangle grows by the tail's
    // length. With a width of 100 and a left tail of 10 it runs from -10 to 100, and a point at x
    // = 0 gets u = 10 / 110, about 0.09.
    switch (tailEdge()) {
    case Qt::LeftEdge:
        reference.setLeft(-tailLength());
        break;
    case Qt::RightEdge:
        reference.setWidth(width() + tailLength());
        break;
    case Qt::TopEdge:
        reference.setTop(-tailLength());
        break;
    case Qt::BottomEdge:
        reference.setHeight(height() + tailLength());
        break;
    }
    // A side of practically no length cannot be divided by, so its fraction becomes 0.
    const double u = (std::abs(reference.width()) <= 1e-12) ? 0.0 : (point.x() - reference.x()) / reference.width();
    const double v =
        (std::abs(reference.height()) <= 1e-12) ? 0.0 : (point.y() - reference.y()) / reference.height();
    return _computeColorAtUV(u, v);
}


QSGNode* ZqSmoothShadingRectangularBubbleShape::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (node == nullptr) {
        node = ZqSmoothShadingGeometry::createNode();
        _geometryNodesDirty = true;
    } else if (!_geometryNodesDirty) {
        return node;
    }

    ZqSmoothShadingGeometry::Parts parts;
    parts.contour = &_contour;
    // The centre is that of the body without the tail, while its colour is still taken in the
    // larger reference rectangle.
    parts.center = QPointF(width() / 2.0, height() / 2.0);
    parts.centerColor = _computeColorAtXY(parts.center);
    // Scratch kept by the thread: a plain rounded rectangle's band is built here.
    thread_local QList<ZqVertexPair> fillBand;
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
