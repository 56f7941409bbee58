/*
 * Applies the stored cursor shape to the item at construction and after each change, before
 * cursorShapeChanged tells the handlers.
 */
#include "zqdropsubarea.h"

#include <QCursor>

ZqDropSubArea::ZqDropSubArea(QQuickItem* parent)
    : ZqBaseDropArea(parent)
{
    setCursor(QCursor(_cursorShape));
}

ZqDropSubArea::~ZqDropSubArea() = default;

void ZqDropSubArea::setcursorShape(Qt::CursorShape value)
{
    if (_cursorShape == value)
        return;
    _cursorShape = value;
    setCursor(QCursor(_cursorShape));
    Q_EMIT cursorShapeChanged();
}
