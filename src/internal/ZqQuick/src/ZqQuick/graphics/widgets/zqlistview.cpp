/*
 * Adds focus on press and model-order stacking to Qt's list view. Input goes to the base view
 * first, and its verdict on the event decides whether focus is taken. Stacking happens once per
 * delegate, when it is initialised, and relies on the private list of visible items.
 */
#include "zqlistview.h"

#include <QMouseEvent>
#include <QTouchEvent>
#include <QtQuick/private/qquickitemview_p_p.h>

ZqListView::ZqListView(QQuickItem* parent)
    : QQuickListView(parent)
{
}

bool ZqListView::activeFocusOnPress() const
{
    return _activeFocusOnPress;
}

void ZqListView::setactiveFocusOnPress(bool value)
{
    if (_activeFocusOnPress == value)
        return;

    _activeFocusOnPress = value;
    Q_EMIT activeFocusOnPressChanged();
}

void ZqListView::forceLayoutPolish()
{
    if (!isComponentComplete())
        return;

    QQuickItemViewPrivate* itemViewPrivate = QQuickItemViewPrivate::get(this);
    Q_ASSERT(itemViewPrivate);
    itemViewPrivate->forceLayoutPolish();
}

void ZqListView::mousePressEvent(QMouseEvent* event)
{
    Q_ASSERT(event);

    // The base runs first because it settles whether the press is accepted, which the test below
    // reads.
    QQuickListView::mousePressEvent(event);

    if (_activeFocusOnPress && event->isAccepted())
        forceActiveFocus(Qt::MouseFocusReason);
}

void ZqListView::touchEvent(QTouchEvent* event)
{
    Q_ASSERT(event);

    QQuickListView::touchEvent(event);

    // Later moves and releases of the finger do not take the focus again; the count check guards
    // point(0).
    if (_activeFocusOnPress && event->isAccepted() && event->pointCount() > 0
        && event->point(0).state() == QEventPoint::Pressed)
        forceActiveFocus(Qt::OtherFocusReason);
}

void ZqListView::initItem(int index, QObject* object)
{
    // The base must come first: it parents the delegate, and stacking works only between siblings.
    QQuickListView::initItem(index, object);

    auto* item = qobject_cast<QQuickItem*>(object);
    if (item == nullptr)
        return;

    QQuickItemViewPrivate* itemViewPrivate = QQuickItemViewPrivate::get(this);
    Q_ASSERT(itemViewPrivate);

    // Delegates are created in the order the view needs them (scrolling
    // back up creates the earlier rows last); restack the new one among the
    // visible delegates so that the paint order follows the model order.
    const QList<FxViewItem*>& visibleItems = itemViewPrivate->visibleItems;
    const qsizetype visibleCount = visibleItems.size();
    if (visibleCount == 0)
        return;

    const int firstIndex = visibleItems.constFirst()->index;
    // With rows 5 to 8 visible, row 3 gives -2, clamped to 0, and goes before row 5; row 9 gives
    // 4, past the end, and goes after row 8.
    const qsizetype position = qBound(qsizetype(0), qsizetype(index - firstIndex), visibleCount);

    if (position < visibleCount) {
        QQuickItem* sibling = visibleItems.at(position)->item;
        if (sibling != nullptr && sibling != item)
            item->stackBefore(sibling);
    } else {
        QQuickItem* last = visibleItems.constLast()->item;
        if (last != nullptr && last != item)
            item->stackAfter(last);
    }
}

void ZqListView::_onactiveFocusOnPressDestroyed()
{
}
