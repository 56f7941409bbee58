import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a menu item drawn as a vector rectangle.
SketchControlMaterialPart {
    id: root

    property SketchMenuItem control: null
    property RectangleData defaultBackground: null
    property RectangleData activeBackground: defaultBackground
    property RectangleData pressedBackground: defaultBackground
    property RectangleData disabledBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.menuItemLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
}
