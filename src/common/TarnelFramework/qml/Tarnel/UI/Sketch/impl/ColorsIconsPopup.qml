import QtQuick 2.15
import QtQuick.Controls.Basic 2.15 as Basic
import QtQuick.Templates 2.15 as T
import OrvalinkTarnel 1.0
import Tarnel.UI.Sketch 1.0 as S

// Pop-up choosing an instance colour and an icon, the icons shown in the current colour.
Basic.Popup {
    id: root

    property alias currentColor: toolbar.currentColor
    property alias colorsModel: toolbar.model
    property alias canSelectCurrentColor: toolbar.canSelectCurrentColor
    property int currentIcon: SystemDocumentIcon.ICON_CLASS
    property int animationDurationInMilliseconds: 250

    signal colorSelected(int value)
    signal iconSelected(int value)

    closePolicy: Basic.Popup.CloseOnEscape | Basic.Popup.CloseOnPressOutside
    modal: true
    dim: false
    padding: 0
    contentWidth: toolbar.width + 2 * toolbar.x
    contentHeight: icons.y + icons.height + 16

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.animationDurationInMilliseconds }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.animationDurationInMilliseconds }
    }

    background: S.WidgetPopupPalette {}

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

        T.ButtonGroup {
            id: iconGroup
            exclusive: true
        }

        Flow {
            id: icons
            objectName: "icons"
            x: 16
            y: 64
            width: parent.width - 2 * x
            spacing: 12

            Repeater {
                model: SystemDocumentHandler.allIcons

                ToggleColoriconPicker {
                    id: iconChoice

                    objectName: "icon" + model.value
                    iconValue: model.value
                    colorValue: root.currentColor
                    checked: root.currentIcon === iconChoice.iconValue
                    enabled: !checked
                    T.ButtonGroup.group: iconGroup

                    onToggled: {
                        root.iconSelected(iconChoice.iconValue)
                        checked = Qt.binding(() => root.currentIcon === iconChoice.iconValue)
                    }
                }
            }
        }
    }
}
