/*
 * Passes each geometry change to the base class first, then compares the two top-left corners and
 * signals if they differ.
 */
#include "customfocusscope.h"

CustomFocusScope::CustomFocusScope(QQuickItem* parent)
    : QQuickFocusScope(parent)
{
}

CustomFocusScope::~CustomFocusScope() = default;

void CustomFocusScope::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickFocusScope::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.topLeft() != oldGeometry.topLeft()) {
        Q_EMIT positionChanged();
    }
}
