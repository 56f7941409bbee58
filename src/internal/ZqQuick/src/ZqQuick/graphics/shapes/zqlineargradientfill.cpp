/*
 * Builds the coloured triangles of a rounded rectangle under a linear gradient. A changed gradient
 * point invalidates the mesh, and updatePaintNode() passes _buildMesh() to _updateGradientNode()
 * as a callback. _buildMesh() projects the outline onto the gradient's direction, cuts it at the
 * outline points, the stops and both gradient ends, and links each coloured cut to the one before
 * it.
 */
#include "zqlineargradientfill.h"

#include <QtQuick/private/qquickrectangle_p.h>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>

#include <algorithm>
#include <cmath>


ZqLinearGradientFill::ZqLinearGradientFill(QQuickItem* parent)
    : ZqAbstractGradientFill(parent)
{
}


ZqLinearGradientFill::~ZqLinearGradientFill() = default;


void ZqLinearGradientFill::setgradientStart(const QPointF& value)
{
    if (value == _gradientStart)
        return;
    _gradientStart = value;
    updateMaterialsAndGeometryNodes();
    Q_EMIT gradientStartChanged();
}


void ZqLinearGradientFill::setgradientEnd(const QPointF& value)
{
    if (value == _gradientEnd)
        return;
    _gradientEnd = value;
    updateMaterialsAndGeometryNodes();
    Q_EMIT gradientEndChanged();
}


void ZqLinearGradientFill::setdebug(bool value)
{
    if (value == _debug)
        return;
    _debug = value;
    // _buildMesh() does not read _debug, so the existing vertices stay valid and only the drawing
    // mode is flagged.
    _drawingModeDirty = true;
    update();
    Q_EMIT debugChanged();
}


QSGNode* ZqLinearGradientFill::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    return _updateGradientNode(oldNode, _debug, _drawingModeDirty,
                               [this](ZqGradientMesh::Mesh& mesh) { _buildMesh(mesh); });
}


void ZqLinearGradientFill::_buildMesh(ZqGradientMesh::Mesh& mesh) const
{
    // One cut through the outline: its fraction along the gradient and its two ends in item
    // coordinates, ordered along the normal.
    struct GradientBand
    {
        double position;
        QPointF first;
        QPointF last;
    };
    const double w = width();
    const double h = height();
    const QRectF rectangle(0.0, 0.0, w, h);
    // The segment count and the outline must both use these adjusted radii, not the raw
    // properties, so that they describe the same corners.
    const ZqGraphicsHelpers::CornerRadii radii = ZqGraphicsHelpers::computeSafeCornerRadii(
        rectangle, topLeftRadius(), topRightRadius(), bottomRightRadius(), bottomLeftRadius());
    const int n = ZqGradientMesh::cornerSegmentCount(w, h, radii.topLeft, radii.topRight, radii.bottomRight,
                                                     radii.bottomLeft);
    const QList<QPointF> outline = ZqGradientMesh::computeRoundedRectanglePolygon(
        rectangle, radii.topLeft, radii.topRight, radii.bottomRight, radii.bottomLeft, n);

    const QPointF start(_gradientStart.x() * w, _gradientStart.y() * h);
    const QPointF end(_gradientEnd.x() * w, _gradientEnd.y() * h);
    const QPointF direction = end - start;
    const double lengthSquared = QPointF::dotProduct(direction, direction);
    const double length = std::sqrt(lengthSquared);
    // For a 30 by 40 item with a gradient from corner to corner, direction is (30, 40), length is
    // 50 and the normal is (-0.8, 0.6). A zero length falls back to (1, 0).
    const QPointF normal = lengthSquared > 0.0 ? QPointF(-direction.y() / length, direction.x() / length)
                                               : QPointF(1.0, 0.0);

    QList<QPointF> rotated;
    rotated.reserve(outline.size());
    QList<double> positions;
    const QGradientStops stops = gradient()->gradientStops();
    positions.reserve(outline.size() + stops.size() + 2);
    for (const QPointF& point : outline) {
        const QPointF q = point - start;
        const double along = length > 0.0 ? QPointF::dotProduct(direction, q) / length : 0.0;
        rotated.append(QPointF(QPointF::dotProduct(normal, q), along));
        // Outline fractions are not clamped, unlike the stops below: a gradient from 25 to 75 on a
        // height of 100 gets cuts from -0.5 to 1.5, so the shape is covered beyond both gradient
        // ends.
        positions.append(length > 0.0 ? along / length : 0.0);
    }
    for (const QGradientStop& stop : stops)
        positions.append(std::clamp(stop.first, 0.0, 1.0));
    positions << 0.0 << 1.0;
    ZqGradientMesh::normalizePositions(positions);

    QList<GradientBand> bands;
    bands.reserve(positions.size());
    for (double p : std::as_const(positions)) {
        const QList<double> xs = ZqGradientMesh::computeHorizontalIntersections(rotated, p * length);
        if (xs.size() < 2)
            continue;
        // The cut is mapped back from the projected frame: p moves along the gradient, and the
        // crossings move along the normal.
        const QPointF base = start + p * direction;
        bands.append({p, base + xs.first() * normal, base + xs.last() * normal});
    }

    // Each band needs one row, and the allowance per stop leaves room for the second rows at hard
    // edges.
    mesh.vertices.reserve(2 * bands.size() + 2 * stops.size());
    mesh.indices.reserve(6 * bands.size() + 6 * stops.size());
    const QGradientStops ordered = ZqGradientMesh::orderedStops(gradient());
    qsizetype rows = 0;
    // Row r owns vertices 2r and 2r + 1. The indices count from 0, so mesh.vertices must be empty
    // when the first row is written.
    const auto appendRow = [&mesh, &rows](const GradientBand& band, const QColor& color) {
        ZqGradientMesh::appendColoredVertex(mesh.vertices, band.first, color);
        ZqGradientMesh::appendColoredVertex(mesh.vertices, band.last, color);
        if (rows > 0) {
            // For the second row first is 0 and last is 1, giving the triangles 0-1-3 and 0-3-2.
            const quint32 first = quint32(2 * (rows - 1));
            const quint32 last = first + 1;
            mesh.indices << first << last << last + 2 << first << last + 2 << first + 2;
        }
        ++rows;
    };
    for (const GradientBand& band : std::as_const(bands)) {
        const QColor before = ZqGradientMesh::colorAt(ordered, band.position);
        const QColor after = ZqGradientMesh::colorAt(ordered, band.position, true);
        appendRow(band, before);
        // Stops sharing a position: a second row there starts the next colour (a hard edge).
        if (after != before)
            appendRow(band, after);
    }
}
