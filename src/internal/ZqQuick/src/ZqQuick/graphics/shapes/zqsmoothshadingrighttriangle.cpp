/*
 * Draws a right triangle whose fill blends the colours of the three corners it occupies, as one
 * scene graph geometry node. The setters store a colour, mark the geometry dirty and schedule a
 * repaint; updatePaintNode refills the node only when it is new or dirty. During the refill
 * ZqSmoothShadingGeometry::fill is given _computeColorAtXY as its colour source, which weights the
 * three corner colours by the point's position.
 */
#include "zqsmoothshadingrighttriangle.h"

#include <cmath>

#include <QSGGeometryNode>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/shapes/zqsmoothshadinggeometry.h>


ZqSmoothShadingRightTriangle::ZqSmoothShadingRightTriangle(QQuickItem* parent)
    : ZqAbstractRightTriangle(parent)
{
}


ZqSmoothShadingRightTriangle::~ZqSmoothShadingRightTriangle() = default;


// The result tells the setter whether to emit its signal; an equal colour causes neither a signal
// nor a repaint.
bool ZqSmoothShadingRightTriangle::_setCornerColor(QColor& member, const QColor& color)
{
    if (color == member)
        return false;
    member = color;
    // Whatever the item's state.
    _geometryNodesDirty = true;
    update();
    return true;
}


void ZqSmoothShadingRightTriangle::settopLeftColor(const QColor& color)
{
    if (_setCornerColor(_topLeftColor, color))
        Q_EMIT topLeftColorChanged();
}


void ZqSmoothShadingRightTriangle::settopRightColor(const QColor& color)
{
    if (_setCornerColor(_topRightColor, color))
        Q_EMIT topRightColorChanged();
}


void ZqSmoothShadingRightTriangle::setbottomRightColor(const QColor& color)
{
    if (_setCornerColor(_bottomRightColor, color))
        Q_EMIT bottomRightColorChanged();
}


void ZqSmoothShadingRightTriangle::setbottomLeftColor(const QColor& color)
{
    if (_setCornerColor(_bottomLeftColor, color))
        Q_EMIT bottomLeftColorChanged();
}


QColor ZqSmoothShadingRightTriangle::_computeColorAtXY(const QPointF& point) const
{
    const QList<QPointF> corners = _corners(width(), height());
    QColor colors[3];
    // The weights below go by index, so the colours must stand in the same order as the points of
    // _corners(). The colour left out belongs to the corner opposite the right angle; the default
    // case is the right angle at the bottom left, which leaves out the top right colour.
    switch (rightAnglePosition()) {
    case ZqCornerPosition::TopLeftCorner:
        colors[0] = _topLeftColor, colors[1] = _topRightColor, colors[2] = _bottomLeftColor;
        break;
    case ZqCornerPosition::TopRightCorner:
        colors[0] = _topLeftColor, colors[1] = _topRightColor, colors[2] = _bottomRightColor;
        break;
    case ZqCornerPosition::BottomRightCorner:
        colors[0] = _topRightColor, colors[1] = _bottomRightColor, colors[2] = _bottomLeftColor;
        break;
    default:
        colors[0] = _topLeftColor, colors[1] = _bottomRightColor, colors[2] = _bottomLeftColor;
        break;
    }
    // Barycentric weights, in single precision like the vertices.
    const float e1x = float(corners.at(1).x() - corners.at(0).x());
    const float e1y = float(corners.at(1).y() - corners.at(0).y());
    const float e2x = float(corners.at(2).x() - corners.at(0).x());
    const float e2y = float(corners.at(2).y() - corners.at(0).y());
    const float dx = float(point.x() - corners.at(0).x());
    const float dy = float(point.y() - corners.at(0).y());
    const double d00 = e1x * e1x + e1y * e1y;
    const double d01 = e1x * e2x + e1y * e2y;
    const double d11 = e2x * e2x + e2y * e2y;
    const double d20 = dx * e1x + dy * e1y;
    const double d21 = dx * e2x + dy * e2y;
    // This is the square of twice the triangle's area. For corners (0, 0), (100, 0) and (0, 50) it
    // is 10000 * 2500 = 25000000; the point (50, 0) gives d20 = 5000 and d21 = 0, hence b1 = 0.5,
    // b2 = 0 and b0 = 0.5.
    const double den = d00 * d11 - d01 * d01;
    double b1 = 0.0;
    double b2 = 0.0;
    // A triangle without area keeps b1 and b2 at 0, so the first corner's colour is used alone.
    if (std::abs(den) > 1e-12) {
        b1 = (d11 * d20 - d01 * d21) / den;
        b2 = (d00 * d21 - d01 * d20) / den;
    }
    const double b0 = 1.0 - b1 - b2;
    // The weights add up to 1 but can leave the range 0 to 1 for a point outside the triangle: 1.2
    // and -0.2 on channels 255 and 0 give 306, which the cap brings back to 255.
    const auto blend = [b0, b1, b2](int c0, int c1, int c2) {
        return std::min(255, qRound(c0 * b0 + c1 * b1 + c2 * b2));
    };
    return QColor(blend(colors[0].red(), colors[1].red(), colors[2].red()),
                  blend(colors[0].green(), colors[1].green(), colors[2].green()),
                  blend(colors[0].blue(), colors[1].blue(), colors[2].blue()),
                  blend(colors[0].alpha(), colors[1].alpha(), colors[2].alpha()));
}


QSGNode* ZqSmoothShadingRightTriangle::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    if (node == nullptr) {
        node = ZqSmoothShadingGeometry::createNode();
        // A new node has to be filled whatever the flag said before.
        _geometryNodesDirty = true;
    } else if (!_geometryNodesDirty) {
        return node;
    }

    ZqSmoothShadingGeometry::Parts parts;
    parts.contour = &_contour;
    parts.fan = false;
    parts.antialiasingVertices = &_antialiasingVertices;
    parts.colorAt = [this](const QPointF& point) { return _computeColorAtXY(point); };
    parts.antialiasing = antialiasing();
    parts.fuzzyVertices = &_fuzzyVertices;
    parts.fuzzyColor = fuzzyColor();
    parts.fuzzyRadius = fuzzyRadius();
    ZqSmoothShadingGeometry::fill(*node, parts);

    _geometryNodesDirty = false;
    return node;
}
