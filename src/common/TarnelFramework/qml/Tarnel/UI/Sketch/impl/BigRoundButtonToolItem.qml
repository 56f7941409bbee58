import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S

// The round tool button of the simulation start tool: a shadowed disc with its text,
// reacting only inside the disc.
SketchButton {
    id: root

    property real radius: width / 2
    property alias backgroundItem: backgroundDisc

    implicitWidth: 50
    implicitHeight: 50
    font: Qt.font({ family: "Asap Condensed", pixelSize: 14, styleName: "Bold", weight: Font.Bold })

    containmentMask: QtObject {
        function contains(point: point): bool {
            const dx = point.x - root.width / 2
            const dy = point.y - root.height / 2
            return dx * dx + dy * dy < root.radius * root.radius
        }
    }

    background: Item {
        implicitWidth: 50
        implicitHeight: 50

        ShadowedCircle {
            id: backgroundDisc
            objectName: "backgroundDisc"
            anchors.centerIn: parent
            width: 2 * root.radius
            height: 2 * root.radius
            radius: root.radius
            color: S.TarnelUISketchTheme.orvGreyGrey6
            shadowColor: S.TarnelUISketchTheme.orvGreyGrey9
            shadowBlur: 4
            shadowVisible: root.enabled
        }

        Rectangle {
            objectName: "feedbackDisc"
            anchors.centerIn: parent
            width: 2 * root.radius
            height: 2 * root.radius
            radius: root.radius
            color: S.TarnelUISketchTheme.orvGreyGrey9
            visible: root.enabled && (root.down || root.hovered)
            opacity: root.down ? 0.5 : 0.25
        }
    }

    contentItem: Text {
        text: root.text
        font: root.font
        color: S.TarnelUISketchTheme.orvColorWhite
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
