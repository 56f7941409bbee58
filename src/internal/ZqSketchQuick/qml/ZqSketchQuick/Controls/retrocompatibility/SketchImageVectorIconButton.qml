import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import "../impl/SketchLookRules.js" as SketchLookRules

// Button of older generated components showing the icon of its state, made of
// stacked design symbols.
BaseSketchImageButton {
    id: control

    property alias override_defaultIcon: defaultIcon.contentItem
    property alias override_hoveredIcon: hoveredIcon.contentItem
    property alias override_pressedIcon: pressedIcon.contentItem
    property alias override_disabledIcon: disabledIcon.contentItem
    readonly property string currentIconLook:
        SketchLookRules.buttonLook(control, look => control["override_" + look + "Icon"] !== null)

    contentItem: Item {
        implicitWidth: Math.max(defaultIcon.implicitWidth, hoveredIcon.implicitWidth, pressedIcon.implicitWidth,
                                disabledIcon.implicitWidth)
        implicitHeight: Math.max(defaultIcon.implicitHeight, hoveredIcon.implicitHeight, pressedIcon.implicitHeight,
                                 disabledIcon.implicitHeight)

        SketchSymbolInstance {
            id: defaultIcon
            anchors.centerIn: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentIconLook === "default"
        }

        SketchSymbolInstance {
            id: hoveredIcon
            anchors.centerIn: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentIconLook === "hovered"
        }

        SketchSymbolInstance {
            id: pressedIcon
            anchors.centerIn: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentIconLook === "pressed"
        }

        SketchSymbolInstance {
            id: disabledIcon
            anchors.centerIn: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentIconLook === "disabled"
        }
    }
}
