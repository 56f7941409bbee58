import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design toggle button "ToggleColorPicker2".
SketchToggleButton {
    id: root

    property alias focusFeedback: focusFeedbackPart.partData
    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias pressFeedback: pressFeedbackPart.partData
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
            fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
            opacity: 0.5
            radius: 3
            borderWidth: 0
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: SketchToggleButtonMaterialFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 16
        implicitHeight: 16
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
            radius: 3
            borderWidth: 0
        }
        checkedDefaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
            radius: 3
            borderColor: "#FFFFFF"
            borderWidth: 3
            borderPosition: SketchBorderPosition.Center
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState || root.checkedHoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
                opacity: 0.25
                radius: 3
                borderWidth: 0
            }
        }

        SketchControlMaterialPart {
            id: pressFeedbackPart
            objectName: "pressFeedback"
            anchors.fill: parent
            visible: root.pressedState || root.checkedPressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
                opacity: 0.5
                radius: 3
                borderWidth: 0
            }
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
