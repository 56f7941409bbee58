import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import StaticPluginCanvasTest 1.0

// Containers of a real view, shown through the canvas's frames with the container tool's
// own item, and the container's palette edited with real mouse and key events, each edit
// checked on the undo stack.
Item {
    id: host

    property real zoom: 1

    width: 900
    height: 600

    SystemViewContextQuery {
        id: query
    }

    ZqDropArea {
        id: canvas

        width: 600
        height: 600

        Item {
            width: 600
            height: 600
            scale: host.zoom
            transformOrigin: Item.TopLeft

            InstanceViewContentLoader {
                id: rootContent

                width: 600
                height: 600
                zoom: host.zoom
                minimumZoom: 0
                parentVisibleArea: Qt.rect(0, 0, 600 / host.zoom, 600 / host.zoom)
                source: "qrc:/qml/Tarnel/SystemView/GroupInstanceViewContentItem.qml"
            }
        }
    }

    // The palette, right of the canvas.
    Item {
        id: paletteHost

        x: 600
        width: 300
        height: 600
    }

    // Where the shared tooltip shows.
    ZqLayer {
        id: tooltipLayer

        anchors.fill: parent
    }

    TestCase {
        name: "ContainerItems"
        when: windowShown

        property var palette: null

        function init() {
            host.zoom = 1;
            mouseMove(host, 590, 590);
            Fixture.setTheme(ApplicationTheme.DARK);
            Fixture.reset();
            query.systemView = Fixture.view();
            rootContent.instance = Fixture.rootInstance();
            tryVerify(() => rootContent.item !== null);
        }

        function cleanup() {
            if (palette !== null) {
                palette.destroy();
                palette = null;
            }
            Fixture.setAgentRunning(null, false);
            SystemViewDetailRequests.releaseAll(SystemViewDetailRequests.OVERVIEW_HOVER);
            rootContent.instance = null;
        }

        function viewItemOf(instance) {
            tryVerify(() => Fixture.viewItem(instance) !== null, 3000);
            const item = Fixture.viewItem(instance);
            waitForRendering(item);
            return item;
        }

        function child(item, name) {
            if (item.objectName === name)
                return item;
            const all = item.children;
            for (let index = 0; index < all.length; ++index) {
                const found = child(all[index], name);
                if (found)
                    return found;
            }
            return null;
        }

        function sameColor(actual, expected, message) {
            verify(Qt.colorEqual(actual, expected), message + ": " + actual + " instead of " + expected);
        }

        function instanceColor(color, usage) {
            return SystemViewTheme.instanceColorFor(true, color, usage, SystemViewTheme.palette);
        }

        // A container whose image has been read and recorded.
        function withImage(container, name) {
            const path = Fixture.writePng(name, 40, 20, "#3070d0");
            verify(path !== "");
            container.controller.updateFillImage(path);
            tryVerify(() => container.controller.hasFillImage, 5000);
            return path;
        }

        function openPalette(container) {
            const component = Qt.createComponent(Fixture.paletteUrl(container));
            compare(component.status, Component.Ready, component.errorString());
            palette = component.createObject(paletteHost, {instance: container, width: 300});
            verify(palette !== null);
            palette.height = palette.implicitHeight;
            waitForRendering(palette);
            return palette;
        }

        function test_toolFiles() {
            const container = Fixture.addContainer(20, 20, 300, 200);
            compare(String(Fixture.viewUrl(container)), "qrc:/qml/Container/SystemViewItem.qml");
            compare(String(Fixture.paletteUrl(container)), "qrc:/qml/Container/PaletteItem.qml");
            const item = viewItemOf(container);
            verify(item.controller !== null);
            compare(item.instance, container);
        }

        // What the item shows for the controller's states; each state is reached through
        // the controller's recorded edits.
        function test_look_data() {
            return [
                {tag: "new container", zoom: 1, color: SystemDocumentColor.GREY, border: SystemDocumentColor.NONE,
                 opacity: 0.08, image: false, showsColor: true, showsImage: false, showsBorder: false, radius: 5},
                {tag: "no fill", zoom: 1, color: SystemDocumentColor.NONE, border: SystemDocumentColor.NONE,
                 opacity: 0.08, image: false, showsColor: false, showsImage: false, showsBorder: false, radius: 0},
                {tag: "border at zoom 2", zoom: 2, color: SystemDocumentColor.GREY, border: SystemDocumentColor.RED,
                 opacity: 0.08, image: false, showsColor: true, showsImage: false, showsBorder: true, radius: 5,
                 borderWidth: 1},
                {tag: "border at zoom 0.5", zoom: 0.5, color: SystemDocumentColor.GREY,
                 border: SystemDocumentColor.RED, opacity: 0.08, image: false, showsColor: true, showsImage: false,
                 showsBorder: true, radius: 5, borderWidth: 2},
                {tag: "border at zoom 0.3", zoom: 0.3, color: SystemDocumentColor.NONE,
                 border: SystemDocumentColor.BLUE, opacity: 0.08, image: false, showsColor: false, showsImage: false,
                 showsBorder: true, radius: 0, borderWidth: 4},
                {tag: "image", zoom: 1, color: SystemDocumentColor.GREY, border: SystemDocumentColor.NONE,
                 opacity: 0.6, image: true, showsColor: false, showsImage: true, showsBorder: false, radius: 0},
                {tag: "image at opacity 0", zoom: 1, color: SystemDocumentColor.GREY,
                 border: SystemDocumentColor.NONE, opacity: 0, image: true, showsColor: false, showsImage: false,
                 showsBorder: false, radius: 0},
                {tag: "colour at opacity 0", zoom: 1, color: SystemDocumentColor.GREY,
                 border: SystemDocumentColor.NONE, opacity: 0, image: false, showsColor: false, showsImage: false,
                 showsBorder: false, radius: 0},
            ];
        }

        function test_look(data) {
            host.zoom = data.zoom;
            const container = Fixture.addContainer(20, 20, 200, 100);
            const controller = container.controller;
            const item = viewItemOf(container);
            controller.updateFillColor(data.color);
            controller.updateBorderColor(data.border);
            if (data.image)
                withImage(container, "look.png");
            controller.updateFillOpacity(data.opacity);
            compare(controller.fillOpacity, data.opacity);

            const colorFill = child(item, "colorFill");
            const imageFill = child(item, "imageFill");
            const border = child(item, "border");
            compare(colorFill.visible, data.showsColor, "colour");
            compare(imageFill.visible, data.showsImage, "image");
            compare(border.visible, data.showsBorder, "border");
            compare(colorFill.radius, data.radius);
            compare(child(item, "shadow").radius, data.radius);
            compare(item.selectionFeedbackRadius, data.radius);
            if (data.showsColor) {
                sameColor(colorFill.color, SystemViewTheme.colorWithOpacity(data.color, data.opacity,
                                                                            SystemViewTheme.palette), "fill");
            }
            if (data.showsImage) {
                compare(imageFill.opacity, data.opacity);
                const image = child(item, "image");
                tryCompare(image, "status", Image.Ready);
                compare(image.width, item.width);
                compare(image.height, item.height);
                compare(image.source.toString(), controller.fillImage);
            }
            if (data.showsBorder) {
                compare(border.border.width, data.borderWidth);
                sameColor(border.border.color, SystemViewTheme.colorWithOpacity(data.border, 1,
                                                                                SystemViewTheme.palette), "border");
                // The selection shows in its place.
                Fixture.select(container);
                tryCompare(item, "selected", true);
                verify(!border.visible);
                Fixture.unselectAll();
                tryCompare(item, "selected", false);
                verify(border.visible);
            }
        }

        function test_selectedFills() {
            const container = Fixture.addContainer(20, 20, 200, 100);
            const controller = container.controller;
            const item = viewItemOf(container);
            const shadow = child(item, "shadow");
            const colorFill = child(item, "colorFill");
            Fixture.select(container);
            tryCompare(item, "selected", true);
            // A colour: composited with the background; no extra fill below it.
            sameColor(colorFill.color, SystemViewTheme.alphaCompositingWithBackground(
                          SystemDocumentColor.GREY, 0.08, SystemViewTheme.palette), "selected colour");
            sameColor(shadow.color, "transparent", "shadow under a colour");
            // No colour: the selection fill of NONE.
            controller.updateFillColor(SystemDocumentColor.NONE);
            sameColor(shadow.color, instanceColor(SystemDocumentColor.NONE,
                                                  SystemDocumentColorUsage.INSTANCE_SELECTION_FILL), "no colour");
            // An image: the grey over it.
            withImage(container, "selected.png");
            verify(child(item, "imageSelection").visible);
            sameColor(shadow.color, instanceColor(SystemDocumentColor.NONE,
                                                  SystemDocumentColorUsage.INSTANCE_SELECTION_FILL), "image");
        }

        function test_imageResizesByCornersOnly() {
            const container = Fixture.addContainer(20, 20, 200, 100);
            const item = viewItemOf(container);
            verify(item.allowsHorizontalResizing && item.allowsVerticalResizing && item.allowsCornerResizing);
            withImage(container, "corners.png");
            verify(!item.allowsHorizontalResizing);
            verify(!item.allowsVerticalResizing);
            verify(item.allowsCornerResizing);
            Fixture.undo();
            tryVerify(() => !container.controller.hasFillImage);
            verify(item.allowsHorizontalResizing && item.allowsVerticalResizing);
        }

        function test_runningAgentGlow() {
            const container = Fixture.addContainer(20, 20, 500, 400);
            const agent = Fixture.addAgent("pump", 40, 80, container);
            const item = viewItemOf(container);
            const shadow = child(item, "shadow");
            compare(shadow.fuzzyRadius, 0);
            Fixture.setAgentRunning(agent, true);
            verify(container.containsRunningAgents);
            tryCompare(shadow, "fuzzyRadius", 12);
            sameColor(shadow.fuzzyColor, instanceColor(SystemDocumentColor.GREY,
                                                       SystemDocumentColorUsage.INSTANCE_AGENT_ON_SHADOW), "glow");
            Fixture.setAgentRunning(agent, false);
            tryCompare(shadow, "fuzzyRadius", 0);
        }

        function test_name() {
            const container = Fixture.addContainer(20, 20, 200, 100);
            const item = viewItemOf(container);
            const label = child(item, "nameLabel");
            Fixture.rename(container, "Pumps");
            compare(label.text, "Pumps");
            compare(label.font.family, "Asap Condensed");
            compare(label.font.pixelSize, 20);
            compare(label.horizontalAlignment, Text.AlignHCenter);
            compare(label.width, item.width - 16);
            verify(!label.truncated);
            compare(label.style, Text.Normal);

            // Too long: elided, with the full name in a tooltip after 250 ms.
            const longName = "A container whose name is far too long for it";
            Fixture.rename(container, longName);
            verify(label.truncated);
            compare(label.ZqSharedTooltip.delay, 250);
            compare(label.ZqSharedTooltip.text, longName);
            verify(!label.ZqSharedTooltip.visible);
            mouseMove(label, label.width / 2, label.height / 2);
            tryVerify(() => label.ZqSharedTooltip.visible);
            mouseMove(host, 590, 590);
            tryVerify(() => !label.ZqSharedTooltip.visible);

            // Over an image the name is outlined.
            withImage(container, "name.png");
            compare(label.style, Text.Outline);
        }

        // Zoomed out so that a nested container's header hides, the centred label shows its name
        // scaled by the inverse of the outer container's content scale.
        function test_unzoomedLabel_data() {
            return [
                {tag: "dark", theme: ApplicationTheme.DARK, hatchOpacity: 0.2},
                {tag: "light", theme: ApplicationTheme.LIGHT, hatchOpacity: 0.7},
            ];
        }

        function test_unzoomedLabel(data) {
            Fixture.setTheme(data.theme);
            const outer = Fixture.addContainer(10, 10, 560, 560);
            const inner = Fixture.addContainer(40, 60, 300, 200, outer);
            Fixture.rename(inner, "Inner");
            const agent = Fixture.addAgent("pump", 20, 40, inner);
            const outerItem = viewItemOf(outer);
            const item = viewItemOf(inner);
            verify(item.headerVisible);
            verify(!child(item, "unzoomedHeader").visible);

            // Below the overview zoom the item stays only while the canvas asks for it, as for
            // the instance under the pointer.
            SystemViewDetailRequests.setRequested(inner, SystemViewDetailRequests.OVERVIEW_HOVER, true);
            host.zoom = 0.1;
            tryVerify(() => !item.headerVisible);
            const unzoomed = child(item, "unzoomedHeader");
            const label = child(item, "unzoomedLabel");
            verify(unzoomed.visible);
            verify(!child(item, "header").visible);
            compare(label.text, "Inner");
            compare(label.scale, 1 / outer.contentScale);
            compare(label.horizontalAlignment, Text.AlignHCenter);

            // An active simulation inside: the hatch pattern over the label's area.
            const hatch = child(item, "unzoomedHatch");
            verify(!hatch.running);
            Fixture.setSimulationActive(agent, true);
            tryVerify(() => inner.containsActiveSimulations);
            verify(hatch.running);
            compare(hatch.opacity, data.hatchOpacity);
            compare(String(hatch.source), "qrc:/resources/svg/light-hatch-pattern.svg");
            Fixture.setSimulationActive(agent, false);
            tryVerify(() => !hatch.running);
        }

        function test_palette() {
            const container = Fixture.addContainer(20, 20, 200, 100);
            Fixture.rename(container, "Pumps");
            Fixture.clearHistory();
            const controller = container.controller;
            const item = viewItemOf(container);
            const p = openPalette(container);
            compare(p.minimumWidth, 244);
            verify(p.allowsHorizontalResizing);
            verify(!p.allowsVerticalResizing);

            // Typing renames live without history; leaving the field records one rename.
            const nameField = child(p, "nameField");
            compare(nameField.text, "Pumps");
            compare(nameField.placeholderText, "Name (optional)");
            mouseClick(nameField);
            verify(nameField.activeFocus);
            keyClick(Qt.Key_End);
            keyClick(Qt.Key_Backspace);
            keyClick(Qt.Key_S);
            compare(container.name, "Pumps");
            keyClick(Qt.Key_Backspace);
            keyClick(Qt.Key_Backspace);
            compare(container.name, "Pum");
            compare(Fixture.undoCount(), 0);
            keyClick(Qt.Key_Return);
            compare(Fixture.undoCount(), 1);
            compare(container.name, "Pum");
            compare(child(item, "nameLabel").text, "Pum");
            Fixture.undo();
            compare(container.name, "Pumps");
            compare(nameField.text, "Pumps");

            // A colour of "Background": one entry; it hides an image.
            withImage(container, "palette.png");
            const afterImage = Fixture.undoCount();
            verify(!child(item, "colorFill").visible);
            const fillColors = child(p, "fillColors");
            const blue = child(fillColors, "colorSwatch" + SystemDocumentColor.BLUE);
            mouseClick(blue);
            compare(Fixture.undoCount(), afterImage + 1);
            compare(controller.fillColor, SystemDocumentColor.BLUE);
            verify(!controller.hasFillImage);
            verify(!child(item, "imageFill").visible);
            verify(child(item, "colorFill").visible);
            Fixture.undo();
            verify(controller.hasFillImage);
            compare(controller.fillColor, SystemDocumentColor.NONE);
        }

        function test_paletteImageChooser() {
            const container = Fixture.addContainer(20, 20, 200, 100);
            Fixture.clearHistory();
            const controller = container.controller;
            const item = viewItemOf(container);
            const p = openPalette(container);
            const chooser = child(p, "imageChooser");
            compare(chooser.displayedText, "Select an image...");
            const path = Fixture.writePng("chosen.png", 30, 30, "#20a040");
            Fixture.answerNextFileDialog(path);
            mouseClick(child(chooser, "folderButton"));
            compare(Fixture.lastDialogTitle(), "Select an image");
            compare(Fixture.lastDialogFilters(), ["Images (*.png *.jpg *.jpeg *.bmp *.svg *.svgz *.pbm *.xbm *.xpm"
                                                   + " *.gif *.icns *.ico *.tga *.tiff *.wbmp *.webp)"]);
            tryVerify(() => controller.hasFillImage, 5000);
            compare(Fixture.undoCount(), 1);
            compare(controller.imageFilePath, path);
            compare(chooser.displayedText, "chosen.png");
            verify(child(item, "imageFill").visible);
            // The next choice opens in the image's folder.
            compare(controller.imagesDirectory, path.substring(0, path.lastIndexOf("/")));
            Fixture.undo();
            verify(!controller.hasFillImage);
            verify(child(item, "colorFill").visible);
        }

        function test_paletteOpacity() {
            const container = Fixture.addContainer(20, 20, 200, 100);
            Fixture.clearHistory();
            const controller = container.controller;
            const item = viewItemOf(container);
            const p = openPalette(container);
            const row = child(p, "opacityRow");
            const slider = child(p, "opacitySlider");
            const field = child(p, "opacityField");
            verify(row.visible);
            compare(field.text, "8");

            // Moving changes the container live; releasing records one entry at the snapped value.
            const y = slider.height / 2;
            const x0 = slider.leftPadding + slider.visualPosition * slider.availableWidth;
            mousePress(slider, x0, y);
            const x1 = slider.leftPadding + 0.503 * slider.availableWidth;
            mouseMove(slider, x1, y);
            verify(Math.abs(controller.fillOpacity - 0.08) > 0.1);
            compare(Fixture.undoCount(), 0);
            sameColor(child(item, "colorFill").color, SystemViewTheme.colorWithOpacity(
                          SystemDocumentColor.GREY, controller.fillOpacity, SystemViewTheme.palette), "live");
            mouseRelease(slider, x1, y);
            compare(Fixture.undoCount(), 1);
            const released = controller.fillOpacity;
            compare(Math.round(released * 100) / 100, released);
            verify(Math.abs(released - 0.5) <= 0.011);
            compare(field.text, String(Math.round(released * 100)));
            Fixture.undo();
            compare(controller.fillOpacity, 0.08);
            Fixture.clearHistory();

            // Typing 35 in the percentage field records 0.35.
            mouseClick(field);
            verify(field.activeFocus);
            keyClick(Qt.Key_A, Qt.ControlModifier);
            keyClick(Qt.Key_3);
            keyClick(Qt.Key_5);
            keyClick(Qt.Key_Return);
            compare(controller.fillOpacity, 0.35);
            compare(Fixture.undoCount(), 1);
            Fixture.undo();
            compare(controller.fillOpacity, 0.08);

            // No colour and no image: no opacity to set.
            controller.updateFillColor(SystemDocumentColor.NONE);
            verify(!row.visible);
            withImage(container, "opacity.png");
            verify(row.visible);
        }

        function test_paletteBorder() {
            const container = Fixture.addContainer(20, 20, 200, 100);
            Fixture.clearHistory();
            const controller = container.controller;
            const item = viewItemOf(container);
            const p = openPalette(container);
            const borderColors = child(p, "borderColors");
            verify(child(borderColors, "colorSwatch" + SystemDocumentColor.NONE).checked);
            mouseClick(child(borderColors, "colorSwatch" + SystemDocumentColor.GREEN));
            compare(Fixture.undoCount(), 1);
            compare(controller.borderColor, SystemDocumentColor.GREEN);
            verify(child(item, "border").visible);
            verify(child(borderColors, "colorSwatch" + SystemDocumentColor.GREEN).checked);
            Fixture.undo();
            compare(controller.borderColor, SystemDocumentColor.NONE);
            verify(!child(item, "border").visible);
            verify(child(borderColors, "colorSwatch" + SystemDocumentColor.NONE).checked);
        }
    }
}
