import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design check box "CheckboxDark".
SketchCheckBox {
    id: root

    property alias focusFeedback: focusFeedbackPart.partData
    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias pressFeedback: pressFeedbackPart.partData
    property alias textItem: textItem
    property alias indicatorItem: indicatorItem
    property alias defaultText: textItem.defaultText
    property alias hoveredText: textItem.hoveredText
    property alias pressedText: textItem.pressedText
    property alias disabledText: textItem.disabledText
    property alias checkedDefaultText: textItem.checkedDefaultText
    property alias checkedHoveredText: textItem.checkedHoveredText
    property alias checkedPressedText: textItem.checkedPressedText
    property alias checkedDisabledText: textItem.checkedDisabledText
    property alias override_defaultIndicator: indicatorItem.override_defaultIndicator
    property alias override_hoveredIndicator: indicatorItem.override_hoveredIndicator
    property alias override_pressedIndicator: indicatorItem.override_pressedIndicator
    property alias override_checkedDefaultIndicator: indicatorItem.override_checkedDefaultIndicator
    property alias override_checkedHoveredIndicator: indicatorItem.override_checkedHoveredIndicator
    property alias override_checkedPressedIndicator: indicatorItem.override_checkedPressedIndicator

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
            radius: 3
            borderColor: TarnelUISketchTheme.orvColorOrangeOrv
            borderWidth: 0.7999999523162842
            borderPosition: SketchBorderPosition.Center
        }
    }

    background: Item {
        implicitWidth: 67
        implicitHeight: 28

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState || root.checkedHoveredState || root.partiallyCheckedHoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey9Dark2Bkg
                opacity: 0.25
                radius: 3
                borderWidth: 0
            }
        }

        SketchControlMaterialPart {
            id: pressFeedbackPart
            objectName: "pressFeedback"
            anchors.fill: parent
            visible: root.pressedState || root.checkedPressedState || root.partiallyCheckedPressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey9Dark2Bkg
                opacity: 0.5
                radius: 3
                borderWidth: 0
            }
        }
    }

    indicator: SketchCheckBoxVectorIndicator {
        id: indicatorItem
        control: root
        x: 6
        y: 6
        width: 16
        height: 16
        override_defaultIndicator: UIElementsCheckboxIconEmpty {
            id: defaultIndicator
            objectName: "defaultIndicator"
        }
        override_hoveredIndicator: UIElementsCheckboxIconEmptyHover {
            id: hoveredIndicator
            objectName: "hoveredIndicator"
        }
        override_pressedIndicator: UIElementsCheckboxIconEmptyPressed {
            id: pressedIndicator
            objectName: "pressedIndicator"
        }
        override_checkedDefaultIndicator: UIElementsCheckboxIconChecked {
            id: checkedDefaultIndicator
            objectName: "checkedDefaultIndicator"
        }
        override_checkedHoveredIndicator: UIElementsCheckboxIconCheckedHover {
            id: checkedHoveredIndicator
            objectName: "checkedHoveredIndicator"
        }
        override_checkedPressedIndicator: UIElementsCheckboxIconCheckedPressed {
            id: checkedPressedIndicator
            objectName: "checkedPressedIndicator"
        }
    }

    contentItem: SketchCheckBoxText {
        id: textItem
        control: root
        font: root.font
        text: root.text
        defaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
            text: "Text"
            leftPadding: 30
            topPadding: 6
            rightPadding: 10
            bottomPadding: 6
        }
        hoveredText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey2
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
            text: "Text"
            leftPadding: 30
            topPadding: 6
            rightPadding: 10
            bottomPadding: 6
        }
        pressedText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
            text: "Text"
            leftPadding: 30
            topPadding: 6
            rightPadding: 10
            bottomPadding: 6
        }
        disabledText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Medium", weight: Font.Medium })
            opacity: 0.4
            text: "Text"
            leftPadding: 30
            topPadding: 6
            rightPadding: 10
            bottomPadding: 6
        }
        checkedDefaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
            text: "Text"
            leftPadding: 30
            topPadding: 6
            rightPadding: 10
            bottomPadding: 6
        }
        checkedHoveredText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey2
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
            text: "Text"
            leftPadding: 30
            topPadding: 6
            rightPadding: 10
            bottomPadding: 6
        }
        checkedPressedText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey4
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
            text: "Text"
            leftPadding: 30
            topPadding: 6
            rightPadding: 10
            bottomPadding: 6
        }
        checkedDisabledText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
            opacity: 0.4
            text: "Text"
            leftPadding: 30
            topPadding: 6
            rightPadding: 10
            bottomPadding: 6
        }
    }
}
