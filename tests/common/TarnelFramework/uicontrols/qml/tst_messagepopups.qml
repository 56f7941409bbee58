import QtQuick
import QtTest
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// Message popups with their buttons, on the design kit's popups.
Item {
    id: scene
    width: 600
    height: 400

    Component { id: okPopup; PopupMessage_Ok { text: "Saved" } }
    Component { id: informativeOk; PopupInformativeMessage_Ok { text: "Saved"; informativeText: "All good" } }
    Component { id: informativeOkCancel; PopupInformativeMessage_Ok_Cancel { text: "Delete?" } }
    Component { id: detailedOk; PopupDetailedMessage_Ok { text: "Failed"; detailedText: "line 1\nline 2" } }

    SignalSpy { id: acceptedSpy; signalName: "accepted" }
    SignalSpy { id: rejectedSpy; signalName: "rejected" }

    TestCase {
        name: "MessagePopups"
        when: windowShown

        function openPopup(component) {
            const popup = createTemporaryObject(component, scene);
            acceptedSpy.clear();
            rejectedSpy.clear();
            acceptedSpy.target = popup;
            rejectedSpy.target = popup.rejected !== undefined ? popup : null;
            popup.open();
            tryCompare(popup, "opened", true);
            return popup;
        }

        function test_returnAcceptsOnce_data() {
            return [
                { tag: "PopupMessage_Ok", component: okPopup },
                { tag: "PopupInformativeMessage_Ok", component: informativeOk },
                { tag: "PopupInformativeMessage_Ok_Cancel", component: informativeOkCancel },
                { tag: "PopupDetailedMessage_Ok", component: detailedOk },
            ];
        }

        function test_returnAcceptsOnce(data) {
            const popup = openPopup(data.component);
            const ok = findChild(popup.footer, "okButton");
            verify(ok instanceof ButtonTextOrange);
            tryVerify(() => ok.activeFocus);
            keyClick(Qt.Key_Return);
            compare(acceptedSpy.count, 1);
            tryCompare(popup, "visible", false);
            compare(acceptedSpy.count, 1);
        }

        function test_oneButtonIsCentredInTheFooter_data() {
            return [{ tag: "PopupMessage_Ok", component: okPopup }, { tag: "PopupDetailedMessage_Ok", component: detailedOk }];
        }

        function test_oneButtonIsCentredInTheFooter(data) {
            const popup = openPopup(data.component);
            const ok = findChild(popup.footer, "okButton");
            compare(ok.text, "OK");
            fuzzyCompare(ok.mapToItem(popup.footer, ok.width / 2, 0).x, popup.footer.width / 2, 1);
        }

        function test_escapeClosesWithoutSignal() {
            const popup = openPopup(informativeOkCancel);
            keyClick(Qt.Key_Escape);
            tryCompare(popup, "visible", false);
            compare(acceptedSpy.count, 0);
            compare(rejectedSpy.count, 0);
        }

        function test_cancelRejectsOnce() {
            const popup = openPopup(informativeOkCancel);
            const cancel = findChild(popup.footer, "cancelButton");
            verify(cancel instanceof ButtonText);
            compare(cancel.text, "Cancel");
            const ok = findChild(popup.footer, "okButton");
            compare(ok.text, "Ok");
            const cancelRight = cancel.mapToItem(popup.footer, cancel.width, 0).x;
            const okLeft = ok.mapToItem(popup.footer, 0, 0).x;
            fuzzyCompare(okLeft - cancelRight, 12, 0.5);
            fuzzyCompare(okLeft + ok.width, popup.footer.width, 1);
            mouseClick(cancel);
            compare(rejectedSpy.count, 1);
            compare(acceptedSpy.count, 0);
            tryCompare(popup, "visible", false);
        }

        // Not registered by the module: loaded by its file.
        function test_okCancelMessageFromItsFile_data() {
            return [{ tag: "PopupMessage_Ok_Cancel" }, { tag: "PopupDetailedMessage_Ok_Cancel" }];
        }

        function test_okCancelMessageFromItsFile(data) {
            const component = Qt.createComponent("qrc:/qml/Tarnel/UI/" + data.tag + ".qml");
            compare(component.status, Component.Ready, component.errorString());
            const popup = openPopup(component);
            mouseClick(findChild(popup.footer, "okButton"));
            compare(acceptedSpy.count, 1);
            compare(rejectedSpy.count, 0);
            tryCompare(popup, "visible", false);
        }
    }
}
