/*
 * Wires five geometry nodes to geometries and materials held as members of the same object. The
 * constructor creates the geometries empty, lets _initGeometryNode() connect each node, then
 * appends four of them as children. The fifth is fully prepared but gets no parent here.
 */
#include "zqqsgantialiasednode.h"


ZqQSGOpaqueVertexColorMaterial::ZqQSGOpaqueVertexColorMaterial()
{
    setFlag(QSGMaterial::Blending, false);
}


QSGMaterialType* ZqQSGOpaqueVertexColorMaterial::type() const
{
    // Its own type: the renderer batches it apart from the blended vertex colours.
    static QSGMaterialType s_type;
    // The renderer identifies a material type by its address, so all instances must return the
    // same static object.
    return &s_type;
}


ZqQSGAntialiasedNode::ZqQSGAntialiasedNode()
    : _fillGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0, QSGGeometry::UnsignedShortType)
    , _fillAntialiasingGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType)
    , _borderGeometry(QSGGeometry::defaultAttributes_Point2D(), 0, 0, QSGGeometry::UnsignedShortType)
    , _borderAntialiasingGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0,
                                  QSGGeometry::UnsignedShortType)
    , _opaqueGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType)
{
    _initGeometryNode(_fillNode, _fillGeometry, _fillMaterial);
    _initGeometryNode(_fillAntialiasingNode, _fillAntialiasingGeometry, _fillAntialiasingMaterial);
    _initGeometryNode(_borderNode, _borderGeometry, _borderMaterial);
    _initGeometryNode(_borderAntialiasingNode, _borderAntialiasingGeometry, _borderAntialiasingMaterial);
    _initGeometryNode(_opaqueNode, _opaqueGeometry, _opaqueMaterial);
    // The order of these calls is the paint order: each band follows the shape it edges, and the
    // border comes after the fill.
    appendChildNode(&_fillNode);
    appendChildNode(&_fillAntialiasingNode);
    appendChildNode(&_borderNode);
    appendChildNode(&_borderAntialiasingNode);
}


// The children are members: each leaves this node's child list as it is destroyed.
ZqQSGAntialiasedNode::~ZqQSGAntialiasedNode() = default;


void ZqQSGAntialiasedNode::_initGeometryNode(QSGGeometryNode& node, QSGGeometry& geometry, QSGMaterial& material)
{
    // A new QSGGeometry defaults to a triangle strip, which would misread separate triangles.
    geometry.setDrawingMode(QSGGeometry::DrawTriangles);
    // The node keeps plain pointers, so both objects must outlive it. OwnedByParent is set by
    // default on a new node and has to be cleared below, or the parent would delete a member.
    node.setGeometry(&geometry);
    node.setMaterial(&material);
    // Members: their owner destroys them, never the parent node.
    node.setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial | QSGNode::OwnedByParent, false);
}
