import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design push button "ButtonShortcut".
SketchButton {
    id: root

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

    leftPadding: textItem.textData ? textItem.textData.leftPadding : 0
    topPadding: textItem.textData ? textItem.textData.topPadding : 0
    rightPadding: textItem.textData ? textItem.textData.rightPadding : 0
    bottomPadding: textItem.textData ? textItem.textData.bottomPadding : 0
    text: textItem.textData ? textItem.textData.text : ""
    font: textItem.textData ? textItem.textData.font : Qt.application.font
    focusPolicy: Qt.ClickFocus

    // Sketch warning: feedback does not fill its parent (feedback)

    background: SketchButtonMaterialFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 28
        implicitHeight: 24
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey9Dark2Bkg
            radius: 3
            borderWidth: 0
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 24
            visible: root.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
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
            height: 24
            visible: root.pressedState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.orvGreyGrey3InspectorHover
                opacity: 0.5
                radius: 3
                borderWidth: 0
            }
        }
    }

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
            font: Qt.font({ family: "orvsystem-icons", pixelSize: 16 })
            opacity: 0.7
            text: "\ue82d"
            leftPadding: 6.5
            topPadding: 4
            rightPadding: 5.5
            bottomPadding: 4
        }
        hoveredText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvsystem-icons", pixelSize: 16 })
            opacity: 1
            text: "\ue82d"
            leftPadding: 6.5
            topPadding: 4
            rightPadding: 5.5
            bottomPadding: 4
        }
        pressedText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvsystem-icons", pixelSize: 16 })
            opacity: 1
            text: "\ue82d"
            leftPadding: 6.5
            topPadding: 4
            rightPadding: 5.5
            bottomPadding: 4
        }
        disabledText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            color: TarnelUISketchTheme.orvColorWhite
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "orvsystem-icons", pixelSize: 16 })
            opacity: 0.2
            text: "\ue82d"
            leftPadding: 6.5
            topPadding: 4
            rightPadding: 5.5
            bottomPadding: 4
        }
    }
}
