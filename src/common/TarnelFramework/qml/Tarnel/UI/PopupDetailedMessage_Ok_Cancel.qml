import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tarnel.UI.Sketch 1.0

// The design kit's PopupDetailedMessage with Cancel and Ok buttons at the right of its footer. The Ok
// button takes the focus when the popup opens, so that Return confirms; Escape closes
// without a signal.
PopupDetailedMessage {
    id: root

    property string okButtonText: qsTr("Ok")
    property string cancelButtonText: qsTr("Cancel")

    signal accepted()
    signal rejected()

    function _accept() {
        root.accepted();
        root.close();
    }

    closePolicy: T.Popup.CloseOnEscape
    onOpened: okButton.forceActiveFocus()

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        ButtonText {
            id: cancelButton
            objectName: "cancelButton"
            anchors.verticalCenter: parent.verticalCenter
            text: root.cancelButtonText
            onClicked: {
                root.rejected();
                root.close();
            }
        }

        ButtonTextOrange {
            id: okButton
            objectName: "okButton"
            anchors.verticalCenter: parent.verticalCenter
            text: root.okButtonText
            onClicked: root._accept()
            Keys.onReturnPressed: event => { event.accepted = true; root._accept(); }
            Keys.onEnterPressed: event => { event.accepted = true; root._accept(); }
        }
    }
}
