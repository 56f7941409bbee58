import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design text field "TextfieldToolTextForCombo".
BaseSketchTextField {
    id: root

    property Item defaultBackground: null
    property alias focusedBackground: focusedBackground
    property Item disabledBackground: null
    property alias hoverFeedback: hoverFeedbackPart.partData

    implicitWidth: 200
    implicitHeight: 24

    background: SketchTextFieldSymbolFeedbackBackground {
        id: backgroundItem
        control: root
        implicitWidth: 200
        override_focusedBackground: UIElementsBackgroundDefaultBackgroundDark {
            id: focusedBackground
            objectName: "focusedBackground"
            implicitWidth: 200
            implicitHeight: 24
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
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextLightFilled
        color: TarnelUISketchTheme.orvColorWhite
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        text: "Text"
        leftPadding: 4
        rightPadding: 24
    }
    disabledText: null
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkPlaceholder
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        text: "Placeholder"
        leftPadding: 4
        rightPadding: 24
    }
    selection: RectangleData {
        fillColor: TarnelUISketchTheme.orvColorOrangeOrvLight
        opacity: 0.4
        borderWidth: 0
    }
}
