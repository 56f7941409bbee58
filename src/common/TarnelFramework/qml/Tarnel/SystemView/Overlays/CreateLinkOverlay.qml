import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The handle over the hovered connection point. Dragging it draws a dashed curve from
// the point to the pointer, which snaps to a point that accepts the link; the point
// under the pointer creates the link on release. Escape or a right-button press
// cancels the drag.
ZqOverlayItem {
    id: root

    // The canvas: it knows which drop area each drag is over.
    property ZqDropArea dropArea: null
    readonly property bool active: root._dragStarted

    // What the drop areas read from the drag's source: the instance and IO of the
    // point the drag started from, kept while the drag runs.
    readonly property QtObject instance: root._dragStarted ? root._dragInstance : root._targetInstance
    readonly property QtObject io: root._dragStarted ? root._dragIO : root._targetIO

    readonly property QtObject _targetInstance: (root.target && root.target.instance) ? root.target.instance : null
    readonly property QtObject _targetIO: (root.target && root.target.io) ? root.target.io : null

    property bool _dragStarted: false
    property QtObject _dragInstance: null
    property QtObject _dragIO: null
    property real _dragZoom: 1
    property var _dragKeys: ["IO"]
    // The pointer, in the overlay layer.
    property point _dragPosition: Qt.point(0, 0)
    readonly property point _hotSpot: Qt.point(8, 8)
    readonly property Item _layer: root._findLayer()

    // The point the curve snaps to: the destination of the drop area under the drag,
    // while it would take the link.
    property Item _destinationCandidate: null
    readonly property Item magnetizedDestination: (root._dragStarted && !!root._destinationCandidate
                                                   && root._destinationCandidate.containsValidDrag === true)
                                                  ? root._destinationCandidate : null
    property ZqDropArea _connectedDropArea: null

    readonly property bool _isTrigger: !!root.io && root.io.isTrigger === true
    readonly property real _zoom: root._dragStarted ? root._dragZoom
                                                    : ((root.target && root.target.zoom !== undefined) ? root.target.zoom : 1)

    group: "misc"
    tag: "createLink"
    // Keeps the point asking for us while the pointer is over the handle (which takes
    // the hover from the point) and while the drag runs.
    customFlag: root._dragStarted || handleHover.hovered

    // The application's overlay layer, which holds us: the first ancestor named
    // "overlayLayer", else our parent.
    function _findLayer() {
        for (let current = root.parent; current; current = current.parent) {
            if (current.objectName === "overlayLayer")
                return current;
        }
        return root.parent;
    }

    // The overlay's centre in the layer; reads the geometry of the overlay and of its
    // ancestors, so that a binding on it follows them.
    function _centreInLayer() {
        for (let item = root; item; item = item.parent) {
            item.x;
            item.y;
            item.scale;
        }
        const layer = root._layer;
        return layer ? layer.mapFromItem(root, root.width / 2, root.height / 2)
                     : Qt.point(root.x + root.width / 2, root.y + root.height / 2);
    }

    function _startDrag(scenePosition) {
        if (root._dragStarted || !root.target)
            return;
        root._dragInstance = root._targetInstance;
        root._dragIO = root._targetIO;
        root._dragZoom = (root.target.zoom !== undefined) ? root.target.zoom : 1;
        const keys = root.target.dragKeys;
        root._dragKeys = (keys && keys.length > 0) ? keys : ["IO"];
        root._destinationCandidate = null;
        root._dragPosition = root._layer ? root._layer.mapFromItem(null, scenePosition.x, scenePosition.y)
                                         : scenePosition;
        // Before the drag enters: every point makes its drop area for it.
        SystemViewManager.linkDragInProgress = true;
        root._dragStarted = true;
        root.forceActiveFocus();
    }

    function _moveDrag(scenePosition) {
        if (root._dragStarted)
            root._dragPosition = root._layer ? root._layer.mapFromItem(null, scenePosition.x, scenePosition.y)
                                             : scenePosition;
    }

    // The release: the point under the pointer handles the drop.
    function _endDrag() {
        if (!root._dragStarted)
            return;
        handle.Drag.drop();
        root._dragStarted = false;
        root._destinationCandidate = null;
        root._dragPosition = Qt.point(0, 0);
    }

    // Cancels the running drag; nothing is dropped.
    function resetDragHandler() {
        // Marked first: the handler that loses its point below must not drop.
        root._dragStarted = false;
        handle.Drag.cancel();
        handle.enabled = false;
        handle.enabled = true;
        root._destinationCandidate = null;
        root._dragPosition = Qt.point(0, 0);
    }

    function _updateDestinationCandidate() {
        if (!root._dragStarted || !root.dropArea) {
            root._destinationCandidate = null;
            return;
        }
        const area = root.dropArea.getTargetForDragSource(root);
        root._destinationCandidate = (area && area.destination) ? area.destination : null;
    }

    // Connected by hand: a Connections object cannot follow a signal named targetChanged,
    // its own target property has that notifier.
    function _connectDropArea() {
        if (root._connectedDropArea === root.dropArea)
            return;
        if (root._connectedDropArea)
            root._connectedDropArea.targetChanged.disconnect(root._updateDestinationCandidate);
        root._connectedDropArea = root.dropArea;
        if (root._connectedDropArea)
            root._connectedDropArea.targetChanged.connect(root._updateDestinationCandidate);
    }

    onDropAreaChanged: root._connectDropArea()
    Component.onCompleted: root._connectDropArea()
    Component.onDestruction: {
        if (root._connectedDropArea)
            root._connectedDropArea.targetChanged.disconnect(root._updateDestinationCandidate);
        if (root._heldSource)
            SystemViewDetailRequests.setRequested(root._heldSource, SystemViewDetailRequests.LINK_SOURCE, false);
        if (root._dragStarted)
            SystemViewManager.linkDragInProgress = false;
    }

    onVisibleChanged: {
        if (root.visible)
            dragHandler.enabled = true;
        else
            root._dragStarted = false;
    }

    // The source keeps its item (and so this handle its target) while the link is drawn, also
    // below the overview zoom once the pointer has left it.
    property QtObject _heldSource: null
    on_DragStartedChanged: {
        if (root._heldSource)
            SystemViewDetailRequests.setRequested(root._heldSource, SystemViewDetailRequests.LINK_SOURCE, false);
        root._heldSource = root._dragStarted ? root._dragInstance : null;
        if (root._heldSource)
            SystemViewDetailRequests.setRequested(root._heldSource, SystemViewDetailRequests.LINK_SOURCE, true);
        SystemViewManager.linkDragInProgress = root._dragStarted;
    }


    Keys.onShortcutOverride: function(event) {
        if (root._dragStarted && event.key === Qt.Key_Escape)
            event.accepted = true;
    }
    Keys.onEscapePressed: function(event) {
        if (!root._dragStarted) {
            event.accepted = false;
            return;
        }
        root.resetDragHandler();
        event.accepted = true;
    }

    MouseTracker {
        onRightClickPressedChanged: {
            if (rightClickPressed && root._dragStarted)
                root.resetDragHandler();
        }
    }

    // The part the user drags: centred on the point, then in the layer under the pointer.
    Item {
        id: handle

        objectName: "handle"
        parent: (root._dragStarted && root._layer) ? root._layer : root
        x: root._dragStarted ? root._dragPosition.x - root._hotSpot.x : (root.width - handle.width) / 2
        y: root._dragStarted ? root._dragPosition.y - root._hotSpot.y : (root.height - handle.height) / 2
        width: 16
        height: 16

        Drag.active: root._dragStarted
        Drag.dragType: Drag.Internal
        Drag.source: root
        Drag.keys: root._dragKeys
        Drag.hotSpot: root._hotSpot

        HoverHandler {
            id: handleHover

            cursorShape: (root.enabled && !root._dragStarted && !!root.target) ? Qt.PointingHandCursor
                                                                               : Qt.ArrowCursor
        }

        DragHandler {
            id: dragHandler

            target: null
            acceptedButtons: Qt.LeftButton
            dragThreshold: 0
            minimumPointCount: 1
            maximumPointCount: 1

            onActiveChanged: {
                if (dragHandler.active)
                    root._startDrag(dragHandler.centroid.scenePosition);
                else
                    root._endDrag();
            }
            onCentroidChanged: root._moveDrag(dragHandler.centroid.scenePosition)
        }

        // The ring of the point being dragged, at the zoom's scale; hidden while the
        // curve snaps to a destination.
        Item {
            objectName: "ring"
            anchors.centerIn: parent
            width: root._isTrigger ? SystemViewTheme.triggerVisualWidth : SystemViewTheme.ioVisualWidth
            height: root._isTrigger ? SystemViewTheme.triggerVisualHeigth : SystemViewTheme.ioVisualHeight
            scale: root._zoom
            visible: root._dragStarted && !root.magnetizedDestination

            readonly property color ringColor: SystemViewTheme.ioColor(root.io ? root.io.resolvedValueType
                                                                               : IOValueType.UNKNOWN,
                                                                       SystemViewTheme.palette)

            Rectangle {
                objectName: "ioRing"
                anchors.fill: parent
                radius: SystemViewTheme.ioVisualRadius
                visible: !root._isTrigger
                antialiasing: UISettings.antialiasing
                color: "transparent"
                border.width: 2
                border.color: parent.ringColor
            }

            HexagonalFrame {
                objectName: "triggerRing"
                anchors.fill: parent
                visible: root._isTrigger
                antialiasing: UISettings.antialiasing
                radius: 0
                color: "transparent"
                border.width: 2
                border.color: parent.ringColor
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: Qt.ClosedHandCursor
            }
        }
    }

    // The dashed curve from the point to the pointer, or to the point it snaps to.
    ZqCubicBezierCurve {
        id: feedback

        objectName: "feedback"

        readonly property bool shown: root._dragStarted
        readonly property real baseRadius: root._isTrigger ? SystemViewTheme.triggerVisualWidth / 2
                                                          : SystemViewTheme.ioVisualRadius
        readonly property real feedbackRadius: feedback.shown ? Math.ceil(feedback.baseRadius * root._zoom) : 0
        readonly property point startPoint: feedback.shown ? root._centreInLayer() : Qt.point(0, 0)
        readonly property bool towardsRight: root._dragPosition.x > feedback.startPoint.x
        readonly property bool forward: root._dragPosition.x > feedback.firstPoint.x
        readonly property var controls: feedback.forward
                                        ? CubicBezierUtils.controlPoints(feedback.firstPoint, feedback.secondPoint)
                                        : CubicBezierUtils.controlPoints(feedback.secondPoint, feedback.firstPoint)

        // Where the curve meets the destination it snaps to, in the layer.
        function _magnetPoint() {
            const destination = root.magnetizedDestination;
            const layer = root._layer;
            if (!destination || !layer || !destination.parent)
                return feedback.firstPoint;
            for (let item = destination; item; item = item.parent) {
                item.x;
                item.y;
                item.scale;
            }
            const rect = layer.mapFromItem(destination.parent, destination.x, destination.y,
                                           destination.width, destination.height);
            return Qt.point(feedback.towardsRight ? rect.x + 3 : rect.x + rect.width - 3, rect.y + rect.height / 2);
        }

        parent: (feedback.shown && root._layer) ? root._layer : root
        visible: feedback.shown
        enabled: false
        antialiasing: UISettings.antialiasing
        triangulationScaleFactor: 1

        firstPoint: feedback.shown ? Qt.point(feedback.startPoint.x + (feedback.towardsRight ? feedback.feedbackRadius
                                                                                               : -feedback.feedbackRadius),
                                              feedback.startPoint.y)
                                   : Qt.point(0, 0)
        secondPoint: !feedback.shown ? feedback.firstPoint
                                     : (root.magnetizedDestination
                                        ? feedback._magnetPoint()
                                        : Qt.point(root._dragPosition.x + (feedback.towardsRight ? -feedback.feedbackRadius
                                                                                                  : feedback.feedbackRadius),
                                                   root._dragPosition.y))
        firstControlPoint: feedback.forward ? feedback.controls.first : feedback.controls.second
        secondControlPoint: feedback.forward ? feedback.controls.second : feedback.controls.first

        stroke: feedback.shown ? SystemViewTheme.linkColor(root.io ? root.io.valueType : IOValueType.UNKNOWN, false,
                                                           SystemViewTheme.palette)
                               : "transparent"
        strokeWidth: Math.max(1, Math.round(3 * root._zoom))
        strokeDashArray: Math.max(3, Math.ceil(6 * root._zoom)) + "," + Math.max(1, Math.ceil(2 * root._zoom))
        strokeLineCap: Qt.FlatCap

        Behavior on secondPoint {
            enabled: !!root.magnetizedDestination

            PropertyAnimation {
                duration: 100
            }
        }
    }
}
