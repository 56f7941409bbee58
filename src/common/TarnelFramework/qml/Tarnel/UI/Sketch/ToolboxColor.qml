import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "ToolboxColor".
Item {
    id: root

    property alias defaultBackground: defaultBackground
    property alias contenuDynamique: contenuDynamique

    implicitWidth: 26
    implicitHeight: 28

    SketchBorderImage {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__91a31d80-230a-5e25-984c-2f658bd2deb7.png"
        topInset: -2
        bottomInset: -2
        leftInset: -2
        rightInset: -2
    }

    SketchRectangle {
        id: contenuDynamique
        objectName: "contenuDynamique"
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.bGhelp
            borderWidth: 0
        }
    }
}
