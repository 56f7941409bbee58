import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design text field "TextfieldJetSmallDark".
SketchSymbolTextField {
    id: root

    property alias defaultBackground: defaultBackground
    property Item hoveredBackground: null
    property Item focusedBackground: null
    property Item disabledBackground: null
    property Item errorBackground: null

    implicitWidth: 200
    implicitHeight: 20

    override_defaultBackground: UIElementsBackgroundDefaultBackgroundDark {
        id: defaultBackground
        objectName: "defaultBackground"
        implicitWidth: 200
        implicitHeight: 20
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        color: TarnelUISketchTheme.orvColorWhite
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        text: "new_argument"
        leftPadding: 5
        rightPadding: 5
    }
    disabledText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        color: TarnelUISketchTheme.orvColorWhite
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "JetBrains Mono", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        opacity: 0.4
        text: "new_argument"
        leftPadding: 5
        rightPadding: 5
    }
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkPlaceholder
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Medium Italic", weight: Font.Medium, italic: true })
        text: "Placeholder"
        leftPadding: 5
        rightPadding: 3
    }
    selection: RectangleData {
        fillColor: TarnelUISketchTheme.orvColorOrangeOrvLight
        opacity: 0.4
        borderWidth: 0
    }
}
