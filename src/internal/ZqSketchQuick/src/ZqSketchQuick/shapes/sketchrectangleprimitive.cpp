/*
 * Builds a rounded rectangle from four corner radii, each flagged as set on its own or following
 * the common radius. Corner setters and resets funnel into _setCorner() and _resetCorner(), which
 * request a new outline only if the stored value changes. Stored radii are not limited by the
 * item's size; _updateFillPath() caps them at each rebuild, so a large radius shows in full again
 * once the item grows.
 */
#include "sketchrectangleprimitive.h"

#include <ZqSketchQuick/misc/sketchnumbers_p.h>

SketchRectanglePrimitive::SketchRectanglePrimitive(QQuickItem* parent)
    : SketchFillableShapePrimitive(parent)
{
}

SketchRectanglePrimitive::~SketchRectanglePrimitive() = default;

void SketchRectanglePrimitive::settopLeftRadius(double value)
{
    _setCorner(TopLeft, value);
}

void SketchRectanglePrimitive::settopRightRadius(double value)
{
    _setCorner(TopRight, value);
}

void SketchRectanglePrimitive::setbottomLeftRadius(double value)
{
    _setCorner(BottomLeft, value);
}

void SketchRectanglePrimitive::setbottomRightRadius(double value)
{
    _setCorner(BottomRight, value);
}

void SketchRectanglePrimitive::resettopLeftRadius()
{
    _resetCorner(TopLeft);
}

void SketchRectanglePrimitive::resettopRightRadius()
{
    _resetCorner(TopRight);
}

void SketchRectanglePrimitive::resetbottomLeftRadius()
{
    _resetCorner(BottomLeft);
}

void SketchRectanglePrimitive::resetbottomRightRadius()
{
    _resetCorner(BottomRight);
}

void SketchRectanglePrimitive::setradius(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(m_radius, value))
        return;
    m_radius = value;
    bool anyCornerChanged = false;
    for (int i = 0; i < CornerCount; ++i) {
        CornerRadius& corner = m_corners[i];
        // With radius going from 0 to 8 and the top-left corner set to 3, that corner stays at 3
        // and the other three become 8.
        if (corner.explicitlySet || qFuzzyCompare(corner.value, value))
            continue;
        corner.value = value;
        anyCornerChanged = true;
        _emitCornerChanged(Corner(i));
    }
    if (anyCornerChanged)
        updateFillPath();
    emit radiusChanged();
}

void SketchRectanglePrimitive::_setCorner(Corner corner, double value)
{
    CornerRadius& radius = m_corners[corner];
    // Raised ahead of the early return; after it, assigning the current value would not detach the
    // corner from the common radius.
    radius.explicitlySet = true;
    value = std::max(value, 0.0);
    if (qFuzzyCompare(radius.value, value))
        return;
    radius.value = value;
    updateFillPath();
    _emitCornerChanged(corner);
}

void SketchRectanglePrimitive::_resetCorner(Corner corner)
{
    CornerRadius& radius = m_corners[corner];
    radius.explicitlySet = false;
    if (qFuzzyCompare(radius.value, m_radius))
        return;
    radius.value = m_radius;
    updateFillPath();
    _emitCornerChanged(corner);
}

void SketchRectanglePrimitive::_emitCornerChanged(Corner corner)
{
    switch (corner) {
    case TopLeft:
        emit topLeftRadiusChanged();
        break;
    case TopRight:
        emit topRightRadiusChanged();
        break;
    case BottomLeft:
        emit bottomLeftRadiusChanged();
        break;
    case BottomRight:
        emit bottomRightRadiusChanged();
        break;
    case CornerCount:
        break;
    }
}

void SketchRectanglePrimitive::_updateFillPath()
{
    const double w = width();
    const double h = height();
    // An item 100 by 40 gives a cap of 20, so a stored 30 is drawn as 20. Two corners on one side
    // then never overlap.
    const double maxRadius = std::min(w / 2.0, h / 2.0);
    auto effective = [maxRadius](const CornerRadius& corner) {
        // The outer max covers a negative width or height, which would make the cap negative.
        const double r = std::max(std::min(corner.value, maxRadius), 0.0);
        return ZqSketchQuickInternal::isNegligible(r) ? 0.0 : r;
    };
    const double tl = effective(m_corners[TopLeft]);
    const double tr = effective(m_corners[TopRight]);
    const double br = effective(m_corners[BottomRight]);
    const double bl = effective(m_corners[BottomLeft]);

    // Clockwise on screen from the end of the top-left corner.
    m_fillPath.clear();
    m_fillPath.moveTo(tl, 0);
    m_fillPath.lineTo(w - tr, 0);
    // Each arc lies in a box of twice the radius. Qt's arc angles grow counter-clockwise from
    // three o'clock, so 90 with a sweep of -90 runs clockwise from the top to (w, tr).
    if (tr != 0.0)
        m_fillPath.arcTo(w - 2 * tr, 0, 2 * tr, 2 * tr, 90, -90);
    m_fillPath.lineTo(w, h - br);
    if (br != 0.0)
        m_fillPath.arcTo(w - 2 * br, h - 2 * br, 2 * br, 2 * br, 0, -90);
    m_fillPath.lineTo(bl, h);
    if (bl != 0.0)
        m_fillPath.arcTo(0, h - 2 * bl, 2 * bl, 2 * bl, -90, -90);
    m_fillPath.lineTo(0, tl);
    if (tl != 0.0)
        m_fillPath.arcTo(0, 0, 2 * tl, 2 * tl, -180, -90);
    m_fillPath.closeSubpath();
}
