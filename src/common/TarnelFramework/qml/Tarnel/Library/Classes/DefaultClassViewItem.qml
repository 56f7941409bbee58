import QtQuick
import QtQuick.Controls.Basic as Controls
import ZqQuick 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0

// Default view of a class: a header with the class's name and package, the blocks of
// its sections in one scrolling column, each loaded from the file its class gives, and,
// at its left when shown, the table of contents: one entry per block, reorderable by
// drag within its own list, a click scrolling the column to the entry's block.
// Items declared inside a view built on this one go to its overlay area, a layer over
// the whole view where the overlays of the groups "hover", "focus", "add_drag_block"
// and "drag_block" are laid over their targets; the view has its own "drag_block"
// overlay, the grip of the hovered entry.
Item {
    id: root

    property var classObject: null
    property Classes controller: null
    property bool showTableOfContents: true
    readonly property bool immutable: classObject ? classObject.immutable : false

    property int tableOfContentsWidth: 220
    property int headerHeight: 64
    property int margins: 12

    readonly property ClassViewModel viewModel: classViewModel
    readonly property ListView blocksView: blocksList
    readonly property ListView tableOfContents: tableOfContentsList
    readonly property Item overlayArea: overlayLayer
    default property alias overlays: overlayLayer.data

    // Scrolls the column so that the block at @p index is at its top.
    function scrollToBlock(index) {
        if (index >= 0 && index < blocksList.count)
            blocksList.positionViewAtIndex(index, ListView.Beginning);
    }

    // The block item at @p index of the column, when it exists.
    function blockItemAt(index) {
        const loader = blocksList.itemAtIndex(index);
        return loader ? loader.item : null;
    }

    // The table-of-contents entry at @p index, when it exists.
    function entryItemAt(index) {
        const row = tableOfContentsList.itemAtIndex(index);
        return row ? row.entry : null;
    }

    ClassViewModel {
        id: classViewModel
        packageOrClass: root.classObject
    }

    // A block the user has just created must exist to take the focus: bring it in view.
    Connections {
        target: classViewModel.blocks
        function onRowsInserted(parent, first, last) {
            if (root.controller && root.controller.newItemIncomingInList)
                Qt.callLater(() => blocksList.positionViewAtIndex(first, ListView.Contain));
        }
    }

    Rectangle {
        anchors.fill: parent
        color: TarnelUISketchTheme.orvColorWhite
    }

    // Table of contents.
    Rectangle {
        id: tableOfContentsPanel
        objectName: "tableOfContentsPanel"
        visible: root.showTableOfContents
        x: 0
        y: 0
        width: visible ? root.tableOfContentsWidth : 0
        height: root.height
        color: TarnelUISketchTheme.orvGreyGrey0LightPopupBackground

        ScrollNDragList {
            id: tableOfContentsList
            objectName: "tableOfContents"
            anchors.fill: parent
            anchors.topMargin: root.margins
            clip: true
            // Without a table, no entry exists at all.
            model: root.showTableOfContents ? classViewModel.blocks : null
            parentItemWhenDragged: root
            placeholderHeight: 24

            delegate: ScrollNDragListItem {
                id: row

                required property var model
                required property int index
                readonly property var block: model.qtObject
                readonly property Item entry: entryLoader.item
                // Bounds of the list (a section's placeholder or items) the entry lies in.
                readonly property int listStart: { tableOfContentsList.count; return classViewModel.listStart(index); }
                readonly property int listEnd: { tableOfContentsList.count; return classViewModel.listEnd(index); }
                property bool _draggedSincePress: false

                itemIndex: index
                canBeDragged: entry !== null && entry.canBeDragged && listEnd - listStart > 1
                pressableHeight: entry !== null ? entry.ownRowHeight : -1

                onUpdateItemModelIndex: (from, to) => {
                    if (!entry)
                        return;
                    const last = listEnd - 1;
                    const target = Math.max(listStart, Math.min(to, last));
                    if (target !== from)
                        entry.moveRequested(from - listStart, target - listStart);
                }
                onIsDraggedChanged: if (isDragged) _draggedSincePress = true
                onIsPressedChanged: {
                    if (isPressed)
                        _draggedSincePress = false;
                    else if (!_draggedSincePress && isHovered)
                        root.scrollToBlock(index);
                }

                Loader {
                    id: entryLoader
                    width: tableOfContentsList.width

                    Component.onCompleted: {
                        const url = classViewModel.tableOfContentsEntryUrl(row.block);
                        if (url.toString() === "")
                            return;
                        setSource(url, {
                            "block": row.block,
                            "classObject": root.classObject,
                            "controller": root.controller,
                            "viewModel": classViewModel,
                            "immutable": root.immutable,
                            "itemIndex": row.index
                        });
                    }
                    onLoaded: {
                        item.width = Qt.binding(() => entryLoader.width);
                        item.classObject = Qt.binding(() => root.classObject);
                        item.controller = Qt.binding(() => root.controller);
                        item.immutable = Qt.binding(() => root.immutable);
                        item.itemIndex = Qt.binding(() => row.index);
                    }

                    // An entry that can not be dragged is clicked here; a draggable one
                    // through the row's press and release.
                    TapHandler {
                        enabled: !row.draggable
                        onTapped: root.scrollToBlock(row.index)
                    }
                }
            }
        }
    }

    // Header and blocks.
    Item {
        id: mainPanel
        x: tableOfContentsPanel.width
        width: root.width - x
        height: root.height

        ClassViewHeader {
            id: header
            objectName: "header"
            node: root.classObject
            x: root.margins
            y: root.margins
            width: parent.width - 2 * root.margins
            height: root.headerHeight - root.margins
        }

        ListView {
            id: blocksList
            objectName: "blocksView"
            anchors.fill: parent
            anchors.topMargin: root.headerHeight
            anchors.leftMargin: root.margins
            anchors.rightMargin: root.margins
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: classViewModel.blocks

            Controls.ScrollBar.vertical: Controls.ScrollBar {}

            delegate: Loader {
                id: blockLoader

                required property var model
                required property int index
                readonly property var block: model.qtObject

                width: ListView.view ? ListView.view.width : 0

                Component.onCompleted: {
                    const url = classViewModel.blockUrl(blockLoader.block);
                    if (url.toString() === "")
                        return;
                    setSource(url, {
                        "block": blockLoader.block,
                        "classObject": root.classObject,
                        "controller": root.controller,
                        "viewModel": classViewModel,
                        "immutable": root.immutable
                    });
                }
                onLoaded: {
                    item.width = Qt.binding(() => blockLoader.width);
                    item.classObject = Qt.binding(() => root.classObject);
                    item.controller = Qt.binding(() => root.controller);
                    item.immutable = Qt.binding(() => root.immutable);
                }
            }
        }
    }

    // Overlay area over the whole view.
    ZqLayer {
        id: overlayLayer
        objectName: "overlayArea"
        anchors.fill: parent

        // The grip of the hovered table-of-contents entry.
        ZqOverlayItem {
            objectName: "dragBlockOverlay"
            group: "drag_block"

            Column {
                anchors.centerIn: parent
                spacing: 2
                Repeater {
                    model: 3
                    Rectangle {
                        width: 6
                        height: 2
                        radius: 1
                        color: TarnelUISketchTheme.orvGreyGrey5
                    }
                }
            }
        }
    }
}
