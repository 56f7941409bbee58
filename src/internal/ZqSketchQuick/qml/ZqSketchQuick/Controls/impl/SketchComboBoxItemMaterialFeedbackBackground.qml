import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a combo-box item drawn as a vector rectangle.
SketchControlMaterialPart {
    id: root

    property BaseSketchComboBoxItem control: null
    property RectangleData defaultBackground: null
    property RectangleData selectedDefaultBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.comboBoxItemFeedbackLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
}
