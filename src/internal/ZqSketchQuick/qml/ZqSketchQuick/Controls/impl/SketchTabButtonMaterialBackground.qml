import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a tab button drawn as a vector rectangle.
SketchControlMaterialPart {
    id: root

    property SketchTabButton control: null
    property RectangleData defaultBackground: null
    property RectangleData hoveredBackground: null
    property RectangleData pressedBackground: null
    property RectangleData disabledBackground: null
    property RectangleData checkedDefaultBackground: null
    property RectangleData checkedHoveredBackground: null
    property RectangleData checkedPressedBackground: null
    property RectangleData checkedDisabledBackground: null
    readonly property string currentLook:
        SketchLookRules.checkableBackgroundLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
    visible: control !== null
}
