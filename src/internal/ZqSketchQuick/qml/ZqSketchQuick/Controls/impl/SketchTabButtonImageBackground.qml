import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a tab button drawn as a nine-slice bitmap.
SketchControlImagePart {
    id: root

    property SketchTabButton control: null
    property ImageData defaultBackground: null
    property ImageData hoveredBackground: null
    property ImageData pressedBackground: null
    property ImageData disabledBackground: null
    property ImageData checkedDefaultBackground: null
    property ImageData checkedHoveredBackground: null
    property ImageData checkedPressedBackground: null
    property ImageData checkedDisabledBackground: null
    readonly property string currentLook:
        SketchLookRules.checkableBackgroundLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
    visible: control !== null
}
