/*
 * Shows tooltips through a Qt Quick Templates ToolTip whose QML source is generated for an engine
 * and bound to one shared style object. When a current item is stored, the id of its QML engine is
 * published; a generated tooltip compares it with the id written into its own source and opens
 * only on a match. Positions come in through _applyPosition(), which sets them directly or has
 * placeInOverlay() mirror and clamp the popup within the window's overlay.
 */
#include "zqcontrolstooltip.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQuickTemplates2/private/qquickoverlay_p.h>
#include <QtQuickTemplates2/private/qquickpopup_p.h>

#include <ZqQuick/misc/zqqmlutils.h>

const QString ZqControlsTooltipStyle::DEFAULT_FONT_FAMILY = QStringLiteral("Helvetica");

ZqControlsTooltipStyle::ZqControlsTooltipStyle()
    : ZqAbstractTooltipStyle(DEFAULT_DELAY_IN_MS, DEFAULT_TIMEOUT_IN_MS, DEFAULT_FONT_FAMILY, DEFAULT_FONT_PIXELSIZE)
{
}

ZqControlsTooltipStyle::~ZqControlsTooltipStyle()
{
    // Done in this body because members such as _currentItemQmlEngineId are destroyed once it
    // ends.
    setcurrentItem(nullptr);
}

ZqControlsTooltipStyle& ZqControlsTooltipStyle::instance()
{
    // Built on the first call, whose constructor reads DEFAULT_FONT_FAMILY; that call must
    // therefore come after this file's static initialisation.
    static ZqControlsTooltipStyle style;
    return style;
}

QObject* ZqControlsTooltipStyle::qmlSingleton(QQmlEngine* /*engine*/, QJSEngine* /*scriptEngine*/)
{
    return &instance();
}

QString ZqControlsTooltipStyle::engineId(const QQmlEngine* engine)
{
    if (engine == nullptr)
        return QString();
    // The address is padded to 16 hex digits: an engine at 0x7f10 gives 0x0000000000007f10.
    // _currentItemStored() and _tooltipQml() must both use this function, since the QML compares
    // the two ids as text.
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(engine), 16, 16, QLatin1Char('0'));
}

void ZqControlsTooltipStyle::_currentItemStored()
{
    QQuickItem* item = currentItem() != nullptr ? currentItem()->parentItem() : nullptr;
    const QString id = item != nullptr ? engineId(qmlEngine(item)) : QString();
    // Moving between items of the same engine stops here, so the tooltips' engine bindings are not
    // evaluated again.
    if (id == _currentItemQmlEngineId)
        return;
    _currentItemQmlEngineId = id;
    Q_EMIT currentItemQmlEngineIdChanged();
}

bool ZqControlsTooltipStyle::_isTooltipObject(QObject* object) const
{
    return qobject_cast<QQuickPopup*>(object) != nullptr;
}

void ZqControlsTooltipStyle::_closeTooltip(QObject* tooltip)
{
    if (auto* popup = qobject_cast<QQuickPopup*>(tooltip))
        popup->close();
}

QByteArray ZqControlsTooltipStyle::_tooltipQml(QQmlEngine* engine) const
{
    // Ends inside the still open root object, so that the engine's own property line can be
    // inserted before the body closes it.
    static const QByteArray header = QByteArrayLiteral(R"(import QtQuick
import QtQuick.Window
import QtQuick.Templates as T
import ZqQuick

T.ToolTip {
    id: root
)");
    // While hidden, a new width or height asks for a new position, because the placement depends
    // on the popup's size. While visible, only x and y changes do so, and only when the item
    // follows the mouse. isCompleted keeps these handlers quiet during creation.
    static const QByteArray body = QByteArrayLiteral(R"(
    property bool isCompleted: false
    readonly property bool isFollowingMouse: !!ZqControlsTooltipStyle.currentItem && ZqControlsTooltipStyle.currentItem.followMouse
    readonly property var _style: ZqControlsTooltipStyle
    readonly property var _current: ZqControlsTooltipStyle.currentItem
    property bool tooltipVisible: !!_current && currentItemInSameQmlEngine
                                  && (_style.useForcedValues ? _style.forcedValueDisplayTooltipAfterDelay : _style.displayTooltipAfterDelay)

    enabled: false
    transformOrigin: Item.TopLeft
    implicitWidth: Math.min(label.implicitWidth, _current ? _current.maximumWidth : Number.MAX_VALUE, _style.maximumWidth)
    implicitHeight: Math.min(label.implicitHeight, _current ? _current.maximumHeight : Number.MAX_VALUE, _style.maximumHeight)
    margins: _style.margins
    delay: _style.useForcedValues ? _style.forcedValueDelay : (_current ? _current.delay : 0)
    timeout: _style.useForcedValues ? _style.forcedValueTimeout : (_current ? _current.timeout : 0)

    background: ZqRectangle {
        color: root._style.color
        fuzzyRadius: root._style.fuzzyRadius
        fuzzyColor: root._style.fuzzyColor
        topLeftRadius: root._style.topLeftRadius
        topRightRadius: root._style.topRightRadius
        bottomRightRadius: root._style.bottomRightRadius
        bottomLeftRadius: root._style.bottomLeftRadius
        border.width: root._style.borderWidth
        border.color: root._style.borderColor
    }

    contentItem: Text {
        id: label
        text: ZqControlsTooltipStyle.safeText(root._style.useForcedValues ? root._style.forcedValueText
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
    Component.onCompleted: isCompleted = true
    onXChanged: if (visible && isCompleted && isFollowingMouse) ZqControlsTooltipStyle.repositionTooltip()
    onYChanged: if (visible && isCompleted && isFollowingMouse) ZqControlsTooltipStyle.repositionTooltip()
    onWidthChanged: if (!visible && isCompleted) ZqControlsTooltipStyle.repositionTooltip()
    onHeightChanged: if (!visible && isCompleted) ZqControlsTooltipStyle.repositionTooltip()
}
)");
    // This line is the only part that differs between engines. The id holds just hex digits and
    // the 0x prefix, so it needs no escaping inside the QML string.
    return header + "    property bool currentItemInSameQmlEngine: ZqControlsTooltipStyle.currentItemQmlEngineId === \""
        + engineId(engine).toLatin1() + "\"\n" + body;
}

void ZqControlsTooltipStyle::_applyPosition(QObject* tooltip, QQuickItem* item, qreal x, qreal y)
{
    auto* popup = qobject_cast<QQuickPopup*>(tooltip);
    if (popup == nullptr)
        return;
    if (!_isFilterInstalled()) {
        popup->setPosition(QPointF(x, y));
        return;
    }
    // The position set here comes back through the popup's x/y handlers.
    if (_placing)
        return;
    // The flag must be reset after the placement, or every later position would be dropped by the
    // test above.
    _placing = true;
    placeInOverlay(popup, item, x, y);
    _placing = false;
}

// Takes x and y in the item's coordinates, tests them in scene coordinates and mirrors the popup
// about the mouse on an axis where it overflows. Example with an unscaled item at the scene
// origin, an 800 wide overlay and a 200 wide popup: x 700 exceeds maxX 600. With the mouse at 690
// the mirrored x is 2 * 690 - 700 - 200 = 480, which shows all 200 pixels instead of 100, so 480
// is used.
void ZqControlsTooltipStyle::placeInOverlay(QQuickPopup* popup, QQuickItem* item, qreal x, qreal y)
{
    // Without an item, a window or an overlay the position is set as given, with no bounds
    // applied.
    QQuickOverlay* overlay = item != nullptr && item->window() != nullptr ? QQuickOverlay::overlay(item->window()) : nullptr;
    if (overlay != nullptr) {
        const qreal overlayWidth = overlay->width();
        const qreal overlayHeight = overlay->height();
        const qreal scale = popup->scale();
        const qreal pw = popup->width() * scale;
        const qreal ph = popup->height() * scale;
        // A popup larger than the overlay gets a maximum of 0, which pins it to the left or top
        // edge and keeps the qBound() limits in order.
        const qreal maxX = qMax<qreal>(overlayWidth - pw, 0);
        const qreal maxY = qMax<qreal>(overlayHeight - ph, 0);
        const QPointF scene = item->mapToScene(QPointF(x, y));
        qreal sx = scene.x();
        qreal sy = scene.y();
        const bool outX = sx < 0 || sx > maxX;
        const bool outY = sy < 0 || sy > maxY;
        if (outX || outY) {
            const QPointF mouse = ZqQmlUtils::instance().mousePosition(item);
            // The mirroring is computed in item coordinates, so the scene size must be converted:
            // in an item scaled by 2, 200 scene pixels are 100 units.
            const QSizeF sizeInItem = item->mapRectFromScene(QRectF(0, 0, pw, ph)).size();
            // Length of the popup inside the overlay along one axis: start -30, span 200 and limit
            // 800 give 170. Fully outside it turns negative, start 900 giving -100, so the less
            // distant side still wins.
            const auto visibleSpan = [](qreal start, qreal span, qreal limit) {
                return qMin(start + span, limit) - qMax<qreal>(start, 0);
            };
            if (outX) {
                const qreal cx = item->mapToScene(QPointF(2 * mouse.x() - x - sizeInItem.width(), y)).x();
                // On a tie the requested side is kept.
                if (visibleSpan(cx, pw, overlayWidth) > visibleSpan(sx, pw, overlayWidth))
                    sx = cx;
            }
            if (outY) {
                const qreal cy = item->mapToScene(QPointF(x, 2 * mouse.y() - y - sizeInItem.height())).y();
                if (visibleSpan(cy, ph, overlayHeight) > visibleSpan(sy, ph, overlayHeight))
                    sy = cy;
            }
        }
        // Catches what mirroring left outside, for instance when neither side of the mouse has
        // enough room.
        const qreal clampedX = qBound<qreal>(0, sx, maxX);
        const qreal clampedY = qBound<qreal>(0, sy, maxY);
        // The caller's x and y are replaced only if the popup really moved, which spares them
        // rounding from the trip through scene coordinates. The + 1 is there because
        // qFuzzyCompare() is relative and does not work against 0.
        if (!qFuzzyCompare(clampedX + 1, scene.x() + 1) || !qFuzzyCompare(clampedY + 1, scene.y() + 1)) {
            const QPointF inItem = item->mapFromScene(QPointF(clampedX, clampedY));
            x = inItem.x();
            y = inItem.y();
        }
    }
    popup->setPosition(QPointF(x, y));
}

ZqControlsTooltipAttachedProperty::ZqControlsTooltipAttachedProperty(QObject* parent)
    : ZqAbstractTooltipAttachedProperty(parent, ZqControlsTooltipStyle::DEFAULT_DELAY_IN_MS,
                                        ZqControlsTooltipStyle::DEFAULT_TIMEOUT_IN_MS)
{
}

ZqControlsTooltipAttachedProperty* ZqControlsTooltipAttachedProperty::qmlAttachedProperties(QObject* object)
{
    // The result is not checked: an object that is not an Item still gets its attached object.
    _warnIfNotAnItem(object, "ZqControlsTooltip must be attached to an Item");
    return new ZqControlsTooltipAttachedProperty(object);
}

ZqAbstractTooltipStyle* ZqControlsTooltipAttachedProperty::style() const
{
    return &ZqControlsTooltipStyle::instance();
}
