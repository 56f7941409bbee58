import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ZqQuick 1.0

// The identifiers of a running agent: its UUID, its peer's UUID and the command line
// that started it. Shown under the header of the agent's card while it is hovered; it
// never closes by itself.
Basic.Popup {
    id: root

    property RunningAgentInfo instance: null
    readonly property QtObject peer: root.instance ? root.instance.peer : null
    readonly property QtObject host: root.peer ? root.peer.host : null

    property real maxWidth: implicitWidth
    property real parentWidth: implicitWidth

    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    implicitWidth: 266
    width: Math.min(root.maxWidth, root.parentWidth - 60)
    height: content.implicitHeight
    closePolicy: T.Popup.NoAutoClose
    padding: 0
    margins: 0
    opacity: 0

    enter: Transition {
        NumberAnimation { property: "opacity"; to: 1; duration: 300 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 300 }
    }

    background: null

    contentItem: ZqRectangle {
        id: content
        implicitHeight: details.height + 16
        color: TarnelTheme.listBackground
        radius: 4
        fuzzyColor: Qt.rgba(0, 0, 0, 0.25)
        fuzzyRadius: 4

        Column {
            id: details
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            Repeater {
                model: [
                    {label: qsTr("Agent UUID"), value: root.instance ? root.instance.agentUuid : ""},
                    {label: qsTr("Peer UUID"), value: root.peer ? root.peer.uuid : ""},
                    {label: qsTr("Command Line"), value: root.peer ? root.peer.commandLine : ""}
                ]

                delegate: Column {
                    required property var modelData

                    width: details.width

                    Text {
                        objectName: "label"
                        width: parent.width
                        height: 12
                        text: parent.modelData.label
                        elide: Text.ElideRight
                        color: TarnelTheme.listTextNormal
                        font.family: "Asap"
                        font.pixelSize: 11
                        font.weight: Font.Medium
                    }

                    Text {
                        objectName: "value"
                        width: parent.width
                        text: parent.modelData.value
                        wrapMode: Text.WrapAnywhere
                        color: TarnelTheme.orvcolorSelected
                        font.family: "JetBrains Mono"
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
            }
        }
    }
}
