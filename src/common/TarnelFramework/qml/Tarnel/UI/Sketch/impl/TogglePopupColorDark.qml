import QtQuick 2.15
import QtQuick.Controls.Basic 2.15 as Basic
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S
import "qrc:/qml/Sketch/impl/richtexttoolbox.js" as RichTextToolbox

// Colour chooser: a drop-down toggle whose bar shows the current colour and whose pop-up
// holds one swatch per colour of the palette.
S.TogglePopupColorDark {
    id: root

    property color currentColor: S.TarnelUISketchTheme.richTextColorBlack
    property var colorPalette: S.TarnelUISketchTheme.defaultRichTextAreaForegroundColorPalette
    property int popupYOffset: 2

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

    Basic.ToolTip {
        id: palettePopup
        objectName: "palettePopup"

        x: 0
        y: root.height + root.popupYOffset
        padding: 0
        closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutsideParent
        onClosed: root.checked = false

        contentItem: Item {}

        background: ShadowedRectangle {
            implicitWidth: swatchRow.width + 2 * 8
            implicitHeight: 28
            shadowBlur: 2
            shadowColor: "#80000000"
            color: S.TarnelUISketchTheme.grey7

            Basic.ButtonGroup {
                id: swatchGroup
                exclusive: true
            }

            Row {
                id: swatchRow
                x: 8
                y: 7
                spacing: 6

                Repeater {
                    model: root.colorPalette

                    ToggleColorPicker1 {
                        id: swatch

                        required property var modelData
                        required property int index

                        objectName: "swatch" + index
                        color: modelData
                        isDark: true
                        activeFocusOnPress: false
                        checked: RichTextToolbox.isSwatchChecked(swatch.color, root.currentColor)
                        Basic.ButtonGroup.group: swatchGroup
                        // The checked swatch is ringed in white on the dark panel.
                        Component.onCompleted: {
                            swatch.background.checkedDefaultBackground.borderColor = S.TarnelUISketchTheme.white
                            swatch.background.checkedHoveredBackground.borderColor = S.TarnelUISketchTheme.white
                        }
                        onClicked: {
                            root.colorSelected(swatch.color)
                            palettePopup.close()
                        }
                        // A click checks the swatch; the current colour decides again.
                        onToggled: checked = Qt.binding(() => RichTextToolbox.isSwatchChecked(swatch.color,
                                                                                              root.currentColor))
                    }
                }
            }
        }
    }
}
