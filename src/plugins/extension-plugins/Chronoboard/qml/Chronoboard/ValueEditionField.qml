import QtQuick 2.15
import OrvalinkTarnel.UI 1.0

// A value typed in an effect or condition editor; an empty value is an error,
// "Cannot be empty", shown under the field.
Column {
    id: root

    property alias text: field.text
    property alias readOnly: field.readOnly
    // The text the field starts from, and goes back to when it changes.
    property string initialText: ""
    readonly property bool inError: field.text === ""

    onInitialTextChanged: field.text = root.initialText
    Component.onCompleted: field.text = root.initialText

    spacing: 2

    TextField {
        id: field
        objectName: "valueInput"
        width: root.width
        height: 26
        placeholderText: qsTr("Value")
        defaultTextColor: TarnelTheme.white
        defaultBackgroundColor: TarnelTheme.grey8
        focusedBackgroundColor: TarnelTheme.grey8
        placeholderTextColor: TarnelTheme.grey5
    }

    Text {
        objectName: "valueError"
        visible: root.inError
        text: qsTr("Cannot be empty")
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.error
    }
}
