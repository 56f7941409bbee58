import QtQuick
import Tarnel.UI 1.0
import Tarnel.Library.Classes 1.0

// Entries of the parts of an element (arguments, replies) in the table of contents, one
// entryDelegate each, reorderable by drag within the list when it holds more than one and
// the class is not immutable; a drop asks for the move with indexes in the list.
ScrollNDragList {
    id: root

    property Component entryDelegate: null
    property var classObject: null
    property Classes controller: null
    property bool immutable: false
    // The service the parts belong to, given to entries that have a `service`.
    property var service: null
    // Height of an entry's own row: a press below it goes to the list nested in the entry.
    property real entryOwnRowHeight: -1

    signal moveRequested(int from, int to)

    height: contentHeight
    placeholderHeight: 20

    delegate: ScrollNDragListItem {
        id: row

        required property var model
        required property int index

        itemIndex: index
        canBeDragged: !root.immutable
        pressableHeight: root.entryOwnRowHeight
        onUpdateItemModelIndex: (from, to) => root.moveRequested(from, to)

        Loader {
            width: root.width
            sourceComponent: root.entryDelegate
            onLoaded: {
                item.width = Qt.binding(() => root.width);
                item.block = Qt.binding(() => row.model.qtObject);
                item.classObject = Qt.binding(() => root.classObject);
                item.controller = Qt.binding(() => root.controller);
                item.immutable = Qt.binding(() => root.immutable);
                item.itemIndex = Qt.binding(() => row.index);
                item.movable = Qt.binding(() => root.count > 1);
                if (item.service !== undefined)
                    item.service = Qt.binding(() => root.service);
            }
        }
    }
}
