import QtQuick
import QtTest
import OrvalinkTarnel.UI 1.0

Item {
    id: scene
    width: 400
    height: 600

    Component {
        id: areaComponent
        IScrollableTextArea {
            width: 200
            height: 100
            minimumResizableHeight: 50
            maximumResizableHeight: 200
        }
    }

    LightTextField { id: field; y: 300; text: "some text" }
    LightTextField { id: other; y: 340 }

    TextFieldErrorHandler {
        id: errorField
        y: 400
        property var feedbacks: []
        function isValid(text) { return text !== "taken"; }
        onTextIsNotValid: badText => feedbacks.push(["bad", badText])
        onTextIsValid: rightText => feedbacks.push(["good", rightText])
    }

    TestCase {
        name: "TextInputs"
        when: windowShown

        function test_resizeByDrag_data() {
            return [
                { tag: "grow past the maximum", dy: 150, expected: 200 },
                { tag: "shrink past the minimum", dy: -80, expected: 50 },
                { tag: "within the limits", dy: 30, expected: 130 },
            ];
        }

        function test_resizeByDrag(data) {
            const area = createTemporaryObject(areaComponent, scene);
            const handle = area.resizeHandle;
            verify(handle.height > 0);
            // The handle is a child of the view itself, at its bottom edge.
            compare(handle.parent, area);
            compare(handle.y + handle.height, area.height);
            const start = handle.mapToItem(scene, handle.width / 2, handle.height / 2);
            mousePress(scene, start.x, start.y);
            const steps = 10;
            for (let i = 1; i <= steps; ++i) {
                mouseMove(scene, start.x, start.y + data.dy * i / steps);
                wait(5);
            }
            mouseRelease(scene, start.x, start.y + data.dy);
            compare(area.height, data.expected);
        }

        function test_textAreaEscapeCancels() {
            const area = createTemporaryObject(areaComponent, scene, { text: "notes" });
            area.textArea.forceActiveFocus();
            verify(area.textArea.activeFocus);
            keyClick(Qt.Key_Escape);
            verify(area.cancelling);
            verify(!area.textArea.activeFocus);
            area.textArea.forceActiveFocus();
            verify(!area.cancelling);
        }

        function test_resizeDisabled() {
            const area = createTemporaryObject(areaComponent, scene, { resizeEnabled: false });
            const handle = area.resizeHandle;
            const start = handle.mapToItem(scene, handle.width / 2, handle.height / 2);
            mouseDrag(scene, start.x, start.y, 0, 60);
            compare(area.height, 100);
        }

        function test_errorHandlerWhileFocused() {
            errorField.text = "";
            errorField.forceActiveFocus();
            errorField.feedbacks = [];
            keyClick(Qt.Key_T); keyClick(Qt.Key_A); keyClick(Qt.Key_K); keyClick(Qt.Key_E); keyClick(Qt.Key_N);
            verify(errorField.isInErrorState);
            tryCompare(errorField.errorTooltip, "visible", true);
            compare(errorField.errorTooltip.text, "This name is already used");
            const background = findChild(errorField, "errorHandlerBackground");
            compare(background.border.color, errorField.errorBorderColor);
            verify(findChild(errorField, "warningIcon").visible);
            compare(errorField.feedbacks[errorField.feedbacks.length - 1], ["bad", "taken"]);
            keyClick(Qt.Key_S);
            verify(!errorField.isInErrorState);
            compare(errorField.feedbacks[errorField.feedbacks.length - 1], ["good", "takens"]);
            other.forceActiveFocus();
        }

        function test_errorHandlerClearedByOutsideChange() {
            errorField.forceActiveFocus();
            errorField.text = "taken";
            verify(errorField.isInErrorState);
            other.forceActiveFocus();
            verify(errorField.isInErrorState);
            errorField.text = "taken";
            errorField.text = "free";
            verify(!errorField.isInErrorState);
            tryCompare(errorField.errorTooltip, "visible", false);
        }

        function test_textFieldEscapeAndRefocus() {
            field.forceActiveFocus();
            verify(field.activeFocus);
            compare(field.selectedText, "some text");
            keyClick(Qt.Key_Escape);
            verify(!field.activeFocus);
            verify(field.cancelling);
            field.forceActiveFocus();
            verify(!field.cancelling);
            compare(field.selectedText, "some text");
            other.forceActiveFocus();
            compare(field.selectedText, "");
        }
    }
}
