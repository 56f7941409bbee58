import QtQuick 2.15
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
    }
    // Back to the list: the event leaves edition mode and its editors close.
    function closeEvent() {
        const event = root.openedEvent
        root.openedEvent = null
        if (!event)
            return
        event.inEditionMode = false
        event.closeAllEffectsInEditionMode()
        event.closeAllConditionsInEditionMode()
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

    // Beside the lines, which start under the window's 80 px header.
    Flickable {
        id: list
        objectName: "eventsList"
        visible: root.openedEvent === null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 80
        anchors.bottom: addButton.top
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: rows.height
        clip: true

        Column {
            id: rows
            width: list.width

            Repeater {
                model: root.moduleView ? root.moduleView.sortedEventsPatterns : null

                delegate: AbstractEventsPanelItem {
                    objectName: "eventsPanelRow"
                    width: rows.width
                    panel: root
                    item: model.QtObject
                }
            }
        }
    }

    EventInspector {
        objectName: "eventInspector"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        visible: root.openedEvent !== null
        panel: root
        event: root.openedEvent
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
        visible: !root.timerRunning && root.openedEvent === null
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
