#ifndef ZQQSGOUTLINENODE_H
#define ZQQSGOUTLINENODE_H

#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <ZqQuick/zqquick_export.h>

/**
 * @brief Scene-graph node of a flat-coloured outline shape drawn as one geometry: the
 * halo, the fill, the fill's band, the border, its bands and the inner shadow as
 * consecutive triangles of one indexed geometry with premultiplied vertex colours, drawn
 * in index order.
 *
 * One node, one geometry and one material per shape: every such node shares the vertex
 * colour material's program and compares equal to the others, so the renderer merges
 * all of them into one batch. The material is a member (no allocation of its own); the
 * geometry starts empty with 16-bit indices and switches to 32-bit ones only for a
 * shape with more vertices than they can address.
 */
class ZQQUICK_EXPORT ZqQSGOutlineNode : public QSGGeometryNode
{
public:
    ZqQSGOutlineNode();
    ~ZqQSGOutlineNode() override;

    /**
     * @brief Sizes the geometry for @p vertexCount vertices and @p indexCount indices
     * (reallocating only when a count changes, with 32-bit indices past 65 535 vertices)
     * and marks it dirty; the caller then fills both arrays.
     */
    QSGGeometry& allocate(int vertexCount, int indexCount);

private:
    QSGVertexColorMaterial _material;
};

#endif // ZQQSGOUTLINENODE_H
