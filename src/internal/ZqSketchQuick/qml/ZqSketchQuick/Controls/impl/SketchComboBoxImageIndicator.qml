import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Drop-down indicator of a combo box drawn as a nine-slice bitmap.
SketchControlImagePart {
    id: root

    property SketchComboBox control: null
    property ImageData defaultIndicator: null
    property ImageData disabledIndicator: defaultIndicator
    readonly property string currentLook:
        SketchLookRules.disabledLook(control, look => root[look + "Indicator"] !== null)

    partData: root[currentLook + "Indicator"]
}
