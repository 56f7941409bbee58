import QtQuick
import QtTest
import ZqQuick 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// The dark certificate input: the kit's dark text field away from the local machine, the file
// input on it.
Item {
    id: scene
    width: 400
    height: 200

    Component { id: inputComponent; DarkCertificateInput { width: 300; label: "Certificate" } }

    Item { id: elsewhere; focus: false; activeFocusOnTab: true }

    ZqLayer {
        anchors.fill: parent
        z: 1
    }

    SignalSpy { id: chosenSpy; signalName: "urlChosen" }

    TestCase {
        name: "DarkCertificateInput"
        when: windowShown

        function createInput(properties) {
            const input = createTemporaryObject(inputComponent, scene, properties);
            chosenSpy.clear();
            chosenSpy.target = input;
            return input;
        }

        function test_remoteShowsTheDarkTextField() {
            const input = createInput({ isOnLocalMachine: false });
            verify(input.textField instanceof TextfieldSmallDark);
            verify(input.textField.visible);
            verify(!input.fileDialogInput.visible);
            compare(input.spacing, 4);

            input.textField.forceActiveFocus();
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_B);
            elsewhere.forceActiveFocus();
            compare(chosenSpy.count, 1);
            compare(chosenSpy.signalArguments[0][0], "ab");
        }

        function test_leavingAfterEscapeEmitsNothing() {
            const input = createInput({ isOnLocalMachine: false, currentURL: "/etc/cert.pem" });
            input.textField.forceActiveFocus();
            keyClick(Qt.Key_X);
            keyClick(Qt.Key_Escape);
            elsewhere.forceActiveFocus();
            verify(!input.textField.activeFocus);
            compare(chosenSpy.count, 0);
        }

        function test_localShowsTheFileInput() {
            const input = createInput({ isOnLocalMachine: true });
            verify(input.fileDialogInput.visible);
            verify(!input.textField.visible);
            compare(input.fileDialogInput.placeholderText, "Select a file ...");
            compare(input.fileDialogInput.displayedText, "Select a file ...");
        }
    }
}
