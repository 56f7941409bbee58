import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundErrorBackgroundDark".
Item {
    id: root

    implicitWidth: 24
    implicitHeight: 24

    SketchRectangle {
        id: errorBackground
        objectName: "errorBackground"
        anchors.fill: parent
        radius: 3
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvGreyGrey8DarkBkgOver
            borderColor: TarnelUISketchTheme.orvColorErrorOrv
            borderWidth: 1
            borderPosition: SketchBorderPosition.Inside
        }
    }
}
