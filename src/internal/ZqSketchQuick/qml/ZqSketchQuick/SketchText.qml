import QtQuick 2.15
import ZqSketchQuick 1.0

// A text layer: its behaviour decides wrapping and eliding, its cascading text
// style the look. Setting resetBindings to true makes the look follow the
// style again after a state or a script assigned it.
Text {
    id: root

    property SketchTextStyle textStyle: null
    property bool resetBindings: false
    property int textBehaviour: SketchTextBehaviour.AutoWidth

    // Texts of controls come from files and peers: shown as written, never as rich text.
    textFormat: Text.PlainText
    wrapMode: textBehaviour === SketchTextBehaviour.AutoWidth ? Text.NoWrap : Text.Wrap
    elide: textBehaviour === SketchTextBehaviour.FixedSize ? Text.ElideRight : Text.ElideNone

    opacity: textStyle ? textStyle.opacity : 1.0
    color: textStyle ? textStyle.color : "#000000"
    font: textStyle ? textStyle.font : Qt.application.font
    horizontalAlignment: textStyle ? textStyle.horizontalAlignment : Text.AlignLeft
    verticalAlignment: textStyle ? textStyle.verticalAlignment : Text.AlignTop
    lineHeightMode: textStyle ? textStyle.lineHeightMode : Text.ProportionalHeight
    lineHeight: textStyle ? textStyle.lineHeight : 1.0

    onResetBindingsChanged: {
        if (!resetBindings)
            return
        opacity = Qt.binding(function() { return root.textStyle ? root.textStyle.opacity : 1.0 })
        color = Qt.binding(function() { return root.textStyle ? root.textStyle.color : "#000000" })
        font = Qt.binding(function() { return root.textStyle ? root.textStyle.font : Qt.application.font })
        horizontalAlignment = Qt.binding(function() {
            return root.textStyle ? root.textStyle.horizontalAlignment : Text.AlignLeft
        })
        verticalAlignment = Qt.binding(function() {
            return root.textStyle ? root.textStyle.verticalAlignment : Text.AlignTop
        })
        lineHeightMode = Qt.binding(function() {
            return root.textStyle ? root.textStyle.lineHeightMode : Text.ProportionalHeight
        })
        lineHeight = Qt.binding(function() { return root.textStyle ? root.textStyle.lineHeight : 1.0 })
    }
}
