/*
 * Builds a rounded border ring as triangles cut at every gradient stop, so that plain
 * interpolation between vertex colours reproduces the gradient inside each piece. updatePaintNode
 * passes _buildMesh as a callback to _updateGradientNode, together with the debug and rebuild
 * flags. _buildMesh samples the outer and inner contours with the same segment counts, joins them
 * point by point, clips each triangle to the slabs between stops and appends the coloured pieces.
 * setdebug only raises _rebuildNeeded and asks for an update, so the mesh work waits for the next
 * updatePaintNode.
 */
#include "zqfastlineargradientborder.h"

#include <QLoggingCategory>
#include <QVarLengthArray>
#include <QtMath>
#include <QtQuick/private/qquickrectangle_p.h>

#include <algorithm>
#include <cmath>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>

namespace {

using ZqFastBorderPolygon = QVarLengthArray<QPointF, 8>;

// The quarter arc is radius * pi / 2 long and is divided by the pixels allowed per segment. A
// square corner still gets 1, because the contour divides by this count.
int zqFastBorderCornerSegments(double radius)
{
    if (radius <= 0.0 || std::abs(radius) <= 1e-12)
        return 1;
    return std::max(ZqAbstractShape::MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC,
                    qRound(radius * M_PI_2 / ZqAbstractShape::NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1);
}

// Walks the corners top-left, top-right, bottom-right, bottom-left, clockwise on screen since y
// grows downwards. The straight sides are not stored: they are the step from the last point of one
// arc to the first of the next.
QList<QPointF> zqFastBorderContour(const QRectF& r, const ZqGraphicsHelpers::CornerRadii& radii, const int counts[4])
{
    const struct
    {
        QPointF centre;
        double radius;
        double start;
    } arcs[4] = {
        {QPointF(r.left() + radii.topLeft, r.top() + radii.topLeft), radii.topLeft, 180.0},
        {QPointF(r.right() - radii.topRight, r.top() + radii.topRight), radii.topRight, 270.0},
        {QPointF(r.right() - radii.bottomRight, r.bottom() - radii.bottomRight), radii.bottomRight, 0.0},
        {QPointF(r.left() + radii.bottomLeft, r.bottom() - radii.bottomLeft), radii.bottomLeft, 90.0},
    };
    QList<QPointF> points;
    points.reserve(counts[0] + counts[1] + counts[2] + counts[3] + 4);
    for (int k = 0; k < 4; ++k) {
        // Both ends of the arc are included, so a corner gives counts[k] + 1 points: start 180
        // with 2 segments gives 180, 225 and 270 degrees. A zero radius repeats the corner point,
        // which keeps the total independent of the radii.
        for (int i = 0; i <= counts[k]; ++i) {
            const double angle = qDegreesToRadians(arcs[k].start + i * 90.0 / counts[k]);
            points.append(arcs[k].centre + arcs[k].radius * QPointF(std::cos(angle), std::sin(angle)));
        }
    }
    return points;
}

// Cuts a convex polygon with one axis-aligned line: sign 1.0 keeps the part at or above the limit,
// -1.0 the part at or below it. Each cut adds at most one vertex, so a triangle cut twice has at
// most 5 and fits the inline storage.
ZqFastBorderPolygon zqFastBorderClip(const ZqFastBorderPolygon& polygon, bool horizontal, double limit, double sign)
{
    ZqFastBorderPolygon out;
    const qsizetype count = polygon.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF& p = polygon[i];
        const QPointF& q = polygon[(i + 1) % count];
        const double dp = sign * ((horizontal ? p.x() : p.y()) - limit);
        const double dq = sign * ((horizontal ? q.x() : q.y()) - limit);
        if (dp >= 0.0)
            out.append(p);
        // The ends lie on different sides, so dp - dq cannot be zero. With dp = 2 and dq = -6 the
        // new point lies 2 / 8 = 0.25 of the way from p to q.
        if ((dp >= 0.0) != (dq >= 0.0))
            out.append(p + (q - p) * (dp / (dp - dq)));
    }
    return out;
}

} // namespace


ZqFastLinearGradientBorder::ZqFastLinearGradientBorder(QQuickItem* parent)
    : ZqAbstractGradientBorder(parent)
{
}


ZqFastLinearGradientBorder::~ZqFastLinearGradientBorder() = default;


void ZqFastLinearGradientBorder::setdebug(bool value)
{
    if (value == _debug)
        return;
    _debug = value;
    _rebuildNeeded = true;
    update();
    Q_EMIT debugChanged();
}


QSGNode* ZqFastLinearGradientBorder::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    // The wireframe has its own index list: a debug change rebuilds like any other.
    if (_rebuildNeeded)
        _geometryNodesDirty = true;
    return _updateGradientNode(oldNode, _debug, _rebuildNeeded,
                               [this](ZqGradientMesh::Mesh& mesh) { _buildMesh(mesh); });
}


void ZqFastLinearGradientBorder::_buildMesh(ZqGradientMesh::Mesh& mesh) const
{
    const Ring ring = _ring();
    const bool hasHole = !ring.inner.isEmpty();
    const ZqGraphicsHelpers::CornerRadii& o = ring.outerRadii;
    // The outer radii set the counts for both contours, so point i of one faces point i of the
    // other. Separate inner counts would break the pairing below.
    const int counts[4] = {zqFastBorderCornerSegments(o.topLeft), zqFastBorderCornerSegments(o.topRight),
                           zqFastBorderCornerSegments(o.bottomRight), zqFastBorderCornerSegments(o.bottomLeft)};
    const QList<QPointF> outer = zqFastBorderContour(ring.outer, o, counts);
    const qsizetype n = outer.size();
    QList<QPointF> inner;
    if (hasHole) {
        inner = zqFastBorderContour(ring.inner, ring.innerRadii, counts);
        Q_ASSERT_X(inner.size() == n, __FILE__, "innerContour.size() == n");
    }

    const bool horizontal = gradient()->orientation() == QQuickGradient::Horizontal;
    const double axisLength = horizontal ? width() : height();
    // Stops at exactly 0 or 1 add nothing because both ends are already cuts. A height of 200 with
    // stops at 0, 0.25 and 1 gives the cuts 0, 50 and 200.
    QList<double> cuts{0.0, axisLength};
    for (const QGradientStop& stop : gradient()->gradientStops()) {
        if (stop.first > 0.0 && stop.first < 1.0)
            cuts.append(stop.first * axisLength);
    }
    std::sort(cuts.begin(), cuts.end());
    // Stops sharing a position would make empty slabs, so one cut is kept for them. With a zero
    // axis length a single cut remains, hence no slab and no triangle.
    QList<double> kept;
    for (double cut : std::as_const(cuts)) {
        if (kept.isEmpty() || std::abs(cut - kept.last()) >= 1e-6)
            kept.append(cut);
    }
    cuts = kept;

    mesh.vertices.reserve(8 * n);
    mesh.indices.reserve(24 * n);
    const QGradientStops ordered = ZqGradientMesh::orderedStops(gradient());
    bool overflow = false;
    const auto axis = [horizontal](const QPointF& p) { return horizontal ? p.x() : p.y(); };
    const auto clipTriangle = [&](const QPointF& a, const QPointF& b, const QPointF& c) {
        const double lo = std::min({axis(a), axis(b), axis(c)});
        const double hi = std::max({axis(a), axis(b), axis(c)});
        for (qsizetype k = 0; k + 1 < cuts.size(); ++k) {
            const double f = cuts.at(k);
            const double g = cuts.at(k + 1);
            // The strict comparisons leave out a slab that the triangle merely touches along its
            // border.
            if (!(lo < g && hi > f))
                continue;
            ZqFastBorderPolygon polygon{a, b, c};
            if (lo < f)
                polygon = zqFastBorderClip(polygon, horizontal, f, 1.0);
            if (hi > g)
                polygon = zqFastBorderClip(polygon, horizontal, g, -1.0);
            const qsizetype m = polygon.size();
            if (m < 3)
                continue;
            // Shoelace sum, twice the signed area. It drops slivers and the collapsed triangles
            // that come from repeated corner points.
            double area = 0.0;
            for (qsizetype i = 0; i < m; ++i) {
                const QPointF& p = polygon[i];
                const QPointF& q = polygon[(i + 1) % m];
                area += p.x() * q.y() - q.x() * p.y();
            }
            if (std::abs(area) < 1e-9)
                continue;
            // A piece that does not fit is skipped whole, so no index ever points past the
            // vertices. The flag delays the warning until the end, giving one message per build.
            if (mesh.vertices.size() + m > 65535) {
                overflow = true;
                continue;
            }
            const quint32 u = quint32(mesh.vertices.size());
            for (const QPointF& p : polygon) {
                const double position = axisLength > 0.0 ? std::clamp(axis(p) / axisLength, 0.0, 1.0) : 0.0;
                // A piece starts at its lower cut in the colour leaving it: stops that share the
                // cut's position end in a hard edge there.
                const bool atLowerCut = std::abs(axis(p) - f) <= 1e-6 && std::abs(axis(p) - g) > 1e-6;
                // Pieces never share vertices, so two of them can hold different colours on the
                // same cut. With blue then green written at 0.5, the piece ending there gets blue
                // and the one starting there gets green.
                ZqGradientMesh::appendColoredVertex(mesh.vertices, p,
                                                    ZqGradientMesh::colorAt(ordered, position, atLowerCut));
            }
            // The piece is convex, so a fan from its first vertex covers it: 5 vertices give 3
            // triangles. In debug mode each triangle becomes three line pairs, six indices instead
            // of three.
            for (quint32 j = 1; j + 1 < quint32(m); ++j) {
                if (_debug)
                    mesh.indices << u << u + j << u + j << u + j + 1 << u + j + 1 << u;
                else
                    mesh.indices << u << u + j << u + j + 1;
            }
        }
    };
    const QPointF centre = ring.outer.center();
    for (qsizetype i = 0; i < n; ++i) {
        // The wrap joins the last point of the bottom-left arc to the first of the top-left one,
        // closing the left side.
        const qsizetype j = (i + 1) % n;
        if (hasHole) {
            clipTriangle(outer.at(i), outer.at(j), inner.at(j));
            clipTriangle(outer.at(i), inner.at(j), inner.at(i));
        } else {
            // Without a hole the shape is a filled convex outline, so a fan from its centre covers
            // it.
            clipTriangle(centre, outer.at(i), outer.at(j));
        }
    }
    if (overflow)
        qWarning("ZqFastLinearGradientBorder: too many vertices, geometry truncated");
}
