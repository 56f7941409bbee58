import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S

// The INFO page of a class instance's palette: its comment, saved as one undo step when
// the editing ends.
Item {
    id: root

    property SystemViewClassInstance instance: null

    property alias commentArea: commentArea

    implicitHeight: commentArea.implicitHeight + 16

    S.TextareaDarkScroll {
        id: commentArea

        objectName: "commentArea"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: 16
        // The kit's area wraps its text at its width and its scroll bar is as tall as it.
        textArea.placeholderText: qsTr("Comments")

        // The comment follows the instance, except while it is being edited.
        Binding on text {
            when: !commentArea.textArea.activeFocus
            value: root.instance ? root.instance.comment : ""
            restoreMode: Binding.RestoreNone
        }

        Connections {
            target: commentArea.textArea

            function onEditingFinished() {
                if (root.instance)
                    SystemViewManager.updateInstanceComment(root.instance, commentArea.text)
            }
        }
    }
}
