import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design push button "ButtonHeaderSmall".
SketchButton {
    id: root

    property alias focusFeedback: focusFeedbackPart.partData
    property alias hoverFeedback: hoverFeedbackPart.partData
    property alias pressFeedback: pressFeedbackPart.partData
    property alias defaultBackground: defaultBackground
    property alias disabledBackground: disabledBackground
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

    SketchControlMaterialPart {
        id: focusFeedbackPart
        objectName: "focusFeedback"
        anchors.fill: parent
        visible: root.visualFocus
        z: 2
        partData: RectangleData {
            fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
            opacity: 0.5
            radius: 3
            borderWidth: 0
            rightPadding: leftPadding
            bottomPadding: topPadding
        }
    }

    background: SketchButtonSymbolFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 185
        implicitHeight: 18
        // The glyph keeps its own width at the left end, beside the text.
        defaultBackground_rightPadding: Math.max(0, width - defaultBackground.implicitWidth)
        override_defaultBackground: UIElementsBackgroundMiniDefaultBackground {
            id: defaultBackground
            objectName: "defaultBackground"
            implicitWidth: 18
            implicitHeight: 18
        }
        override_disabledBackground: UIElementsBackgroundMiniDisabledBackground {
            id: disabledBackground
            objectName: "disabledBackground"
            implicitWidth: 185
            implicitHeight: 18
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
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
                fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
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
            textStyle: TarnelUISketchTheme.sectionTitlePlaceholder
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
            text: "Section"
            leftPadding: 20
            rightPadding: 21
        }
        disabledText: TextData {
            textBehaviour: SketchTextBehaviour.FixedSize
            textStyle: TarnelUISketchTheme.sectionTitleReleased
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold, capitalization: Font.AllUppercase })
            opacity: 0.4
            text: "section"
            rightPadding: 52
        }
    }
}
