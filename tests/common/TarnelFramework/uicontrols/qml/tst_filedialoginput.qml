import QtQuick
import QtTest
import Tarnel.UI 1.0

Item {
    id: scene
    width: 400
    height: 200

    Component { id: inputComponent; FileDialogInput { width: 300 } }

    TestCase {
        name: "FileDialogInput"
        when: windowShown

        function test_displayedText_data() {
            return [
                { tag: "file", url: "file:///home/jane/certs/agent.pem", onlyDirectory: false, full: false,
                  expected: "agent.pem" },
                { tag: "directory", url: "file:///home/jane/certs", onlyDirectory: true, full: false,
                  expected: "certs/" },
                { tag: "directory with trailing separator", url: "file:///home/jane/certs/", onlyDirectory: true,
                  full: false, expected: "certs/" },
                { tag: "full url", url: "file:///home/jane/certs/agent.pem", onlyDirectory: false, full: true,
                  expected: "file:///home/jane/certs/agent.pem" },
                { tag: "empty shows the placeholder", url: "", onlyDirectory: false, full: false,
                  expected: "Choose a file" },
            ];
        }

        function test_readonlyDisablesTheFolderButton() {
            const input = createTemporaryObject(inputComponent, scene, { readonly: true });
            const button = input.children[input.children.length - 1];
            verify(!button.enabled);
            input.readonly = false;
            verify(button.enabled);
        }

        function test_displayedText(data) {
            const input = createTemporaryObject(inputComponent, scene,
                                                { currentURL: data.url, fileDialogOnlyDirectory: data.onlyDirectory,
                                                  showFullUrl: data.full, placeholderText: "Choose a file" });
            compare(input.displayedText, data.expected);
        }
    }
}
