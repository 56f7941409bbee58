import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0

// The text of a single-text section other than the description: the section object's
// property, shown read-only.
BaseBlock {
    id: root

    readonly property var section: viewModel && block ? viewModel.sectionNamed(block.section) : null
    readonly property string text: section && section.object && section.propertyName !== ""
                                   ? String(section.object[section.propertyName] || "") : ""

    implicitHeight: shownText.implicitHeight + 12

    Text {
        id: shownText
        objectName: "shownText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 6
        text: root.text
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        color: TarnelUISketchTheme.orvGreyGrey7
        font.family: "Asap"
        font.pixelSize: 12
    }
}
