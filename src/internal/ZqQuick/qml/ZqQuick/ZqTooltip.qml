import QtQuick
import ZqQuick 1.0

// Non-interactive text popup: opens `delay` ms after tooltipVisible becomes
// true and closes `timeout` ms after it becomes false; a new request cancels
// the pending one. Only shows inside a ZqLayer.
ZqPopupBase {
    id: tooltip

    // Takes no pointer input, so the item under it keeps its hover.
    enabled: false
    isModal: false
    dismissOnOutsideTap: false
    forceActiveFocusWhenOpened: false
    automaticallyOpenWhenCompleted: false

    property real maximumWidth: Number.MAX_VALUE
    property real maximumHeight: Number.MAX_VALUE

    // The request to show.
    property bool tooltipVisible: false

    property alias delay: openTimer.interval
    property alias timeout: closeTimer.interval

    property alias text: label.text
    property alias font: label.font
    property alias textColor: label.color
    property alias maximumLineCount: label.maximumLineCount
    property alias elide: label.elide
    property alias wrapMode: label.wrapMode
    property alias textMargin: label.padding

    property alias color: background.color
    // Soft edge and per-corner radii of the background.
    property alias fuzzyRadius: background.fuzzyRadius
    property alias fuzzyColor: background.fuzzyColor
    property alias topLeftRadius: background.topLeftRadius
    property alias topRightRadius: background.topRightRadius
    property alias bottomLeftRadius: background.bottomLeftRadius
    property alias bottomRightRadius: background.bottomRightRadius
    property color borderColor: "black"
    property real borderWidth: 0

    readonly property bool _isInLayer: tooltip.parent !== null && String(tooltip.parent).indexOf("ZqLayer") === 0
    readonly property real _allowedWidth: (_isInLayer ? tooltip.parent.width : Number.MAX_VALUE) - 2 * tooltip.margins
    readonly property real _allowedHeight: (_isInLayer ? tooltip.parent.height : Number.MAX_VALUE) - 2 * tooltip.margins

    implicitWidth: Math.min(label.implicitWidth, maximumWidth, _allowedWidth)
    implicitHeight: Math.min(label.implicitHeight, maximumHeight, _allowedHeight)

    visible: opacity > 0 && _isInLayer

    onTooltipVisibleChanged: {
        openTimer.stop()
        closeTimer.stop()
        if (tooltipVisible) {
            if (!isOpened)
                openTimer.start()
        } else if (isOpened) {
            closeTimer.start()
        }
    }

    function forceClose() {
        if (!tooltip.isOpened)
            return
        openTimer.stop()
        closeTimer.stop()
        const duration = tooltip.animationDuration
        tooltip.animationDuration = 0
        tooltip.close()
        tooltip.animationDuration = duration
    }

    function _prepareToOpen() {
        if (!tooltip.isOpened)
            tooltip.open()
    }

    function _prepareToClose() {
        if (tooltip.isOpened)
            tooltip.close()
    }

    Timer {
        id: openTimer
        interval: 500
        repeat: false
        triggeredOnStart: false
        onTriggered: tooltip._prepareToOpen()
    }

    Timer {
        id: closeTimer
        interval: 100
        repeat: false
        triggeredOnStart: false
        onTriggered: tooltip._prepareToClose()
    }

    ZqRectangle {
        id: background
        anchors.fill: parent
        color: "#ECECEC"
        fuzzyRadius: 5
        border.width: tooltip.borderWidth
        border.color: tooltip.borderColor
    }

    Text {
        id: label
        anchors.fill: parent
        color: "#3C3C3C"
        font.pixelSize: 12
        font.family: "Helvetica"
        font.italic: true
    }
}
