/*
 * Turns mouse releases into a running click count by comparing each one with the time and scene
 * position of the release before it. The two limits are statics filled by the first constructor
 * call and shared by all instances.
 */
#include "zqquickclick.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QStyleHints>
#include <QtQuick/private/qquickevents_p_p.h>

int ZqQuickClick::s_doubleClickInterval = 0;
int ZqQuickClick::s_doubleClickDistanceSquared = -1;

ZqQuickClick::ZqQuickClick()
{
    if (s_doubleClickDistanceSquared < 0) {
        Q_ASSERT((qApp != nullptr) && (qApp->styleHints() != nullptr));
        QStyleHints* hints = qApp->styleHints();
        s_doubleClickInterval = hints->mouseDoubleClickInterval();
        const int distance = hints->mouseDoubleClickDistance();
        s_doubleClickDistanceSquared = distance * distance;
    }
}

int ZqQuickClick::registerRelease(const QQuickItem* item, const QMouseEvent* event)
{
    // The last position and time stay stale here, which is harmless because a zero count forces a
    // new series.
    if (!item->contains(event->position())) {
        _clickCount = 0;
        return 0;
    }

    const int time = static_cast<int>(event->timestamp());
    const QPointF scenePosition = event->scenePosition();
    const float dx = static_cast<float>(scenePosition.x() - _lastReleasePosition.x());
    const float dy = static_cast<float>(scenePosition.y() - _lastReleasePosition.y());
    const int distanceSquared = qRound(dx * dx + dy * dy);

    // Reaching a limit already restarts the count: with a hint distance of 5, stored as 25, a move
    // of (3, 4) gives 25 and restarts at 1, while (3, 3) gives 18 and may continue.
    if (_clickCount == 0 || (time - _lastReleaseTime) >= s_doubleClickInterval
        || distanceSquared >= s_doubleClickDistanceSquared)
        _clickCount = 1;
    else
        ++_clickCount;

    _lastReleasePosition = scenePosition;
    _lastReleaseTime = time;
    return _clickCount;
}

void ZqQuickClick::s_withMouseEvent(const QMouseEvent* event, const std::function<void(QQuickMouseEvent*)>& use)
{
    QQuickMouseEvent mouseEvent;
    mouseEvent.reset(event->position().x(), event->position().y(), event->button(), event->buttons(),
                     event->modifiers());
    use(&mouseEvent);
}
