import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The editor of a service call: the agent, one of its services and one value per
// argument of that service, in order.
Column {
    id: root

    property var event: null
    property var effect: null
    property bool editable: true

    readonly property var agent: agentBox.currentIndex >= 0 ? agentBox.currentValue : null
    readonly property int serviceCount: (root.agent && root.agent.services) ? root.agent.services.count : 0
    readonly property var service: (root.agent && serviceBox.currentIndex >= 0) ? serviceBox.currentValue : null
    readonly property var editionArgs: root.effect ? root.effect.editionArguments : null
    readonly property bool valid: root.service !== null

    function save() {
        const values = []
        for (let index = 0; index < argumentRows.count; ++index)
            values.push(argumentRows.itemAt(index).value)
        Chronoboard.updateServiceEffect(root.event, root.effect, root.agent, root.service, values)
        root.effect.inEditionMode = false
    }

    // A new choice of service gives one empty value per argument of that service.
    onServiceChanged: {
        if (!root.effect)
            return
        if (root.service && root.service === root.effect.systemViewService)
            root.effect.copyArgumentsForEdition()
        else
            root.effect.populateEditionArguments(root.service)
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

    Text {
        objectName: "noServiceText"
        visible: root.agent !== null && root.serviceCount === 0
        text: qsTr("This agent has no service")
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.grey5
    }

    LightObjectComboBox {
        id: serviceBox
        objectName: "serviceBox"
        width: root.width
        height: 26
        visible: root.serviceCount > 0
        enabled: root.editable
        model: root.agent ? root.agent.services : null
        placeholderText: qsTr("Select a service")
        initialValue: root.effect ? root.effect.systemViewService : null
    }

    Text {
        objectName: "argumentsTitle"
        visible: root.service !== null && argumentRows.count > 0
        text: qsTr("Arguments (%1)").arg(argumentRows.count)
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.white
    }

    Repeater {
        id: argumentRows
        model: root.service ? root.editionArgs : null

        delegate: Column {
            id: argumentRow
            objectName: "argumentRow"
            readonly property var argument: model.QtObject
            readonly property string value: argumentField.text
            width: root.width
            spacing: 2

            Text {
                objectName: "argumentLabel"
                text: {
                    const description = argumentRow.argument ? argumentRow.argument.argument : null
                    if (!description)
                        return ""
                    const types = SystemDocumentHandler.inputTypes
                    const index = types.indexOfEnumValue(description.valueType)
                    return qsTr("%1 (%2)").arg(description.name).arg(index >= 0 ? types.get(index).name : "")
                }
                font: TarnelTheme.labelTextFont
                color: TarnelTheme.grey5
            }

            TextField {
                id: argumentField
                objectName: "argumentInput"
                width: root.width
                height: 26
                readOnly: !root.editable
                defaultTextColor: TarnelTheme.white
                defaultBackgroundColor: TarnelTheme.grey8
                focusedBackgroundColor: TarnelTheme.grey8
                placeholderTextColor: TarnelTheme.grey5
                Component.onCompleted: {
                    const value = argumentRow.argument ? argumentRow.argument.value : undefined
                    argumentField.text = (value === undefined || value === null) ? "" : String(value)
                }
            }
        }
    }

    SaveEditionButton {
        objectName: "saveButton"
        visible: root.valid && root.editable
        onClicked: root.save()
    }
}
