import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The editor of an effect that turns an agent on or off.
Column {
    id: root

    property var event: null
    property var effect: null
    property bool editable: true

    readonly property var agent: agentBox.currentIndex >= 0 ? agentBox.currentValue : null
    readonly property bool valid: root.agent !== null

    function save() {
        Chronoboard.updateAgentOnOffEffect(root.event, root.effect, root.agent, onOff.isOn)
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

    OnOffChoice {
        id: onOff
        objectName: "onOffChoice"
        label: qsTr("Turn to :")
        editable: root.editable
        isOn: root.effect ? root.effect.on : true
    }

    SaveEditionButton {
        objectName: "saveButton"
        visible: root.valid && root.editable
        onClicked: root.save()
    }
}
