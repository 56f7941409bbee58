import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0
import Tarnel.UI.Sketch 1.0

// Design text field "TextfieldLibrary".
SketchSymbolTextField {
    id: root

    property Item defaultBackground: null
    property Item hoveredBackground: null
    property Item focusedBackground: null
    property Item disabledBackground: null
    property Item errorBackground: null

    implicitWidth: 200
    implicitHeight: 24


    defaultText: TextData {
        textBehaviour: SketchTextBehaviour.FixedSize
        color: "#FFFFFF"
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        font: Qt.font({ family: "Asap Condensed", pixelSize: 24, styleName: "Bold", weight: Font.Bold })
        text: "Classes"
        leftPadding: 16
        rightPadding: 14
    }
    placeholder: null
}
