import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import "../impl/SketchLookRules.js" as SketchLookRules

// Button of older generated components whose background looks are design
// symbols, one shown at a time; the default one stands in for missing looks.
BaseSketchToggleButton {
    id: control

    property alias override_defaultBackground: defaultBackground.contentItem
    property alias override_hoveredBackground: hoveredBackground.contentItem
    property alias override_pressedBackground: pressedBackground.contentItem
    property alias override_disabledBackground: disabledBackground.contentItem
    property alias override_checkedDefaultBackground: checkedDefaultBackground.contentItem
    property alias override_checkedHoveredBackground: checkedHoveredBackground.contentItem
    property alias override_checkedPressedBackground: checkedPressedBackground.contentItem
    property alias override_checkedDisabledBackground: checkedDisabledBackground.contentItem
    readonly property string currentBackgroundLook:
        SketchLookRules.checkableBackgroundLook(control, look => control["override_" + look + "Background"] !== null)

    background: Item {
        visible: !control.flat || control.down || control.hovered
        implicitWidth: Math.max(defaultBackground.implicitWidth, hoveredBackground.implicitWidth,
                                pressedBackground.implicitWidth, disabledBackground.implicitWidth,
                                checkedDefaultBackground.implicitWidth, checkedHoveredBackground.implicitWidth,
                                checkedPressedBackground.implicitWidth, checkedDisabledBackground.implicitWidth)
        implicitHeight: Math.max(defaultBackground.implicitHeight, hoveredBackground.implicitHeight,
                                 pressedBackground.implicitHeight, disabledBackground.implicitHeight,
                                 checkedDefaultBackground.implicitHeight, checkedHoveredBackground.implicitHeight,
                                 checkedPressedBackground.implicitHeight, checkedDisabledBackground.implicitHeight)

        SketchSymbolInstance {
            id: defaultBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentBackgroundLook === "default"
        }

        SketchSymbolInstance {
            id: hoveredBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentBackgroundLook === "hovered"
        }

        SketchSymbolInstance {
            id: pressedBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentBackgroundLook === "pressed"
        }

        SketchSymbolInstance {
            id: disabledBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentBackgroundLook === "disabled"
        }

        SketchSymbolInstance {
            id: checkedDefaultBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentBackgroundLook === "checkedDefault"
        }

        SketchSymbolInstance {
            id: checkedHoveredBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentBackgroundLook === "checkedHovered"
        }

        SketchSymbolInstance {
            id: checkedPressedBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentBackgroundLook === "checkedPressed"
        }

        SketchSymbolInstance {
            id: checkedDisabledBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null && control.currentBackgroundLook === "checkedDisabled"
        }
    }
}
