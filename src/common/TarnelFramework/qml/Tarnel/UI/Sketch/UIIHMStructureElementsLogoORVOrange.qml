import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIIHMStructureElementsLogoORVOrange".
Item {
    id: root

    property alias defaultText: defaultText

    implicitWidth: 20
    implicitHeight: 20

    SketchText {
        id: defaultText
        objectName: "defaultText"
        anchors.fill: parent
        text: "\ue824"
        textStyle: SketchTextStyle {
            color: "#F39200"
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 22 })
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
