import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0

// Table-of-contents entry of a section's text block: the section's title. It is not moved.
BaseBlockEntry {
    id: root

    readonly property var section: viewModel && block ? viewModel.sectionNamed(block.section) : null

    movable: false
    implicitHeight: 24

    Text {
        objectName: "titleText"
        anchors.left: parent.left
        anchors.leftMargin: 24
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.section ? root.section.title : ""
        elide: Text.ElideRight
        color: TarnelUISketchTheme.orvGreyGrey7
        font.family: "Asap"
        font.pixelSize: 13
        font.bold: false
    }
}
