import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design push button "ButtonExtension".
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
    property alias defaultIcon: iconItem.defaultIcon
    property alias hoveredIcon: iconItem.hoveredIcon
    property alias pressedIcon: iconItem.pressedIcon
    property alias disabledIcon: iconItem.disabledIcon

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
            borderColor: TarnelUISketchTheme.orvColorOrangeOrv
            borderWidth: 1
            borderPosition: SketchBorderPosition.Center
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: SketchButtonMaterialFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 38
        implicitHeight: 38
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey7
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
                borderWidth: 0
            }
        }
    }

    contentItem: SketchButtonIcon {
        id: iconItem
        control: root
        defaultIcon: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/defaultIcon__993b086d-6a6b-5788-be6a-5bf08d1290bb.png"
        }
        disabledIcon: ImageData {
            source: "qrc:/resources/Tarnel/UI/Sketch/images/disabledIcon__f96db494-bae5-5128-87bc-afc063af0c4d.png"
            opacity: 0.4
        }
    }

    SketchButtonText {
        id: textItem
        control: root
        visible: false
        defaultText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: ""
        }
    }
}
