import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Conflicts 1.0
import "../Misc"

// The versions of the class (struck through) and of the agent.
Item {
    id: root

    property ConflictsModule conflictsModule: null
    property Conflict conflict: null

    implicitWidth: agentText.x + agentText.implicitWidth + 16 + toggle.implicitWidth
    implicitHeight: Math.max(toggle.implicitHeight, classText.height, agentText.height) + 8


    SketchText {
        id: classText
        objectName: "classText"
        anchors.left: parent.left
        anchors.leftMargin: 0
        anchors.verticalCenter: toggle.verticalCenter
        text: root.conflict ? root.conflict.textFromClass : ""
        textStyle: S.TarnelUISketchTheme.conflictLibraryMissing
    }

    ConflictText {
        id: agentText
        objectName: "agentText"
        anchors.left: classText.right
        anchors.leftMargin: 10
        anchors.verticalCenter: toggle.verticalCenter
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
