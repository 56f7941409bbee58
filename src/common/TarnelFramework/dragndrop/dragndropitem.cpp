/*
 * Drags a copy of a QMimeData that QML supplies and keeps. The item holds only a raw pointer, so
 * setmimeData moves a destroyed connection along with it, and _onmimeDataDestroyed clears the
 * pointer before a later drag can read it.
 */
#include "dragndropitem.h"

#include <QMimeData>
#include <QtQml/qqmlinfo.h>

DragNDropItem::DragNDropItem(QQuickItem* parent)
    : BaseDragNDropItem(parent)
{
}

DragNDropItem::~DragNDropItem()
{
    if (_mimeData != nullptr) {
        disconnect(_mimeData, &QObject::destroyed, this, &DragNDropItem::_onmimeDataDestroyed);
    }
}

void DragNDropItem::setmimeData(QMimeData* value)
{
    if (_mimeData == value) {
        return;
    }
    if (_mimeData != nullptr) {
        // The slot clears _mimeData whichever object died, so a connection left on the previous
        // object would wipe the pointer to its successor.
        disconnect(_mimeData, &QObject::destroyed, this, &DragNDropItem::_onmimeDataDestroyed);
    }
    _mimeData = value;
    if (_mimeData != nullptr) {
        connect(_mimeData, &QObject::destroyed, this, &DragNDropItem::_onmimeDataDestroyed);
    }
    Q_EMIT mimeDataChanged();
}

QMimeData* DragNDropItem::_getDragMimeData()
{
    if (_mimeData == nullptr) {
        qmlWarning(this) << "MimeData is not defined";
        return nullptr;
    }
    // The drag deletes what it is given, while QML keeps using its own object.
    auto* copy = new QMimeData();
    const QStringList formats = _mimeData->formats();
    for (const QString& format : formats) {
        copy->setData(format, _mimeData->data(format));
    }
    return copy;
}

void DragNDropItem::_onmimeDataDestroyed(QObject* object)
{
    Q_UNUSED(object)
    _mimeData = nullptr;
    Q_EMIT mimeDataChanged();
}
