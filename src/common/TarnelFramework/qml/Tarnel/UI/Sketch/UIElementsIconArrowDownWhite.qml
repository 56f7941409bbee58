import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsIconArrowDownWhite".
Item {
    id: root

    property alias defaultText: defaultText

    implicitWidth: 16
    implicitHeight: 16

    SketchText {
        id: defaultText
        objectName: "defaultText"
        y: -0.5
        width: 16
        height: 16
        text: "\ue800"
        textStyle: SketchTextStyle {
            color: TarnelUISketchTheme.orvColorWhite
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 16 })
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
