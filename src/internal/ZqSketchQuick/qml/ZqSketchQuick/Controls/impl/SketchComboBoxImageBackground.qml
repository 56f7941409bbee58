import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a combo box drawn as a nine-slice bitmap.
SketchControlImagePart {
    id: root

    property SketchComboBox control: null
    property ImageData defaultBackground: null
    property ImageData hoveredBackground: defaultBackground
    property ImageData pressedBackground: defaultBackground
    property ImageData disabledBackground: defaultBackground
    property ImageData openedBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.comboBoxLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
}
