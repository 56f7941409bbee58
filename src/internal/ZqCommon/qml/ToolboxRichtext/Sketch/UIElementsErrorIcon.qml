import QtQuick 2.15
import ToolboxRichtext.Sketch 1.0

// Error icon of the tool box.
Item {
    implicitWidth: 20
    implicitHeight: 20

    Text {
        anchors.centerIn: parent
        text: "\ue80f"
        font.family: ToolboxRichtextSketchFontLoaders.fontLoadertoolboxRichtext.name
        font.pixelSize: 20
        color: ToolboxRichtextSketchTheme.orange1
    }
}
