/*
 * Turns outlines and polylines into triangles: bands along an outline, thick lines with caps, and
 * dashed lines. Bands and thick lines share one scheme: _computeAnchors cuts the line into one
 * piece per corner, _computeCorner gives the offset normals and the inner miter of that piece, and
 * the caller emits its triangles. Band vertices carry a flag that can mark the offset edge as
 * transparent, so that a band fades out. Dashed lines go through QPainterPathStroker and
 * qTriangulate instead, and fall back to the thick line code when the dash pattern is empty.
 */
#include "zqtriangulationhelpers.h"

#include <algorithm>
#include <cmath>

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <QtCore/qmath.h>
#include <QtGui/private/qtriangulator_p.h>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/zqquickgeneral.h>

// Given to a two-point line of no length, so that it still has a direction for its caps.
const double ZqTriangulationHelpers::MINIMUM_DELTA_BETWEEN_POINTS = 0.001;
const int ZqTriangulationHelpers::MINIMUM_NUMBER_OF_SEGMENTS_FOR_ROUND_LINECAP = 4;
const int ZqTriangulationHelpers::NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ROUND_LINECAP = 5;

namespace {

// The tolerance is absolute and serves for lengths, offsets, determinants and cross products
// alike.
bool s_zqTriangulationIsZero(double value)
{
    return std::abs(value) <= 1e-12;
}

double s_zqTriangulationLength(const QPointF& vector)
{
    return std::hypot(vector.x(), vector.y());
}

// The unit normal (-dy, dx) of @p direction, (1, 0) for a direction of no length.
QPointF s_zqTriangulationNormal(const QPointF& direction)
{
    const double length = s_zqTriangulationLength(direction);
    // The fallback avoids a division by zero and still hands the caller a vector of length 1.
    if (s_zqTriangulationIsZero(length))
        return QPointF(1.0, 0.0);
    return QPointF(-direction.y(), direction.x()) / length;
}

// h times the unit vector of @p direction; the vector itself when it has no length.
QPointF s_zqTriangulationExtension(const QPointF& direction, double h)
{
    const double length = s_zqTriangulationLength(direction);
    if (s_zqTriangulationIsZero(length))
        return direction;
    return direction * (h / length);
}

} // namespace


// Only the triangles are wanted here, so no contours are collected. The flags passed on are, in
// order: contours, exterior side, interior side.
QList<ZqVertexPair> ZqTriangulationHelpers::computeVerticesForExteriorOffsetContour(const QList<QPointF>& outline,
                                                                                   double offset,
                                                                                   bool transparentOffsetEdge)
{
    return _computeContourAndVerticesForOffsetContour(outline, offset, false, true, false, transparentOffsetEdge)
        .vertices;
}


QList<ZqVertexPair> ZqTriangulationHelpers::computeVerticesForInteriorOffsetContour(const QList<QPointF>& outline,
                                                                                   double offset,
                                                                                   bool transparentOffsetEdge)
{
    return _computeContourAndVerticesForOffsetContour(outline, offset, false, false, true, transparentOffsetEdge)
        .vertices;
}


// With only the interior side requested, the returned interior contour follows the offset edge,
// while the exterior contour follows the outline itself.
ZqOffsetContourResult ZqTriangulationHelpers::computeContourAndVerticesForInteriorOffsetContour(
    const QList<QPointF>& outline, double offset, bool transparentOffsetEdge)
{
    return _computeContourAndVerticesForOffsetContour(outline, offset, true, false, true, transparentOffsetEdge);
}


// Wraps plain points as opaque vertices: the flag false means not transparent.
QList<ZqVertexPair> ZqTriangulationHelpers::convertVerticesListToVerticesPairList(const QList<QPointF>& vertices)
{
    QList<ZqVertexPair> pairs;
    pairs.reserve(vertices.size());
    for (const QPointF& vertex : vertices)
        pairs.append({vertex, false});
    return pairs;
}


// Takes one segment for about 5 units of arc length, but at least 4 so that small arcs stay round.
// A half turn of radius 10 is 31.4 long: 31 / 5 in integers is 6, plus 1 gives 7 segments. With
// radius 2 the same sum gives 2, which is raised to 4.
int ZqTriangulationHelpers::numberOfSegmentsForRoundArc(double sweep, double radius)
{
    return std::max(MINIMUM_NUMBER_OF_SEGMENTS_FOR_ROUND_LINECAP,
                    int(std::abs(sweep * radius) + 0.5) / NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ROUND_LINECAP + 1);
}


// Drops points equal to the one kept before them, since an edge of no length has no usable normal.
// Only neighbours are compared, so a, a, b, c, a becomes a, b, c, a and a closed outline keeps its
// closing point.
QList<QPointF> ZqTriangulationHelpers::_cleanPolyline(const QList<QPointF>& points)
{
    QList<QPointF> cleaned;
    if (points.isEmpty())
        return cleaned;
    cleaned.reserve(points.size());
    cleaned.append(points.first());
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (points.at(i) != cleaned.last())
            cleaned.append(points.at(i));
    }
    return cleaned;
}


// Sums the cross products of successive points, which gives twice the signed area; the modulo adds
// the closing edge. With y pointing down a positive sum means clockwise: the square (0, 0), (10,
// 0), (10, 10), (0, 10) gives 200. An outline without area counts as clockwise.
bool ZqTriangulationHelpers::_checkPolylineIsClockwise(const QList<QPointF>& points)
{
    if (points.size() < 2)
        return true;
    double sum = 0.0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF& current = points.at(i);
        const QPointF& next = points.at((i + 1) % points.size());
        sum += current.x() * next.y() - current.y() * next.x();
    }
    return sum >= 0.0;
}


// Solves the two line equations A * x + B * y = C by determinants. The lines are taken as endless,
// so callers that need a crossing within the segments must also ask _pointIsInSegment. For
// parallel lines it returns false and leaves the output point as it was.
bool ZqTriangulationHelpers::_computeIntersection(const QPointF& a1, const QPointF& a2, const QPointF& b1,
                                                  const QPointF& b2, QPointF& intersection)
{
    const double A1 = a2.y() - a1.y();
    const double B1 = a1.x() - a2.x();
    const double C1 = A1 * a1.x() + B1 * a1.y();
    const double A2 = b2.y() - b1.y();
    const double B2 = b1.x() - b2.x();
    const double C2 = A2 * b1.x() + B2 * b1.y();
    const double det = A1 * B2 - A2 * B1;
    if (s_zqTriangulationIsZero(det))
        return false;
    intersection = QPointF((C1 * B2 - C2 * B1) / det, (A1 * C2 - A2 * C1) / det);
    return true;
}


// The cross product tests that the point is on the line, then the dot product that its projection
// falls between the ends. Both ends count as inside.
bool ZqTriangulationHelpers::_pointIsInSegment(const QPointF& point, const QPointF& segmentStart,
                                               const QPointF& segmentEnd)
{
    const QPointF& s = segmentStart;
    const QPointF& e = segmentEnd;
    const QPointF& p = point;
    const double cross = (e.x() - s.x()) * (p.y() - s.y()) - (p.x() - s.x()) * (e.y() - s.y());
    if (!s_zqTriangulationIsZero(cross))
        return false;
    const double dot = (p.x() - s.x()) * (e.x() - s.x()) + (p.y() - s.y()) * (e.y() - s.y());
    const double squaredLength = (e.x() - s.x()) * (e.x() - s.x()) + (e.y() - s.y()) * (e.y() - s.y());
    return (dot >= 0.0) && (dot <= squaredLength);
}


// Fans triangles around the corner from startPoint to endPoint, taking the shorter way round. The
// centre vertex stays opaque and the arc vertices take the given flag, so a join fades like the
// straight parts of the band beside it.
QList<ZqVertexPair> ZqTriangulationHelpers::_computeSmoothRoundLineJoin(const QPointF& center, const QPointF& endPoint,
                                                                       const QPointF& startPoint,
                                                                       const QPointF& referencePoint, bool transparent)
{
    const double radius = s_zqTriangulationLength(endPoint - center);
    const double startAngle = std::atan2(startPoint.y() - center.y(), startPoint.x() - center.x());
    double endAngle = std::atan2(endPoint.y() - center.y(), endPoint.x() - center.x());
    double sweepStart = startAngle;
    // atan2 jumps from 180 to -180 degrees, so one angle is moved by a full turn when the
    // difference reaches a half turn. From 170 to -170 degrees the start becomes -190 and the
    // sweep is 20 degrees instead of -340.
    if ((endAngle > startAngle) && (endAngle - startAngle >= M_PI))
        endAngle -= 2.0 * M_PI;
    else if ((endAngle <= startAngle) && (startAngle - endAngle >= M_PI))
        sweepStart = startAngle - 2.0 * M_PI;
    double sweep = endAngle - sweepStart;

    // A half turn can go either way: the reference point tells which.
    if (qFuzzyCompare(std::abs(sweep), M_PI)) {
        const double dx = center.x() - referencePoint.x();
        const double dy = center.y() - referencePoint.y();
        if ((!s_zqTriangulationIsZero(dx) && (dx >= 0.0)) || (s_zqTriangulationIsZero(dx) && (dy > 0.0)))
            sweep = -sweep;
    }

    const int segments = numberOfSegmentsForRoundArc(sweep, radius);
    const double step = sweep / segments;
    QList<ZqVertexPair> vertices;
    vertices.reserve(3 * segments);
    // Starting at startAngle rather than sweepStart makes no difference to the points, as the two
    // are equal or a full turn apart.
    double angle = startAngle;
    QPointF previous = center + radius * QPointF(qFastCos(angle), qFastSin(angle));
    for (int k = 1; k <= segments; ++k) {
        angle += step;
        const QPointF point = center + radius * QPointF(qFastCos(angle), qFastSin(angle));
        vertices.append({previous, transparent});
        vertices.append({center, false});
        vertices.append({point, transparent});
        previous = point;
    }
    return vertices;
}


// Walks along the outline corner by corner and emits a band of width |offset| on the requested
// side. Each corner yields a part on the outside of its turn, closed with a round join, or a part
// on the inside, where the two offset edges meet, or both. Vertices on the outline stay opaque,
// and those on the offset edge take the transparency flag. An offset of zero, or fewer than three
// points after cleaning, gives an empty result.
ZqOffsetContourResult ZqTriangulationHelpers::_computeContourAndVerticesForOffsetContour(
    const QList<QPointF>& outline, double offset, bool computeContours, bool exteriorSide, bool interiorSide,
    bool transparentOffsetEdge)
{
    ZqOffsetContourResult result;
    if (s_zqTriangulationIsZero(offset) || outline.isEmpty())
        return result;
    // The sign of the offset plays no part: the side is chosen by the two flags alone.
    const double d = std::abs(offset);
    const bool t = transparentOffsetEdge;

    QList<QPointF> P = _cleanPolyline(outline);
    if (P.size() <= 2)
        return result;
    // The choice of sides below relies on a clockwise outline, where the interior lies to the
    // right of the direction of travel.
    if (!_checkPolylineIsClockwise(P))
        std::reverse(P.begin(), P.end());

    // A closed outline starts and ends in the middle of its first edge, so that every
    // corner has a neighbour on both sides.
    if (P.first() == P.last()) {
        // The square a, b, c, d, a becomes m, b, c, d, a, m with m between a and b. The loop over
        // the inner points then visits b, c, d and a once each, and the band ends where it began.
        const QPointF middle = (P.at(0) + P.at(1)) / 2.0;
        P.removeFirst();
        P.prepend(middle);
        P.append(middle);
    }

    // Anchors: the band around a corner runs from the middle of its incoming edge to
    // the middle of its outgoing one.
    const QList<QPointF> Q = _computeAnchors(P);
    const qsizetype anchorCount = Q.size();

    QList<ZqVertexPair>& vertices = result.vertices;
    QList<QPointF> exteriorContour;
    QList<QPointF> interiorContour;
    const auto triangle = [&vertices](const QPointF& p1, bool t1, const QPointF& p2, bool t2, const QPointF& p3,
                                      bool t3) {
        vertices.append({p1, t1});
        vertices.append({p2, t2});
        vertices.append({p3, t3});
    };
    const auto appendJoin = [&vertices](const QList<ZqVertexPair>& join, QList<QPointF>* contour) {
        vertices.append(join);
        if (contour != nullptr) {
            for (const ZqVertexPair& pair : join)
                contour->append(pair.first);
        }
    };

    // One round handles the corner V, between the anchor A on its incoming edge and the anchor B
    // on its outgoing one. Neighbouring rounds share an anchor, so their pieces join without a
    // gap.
    for (qsizetype i = 1; i < anchorCount; ++i) {
        const QPointF A = Q.at(i - 1);
        const QPointF V = P.at(i);
        const QPointF B = Q.at(i);

        const ZqPolylineCorner corner = _computeCorner(A, V, B, d);
        const QPointF nIn = corner.normalIn;
        const QPointF nOut = corner.normalOut;
        const bool convex = corner.convex;

        bool outer = false;
        bool inner = false;
        // In a clockwise outline the exterior is on the outside of the turn at a convex corner and
        // on the inside at a concave one. One requested side therefore switches between outer and
        // inner from corner to corner.
        if (exteriorSide && !interiorSide) {
            outer = convex;
            inner = !convex;
        } else if (interiorSide && !exteriorSide) {
            outer = !convex;
            inner = convex;
        } else if (exteriorSide && interiorSide) {
            outer = true;
            inner = true;
        } else {
            outer = !convex;
            inner = false;
        }
        QList<QPointF>* outerContour = nullptr;
        QList<QPointF>* innerContour = nullptr;
        if (computeContours) {
            // For a band on one side the two targets swap at a concave corner, so that each
            // contour stays on its own side of the outline.
            const bool outerIsExterior = convex || (exteriorSide && interiorSide);
            outerContour = outerIsExterior ? &exteriorContour : &interiorContour;
            innerContour = outerIsExterior ? &interiorContour : &exteriorContour;
        }
        const auto addContour = [](QList<QPointF>* contour, std::initializer_list<QPointF> points) {
            if (contour != nullptr)
                contour->append(QList<QPointF>(points));
        };

        const QPointF Mi = corner.innerMiter;
        const bool miterUsable = corner.miterUsable;
        // Needed only to settle a half turn in the round join; without a usable miter the outgoing
        // anchor takes its place.
        const QPointF reference = miterUsable ? Mi : B;
        // The normals point to the outside of the turn. Subtracting them gives the four points on
        // the inside, adding them gives the four on the outside.
        const QPointF Ap = A - nIn;
        const QPointF VinP = V - nIn;
        const QPointF VoutP = V - nOut;
        const QPointF Bp = B - nOut;
        const QPointF Ao = A + nIn;
        const QPointF Vino = V + nIn;
        const QPointF Vouto = V + nOut;
        const QPointF Bo = B + nOut;

        if (outer && inner && !t) {
            // One solid strip across both sides.
            if (miterUsable) {
                triangle(Ao, false, Ap, false, Mi, false);
                triangle(Ao, false, Mi, false, Vino, false);
                triangle(Vino, false, V, false, Mi, false);
                addContour(outerContour, {Ao, Vino});
                appendJoin(_computeSmoothRoundLineJoin(V, Vino, Vouto, Mi, false), outerContour);
                triangle(V, false, Vouto, false, Mi, false);
                triangle(Bo, false, Mi, false, Vouto, false);
                triangle(Bo, false, Mi, false, Bp, false);
                addContour(outerContour, {Vouto, Bo});
                addContour(innerContour, {Ap, Mi, Mi, Bp});
            } else {
                triangle(Ao, false, Ap, false, Vino, false);
                triangle(Ap, false, Vino, false, VinP, false);
                addContour(outerContour, {Ao, Vino});
                appendJoin(_computeSmoothRoundLineJoin(V, Vino, Vouto, B, false), outerContour);
                triangle(Bo, false, VoutP, false, Vouto, false);
                triangle(Bo, false, VoutP, false, Bp, false);
                addContour(outerContour, {Vouto, Bo});
                addContour(innerContour, {Ap, VinP, VoutP, Bp});
            }
            continue;
        }

        if (outer) {
            // Each half edge becomes a quad of two triangles, opaque along A, V, B and flagged
            // along the offset edge. The round join fills the wedge that opens between the two
            // quads at V.
            triangle(A, false, Ao, t, V, false);
            triangle(V, false, Vino, t, Ao, t);
            addContour(outerContour, {Ao, Vino});
            appendJoin(_computeSmoothRoundLineJoin(V, Vino, Vouto, reference, t), outerContour);
            triangle(V, false, Vouto, t, B, false);
            triangle(B, false, Bo, t, Vouto, t);
            addContour(outerContour, {Vouto, Bo});
        } else {
            // The side without a band still gets the outline's own points, so its contour has no
            // gap at this corner.
            addContour(outerContour, {A, V, B});
        }

        if (!inner) {
            addContour(innerContour, {A, V, B});
            continue;
        }
        if (miterUsable) {
            // Both quads share the miter point, so the bands of the two edges meet along the line
            // from V to Mi and do not overlap there.
            triangle(A, false, Mi, t, Ap, t);
            triangle(A, false, V, false, Mi, t);
            triangle(V, false, B, false, Mi, t);
            triangle(B, false, Bp, t, Mi, t);
            addContour(innerContour, {Ap, Mi, Bp});
            continue;
        }
        // The inner offset edges cross before the corner: clip them where they meet.
        QPointF X;
        // X is written only when the lines cross, so the order of the tests matters:
        // _pointIsInSegment must not run before the intersection has succeeded. This first case
        // has both offset edges crossing within their own length.
        if (_computeIntersection(Ap, VinP, Bp, VoutP, X) && _pointIsInSegment(X, Ap, VinP)
            && _pointIsInSegment(X, VoutP, Bp)) {
            triangle(A, false, V, false, X, t);
            triangle(X, t, A, false, Ap, t);
            triangle(B, false, V, false, X, t);
            triangle(X, t, B, false, Bp, t);
            addContour(innerContour, {Ap, X, Bp});
        } else if (_computeIntersection(Ap, VinP, Bp, B, X) && _pointIsInSegment(X, Ap, VinP)
                   && _pointIsInSegment(X, B, Bp)) {
            triangle(A, false, V, false, X, t);
            triangle(X, t, A, false, Ap, t);
            triangle(B, false, V, false, X, t);
            addContour(innerContour, {Ap, X, Bp});
        } else if (_computeIntersection(Ap, A, Bp, VoutP, X) && _pointIsInSegment(X, Ap, A)
                   && _pointIsInSegment(X, Bp, VoutP)) {
            triangle(A, false, V, false, X, t);
            triangle(B, false, V, false, X, t);
            triangle(X, t, B, false, Bp, t);
            addContour(innerContour, {Ap, X, Bp});
        } else {
            // No crossing was found, so both half edges get their full, unclipped quad, with both
            // offset points of V in the contour.
            triangle(A, false, V, false, Ap, t);
            triangle(Ap, t, V, false, VinP, t);
            triangle(V, false, B, false, VoutP, t);
            triangle(VoutP, t, B, false, Bp, t);
            addContour(innerContour, {Ap, VinP, VoutP, Bp});
        }
    }

    if (computeContours) {
        result.exteriorContour = exteriorContour;
        result.interiorContour = interiorContour;
    }
    return result;
}


// Computes the two normals, scaled to halfWidth, and the point where the offset edges meet on the
// inside of the turn. For A (0, 0), V (10, 0), B (10, 10) and halfWidth 2 the normals are (0, -2)
// and (2, 0), the outer edges cross at (12, -2) and the inner miter is (8, 2).
ZqTriangulationHelpers::ZqPolylineCorner ZqTriangulationHelpers::_computeCorner(const QPointF& A, const QPointF& V,
                                                                                const QPointF& B, double halfWidth)
{
    ZqPolylineCorner corner;
    const QPointF dIn = V - A;
    const QPointF dOut = B - V;
    QPointF nIn = s_zqTriangulationNormal(dIn);
    QPointF nOut = s_zqTriangulationNormal(dOut);
    // Cross product of the incoming edge with the way from A to B. A positive value is a right
    // turn with y pointing down; a straight line gives 0 and is not convex.
    const double turn = dIn.x() * (B.y() - A.y()) - dIn.y() * (B.x() - A.x());
    corner.convex = turn > 0.0;
    // The flip makes both normals point to the outside of the turn whichever way the line bends,
    // which callers rely on when they add or subtract them.
    if (corner.convex) {
        nIn = -nIn;
        nOut = -nOut;
    }
    nIn *= halfWidth;
    nOut *= halfWidth;
    corner.normalIn = nIn;
    corner.normalOut = nOut;

    QPointF M;
    const bool hasMiter = _computeIntersection(A + nIn, V + nIn, B + nOut, V + nOut, M);
    // The inner miter is the outer one mirrored through V. It has no meaning when the edges are
    // parallel, so read it only if miterUsable is true.
    corner.innerMiter = 2.0 * V - M;
    // A miter farther from V than either anchor would leave the piece of line that belongs to this
    // corner; callers must then use the plain offset points.
    corner.miterUsable = hasMiter && (s_zqTriangulationLength(M - V) <= s_zqTriangulationLength(A - V))
                         && (s_zqTriangulationLength(M - V) <= s_zqTriangulationLength(V - B));
    return corner;
}


// Returns one point fewer than it is given: the two ends, and between them the middles of the
// inner edges. Points p0, p1, p2, p3 give p0, the middle of p1 and p2, and p3. The first and last
// edges are not halved, since they have a corner at one end only.
QList<QPointF> ZqTriangulationHelpers::_computeAnchors(const QList<QPointF>& points)
{
    const qsizetype anchorCount = points.size() - 1;
    QList<QPointF> anchors(anchorCount);
    anchors[0] = points.at(0);
    for (qsizetype k = 1; k <= points.size() - 3; ++k)
        anchors[k] = (points.at(k) + points.at(k + 1)) / 2.0;
    anchors[anchorCount - 1] = points.last();
    return anchors;
}


// Builds the triangles of a line of the given width, as a triangle list for mode 4 and as a strip
// for mode 5 or an unknown mode. Corners are cut flat, and caps are added around the finished
// body. Fewer than two points give an empty list.
QList<QPointF> ZqTriangulationHelpers::computeVerticesForPolyline(const QList<QPointF>& points, double width,
                                                                  Qt::PenCapStyle capStyle, unsigned int drawingMode)
{
    QList<QPointF> P = points;
    // A doubled end point would leave the first or last edge without a direction for its cap. Two
    // equal points are kept when nothing else is left, so that a dot can still be drawn.
    if (P.size() > 2 && P.at(0) == P.at(1))
        P.removeFirst();
    if (P.size() > 2 && P.last() == P.at(P.size() - 2))
        P.removeLast();
    if (P.size() < 2)
        return {};

    bool triangles = drawingMode == 4;
    if (drawingMode != 4 && drawingMode != 5) {
        qCDebug(ZqQuickGeneral) << Q_FUNC_INFO << "invalid drawing mode" << drawingMode
                                << ", automatic switch to QSGGeometry::DrawTriangleStrip";
        triangles = false;
    }
    const unsigned int mode = triangles ? 4 : 5;
    const double h = width / 2.0;

    QList<QPointF> R;
    if (P.size() == 2) {
        QPointF p0 = P.at(0);
        QPointF p1 = P.at(1);
        QPointF u(1.0, 0.0);
        // A line of no length is treated as horizontal, and its end is moved a little so that the
        // round caps can tell which way is outward.
        const double length = s_zqTriangulationLength(p1 - p0);
        if (length <= 1e-12)
            p1.setX(p1.x() + MINIMUM_DELTA_BETWEEN_POINTS);
        else
            u = (p1 - p0) / length;
        // N is half the width across the line and T the same length along it. For width 4 from (0,
        // 0) to (10, 0), N is (0, 2) and T is (2, 0): the body spans y from -2 to 2, and square
        // caps stretch x from -2 to 12.
        const QPointF N = h * QPointF(-u.y(), u.x());
        const QPointF T = h * u;
        if (capStyle == Qt::SquareCap) {
            p0 -= T;
            p1 += T;
        }
        if (triangles)
            R = {p0 + N, p0 - N, p1 + N, p0 - N, p1 - N, p1 + N};
        else
            R = {p0 + N, p0 - N, p1 + N, p1 - N};
        if (capStyle != Qt::RoundCap)
            return R;
        // The first cap ends on the first body vertex and the last cap starts on the last one. In
        // strip mode this lets the three parts follow one another as a single strip.
        QList<QPointF> result = computeRoundLinecap(p0, p1, h, R.at(1), R.at(0), mode);
        result.append(R);
        result.append(computeRoundLinecap(p1, p0, h, R.last(), R.at(R.size() - 2), mode));
        return result;
    }

    const QList<QPointF> Q = _computeAnchors(P);
    for (qsizetype i = 1; i < Q.size(); ++i) {
        const QPointF A = Q.at(i - 1);
        const QPointF V = P.at(i);
        const QPointF B = Q.at(i);
        const ZqPolylineCorner corner = _computeCorner(A, V, B, h);
        const QPointF Ao = A + corner.normalIn;
        const QPointF Vino = V + corner.normalIn;
        const QPointF Vouto = V + corner.normalOut;
        const QPointF Bo = B + corner.normalOut;
        const QPointF Ap = A - corner.normalIn;
        const QPointF VinP = V - corner.normalIn;
        const QPointF VoutP = V - corner.normalOut;
        const QPointF Bp = B - corner.normalOut;
        const QPointF Mi = corner.innerMiter;
        // The list form has five triangles for a corner: two for each half edge and one that fills
        // the flat cut on the outside of the turn. With a usable miter the inner points of V merge
        // into Mi; otherwise the halves keep their own inner points.
        if (triangles && corner.miterUsable)
            R.append({Ao, Ap, Mi, Ao, Mi, Vino, Vino, Vouto, Mi, Bo, Mi, Vouto, Mi, Bo, Bp});
        else if (triangles)
            R.append({Ao, Ap, Vino, Ap, Vino, VinP, V, Vino, Vouto, Bo, VoutP, Vouto, VoutP, Bo, Bp});
        else if (corner.miterUsable)
            R.append({Ao, Ap, Vino, Mi, Vouto, Bp, Bo});
        else
            R.append({Ao, Ap, Vino, VinP, Vino, Vouto, VoutP, Bo, Bp});
    }

    // The strip needs a cap that finishes on the first body vertex. In list mode
    // computeRoundLinecap reads only the start point, and either side of the line serves for that.
    const int t = triangles ? 1 : 0;
    if (capStyle == Qt::RoundCap) {
        QList<QPointF> result = computeRoundLinecap(P.at(0), P.at(1), h, R.at(1 - t), R.at(t), mode);
        result.append(R);
        result.append(computeRoundLinecap(P.last(), P.at(P.size() - 2), h, R.last(), R.at(R.size() - 2 - t), mode));
        return result;
    }
    if (capStyle == Qt::SquareCap) {
        // T0 points into the line and T1 out of it, so the first is subtracted and the second
        // added. The end vertices are copied before R is rebuilt, because the new vertices are
        // derived from the old ends.
        const QPointF T0 = s_zqTriangulationExtension(P.at(1) - P.at(0), h);
        const QPointF r0 = R.at(0);
        const QPointF r1 = R.at(1);
        const QPointF T1 = s_zqTriangulationExtension(P.last() - P.at(P.size() - 2), h);
        const QPointF G = R.at(R.size() - 2);
        const QPointF H = R.last();
        if (triangles) {
            R = QList<QPointF>{r1 - T0, r1, r0, r0, r0 - T0, r1 - T0} + R;
            R.append({G + T1, H + T1, H, H, G, G + T1});
        } else {
            R = QList<QPointF>{r0 - T0, r1 - T0} + R;
            R.append({G + T1, H + T1});
        }
    }
    return R;
}


// Draws a half disc around center, starting at startPoint and bulging away from otherEnd. The list
// form repeats the centre in each triangle, while the strip alternates between arc and centre.
QList<QPointF> ZqTriangulationHelpers::computeRoundLinecap(const QPointF& center, const QPointF& otherEnd,
                                                           double radius, const QPointF& startPoint,
                                                           const QPointF& endPoint, unsigned int drawingMode)
{
    bool triangles = drawingMode == 4;
    if (drawingMode != 4 && drawingMode != 5) {
        qCDebug(ZqQuickGeneral) << Q_FUNC_INFO << "invalid drawing mode" << drawingMode
                                << ", automatic switch to QSGGeometry::DrawTriangleStrip";
        triangles = false;
    }
    const double a = std::atan2(startPoint.y() - center.y(), startPoint.x() - center.x());
    // Projects the direction of growing angles at the start point onto the way to the other end. A
    // positive value means the arc would run over the line itself, so the sweep is reversed. With
    // the line towards (10, 0) and the start at (0, -2) it is 10, and the arc passes through (-2,
    // 0).
    const double test = std::sin(a + M_PI / 2.0) * (otherEnd.y() - center.y())
                        + std::cos(a + M_PI / 2.0) * (otherEnd.x() - center.x());
    const double sweep = test > 0.0 ? -M_PI : M_PI;
    const int n = numberOfSegmentsForRoundArc(M_PI, radius);
    const double step = sweep / n;
    const auto arcPoint = [&](int k) {
        const double angle = a + k * step;
        return center + radius * QPointF(std::cos(angle), std::sin(angle));
    };

    QList<QPointF> result;
    if (triangles) {
        result.reserve(3 * n);
        for (int k = 0; k < n; ++k)
            result.append({center, arcPoint(k), arcPoint(k + 1)});
        return result;
    }
    result.reserve(2 * n + 2);
    // The first arc point falls on startPoint and the last is replaced by endPoint, so the strip
    // meets the body's own vertices without a crack from rounding.
    result.append(startPoint);
    for (int k = 0; k < n; ++k)
        result.append({arcPoint(k), center});
    result.append(endPoint);
    return result;
}


// Returns two angles packed in a point, not a position: x is the direction to the previous point,
// y that of the bisector.
QPointF ZqTriangulationHelpers::_vertexAngleAndAngleBisector(const QPointF& previous, const QPointF& vertex,
                                                             const QPointF& next)
{
    double alpha = std::atan2(previous.y() - vertex.y(), previous.x() - vertex.x());
    double beta = std::atan2(next.y() - vertex.y(), next.x() - vertex.x());
    if (alpha < 0.0)
        alpha += 2.0 * M_PI;
    if (beta < 0.0)
        beta += 2.0 * M_PI;
    // Bringing the difference within a half turn selects the bisector of the smaller angle. For
    // 350 and 10 degrees the difference -340 becomes 20, and the bisector is 360 degrees rather
    // than 180.
    double delta = beta - alpha;
    if (delta > M_PI)
        delta -= 2.0 * M_PI;
    else if (delta < -M_PI)
        delta += 2.0 * M_PI;
    return QPointF(alpha, alpha + delta / 2.0);
}


// Moves each point along the bisector of its corner for a negative shift and the opposite way for
// a positive one. No shift returns the points unchanged, even for a short list; otherwise fewer
// than three points give a warning and an empty list.
QList<QPointF> ZqTriangulationHelpers::_shiftPolylineCoordinates(const QList<QPointF>& points, double shift)
{
    if (s_zqTriangulationIsZero(shift) || points.isEmpty())
        return points;
    const bool outward = shift >= 0.0;
    const double s = std::abs(shift);
    if (points.size() < 3) {
        if (points.size() == 2)
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << ": two points algo is not yet implemented";
        else
            qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << ": point algo is not yet implemented";
        return {};
    }

    QList<QPointF> H = points;
    // The repeated closing point is taken off so that its corner is handled once; the shifted
    // first point is appended again at the end.
    const bool closed = H.first() == H.last();
    if (closed)
        H.removeLast();
    const qsizetype count = H.size();

    QList<QPointF> result;
    result.reserve(points.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QPointF c = H.at(i);
        QPointF p;
        QPointF q;
        // The ends of an open line have one neighbour only, so the other is mirrored through the
        // end point: (0, 0) followed by (10, 0) gets (-10, 0). The line then counts as straight
        // there, and its bisector is perpendicular to it.
        if (i > 0)
            p = H.at(i - 1);
        else
            p = closed ? H.last() : 2.0 * H.at(0) - H.at(1);
        if (i < count - 1)
            q = H.at(i + 1);
        else
            q = closed ? H.at(0) : 2.0 * H.last() - H.at(count - 2);
        const double theta = _vertexAngleAndAngleBisector(p, c, q).y();
        const double m = std::sin(theta);
        const double dist = s_zqTriangulationIsZero(m) ? s : std::abs(s / m);
        const double thetaShifted = outward ? theta + M_PI : theta;
        result.append(c + dist * QPointF(std::cos(thetaShifted), std::sin(thetaShifted)));
    }
    if (closed)
        result.append(result.first());
    return result;
}


// Produces indexed triangles for a dashed line, or for a solid one when the dash array yields no
// numbers. The index type and drawing mode are set first, so an early return still carries them,
// with no vertices.
ZqTriangulationResult ZqTriangulationHelpers::computeGeometryForDashedPolyline(const QList<QPointF>& points,
                                                                               double width, const QString& dashArray,
                                                                               double dashOffset,
                                                                               Qt::PenCapStyle capStyle,
                                                                               double scaleFactor, double lod,
                                                                               bool useUIntIndices)
{
    ZqTriangulationResult result;
    result.indexType = useUIntIndices ? 0x1405 : 0x1403;
    result.drawingMode = 4;
    double s = scaleFactor > 0.0 ? scaleFactor : 0.0;
    if (s_zqTriangulationIsZero(s))
        s = 1.0;
    if (points.size() < 2 || qFuzzyCompare(width, 0.0))
        return result;
    const double w = std::abs(width);

    QList<qreal> pattern;
    if (!dashArray.isEmpty()) {
        const QList<double> numbers = ZqGraphicsHelpers::parseNumbersList(dashArray);
        // QPainterPathStroker measures dashes in pen widths, hence the division: lengths 10 and 5
        // with a width of 5 become 2 and 1.
        for (double value : numbers)
            pattern.append(value / w);
        // Dashes and gaps come in pairs, so an odd pattern is repeated once: 5, 3, 2 becomes 5, 3,
        // 2, 5, 3, 2.
        if (pattern.size() % 2 == 1)
            pattern.append(QList<qreal>(pattern));
    }

    if (pattern.isEmpty()) {
        // The vertices already form a plain triangle list, so the indices simply count up from 0.
        result.vertices = computeVerticesForPolyline(points, w, capStyle, 4);
        const qsizetype count = result.vertices.size();
        if (useUIntIndices) {
            result.uintIndices.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                result.uintIndices.append(quint32(i));
        } else {
            result.ushortIndices.reserve(count);
            for (qsizetype i = 0; i < count; ++i)
                result.ushortIndices.append(quint16(i));
        }
        return result;
    }

    QPainterPath path;
    path.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path.lineTo(points.at(i));
    // The check has to come before the stroke is built; a path out of range ends with a warning
    // and an empty geometry.
    if (!ZqGraphicsHelpers::isWithinTriangulationRange(path, w * M_SQRT2, s)) {
        qCWarning(ZqQuickGeneral) << Q_FUNC_INFO << "warning: dashed line beyond"
                                  << ZqGraphicsHelpers::MAXIMUM_TRIANGULATED_COORDINATE << "units, not drawn";
        return result;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(w);
    stroker.setCapStyle(capStyle);
    // The flat join matches the corners that computeVerticesForPolyline gives a solid line.
    stroker.setJoinStyle(Qt::BevelJoin);
    stroker.setDashPattern(pattern);
    stroker.setDashOffset(dashOffset);
    const QPainterPath stroke = stroker.createStroke(path);

    // Triangulating at the display scale fits the round caps to it; the vertices are then divided
    // by s to return to item units. With s = 2 a vertex at 30 comes back as 15. The set stores x
    // and y as successive numbers, hence the step of 2.
    const QTriangleSet set = qTriangulate(stroke, QTransform::fromScale(s, s), lod, useUIntIndices);
    const bool unscaled = qFuzzyCompare(s, 1.0);
    result.vertices.reserve(set.vertices.size() / 2);
    for (qsizetype i = 0; i + 1 < set.vertices.size(); i += 2) {
        const QPointF vertex(set.vertices.at(i), set.vertices.at(i + 1));
        result.vertices.append(unscaled ? vertex : vertex / s);
    }

    const bool uintSet = set.indices.type() == QVertexIndexVector::UnsignedInt;
    // The copies below read the raw index data as the requested type, so a different type would be
    // read with the wrong element size. qFatal ends the program instead.
    if (uintSet != useUIntIndices)
        qFatal("ZqTriangulationHelpers error: unexpected geometry index type");
    const int indexCount = set.indices.size();
    if (useUIntIndices) {
        result.uintIndices.resize(indexCount);
        std::copy_n(static_cast<const quint32*>(set.indices.data()), indexCount, result.uintIndices.begin());
    } else {
        result.ushortIndices.resize(indexCount);
        std::copy_n(static_cast<const quint16*>(set.indices.data()), indexCount, result.ushortIndices.begin());
    }
    return result;
}
