#ifndef ZQSMOOTHSHADINGGEOMETRY_H
#define ZQSMOOTHSHADINGGEOMETRY_H

#include <functional>

#include <QColor>
#include <QList>
#include <QPointF>

#include <ZqQuick/graphics/shapes/zqtriangulationhelpers.h>
#include <ZqQuick/zqquick_export.h>

class QSGGeometryNode;
class QSGNode;

/**
 * @brief The one vertex-coloured geometry of the smooth-shading shapes: the fill (a fan
 * around a centre, or the outline itself as one triangle) with a colour per vertex, its
 * antialiasing band in the same colours, and the fuzzy contour, below the fill for a
 * halo and above it for an inner shadow. Colours are premultiplied by their alpha.
 */
class ZQQUICK_EXPORT ZqSmoothShadingGeometry
{
public:
    struct Parts
    {
        /// The outline: closed for a fan, or the three corners of a triangle.
        const QList<QPointF>* contour = nullptr;
        /// Fan around `center` (coloured `centerColor`); else `contour` is one triangle.
        bool fan = true;
        QPointF center;
        QColor centerColor;
        /// The fill's colour at a point.
        std::function<QColor(const QPointF&)> colorAt;
        const QList<ZqVertexPair>* antialiasingVertices = nullptr;
        bool antialiasing = true;
        const QList<ZqVertexPair>* fuzzyVertices = nullptr;
        QColor fuzzyColor;
        double fuzzyRadius = 0.0;
    };

    /// An empty triangle geometry of coloured points with a vertex colour material.
    static QSGGeometryNode* createNode();
    /// Refills the geometry of @p node, reallocating only when the vertex count changes.
    static void fill(QSGGeometryNode& node, const Parts& parts);
};

#endif // ZQSMOOTHSHADINGGEOMETRY_H
