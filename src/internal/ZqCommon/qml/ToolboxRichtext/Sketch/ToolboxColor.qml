import QtQuick 2.15
import ZqSketchQuick 1.0
import ToolboxRichtext.Sketch 1.0

// Panel of a tool-box pop-up: a white background around a dynamic content area.
Item {
    id: root

    property alias background: background
    property alias contenuDynamique: contenuDynamique

    implicitWidth: 26
    implicitHeight: 28

    SketchBorderImage {
        id: background
        anchors.fill: parent
        leftInset: -2
        rightInset: -2
        topInset: -2
        bottomInset: -2
        source: "qrc:/resources/ToolboxRichtext/Sketch/images/defaultBackground__08EF50E9-FBD9-41E3-BD28-A9FECBF2E310.png"
    }

    SketchRectangle {
        id: contenuDynamique
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        layerStyle: SketchLayerStyle {
            fillColor: ToolboxRichtextSketchTheme.bGhelp
            borderWidth: 0
        }
    }
}
