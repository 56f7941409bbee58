import QtQuick
import OrvalinkTarnel.UI 1.0

// The agents of an instance met on one host: an expander header with the host (or
// "Attached to Tarnel" for the agents this application started itself) over the
// entries given as content, between separators.
Item {
    id: root

    property QtObject encounteredAgentsOnHost: null
    property QtObject instance: null
    property QtObject host: null
    property bool isLast: false
    property bool isAttachedToTarnel: false

    default property alias content: contentArea.data

    readonly property bool _isRealHost: !root.isAttachedToTarnel

    implicitWidth: 300
    implicitHeight: bottomSeparator.y + (bottomSeparator.visible ? bottomSeparator.height : 0)

    Rectangle {
        id: topSeparator
        objectName: "topSeparator"
        width: parent.width
        height: 1
        color: TarnelTheme.grey6
    }

    RadioExpanderPalette {
        id: header
        objectName: "header"
        anchors.top: topSeparator.bottom
        width: parent.width
        checked: true
        twoLines: root._isRealHost
        text: root.isAttachedToTarnel ? qsTr("Attached to Tarnel")
                                      : (root.encounteredAgentsOnHost ? root.encounteredAgentsOnHost.hostname : "")
        text1Line2: root._isRealHost && root.encounteredAgentsOnHost ? root.encounteredAgentsOnHost.ipAddress : ""
        text2Line2: root._isRealHost && root.encounteredAgentsOnHost ? root.encounteredAgentsOnHost.macAddress : ""
    }

    Item {
        id: contentClip
        objectName: "contentClip"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 16
        height: header.checked ? contentArea.childrenRect.height : 0
        clip: true
        visible: height > 0

        Behavior on height {
            NumberAnimation { duration: 200 }
        }

        Item {
            id: contentArea
            objectName: "contentArea"
            width: parent.width
            height: childrenRect.height
        }
    }

    Rectangle {
        id: bottomSeparator
        objectName: "bottomSeparator"
        anchors.top: contentClip.bottom
        width: parent.width
        height: 1
        color: TarnelTheme.grey6
        visible: root.isLast
    }
}
