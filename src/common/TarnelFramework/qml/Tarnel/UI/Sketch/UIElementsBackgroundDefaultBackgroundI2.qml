import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundDefaultBackgroundI2".
Item {
    id: root

    property alias defaultText: defaultText

    implicitWidth: 24
    implicitHeight: 24

    SketchText {
        id: defaultText
        objectName: "defaultText"
        anchors.fill: parent
        text: "\ue806"
        textStyle: SketchTextStyle {
            color: TarnelUISketchTheme.orvGreyGrey4I1
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 16 })
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
