import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design push button "ButtonApplyToLibrary".
SketchButton {
    id: root

    property alias focusFeedback: focusFeedbackPart.partData
    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias pressFeedback: pressFeedbackPart.partData
    property alias textItem: textItem
    property alias defaultText: textItem.defaultText
    property alias hoveredText: textItem.hoveredText
    property alias pressedText: textItem.pressedText
    property alias disabledText: textItem.disabledText
    property alias wrapMode: textItem.wrapMode
    property alias elide: textItem.elide
    property alias truncated: textItem.truncated
    property alias maximumLineCount: textItem.maximumLineCount
    property alias horizontalAlignment: textItem.horizontalAlignment
    property alias verticalAlignment: textItem.verticalAlignment
    property alias iconItem: iconItem
    property alias defaultIcon: iconItem.defaultText
    property alias hoveredIcon: iconItem.hoveredText
    property alias pressedIcon: iconItem.pressedText
    property alias disabledIcon: iconItem.disabledText

    padding: 0
    text: textItem.textData ? textItem.textData.text : ""
    font: textItem.textData ? textItem.textData.font : Qt.application.font

    // Sketch warning: feedback does not fill its parent (focus ring and feedback)

    SketchControlMaterialPart {
        id: focusFeedbackPart
        objectName: "focusFeedback"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: -2
        anchors.rightMargin: -2
        anchors.topMargin: -2
        height: 34
        visible: root.visualFocus
        z: 2
        partData: RectangleData {
            fillColor: "transparent"
            radius: 4
            borderColor: TarnelUISketchTheme.orvColorOrangeOrv
            borderWidth: 0.7999999523162842
            borderPosition: SketchBorderPosition.Inside
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: SketchButtonMaterialFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 175
        implicitHeight: 30
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvColorOrangeOrv
            radius: 3
            borderWidth: 0
        }
        disabledBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey4
            radius: 3
            borderWidth: 0
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 30
            visible: root.hoveredState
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
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 30
            visible: root.pressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey9Dark2Bkg
                opacity: 0.5
                radius: 3
                borderWidth: 0
            }
        }
    }

    contentItem: Item {
        implicitWidth: textItem.implicitWidth
        implicitHeight: textItem.implicitHeight

        SketchButtonText {
            id: iconItem
            control: root
            anchors.left: parent.left
            anchors.leftMargin: 2
            anchors.top: parent.top
            anchors.topMargin: 4
            defaultText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "orvtarnel-icons", pixelSize: 24 })
                text: "\ue820"
            }
            disabledText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "orvtarnel-icons", pixelSize: 24 })
                opacity: 0.4
                text: "\ue820"
            }
        }

        SketchButtonText {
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
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 16, styleName: "Bold", weight: Font.Bold })
                text: "Apply to Library"
                leftPadding: 30
                topPadding: 5
                rightPadding: 8
                bottomPadding: 7
            }
            disabledText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 16, styleName: "Bold", weight: Font.Bold })
                opacity: 0.4
                text: "Apply to Library"
                leftPadding: 30
                topPadding: 5
                rightPadding: 8
                bottomPadding: 7
            }
        }
    }
}
