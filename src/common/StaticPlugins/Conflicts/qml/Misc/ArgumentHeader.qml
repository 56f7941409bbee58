import QtQuick 2.15
import ZqSketchQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0 as S

// The header of a service or reply argument in the report: its name and, when it exists on one side
// only, its status and the toggle that adopts the agent's side.
Item {
    id: root

    property string name: ""
    property int valueType: 0
    property bool isUnexpected: false
    property bool isMissing: false
    property bool isChecked: false

    readonly property bool hasStatus: root.isUnexpected || root.isMissing

    signal checked(bool value)

    implicitWidth: nameText.x + nameText.implicitWidth + (root.hasStatus ? 16 + statusText.implicitWidth + 10 + toggle.implicitWidth : 0)
    implicitHeight: root.hasStatus ? 29 : nameText.y + nameText.height

    IOTypeBullet {
        id: icon
        objectName: "typeBullet"
        anchors.left: parent.left
        anchors.verticalCenter: nameText.verticalCenter
        valueType: root.valueType
    }

    SketchText {
        id: nameText
        objectName: "nameText"
        anchors.left: icon.right
        anchors.leftMargin: 8
        y: root.hasStatus ? Math.round((29 - height) / 2) : 0
        text: root.name
        textStyle: S.TarnelUISketchTheme.tarnelTextStylesJetBodyMedium
    }

    ConflictText {
        id: statusText
        objectName: "statusText"
        anchors.right: toggle.left
        anchors.rightMargin: 10
        anchors.verticalCenter: nameText.verticalCenter
        visible: root.hasStatus
        toggleConflict: root.isChecked
        text: root.isUnexpected ? (root.isChecked ? qsTr("add") : qsTr("unexpected"))
                                : (root.isChecked ? qsTr("remove") : qsTr("missing"))
    }

    S.ToggleTextIcon {
        id: toggle
        objectName: "toggle"
        anchors.right: parent.right
        anchors.verticalCenter: nameText.verticalCenter
        visible: root.hasStatus
        text: ""
        checked: root.isChecked
        onClicked: {
            const value = toggle.checked
            toggle.checked = Qt.binding(function() { return root.isChecked })
            root.checked(value)
        }
    }
}
