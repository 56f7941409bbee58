import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0

// Actions over the block of an input, output or attribute, for the group ("hover" or
// "focus") the view sets: show its description, its constraint or its detailed type while
// hidden, a menu that duplicates it, and its deletion through the class manager.
ZqOverlayItem {
    id: root

    property var classObject: null
    property Classes controller: null
    readonly property var io: target && target.block !== undefined ? target.block : null
    readonly property Item blockItem: target && target.blockItem !== undefined ? target.blockItem : null
    // Keeps its block hovered while the pointer is on the overlay.
    readonly property bool hovered: overlayHover.hovered
    // Where the pointer is, for the parts of the block that have actions of their own.
    readonly property point pointerScenePosition: overlayHover.point.scenePosition

    readonly property bool descriptionHidden: root.blockItem !== null && !root.blockItem.descriptionShown
    readonly property bool constraintHidden: root.io !== null && root.io.constraintType === IOConstraintType.NONE
                                             && root.io.possibleConstraints.count > 0
    readonly property bool detailedTypeHidden: root.blockItem !== null && root.blockItem.detailedTypeShown === false
    readonly property string kindName: !root.io ? "" : root.io.type === IOType.OUTPUT ? qsTr("output")
                                     : root.io.type === IOType.ATTRIBUTE ? qsTr("attribute") : qsTr("input")

    tag: "io"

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
            visible: root.descriptionHidden
            text: qsTr("Description")
            onClicked: {
                if (root.io)
                    OrvClassManager.forceIODescriptionVisible(root.io);
            }
        }

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
            objectName: "constraintButton"
            visible: root.constraintHidden
            text: qsTr("Constraint")
            onClicked: {
                if (root.io)
                    OrvClassManager.forceIOConstraintVisible(root.io);
            }
        }

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
            objectName: "detailedTypeButton"
            visible: root.detailedTypeHidden
            text: qsTr("Detailed type")
            onClicked: {
                if (root.io)
                    OrvClassManager.forceIODetailedTypeVisible(root.io);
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
                if (root.classObject && root.io)
                    OrvClassManager.deleteIO(root.classObject, root.io);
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
            text: qsTr("Duplicate %1").arg(root.kindName)
            onClicked: {
                menu.visible = false;
                if (root.controller && root.classObject && root.io)
                    root.controller.duplicateIO(root.classObject, root.io);
            }
        }
    }

    onTargetChanged: menu.visible = false
}
