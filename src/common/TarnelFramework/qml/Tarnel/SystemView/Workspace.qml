import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The pan-and-zoom surface of the canvas: what is declared inside a workspace lives
// in its plane's content item. Mouse drags, the wheel, trackpads, pinches and the
// space bar pan and zoom the plane at once; the functions that fit or reset animate.
Item {
    id: root

    default property alias contentData: plane.data
    readonly property alias contentItem: plane.contentItem

    property alias targetOriginX: plane.targetOriginX
    property alias targetOriginY: plane.targetOriginY
    property alias targetZoom: plane.targetZoom
    readonly property alias originX: plane.originX
    readonly property alias originY: plane.originY
    readonly property alias zoom: plane.zoom

    property alias minimumZoom: plane.minimumZoom
    property alias maximumZoom: plane.maximumZoom
    readonly property alias zoomIncrement: plane.zoomIncrement

    readonly property alias visibleArea: plane.visibleArea
    readonly property alias sceneBounds: plane.sceneBounds

    property alias fitAreaLeftMargin: plane.fitAreaLeftMargin
    property alias fitAreaTopMargin: plane.fitAreaTopMargin
    property alias fitAreaRightMargin: plane.fitAreaRightMargin
    property alias fitAreaBottomMargin: plane.fitAreaBottomMargin

    property int panAndZoomAnimationDurationInMilliseconds: 250

    // True from the handler's passive grab until its release.
    property bool _leftButtonPressed: false
    property bool _rightButtonPressed: false
    readonly property bool _panning: leftPanHandler.active || spacePanHandler.active || rightPanHandler.active

    signal backgroundSingleTapped(int modifiers)
    signal backgroundDoubleTapped(int modifiers)

    function resetZoom() {
        plane.resetZoom(true);
    }

    function fitAllInView(percentage = 1) {
        plane.fitViewportToItems(true, percentage);
    }

    function fitToArea(area, percentage = 1) {
        plane.fitViewportToArea(area, true, percentage);
    }

    function ensureAreaIsVisible(minimumZoom, area) {
        plane.ensureAreaIsVisible(minimumZoom, area, true);
    }

    function translate(dx, dy) {
        plane.translate(dx, dy, false);
    }

    function zoomIn() {
        plane.zoomIn();
    }

    function zoomOut() {
        plane.zoomOut();
    }

    function mapToPlane(x, y) {
        return plane.mapToPlane(x, y);
    }

    function mapFromPlane(x, y) {
        return plane.mapFromPlane(x, y);
    }

    // Whether a grab transition starts or ends a press of a pan handler.
    function _pressedAfter(transition, pressed) {
        if (transition === PointerDevice.GrabPassive || transition === PointerDevice.GrabExclusive)
            return true;
        if (transition === PointerDevice.UngrabPassive || transition === PointerDevice.UngrabExclusive
                || transition === PointerDevice.CancelGrabPassive || transition === PointerDevice.CancelGrabExclusive)
            return false;
        return pressed;
    }

    // Pans by the move of the pointer in the scene since the last one: the handler's own
    // translation is wrong once it took the point over from another handler.
    component PanHandler: DragHandler {
        id: panHandler

        // Inline components do not see the ids of this file: the throttle fed and the item
        // that takes the focus are given.
        property QtObject panThrottle: null
        property Item focusTarget: null
        property point _lastScenePosition: Qt.point(0, 0)

        target: null
        maximumPointCount: 1
        grabPermissions: PointerHandler.ApprovesTakeOverByHandlersOfSameType
                         | PointerHandler.ApprovesTakeOverByHandlersOfDifferentType
                         | PointerHandler.ApprovesTakeOverByItems | PointerHandler.ApprovesCancellation
                         | PointerHandler.ApprovesTakeOverByAnything

        onActiveChanged: {
            if (panHandler.active) {
                if (panHandler.focusTarget)
                    panHandler.focusTarget.forceActiveFocus();
                panHandler._lastScenePosition = panHandler.centroid.sceneGrabPosition;
            }
        }

        onTranslationChanged: {
            if (!panHandler.active || !panHandler.panThrottle)
                return;
            const position = panHandler.centroid.scenePosition;
            panHandler.panThrottle.dx += position.x - panHandler._lastScenePosition.x;
            panHandler.panThrottle.dy += position.y - panHandler._lastScenePosition.y;
            panHandler._lastScenePosition = position;
            panHandler.panThrottle.throttle();
        }
    }

    // A batch of deltas becomes one immediate move of the plane.
    component TranslationThrottle: Throttle {
        property real dx: 0
        property real dy: 0

        delay: 20
    }

    ZqCursor.cursorShape: root._panning ? Qt.ClosedHandCursor
                                        : (root._leftButtonPressed ? Qt.OpenHandCursor : Qt.ArrowCursor)

    KeyboardTracker {
        id: keyboardTracker
    }

    WorkspacePlane {
        id: plane

        objectName: "plane"
        anchors.fill: parent

        Behavior on contentItem.x {
            NumberAnimation {
                duration: root.panAndZoomAnimationDurationInMilliseconds
            }
        }

        Behavior on contentItem.y {
            NumberAnimation {
                duration: root.panAndZoomAnimationDurationInMilliseconds
            }
        }

        Behavior on contentItem.scale {
            NumberAnimation {
                duration: root.panAndZoomAnimationDurationInMilliseconds
            }
        }
    }

    // 1. Taps on the background only: a tap handler alone would tap through items.
    ZqTapHandler {
        id: tapHandler

        grabPermissions: PointerHandler.ApprovesTakeOverByAnything

        function _isOnBackground(eventPoint) {
            const content = plane.contentItem;
            if (!content)
                return true;
            const point = content.mapFromItem(root, eventPoint.position.x, eventPoint.position.y);
            return !ZqQmlUtils.hasItemAt(content, point);
        }

        onTapped: function(eventPoint, button) {
            if (!tapHandler._isOnBackground(eventPoint))
                return;
            root.forceActiveFocus();
            root.backgroundSingleTapped(tapHandler.point.modifiers);
        }

        onDoubleTapped: function(eventPoint, button) {
            if (tapHandler._isOnBackground(eventPoint))
                root.backgroundDoubleTapped(tapHandler.point.modifiers);
        }
    }

    // 2. Left-button pan.
    PanHandler {
        id: leftPanHandler

        panThrottle: panDeltas
        focusTarget: root
        acceptedButtons: Qt.LeftButton
        enabled: !keyboardTracker.spacePressed

        onGrabChanged: function(transition, point) {
            root._leftButtonPressed = root._pressedAfter(transition, root._leftButtonPressed);
        }
    }

    // 3. Pans, at most one move of the plane per 20 ms.
    TranslationThrottle {
        id: panDeltas

        onTriggered: {
            const dx = panDeltas.dx;
            const dy = panDeltas.dy;
            panDeltas.dx = 0;
            panDeltas.dy = 0;
            plane.translate(dx, dy, false);
        }
    }

    // 4. Pinch: the ratio of successive scales, gathered over 20 ms.
    PinchHandler {
        id: pinchHandler

        property real _lastScale: 1.0

        target: null
        xAxis.enabled: false
        yAxis.enabled: false

        onActiveChanged: pinchHandler._lastScale = 1.0

        onUpdated: {
            if (!pinchHandler.active || pinchHandler.activeScale <= 0 || pinchHandler._lastScale <= 0)
                return;
            pinchThrottle.factor *= pinchHandler.activeScale / pinchHandler._lastScale;
            pinchHandler._lastScale = pinchHandler.activeScale;
            pinchThrottle.centroid = pinchHandler.centroid.position;
            pinchThrottle.throttle();
        }
    }

    Throttle {
        id: pinchThrottle

        property real factor: 1.0
        property point centroid: Qt.point(0, 0)

        delay: 20

        onTriggered: {
            const factor = pinchThrottle.factor;
            pinchThrottle.factor = 1.0;
            plane.zoomOn(factor, pinchThrottle.centroid.x, pinchThrottle.centroid.y, false);
        }
    }

    // 5. Mouse wheel: one zoom step per notch, about the pointer.
    WheelHandler {
        id: mouseWheelHandler

        target: null
        acceptedDevices: PointerDevice.Mouse
        orientation: Qt.Vertical

        onWheel: function(event) {
            const delta = event.angleDelta.y;
            if (delta !== 0) {
                const steps = Math.abs(delta) / 120;
                const step = (delta > 0) ? plane.zoomIncrement : 1 / plane.zoomIncrement;
                plane.zoomOn(Math.pow(step, steps), event.x, event.y, false);
            }
            event.accepted = true;
        }
    }

    // 6. Trackpads and touch screens scroll the plane.
    ZqWheelHandler {
        id: scrollHandler

        target: null
        acceptedDevices: PointerDevice.TouchPad | PointerDevice.TouchScreen

        onWheel: function(event) {
            scrollThrottle.dx += Math.trunc(event.pixelDelta.x);
            scrollThrottle.dy += Math.trunc(event.pixelDelta.y);
            scrollThrottle.throttle();
            event.accepted = true;
        }
    }

    TranslationThrottle {
        id: scrollThrottle

        onTriggered: {
            const dx = scrollThrottle.dx;
            const dy = scrollThrottle.dy;
            scrollThrottle.dx = 0;
            scrollThrottle.dy = 0;
            if (dx !== 0 || dy !== 0)
                plane.translate(dx, dy, false);
        }
    }

    // 7. Above the plane: the space-bar pan and the right- or middle-button pan.
    Item {
        id: panOverlay

        objectName: "panOverlay"
        anchors.fill: parent

        PanHandler {
            id: spacePanHandler

            panThrottle: panDeltas
            focusTarget: root
            acceptedButtons: Qt.LeftButton
            enabled: keyboardTracker.spacePressed
        }

        PanHandler {
            id: rightPanHandler

            panThrottle: panDeltas
            focusTarget: root
            acceptedButtons: Qt.RightButton | Qt.MiddleButton

            onGrabChanged: function(transition, point) {
                root._rightButtonPressed = root._pressedAfter(transition, root._rightButtonPressed);
            }
        }

        // 8. The hand shown over everything while a pan can start or runs.
        Item {
            objectName: "panCursor"
            anchors.fill: parent
            visible: keyboardTracker.spacePressed || root._rightButtonPressed

            ZqCursor.cursorShape: root._panning ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        }
    }
}
