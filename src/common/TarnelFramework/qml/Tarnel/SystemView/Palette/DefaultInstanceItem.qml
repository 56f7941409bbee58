import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// The agents of a class instance met on one host: one command line per record, which
// can be edited, deleted while the agent is not running, and run while the application
// is connected and the host can launch it.
EncounteredAgentsOnHostItem {
    id: root

    implicitWidth: 300
    isAttachedToTarnel: !!root.encounteredAgentsOnHost && root.encounteredAgentsOnHost.isAttachedToTarnel

    Column {
        width: parent.width
        spacing: 10

        Repeater {
            model: root.encounteredAgentsOnHost ? root.encounteredAgentsOnHost.encounteredAgentsInfo : null

            InstanceCmdLineItem {
                id: line

                required property QtObject qtObject

                width: parent.width
                encounteredAgentInfo: line.qtObject
                isCmdLineEditable: true
                closeButtonVisible: !!root.instance && !root.instance.agentIsRunning
                runButtonVisible: NetworkConfiguration.isConnected && !!line.qtObject && line.qtObject.canBeLaunched

                onEditingFinished: function(text) {
                    SystemViewManager.udapteEncounteredAgentInfoCommandLineNoUndoRedo(
                        root.instance, root.encounteredAgentsOnHost, line.qtObject, text, true);
                }
                onClose: SystemViewManager.deleteEncounteredAgentInfo(root.instance, root.encounteredAgentsOnHost,
                                                                    line.qtObject)
                // Through the manager: a line that came with the opened file waits for the
                // user's confirmation for its host.
                onRun: SystemViewManager.turnOnEncounteredAgent(root.instance, root.encounteredAgentsOnHost,
                                                                 line.qtObject)
            }
        }
    }
}
