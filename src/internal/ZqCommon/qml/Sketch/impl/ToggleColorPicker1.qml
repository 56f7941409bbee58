import QtQuick 2.15
import ZqQuick 1.0
import ToolboxRichtext.Sketch 1.0 as ToolboxRichtextSketch
import "richtexttoolbox.js" as RichTextToolbox

// Colour swatch of a palette; a transparent or invalid colour shows the empty swatch,
// a crossed circle.
ToolboxRichtextSketch.ToggleColorPicker1 {
    id: root

    property color color: "#2A2A2A"
    property alias toggleColorPickerEmptyBackgroundColor: emptySwatch.color
    property color toggleColorPickerEmptyBorderColor: "transparent"
    property int toggleColorPickerEmptyBorderWidth: 0

    readonly property bool _isEmpty: RichTextToolbox.isNoColor(color)

    defaultBackground.fillColor: root.color
    hoveredBackground.fillColor: root.color
    pressedBackground.fillColor: root.color
    checkedDefaultBackground.fillColor: root.color
    checkedHoveredBackground.fillColor: root.color
    checkedPressedBackground.fillColor: root.color

    ZqRectangle {
        id: emptySwatch
        objectName: "emptySwatch"

        readonly property real discRadius: root.down || root.hovered ? 9 : 7

        visible: root._isEmpty
        z: -1
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: 2 * discRadius
        height: 2 * discRadius
        radius: discRadius
        antialiasing: false
        color: "transparent"
        border.color: root.toggleColorPickerEmptyBorderColor
        border.width: root.toggleColorPickerEmptyBorderWidth

        Rectangle {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 0.5
            width: parent.width
            height: 1
            rotation: -45
            antialiasing: false
            color: root.toggleColorPickerEmptyBorderColor
        }
    }
}
