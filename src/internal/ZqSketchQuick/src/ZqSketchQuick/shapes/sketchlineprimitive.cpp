/*
 * Turns four fractional coordinates into a two-point path for the base class to stroke. Changed
 * ends and changed sizes both go through updateFillPath(), and _updateFillPath() scales by the
 * size current at that time.
 */
#include "sketchlineprimitive.h"

SketchLinePrimitive::SketchLinePrimitive(QQuickItem* parent)
    : SketchShapePrimitive(parent)
{
}

SketchLinePrimitive::~SketchLinePrimitive() = default;

bool SketchLinePrimitive::_setEnd(double& member, double value)
{
    if (qFuzzyCompare(member, value))
        return false;
    member = value;
    updateFillPath();
    return true;
}

void SketchLinePrimitive::setstartX(double value)
{
    if (_setEnd(m_startX, value))
        emit startXChanged();
}

void SketchLinePrimitive::setstartY(double value)
{
    if (_setEnd(m_startY, value))
        emit startYChanged();
}

void SketchLinePrimitive::setendX(double value)
{
    if (_setEnd(m_endX, value))
        emit endXChanged();
}

void SketchLinePrimitive::setendY(double value)
{
    if (_setEnd(m_endY, value))
        emit endYChanged();
}

void SketchLinePrimitive::_updateFillPath()
{
    m_fillPath.clear();
    // In an item 200 by 100, a start of (0.25, 0.5) becomes (50, 50). Fractions are not clamped,
    // so 1.5 lands outside the item.
    m_fillPath.moveTo(width() * m_startX, height() * m_startY);
    m_fillPath.lineTo(width() * m_endX, height() * m_endY);
}

void SketchLinePrimitive::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (newGeometry.size() != oldGeometry.size())
        updateFillPath();
    SketchShapePrimitive::geometryChange(newGeometry, oldGeometry);
}
