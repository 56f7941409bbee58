/*
 * Turns the drag events that an enclosing area routes here into signals, and keeps the list of
 * drags now over this area. An accepted enter creates a drag object and stores it twice, in _drags
 * and, under the address of its source, in _dragsBySourceKey. A move looks it up there; a leave or
 * a drop signals first, then takes it out of both. The two stores have to change together, or a
 * later event could reach a drag object that is already deleted.
 */
#include "zqbasedroparea.h"

#include <QDropEvent>
#include <QMimeData>

#include <cmath>

#include <ZqQuick/dragndrop/zqdragmimedata_p.h>

ZqBaseDropArea::ZqBaseDropArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Marks this item and its ancestors as having hover handling in their
    // subtree, which the pointer optimisation of ZqDropArea relies on.
    setAcceptHoverEvents(true);
    _countConnection = connect(&_drags, &AbstractZqCustomItemListModel::countChanged, this,
                               &ZqBaseDropArea::containsDragChanged);
}

ZqBaseDropArea::~ZqBaseDropArea()
{
    // Cut first, so that emptying the list below cannot emit containsDragChanged from an area that
    // is being destroyed.
    disconnect(_countConnection);
    _dragsBySourceKey.clear();
    _drags.deleteAllItems();
}

void ZqBaseDropArea::setacceptDragNDropEvents(bool value)
{
    if (_acceptDragNDropEvents != value) {
        _acceptDragNDropEvents = value;
        Q_EMIT acceptDragNDropEventsChanged();
    }
}

void ZqBaseDropArea::setkeys(const QStringList& value)
{
    if (_keys == value)
        return;
    _keys = value;
    if (_keys.isEmpty()) {
        _keysExpression = QRegularExpression();
    } else {
        // Each key is escaped before joining, so that only an asterisk has a special meaning. The
        // keys "img*" and "item" give (img.+|item), anchored to the whole key: "img1" and "item"
        // match, "img" and "items" do not.
        QString pattern = QStringLiteral("(") + QRegularExpression::escape(_keys.first());
        for (qsizetype index = 1; index < _keys.size(); ++index)
            pattern += QLatin1Char('|') + QRegularExpression::escape(_keys.at(index));
        pattern += QLatin1Char(')');
        pattern.replace(QStringLiteral("\\*"), QStringLiteral(".+"));
        _keysExpression = QRegularExpression(QRegularExpression::anchoredPattern(pattern));
    }
    Q_EMIT keysChanged();
}

bool ZqBaseDropArea::hasMatchingKey(const QStringList& keys) const
{
    if (_keysExpression.pattern().isEmpty())
        return true;
    for (const QString& key : keys) {
        if (_keysExpression.match(key).hasMatch())
            return true;
    }
    return false;
}

bool ZqBaseDropArea::hasMatchingKey(const QMimeData* mimeData) const
{
    if (mimeData == nullptr)
        return false;
    return hasMatchingKey(ZqDragMimeData::keys(mimeData));
}

bool ZqBaseDropArea::fineGrainedHasMatchingKey(const QMimeData* mimeData)
{
    if (!hasMatchingKey(mimeData))
        return false;
    // The event lives on the stack, so a handler's refusal counts only if it is given before the
    // emission returns.
    ZqDropAreaFineGrainedMatchEvent event(mimeData);
    Q_EMIT fineGrainedMatch(&event);
    return event.accepted();
}

QObject* ZqBaseDropArea::_getDragNDropEventSource(QDropEvent* event)
{
    if (event == nullptr)
        return nullptr;
    // The kind of data decides, not its source: a QML drag without a source yields null here and
    // does not fall back to the event's own source.
    if (ZqDragMimeData::quickDragData(event->mimeData()) != nullptr)
        return ZqDragMimeData::quickSource(event->mimeData());
    return event->source();
}

bool ZqBaseDropArea::_fuzzyEqual(double a, double b)
{
    // The tolerance of qFuzzyCompare is relative to the smaller value and shrinks to nothing at 0.
    if (a == 0.0 || b == 0.0)
        return a == b;
    return qFuzzyCompare(a, b);
}

ZqBaseDropArea::Answer ZqBaseDropArea::_handleDragEnterEvent(QDropEvent* event, const QPointF& position)
{
    if (event == nullptr)
        return {false, Qt::IgnoreAction};

    ZqDropAreaEvent dropEvent(event, position);
    Q_EMIT entered(&dropEvent);
    if (!dropEvent.accepted())
        return {false, Qt::IgnoreAction};

    QObject* source = dropEvent.source();
    // Drags without a source share the null pointer's key, so a later one replaces the earlier
    // one.
    const quint64 sourceKey = _pointerToKey(source);
    // A new drag of a source that this area still lists (an enter without
    // the leave of the former one) replaces the former drag object.
    _takeDrag(sourceKey);

    auto* drag = new ZqDropAreaDrag();
    drag->setx(position.x());
    drag->sety(position.y());
    drag->setsource(source);
    drag->setkeys(dropEvent.keys());
    drag->setmimeData(event->mimeData());
    _drags.append(drag);
    _dragsBySourceKey.insert(sourceKey, drag);
    return {true, dropEvent.action()};
}

ZqBaseDropArea::Answer ZqBaseDropArea::_handleDragMoveEvent(QDropEvent* event, const QPointF& position)
{
    if (event == nullptr)
        return {false, Qt::IgnoreAction};

    // The drag object moves before the area signals, so handlers of the area's positionChanged
    // read the new position from the list.
    if (ZqDropAreaDrag* drag = _dragsBySourceKey.value(_pointerToKey(_getDragNDropEventSource(event)))) {
        drag->setx(position.x());
        drag->sety(position.y());
        Q_EMIT drag->positionChanged();
    }
    ZqDropAreaEvent dropEvent(event, position);
    Q_EMIT positionChanged(&dropEvent);
    return {dropEvent.accepted(), dropEvent.action()};
}

ZqBaseDropArea::Answer ZqBaseDropArea::_handleDragLeaveEvent(QDropEvent* event, const QPointF& position)
{
    return _handleDragEnd(event, position, false);
}

ZqBaseDropArea::Answer ZqBaseDropArea::_handleDropEvent(QDropEvent* event, const QPointF& position)
{
    return _handleDragEnd(event, position, true);
}

ZqBaseDropArea::Answer ZqBaseDropArea::_handleDragEnd(QDropEvent* event, const QPointF& position, bool dropped)
{
    if (event == nullptr)
        return {false, Qt::IgnoreAction};

    // The key is taken first: a handler may destroy the source.
    const quint64 sourceKey = _pointerToKey(_getDragNDropEventSource(event));
    ZqDropAreaEvent dropEvent(event, position);
    if (dropped)
        Q_EMIT this->dropped(&dropEvent);
    else
        Q_EMIT exited(&dropEvent);
    // The drag stays listed while the handlers run and is taken out only once their answer has
    // been copied.
    const Answer answer{dropEvent.accepted(), dropEvent.action()};
    _takeDrag(sourceKey);
    return answer;
}

void ZqBaseDropArea::_takeDrag(quint64 sourceKey)
{
    ZqDropAreaDrag* drag = _dragsBySourceKey.take(sourceKey);
    if (drag == nullptr)
        return;
    _drags.remove(drag);
    // Deletion waits for the event loop, as a caller or handler still running may hold the drag.
    drag->deleteLater();
}

void ZqBaseDropArea::_forceDragLeave()
{
    _dragsBySourceKey.clear();
    // The loop walks a copy of the list. The stored source and last position stand in for the raw
    // event, which this call does not receive.
    const QList<ZqDropAreaDrag*> drags = _drags.toList();
    for (ZqDropAreaDrag* drag : drags) {
        ZqDropAreaEvent dropEvent(drag->source(), QPointF(drag->x(), drag->y()));
        Q_EMIT exited(&dropEvent);
    }
    _drags.deleteAllItems();
}
