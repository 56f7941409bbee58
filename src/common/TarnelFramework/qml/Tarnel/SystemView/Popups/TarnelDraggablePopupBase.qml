import QtQuick
import OrvalinkTarnel.UI 1.0
import ZqQuick 1.0

// A non-modal popup that the user moves by dragging it and resizes by its edges and
// corners, between its minimum and maximum sizes. While open it stays inside its
// parent up to the positionInParent margins (negative by default: up to half of it may
// leave the parent); its opening and any change of its content's size pull it fully
// inside. Wheel and pinch events over it never reach what lies below.
ZqPopupBase {
    id: popup

    // The children of an item that fills the popup.
    default property alias customContent: contentArea.data

    property int minimumWidth: 50
    property int maximumWidth: 2147483647
    property int minimumHeight: 50
    property int maximumHeight: 2147483647

    property real positionInParentTopMargin: -height / 2
    property real positionInParentBottomMargin: -height / 2
    property real positionInParentLeftMargin: -width / 2
    property real positionInParentRightMargin: -width / 2

    property bool allowsHorizontalResizing: false
    property bool allowsVerticalResizing: false

    readonly property int _resizeHandleSize: 4
    readonly property bool _cornersEnabled: allowsHorizontalResizing && allowsVerticalResizing

    // Draws the popup above its siblings.
    function toForeground() {
        ZqQmlUtils.setAsLastChild(popup)
    }

    // Keeps the popup inside its parent, the given distances away from its edges.
    function checkPosition(leftMargin, rightMargin, topMargin, bottomMargin) {
        const container = popup.parent
        if (!container)
            return
        let newX = popup.x
        let newY = popup.y
        const maximumX = container.width - popup.width - rightMargin
        const maximumY = container.height - popup.height - bottomMargin
        if (newX <= leftMargin)
            newX = leftMargin
        else if (newX > maximumX)
            newX = maximumX
        if (newY <= topMargin)
            newY = topMargin
        else if (newY > maximumY)
            newY = maximumY
        ZqQmlUtils.setItemPosition(popup, newX, newY, false)
    }

    function checkPositionWithMargins() {
        popup.checkPosition(popup.positionInParentLeftMargin, popup.positionInParentRightMargin,
                            popup.positionInParentTopMargin, popup.positionInParentBottomMargin)
    }

    function resize(origin, x, y, width, height) {
        ZqQmlUtils.setItemPositionAndSize(popup, x, y, width, height, false)
    }

    // One axis of a resize: the new position and size of the popup along it, and the
    // handle's locks. The dragged edge stays still while the pointer is beyond a limit,
    // and goes back under the pointer once the pointer comes back.
    function _resizeAxis(fromStart, delta, pointer, position, size, minimum, maximum, lockedByMinimum,
                         lockedByMaximum) {
        const roomToShrink = size - minimum
        const roomToGrow = maximum - size
        const result = {position: position, size: size, lockedByMinimum: false, lockedByMaximum: false}
        if (fromStart ? pointer > roomToShrink : pointer < minimum) {
            result.lockedByMinimum = true
            if (size !== minimum) {
                if (fromStart)
                    result.position = position + roomToShrink
                result.size = minimum
            }
        } else if (maximum > minimum && (fromStart ? size - pointer > maximum : pointer > maximum)) {
            result.lockedByMaximum = true
            if (size !== maximum) {
                if (fromStart)
                    result.position = position - roomToGrow
                result.size = maximum
            }
        } else {
            let step = delta
            if (lockedByMinimum)
                step = fromStart ? pointer - roomToShrink : pointer - minimum
            else if (lockedByMaximum)
                step = fromStart ? roomToGrow + pointer : pointer - size
            if (fromStart) {
                const end = position + size
                result.position = Math.min(position + step, position + roomToShrink)
                result.size = Math.max(end - result.position, minimum)
            } else {
                result.size = Math.max(size + step, minimum)
            }
        }
        return result
    }

    function _pointerInPopup(dragItem) {
        return dragItem.mapToItem(popup, dragItem.centroid.position.x, dragItem.centroid.position.y)
    }

    function handleDragWidth(dragItem, origin, sceneDx) {
        const pointer = popup._pointerInPopup(dragItem)
        const axis = popup._resizeAxis(origin === Item.Left, sceneDx, pointer.x, popup.x, popup.width,
                                       popup.minimumWidth, popup.maximumWidth, dragItem.isLockedByMinimumValue,
                                       dragItem.isLockedByMaximumValue)
        dragItem.isLockedByMinimumValue = axis.lockedByMinimum
        dragItem.isLockedByMaximumValue = axis.lockedByMaximum
        popup.resize(origin, axis.position, popup.y, axis.size, popup.height)
    }

    function handleDragHeight(dragItem, origin, sceneDy) {
        const pointer = popup._pointerInPopup(dragItem)
        const axis = popup._resizeAxis(origin === Item.Top, sceneDy, pointer.y, popup.y, popup.height,
                                       popup.minimumHeight, popup.maximumHeight, dragItem.isLockedByMinimumValue,
                                       dragItem.isLockedByMaximumValue)
        dragItem.isLockedByMinimumValue = axis.lockedByMinimum
        dragItem.isLockedByMaximumValue = axis.lockedByMaximum
        popup.resize(origin, popup.x, axis.position, popup.width, axis.size)
    }

    function handleDragWidthAndHeight(dragItem, origin, sceneDx, sceneDy) {
        const pointer = popup._pointerInPopup(dragItem)
        const fromLeft = origin === Item.TopLeft || origin === Item.BottomLeft
        const fromTop = origin === Item.TopLeft || origin === Item.TopRight
        const horizontal = popup._resizeAxis(fromLeft, sceneDx, pointer.x, popup.x, popup.width, popup.minimumWidth,
                                             popup.maximumWidth, dragItem.isLockedByMinimumWidth,
                                             dragItem.isLockedByMaximumWidth)
        const vertical = popup._resizeAxis(fromTop, sceneDy, pointer.y, popup.y, popup.height, popup.minimumHeight,
                                           popup.maximumHeight, dragItem.isLockedByMinimumHeight,
                                           dragItem.isLockedByMaximumHeight)
        dragItem.isLockedByMinimumWidth = horizontal.lockedByMinimum
        dragItem.isLockedByMaximumWidth = horizontal.lockedByMaximum
        dragItem.isLockedByMinimumHeight = vertical.lockedByMinimum
        dragItem.isLockedByMaximumHeight = vertical.lockedByMaximum
        popup.resize(origin, horizontal.position, vertical.position, horizontal.size, vertical.size)
    }

    onXChanged: {
        if (popup.isOpened)
            popup.checkPositionWithMargins()
    }
    onYChanged: {
        if (popup.isOpened)
            popup.checkPositionWithMargins()
    }
    onImplicitWidthChanged: {
        if (popup.isOpened)
            popup.checkPosition(0, 0, 0, 0)
    }
    onImplicitHeightChanged: {
        if (popup.isOpened)
            popup.checkPosition(0, 0, 0, 0)
    }
    onOpened: {
        // Placed where it was opened, then moved by the user only: the placement's
        // bindings would take it back.
        popup.x = popup.x
        popup.y = popup.y
        popup.checkPosition(0, 0, 0, 0)
    }

    // Keeps pinches off the canvas below; under the content.
    PinchArea {
        objectName: "pinchArea"
        anchors.fill: parent
    }

    // Keeps wheel events off the canvas below.
    WheelHandler {
        objectName: "wheelHandler"
    }

    HoverHandler {
        cursorShape: Qt.SizeAllCursor
    }

    TapHandler {
        gesturePolicy: TapHandler.WithinBounds
        onPressedChanged: {
            if (pressed)
                popup.toForeground()
        }
    }

    DragHandler {
        id: moveHandler

        property vector2d _previous: Qt.vector2d(0, 0)

        objectName: "moveHandler"
        target: null
        maximumPointCount: 1

        onActiveChanged: {
            moveHandler._previous = Qt.vector2d(0, 0)
            if (active)
                popup.toForeground()
        }
        onTranslationChanged: {
            const dx = translation.x - moveHandler._previous.x
            const dy = translation.y - moveHandler._previous.y
            moveHandler._previous = translation
            if (active)
                ZqQmlUtils.setItemPosition(popup, popup.x + dx, popup.y + dy, false)
        }
    }

    Item {
        id: contentArea
        objectName: "contentArea"
        anchors.fill: parent
    }

    // Resize handles, above the content.

    DragSide {
        id: topSide
        objectName: "topSide"
        x: popup._resizeHandleSize
        y: 0
        width: popup.width - 2 * popup._resizeHandleSize
        height: popup._resizeHandleSize
        isHorizontal: false
        dragEnabled: popup.allowsVerticalResizing
        enabled: popup.allowsVerticalResizing
        onDeltaDrag: (sceneDx, sceneDy) => popup.handleDragHeight(topSide, Item.Top, sceneDy)
    }
    DragSide {
        id: bottomSide
        objectName: "bottomSide"
        x: popup._resizeHandleSize
        y: popup.height - popup._resizeHandleSize
        width: popup.width - 2 * popup._resizeHandleSize
        height: popup._resizeHandleSize
        isHorizontal: false
        dragEnabled: popup.allowsVerticalResizing
        enabled: popup.allowsVerticalResizing
        onDeltaDrag: (sceneDx, sceneDy) => popup.handleDragHeight(bottomSide, Item.Bottom, sceneDy)
    }
    DragSide {
        id: leftSide
        objectName: "leftSide"
        x: 0
        y: popup._resizeHandleSize
        width: popup._resizeHandleSize
        height: popup.height - 2 * popup._resizeHandleSize
        isHorizontal: true
        dragEnabled: popup.allowsHorizontalResizing
        enabled: popup.allowsHorizontalResizing
        onDeltaDrag: (sceneDx, sceneDy) => popup.handleDragWidth(leftSide, Item.Left, sceneDx)
    }
    DragSide {
        id: rightSide
        objectName: "rightSide"
        x: popup.width - popup._resizeHandleSize
        y: popup._resizeHandleSize
        width: popup._resizeHandleSize
        height: popup.height - 2 * popup._resizeHandleSize
        isHorizontal: true
        dragEnabled: popup.allowsHorizontalResizing
        enabled: popup.allowsHorizontalResizing
        onDeltaDrag: (sceneDx, sceneDy) => popup.handleDragWidth(rightSide, Item.Right, sceneDx)
    }

    DragCorner {
        id: topLeftCorner
        objectName: "topLeftCorner"
        x: 0
        y: 0
        width: popup._cornersEnabled ? popup._resizeHandleSize : 0
        height: width
        isTopLeftOrBottomRight: true
        dragEnabled: popup._cornersEnabled
        enabled: popup._cornersEnabled
        onDeltaDrag: (sceneDx, sceneDy) => popup.handleDragWidthAndHeight(topLeftCorner, Item.TopLeft, sceneDx, sceneDy)
    }
    DragCorner {
        id: topRightCorner
        objectName: "topRightCorner"
        x: popup.width - popup._resizeHandleSize
        y: 0
        width: popup._cornersEnabled ? popup._resizeHandleSize : 0
        height: width
        isTopLeftOrBottomRight: false
        dragEnabled: popup._cornersEnabled
        enabled: popup._cornersEnabled
        onDeltaDrag: (sceneDx, sceneDy) => popup.handleDragWidthAndHeight(topRightCorner, Item.TopRight, sceneDx, sceneDy)
    }
    DragCorner {
        id: bottomRightCorner
        objectName: "bottomRightCorner"
        x: popup.width - popup._resizeHandleSize
        y: popup.height - popup._resizeHandleSize
        width: popup._cornersEnabled ? popup._resizeHandleSize : 0
        height: width
        isTopLeftOrBottomRight: true
        dragEnabled: popup._cornersEnabled
        enabled: popup._cornersEnabled
        onDeltaDrag: (sceneDx, sceneDy) => popup.handleDragWidthAndHeight(bottomRightCorner, Item.BottomRight, sceneDx, sceneDy)
    }
    DragCorner {
        id: bottomLeftCorner
        objectName: "bottomLeftCorner"
        x: 0
        y: popup.height - popup._resizeHandleSize
        width: popup._cornersEnabled ? popup._resizeHandleSize : 0
        height: width
        isTopLeftOrBottomRight: false
        dragEnabled: popup._cornersEnabled
        enabled: popup._cornersEnabled
        onDeltaDrag: (sceneDx, sceneDy) => popup.handleDragWidthAndHeight(bottomLeftCorner, Item.BottomLeft, sceneDx, sceneDy)
    }
}
