import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// One command line of an agent met on a host: the line (editable, or copied whole on a
// click), a button that deletes it and a button that runs the agent with it.
Item {
    id: root

    property QtObject encounteredAgentInfo: null
    property alias runButtonVisible: runButton.visible
    property alias closeButtonVisible: closeButton.visible
    property bool isCmdLineEditable: false

    default property alias content: extraContent.data

    signal editingFinished(string text)
    signal close()
    signal run()

    implicitWidth: 300
    implicitHeight: Math.max(extraContent.y + extraContent.height, runButton.y + runButton.height)

    // Copies the whole line and shows it happened.
    function _copyLine() {
        textArea.selectAll();
        textArea.copy();
        textArea.deselect();
        copyFeedback.start();
    }

    TextareaJetDarkSmall {
        id: textArea

        objectName: "commandLine"
        anchors.left: parent.left
        anchors.right: closeButton.left
        anchors.rightMargin: 4
        bottomPadding: textArea.topPadding
        wrapMode: TextEdit.WrapAnywhere
        readOnly: !root.isCmdLineEditable
        activeFocusOnTab: root.isCmdLineEditable

        onEditingFinished: {
            if (root.isCmdLineEditable && !textArea.isCanceling)
                root.editingFinished(textArea.text);
        }

        // Shown again from the record whenever the field is left.
        Binding {
            target: textArea
            property: "text"
            value: root.encounteredAgentInfo ? root.encounteredAgentInfo.commandLine : ""
            when: !textArea.activeFocus
            restoreMode: Binding.RestoreNone
        }

        MouseArea {
            objectName: "copyArea"
            anchors.fill: parent
            enabled: !root.isCmdLineEditable
            visible: enabled
            cursorShape: Qt.ArrowCursor
            onClicked: root._copyLine()
        }

        CopyFeedback {
            id: copyFeedback

            objectName: "copyFeedback"
            anchors.centerIn: parent
        }
    }

    ButtonIconDark {
        id: closeButton

        objectName: "closeButton"
        anchors.right: parent.right
        anchors.top: parent.top
        text: OrvtarnelFont.iconDelete
        onClicked: root.close()
    }

    ButtonTextGrey {
        id: runButton

        objectName: "runButton"
        anchors.right: parent.right
        anchors.top: closeButton.bottom
        anchors.topMargin: 4
        text: qsTr("RUN")
        onClicked: root.run()
    }

    Item {
        id: extraContent

        objectName: "extraContent"
        anchors.top: textArea.bottom
        anchors.topMargin: extraContent.children.length > 0 ? 10 : 0
        anchors.left: parent.left
        anchors.right: textArea.right
        height: childrenRect.height
    }
}
