import QtQuick 2.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

// A control part showing the text of its data: auto-width texts do not wrap,
// fixed-size ones are elided on the right and aligned vertically as designed;
// other texts are centred vertically.
SketchText {
    id: root

    property TextData textData: null

    readonly property bool _fixedSize: textData !== null && textData.textBehaviour === SketchTextBehaviour.FixedSize

    textStyle: textData
    text: textData ? textData.text : ""
    font: textData ? textData.font : Qt.application.font
    wrapMode: textData !== null && textData.textBehaviour === SketchTextBehaviour.AutoWidth ? Text.NoWrap
                                                                                           : Text.WordWrap
    elide: _fixedSize ? Text.ElideRight : Text.ElideNone
    horizontalAlignment: textData ? textData.horizontalAlignment : Text.AlignHCenter
    verticalAlignment: _fixedSize ? textData.verticalAlignment : Text.AlignVCenter
}
