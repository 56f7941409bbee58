/*
 * Draws a shape as two meshes, a fill and a stroke over it, each of which can be taken out of the
 * scene graph on its own. The attached flags mirror whether each member is currently a child, and
 * they must change together with the child list. A detached mesh keeps its path, colour and
 * opacity, so showing it again needs no new triangulation.
 */
#include "zqsketchshapenode.h"

ZqSketchShapeNode::ZqSketchShapeNode()
    : m_fillNode(false)
    , m_strokeNode(false)
{
    m_fillNode.setFlag(QSGNode::OwnedByParent, false);
    m_strokeNode.setFlag(QSGNode::OwnedByParent, false);
    // Children are drawn in order, so the stroke, added last, covers the edge of the fill.
    appendChildNode(&m_fillNode);
    appendChildNode(&m_strokeNode);
    m_fillAttached = true;
    m_strokeAttached = true;
}

ZqSketchShapeNode::~ZqSketchShapeNode()
{
    // Members die before the base: unlink them so that the base leaves them alone.
    if (m_fillAttached)
        removeChildNode(&m_fillNode);
    if (m_strokeAttached)
        removeChildNode(&m_strokeNode);
}

void ZqSketchShapeNode::setFillVisible(bool visible)
{
    if (visible) {
        _attachFill();
    } else if (m_fillAttached) {
        removeChildNode(&m_fillNode);
        m_fillAttached = false;
    }
}

void ZqSketchShapeNode::setStrokeVisible(bool visible)
{
    if (visible) {
        _attachStroke();
    } else if (m_strokeAttached) {
        removeChildNode(&m_strokeNode);
        m_strokeAttached = false;
    }
}

void ZqSketchShapeNode::setFillColor(const QColor& color)
{
    // Setting a colour, opacity or path also shows the part again. A caller that wants it hidden
    // has to call setFillVisible(false) after these setters, not before.
    _attachFill();
    m_fillNode.setColor(color);
}

void ZqSketchShapeNode::setStrokeColor(const QColor& color)
{
    _attachStroke();
    m_strokeNode.setColor(color);
}

void ZqSketchShapeNode::setFillOpacity(double opacity)
{
    _attachFill();
    _setMemberOpacity(m_fillNode, opacity);
}

void ZqSketchShapeNode::setStrokeOpacity(double opacity)
{
    _attachStroke();
    _setMemberOpacity(m_strokeNode, opacity);
}

void ZqSketchShapeNode::setFillPath(const QPainterPath& path, double scaleFactor)
{
    _attachFill();
    m_fillNode.setPath(path, scaleFactor);
}

void ZqSketchShapeNode::setStrokePath(const QPainterPath& path, double scaleFactor)
{
    _attachStroke();
    m_strokeNode.setPath(path, scaleFactor);
}

void ZqSketchShapeNode::_attachFill()
{
    if (m_fillAttached)
        return;
    // Prepended, not appended: if the stroke is already attached, the fill still ends up beneath
    // it.
    prependChildNode(&m_fillNode);
    m_fillAttached = true;
}

void ZqSketchShapeNode::_attachStroke()
{
    if (m_strokeAttached)
        return;
    // Appending keeps the stroke on top, whichever part comes back first.
    appendChildNode(&m_strokeNode);
    m_strokeAttached = true;
}

void ZqSketchShapeNode::_setMemberOpacity(ZqSketchQPainterPathGeometryNode& node, double opacity)
{
    // An unchanged opacity returns early, so the renderer is not told of a change on each update.
    if (qFuzzyCompare(node.opacity(), opacity))
        return;
    node.setOpacity(opacity);
    node.markDirty(QSGNode::DirtyOpacity);
}
