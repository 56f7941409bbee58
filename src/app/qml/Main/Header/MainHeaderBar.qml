import QtQuick
import QtQuick.Window
import QtQuick.Templates as T
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// The main header bar: the system's name and edit state, the update button, the system
// views selector, the editors on the bus with the election's result, and the connection
// block with its switch and the network configuration panel that slides down from it.
Item {
    id: root
    objectName: "mainHeaderBar"

    property bool configOpened: false

    readonly property int connectionStatusAnimationDuration: 250
    readonly property int connectionBlockWidth: 270
    readonly property int connectionInfoPadding: 22
    readonly property int titleHoverDelay: 300

    readonly property bool canConnectWithDevice: NetworkConfiguration.currentNetworkDevice !== ""
    readonly property bool canConnectWithBroker: NetworkConfiguration.brokerEndpoint !== ""
                                                 && NetworkConfiguration.brokerAddress !== ""
    readonly property bool canConnect: NetworkConfiguration.isBrokerActivated ? canConnectWithBroker : canConnectWithDevice
    readonly property bool connected: NetworkConfiguration.isConnected
    readonly property int numberOfDetectedEditors: OrvalinkInterface.tarnelsPeerId.length + 1
    readonly property bool isLeader: Tarnel.electionResult === ElectionResult.WON
    readonly property bool noAnswer: Tarnel.electionResult === ElectionResult.NO_ANSWER
    readonly property bool showEditorsInformation: connected && numberOfDetectedEditors > 1
    readonly property bool showNoAnswerWarning: noAnswer && showEditorsInformation

    readonly property string documentName: SystemDocumentHandler.document ? SystemDocumentHandler.document.name : ""

    property alias connectionSwitch: connectionSwitch
    property alias systemViewsComboBox: systemViewsComboBox
    property alias networkConfigurationPanel: networkConfigurationPanel
    property alias devicePollingTimer: devicePollingTimer

    // The connection switch was toggled by the user.
    signal connectToggleFlicked(bool value)

    // Unchecks the switch without connecting or disconnecting (an abandoned connection attempt).
    function switchOffConnection() {
        connectionSwitch.checked = false;
        connectionSwitch.checked = Qt.binding(function() { return root.connected; });
    }

    // One tick of the device polling: a current device that has gone is cleared and the panel opens.
    function pollNetworkDevices() {
        NetworkConfiguration.updateAvailableNetworkDevices();
        var device = NetworkConfiguration.currentNetworkDevice;
        if (device !== "" && NetworkConfiguration.availableNetworkDevices.indexOf(device) < 0) {
            NetworkConfiguration.currentNetworkDevice = "";
            root.configOpened = true;
        }
    }

    onConfigOpenedChanged: {
        if (configOpened)
            NetworkConfiguration.updateAvailableNetworkDevices();
    }

    onConnectedChanged: {
        if (connected)
            devicePollingTimer.stop();
        else
            devicePollingTimer.start();
    }

    Component.onCompleted: {
        if (!connected)
            devicePollingTimer.start();
    }

    Timer {
        id: devicePollingTimer
        objectName: "devicePollingTimer"
        repeat: true
        interval: root.configOpened ? 1000 : 5000
        onTriggered: root.pollNetworkDevices()
    }

    Connections {
        target: NetworkConfiguration

        function onOpenNetworkConfiguration() {
            if (root.configOpened)
                NetworkConfiguration.updateAvailableNetworkDevices();
            root.configOpened = true;
        }
    }

    // Below everything of the bar: its background, which moves or maximises the window.
    Rectangle {
        objectName: "mainHeaderBackground"
        anchors.fill: parent
        color: TarnelUISketchTheme.orvGreyGrey7bisDark1Bkg2

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: TarnelUISketchTheme.orvGreyGrey9
        }

        DragHandler {
            objectName: "windowMoveHandler"
            target: null
            enabled: root.Window.window !== null && root.Window.window.visibility !== Window.FullScreen
            onActiveChanged: {
                if (active)
                    root.Window.window.startSystemMove();
            }
        }

        TapHandler {
            objectName: "windowMaximizeHandler"
            enabled: root.Window.window !== null && root.Window.window.visibility !== Window.FullScreen
            onDoubleTapped: {
                var window = root.Window.window;
                if (window.visibility === Window.Maximized)
                    window.showNormal();
                else
                    window.showMaximized();
            }
        }
    }

    // Information bubble: empty in this variant.
    Item {
        id: informationBubble
        objectName: "informationBubble"
        x: 5
        width: 0
        height: parent.height
    }

    ButtonUpdateTarnel {
        id: updateButton
        objectName: "headerUpdateButton"
        anchors.left: informationBubble.right
        anchors.leftMargin: 4
        y: 9
        visible: TarnelUpdater.hasUpdates
        onClicked: TarnelUpdater.openUpdateAvailablePopup()
    }

    Text {
        id: productIcon
        objectName: "productIcon"
        anchors.left: informationBubble.right
        anchors.leftMargin: 11
        y: 12
        visible: !updateButton.visible
        text: OrvsystemFont.iconOrv
        font.family: OrvsystemFont.font.family
        font.pixelSize: 22
        color: TarnelUISketchTheme.orvColorOrangeOrv
    }

    // Title: centred in the window when it fits between equal margins; otherwise it ends at
    // the right margin and grows to the left, never over the left-hand items.
    Item {
        id: titleArea
        objectName: "titleArea"

        readonly property real rightMargin: root.width - systemViewsComboBox.x + 10
        readonly property real leftLimit: updateButton.visible ? (updateButton.x + updateButton.width + 4)
                                                               : (productIcon.x + productIcon.width + 11)
        readonly property real titleWidth: titleText.implicitWidth + (editedMark.visible ? editedMark.implicitWidth : 0)
        readonly property bool centred: titleWidth <= root.width - 2 * rightMargin

        x: centred ? rightMargin : Math.max(leftLimit, root.width - rightMargin - titleWidth)
        width: Math.max(0, (root.width - rightMargin) - x)
        height: parent.height
        clip: true

        Row {
            id: titleRow
            objectName: "titleRow"
            anchors.verticalCenter: parent.verticalCenter
            x: titleArea.centred ? (titleArea.width - Math.min(titleArea.titleWidth, titleArea.width)) / 2 : 0
            spacing: 0

            Text {
                id: titleText
                objectName: "headerTitle"
                anchors.baseline: parent.verticalCenter
                anchors.baselineOffset: 7
                width: Math.min(implicitWidth, titleArea.width - (editedMark.visible ? editedMark.implicitWidth : 0))
                text: root.documentName
                elide: Text.ElideRight
                font.family: "Asap Condensed"
                font.pixelSize: 20
                font.bold: true
                color: root.connected ? TarnelUISketchTheme.orvColorWhite : TarnelUISketchTheme.missingSwatchC7C7C8

                Behavior on color { ColorAnimation { duration: root.connectionStatusAnimationDuration } }

                HoverHandler {
                    id: titleHover
                }

                ZqSharedTooltip.text: Tarnel.currentSystemFilePath
                ZqSharedTooltip.visible: titleHover.hovered && Tarnel.currentSystemFilePath !== ""
                ZqSharedTooltip.delay: root.titleHoverDelay
            }

            Text {
                id: editedMark
                objectName: "headerEditedMark"
                anchors.baseline: titleText.baseline
                visible: SystemDocumentHandler.hasChanges
                text: "-Edited"
                font.family: "JetBrains Mono"
                font.pixelSize: 14
                font.italic: true
                color: titleText.color
            }
        }
    }

    SystemViewsComboBox {
        id: systemViewsComboBox
        objectName: "systemViewsComboBox"
        anchors.right: rightGroup.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(160, Math.min(Math.round((root.Window.window ? root.Window.window.width : root.width) * 0.15625), 300))
        model: SystemDocumentHandler.document ? SystemDocumentHandler.document.mainSystemViews : null
        initialValue: SystemDocumentHandler.document ? SystemDocumentHandler.document.currentSystemView : null
        onActivated: index => {
            var view = systemViewsComboBox.valueAt(index);
            if (view)
                SystemDocumentHandler.selectSystemView(view);
        }
        onCreateItem: SystemDocumentHandler.createSystemView()
        onDeleteItem: item => SystemDocumentHandler.deleteSystemView(item)
        onDuplicateItem: item => SystemDocumentHandler.duplicateSystemView(item)
    }

    Row {
        id: rightGroup
        objectName: "headerRightGroup"
        anchors.right: parent.right
        height: parent.height
        spacing: 9

        Image {
            id: noAnswerWarning
            objectName: "noAnswerWarning"
            anchors.verticalCenter: parent.verticalCenter
            width: 19
            height: 17
            sourceSize: Qt.size(19, 17)
            source: "qrc:/resources/svg/icon/warning.svg"
            opacity: root.showNoAnswerWarning ? 1 : 0
            visible: opacity > 0

            Behavior on opacity { NumberAnimation { duration: root.connectionStatusAnimationDuration } }

            HoverHandler {
                id: noAnswerHover
            }

            ZqSharedTooltip.text: qsTr("Bad status, please reconnect.")
            ZqSharedTooltip.visible: noAnswerHover.hovered
            ZqSharedTooltip.delay: root.titleHoverDelay
        }

        Row {
            id: editorsInformation
            objectName: "editorsInformation"
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            visible: root.showEditorsInformation

            Image {
                id: leaderImage
                objectName: "leaderImage"
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 32
                sourceSize: Qt.size(10, 32)
                source: "qrc:/resources/images/header/icon_master.svg"
                visible: root.isLeader
            }

            Rectangle {
                id: editorsBadge
                objectName: "editorsBadge"

                readonly property string tooltipText: root.isLeader
                                                      ? qsTr("%1 tarnels detected\nWe are leader").arg(root.numberOfDetectedEditors)
                                                      : qsTr("%1 tarnels detected").arg(root.numberOfDetectedEditors)

                // Ctrl+Shift double click while the election was lost: force a new one.
                function forceLeaderGesture(modifiers) {
                    if ((modifiers & Qt.ControlModifier) && (modifiers & Qt.ShiftModifier)
                            && Tarnel.electionResult === ElectionResult.LOST)
                        Tarnel.forceLeaderElection();
                }

                anchors.verticalCenter: parent.verticalCenter
                height: 16
                width: Math.max(16, editorsCount.implicitWidth + 8)
                radius: 8
                color: "transparent"
                border.width: 2
                border.color: TarnelUISketchTheme.orvColorWhite

                Text {
                    id: editorsCount
                    objectName: "editorsBadgeText"
                    anchors.centerIn: parent
                    text: root.numberOfDetectedEditors
                    font.family: "Asap"
                    font.pixelSize: 10
                    font.bold: true
                    color: TarnelUISketchTheme.orvColorWhite
                }

                MouseArea {
                    id: editorsBadgeArea
                    objectName: "editorsBadgeArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    onDoubleClicked: mouse => editorsBadge.forceLeaderGesture(mouse.modifiers)
                }

                ZqSharedTooltip.text: editorsBadge.tooltipText
                ZqSharedTooltip.visible: editorsBadgeArea.containsMouse
                ZqSharedTooltip.delay: root.titleHoverDelay
            }
        }

        // The label keeps clear of the block's notch and switch, which reach out to its left.
        Item {
            width: connectLabel.implicitWidth + 14
            height: parent.height
            visible: !root.connected && root.canConnect

            Text {
                id: connectLabel
                objectName: "connectLabel"
                anchors.verticalCenter: parent.verticalCenter
                opacity: 0.35
                text: qsTr("CONNECT")
                font.family: "Asap Condensed"
                font.pixelSize: 16
                font.bold: true
                color: TarnelUISketchTheme.orvColorWhite
            }
        }

        // The connection block: the switch, the state of the network settings, the panel's toggle.
        Item {
            id: connectionBlock
            objectName: "connectionBlock"
            width: root.connectionBlockWidth
            height: parent.height

            Rectangle {
                id: blockBackground
                anchors.fill: parent
                color: TarnelUISketchTheme.orvGreyGrey7Dark1Bkg

                Image {
                    objectName: "connectedBackground"
                    anchors.fill: parent
                    source: "qrc:/resources/images/header/BackgroundConnectionON.png"
                    fillMode: Image.Stretch
                    opacity: root.connected ? 1 : 0
                    visible: opacity > 0

                    Behavior on opacity { NumberAnimation { duration: root.connectionStatusAnimationDuration } }
                }
            }

            // The round notch at the left edge, around the switch.
            Rectangle {
                objectName: "connectionNotch"
                x: -height / 2 + 4
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                radius: 18
                color: blockBackground.color

                TapHandler {
                    onTapped: root.configOpened = !root.configOpened
                }
            }

            T.AbstractButton {
                id: connectionInfoButton
                objectName: "connectionInfoButton"
                anchors.fill: parent
                anchors.topMargin: 9
                anchors.bottomMargin: 9
                anchors.leftMargin: root.connectionInfoPadding + 23
                anchors.rightMargin: 9
                hoverEnabled: true
                focusPolicy: Qt.NoFocus
                onClicked: root.configOpened = !root.configOpened

                background: Rectangle {
                    radius: 3
                    color: TarnelUISketchTheme.missingSwatchC7C7C8
                    opacity: connectionInfoButton.pressed ? 0.5 : 0.2
                    visible: connectionInfoButton.hovered || connectionInfoButton.pressed
                }

                contentItem: Item {
                    Row {
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8

                        Text {
                            id: connectionInfoText
                            objectName: "connectionInfoText"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, connectionInfoButton.width - 16
                                            - (portText.visible ? portText.implicitWidth + separator.width + 16 : 0))
                            elide: Text.ElideRight
                            text: !root.canConnect ? (NetworkConfiguration.isBrokerActivated ? qsTr("Configure broker...")
                                                                                             : qsTr("Select a network device..."))
                                                   : (NetworkConfiguration.isBrokerActivated ? qsTr("broker activated")
                                                                                             : NetworkConfiguration.currentNetworkDevice)
                            font.family: "Asap"
                            font.pixelSize: 14
                            font.weight: Font.Medium
                            font.italic: !root.canConnect
                            color: TarnelUISketchTheme.orvColorWhite

                            ZqSharedTooltip.text: connectionInfoText.text
                            ZqSharedTooltip.visible: connectionInfoText.truncated && connectionInfoButton.hovered
                            ZqSharedTooltip.delay: root.titleHoverDelay
                        }

                        Rectangle {
                            id: separator
                            anchors.verticalCenter: parent.verticalCenter
                            visible: portText.visible
                            width: 2
                            height: 14
                            color: TarnelUISketchTheme.orvColorOrangeOrv
                        }

                        Text {
                            id: portText
                            objectName: "connectionPortText"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.canConnect && !NetworkConfiguration.isBrokerActivated
                            text: NetworkConfiguration.currentPort
                            font.family: "JetBrains Mono"
                            font.pixelSize: 14
                            color: TarnelUISketchTheme.orvColorWhite
                        }
                    }
                }
            }

            SunkenSwitch {
                id: connectionSwitch
                objectName: "connectionSwitch"
                anchors.verticalCenter: parent.verticalCenter
                x: -8
                width: 40
                height: 24
                enabled: root.canConnect
                checked: root.connected
                onToggled: root.connectToggleFlicked(connectionSwitch.checked)
            }
        }
    }

    // The network settings, sliding down under the right end of the bar.
    NetworkConfigurationPanel {
        id: networkConfigurationPanel
        objectName: "networkConfigurationPanel"

        // 0 closed, 1 open: only the opening and closing slide, not the changes of height.
        property real _slide: root.configOpened ? 1 : 0

        Behavior on _slide {
            NumberAnimation { duration: root.connectionStatusAnimationDuration; easing.type: Easing.InOutQuad }
        }

        // Under the bar's own content, so that it comes out from below the bar.
        z: -1
        anchors.right: parent.right
        anchors.top: parent.bottom
        anchors.topMargin: (_slide - 1) * (height + root.height)
        visible: (y + height) > 0
    }
}
