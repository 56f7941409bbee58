import QtQuick

// Vertical list whose rows (DraggableListItem) can be reordered by dragging. The list never
// moves model rows: its rows emit updateItemModelIndex(from, to) and the owner moves them.
ListView {
    id: root

    // Item that hosts a row while it is dragged, so that the row can leave the list's bounds.
    property Item parentItemWhenDragged: null
    property int placeholderHeight: 20
    property int draggedItemIndex: -1
    property int draggedItemYPos: 0
    property bool isDraggedItemAboveList: false
    property bool isDraggedItemBelowList: false

    height: contentHeight
    interactive: false

    onDraggedItemIndexChanged: {
        isDraggedItemAboveList = false;
        isDraggedItemBelowList = false;
    }

    onDraggedItemYPosChanged: {
        if (!parentItemWhenDragged)
            return;
        const top = root.mapToItem(parentItemWhenDragged, 0, 0);
        isDraggedItemAboveList = draggedItemYPos <= top.y;
        isDraggedItemBelowList = draggedItemYPos >= top.y + contentHeight - placeholderHeight;
    }
}
