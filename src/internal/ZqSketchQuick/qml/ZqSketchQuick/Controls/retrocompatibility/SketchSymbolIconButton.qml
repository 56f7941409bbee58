import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import "../impl/SketchLookRules.js" as SketchLookRules

// Button of older generated components showing the bitmap icon of its state.
BaseSketchSymbolButton {
    id: control

    property ImageData defaultIcon: null
    property ImageData hoveredIcon: defaultIcon
    property ImageData pressedIcon: defaultIcon
    property ImageData disabledIcon: defaultIcon
    readonly property string currentIconLook:
        SketchLookRules.buttonLook(control, look => control[look + "Icon"] !== null)
    readonly property ImageData currentIcon: control[currentIconLook + "Icon"]

    icon.source: currentIcon ? currentIcon.source : ""

    contentItem: Image {
        fillMode: Image.Pad
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
        source: control.icon.source
        sourceSize.width: control.icon.width
        sourceSize.height: control.icon.height
    }
}
