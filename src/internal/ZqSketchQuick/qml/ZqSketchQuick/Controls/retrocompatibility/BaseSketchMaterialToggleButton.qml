import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import "../impl/SketchLookRules.js" as SketchLookRules

// Button of older generated components whose background looks are vector
// rectangles.
BaseSketchToggleButton {
    id: control

    property RectangleData defaultBackground: null
    property RectangleData hoveredBackground: null
    property RectangleData pressedBackground: null
    property RectangleData disabledBackground: null
    property RectangleData checkedDefaultBackground: null
    property RectangleData checkedHoveredBackground: null
    property RectangleData checkedPressedBackground: null
    property RectangleData checkedDisabledBackground: null
    readonly property string currentBackgroundLook:
        SketchLookRules.checkableBackgroundLook(control, look => control[look + "Background"] !== null)
    readonly property RectangleData currentBackground: control[currentBackgroundLook + "Background"]

    property real backgroundRadius: currentBackground ? currentBackground.radius : 0
    property real backgroundTopLeftRadius: currentBackground ? currentBackground.topLeftRadius : 0
    property real backgroundTopRightRadius: currentBackground ? currentBackground.topRightRadius : 0
    property real backgroundBottomRightRadius: currentBackground ? currentBackground.bottomRightRadius : 0
    property real backgroundBottomLeftRadius: currentBackground ? currentBackground.bottomLeftRadius : 0

    leftInset: currentBackground ? currentBackground.leftPadding : 0
    rightInset: currentBackground ? currentBackground.rightPadding : 0
    topInset: currentBackground ? currentBackground.topPadding : 0
    bottomInset: currentBackground ? currentBackground.bottomPadding : 0

    background: SketchRectangle {
        implicitWidth: 100
        implicitHeight: 40
        visible: (!control.flat || control.down || control.hovered) && control.currentBackground !== null
        layerStyle: control.currentBackground
        topLeftRadius: control.backgroundTopLeftRadius
        topRightRadius: control.backgroundTopRightRadius
        bottomRightRadius: control.backgroundBottomRightRadius
        bottomLeftRadius: control.backgroundBottomLeftRadius
    }
}
