import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// Before connecting with a system on the canvas: connect this one, or start from a new
// system (after its unsaved changes were saved or discarded). Escape closes it.
PopupMessage {
    id: root

    // The prompt that settles unsaved changes before a new system replaces this one.
    property var saveChangesPopup: null

    // The connection was not made: the opener switches its connection switch off.
    signal connectionCanceled()
    // Cancel and connect: a save-cancel handler the opener connected is no longer needed.
    signal saveCancelConnectionDropped()

    function _useNewSystem() {
        root.close();
        root.saveChangesPopup.doIfChangesSavedOrDiscarded(function(discarded) {
            Tarnel.createNewSystemAndConnectToOrvalink();
        });
    }

    function _connectThisSystem() {
        root.close();
        root.saveCancelConnectionDropped();
        NetworkConfiguration.connectToOrvalink();
    }

    width: 500
    anchors.centerIn: T.Overlay.overlay
    closePolicy: T.Popup.CloseOnEscape
    text: qsTr("\nConnection may modify your system.\nDo you want to connect this one or use a new one?")
    onOpened: connectButton.forceActiveFocus()

    ButtonText {
        objectName: "useNewSystemButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("USE A NEW SYSTEM")
        onClicked: root._useNewSystem()
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        ButtonText {
            objectName: "cancelButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Cancel")
            onClicked: {
                root.close();
                root.connectionCanceled();
                root.saveCancelConnectionDropped();
            }
        }

        ButtonTextOrange {
            id: connectButton
            objectName: "connectButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("CONNECT THIS SYSTEM")
            onClicked: root._connectThisSystem()
            Keys.onReturnPressed: event => { event.accepted = true; root._connectThisSystem(); }
            Keys.onEnterPressed: event => { event.accepted = true; root._connectThisSystem(); }
        }
    }
}
