import QtQuick 2.15
import QtQuick.Controls 2.15
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The events panel: the document's events and patterns, one row each beside its timeline
// line, and the "+" button that creates an event. Its list scrolls with the lines
// (contentY). Read-only while the player runs.
Rectangle {
    id: root

    property var moduleView: null
    readonly property bool timerRunning: Chronoboard.timerRunning
    property alias contentY: list.contentY
    // The event shown in the inspector page, or null for the list page.
    property var openedEvent: null

    // Opens @p event in the inspector.
    function openEvent(event) {
        if (root.openedEvent)
            root.closeEvent()
        event.inEditionMode = true
        root.openedEvent = event
        stack.push(inspector)
    }
    // Back to the list: the event leaves edition mode and its editors close.
    function closeEvent() {
        const event = root.openedEvent
        if (stack.depth > 1)
            stack.pop()
        root.openedEvent = null
        if (!event)
            return
        event.inEditionMode = false
        event.closeAllEffectsInEditionMode()
        event.closeAllConditionsInEditionMode()
    }
    // The row at @p from was dropped at @p to: the timeline data moves it by order ids,
    // and the row items follow so that the keyboard focus keeps the list's order.
    function moveRow(from, to) {
        if (root.timerRunning || !root.moduleView)
            return
        const fromId = root.moduleView.itemAtIndex(from)
        const toId = root.moduleView.itemAtIndex(to)
        if (fromId < 0 || toId < 0)
            return
        ZqQmlUtils.moveToSiblingIndex(rows.itemAtIndex(from), rows.itemAtIndex(to))
        Chronoboard.moveTimelineItemInList(fromId, toId)
    }

    width: 328
    color: TarnelTheme.grey9

    Rectangle {
        id: header
        objectName: "eventsPanelHeader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 75
        color: TarnelTheme.grey8
        z: 1

        Image {
            objectName: "eventsPanelLogo"
            anchors.centerIn: parent
            width: 210
            height: 32
            sourceSize: Qt.size(210, 32)
            source: "qrc:/resources/Chronoboard/timelinelogo.svg"
        }
    }

    // The list page, and the inspector page pushed over it while an event is open.
    StackView {
        id: stack
        objectName: "eventsPanelStack"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        initialItem: listPage
        // Pages switch at once.
        pushEnter: Transition {}
        pushExit: Transition {}
        popEnter: Transition {}
        popExit: Transition {}
    }

    Item {
        id: listPage
        objectName: "eventsListPage"

        // Beside the lines, which start under the window's 80 px header.
        Flickable {
            id: list
            objectName: "eventsList"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 80 - header.height
            anchors.bottom: addButton.top
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            contentHeight: rows.height
            clip: true

            // Rows are reordered by dragging them; the order ids of the two places go to the
            // timeline data, which sorts the list again.
            DraggableList {
                id: rows
                objectName: "eventsRows"
                width: list.width
                parentItemWhenDragged: listPage
                model: root.moduleView ? root.moduleView.sortedEventsPatterns : null

                delegate: DraggableListItem {
                    id: rowItem
                    objectName: "eventsPanelRow"
                    itemIndex: index
                    keys: ["TIMELINE_ITEMS"]
                    canBeDragged: !root.timerRunning

                    onUpdateItemModelIndex: (from, to) => root.moveRow(from, to)

                    AbstractEventsPanelItem {
                        objectName: "eventsPanelItem"
                        width: rows.width
                        panel: root
                        item: model.QtObject
                    }
                }
            }
        }

        // Creates an event, named by the timeline data.
        Rectangle {
            id: addButton
            objectName: "addEventButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: 32
            height: root.timerRunning ? 0 : 32
            visible: !root.timerRunning
            radius: 16
            color: addArea.containsMouse ? TarnelTheme.orvcolorOrange1Over : TarnelTheme.orvcolorOrange1

            Text {
                anchors.centerIn: parent
                text: "+"
                font.pixelSize: 22
                font.bold: true
                color: TarnelTheme.white
            }

            MouseArea {
                id: addArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: Chronoboard.createEmptyEvent()
            }
        }
    }

    EventInspector {
        id: inspector
        objectName: "eventInspector"
        visible: false
        panel: root
        event: root.openedEvent
    }
}
