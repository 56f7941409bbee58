/*
 * Lets QML drag one library class: the setters store the class UUID and the instance name and
 * signal real changes, and _getDragMimeData reads both at the moment it is called to build a fresh
 * payload.
 */
#include "createclassinstancedragndropitem.h"

#include <QMimeData>
#include <QtDebug>

#include "dragndroputils.h"

CreateClassInstanceDragNDropItem::CreateClassInstanceDragNDropItem(QQuickItem* parent)
    : BaseDragNDropItem(parent)
{
    // A class may be dropped wherever the target chooses (copy, move, link...).
    setsupportedActions(Qt::DropActions(0xff));
    setproposedAction(static_cast<Qt::DropAction>(0xff));
}

CreateClassInstanceDragNDropItem::~CreateClassInstanceDragNDropItem() = default;

void CreateClassInstanceDragNDropItem::setclassUuid(const QString& value)
{
    if (_classUuid != value) {
        _classUuid = value;
        Q_EMIT classUuidChanged();
    }
}

void CreateClassInstanceDragNDropItem::setinstanceName(const QString& value)
{
    if (_instanceName != value) {
        _instanceName = value;
        Q_EMIT instanceNameChanged();
    }
}

QMimeData* CreateClassInstanceDragNDropItem::_getDragMimeData()
{
    // Tested here because the builder below answers an empty UUID with a QMimeData that lacks the
    // payload, not with null.
    if (_classUuid.isEmpty()) {
        qWarning() << "Can not create mime data without a class UUID";
        return nullptr;
    }
    // The final false keeps the JSON out of the plain text format, so text fields are not offered
    // it.
    return DragNDropUtils::mimeDataForSystemViewClassInstance(_classUuid, _instanceName, false);
}

void CreateClassInstanceDragNDropItem::_onclassUuidDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void CreateClassInstanceDragNDropItem::_oninstanceNameDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
