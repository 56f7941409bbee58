#include "zqtriangulationhelpers.h"

#include <algorithm>
#include <cmath>

#include <QtCore/qmath.h>

const double ZqTriangulationHelpers::MINIMUM_DELTA_BETWEEN_POINTS = 0.001;
const int ZqTriangulationHelpers::MINIMUM_NUMBER_OF_SEGMENTS_FOR_ROUND_LINECAP = 4;
const int ZqTriangulationHelpers::NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ROUND_LINECAP = 5;

namespace {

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
    if (s_zqTriangulationIsZero(length))
        return QPointF(1.0, 0.0);
    return QPointF(-direction.y(), direction.x()) / length;
}

} // namespace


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


ZqOffsetContourResult ZqTriangulationHelpers::computeContourAndVerticesForInteriorOffsetContour(
    const QList<QPointF>& outline, double offset, bool transparentOffsetEdge)
{
    return _computeContourAndVerticesForOffsetContour(outline, offset, true, false, true, transparentOffsetEdge);
}


QList<ZqVertexPair> ZqTriangulationHelpers::convertVerticesListToVerticesPairList(const QList<QPointF>& vertices)
{
    QList<ZqVertexPair> pairs;
    pairs.reserve(vertices.size());
    for (const QPointF& vertex : vertices)
        pairs.append({vertex, false});
    return pairs;
}


int ZqTriangulationHelpers::numberOfSegmentsForRoundArc(double sweep, double radius)
{
    return std::max(MINIMUM_NUMBER_OF_SEGMENTS_FOR_ROUND_LINECAP,
                    int(std::abs(sweep * radius) + 0.5) / NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ROUND_LINECAP + 1);
}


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


QList<ZqVertexPair> ZqTriangulationHelpers::_computeSmoothRoundLineJoin(const QPointF& center, const QPointF& endPoint,
                                                                       const QPointF& startPoint,
                                                                       const QPointF& referencePoint, bool transparent)
{
    const double radius = s_zqTriangulationLength(endPoint - center);
    const double startAngle = std::atan2(startPoint.y() - center.y(), startPoint.x() - center.x());
    double endAngle = std::atan2(endPoint.y() - center.y(), endPoint.x() - center.x());
    double sweepStart = startAngle;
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


ZqOffsetContourResult ZqTriangulationHelpers::_computeContourAndVerticesForOffsetContour(
    const QList<QPointF>& outline, double offset, bool computeContours, bool exteriorSide, bool interiorSide,
    bool transparentOffsetEdge)
{
    ZqOffsetContourResult result;
    if (s_zqTriangulationIsZero(offset) || outline.isEmpty())
        return result;
    const double d = std::abs(offset);
    const bool t = transparentOffsetEdge;

    QList<QPointF> P = _cleanPolyline(outline);
    if (P.size() <= 2)
        return result;
    if (!_checkPolylineIsClockwise(P))
        std::reverse(P.begin(), P.end());

    // A closed outline starts and ends in the middle of its first edge, so that every
    // corner has a neighbour on both sides.
    if (P.first() == P.last()) {
        const QPointF middle = (P.at(0) + P.at(1)) / 2.0;
        P.removeFirst();
        P.prepend(middle);
        P.append(middle);
    }

    // Anchors: the band around a corner runs from the middle of its incoming edge to
    // the middle of its outgoing one.
    const qsizetype anchorCount = P.size() - 1;
    QList<QPointF> Q(anchorCount);
    Q[0] = P.at(0);
    for (qsizetype k = 1; k <= P.size() - 3; ++k)
        Q[k] = (P.at(k) + P.at(k + 1)) / 2.0;
    Q[anchorCount - 1] = P.last();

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

    for (qsizetype i = 1; i < anchorCount; ++i) {
        const QPointF A = Q.at(i - 1);
        const QPointF V = P.at(i);
        const QPointF B = Q.at(i);

        const QPointF dIn = V - A;
        const QPointF dOut = B - V;
        QPointF nIn = s_zqTriangulationNormal(dIn);
        QPointF nOut = s_zqTriangulationNormal(dOut);
        const double turn = dIn.x() * (B.y() - A.y()) - dIn.y() * (B.x() - A.x());
        const bool convex = turn > 0.0;
        if (convex) {
            nIn = -nIn;
            nOut = -nOut;
        }
        nIn *= d;
        nOut *= d;

        bool outer = false;
        bool inner = false;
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
            const bool outerIsExterior = convex || (exteriorSide && interiorSide);
            outerContour = outerIsExterior ? &exteriorContour : &interiorContour;
            innerContour = outerIsExterior ? &interiorContour : &exteriorContour;
        }
        const auto addContour = [](QList<QPointF>* contour, std::initializer_list<QPointF> points) {
            if (contour != nullptr)
                contour->append(QList<QPointF>(points));
        };

        QPointF M;
        const bool hasMiter = _computeIntersection(A + nIn, V + nIn, B + nOut, V + nOut, M);
        const QPointF Mi = 2.0 * V - M;
        const bool miterUsable = hasMiter && (s_zqTriangulationLength(M - V) <= s_zqTriangulationLength(A - V))
                                 && (s_zqTriangulationLength(M - V) <= s_zqTriangulationLength(V - B));
        const QPointF reference = miterUsable ? Mi : B;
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
            triangle(A, false, Ao, t, V, false);
            triangle(V, false, Vino, t, Ao, t);
            addContour(outerContour, {Ao, Vino});
            appendJoin(_computeSmoothRoundLineJoin(V, Vino, Vouto, reference, t), outerContour);
            triangle(V, false, Vouto, t, B, false);
            triangle(B, false, Bo, t, Vouto, t);
            addContour(outerContour, {Vouto, Bo});
        } else {
            addContour(outerContour, {A, V, B});
        }

        if (!inner) {
            addContour(innerContour, {A, V, B});
            continue;
        }
        if (miterUsable) {
            triangle(A, false, Mi, t, Ap, t);
            triangle(A, false, V, false, Mi, t);
            triangle(V, false, B, false, Mi, t);
            triangle(B, false, Bp, t, Mi, t);
            addContour(innerContour, {Ap, Mi, Bp});
            continue;
        }
        // The inner offset edges cross before the corner: clip them where they meet.
        QPointF X;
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
