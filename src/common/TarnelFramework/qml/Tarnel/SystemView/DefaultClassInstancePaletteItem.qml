import QtQuick
import QtQuick.Controls.Basic as Basic
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S
import "Palette"

// The palette of a class instance whose class plug-in gives none: INFO with the comment
// and, for an agent that runs or was met on hosts, AGENTS with its agents.
ClassInstancePaletteItem {
    id: root

    readonly property bool _agentIsRunning: !!root.instance && root.instance.agentIsRunning
    readonly property bool _hasHostEntries: !!root.instance && root.instance.allEncounteredAgentsOnHost.count > 0
    readonly property bool _showsAgents: root.isAgent && (root._agentIsRunning || root._hasHostEntries)

    property alias tabs: tabs
    property alias infoTab: infoTab
    property alias agentsTab: agentsTab
    property alias infoPage: infoPage
    property alias agentsPage: agentsPage

    // AGENTS when the instance is an agent that runs or was met on hosts, else INFO. Read
    // from the instance itself: the derived properties may not have followed a change yet.
    function updateCurrentIndex() {
        const instance = root.instance
        const showsAgents = !!instance && instance.isAgent
                            && (instance.agentIsRunning || instance.allEncounteredAgentsOnHost.count > 0)
        tabs.currentIndex = showsAgents ? 1 : 0
    }

    contentHeight: Math.max(infoPage.implicitHeight, agentsPage.implicitHeight + 30)

    onInstanceChanged: root.updateCurrentIndex()
    on_HasHostEntriesChanged: root.updateCurrentIndex()
    on_AgentIsRunningChanged: root.updateCurrentIndex()
    onIsAgentChanged: {
        if (!root.isAgent)
            tabs.currentIndex = 0
    }
    Component.onCompleted: root.updateCurrentIndex()

    tabBar: Basic.TabBar {
        id: tabs

        objectName: "tabs"
        implicitHeight: 18
        spacing: 16
        background: null

        S.TabButtonPalette {
            id: infoTab

            objectName: "infoTab"
            width: implicitWidth
            text: qsTr("INFO")
        }

        S.TabButtonPalette {
            id: agentsTab

            objectName: "agentsTab"
            width: implicitWidth
            visible: root._showsAgents
            text: root.instance && root.instance.numberOfRunningInstances > 0
                  ? qsTr("AGENTS (%1)").arg(root.instance.numberOfRunningInstances) : qsTr("AGENTS")
        }
    }

    body.currentIndex: tabs.currentIndex

    ClassInstanceInfoPage {
        id: infoPage

        objectName: "infoPage"
        instance: root.instance
    }

    ClassInstancesPage {
        id: agentsPage

        objectName: "agentsPage"
        instance: root.instance
    }
}
