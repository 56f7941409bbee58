import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The editor of a condition on the value of an agent's output: the agent, the output,
// the comparison and the value (true or false for a BOOL output, none for IMPULSION).
Column {
    id: root

    property var event: null
    property var condition: null
    property bool editable: true

    readonly property var agent: agentBox.currentIndex >= 0 ? agentBox.currentValue : null
    readonly property var output: (root.agent && outputBox.currentIndex >= 0) ? outputBox.currentValue : null
    readonly property int outputType: root.output ? root.output.valueType : IOValueType.UNKNOWN
    readonly property bool showsBoolean: root.outputType === IOValueType.BOOL
    readonly property bool showsValue: root.output !== null && !root.showsBoolean
                                       && root.outputType !== IOValueType.IMPULSION
    readonly property bool valid: (root.showsValue && !valueField.inError) || root.showsBoolean
                                  || (root.output !== null && root.outputType === IOValueType.IMPULSION)

    function save() {
        let value = ""
        if (root.showsValue)
            value = valueField.text
        else if (root.showsBoolean)
            value = booleanBox.currentValue ? "true" : "false"
        const operators = Chronoboard.allConditionOperators
        const valueOperator = operators.getValue(Math.max(operatorBox.currentIndex, 0))
        Chronoboard.updateValueCondition(root.event, root.condition, root.agent, root.output, valueOperator, value)
        root.condition.inEditionMode = false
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
        initialValue: root.condition ? root.condition.instance : null
    }

    LightObjectComboBox {
        id: outputBox
        objectName: "outputBox"
        width: root.width
        height: 26
        enabled: root.editable && root.agent !== null
        model: root.agent ? root.agent.outputs : null
        placeholderText: qsTr("Select an output")
        initialValue: root.condition ? root.condition.output : null
    }

    LightComboBox {
        id: operatorBox
        objectName: "operatorBox"
        width: root.width
        height: 26
        enabled: root.editable
        model: Chronoboard.allConditionOperators
        textRole: "name"
        valueRole: "value"
        Component.onCompleted: {
            const operators = Chronoboard.allConditionOperators
            operatorBox.currentIndex = root.condition
                    ? Math.max(operators.indexOfEnumValue(root.condition.valueOperator), 0) : 0
        }
    }

    ValueEditionField {
        id: valueField
        objectName: "valueField"
        width: root.width
        visible: root.showsValue
        readOnly: !root.editable
        initialText: (root.condition && root.condition.value !== undefined && root.condition.value !== null)
                     ? String(root.condition.value) : ""
    }

    LightBooleanComboBox {
        id: booleanBox
        objectName: "booleanBox"
        width: root.width
        height: 26
        visible: root.showsBoolean
        enabled: root.editable
        initialValue: root.condition !== null && String(root.condition.value) === "true"
    }

    SaveEditionButton {
        objectName: "saveButton"
        visible: root.valid && root.editable
        onClicked: root.save()
    }
}
