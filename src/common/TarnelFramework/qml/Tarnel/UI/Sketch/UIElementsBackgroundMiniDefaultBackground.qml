import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundMiniDefaultBackground".
Item {
    id: root

    property alias defaultText: defaultText

    implicitWidth: 18
    implicitHeight: 18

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
