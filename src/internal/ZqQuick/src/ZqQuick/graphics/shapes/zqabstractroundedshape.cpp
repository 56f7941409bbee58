/*
 * Keeps four corner radii in step with a common radius until a corner is written on its own.
 * Setters clamp the value, skip one that is fuzzily equal, then store it, mark the vertices stale
 * and emit the signal. The isExplicit flag of each corner decides whether setradius() may move it.
 */
#include "zqabstractroundedshape.h"

namespace {

// NaN and negative radii give 0.
double s_zqRoundedShapeClampedRadius(double value)
{
    return (value > 0.0) ? value : 0.0;
}

} // namespace


ZqAbstractRoundedShape::ZqAbstractRoundedShape(QQuickItem* parent)
    : ZqAbstractShape(parent)
{
}


ZqAbstractRoundedShape::~ZqAbstractRoundedShape() = default;


void ZqAbstractRoundedShape::setradius(double value)
{
    const double v = s_zqRoundedShapeClampedRadius(value);
    if (qFuzzyCompare(v, _radius))
        return;
    _radius = v;
    bool cornerChanged = false;
    // With topLeft explicitly 3, a radius going from 0 to 8 moves the other three corners to 8 and
    // leaves topLeft at 3.
    for (int i = 0; i < CornerCount; ++i) {
        CornerRadius& corner = _corners[i];
        if (corner.isExplicit || qFuzzyCompare(corner.value, v))
            continue;
        corner.value = v;
        cornerChanged = true;
        _emitCornerChanged(static_cast<Corner>(i));
    }
    if (cornerChanged)
        needToComputeVertices();
    Q_EMIT radiusChanged();
}


void ZqAbstractRoundedShape::_setCorner(Corner corner, double value)
{
    CornerRadius& radius = _corners[corner];
    // Set before the equality return, so that writing the current value still detaches the corner
    // from the common radius.
    radius.isExplicit = true;
    const double v = s_zqRoundedShapeClampedRadius(value);
    if (qFuzzyCompare(v, radius.value))
        return;
    radius.value = v;
    needToComputeVertices();
    _emitCornerChanged(corner);
}


void ZqAbstractRoundedShape::_resetCorner(Corner corner)
{
    CornerRadius& radius = _corners[corner];
    radius.isExplicit = false;
    if (qFuzzyCompare(radius.value, _radius))
        return;
    radius.value = _radius;
    needToComputeVertices();
    _emitCornerChanged(corner);
}


void ZqAbstractRoundedShape::_emitCornerChanged(Corner corner)
{
    switch (corner) {
    case TopLeft:
        Q_EMIT topLeftRadiusChanged();
        break;
    case TopRight:
        Q_EMIT topRightRadiusChanged();
        break;
    case BottomLeft:
        Q_EMIT bottomLeftRadiusChanged();
        break;
    case BottomRight:
        Q_EMIT bottomRightRadiusChanged();
        break;
    case CornerCount:
        break;
    }
}
