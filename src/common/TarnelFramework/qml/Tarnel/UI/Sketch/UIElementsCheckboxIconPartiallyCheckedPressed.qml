import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsCheckboxIconPartiallyCheckedPressed".
Item {
    id: root

    property alias pressFeedback: pressFeedback

    implicitWidth: 16
    implicitHeight: 16

    SketchRectangle {
        id: box
        objectName: "box"
        width: 16
        height: 16
        radius: 1.333333333333333
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvColorWhite
            borderWidth: 0
        }
    }

    SketchRectangle {
        id: bar
        objectName: "bar"
        x: 4
        y: 6.5
        width: 8
        height: 3
        radius: 0.25
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvGreyGrey10
            borderWidth: 0
        }
    }

    SketchRectangle {
        id: pressFeedback
        objectName: "pressFeedback"
        width: 16
        height: 16
        radius: 1
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
            borderWidth: 0
            opacity: 0.5
        }
    }
}
