/*
 * Turns a painter path into triangles and keeps them in a geometry that the scene graph draws in
 * one colour. setPath() normalises the scale, then _triangulate() flattens the path at that scale
 * and writes the vertices back in unscaled coordinates. Geometry and material are changed in
 * place, so each change has to be followed by markDirty() for the renderer to pick it up.
 */
#include "zqsketchqpainterpathgeometrynode.h"

#include <QTransform>
#include <QtGui/private/qtriangulator_p.h>

#include <cmath>
#include <cstring>

ZqSketchQPainterPathGeometryNode::ZqSketchQPainterPathGeometryNode(bool useUIntIndices)
    : m_geometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0,
                 useUIntIndices ? QSGGeometry::UnsignedIntType : QSGGeometry::UnsignedShortType)
{
    m_geometry.setDrawingMode(QSGGeometry::DrawTriangles);
    m_geometryNode.setGeometry(&m_geometry);
    m_geometryNode.setMaterial(&m_material);
    // All three are members: neither the geometry node nor its parent may delete them.
    m_geometryNode.setFlag(QSGNode::OwnsGeometry, false);
    m_geometryNode.setFlag(QSGNode::OwnsMaterial, false);
    m_geometryNode.setFlag(QSGNode::OwnedByParent, false);
    appendChildNode(&m_geometryNode);
}

ZqSketchQPainterPathGeometryNode::~ZqSketchQPainterPathGeometryNode()
{
    // The member geometry node is destroyed before the base: unlink it first so
    // that the base does not touch it.
    removeChildNode(&m_geometryNode);
}

void ZqSketchQPainterPathGeometryNode::setPath(const QPainterPath& path, double scaleFactor)
{
    if (path.isEmpty()) {
        // Drops the previous mesh, which would otherwise stay on screen.
        m_geometry.allocate(0, 0);
        m_geometryNode.markDirty(QSGNode::DirtyGeometry);
        return;
    }
    // A scale of -2 becomes 0 and then 1, while 0.5 is kept. This also protects the division by
    // the scale in _triangulate().
    double factor = std::max(scaleFactor, 0.0);
    if (std::abs(factor) <= 1e-12)
        factor = 1.0;
    _triangulate(path, factor);
}

void ZqSketchQPainterPathGeometryNode::setColor(const QColor& color)
{
    m_material.setColor(color);
    m_geometryNode.markDirty(QSGNode::DirtyMaterial);
}

void ZqSketchQPainterPathGeometryNode::_triangulate(const QPainterPath& path, double scaleFactor)
{
    const bool uintIndices = m_geometry.indexType() == QSGGeometry::UnsignedIntType;
    // The path is enlarged before its curves are split into segments, so a zoomed shape gets
    // enough of them to look smooth.
    const QTriangleSet triangles = qTriangulate(path, QTransform::fromScale(scaleFactor, scaleFactor),
                                                1.0, uintIndices);

    // The vertices are a flat list of x and y values: 8 values make 4 vertices.
    const int vertexCount = int(triangles.vertices.size() / 2);
    const int indexCount = triangles.indices.size();
    m_geometry.allocate(vertexCount, indexCount);

    QSGGeometry::Point2D* vertices = m_geometry.vertexDataAsPoint2D();
    const bool unscaled = qFuzzyCompare(scaleFactor, 1.0);
    // Undoes the enlargement: at scale 4 a point at 10 is triangulated at 40 and stored as 10
    // again.
    const double inverse = 1.0 / scaleFactor;
    for (int i = 0; i < vertexCount; ++i) {
        const double x = triangles.vertices.at(2 * i);
        const double y = triangles.vertices.at(2 * i + 1);
        if (unscaled)
            vertices[i].set(float(x), float(y));
        else
            vertices[i].set(float(x * inverse), float(y * inverse));
    }

    // The indices are copied as raw bytes, so both sides must use the same width. A mismatch ends
    // the program instead of drawing from misread indices. An empty result has nothing to copy and
    // skips the check.
    const bool triangulatorUInt = triangles.indices.type() == QVertexIndexVector::UnsignedInt;
    if (indexCount > 0 && triangulatorUInt != uintIndices)
        qFatal("ZqSketchQPainterPathGeometryNode error: unexpected geometry index type");
    if (indexCount > 0) {
        // Six 16-bit indices take 12 bytes, six 32-bit ones 24.
        const size_t bytes = size_t(indexCount) * (uintIndices ? sizeof(quint32) : sizeof(quint16));
        std::memcpy(m_geometry.indexData(), triangles.indices.data(), bytes);
    }
    m_geometryNode.markDirty(QSGNode::DirtyGeometry);
}
