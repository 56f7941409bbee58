import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsCheckboxIconEmpty".
Item {
    id: root

    implicitWidth: 16
    implicitHeight: 16

    SketchRectangle {
        id: box
        objectName: "box"
        width: 16
        height: 16
        radius: 1
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
            borderWidth: 0
        }
    }
}
