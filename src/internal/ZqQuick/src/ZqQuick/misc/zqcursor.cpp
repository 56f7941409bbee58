/*
 * Forwards a cursor shape to the item that owns the attached object. The constructor applies the
 * default shape at once; the setter stores a new shape, hands it to the parent item and only then
 * signals the change.
 */
#include "zqcursor.h"

#include <QCursor>
#include <QQmlInfo>
#include <QQuickItem>

ZqCursor::ZqCursor(QObject* parent)
    : QObject(parent)
{
    if (auto* item = qobject_cast<QQuickItem*>(parent))
        item->setCursor(QCursor(_cursorShape));
}

ZqCursor* ZqCursor::qmlAttachedProperties(QObject* object)
{
    if (qobject_cast<QQuickItem*>(object) == nullptr)
        qmlWarning(object) << "warning: ZqCursor must be attached to an Item";

    return new ZqCursor(object);
}

Qt::CursorShape ZqCursor::cursorShape() const
{
    return _cursorShape;
}

void ZqCursor::setcursorShape(Qt::CursorShape value)
{
    if (_cursorShape == value)
        return;

    _cursorShape = value;
    if (auto* item = qobject_cast<QQuickItem*>(parent()))
        item->setCursor(QCursor(_cursorShape));

    Q_EMIT cursorShapeChanged();
}
