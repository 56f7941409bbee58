#include "zqqsgantialiasednode.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometry>
#include <QSGVertexColorMaterial>


ZqQSGAntialiasedNode::ZqQSGAntialiasedNode()
{
    _initGeometryNode(_fillNode, false);
    _initGeometryNode(_fillAntialiasingNode, true);
    _initGeometryNode(_borderNode, false);
    _initGeometryNode(_borderAntialiasingNode, true);
    appendChildNode(&_fillNode);
    appendChildNode(&_fillAntialiasingNode);
    appendChildNode(&_borderNode);
    appendChildNode(&_borderAntialiasingNode);
}


// The children are members: each leaves this node's child list as it is destroyed.
ZqQSGAntialiasedNode::~ZqQSGAntialiasedNode() = default;


void ZqQSGAntialiasedNode::_initGeometryNode(QSGGeometryNode& node, bool vertexColors)
{
    auto* geometry = new QSGGeometry(vertexColors ? QSGGeometry::defaultAttributes_ColoredPoint2D()
                                                  : QSGGeometry::defaultAttributes_Point2D(),
                                     0, 0, QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node.setGeometry(geometry);
    if (vertexColors)
        node.setMaterial(new QSGVertexColorMaterial);
    else
        node.setMaterial(new QSGFlatColorMaterial);
    node.setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    // A member: its owner destroys it, never the parent node.
    node.setFlag(QSGNode::OwnedByParent, false);
}
