import QtQuick
import QtQuick.Window
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import CanvasQuickTest 1.0

// The items of class instances, each loaded through the frame of its instance on a
// real view, inside a drop area that routes drags to the items.
Item {
    id: host
    width: 1000
    height: 800

    ZqDropArea {
        id: canvas

        anchors.fill: parent

        Item {
            id: scene

            property real zoom: 1

            x: 20
            y: 20
            scale: scene.zoom
            transformOrigin: Item.TopLeft
        }
    }

    // Where the shared tooltip shows.
    ZqLayer {
        id: layer
        objectName: "overlayLayer"
        anchors.fill: parent
    }

    // Drags as the create-link overlay starts them: their source exposes an instance and an IO.
    Item {
        id: dragger

        property QtObject instance: null
        property QtObject io: null
        property var keys: ["IO"]

        width: 2
        height: 2
        Drag.keys: dragger.keys
        Drag.source: dragger
    }

    Component {
        id: frameComponent

        ResizableInstanceContainerItem {
            zoom: scene.zoom
            parentVisibleArea: Qt.rect(-100000, -100000, 200000, 200000)
        }
    }

    TestCase {
        id: testCase

        name: "ClassInstanceViewItems"
        when: windowShown

        readonly property var fixture: CanvasFixture
        readonly property var items: ItemsFixture
        readonly property string defaultUrl: "qrc:/qml/Tarnel/SystemView/ClassInstanceViewItem.qml"

        function init() {
            wait(0);
            fixture.reset();
            scene.zoom = 1;
        }

        function cleanup() {
            SystemViewManager.linkDragInProgress = false;
            dragger.Drag.active = false;
            dragger.instance = null;
            dragger.io = null;
            dragger.keys = ["IO"];
            for (let i = scene.children.length - 1; i >= 0; --i)
                scene.children[i].destroy();
            mouseMove(host, 990, 790);
            wait(0);
        }

        // A class instance at (x, y) of the given size and its item, loaded from the
        // manager's URL through a frame.
        function showInstance(name, x, y, width, height, parentGroup) {
            const instance = fixture.createInstance(name, parentGroup === undefined ? null : parentGroup);
            fixture.place(instance, x, y);
            items.setSize(instance, width, height);
            const frame = createTemporaryObject(frameComponent, scene, {
                instance: instance, source: SystemViewManager.getInstanceViewUrl(instance)});
            verify(frame);
            tryVerify(function() { return frame.container.item !== null; });
            return {instance: instance, frame: frame, item: frame.container.item};
        }

        function child(item, objectName) {
            const found = findChild(item, objectName);
            verify(found, objectName);
            return found;
        }

        function test_defaultItemThroughTheContainer() {
            const instance = fixture.createInstance("Pump");
            compare(SystemViewManager.getInstanceViewUrl(instance).toString(), defaultUrl);
            const shown = showInstance("P1", 10, 10, 250, 100);
            verify(!shown.frame.container.hasQmlErrors);
            verify(shown.item.childrenLoader);
            // The trigger drop area is made for a link drag only.
            compare(shown.item.triggerDropArea, null);
            SystemViewManager.linkDragInProgress = true;
            verify(shown.item.triggerDropArea);
            compare(shown.item.triggerDropArea.width, 250);
            SystemViewManager.linkDragInProgress = false;
            compare(shown.item.triggerDropArea, null);
            compare(shown.item.width, 250);
            compare(shown.item.height, 100);
            compare(shown.item.instance, shown.instance);
        }

        function test_names() {
            const shown = showInstance("Pump", 10, 10, 250, 100);
            const primary = child(shown.item, "primaryLabel");
            const secondary = child(shown.item, "secondaryLabel");
            compare(primary.text, "Pump");
            verify(!secondary.visible);

            items.setName(shown.instance, "Inlet");
            compare(primary.text, "Inlet");
            compare(secondary.text, "Pump");
            verify(secondary.visible);

            items.setName(shown.instance, "");
            compare(primary.text, "Pump");
            verify(!secondary.visible);
        }

        function test_selectedBorder_data() {
            return [
                {tag: "zoom 1", zoom: 1, width: 3},
                {tag: "zoom 0.67", zoom: 0.67, width: 3},
                {tag: "zoom 0.66", zoom: 0.66, width: 4},
                {tag: "zoom 0.5", zoom: 0.5, width: 5},
                {tag: "zoom 0.3", zoom: 0.3, width: 7}
            ];
        }

        function test_selectedBorder(data) {
            const shown = showInstance("P1", 10, 10, 250, 100);
            const outline = child(shown.item, "outline");
            compare(outline.visible, SystemViewTheme.palette.classBorderVisible);
            compare(outline.border.width, 1);
            compare(outline.border.color,
                    SystemViewTheme.instanceColorFor(true, shown.instance.color, SystemDocumentColorUsage.INSTANCE_BORDER,
                                                     SystemViewTheme.palette));

            SystemViewManager.selectInstance(shown.instance);
            scene.zoom = data.zoom;
            verify(outline.visible);
            compare(outline.border.width, data.width);
            compare(outline.border.color, SystemViewTheme.palette.selectionColor);
        }

        // A zoom step that keeps the selected width touches neither the outline nor the
        // badge's rendering.
        function test_zoomStepsRebuildNothing() {
            const shown = showInstance("P1", 10, 10, 250, 100);
            SystemViewManager.selectInstance(shown.instance);
            items.setConflicted(shown.instance, true);
            const outline = child(shown.item, "outline");
            const badge = child(shown.item, "conflictBadge");
            const background = child(shown.item, "background");
            scene.zoom = 1.2;
            const widthSpy = createTemporaryObject(signalSpyComponent, testCase, {target: outline.border,
                                                                                 signalName: "widthChanged"});
            const sizeSpy = createTemporaryObject(signalSpyComponent, testCase, {target: badge,
                                                                                signalName: "sourceSizeChanged"});
            const radiusSpy = createTemporaryObject(signalSpyComponent, testCase, {target: background,
                                                                                  signalName: "radiusChanged"});
            scene.zoom = 1.5;
            scene.zoom = 1.9;
            compare(widthSpy.count, 0);
            compare(sizeSpy.count, 0);
            compare(radiusSpy.count, 0);
            scene.zoom = 0.30;
            compare(widthSpy.count, 1);
            scene.zoom = 0.29;
            compare(widthSpy.count, 1);
            compare(outline.border.width, 7);
        }

        Component {
            id: signalSpyComponent

            SignalSpy {}
        }

        function test_badgeRenderScale_data() {
            return [
                {tag: "zoom 0.1", zoom: 0.1, factor: 1},
                {tag: "zoom 1", zoom: 1, factor: 1},
                {tag: "zoom 2.5", zoom: 2.5, factor: 3},
                {tag: "zoom 1000", zoom: 1000, factor: 8}
            ];
        }

        function test_badgeRenderScale(data) {
            const shown = showInstance("P1", 0, 0, 250, 100);
            items.setConflicted(shown.instance, true);
            const badge = child(shown.item, "conflictBadge");
            tryCompare(badge, "visible", true);
            scene.zoom = data.zoom;
            compare(badge.width, 20);
            compare(badge.height, 18);
            compare(badge.sourceSize.width, 20 * data.factor * Screen.devicePixelRatio);
            compare(badge.sourceSize.height, 18 * data.factor * Screen.devicePixelRatio);
            tryCompare(badge, "status", Image.Ready);
        }

        // The badge shows while the instance differs from a running agent, and it is made
        // only then.
        function test_conflictBadge() {
            const shown = showInstance("P1", 0, 0, 250, 100);
            compare(findChild(shown.item, "conflictBadge"), null);
            scene.zoom = 2.5;
            items.setConflicted(shown.instance, true);
            const badge = child(shown.item, "conflictBadge");
            tryCompare(badge, "visible", true);
            tryCompare(badge, "status", Image.Ready);
            verify(badge.paintedWidth > 0);
            compare(Qt.size(badge.width, badge.height), Qt.size(20, 18));
            compare(badge.sourceSize.width, 20 * 3 * Screen.devicePixelRatio);
            // Right of the names, at the top of the header.
            const actions = child(shown.item, "actionsRow");
            compare(badge.mapToItem(actions, 0, 0), Qt.point(0, 1));
            items.setConflicted(shown.instance, false);
            tryVerify(() => findChild(shown.item, "conflictBadge") === null);
        }

        function test_agentToggle_data() {
            return [
                {tag: "plain instance", agent: false},
                {tag: "agent, not connected", agent: true}
            ];
        }

        // Without a connection to the network no toggle shows, whatever the hovering. The
        // real pointer hovers the item's body and its header: the item (a drop area, which
        // takes hover) must not keep hover from its frame.
        function test_agentToggle(data) {
            const shown = showInstance("P1", 10, 10, 250, 100);
            items.setAgent(shown.instance, data.agent);
            const toggle = child(shown.item, "agentToggle");
            mouseMove(shown.item, 125, 85);
            tryVerify(function() { return shown.frame.isHovered; });
            compare(shown.item.realHovered, true);
            compare(shown.item.hovered, true);
            tryCompare(toggle, "opacity", data.agent ? 1 : 0);
            verify(!toggle.visible);
            mouseMove(shown.item, 30, 30);
            verify(shown.frame.isHovered);
            verify(shown.item.realHovered);

            mouseMove(host, 990, 790);
            tryVerify(function() { return !shown.frame.isHovered; });
            compare(shown.item.realHovered, false);
            compare(shown.item.hovered, false);
            tryCompare(toggle, "opacity", 0);
        }

        // An elided name shows the class's fully qualified name (after 250 ms) while the
        // pointer is on it; the header shows the comment (after 500 ms) away from the names.
        function test_tooltips() {
            const shown = showInstance("", 10, 10, 250, 100);
            items.setClassName(shown.instance, "Pump" + "p".repeat(200));
            const primary = child(shown.item, "primaryLabel");
            const header = child(shown.item, "header");
            compare(primary.ZqSharedTooltip.delay, 250);
            compare(child(shown.item, "secondaryLabel").ZqSharedTooltip.delay, 250);
            compare(header.ZqSharedTooltip.delay, 500);
            verify(primary.truncated);
            compare(primary.ZqSharedTooltip.text, shown.instance.classObject.fullyQualifiedName);
            verify(!primary.ZqSharedTooltip.visible);

            mouseMove(primary, 20, primary.height / 2);
            tryVerify(function() { return header.labelHovered; });
            verify(primary.ZqSharedTooltip.visible);

            // No comment: nothing over the header; with one, the header away from the names.
            mouseMove(header, header.width / 2, header.height - 6);
            tryVerify(function() { return header.hovered && !header.labelHovered; });
            verify(!primary.ZqSharedTooltip.visible);
            verify(!header.ZqSharedTooltip.visible);
            items.setComment(shown.instance, "A comment");
            verify(header.ZqSharedTooltip.visible);
            compare(header.ZqSharedTooltip.text, "A comment");
            // Over a name, the name's tooltip and not the comment.
            mouseMove(primary, 20, primary.height / 2);
            tryVerify(function() { return header.labelHovered; });
            verify(!header.ZqSharedTooltip.visible);
            mouseMove(host, 990, 790);
            tryVerify(function() { return !header.hovered; });
            verify(!primary.ZqSharedTooltip.visible);
        }

        // The header shows from the zoom at which the children show; below it the
        // unzoomed header keeps the names at their size on screen.
        function test_nestedHeader() {
            items.setClassCanHaveChildren(fixture.createInstance("Pump"), true);
            const group = showInstance("Group", 0, 0, 600, 400);
            items.setContentScale(group.instance, 0.5);
            const nested = showInstance("Inner", 400, 200, 250, 100, group.instance);
            const item = nested.item;
            verify(!item.isAtFirstLevel);
            const minimum = SystemViewTheme.contentMinimumZoom * nested.instance.contentScaleRelativeCoefficient;
            compare(item.childrenMinimumZoom, minimum);

            nested.frame.zoom = minimum;
            verify(item.headerVisible);
            verify(!item.unzoomedHeaderVisible);
            verify(child(item, "header").visible);

            nested.frame.zoom = minimum * 0.9;
            verify(!item.headerVisible);
            verify(item.unzoomedHeaderVisible);
            verify(!child(item, "header").visible);
            verify(child(item, "unzoomedHeader").visible);
            compare(child(item, "unzoomedColumn").scale, 2);
            compare(child(item, "unzoomedPrimaryLabel").text, "Inner");
        }

        // Past the group's maximum zoom the children take the whole area.
        function test_hideLevel() {
            items.setClassCanHaveChildren(fixture.createInstance("Pump"), true);
            const group = showInstance("Group", 0, 0, 600, 400);
            const item = group.item;
            scene.zoom = SystemViewTheme.groupInstanceMaximumZoom;
            verify(!item.hideLevel);

            fixture.createInstance("Inner", group.instance);
            verify(item.hideLevel);
            for (const name of ["background", "header", "outline", "ioLists", "front"])
                verify(!child(item, name).visible, name);
            verify(item.childrenLoader.visible);

            scene.zoom = SystemViewTheme.groupInstanceMaximumZoom * 0.99;
            verify(!item.hideLevel);
            verify(child(item, "background").visible);
            verify(child(item, "header").visible);
        }

        // A link's drag is announced before it starts, as the create-link overlay does.
        function startDrag(instance, io, keys, x, y) {
            SystemViewManager.linkDragInProgress = keys.indexOf("IO") !== -1 || keys.indexOf("TRIGGER") !== -1;
            dragger.instance = instance;
            dragger.io = io;
            dragger.keys = keys;
            dragger.x = 990;
            dragger.y = 790;
            dragger.Drag.active = true;
            wait(0);
            dragger.x = x;
            dragger.y = y;
            wait(0);
        }

        function test_ioDrops_data() {
            return [
                {tag: "IO of another instance over an instance without children", keys: ["IO"], own: false,
                 canHaveChildren: false, ioOver: true, decoration: false},
                {tag: "IO of another instance over a group", keys: ["IO"], own: false,
                 canHaveChildren: true, ioOver: true, decoration: true},
                {tag: "IO of the instance itself", keys: ["IO"], own: true,
                 canHaveChildren: true, ioOver: false, decoration: false},
                {tag: "IO of a splitter", keys: ["SPLITTER", "IO"], own: false, splitter: true,
                 canHaveChildren: true, ioOver: false, decoration: false}
            ];
        }

        function test_ioDrops(data) {
            fixture.addClassIO(false, "out", IOValueType.INTEGER);
            const other = fixture.createInstance("Other");
            fixture.place(other, 700, 600);
            const shown = showInstance("Target", 10, 10, 400, 300);
            items.setClassCanHaveChildren(shown.instance, data.canHaveChildren);
            const source = data.own ? shown.instance : other;
            // An IO dragged from a splitter: its drag carries both keys, its source is the splitter.
            const dragSource = data.splitter ? items.createSplitter(700, 100) : source;
            verify(dragSource);
            const undoCount = fixture.undoCount();

            startDrag(dragSource, fixture.classIO(source, false, "out"), data.keys, 250, 200);
            compare(shown.item.ioIsDraggedOver, data.ioOver);
            compare(shown.item.instanceIsDraggedOver, false);
            compare(shown.item.showsDropTargetDecoration, data.decoration);
            // The decoration is made only while it shows, and fades in.
            if (data.decoration) {
                const decoration = child(shown.item, "dropTargetDecoration");
                verify(decoration.opacity < 1, decoration.opacity);
                tryCompare(decoration, "opacity", 1);
                verify(decoration.visible);
            } else {
                compare(findChild(shown.item, "dropTargetDecoration"), null);
            }

            if (!data.decoration) {
                dragger.Drag.drop();
                wait(0);
                compare(fixture.undoCount(), undoCount);
                compare(fixture.linkCount(), 0);
            }
        }

        function test_ioDropOnGroupCreatesTool_data() {
            return [
                {tag: "output: an observer fed by it", input: false, tool: "observer", toolIO: "wildcard"},
                {tag: "input: a writer feeding it", input: true, tool: "writer", toolIO: "value"}
            ];
        }

        // An IO of another instance dropped inside a group creates, in one undo step, the
        // tool of its kind inside that group, linked to that IO.
        function test_ioDropOnGroupCreatesTool(data) {
            fixture.addClassIO(true, "in", IOValueType.INTEGER);
            fixture.addClassIO(false, "out", IOValueType.INTEGER);
            const other = fixture.createInstance("Other");
            fixture.place(other, 700, 600);
            const shown = showInstance("Target", 10, 10, 400, 300);
            items.setClassCanHaveChildren(shown.instance, true);
            const io = fixture.classIO(other, data.input, data.input ? "in" : "out");
            const undoCount = fixture.undoCount();
            // An empty group makes no content: its first child does.
            verify(!shown.item.childrenLoader.visible);
            compare(shown.item.childrenLoader.item, null);

            startDrag(other, io, ["IO"], 250, 200);
            verify(shown.item.showsDropTargetDecoration);
            verify(dragger.Drag.drop() !== Qt.IgnoreAction);
            wait(0);
            const tools = items.toolsIn(shown.instance);
            compare(tools.length, 1);
            verify(shown.item.childrenLoader.visible);
            tryVerify(function() { return !!findChild(shown.item.childrenLoader.item, "instances"); });
            const toolItems = findChild(shown.item.childrenLoader.item, "instances");
            tryVerify(function() { return toolItems.children.length > 1; }, 5000, "the tool's item");
            const tool = tools[0];
            compare(items.toolUuid(tool), "com.orvalink.tarnel.tool." + data.tool);
            const toolIO = items.ioOf(tool, !data.input, data.toolIO);
            verify(toolIO);
            verify(data.input ? fixture.linkBetween(toolIO, io) : fixture.linkBetween(io, toolIO));
            compare(fixture.linkCount(), 1);
            compare(fixture.undoCount(), undoCount + 1);

            fixture.undo();
            compare(items.toolsIn(shown.instance).length, 0);
            compare(fixture.linkCount(), 0);
            tryCompare(shown.item.childrenLoader, "item", null);
        }

        function test_instanceDragShowsDecoration() {
            items.setClassCanHaveChildren(fixture.createInstance("Pump"), true);
            const shown = showInstance("Group", 10, 10, 400, 300);
            startDrag(null, null, ["BASIC_INSTANCE"], 250, 200);
            verify(shown.item.instanceIsDraggedOver);
            verify(shown.item.showsDropTargetDecoration);
            const decoration = child(shown.item, "dropTargetDecoration");
            tryCompare(decoration, "opacity", 1);
            dragger.Drag.active = false;
            wait(0);
            verify(!shown.item.instanceIsDraggedOver);
            // It fades out, then goes.
            verify(decoration.opacity > 0);
            compare(child(shown.item, "dropTargetDecoration"), decoration);
            tryVerify(() => findChild(shown.item, "dropTargetDecoration") === null);
        }

        // Two instances with triggers, A's trigger output dragged over B's header.
        function showTriggerInstances() {
            items.setClassHasTriggers(fixture.createInstance("Pump"), true);
            const a = showInstance("A", 10, 10, 250, 150);
            const b = showInstance("B", 400, 10, 250, 150);
            verify(a.instance.triggerOut);
            verify(b.instance.triggerIn);
            return {a: a, b: b};
        }

        function test_triggerDrop() {
            const shown = showTriggerInstances();
            const b = shown.b.item;
            const point = b.triggerInPoint;
            verify(point.visible);
            compare(point.opacity, 0);
            const undoCount = fixture.undoCount();

            const header = b.mapToItem(host, 125, 30);
            startDrag(shown.a.instance, shown.a.instance.triggerOut, ["TRIGGER"], header.x, header.y);
            compare(b.triggerDropArea.target, shown.b.instance.triggerIn);
            compare(b.triggerDropArea.destination, point);
            verify(point.forceContainsValidDragFeedback);
            compare(point.opacity, 1);

            dragger.Drag.drop();
            wait(0);
            compare(fixture.linkCount(), 1);
            compare(fixture.undoCount(), undoCount + 1);
            compare(b.triggerDropArea.target, null);
            dragger.Drag.active = false;
            mouseMove(host, 990, 790);
            // Linked, the point stays opaque.
            tryCompare(point, "opacity", 1);
            fixture.undo();
            compare(fixture.linkCount(), 0);
        }

        // B's trigger input cannot take a link from B's own trigger output.
        function test_triggerDropRefused() {
            const shown = showTriggerInstances();
            const b = shown.b.item;
            const header = b.mapToItem(host, 125, 30);
            startDrag(shown.b.instance, shown.b.instance.triggerOut, ["TRIGGER"], header.x, header.y);
            compare(b.triggerDropArea.target, null);
            verify(!b.triggerInPoint.forceContainsValidDragFeedback);
            dragger.Drag.drop();
            wait(0);
            compare(fixture.linkCount(), 0);
        }

        // The IO rows of a frame whose area the canvas shows in part: [top, top + height]
        // in the frame's parent coordinates. Each is {y, io, label} in the scene's coordinates.
        function shownIORows(shown, list, top, height) {
            shown.frame.parentVisibleArea = Qt.rect(-1000, top, 3000, height);
            const column = findChild(list.dotsColumnParent, "dotsColumn");
            verify(column);
            const labels = childrenWithIO(findChild(list, "labelsColumn"));
            const points = childrenWithIO(column);
            compare(labels.length, points.length);
            let rows = points.map(point => ({y: point.mapToItem(scene, 0, 0).y, io: point.io}));
            rows.sort((a, b) => a.y - b.y);
            labels.forEach(label => {
                const y = label.mapToItem(scene, 0, 0).y;
                verify(rows.some(row => Math.abs(row.y - y) < 0.01 && row.io === label.io), label.io.name);
            });
            return rows;
        }

        function childrenWithIO(item) {
            let found = [];
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].io !== undefined && item.children[i].io !== null)
                    found.push(item.children[i]);
            }
            return found;
        }

        // A long IO list makes items for the rows the canvas shows and a few more, each row at
        // the place of its IO, and follows the visible area as it moves.
        function test_ioRowsFollowTheVisibleArea_data() {
            return [
                {tag: "top", top: 0, height: 400},
                {tag: "middle", top: 3000, height: 500},
                {tag: "across the end", top: 6400, height: 2000},
                {tag: "zoomed out", top: 500, height: 5000},
            ];
        }

        function test_ioRowsFollowTheVisibleArea(data) {
            const count = 300;
            const rowHeight = SystemViewTheme.ioItemHeight;
            for (let i = 0; i < count; ++i)
                fixture.addClassIO(true, "in" + i, IOValueType.INTEGER);
            const shown = showInstance("P1", 10, 40, 250, count * rowHeight + 80);
            const inputs = child(shown.item, "inputsList");
            compare(inputs.height, count * rowHeight);
            const listTop = inputs.mapToItem(scene, 0, 0).y;
            const listBottom = listTop + count * rowHeight;

            const rows = shownIORows(shown, inputs, data.top, data.height);
            verify(rows.length > 0);
            verify(rows.length < count || data.height >= count * rowHeight / 2, rows.length);
            // Contiguous rows, each at its IO's row, covering the part shown.
            for (let i = 0; i < rows.length; ++i) {
                const row = Math.round((rows[i].y - listTop) / rowHeight);
                compare(rows[i].y, listTop + row * rowHeight);
                compare(rows[i].io, shown.instance.inputs.get(row), "row " + row);
                if (i > 0)
                    compare(rows[i].y - rows[i - 1].y, rowHeight);
            }
            verify(rows[0].y <= Math.max(listTop, data.top), rows[0].y);
            verify(rows[rows.length - 1].y + rowHeight >= Math.min(listBottom, data.top + data.height));
            // At most a block of rows more on each side.
            verify(rows[0].y >= data.top - 32 * rowHeight);
            verify(rows[rows.length - 1].y <= data.top + data.height + 32 * rowHeight);

            // Shown elsewhere, other rows.
            const moved = shownIORows(shown, inputs, data.top + 2000, data.height);
            if (data.top + 2000 < listBottom) {
                verify(moved.length > 0);
                verify(moved[0].y <= data.top + 2000);
                verify(moved[moved.length - 1].y + rowHeight >= Math.min(listBottom, data.top + 2000 + data.height));
            } else {
                compare(moved.length, 0);
            }
        }

        function test_taskTime() {
            const shown = showTriggerInstances();
            const b = shown.b.item;
            // No field while the instance times no task.
            compare(b.taskTimeField, null);
            verify(fixture.link(shown.a.instance, shown.a.instance.triggerOut, shown.b.instance,
                                shown.b.instance.triggerIn));
            verify(shown.b.instance.handleSimulationTimer);
            const field = b.taskTimeField;
            verify(field !== null);
            verify(field.shown);
            // It fades in.
            verify(field.opacity < 1, field.opacity);
            tryCompare(field, "opacity", 1);
            verify(field.visible);
            compare(field.text, shown.b.instance.simulationDurationStr);
            verify(!field.readOnly);

            const undoCount = fixture.undoCount();
            mouseClick(field);
            verify(field.activeFocus);
            compare(field.selectedText, field.text);
            keySequence(StandardKey.SelectAll);
            for (const character of "00:00:02.500")
                keyClick(character);
            keyClick(Qt.Key_Return);
            compare(items.simulationDuration(shown.b.instance), 2500);
            compare(fixture.undoCount(), undoCount + 1);
            field.focus = false;
            compare(field.text, shown.b.instance.simulationDurationStr);

            // While a task runs: its countdown, not editable.
            items.setSimulationActive(shown.b.instance, true);
            verify(b.simulationIsActive);
            verify(field.readOnly);
            compare(field.text, shown.b.instance.simulationCountdownStr);
            items.setSimulationActive(shown.b.instance, false);
            verify(!field.readOnly);
            compare(field.text, shown.b.instance.simulationDurationStr);

            // An item made for an instance that already times a task shows its field at once.
            const again = createTemporaryObject(frameComponent, scene, {
                instance: shown.b.instance, source: SystemViewManager.getInstanceViewUrl(shown.b.instance)});
            tryVerify(function() { return again.container.item !== null; });
            const made = again.container.item.taskTimeField;
            verify(made !== null);
            compare(made.opacity, 1);
            compare(made.text, shown.b.instance.simulationDurationStr);
        }
    }
}
