import QtQuick 2.15
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0

// A reference event inside a pattern row: its event's name and, on hover, a button that
// removes it from the pattern.
Item {
    id: root

    property var referenceEvent: null
    property bool editable: true

    height: 26

    HoverHandler {
        id: hoverArea
    }

    Text {
        objectName: "referenceEventName"
        x: 24
        width: root.width - 24 - 40
        height: root.height
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: (root.referenceEvent && root.referenceEvent.baseEvent) ? root.referenceEvent.baseEvent.name : ""
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.grey5
    }

    Item {
        objectName: "deleteReferenceButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        visible: hoverArea.hovered && root.editable

        Text {
            anchors.centerIn: parent
            text: OrvtarnelFont.iconDelete
            font.family: OrvtarnelFont.family
            font.pixelSize: 14
            color: deleteArea.containsMouse ? TarnelTheme.white : TarnelTheme.grey5
        }

        MouseArea {
            id: deleteArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: Chronoboard.deleteReferenceEvent(root.referenceEvent)
        }
    }
}
