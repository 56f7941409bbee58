/*
 * Runs one shared tooltip style for all QML engines and builds, places and closes the popups that
 * show it. The style holds the current attached item and that item's engine id; the QML text made
 * for an engine compares this id with its own, so just the popup of the matching engine opens.
 * Changes of a popup's position or size ask the style to reposition it, which leads to
 * _applyPosition. Attached objects supply text, delay and limits for one item and all refer to the
 * same style instance.
 */
#include "sketchsharedtooltip.h"

#include <QKeyEvent>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTemplates2/private/qquickoverlay_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>

#include <ZqQuick/graphics/misc/zqcontrolstooltip.h>
#include <ZqQuick/misc/zqqmlutils.h>

#include <ZqSketchQuick/misc/sketchnumbers_p.h>

namespace {

// Closes a shown tooltip popup when Escape or Back is pressed in its window.
// The popup never has the focus (it must not take it from the item under
// the pointer), so the template's own close-on-Escape never sees the key;
// the key is only watched, never taken.
class SketchTooltipEscapeWatcher : public QObject
{
public:
    // The popup is also the QObject parent, so the watcher is deleted with it and needs no
    // separate owner.
    explicit SketchTooltipEscapeWatcher(QQuickPopup* popup)
        : QObject(popup)
        , m_popup(popup)
    {
        // A popup may have no window yet or move to another one, so the filter follows
        // windowChanged as well as being set up once now.
        connect(popup, &QQuickPopup::windowChanged, this, &SketchTooltipEscapeWatcher::watch);
        watch(popup->window());
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched == m_window) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Respects the popup's own closePolicy, so a popup without CloseOnEscape stays open.
            if ((key == Qt::Key_Escape || key == Qt::Key_Back) && m_popup->isVisible()
                && m_popup->closePolicy().testFlag(QQuickPopup::CloseOnEscape))
                m_popup->close();
        }
        // The base implementation returns false, so the key still reaches the window and its focus
        // item.
        return QObject::eventFilter(watched, event);
    }

private:
    // Moves the filter from the old window to the new one. m_window is a QPointer, so a window
    // destroyed in the meantime reads as null and is not touched. A null window leaves the watcher
    // idle until the next change.
    void watch(QQuickWindow* window)
    {
        if (m_window != nullptr)
            m_window->removeEventFilter(this);
        m_window = window;
        if (m_window != nullptr)
            m_window->installEventFilter(this);
    }

    QQuickPopup* m_popup;
    QPointer<QQuickWindow> m_window;
};

} // namespace

const QString SketchSharedTooltipStyle::DEFAULT_FONT_FAMILY = QStringLiteral("Helvetica");

SketchSharedTooltipStyle::SketchSharedTooltipStyle()
    : ZqAbstractTooltipStyle(DEFAULT_DELAY_IN_MS, DEFAULT_TIMEOUT_IN_MS, DEFAULT_FONT_FAMILY, DEFAULT_FONT_PIXELSIZE)
{
}

SketchSharedTooltipStyle::~SketchSharedTooltipStyle()
{
    // Done in this destructor because virtual calls made later, from the base destructor, no
    // longer reach this class's functions.
    setcurrentItem(nullptr);
}

SketchSharedTooltipStyle& SketchSharedTooltipStyle::instance()
{
    static SketchSharedTooltipStyle style;
    return style;
}

QObject* SketchSharedTooltipStyle::qmlSingleton(QQmlEngine* /*engine*/, QJSEngine* /*scriptEngine*/)
{
    // Every engine gets the same object, so the current item is shared between engines too.
    return &instance();
}

void SketchSharedTooltipStyle::setradius(qreal value)
{
    if (ZqSketchQuickInternal::sameValue(m_radius, value))
        return;
    m_radius = value;
    Q_EMIT radiusChanged();
}

// Called by the tooltip's QML once it is completed. Anything that is not a popup is ignored, and a
// second call for the same popup adds no second watcher.
void SketchSharedTooltipStyle::closeOnEscape(QObject* tooltip)
{
    auto* popup = qobject_cast<QQuickPopup*>(tooltip);
    if (popup == nullptr)
        return;
    for (QObject* child : popup->children()) {
        // The watcher class has no Q_OBJECT macro, so qobject_cast cannot be used to find it.
        if (dynamic_cast<SketchTooltipEscapeWatcher*>(child) != nullptr)
            return;
    }
    new SketchTooltipEscapeWatcher(popup);
}

// Works out the engine of the item that the current attached object belongs to. Moving between two
// items of one engine leaves the id alone and emits nothing; without an item the id becomes empty.
void SketchSharedTooltipStyle::_currentItemStored()
{
    QQuickItem* item = currentItem() != nullptr ? currentItem()->parentItem() : nullptr;
    const QString id = item != nullptr ? ZqControlsTooltipStyle::engineId(qmlEngine(item)) : QString();
    if (id == m_currentItemQmlEngineId)
        return;
    m_currentItemQmlEngineId = id;
    Q_EMIT currentItemQmlEngineIdChanged();
}

bool SketchSharedTooltipStyle::_isTooltipObject(QObject* object) const
{
    return qobject_cast<QQuickPopup*>(object) != nullptr;
}

void SketchSharedTooltipStyle::_closeTooltip(QObject* tooltip)
{
    if (auto* popup = qobject_cast<QQuickPopup*>(tooltip))
        popup->close();
}

QByteArray SketchSharedTooltipStyle::_tooltipQml(QQmlEngine* engine) const
{
    // The two constant pieces are built once; the engine id is the part that differs between calls
    // and is inserted between them.
    static const QByteArray header = QByteArrayLiteral(R"(import QtQuick
import QtQuick.Window
import QtQuick.Templates as T
import ZqSketchQuick

T.ToolTip {
    id: root
)");
    // The width is the smallest of the label's, the item's and the style's limit: 300, 200 and 250
    // give 200. Position changes trigger a repositioning while the tooltip is visible and follows
    // the mouse, size changes while it is hidden.
    static const QByteArray body = QByteArrayLiteral(R"(
    property bool isCompleted: false
    readonly property bool isFollowingMouse: !!SketchSharedTooltipStyle.currentItem && SketchSharedTooltipStyle.currentItem.followMouse
    readonly property var _style: SketchSharedTooltipStyle
    readonly property var _current: SketchSharedTooltipStyle.currentItem
    property bool tooltipVisible: !!_current && currentItemInSameQmlEngine
                                  && (_style.useForcedValues ? _style.forcedValueDisplayTooltipAfterDelay : _style.displayTooltipAfterDelay)

    enabled: false
    z: 666
    closePolicy: T.Popup.CloseOnEscape
    transformOrigin: Item.TopLeft
    implicitWidth: Math.min(label.implicitWidth, _current ? _current.maximumWidth : Number.MAX_VALUE, _style.maximumWidth)
    implicitHeight: Math.min(label.implicitHeight, _current ? _current.maximumHeight : Number.MAX_VALUE, _style.maximumHeight)
    margins: _style.margins
    delay: _style.useForcedValues ? _style.forcedValueDelay : (_current ? _current.delay : 0)
    timeout: _style.useForcedValues ? _style.forcedValueTimeout : (_current ? _current.timeout : 0)

    background: Item {
        SketchShadowRectanglePrimitive {
            objectName: "shadow"
            anchors.fill: parent
            fuzzyRadius: root._style.fuzzyRadius
            fuzzyColor: root._style.fuzzyColor
            topLeftRadius: root._style.radius
            topRightRadius: root._style.radius
            bottomRightRadius: root._style.radius
            bottomLeftRadius: root._style.radius
        }
        Rectangle {
            objectName: "rectangle"
            anchors.fill: parent
            color: root._style.color
            radius: root._style.radius
            border.width: root._style.borderWidth
            border.color: root._style.borderColor
        }
    }

    contentItem: Text {
        id: label
        text: SketchSharedTooltipStyle.safeText(root._style.useForcedValues ? root._style.forcedValueText
                                                                            : (root._current ? root._current.text : ""))
        font: root._style.font
        color: root._style.textColor
        padding: root._style.textMargin
        maximumLineCount: root._current ? root._current.maximumLineCount : 2147483647
        elide: root._current ? root._current.elide : Text.ElideRight
        wrapMode: root._current ? root._current.wrapMode : Text.WordWrap
    }

    onTooltipVisibleChanged: {
        if (tooltipVisible)
            open()
        else
            close()
    }
    Component.onCompleted: {
        SketchSharedTooltipStyle.closeOnEscape(root)
        isCompleted = true
    }
    onXChanged: if (visible && isCompleted && isFollowingMouse) SketchSharedTooltipStyle.repositionTooltip()
    onYChanged: if (visible && isCompleted && isFollowingMouse) SketchSharedTooltipStyle.repositionTooltip()
    onWidthChanged: if (!visible && isCompleted) SketchSharedTooltipStyle.repositionTooltip()
    onHeightChanged: if (!visible && isCompleted) SketchSharedTooltipStyle.repositionTooltip()
}
)");
    // This property has to be part of the text, because tooltipVisible in the body reads it.
    return header + "    property bool currentItemInSameQmlEngine: SketchSharedTooltipStyle.currentItemQmlEngineId === \""
        + ZqControlsTooltipStyle::engineId(engine).toLatin1() + "\"\n" + body;
}

// x and y are in the item's coordinates, and so is the position finally given to the popup. The
// checks against the overlay are made in scene coordinates, hence the mapping in both directions.
// Without an item, window or overlay the position is applied unchanged.
void SketchSharedTooltipStyle::_applyPosition(QObject* tooltip, QQuickItem* item, qreal x, qreal y)
{
    auto* popup = qobject_cast<QQuickPopup*>(tooltip);
    if (popup == nullptr)
        return;
    if (!_isFilterInstalled()) {
        popup->setPosition(QPointF(x, y));
        return;
    }
    // The position set below comes back through the popup's x/y handlers.
    if (m_placing)
        return;
    QQuickOverlay* overlay = item != nullptr && item->window() != nullptr ? QQuickOverlay::overlay(item->window()) : nullptr;
    if (overlay != nullptr) {
        // Following the mouse: mirrored around the pointer when that shows
        // more of it, and never beyond the overlay.
        const qreal overlayWidth = overlay->width();
        const qreal overlayHeight = overlay->height();
        // The visible size is the scaled one; the QML scales from the top left corner, so the
        // position itself needs no correction.
        const qreal scale = popup->scale();
        const qreal pw = popup->width() * scale;
        const qreal ph = popup->height() * scale;
        // Largest left edge that keeps the popup inside: overlay 800 and popup 200 give 600. A
        // popup wider than the overlay gives 0, which pins it to the left edge and keeps the
        // bounds of qBound in order.
        const qreal maxX = qMax<qreal>(overlayWidth - pw, 0);
        const qreal maxY = qMax<qreal>(overlayHeight - ph, 0);
        const QPointF scene = item->mapToScene(QPointF(x, y));
        qreal sx = scene.x();
        qreal sy = scene.y();
        const bool outX = sx < 0 || sx > maxX;
        const bool outY = sy < 0 || sy > maxY;
        if (outX || outY) {
            const QPointF mouse = ZqQmlUtils::instance().mousePosition(item);
            // The mirroring below is calculated in item coordinates, so the popup's scene size is
            // converted to match.
            const QSizeF sizeInItem = item->mapRectFromScene(QRectF(0, 0, pw, ph)).size();
            // Length of the popup inside the overlay along one axis. With a span of 200 and a
            // limit of 800, start 650 gives 150 and start -50 also gives 150; a popup wholly
            // beyond the limit gives a negative number and loses the comparison.
            const auto visibleSpan = [](qreal start, qreal span, qreal limit) {
                return qMin(start + span, limit) - qMax<qreal>(start, 0);
            };
            if (outX) {
                // Puts the popup at the same distance on the other side of the pointer. In an
                // unscaled item at the scene origin, pointer 640, x 650 and width 200 give 2 * 640
                // - 650 - 200 = 430, so the popup ends at 630, 10 before the pointer instead of 10
                // after it. It shows 200 instead of 150 and is taken; on a tie the original side
                // stays.
                const qreal cx = item->mapToScene(QPointF(2 * mouse.x() - x - sizeInItem.width(), y)).x();
                if (visibleSpan(cx, pw, overlayWidth) > visibleSpan(sx, pw, overlayWidth))
                    sx = cx;
            }
            if (outY) {
                const qreal cy = item->mapToScene(QPointF(x, 2 * mouse.y() - y - sizeInItem.height())).y();
                if (visibleSpan(cy, ph, overlayHeight) > visibleSpan(sy, ph, overlayHeight))
                    sy = cy;
            }
        }
        // Mirroring may still leave a part outside, so the result is clamped in any case.
        const qreal clampedX = qBound<qreal>(0, sx, maxX);
        const qreal clampedY = qBound<qreal>(0, sy, maxY);
        // Compares with the requested scene position, so a mirrored result counts as a change as
        // well. The 1 is added because qFuzzyCompare is relative and does not work against 0. If
        // nothing moved, x and y stay exactly as passed, without rounding from mapping there and
        // back.
        if (!qFuzzyCompare(clampedX + 1, scene.x() + 1) || !qFuzzyCompare(clampedY + 1, scene.y() + 1)) {
            const QPointF inItem = item->mapFromScene(QPointF(clampedX, clampedY));
            x = inItem.x();
            y = inItem.y();
        }
    }
    // Raised just for this call, so the nested one returns early and cannot mirror or clamp the
    // position again.
    m_placing = true;
    popup->setPosition(QPointF(x, y));
    m_placing = false;
}

SketchSharedTooltipAttachedProperty::SketchSharedTooltipAttachedProperty(QObject* parent)
    : ZqAbstractTooltipAttachedProperty(parent, SketchSharedTooltipStyle::DEFAULT_DELAY_IN_MS,
                                        SketchSharedTooltipStyle::DEFAULT_TIMEOUT_IN_MS)
{
}

SketchSharedTooltipAttachedProperty* SketchSharedTooltipAttachedProperty::qmlAttachedProperties(QObject* object)
{
    // The warning does not stop the creation: an object that is not an Item still gets its
    // attached object.
    _warnIfNotAnItem(object, "SketchSharedTooltip must be attached to an Item");
    return new SketchSharedTooltipAttachedProperty(object);
}

ZqAbstractTooltipStyle* SketchSharedTooltipAttachedProperty::style() const
{
    return &SketchSharedTooltipStyle::instance();
}

void SketchSharedTooltipAttachedProperty::hide(int timeout)
{
    qDebug("hide tooltip ");
    ZqAbstractTooltipAttachedProperty::hide(timeout);
}
