/*
 * Lets the stock text field handle each release first, then passes the event to the click counter
 * together with the three signals it can emit.
 */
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

    _click.emitForRelease(this, event, &ZqQuickTextField::clicked, &ZqQuickTextField::doubleClicked, &ZqQuickTextField::tripleClicked);
}

void ZqQuickTextField::mouseDoubleClickEvent(QMouseEvent* event)
{
    Q_ASSERT(event);
    QQuickTextField::mouseDoubleClickEvent(event);
}
