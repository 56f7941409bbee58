/*
 * Sees presses from two sides: childMouseEventFilter gets those aimed at descendants, and the
 * item's own handlers get those that reach it directly. The filter records the event and its
 * target, emits innerPressDetected and queues checkLastPressEvent; if the press then reaches the
 * item itself, _handlePressEvent only marks the record. _onCheckLastPressEvent later runs from the
 * event loop, decides whether to emit innerPressAccepted and clears the record for the next press.
 * The handlers leave the event unaccepted and the filter returns false, so the press travels on.
 */
#include "detectinnerpressarea.h"

#include <QMouseEvent>
#include <QTouchEvent>

DetectInnerPressArea::DetectInnerPressArea(QQuickItem* parent)
    : QQuickItem(parent)
{
    setAcceptTouchEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
    setFiltersChildMouseEvents(true);
    // Whether a child took the press is only known once the whole press was dispatched.
    connect(this, &DetectInnerPressArea::checkLastPressEvent, this, &DetectInnerPressArea::_onCheckLastPressEvent,
            Qt::QueuedConnection);
}

DetectInnerPressArea::~DetectInnerPressArea()
{
    // Drops the destroyed connection while this object is still complete, so the slot cannot run
    // on a half-destroyed area.
    _setLastPressEventTarget(nullptr);
}

bool DetectInnerPressArea::childMouseEventFilter(QQuickItem* item, QEvent* event)
{
    Q_ASSERT(event != nullptr);
    if (!isVisible() || !isEnabled() || item == this) {
        return false;
    }
    const bool isPress = (event->type() == QEvent::MouseButtonPress) || (event->type() == QEvent::TouchBegin);
    // Qt Quick can offer one press to the filter for several children in turn; the first target is
    // kept and the signals are not repeated.
    if (!isPress || event == _lastPressEvent) {
        return false;
    }

    _setLastPressEventTarget(item);
    _lastPressEvent = event;
    _lastPressEventModifiers = static_cast<QInputEvent*>(event)->modifiers();
    Q_EMIT innerPressDetected(_lastPressEventModifiers);
    Q_EMIT checkLastPressEvent();
    return false;
}

void DetectInnerPressArea::mousePressEvent(QMouseEvent* event)
{
    Q_ASSERT(event != nullptr);
    _handlePressEvent(event->modifiers());
    event->setAccepted(false);
}

void DetectInnerPressArea::touchEvent(QTouchEvent* event)
{
    Q_ASSERT(event != nullptr);
    if (event->isBeginEvent()) {
        _handlePressEvent(event->modifiers());
    }
    event->setAccepted(false);
}

void DetectInnerPressArea::_handlePressEvent(Qt::KeyboardModifiers modifiers)
{
    if (_lastPressEvent != nullptr) {
        // Seen by the child filter and no child took it: the queued check reports it.
        _lastPressEventAccepted = true;
        return;
    }
    // Nothing was recorded by the filter, so the press landed on the area itself and both signals
    // can go out without the queued check.
    Q_EMIT innerPressDetected(modifiers);
    Q_EMIT innerPressAccepted(modifiers);
    _reset();
}

void DetectInnerPressArea::_onCheckLastPressEvent()
{
    if (_lastPressEventAccepted) {
        Q_EMIT innerPressAccepted(_lastPressEventModifiers);
    } else if (_lastPressEventTarget != nullptr) {
        DetectInnerPressArea* nearestArea = nullptr;
        // The walk starts at the target, which may itself be an area; an outer area meets the
        // inner one first and does not emit here.
        for (QQuickItem* item = _lastPressEventTarget; item != nullptr && nearestArea == nullptr;
             item = item->parentItem()) {
            nearestArea = qobject_cast<DetectInnerPressArea*>(item);
        }
        if (nearestArea == this) {
            Q_EMIT innerPressAccepted(_lastPressEventModifiers);
        }
    }
    _reset();
}

void DetectInnerPressArea::_onLastPressEventTargetDestroyed()
{
    _lastPressEventTarget = nullptr;
}

void DetectInnerPressArea::_reset()
{
    _setLastPressEventTarget(nullptr);
    _lastPressEventAccepted = false;
    _lastPressEvent = nullptr;
    _lastPressEventModifiers = Qt::NoModifier;
}

void DetectInnerPressArea::_setLastPressEventTarget(QQuickItem* item)
{
    if (_lastPressEventTarget != nullptr) {
        disconnect(_lastPressEventTarget, &QObject::destroyed, this,
                   &DetectInnerPressArea::_onLastPressEventTargetDestroyed);
    }
    _lastPressEventTarget = item;
    if (_lastPressEventTarget != nullptr) {
        connect(_lastPressEventTarget, &QObject::destroyed, this,
                &DetectInnerPressArea::_onLastPressEventTargetDestroyed);
    }
}
