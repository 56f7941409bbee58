/*
 * Helpers for drawing a repeating grid in the Qt Quick scene graph: they compute the shift of the
 * pattern and fill the triangle geometry of its nodes.
 */
#include "backgroundgrid_p.h"

#include <cmath>

namespace BackgroundGrid {

double translation(double offset, double step, bool snapToPixels)
{
    if (std::abs(step) <= EPSILON)
        return 0.0;
    // fmod keeps the sign of the offset: adding one step before the second fmod brings
    // negative offsets into [0, step) too.
    const double t = std::fmod(std::fmod(offset, step) + step, step) - step;
    return snapToPixels ? std::round(t) : t;
}


float snapped(double value, bool snap)
{
    const auto single = static_cast<float>(value);
    return snap ? std::round(single) : single;
}


QMatrix4x4 matrix(double offsetX, double offsetY, double step, bool snapToPixels)
{
    // Stays the identity when the step is practically zero.
    QMatrix4x4 result;
    if (std::abs(step) > EPSILON)
        result.translate(static_cast<float>(translation(offsetX, step, snapToPixels)),
                         static_cast<float>(translation(offsetY, step, snapToPixels)));
    return result;
}


void resize(QSGGeometry& geometry, int count)
{
    // Allocating discards the old vertices, so callers must write them all again afterwards.
    if (geometry.vertexCount() != count)
        geometry.allocate(count, 0);
}


// Writes two triangles and moves the caller's pointer on by six vertices; the geometry needs room
// for six per quad.
void appendQuad(QSGGeometry::Point2D*& vertex, float left, float top, float right, float bottom)
{
    (vertex++)->set(left, top);
    (vertex++)->set(right, top);
    (vertex++)->set(left, bottom);
    (vertex++)->set(right, top);
    (vertex++)->set(right, bottom);
    (vertex++)->set(left, bottom);
}


void initGeometryNode(QSGGeometryNode& node)
{
    // No indices are used, which is why quads repeat their shared corners.
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0, QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node.setGeometry(geometry);
    node.setMaterial(new QSGFlatColorMaterial);
    node.setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    // A member of its parent node, not deleted with it.
    node.setFlag(QSGNode::OwnedByParent, false);
}

} // namespace BackgroundGrid
