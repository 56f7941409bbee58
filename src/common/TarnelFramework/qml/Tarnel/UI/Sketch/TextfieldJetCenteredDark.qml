import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design text field "TextfieldJetCenteredDark".
BaseSketchTextField {
    id: root

    property alias hoverFeedback: hoverFeedbackPart.partData

    implicitWidth: 100
    implicitHeight: 20

    background: SketchTextFieldMaterialFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 100
        implicitHeight: 20
        defaultBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey9
            radius: 2.1
            borderColor: "#99373940"
            borderWidth: 1
            borderPosition: SketchBorderPosition.Center
        }
        focusedBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
            radius: 2.1
            borderColor: "#99373940"
            borderWidth: 1
            borderPosition: SketchBorderPosition.Center
        }
        disabledBackground: RectangleData {
            fillColor: TarnelUISketchTheme.orvGreyGrey1TextfieldBkg
            radius: 2.1
            borderColor: "#99373940"
            borderWidth: 1
            borderPosition: SketchBorderPosition.Center
        }

        SketchControlMaterialPart {
            id: hoverFeedbackPart
            objectName: "hoverFeedback"
            anchors.fill: parent
            visible: root.hoveredState
            partData: RectangleData {
                fillColor: TarnelUISketchTheme.missingSwatchC7C7C8
                opacity: 0.25
                radius: 2.1
                borderWidth: 0
            }
        }
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.countDefaultRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "text"
        leftPadding: 5
        rightPadding: 5
    }
    focusedText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.countDefaultRight
        color: TarnelUISketchTheme.orvGreyGrey7
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "text"
        leftPadding: 5
        rightPadding: 5
    }
    selectionText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.countDefaultRight
        color: TarnelUISketchTheme.orvGreyGrey7
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "text"
        leftPadding: 5
        rightPadding: 5
    }
    disabledText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.countDefaultRight
        color: TarnelUISketchTheme.orvGreyGrey7
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "text"
        leftPadding: 5
        rightPadding: 5
    }
    placeholder: null
    selection: RectangleData {
        fillColor: TarnelUISketchTheme.orvColorOrangeOrvLight
        opacity: 0.4
        borderWidth: 0
    }
}
