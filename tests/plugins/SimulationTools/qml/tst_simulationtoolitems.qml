import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import SimulationToolsTest 1.0

// The items of the Start and End tools, each loaded through the frame of its instance on
// a real view, inside a drop area that routes drags to the items.
Item {
    id: host

    width: 800
    height: 600

    ZqDropArea {
        id: canvas

        anchors.fill: parent

        Item {
            id: scene

            x: 20
            y: 20
        }
    }

    // Where the shared tooltip shows.
    ZqLayer {
        anchors.fill: parent
    }

    // Drags as the create-link overlay starts them: their source exposes an instance and an IO.
    Item {
        id: dragger

        property QtObject instance: null
        property QtObject io: null
        property var keys: ["TRIGGER"]

        width: 2
        height: 2
        Drag.keys: dragger.keys
        Drag.source: dragger
    }

    Component {
        id: frameComponent

        ResizableInstanceContainerItem {
            zoom: 1
            parentVisibleArea: Qt.rect(-100000, -100000, 200000, 200000)
        }
    }

    SignalSpy {
        id: writtenSpy

        signalName: "written"
    }

    TestCase {
        name: "SimulationToolItems"
        when: windowShown

        readonly property string launchRun: "com.orvalink.tarnel.tool.launchrun"
        readonly property string haltRun: "com.orvalink.tarnel.tool.haltrun"

        function init() {
            wait(0);
            Fixture.reset();
            writtenSpy.clear();
            writtenSpy.target = null;
        }

        function cleanup() {
            SystemViewManager.linkDragInProgress = false;
            dragger.Drag.active = false;
            dragger.instance = null;
            dragger.io = null;
            dragger.keys = ["TRIGGER"];
            for (let i = scene.children.length - 1; i >= 0; --i)
                scene.children[i].destroy();
            mouseMove(host, 790, 590);
            wait(0);
        }

        // A tool instance at (x, y) and its item, loaded from the manager's URL through a frame.
        function showTool(toolUuid, x, y) {
            const instance = Fixture.addTool(toolUuid, x, y);
            verify(instance, toolUuid);
            const frame = createTemporaryObject(frameComponent, scene, {
                instance: instance, source: SystemViewManager.getInstanceViewUrl(instance)});
            verify(frame);
            tryVerify(() => frame.container.item !== null);
            const item = frame.container.item;
            waitForRendering(item);
            return {instance: instance, frame: frame, item: item};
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

        // A link's drag is announced as the create-link overlay does.
        function startDrag(instance, io, keys, target) {
            SystemViewManager.linkDragInProgress = keys.indexOf("IO") !== -1 || keys.indexOf("TRIGGER") !== -1;
            dragger.instance = instance;
            dragger.io = io;
            dragger.keys = keys;
            dragger.x = 790;
            dragger.y = 590;
            dragger.Drag.active = true;
            wait(0);
            const point = target.mapToItem(host, target.width / 2 + 8, target.height / 2 + 20);
            dragger.x = point.x;
            dragger.y = point.y;
            wait(0);
        }

        function test_items_data() {
            return [
                {tag: "Start", tool: launchRun, url: "qrc:/qml/LaunchRun/LaunchRunSystemViewItem.qml",
                 isStart: true},
                {tag: "End", tool: haltRun, url: "qrc:/qml/HaltRun/HaltRunSystemViewItem.qml", isStart: false}
            ];
        }

        // The item of each tool: its size, the bar and trigger point on its side, the centre.
        function test_items(data) {
            const shown = showTool(data.tool, 100, 100);
            const item = shown.item;
            compare(SystemViewManager.getInstanceViewUrl(shown.instance), data.url);
            compare(item.width, 80);
            compare(item.height, 80);
            verify(!item.allowsHorizontalResizing);
            verify(!item.allowsVerticalResizing);
            verify(!shown.frame.allowsHorizontalResizing);
            verify(!shown.frame.allowsVerticalResizing);
            verify(!shown.frame.allowsCornerResizing);

            // A resize gesture from the corner of the selected tool changes nothing.
            Fixture.select(shown.instance);
            tryVerify(() => item.selected);
            mousePress(shown.frame, 79, 79);
            mouseMove(shown.frame, 100, 100);
            mouseMove(shown.frame, 140, 130);
            mouseRelease(shown.frame, 140, 130);
            wait(0);
            compare(shown.instance.width, 80);
            compare(shown.instance.height, 80);
            compare(item.width, 80);
            Fixture.unselectAll();

            const io = data.isStart ? shown.instance.controller.triggerOut : shown.instance.controller.triggerIn;
            verify(io);
            compare(item.triggerIO, io);
            const point = item.triggerPoint;
            compare(point.io, io);
            verify(point.visible);
            compare(point.x + point.width / 2, data.isStart ? 80 : 0);
            compare(point.y + point.height / 2, 40);
            verify(!point.shadowVisible);
            compare(item.destination, point);

            const bar = item.connectionBar;
            compare(bar.height, 4);
            compare(bar.width, 40);
            compare(bar.x, data.isStart ? 40 : 0);
            compare(bar.y + bar.height / 2, 40);
            compare(bar.color, SystemViewTheme.grey5);

            if (data.isStart) {
                const button = item.startButton;
                compare(button.text, "START");
                compare(button.width, 50);
                compare(button.x + button.width / 2, 40);
                compare(button.y + button.height / 2, 40);
            } else {
                const disc = item.endDisc;
                compare(disc.width, 50);
                compare(disc.radius, 25);
                compare(disc.x + disc.width / 2, 40);
                compare(disc.y + disc.height / 2, 40);
                compare(disc.color, SystemViewTheme.grey6);
                compare(item.endLabel.text, "END");
                compare(item.endLabel.color, Qt.color("white"));
                verify(item.endLabel.visible);
            }
        }

        function test_clickingStartSendsOneContext() {
            const shown = showTool(launchRun, 100, 100);
            const output = shown.instance.controller.triggerOut;
            const before = Fixture.contextId(output);
            writtenSpy.target = output;
            const button = shown.item.startButton;
            mouseClick(button, button.width / 2, button.height / 2);
            compare(writtenSpy.count, 1);
            const sent = Fixture.contextId(output);
            verify(sent !== before);

            // Outside the disc, in a corner of the button's square: nothing.
            mouseClick(button, 2, 2);
            compare(writtenSpy.count, 1);
            compare(Fixture.contextId(output), sent);
        }

        function test_background_data() {
            return [
                {tag: "Start", tool: launchRun, isStart: true},
                {tag: "End", tool: haltRun, isStart: false}
            ];
        }

        // Shown while hovered or selected; the End tool hides it while it is being dragged.
        function test_background(data) {
            const shown = showTool(data.tool, 100, 100);
            const item = shown.item;
            const background = childNamed(item, "background");
            verify(!item.hovered);
            verify(!background.visible);

            mouseMove(item, 70, 10);
            tryVerify(() => item.hovered);
            verify(background.visible);
            mouseMove(host, 790, 590);
            tryVerify(() => !item.hovered);
            verify(!background.visible);

            Fixture.select(shown.instance);
            tryVerify(() => item.selected);
            verify(background.visible);
            Fixture.unselectAll();
            tryVerify(() => !item.selected);
            verify(!background.visible);

            // A real drag of the tool by its body.
            mousePress(item, 70, 10);
            mouseMove(item, 75, 15);
            mouseMove(item, 90, 30);
            mouseMove(item, 100, 40);
            tryVerify(() => item.dragged);
            // Pressing selected the tool: unselected, only the hover is left.
            Fixture.unselectAll();
            tryVerify(() => !item.selected);
            verify(item.hovered);
            compare(background.visible, data.isStart);
            mouseRelease(item, 100, 40);
            tryVerify(() => !item.dragged);
        }

        function test_triggerLinkDroppedOnEnd() {
            const start = showTool(launchRun, 0, 100);
            const end = showTool(haltRun, 300, 100);
            const item = end.item;
            const undoCount = Fixture.undoCount();
            verify(!item.containsValidDrag);

            startDrag(start.instance, start.instance.controller.triggerOut, ["TRIGGER"], item);
            verify(item.containsValidDrag);
            compare(item.destination, item.triggerPoint);
            verify(item.triggerPoint.forceContainsValidDragFeedback);
            dragger.Drag.drop();
            wait(0);
            compare(Fixture.linkCount(), 1);
            compare(Fixture.undoCount(), undoCount + 1);
            verify(!item.containsValidDrag);
            dragger.Drag.active = false;

            // Linked: the bar takes the trigger colour and the point its shadow.
            tryVerify(() => item.triggerPoint.hasLinks);
            compare(item.connectionBar.color, SystemViewTheme.palette.ioTrigger);
            verify(item.triggerPoint.shadowVisible);
            compare(start.item.connectionBar.color, SystemViewTheme.palette.ioTrigger);

            // A second drag of the same output: the link exists, the manager refuses it.
            startDrag(start.instance, start.instance.controller.triggerOut, ["TRIGGER"], item);
            verify(!item.containsValidDrag);
            dragger.Drag.drop();
            wait(0);
            compare(Fixture.linkCount(), 1);
            compare(Fixture.undoCount(), undoCount + 1);
            dragger.Drag.active = false;

            Fixture.undo();
            compare(Fixture.linkCount(), 0);
            tryVerify(() => !item.triggerPoint.hasLinks);
            compare(item.connectionBar.color, SystemViewTheme.grey5);
        }

        function test_dataOutputRefusedByEnd() {
            const other = Fixture.addTool("test.simulation-data-tool", 0, 300);
            verify(other);
            const end = showTool(haltRun, 300, 100);
            const undoCount = Fixture.undoCount();
            startDrag(other, Fixture.dataOutput(other), ["IO"], end.item);
            verify(!end.item.containsValidDrag);
            verify(!end.item.triggerPoint.forceContainsValidDragFeedback);
            dragger.Drag.drop();
            wait(0);
            compare(Fixture.linkCount(), 0);
            compare(Fixture.undoCount(), undoCount);
        }

        // A link dragged from the End tool's trigger input onto the Start tool, which the
        // manager allows: the Start tool takes it.
        function test_linkFromEndDroppedOnStart() {
            const start = showTool(launchRun, 0, 100);
            const end = showTool(haltRun, 300, 100);
            startDrag(end.instance, end.instance.controller.triggerIn, ["TRIGGER"], start.item);
            verify(start.item.containsValidDrag);
            dragger.Drag.drop();
            wait(0);
            compare(Fixture.linkCount(), 1);
        }

        // START pressed on a Start tool linked to an End tool: the run reaches the End tool.
        function test_pressReachesEnd() {
            const start = showTool(launchRun, 0, 100);
            const end = showTool(haltRun, 300, 100);
            startDrag(start.instance, start.instance.controller.triggerOut, ["TRIGGER"], end.item);
            dragger.Drag.drop();
            wait(0);
            dragger.Drag.active = false;
            compare(Fixture.linkCount(), 1);
            const input = end.instance.controller.triggerIn;
            writtenSpy.target = input;
            const button = start.item.startButton;
            mouseClick(button, button.width / 2, button.height / 2);
            compare(writtenSpy.count, 1);
            compare(Fixture.contextId(input), Fixture.contextId(start.instance.controller.triggerOut));
        }
    }
}
