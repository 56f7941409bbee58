import QtQuick
import ZqQuick 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0

// Actions over the block of a service, for the group ("hover" or "focus") the view sets:
// show its description while hidden, add an argument, a menu that duplicates the service,
// and its deletion.
ZqOverlayItem {
    id: root

    property var classObject: null
    property Classes controller: null
    readonly property var service: target && target.block !== undefined ? target.block : null
    readonly property Item blockItem: target && target.blockItem !== undefined ? target.blockItem : null
    // Keeps its block hovered while the pointer is on the overlay.
    readonly property bool hovered: overlayHover.hovered

    tag: "service"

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
            objectName: "descriptionButton"
            visible: root.blockItem !== null && !root.blockItem.descriptionShown
            text: qsTr("Description")
            onClicked: {
                if (root.service)
                    OrvClassManager.forceServiceDescriptionVisible(root.service);
            }
        }

        ActionButton {
            objectName: "argumentButton"
            text: qsTr("Argument")
            onClicked: {
                if (!root.controller || !root.classObject || !root.service)
                    return;
                root.controller.newItemIncomingInList = true;
                root.controller.createServiceArgument(root.classObject, root.service);
            }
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
                if (root.controller && root.classObject && root.service)
                    root.controller.deleteService(root.classObject, root.service);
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
            objectName: "duplicateMenuItem"
            text: qsTr("Duplicate service")
            onClicked: {
                menu.visible = false;
                if (root.controller && root.classObject && root.service)
                    root.controller.duplicateService(root.classObject, root.service);
            }
        }
    }

    onTargetChanged: menu.visible = false
}
