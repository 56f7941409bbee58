/*
 * Supplies one process-wide tooltip style, the QML text of the tooltip that displays it, and the
 * attached object through which items take part. The QML reads the style and its current item
 * through bindings, so changing either updates the tooltip without further calls from here.
 * Attached objects reach the same style through style().
 */
#include "zqsharedtooltip.h"

#include <QQmlEngine>

const QString ZqSharedTooltipStyle::DEFAULT_FONT_FAMILY = QStringLiteral("Helvetica");

ZqSharedTooltipStyle::ZqSharedTooltipStyle()
    : ZqAbstractTooltipStyle(DEFAULT_DELAY_IN_MS, DEFAULT_TIMEOUT_IN_MS, DEFAULT_FONT_FAMILY, DEFAULT_FONT_PIXELSIZE)
{
}

ZqSharedTooltipStyle::~ZqSharedTooltipStyle()
{
    // Closing has to come first, because it needs the current item that the next call clears.
    if (currentItem() != nullptr)
        forceClose(currentItem());
    setcurrentItem(nullptr);
}

ZqSharedTooltipStyle& ZqSharedTooltipStyle::instance()
{
    // Built on the first call and destroyed at process exit. The constructor reads
    // DEFAULT_FONT_FAMILY, so the first call must come after this file's statics are initialised.
    static ZqSharedTooltipStyle style;
    return style;
}

QObject* ZqSharedTooltipStyle::qmlSingleton(QQmlEngine* /*engine*/, QJSEngine* /*scriptEngine*/)
{
    return &instance();
}

QByteArray ZqSharedTooltipStyle::_tooltipQml(QQmlEngine* /*engine*/) const
{
    // The window test lets a tooltip show only when the current item is in its own window. Forced
    // values, when in use, replace the item's delay, timeout, text and display state, but not its
    // limits or wrapping. The smaller size limit wins: a style maximum of 300 and an item maximum
    // of 200 give 200, and without a current item 300 stays. isCompleted keeps size changes during
    // creation from repositioning, and once opened the tooltip no longer repositions on resize.
    return QByteArrayLiteral(R"(import QtQuick
import QtQuick.Window
import ZqQuick

ZqTooltip {
    id: root
    property bool isCompleted: false
    readonly property var _style: ZqSharedTooltipStyle
    readonly property var _current: ZqSharedTooltipStyle.currentItem

    transformOrigin: Item.TopLeft
    maximumWidth: Math.min(_style.maximumWidth, _current ? _current.maximumWidth : Number.MAX_VALUE)
    maximumHeight: Math.min(_style.maximumHeight, _current ? _current.maximumHeight : Number.MAX_VALUE)
    margins: _style.margins
    keepPopupInsideParentLayer: !!_current && _current.keepInsideParentLayer
    allowHorizontalFlip: keepPopupInsideParentLayer && (!_current || _current.horizontalAlignment !== Qt.AlignHCenter)
    allowVerticalFlip: keepPopupInsideParentLayer && (!_current || _current.verticalAlignment !== Qt.AlignVCenter)
    isFollowingMouse: !!_current && _current.followMouse
    tooltipVisible: !!_current && _current.window === root.Window.window
                    && (_style.useForcedValues ? _style.forcedValueDisplayTooltipAfterDelay : _style.displayTooltipAfterDelay)
    delay: _style.useForcedValues ? _style.forcedValueDelay : (_current ? _current.delay : 0)
    timeout: _style.useForcedValues ? _style.forcedValueTimeout : (_current ? _current.timeout : 0)
    text: ZqSharedTooltipStyle.safeText(_style.useForcedValues ? _style.forcedValueText : (_current ? _current.text : ""))
    font: _style.font
    textColor: _style.textColor
    textMargin: _style.textMargin
    color: _style.color
    maximumLineCount: _current ? _current.maximumLineCount : 2147483647
    elide: _current ? _current.elide : Text.ElideRight
    wrapMode: _current ? _current.wrapMode : Text.WordWrap
    fuzzyRadius: _style.fuzzyRadius
    fuzzyColor: _style.fuzzyColor
    topLeftRadius: _style.topLeftRadius
    topRightRadius: _style.topRightRadius
    bottomRightRadius: _style.bottomRightRadius
    bottomLeftRadius: _style.bottomLeftRadius
    borderColor: _style.borderColor
    borderWidth: _style.borderWidth

    Component.onCompleted: isCompleted = true
    onWidthChanged: if (!isOpened && isCompleted) ZqSharedTooltipStyle.repositionTooltip()
    onHeightChanged: if (!isOpened && isCompleted) ZqSharedTooltipStyle.repositionTooltip()
}
)");
}

ZqSharedTooltipAttachedProperty::ZqSharedTooltipAttachedProperty(QObject* parent)
    : ZqAbstractTooltipAttachedProperty(parent, ZqSharedTooltipStyle::DEFAULT_DELAY_IN_MS,
                                        ZqSharedTooltipStyle::DEFAULT_TIMEOUT_IN_MS)
{
}

ZqSharedTooltipAttachedProperty* ZqSharedTooltipAttachedProperty::qmlAttachedProperties(QObject* object)
{
    // The warning does not stop creation: a non-Item still gets an attached object.
    _warnIfNotAnItem(object, "ZqSharedTooltip must be attached to an Item");
    return new ZqSharedTooltipAttachedProperty(object);
}

ZqAbstractTooltipStyle* ZqSharedTooltipAttachedProperty::style() const
{
    // Points to the shared static, so callers must not delete it.
    return &ZqSharedTooltipStyle::instance();
}
