/*
 * Keeps a mirror matrix for the item that is its QObject parent and rebuilds it when that item's
 * size or one of the flip flags changes. The setters only store the flag and emit; the connections
 * made in the constructor turn the signal into a call of _update(). applyTo() then multiplies the
 * cached matrix into the one it is handed. Without an item parent nothing is connected and the
 * matrix stays the identity.
 */
#include "sketchfliptransform.h"

#include <QQmlInfo>

SketchFlipTransform::SketchFlipTransform(QObject* parent)
    : QQuickTransform(parent)
{
    QQuickItem* item = parentAsItem();
    if (!item)
        return;
    prependToItem(item);
    m_connections = {
        connect(item, &QQuickItem::widthChanged, this, &SketchFlipTransform::_update),
        connect(item, &QQuickItem::heightChanged, this, &SketchFlipTransform::_update),
        connect(this, &SketchFlipTransform::horizontallyChanged, this, &SketchFlipTransform::_update),
        connect(this, &SketchFlipTransform::verticallyChanged, this, &SketchFlipTransform::_update),
    };
    _update();
}

SketchFlipTransform::~SketchFlipTransform()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
}

SketchFlipTransform* SketchFlipTransform::qmlAttachedProperties(QObject* object)
{
    if (!qobject_cast<QQuickItem*>(object))
        qmlWarning(object) << "warning: ZqSketchFlipTransform must be attached to an Item";
    // The attachee becomes the QObject parent and so deletes this object with itself.
    return new SketchFlipTransform(object);
}

void SketchFlipTransform::sethorizontally(bool value)
{
    if (m_horizontally == value)
        return;
    m_horizontally = value;
    emit horizontallyChanged();
}

void SketchFlipTransform::setvertically(bool value)
{
    if (m_vertically == value)
        return;
    m_vertically = value;
    emit verticallyChanged();
}

QQuickItem* SketchFlipTransform::parentAsItem() const
{
    return qobject_cast<QQuickItem*>(parent());
}

void SketchFlipTransform::applyTo(QMatrix4x4* matrix) const
{
    Q_ASSERT(matrix);
    *matrix *= m_matrix;
}

void SketchFlipTransform::_update()
{
    QQuickItem* item = parentAsItem();
    if (!item)
        return;
    const float sx = m_horizontally ? -1.0f : 1.0f;
    const float tx = m_horizontally ? float(item->width()) : 0.0f;
    const float sy = m_vertically ? -1.0f : 1.0f;
    const float ty = m_vertically ? float(item->height()) : 0.0f;
    // A mirrored x becomes width - x: in an item 100 wide, x = 30 maps to -30 + 100 = 70.
    m_matrix = QMatrix4x4(sx, 0, 0, tx,
                          0, sy, 0, ty,
                          0, 0, 1, 0,
                          0, 0, 0, 1);
    update();
}
