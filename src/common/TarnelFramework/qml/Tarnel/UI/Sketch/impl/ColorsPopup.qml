import QtQuick 2.15
import QtQuick.Controls.Basic 2.15 as Basic
import OrvalinkTarnel 1.0
import Tarnel.UI.Sketch 1.0 as S

// Pop-up choosing an instance colour among the colours proposed to users.
Basic.Popup {
    id: root

    property alias currentColor: toolbar.currentColor
    property alias colorsModel: toolbar.model
    property alias canSelectCurrentColor: toolbar.canSelectCurrentColor
    property int animationDurationInMilliseconds: 250

    signal colorSelected(int value)

    closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
    modal: true
    dim: false
    padding: 0
    contentWidth: toolbar.width + 2 * toolbar.x
    contentHeight: toolbar.y + toolbar.height + 16

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.animationDurationInMilliseconds }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.animationDurationInMilliseconds }
    }

    background: S.WidgetPopupPaletteColor {}

    contentItem: Item {
        ColorsToolbar {
            id: toolbar
            objectName: "colorsToolbar"
            x: 20
            y: 16
            spacing: 5
            model: SystemDocumentHandler.defaultColorPalette
            onColorSelected: value => root.colorSelected(value)
        }
    }
}
