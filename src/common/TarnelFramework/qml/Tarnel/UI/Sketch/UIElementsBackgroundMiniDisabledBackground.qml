import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundMiniDisabledBackground".
Item {
    id: root

    implicitWidth: 18
    implicitHeight: 18

    SketchRectangle {
        id: line
        objectName: "line"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvGreyGrey6Disconnected
            borderWidth: 0
        }
    }
}
