import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S

// Icon choice of an instance: the glyph of `iconValue` on a square of the instance colour
// `colorValue` once checked.
S.ToggleColoriconPicker {
    id: root

    property int iconValue: SystemDocumentIcon.ICON_CLASS
    property int colorValue: SystemDocumentColor.GREY

    readonly property string _glyph: OrvsystemFont.iconEnumValueToText(iconValue)

    font: OrvsystemFont.font
    text: _glyph
    defaultText.text: _glyph
    defaultText.font: OrvsystemFont.font
    disabledText.text: _glyph
    disabledText.font: OrvsystemFont.font

    Component.onCompleted: {
        const checkedLook = root.background ? root.background.override_checkedDefaultBackground : null
        const colorRectangle = checkedLook ? checkedLook.colorRectangle : null
        if (colorRectangle)
            colorRectangle.layerStyle.fillColor = Qt.binding(() => SystemViewTheme.rawColor(root.colorValue))
        else
            console.warn("Invalid QML generated from Sketch: ToggleColoriconPicker dos not have a valid background")
    }
}
