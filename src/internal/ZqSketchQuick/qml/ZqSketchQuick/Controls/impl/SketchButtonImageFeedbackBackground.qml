import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a push button (the look behind its focus and check marks) drawn as a
// nine-slice bitmap.
SketchControlImagePart {
    id: root

    property SketchButton control: null
    property ImageData defaultBackground: null
    property ImageData disabledBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.disabledLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
    visible: SketchLookRules.shownUnlessFlat(control) && partData !== null
}
