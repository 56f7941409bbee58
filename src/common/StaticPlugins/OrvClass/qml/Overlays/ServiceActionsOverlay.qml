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
    // Where the pointer is, for the arguments and replies, which have actions of their own.
    readonly property point pointerScenePosition: overlayHover.point.scenePosition

    tag: "service"

    HoverHandler {
        id: overlayHover
        cursorShape: Qt.PointingHandCursor
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: parent.top
        anchors.topMargin: 4
        spacing: 4

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
            objectName: "descriptionButton"
            visible: root.blockItem !== null && !root.blockItem.descriptionShown
            text: qsTr("Description")
            onClicked: {
                if (root.service)
                    OrvClassManager.forceServiceDescriptionVisible(root.service);
            }
        }

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
            objectName: "argumentButton"
            text: qsTr("Argument")
            onClicked: {
                if (!root.controller || !root.classObject || !root.service)
                    return;
                root.controller.newItemIncomingInList = true;
                root.controller.createServiceArgument(root.classObject, root.service);
            }
        }

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
            objectName: "menuButton"
            text: "..."
            onClicked: menu.visible = !menu.visible
        }

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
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

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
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
