#ifndef ZQTRIANGULATIONHELPERS_H
#define ZQTRIANGULATIONHELPERS_H

#include <utility>

#include <QList>
#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <ZqQuick/zqquick_export.h>

/// A triangle-list vertex: the point and whether it is drawn fully transparent
/// (the faded edge of a band).
using ZqVertexPair = std::pair<QPointF, bool>;

/**
 * @brief A band built along an outline: its two edges (when asked for) and its
 * triangles, every three consecutive vertex pairs forming one.
 */
struct ZQQUICK_EXPORT ZqOffsetContourResult
{
    /// The band's edge on the exterior side of the outline (the outline itself where
    /// no exterior band is built); empty unless contours were asked for.
    QList<QPointF> exteriorContour;
    /// The same on the interior side.
    QList<QPointF> interiorContour;
    QList<ZqVertexPair> vertices;
};

/**
 * @brief Indexed triangles ready for a QSGGeometry: every three consecutive indices
 * form one triangle. Only the index list of `indexType` is filled.
 */
struct ZQQUICK_EXPORT ZqTriangulationResult
{
    /// 0x1403 (16-bit, QSGGeometry::UnsignedShortType) or 0x1405 (32-bit, UnsignedIntType).
    int indexType = 0x1403;
    /// Always QSGGeometry::DrawTriangles.
    int drawingMode = 4;
    QList<QPointF> vertices;
    QList<quint32> uintIndices;
    QList<quint16> ushortIndices;
};

/**
 * @brief Stateless toolbox that turns outlines into scene-graph triangles: bands
 * along a closed outline (antialiasing fringes, halos, inner shadows, borders).
 *
 * Outlines are point lists in item coordinates (y down), closed ones with their
 * first point repeated at the end; they may run either way round. The operation
 * chooses the side of a band, |offset| its width. The outer side of every corner
 * is rounded by a fan of at least four segments; the inner side meets at the inner
 * miter point or is clipped where the offset edges cross.
 *
 * It also strokes open polylines (flat, square or round caps, bevel joins) as a
 * triangle list (drawing mode 4) or one triangle strip (5). Reentrant.
 */
class ZQQUICK_EXPORT ZqTriangulationHelpers
{
public:
    /// Nudge that gives a zero-length single segment a length.
    static const double MINIMUM_DELTA_BETWEEN_POINTS;
    /// Least number of segments of a round cap or a smooth round join.
    static const int MINIMUM_NUMBER_OF_SEGMENTS_FOR_ROUND_LINECAP;
    /// Arc length covered by one segment of a round cap or a smooth round join.
    static const int NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ROUND_LINECAP;

    /// The band outside @p outline, fading to its offset edge when @p transparentOffsetEdge.
    static QList<ZqVertexPair> computeVerticesForExteriorOffsetContour(const QList<QPointF>& outline, double offset,
                                                                       bool transparentOffsetEdge);
    /// The band inside @p outline.
    static QList<ZqVertexPair> computeVerticesForInteriorOffsetContour(const QList<QPointF>& outline, double offset,
                                                                       bool transparentOffsetEdge);
    /// The band inside @p outline with both its edges: `interiorContour` is the inner edge
    /// (of a border, for instance), `exteriorContour` the outline.
    static ZqOffsetContourResult computeContourAndVerticesForInteriorOffsetContour(const QList<QPointF>& outline,
                                                                                   double offset,
                                                                                   bool transparentOffsetEdge);
    /// Every point, in order, as an opaque vertex.
    static QList<ZqVertexPair> convertVerticesListToVerticesPairList(const QList<QPointF>& vertices);

    /// Number of segments of a round arc of angle @p sweep (radians) and radius @p radius.
    static int numberOfSegmentsForRoundArc(double sweep, double radius);

    /**
     * @brief The stroke of the open polyline @p points, @p width wide, as triangles
     * (@p drawingMode QSGGeometry::DrawTriangles) or one strip (DrawTriangleStrip; any
     * other mode is taken as the strip). Empty for fewer than two points.
     */
    static QList<QPointF> computeVerticesForPolyline(const QList<QPointF>& points, double width,
                                                     Qt::PenCapStyle capStyle, unsigned int drawingMode);
    /// Half disc of radius @p radius around the end @p center of a stroke running to
    /// @p otherEnd, from @p startPoint round to @p endPoint, bulging away from the stroke.
    static QList<QPointF> computeRoundLinecap(const QPointF& center, const QPointF& otherEnd, double radius,
                                              const QPointF& startPoint, const QPointF& endPoint,
                                              unsigned int drawingMode);
    /**
     * @brief The stroke of @p points as indexed triangles, dashed by the SVG dash list
     * @p dashArray (solid when it holds no number).
     *
     * Dashes are laid by QPainterPathStroker (@p dashOffset in stroke widths) and
     * triangulated at @p scaleFactor (≤ 0 means 1) and level of detail @p lod; the
     * vertices are in item coordinates. @p useUIntIndices asks for 32-bit indices.
     */
    static ZqTriangulationResult computeGeometryForDashedPolyline(const QList<QPointF>& points, double width,
                                                                  const QString& dashArray, double dashOffset,
                                                                  Qt::PenCapStyle capStyle, double scaleFactor,
                                                                  double lod, bool useUIntIndices);
    /// Every point moved along its corner bisector so that it moves |@p shift| vertically
    /// (outwards, i.e. up on a straight run to the right, for a positive shift). Needs
    /// three points at least; a closed list keeps its repeated first point.
    static QList<QPointF> _shiftPolylineCoordinates(const QList<QPointF>& points, double shift);
    /// x: angle of the ray towards @p previous, y: angle of the bisector of the smaller
    /// angle between the two rays (radians).
    static QPointF _vertexAngleAndAngleBisector(const QPointF& previous, const QPointF& vertex, const QPointF& next);

protected:
    /// The set-up of one corner A-V-B of a stroke or band of half width @p halfWidth.
    struct ZqPolylineCorner
    {
        /// Side offsets of the incoming and outgoing half edges, pointing to the outer side.
        QPointF normalIn;
        QPointF normalOut;
        /// The corner turns so that the normals were negated.
        bool convex = false;
        /// The inner miter point, and whether it lies within both half edges.
        QPointF innerMiter;
        bool miterUsable = false;
    };
    static ZqPolylineCorner _computeCorner(const QPointF& A, const QPointF& V, const QPointF& B, double halfWidth);
    /// First point, middles of the inner segments, last point.
    static QList<QPointF> _computeAnchors(const QList<QPointF>& points);

    /**
     * @brief The band of width |@p offset| along @p outline on the requested sides.
     *
     * Empty for an offset within 1e-12 of 0 and for fewer than three points left after
     * dropping consecutive repeats. Contours are only filled with @p computeContours.
     */
    static ZqOffsetContourResult _computeContourAndVerticesForOffsetContour(const QList<QPointF>& outline,
                                                                            double offset, bool computeContours,
                                                                            bool exteriorSide, bool interiorSide,
                                                                            bool transparentOffsetEdge);
    /// @p points without consecutive repeats.
    static QList<QPointF> _cleanPolyline(const QList<QPointF>& points);
    /// Clockwise on screen (y down): a shoelace sum of 0 or more; true for fewer than 2 points.
    static bool _checkPolylineIsClockwise(const QList<QPointF>& points);
    /// The crossing of the infinite lines a1-a2 and b1-b2; false (and @p intersection
    /// untouched) when they are parallel.
    static bool _computeIntersection(const QPointF& a1, const QPointF& a2, const QPointF& b1, const QPointF& b2,
                                     QPointF& intersection);
    static bool _pointIsInSegment(const QPointF& point, const QPointF& segmentStart, const QPointF& segmentEnd);
    /**
     * @brief A fan around @p center from the direction of @p startPoint to @p endPoint,
     * by the shorter way; a half turn goes the way @p referencePoint tells. Fan edge
     * points carry @p transparent, the centre is opaque.
     */
    static QList<ZqVertexPair> _computeSmoothRoundLineJoin(const QPointF& center, const QPointF& endPoint,
                                                           const QPointF& startPoint, const QPointF& referencePoint,
                                                           bool transparent);
};

#endif // ZQTRIANGULATIONHELPERS_H
