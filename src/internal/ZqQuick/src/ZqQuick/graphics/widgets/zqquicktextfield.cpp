#include "zqquicktextfield.h"

#include <QtQuick/private/qquickevents_p_p.h>

ZqQuickTextField::ZqQuickTextField(QQuickItem* parent)
    : QQuickTextField(parent)
{
}

void ZqQuickTextField::mouseReleaseEvent(QMouseEvent* event)
{
    Q_ASSERT(event);

    QQuickTextField::mouseReleaseEvent(event);

    const int count = _click.registerRelease(this, event);
    if (count < 1 || count > 3)
        return;

    QQuickMouseEvent mouseEvent;
    mouseEvent.reset(event->position().x(), event->position().y(), event->button(), event->buttons(),
                     event->modifiers());
    if (count == 1)
        Q_EMIT clicked(&mouseEvent);
    else if (count == 2)
        Q_EMIT doubleClicked(&mouseEvent);
    else
        Q_EMIT tripleClicked(&mouseEvent);
}

void ZqQuickTextField::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_ASSERT(event);
    QQuickTextField::mouseDoubleClickEvent(event);
}
