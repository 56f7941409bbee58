import QtQuick
import Tarnel.UI.Sketch 1.0

// Row of a ScrollNDragList. Its children go into an inner content item of fixed size; the
// row must be neither anchored nor sized. The list finds the row under the dragged one.
FocusScope {
    id: root

    default property alias contentData: content.data

    readonly property ListView listView: ListView.view
    property Item parentItemWhenDragged: listView ? listView.parentItemWhenDragged : null
    property int itemIndex: 0
    property color placeholderColor: TarnelUISketchTheme.missingSwatch9F9F9F
    property int placeholderHeight: listView ? listView.placeholderHeight : 0
    property int draggedItemIndex: listView ? listView.draggedItemIndex : -1
    property int autoscrollEdgeSize: 10
    property int intervalScrollListViewToEnsureVisibility: 0
    readonly property bool isDragged: _dragging
    readonly property bool isPressed: mouseArea.pressed
    readonly property bool isHovered: mouseArea.containsMouse
    property bool canBeDragged: true
    property real leftMarginWhenDragged: 0
    property real forceMinY: -1
    property real forceMaxY: -1
    property ListView listViewToAutoScroll: listView
    // Height from the top of the row where a press starts a drag; a press below it is left
    // to the row's content, such as rows of a list nested in it (-1: the whole row).
    property real pressableHeight: -1
    readonly property bool draggable: canBeDragged && listView !== null && listView.count > 1

    signal updateItemModelIndex(int from, int to)

    // Drag state lasts until the release has been handled, so that the drop target, the
    // hosting item and the list's above/below flags are still those of the drag.
    property bool _dragging: false
    property real _pressY: 0

    readonly property bool _isFirst: itemIndex === 0 || (itemIndex === 1 && draggedItemIndex === 0)
    readonly property bool _isLast: listView !== null
                                    && (itemIndex === listView.count - 1
                                        || (itemIndex === listView.count - 2 && draggedItemIndex === listView.count - 1))
    readonly property bool _droppedAbove: !_dragging && _isFirst && listView !== null && listView.isDraggedItemAboveList
    readonly property bool _droppedBelow: !_dragging && listView !== null && listView.itemIndexBelowCursor === itemIndex

    width: content.width
    height: topPlaceholder.height + contentSlot.height + bottomPlaceholder.height

    // Vertical offset of the list in the hosting item; reads the y of every ancestor so that
    // bindings using it follow a scrolling container.
    function _listTopInHost() {
        if (!listView || !parentItemWhenDragged)
            return 0;
        let item = listView;
        while (item) {
            item.y; // dependency
            item = item.parent;
        }
        return listView.mapToItem(parentItemWhenDragged, 0, 0).y;
    }

    function _startDrag() {
        const host = parentItemWhenDragged;
        if (host) {
            const pos = wrapper.mapToItem(host, 0, 0);
            _dragging = true;
            wrapper.x = pos.x + leftMarginWhenDragged;
            wrapper.y = pos.y;
        } else {
            _dragging = true;
        }
        if (listView) {
            listView.placeholderHeight = content.height;
            listView.draggedItemIndex = itemIndex;
        }
        content.forceActiveFocus();
    }

    function _endDrag() {
        const current = itemIndex;
        const list = listView;
        let dropIndex = list ? list.itemIndexBelowCursor : -1;
        const above = list ? list.isDraggedItemAboveList : false;
        if (list) {
            // The comparison with the current index comes before the shift, so dropping the
            // last row below the list reports (last, last) and leaves the order unchanged.
            if (dropIndex >= 0 && dropIndex !== current) {
                if (dropIndex < current && !above)
                    dropIndex += 1;
                root.updateItemModelIndex(current, dropIndex);
                visibilityTimer.restart();
            } else if (dropIndex < 0) {
                console.warn(root + " error: can not perform drop");
            }
        }
        wrapper.Drag.drop();
        _dragging = false;
        wrapper.x = 0;
        wrapper.y = 0;
        if (list)
            list.draggedItemIndex = -1;
    }

    // The limits are in the hosting item; until the drag starts, the row still lies in its
    // slot, whose coordinates are offset from the host's. Without the offset, the row could
    // not start a drag upwards: any step up looks past the top limit.
    function _slotOffsetInHost() {
        if (_dragging || !parentItemWhenDragged)
            return 0;
        return contentSlot.mapToItem(parentItemWhenDragged, 0, 0).y;
    }

    function _dragMinimumY() {
        if (forceMinY !== -1)
            return forceMinY - content.height / 2 - _slotOffsetInHost();
        return _listTopInHost() - content.height / 2 - _slotOffsetInHost();
    }

    function _dragMaximumY() {
        const offset = _slotOffsetInHost();
        if (forceMaxY !== -1)
            return forceMaxY - content.height / 2 - offset;
        const bottom = listView ? Math.min(listView.height, listView.contentHeight) : 0;
        return _listTopInHost() + bottom - content.height / 2 - offset;
    }

    // Forced limits that move during a drag take the dragged row with them at once.
    onForceMinYChanged: _keepInsideLimits()
    onForceMaxYChanged: _keepInsideLimits()
    function _keepInsideLimits() {
        if (!_dragging)
            return;
        wrapper.y = Math.max(_dragMinimumY(), Math.min(wrapper.y, _dragMaximumY()));
    }

    Rectangle {
        id: topPlaceholder
        width: content.width
        height: root._droppedAbove ? root.placeholderHeight : 0
        color: root.placeholderColor
    }

    Item {
        id: contentSlot
        y: topPlaceholder.height
        width: content.width
        height: root._dragging ? 0 : content.height
    }

    Rectangle {
        id: bottomPlaceholder
        y: contentSlot.y + contentSlot.height
        width: content.width
        height: root._droppedBelow ? root.placeholderHeight : 0
        color: root.placeholderColor
    }

    Item {
        id: wrapper

        parent: root._dragging && root.parentItemWhenDragged ? root.parentItemWhenDragged : contentSlot
        width: content.width
        height: content.height
        z: root._dragging ? 1 : 0

        Drag.active: root._dragging
        Drag.source: root
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: root._pressY

        onYChanged: {
            if (root._dragging && root.listView)
                root.listView.draggedItemYPos = y;
        }

        Item {
            id: content
            width: childrenRect.width
            height: childrenRect.height
        }

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            enabled: root.draggable
            hoverEnabled: true
            cursorShape: root._dragging ? Qt.ClosedHandCursor : Qt.ArrowCursor
            drag.target: wrapper
            drag.axis: Drag.YAxis
            drag.smoothed: false

            onPressed: mouse => {
                if (root.pressableHeight >= 0 && mouse.y > root.pressableHeight) {
                    mouse.accepted = false;
                    return;
                }
                root._pressY = mouse.y;
                drag.minimumY = Qt.binding(() => root._dragMinimumY());
                drag.maximumY = Qt.binding(() => root._dragMaximumY());
            }
            onReleased: {
                root.forceActiveFocus();
                if (root._dragging)
                    root._endDrag();
                drag.minimumY = -Number.MAX_VALUE;
                drag.maximumY = Number.MAX_VALUE;
            }
            onCanceled: {
                if (root._dragging) {
                    root._dragging = false;
                    wrapper.x = 0;
                    wrapper.y = 0;
                    if (root.listView)
                        root.listView.draggedItemIndex = -1;
                }
            }

            Connections {
                target: mouseArea.drag
                function onActiveChanged() {
                    if (mouseArea.drag.active && !root._dragging)
                        root._startDrag();
                }
            }
        }
    }

    // Auto-scroll of the list while the dragged row nears one of its edges; a running scroll
    // restarts when its target moves.
    readonly property real _cursorYInList: {
        if (!_dragging || !listViewToAutoScroll)
            return -1;
        wrapper.y;
        return wrapper.mapToItem(listViewToAutoScroll, 0, _pressY).y;
    }
    SmoothedAnimation {
        id: scrollUp
        target: root.listViewToAutoScroll
        property: "contentY"
        to: root.listViewToAutoScroll ? root.listViewToAutoScroll.originY : 0
        running: root._dragging && root.listViewToAutoScroll !== null && root._cursorYInList < root.autoscrollEdgeSize
        onToChanged: if (running) restart()
    }
    SmoothedAnimation {
        id: scrollDown
        target: root.listViewToAutoScroll
        property: "contentY"
        to: root.listViewToAutoScroll
            ? Math.max(root.listViewToAutoScroll.originY + root.listViewToAutoScroll.contentHeight
                       - root.listViewToAutoScroll.height, root.listViewToAutoScroll.originY)
            : 0
        running: root._dragging && root.listViewToAutoScroll !== null
                 && root._cursorYInList > root.listViewToAutoScroll.height - root.autoscrollEdgeSize
        onToChanged: if (running) restart()
    }

    Timer {
        id: visibilityTimer
        interval: root.intervalScrollListViewToEnsureVisibility
        onTriggered: {
            if (root.listView)
                root.listView.positionViewAtIndex(root.itemIndex, ListView.Contain);
        }
    }
}
