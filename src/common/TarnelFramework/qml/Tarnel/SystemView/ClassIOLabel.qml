import QtQuick
import Tarnel.SystemView 1.0

// The label of a class instance's IO: while an agent of the instance runs, IOs that
// no running agent declares are shown as missing.
IOLabel {
    id: root

    property bool agentIsRunning: false

    isMissing: root.agentIsRunning && !!root.io && (root.io.isInRunningInstance === false)
}
