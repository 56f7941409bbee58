import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Handle of a slider drawn as a vector rectangle.
SketchControlMaterialPart {
    id: root

    property SketchSlider control: null
    property RectangleData defaultHandle: null
    property RectangleData hoveredHandle: defaultHandle
    property RectangleData focusedHandle: defaultHandle
    property RectangleData pressedHandle: defaultHandle
    property RectangleData disabledHandle: defaultHandle
    readonly property string currentLook:
        SketchLookRules.sliderHandleLook(control, look => root[look + "Handle"] !== null)

    partData: root[currentLook + "Handle"]
    visible: control !== null && partData !== null
}
