#include "zqabstractshape.h"

#include <algorithm>
#include <cmath>

const double ZqAbstractShape::ANTIALIASING_RADIUS = 0.77;
const int ZqAbstractShape::NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC = 4;
const int ZqAbstractShape::MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC = 2;


ZqAbstractShape::ZqAbstractShape(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(QQuickItem::ItemHasContents);
    setAntialiasing(true);
}


ZqAbstractShape::~ZqAbstractShape() = default;


void ZqAbstractShape::setuseAdvancedContains(bool value)
{
    if (_useAdvancedContains == value)
        return;
    _useAdvancedContains = value;
    Q_EMIT useAdvancedContainsChanged(value);
}


bool ZqAbstractShape::contains(const QPointF& point) const
{
    if (!clip() && !_useAdvancedContains)
        return QQuickItem::contains(point);
    if (!QQuickItem::contains(point) || _shapePath.isEmpty())
        return false;
    return _shapePath.contains(point);
}


int ZqAbstractShape::numberOfSegmentsForArc(double radius, double arcAngle)
{
    const double length = std::abs(radius) * std::abs(arcAngle);
    return std::max(MINIMUM_NUMBER_OF_SEGMENTS_FOR_ARC, qRound(length / NUMBER_OF_PIXELS_PER_SEGMENT_FOR_ARC) + 1);
}


void ZqAbstractShape::componentComplete()
{
    QQuickItem::componentComplete();
    // The vertices come from the final initial values, once.
    polish();
    Q_EMIT isCompletedChanged();
}


void ZqAbstractShape::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    if (newGeometry.size() != oldGeometry.size())
        needToComputeVertices();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}


void ZqAbstractShape::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Showing the item applies what changed while it was hidden.
    if (((change == QQuickItem::ItemVisibleHasChanged) && value.boolValue)
        || (change == QQuickItem::ItemAntialiasingHasChanged))
        needToComputeVertices();
}


void ZqAbstractShape::updatePolish()
{
    QQuickItem::updatePolish();
    if (!_verticesDirty)
        return;
    _verticesDirty = false;
    _computeVertices();
    _geometryNodesDirty = true;
}


void ZqAbstractShape::updateGeometryNodes()
{
    _geometryNodesDirty = true;
    if (_isCompleteAndVisible())
        update();
}


void ZqAbstractShape::updateMaterials()
{
    _materialsDirty = true;
    if (_isCompleteAndVisible())
        update();
}


void ZqAbstractShape::updateMaterialsAndGeometryNodes()
{
    _materialsDirty = true;
    _geometryNodesDirty = true;
    if (_isCompleteAndVisible())
        update();
}


void ZqAbstractShape::needToComputeVertices()
{
    _verticesDirty = true;
    if (!_isCompleteAndVisible())
        return;
    polish();
    update();
}


bool ZqAbstractShape::_isCompleteAndVisible() const
{
    return isComponentComplete() && isVisible();
}
