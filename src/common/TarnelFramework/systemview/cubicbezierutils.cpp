/*
 * Computes the two control points of a link's curve from its ends. Both modes share one function
 * that works along and across the link: the public overloads swap x and y for vertical mode on the
 * way in, and the function swaps them back in its result. The overload taking box edges chooses
 * the mode and the order of the ends, or treats mixed edges by a separate rule. Nothing is stored
 * between calls.
 */
#include "cubicbezierutils.h"

#include <algorithm>
#include <cmath>

namespace {

// Smallest pull of a control point along the link.
constexpr double s_cubicbezier_minimumPull = 25;
// Largest distance across a backward link that still makes a fixed loop.
constexpr double s_cubicbezier_loopThreshold = 125;
// Height of that loop.
constexpr double s_cubicbezier_loopHeight = 187.5;

// The rule in "along, across" coordinates: along is the link's main direction
// (x in horizontal mode, y in vertical mode).
CubicBezierControlPoints s_cubicbezier_compute(double startAlong, double startAcross, double endAlong,
                                               double endAcross, bool horizontal)
{
    const double dAlong = endAlong - startAlong;
    const double dAcross = endAcross - startAcross;
    // Ends 200 apart give a pull of 100, so both control points meet halfway; ends 40 apart give
    // 25 instead of 20, which keeps short links curved.
    const double pullAlong = std::max(s_cubicbezier_minimumPull, std::abs(dAlong) / 2);
    const double pullAcross = std::max(s_cubicbezier_minimumPull, std::abs(dAcross) / 2);

    double firstAlong = 0;
    double secondAlong = 0;
    double firstAcross = startAcross;
    double secondAcross = endAcross;
    // Ends level with each other (a difference of 0) count as a forward link.
    if (dAlong >= 0) {
        firstAlong = startAlong + pullAlong;
        secondAlong = endAlong - pullAlong;
    } else {
        // The larger pull serves both ends. From (0, 0) to (-100, 400) the pulls are 50 and 200,
        // so the control points lie at 200 and -300 along; the offset below puts both at 200
        // across.
        const double pull = std::max(pullAlong, pullAcross);
        firstAlong = startAlong + pull;
        secondAlong = endAlong - pull;
        if (std::abs(dAcross) <= s_cubicbezier_loopThreshold) {
            // Both points move to the same side, which makes the curve bulge around its ends. A
            // difference of exactly 0 takes the negative side: (0, 0) to (-100, 0) gives (50,
            // -187.5) and (-150, -187.5).
            const double loop = (dAcross > 0) ? s_cubicbezier_loopHeight : -s_cubicbezier_loopHeight;
            firstAcross += loop;
            secondAcross += loop;
        } else {
            const double offset = (dAcross >= 0) ? pullAcross : -pullAcross;
            firstAcross += offset;
            secondAcross -= offset;
        }
    }

    if (horizontal)
        return CubicBezierControlPoints(QPointF(firstAlong, firstAcross), QPointF(secondAlong, secondAcross));
    return CubicBezierControlPoints(QPointF(firstAcross, firstAlong), QPointF(secondAcross, secondAlong));
}

bool s_cubicbezier_isHorizontalEdge(Qt::Edge edge)
{
    return (edge == Qt::LeftEdge) || (edge == Qt::RightEdge);
}

QPointF s_cubicbezier_pushOutOfEdge(const QPointF& point, Qt::Edge edge, double dx, double dy)
{
    switch (edge) {
    case Qt::LeftEdge:
        return point - QPointF(dx, 0);
    case Qt::RightEdge:
        return point + QPointF(dx, 0);
    case Qt::TopEdge:
        return point - QPointF(0, dy);
    case Qt::BottomEdge:
        return point + QPointF(0, dy);
    }
    // Reached only by a value that is none of the four edges; the point then stays where it is.
    return point;
}

} // namespace

bool CubicBezierControlPoints::operator==(const CubicBezierControlPoints& other) const
{
    // QPointF compares fuzzily.
    return (_first == other._first) && (_second == other._second);
}

CubicBezierUtils::CubicBezierUtils(QObject* parent)
    : QObject(parent)
{
}

CubicBezierUtils::~CubicBezierUtils() = default;

QObject* CubicBezierUtils::qmlSingleton(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    return new CubicBezierUtils();
}

CubicBezierControlPoints CubicBezierUtils::controlPoints(const QPointF& startPoint, const QPointF& endPoint,
                                                         bool horizontal) const
{
    return computeControlPoints(startPoint, endPoint, horizontal);
}

CubicBezierControlPoints CubicBezierUtils::computeControlPoints(const QPointF& start, const QPointF& end,
                                                                bool horizontal)
{
    if (horizontal)
        return s_cubicbezier_compute(start.x(), start.y(), end.x(), end.y(), true);
    return s_cubicbezier_compute(start.y(), start.x(), end.y(), end.x(), false);
}

CubicBezierControlPoints CubicBezierUtils::computeControlPoints(const QPointF& start, Qt::Edge startEdge,
                                                                const QPointF& end, Qt::Edge endEdge)
{
    const bool startHorizontal = s_cubicbezier_isHorizontalEdge(startEdge);
    const bool endHorizontal = s_cubicbezier_isHorizontalEdge(endEdge);
    if (startHorizontal && endHorizontal) {
        // From a left edge to a right edge the link runs against the mode's direction, so the ends
        // change places; two equal edges keep their order.
        if ((startEdge == Qt::LeftEdge) && (endEdge != startEdge))
            return computeControlPoints(end, start, true);
        return computeControlPoints(start, end, true);
    }
    if (!startHorizontal && !endHorizontal) {
        if ((startEdge == Qt::TopEdge) && (endEdge != startEdge))
            return computeControlPoints(end, start, false);
        return computeControlPoints(start, end, false);
    }
    // With the start (0, 0) on a right edge and the end (100, 60) on a top edge, dx is 100 and dy
    // is 60: both points land on the corner (100, 0), and the curve leaves and enters at right
    // angles to the boxes.
    const double dx = std::abs(end.x() - start.x());
    const double dy = std::abs(end.y() - start.y());
    return CubicBezierControlPoints(s_cubicbezier_pushOutOfEdge(start, startEdge, dx, dy),
                                    s_cubicbezier_pushOutOfEdge(end, endEdge, dx, dy));
}
