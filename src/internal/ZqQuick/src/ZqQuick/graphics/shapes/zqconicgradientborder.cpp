/*
 * Builds the triangle mesh of a rounded ring whose colour turns around the centre. A setter marks
 * what is stale, updatePaintNode hands the work to the base class, and that gets _buildMesh as a
 * callback. The mesh samples the gradient at a list of angles and joins the outer and inner
 * outline along the same rays.
 */
#include "zqconicgradientborder.h"

#include <QtQuick/private/qquickrectangle_p.h>

#include <algorithm>
#include <cmath>

#include <QtMath>


ZqConicGradientBorder::ZqConicGradientBorder(QQuickItem* parent)
    : ZqAbstractGradientBorder(parent)
{
}


ZqConicGradientBorder::~ZqConicGradientBorder() = default;


void ZqConicGradientBorder::setangle(int value)
{
    if (value == _angle)
        return;
    _angle = value;
    // The angle changes both where the samples fall and their colours, which are stored in the
    // mesh vertices.
    updateMaterialsAndGeometryNodes();
    Q_EMIT angleChanged();
}


void ZqConicGradientBorder::setdebug(bool value)
{
    if (value == _debug)
        return;
    _debug = value;
    _drawingModeDirty = true;
    update();
    Q_EMIT debugChanged();
}


QSGNode* ZqConicGradientBorder::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    return _updateGradientNode(oldNode, _debug, _drawingModeDirty,
                               [this](ZqGradientMesh::Mesh& mesh) { _buildMesh(mesh); });
}


void ZqConicGradientBorder::_buildMesh(ZqGradientMesh::Mesh& mesh) const
{
    const Ring ring = _ring();
    const ZqGraphicsHelpers::CornerRadii& o = ring.outerRadii;
    const ZqGraphicsHelpers::CornerRadii& in = ring.innerRadii;
    const QPointF centre = ring.outer.center();
    // Both outlines use this one segment count, taken from the outer radii.
    const int n = ZqGradientMesh::cornerSegmentCount(width(), height(), o.topLeft, o.topRight, o.bottomRight,
                                                     o.bottomLeft);
    const QList<QPointF> outer = ZqGradientMesh::computeRoundedRectanglePolygon(ring.outer, o.topLeft, o.topRight,
                                                                               o.bottomRight, o.bottomLeft, n);
    // A border thick enough to leave no hole is drawn as a filled fan around the centre.
    if (ring.inner.isEmpty()) {
        ZqGradientMesh::appendConicFan(mesh, gradient(), outer, centre, _angle);
        return;
    }
    const QList<QPointF> inner = ZqGradientMesh::computeRoundedRectanglePolygon(
        ring.inner, in.topLeft, in.topRight, in.bottomRight, in.bottomLeft, n);
    const QList<double> positions = ZqGradientMesh::conicPositions(gradient(), outer, centre, _angle);
    const qsizetype samples = positions.size();
    // Each sample gives an outer and an inner vertex, and each gap between samples two triangles:
    // 5 samples make 10 vertices and 24 indices, just under the 30 reserved.
    mesh.vertices.reserve(2 * samples);
    mesh.indices.reserve(6 * samples);
    QList<QColor> colors;
    QList<double> angles;
    colors.reserve(samples);
    angles.reserve(samples);
    const QGradientStops stops = ZqGradientMesh::orderedStops(gradient());
    const ZqGradientMesh::RayIntersector outerRays(outer, centre);
    const ZqGradientMesh::RayIntersector innerRays(inner, centre);
    for (double t : positions) {
        colors.append(ZqGradientMesh::colorAt(stops, t));
        // Positions are fractions of a turn, so t = 0.25 with an angle of 90 gives 180 degrees.
        angles.append(qDegreesToRadians(t * 360.0 + _angle));
        ZqGradientMesh::appendColoredVertex(mesh.vertices, outerRays.intersection(angles.last()), colors.last());
    }
    // Reusing the angle and colour of the outer vertex keeps the colour constant along each ray
    // across the ring.
    for (qsizetype j = 0; j < samples; ++j)
        ZqGradientMesh::appendColoredVertex(mesh.vertices, innerRays.intersection(angles.at(j)), colors.at(j));
    // Outer vertices come first and inner ones follow, so index j pairs with innerBase + j. This
    // relies on the mesh being empty on entry.
    const quint32 innerBase = quint32(samples);
    for (quint32 l = 1; l < quint32(samples); ++l) {
        // With 5 samples, l = 1 gives triangles 0, 5, 6 and 0, 6, 1. The last sample is not joined
        // back to the first, so the positions themselves must cover the whole turn.
        mesh.indices << l - 1 << innerBase + l - 1 << innerBase + l << l - 1 << innerBase + l << l;
    }
}
