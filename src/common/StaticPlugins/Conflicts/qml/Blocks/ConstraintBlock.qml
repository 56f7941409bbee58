import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Conflicts 1.0
import "../Misc"

// A constraint that differs: an empty class text means the agent's constraint is
// unexpected, an empty agent text that the class's one is missing; then only the
// status is shown, otherwise both constraints.
Item {
    id: root

    property ConflictsModule conflictsModule: null
    property Conflict conflict: null

    readonly property bool isUnexpected: (root.conflict !== null) && (root.conflict.textFromClass === "")
    readonly property bool isMissing: (root.conflict !== null) && !root.isUnexpected && (root.conflict.textFromAgent === "")
    readonly property bool hasStatus: root.isUnexpected || root.isMissing

    implicitWidth: 300
    implicitHeight: Math.max(toggle.implicitHeight, parameterText.height) + 8

    SketchText {
        id: parameterText
        objectName: "parameterText"
        anchors.left: parent.left
        anchors.verticalCenter: toggle.verticalCenter
        text: root.conflict ? root.conflict.parameter : ""
        textStyle: SketchTextStyle {
            color: S.TarnelUISketchTheme.orvGreyGrey4
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
        }
    }

    ConflictText {
        id: statusText
        objectName: "statusText"
        anchors.left: parameterText.right
        anchors.leftMargin: 10
        anchors.verticalCenter: toggle.verticalCenter
        visible: root.hasStatus
        toggleConflict: toggle.checked
        text: root.isUnexpected ? (toggle.checked ? qsTr("add") : qsTr("unexpected"))
                                : (toggle.checked ? qsTr("remove") : qsTr("missing"))
    }

    SketchText {
        id: classText
        objectName: "classText"
        anchors.left: parameterText.right
        anchors.leftMargin: 10
        anchors.verticalCenter: toggle.verticalCenter
        visible: !root.hasStatus
        text: root.conflict ? root.conflict.textFromClass : ""
        textStyle: S.TarnelUISketchTheme.conflictLibraryMissing
    }

    ConflictText {
        id: agentText
        objectName: "agentText"
        anchors.left: classText.right
        anchors.leftMargin: 10
        anchors.verticalCenter: toggle.verticalCenter
        visible: !root.hasStatus
        text: root.conflict ? root.conflict.textFromAgent : ""
        toggleConflict: toggle.checked
    }

    S.ToggleTextIcon {
        id: toggle
        objectName: "toggle"
        text: ""
        checked: root.conflict ? root.conflict.toBeApplied : false
        onClicked: {
            const value = toggle.checked
            toggle.checked = Qt.binding(function() { return root.conflict ? root.conflict.toBeApplied : false })
            if (root.conflict && (root.conflict.toBeApplied !== value))
                root.conflict.toBeApplied = value
        }
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
    }
}
