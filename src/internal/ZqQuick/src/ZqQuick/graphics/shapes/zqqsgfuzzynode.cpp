/*
 * Keeps the fuzzy contour as the first or the last child of the node, so that child order decides
 * whether it is painted under or over the other parts. Both methods work with the flag
 * _fuzzyContourIsBelowFill: the setter moves an attached contour, and showOnlyDrawnParts() picks
 * the contour's slot by it. Since that method goes by vertex counts, it has to run after the
 * geometries are filled.
 */
#include "zqqsgfuzzynode.h"


ZqQSGFuzzyNode::ZqQSGFuzzyNode()
    : _fuzzyContourGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType)
{
    _initGeometryNode(_fuzzyContourNode, _fuzzyContourGeometry, _fuzzyContourMaterial);
    prependChildNode(&_fuzzyContourNode);
}


ZqQSGFuzzyNode::~ZqQSGFuzzyNode() = default;


void ZqQSGFuzzyNode::setFuzzyContourIsBelowFill(bool below)
{
    if (_fuzzyContourIsBelowFill == below)
        return;
    _fuzzyContourIsBelowFill = below;
    // A part left out by showOnlyDrawnParts() has no place to move from.
    if (_fuzzyContourNode.parent() != this)
        return;
    removeChildNode(&_fuzzyContourNode);
    if (below)
        prependChildNode(&_fuzzyContourNode);
    else
        appendChildNode(&_fuzzyContourNode);
}


void ZqQSGFuzzyNode::showOnlyDrawnParts()
{
    QSGGeometryNode* const parts[7] = {_fuzzyContourIsBelowFill ? &_fuzzyContourNode : nullptr,
                                       &_opaqueNode,
                                       &_fillNode,
                                       &_fillAntialiasingNode,
                                       &_borderNode,
                                       &_borderAntialiasingNode,
                                       _fuzzyContourIsBelowFill ? nullptr : &_fuzzyContourNode};
    // Unchanged children (the usual case on a repaint) are left alone.
    QSGNode* child = firstChild();
    bool same = true;
    for (QSGGeometryNode* part : parts) {
        if ((part == nullptr) || (part->geometry()->vertexCount() == 0))
            continue;
        if (child != part) {
            same = false;
            break;
        }
        child = child->nextSibling();
    }
    // A child left over here, such as a border that has just lost its vertices, also forces the
    // rebuild.
    if (same && (child == nullptr))
        return;
    // appendChildNode() needs nodes without a parent, so everything is detached first.
    removeAllChildNodes();
    for (QSGGeometryNode* part : parts) {
        if ((part != nullptr) && (part->geometry()->vertexCount() != 0))
            appendChildNode(part);
    }
}
