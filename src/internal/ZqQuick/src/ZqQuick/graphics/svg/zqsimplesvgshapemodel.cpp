/*
 * Gives each basic SVG shape its path text, centre and bounding rectangle from its stored
 * geometry. Rectangles, circles, ellipses and lines compute these on every call. Paths and
 * polylines instead keep their source text and parse it on the first query after it is set,
 * caching the results behind stale flags. Path text and most point lists come from the shared
 * ZqSvgUtils instance, while path data is turned into painter paths by ZqGraphicsHelpers. Bounds
 * include the stroke, which is read at call time and never cached, so a new stroke width needs no
 * invalidation.
 */
#include "zqsimplesvgshapemodel.h"

#include <cmath>

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/svg/zqsvgutils.h>

namespace {

// The stroke is centred on the outline, so only half its width lies outside. A 20 by 20 rectangle
// at (10, 10) with a stroke of 4 becomes 24 by 24 at (8, 8).
QRectF s_svgShapeGrown(const QRectF& rect, double strokeWidth)
{
    const double half = strokeWidth / 2.0;
    return rect.adjusted(-half, -half, half, half);
}

// Absolute radii keep the rectangle's size from going negative. Centre (50, 50), radii 20 and 10
// and a stroke of 2 give a 42 by 22 rectangle at (29, 39).
QRectF s_svgShapeEllipseBounds(double cx, double cy, double rx, double ry, double strokeWidth)
{
    const double ax = std::abs(rx);
    const double ay = std::abs(ry);
    return s_svgShapeGrown(QRectF(cx - ax, cy - ay, 2.0 * ax, 2.0 * ay), strokeWidth);
}

} // namespace

// The item type is the same for every shape; the shape type tells the concrete classes apart, and
// each subclass constructor passes its own constant.
ZqSimpleSvgShapeModel::ZqSimpleSvgShapeModel(const QString& rawUid, ZqSimpleSvgShapeType::Value shapeType,
                                             QObject* parent)
    : ZqSimpleSvgItemModel(rawUid, ZqSimpleSvgItemType::SvgShape, parent)
    , m_shapeType(shapeType)
{
}

// --- rectangle ---------------------------------------------------------------

ZqSimpleSvgRectangleModel::ZqSimpleSvgRectangleModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgShapeModel(rawUid, ZqSimpleSvgShapeType::SvgRectangle, parent)
{
}

QString ZqSimpleSvgRectangleModel::toSVGPath() const
{
    // One radius near zero is enough for square corners: radii 5 and 0 give the plain rectangle
    // path. The tolerance absorbs rounding noise that an exact comparison with zero would miss.
    if (std::abs(m_radiusX) <= 1e-12 || std::abs(m_radiusY) <= 1e-12)
        return ZqSvgUtils::instance().pathForRectangle(m_x, m_y, m_width, m_height);
    return ZqSvgUtils::instance().pathForRoundedRectangle(m_x, m_y, m_width, m_height, m_radiusX, m_radiusY);
}

QPointF ZqSimpleSvgRectangleModel::center() const
{
    return QPointF(m_x + m_width / 2.0, m_y + m_height / 2.0);
}

QRectF ZqSimpleSvgRectangleModel::bounds() const
{
    return s_svgShapeGrown(QRectF(m_x, m_y, m_width, m_height), strokeWidth());
}

// --- circle and ellipse --------------------------------------------------------

ZqSimpleSvgCircleModel::ZqSimpleSvgCircleModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgShapeModel(rawUid, ZqSimpleSvgShapeType::SvgCircle, parent)
{
}

QString ZqSimpleSvgCircleModel::toSVGPath() const
{
    return ZqSvgUtils::instance().pathForCircle(m_centerX, m_centerY, m_radius);
}

QPointF ZqSimpleSvgCircleModel::center() const
{
    return QPointF(m_centerX, m_centerY);
}

QRectF ZqSimpleSvgCircleModel::bounds() const
{
    return s_svgShapeEllipseBounds(m_centerX, m_centerY, m_radius, m_radius, strokeWidth());
}

ZqSimpleSvgEllipseModel::ZqSimpleSvgEllipseModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgShapeModel(rawUid, ZqSimpleSvgShapeType::SvgEllipse, parent)
{
}

QString ZqSimpleSvgEllipseModel::toSVGPath() const
{
    return ZqSvgUtils::instance().pathForEllipse(m_centerX, m_centerY, m_radiusX, m_radiusY);
}

QPointF ZqSimpleSvgEllipseModel::center() const
{
    return QPointF(m_centerX, m_centerY);
}

QRectF ZqSimpleSvgEllipseModel::bounds() const
{
    return s_svgShapeEllipseBounds(m_centerX, m_centerY, m_radiusX, m_radiusY, strokeWidth());
}

// --- line ------------------------------------------------------------------------

ZqSimpleSvgLineModel::ZqSimpleSvgLineModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgShapeModel(rawUid, ZqSimpleSvgShapeType::SvgLine, parent)
{
}

QString ZqSimpleSvgLineModel::toSVGPath() const
{
    return ZqSvgUtils::instance().pathForLine(m_x1, m_y1, m_x2, m_y2);
}

QPointF ZqSimpleSvgLineModel::center() const
{
    return QPointF((m_x1 + m_x2) / 2.0, (m_y1 + m_y2) / 2.0);
}

// With any cap but a flat one, half the stroke width is added on all four sides, whatever the
// direction of the line.
QRectF ZqSimpleSvgLineModel::bounds() const
{
    const double w = strokeWidth();
    const double dx = std::abs(m_x2 - m_x1);
    const double dy = std::abs(m_y2 - m_y1);
    const double xmin = qMin(m_x1, m_x2);
    const double ymin = qMin(m_y1, m_y2);
    if (strokeLineCap() != Qt::FlatCap)
        return QRectF(xmin - w / 2.0, ymin - w / 2.0, dx + w, dy + w);
    // The stroke of a flat-capped line only grows across the line.
    const double angle = std::atan2(m_x2 - m_x1, m_y2 - m_y1);
    // The angle is measured from the y axis, since atan2 receives the x difference first, so the
    // cosine gives the horizontal growth. From (0, 0) to (30, 40) with a width of 10, cosine 0.8
    // and sine 0.6 give hx = 4 and hy = 3, hence a 38 by 46 rectangle at (-4, -3). The absolute
    // values make the result independent of which end comes first.
    const double hx = std::abs(std::cos(angle)) * w / 2.0;
    const double hy = std::abs(std::sin(angle)) * w / 2.0;
    return QRectF(xmin - hx, ymin - hy, dx + 2.0 * hx, dy + 2.0 * hy);
}

// --- path --------------------------------------------------------------------------

ZqSimpleSvgPathModel::ZqSimpleSvgPathModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgShapeModel(rawUid, ZqSimpleSvgShapeType::SvgPath, parent)
{
}

// Both caches depend on the text, so both flags must be raised here; parsing waits until a getter
// needs the result.
void ZqSimpleSvgPathModel::setpath(const QString& value)
{
    m_path = value;
    m_derivedDataStale = true;
    m_subPathsExtremitiesStale = true;
    m_subPathsExtremities.clear();
}

// Every getter that reads the cached rectangle, centre or end points must call this first. It is
// const yet writes members, so concurrent reads of one object need outside locking.
void ZqSimpleSvgPathModel::_computeDerivedData() const
{
    if (!m_derivedDataStale)
        return;
    const QPainterPath painterPath = ZqGraphicsHelpers::convertSVGPath(m_path);
    // Cached without the stroke, which bounds() adds later. Growth is equal on all sides, so the
    // centre is right for any stroke width.
    m_boundingRect = painterPath.boundingRect();
    m_center = m_boundingRect.center();
    std::tie(m_firstPoint, m_lastPoint) = ZqSvgUtils::instance().getFirstAndLastPointsOfPath(painterPath);
    m_derivedDataStale = false;
}

QString ZqSimpleSvgPathModel::toSVGPath() const
{
    return m_path;
}

QPointF ZqSimpleSvgPathModel::center() const
{
    _computeDerivedData();
    return m_center;
}

QRectF ZqSimpleSvgPathModel::bounds() const
{
    _computeDerivedData();
    return s_svgShapeGrown(m_boundingRect, strokeWidth());
}

QPointF ZqSimpleSvgPathModel::firstPoint() const
{
    _computeDerivedData();
    return m_firstPoint;
}

QPointF ZqSimpleSvgPathModel::lastPoint() const
{
    _computeDerivedData();
    return m_lastPoint;
}

// Has its own flag, apart from the other derived data, so the sub-paths are only analysed for
// callers that ask for them.
QList<std::pair<QPointF, QPointF>> ZqSimpleSvgPathModel::subPathsExtremities() const
{
    if (m_subPathsExtremitiesStale) {
        m_subPathsExtremities =
            ZqSvgUtils::instance().getSubPathsExtremitiesOfPath(ZqGraphicsHelpers::convertSVGPath(m_path));
        m_subPathsExtremitiesStale = false;
    }
    return m_subPathsExtremities;
}

// Parses the text again on each call; a caller that needs the result repeatedly should keep it.
QPainterPath ZqSimpleSvgPathModel::toQPainterPath() const
{
    return ZqGraphicsHelpers::convertSVGPath(m_path);
}

// --- polyline and polygon --------------------------------------------------------

ZqSimpleSvgPolylineModel::ZqSimpleSvgPolylineModel(const QString& rawUid, QObject* parent)
    : ZqSimpleSvgShapeModel(rawUid, ZqSimpleSvgShapeType::SvgPolyline, parent)
{
}

void ZqSimpleSvgPolylineModel::setpoints(const QString& value)
{
    m_points = value;
    m_derivedDataStale = true;
}

void ZqSimpleSvgPolylineModel::_computeDerivedData() const
{
    if (!m_derivedDataStale)
        return;
    const ZqSvgUtils& utils = ZqSvgUtils::instance();
    m_pointsList = utils.pointsListForPolyline(m_points);
    // Built from the list just parsed, so the path and the end points come from the same reading
    // of the text.
    m_pathText = utils.pathForPolyline(m_pointsList);
    if (!m_pointsList.isEmpty()) {
        m_firstPoint = m_pointsList.constFirst();
        m_lastPoint = m_pointsList.constLast();
        m_boundingRect = QPolygonF(m_pointsList).boundingRect();
        // This is the middle of the bounding rectangle, not the centroid: points (0, 0), (10, 0)
        // and (0, 10) give (5, 5).
        m_center = m_boundingRect.center();
    }
    m_derivedDataStale = false;
}

QString ZqSimpleSvgPolylineModel::toSVGPath() const
{
    _computeDerivedData();
    // Closing is applied on reading, outside the cache, so the closed flag can change without
    // marking the data stale. An empty path stays empty, because a lone "Z" is not valid path
    // data.
    if (m_isClosed && !m_pathText.isEmpty())
        return QStringLiteral("%1Z").arg(m_pathText);
    return m_pathText;
}

QPointF ZqSimpleSvgPolylineModel::center() const
{
    _computeDerivedData();
    return m_center;
}

QRectF ZqSimpleSvgPolylineModel::bounds() const
{
    _computeDerivedData();
    return s_svgShapeGrown(m_boundingRect, strokeWidth());
}

QPointF ZqSimpleSvgPolylineModel::firstPoint() const
{
    _computeDerivedData();
    return m_firstPoint;
}

// The last listed point, even when the shape is closed and its outline returns to the first one.
QPointF ZqSimpleSvgPolylineModel::lastPoint() const
{
    _computeDerivedData();
    return m_lastPoint;
}

QPolygonF ZqSimpleSvgPolylineModel::toQPolygonF() const
{
    return ZqSvgUtils::instance().qpolygonForPolyline(m_points);
}
