import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a tab button (the look behind its focus and check marks) drawn as a
// nine-slice bitmap.
SketchControlImagePart {
    id: root

    property SketchTabButton control: null
    property ImageData defaultBackground: null
    property ImageData disabledBackground: null
    property ImageData checkedDefaultBackground: null
    property ImageData checkedDisabledBackground: null
    readonly property string currentLook:
        SketchLookRules.checkableFeedbackLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
    visible: control !== null
}
