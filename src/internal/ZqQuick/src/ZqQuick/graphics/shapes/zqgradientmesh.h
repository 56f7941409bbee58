#ifndef ZQGRADIENTMESH_H
#define ZQGRADIENTMESH_H

#include <QColor>
#include <QBrush>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSGGeometry>

#include <ZqQuick/zqquick_export.h>

class QQuickGradient;
class QSGNode;

/**
 * @brief The vertex-coloured triangle mesh of the gradient shapes and the routines
 * they share: outline polygons, line crossings, positions, coloured vertices and the
 * scene-graph node that shows the mesh.
 *
 * Indices are 32-bit while the mesh is built; the node stores them as 16-bit values
 * whenever the mesh fits (at most 65,536 vertices) and as 32-bit ones otherwise, so a
 * huge mesh (corner radii of tens of thousands of units) is never drawn with wrapped
 * indices.
 */
namespace ZqGradientMesh {

struct Mesh
{
    QList<QSGGeometry::ColoredPoint2D> vertices;
    QList<quint32> indices;
};

/// The stops of @p gradient sorted by position; stops sharing a position keep the order
/// they were written in.
ZQQUICK_EXPORT QGradientStops orderedStops(const QQuickGradient* gradient);
/**
 * @brief The colour of @p gradient at @p position (transparent without a gradient or
 * stops). Where several stops share the position (a hard edge), the colour reached from
 * below (the first of them) or, with @p after, the colour leaving above (the last).
 */
ZQQUICK_EXPORT QColor colorAt(const QQuickGradient* gradient, double position, bool after = false);
ZQQUICK_EXPORT QColor colorAt(const QGradientStops& stops, double position, bool after = false);

/// Segments per corner of a rounded rectangle of @p width x @p height (largest safe radius).
ZQQUICK_EXPORT int cornerSegmentCount(double width, double height, double topLeft, double topRight,
                                      double bottomRight, double bottomLeft);

/// The closed outline, clockwise from the left end of the top-left arc, 4(n + 1) points.
ZQQUICK_EXPORT QList<QPointF> computeRoundedRectanglePolygon(const QRectF& rectangle, double topLeft,
                                                             double topRight, double bottomRight,
                                                             double bottomLeft, int segmentsPerCorner);

/// The x of every crossing of the line at @p y with the closed @p polygon, ascending.
ZQQUICK_EXPORT QList<double> computeHorizontalIntersections(const QList<QPointF>& polygon, double y);

/// Sorts @p positions and drops the values fuzzy-equal to the last one kept.
ZQQUICK_EXPORT void normalizePositions(QList<double>& positions);

/// Appends a vertex at @p point with @p color premultiplied; returns its index.
ZQQUICK_EXPORT quint32 appendColoredVertex(QList<QSGGeometry::ColoredPoint2D>& vertices, const QPointF& point,
                                           const QColor& color);

/// First crossing (in edge order) of the ray from @p centre at @p angle radians; @p centre if none.
ZQQUICK_EXPORT QPointF computeRayIntersection(const QList<QPointF>& polygon, const QPointF& centre, double angle);

/**
 * @brief computeRayIntersection for many rays from one centre: the polygon's edges are
 * bucketed by the angles they cover as seen from the centre, so that a ray tries only
 * the few edges of its bucket instead of every edge. Same results as the plain scan.
 */
class ZQQUICK_EXPORT RayIntersector
{
public:
    RayIntersector(const QList<QPointF>& polygon, const QPointF& centre);
    /// The first crossing, in edge order, of the ray at @p angle radians; the centre if none.
    QPointF intersection(double angle) const;

private:
    QList<QPointF> _polygon;
    QPointF _centre;
    qsizetype _bucketCount = 1;
    // Edges of bucket k: _edges[_offsets[k]] up to _edges[_offsets[k + 1]], in edge order.
    QList<qsizetype> _offsets;
    QList<qsizetype> _edges;
};

/// Switches @p node's geometry between lines of width 1 (@p debug) and triangles.
ZQQUICK_EXPORT void setDrawingMode(QSGNode* node, bool debug);

/**
 * @brief Shows @p mesh in @p oldNode (or a new vertex-colour geometry node). An empty
 * mesh deletes @p oldNode and returns null.
 */
ZQQUICK_EXPORT QSGNode* commitMesh(QSGNode* oldNode, const Mesh& mesh, bool debug);

/// The fan of the conic fill around @p centre, cut by rays (every 2 degrees, through
/// every point of @p outline and every stop), starting at @p angle degrees.
ZQQUICK_EXPORT void appendConicFan(Mesh& mesh, const QQuickGradient* gradient, const QList<QPointF>& outline,
                                   const QPointF& centre, int angle);

/// The positions of the conic rays: every 2 degrees, through @p outline's points, every stop.
ZQQUICK_EXPORT QList<double> conicPositions(const QQuickGradient* gradient, const QList<QPointF>& outline,
                                            const QPointF& centre, int angle);

} // namespace ZqGradientMesh

#endif // ZQGRADIENTMESH_H
