/*
 * Filters the events of the whole application and copies what the item's own window receives into
 * four cached values that QML can bind to. Moves and enters update the hover flag and both
 * positions, a leave clears only the flag, and button events update the right-button flag. Each
 * setter emits only when its value changes.
 */
#include "mousetracker.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QQuickWindow>

MouseTracker::MouseTracker(QQuickItem* parent)
    : QQuickItem(parent)
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
    }
}

MouseTracker::~MouseTracker()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool MouseTracker::eventFilter(QObject* watched, QEvent* event)
{
    Q_ASSERT(watched != nullptr);
    Q_ASSERT(event != nullptr);
    // The window is looked up for each event, so the item may change windows; without one, no
    // event is taken.
    if (watched != window() || window() == nullptr) {
        return false;
    }

    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouseEvent = static_cast<QMouseEvent*>(event);
        // The setters emit one after the other: a handler of containsMouseChanged still reads the
        // previous positions, and one of globalPositionChanged the previous scene position.
        _setcontainsMouse(true);
        _setglobalPosition(mouseEvent->globalPosition());
        _setscenePosition(mouseEvent->scenePosition());
        break;
    }
    case QEvent::Enter: {
        const auto* enterEvent = static_cast<QEnterEvent*>(event);
        _setcontainsMouse(true);
        _setglobalPosition(enterEvent->globalPosition());
        _setscenePosition(enterEvent->scenePosition());
        break;
    }
    // The positions keep their last values after the pointer has left.
    case QEvent::Leave:
        _setcontainsMouse(false);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouseEvent = static_cast<QMouseEvent*>(event);
        // button() is the button that caused this event, so pressing or releasing the left one
        // while the right is held leaves the flag alone.
        if (mouseEvent->button() == Qt::RightButton) {
            _setrightClickPressed(event->type() == QEvent::MouseButtonPress);
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void MouseTracker::_setcontainsMouse(bool value)
{
    if (_containsMouse != value) {
        _containsMouse = value;
        Q_EMIT containsMouseChanged();
    }
}

void MouseTracker::_setglobalPosition(const QPointF& value)
{
    // QPointF compares with a small tolerance, so rounding noise alone does not emit.
    if (_globalPosition != value) {
        _globalPosition = value;
        Q_EMIT globalPositionChanged();
    }
}

void MouseTracker::_setscenePosition(const QPointF& value)
{
    if (_scenePosition != value) {
        _scenePosition = value;
        Q_EMIT scenePositionChanged();
    }
}

void MouseTracker::_setrightClickPressed(bool value)
{
    if (_rightClickPressed != value) {
        _rightClickPressed = value;
        Q_EMIT rightClickPressedChanged();
    }
}

void MouseTracker::_oncontainsMouseDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void MouseTracker::_onglobalPositionDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void MouseTracker::_onscenePositionDestroyed(QObject* object)
{
    Q_UNUSED(object)
}

void MouseTracker::_onrightClickPressedDestroyed(QObject* object)
{
    Q_UNUSED(object)
}
