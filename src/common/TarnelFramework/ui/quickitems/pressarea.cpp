/*
 * Emits pressed with the keyboard modifiers for each mouse press or touch begin, then leaves the
 * event unaccepted so that delivery continues; later touch updates emit nothing.
 */
#include "pressarea.h"

#include <QMouseEvent>
#include <QTouchEvent>

PressArea::PressArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptTouchEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
}

PressArea::~PressArea() = default;

void PressArea::mousePressEvent(QMouseEvent* event)
{
    Q_ASSERT(event != nullptr);
    Q_EMIT pressed(event->modifiers());
    event->setAccepted(false);
}

void PressArea::touchEvent(QTouchEvent* event)
{
    Q_ASSERT(event != nullptr);
    if (event->isBeginEvent()) {
        Q_EMIT pressed(event->modifiers());
    }
    event->setAccepted(false);
}
