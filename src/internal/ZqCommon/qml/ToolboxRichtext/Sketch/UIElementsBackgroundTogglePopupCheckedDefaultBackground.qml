import QtQuick 2.15
import ZqSketchQuick 1.0
import ToolboxRichtext.Sketch 1.0

// Checked background of a tool-box drop-down toggle: the drop-down arrow at the right.
Item {
    id: root

    implicitWidth: 20
    implicitHeight: 20

    SketchRectangle {
        anchors.fill: parent
        radius: 3
        layerStyle: SketchLayerStyle {
            fillColor: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
            borderWidth: 0
        }
    }

    Text {
        id: arrow
        objectName: "arrow"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: "\ue80e"
        font.family: ToolboxRichtextSketchFontLoaders.fontLoadertoolboxRichtext.name
        font.pixelSize: 14
        color: ToolboxRichtextSketchTheme.orvGreyGrey6
    }
}
