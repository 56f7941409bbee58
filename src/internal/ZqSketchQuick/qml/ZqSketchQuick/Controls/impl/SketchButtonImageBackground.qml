import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a push button drawn as a nine-slice bitmap.
SketchControlImagePart {
    id: root

    property SketchButton control: null
    property ImageData defaultBackground: null
    property ImageData hoveredBackground: defaultBackground
    property ImageData pressedBackground: defaultBackground
    property ImageData disabledBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.buttonLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
    visible: SketchLookRules.shownUnlessFlat(control) && partData !== null
}
