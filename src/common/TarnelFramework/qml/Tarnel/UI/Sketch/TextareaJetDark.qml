import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design text area "TextareaJetDark".
SketchMaterialTextArea {
    id: root


    implicitWidth: Math.max(200, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(24, contentHeight + topPadding + bottomPadding)
    defaultBackground: RectangleData {
        fillColor: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2
        radius: 3
        borderWidth: 0
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkFilled
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "Text"
        leftPadding: 4
        topPadding: 4
        rightPadding: 4
        bottomPadding: 4
    }
    disabledText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkFilled
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        opacity: 0.4
        text: "Text"
        leftPadding: 4
        topPadding: 4
        rightPadding: 4
        bottomPadding: 4
    }
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkFilled
        color: TarnelUISketchTheme.orvGreyGrey4InspectorPressed
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignTop
        font: Qt.font({ family: "Asap", pixelSize: 13, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        text: "Placeholder"
        leftPadding: 4
        topPadding: 4
        rightPadding: 4
        bottomPadding: 4
    }
    selection: RectangleData {
        fillColor: TarnelUISketchTheme.orvColorOrangeOrvLight
        opacity: 0.4
        borderWidth: 0
    }
}
