import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Bitmap icon of a toggle button.
Image {
    id: root

    property SketchToggleButton control: null
    property ImageData defaultIcon: null
    property ImageData hoveredIcon: defaultIcon
    property ImageData pressedIcon: defaultIcon
    property ImageData disabledIcon: defaultIcon
    property ImageData checkedDefaultIcon: defaultIcon
    property ImageData checkedHoveredIcon: checkedDefaultIcon
    property ImageData checkedPressedIcon: checkedDefaultIcon
    property ImageData checkedDisabledIcon: checkedDefaultIcon
    readonly property string currentLook:
        SketchLookRules.checkableContentLook(control, look => root[look + "Icon"] !== null)
    readonly property ImageData iconData: root[currentLook + "Icon"]

    fillMode: Image.Pad
    horizontalAlignment: Image.AlignHCenter
    verticalAlignment: Image.AlignVCenter
    source: iconData ? iconData.source : ""
    opacity: iconData ? iconData.opacity : 1.0
}
