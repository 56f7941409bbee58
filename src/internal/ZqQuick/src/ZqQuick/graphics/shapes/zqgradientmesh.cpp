/*
 * Turns gradients and outlines into vertex-coloured triangles and puts them into a scene-graph
 * node. Stops are first brought into a stable order, which colorAt relies on to resolve hard
 * edges. For a conic fill, conicPositions chooses the rays, RayIntersector finds where they leave
 * the outline, and appendConicFan adds the coloured sectors to a Mesh. commitMesh then copies a
 * finished Mesh into a new or reused node and chooses the index width. RayIntersector and
 * computeRayIntersection share one edge test, so they agree on what counts as a crossing.
 */
#include "zqgradientmesh.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QtMath>
#include <QtQuick/private/qquickrectangle_p.h>

#include <algorithm>
#include <cmath>

#include <ZqQuick/graphics/shapes/zqabstractshape.h>
#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>

namespace ZqGradientMesh {

QGradientStops orderedStops(const QQuickGradient* gradient)
{
    QGradientStops stops;
    if (!gradient)
        return stops;
    // QQuickGradient::gradientStops() puts the later of two stops at one position first:
    // read them in the order they were written.
    QQmlListProperty<QQuickGradientStop> list = const_cast<QQuickGradient*>(gradient)->stops();
    const qsizetype count = list.count ? list.count(&list) : 0;
    stops.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        if (const QQuickGradientStop* stop = list.at(&list, i))
            stops.append(QGradientStop(stop->position(), stop->color()));
    }
    // The sort must be stable: swapping two stops at one position would exchange the two sides of
    // a hard edge.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    return stops;
}


// Reads and sorts the stops on every call. A loop over many positions should call orderedStops
// once and use the other overload, as appendConicFan does.
QColor colorAt(const QQuickGradient* gradient, double position, bool after)
{
    return colorAt(orderedStops(gradient), position, after);
}


// The stops must already be in ascending order, since both scans below stop at the first match.
QColor colorAt(const QGradientStops& stops, double position, bool after)
{
    if (stops.isEmpty())
        return QColor(Qt::transparent);
    const qsizetype count = stops.size();
    const auto same = [](double a, double b) { return std::abs(a - b) <= 1e-9; };
    // Linear mix of the unpremultiplied channels: between stops at 0.2 and 0.6, position 0.3 gives
    // t = 0.25. Stops without a distance between them give the first colour instead of a division
    // by zero.
    const auto mix = [](const QGradientStop& from, const QGradientStop& to, double at) {
        const double span = to.first - from.first;
        const float t = span > 0.0 ? float((at - from.first) / span) : 0.0f;
        const QColor& a = from.second;
        const QColor& b = to.second;
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
    };
    if (!after) {
        // The first stop at or beyond the position.
        qsizetype i = 0;
        // The tolerance makes a stop a rounding error below the position count as being on it;
        // otherwise the scan would run past the first stop of a hard edge.
        while (i < count && stops.at(i).first < position && !same(stops.at(i).first, position))
            ++i;
        // Beyond the last stop its colour continues, and before the first stop that one's does.
        if (i == count)
            return stops.last().second;
        if (i == 0 || same(stops.at(i).first, position))
            return stops.at(i).second;
        // Stop i - 1 is the last one below the position, so after a hard edge at 0.5 the mix
        // starts from the upper colour of that edge.
        return mix(stops.at(i - 1), stops.at(i), position);
    }
    // The last stop at or before the position.
    qsizetype j = count - 1;
    while (j >= 0 && stops.at(j).first > position && !same(stops.at(j).first, position))
        --j;
    if (j < 0)
        return stops.first().second;
    if (j == count - 1 || same(stops.at(j).first, position))
        return stops.at(j).second;
    return mix(stops.at(j), stops.at(j + 1), position);
}


// One count, taken from the largest radius, serves all four corners, so the smaller ones are
// sampled more finely than they need.
int cornerSegmentCount(double width, double height, double topLeft, double topRight, double bottomRight,
                       double bottomLeft)
{
    const ZqGraphicsHelpers::CornerRadii r = ZqGraphicsHelpers::computeSafeCornerRadii(
        QRectF(0.0, 0.0, width, height), topLeft, topRight, bottomRight, bottomLeft);
    const double rmax = std::max({r.topLeft, r.topRight, r.bottomRight, r.bottomLeft});
    return std::max(ZqAbstractShape::MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC,
                    qRound(rmax * M_PI_2 / ZqAbstractShape::NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1);
}


QList<QPointF> computeRoundedRectanglePolygon(const QRectF& rectangle, double topLeft, double topRight,
                                              double bottomRight, double bottomLeft, int segmentsPerCorner)
{
    // A count below 1 would divide by zero in the angle step.
    const int n = std::max(segmentsPerCorner, 1);
    const ZqGraphicsHelpers::CornerRadii r =
        ZqGraphicsHelpers::computeSafeCornerRadii(rectangle, topLeft, topRight, bottomRight, bottomLeft);
    const struct
    {
        QPointF centre;
        double radius;
        double start;
    } corners[4] = {
        {QPointF(rectangle.left() + r.topLeft, rectangle.top() + r.topLeft), r.topLeft, 180.0},
        {QPointF(rectangle.right() - r.topRight, rectangle.top() + r.topRight), r.topRight, 270.0},
        {QPointF(rectangle.right() - r.bottomRight, rectangle.bottom() - r.bottomRight), r.bottomRight, 0.0},
        {QPointF(rectangle.left() + r.bottomLeft, rectangle.bottom() - r.bottomLeft), r.bottomLeft, 90.0},
    };
    QList<QPointF> points;
    points.reserve(4 * n + 4);
    for (const auto& corner : corners) {
        // Both arc ends are included, even at radius 0 where the points coincide. Polygons made
        // with the same count therefore have the same size and can be paired by index.
        for (int j = 0; j <= n; ++j) {
            const double angle = qDegreesToRadians(j * 90.0 / n + corner.start);
            points.append(QPointF(corner.centre.x() + corner.radius * std::cos(angle),
                                  corner.centre.y() + corner.radius * std::sin(angle)));
        }
    }
    return points;
}


QList<double> computeHorizontalIntersections(const QList<QPointF>& polygon, double y)
{
    QList<double> xs;
    const qsizetype count = polygon.size();
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF& a = polygon.at(i);
        const QPointF& b = polygon.at((i + 1) % count);
        // An edge parallel to the line has no single crossing and would divide by zero. It adds
        // both its ends if it lies on the line, otherwise nothing.
        if (std::abs(b.y() - a.y()) <= 1e-12) {
            if (std::abs(a.y() - y) <= 1e-12) {
                xs.append(a.x());
                xs.append(b.x());
            }
            continue;
        }
        const double t = (y - a.y()) / (b.y() - a.y());
        // The tolerance keeps crossings at vertices, which both neighbouring edges then report. A
        // square from 0 to 10 gives 0, 10 at y = 5 but 0, 0, 10, 10 at y = 0, so callers must
        // expect repeats.
        if (t < -1e-9 || t > 1.000000001)
            continue;
        xs.append(a.x() + (b.x() - a.x()) * t);
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}


void normalizePositions(QList<double>& positions)
{
    std::sort(positions.begin(), positions.end());
    QList<double> kept;
    kept.reserve(positions.size());
    for (double value : std::as_const(positions)) {
        // qFuzzyCompare is relative, so against 0 it matches only an exact 0: 0 and 1e-15 both
        // stay.
        if (kept.isEmpty() || !qFuzzyCompare(kept.last(), value))
            kept.append(value);
    }
    positions = kept;
}


quint32 appendColoredVertex(QList<QSGGeometry::ColoredPoint2D>& vertices, const QPointF& point, const QColor& color)
{
    // Scaling alpha first premultiplies the channels, as QSGVertexColorMaterial expects: red 255
    // with alpha 128 is stored as 128, 0, 0, 128.
    const float alpha = float(color.alphaF()) * 255.0f;
    QSGGeometry::ColoredPoint2D vertex;
    vertex.set(float(point.x()), float(point.y()), uchar(qRound(float(color.redF()) * alpha)),
               uchar(qRound(float(color.greenF()) * alpha)), uchar(qRound(float(color.blueF()) * alpha)),
               uchar(qRound(alpha)));
    vertices.append(vertex);
    return quint32(vertices.size() - 1);
}


namespace {

// Where the ray from @p centre along @p d crosses edge @p i of @p polygon, if it does.
bool s_zqMeshRayCrossesEdge(const QList<QPointF>& polygon, qsizetype i, const QPointF& centre, const QPointF& d,
                            QPointF& crossing)
{
    const qsizetype count = polygon.size();
    const QPointF& a = polygon.at(i);
    const QPointF e = polygon.at((i + 1) % count) - a;
    // Solves centre + t * d = a + s * e, where t is the distance along the ray and s the fraction
    // along the edge. A denominator near zero means that the two are parallel.
    const double denominator = e.y() * d.x() - e.x() * d.y();
    if (std::abs(denominator) <= 1e-12)
        return false;
    const double t = ((a.x() - centre.x()) * e.y() - (a.y() - centre.y()) * e.x()) / denominator;
    // Rejects crossings behind the centre or on it.
    if (t <= 1e-9)
        return false;
    const double s = ((a.x() - centre.x()) * d.y() - (a.y() - centre.y()) * d.x()) / denominator;
    // The slack at both ends stops a ray aimed at a shared vertex from slipping between the two
    // edges.
    if (s < -1e-6 || s > 1.000001)
        return false;
    crossing = centre + t * d;
    return true;
}

} // namespace


QPointF computeRayIntersection(const QList<QPointF>& polygon, const QPointF& centre, double angle)
{
    const QPointF d(std::cos(angle), std::sin(angle));
    QPointF crossing;
    // The first hit in edge order wins, not the nearest one. This matters when an outline folds
    // back so that a ray crosses it several times.
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        if (s_zqMeshRayCrossesEdge(polygon, i, centre, d, crossing))
            return crossing;
    }
    return centre;
}


// Works in three passes: find the bucket range of each edge, count the entries per bucket, then
// place the edge numbers in one flat array.
RayIntersector::RayIntersector(const QList<QPointF>& polygon, const QPointF& centre)
    : _polygon(polygon), _centre(centre)
{
    const qsizetype count = polygon.size();
    // An empty polygon still gets one bucket, so the divisions stay valid and every ray returns
    // the centre.
    _bucketCount = std::max<qsizetype>(1, count);
    const double bucketAngle = 2.0 * M_PI / double(_bucketCount);
    // The range of buckets [first, last] (last may pass the end: it wraps) of each edge.
    QList<std::pair<qsizetype, qsizetype>> ranges;
    ranges.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF a = polygon.at(i) - centre;
        const QPointF b = polygon.at((i + 1) % count) - centre;
        const double ra = std::hypot(a.x(), a.y());
        const double rb = std::hypot(b.x(), b.y());
        const double ta = std::atan2(a.y(), a.x());
        // Folds the difference into -pi to pi, the short way round: an edge from 170 to -170
        // degrees spans 20 degrees, not -340.
        const double delta = std::remainder(std::atan2(b.y(), b.x()) - ta, 2.0 * M_PI);
        const double closest = std::min(ra, rb);
        // The plain scan takes crossings a little beyond the ends (1e-6 of the edge).
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // An overshoot of 1e-6 of the edge looks wider the closer the edge is to the centre, hence
        // length / closest. An edge that touches the centre gets a full turn, which puts it into
        // every bucket below.
        const double margin = closest > 1e-9 ? 4e-6 * length / closest + 1e-9 : 2.0 * M_PI;
        const double spread = std::abs(delta) + 2.0 * margin;
        // The finite check also sends edges with unusable coordinates to every bucket, before any
        // conversion to an integer.
        if (!std::isfinite(spread) || spread >= M_PI - 1e-6) {
            // Through or next to the centre: every ray may cross it.
            ranges.append({0, _bucketCount - 1});
            continue;
        }
        // Adding pi moves the atan2 range so that it starts at 0; intersection() applies the same
        // shift. The margin can still push the range past either end, which wrap() handles.
        const double low = ta + std::min(delta, 0.0) - margin + M_PI;
        const double high = ta + std::max(delta, 0.0) + margin + M_PI;
        const qsizetype first = qsizetype(std::floor(low / bucketAngle));
        const qsizetype last = qsizetype(std::floor(high / bucketAngle));
        // The cap keeps a range within one turn, so an edge is never listed twice in a bucket.
        ranges.append({first, std::min(last, first + _bucketCount - 1)});
    }
    // The C++ remainder of a negative number is negative or zero, hence the second step: bucket -1
    // of 8 becomes 7.
    const auto wrap = [this](qsizetype k) { return ((k % _bucketCount) + _bucketCount) % _bucketCount; };
    // Counts go one slot up so that the running sum turns them into start offsets: bucket sizes 2,
    // 0, 3 become 0, 2, 2, 5.
    _offsets.fill(0, _bucketCount + 1);
    for (const auto& [first, last] : std::as_const(ranges)) {
        for (qsizetype k = first; k <= last; ++k)
            ++_offsets[wrap(k) + 1];
    }
    for (qsizetype k = 0; k < _bucketCount; ++k)
        _offsets[k + 1] += _offsets[k];
    _edges.resize(_offsets.last());
    // Holds the next free slot of each bucket. Placing edges in ascending order keeps that order
    // within a bucket, which the first-hit rule depends on.
    QList<qsizetype> fill(_offsets.cbegin(), _offsets.cend() - 1);
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype k = ranges.at(i).first; k <= ranges.at(i).second; ++k)
            _edges[fill[wrap(k)]++] = i;
    }
}


QPointF RayIntersector::intersection(double angle) const
{
    const QPointF d(std::cos(angle), std::sin(angle));
    const double theta = std::remainder(angle, 2.0 * M_PI) + M_PI;
    qsizetype bucket = qsizetype(std::floor(theta / (2.0 * M_PI / double(_bucketCount))));
    // An angle of exactly pi lands on the upper border, one past the last bucket, and is brought
    // back.
    bucket = std::clamp<qsizetype>(bucket, 0, _bucketCount - 1);
    QPointF crossing;
    for (qsizetype j = _offsets.at(bucket); j < _offsets.at(bucket + 1); ++j) {
        if (s_zqMeshRayCrossesEdge(_polygon, _edges.at(j), _centre, d, crossing))
            return crossing;
    }
    return _centre;
}


// Changes only how the existing indices are read. A mesh whose wireframe uses a different index
// list must be rebuilt instead. The node must be a QSGGeometryNode.
void setDrawingMode(QSGNode* node, bool debug)
{
    auto* geometryNode = static_cast<QSGGeometryNode*>(node);
    QSGGeometry* geometry = geometryNode->geometry();
    Q_ASSERT_X(geometry, __FILE__, "gradient node without geometry");
    if (!geometry)
        return;
    const unsigned int mode = debug ? QSGGeometry::DrawLines : QSGGeometry::DrawTriangles;
    if (geometry->drawingMode() == mode)
        return;
    geometry->setDrawingMode(mode);
    if (debug)
        geometry->setLineWidth(1.0f);
    geometryNode->markDirty(QSGNode::DirtyGeometry);
}


// The caller must go on with the returned pointer, because the old node may have been deleted.
QSGNode* commitMesh(QSGNode* oldNode, const Mesh& mesh, bool debug)
{
    if (mesh.vertices.isEmpty() || mesh.indices.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    // With 65536 vertices the highest index is 65535, which still fits 16 bits.
    const bool wide = mesh.vertices.size() > 65536;
    const int indexType = wide ? QSGGeometry::UnsignedIntType : QSGGeometry::UnsignedShortType;
    auto* node = static_cast<QSGGeometryNode*>(oldNode);
    // QSGGeometry fixes its index type at construction, so a change of width needs a new node.
    if (node && node->geometry()->indexType() != indexType) {
        delete node;
        node = nullptr;
    }
    if (node) {
        // Reallocation does not preserve the old data, so both arrays are written in full below.
        node->geometry()->allocate(int(mesh.vertices.size()), int(mesh.indices.size()));
    } else {
        node = new QSGGeometryNode;
        node->setMaterial(new QSGVertexColorMaterial);
        // With the two ownership flags, deleting the node also frees its material and geometry.
        node->setFlag(QSGNode::OwnsMaterial);
        node->setGeometry(new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(),
                                          int(mesh.vertices.size()), int(mesh.indices.size()), indexType));
        node->setFlag(QSGNode::OwnsGeometry);
    }
    QSGGeometry* geometry = node->geometry();
    geometry->setDrawingMode(debug ? QSGGeometry::DrawLines : QSGGeometry::DrawTriangles);
    if (debug)
        geometry->setLineWidth(1.0f);
    std::copy(mesh.vertices.cbegin(), mesh.vertices.cend(), geometry->vertexDataAsColoredPoint2D());
    if (wide) {
        std::copy(mesh.indices.cbegin(), mesh.indices.cend(), geometry->indexDataAsUInt());
    } else {
        quint16* out = geometry->indexDataAsUShort();
        for (quint32 index : mesh.indices)
            *out++ = quint16(index);
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}


// Positions are fractions of a turn measured from the start angle. Including the outline's points
// puts a ray through each of them, so the fan does not cut across corners.
QList<double> conicPositions(const QQuickGradient* gradient, const QList<QPointF>& outline, const QPointF& centre,
                             int angle)
{
    const QGradientStops stops = gradient ? gradient->gradientStops() : QGradientStops();
    QList<double> positions;
    positions.reserve(outline.size() + stops.size() + 181);
    for (int i = 0; i <= 180; ++i)
        positions.append(i / 180.0);
    for (const QPointF& point : outline) {
        const QPointF offset = point - centre;
        // A point on the centre has no direction and is left out.
        if (std::abs(offset.x()) <= 1e-12 && std::abs(offset.y()) <= 1e-12)
            continue;
        // fmod keeps the sign, so negative results are moved up by a turn: a direction of -90 with
        // angle 30 gives -120, then 240, position 0.667.
        double degrees = std::fmod(qRadiansToDegrees(std::atan2(offset.y(), offset.x())) - angle, 360.0);
        if (degrees < 0.0)
            degrees += 360.0;
        positions.append(degrees / 360.0);
    }
    for (const QGradientStop& stop : stops)
        positions.append(std::clamp(stop.first, 0.0, 1.0));
    normalizePositions(positions);
    return positions;
}


// Adds to whatever the mesh already holds; the indices stay right because they come from
// appendColoredVertex.
void appendConicFan(Mesh& mesh, const QQuickGradient* gradient, const QList<QPointF>& outline,
                    const QPointF& centre, int angle)
{
    const QList<double> positions = conicPositions(gradient, outline, centre, angle);
    const qsizetype samples = positions.size();
    if (samples < 2)
        return;
    QList<QColor> colors;
    colors.reserve(samples);
    mesh.vertices.reserve(mesh.vertices.size() + 2 * samples);
    mesh.indices.reserve(mesh.indices.size() + 3 * samples);
    QList<quint32> rim;
    rim.reserve(samples);
    const QGradientStops stops = orderedStops(gradient);
    const RayIntersector rays(outline, centre);
    // Positions 0 and 1 lie on the same ray but get separate rim vertices, so the first and last
    // colours can meet in a sharp seam.
    for (double t : positions) {
        colors.append(colorAt(stops, t));
        const QPointF point = rays.intersection(qDegreesToRadians(t * 360.0 + angle));
        rim.append(appendColoredVertex(mesh.vertices, point, colors.last()));
    }
    for (qsizetype k = 0; k + 1 < samples; ++k) {
        // Each sector has its own centre vertex in the colour of its first ray. A single shared
        // one would tint the whole fan with one colour near the centre.
        const quint32 c = appendColoredVertex(mesh.vertices, centre, colors.at(k));
        mesh.indices << c << rim.at(k) << rim.at(k + 1);
    }
}

} // namespace ZqGradientMesh
