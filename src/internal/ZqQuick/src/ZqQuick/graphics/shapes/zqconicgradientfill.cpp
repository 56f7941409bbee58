/*
 * Fills a rounded rectangle with a gradient that turns around its centre. The setters mark the
 * mesh or the drawing mode as stale, and updatePaintNode passes _buildMesh to the base class as a
 * callback, which turns the outline into a coloured fan.
 */
#include "zqconicgradientfill.h"

#include <QtQuick/private/qquickrectangle_p.h>

#include <algorithm>
#include <cmath>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>


ZqConicGradientFill::ZqConicGradientFill(QQuickItem* parent)
    : ZqAbstractGradientFill(parent)
{
}


ZqConicGradientFill::~ZqConicGradientFill() = default;


void ZqConicGradientFill::setangle(int value)
{
    if (value == _angle)
        return;
    _angle = value;
    updateMaterialsAndGeometryNodes();
    Q_EMIT angleChanged();
}


void ZqConicGradientFill::setdebug(bool value)
{
    if (value == _debug)
        return;
    _debug = value;
    // The debug switch affects how the mesh is drawn, not its vertices, so the geometry is not
    // marked as changed.
    _drawingModeDirty = true;
    update();
    Q_EMIT debugChanged();
}


QSGNode* ZqConicGradientFill::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    return _updateGradientNode(oldNode, _debug, _drawingModeDirty,
                               [this](ZqGradientMesh::Mesh& mesh) { _buildMesh(mesh); });
}


void ZqConicGradientFill::_buildMesh(ZqGradientMesh::Mesh& mesh) const
{
    const QRectF rectangle(0.0, 0.0, width(), height());
    // The radius properties are adjusted to the rectangle first, and the steps below must use
    // these results rather than the properties, so that segment count and outline agree.
    const ZqGraphicsHelpers::CornerRadii r = ZqGraphicsHelpers::computeSafeCornerRadii(
        rectangle, topLeftRadius(), topRightRadius(), bottomRightRadius(), bottomLeftRadius());
    const int n = ZqGradientMesh::cornerSegmentCount(width(), height(), r.topLeft, r.topRight, r.bottomRight,
                                                     r.bottomLeft);
    const QList<QPointF> outline = ZqGradientMesh::computeRoundedRectanglePolygon(rectangle, r.topLeft, r.topRight,
                                                                                 r.bottomRight, r.bottomLeft, n);
    // The outline is convex and the fan starts at its centre, so its triangles cover the shape
    // without overlapping.
    ZqGradientMesh::appendConicFan(mesh, gradient(), outline, rectangle.center(), _angle);
}
