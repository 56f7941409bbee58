import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

Item {
    id: scene
    width: 400
    height: 200

    Component { id: inputComponent; FileDialogInput { width: 300 } }
    Component { id: darkInputComponent; FileDialogInputDark { width: 300 } }

    ZqLayer {
        id: layer
        anchors.fill: parent
        z: 1
    }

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

        function test_folderButtonIsTheKitsDarkIconButton() {
            for (const component of [inputComponent, darkInputComponent]) {
                const input = createTemporaryObject(component, scene);
                const button = findChild(input, "folderButton");
                verify(button instanceof ButtonIconDark);
                compare(button.text, OrvtarnelFont.iconFolder);
                compare(button.textItem.text, OrvtarnelFont.iconFolder);
                input.readonly = true;
                verify(!button.enabled);
            }
        }

        // The landed colours, now members of the kit's theme.
        function test_themeColours() {
            const input = createTemporaryObject(inputComponent, scene);
            verify(Qt.colorEqual(input.defaultTextColor, "#ffffff"));
            verify(Qt.colorEqual(input.placeholderTextColor, "#9f9f9f"));
            verify(Qt.colorEqual(input.defaultBackgroundColor, "#2e3037"));
            const dark = createTemporaryObject(darkInputComponent, scene);
            verify(Qt.colorEqual(dark.defaultTextColor, "#ffffff"));
            verify(Qt.colorEqual(dark.defaultBackgroundColor, "#2e3037"));
        }

        function test_readonlyDisablesTheFolderButton() {
            const input = createTemporaryObject(inputComponent, scene, { readonly: true });
            const button = input.children[input.children.length - 1];
            verify(!button.enabled);
            input.readonly = false;
            verify(button.enabled);
        }

        // The shared tooltip's item while it is open in the layer.
        function openTooltip() {
            for (let i = 0; i < layer.children.length; ++i) {
                const child = layer.children[i];
                if (child.isOpened === true && child.tooltipVisible !== undefined)
                    return child;
            }
            return null;
        }

        function test_tooltipShowsTheWholeUrl() {
            const url = "file:///home/jane/certs/agent.pem";
            const input = createTemporaryObject(inputComponent, scene, { currentURL: url, y: 40 });
            const field = input.children[0]; // the field, then the folder button
            mouseMove(field, 20, 10);
            verify(field.ZqSharedTooltip.visible);
            compare(field.ZqSharedTooltip.delay, 300);
            tryVerify(() => openTooltip() !== null, 3000);
            const tooltip = openTooltip();
            compare(tooltip.text, url);
            // Under the field, 6 pixels below it.
            compare(tooltip._initialY, field.height + 6);
            mouseMove(scene, 390, 190);
            tryVerify(() => openTooltip() === null, 3000);

            input.currentURL = "";
            mouseMove(field, 20, 10);
            verify(!field.ZqSharedTooltip.visible);
            wait(400); // longer than the delay: nothing may open
            compare(openTooltip(), null);
        }

        function test_displayedText(data) {
            const input = createTemporaryObject(inputComponent, scene,
                                                { currentURL: data.url, fileDialogOnlyDirectory: data.onlyDirectory,
                                                  showFullUrl: data.full, placeholderText: "Choose a file" });
            compare(input.displayedText, data.expected);
        }
    }
}
