import QtQuick 2.15
import ZqSketchQuick 1.0
import ToolboxRichtext.Sketch 1.0

// Panel of a tool-box pop-up: a white background around a dynamic content area.
Item {
    id: root

    property alias background: background
    property alias contenuDynamique: contenuDynamique

    implicitWidth: 28
    implicitHeight: 28

    SketchBorderImage {
        id: background
        anchors.fill: parent
        leftInset: -2
        rightInset: -2
        topInset: -2
        bottomInset: -2
        source: "qrc:/resources/ToolboxRichtext/Sketch/images/defaultBackground__96AB4CF4-3913-4152-8170-23E55948FB0B.png"
    }

    SketchRectangle {
        id: contenuDynamique
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        layerStyle: SketchLayerStyle {
            fillColor: ToolboxRichtextSketchTheme.bGhelp
            borderWidth: 0
        }
    }
}
