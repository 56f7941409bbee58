import QtQuick 2.15
import ZqSketchQuick 1.0
import ToolboxRichtext.Sketch 1.0

// Drop-down toggle of a colour: the text-colour icon over a bar of the colour.
TogglePopup {
    id: control

    property alias color: colorBarStyle.fillColor

    defaultText.text: "\ue80d"
    disabledText.text: "\ue80d"

    SketchRectangle {
        id: colorBar
        x: 4
        y: 16
        width: 16
        height: 2
        layerStyle: SketchLayerStyle {
            id: colorBarStyle
            fillColor: ToolboxRichtextSketchTheme.missingSwatch4E5156
            borderWidth: 0
        }
    }
}
