import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsCheckboxIconCheckedPressed".
Item {
    id: root

    property alias defaultIndicator: defaultIndicator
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

    SketchSimpleImage {
        id: defaultIndicator
        objectName: "defaultIndicator"
        x: 1
        y: 3
        width: 14
        height: 11
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultIndicator__c58fca50-b43c-5127-b92d-fc99ae5a619d.png"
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
