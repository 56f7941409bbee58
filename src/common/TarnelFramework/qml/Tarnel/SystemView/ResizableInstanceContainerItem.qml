import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// The frame of one instance on the canvas: it holds the container that creates the
// instance's item and turns the frame's gestures into operations of the system view
// manager, each finished gesture one undo step.
ResizableContainerItem {
    id: root

    property alias instance: viewContainer.instance
    property alias source: viewContainer.source
    property alias parentVisibleArea: viewContainer.parentVisibleArea
    readonly property InstanceViewContainer container: viewContainer

    // The position that the last drag delta started from.
    property point _dragPosition: Qt.point(0, 0)
    property bool _handlingDragDelta: false
    // The geometry a resize of an aspect-preserving corner starts from, kept between moves.
    property var _resizeRecord: null

    // The drag writes the frame's position: these bindings survive such writes.
    Binding {
        target: root
        property: "x"
        value: root.instance ? root.instance.x : 0
    }

    Binding {
        target: root
        property: "y"
        value: root.instance ? root.instance.y : 0
    }

    width: root.instance ? root.instance.width : 0
    height: root.instance ? root.instance.height : 0
    z: (root.instance && !isNaN(root.instance.z)) ? root.instance.z : 0
    implicitWidth: viewContainer.implicitWidth
    implicitHeight: viewContainer.implicitHeight
    minimumWidth: viewContainer.minimumWidth
    minimumHeight: viewContainer.minimumHeight
    maximumWidth: viewContainer.maximumWidth
    maximumHeight: viewContainer.maximumHeight
    draggableHeaderVisible: viewContainer.showDraggableHeader
    allowsHorizontalResizing: viewContainer.allowsHorizontalResizing
    allowsVerticalResizing: viewContainer.allowsVerticalResizing
    allowsCornerResizing: viewContainer.allowsCornerResizing
    canBeRaised: !!root.instance && root.instance.canBeRaised
    canBeMoved: !!root.instance && root.instance.canBeMoved
    // One instance at a time.
    canBeResized: SystemViewManager.singleInstanceSelected && !!root.instance && root.instance.canBeResized
                  && root.instance.selected

    // The rubber band finds the frame of an instance this way.
    ZqObjectAssociation.associatedObject: root.instance
    ZqObjectAssociation.tag: "instance"
    ZqObjectAssociation.enabled: !!root.instance

    function _clearSelectionIfNeeded() {
        if (root.instance && !root.instance.selected)
            SystemViewManager.unselectAll(root.instance);
    }

    function _preservesAspectRatio(origin) {
        return !!root.instance && root.instance.cornerResizingPreservesAspectRatio
               && origin !== Item.Left && origin !== Item.Right && origin !== Item.Top && origin !== Item.Bottom;
    }

    // Sends the move since the last delta to the manager.
    function _forwardDragDelta() {
        const dx = root.x - root._dragPosition.x;
        const dy = root.y - root._dragPosition.y;
        root._dragPosition = Qt.point(root.x, root.y);
        if (dx === 0 && dy === 0)
            return;
        root._handlingDragDelta = true;
        SystemViewManager.dragInstance(root.instance, dx, dy);
        root._handlingDragDelta = false;
        root._dragPosition = Qt.point(root.x, root.y);
    }

    function startResize(origin) {
        root._resizeRecord = root._preservesAspectRatio(origin)
                             ? {x: root.x, y: root.y, width: root.width, height: root.height} : null;
        if (root.instance)
            SystemViewManager.startResizeInstance(root.instance, origin);
    }

    function resize(origin, x, y, width, height) {
        if (!root.instance)
            return;
        const before = root.instance.mapFromSystemToParentContent(0, 0);
        SystemViewManager.resizeInstance(root.instance, origin, x, y, width, height);
        if (root._resizeRecord === null)
            return;
        // The instance may move its origin to keep its ratio: the record follows it on
        // the side that the handle drags.
        const after = root.instance ? root.instance.mapFromSystemToParentContent(0, 0) : before;
        const left = origin === Item.TopLeft || origin === Item.BottomLeft;
        const top = origin === Item.TopLeft || origin === Item.TopRight;
        root._resizeRecord = {x: x + (left ? after.x - before.x : 0), y: y + (top ? after.y - before.y : 0),
                              width: width, height: height};
    }

    function finishResize(origin) {
        root._resizeRecord = null;
        if (root.instance)
            SystemViewManager.finishResizeInstance(root.instance, origin);
    }

    function handleDoubleTap(origin) {
        if (root.instance)
            SystemViewManager.fitInstanceToContent(root.instance);
    }

    function handleDragWidthAndHeight(dragItem, origin, sceneDx, sceneDy) {
        const record = root._resizeRecord;
        const geometry = record === null
                ? root._handleDragWidthAndHeight(root.x, root.y, root.width, root.height, dragItem, origin,
                                                 sceneDx, sceneDy)
                : root._handleDragWidthAndHeight(record.x, record.y, record.width, record.height, dragItem, origin,
                                                 sceneDx, sceneDy);
        root.resize(origin, geometry[0], geometry[1], geometry[2], geometry[3]);
    }

    onSingleTapped: (modifiers) => {
        // Text fields inside other instances lose the focus.
        viewContainer.forceActiveFocus();
        if (root.instance)
            SystemViewManager.switchInstanceSelection(root.instance, (modifiers & Qt.ControlModifier) !== 0);
    }

    onDoubleTapped: {
        if (!root.instance)
            return;
        SystemViewManager.fitViewportToInstance(root.instance);
        Analytics.trackEvent(Analytics.systemViewCategory, "Double tap - Fit viewport to instance");
    }

    onDragStarted: {
        if (!root.instance)
            return;
        // From the instance's position: the frame may already have followed the pointer.
        root._dragPosition = Qt.point(root.instance.x, root.instance.y);
        SystemViewManager.startDragInstance(root.instance);
        root._clearSelectionIfNeeded();
    }

    onPositionChanged: {
        if (!root.isDragged)
            return;
        // The frame also moves when its reference frame does (a sibling's move grows the
        // parent group) while a delta is handled: only the start of the next delta changes.
        if (root._handlingDragDelta || !root.instance) {
            root._dragPosition = Qt.point(root.x, root.y);
            return;
        }
        root._forwardDragDelta();
    }

    onDragFinished: {
        if (!root.instance)
            return;
        root._forwardDragDelta();
        SystemViewManager.finishDragInstance(root.instance);
        // The frame shows where the instance ended, wherever the pointer was let go.
        ZqQmlUtils.setItemPosition(root, root.instance.x, root.instance.y);
    }

    onResizeStarted: root._clearSelectionIfNeeded()

    onInnerPressAccepted: (modifiers) => {
        if ((modifiers & Qt.ControlModifier) === 0)
            root._clearSelectionIfNeeded();
    }

    InstanceViewContainer {
        id: viewContainer

        anchors.fill: parent
        errorFallbackSource: "qrc:/qml/Tarnel/SystemView/SystemViewItemFallback_QmlErrors.qml"
        zoom: root.zoom
        hovered: root.isHovered
        pressed: root.isPressed
        dragged: root.isDragged

        onOverlayInnerPress: (modifiers) => {
            if (root.canBeRaised)
                root.raise(false);
            if ((modifiers & Qt.ControlModifier) === 0)
                root._clearSelectionIfNeeded();
        }
    }
}
