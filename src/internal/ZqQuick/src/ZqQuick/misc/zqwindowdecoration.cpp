/*
 * Stores two colours for one window and, when either really changes, passes it to ZqOSUtils and
 * then emits the change signal.
 */
#include "zqwindowdecoration.h"

#include <QQmlInfo>
#include <QQuickWindow>

#include <ZqQuick/misc/zqosutils.h>

ZqWindowDecoration::ZqWindowDecoration(QObject* parent)
    : QObject(parent)
{
}

ZqWindowDecoration* ZqWindowDecoration::qmlAttachedProperties(QObject* object)
{
    if (qobject_cast<QQuickWindow*>(object) == nullptr)
        qmlWarning(object) << "warning: ZqWindowDecoration must be attached to a Window";

    // The object it is attached to becomes the QObject parent, which deletes it and lets the
    // setters find the window through parent().
    return new ZqWindowDecoration(object);
}

const QColor& ZqWindowDecoration::titleBarColor() const
{
    return _titleBarColor;
}

void ZqWindowDecoration::settitleBarColor(const QColor& value)
{
    // A fresh object already holds a default-constructed QColor, so assigning another one returns
    // here without a system call or signal.
    if (_titleBarColor == value)
        return;

    _titleBarColor = value;
    if (auto* window = qobject_cast<QQuickWindow*>(parent()))
        ZqOSUtils::instance().setWindowTitleBarColor(window, _titleBarColor);

    Q_EMIT titleBarColorChanged();
}

const QColor& ZqWindowDecoration::titleColor() const
{
    return _titleColor;
}

void ZqWindowDecoration::settitleColor(const QColor& value)
{
    if (_titleColor == value)
        return;

    _titleColor = value;
    if (auto* window = qobject_cast<QQuickWindow*>(parent()))
        ZqOSUtils::instance().setWindowTitleColor(window, _titleColor);

    Q_EMIT titleColorChanged();
}
