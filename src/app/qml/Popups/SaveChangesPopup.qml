import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import Tarnel.UI.Sketch 1.0

// Asks whether the unsaved changes of the current system are saved or discarded before an
// action that would lose them: doIfChangesSavedOrDiscarded(action) runs the action (with
// whether the changes were discarded) once they are settled, at once when there are none.
// A save that fails or is cancelled drops the action. Each prompt connects its handlers
// for itself and removes them again, so that nothing of it answers a later signal.
PopupMessage {
    id: root

    readonly property string documentName: (SystemDocumentHandler.document !== null) ? SystemDocumentHandler.document.name : ""
    // The action waiting for the answer.
    property var _pendingAction: null
    property bool _dialogConnected: false
    property bool _saveConnected: false

    signal accepted()
    signal discarded()
    signal rejected()

    function doIfChangesSavedOrDiscarded(action) {
        if (!SystemDocumentHandler.hasChanges) {
            action(false);
            return;
        }
        Tarnel.raiseMainWindow();
        root._disconnectSave();
        root._disconnectDialog();
        root._pendingAction = action;
        root.accepted.connect(root._onAccepted);
        root.discarded.connect(root._onDiscarded);
        root.rejected.connect(root._onRejected);
        root._dialogConnected = true;
        root.open();
    }

    // Closes the prompt without answering it (the connect-with-current-system prompt adds its own clean-up).
    function cancel() {
        root.close();
    }

    function _disconnectDialog() {
        if (root._dialogConnected) {
            root.accepted.disconnect(root._onAccepted);
            root.discarded.disconnect(root._onDiscarded);
            root.rejected.disconnect(root._onRejected);
            root._dialogConnected = false;
        }
    }

    function _disconnectSave() {
        if (root._saveConnected) {
            Tarnel.saveFileError.disconnect(root._onSaveFailed);
            Tarnel.saveCanceled.disconnect(root._onSaveFailed);
            Tarnel.systemSaved.disconnect(root._onSaveSucceeded);
            root._saveConnected = false;
        }
    }

    function _performAction(discarded) {
        root._disconnectDialog();
        var action = root._pendingAction;
        root._pendingAction = null;
        if (action)
            action(discarded);
    }

    function _onAccepted() {
        root.close();
        root._disconnectSave();
        Tarnel.saveFileError.connect(root._onSaveFailed);
        Tarnel.saveCanceled.connect(root._onSaveFailed);
        Tarnel.systemSaved.connect(root._onSaveSucceeded);
        root._saveConnected = true;
        Tarnel.save();
    }

    function _onSaveSucceeded() {
        root._disconnectSave();
        root._performAction(false);
    }

    function _onSaveFailed() {
        root._disconnectSave();
        root._disconnectDialog();
        root._pendingAction = null;
    }

    function _onDiscarded() {
        root._performAction(true);
        root.close();
    }

    function _onRejected() {
        root._disconnectDialog();
        root._pendingAction = null;
        root.cancel();
    }

    text: qsTr("Do you want to save\n'%1' ?").arg(root.documentName)
    closePolicy: T.Popup.NoAutoClose
    anchors.centerIn: T.Overlay.overlay
    onOpened: saveButton.forceActiveFocus()

    ButtonText {
        id: discardButton
        objectName: "discardButton"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("DO NOT SAVE")
        onClicked: root.discarded()
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        ButtonText {
            id: cancelButton
            objectName: "cancelButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Cancel")
            onClicked: root.rejected()
        }

        ButtonTextOrange {
            id: saveButton
            objectName: "saveButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("SAVE")
            onClicked: root.accepted()
            Keys.onReturnPressed: event => { event.accepted = true; root.accepted(); }
            Keys.onEnterPressed: event => { event.accepted = true; root.accepted(); }
        }
    }
}
