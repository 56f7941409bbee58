import QtQuick
import QtQuick.Templates as T
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl
import Tarnel.SystemView 1.0
import CallWatcherManager 1.0

// The Service Observer on the canvas: the choice of the observed agent (or of the
// program itself), the display options and the list of recorded calls, which keeps the
// newest call in sight while the user has not scrolled away from it.
ToolInstanceViewItem {
    id: root

    readonly property QtObject controller: root.instance ? root.instance.controller : null
    readonly property bool hasSelection: root.controller !== null && root.controller.selectedAgent !== null
    readonly property bool mostRecentFirst: root.controller !== null && root.controller.mostRecentFirst
    // Keeps controls and feedbacks at their size on screen once zoomed in.
    readonly property real validScale: 1 / Math.max(root.zoom, 1)
    readonly property real tooltipOffset: 6 * root.validScale
    // The program's debug flag; the view also runs without the program (in tests).
    readonly property bool _debugBuild: (typeof ApplicationUtils !== "undefined") && ApplicationUtils.isDebug

    // The first visible row, to show it first again once the rows are filtered anew.
    function _firstVisibleRow() {
        // Two probes 4 apart (the spacing): one of them is on a row.
        let index = callList.indexAt(callList.width / 2, callList.contentY + 1);
        if (index < 0)
            index = callList.indexAt(callList.width / 2, callList.contentY + 5);
        const rows = callList.model;
        // The view may still show rows that the model has just removed.
        return (rows && index >= 0 && index < rows.count) ? rows.get(index) : null;
    }

    // Shows @p kept first; a row that no longer shows gives the nearest row before it.
    function _showFirst(kept) {
        const rows = callList.model;
        if (!rows || !kept || !root.controller)
            return;
        let index = rows.indexOf(kept);
        if (index < 0) {
            // The rows in creation order: walk back to the nearest one still shown.
            const all = root.controller.serviceInfoVMs;
            for (let i = all.indexOf(kept) - 1; i >= 0 && index < 0; --i)
                index = rows.indexOf(all.get(i));
        }
        if (index >= 0)
            callList.positionViewAtIndex(index, ListView.Beginning);
    }

    function _scrollToNewest() {
        if (root.mostRecentFirst)
            callList.positionViewAtBeginning();
        else
            callList.positionViewAtEnd();
    }

    extraBorderVisible: true
    allowsHorizontalResizing: true
    allowsVerticalResizing: true

    ComboBoxJetSmallDarkWithSearchForAgentsAndTarnel {
        id: agentSelector

        objectName: "agentSelector"
        anchors {
            top: parent.top
            topMargin: 20
            left: parent.left
            leftMargin: 16
            right: parent.right
            rightMargin: 16
        }
        placeholderText: qsTr("Select an agent")
        tarnelInstance: root.controller ? root.controller.fakeTarnel : null
        sourceModel: root.controller ? root.controller.agentsWithTarnel : null
        initialValue: root.controller ? root.controller.selectedAgent : null
        acceptUnknownValue: false

        onActivated: {
            if (agentSelector.currentIndex >= 0 && root.controller)
                root.controller.updateSelectedAgent(agentSelector.currentValue);
            else
                agentSelector.reset();
        }

        Connections {
            target: agentSelector.textfield

            // Working in the selector works on this tool.
            function onActiveFocusChanged() {
                if (agentSelector.textfield.activeFocus && !root.selected)
                    root.selectInstance();
            }
        }
    }

    Item {
        id: actionRow

        objectName: "actionRow"
        anchors {
            top: agentSelector.bottom
            topMargin: 4
            left: agentSelector.left
            right: agentSelector.right
        }
        height: 16
        visible: root.hasSelection

        Row {
            id: toggles

            anchors {
                left: parent.left
                top: parent.top
                bottom: parent.bottom
            }
            spacing: 4

            ToggleFilterDark {
                id: orderToggle

                objectName: "orderToggle"
                width: 20
                height: 16
                checkable: false
                checked: root.mostRecentFirst
                text: root.mostRecentFirst ? OrvtarnelFont.iconOrderOld : OrvtarnelFont.iconOrderNew

                ZqSharedTooltip.text: orderToggle.checked ? qsTr("Show newest first") : qsTr("Show oldest first")
                ZqSharedTooltip.visible: orderToggle.hovered
                ZqSharedTooltip.delay: 300
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: root.tooltipOffset
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
                ZqSharedTooltip.verticalAlignmentOffset: root.tooltipOffset

                onClicked: {
                    if (!root.controller)
                        return;
                    root.controller.updateMostRecentFirst(!orderToggle.checked);
                    root._scrollToNewest();
                }
            }

            ToggleToolboxDark {
                id: timestampsToggle

                objectName: "timestampsToggle"
                width: 20
                height: 16
                checkable: false
                checked: root.controller !== null && root.controller.showTimestamps
                text: OrvtarnelFont.iconClock

                ZqSharedTooltip.text: timestampsToggle.checked ? qsTr("Show timestamps") : qsTr("Hide timestamps")
                ZqSharedTooltip.visible: timestampsToggle.hovered
                ZqSharedTooltip.delay: 300
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: root.tooltipOffset
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
                ZqSharedTooltip.verticalAlignmentOffset: root.tooltipOffset

                onClicked: {
                    if (!root.controller)
                        return;
                    // The rows change at once: the first visible one stays first.
                    const kept = root._firstVisibleRow();
                    root.controller.updateShowTimestamps(!timestampsToggle.checked);
                    root._showFirst(kept);
                }
            }

            ToggleToolboxDark {
                id: argumentsToggle

                objectName: "argumentsToggle"
                width: 20
                height: 16
                visible: root.controller !== null && root.controller.selectedAgentIsTarnel
                checkable: false
                checked: root.controller !== null && root.controller.showArguments
                text: OrvtarnelFont.iconInfo

                ZqSharedTooltip.text: argumentsToggle.checked ? qsTr("Show arguments") : qsTr("Hide arguments")
                ZqSharedTooltip.visible: argumentsToggle.hovered
                ZqSharedTooltip.delay: 300
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: root.tooltipOffset
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
                ZqSharedTooltip.verticalAlignmentOffset: root.tooltipOffset

                onClicked: {
                    if (!root.controller)
                        return;
                    // The rows change at once: the first visible one stays first.
                    const kept = root._firstVisibleRow();
                    root.controller.updateShowArguments(!argumentsToggle.checked);
                    root._showFirst(kept);
                }
            }

            Text {
                objectName: "debugCount"
                anchors.verticalCenter: parent.verticalCenter
                visible: root._debugBuild
                text: qsTr("count : %1 / ").arg(callList.count)
                font: Qt.font({ family: "JetBrains Mono", pixelSize: 10 })
                color: TarnelUISketchTheme.grey4
            }

            Text {
                objectName: "debugLength"
                anchors.verticalCenter: parent.verticalCenter
                visible: root._debugBuild
                text: qsTr("length : ") + (root.controller ? root.controller.currentHistoryLength : 0)
                font: Qt.font({ family: "JetBrains Mono", pixelSize: 10 })
                color: TarnelUISketchTheme.grey4
            }
        }

        Row {
            id: buttons

            anchors {
                right: parent.right
                top: parent.top
                bottom: parent.bottom
            }
            spacing: 4
            visible: root.hovered

            SystemViewButtonIconDark {
                id: downloadButton

                objectName: "downloadButton"
                width: 20
                height: 16
                text: OrvtarnelFont.iconDownload

                ZqSharedTooltip.text: qsTr("Download...")
                ZqSharedTooltip.visible: downloadButton.hovered
                ZqSharedTooltip.delay: 300
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: root.tooltipOffset
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
                ZqSharedTooltip.verticalAlignmentOffset: root.tooltipOffset

                onClicked: {
                    if (root.controller && root.controller.selectedAgent)
                        root.controller.download(root.controller.selectedAgent.name);
                }
            }

            SystemViewButtonIconDark {
                id: clearButton

                objectName: "clearButton"
                width: 20
                height: 16
                text: OrvtarnelFont.iconClear

                ZqSharedTooltip.text: qsTr("Clear")
                ZqSharedTooltip.visible: clearButton.hovered
                ZqSharedTooltip.delay: 300
                ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
                ZqSharedTooltip.horizontalAlignmentOffset: root.tooltipOffset
                ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
                ZqSharedTooltip.verticalAlignmentOffset: root.tooltipOffset

                onClicked: {
                    if (root.controller)
                        root.controller.clear();
                }
            }
        }
    }

    // The list's area; its wheel handler gets what the list leaves.
    Item {
        id: listArea

        objectName: "listArea"
        anchors {
            top: actionRow.bottom
            topMargin: 4
            bottom: parent.bottom
            bottomMargin: 10
            left: parent.left
            leftMargin: 13
            right: parent.right
            rightMargin: 5
        }

        // The canvas does not zoom while the list scrolls.
        WheelHandler {
            objectName: "wheelSwallower"
            enabled: callList.scrollable
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            target: null
        }

        ZqListView {
            id: callList

            // Scrolls only while the rows do not fit and the tool is selected.
            readonly property bool scrollable: (callList.contentHeight > callList.height) && root.selected
            // The view shows the newest row: new rows keep it in sight.
            readonly property bool followLastValue: root.mostRecentFirst ? callList.atYBeginning : callList.atYEnd

            objectName: "callList"
            anchors.fill: parent
            model: root.controller ? root.controller.serviceInfoVMsSorted : null
            spacing: 4
            boundsBehavior: Flickable.StopAtBounds
            clip: callList.scrollable
            interactive: callList.scrollable
            activeFocusOnPress: false

            T.ScrollBar.vertical: Impl.Scrollbar {
                objectName: "callListScrollbar"
                policy: callList.clip ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff
            }

            delegate: ServiceItem {
                id: row

                width: ListView.view ? ListView.view.width : implicitWidth
                serviceInfoVM: model.qtObject

                onClicked: (x, y) => {
                    if (!row.isArgument)
                        return;
                    row.serviceInfoVM.copyToClipboard();
                    const point = row.mapToItem(root, x, y);
                    copyFeedback.x = point.x + 10 * root.validScale;
                    copyFeedback.y = point.y + 10 * root.validScale;
                    copyFeedback.start();
                }
            }

            Connections {
                target: root.controller

                function onModelUpdated() {
                    if (callList.followLastValue)
                        root._scrollToNewest();
                }
            }
        }
    }

    CopyFeedback {
        id: copyFeedback

        objectName: "copyFeedback"
        z: 10
        scale: root.validScale
        transformOrigin: Item.TopLeft
    }
}
