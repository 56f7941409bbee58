/*
 * Builds the ellipse outline as a single full-turn arc.
 */
#include "sketchovalprimitive.h"

SketchOvalPrimitive::SketchOvalPrimitive(QQuickItem* parent)
    : SketchFillableShapePrimitive(parent)
{
}

SketchOvalPrimitive::~SketchOvalPrimitive() = default;

void SketchOvalPrimitive::_updateFillPath()
{
    const double w = width();
    const double h = height();
    m_fillPath.clear();
    // The arc's start, -90 degrees, is the bottom centre; beginning elsewhere would add a
    // connecting line.
    m_fillPath.moveTo(w / 2.0, h);
    m_fillPath.arcTo(0, 0, w, h, -90, 360);
    m_fillPath.closeSubpath();
}
