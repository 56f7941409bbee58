import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Text of a tab button.
SketchControlTextPart {
    id: root

    property SketchTabButton control: null
    property TextData defaultText: TextData {
        color: root.control ? root.control.palette.text : "#000000"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    property TextData hoveredText: defaultText
    property TextData pressedText: defaultText
    property TextData disabledText: defaultText
    property TextData checkedDefaultText: defaultText
    property TextData checkedHoveredText: checkedDefaultText
    property TextData checkedPressedText: checkedDefaultText
    property TextData checkedDisabledText: disabledText
    readonly property string currentLook:
        SketchLookRules.checkableContentLook(control, look => root[look + "Text"] !== null)

    textData: root[currentLook + "Text"]
}
