import QtQuick 2.15
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0 as S
import Tarnel.Class.OrvClass 1.0
import Tarnel.Conflicts 1.0
import "../Misc"
import "../../js/htmldiff.min.js" as HtmlDiff

// The detailed types of an IO of the class and of the agent: unexpected when only
// the agent's IO has one, missing when only the class's has one; otherwise their
// names, categories and definition texts, each equal value shown once.
Item {
    id: root

    property ConflictsModule conflictsModule: null
    property Conflict conflict: null

    readonly property var classType: (root.conflict && root.conflict.originalIO) ? root.conflict.originalIO.detailedType : null
    readonly property var agentType: (root.conflict && root.conflict.divergentIO) ? root.conflict.divergentIO.detailedType : null
    readonly property bool isUnexpected: (root.agentType !== null) && (root.classType === null)
    readonly property bool isMissing: (root.classType !== null) && (root.agentType === null)
    readonly property bool hasBoth: (root.classType !== null) && (root.agentType !== null)

    function categoryText(type) {
        return type ? DetailedTypeCategory.enumToString(type.category) : ""
    }

    implicitWidth: 300
    implicitHeight: Math.max(toggle.y + toggle.implicitHeight, rows.y + (rows.visible ? rows.height : 0)) + 4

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
        visible: root.isUnexpected || root.isMissing
        toggleConflict: toggle.checked
        text: root.isUnexpected ? (toggle.checked ? qsTr("add") : qsTr("unexpected"))
                                : (toggle.checked ? qsTr("remove") : qsTr("missing"))
    }

    S.ToggleTextIcon {
        id: toggle
        objectName: "toggle"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 4
        text: ""
        checked: root.conflict ? root.conflict.toBeApplied : false
        onClicked: {
            const value = toggle.checked
            toggle.checked = Qt.binding(function() { return root.conflict ? root.conflict.toBeApplied : false })
            if (root.conflict && (root.conflict.toBeApplied !== value))
                root.conflict.toBeApplied = value
        }
    }

    Column {
        id: rows
        objectName: "rows"
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 10
        anchors.top: toggle.bottom
        anchors.topMargin: 6
        spacing: 4
        visible: root.hasBoth || root.isUnexpected

        // Name and category: the class value alone when equal, else both.
        Repeater {
            model: [
                { "role": "name", "classValue": root.classType ? root.classType.name : "",
                  "agentValue": root.agentType ? root.agentType.name : "" },
                { "role": "category", "classValue": root.categoryText(root.classType),
                  "agentValue": root.categoryText(root.agentType) }
            ]

            delegate: Row {
                objectName: modelData.role + "Row"
                spacing: 10

                readonly property bool isEqual: modelData.classValue === modelData.agentValue

                SketchText {
                    objectName: "classText"
                    visible: root.hasBoth
                    text: modelData.classValue
                    textStyle: parent.isEqual ? S.TarnelUISketchTheme.conflictLibraryEqual
                                              : S.TarnelUISketchTheme.conflictLibraryMissing
                }
                ConflictText {
                    objectName: "agentText"
                    visible: root.hasBoth && !parent.isEqual
                    text: modelData.agentValue
                    toggleConflict: toggle.checked
                }
                SketchText {
                    objectName: "unexpectedText"
                    visible: root.isUnexpected
                    text: modelData.agentValue
                    textStyle: S.TarnelUISketchTheme.conflictLibraryEqual
                }
            }
        }

        Text {
            id: definitionText
            objectName: "definitionText"
            width: parent.width
            wrapMode: Text.Wrap
            textFormat: root.isUnexpected ? Text.PlainText : Text.RichText
            font: S.TarnelUISketchTheme.conflictLibraryEqual.font
            color: S.TarnelUISketchTheme.conflictLibraryEqual.color
            text: root.isUnexpected ? root.agentType.definitionText
                                    : (root.hasBoth ? HtmlDiff.Diff_HtmlDiff.execute(root.classType.definitionText,
                                                                                     root.agentType.definitionText,
                                                                                     toggle.checked)
                                                    : "")
        }
    }
}
