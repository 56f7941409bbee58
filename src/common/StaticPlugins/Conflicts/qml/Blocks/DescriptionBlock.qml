import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Conflicts 1.0
import "../Misc"
import "../../js/htmldiff.min.js" as HtmlDiff

// The word-level difference of two descriptions: the class's words that the agent
// lacks struck through, the agent's own words green once ticked and red before.
Item {
    id: root

    property ConflictsModule conflictsModule: null
    property Conflict conflict: null

    readonly property string diff: HtmlDiff.Diff_HtmlDiff.execute(root.conflict ? root.conflict.textFromClass : "",
                                                                  root.conflict ? root.conflict.textFromAgent : "",
                                                                  toggle.checked)

    implicitWidth: 300
    implicitHeight: diffText.height + 8 + toggle.implicitHeight + 4

    Text {
        id: diffText
        objectName: "diffText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
        textFormat: Text.RichText
        wrapMode: Text.Wrap
        text: root.diff
        font: S.TarnelUISketchTheme.tarnelTextStylesBodySmall.font
        color: S.TarnelUISketchTheme.tarnelTextStylesBodySmall.color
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
        anchors.top: diffText.bottom
        anchors.topMargin: 4
    }
}
