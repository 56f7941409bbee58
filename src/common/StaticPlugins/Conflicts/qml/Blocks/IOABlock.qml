import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Conflicts 1.0
import "../Misc"

// An input, output or attribute that differs: its header (with its status and toggle
// when it exists on one side only) and, indented, the detail of the difference.
Item {
    id: root

    property ConflictsModule conflictsModule: null
    property Conflict conflict: null

    readonly property var original: root.conflict ? root.conflict.originalIO : null
    readonly property var divergent: root.conflict ? root.conflict.divergentIO : null
    readonly property var shown: root.original ? root.original : root.divergent
    readonly property bool isUnexpected: (root.conflict !== null) && (root.original === null)
    readonly property bool isMissing: (root.conflict !== null) && !root.isUnexpected && (root.divergent === null)
    readonly property bool hasDetail: (root.conflict !== null) && !root.isUnexpected && !root.isMissing

    function setToBeApplied(value) {
        if (root.conflict && (root.conflict.toBeApplied !== value))
            root.conflict.toBeApplied = value
    }

    implicitWidth: 300
    implicitHeight: detail.y + (root.hasDetail ? detail.height : 0) + 8

    Rectangle {
        id: separator
        objectName: "separator"
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: S.TarnelUISketchTheme.orvGreyGrey4
        opacity: 0.5
    }

    IOAHeader {
        id: header
        objectName: "header"
        anchors.left: parent.left
        anchors.leftMargin: 0
        anchors.right: parent.right
        anchors.top: separator.bottom
        anchors.topMargin: 6
        name: root.shown ? root.shown.name : ""
        valueType: root.shown ? root.shown.valueType : 0
        isUnexpected: root.isUnexpected
        isMissing: root.isMissing
        isChecked: root.conflict ? root.conflict.toBeApplied : false
        onChecked: function(value) { root.setToBeApplied(value) }
    }

    BaseConflictContainer {
        id: detail
        objectName: "detail"
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.topMargin: 4
        visible: root.hasDetail
        source: root.hasDetail ? root.conflict.getBlockUrl() : ""
        conflictsModule: root.conflictsModule
        conflict: root.conflict
    }
}
