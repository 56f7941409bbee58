import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The editor of a value effect: the agent, one of its inputs (with its type) and the
// value to write; a BOOL input takes true or false, an IMPULSION input no value. The
// save button shows only when the form is valid.
Column {
    id: root

    property var event: null
    property var effect: null
    property bool editable: true

    readonly property var agent: agentBox.currentIndex >= 0 ? agentBox.currentValue : null
    readonly property var input: (root.agent && inputBox.currentIndex >= 0) ? inputBox.currentValue : null
    readonly property int inputType: root.input ? root.input.valueType : IOValueType.UNKNOWN
    readonly property bool showsBoolean: root.inputType === IOValueType.BOOL
    readonly property bool showsValue: root.input !== null && !root.showsBoolean
                                       && root.inputType !== IOValueType.IMPULSION
    readonly property bool valueInError: root.showsValue && valueField.text === ""
    readonly property bool valid: (root.showsValue && !root.valueInError) || root.showsBoolean
                                  || (root.input !== null && root.inputType === IOValueType.IMPULSION)

    // Saves the form and leaves edition mode.
    function save() {
        let value = ""
        if (root.showsValue)
            value = valueField.text
        else if (root.showsBoolean)
            value = booleanBox.currentValue ? "true" : "false"
        Chronoboard.updateIOPEffect(root.event, root.effect, root.agent, root.input, value)
        root.effect.inEditionMode = false
    }

    spacing: 6

    LightObjectComboBox {
        id: agentBox
        objectName: "agentBox"
        width: root.width
        height: 26
        enabled: root.editable
        model: Chronoboard.agentInstances
        placeholderText: qsTr("Select an agent")
        initialValue: root.effect ? root.effect.instance : null
    }

    Row {
        spacing: 6

        LightObjectComboBox {
            id: inputBox
            objectName: "inputBox"
            width: root.width - typeLabel.width - 6
            height: 26
            enabled: root.editable && root.agent !== null
            model: root.agent ? root.agent.inputs : null
            placeholderText: qsTr("Select an input")
            initialValue: root.effect ? root.effect.io : null
        }

        Text {
            id: typeLabel
            objectName: "inputTypeLabel"
            width: 70
            height: 26
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: {
                const types = SystemDocumentHandler.inputTypes
                const index = root.input ? types.indexOfEnumValue(root.inputType) : -1
                return index >= 0 ? types.get(index).name : ""
            }
            font: TarnelTheme.labelTextFont
            color: TarnelTheme.grey5
        }
    }

    ValueEditionField {
        id: valueField
        objectName: "valueField"
        width: root.width
        visible: root.showsValue
        readOnly: !root.editable
        initialText: (root.effect && root.effect.value !== undefined && root.effect.value !== null)
                     ? String(root.effect.value) : ""
    }

    LightBooleanComboBox {
        id: booleanBox
        objectName: "booleanBox"
        width: root.width
        height: 26
        visible: root.showsBoolean
        enabled: root.editable
        initialValue: root.effect !== null && String(root.effect.value) === "true"
    }

    SaveEditionButton {
        objectName: "saveButton"
        visible: root.valid && root.editable
        onClicked: root.save()
    }
}
