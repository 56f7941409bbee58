import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.Class.OrvClass 1.0

// Actions over the detailed type of an input, output or attribute, for the group
// ("hover" or "focus") the view sets: show its definition text while hidden, and remove
// it: a detailed type is cleared from the IO, an editor opened without one only closes.
ZqOverlayItem {
    id: root

    property var classObject: null
    readonly property var io: target && target.block !== undefined ? target.block : null
    readonly property Item blockItem: target && target.blockItem !== undefined ? target.blockItem : null
    // Keeps its editor hovered while the pointer is on the overlay.
    readonly property bool hovered: overlayHover.hovered

    readonly property bool definitionHidden: root.blockItem !== null && root.blockItem.definitionShown === false

    tag: "detailedType"

    HoverHandler {
        id: overlayHover
        cursorShape: Qt.PointingHandCursor
    }

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: parent.top
        spacing: 4

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
            objectName: "definitionButton"
            visible: root.definitionHidden
            text: qsTr("Definition")
            onClicked: {
                if (root.io)
                    OrvClassManager.forceIODetailedTypeDefinitionTextVisible(root.io);
            }
        }

        OverlayActionButton {
            overlayHover: overlayHover
            overlay: root
            objectName: "deleteButton"
            text: qsTr("Delete")
            onClicked: {
                const io = root.io;
                if (!io)
                    return;
                if (io.detailedType && root.classObject)
                    OrvClassManager.clearIODetailedType(root.classObject, io);
                OrvClassManager.hideIODetailedType(io);
            }
        }
    }
}
