import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import OrvalinkTarnel 1.0

// A row of instance colours, one swatch each, the current one checked.
Row {
    id: root

    property var model: SystemDocumentHandler.allColors
    property int currentColor: SystemDocumentColor.GREY
    property bool activeFocusOnPress: true
    // Whether the checked colour can be chosen again (a click then reports it).
    property bool canSelectCurrentColor: false

    signal colorSelected(int value)

    spacing: 7

    T.ButtonGroup {
        id: swatchGroup
        exclusive: true
    }

    Repeater {
        model: root.model

        ToggleColorPicker2 {
            id: swatch

            objectName: "colorSwatch" + model.value
            colorValue: model.value
            checked: root.currentColor === swatch.colorValue
            enabled: !checked || root.canSelectCurrentColor
            activeFocusOnPress: root.activeFocusOnPress
            T.ButtonGroup.group: swatchGroup

            onClicked: {
                if (root.canSelectCurrentColor)
                    root.colorSelected(swatch.colorValue)
            }
            onToggled: {
                if (!root.canSelectCurrentColor)
                    root.colorSelected(swatch.colorValue)
                // The current colour decides again.
                checked = Qt.binding(() => root.currentColor === swatch.colorValue)
            }
        }
    }
}
