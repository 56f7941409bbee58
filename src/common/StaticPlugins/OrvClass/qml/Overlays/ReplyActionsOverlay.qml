import QtQuick
import ZqQuick 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0

// Actions over a reply of a service, for the group ("hover" or "focus") the view sets:
// show its description while hidden, add an argument, a menu that duplicates the reply,
// and its deletion.
ZqOverlayItem {
    id: root

    property var classObject: null
    property Classes controller: null
    readonly property var reply: target && target.block !== undefined ? target.block : null
    readonly property Item blockItem: target && target.blockItem !== undefined ? target.blockItem : null
    readonly property var service: root.blockItem ? root.blockItem.service : null
    // Keeps its reply hovered while the pointer is on the overlay.
    readonly property bool hovered: overlayHover.hovered
    // Where the pointer is, for the arguments of the reply, which have actions of their own.
    readonly property point pointerScenePosition: overlayHover.point.scenePosition

    tag: "reply"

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
                if (root.reply)
                    OrvClassManager.forceReplyDescriptionVisible(root.reply);
            }
        }

        OverlayActionButton {
            objectName: "argumentButton"
            overlayHover: overlayHover
            overlay: root
            text: qsTr("Argument")
            onClicked: {
                if (!root.controller || !root.classObject || !root.service || !root.reply)
                    return;
                root.controller.newItemIncomingInList = true;
                root.controller.createReplyArgument(root.classObject, root.service, root.reply);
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
                if (root.controller && root.classObject && root.service && root.reply)
                    root.controller.deleteReply(root.classObject, root.service, root.reply);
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
            text: qsTr("Duplicate reply")
            onClicked: {
                menu.visible = false;
                if (root.controller && root.classObject && root.service && root.reply)
                    root.controller.duplicateReply(root.classObject, root.service, root.reply);
            }
        }
    }

    onTargetChanged: menu.visible = false
}
