import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Background of a menu item drawn as a nine-slice bitmap.
SketchControlImagePart {
    id: root

    property SketchMenuItem control: null
    property ImageData defaultBackground: null
    property ImageData activeBackground: defaultBackground
    property ImageData pressedBackground: defaultBackground
    property ImageData disabledBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.menuItemLook(control, look => root[look + "Background"] !== null)

    partData: root[currentLook + "Background"]
}
