import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Conflicts 1.0
import "../Misc"

// A name or a value type that differs: the parameter, the class value (struck
// through) and the agent value.
Item {
    id: root

    property ConflictsModule conflictsModule: null
    property Conflict conflict: null

    implicitWidth: agentText.x + agentText.implicitWidth + 16 + toggle.implicitWidth
    implicitHeight: Math.max(toggle.implicitHeight, classText.height, agentText.height) + 8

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

    SketchText {
        id: classText
        objectName: "classText"
        anchors.left: parameterText.right
        anchors.leftMargin: 10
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
