import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsIconInvalid".
Item {
    id: root

    property alias defaultText: defaultText

    implicitWidth: 20
    implicitHeight: 20

    SketchOval {
        id: oval
        objectName: "oval"
        width: 20
        height: 20
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvColorErrorOrv
            borderWidth: 0
        }
    }

    SketchText {
        id: defaultText
        objectName: "defaultText"
        anchors.fill: parent
        text: "\ue825"
        textStyle: SketchTextStyle {
            color: TarnelUISketchTheme.orvColorWhite
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 14 })
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
