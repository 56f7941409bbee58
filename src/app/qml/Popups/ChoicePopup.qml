import QtQuick
import QtQuick.Templates as T
import Tarnel.UI.Sketch 1.0

// A message with two answers at the right of its footer: the second one is the
// highlighted default and takes the focus, so that Return chooses it. Either
// answer closes the popup.
PopupMessage {
    id: root

    property string firstChoiceText: qsTr("NO")
    property string secondChoiceText: qsTr("YES")
    property alias firstButton: firstButton
    property alias secondButton: secondButton

    signal firstChosen()
    signal secondChosen()

    function _chooseSecond() {
        root.close();
        root.secondChosen();
    }

    closePolicy: T.Popup.NoAutoClose
    anchors.centerIn: T.Overlay.overlay
    onOpened: secondButton.forceActiveFocus()

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        ButtonText {
            id: firstButton
            objectName: "firstButton"
            anchors.verticalCenter: parent.verticalCenter
            text: root.firstChoiceText
            onClicked: {
                root.close();
                root.firstChosen();
            }
        }

        ButtonTextOrange {
            id: secondButton
            objectName: "secondButton"
            anchors.verticalCenter: parent.verticalCenter
            text: root.secondChoiceText
            onClicked: root._chooseSecond()
            Keys.onReturnPressed: event => { event.accepted = true; root._chooseSecond(); }
            Keys.onEnterPressed: event => { event.accepted = true; root._chooseSecond(); }
        }
    }
}
