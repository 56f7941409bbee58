import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// Orange badge counting the dragged items. It stays visible (a hidden shadow would stop
// updating its geometry), so its owner parks it far away instead of hiding it.
Item {
    id: root

    property alias counter: label.text

    implicitWidth: badge.implicitWidth + 4
    implicitHeight: 28
    visible: true
    y: -100000000000

    ShadowedRectangle {
        id: badge
        anchors.fill: parent
        anchors.margins: 2
        implicitWidth: label.implicitWidth + 14
        topLeftRadius: 6
        topRightRadius: 6
        bottomLeftRadius: 6
        bottomRightRadius: 6
        color: TarnelUISketchTheme.orvColorOrangeOrv
        shadowColor: "#80000000"

        Text {
            id: label
            anchors.centerIn: parent
            font: Qt.font({ family: "Asap", pixelSize: 16, styleName: "Bold", weight: Font.Bold })
            color: TarnelUISketchTheme.orvColorWhite
        }
    }
}
