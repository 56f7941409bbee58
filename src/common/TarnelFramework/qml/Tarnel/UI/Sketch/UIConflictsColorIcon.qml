import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIConflictsColorIcon".
Item {
    id: root

    property alias defaultBackground: defaultBackground
    property alias defaultText: defaultText

    implicitWidth: 24
    implicitHeight: 24

    UIElementsBackgroundRectangularColorButton {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
    }

    SketchText {
        id: defaultText
        objectName: "defaultText"
        anchors.fill: parent
        text: "\ue82d"
        textStyle: SketchTextStyle {
            color: TarnelUISketchTheme.orvGreyGrey7Dark1Bkg
            font: Qt.font({ family: "orvsystem-icons", pixelSize: 16 })
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
