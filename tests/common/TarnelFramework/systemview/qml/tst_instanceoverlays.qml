import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0
import Tarnel.SystemView.Overlays 1.0
import InstanceOverlaysTest 1.0

// Class and tool instances of a real view shown through the canvas's frames, with the
// overlays declared in the window's overlay layer as the zoomable view declares them,
// and a rubber band over the whole window (enabled by its own tests only).
Item {
    id: host

    // The canvas's zoom: a narrow instance on screen.
    property real zoom: 1

    width: 800
    height: 600

    SystemViewContextQuery {
        id: query
    }

    ZqDropArea {
        id: canvas

        anchors.fill: parent

        Item {
            width: 800
            height: 600
            scale: host.zoom
            transformOrigin: Item.TopLeft

            InstanceViewContentLoader {
                id: rootContent

                width: 800
                height: 600
                zoom: host.zoom
                minimumZoom: 0
                parentVisibleArea: Qt.rect(0, 0, 800 / host.zoom, 600 / host.zoom)
                source: "qrc:/qml/Tarnel/SystemView/GroupInstanceViewContentItem.qml"
            }
        }
    }

    Item {
        id: overlayLayer

        objectName: "overlayLayer"
        anchors.fill: parent

        DragNDropTargetOverlay {
            id: dropOverlay
        }

        ClassInstanceActionsOverlay {
            id: hoveredClassOverlay

            group: "actions"
        }

        ClassInstanceActionsOverlay {
            id: selectedClassOverlay

            group: "actions_and_resize"
        }

        ToolInstanceActionsOverlay {
            id: hoveredToolOverlay

            group: "actions"
        }

        ToolInstanceActionsOverlay {
            id: selectedToolOverlay

            group: "actions_and_resize"
        }
    }

    // Where the shared tooltip shows.
    ZqLayer {
        id: tooltipLayer

        anchors.fill: parent
    }

    RubberBandSelection {
        id: rubberBand

        anchors.fill: parent
        enabled: false
    }

    SignalSpy {
        id: startSpy

        target: rubberBand
        signalName: "startSelection"
    }

    SignalSpy {
        id: updateSpy

        target: rubberBand
        signalName: "updateSelection"
    }

    SignalSpy {
        id: endSpy

        target: rubberBand
        signalName: "endSelection"
    }

    SignalSpy {
        id: innerPressSpy

        signalName: "overlayInnerPress"
    }

    // A drag as the canvas starts it for a moved instance.
    Item {
        id: dragger

        width: 2
        height: 2
        Drag.source: dragger
        Drag.keys: ["BASIC_INSTANCE"]
    }

    TestCase {
        name: "InstanceOverlays"
        when: windowShown

        function init() {
            host.zoom = 1;
            dragger.Drag.active = false;
            rubberBand.enabled = false;
            mouseMove(host, 790, 590);
            Fixture.reset();
            query.systemView = Fixture.view();
            rootContent.instance = Fixture.rootInstance();
            tryVerify(() => rootContent.item !== null);
        }

        function cleanup() {
            mouseRelease(host, 790, 590);
            rootContent.instance = null;
        }

        function viewItemOf(instance) {
            tryVerify(() => Fixture.viewItem(instance) !== null, 3000);
            const item = Fixture.viewItem(instance);
            waitForRendering(item);
            return item;
        }

        function childNamed(item, name) {
            if (item.objectName === name)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = childNamed(item.children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        function named(item, name) {
            const found = childNamed(item, name);
            verify(found !== null, name);
            return found;
        }

        // The overlay covers the item, enlarged by its insets.
        function waitForOverlay(overlay, item) {
            tryVerify(() => overlay.target === item && overlay.visible, 3000);
            tryVerify(() => {
                const topLeft = item.mapToItem(overlayLayer, 0, 0);
                return Math.abs(overlay.x + overlay.leftInset - topLeft.x) < 0.5
                       && Math.abs(overlay.y + overlay.topInset - topLeft.y) < 0.5
                       && Math.abs(overlay.width - overlay.leftInset - overlay.rightInset - item.width) < 0.5
                       && Math.abs(overlay.height - overlay.topInset - overlay.bottomInset - item.height) < 0.5;
            }, 3000);
            // The row lays its buttons out before the frame is drawn.
            waitForRendering(overlay);
        }

        function selectedClass(name, width, height, pattern) {
            const instance = Fixture.addClassInstance(name, 100, 150, width, height, pattern === true);
            const item = viewItemOf(instance);
            Fixture.select(instance);
            tryVerify(() => item.selected);
            waitForOverlay(selectedClassOverlay, item);
            return {instance: instance, item: item};
        }

        function shownButtons(overlay) {
            const names = ["lockButton", "codeGenerationButton", "libraryButton", "paletteButton", "deleteButton"];
            return names.filter(name => named(overlay, name).visible);
        }

        // The shared tooltip goes to the layer named "overlayLayer".
        function tooltipOpenedWith(text) {
            for (const layer of [overlayLayer, tooltipLayer]) {
                for (let i = 0; i < layer.children.length; ++i) {
                    const child = layer.children[i];
                    if (child.isOpened === true && child.text === text)
                        return true;
                }
            }
            return false;
        }

        // Class overlay: buttons --------------------------------------------------------

        function test_classButtonsLeaveFromTheLeft() {
            const scene = selectedClass("a", 300, 120);
            const overlay = selectedClassOverlay;
            const row = named(overlay, "actionRow");
            const width = name => named(overlay, name).implicitWidth;
            const spacing = row.spacing;
            compare(shownButtons(overlay), ["codeGenerationButton", "libraryButton", "paletteButton", "deleteButton"]);

            // Just wide enough for one button, then for each next one with the row spacing.
            let needed = width("deleteButton");
            const steps = [
                {extra: 0, shown: ["deleteButton"]},
                {extra: width("paletteButton") + spacing, shown: ["paletteButton", "deleteButton"]},
                {extra: width("libraryButton") + spacing, shown: ["libraryButton", "paletteButton", "deleteButton"]},
                {extra: width("codeGenerationButton") + spacing,
                 shown: ["codeGenerationButton", "libraryButton", "paletteButton", "deleteButton"]}
            ];
            for (const step of steps) {
                needed += step.extra;
                for (const delta of [-1, 0.5]) {
                    const w = needed + delta;
                    setOnScreenWidth(scene, overlay, w);
                    const expected = delta < 0 ? step.shown.slice(1) : step.shown;
                    compare(shownButtons(overlay), expected, "width " + w);
                }
            }
            // The row stays at the right end of the top side, above the instance.
            const rowEnd = row.mapToItem(host, row.width, row.height);
            const itemCorner = scene.item.mapToItem(host, scene.item.width, 0);
            verify(Math.abs(rowEnd.x - itemCorner.x) < 0.01 && Math.abs(rowEnd.y - itemCorner.y) < 0.01,
                   "" + rowEnd + " " + itemCorner);
        }

        // Zooms the canvas so that the instance is @p width wide on screen (class instances
        // are at least 110 wide), then waits for the overlay and its row to follow.
        function setOnScreenWidth(scene, overlay, width) {
            host.zoom = width / scene.instance.width;
            tryVerify(() => Math.abs(overlay.width - overlay.leftInset - overlay.rightInset - width) < 0.01);
            waitForRendering(overlay);
        }

        function test_classButtonsNeedTheCapability_data() {
            return [
                {tag: "no palette", codeGeneration: true, library: true, palette: false,
                 shown: ["codeGenerationButton", "libraryButton", "deleteButton"]},
                {tag: "no library", codeGeneration: true, library: false, palette: true,
                 shown: ["codeGenerationButton", "paletteButton", "deleteButton"]},
                {tag: "no code generation", codeGeneration: false, library: true, palette: true,
                 shown: ["libraryButton", "paletteButton", "deleteButton"]}
            ];
        }

        function test_classButtonsNeedTheCapability(data) {
            const scene = selectedClass("a", 300, 120);
            Fixture.setCapabilities(scene.instance, data.codeGeneration, data.library, data.palette);
            compare(shownButtons(selectedClassOverlay), data.shown);
        }

        function test_classDeleteButton() {
            const scene = selectedClass("a", 300, 120);
            compare(Fixture.instanceCount(), 1);
            const button = named(selectedClassOverlay, "deleteButton");
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => selectedClassOverlay.customFlag);
            mouseClick(button, button.width / 2, button.height / 2);
            tryVerify(() => Fixture.instanceCount() === 0);
            compare(Fixture.instanceCount(), 0);
            compare(Fixture.undoCount(), 1);
            Fixture.undo();
            compare(Fixture.instanceCount(), 1);
        }

        function test_classTooltips_data() {
            return [
                {tag: "palette", button: "paletteButton", text: "Configure"},
                {tag: "library", button: "libraryButton", text: "Open in Library"},
                {tag: "code generation", button: "codeGenerationButton", text: "Generate code"}
            ];
        }

        function test_classTooltips(data) {
            selectedClass("a", 300, 120);
            const button = named(selectedClassOverlay, data.button);
            compare(button.ZqSharedTooltip.delay, 250);
            mouseMove(button, button.width / 2, button.height / 2);
            const hoveredAt = Date.now();
            tryVerify(() => tooltipOpenedWith(data.text), 3000);
            verify(Date.now() - hoveredAt >= 240, "shown after " + (Date.now() - hoveredAt) + " ms");
            mouseMove(host, 790, 590);
            tryVerify(() => !tooltipOpenedWith(data.text), 3000);
        }

        // A press on a button of the row reaches the instance as an inner press.
        function test_rowPressReachesTheTarget() {
            const scene = selectedClass("a", 300, 120);
            const button = named(selectedClassOverlay, "libraryButton");
            innerPressSpy.clear();
            innerPressSpy.target = scene.item;
            mouseClick(button, button.width / 2, button.height / 2, Qt.LeftButton, Qt.ControlModifier);
            tryCompare(innerPressSpy, "count", 1);
            compare(innerPressSpy.signalArguments[0][0], Qt.ControlModifier);
            // The press moved nothing below the row.
            compare(scene.instance.x, 100);
            compare(Fixture.undoCount(), 0);
        }

        // The tool's palette button takes the focus on press only when its item says so.
        function test_toolPaletteButtonFocus_data() {
            return [{tag: "takes the focus", takes: true}, {tag: "leaves the focus", takes: false}];
        }

        function test_toolPaletteButtonFocus(data) {
            const tool = Fixture.addTool(100, 150, 300, 120);
            Fixture.setCapabilities(tool, false, false, true);
            const item = viewItemOf(tool);
            item.paletteButtonActiveFocusOnPress = data.takes;
            Fixture.select(tool);
            waitForOverlay(selectedToolOverlay, item);
            const button = named(selectedToolOverlay, "paletteButton");
            verify(button.visible);
            host.forceActiveFocus();
            mouseClick(button, button.width / 2, button.height / 2);
            compare(button.activeFocus, data.takes);
        }

        // Class overlay: handles --------------------------------------------------------

        function test_classInsetsFollowThePermissions_data() {
            return [
                {tag: "all", horizontal: true, vertical: true, corner: true, sides: 15, ends: 15},
                {tag: "horizontal only", horizontal: true, vertical: false, corner: false, sides: 15, ends: 0},
                {tag: "vertical only", horizontal: false, vertical: true, corner: false, sides: 0, ends: 15},
                {tag: "corners only", horizontal: false, vertical: false, corner: true, sides: 15, ends: 15},
                {tag: "none", horizontal: false, vertical: false, corner: false, sides: 0, ends: 0}
            ];
        }

        function test_classInsetsFollowThePermissions(data) {
            const scene = selectedClass("a", 300, 120);
            scene.item.allowsHorizontalResizing = data.horizontal;
            scene.item.allowsVerticalResizing = data.vertical;
            scene.item.allowsCornerResizing = data.corner;
            const overlay = selectedClassOverlay;
            compare(overlay.leftInset, data.sides);
            compare(overlay.rightInset, data.sides);
            compare(overlay.topInset, data.ends);
            compare(overlay.bottomInset, data.ends);
            compare(named(overlay, "leftHandle").visible, data.horizontal);
            compare(named(overlay, "topHandle").visible, data.vertical);
            compare(named(overlay, "bottomHandle").visible, data.vertical);
            compare(named(overlay, "topLeftHandle").visible, data.corner);
            compare(named(overlay, "bottomRightHandle").visible, data.corner);
            waitForOverlay(overlay, scene.item);
        }

        function test_classHandlesOnlyWhileSelected() {
            const instance = Fixture.addClassInstance("a", 100, 150, 300, 120);
            const item = viewItemOf(instance);
            mouseMove(item, item.width / 2, item.height / 2);
            waitForOverlay(hoveredClassOverlay, item);
            verify(!named(hoveredClassOverlay, "handles").visible);
            // The buttons show on the hovered instance too.
            verify(named(hoveredClassOverlay, "deleteButton").visible);
            Fixture.select(instance);
            waitForOverlay(selectedClassOverlay, item);
            const handles = named(selectedClassOverlay, "handles");
            verify(handles.visible);
            const cursors = {
                topLeftHandle: Qt.SizeFDiagCursor, bottomRightHandle: Qt.SizeFDiagCursor,
                topRightHandle: Qt.SizeBDiagCursor, bottomLeftHandle: Qt.SizeBDiagCursor,
                leftHandle: Qt.SizeHorCursor, rightHandle: Qt.SizeHorCursor,
                topHandle: Qt.SizeVerCursor, bottomHandle: Qt.SizeVerCursor
            };
            for (const name in cursors)
                compare(named(handles, name).cursorShape, cursors[name], name);
        }

        function test_cornerGlyphs_data() {
            return [
                {tag: "free corners", keeps: false, glyph: OrvtarnelFont.iconResizeHandle,
                 rotations: {topLeftHandle: 135, topRightHandle: 225, bottomLeftHandle: 45, bottomRightHandle: -45}},
                {tag: "aspect ratio kept", keeps: true, glyph: OrvtarnelFont.iconRescaleHandle,
                 rotations: {topLeftHandle: 0, topRightHandle: 0, bottomLeftHandle: 0, bottomRightHandle: 0}}
            ];
        }

        // On a tool, whose corners may keep their aspect ratio.
        function test_cornerGlyphs(data) {
            const tool = Fixture.addTool(100, 150, 300, 120);
            Fixture.setKeepsAspectRatio(tool, data.keeps);
            const item = viewItemOf(tool);
            Fixture.select(tool);
            waitForOverlay(selectedToolOverlay, item);
            for (const name in data.rotations) {
                const glyph = named(named(selectedToolOverlay, name), "glyph");
                compare(glyph.text, data.glyph, name);
                compare(glyph.rotation, data.rotations[name], name);
                compare(glyph.width, 10);
            }
        }

        function test_topGlyphNeedsRoom() {
            const scene = selectedClass("a", 300, 120);
            const overlay = selectedClassOverlay;
            const row = named(overlay, "actionRow");
            const glyph = named(named(overlay, "topHandle"), "glyph");
            verify((300 - 10) / 2 > row.width);
            verify(glyph.visible);
            // Half the free width no longer exceeds the row's width.
            Fixture.setCapabilities(scene.instance, false, false, false);
            waitForRendering(overlay);
            const rowWidth = row.width;
            verify(rowWidth > 0);
            setOnScreenWidth(scene, overlay, 2 * rowWidth + 10);
            verify(!glyph.visible);
            setOnScreenWidth(scene, overlay, 2 * rowWidth + 11);
            verify(glyph.visible);
        }

        // Open pattern -------------------------------------------------------------------

        function test_openPatternButton() {
            const plain = selectedClass("plain", 300, 120);
            verify(!named(selectedClassOverlay, "openPatternArea").visible);
            const pattern = selectedClass("motif", 300, 120, true);
            verify(pattern.instance.isPatternInstance);
            const area = named(selectedClassOverlay, "openPatternArea");
            verify(area.visible);
            const centre = area.mapToItem(pattern.item, area.width / 2, area.height / 2);
            compare(centre.x, pattern.item.width / 2);
            compare(centre.y, pattern.item.height);
            const button = named(area, "openPatternButton");
            compare(button.text, "Open pattern");
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => selectedClassOverlay.customFlag);
            // A press reaches the instance as an inner press.
            innerPressSpy.clear();
            innerPressSpy.target = pattern.item;
            mouseClick(button, button.width / 2, button.height / 2);
            tryCompare(innerPressSpy, "count", 1);
        }

        // Tool overlay -------------------------------------------------------------------

        function test_toolTitle_data() {
            return [
                {tag: "named", canDisplayName: true, name: "probe", title: "Overlay tool - probe"},
                {tag: "no name display", canDisplayName: false, name: "probe", title: "Overlay tool"},
                {tag: "empty name", canDisplayName: true, name: "", title: "Overlay tool"}
            ];
        }

        function test_toolTitle(data) {
            const tool = Fixture.addTool(100, 150, 400, 120);
            Fixture.setCanDisplayName(tool, data.canDisplayName);
            Fixture.setName(tool, data.name);
            const item = viewItemOf(tool);
            mouseMove(item, item.width / 2, item.height / 2);
            waitForOverlay(hoveredToolOverlay, item);
            const title = named(hoveredToolOverlay, "title");
            compare(title.text, data.title);
            compare(title.font.family, "Asap");
            compare(title.font.bold, true);
            compare(title.font.pixelSize, 14);
            compare(title.x - hoveredToolOverlay.leftInset, 10);
        }

        function test_toolTitleElision() {
            const tool = Fixture.addTool(100, 150, 400, 120);
            Fixture.setCanDisplayName(tool, true);
            Fixture.setName(tool, "a long name");
            const item = viewItemOf(tool);
            Fixture.select(tool);
            waitForOverlay(selectedToolOverlay, item);
            const scene = {instance: tool, item: item};
            const title = named(selectedToolOverlay, "title");
            const row = named(selectedToolOverlay, "actionRow");
            compare(title.text, "Overlay tool - a long name");
            // Narrower on screen: elided at the right, within the room left of the row.
            setOnScreenWidth(scene, selectedToolOverlay, 220);
            verify(title.text !== "Overlay tool - a long name");
            verify(title.text.startsWith("Overlay"), title.text);
            verify(title.text.endsWith("…"), title.text);
            verify(title.x + title.contentWidth <= row.x - 6 + 0.5);
            // So narrow that three characters or fewer would remain: no title. Each width
            // before that keeps more than three characters.
            let width = 220;
            while (title.text !== "" && width > 0) {
                verify(title.text.length > 3, title.text);
                width -= 2;
                setOnScreenWidth(scene, selectedToolOverlay, width);
            }
            compare(title.text, "");
            verify(width > 20);
        }

        function test_lockButton() {
            const tool = Fixture.addTool(100, 150, 300, 120);
            const item = viewItemOf(tool);
            mouseMove(item, item.width / 2, item.height / 2);
            waitForOverlay(hoveredToolOverlay, item);
            compare(shownButtons(hoveredToolOverlay), ["lockButton", "deleteButton"]);
            Fixture.setCapabilities(tool, true, true, true);
            waitForRendering(hoveredToolOverlay);
            // No code generation on tools.
            compare(shownButtons(hoveredToolOverlay), ["lockButton", "libraryButton", "paletteButton", "deleteButton"]);
            const button = named(hoveredToolOverlay, "lockButton");
            compare(button.ZqSharedTooltip.text, "Lock");
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => tooltipOpenedWith("Lock"), 3000);
            mouseClick(button, button.width / 2, button.height / 2);
            tryVerify(() => tool.locked);
            compare(Fixture.undoCount(), 1);
            Fixture.undo();
            verify(!tool.locked);
        }

        function test_toolHandles() {
            const tool = Fixture.addTool(100, 150, 300, 120);
            const item = viewItemOf(tool);
            Fixture.select(tool);
            waitForOverlay(selectedToolOverlay, item);
            compare(selectedToolOverlay.topInset, 15);
            verify(named(selectedToolOverlay, "handles").visible);
            compare(named(selectedToolOverlay, "topHandle").visible, item.allowsVerticalResizing);
            // Without vertical resizing: no top handle, the grip reaches 5 units higher and moves.
            item.allowsVerticalResizing = false;
            item.allowsCornerResizing = false;
            compare(selectedToolOverlay.bottomInset, 0);
            verify(!named(selectedToolOverlay, "topHandle").visible);
            const grip = named(selectedToolOverlay, "grip");
            compare(grip.y, -5);
            compare(named(grip, "gripCursorArea").cursorShape, Qt.SizeAllCursor);
            // Locked: no handle even while the item says it is selected.
            Fixture.setLocked(tool, true);
            verify(!named(selectedToolOverlay, "handles").visible);
        }

        function test_toolTopStripMovesTheTool() {
            const tool = Fixture.addTool(100, 150, 300, 120);
            const item = viewItemOf(tool);
            mouseMove(item, item.width / 2, item.height / 2);
            waitForOverlay(hoveredToolOverlay, item);
            const grip = named(hoveredToolOverlay, "grip");
            // A point of the strip left of the title and the buttons.
            const start = grip.mapToItem(host, 4, grip.height / 2);
            mouseMove(host, start.x, start.y);
            tryVerify(() => hoveredToolOverlay.customFlag);
            compare(named(grip, "gripCursorArea").cursorShape, Qt.SizeAllCursor);
            innerPressSpy.clear();
            innerPressSpy.target = item;
            mousePress(host, start.x, start.y);
            tryCompare(innerPressSpy, "count", 1);
            for (let i = 1; i <= 4; ++i)
                mouseMove(host, start.x + 10 * i, start.y + 5 * i, 20);
            mouseRelease(host, start.x + 40, start.y + 20, Qt.LeftButton, Qt.NoModifier, 20);
            tryCompare(tool, "x", 140);
            compare(tool.y, 170);
            compare(Fixture.undoCount(), 1);
        }

        // Drop-target decoration ---------------------------------------------------------

        function test_dropTargetDecorationFollowsTheDrag() {
            const first = Fixture.addClassInstance("first", 50, 100, 250, 200);
            const second = Fixture.addClassInstance("second", 400, 100, 250, 200);
            const firstItem = viewItemOf(first);
            const secondItem = viewItemOf(second);
            verify(firstItem.canHaveChildren);
            const over = item => {
                const centre = item.mapToItem(host, item.width / 2, item.height / 2);
                dragger.x = centre.x;
                dragger.y = centre.y;
                dragger.Drag.active = true;
                wait(0);
            };
            over(firstItem);
            const firstDecoration = named(firstItem, "dropTargetDecoration");
            tryVerify(() => dropOverlay.target === firstDecoration && dropOverlay.visible, 3000);
            waitForOverlay(dropOverlay, firstDecoration);
            const frame = named(dropOverlay, "decoration");
            compare(frame.width, dropOverlay.width);
            compare(frame.height, dropOverlay.height);
            compare(frame.border.width, 4);
            compare(frame.radius, 3);
            compare(String(frame.border.color), String(TarnelUISketchTheme.orvColorOrangeOrv));
            compare(frame.color.a, 0);

            // The drag moves on to the other group.
            const centre = secondItem.mapToItem(host, secondItem.width / 2, secondItem.height / 2);
            for (let i = 1; i <= 10; ++i) {
                dragger.x += (centre.x - dragger.x) / (11 - i);
                dragger.y += (centre.y - dragger.y) / (11 - i);
                wait(0);
            }
            const secondDecoration = named(secondItem, "dropTargetDecoration");
            tryVerify(() => dropOverlay.target === secondDecoration, 3000);
            waitForOverlay(dropOverlay, secondDecoration);
            dragger.Drag.active = false;
            tryVerify(() => !dropOverlay.visible, 3000);
        }

        // Rubber band --------------------------------------------------------------------

        function clearRubberBandSpies() {
            startSpy.clear();
            updateSpy.clear();
            endSpy.clear();
        }

        function compareRect(actual, x, y, width, height) {
            verify(actual.x === x && actual.y === y && actual.width === width && actual.height === height,
                   "" + actual + " instead of " + Qt.rect(x, y, width, height));
        }

        // Press at @p from, then moves to @p to in five steps, with @p modifiers.
        function shiftDrag(from, to, modifiers) {
            Fixture.sendMouse(host, 0, from.x, from.y, modifiers);
            const steps = 5;
            for (let i = 1; i <= steps; ++i)
                Fixture.sendMouse(host, 1, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps,
                                  modifiers);
        }

        function test_rubberBand() {
            rubberBand.enabled = true;
            clearRubberBandSpies();
            const feedback = named(rubberBand, "feedback");
            verify(!feedback.visible);
            verify(!feedback.enabled);
            shiftDrag(Qt.point(10, 10), Qt.point(60, 40), Qt.ShiftModifier);
            compare(startSpy.count, 1);
            verify(updateSpy.count > 0);
            compareRect(updateSpy.signalArguments[updateSpy.count - 1][0], 10, 10, 50, 30);
            verify(rubberBand.active);
            verify(feedback.visible);
            compare(feedback.x, 10);
            compare(feedback.width, 50);
            compare(endSpy.count, 0);

            // Back left of and above the press: the smaller coordinates make the corner.
            Fixture.sendMouse(host, 1, 4, 2, Qt.ShiftModifier);
            compareRect(updateSpy.signalArguments[updateSpy.count - 1][0], 4, 2, 6, 8);
            // On the press point: an empty rectangle there.
            Fixture.sendMouse(host, 1, 10, 10, Qt.ShiftModifier);
            compareRect(updateSpy.signalArguments[updateSpy.count - 1][0], 10, 10, 0, 0);
            compare(startSpy.count, 1);

            Fixture.sendMouse(host, 2, 10, 10, Qt.ShiftModifier);
            compare(endSpy.count, 1);
            verify(!rubberBand.active);
            verify(!feedback.visible);
        }

        function test_rubberBandNeedsShift() {
            rubberBand.enabled = true;
            clearRubberBandSpies();
            shiftDrag(Qt.point(10, 10), Qt.point(60, 40), Qt.NoModifier);
            Fixture.sendMouse(host, 2, 60, 40, Qt.NoModifier);
            compare(startSpy.count, 0);
            compare(updateSpy.count, 0);
            compare(endSpy.count, 0);
        }

        function test_rubberBandFeedbackColours() {
            compare(String(rubberBand.border.color), String(TarnelTheme.orvcolorOrange1));
            compare(rubberBand.border.width, 2);
            fuzzyCompare(rubberBand.color.a, 0.2, 0.01);
            fuzzyCompare(rubberBand.color.r, TarnelTheme.orvcolorOrange1.r, 0.01);
            fuzzyCompare(rubberBand.color.g, TarnelTheme.orvcolorOrange1.g, 0.01);
            fuzzyCompare(rubberBand.color.b, TarnelTheme.orvcolorOrange1.b, 0.01);
        }
    }
}
