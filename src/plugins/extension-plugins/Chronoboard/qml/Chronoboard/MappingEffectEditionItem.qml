import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The editor of a mapping effect: from an output of one agent to an input of another,
// made (ON) or removed (OFF). Neither agent list offers the agent chosen on the other side.
Column {
    id: root

    property var event: null
    property var effect: null
    property bool editable: true

    // The chosen agents, kept apart from the boxes: each box's list changes with the other
    // side's choice, and the box finds its agent again in the new list.
    property var fromAgent: root.effect ? root.effect.otherInstance : null
    property var toAgent: root.effect ? root.effect.instance : null
    readonly property var fromOutput: (root.fromAgent && outputBox.currentIndex >= 0) ? outputBox.currentValue : null
    readonly property var toInput: (root.toAgent && inputBox.currentIndex >= 0) ? inputBox.currentValue : null
    readonly property bool valid: root.fromOutput !== null && root.toInput !== null

    function save() {
        Chronoboard.updateMappingEffect(root.event, root.effect, root.toAgent, root.toInput, root.fromAgent,
                                        root.fromOutput, onOff.isOn)
        root.effect.inEditionMode = false
    }

    spacing: 6

    MappingEffectAgentSortFilter {
        id: fromAgents
        sourceModel: Chronoboard.agentInstances
        instanceToFilter: root.toAgent
    }

    MappingEffectAgentSortFilter {
        id: toAgents
        sourceModel: Chronoboard.agentInstances
        instanceToFilter: root.fromAgent
    }

    Text {
        text: qsTr("Mapping from")
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.white
    }

    LightObjectComboBox {
        id: fromAgentBox
        objectName: "fromAgentBox"
        width: root.width
        height: 26
        enabled: root.editable
        model: fromAgents
        placeholderText: qsTr("Select an agent")
        initialValue: root.fromAgent
        onActivated: root.fromAgent = fromAgentBox.currentValue

        Connections {
            target: fromAgents
            function onCountChanged() { fromAgentBox.currentIndex = fromAgentBox.indexOfValue(root.fromAgent) }
        }
    }

    LightObjectComboBox {
        id: outputBox
        objectName: "outputBox"
        width: root.width
        height: 26
        enabled: root.editable && root.fromAgent !== null
        model: root.fromAgent ? root.fromAgent.outputs : null
        placeholderText: qsTr("Select an output")
        initialValue: root.effect ? root.effect.otherOutput : null
    }

    Text {
        text: qsTr("Mapping to")
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.white
    }

    LightObjectComboBox {
        id: toAgentBox
        objectName: "toAgentBox"
        width: root.width
        height: 26
        enabled: root.editable
        model: toAgents
        placeholderText: qsTr("Select an agent")
        initialValue: root.toAgent
        onActivated: root.toAgent = toAgentBox.currentValue

        Connections {
            target: toAgents
            function onCountChanged() { toAgentBox.currentIndex = toAgentBox.indexOfValue(root.toAgent) }
        }
    }

    LightObjectComboBox {
        id: inputBox
        objectName: "inputBox"
        width: root.width
        height: 26
        enabled: root.editable && root.toAgent !== null
        model: root.toAgent ? root.toAgent.inputs : null
        placeholderText: qsTr("Select an input")
        initialValue: root.effect ? root.effect.input : null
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
