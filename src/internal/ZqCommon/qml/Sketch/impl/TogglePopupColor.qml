import QtQuick 2.15
import QtQuick.Controls.Basic 2.15
import ZqCommon.Controls 1.0
import ZqCommon.Sketch.impl 1.0
import ToolboxRichtext.Sketch 1.0 as ToolboxRichtextSketch
import "richtexttoolbox.js" as RichTextToolbox

// Colour chooser: a drop-down toggle whose bar shows the current colour and whose
// pop-up holds one swatch per colour of the palette.
ToolboxRichtextSketch.TogglePopupColor {
    id: root

    property color currentColor: ToolboxRichtextSketch.ToolboxRichtextSketchTheme.richTextColorBlack
    property var colorPalette: ToolboxRichtextSketch.ToolboxRichtextSketchTheme.defaultRichTextAreaForegroundColorPalette
    property color toggleColorPickerEmptyBackgroundColor: "transparent"
    property color toggleColorPickerEmptyBorderColor: "transparent"
    property int toggleColorPickerEmptyBorderWidth: 0
    property int popupYOffset: 4

    signal colorSelected(color value)
    signal openingPopup()

    function closePopup() {
        palettePopup.close()
    }

    color: currentColor

    onToggled: RichTextToolbox.togglePopup(palettePopup, root.openingPopup)
    onVisibleChanged: {
        if (!visible && palettePopup.visible)
            palettePopup.close()
    }

    ToolTip {
        id: palettePopup
        objectName: "palettePopup"
        x: root.width - width
        y: root.height + root.popupYOffset
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: root.checked = false
        onAboutToShow: {
            for (let i = 0; i < swatches.count; ++i)
                swatches.itemAt(i).followCurrentColor()
        }

        contentItem: Item {}

        background: ShadowedRectangle {
            implicitWidth: swatchRow.width + 2 * 8
            implicitHeight: 28
            shadowBlur: 2
            shadowColor: "#80000000"
            color: ToolboxRichtextSketch.ToolboxRichtextSketchTheme.white

            ButtonGroup {
                id: swatchGroup
                exclusive: true
            }

            Row {
                id: swatchRow
                x: 8
                y: 7
                spacing: 6

                Repeater {
                    id: swatches
                    model: root.colorPalette

                    ToggleColorPicker {
                        id: swatch

                        required property var modelData
                        required property int index

                        function followCurrentColor() {
                            checked = Qt.binding(() => RichTextToolbox.isSwatchChecked(swatch.color, root.currentColor))
                        }

                        objectName: "swatch" + index
                        color: modelData
                        toggleColorPickerEmptyBackgroundColor: root.toggleColorPickerEmptyBackgroundColor
                        toggleColorPickerEmptyBorderColor: root.toggleColorPickerEmptyBorderColor
                        toggleColorPickerEmptyBorderWidth: root.toggleColorPickerEmptyBorderWidth
                        activeFocusOnPress: false
                        ButtonGroup.group: swatchGroup
                        Component.onCompleted: followCurrentColor()
                        onClicked: {
                            root.colorSelected(swatch.color)
                            palettePopup.close()
                        }
                    }
                }
            }
        }
    }
}
