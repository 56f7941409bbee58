import QtQuick 2.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// The page of one event in the events panel: a back button, the event's name (saved when
// the field loses the focus), then its effects, its triggering and its conditions.
// Read-only while the player runs.
Rectangle {
    id: root

    property var panel: null
    property var event: null
    readonly property bool timerRunning: Chronoboard.timerRunning

    color: TarnelTheme.grey9

    // Starting the player closes the event's effect and condition editors.
    onTimerRunningChanged: {
        if (root.timerRunning && root.event) {
            root.event.closeAllEffectsInEditionMode()
            root.event.closeAllConditionsInEditionMode()
        }
    }

    Item {
        id: backButton
        objectName: "inspectorBackButton"
        x: 8
        y: 8
        width: 32
        height: 32

        Text {
            anchors.centerIn: parent
            text: OrvtarnelFont.iconArrowDown
            rotation: 90
            font.family: OrvtarnelFont.family
            font.pixelSize: 16
            color: backArea.containsMouse ? TarnelTheme.white : TarnelTheme.grey5
        }

        MouseArea {
            id: backArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                // The name field loses the focus first, which saves the name.
                root.forceActiveFocus()
                root.panel.closeEvent()
            }
        }
    }

    TextField {
        id: nameInput
        objectName: "eventNameInput"
        anchors.left: backButton.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: backButton.verticalCenter
        readOnly: root.timerRunning
        placeholderText: qsTr("Event name")
        defaultTextColor: TarnelTheme.white
        defaultBackgroundColor: TarnelTheme.grey8
        focusedBackgroundColor: TarnelTheme.grey8
        placeholderTextColor: TarnelTheme.grey5
        text: root.event ? root.event.name : ""

        onActiveFocusChanged: {
            if (nameInput.activeFocus || nameInput.cancelling || !root.event)
                return
            if (nameInput.text !== root.event.name)
                Chronoboard.renameEvent(root.event, nameInput.text)
            nameInput.text = Qt.binding(() => root.event ? root.event.name : "")
        }
    }

    Flickable {
        id: details
        objectName: "inspectorDetails"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: backButton.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentHeight: expanders.height
        clip: true

        Column {
            id: expanders
            width: details.width

            EffectExpander {
                objectName: "effectExpander"
                width: expanders.width
                event: root.event
                editable: !root.timerRunning
            }

            TriggeringExpander {
                objectName: "triggeringExpander"
                width: expanders.width
                event: root.event
                editable: !root.timerRunning
            }

            ConditionsExpander {
                objectName: "conditionsExpander"
                width: expanders.width
                event: root.event
                editable: !root.timerRunning
            }
        }
    }
}
