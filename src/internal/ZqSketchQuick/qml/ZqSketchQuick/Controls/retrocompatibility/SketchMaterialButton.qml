import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "../impl/SketchLookRules.js" as SketchLookRules

// Button of older generated components showing the text look of its state;
// its text, font and paddings come from that look.
BaseSketchMaterialButton {
    id: control

    property TextData defaultText: TextData {
        color: control.palette.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    property TextData hoveredText: defaultText
    property TextData pressedText: defaultText
    property TextData disabledText: defaultText
    readonly property string currentTextLook:
        SketchLookRules.buttonLook(control, look => control[look + "Text"] !== null)
    readonly property TextData currentText: control[currentTextLook + "Text"]
    readonly property alias wrapMode: textItem.wrapMode
    readonly property alias elide: textItem.elide
    readonly property alias horizontalAlignment: textItem.horizontalAlignment
    readonly property alias verticalAlignment: textItem.verticalAlignment

    text: currentText ? currentText.text : ""
    font: currentText ? currentText.font : Qt.application.font
    leftPadding: currentText ? currentText.leftPadding : 0
    rightPadding: currentText ? currentText.rightPadding : 0
    topPadding: currentText ? currentText.topPadding : 0
    bottomPadding: currentText ? currentText.bottomPadding : 0

    contentItem: SketchControlTextPart {
        id: textItem
        textData: control.currentText
        text: control.text
        font: control.font
    }
}
