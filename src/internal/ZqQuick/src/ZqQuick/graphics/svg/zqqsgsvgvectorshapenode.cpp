/*
 * Holds a fill node and a stroke node as members and attaches or detaches them as children to show
 * or hide each part. Setters for colour, opacity and path first attach the node they concern, then
 * forward the value to it. Two flags record what is attached, so repeated show or hide calls do
 * nothing.
 */
#include "zqqsgsvgvectorshapenode.h"

ZqQSGSvgVectorShapeNode::ZqQSGSvgVectorShapeNode(bool) : _fillNode(false), _strokeNode(false)
{
    // The children are members of this object, so the scene graph must not delete them.
    _fillNode.setFlag(QSGNode::OwnedByParent, false);
    _strokeNode.setFlag(QSGNode::OwnedByParent, false);
    _showFillNode();
    _showStokeNode();
}

ZqQSGSvgVectorShapeNode::~ZqQSGSvgVectorShapeNode()
{
    // The children are members: detach them before the base destructor runs.
    _hideFillNode();
    _hideStrokeNode();
}

void ZqQSGSvgVectorShapeNode::setFillEnabled(bool enabled)
{
    // Disabling lasts only until the next fill setter, since setFill(), setFillOpacity() and
    // setFillPath() show the node again. Call this after them to keep the fill hidden.
    if (enabled)
        _showFillNode();
    else
        _hideFillNode();
}

void ZqQSGSvgVectorShapeNode::setStrokeEnabled(bool enabled)
{
    if (enabled)
        _showStokeNode();
    else
        _hideStrokeNode();
}

void ZqQSGSvgVectorShapeNode::setFill(const QColor& color, bool recolour)
{
    _showFillNode();
    _fillNode.setColor(color, recolour);
}

void ZqQSGSvgVectorShapeNode::setStroke(const QColor& color, bool recolour)
{
    _showStokeNode();
    _strokeNode.setColor(color, recolour);
}

void ZqQSGSvgVectorShapeNode::_setNodeOpacity(ZqQSGQPainterPathGeometryNode& node, double opacity)
{
    if (qFuzzyCompare(node.opacity(), opacity))
        return;
    node.setOpacity(opacity);
    node.markDirty(QSGNode::DirtyOpacity);
}

void ZqQSGSvgVectorShapeNode::setFillOpacity(double opacity)
{
    _showFillNode();
    _setNodeOpacity(_fillNode, opacity);
}

void ZqQSGSvgVectorShapeNode::setStrokeOpacity(double opacity)
{
    _showStokeNode();
    _setNodeOpacity(_strokeNode, opacity);
}

void ZqQSGSvgVectorShapeNode::setFillPath(const QPainterPath& path, double scale, bool antialiasing,
                                          double antialiasingWidth)
{
    _showFillNode();
    _fillNode.setGeometryFromPath(path, scale, antialiasing, antialiasingWidth);
}

void ZqQSGSvgVectorShapeNode::setStrokePath(const QPainterPath& path, double scale, bool antialiasing,
                                            double antialiasingWidth)
{
    _showStokeNode();
    _strokeNode.setGeometryFromPath(path, scale, antialiasing, antialiasingWidth);
}

void ZqQSGSvgVectorShapeNode::_showFillNode()
{
    if (_fillShown)
        return;
    // Prepending keeps the fill below the stroke even when the stroke was attached first, because
    // children render in order.
    prependChildNode(&_fillNode);
    _fillShown = true;
}

void ZqQSGSvgVectorShapeNode::_showStokeNode()
{
    if (_strokeShown)
        return;
    appendChildNode(&_strokeNode);
    _strokeShown = true;
}

void ZqQSGSvgVectorShapeNode::_hideFillNode()
{
    if (!_fillShown)
        return;
    removeChildNode(&_fillNode);
    _fillShown = false;
}

void ZqQSGSvgVectorShapeNode::_hideStrokeNode()
{
    // QSGNode expects a removed node to be its child, so the flag must match the real attachment.
    if (!_strokeShown)
        return;
    removeChildNode(&_strokeNode);
    _strokeShown = false;
}
