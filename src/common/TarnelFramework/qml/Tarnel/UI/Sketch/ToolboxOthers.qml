import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "ToolboxOthers".
Item {
    id: root

    property alias defaultBackground: defaultBackground
    property alias contenuDynamique: contenuDynamique

    implicitWidth: 28
    implicitHeight: 28

    SketchBorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__f169f560-faed-5e05-9608-4f80e2d7ca42.png"
        topInset: -2
        bottomInset: -2
        leftInset: -2
        rightInset: -2
    }

    SketchRectangle {
        id: contenuDynamique
        objectName: "contenuDynamique"
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.bGhelp
            borderWidth: 0
        }
    }
}
