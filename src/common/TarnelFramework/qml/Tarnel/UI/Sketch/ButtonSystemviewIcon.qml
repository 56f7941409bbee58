import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design push button "ButtonSystemviewIcon".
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
    implicitHeight: 20

    background: null

    contentItem: SketchButtonText {
        id: textItem
        control: root
        font: root.font
        text: root.text
        defaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 18 })
            text: "\ue809"
            leftPadding: 3
            topPadding: 1
            rightPadding: 3
            bottomPadding: 1
        }
        hoveredText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey4
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 18 })
            text: "\ue809"
            leftPadding: 3
            topPadding: 1
            rightPadding: 3
            bottomPadding: 1
        }
        pressedText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvGreyGrey6
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 18 })
            text: "\ue809"
            leftPadding: 3
            topPadding: 1
            rightPadding: 3
            bottomPadding: 1
        }
        disabledText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvtarnel-icons", pixelSize: 18 })
            opacity: 0.4
            text: "\ue809"
            leftPadding: 3
            topPadding: 1
            rightPadding: 3
            bottomPadding: 1
        }
    }
}
