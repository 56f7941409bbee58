import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design push button "ButtonTextIconOrange".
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
            borderWidth: 1
            borderPosition: SketchBorderPosition.Inside
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: SketchButtonMaterialFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 48
        implicitHeight: 24
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvColorOrangeOrv
            radius: 3
            borderWidth: 0
        }
        disabledBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvColorOrangeOrv
            opacity: 0.5
            radius: 3
            borderWidth: 0
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatch1C1D26
                opacity: 0.25
                radius: 3
                borderWidth: 0
            }
        }

        SketchControlMaterialPart {
            id: pressFeedbackPart
            objectName: "pressFeedback"
            anchors.fill: parent
            visible: root.pressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatch1C1D26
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
                font: Qt.font({ family: "orvtarnel-icons", pixelSize: 16 })
                text: "\ue806"
            }
            disabledText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "orvtarnel-icons", pixelSize: 16 })
                opacity: 0.5
                text: "\ue806"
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
                font: Qt.font({ family: "Asap", pixelSize: 11, styleName: "Bold", weight: Font.Bold })
                lineHeightMode: Text.FixedHeight
                lineHeight: 7.1999996
                text: "Text"
                leftPadding: 20
                topPadding: 4
                rightPadding: 6
                bottomPadding: 4
            }
            disabledText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 11, styleName: "Bold", weight: Font.Bold })
                lineHeightMode: Text.FixedHeight
                lineHeight: 7.1999996
                opacity: 0.5
                text: "Text"
                leftPadding: 20
                topPadding: 4
                rightPadding: 6
                bottomPadding: 4
            }
        }
    }
}
