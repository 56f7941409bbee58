import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a combo box (the look behind its focus and check marks) drawn as a vector
// rectangle.
SketchControlMaterialPart {
    id: root

    property SketchComboBox control: null
    property RectangleData defaultBackground: null
    property RectangleData disabledBackground: defaultBackground
    property RectangleData openedBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.comboBoxFeedbackLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
}
