/*
 * Fits a combo box's popup into the window overlay. The popup is built on its own private part,
 * whose getPositioner() supplies the positioner used here. One pass of reposition() starts from
 * the requested position and the drawn size, then flips, pushes, slides and resizes one rectangle
 * against the bounds. Each stage works on what the stage before left, so their order matters. The
 * popup item gets its new geometry at the end, while m_positioning blocks a nested pass.
 */
#include "sketchquickcomboboxpopup.h"

#include <QLoggingCategory>
#include <QQuickWindow>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuickTemplates2/private/qquickoverlay_p.h>
#include <QtQuickTemplates2/private/qquickpopupanchors_p.h>

#include <ZqSketchQuick/controls/sketchquickcomboboxpopuppositioner_p.h>
#include <ZqSketchQuick/misc/sketchnumbers_p.h>

#include <cmath>

// A logging rule on this category name turns on the debug lines at the start and end of a
// placement.
Q_LOGGING_CATEGORY(lcSketchPopupPositioner, "qt.quick.controls.popuppositioner")

SketchQuickComboBoxPopup::SketchQuickComboBoxPopup(QObject* parent)
    : QQuickPopup(*new SketchQuickComboBoxPopupPrivate, parent)
{
}

QQuickPopupPositioner* SketchQuickComboBoxPopupPrivate::getPositioner()
{
    // Created on first use and deleted with the popup's private part, as
    // the template does with its own positioner.
    if (positioner == nullptr)
        positioner = new SketchQuickComboBoxPopupPositioner(static_cast<QQuickPopup*>(q_ptr));
    return positioner;
}

SketchQuickComboBoxPopupPositioner::SketchQuickComboBoxPopupPositioner(QQuickPopup* popup)
    : QQuickPopupPositioner(popup)
{
}

namespace {

// The size of a unit of @p item along one axis once mapped into @p target;
// 1 when the mapping flattens it.
qreal s_comboPopupUnitScale(QQuickItem* item, QQuickItem* target, bool horizontal)
{
    // Mapping a 1 by 1 square measures the scale of the whole chain of items: an item at scale 2
    // inside a parent at 1.5 gives 3. The caller divides by the result, hence the fallback for a
    // size near zero.
    const QRectF unit = item->mapRectToItem(target, QRectF(0, 0, 1, 1));
    const qreal size = horizontal ? unit.width() : unit.height();
    return ZqSketchQuickInternal::isNegligible(size) ? 1.0 : size;
}

} // namespace

void SketchQuickComboBoxPopupPositioner::reposition()
{
    // Qt 6.4 has no popups in windows of their own: every popup lives in
    // its window's overlay, and the relaxed edge constraint does not exist.
    QQuickItem* popupItem = m_popup->popupItem();
    if (popupItem == nullptr || !popupItem->isVisible())
        return;
    // Moving the item or emitting xChanged() below can lead back here. The nested call only asks
    // for a later polish, so the rectangle being applied is not replaced halfway.
    if (m_positioning) {
        popupItem->polish();
        return;
    }

    QQuickPopupPrivate* p = QQuickPopupPrivate::get(m_popup);
    const bool centred = p->anchors != nullptr && p->anchors->centerIn() != nullptr;
    QQuickWindow* window = m_parentItem != nullptr ? m_parentItem->window() : nullptr;
    QQuickOverlay* overlay = window != nullptr ? QQuickOverlay::overlay(window) : nullptr;
    // A missing parent item also leaves the overlay null, so past this point m_parentItem, window
    // and overlay can be used without further checks.
    if (centred || overlay == nullptr) {
        QQuickPopupPositioner::reposition();
        return;
    }

    qCDebug(lcSketchPopupPositioner) << "reposition called for" << m_popup;

    // The sizes that follow are as drawn, in the same units as the bounds: an implicit width of
    // 200 at scale 1.5 counts as 300. They are divided by the scale again before being set on the
    // item.
    const qreal scale = popupItem->scale();
    m_popupScale = scale;
    const qreal w = popupItem->width() * scale;
    const qreal h = popupItem->height() * scale;
    const qreal iw = popupItem->implicitWidth() * scale;
    const qreal ih = popupItem->implicitHeight() * scale;

    // Without an explicit size the rectangle starts from the implicit one, not the current one. A
    // list that an earlier pass shrank from 300 to 180 is therefore tested at 300 again and can
    // grow back. On an axis that may not move, the item's current coordinate stands in for the
    // requested one.
    QRectF rect(p->allowHorizontalMove ? p->x : popupItem->x(), p->allowVerticalMove ? p->y : popupItem->y(),
                !p->hasWidth && iw > 0 ? iw : w, !p->hasHeight && ih > 0 ? ih : h);
    rect.moveTopLeft(m_parentItem->mapToItem(popupItem->parentItem(), rect.topLeft()));

    qreal boundsWidth = overlay->width();
    qreal boundsHeight = overlay->height();
    // An overlay that has no width yet gives no usable bounds, so both dimensions come from the
    // window.
    if (boundsWidth <= 0) {
        boundsWidth = window->width();
        boundsHeight = window->height();
    }
    const QMarginsF margins = p->getMargins();
    // A negative margin means not set and takes nothing from the bounds. With an overlay 800 wide,
    // a left margin of 10 and a right one of -1, the bounds run from 10 to 800.
    const qreal left = qMax<qreal>(0, margins.left());
    const qreal top = qMax<qreal>(0, margins.top());
    const qreal right = qMax<qreal>(0, margins.right());
    const qreal bottom = qMax<qreal>(0, margins.bottom());
    const QRectF bounds(left, top, boundsWidth - left - right, boundsHeight - top - bottom);

    // Flips: the mirrored position is computed in the parent's coordinates,
    // where the popup's size counts divided by the parent's scale.
    if (p->allowHorizontalFlip && (rect.left() < bounds.left() || rect.right() > bounds.right())) {
        const qreal parentScale = s_comboPopupUnitScale(m_parentItem, overlay, true);
        // Example: parent 100 wide at scale 2, x 0, popup drawn 300 wide. The local position is
        // 100 - 0 - 300 / 2 = -50, drawn 100 to the left of the parent. The popup then ends at
        // 200, level with the parent's drawn right edge.
        const QPointF position = m_parentItem->mapToItem(
            overlay, QPointF(m_parentItem->width() - p->x - rect.width() / parentScale, p->y));
        const QRectF flipped(position, rect.size());
        // The mirrored side must show strictly more of the popup; on a tie the requested side
        // stays.
        if (flipped.intersected(bounds).width() > rect.intersected(bounds).width())
            rect.moveLeft(flipped.left());
    }
    if (p->allowVerticalFlip && (rect.top() < bounds.top() || rect.bottom() > bounds.bottom())) {
        const qreal parentScale = s_comboPopupUnitScale(m_parentItem, overlay, false);
        const QPointF position = m_parentItem->mapToItem(
            overlay, QPointF(p->x, m_parentItem->height() - p->y - rect.height() / parentScale));
        const QRectF flipped(position, rect.size());
        // If 120 of the list's height fits below and 250 above, the list opens above. The height
        // is compared alone, so a horizontal overflow does not affect this choice.
        if (flipped.intersected(bounds).height() > rect.intersected(bounds).height())
            rect.moveTop(flipped.top());
    }

    // Push inside the margins that are set.
    if (p->allowVerticalMove) {
        // The raw margin is tested here, not the clamped one: an edge whose margin is unset does
        // not push, and the popup may still stick out there until the next stage.
        if (margins.top() >= 0 && rect.top() < bounds.top())
            rect.moveTop(margins.top());
        if (margins.bottom() >= 0 && rect.bottom() > bounds.bottom())
            rect.moveBottom(bounds.bottom());
    }
    if (p->allowHorizontalMove) {
        if (margins.left() >= 0 && rect.left() < bounds.left())
            rect.moveLeft(margins.left());
        if (margins.right() >= 0 && rect.right() > bounds.right())
            rect.moveRight(bounds.right());
    }

    // Shrink what still sticks out, or grow back to the implicit size once it fits.
    bool widthAdjusted = false;
    if (iw > 0 && (rect.left() < bounds.left() || rect.right() > bounds.right())) {
        // With both moving and flipping allowed, the popup slides back in whole, even at an edge
        // without a margin, provided its full width fits between the bounds.
        if (p->allowHorizontalMove && p->allowHorizontalFlip) {
            if (rect.left() < bounds.left() && bounds.left() + rect.width() <= bounds.right())
                rect.moveLeft(bounds.left());
            else if (rect.right() > bounds.right() && bounds.left() <= bounds.right() - rect.width())
                rect.moveRight(bounds.right());
        }
        // Whatever still overhangs is cut at the edge. setLeft() and setRight() move one side and
        // leave the other in place, so the width changes.
        if (p->allowHorizontalResize) {
            if (rect.left() < bounds.left()) {
                rect.setLeft(bounds.left());
                widthAdjusted = true;
            }
            if (rect.right() > bounds.right()) {
                rect.setRight(bounds.right());
                widthAdjusted = true;
            }
        }
    } else if (iw > 0 && !qFuzzyCompare(iw, w)) {
        // The full implicit width fits, but the item is still at another width, for instance from
        // an earlier shrink.
        rect.setWidth(iw);
        widthAdjusted = true;
    }

    bool heightAdjusted = false;
    // Same steps as for the width. A list from 500 to 800 with the bounds ending at 700, and no
    // room to slide, is cut to a height of 200.
    if (ih > 0 && (rect.top() < bounds.top() || rect.bottom() > bounds.bottom())) {
        if (p->allowVerticalMove && p->allowVerticalFlip) {
            if (rect.top() < bounds.top() && bounds.top() + rect.height() <= bounds.bottom())
                rect.moveTop(bounds.top());
            else if (rect.bottom() > bounds.bottom() && bounds.top() <= bounds.bottom() - rect.height())
                rect.moveBottom(bounds.bottom());
        }
        if (p->allowVerticalResize) {
            if (rect.top() < bounds.top()) {
                rect.setTop(bounds.top());
                heightAdjusted = true;
            }
            if (rect.bottom() > bounds.bottom()) {
                rect.setBottom(bounds.bottom());
                heightAdjusted = true;
            }
        }
    } else if (ih > 0 && !qFuzzyCompare(ih, h)) {
        rect.setHeight(ih);
        heightAdjusted = true;
    }

    m_positioning = true;
    popupItem->setPosition(rect.topLeft());
    // The popup's x and y are relative to its parent item, so the final place is mapped back
    // before it is stored, and each signal is emitted only when its own coordinate changed.
    const QPointF effective = m_parentItem->mapFromScene(rect.topLeft());
    if (!ZqSketchQuickInternal::sameValue(p->effectiveX, effective.x())) {
        p->effectiveX = effective.x();
        Q_EMIT m_popup->xChanged();
    }
    if (!ZqSketchQuickInternal::sameValue(p->effectiveY, effective.y())) {
        p->effectiveY = effective.y();
        Q_EMIT m_popup->yChanged();
    }

    // The sizes set here are the positioner's, not the user's: the item keeps
    // following its implicit size afterwards.
    if (!ZqSketchQuickInternal::isNegligible(scale)) {
        // An explicit size stays untouched, and an unadjusted one is not written. setWidth() marks
        // the width as explicit, so the flag is cleared right after it; left set, later changes of
        // the implicit width would no longer resize the item.
        if (!p->hasWidth && widthAdjusted && rect.width() > 0) {
            popupItem->setWidth(rect.width() / scale);
            QQuickItemPrivate::get(popupItem)->widthValidFlag = false;
        }
        if (!p->hasHeight && heightAdjusted && rect.height() > 0) {
            popupItem->setHeight(rect.height() / scale);
            QQuickItemPrivate::get(popupItem)->heightValidFlag = false;
        }
    }
    m_positioning = false;

    qCDebug(lcSketchPopupPositioner) << "- new popupItem geometry:" << popupItem->x() << popupItem->y()
                                     << popupItem->width() << popupItem->height();
}
