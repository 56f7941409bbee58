#include "collapsiblecolumn.h"

#include <private/qquickitem_p.h>

#include <algorithm>
#include <cmath>

namespace {

const char* const s_newChildMark = "_CC_NEW";
const char* const s_reorderedChildMark = "_CC_ORDER";

bool s_isRepeater(const QObject* object)
{
    // A Repeater is a child too, but only a placeholder for its delegates.
    return object != nullptr && object->inherits("QQuickRepeater");
}

void s_clearMarks(QQuickItem* child)
{
    child->setProperty(s_newChildMark, false);
    child->setProperty(s_reorderedChildMark, false);
}

} // namespace

CollapsibleColumn::CollapsibleColumn(QQuickItem* parent)
    : QQuickItem(parent)
{
}

CollapsibleColumn::~CollapsibleColumn()
{
    const QList<QQuickItem*> children = childItems();
    for (QQuickItem* child : children) {
        QQuickItemPrivate::get(child)->removeItemChangeListener(this, QQuickItemPrivate::SiblingOrder);
    }
}

void CollapsibleColumn::setspacing(double value)
{
    const double spacing = std::max(0.0, value);
    if (qFuzzyCompare(spacing + 1.0, _spacing + 1.0)) {
        return;
    }
    _spacing = spacing;
    _polishIfNeeded();
    Q_EMIT spacingChanged();
}

void CollapsibleColumn::setvalue(double value)
{
    double clamped = value;
    if (!(clamped > 0.0)) {
        clamped = 0.0;
    } else if (clamped > 1.0) {
        clamped = 1.0;
    }
    if (qFuzzyCompare(clamped + 1.0, _value + 1.0)) {
        return;
    }
    _value = clamped;
    _polishIfNeeded();
    Q_EMIT valueChanged();
}

void CollapsibleColumn::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

void CollapsibleColumn::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    switch (change) {
    case ItemChildAddedChange:
        if (data.item != nullptr) {
            data.item->setProperty(s_newChildMark, true);
            _watchChild(data.item);
            _polishIfNeeded();
        }
        break;
    case ItemChildRemovedChange:
        if (data.item != nullptr) {
            _unwatchChild(data.item);
            _polishIfNeeded();
        }
        break;
    case ItemSceneChange:
        if (data.window != nullptr) {
            polish();
        }
        break;
    default:
        break;
    }
}

void CollapsibleColumn::itemSiblingOrderChanged(QQuickItem* item)
{
    if (isComponentComplete() && item != nullptr && !s_isRepeater(item)) {
        item->setProperty(s_reorderedChildMark, true);
        polish();
    }
}

void CollapsibleColumn::_polishItemIfNeeded()
{
    if (isComponentComplete() && !s_isRepeater(sender())) {
        polish();
    }
}

void CollapsibleColumn::_polishIfNeeded()
{
    if (isComponentComplete()) {
        polish();
    }
}

void CollapsibleColumn::_watchChild(QQuickItem* child)
{
    connect(child, &QQuickItem::visibleChanged, this, &CollapsibleColumn::_polishItemIfNeeded, Qt::UniqueConnection);
    connect(child, &QQuickItem::heightChanged, this, &CollapsibleColumn::_polishItemIfNeeded, Qt::UniqueConnection);
    QQuickItemPrivate::get(child)->addItemChangeListener(this, QQuickItemPrivate::SiblingOrder);
}

void CollapsibleColumn::_unwatchChild(QQuickItem* child)
{
    disconnect(child, &QQuickItem::visibleChanged, this, &CollapsibleColumn::_polishItemIfNeeded);
    disconnect(child, &QQuickItem::heightChanged, this, &CollapsibleColumn::_polishItemIfNeeded);
    QQuickItemPrivate::get(child)->removeItemChangeListener(this, QQuickItemPrivate::SiblingOrder);
}

void CollapsibleColumn::updatePolish()
{
    const QList<QQuickItem*> children = childItems();

    if (std::abs(_value) <= 1e-12) {
        double implicitHeight = 0.0;
        for (QQuickItem* child : children) {
            s_clearMarks(child);
            child->setY(0.0);
            implicitHeight = std::max(implicitHeight, child->height());
        }
        setImplicitHeight(implicitHeight);
        return;
    }

    double offset = 0.0;
    double implicitHeight = 0.0;
    for (QQuickItem* child : children) {
        // The child's own visible flag: an invisible column still lays its children out.
        if (!QQuickItemPrivate::get(child)->explicitVisible || s_isRepeater(child)) {
            continue;
        }
        const double y = offset * _value;
        const bool reordered = child->property(s_reorderedChildMark).toBool();
        const bool isNew = child->property(s_newChildMark).toBool();
        if (reordered && !isNew) {
            // Through the property system, so that a Behavior on y animates the move.
            child->setProperty(s_reorderedChildMark, false);
            child->setProperty("y", y);
        } else {
            s_clearMarks(child);
            child->setY(y);
        }
        offset += child->height() + _spacing;
        implicitHeight = std::max(implicitHeight, y + child->height());
    }
    setImplicitHeight(implicitHeight);
}
