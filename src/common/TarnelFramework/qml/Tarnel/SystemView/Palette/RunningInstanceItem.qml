import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.SystemView.impl 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// One agent of a class instance running on the network: its host, its power, freeze and
// mute controls, its state (scrolling when it is too long), and, unfolded by the footer,
// its definition and mapping files, its log file and its log stream. Hovering the header
// shows the agent's identifiers.
Rectangle {
    id: root

    property RunningAgentInfo agentInfo: null
    property QtObject instance: null

    // Whether the header may show the conflict mark (an agent of another class shows its
    // conflict in a panel instead).
    property bool conflictMarkAllowed: true
    // Extra content shown 8 px under the header.
    default property alias panelContent: panelArea.data

    readonly property int innerMargin: 10
    readonly property alias detailsOpen: expander.checked

    implicitWidth: 300
    implicitHeight: expander.y + expander.height + root.border.width
    radius: 3
    color: TarnelTheme.grey6
    border.width: 2
    border.color: TarnelTheme.white

    // Opens the agent's log stream at the endpoint its peer announced, when that endpoint
    // is a valid address and port.
    function openLogStream() {
        if (!root.agentInfo || !root.agentInfo.host || !root.agentInfo.peer)
            return;
        const endpoint = SystemViewUtils.logStreamEndpoint(root.agentInfo);
        if (endpoint === "")
            return;
        LogStreamManager.openLogStream(root.agentInfo, root.agentInfo.host.hostName, endpoint);
    }

    Item {
        id: header

        objectName: "header"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: root.innerMargin
        height: muteToggle.y + muteToggle.height + 8

        HoverHandler {
            id: headerHover

            onHoveredChanged: {
                if (headerHover.hovered) {
                    popupTimer.restart();
                } else {
                    popupTimer.stop();
                    detailsPopup.close();
                }
            }
        }

        Timer {
            id: popupTimer

            interval: 300
            onTriggered: detailsPopup.open()
        }

        Text {
            id: hostNameText

            objectName: "hostName"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: conflictMark.visible ? conflictMark.left : powerToggle.left
            anchors.rightMargin: 4
            elide: Text.ElideRight
            text: root.agentInfo && root.agentInfo.host ? root.agentInfo.host.hostName : ""
            color: TarnelTheme.white
            font.family: "Asap"
            font.pixelSize: 14
            font.bold: true
        }

        Text {
            id: hostAddressText

            objectName: "hostAddress"
            anchors.top: hostNameText.bottom
            anchors.topMargin: 2
            anchors.left: parent.left
            anchors.right: freezeToggle.left
            anchors.rightMargin: 4
            elide: Text.ElideRight
            text: root.agentInfo && root.agentInfo.host ? root.agentInfo.host.ipAddress : ""
            color: TarnelTheme.grey3
            font.family: "JetBrains Mono"
            font.pixelSize: 12
            font.bold: true
        }

        ToggleIconDark {
            id: powerToggle

            objectName: "powerToggle"
            anchors.top: parent.top
            anchors.right: parent.right
            visible: !!root.agentInfo
            text: OrvtarnelFont.iconPower
            checked: !!root.agentInfo
            onClicked: {
                if (root.instance && root.agentInfo)
                    root.instance.turnOff(root.agentInfo);
                // The toggle shows the record: it changes once the agent has stopped.
                powerToggle.checked = Qt.binding(() => !!root.agentInfo);
            }
        }

        Item {
            id: conflictMark

            objectName: "conflictMark"
            width: 20
            height: 18
            anchors.right: powerToggle.left
            anchors.rightMargin: 4
            anchors.verticalCenter: powerToggle.verticalCenter
            visible: root.conflictMarkAllowed && !!root.instance && !!root.agentInfo
                     && root.instance.hasConflictsForAgent(root.agentInfo.agentUuid, root.instance.hasConflicts)

            Image {
                anchors.centerIn: parent
                width: 18
                height: 16
                sourceSize: Qt.size(18, 16)
                source: "qrc:/resources/svg/icon/warning.svg"
            }

            TapHandler {
                onTapped: SystemViewManager.openConflicts(root.instance, root.agentInfo)
            }
        }

        ToggleTextGrey {
            id: muteToggle

            objectName: "muteToggle"
            anchors.top: powerToggle.bottom
            anchors.topMargin: 2
            anchors.right: parent.right
            text: qsTr("Mute")
            checked: !!root.agentInfo && root.agentInfo.isMuted
            onClicked: {
                if (root.agentInfo)
                    SystemDocumentHandler.updateAgentIsMutedFlag(root.agentInfo, muteToggle.checked);
                muteToggle.checked = Qt.binding(() => !!root.agentInfo && root.agentInfo.isMuted);
            }
        }

        ToggleTextGrey {
            id: freezeToggle

            objectName: "freezeToggle"
            anchors.verticalCenter: muteToggle.verticalCenter
            anchors.right: muteToggle.left
            anchors.rightMargin: 4
            text: qsTr("Freeze")
            checked: !!root.agentInfo && root.agentInfo.isFrozen
            onClicked: {
                if (root.agentInfo)
                    SystemDocumentHandler.updateAgentInstanceIsFrozenFlag(root.agentInfo, freezeToggle.checked);
                freezeToggle.checked = Qt.binding(() => !!root.agentInfo && root.agentInfo.isFrozen);
            }
        }
    }

    Item {
        id: panelArea

        objectName: "panelArea"
        anchors.top: header.bottom
        anchors.topMargin: panelArea.children.length > 0 ? 8 : 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.border.width
        anchors.rightMargin: root.border.width
        height: panelArea.childrenRect.height
    }

    Item {
        id: stateStrip

        readonly property bool hasState: !!root.agentInfo && root.agentInfo.state !== ""
        readonly property bool fits: stateText.implicitWidth <= stateStrip.width

        objectName: "stateStrip"
        anchors.top: panelArea.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.border.width
        anchors.rightMargin: root.border.width
        height: stateStrip.hasState ? 20 : 0
        opacity: stateStrip.hasState ? 1 : 0
        visible: stateStrip.hasState
        clip: true

        Behavior on height {
            NumberAnimation { duration: 150 }
        }

        Rectangle {
            anchors.fill: parent
            color: SystemViewTheme.grey9
            opacity: 0.7
        }

        Text {
            id: stateText

            property real scrollX: 0

            objectName: "stateText"
            anchors.verticalCenter: parent.verticalCenter
            x: stateStrip.fits ? (stateStrip.width - stateText.implicitWidth) / 2 : stateText.scrollX
            text: root.agentInfo ? root.agentInfo.state : ""
            color: SystemViewTheme.grey3
            font.family: "Asap"
            font.pixelSize: 14
            font.italic: true
        }

        // A state wider than the strip enters from the right edge and leaves at the left,
        // at a steady speed, over and over.
        SequentialAnimation {
            id: stateScroll

            objectName: "stateScroll"
            running: stateStrip.visible && !stateStrip.fits
            loops: Animation.Infinite
            alwaysRunToEnd: false

            PropertyAction {
                target: stateText
                property: "scrollX"
                value: stateStrip.width
            }
            PauseAnimation { duration: 100 }
            NumberAnimation {
                target: stateText
                property: "scrollX"
                from: stateStrip.width
                to: -stateText.implicitWidth
                duration: Math.max(1, (stateStrip.width + stateText.implicitWidth) * 1000 / 40)
                easing.type: Easing.Linear
            }
            PauseAnimation { duration: 100 }
        }
    }

    Item {
        id: details

        objectName: "details"
        anchors.top: stateStrip.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.innerMargin
        anchors.rightMargin: root.innerMargin
        height: expander.checked ? detailsColumn.height + 20 : 0
        visible: details.height > 0
        clip: true

        Behavior on height {
            NumberAnimation { duration: 150 }
        }

        Column {
            id: detailsColumn

            y: 10
            width: parent.width
            spacing: 10

            InstancePathItem {
                objectName: "definitionPath"
                width: parent.width
                label: qsTr("Definition")
                path: root.agentInfo ? root.agentInfo.definitionFilePath : ""
                onDownload: Tarnel.saveAgentInstanceDefinition(root.agentInfo)
                onSaveToHost: SystemDocumentHandler.saveAgentInstanceDefinitionOnHostRequest(root.agentInfo)
            }

            InstancePathItem {
                objectName: "mappingPath"
                width: parent.width
                label: qsTr("Mapping")
                path: root.agentInfo ? root.agentInfo.mappingFilePath : ""
                onDownload: Tarnel.saveAgentInstanceMapping(root.agentInfo)
                onSaveToHost: SystemDocumentHandler.saveAgentInstanceMappingOnHostRequest(root.agentInfo)
            }

            Column {
                objectName: "logFileBlock"
                width: parent.width
                spacing: 4
                visible: !!root.agentInfo && root.agentInfo.logFilePath !== ""

                Item {
                    width: parent.width
                    height: logFileToggle.height

                    Text {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Log file")
                        color: TarnelTheme.orvcolorSelected
                        font: TarnelTheme.defaultTextFont
                    }

                    ToggleTextIconDark {
                        id: logFileToggle

                        objectName: "logFileToggle"
                        anchors.right: parent.right
                        text: ""
                        checked: !!root.agentInfo && root.agentInfo.logInFile
                        onClicked: {
                            if (root.agentInfo)
                                SystemDocumentHandler.updateAgentInstanceLogInFileFlag(root.agentInfo,
                                                                                      logFileToggle.checked);
                            logFileToggle.checked = Qt.binding(() => !!root.agentInfo && root.agentInfo.logInFile);
                        }
                    }
                }

                Text {
                    objectName: "logFilePath"
                    width: parent.width
                    text: root.agentInfo ? root.agentInfo.logFilePath : ""
                    wrapMode: Text.WrapAnywhere
                    color: SystemViewTheme.grey3
                    font.family: "JetBrains Mono"
                    font.pixelSize: 10
                    font.bold: true
                }
            }

            Item {
                width: parent.width
                height: logStreamToggle.height

                Text {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Log stream")
                    color: TarnelTheme.orvcolorSelected
                    font: TarnelTheme.defaultTextFont
                }

                ButtonJetGrey {
                    id: openButton

                    objectName: "openLogStreamButton"
                    width: 48
                    height: 20
                    anchors.right: logStreamToggle.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Open")
                    opacity: logStreamToggle.checked ? 1 : 0
                    visible: openButton.opacity > 0
                    onClicked: root.openLogStream()

                    Behavior on opacity {
                        NumberAnimation { duration: 150 }
                    }
                }

                ToggleTextIconDark {
                    id: logStreamToggle

                    objectName: "logStreamToggle"
                    anchors.right: parent.right
                    text: ""
                    checked: !!root.agentInfo && root.agentInfo.logInStream
                    onClicked: {
                        if (root.agentInfo)
                            SystemDocumentHandler.updateAgentInstanceLogInStreamFlag(root.agentInfo,
                                                                                    logStreamToggle.checked);
                        logStreamToggle.checked = Qt.binding(() => !!root.agentInfo && root.agentInfo.logInStream);
                    }
                }
            }
        }
    }

    ToggleExpander {
        id: expander

        objectName: "expander"
        anchors.top: details.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.border.width
        anchors.rightMargin: root.border.width
        height: 16
    }

    RunningInstanceDetailsPopup {
        id: detailsPopup

        objectName: "detailsPopup"
        y: header.y + header.height
        instance: root.agentInfo
    }
}
