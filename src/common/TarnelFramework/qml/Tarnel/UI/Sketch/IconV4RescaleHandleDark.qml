import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "IconV4RescaleHandleDark".
Item {
    id: root

    property alias ovalCopy17: ovalCopy17

    implicitWidth: 16
    implicitHeight: 16

    SketchOval {
        id: ovalCopy17
        objectName: "ovalCopy17"
        x: 6
        y: 6
        width: 4
        height: 4
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
            borderWidth: 0
        }
    }
}
