import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0

// A running agent whose class differs from the instance's: the card of a running agent
// with, under its header, the two classes and the actions that resolve the conflict.
RunningInstanceItem {
    id: root

    readonly property QtObject instanceClass: root.instance ? root.instance.classObject : null
    readonly property QtObject agentClass: root.agentInfo ? root.agentInfo.agentClass : null
    readonly property bool hasOneRunningAgent: !!root.instance && root.instance.runningAgentsInfo.count === 1

    conflictMarkAllowed: false
    color: TarnelUISketchTheme.orvGreyGrey6
    border.color: TarnelUISketchTheme.orvColorWhite

    Rectangle {
        id: conflictPanel

        objectName: "conflictPanel"
        width: parent.width
        height: actions.y + actions.height + 15
        color: TarnelUISketchTheme.orvColorWhite

        Image {
            id: warningImage

            x: 8
            y: 7
            width: 19
            height: 17
            sourceSize: Qt.size(19, 17)
            source: "qrc:/resources/svg/icon/warning.svg"
        }

        Text {
            objectName: "conflictTitle"
            x: warningImage.x + warningImage.width + 5
            y: 8
            width: conflictPanel.width - x - 5
            elide: Text.ElideRight
            text: qsTr("Agent has different class from model")
            color: TarnelUISketchTheme.orvGreyGrey7
            font.family: "Asap"
            font.pixelSize: 14
            font.bold: true
        }

        Text {
            id: inModelLabel

            x: 10
            y: 32
            text: qsTr("In model")
            color: TarnelUISketchTheme.orvGreyGrey7
            font.family: "Asap"
            font.pixelSize: 10
            font.bold: true
        }

        Text {
            id: inAgentLabel

            x: 10
            y: 52
            text: qsTr("In agent")
            color: TarnelUISketchTheme.orvGreyGrey7
            font.family: "Asap"
            font.pixelSize: 10
            font.bold: true
        }

        Text {
            objectName: "inModelValue"
            x: Math.max(inModelLabel.x + inModelLabel.width, inAgentLabel.x + inAgentLabel.width) + 5
            width: conflictPanel.width - x - 10
            anchors.baseline: inModelLabel.baseline
            elide: Text.ElideMiddle
            text: root.instanceClass ? root.instanceClass.fullyQualifiedName : qsTr("UNKNOWN")
            color: TarnelUISketchTheme.orvColorErrorOrv
            font.family: "JetBrains Mono"
            font.pixelSize: 12
            font.bold: true
        }

        Text {
            objectName: "inAgentValue"
            x: Math.max(inModelLabel.x + inModelLabel.width, inAgentLabel.x + inAgentLabel.width) + 5
            width: conflictPanel.width - x - 10
            anchors.baseline: inAgentLabel.baseline
            elide: Text.ElideMiddle
            text: root.agentClass ? root.agentClass.fullyQualifiedName : qsTr("UNKNOWN")
            color: TarnelUISketchTheme.orvColorErrorOrv
            font.family: "JetBrains Mono"
            font.pixelSize: 12
            font.bold: true
        }

        Column {
            id: actions

            x: 10
            y: 80
            width: conflictPanel.width - 20
            spacing: 4

            Text {
                text: qsTr("ACTION REQUIRED")
                color: TarnelUISketchTheme.orvGreyGrey7
                font.family: "JetBrains Mono"
                font.pixelSize: 12
                font.bold: true
            }

            Repeater {
                model: [
                    {name: "stopAgentButton", label: qsTr("STOP AGENT"), shown: true},
                    {name: "changeClassButton", label: qsTr("CHANGE INSTANCE CLASS"), shown: root.hasOneRunningAgent},
                    {
                        name: "detachAgentButton",
                        label: qsTr("DETACH AGENT & CREATE NEW INSTANCE"),
                        shown: !!root.instanceClass && root.hasOneRunningAgent
                               && root.instanceClass.instanceCanChangeIsAgent
                    }
                ]

                delegate: Row {
                    id: actionRow

                    required property var modelData
                    required property int index

                    spacing: 4
                    visible: actionRow.modelData.shown

                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "-"
                        color: TarnelUISketchTheme.orvGreyGrey7
                        font.family: "Asap"
                        font.pixelSize: 12
                        font.bold: true
                    }

                    ButtonTextRed {
                        objectName: actionRow.modelData.name
                        text: actionRow.modelData.label
                        onClicked: root.runAction(actionRow.index)
                    }
                }
            }
        }
    }

    // 0: stop the agent, 1: give the instance the agent's class, 2: detach the agent into
    // a new instance.
    function runAction(action) {
        if (!root.instance || !root.agentInfo)
            return;
        if (action === 0)
            root.instance.turnOff(root.agentInfo);
        else if (action === 1 && root.agentClass)
            SystemViewManager.changeInstanceClass(root.instance, root.agentClass);
        else if (action === 2)
            SystemViewManager.detachRunningIntoNewAgent(root.instance, root.agentInfo);
    }
}
