import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsCheckboxIconCheckedHover".
Item {
    id: root

    property alias defaultIndicator: defaultIndicator
    property alias hoverFeedback: hoverFeedback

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

    SketchSimpleImage {
        id: defaultIndicator
        objectName: "defaultIndicator"
        x: 1
        y: 3
        width: 14
        height: 11
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultIndicator__0930701e-8e3c-5108-aa58-c6bed03c17ce.png"
    }

    SketchRectangle {
        id: hoverFeedback
        objectName: "hoverFeedback"
        width: 16
        height: 16
        radius: 1
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
            borderWidth: 0
            opacity: 0.25
        }
    }
}
