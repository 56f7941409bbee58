import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design push button "ButtonUpdateTarnel".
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

    // Sketch warning: feedback does not fill its parent (focus ring)

    SketchControlMaterialPart {
        id: focusFeedbackPart
        objectName: "focusFeedback"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 30
        visible: root.visualFocus
        z: 2
        partData: RectangleData {
            fillColor: "transparent"
            radius: 17
            borderColor: TarnelUISketchTheme.orvColorOrangeOrv
            borderWidth: 0.7999999523162842
            borderPosition: SketchBorderPosition.Outside
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: SketchButtonImageFeedbackBackground {
        id: backgroundItem
        control: root
        defaultBackground: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__d468ec6c-8865-5dd5-aa10-4f4c5304c761.png"
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatch1C1D26
                opacity: 0.25
                radius: 15
                borderWidth: 0
            }
        }

        SketchControlMaterialPart {
            id: pressFeedbackPart
            objectName: "pressFeedback"
            anchors.fill: parent
            visible: root.pressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey9Dark2Bkg
                opacity: 0.5
                radius: 15
                borderWidth: 0
            }
        }
    }

    contentItem: Item {
        implicitWidth: textItem.implicitWidth
        implicitHeight: textItem.implicitHeight

        // In the room the text's right padding leaves, clear of the text.
        SketchButtonText {
            id: iconItem
            objectName: "icon"
            control: root
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.top: parent.top
            anchors.topMargin: 4
            defaultText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: "#F39200"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "orvtarnel-icons", pixelSize: 22 })
                text: "\ue824"
            }
            disabledText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: "#F39200"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "orvtarnel-icons", pixelSize: 22 })
                opacity: 0.4
                text: "\ue824"
            }
        }

        SketchButtonText {
            id: textItem
            objectName: "text"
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
                font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Medium", weight: Font.Medium })
                text: "Update available"
                leftPadding: 14
                topPadding: 8
                rightPadding: 35
                bottomPadding: 8
            }
            disabledText: TextData {
                textBehaviour: SketchTextBehaviour.FixedSize
                color: TarnelUISketchTheme.orvColorWhite
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Medium", weight: Font.Medium })
                opacity: 0.4
                text: "Update available"
                leftPadding: 14
                topPadding: 8
                rightPadding: 35
                bottomPadding: 8
            }
        }
    }
}
