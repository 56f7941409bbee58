import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design text field "TextfieldSearch".
SketchSymbolTextField {
    id: root

    property Item defaultBackground: null
    property alias hoveredBackground: hoveredBackground
    property alias focusedBackground: focusedBackground
    property Item disabledBackground: null
    property Item errorBackground: null

    implicitWidth: 200
    implicitHeight: 24

    override_hoveredBackground: UIElementsBackgroundHoveredBackground {
        id: hoveredBackground
        objectName: "hoveredBackground"
        implicitWidth: 200
        implicitHeight: 24
    }
    override_focusedBackground: UIElementsBackgroundFocusedBackground {
        id: focusedBackground
        objectName: "focusedBackground"
        implicitWidth: 200
        implicitHeight: 24
    }

    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextLightFilled
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        text: "Text"
        leftPadding: 4
        rightPadding: 4
    }
    placeholder: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        textStyle: TarnelUISketchTheme.currentTextDarkPlaceholder
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        text: "Placeholder"
        leftPadding: 4
        rightPadding: 4
    }
    selection: RectangleData {
        fillColor: TarnelUISketchTheme.orvColorOrangeOrvLight
        opacity: 0.4
        borderWidth: 0
    }
}
