/*
 * Keeps the children of an SVG group in an inner content item and answers hit tests against them.
 * The group's constructor makes that content item, and itemChange moves later children into it.
 * Once the children are built, placed and transformed, _completeInit measures them, and the group
 * takes its size, and on request its position, from that box. Hit-test settings set on the group
 * pass through the content item to the children that implement ZqSvgVectorInterface, antialiasing
 * to the shape children; a child added afterwards keeps its own values.
 */
#include "zqsvgvectorgroupitem.h"

#include <algorithm>
#include <cmath>

// --- content item ---

ZqSvgVectorGroupContentItem::ZqSvgVectorGroupContentItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    // The antialiasing setter of QQuickItem is not virtual, so the change signal is the place to
    // pick up a new value.
    connect(this, &QQuickItem::antialiasingChanged, this, &ZqSvgVectorGroupContentItem::_onAntialiasingChanged);
}

void ZqSvgVectorGroupContentItem::setuseAdvancedContains(bool value)
{
    if (_useAdvancedContains == value)
        return;
    _useAdvancedContains = value;
    _onUseAdvancedContainsChanged();
    emit useAdvancedContainsChanged();
}

void ZqSvgVectorGroupContentItem::sethitTestAreaMargin(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_hitTestAreaMargin, value))
        return;
    _hitTestAreaMargin = value;
    _onHitTestAreaMarginChanged();
    emit hitTestAreaMarginChanged();
}

void ZqSvgVectorGroupContentItem::_completeInit(double maximumStrokeWidth)
{
    _maximumStrokeWidth = maximumStrokeWidth;
    // The children's rectangles as drawn, through their transforms (childrenRect() leaves
    // the transforms out). Items of no width or height count too, as in childrenRect().
    QRectF box;
    bool first = true;
    for (QQuickItem* child : childItems()) {
        // A rotated or scaled child counts with the upright rectangle around its mapped corners,
        // so positions and transforms must be final before this runs. Stroke widths are not in it;
        // contains() adds them.
        const QRectF r = mapRectFromItem(child, QRectF(0.0, 0.0, child->width(), child->height()));
        if (!std::isfinite(r.left()) || !std::isfinite(r.top()) || !std::isfinite(r.right())
            || !std::isfinite(r.bottom()))
            continue;
        // Starting from the first rectangle keeps the origin out of the box: children spanning 10
        // to 40 and 50 to 60 give a left edge of 10, not 0.
        if (first) {
            box = r;
            first = false;
        } else {
            box.setCoords(std::min(box.left(), r.left()), std::min(box.top(), r.top()),
                          std::max(box.right(), r.right()), std::max(box.bottom(), r.bottom()));
        }
    }
    // The size runs from the origin to the far edges: a box from 10 to 40 gives a width of 40, and
    // one lying wholly at negative coordinates gives 0.
    setImplicitSize(std::max(box.right(), 0.0), std::max(box.bottom(), 0.0));
    _contentBoundingBox = box;
}

void ZqSvgVectorGroupContentItem::_onAntialiasingChanged()
{
    const bool value = antialiasing();
    for (QQuickItem* child : childItems()) {
        if (auto* shape = qobject_cast<ZqSvgVectorShapeItem*>(child))
            shape->setAntialiasing(value);
    }
}

void ZqSvgVectorGroupContentItem::_onHitTestAreaMarginChanged()
{
    for (QQuickItem* child : childItems()) {
        if (auto* vector = dynamic_cast<ZqSvgVectorInterface*>(child))
            vector->sethitTestAreaMargin(_hitTestAreaMargin);
    }
}

void ZqSvgVectorGroupContentItem::_onUseAdvancedContainsChanged()
{
    for (QQuickItem* child : childItems()) {
        if (auto* vector = dynamic_cast<ZqSvgVectorInterface*>(child))
            vector->setuseAdvancedContains(_useAdvancedContains);
    }
}

bool ZqSvgVectorGroupContentItem::contains(const QPointF& point) const
{
    if (!clip() && !_useAdvancedContains)
        return QQuickItem::contains(point);
    const QList<QQuickItem*> children = childItems();
    if (children.isEmpty() || _contentBoundingBox.isEmpty())
        return false;
    // Strokes and the margin reach beyond the children's rectangle.
    const double c = _maximumStrokeWidth * 0.5 + _hitTestAreaMargin;
    // Cheap rejection before the children are asked. A stroke is centred on its outline, so half
    // its width sticks out: width 4 and margin 3 give c = 5, and a box from 10 to 40 lets x from 5
    // to 45 through.
    if (point.x() < _contentBoundingBox.x() - c || point.x() > _contentBoundingBox.right() + c
        || point.y() < _contentBoundingBox.y() - c || point.y() > _contentBoundingBox.bottom() + c)
        return false;
    return std::any_of(children.cbegin(), children.cend(), [this, point](const QQuickItem* child) {
        return child->contains(mapToItem(child, point));
    });
}

// --- group item ---

ZqSvgVectorGroupItem::ZqSvgVectorGroupItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    connect(this, &QQuickItem::antialiasingChanged, this, &ZqSvgVectorGroupItem::_onAntialiasingChanged);
    auto* content = new ZqSvgVectorGroupContentItem(this);
    content->setTransformOrigin(QQuickItem::TopLeft);
    // The content item was attached to the group while _contentItem was still null, so itemChange
    // left it where it is; from here on new children are moved into it.
    setcontentItem(content);
}

ZqSvgVectorGroupItem::~ZqSvgVectorGroupItem()
{
    // The content item dies with the group: it must not be re-announced on the way out.
    if (_contentItem != nullptr)
        disconnect(_contentItem, &QObject::destroyed, this, &ZqSvgVectorGroupItem::_oncontentItemDestroyed);
}

void ZqSvgVectorGroupItem::setcontentItem(ZqSvgVectorGroupContentItem* value)
{
    if (_contentItem == value)
        return;
    // The former content item is only let go: it is neither deleted nor taken out of the group
    // here.
    if (_contentItem != nullptr)
        disconnect(_contentItem, &QObject::destroyed, this, &ZqSvgVectorGroupItem::_oncontentItemDestroyed);
    _contentItem = value;
    if (_contentItem != nullptr)
        connect(_contentItem, &QObject::destroyed, this, &ZqSvgVectorGroupItem::_oncontentItemDestroyed);
    emit contentItemChanged();
}

void ZqSvgVectorGroupItem::_oncontentItemDestroyed()
{
    _contentItem = nullptr;
    emit contentItemChanged();
}

void ZqSvgVectorGroupItem::setuseAdvancedContains(bool value)
{
    if (_useAdvancedContains == value)
        return;
    _useAdvancedContains = value;
    if (_contentItem != nullptr)
        _contentItem->setuseAdvancedContains(value);
    emit useAdvancedContainsChanged();
}

void ZqSvgVectorGroupItem::sethitTestAreaMargin(double value)
{
    value = std::max(value, 0.0);
    if (qFuzzyCompare(_hitTestAreaMargin, value))
        return;
    _hitTestAreaMargin = value;
    if (_contentItem != nullptr)
        _contentItem->sethitTestAreaMargin(value);
    emit hitTestAreaMarginChanged();
}

QRectF ZqSvgVectorGroupItem::contentBoundingBox() const
{
    return _contentItem != nullptr ? _contentItem->contentBoundingBox() : QRectF();
}

void ZqSvgVectorGroupItem::_onAntialiasingChanged()
{
    if (_contentItem != nullptr)
        _contentItem->setAntialiasing(antialiasing());
}

void ZqSvgVectorGroupItem::_completeInit(double maximumStrokeWidth, bool moveToContent)
{
    if (_contentItem == nullptr)
        return;
    _contentItem->_completeInit(maximumStrokeWidth);
    const QRectF box = _contentItem->contentBoundingBox();
    if (moveToContent) {
        // The two moves cancel out for the children. With a box at (10, 20) of 30 x 40 the content
        // goes to (-10, -20) and the group to (10, 20), so a child at (10, 20) lies at the group's
        // own (0, 0) and stays put in the parent.
        _contentItem->setPosition(-box.topLeft());
        setPosition(box.topLeft());
        setImplicitSize(box.width(), box.height());
    } else {
        setImplicitSize(std::max(box.right(), 0.0), std::max(box.bottom(), 0.0));
    }
}

bool ZqSvgVectorGroupItem::contains(const QPointF& point) const
{
    if (!clip() && !_useAdvancedContains)
        return QQuickItem::contains(point);
    // The mapping takes the content item's offset into account: with the content at (-10, -20),
    // the group's point (0, 0) is tested as (10, 20).
    return _contentItem != nullptr && _contentItem->contains(mapToItem(_contentItem, point));
}

void ZqSvgVectorGroupItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Whatever is created with the group as parent lives in the content item.
    if (change == ItemChildAddedChange && _contentItem != nullptr && value.item != _contentItem)
        value.item->setParentItem(_contentItem);
}
