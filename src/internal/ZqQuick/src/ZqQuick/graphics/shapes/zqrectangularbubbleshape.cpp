/*
 * Stores the bubble's flat colour, emits colorChanged() only when _setColor() returns true, and
 * hands the colour to _updateFlatFuzzyNode() at each paint.
 */
#include "zqrectangularbubbleshape.h"


ZqRectangularBubbleShape::ZqRectangularBubbleShape(QQuickItem* parent)
    : ZqAbstractRectangularBubbleShape(parent)
{
}


ZqRectangularBubbleShape::~ZqRectangularBubbleShape() = default;


void ZqRectangularBubbleShape::setcolor(const QColor& color)
{
    if (_setColor(_color, color))
        Q_EMIT colorChanged();
}


QSGNode* ZqRectangularBubbleShape::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data)
{
    Q_UNUSED(data)
    return _updateFlatFuzzyNode(node, _color);
}
