import QtQuick 2.15
import OrvalinkTarnel.UI 1.0

// A number of milliseconds of the triggering: an optional label, the field and "ms".
// A typed number is sent when the editing ends (Return or focus loss), once: the field
// then shows the stored value again, and an unchanged number is not sent.
Row {
    id: root

    property string label: ""
    property bool editable: true
    property var value: 0

    signal numberEntered(var number)

    spacing: 6
    height: 26

    Text {
        objectName: "fieldLabel"
        visible: root.label !== ""
        width: visible ? 60 : 0
        height: root.height
        verticalAlignment: Text.AlignVCenter
        text: root.label
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.grey5
    }

    TextField {
        id: field
        objectName: "numberInput"
        width: root.width - (root.label !== "" ? 66 : 0) - unit.width - 6
        height: root.height
        readOnly: !root.editable
        text: String(root.value)
        validator: IntValidator { bottom: 0 }
        defaultTextColor: TarnelTheme.white
        defaultBackgroundColor: TarnelTheme.grey8
        focusedBackgroundColor: TarnelTheme.grey8
        placeholderTextColor: TarnelTheme.grey5

        onEditingFinished: {
            if (root.editable && !field.cancelling && field.text !== "" && Number(field.text) !== Number(root.value))
                root.numberEntered(Number(field.text))
            field.text = Qt.binding(() => String(root.value))
        }
    }

    Text {
        id: unit
        objectName: "unitLabel"
        height: root.height
        verticalAlignment: Text.AlignVCenter
        text: qsTr("ms")
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.grey5
    }
}
