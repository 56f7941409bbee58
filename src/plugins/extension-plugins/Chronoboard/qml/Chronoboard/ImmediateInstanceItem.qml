import QtQuick 2.15
import OrvalinkTarnel.UI 1.0
import OrvalinkTarnel 1.0

// The shape of an immediate event instance: a 14 x 14 square turned by 45 degrees,
// coloured by the state of the instance's last execution.
Rectangle {
    id: root

    property var instance: null
    property bool selected: false

    readonly property var executions: (root.instance && root.instance.executions) ? root.instance.executions : null
    readonly property var lastExecution: (root.executions && root.executions.count > 0)
                                         ? root.executions.get(root.executions.count - 1) : null
    readonly property int lastExecutionState: root.lastExecution ? root.lastExecution.state : -1

    width: 14
    height: 14
    rotation: 45
    color: root.lastExecutionState === EventExecutionState.EXECUTED ? TarnelTheme.orvcolorOrange1
         : (root.lastExecutionState === EventExecutionState.NOT_EXECUTED ? "#121212" : TarnelTheme.grey5)
    border.width: root.selected ? 2 : 1
    border.color: root.selected ? TarnelTheme.white : TarnelTheme.grey9
}
