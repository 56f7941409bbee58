import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import "../impl/SketchLookRules.js" as SketchLookRules

// Button of older generated components whose background looks are nine-slice
// bitmaps, flat without a default bitmap.
BaseSketchButton {
    id: control

    property ImageData defaultBackground: null
    property ImageData hoveredBackground: defaultBackground
    property ImageData pressedBackground: defaultBackground
    property ImageData disabledBackground: defaultBackground
    readonly property string currentBackgroundLook:
        SketchLookRules.buttonLook(control, look => control[look + "Background"] !== null)
    readonly property ImageData currentBackground: control[currentBackgroundLook + "Background"]

    property int backgroundBorderTop: Math.round(backgroundImage.implicitHeight / 3)
    property int backgroundBorderBottom: backgroundBorderTop
    property int backgroundBorderLeft: Math.round(backgroundImage.implicitWidth / 3)
    property int backgroundBorderRight: backgroundBorderLeft
    property int backgroundHorizontalTileMode: BorderImage.Stretch
    property int backgroundVerticalTileMode: BorderImage.Stretch

    flat: !defaultBackground || defaultBackground.source.toString() === ""

    background: SketchBorderImage {
        id: backgroundImage
        visible: !control.flat || control.down || control.hovered
        source: control.currentBackground ? control.currentBackground.source : ""
        opacity: control.currentBackground ? control.currentBackground.opacity : 1.0
        border.top: control.backgroundBorderTop
        border.bottom: control.backgroundBorderBottom
        border.left: control.backgroundBorderLeft
        border.right: control.backgroundBorderRight
        horizontalTileMode: control.backgroundHorizontalTileMode
        verticalTileMode: control.backgroundVerticalTileMode
    }
}
