import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Design symbol "UIElementsBackgroundHoveredBackground".
Item {
    id: root

    property alias defaultBackground: defaultBackground
    property alias iconSearch: iconSearch

    implicitWidth: 24
    implicitHeight: 24

    SketchRectangle {
        id: defaultBackground
        objectName: "defaultBackground"
        anchors.fill: parent
        radius: 3
        layerStyle: SketchLayerStyle {
            fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
            borderWidth: 0
            opacity: 0.25
        }
    }

    SketchSimpleImage {
        id: iconSearch
        objectName: "iconSearch"
        anchors.right: parent.right
        anchors.rightMargin: 5
        y: 5
        width: 14
        height: 14
        source: "qrc:/resources/Tarnel/UI/Sketch/images/iconSearch__aaee0c32-0c1a-5011-8723-abb80f9b47ca.png"
    }
}
