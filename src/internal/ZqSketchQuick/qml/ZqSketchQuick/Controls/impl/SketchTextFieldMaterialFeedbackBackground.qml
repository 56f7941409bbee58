import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a text field drawn as a vector rectangle.
SketchControlMaterialPart {
    id: root

    property BaseSketchTextField control: null
    property RectangleData defaultBackground: null
    property RectangleData focusedBackground: null
    property RectangleData disabledBackground: null
    readonly property string currentLook:
        SketchLookRules.textInputFeedbackLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
}
