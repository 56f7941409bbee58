/*
 * Rebuilds the hit-test outline, a rounded rectangle over the whole item, from the current size
 * and corner radii each time the vertices are computed.
 */
#include "zqabstractfill.h"

#include <ZqQuick/graphics/shapes/zqgraphicshelpers.h>


ZqAbstractFill::ZqAbstractFill(QQuickItem* parent)
    : ZqAbstractRoundedShape(parent)
{
}


ZqAbstractFill::~ZqAbstractFill() = default;


void ZqAbstractFill::_computeVertices()
{
    _updateHitTestingShapePath();
}


void ZqAbstractFill::_updateHitTestingShapePath()
{
    _shapePath = ZqGraphicsHelpers::roundedRectangle(QRectF(0.0, 0.0, width(), height()), topLeftRadius(),
                                                     topRightRadius(), bottomRightRadius(), bottomLeftRadius());
}
