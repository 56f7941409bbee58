import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S

// The colour and icon of an instance: the icon on its colour, a click opening the
// colour and icon pop-up under it.
S.ButtonColoriconPicker {
    id: root

    property int initialColor: SystemDocumentColor.GREY
    property int initialIcon: SystemDocumentIcon.ICON_CLASS
    readonly property int currentColor: _currentColor
    readonly property int currentIcon: _currentIcon
    property alias popup: colorsIconsPopup

    property int _currentColor: initialColor
    property int _currentIcon: initialIcon
    readonly property string _glyph: OrvsystemFont.iconEnumValueToText(currentIcon)

    signal iconSelected(int value)
    signal colorSelected(int value)

    // Back to the initial colour and icon.
    function reset() {
        _currentColor = initialColor
        _currentIcon = initialIcon
    }

    font: OrvsystemFont.font
    text: _glyph
    defaultText.text: _glyph
    defaultText.font: OrvsystemFont.font
    disabledText.text: _glyph
    disabledText.font: OrvsystemFont.font

    onInitialColorChanged: _currentColor = initialColor
    onInitialIconChanged: _currentIcon = initialIcon
    onClicked: {
        if (colorsIconsPopup.visible)
            colorsIconsPopup.close()
        else
            colorsIconsPopup.open()
    }
    onVisibleChanged: {
        if (!visible)
            colorsIconsPopup.close()
    }

    Component.onCompleted: {
        const looks = root.background ? [root.background.override_defaultBackground,
                                         root.background.override_disabledBackground] : []
        const colorRectangles = looks.filter(look => look && look.colorRectangle).map(look => look.colorRectangle)
        if (colorRectangles.length === 0) {
            console.warn("Invalid QML generated from Sketch: ButtonColoriconPicker does not have a valid background")
            return
        }
        for (const colorRectangle of colorRectangles)
            colorRectangle.layerStyle.fillColor = Qt.binding(() => SystemViewTheme.rawColor(root.currentColor))
    }

    ColorsIconsPopup {
        id: colorsIconsPopup
        objectName: "colorsIconsPopup"
        y: 32
        currentColor: root.currentColor
        currentIcon: root.currentIcon

        onColorSelected: value => {
            root._currentColor = value
            root.colorSelected(value)
        }
        onIconSelected: value => {
            root._currentIcon = value
            root.iconSelected(value)
        }
    }
}
