import QtQuick
import ZqQuick 1.0
import ZqQuick.Controls 1.0
import OrvalinkTarnel.UI 1.0

// Asks the user to confirm an action that creates conflicts: the instances it renames,
// discards or no longer marks as agents are listed. The variants keep what the action
// needs and replay it on "CONTINUE"; every close forgets the conflict.
BaseDialog {
    id: root

    // Name before the action → new name.
    property var instancesToRename: ({})
    property var instancesToDiscard: []
    property var agentInstancesToUntoggle: []
    property var popupMessage: []

    // One line per conflict.
    function prepareMessage() {
        const lines = [];
        for (const name of (root.instancesToDiscard || []))
            lines.push(qsTr("%1 will be discarded to avoid a circular reference between classes").arg(name));
        for (const name of (root.agentInstancesToUntoggle || []))
            lines.push(qsTr("Existing %1 will be unmarked as an agent").arg(name));
        const renames = root.instancesToRename || {};
        for (const name of Object.keys(renames))
            lines.push(qsTr("Copied %1 will be renamed as %2").arg(name).arg(renames[name]));
        root.popupMessage = lines;
    }

    // Overridden by the variants.
    function clearData() {}
    function acceptChanges() {}
    function cancelChanges() {}

    width: 440
    height: 220

    onAboutToShow: root.prepareMessage()
    onOpened: root.forceActiveFocus()
    // Escape rejects as well.
    onRejected: root.cancelChanges()
    onClosed: {
        root.clearData();
        root.instancesToRename = {};
        root.instancesToDiscard = [];
        root.agentInstancesToUntoggle = [];
        root.popupMessage = [];
    }

    contentItem: Item {
        Column {
            anchors {
                fill: parent
                topMargin: 8
                leftMargin: 8
                rightMargin: 8
                bottomMargin: 50
            }
            spacing: 12

            Text {
                objectName: "title"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("This action creates conflicts")
                font: TarnelTheme.popupFont
                color: TarnelTheme.orvcolorTextEdited
            }

            ZqScrollView {
                id: scrollView

                objectName: "messages"
                width: parent.width
                height: Math.min(84, messages.implicitHeight)
                clip: messages.implicitHeight > 84
                contentWidth: scrollView.width
                contentHeight: messages.implicitHeight

                Column {
                    id: messages

                    width: scrollView.width

                    Repeater {
                        model: root.popupMessage

                        Text {
                            required property string modelData

                            objectName: "messageLine"
                            width: messages.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: modelData
                            color: TarnelTheme.orvcolorTextEdited
                            font.family: "Asap"
                            font.pixelSize: 16
                        }
                    }
                }
            }

            Text {
                objectName: "question"
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Do you want to continue?")
                font: TarnelTheme.popupFont
                color: TarnelTheme.orvcolorTextEdited
            }
        }

        ZqTextButton {
            id: continueButton

            objectName: "continueButton"
            anchors {
                right: parent.right
                rightMargin: 20
                bottom: parent.bottom
                bottomMargin: 18
            }
            width: 82
            height: 26
            text: qsTr("CONTINUE")
            font.family: "Asap"
            font.bold: true
            font.pixelSize: 14
            defaultBackgroundColor: TarnelTheme.orvcolorOrange1
            hoveredBackgroundColor: TarnelTheme.orvcolorOrange1Over
            pressedBackgroundColor: TarnelTheme.orvcolorOrange1Pressed
            defaultTextColor: TarnelTheme.orvcolorSelected
            pressedTextColor: TarnelTheme.orvcolorSelected

            onClicked: {
                root.acceptChanges();
                root.accept();
            }
        }

        ZqTextButton {
            id: cancelButton

            objectName: "cancelButton"
            anchors {
                right: continueButton.left
                rightMargin: 10
                verticalCenter: continueButton.verticalCenter
            }
            width: 60
            height: 20
            flat: true
            text: qsTr("Cancel")
            font.family: "Asap"
            font.pixelSize: 14
            defaultBackgroundColor: "transparent"
            hoveredBackgroundColor: "transparent"
            pressedBackgroundColor: TarnelTheme.orvcolorPressed
            defaultTextColor: TarnelTheme.orvcolorDisconnected
            hoveredTextColor: TarnelTheme.listOver
            pressedTextColor: TarnelTheme.listOver

            // cancelChanges() comes with the rejection.
            onClicked: root.reject()
        }
    }
}
