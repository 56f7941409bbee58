import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import Tarnel.UI.Sketch 1.0

// The design kit's PopupDetailedMessage with an OK button centred in its footer. The button takes the
// focus when the popup opens, so that Return confirms; Escape closes without a signal.
PopupDetailedMessage {
    id: root

    property string okButtonText: qsTr("OK")

    signal accepted()

    function _accept() {
        root.accepted();
        root.close();
    }

    closePolicy: T.Popup.CloseOnEscape
    onOpened: okButton.forceActiveFocus()

    ButtonTextOrange {
        id: okButton
        objectName: "okButton"
        anchors.centerIn: parent
        text: root.okButtonText
        onClicked: root._accept()
        Keys.onReturnPressed: event => { event.accepted = true; root._accept(); }
        Keys.onEnterPressed: event => { event.accepted = true; root._accept(); }
    }
}
