/*
 * Builds the coloured triangles of a rounded ring under a linear gradient. updatePaintNode() hands
 * _buildMesh() to _updateGradientNode() as a callback. _buildMesh() projects both contours into a
 * frame whose second axis runs along the gradient, cuts them at the collected positions, colours
 * each cut and joins neighbouring cuts with triangles.
 */
#include "zqlineargradientborder.h"

#include <QtQuick/private/qquickrectangle_p.h>

#include <algorithm>
#include <cmath>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>


ZqLinearGradientBorder::ZqLinearGradientBorder(QQuickItem* parent)
    : ZqAbstractGradientBorder(parent)
{
}


ZqLinearGradientBorder::~ZqLinearGradientBorder() = default;


void ZqLinearGradientBorder::setgradientStart(const QPointF& value)
{
    if (value == _gradientStart)
        return;
    _gradientStart = value;
    // The gradient line decides where the cuts fall as well as their colours, so vertices and
    // colours are both out of date.
    updateMaterialsAndGeometryNodes();
    Q_EMIT gradientStartChanged();
}


void ZqLinearGradientBorder::setgradientEnd(const QPointF& value)
{
    if (value == _gradientEnd)
        return;
    _gradientEnd = value;
    updateMaterialsAndGeometryNodes();
    Q_EMIT gradientEndChanged();
}


void ZqLinearGradientBorder::setdebug(bool value)
{
    if (value == _debug)
        return;
    _debug = value;
    // The mesh does not depend on _debug, so only the drawing mode is flagged.
    _drawingModeDirty = true;
    update();
    Q_EMIT debugChanged();
}


QSGNode* ZqLinearGradientBorder::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    return _updateGradientNode(oldNode, _debug, _drawingModeDirty,
                               [this](ZqGradientMesh::Mesh& mesh) { _buildMesh(mesh); });
}


void ZqLinearGradientBorder::_buildMesh(ZqGradientMesh::Mesh& mesh) const
{
    // One cut across the ring. The position is a fraction of the gradient's length and can lie
    // outside 0 to 1. The points are pairs of segment ends, ordered along the normal: two for one
    // piece, four when the hole splits the cut.
    struct GradientBorderBand
    {
        double position;
        QList<QPointF> points;
    };
    const Ring ring = _ring();
    const ZqGraphicsHelpers::CornerRadii& o = ring.outerRadii;
    const ZqGraphicsHelpers::CornerRadii& in = ring.innerRadii;
    const int n = ZqGradientMesh::cornerSegmentCount(width(), height(), o.topLeft, o.topRight, o.bottomRight,
                                                     o.bottomLeft);
    const QList<QPointF> outer = ZqGradientMesh::computeRoundedRectanglePolygon(ring.outer, o.topLeft, o.topRight,
                                                                               o.bottomRight, o.bottomLeft, n);
    const QList<QPointF> inner = ZqGradientMesh::computeRoundedRectanglePolygon(
        ring.inner, in.topLeft, in.topRight, in.bottomRight, in.bottomLeft, n);

    const QPointF start(_gradientStart.x() * width(), _gradientStart.y() * height());
    const QPointF vector = QPointF(_gradientEnd.x() * width(), _gradientEnd.y() * height()) - start;
    const double lengthSquared = QPointF::dotProduct(vector, vector);
    const double length = std::sqrt(lengthSquared);
    // Unit vector across the gradient. If start and end coincide there is no direction, and (1, 0)
    // stands in to avoid a division by zero.
    const QPointF normal =
        lengthSquared > 0.0 ? QPointF(-vector.y() / length, vector.x() / length) : QPointF(1.0, 0.0);

    // The stops are read through gradient() unconditionally, so it must not be null here.
    const QGradientStops stops = gradient()->gradientStops();
    QList<double> positions;
    positions.reserve(outer.size() + inner.size() + stops.size() + 2);
    // Converts a contour to (across, along) distances and also records each point's fraction in
    // positions, so both contours must be projected before the positions are normalized. With the
    // default gradient on a 100 by 50 item the normal is (-1, 0): point (30, 25) becomes (-30, 25)
    // and records 0.5.
    const auto project = [&](const QList<QPointF>& contour) {
        QList<QPointF> projected;
        projected.reserve(contour.size());
        for (const QPointF& point : contour) {
            const QPointF q = point - start;
            const double along = lengthSquared > 0.0 ? QPointF::dotProduct(q, vector) / length : 0.0;
            projected.append(QPointF(QPointF::dotProduct(q, normal), along));
            positions.append(length > 0.0 ? along / length : 0.0);
        }
        return projected;
    };
    const QList<QPointF> outerProjected = project(outer);
    const QList<QPointF> innerProjected = project(inner);
    for (const QGradientStop& stop : stops)
        positions.append(std::clamp(stop.first, 0.0, 1.0));
    positions << 0.0 << 1.0;
    ZqGradientMesh::normalizePositions(positions);

    QList<GradientBorderBand> bands;
    bands.reserve(positions.size());
    for (double t : std::as_const(positions)) {
        // In the projected frame a cut across the gradient is a horizontal line. With fewer than
        // two crossings it has no extent and is skipped.
        const QList<double> outerXs = ZqGradientMesh::computeHorizontalIntersections(outerProjected, t * length);
        if (outerXs.size() < 2)
            continue;
        const QList<double> innerXs = ZqGradientMesh::computeHorizontalIntersections(innerProjected, t * length);
        const QPointF base = start + (length > 0.0 ? t * vector : QPointF());
        // The first and last crossings serve as the outer limits, which relies on the crossings
        // being in ascending order.
        const double a = outerXs.first();
        const double z = outerXs.last();
        GradientBorderBand band{t, {}};
        if (innerXs.size() >= 2) {
            const double p = innerXs.first();
            const double q = innerXs.last();
            // The tolerance drops a side where the ring has no width. With outer limits 0 and 100
            // and inner limits 10 and 100, only the piece from 0 to 10 is kept.
            if (p > a + 1e-6)
                band.points << base + a * normal << base + p * normal;
            if (z > q + 1e-6)
                band.points << base + q * normal << base + z * normal;
        } else {
            band.points << base + a * normal << base + z * normal;
        }
        if (!band.points.isEmpty())
            bands.append(band);
    }

    // Estimates for one row per band: at most four vertices, and at most four triangles to the
    // previous row. Rows doubled at hard edges can exceed them, and the lists then grow.
    mesh.vertices.reserve(4 * bands.size());
    mesh.indices.reserve(12 * bands.size());
    // Stops sharing a position: the band is written twice there, in the colour reached and
    // in the colour leaving (a hard edge).
    const QGradientStops ordered = ZqGradientMesh::orderedStops(gradient());
    QList<std::pair<GradientBorderBand, QColor>> rows;
    rows.reserve(bands.size() + stops.size());
    for (const GradientBorderBand& band : std::as_const(bands)) {
        const QColor before = ZqGradientMesh::colorAt(ordered, band.position);
        const QColor after = ZqGradientMesh::colorAt(ordered, band.position, true);
        rows.append({band, before});
        if (after != before)
            rows.append({band, after});
    }
    QList<quint32> previous;
    for (const auto& [band, color] : std::as_const(rows)) {
        QList<quint32> current;
        for (const QPointF& point : band.points)
            current.append(ZqGradientMesh::appendColoredVertex(mesh.vertices, point, color));
        // Two vertices make one piece. On the first row previous is empty, so s is 0 and nothing
        // is joined yet.
        const qsizetype s = previous.size() / 2;
        const qsizetype sNext = current.size() / 2;
        const QList<quint32>& c = previous;
        const QList<quint32>& d = current;
        if (s > 0 && s == sNext) {
            for (qsizetype j = 0; j < s; ++j)
                mesh.indices << c[2 * j] << c[2 * j + 1] << d[2 * j + 1] << c[2 * j] << d[2 * j + 1] << d[2 * j];
        } else if (s == 1 && sNext == 2) {
            // The hole opens: one piece meets two. The fan from c[0] also covers the span between
            // d[1] and d[2], which is still solid ring up to the hole's edge.
            mesh.indices << c[0] << d[0] << d[1] << c[0] << d[1] << d[2] << c[0] << d[2] << d[3] << c[0] << d[3]
                         << c[1];
        } else if (s == 2 && sNext == 1) {
            // The hole closes: the same fan mirrored, starting from d[0] on the new row.
            mesh.indices << d[0] << c[0] << c[1] << d[0] << c[1] << c[2] << d[0] << c[2] << c[3] << d[0] << c[3]
                         << d[1];
        }
        previous = current;
    }
}
