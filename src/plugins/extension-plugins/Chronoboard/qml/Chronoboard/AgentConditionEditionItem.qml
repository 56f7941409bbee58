import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The editor of a condition on whether an agent runs.
Column {
    id: root

    property var event: null
    property var condition: null
    property bool editable: true

    readonly property var agent: agentBox.currentIndex >= 0 ? agentBox.currentValue : null
    readonly property bool valid: root.agent !== null

    function save() {
        Chronoboard.updateAgentCondition(root.event, root.condition, root.agent, onOff.isOn)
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

    OnOffChoice {
        id: onOff
        objectName: "onOffChoice"
        label: qsTr("Must be :")
        editable: root.editable
        isOn: root.condition ? root.condition.shallBeStarted : true
    }

    SaveEditionButton {
        objectName: "saveButton"
        visible: root.valid && root.editable
        onClicked: root.save()
    }
}
