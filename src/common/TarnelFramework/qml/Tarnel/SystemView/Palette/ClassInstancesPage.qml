import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// The AGENTS page of a class instance's palette: its running agents, then the agents met
// on each host.
CommonInstancesPage {
    id: root

    Repeater {
        objectName: "hostEntries"
        model: root.instance ? root.instance.allEncounteredAgentsOnHost : null

        DefaultInstanceItem {
            required property int index
            required property QtObject qtObject

            width: root.column.width
            instance: root.instance
            encounteredAgentsOnHost: qtObject
            isLast: index === root.instance.allEncounteredAgentsOnHost.count - 1
        }
    }
}
