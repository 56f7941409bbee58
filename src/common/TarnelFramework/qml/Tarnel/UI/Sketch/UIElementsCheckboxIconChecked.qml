import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsCheckboxIconChecked".
Item {
    id: root

    property alias defaultIndicator: defaultIndicator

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
        source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultIndicator__13750b2a-7ad6-5597-b19e-7e9486358ff2.png"
    }
}
