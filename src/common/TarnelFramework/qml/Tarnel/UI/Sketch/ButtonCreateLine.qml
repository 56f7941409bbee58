import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design push button "ButtonCreateLine".
SketchButton {
    id: root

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

    leftPadding: textItem.textData ? textItem.textData.leftPadding : 0
    topPadding: textItem.textData ? textItem.textData.topPadding : 0
    rightPadding: textItem.textData ? textItem.textData.rightPadding : 0
    bottomPadding: textItem.textData ? textItem.textData.bottomPadding : 0
    text: textItem.textData ? textItem.textData.text : ""
    font: textItem.textData ? textItem.textData.font : Qt.application.font
    focusPolicy: Qt.ClickFocus

    background: SketchButtonImageBackground {
        id: backgroundItem
        control: root
        defaultBackground: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultBackground__5ff924d5-ecf0-552c-bfc4-11718051fde0.png"
        }
        hoveredBackground: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/hoveredBackground__abafc4cf-8b41-53e0-a837-6d627bac4655.png"
        }
        pressedBackground: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/pressedBackground__26effb54-f833-5c18-a00f-2544158d4e17.png"
        }
    }

    contentItem: SketchButtonText {
        id: textItem
        control: root
        font: root.font
        text: root.text
        defaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey0LightPopupBackgroundI1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 12 })
            text: "\ue806"
        }
        hoveredText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey0LightPopupBackgroundI1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 16 })
            text: "\ue806"
        }
        pressedText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey0LightPopupBackgroundI1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 16 })
            text: "\ue806"
        }
        disabledText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey0LightPopupBackgroundI1
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 16 })
            opacity: 0.4
            text: "\ue806"
        }
    }
}
