import QtQuick

// A frame with four corner handles over a picture being resized. It reports
// the size the user drags to; the owner resizes the picture and moves the
// overlay.
Item {
    id: overlay

    property real minimumWidth: 0
    property real minimumHeight: 0
    // A maximum counts only when it is larger than the minimum.
    property real maximumWidth: -1
    property real maximumHeight: -1
    // A plain property: a binding on an alias of the frame's grouped border crashes Qt 6.4.
    property color resizeBorderColor: "black"

    signal startResize()
    signal resize(real width, real height)
    signal finishResize()

    // Applies a drag of a corner: left handles grow leftwards, top handles upwards.
    function _resizeBy(dx, dy, left, top) {
        let newWidth = width + (left ? -dx : dx)
        let newHeight = height + (top ? -dy : dy)
        if (newWidth < minimumWidth)
            newWidth = minimumWidth
        else if (maximumWidth > minimumWidth && newWidth > maximumWidth)
            newWidth = maximumWidth
        if (newHeight < minimumHeight)
            newHeight = minimumHeight
        else if (maximumHeight > minimumHeight && newHeight > maximumHeight)
            newHeight = maximumHeight
        overlay.resize(newWidth, newHeight)
    }

    Rectangle {
        id: frame

        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: overlay.resizeBorderColor
    }

    Repeater {
        model: [
            { "left": true, "top": true },
            { "left": false, "top": true },
            { "left": false, "top": false },
            { "left": true, "top": false }
        ]

        delegate: ImageResizeOverlayCornerHandle {
            required property var modelData

            objectName: (modelData.top ? "top" : "bottom") + (modelData.left ? "Left" : "Right") + "Handle"
            x: (modelData.left ? 0 : overlay.width) - width / 2
            y: (modelData.top ? 0 : overlay.height) - height / 2
            color: overlay.resizeBorderColor
            enabled: overlay.enabled
            isTopLeftOrBottomRight: modelData.left === modelData.top

            onActiveChanged: active ? overlay.startResize() : overlay.finishResize()
            onDeltaDrag: (sceneDx, sceneDy) => overlay._resizeBy(sceneDx, sceneDy, modelData.left, modelData.top)
        }
    }
}
