import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// A frame that is moved by dragging its body or its optional header strip (above the
// body), resized by eight handles around it, tapped, double-tapped and raised. Handles
// and header keep their on-screen size whatever the zoom. Declared children go into
// the body.
CustomFocusScope {
    id: root

    default property alias contentData: bodyContent.data

    property real zoom: 1.0
    readonly property bool isPressed: bodyArea.pressed || (!!root._headerArea && root._headerArea.pressed)
    readonly property bool isHovered: bodyHoverHandler.hovered || (!!root._headerArea && root._headerArea.reliableHovered)
                                      || root.isDragged
    readonly property bool isDragged: bodyArea.dragActive || (!!root._headerArea && root._headerArea.dragActive)
    readonly property bool isResized: root._activeResizes > 0

    property real minimumWidth: 0
    property real minimumHeight: 0
    // A maximum smaller than the minimum is ignored; −1: none.
    property real maximumWidth: -1
    property real maximumHeight: -1

    property bool draggableHeaderVisible: false
    property int draggableHeaderHeight: 20

    property bool allowsHorizontalResizing: true
    property bool allowsVerticalResizing: true
    property bool allowsCornerResizing: true
    property bool canBeMoved: true
    property bool canBeResized: true
    property bool canBeRaised: true

    property int resizeHandlerMargin: -2
    property int resizeHandlerSize: 15

    signal singleTapped(int modifiers)
    signal doubleTapped(int modifiers)
    signal dragStarted()
    signal dragFinished()
    signal resizeStarted(int origin)
    signal resizeFinished(int origin)
    signal raise(bool mandatory)
    signal innerPressAccepted(int modifiers)

    readonly property bool _horizontalHandlesEnabled: root.canBeResized && root.allowsHorizontalResizing
    readonly property bool _verticalHandlesEnabled: root.canBeResized && root.allowsVerticalResizing
    readonly property bool _cornerHandlesEnabled: root.canBeResized && root.allowsCornerResizing
    // Sizes are divided by the zoom only while something of a constant on-screen size is shown.
    readonly property real _sizeDivisor: (root.draggableHeaderVisible || root._horizontalHandlesEnabled
                                          || root._verticalHandlesEnabled || root._cornerHandlesEnabled)
                                         ? Math.max(root.zoom, 0.000001) : 1
    readonly property real _headerHeight: root.draggableHeaderVisible
                                          ? Math.max(0, root.draggableHeaderHeight / root._sizeDivisor) : 0
    readonly property real _handleThickness: Math.max(0, root.resizeHandlerSize / root._sizeDivisor
                                                         - root.resizeHandlerMargin)
    // How far a handle reaches beyond the edge it stands on.
    readonly property real _handleReach: root._handleThickness + root.resizeHandlerMargin
    // The top edge of the frame: the header's when it is shown.
    readonly property real _top: -root._headerHeight

    property int _activeResizes: 0
    // The header's mouse area, while the header is made.
    readonly property Item _headerArea: headerPressArea.item ? headerPressArea.item.area : null
    // A press or a drag of the header lasts.
    property bool _headerInUse: false
    property bool _lockedAtMinimumWidth: false
    property bool _lockedAtMaximumWidth: false
    property bool _lockedAtMinimumHeight: false
    property bool _lockedAtMaximumHeight: false

    // Overridable: called when a handle becomes active, for each of its moves and when it ends.
    function startResize(origin) {}

    function resize(origin, x, y, width, height) {
        ZqQmlUtils.setItemPositionAndSize(root, x, y, width, height);
    }

    function finishResize(origin) {}

    // Overridable: a double tap on a handle.
    function handleDoubleTap(origin) {}

    // Overridable: a move of a corner handle by (sceneDx, sceneDy) window pixels.
    function handleDragWidthAndHeight(dragItem, origin, sceneDx, sceneDy) {
        const geometry = root._handleDragWidthAndHeight(root.x, root.y, root.width, root.height, dragItem, origin,
                                                        sceneDx, sceneDy);
        root.resize(origin, geometry[0], geometry[1], geometry[2], geometry[3]);
    }

    function updateResizeState(handle) {
        if (handle.active) {
            root._lockedAtMinimumWidth = false;
            root._lockedAtMaximumWidth = false;
            root._lockedAtMinimumHeight = false;
            root._lockedAtMaximumHeight = false;
            root._activeResizes += 1;
            root.startResize(handle.origin);
            if (root.canBeRaised)
                root.raise(true);
            root.resizeStarted(handle.origin);
        } else {
            root._activeResizes = Math.max(0, root._activeResizes - 1);
            root.finishResize(handle.origin);
            root.resizeFinished(handle.origin);
        }
    }

    function handleDragWidth(dragItem, origin, sceneDx) {
        const pointer = root._pointerIn(dragItem, 0, 0, origin);
        const horizontal = root._resizeAxis(root.x, root.width, root.minimumWidth, root.maximumWidth, pointer.x,
                                            sceneDx / root._zoomDivisor(), root._isRightOrigin(origin), true);
        root.resize(origin, horizontal[0], root.y, horizontal[1], root.height);
    }

    function handleDragHeight(dragItem, origin, sceneDy) {
        const pointer = root._pointerIn(dragItem, 0, 0, origin);
        const vertical = root._resizeAxis(root.y, root.height, root.minimumHeight, root.maximumHeight, pointer.y,
                                          sceneDy / root._zoomDivisor(), root._isBottomOrigin(origin), false);
        root.resize(origin, root.x, vertical[0], root.width, vertical[1]);
    }

    // The new [x, y, width, height] of a frame at (x, y, width, height) whose corner
    // handle moved; the pointer is corrected by the difference between the frame's
    // actual position and the given one.
    function _handleDragWidthAndHeight(x, y, width, height, dragItem, origin, sceneDx, sceneDy) {
        const pointer = root._pointerIn(dragItem, root.x - x, root.y - y, origin);
        const divisor = root._zoomDivisor();
        const horizontal = root._resizeAxis(x, width, root.minimumWidth, root.maximumWidth, pointer.x,
                                            sceneDx / divisor, root._isRightOrigin(origin), true);
        const vertical = root._resizeAxis(y, height, root.minimumHeight, root.maximumHeight, pointer.y,
                                          sceneDy / divisor, root._isBottomOrigin(origin), false);
        return [horizontal[0], vertical[0], horizontal[1], vertical[1]];
    }

    function _zoomDivisor() {
        return Math.max(root.zoom, 0.000001);
    }

    function _isRightOrigin(origin) {
        return origin === Item.TopRight || origin === Item.Right || origin === Item.BottomRight;
    }

    function _isBottomOrigin(origin) {
        return origin === Item.BottomLeft || origin === Item.Bottom || origin === Item.BottomRight;
    }

    function _isTopOrigin(origin) {
        return origin === Item.TopLeft || origin === Item.Top || origin === Item.TopRight;
    }

    // The pointer of @p dragItem in the frame's coordinates, shifted by (dx, dy). A top
    // handle drags the header's edge, which lies above the frame's.
    function _pointerIn(dragItem, dx, dy, origin) {
        const mapped = root.mapFromItem(null, dragItem.pointerScenePosition.x, dragItem.pointerScenePosition.y);
        const topShift = root._isTopOrigin(origin) ? root._headerHeight : 0;
        return Qt.point(mapped.x + dx, mapped.y + dy + topShift);
    }

    function _setLocks(horizontal, atMinimum, atMaximum) {
        if (horizontal) {
            root._lockedAtMinimumWidth = atMinimum;
            root._lockedAtMaximumWidth = atMaximum;
        } else {
            root._lockedAtMinimumHeight = atMinimum;
            root._lockedAtMaximumHeight = atMaximum;
        }
    }

    // One axis of a resize: [start, size] from the frame's start and size, its limits,
    // the pointer's position along the axis in the frame's coordinates and the move
    // @p delta; @p atEnd for the right or bottom edge. The size is held at a limit while
    // the pointer is past it; leaving a limit puts the moving edge back under the pointer.
    function _resizeAxis(start, size, minimum, maximum, pointer, delta, atEnd, horizontal) {
        const maximumApplies = (maximum >= 0) && (maximum >= minimum);
        const lockedAtMinimum = horizontal ? root._lockedAtMinimumWidth : root._lockedAtMinimumHeight;
        const lockedAtMaximum = horizontal ? root._lockedAtMaximumWidth : root._lockedAtMaximumHeight;
        if (atEnd) {
            if (pointer < minimum) {
                root._setLocks(horizontal, true, false);
                return [start, minimum];
            }
            if (maximumApplies && pointer > maximum) {
                root._setLocks(horizontal, false, true);
                return [start, maximum];
            }
            if (lockedAtMinimum)
                delta = pointer - minimum;
            else if (lockedAtMaximum)
                delta = pointer - size;
            root._setLocks(horizontal, false, false);
            return [start, Math.max(size + delta, minimum)];
        }
        if (pointer > size - minimum) {
            root._setLocks(horizontal, true, false);
            return [start + size - minimum, minimum];
        }
        if (maximumApplies && (size - pointer > maximum)) {
            root._setLocks(horizontal, false, true);
            return [start - (maximum - size), maximum];
        }
        if (lockedAtMinimum)
            delta = pointer - (size - minimum);
        else if (lockedAtMaximum)
            delta = (maximum - size) + pointer;
        root._setLocks(horizontal, false, false);
        const newStart = Math.min(start + delta, start + size - minimum);
        return [newStart, Math.max(start + size - newStart, minimum)];
    }

    function _handleMoved(handle, sceneDx, sceneDy) {
        const origin = handle.origin;
        if (origin === Item.Left || origin === Item.Right)
            root.handleDragWidth(handle, origin, sceneDx);
        else if (origin === Item.Top || origin === Item.Bottom)
            root.handleDragHeight(handle, origin, sceneDy);
        else
            root.handleDragWidthAndHeight(handle, origin, sceneDx, sceneDy);
    }

    // A resize handle: active from its first move with the button down until the release.
    component ResizeHandle: MouseArea {
        id: handle

        // Inline components do not see the frame's id: the frame is given.
        required property Item frame
        required property int origin
        required property bool handleEnabled
        property bool active: false
        // The pointer while the handle is pressed, in window coordinates.
        property point pointerScenePosition: Qt.point(0, 0)
        property point _lastScenePosition: Qt.point(0, 0)

        enabled: handle.handleEnabled
        visible: handle.handleEnabled
        hoverEnabled: true
        preventStealing: true
        acceptedButtons: Qt.LeftButton
        cursorShape: (handle.origin === Item.Left || handle.origin === Item.Right)
                     ? Qt.SizeHorCursor
                     : (handle.origin === Item.Top || handle.origin === Item.Bottom)
                       ? Qt.SizeVerCursor
                       : (handle.origin === Item.TopLeft || handle.origin === Item.BottomRight)
                         ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor

        onPressed: (mouse) => {
            const scene = handle.mapToItem(null, mouse.x, mouse.y);
            handle._lastScenePosition = scene;
            handle.pointerScenePosition = scene;
        }

        onPositionChanged: (mouse) => {
            if (!handle.pressed)
                return;
            const scene = handle.mapToItem(null, mouse.x, mouse.y);
            const sceneDx = scene.x - handle._lastScenePosition.x;
            const sceneDy = scene.y - handle._lastScenePosition.y;
            handle.pointerScenePosition = scene;
            if (sceneDx === 0 && sceneDy === 0)
                return;
            handle._lastScenePosition = scene;
            handle.active = true;
            handle.frame._handleMoved(handle, sceneDx, sceneDy);
        }

        onReleased: handle.active = false
        onCanceled: handle.active = false
        onEnabledChanged: {
            if (!handle.enabled)
                handle.active = false;
        }
        onActiveChanged: handle.frame.updateResizeState(handle)
        onDoubleClicked: handle.frame.handleDoubleTap(handle.origin)
    }

    DetectInnerPressArea {
        id: bodyPressArea

        anchors.fill: parent

        onInnerPressDetected: {
            if (root.canBeRaised)
                root.raise(false);
        }
        onInnerPressAccepted: (modifiers) => root.innerPressAccepted(modifiers)

        // The body's hover. The body's mouse area lies below the content, and an item of
        // the content that accepts hover (a drop area does, for its cursor) keeps hover
        // from it; a hover handler here sees the pointer whatever takes it below. Blocking,
        // as the mouse area is: a frame nested in the content takes the hover from this one.
        HoverHandler {
            id: bodyHoverHandler

            blocking: true
        }

        ResizableContainerItemMouseArea {
            id: bodyArea

            objectName: "bodyArea"
            anchors.fill: parent
            target: root.canBeMoved ? root : null
            tapTarget: root
        }

        Item {
            id: bodyContent

            anchors.fill: parent
        }
    }

    // The header is made only while it shows, and kept while a press or drag of it lasts.
    Loader {
        id: headerPressArea

        objectName: "header"
        x: 0
        y: root._top
        width: root.width
        height: root._headerHeight
        visible: root.draggableHeaderVisible
        active: root.draggableHeaderVisible || root._headerInUse

        sourceComponent: DetectInnerPressArea {
            readonly property alias area: headerArea

            onInnerPressDetected: {
                if (root.canBeRaised)
                    root.raise(false);
            }
            onInnerPressAccepted: (modifiers) => root.innerPressAccepted(modifiers)

            ResizableContainerItemMouseArea {
                id: headerArea

                anchors.fill: parent
                target: root.canBeMoved ? root : null
                tapTarget: root

                onPressedChanged: root._headerInUse = headerArea.pressed || headerArea.dragActive
                onDragActiveChanged: root._headerInUse = headerArea.pressed || headerArea.dragActive
            }
        }
    }

    // The handles exist only while the frame can be resized (the selected instance's), so
    // that a canvas of many frames makes no handle for each of them. Their container lies
    // at the frame's origin: their geometry is the frame's.
    Loader {
        id: handlesLoader

        objectName: "resizeHandles"
        z: 2
        // Kept while a resize runs, so that the handle that runs it ends it.
        active: root._horizontalHandlesEnabled || root._verticalHandlesEnabled || root._cornerHandlesEnabled
                || root._activeResizes > 0
        sourceComponent: Item {
            objectName: "resizeHandlesContainer"

            // Corners: squares outside the frame's corners.
            ResizeHandle {
                frame: root
                objectName: "topLeftHandle"
                origin: Item.TopLeft
                handleEnabled: root._cornerHandlesEnabled
                x: -root._handleReach
                y: root._top - root._handleReach
                width: handleEnabled ? root._handleThickness : 0
                height: width
            }

            ResizeHandle {
                frame: root
                objectName: "topRightHandle"
                origin: Item.TopRight
                handleEnabled: root._cornerHandlesEnabled
                x: root.width + root.resizeHandlerMargin
                y: root._top - root._handleReach
                width: handleEnabled ? root._handleThickness : 0
                height: width
            }

            ResizeHandle {
                frame: root
                objectName: "bottomRightHandle"
                origin: Item.BottomRight
                handleEnabled: root._cornerHandlesEnabled
                x: root.width + root.resizeHandlerMargin
                y: root.height + root.resizeHandlerMargin
                width: handleEnabled ? root._handleThickness : 0
                height: width
            }

            ResizeHandle {
                frame: root
                objectName: "bottomLeftHandle"
                origin: Item.BottomLeft
                handleEnabled: root._cornerHandlesEnabled
                x: -root._handleReach
                y: root.height + root.resizeHandlerMargin
                width: handleEnabled ? root._handleThickness : 0
                height: width
            }

            // Sides: between the corner handles when those are enabled, else along the whole side.
            ResizeHandle {
                frame: root
                objectName: "leftHandle"
                origin: Item.Left
                handleEnabled: root._horizontalHandlesEnabled
                x: -root._handleReach
                y: root._cornerHandlesEnabled ? root._top - root.resizeHandlerMargin : root._top - root._handleReach
                width: handleEnabled ? root._handleThickness : 0
                height: !handleEnabled ? 0
                                       : Math.max(0, root.height - root._top
                                                     + 2 * (root._cornerHandlesEnabled ? root.resizeHandlerMargin
                                                                                       : root._handleReach))
            }

            ResizeHandle {
                frame: root
                objectName: "rightHandle"
                origin: Item.Right
                handleEnabled: root._horizontalHandlesEnabled
                x: root.width + root.resizeHandlerMargin
                y: root._cornerHandlesEnabled ? root._top - root.resizeHandlerMargin : root._top - root._handleReach
                width: handleEnabled ? root._handleThickness : 0
                height: !handleEnabled ? 0
                                       : Math.max(0, root.height - root._top
                                                     + 2 * (root._cornerHandlesEnabled ? root.resizeHandlerMargin
                                                                                       : root._handleReach))
            }

            ResizeHandle {
                frame: root
                objectName: "topHandle"
                origin: Item.Top
                handleEnabled: root._verticalHandlesEnabled
                x: root._cornerHandlesEnabled ? -root.resizeHandlerMargin : -root._handleReach
                y: root._top - root._handleReach
                width: !handleEnabled ? 0
                                      : Math.max(0, root.width
                                                    + 2 * (root._cornerHandlesEnabled ? root.resizeHandlerMargin
                                                                                      : root._handleReach))
                height: handleEnabled ? root._handleThickness : 0
            }

            ResizeHandle {
                frame: root
                objectName: "bottomHandle"
                origin: Item.Bottom
                handleEnabled: root._verticalHandlesEnabled
                x: root._cornerHandlesEnabled ? -root.resizeHandlerMargin : -root._handleReach
                y: root.height + root.resizeHandlerMargin
                width: !handleEnabled ? 0
                                      : Math.max(0, root.width
                                                    + 2 * (root._cornerHandlesEnabled ? root.resizeHandlerMargin
                                                                                      : root._handleReach))
                height: handleEnabled ? root._handleThickness : 0
            }
        }
    }
}
