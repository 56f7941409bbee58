#ifndef ZQSKETCHQPAINTERPATHGEOMETRYNODE_H
#define ZQSKETCHQPAINTERPATHGEOMETRYNODE_H

#include <QColor>
#include <QPainterPath>
#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGOpacityNode>

#include <ZqSketchQuick/zqsketchquick_export.h>

/**
 * @brief One painter path drawn as a flat-coloured triangle mesh.
 *
 * An opacity node whose only child is a geometry node; geometry, material and
 * geometry node are members, so a mesh costs one allocation. The index width
 * is fixed at construction (16 bits unless @p useUIntIndices).
 *
 * Scene-graph side only: create, change and delete it inside the owning
 * item's updatePaintNode().
 */
class ZQSKETCHQUICK_EXPORT ZqSketchQPainterPathGeometryNode : public QSGOpacityNode
{
public:
    explicit ZqSketchQPainterPathGeometryNode(bool useUIntIndices = false);
    ~ZqSketchQPainterPathGeometryNode() override;

    /// Triangulates @p path at @p scaleFactor (0 or less counts as 1) and
    /// stores the mesh in item coordinates. An empty path gives an empty mesh.
    void setPath(const QPainterPath& path, double scaleFactor);

    void setColor(const QColor& color);
    QColor color() const { return m_material.color(); }

    const QSGGeometry& geometry() const { return m_geometry; }
    const QSGGeometryNode& geometryNode() const { return m_geometryNode; }

private:
    void _triangulate(const QPainterPath& path, double scaleFactor);

    QSGGeometryNode m_geometryNode;
    QSGGeometry m_geometry;
    QSGFlatColorMaterial m_material;

    Q_DISABLE_COPY_MOVE(ZqSketchQPainterPathGeometryNode)
};

#endif // ZQSKETCHQPAINTERPATHGEOMETRYNODE_H
