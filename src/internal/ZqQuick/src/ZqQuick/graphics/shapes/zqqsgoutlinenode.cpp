/*
 * Builds an outline node on one heap-allocated geometry that the node owns, beside a member
 * material. Callers size it through allocate() and fill the returned geometry; a reference kept
 * from an earlier call may dangle, since a change of index width replaces the object.
 */
#include "zqqsgoutlinenode.h"

#include <limits>


ZqQSGOutlineNode::ZqQSGOutlineNode()
{
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                     QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    setGeometry(geometry);
    setMaterial(&_material);
    setFlag(QSGNode::OwnsGeometry);
}


ZqQSGOutlineNode::~ZqQSGOutlineNode() = default;


QSGGeometry& ZqQSGOutlineNode::allocate(int vertexCount, int indexCount)
{
    // Index 65,535 is the last that 16 bits hold, so 65,536 vertices stay narrow and 65,537 go
    // wide.
    const bool wide = (vertexCount > std::numeric_limits<quint16>::max() + 1);
    QSGGeometry* current = geometry();
    const bool currentWide = (current->indexType() == QSGGeometry::UnsignedIntType);
    if (wide != currentWide) {
        // The index type is fixed at construction: a geometry of the other width replaces it.
        auto* replacement = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), vertexCount, indexCount,
                                            wide ? QSGGeometry::UnsignedIntType : QSGGeometry::UnsignedShortType);
        replacement->setDrawingMode(QSGGeometry::DrawTriangles);
        // OwnsGeometry makes this delete the old geometry, so current must be reassigned.
        setGeometry(replacement);
        current = replacement;
    } else if ((current->vertexCount() != vertexCount) || (current->indexCount() != indexCount)) {
        current->allocate(vertexCount, indexCount);
    }
    markDirty(QSGNode::DirtyGeometry);
    return *current;
}
