import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a toggle button (the look behind its focus and check marks) drawn as a
// vector rectangle.
SketchControlMaterialPart {
    id: root

    property SketchToggleButton control: null
    property RectangleData defaultBackground: null
    property RectangleData disabledBackground: null
    property RectangleData checkedDefaultBackground: null
    property RectangleData checkedDisabledBackground: null
    readonly property string currentLook:
        SketchLookRules.checkableFeedbackLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
    visible: SketchLookRules.shownUnlessFlat(control) && partData !== null
}
