/*
 * Takes or refuses a wheel event through checks of its type, source and delta, then the device and
 * point checks of QQuickPointerDeviceHandler, and claims the event's first point when all of them
 * pass.
 */
#include "zqwheelhandler.h"

#include <QWheelEvent>

ZqWheelHandler::ZqWheelHandler(QQuickItem* parent)
    : QQuickWheelHandler(parent)
{
}

bool ZqWheelHandler::wantsPointerEvent(QPointerEvent* event)
{
    if (event == nullptr || event->type() != QEvent::Wheel)
        return false;

    auto* wheelEvent = static_cast<QWheelEvent*>(event);
    if (!acceptedDevices().testFlag(QPointingDevice::DeviceType::TouchPad)
        && wheelEvent->source() != Qt::MouseEventNotSynthesized)
        return false;

    // Only an inactive handler needs a delta to start; once active it also accepts events with
    // both deltas null, such as one that merely marks the end of a scroll.
    if (!active()) {
        const QPoint angle = wheelEvent->angleDelta();
        const QPoint pixels = wheelEvent->pixelDelta();
        if (angle.isNull() && pixels.isNull())
            return false;
    }

    // Skip the stock handler's own decision (it would apply the
    // orientation check again) but keep the device and point checks.
    if (event->pointCount() < 1)
        return false;
    QEventPoint& point = event->point(0);
    if (QQuickPointerDeviceHandler::wantsPointerEvent(event) && wantsEventPoint(event, point) && parentContains(point)) {
        setPointId(point.id());
        return true;
    }
    return false;
}
