import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design toggle button "ToggleTextIconDark".
SketchToggleButton {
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
    property alias iconItem: iconItem

    padding: 0
    text: textItem.textData ? textItem.textData.text : ""
    font: textItem.textData ? textItem.textData.font : Qt.application.font
    implicitHeight: 16

    SketchControlMaterialPart {
        id: focusFeedbackPart
        objectName: "focusFeedback"
        anchors.right: parent.right
        anchors.rightMargin: -1
        anchors.top: parent.top
        width: 30
        height: 16
        visible: root.visualFocus
        z: 2
        partData: RectangleData {
            fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
            opacity: 0.5
            radius: 8.399999618530273
            borderWidth: 0
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: null

    contentItem: Item {
        implicitWidth: textItem.implicitWidth
        implicitHeight: 16

        SketchToggleButtonText {
            id: textItem
            control: root
            anchors.fill: parent
            font: root.font
            text: root.text
            leftPadding: textData ? textData.leftPadding : 0
            topPadding: textData ? textData.topPadding : 0
            rightPadding: textData ? textData.rightPadding : 0
            bottomPadding: textData ? textData.bottomPadding : 0
            defaultText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 14, italic: true })
                text: "text"
                rightPadding: 33
            }
            hoveredText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvGreyGrey2
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 14, italic: true })
                text: "text"
                rightPadding: 33
            }
            pressedText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 14, italic: true })
                text: "text"
                rightPadding: 33
            }
            checkedDefaultText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
                text: "text"
                rightPadding: 33
            }
            checkedHoveredText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvGreyGrey2
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
                text: "text"
                rightPadding: 33
            }
            checkedPressedText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvGreyGrey4
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
                text: "text"
                rightPadding: 33
            }
            checkedDisabledText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 14, styleName: "Bold", weight: Font.Bold })
                text: "text"
                rightPadding: 33
            }
        }

        SketchToggleButtonVectorIcon {
            id: iconItem
            control: root
            anchors.right: parent.right
            anchors.top: parent.top
            width: 28
            height: 16
            override_defaultIcon: UIElementsToggleOffDark {
                id: defaultIcon
                objectName: "defaultIcon"
            }
            override_disabledIcon: UIElementsToggleOffDarkDisabled {
                id: disabledIcon
                objectName: "disabledIcon"
            }
            override_checkedDefaultIcon: UIElementsToggleOn {
                id: checkedDefaultIcon
                objectName: "checkedDefaultIcon"
            }
            override_checkedDisabledIcon: UIElementsToggleOnDisabled {
                id: checkedDisabledIcon
                objectName: "checkedDisabledIcon"
            }
        }
    }
}
