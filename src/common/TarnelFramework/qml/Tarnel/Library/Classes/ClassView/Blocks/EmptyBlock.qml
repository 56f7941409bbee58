import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0

// Placeholder of a section: its title, its count when the section shows one, and an
// add area that hands the click to the controller (which opens a text section, or lets
// the view's owner add a first element).
BaseBlock {
    id: root

    readonly property var section: viewModel && block ? viewModel.sectionNamed(block.section) : null

    implicitHeight: 36

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: TarnelUISketchTheme.orvGreyGrey2
    }

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Text {
            objectName: "titleText"
            text: root.section ? root.section.title : ""
            color: TarnelUISketchTheme.orvGreyGrey7
            font.family: "Asap"
            font.pixelSize: 15
            font.bold: true
        }

        Text {
            objectName: "countText"
            visible: root.section !== null && root.section.displayCount
            text: root.section ? "(" + root.section.count + ")" : ""
            color: TarnelUISketchTheme.orvGreyGrey5
            font.family: "Asap"
            font.pixelSize: 15
        }
    }

    Rectangle {
        id: addArea
        objectName: "addArea"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        radius: 4
        visible: !root.immutable && root.section !== null && (root.section.isEmpty || root.section.displayCount)
        color: addHover.hovered ? TarnelUISketchTheme.orvGreyGrey2 : "transparent"

        Text {
            anchors.centerIn: parent
            text: "+"
            color: TarnelUISketchTheme.orvGreyGrey7
            font.family: "Asap"
            font.pixelSize: 18
            font.bold: true
        }

        HoverHandler {
            id: addHover
            cursorShape: Qt.PointingHandCursor
        }

        TapHandler {
            onTapped: {
                if (!root.controller || !root.block)
                    return;
                const name = root.block.section;
                root.controller.sectionClicked(name, root.viewModel.sectionNamed(name));
            }
        }
    }
}
