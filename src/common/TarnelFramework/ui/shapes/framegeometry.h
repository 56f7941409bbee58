#ifndef FRAMEGEOMETRY_H
#define FRAMEGEOMETRY_H

#include <QList>
#include <QPointF>

#include <TarnelFramework/tarnelframework_export.h>
#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>
#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>

class QSGGeometryNode;
class ZqAbstractRoundedShape;

/**
 * @brief Geometry shared by the canvas frames: flat triangles (axis-aligned bands, quads
 * and the rings of rounded corners, appended three points per triangle to a list drawn
 * in one colour without antialiasing) and the pieces of their vertex computations.
 *
 * Coordinates are item coordinates (y down); angles are radians, clockwise on screen
 * from the +x axis.
 */
class TARNELFRAMEWORK_EXPORT FrameGeometry
{
public:
    /// The band [@p x1, @p x2] x [@p y1, @p y2] as {(x1, y1), (x2, y1), (x1, y2)} and
    /// {(x1, y2), (x2, y1), (x2, y2)}.
    static void appendBand(QList<QPointF>& triangles, double x1, double x2, double y1, double y2);
    /// The quad @p p1 .. @p p4 as {p1, p2, p3} and {p3, p4, p1}.
    static void appendQuad(QList<QPointF>& triangles, const QPointF& p1, const QPointF& p2, const QPointF& p3,
                           const QPointF& p4);
    /**
     * @brief The ring of a quarter corner: between the arc of @p radius around @p center
     * and the arc of @p radius - @p width (beyond the centre when that is negative), over
     * the segments of the shapes' arc rule for @p radius, from @p startAngle on.
     */
    static void appendCornerRing(QList<QPointF>& triangles, const QPointF& center, double startAngle, double radius,
                                 double width);
    /// A length within 1e-12 of 0.
    static bool isZero(double value);

    /**
     * @brief Stores @p value (0 when it is not positive) into the length @p member unless
     * they are equal by Qt's fuzzy comparison (so 0 equals only 0). True when it changed.
     */
    static bool storeLength(double& member, double value);

    /// The corner radii of @p shape made safe for its size.
    static ZqGraphicsHelpers::CornerRadii safeCornerRadii(const ZqAbstractRoundedShape& shape);
    static bool isSharp(const ZqGraphicsHelpers::CornerRadii& radii);

    /**
     * @brief The fuzzy contour along the closed @p contour of a @p width x @p height
     * shape: a halo outside for a positive @p fuzzyRadius, an inner shadow at most half
     * the shorter side deep for a negative one (none for an empty shape), fading outwards,
     * resp. inwards.
     */
    static QList<ZqVertexPair> fuzzyContourVertices(const QList<QPointF>& contour, double fuzzyRadius, double width,
                                                    double height);

    /**
     * @brief A node drawing plain triangles in one flat colour: an empty Point2D geometry
     * with 16-bit indices and a flat colour material, both owned by the node.
     */
    static QSGGeometryNode* createFlatTrianglesNode();
};

#endif // FRAMEGEOMETRY_H
