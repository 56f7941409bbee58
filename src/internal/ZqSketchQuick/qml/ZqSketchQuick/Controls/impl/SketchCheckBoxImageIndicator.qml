import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Bitmap indicator of a check box.
Image {
    id: root

    property SketchCheckBox control: null
    property ImageData defaultIndicator: null
    property ImageData hoveredIndicator: defaultIndicator
    property ImageData pressedIndicator: defaultIndicator
    property ImageData disabledIndicator: defaultIndicator
    property ImageData checkedDefaultIndicator: defaultIndicator
    property ImageData checkedHoveredIndicator: checkedDefaultIndicator
    property ImageData checkedPressedIndicator: checkedDefaultIndicator
    property ImageData checkedDisabledIndicator: checkedDefaultIndicator
    property ImageData partiallyCheckedDefaultIndicator: defaultIndicator
    property ImageData partiallyCheckedHoveredIndicator: partiallyCheckedDefaultIndicator
    property ImageData partiallyCheckedPressedIndicator: partiallyCheckedDefaultIndicator
    property ImageData partiallyCheckedDisabledIndicator: partiallyCheckedDefaultIndicator
    readonly property string currentLook:
        SketchLookRules.checkableContentLook(control, look => root[look + "Indicator"] !== null)
    readonly property ImageData indicatorData: root[currentLook + "Indicator"]

    fillMode: Image.Pad
    horizontalAlignment: Image.AlignHCenter
    verticalAlignment: Image.AlignVCenter
    source: indicatorData ? indicatorData.source : ""
    opacity: indicatorData ? indicatorData.opacity : 1.0
}
