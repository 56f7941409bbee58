import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0

// Expander of a package row: an arrow that points right while closed and down
// while open.
SketchRadioButton {
    id: root

    property color textColor: TarnelTheme.white

    focusPolicy: Qt.NoFocus
    autoExclusive: false
    implicitWidth: 24
    implicitHeight: 24

    indicator: Rectangle {
        implicitWidth: 24
        implicitHeight: 24
        radius: 3
        color: Qt.rgba(TarnelTheme.orvcolorOver.r, TarnelTheme.orvcolorOver.g, TarnelTheme.orvcolorOver.b,
                       root.hovered ? 0.25 : 0)

        Text {
            objectName: "arrow"
            anchors.centerIn: parent
            font: OrvtarnelFont.font
            color: root.textColor
            text: OrvtarnelFont.iconArrowDown
            rotation: root.checked ? 0 : -90

            Behavior on rotation {
                NumberAnimation { duration: 100 }
            }
        }
    }
}
