import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a push button drawn as a vector rectangle.
SketchControlMaterialPart {
    id: root

    property SketchButton control: null
    property RectangleData defaultBackground: null
    property RectangleData hoveredBackground: defaultBackground
    property RectangleData pressedBackground: defaultBackground
    property RectangleData disabledBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.buttonLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
    visible: SketchLookRules.shownUnlessFlat(control) && partData !== null
}
