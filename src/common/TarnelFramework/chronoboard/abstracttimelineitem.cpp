/*
 * Keeps the name, order id, type and two interface flags of a list item. The setters return early
 * on an equal value and emit after storing, so a slot sees the new state and cannot loop by
 * writing the same value back.
 */
#include "abstracttimelineitem.h"

#include <QJSEngine>

const QString AbstractTimelineItem::JSON_KEY_NAME = QStringLiteral("name");
const QString AbstractTimelineItem::JSON_KEY_ORDER_ID = QStringLiteral("orderId");

AbstractTimelineItem::AbstractTimelineItem(const QString& name, qint64 orderId, TimelineItemType::Value type,
                                           QObject* parent)
    : QObject(parent)
    , _name(name)
    , _orderId(orderId)
    , _type(type)
{
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

AbstractTimelineItem::~AbstractTimelineItem() = default;

void AbstractTimelineItem::setname(const QString& value)
{
    if (_name == value)
        return;
    _name = value;
    Q_EMIT nameChanged();
}

// Changes this item's id and nothing else: no check is made that another item has it. Whoever
// renumbers keeps the shared sequence free of duplicates, as Chronoboard does by shifting the
// items that follow.
void AbstractTimelineItem::setorderId(qint64 value)
{
    if (_orderId == value)
        return;
    _orderId = value;
    Q_EMIT orderIdChanged();
}

void AbstractTimelineItem::settype(TimelineItemType::Value value)
{
    if (_type == value)
        return;
    _type = value;
    Q_EMIT typeChanged();
}

void AbstractTimelineItem::sethoveredInList(bool value)
{
    if (_hoveredInList == value)
        return;
    _hoveredInList = value;
    Q_EMIT hoveredInListChanged();
}

void AbstractTimelineItem::setinEditionMode(bool value)
{
    if (_inEditionMode == value)
        return;
    _inEditionMode = value;
    Q_EMIT inEditionModeChanged();
}
