import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0

// Block of an input of a SysML v2 class: a placeholder, with the overlay spaces of the
// base (actions over the whole block, adding by drag on a 20 px strip at its left). A new
// input takes the keyboard focus on the block itself.
BaseBlock {
    id: root

    overlayTag: "io"
    implicitHeight: 42
    nameField: root

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        radius: 3
        color: root.activeFocus ? TarnelUISketchTheme.orvGreyGrey1TextfieldBkg : TarnelUISketchTheme.orvGreyGrey0LightPopupBackground

        Text {
            objectName: "placeholderText"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "PLACEHOLDER"
            color: TarnelUISketchTheme.orvGreyGrey5
            font.family: "Asap"
            font.pixelSize: 13
        }
    }

    TapHandler {
        onTapped: root.forceActiveFocus()
    }
}
