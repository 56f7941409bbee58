import QtQuick
import OrvalinkTarnel.UI 1.0

// Row of a DraggableList. Its children go into an inner content item of fixed size; the
// row must be neither anchored nor sized. Drop positions are found by two drop areas
// around each row.
FocusScope {
    id: root

    default property alias contentData: content.data

    readonly property ListView listView: ListView.view
    property Item parentItemWhenDragged: listView ? listView.parentItemWhenDragged : null
    property int itemIndex: 0
    property var keys: []
    property color placeholderColor: TarnelTheme.orvcolorPressed
    property int placeholderHeight: listView ? listView.placeholderHeight : 0
    property int draggedItemIndex: listView ? listView.draggedItemIndex : -1
    property int autoscrollEdgeSize: 10
    property int intervalScrollListViewToEnsureVisibility: 0
    readonly property bool isDragged: _dragging
    readonly property bool isPressed: mouseArea.pressed
    readonly property bool isHovered: mouseArea.containsMouse
    property bool canBeDragged: true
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
    readonly property bool _droppedAbove: !_dragging && (topDropArea.containsDrag
                                                         || (_isFirst && listView !== null && listView.isDraggedItemAboveList))
    readonly property bool _droppedBelow: !_dragging && (bottomDropArea.containsDrag
                                                         || (_isLast && listView !== null && listView.isDraggedItemBelowList))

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
            wrapper.x = pos.x;
            wrapper.y = pos.y;
        } else {
            _dragging = true;
        }
        if (listView) {
            listView.placeholderHeight = content.height;
            listView.draggedItemIndex = itemIndex;
        }
    }

    function _computeDropIndex() {
        const target = wrapper.Drag.target;
        if (target && target.dropIndex !== undefined)
            return target.dropIndex;
        if (!listView)
            return -1;
        const listTop = _listTopInHost();
        const y = wrapper.y + content.height / 2;
        if (listView.isDraggedItemAboveList)
            return 0;
        if (listView.isDraggedItemBelowList || (y - listTop + listView.originY) >= listView.contentHeight)
            return listView.count;
        let index = listView.indexAt(content.width / 2, y - listTop + listView.contentY);
        if (index >= 0 && listView.indexAt(content.width / 2, wrapper.y - listTop + listView.contentY) === index)
            index += 1;
        return index;
    }

    function _endDrag() {
        let dropIndex = _computeDropIndex();
        const current = itemIndex;
        _dragging = false;
        wrapper.x = 0;
        wrapper.y = 0;
        if (listView)
            listView.draggedItemIndex = -1;
        if (dropIndex >= 0) {
            if (dropIndex > current)
                dropIndex -= 1;
            if (dropIndex !== current) {
                root.updateItemModelIndex(current, dropIndex);
                visibilityTimer.restart();
            }
        } else {
            console.warn(root + " error: can not perform drop");
        }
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
        Drag.keys: root.keys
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

        // Under the content: the row's own buttons and fields keep their presses, and a
        // press anywhere else on the row drags it, even inside a flickable container.
        MouseArea {
            id: mouseArea

            anchors.fill: parent
            z: -1
            enabled: root.draggable
            preventStealing: true
            hoverEnabled: true
            drag.target: wrapper
            drag.axis: Drag.YAxis
            drag.smoothed: false

            onPressed: mouse => {
                root._pressY = mouse.y;
                drag.minimumY = Qt.binding(() => root._listTopInHost() - content.height / 2);
                drag.maximumY = Qt.binding(() => root._listTopInHost() + (root.listView ? root.listView.height : 0)
                                                 - content.height / 2);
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

    DropArea {
        id: topDropArea

        readonly property int dropIndex: root.itemIndex
        readonly property real _centre: topPlaceholder.height + content.height / 2

        enabled: !root._dragging
        keys: root.keys
        width: content.width
        height: content.height / 2 + (root._isFirst ? root.placeholderHeight : 0)
                + (root._droppedAbove ? root.placeholderHeight * (root._isFirst ? 2 : 1) : 0)
        y: _centre - height
    }

    DropArea {
        id: bottomDropArea

        readonly property int dropIndex: root.itemIndex + 1

        enabled: !root._dragging
        keys: root.keys
        width: content.width
        y: topPlaceholder.height + content.height / 2
        height: {
            if (root._isLast && root.listView) {
                const minimum = root._droppedBelow ? 2 * root.placeholderHeight : root.placeholderHeight;
                return Math.max(root.listView.height - root.y, minimum);
            }
            return content.height / 2 + (root._droppedBelow ? root.placeholderHeight : 0);
        }
    }

    // Auto-scroll of the list while the dragged row nears one of its edges.
    readonly property real _cursorYInList: {
        if (!_dragging || !listView)
            return -1;
        wrapper.y;
        return wrapper.mapToItem(listView, 0, _pressY).y;
    }
    SmoothedAnimation {
        target: root.listView
        property: "contentY"
        to: 0
        running: root._dragging && root.listView !== null && root._cursorYInList < root.autoscrollEdgeSize
    }
    SmoothedAnimation {
        target: root.listView
        property: "contentY"
        to: root.listView ? Math.max(root.listView.contentHeight - root.listView.height, 0) : 0
        running: root._dragging && root.listView !== null
                 && root._cursorYInList > root.listView.height - root.autoscrollEdgeSize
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
