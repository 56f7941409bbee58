import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a combo box (the look behind its focus and check marks) drawn as a
// nine-slice bitmap.
SketchControlImagePart {
    id: root

    property SketchComboBox control: null
    property ImageData defaultBackground: null
    property ImageData disabledBackground: defaultBackground
    property ImageData openedBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.comboBoxFeedbackLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
    visible: SketchLookRules.shownUnlessFlat(control) && partData !== null
}
