import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsIconMenu".
Item {
    id: root

    property alias defaultText: defaultText

    implicitWidth: 16
    implicitHeight: 16

    SketchText {
        id: defaultText
        objectName: "defaultText"
        anchors.fill: parent
        text: "\ue813"
        textStyle: SketchTextStyle {
            color: TarnelUISketchTheme.orvGreyGrey6Disconnected
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 16 })
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
