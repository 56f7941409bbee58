import QtQuick
import ZqQuick 1.0

// Reorderable list that finds the row under the dragged one itself, so that it also works
// while its content is scrolled. Its owner sets its height.
ZqListView {
    id: root

    property Item parentItemWhenDragged: null
    property int placeholderHeight: 20
    property int draggedItemIndex: -1
    property int draggedItemYPos: 0
    property bool isDraggedItemAboveList: false
    property bool isDraggedItemBelowList: false
    property int itemIndexBelowCursor: -1

    interactive: false

    function _updateDropPosition() {
        if (draggedItemIndex < 0 || !parentItemWhenDragged)
            return;
        const top = root.mapToItem(parentItemWhenDragged, 0, 0);
        const shown = top.y - (contentY - originY);
        isDraggedItemAboveList = draggedItemYPos <= shown;
        isDraggedItemBelowList = draggedItemYPos >= shown + contentHeight - placeholderHeight;
        if (itemIndexBelowCursor === -1)
            itemIndexBelowCursor = draggedItemIndex - 1;
        if (isDraggedItemAboveList) {
            itemIndexBelowCursor = 0;
        } else if (isDraggedItemBelowList) {
            itemIndexBelowCursor = draggedItemIndex === count - 1 ? count - 2 : count - 1;
        } else {
            const index = indexAt(1, draggedItemYPos - (top.y - contentY));
            if (index >= 0)
                itemIndexBelowCursor = index;
        }
    }

    onDraggedItemIndexChanged: {
        isDraggedItemAboveList = false;
        isDraggedItemBelowList = false;
        itemIndexBelowCursor = -1;
    }
    onDraggedItemYPosChanged: _updateDropPosition()
    onContentYChanged: _updateDropPosition()
}
