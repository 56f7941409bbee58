import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundFocusedBackgroundDark".
Item {
    id: root

    implicitWidth: 24
    implicitHeight: 24

    SketchRectangle {
        id: focusedBackground
        objectName: "focusedBackground"
        anchors.fill: parent
        radius: 3
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.orvGreyGrey8DarkBkgOver
            borderWidth: 0
        }
    }
}
