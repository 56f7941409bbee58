import QtQuick 2.15

// Drop area of a package row: asks the controller whether the drag may land on
// this row, highlights the package that would receive it, and hands the drop to
// the controller as a move or an external drop.
DropArea {
    id: root

    property ListView listViewToAutoScroll: null
    property var controller: null
    property var packageTreeItem: null

    property bool _canHandleDrag: false

    // A drag between QML items carries its types as the keys of the dragged item
    // (Drag.keys), a drag from elsewhere as the formats of its data.
    function _formatsOf(drag) {
        return (drag.formats || []).concat(drag.keys || [])
    }

    function _sourceItemIsSelected(drag) {
        return root.controller.doesPackageOrElementBelongToSelectedItems(drag.source)
    }

    function _canHandle(drag) {
        if (!root.controller || !root.packageTreeItem)
            return false
        if (drag.hasUrls && root.controller.canHandleDragNDropUrls(drag.urls))
            return true
        if (root.controller.canHandleDragNDropFormats(root._formatsOf(drag)) && drag.source) {
            return _sourceItemIsSelected(drag) ? root.controller.canHandleDragNDropSelectedItems(root.packageTreeItem)
                                               : root.controller.canHandleDragNDropPackageOrElement(root.packageTreeItem,
                                                                                                   drag.source)
        }
        return false
    }

    function _clearHighlight() {
        if (root.controller && root.packageTreeItem && root.packageTreeItem.packageOrElement)
            root.controller.updateHighlightForDrag(root.packageTreeItem, false)
        root._canHandleDrag = false
    }

    // The handlers read the drag and drop events by their properties only.
    function handleEntered(drag) {
        root._canHandleDrag = root._canHandle(drag)
        if (root.controller && root.packageTreeItem && root.packageTreeItem.packageOrElement
                && (root._canHandleDrag || drag.source))
            root.controller.updateHighlightForDrag(root.packageTreeItem, root._canHandleDrag)
        if (!root._canHandleDrag) {
            // Accepted all the same, so that the cursor shows the refusal and moves
            // keep coming for the auto-scroll.
            drag.accepted = true
            drag.action = Qt.IgnoreAction
        }
        if (root.listViewToAutoScroll)
            root.listViewToAutoScroll.dragEnter(root, drag.x, drag.y)
    }

    function handlePositionChanged(drag) {
        if (!root._canHandleDrag) {
            drag.accepted = true
            drag.action = Qt.IgnoreAction
        }
        if (root.listViewToAutoScroll)
            root.listViewToAutoScroll.dragPositionChanged(root, drag.x, drag.y)
    }

    function handleExited() {
        root._clearHighlight()
        if (root.listViewToAutoScroll)
            root.listViewToAutoScroll.dragExit(root)
    }

    function handleDropped(drop) {
        let handled = false
        const element = root.packageTreeItem ? root.packageTreeItem.packageOrElement : null
        if (root._canHandleDrag && element) {
            if (drop.hasUrls && root.controller.canHandleDragNDropUrls(drop.urls)) {
                root.controller.handleExternalDrop(element, drop.urls)
                handled = true
            } else if (drop.source) {
                const path = element.isPackage ? element.fullyQualifiedName : element.package
                if (root.controller.doesPackageOrElementBelongToSelectedItems(drop.source))
                    root.controller.moveSelectedPackageTreeItem(path)
                else
                    root.controller.movePackageOrElementToPackage(drop.source, path)
                handled = true
            }
        }
        if (handled) {
            drop.acceptProposedAction()
        } else {
            drop.accepted = true
            drop.action = Qt.IgnoreAction
        }
        root._clearHighlight()
    }

    onEntered: drag => root.handleEntered(drag)
    onPositionChanged: drag => root.handlePositionChanged(drag)
    onExited: root.handleExited()
    onDropped: drop => root.handleDropped(drop)
}
