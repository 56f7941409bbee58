import QtQuick 2.15
import OrvalinkTarnel.UI 1.0
import OrvalinkTarnel 1.0

// One run of an event, made or skipped: a 14 x 14 square turned by 45 degrees, centred
// on its time. The time is taken from `origin` (the start of its instance, or 0 for a
// run made outside any instance). Planned runs are drawn only in debug builds.
Rectangle {
    id: root

    property var execution: null
    property real msPerPixel: 0
    property real origin: 0
    property bool showPlanned: false

    readonly property int executionState: root.execution ? root.execution.state : EventExecutionState.NOMINAL
    readonly property real timeX: (root.execution && root.msPerPixel > 0)
                                  ? (root.execution.time - root.origin) / root.msPerPixel : 0

    x: root.timeX - 7
    width: 14
    height: 14
    rotation: 45
    visible: root.execution !== null && (root.showPlanned || root.executionState !== EventExecutionState.NOMINAL)
    color: root.executionState === EventExecutionState.EXECUTED ? TarnelTheme.orvcolorOrange1
         : (root.executionState === EventExecutionState.NOT_EXECUTED ? "#121212" : TarnelTheme.grey5)
    border.width: 1
    border.color: TarnelTheme.grey9
}
