import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// Confirms marking an instance as an agent when other agents are in the way: "CONTINUE"
// marks it, cancelling tells the manager that the change was dropped, so that what
// shows the flag shows the instance's actual value again.
ActionConflictsPopup {
    id: root

    property SystemViewClassInstance instanceToMarkAsAgent: null

    function clearData() {
        root.instanceToMarkAsAgent = null;
    }

    function acceptChanges() {
        if (root.instanceToMarkAsAgent)
            SystemViewManager.forceUpdateInstanceIsAgent(root.instanceToMarkAsAgent, true);
    }

    function cancelChanges() {
        if (root.instanceToMarkAsAgent)
            SystemViewManager.cancelUpdateInstanceIsAgent(root.instanceToMarkAsAgent);
    }
}
