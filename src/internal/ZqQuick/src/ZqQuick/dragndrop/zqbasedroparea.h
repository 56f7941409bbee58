#ifndef ZQBASEDROPAREA_H
#define ZQBASEDROPAREA_H

#include <QHash>
#include <QQuickItem>
#include <QRegularExpression>
#include <QStringList>

#include <utility>

#include <ZqQuick/base/zqcustomitemlistmodel.h>
#include <ZqQuick/dragndrop/zqdropareadrag.h>
#include <ZqQuick/dragndrop/zqdropareaevent.h>
#include <ZqQuick/dragndrop/zqdropareafinegrainedmatchevent.h>
#include <ZqQuick/zqquick_export.h>

class QDropEvent;
class QMimeData;

/**
 * @brief Common base of the drop areas: the keys an area accepts, the drags
 * currently over it and its QML signals.
 *
 * A base drop area never receives raw drag events: the enclosing ZqDropArea
 * picks the concerned area and calls the routed operations (_handle...),
 * which wrap the raw event in a ZqDropAreaEvent, emit the signal, keep the
 * drags list up to date and answer (accepted, drop action).
 *
 * Keys are drag keys (QML Drag.keys) or MIME formats; a key ending in "*"
 * matches every longer key that begins with the same prefix. Empty keys
 * accept every drag.
 */
class ZQQUICK_EXPORT ZqBaseDropArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool acceptDragNDropEvents READ acceptDragNDropEvents WRITE setacceptDragNDropEvents NOTIFY
                   acceptDragNDropEventsChanged)
    Q_PROPERTY(bool containsDrag READ containsDrag NOTIFY containsDragChanged)
    Q_PROPERTY(QStringList keys READ keys WRITE setkeys NOTIFY keysChanged)
    Q_PROPERTY(AbstractZqCustomItemListModel* drags READ drags CONSTANT)

public:
    using Answer = std::pair<bool, Qt::DropAction>;

    explicit ZqBaseDropArea(QQuickItem* parent = nullptr);
    ~ZqBaseDropArea() override;

    bool acceptDragNDropEvents() const { return _acceptDragNDropEvents; }
    void setacceptDragNDropEvents(bool value);
    bool containsDrag() const { return _drags.count() > 0; }
    QStringList keys() const { return _keys; }
    void setkeys(const QStringList& value);
    AbstractZqCustomItemListModel* drags() { return &_drags; }
    ZqCustomItemListModel<ZqDropAreaDrag>& dragsAsReference() { return _drags; }

    bool hasMatchingKey(const QStringList& keys) const;
    bool hasMatchingKey(const QMimeData* mimeData) const;
    /// hasMatchingKey(), then the fineGrainedMatch handlers may refuse.
    bool fineGrainedHasMatchingKey(const QMimeData* mimeData);

    // Routed operations, called by the enclosing ZqDropArea with the raw
    // event and the position in this area's coordinates.
    Answer _handleDragEnterEvent(QDropEvent* event, const QPointF& position);
    Answer _handleDragMoveEvent(QDropEvent* event, const QPointF& position);
    Answer _handleDragLeaveEvent(QDropEvent* event, const QPointF& position);
    Answer _handleDropEvent(QDropEvent* event, const QPointF& position);
    /// A drag left the routing area while this area was a target: exited
    /// with a synthetic event for each drag, then every drag is deleted.
    void _forceDragLeave();

    /// The source of a drag: the QML Drag.source for a drag of Qt Quick
    /// items, the event's own source otherwise; null for a null event.
    static QObject* _getDragNDropEventSource(QDropEvent* event);
    static quint64 _pointerToKey(const QObject* object) { return reinterpret_cast<quintptr>(object); }
    /// Coordinates compare with qFuzzyCompare's tolerance; 0 equals only 0.
    static bool _fuzzyEqual(double a, double b);

Q_SIGNALS:
    void acceptDragNDropEventsChanged();
    void keysChanged();
    void containsDragChanged();
    void fineGrainedMatch(ZqDropAreaFineGrainedMatchEvent* event);
    void entered(ZqDropAreaEvent* drag);
    void positionChanged(ZqDropAreaEvent* drag);
    void exited(ZqDropAreaEvent* drag);
    void dropped(ZqDropAreaEvent* drop);

private:
    Q_DISABLE_COPY_MOVE(ZqBaseDropArea)

    // exited or dropped, then the drag of the event's source is forgotten.
    Answer _handleDragEnd(QDropEvent* event, const QPointF& position, bool dropped);
    // Removes a drag from the list; it is deleted later.
    void _takeDrag(quint64 sourceKey);

    bool _acceptDragNDropEvents = true;
    QStringList _keys;
    ZqCustomItemListModel<ZqDropAreaDrag> _drags;
    QRegularExpression _keysExpression;
    QHash<quint64, ZqDropAreaDrag*> _dragsBySourceKey;
    QMetaObject::Connection _countConnection;
};

#endif // ZQBASEDROPAREA_H
