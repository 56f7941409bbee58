import QtQuick
import QtQuick.Templates as T
import Qt.labs.qmlmodels
import ZqQuick.Controls 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// The agents of a class instance: one card per running agent (a conflict card for an
// agent of another class), then what derived pages append to the same column.
Item {
    id: root

    required property SystemViewClassInstance instance
    // Appended to the column, under the running agents.
    default property alias content: column.data

    readonly property alias column: column

    implicitHeight: column.implicitHeight

    // A tap takes the focus away from the text being edited.
    TapHandler {
        onTapped: root.forceActiveFocus()
    }

    ZqScrollView {
        id: scrollView

        objectName: "scrollView"
        anchors.fill: parent
        clip: column.implicitHeight > scrollView.height
        contentWidth: scrollView.width
        contentHeight: column.implicitHeight
        scrollBarHorizontalPolicy: T.ScrollBar.AlwaysOff

        Column {
            id: column

            objectName: "agentsColumn"
            width: root.width
            spacing: 10

            Repeater {
                objectName: "runningAgents"
                model: root.instance ? root.instance.runningAgentsInfo : null

                delegate: DelegateChooser {
                    role: "isConflictingAgentInfo"

                    DelegateChoice {
                        roleValue: false

                        RunningInstanceItem {
                            required property QtObject qtObject

                            x: 16
                            width: column.width - 32
                            agentInfo: qtObject
                            instance: root.instance
                        }
                    }

                    DelegateChoice {
                        roleValue: true

                        ConflictingRunningInstanceItem {
                            required property QtObject qtObject

                            x: 16
                            width: column.width - 32
                            agentInfo: qtObject
                            instance: root.instance
                        }
                    }
                }
            }
        }
    }
}
