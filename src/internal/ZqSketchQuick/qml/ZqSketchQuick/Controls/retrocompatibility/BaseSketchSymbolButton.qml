import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import "../impl/SketchLookRules.js" as SketchLookRules

// Button of older generated components whose background looks are design
// symbols: the default one always shows, the look of the state above it;
// flat without a default one.
BaseSketchButton {
    id: control

    property alias override_defaultBackground: defaultBackground.contentItem
    property alias override_hoveredBackground: hoveredBackground.contentItem
    property alias override_pressedBackground: pressedBackground.contentItem
    property alias override_disabledBackground: disabledBackground.contentItem
    readonly property string currentBackgroundLook:
        SketchLookRules.buttonLook(control, look => control["override_" + look + "Background"] !== null)

    flat: override_defaultBackground === null

    background: Item {
        visible: !control.flat || control.down || control.hovered
        implicitWidth: Math.max(defaultBackground.implicitWidth, hoveredBackground.implicitWidth,
                                pressedBackground.implicitWidth, disabledBackground.implicitWidth)
        implicitHeight: Math.max(defaultBackground.implicitHeight, hoveredBackground.implicitHeight,
                                 pressedBackground.implicitHeight, disabledBackground.implicitHeight)

        SketchSymbolInstance {
            id: defaultBackground
            anchors.fill: parent
            hoverEnabled: false
            visible: contentItem !== null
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
    }
}
