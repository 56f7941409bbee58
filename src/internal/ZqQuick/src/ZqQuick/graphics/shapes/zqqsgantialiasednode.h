#ifndef ZQQSGANTIALIASEDNODE_H
#define ZQQSGANTIALIASEDNODE_H

#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGNode>
#include <QSGVertexColorMaterial>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Vertex colours drawn without blending: the renderer's opaque pass (front to back,
 * depth tested) takes what carries it. Every colour drawn with it must be opaque.
 */
class ZQQUICK_EXPORT ZqQSGOpaqueVertexColorMaterial : public QSGVertexColorMaterial
{
public:
    ZqQSGOpaqueVertexColorMaterial();
    QSGMaterialType* type() const override;
};

/**
 * @brief Scene-graph node of a vector shape: a fill, its antialiasing band, a
 * border and its antialiasing band, drawn in that order.
 *
 * The fill and the border are flat-colour triangles (Point2D geometry, flat colour
 * material); the bands carry their colours per vertex (ColoredPoint2D geometry,
 * vertex colour material, colours premultiplied). Every geometry draws triangles
 * and starts empty, with 16-bit indices. The shape that owns the node refills the
 * geometries and materials of the four children directly in its updatePaintNode().
 * Geometries and materials are members of the node (one allocation for the whole
 * node, however many shapes a scene shows); the children do not own them.
 *
 * A fifth part, the opaque node (ColoredPoint2D geometry, opaque vertex colour material),
 * is no child until a shape shows it in place of the fill and the border: an opaque fill
 * and border that do not overlap, drawn together without blending.
 */
class ZQQUICK_EXPORT ZqQSGAntialiasedNode : public QSGNode
{
public:
    ZqQSGAntialiasedNode();
    ~ZqQSGAntialiasedNode() override;

    QSGGeometryNode& fillNode() { return _fillNode; }
    QSGGeometryNode& fillAntialiasingNode() { return _fillAntialiasingNode; }
    QSGGeometryNode& borderNode() { return _borderNode; }
    QSGGeometryNode& borderAntialiasingNode() { return _borderAntialiasingNode; }
    QSGGeometryNode& opaqueNode() { return _opaqueNode; }

protected:
    /// Gives @p node the empty triangle geometry @p geometry and @p material (both kept by
    /// the caller, who outlives the node).
    static void _initGeometryNode(QSGGeometryNode& node, QSGGeometry& geometry, QSGMaterial& material);

    // Declared before the nodes that draw them: the nodes go first.
    QSGGeometry _fillGeometry;
    QSGGeometry _fillAntialiasingGeometry;
    QSGGeometry _borderGeometry;
    QSGGeometry _borderAntialiasingGeometry;
    QSGGeometry _opaqueGeometry;
    QSGFlatColorMaterial _fillMaterial;
    QSGVertexColorMaterial _fillAntialiasingMaterial;
    QSGFlatColorMaterial _borderMaterial;
    QSGVertexColorMaterial _borderAntialiasingMaterial;
    ZqQSGOpaqueVertexColorMaterial _opaqueMaterial;
    QSGGeometryNode _fillNode;
    QSGGeometryNode _fillAntialiasingNode;
    QSGGeometryNode _borderNode;
    QSGGeometryNode _borderAntialiasingNode;
    QSGGeometryNode _opaqueNode;
};

#endif // ZQQSGANTIALIASEDNODE_H
