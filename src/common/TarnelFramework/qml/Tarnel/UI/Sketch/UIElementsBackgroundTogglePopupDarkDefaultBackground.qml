import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundTogglePopupDarkDefaultBackground".
Item {
    id: root

    property alias defaultndicator: defaultndicator

    implicitWidth: 20
    implicitHeight: 20

    SketchText {
        id: defaultndicator
        objectName: "defaultndicator"
        anchors.fill: parent
        text: "\ue800"
        textStyle: SketchTextStyle {
            color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 14 })
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
