import QtQuick
import ZqQuick 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0

// Actions over an IO block, for the group ("hover" or "focus") the user sets: two
// placeholder actions and the deletion of the IO.
ZqOverlayItem {
    id: root

    property var classObject: null
    property Classes controller: null
    readonly property var io: target && target.block !== undefined ? target.block : null
    // Keeps its block hovered while the pointer is on the overlay.
    readonly property bool hovered: overlayHover.hovered

    tag: "io"

    HoverHandler {
        id: overlayHover
        cursorShape: Qt.PointingHandCursor
    }

    component ActionButton: Rectangle {
        id: button

        property alias text: label.text
        signal clicked()

        // Lit from the overlay's hover: a hover handler of its own would take the hover
        // from the overlay, which keeps its block hovered.
        readonly property bool _hot: overlayHover.hovered
                                     && button.contains(button.mapFromItem(root, overlayHover.point.position))

        width: label.implicitWidth + 12
        height: 20
        radius: 3
        color: button._hot ? TarnelUISketchTheme.orvGreyGrey3InspectorHover : TarnelUISketchTheme.orvGreyGrey1TextfieldBkg

        Text {
            id: label
            anchors.centerIn: parent
            color: TarnelUISketchTheme.orvGreyGrey7
            font.family: "Asap"
            font.pixelSize: 12
        }
        TapHandler {
            // Takes the press for itself: an overlay of the other group still fading out
            // at the same place must not act on the same click.
            gesturePolicy: TapHandler.WithinBounds
            onTapped: button.clicked()
        }
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: parent.top
        anchors.topMargin: 4
        spacing: 4

        ActionButton {
            objectName: "action1Button"
            text: qsTr("Action 1")
            onClicked: console.log("Action 1 does nothing yet")
        }

        ActionButton {
            objectName: "menuButton"
            text: "..."
            onClicked: menu.visible = !menu.visible
        }

        ActionButton {
            objectName: "deleteButton"
            text: qsTr("Delete")
            onClicked: {
                if (root.controller && root.classObject && root.io)
                    root.controller.deleteIO(root.classObject, root.io);
            }
        }
    }

    Column {
        id: menu
        objectName: "menu"
        anchors.right: parent.right
        anchors.rightMargin: 4
        y: 28
        visible: false

        ActionButton {
            objectName: "menuItem1"
            text: qsTr("Menu item 1")
            onClicked: {
                menu.visible = false;
                console.log("Menu item 1 does nothing yet");
            }
        }
    }

    onTargetChanged: menu.visible = false
}
