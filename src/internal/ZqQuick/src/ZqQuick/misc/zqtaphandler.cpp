#include "zqtaphandler.h"

#include <QtQuick/private/qquicksinglepointhandler_p_p.h>

ZqTapHandler::ZqTapHandler(QQuickItem* parent)
    : QQuickTapHandler(parent)
{
}

bool ZqTapHandler::autofix() const
{
    return _autofix;
}

void ZqTapHandler::setautofix(bool value)
{
    if (_autofix == value)
        return;

    _autofix = value;
    Q_EMIT autofixChanged();
}

bool ZqTapHandler::wantsPointerEvent(QPointerEvent* event)
{
    if (!QQuickPointerDeviceHandler::wantsPointerEvent(event))
        return false;

    // The stock check refuses any event that lacks the followed point, so a
    // stale point would lock the handler for good: forget it before asking.
    const int followedId = point().id();
    if (followedId != -1 && _autofix && event->pointById(followedId) == nullptr)
        QQuickSinglePointHandlerPrivate::get(this)->reset();

    return QQuickSinglePointHandler::wantsPointerEvent(event);
}
