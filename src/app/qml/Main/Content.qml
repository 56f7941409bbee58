import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI 1.0
import "../Popups"
import "Header"

// The main window's content: the room of the header bars, the busy overlay and the
// dialogs that report what the controller did (errors, results, requests of other
// agents), with the about, acknowledgements and preferences popups.
Item {
    id: root
    objectName: "content"

    // Height of the header bars above the system view.
    readonly property int headerHeight: header.mainHeaderBar.height + header.subHeaderBar.height
    readonly property int fitAllInViewDelay: 100

    // The maker's name and web page and the support address; the lines and links that
    // need them are hidden while they are empty.
    property string makerName: ""
    property string makerUrl: ApplicationUtils.makerUrl
    property string supportAddress: ApplicationUtils.supportAddress

    property alias systemViewEditor: systemViewEditor
    property alias header: header
    property alias busyOverlay: busyOverlay
    property alias fileErrorPopup: fileErrorPopup
    property alias detailedFileErrorPopup: detailedFileErrorPopup
    property alias saveErrorPopup: saveErrorPopup
    property alias conversionSucceededPopup: conversionSucceededPopup
    property alias conversionFailedPopup: conversionFailedPopup
    property alias connectionFailedPopup: connectionFailedPopup
    property alias externalStopPopup: externalStopPopup
    property alias subdirectoriesErrorPopup: subdirectoriesErrorPopup
    property alias connectWithCurrentSystemPopup: connectWithCurrentSystemPopup
    property alias importSystemConfirmationPopup: importSystemConfirmationPopup
    property alias aboutPopup: aboutPopup
    property alias acknowledgementsPopup: acknowledgementsPopup
    property alias preferencesPopup: preferencesPopup
    property alias saveChangesPopup: saveChangesPopup

    function openAboutApplicationPopup() {
        aboutPopup.open();
    }

    function openThirdpartiesPopup() {
        acknowledgementsPopup.open();
    }

    function openPreferences() {
        Tarnel.raiseMainWindow();
        preferencesPopup.open();
    }

    // Runs callback once after delayInMilliseconds; the timer destroys itself once it has fired.
    function singleShotTimer(delayInMilliseconds, callback) {
        if (typeof callback !== "function") {
            console.warn("singleShotTimer: callback is not a function");
            return null;
        }
        if (componentSingleShotTimer.status !== Component.Ready) {
            console.warn("Error in component componentSingleShotTimer:", componentSingleShotTimer.errorString());
            return null;
        }
        var timer = componentSingleShotTimer.createObject(root, { interval: delayInMilliseconds });
        if (timer === null) {
            console.warn("Error creating timer:", componentSingleShotTimer.errorString());
            return null;
        }
        timer.triggered.connect(function() {
            callback();
            timer.destroy();
        });
        timer.start();
        return timer;
    }

    // Stops and destroys a timer that has not fired yet.
    function clearSingleShotTimer(timer) {
        if (timer) {
            timer.stop();
            timer.destroy();
        }
    }

    // The message popups: closed first, so that a new message replaces the one shown.
    function _showMessage(popup, text, informativeText) {
        popup.close();
        popup.text = text;
        if (informativeText !== undefined)
            popup.informativeText = informativeText;
        popup.open();
    }

    // The header's connection switch was toggled: disconnect, or connect (asking first when
    // the current view holds something); the network panel closes in every case.
    function _onConnectionToggled() {
        root.forceActiveFocus();
        if (NetworkConfiguration.isConnected) {
            NetworkConfiguration.disconnectFromOrvalink();
        } else {
            var document = SystemDocumentHandler.document;
            var view = document ? document.currentSystemView : null;
            if (view && !view.isEmpty()) {
                Tarnel.saveCanceled.disconnect(root._onSaveCanceledWhileConnecting);
                Tarnel.saveCanceled.connect(root._onSaveCanceledWhileConnecting);
                connectWithCurrentSystemPopup.open();
            } else {
                NetworkConfiguration.connectToOrvalink();
            }
        }
        header.closeOrvalinkConfiguration();
    }

    // The save asked before using a new system was cancelled: no connection.
    function _onSaveCanceledWhileConnecting() {
        Tarnel.saveCanceled.disconnect(root._onSaveCanceledWhileConnecting);
        saveChangesPopup.cancel();
    }

    Component.onCompleted: {
        if (!Tarnel.subdirectoriesCreationSucceeded)
            subdirectoriesErrorPopup.open();
    }

    // The header bars, drawn above the system view editor.
    Header {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        z: 1
        onConnectionChanged: root._onConnectionToggled()
        onOpenLibrary: PluginManager.openPrimaryExtension(ReservedExtensions.library)
    }

    Component {
        id: componentSingleShotTimer

        Timer {
            repeat: false
        }
    }

    Connections {
        target: NetworkConfiguration

        function onOrvConnectionFailed() {
            header.switchOffConnection();
            connectionFailedPopup.open();
        }
    }

    Connections {
        target: Tarnel

        function onSystemDocumentOpened() {
            root.singleShotTimer(root.fitAllInViewDelay, function() { SystemViewManager.fitAllInView(); });
        }

        function onOpenFileErrorPopup(title, informativeText) {
            root._showMessage(fileErrorPopup, title, informativeText);
        }

        function onOpenDetailedFileErrorPopup(title, error, details, addCheckFileMessageInDetails) {
            detailedFileErrorPopup.close();
            detailedFileErrorPopup.text = (error !== "") ? qsTr("%1\n\n%2").arg(title).arg(error) : title;
            detailedFileErrorPopup.detailedText = addCheckFileMessageInDetails
                    ? qsTr("%1\n\n%2").arg(details).arg(qsTr("If this file has been generated externally, please check it for errors before trying to open it."))
                    : details;
            detailedFileErrorPopup.open();
        }

        // The controller says why the file could not be written: the message shows it too.
        function onSaveFileError(filePath, saveError) {
            var informativeText = qsTr("File '%1' is not writable").arg(filePath);
            if (saveError !== "")
                informativeText += "\n" + saveError;
            root._showMessage(saveErrorPopup, qsTr("Failed to save system"), informativeText);
        }

        function onConvertLogsToVandVScriptSucceeded(filePath) {
            root._showMessage(conversionSucceededPopup, qsTr("Logs file '%1' successfully converted to V&V script").arg(filePath));
        }

        function onConvertLogsToVandVScriptFailed(filePath, error) {
            root._showMessage(conversionFailedPopup, qsTr("Failed to convert logs file '%1' into V&V script").arg(filePath), error);
        }

        function onConvertLogsToRecordCsvFileSucceeded(filePath) {
            root._showMessage(conversionSucceededPopup, qsTr("Logs file '%1' successfully converted to record file").arg(filePath));
        }

        function onConvertLogsToRecordCsvFileFailed(filePath, error) {
            root._showMessage(conversionFailedPopup, qsTr("Failed to convert logs file '%1' into record file").arg(filePath), error);
        }

        function onOrvExternalStopReceived() {
            externalStopPopup.open();
        }

        function onImportSystemConfirmationRequested(name, callerName, callerUuid) {
            importSystemConfirmationPopup.ask(name, callerName, callerUuid);
        }
    }

    // The system view editor, below the header bars (topPadding: headerHeight).
    SystemViewEditor {
        id: systemViewEditor
        objectName: "systemViewEditor"

        anchors.fill: parent
        topPadding: root.headerHeight
        systemView: SystemDocumentHandler.document ? SystemDocumentHandler.document.currentSystemView : null
    }

    PopupInformativeMessage_Ok {
        id: fileErrorPopup
        objectName: "fileErrorPopup"
        anchors.centerIn: T.Overlay.overlay
    }

    PopupDetailedMessage_Ok {
        id: detailedFileErrorPopup
        objectName: "detailedFileErrorPopup"
        anchors.centerIn: T.Overlay.overlay
        width: 600
    }

    PopupInformativeMessage_Ok {
        id: saveErrorPopup
        objectName: "saveErrorPopup"
        anchors.centerIn: T.Overlay.overlay
    }

    PopupMessage_Ok {
        id: conversionSucceededPopup
        objectName: "conversionSucceededPopup"
        anchors.centerIn: T.Overlay.overlay
        width: 600
    }

    PopupInformativeMessage_Ok {
        id: conversionFailedPopup
        objectName: "conversionFailedPopup"
        anchors.centerIn: T.Overlay.overlay
        width: 600
    }

    PopupMessage_Ok {
        id: connectionFailedPopup
        objectName: "connectionFailedPopup"
        anchors.centerIn: T.Overlay.overlay
        width: 400
        height: 200
        text: qsTr("Connection to the system failed.\n\nPlease check your network configuration.")
        onAccepted: header.configOpened = true
    }

    PopupMessage_Ok {
        id: externalStopPopup
        objectName: "externalStopPopup"
        anchors.centerIn: T.Overlay.overlay
        width: 400
        height: 200
        text: qsTr("The application received a STOP request from another agent.\n\nIt will now disconnect from the current platform.")
    }

    PopupMessage_Ok {
        id: subdirectoriesErrorPopup
        objectName: "subdirectoriesErrorPopup"
        anchors.centerIn: T.Overlay.overlay
        width: 500
        closePolicy: T.Popup.NoAutoClose
        text: qsTr("Cannot complete initialization in\n%1\n\n Please get writing rights for this directory\nand restart the application.").arg(Tarnel.subdirectoriesPath)
    }

    ConnectWithCurrentSystemPopup {
        id: connectWithCurrentSystemPopup
        objectName: "connectWithCurrentSystemPopup"
        saveChangesPopup: saveChangesPopup
        onConnectionCanceled: header.switchOffConnection()
        onSaveCancelConnectionDropped: Tarnel.saveCanceled.disconnect(root._onSaveCanceledWhileConnecting)
    }

    SaveChangesPopup {
        id: saveChangesPopup
        objectName: "contentSaveChangesPopup"

        // A prompt that is not answered leaves the editor disconnected.
        function cancel() {
            saveChangesPopup.close();
            header.switchOffConnection();
        }
    }

    ImportSystemConfirmationPopup {
        id: importSystemConfirmationPopup
        objectName: "importSystemConfirmationPopup"
    }

    AboutPopup {
        id: aboutPopup
        objectName: "aboutPopup"
        makerName: root.makerName
        makerUrl: root.makerUrl
        onAcknowledgementsRequested: {
            aboutPopup.close();
            acknowledgementsPopup.open();
        }
    }

    AcknowledgementsPopup {
        id: acknowledgementsPopup
        objectName: "acknowledgementsPopup"
        supportAddress: root.supportAddress
    }

    PreferencesPopup {
        id: preferencesPopup
        objectName: "preferencesPopup"
        onRestart: Tarnel.restartRequested()
    }

    // Above every popup.
    BusyOverlay {
        id: busyOverlay
        objectName: "busyOverlay"
        parent: T.Overlay.overlay
        anchors.fill: parent
        z: 1000000
    }
}
