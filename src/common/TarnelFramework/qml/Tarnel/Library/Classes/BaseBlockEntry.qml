import QtQuick
import ZqQuick 1.0
import Tarnel.Library.Classes 1.0

// Base of every table-of-contents entry of a class view. The view hosts the entry in
// its reorderable list and turns a drag of a movable entry into moveRequested, with
// indexes within the entry's own list (its section's items). The move handle at the
// left asks for the view's "drag_block" overlay while hovered; an immutable class has
// neither the overlay nor moves.
Item {
    id: root

    property var block: null
    property var classObject: null
    property Classes controller: null
    property ClassViewModel viewModel: null
    property bool immutable: false
    property int itemIndex: -1

    // Whether the entry stands for an element that can be moved (not a placeholder).
    property bool movable: true
    readonly property bool canBeDragged: movable && !immutable

    // Height of the entry's own row, at its top; below it the entry may show entries of
    // its element's parts, reorderable on their own, which its drag leaves alone (-1: none).
    property real ownRowHeight: -1

    readonly property bool hovered: hoverHandler.hovered
    property alias moveHandle: handle

    signal moveRequested(int from, int to)

    implicitWidth: 200
    implicitHeight: 24

    HoverHandler {
        id: hoverHandler
    }

    Item {
        id: handle
        objectName: "moveHandle"
        anchors.left: parent.left
        anchors.top: parent.top
        height: root.ownRowHeight >= 0 ? root.ownRowHeight : parent.height
        width: 12
        enabled: root.canBeDragged
        ZqOverlayItem.group: "drag_block"
        ZqOverlayItem.enabled: root.canBeDragged
        ZqOverlayItem.visible: root.hovered
                               && (root.ownRowHeight < 0 || hoverHandler.point.position.y <= root.ownRowHeight)
    }
}
