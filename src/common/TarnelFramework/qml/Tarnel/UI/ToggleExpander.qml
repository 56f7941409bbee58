import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// A bar with an arrow that turns over when the bar is checked (expanded).
SketchToggleButton {
    id: root

    implicitWidth: 200
    implicitHeight: 16
    checkable: true

    background: Rectangle {
        color: TarnelUISketchTheme.orvGreyGrey6
        border.width: root.visualFocus ? 1 : 0
        border.color: TarnelUISketchTheme.orvColorOrangeOrv

        Rectangle {
            objectName: "feedback"
            anchors.fill: parent
            color: TarnelUISketchTheme.orvGreyGrey3InspectorHover
            opacity: root.pressed ? 0.5 : 0.25
            visible: root.pressed || root.hovered
        }
    }

    contentItem: Text {
        text: OrvtarnelFont.iconArrowDown
        font: OrvtarnelFont.font
        color: TarnelUISketchTheme.white
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        rotation: root.checked ? -180 : 0

        Behavior on rotation {
            NumberAnimation { duration: 100 }
        }
    }
}
