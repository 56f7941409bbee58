/*
 * Implements a Qt Quick item that starts drags, either when its active property turns true or
 * through startDrag(). The subclass supplies the payload; the picture comes from a grabbed item, a
 * loaded image or nothing. Both then go to _startDrag(), which hands them to the shared
 * DragNDropUtils. Since an item grab answers later, requests are numbered, and a payload whose
 * request is outdated or blocked by a running drag is deleted.
 */
#include "basedragndropitem.h"

#include <QMimeData>
#include <QQmlEngine>
#include <QtQml/qqmlinfo.h>
#include <private/qquickpixmapcache_p.h>

#include "dragndroputils.h"
#include "itemgrabber_p.h"

BaseDragNDropItem::BaseDragNDropItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

BaseDragNDropItem::~BaseDragNDropItem()
{
    // Disconnected before the members go, so that a later destruction of the source can not call a
    // slot of this item.
    if (_source != nullptr) {
        disconnect(_source, &QObject::destroyed, this, &BaseDragNDropItem::_onsourceDestroyed);
    }
    if (_imageFromItem != nullptr) {
        disconnect(_imageFromItem, &QObject::destroyed, this, &BaseDragNDropItem::_onimageFromItemDestroyed);
    }
}

void BaseDragNDropItem::setactive(bool value)
{
    if (_active == value) {
        return;
    }
    _active = value;
    Q_EMIT activeChanged();
    // Only the change to true starts a drag; false is just stored and signalled. The flag is read
    // again after the signal, so a handler that sets it back to false prevents this start.
    if (_active) {
        startDrag();
    }
}

void BaseDragNDropItem::setsource(QObject* value)
{
    if (_source == value) {
        return;
    }
    // Without this, destroying the former source later would clear the new one.
    if (_source != nullptr) {
        disconnect(_source, &QObject::destroyed, this, &BaseDragNDropItem::_onsourceDestroyed);
    }
    _source = value;
    if (_source != nullptr) {
        // The item does not own its source; this connection resets the pointer when the source is
        // destroyed elsewhere.
        connect(_source, &QObject::destroyed, this, &BaseDragNDropItem::_onsourceDestroyed);
    }
    Q_EMIT sourceChanged();
}

void BaseDragNDropItem::setsupportedActions(Qt::DropActions value)
{
    if (_supportedActions != value) {
        _supportedActions = value;
        Q_EMIT supportedActionsChanged();
    }
}

void BaseDragNDropItem::setproposedAction(Qt::DropAction value)
{
    if (_proposedAction != value) {
        _proposedAction = value;
        Q_EMIT proposedActionChanged();
    }
}

void BaseDragNDropItem::sethotspot(const QPoint& value)
{
    if (_hotspot != value) {
        _hotspot = value;
        Q_EMIT hotspotChanged();
    }
}

void BaseDragNDropItem::setimageFromItem(QQuickItem* value)
{
    if (_imageFromItem == value) {
        return;
    }
    if (_imageFromItem != nullptr) {
        disconnect(_imageFromItem, &QObject::destroyed, this, &BaseDragNDropItem::_onimageFromItemDestroyed);
    }
    _imageFromItem = value;
    if (_imageFromItem != nullptr) {
        connect(_imageFromItem, &QObject::destroyed, this, &BaseDragNDropItem::_onimageFromItemDestroyed);
    }
    Q_EMIT imageFromItemChanged();
}

void BaseDragNDropItem::setimageFromSource(const QUrl& value)
{
    if (_imageFromSource == value) {
        return;
    }
    _imageFromSource = value;
    // Loading is requested before the signal, so handlers already see the pixmap state that
    // belongs to the new URL.
    _loadImageFromSource();
    Q_EMIT imageFromSourceChanged();
}

void BaseDragNDropItem::componentComplete()
{
    QQuickItem::componentComplete();
    // A URL set while the item was being created may have come before its engine was known.
    if (!_imageFromSource.isEmpty() && !_imageFromSourcePixmap) {
        _loadImageFromSource();
    }
}

void BaseDragNDropItem::_loadImageFromSource()
{
    if (_imageFromSource.isEmpty()) {
        _imageFromSourcePixmap.reset();
        return;
    }
    QQmlEngine* engine = qmlEngine(this);
    // Without an engine nothing can be loaded. The pixmap is left null, which is what makes
    // componentComplete() try again.
    if (engine == nullptr) {
        _imageFromSourcePixmap.reset();
        return;
    }
    if (!_imageFromSourcePixmap) {
        _imageFromSourcePixmap = std::make_unique<QQuickPixmap>();
    }
    // Asynchronous: the image may not be there when this returns, so startDrag() has to check
    // isReady().
    _imageFromSourcePixmap->load(engine, _imageFromSource, QQuickPixmap::Asynchronous | QQuickPixmap::Cache);
}

void BaseDragNDropItem::startDrag()
{
    // Checked before the payload is created, so there is nothing to delete on this exit.
    if (DragNDropUtils::instance().dragInProgress()) {
        qmlWarning(this) << "startDrag() can not be called while a drag-n-drop is in progess";
        return;
    }

    QMimeData* mimeData = _getDragMimeData();
    // A null payload cancels the drag silently, before any picture is requested.
    if (mimeData == nullptr) {
        return;
    }

    if (_imageFromItem != nullptr) {
        if (!_imageFromSource.isEmpty()) {
            qmlWarning(this) << "both imageFromItem and imageFromSource are set, startDrag() will use imageFromItem";
        }
        // The item may be destroyed before the grab is ready, or asked for another
        // drag meanwhile: the payload of this request then goes.
        QPointer<BaseDragNDropItem> self(this);
        // If one request takes number 5 and another takes 6 before the first picture arrives, the
        // callback of 5 finds 6, deletes its own payload and starts nothing.
        const quint64 request = ++_dragRequest;
        const bool accepted = Internal::grabItemAsDragPixmap(_imageFromItem, [self, mimeData, request](const QPixmap& pixmap) {
            if (self.isNull() || (self->_dragRequest != request)) {
                delete mimeData;
                return;
            }
            self->_startDrag(pixmap, mimeData);
        });
        // A refused grab still leads to a drag, only without a picture. The payload is used up
        // here, so the callback must not run as well in that case.
        if (!accepted) {
            qmlWarning(this) << "grabToImage() has failed";
            _startDrag(QPixmap(), mimeData);
        }
        return;
    }

    // Also counted when no grab is needed: a grab still pending from an earlier call becomes
    // outdated and can not start a second drag.
    ++_dragRequest;
    if (!_imageFromSource.isEmpty()) {
        if (_imageFromSourcePixmap && _imageFromSourcePixmap->isReady()) {
            _startDrag(QPixmap::fromImage(_imageFromSourcePixmap->image()), mimeData);
            return;
        }
        // An image that is not ready does not stop the drag; it goes on below with an empty
        // pixmap.
        qmlWarning(this) << "startDrag() can not use imageFromSource: image" << _imageFromSource.toString()
                         << "is not yet loaded";
    }
    _startDrag(QPixmap(), mimeData);
}

void BaseDragNDropItem::_startDrag(const QPixmap& pixmap, QMimeData* mimeData)
{
    DragNDropUtils& utils = DragNDropUtils::instance();
    // A drag that began while the item image was grabbed wins: this one is
    // dropped with its payload, and nothing stays connected for a later drag.
    if (utils.dragInProgress()) {
        qmlWarning(this) << "startDrag() can not be called while a drag-n-drop is in progess";
        delete mimeData;
        return;
    }
    // Connected before the drag starts, so a signal emitted during startDrag() is not missed. The
    // utils object is shared, and each connection ends after its first signal, so this item does
    // not go on reporting the drags of others.
    connect(&utils, &DragNDropUtils::dragStarted, this, &BaseDragNDropItem::dragStarted, Qt::SingleShotConnection);
    connect(&utils, &DragNDropUtils::dragFinished, this, &BaseDragNDropItem::dragFinished, Qt::SingleShotConnection);
    QObject* dragSource = (_source != nullptr) ? _source : this;
    utils.startDrag(pixmap, dragSource, mimeData, _hotspot, _supportedActions, _proposedAction);
}

void BaseDragNDropItem::_onactiveDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void BaseDragNDropItem::_onsourceDestroyed(QObject* object)
{
    // The object is already being destroyed, so only the pointer is cleared, before the signal:
    // handlers then read null, and the next drag uses this item as its source.
    Q_UNUSED(object)
    _source = nullptr;
    Q_EMIT sourceChanged();
}

void BaseDragNDropItem::_onsupportedActionsDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void BaseDragNDropItem::_onproposedActionDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void BaseDragNDropItem::_onhotspotDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void BaseDragNDropItem::_onimageFromItemDestroyed(QObject* object)
{
    // Once this is cleared, the next startDrag() falls back to imageFromSource, or to no picture.
    Q_UNUSED(object)
    _imageFromItem = nullptr;
    Q_EMIT imageFromItemChanged();
}

void BaseDragNDropItem::_onimageFromSourceDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
