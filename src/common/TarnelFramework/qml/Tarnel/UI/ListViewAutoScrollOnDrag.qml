import QtQuick
import ZqQuick 1.0

// List view that scrolls by itself while something dragged over it nears its top or bottom
// edge. Drop areas call dragEnter, dragPositionChanged and dragExit.
ZqListView {
    id: root

    property int autoScroll: 0 // -1 up, 1 down, 0 none
    property real autoscrollEdgeSize: 15

    function dragEnter(item, x, y) {
    }

    function dragPositionChanged(item, x, y) {
        stopTimer.stop();
        const point = item ? item.mapToItem(root, x, y) : Qt.point(x, y);
        if (point.y < autoscrollEdgeSize)
            autoScroll = -1;
        else if (point.y > height - autoscrollEdgeSize)
            autoScroll = 1;
        else
            autoScroll = 0;
    }

    // A short delay lets a move into a neighbouring drop area continue the scroll.
    function dragExit(item) {
        stopTimer.restart();
    }

    Timer {
        id: stopTimer
        interval: 50
        onTriggered: root.autoScroll = 0
    }

    SmoothedAnimation {
        target: root
        property: "contentY"
        to: root.originY
        running: root.autoScroll === -1
    }

    SmoothedAnimation {
        target: root
        property: "contentY"
        to: Math.max(root.contentHeight - root.height, root.originY)
        running: root.autoScroll === 1
    }
}
