import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design toggle button "ToggleColorPicker1".
SketchToggleButton {
    id: root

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
    focusPolicy: Qt.ClickFocus

    background: SketchToggleButtonMaterialBackground {
        id: backgroundItem
        control: root
        implicitWidth: 14
        implicitHeight: 14
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey10DarkEditedPressed
            radius: 7
            borderWidth: 0
        }
        hoveredBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey10DarkEditedPressed
            radius: 9
            borderWidth: 0
        }
        pressedBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey10DarkEditedPressed
            radius: 9
            borderColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
            borderWidth: 2
            borderPosition: SketchBorderPosition.Outside
        }
        checkedDefaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey10DarkEditedPressed
            radius: 7
            borderColor: TarnelUISketchTheme.orvGreyGrey6
            borderWidth: 2
            borderPosition: SketchBorderPosition.Outside
        }
        checkedHoveredBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey10DarkEditedPressed
            radius: 9
            borderColor: TarnelUISketchTheme.orvGreyGrey6
            borderWidth: 2
            borderPosition: SketchBorderPosition.Outside
        }
        checkedPressedBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey10DarkEditedPressed
            radius: 9
            borderColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
            borderWidth: 3
            borderPosition: SketchBorderPosition.Outside
        }
    }

    contentItem: SketchToggleButtonText {
        id: textItem
        control: root
        font: root.font
        text: root.text
        defaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: ""
        }
    }
}
