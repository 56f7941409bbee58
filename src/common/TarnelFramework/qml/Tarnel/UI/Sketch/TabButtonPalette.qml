import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design tab button "TabButtonPalette": a white bar under the checked tab.
SketchTabButton {
    id: root

    property alias focusFeedback: focusFeedbackPart.partData
    property alias textItem: textItem
    property alias defaultText: textItem.defaultText
    property alias hoveredText: textItem.hoveredText
    property alias pressedText: textItem.pressedText
    property alias disabledText: textItem.disabledText
    property alias checkedDefaultText: textItem.checkedDefaultText
    property alias checkedHoveredText: textItem.checkedHoveredText
    property alias checkedPressedText: textItem.checkedPressedText
    property alias checkedDisabledText: textItem.checkedDisabledText
    property alias wrapMode: textItem.wrapMode
    property alias elide: textItem.elide
    property alias truncated: textItem.truncated
    property alias maximumLineCount: textItem.maximumLineCount
    property alias horizontalAlignment: textItem.horizontalAlignment
    property alias verticalAlignment: textItem.verticalAlignment

    leftPadding: textItem.textData ? textItem.textData.leftPadding : 0
    topPadding: textItem.textData ? textItem.textData.topPadding : 0
    rightPadding: textItem.textData ? textItem.textData.rightPadding : 0
    bottomPadding: textItem.textData ? textItem.textData.bottomPadding : 0
    text: textItem.textData ? textItem.textData.text : ""
    font: textItem.textData ? textItem.textData.font : Qt.application.font

    SketchControlMaterialPart {
        id: focusFeedbackPart
        objectName: "focusFeedback"
        anchors.fill: parent
        visible: root.visualFocus
        z: 2
        partData: RectangleData {
            fillColor: "transparent"
            radius: 2
            borderColor: TarnelUISketchTheme.orvColorOrangeOrv
            borderWidth: 1
            borderPosition: SketchBorderPosition.Center
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: SketchTabButtonMaterialBackground {
        id: backgroundItem
        control: root
        implicitWidth: 9
        implicitHeight: 18
        defaultBackground: RectangleData {
            fillColor: "transparent"
            borderWidth: 0
        }
        checkedDefaultBackground: RectangleData {
            fillColor: "#FFFFFF"
            borderWidth: 0
            topPadding: 16
        }
    }

    contentItem: SketchTabButtonText {
        id: textItem
        control: root
        font: root.font
        text: root.text
        defaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
            text: "a"
            leftPadding: 1
            bottomPadding: 4
        }
        hoveredText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey2InspectorBkg
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
            text: "a"
            leftPadding: 1
            bottomPadding: 4
        }
        pressedText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
            text: "a"
            leftPadding: 1
            bottomPadding: 4
        }
        checkedDefaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
            text: "a"
            leftPadding: 1
            bottomPadding: 4
        }
        checkedHoveredText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey2
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
            text: "a"
            leftPadding: 1
            bottomPadding: 4
        }
        checkedPressedText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey4
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
            text: "a"
            leftPadding: 1
            bottomPadding: 4
        }
    }
}
