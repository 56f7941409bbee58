import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a text area drawn as a nine-slice bitmap.
Item {
    id: root

    property BaseSketchTextArea control: null
    property ImageData defaultBackground: null
    property ImageData focusedBackground: null
    property ImageData disabledBackground: null
    readonly property string currentLook:
        SketchLookRules.textInputFeedbackLook(control, look => root[look + "Background"] !== null)
    readonly property ImageData currentBackground: root[currentLook + "Background"]
    property int backgroundBorderTop: Math.round(image.implicitHeight / 3)
    property int backgroundBorderBottom: backgroundBorderTop
    property int backgroundBorderLeft: Math.round(image.implicitWidth / 3)
    property int backgroundBorderRight: backgroundBorderLeft
    property int backgroundHorizontalTileMode: BorderImage.Stretch
    property int backgroundVerticalTileMode: BorderImage.Stretch

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    BorderImage {
        id: image
        anchors.fill: parent
        source: root.currentBackground ? root.currentBackground.source : ""
        opacity: root.currentBackground ? root.currentBackground.opacity : 1.0
        border.top: root.backgroundBorderTop
        border.bottom: root.backgroundBorderBottom
        border.left: root.backgroundBorderLeft
        border.right: root.backgroundBorderRight
        horizontalTileMode: root.backgroundHorizontalTileMode
        verticalTileMode: root.backgroundVerticalTileMode
    }
}
