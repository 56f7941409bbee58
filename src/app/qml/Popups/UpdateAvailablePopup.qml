import QtQuick
import QtQuick.Templates as T
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// An update is waiting: OK restarts the program into the installation tool. The change
// log's link shows only when its web page is known.
PopupMessage {
    id: root

    property string releaseNotesUrl: ""

    function _accept() {
        Tarnel.restartForUpdate();
        root.close();
    }

    text: qsTr("The application will restart and run an installation tool to perform the update.")
    closePolicy: T.Popup.CloseOnEscape
    anchors.centerIn: T.Overlay.overlay
    onOpened: okButton.forceActiveFocus()

    Text {
        objectName: "changeLogLink"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        visible: root.releaseNotesUrl !== ""
        text: "<a href=\"%1\">%2</a>".arg(root.releaseNotesUrl).arg(qsTr("View change log"))
        textFormat: Text.RichText
        linkColor: TarnelTheme.orange2
        font.family: "Asap"
        font.pixelSize: 14
        onLinkActivated: link => Qt.openUrlExternally(link)
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        ButtonText {
            objectName: "cancelButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Cancel")
            onClicked: root.close()
        }

        ButtonTextOrange {
            id: okButton
            objectName: "okButton"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("OK")
            onClicked: root._accept()
            Keys.onReturnPressed: event => { event.accepted = true; root._accept(); }
            Keys.onEnterPressed: event => { event.accepted = true; root._accept(); }
        }
    }
}
