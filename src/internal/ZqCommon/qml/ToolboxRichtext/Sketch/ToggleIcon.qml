import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import ToolboxRichtext.Sketch 1.0

// Icon toggle of the tool box, 20 x 20.
SketchToggleButton {
    id: control

    property alias focusFeedback: focusFeedbackData
    property alias hoverFeedback: hoverFeedbackData
    property alias pressFeedback: pressFeedbackData
    property alias backgroundItem: backgroundItem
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
    readonly property alias truncated: textItem.truncated
    property alias maximumLineCount: textItem.maximumLineCount
    property alias horizontalAlignment: textItem.horizontalAlignment
    property alias verticalAlignment: textItem.verticalAlignment

    implicitWidth: 20
    implicitHeight: 20
    leftPadding: textItem.textData ? textItem.textData.leftPadding : 0
    rightPadding: textItem.textData ? textItem.textData.rightPadding : 0
    topPadding: textItem.textData ? textItem.textData.topPadding : 0
    bottomPadding: textItem.textData ? textItem.textData.bottomPadding : 0
    text: textItem.textData ? textItem.textData.text : ""
    font: textItem.textData ? textItem.textData.font : Qt.application.font

    SketchControlMaterialPart {
        anchors.fill: parent
        visible: control.visualFocus
        z: 2
        partData: RectangleData {
            id: focusFeedbackData
            radius: 3
            fillColor: "transparent"
            borderColor: ToolboxRichtextSketchTheme.orvColorOrangeOrv
            borderWidth: 1
            borderPosition: SketchBorderPosition.Center
        }
    }

    background: SketchToggleButtonMaterialFeedbackBackground {
        id: backgroundItem
        control: control
        implicitWidth: 20
        implicitHeight: 20
        checkedDefaultBackground: RectangleData {
            radius: 3
            fillColor: ToolboxRichtextSketchTheme.orvGreyGrey1TextfieldBkg
            borderWidth: 0
        }

        SketchControlMaterialPart {
            anchors.fill: parent
            visible: control.hoveredState || control.checkedHoveredState
            opacity: 0.5
            partData: RectangleData {
                id: hoverFeedbackData
                radius: 3
                fillColor: ToolboxRichtextSketchTheme.orvGreyGrey3InspectorHover
                borderWidth: 0
            }
        }

        SketchControlMaterialPart {
            anchors.fill: parent
            visible: control.pressedState || control.checkedPressedState
            opacity: 0.5
            partData: RectangleData {
                id: pressFeedbackData
                radius: 3
                fillColor: ToolboxRichtextSketchTheme.orvGreyGrey3InspectorHover
                borderWidth: 0
            }
        }
    }

    contentItem: SketchToggleButtonText {
        id: textItem
        control: control
        defaultText: TextData {
            text: "\ue800"
            textBehaviour: SketchTextBehaviour.FixedSize
            color: ToolboxRichtextSketchTheme.orvGreyGrey6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: ToolboxRichtextSketchFontLoaders.fontLoadertoolboxRichtext.name
            font.pixelSize: 16
        }
        disabledText: TextData {
            text: "\ue800"
            textBehaviour: SketchTextBehaviour.FixedSize
            color: ToolboxRichtextSketchTheme.orvGreyGrey6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: ToolboxRichtextSketchFontLoaders.fontLoadertoolboxRichtext.name
            font.pixelSize: 16
        }
    }
}
