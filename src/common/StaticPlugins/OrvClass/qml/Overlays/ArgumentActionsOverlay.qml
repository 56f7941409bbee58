import QtQuick
import ZqQuick 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0

// Actions over an argument of a service or of a reply, for the group ("hover" or "focus")
// the view sets: show its description while hidden, a menu that duplicates the argument,
// and its deletion.
ZqOverlayItem {
    id: root

    property var classObject: null
    property Classes controller: null
    readonly property var argument: target && target.block !== undefined ? target.block : null
    readonly property Item blockItem: target && target.blockItem !== undefined ? target.blockItem : null
    readonly property var service: root.blockItem ? root.blockItem.service : null
    // The reply whose argument it is; none for an argument of the service.
    readonly property var reply: root.blockItem ? root.blockItem.reply : null
    // Keeps its argument hovered while the pointer is on the overlay.
    readonly property bool hovered: overlayHover.hovered
    readonly property point pointerScenePosition: overlayHover.point.scenePosition

    tag: "argument"

    HoverHandler {
        id: overlayHover
        cursorShape: Qt.PointingHandCursor
    }

    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: parent.top
        anchors.topMargin: 2
        spacing: 4

        OverlayActionButton {
            objectName: "descriptionButton"
            overlayHover: overlayHover
            overlay: root
            visible: root.blockItem !== null && !root.blockItem.descriptionShown
            text: qsTr("Description")
            onClicked: {
                if (root.argument)
                    OrvClassManager.forceServiceArgumentDescriptionVisible(root.argument);
            }
        }

        OverlayActionButton {
            objectName: "menuButton"
            overlayHover: overlayHover
            overlay: root
            text: "..."
            onClicked: menu.visible = !menu.visible
        }

        OverlayActionButton {
            objectName: "deleteButton"
            overlayHover: overlayHover
            overlay: root
            text: qsTr("Delete")
            onClicked: {
                if (!root.controller || !root.classObject || !root.service || !root.argument)
                    return;
                if (root.reply)
                    root.controller.deleteReplyArgument(root.classObject, root.service, root.reply, root.argument);
                else
                    root.controller.deleteServiceArgument(root.classObject, root.service, root.argument);
            }
        }
    }

    // Beside the actions, so that it stays over the part, which may be one row high.
    Row {
        id: menu
        objectName: "menu"
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.top: actions.top
        visible: false

        OverlayActionButton {
            objectName: "duplicateMenuItem"
            overlayHover: overlayHover
            overlay: root
            text: qsTr("Duplicate argument")
            onClicked: {
                menu.visible = false;
                if (!root.controller || !root.classObject || !root.service || !root.argument)
                    return;
                if (root.reply)
                    root.controller.duplicateReplyArgument(root.classObject, root.service, root.reply, root.argument);
                else
                    root.controller.duplicateServiceArgument(root.classObject, root.service, root.argument);
            }
        }
    }

    onTargetChanged: menu.visible = false
}
