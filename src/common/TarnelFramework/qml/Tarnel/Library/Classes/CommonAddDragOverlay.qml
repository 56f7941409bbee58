import QtQuick
import ZqQuick 1.0
import Tarnel.UI.Sketch 1.0

// Overlay of the group "add_drag_block" laid over the add space of the hovered block
// whose overlayTag equals the tag set by the user: a "+" at its top adds before the
// block, one at its bottom adds after it. The signals carry the block's element.
ZqOverlayItem {
    id: root

    readonly property var targetBlock: target && target.block !== undefined ? target.block : null
    readonly property Item targetBlockItem: target && target.blockItem !== undefined ? target.blockItem : null
    property int buttonSize: 16
    // Keeps its block hovered while the pointer is on the overlay.
    readonly property bool hovered: overlayHover.hovered

    signal addBefore(var target)
    signal addAfter(var target)

    group: "add_drag_block"

    HoverHandler {
        id: overlayHover
        cursorShape: Qt.PointingHandCursor
    }

    component AddButton: Rectangle {
        id: button

        signal clicked()

        // Lit from the overlay's hover: a hover handler of its own would take the hover
        // from the overlay, which keeps its block hovered.
        readonly property bool _hot: overlayHover.hovered
                                     && button.contains(button.mapFromItem(root, overlayHover.point.position))

        width: root.buttonSize
        height: root.buttonSize
        radius: width / 2
        anchors.horizontalCenter: parent.horizontalCenter
        color: button._hot ? TarnelUISketchTheme.orvColorOrangeOrv : TarnelUISketchTheme.orvGreyGrey5

        Text {
            anchors.centerIn: parent
            text: "+"
            color: TarnelUISketchTheme.orvColorWhite
            font.family: "Asap"
            font.pixelSize: 13
            font.bold: true
        }
        TapHandler {
            // Takes the press for itself: an overlay of the other group still fading out
            // at the same place must not act on the same click.
            gesturePolicy: TapHandler.WithinBounds
            onTapped: button.clicked()
        }
    }

    AddButton {
        objectName: "addBeforeButton"
        anchors.top: parent.top
        onClicked: root.addBefore(root.targetBlock)
    }

    AddButton {
        objectName: "addAfterButton"
        anchors.bottom: parent.bottom
        onClicked: root.addAfter(root.targetBlock)
    }
}
