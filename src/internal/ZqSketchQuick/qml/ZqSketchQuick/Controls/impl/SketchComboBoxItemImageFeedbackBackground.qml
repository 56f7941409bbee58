import QtQuick 2.15
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import "SketchLookRules.js" as SketchLookRules

// Feedback background of a combo-box item drawn as a nine-slice bitmap.
BorderImage {
    id: root

    property BaseSketchComboBoxItem control: null
    property ImageData defaultBackground: null
    property ImageData selectedDefaultBackground: defaultBackground
    readonly property string currentLook:
        SketchLookRules.comboBoxItemFeedbackLook(control, look => root[look + "Background"] !== null)
    readonly property ImageData currentBackground: root[currentLook + "Background"]
    property int backgroundBorderTop: Math.round(root.implicitHeight / 3)
    property int backgroundBorderBottom: backgroundBorderTop
    property int backgroundBorderLeft: Math.round(root.implicitWidth / 3)
    property int backgroundBorderRight: backgroundBorderLeft
    property int backgroundHorizontalTileMode: BorderImage.Stretch
    property int backgroundVerticalTileMode: BorderImage.Stretch

    source: currentBackground ? currentBackground.source : ""
    opacity: currentBackground ? currentBackground.opacity : 1.0
    border.top: root.backgroundBorderTop
    border.bottom: root.backgroundBorderBottom
    border.left: root.backgroundBorderLeft
    border.right: root.backgroundBorderRight
    horizontalTileMode: root.backgroundHorizontalTileMode
    verticalTileMode: root.backgroundVerticalTileMode
}
