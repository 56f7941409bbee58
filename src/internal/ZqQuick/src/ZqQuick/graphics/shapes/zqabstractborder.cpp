/*
 * Keeps a non-negative ring width and rebuilds the hit-test outline from it, the item's size and
 * the four corner radii each time the vertices are computed.
 */
#include "zqabstractborder.h"

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>


ZqAbstractBorder::ZqAbstractBorder(QQuickItem* parent)
    : ZqAbstractRoundedShape(parent)
{
}


ZqAbstractBorder::~ZqAbstractBorder() = default;


void ZqAbstractBorder::setborderWidth(double value)
{
    // Written as a greater-than test so that NaN, like a negative width, becomes 0.
    const double v = (value > 0.0) ? value : 0.0;
    if (qFuzzyCompare(v, _borderWidth))
        return;
    _borderWidth = v;
    needToComputeVertices();
    Q_EMIT borderWidthChanged();
}


void ZqAbstractBorder::_computeVertices()
{
    _updateHitTestingShapePath();
}


void ZqAbstractBorder::_updateHitTestingShapePath()
{
    _shapePath = ZqGraphicsHelpers::roundedRectangleBorder(QRectF(0.0, 0.0, width(), height()), topLeftRadius(),
                                                           topRightRadius(), bottomRightRadius(),
                                                           bottomLeftRadius(), _borderWidth);
}
