import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import CanvasQuickTest 1.0

// The whole canvas of a view on real documents, and its drop area alone, with real mouse,
// wheel, key and drag events through the window.
Item {
    id: host
    width: 1000
    height: 700

    Item {
        id: viewParent

        anchors.fill: parent
    }

    // Where the palette popups open.
    Item {
        objectName: "overlayLayer"
        anchors.fill: parent
    }

    // Drags of the canvas's own items: their source exposes an instance and an IO.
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
        id: viewComponent

        ZoomableSystemView {
            width: host.width
            height: host.height
        }
    }

    Component {
        id: dropAreaComponent

        SystemViewDropArea {
            x: 100
            y: 50
            width: 600
            height: 400
        }
    }

    // What else in the program holds the context of a view (its tab, its bars): the
    // manager keeps a context while some query asks for it.
    Component {
        id: queryComponent

        SystemViewContextQuery {}
    }

    SignalSpy {
        id: ioDropSpy

        signalName: "ioDroppedAt"
    }

    TestCase {
        id: testCase

        name: "ZoomableSystemView"
        when: windowShown

        readonly property var fixture: CanvasFixture
        readonly property var zoomFixture: ZoomFixture

        function init() {
            wait(0);
            fixture.reset();
            fixture.addClassIO(true, "in", IOValueType.INTEGER);
            fixture.addClassIO(false, "out", IOValueType.INTEGER);
            SystemViewManager.showLinks = true;
            ioDropSpy.clear();
        }

        function cleanup() {
            SystemViewManager.linkDragInProgress = false;
            dragger.Drag.active = false;
            dragger.instance = null;
            dragger.io = null;
            dragger.keys = ["IO"];
            keyRelease(Qt.Key_Space);
            mouseMove(host, 990, 690);
            wait(0);
        }

        // A class instance of the current view at (x, y), 200 × 120.
        function instance(name, x, y, parentGroup) {
            const created = fixture.createInstance(name, parentGroup === undefined ? null : parentGroup);
            zoomFixture.setGeometry(created, x, y, 200, 120);
            return created;
        }

        function showView(properties) {
            const view = createTemporaryObject(viewComponent, viewParent,
                                               Object.assign({systemView: zoomFixture.currentView()},
                                                             properties === undefined ? {} : properties));
            verify(view);
            tryVerify(function() { return view.systemViewContext !== null; });
            return view;
        }

        function frame(instance) {
            tryVerify(function() { return zoomFixture.frameOf(instance) !== null; }, 2000, "no frame");
            return zoomFixture.frameOf(instance);
        }

        // The centre of @p instance's frame in @p item's coordinates.
        function centreOf(instance, item) {
            const shown = frame(instance);
            return shown.mapToItem(item, shown.width / 2, shown.height / 2);
        }

        function named(item, objectName) {
            const found = findChild(item, objectName);
            verify(found, objectName);
            return found;
        }

        // The delegates of a layer, without its filter and repeater.
        function delegatesOf(layer) {
            const found = [];
            for (let index = 0; index < layer.children.length; ++index) {
                const child = layer.children[index];
                if (child.link !== undefined || child.instance !== undefined)
                    found.push(child);
            }
            return found;
        }

        // A link's drag is announced as the create-link overlay does.
        function startDrag(instance, io, keys, x, y) {
            SystemViewManager.linkDragInProgress = keys.indexOf("IO") !== -1 || keys.indexOf("TRIGGER") !== -1;
            dragger.instance = instance;
            dragger.io = io;
            dragger.keys = keys;
            dragger.x = 995;
            dragger.y = 695;
            dragger.Drag.active = true;
            wait(0);
            dragger.x = x;
            dragger.y = y;
            wait(0);
        }

        // Drags of the canvas's items and of data from outside, on the drop area alone and on
        // the whole canvas of a main view and of a pattern view.
        function test_dragValidity_data() {
            return [
                {tag: "instance", keys: ["BASIC_INSTANCE"], receives: true, invalid: false},
                {tag: "agent instance", keys: ["AGENT_INSTANCE"], receives: true, invalid: false},
                {tag: "instance refused", keys: ["BASIC_INSTANCE"], receives: false, invalid: true},
                {tag: "IO", keys: ["IO"], receives: true, invalid: false},
                {tag: "IO refused", keys: ["IO"], receives: false, invalid: true},
                {tag: "IO of a splitter", keys: ["SPLITTER", "IO"], receives: true, invalid: false},
                {tag: "trigger", keys: ["TRIGGER"], receives: true, invalid: true},
                {tag: "nothing known", keys: ["ANYTHING"], receives: true, invalid: true}
            ];
        }

        function test_dragValidity(data) {
            const area = createTemporaryObject(dropAreaComponent, host,
                                               {canReceiveIO: data.receives, canReceiveInstances: data.receives});
            verify(area);
            const source = instance("Source", 800, 500);
            verify(!area.containsInvalidDrag);
            startDrag(source, fixture.classIO(source, false, "out"), data.keys, 300, 200);
            verify(area.containsDrag);
            compare(area.containsInvalidDrag, data.invalid);
            dragger.Drag.active = false;
            wait(0);
            verify(!area.containsInvalidDrag);
        }

        function test_dragsOfPatternViews_data() {
            return [
                {tag: "instance", keys: ["BASIC_INSTANCE"]},
                {tag: "IO", keys: ["IO"]}
            ];
        }

        // All instances of a pattern view lie inside its pattern root: the canvas refuses them.
        function test_dragsOfPatternViews(data) {
            const main = instance("Main", 800, 500);
            const patternView = zoomFixture.patternViewOf(main);
            verify(patternView);
            const view = showView({systemView: patternView});
            verify(!view.canReceiveIO);
            verify(!view.canReceiveInstances);
            startDrag(main, fixture.classIO(main, false, "out"), data.keys, 300, 300);
            verify(view.containsDrag);
            verify(view.containsInvalidDrag);
            // A main view takes the same drag.
            dragger.Drag.active = false;
            wait(0);
            view.systemView = zoomFixture.currentView();
            verify(view.canReceiveIO);
            startDrag(main, fixture.classIO(main, false, "out"), data.keys, 300, 300);
            verify(view.containsDrag);
            verify(!view.containsInvalidDrag);
        }

        // Data from outside: a library class (the toolbar's payload) is taken; a type that
        // nothing handles is refused by the native event itself, and is not kept as a drag
        // over the area, whose end the area would never hear of.
        function test_mimeDrags_data() {
            return [
                {tag: "library class on the drop area", area: true, kind: "class", accepted: true},
                {tag: "unknown type on the drop area", area: true, kind: "unknown", accepted: false},
                {tag: "library class on the canvas", area: false, kind: "class", accepted: true},
                {tag: "unknown type on the canvas", area: false, kind: "unknown", accepted: false}
            ];
        }

        function test_mimeDrags(data) {
            const target = data.area ? createTemporaryObject(dropAreaComponent, host) : showView();
            verify(target);
            const answers = zoomFixture.startMimeDrag(target, data.kind, [Qt.point(200, 200), Qt.point(220, 210)]);
            compare(answers.enter, data.accepted);
            compare(answers.moves, [data.accepted, data.accepted]);
            compare(target.containsDrag, data.accepted);
            verify(!target.containsInvalidDrag);
            zoomFixture.leaveDrag(target);
            verify(!target.containsDrag);
            verify(!target.containsInvalidDrag);
        }

        // An output dropped on the empty area: reported once, in the area's coordinates.
        function test_ioDropOnTheDropArea_data() {
            return [
                {tag: "received", receives: true},
                {tag: "refused", receives: false}
            ];
        }

        function test_ioDropOnTheDropArea(data) {
            const area = createTemporaryObject(dropAreaComponent, host, {canReceiveIO: data.receives});
            verify(area);
            ioDropSpy.target = area;
            const source = instance("Source", 800, 500);
            const io = fixture.classIO(source, false, "out");
            startDrag(source, io, ["IO"], 300, 200);
            const action = dragger.Drag.drop();
            if (!data.receives) {
                compare(action, Qt.IgnoreAction);
                compare(ioDropSpy.count, 0);
                return;
            }
            verify(action !== Qt.IgnoreAction);
            compare(ioDropSpy.count, 1);
            const args = ioDropSpy.signalArguments[0];
            compare(args[0], source);
            compare(args[1], io);
            compare(args[2], 200);
            compare(args[3], 150);
        }

        // Back links below the instances, front links above, one item each; none without links.
        function test_layers() {
            const a = instance("A", 100, 150);
            const b = instance("B", 500, 300);
            const c = instance("C", 100, 450);
            verify(fixture.link(a, fixture.classIO(a, false, "out"), b, fixture.classIO(b, true, "in")));
            const front = zoomFixture.addFrontLink(b, fixture.classIO(b, false, "out"), c, fixture.classIO(c, true, "in"));
            verify(front);
            const view = showView();
            const backLayer = named(view, "backLinks");
            const instancesLayer = named(view, "instances");
            const frontLayer = named(view, "frontLinks");
            frame(c);
            tryVerify(function() { return delegatesOf(backLayer).length === 1; });
            compare(delegatesOf(instancesLayer).length, 3);
            tryVerify(function() { return delegatesOf(frontLayer).length === 1; });
            compare(delegatesOf(frontLayer)[0].link, front);
            verify(delegatesOf(backLayer)[0].link !== front);
            // Back to front.
            verify(backLayer.parent === instancesLayer.parent && frontLayer.parent === instancesLayer.parent);
            const layers = instancesLayer.parent.children;
            let order = [];
            for (let index = 0; index < layers.length; ++index)
                order.push(layers[index].objectName);
            compare(order.indexOf("backLinks") < order.indexOf("instances"), true);
            compare(order.indexOf("instances") < order.indexOf("frontLinks"), true);

            SystemViewManager.showLinks = false;
            tryVerify(function() { return delegatesOf(backLayer).length === 0; });
            compare(delegatesOf(frontLayer).length, 0);
            compare(delegatesOf(instancesLayer).length, 3);
            SystemViewManager.showLinks = true;
            tryVerify(function() { return delegatesOf(backLayer).length === 1; });

            // The actions bar: 40 below the top, centred.
            const bar = named(view, "actionsBar");
            compare(bar.y, 40);
            fuzzyCompare(bar.x + bar.width / 2, view.width / 2, 0.5);
        }

        // A link from far away to an instance two levels down (inside a class instance inside
        // another), both ends out of view: the document moves that end into view and the link
        // is drawn at once, the undo moves it back out and the link goes, without a pan or zoom.
        function test_linkToADeepEndMovedByTheDocument() {
            const far = instance("Far", -4000, 100);
            const outer = instance("Outer", 100, 100);
            zoomFixture.setClassCanHaveChildren(outer);
            zoomFixture.setGeometry(outer, 100, 100, 900, 600);
            const middle = instance("Middle", 20, 20, outer);
            zoomFixture.setGeometry(middle, 20, 20, 1600, 1000);
            const deep = instance("Deep", 40, 30000, middle);
            const link = zoomFixture.addFrontLink(far, fixture.classIO(far, false, "out"),
                                                  deep, fixture.classIO(deep, true, "in"));
            verify(link);
            const view = showView();
            const frontLayer = named(view, "frontLinks");
            frame(outer);
            wait(50);
            compare(delegatesOf(frontLayer).length, 0);

            zoomFixture.moveByCommand(deep, 40, 40);
            tryVerify(function() { return delegatesOf(frontLayer).length === 1; }, 2000, "the link is not drawn");
            compare(delegatesOf(frontLayer)[0].link, link);
            fixture.undo();
            tryVerify(function() { return delegatesOf(frontLayer).length === 0; }, 2000, "the link stays drawn");

            // Drawn where the end was moved to, then panned out of view: the undo brings the end
            // back into view, and the link with it.
            // (The deep end has no item of its own at this zoom: where the link ends tells where it is.)
            zoomFixture.moveByCommand(deep, 40, 40);
            tryVerify(function() { return delegatesOf(frontLayer).length === 1; }, 2000, "the link is not drawn");
            wait(50);
            const before = link.destinationPoint.y + view.workspace.originY;
            zoomFixture.moveByCommand(deep, 40, 1200);
            tryVerify(function() { return link.destinationPoint.y + view.workspace.originY > before + 100; }, 2000,
                      "the link does not follow its end");
            compare(delegatesOf(frontLayer).length, 1);
            // The whole instance out of view, not only its input.
            const shift = view.height - (link.destinationPoint.y + view.workspace.originY) + 100;
            verify(before + shift < view.height - 20, "the first place stays in view");
            view.translate(0, shift);
            tryVerify(function() { return delegatesOf(frontLayer).length === 0; }, 2000, "the link stays drawn");
            fixture.undo();
            tryVerify(function() { return delegatesOf(frontLayer).length === 1; }, 2000,
                      "the link is not drawn after the undo");
        }

        // Instances away from the visible area have no item.
        function test_onlyVisibleInstancesHaveItems() {
            const near = instance("Near", 100, 100);
            const far = instance("Far", 5000, 5000);
            const view = showView();
            frame(near);
            compare(zoomFixture.frameOf(far), null);
            view.translate(-4800, -4800);
            frame(far);
            tryVerify(function() { return zoomFixture.frameOf(near) === null; });
        }

        function test_backgroundOpacity_data() {
            return [
                {tag: "1.5", zoom: 1.5, opacity: 1, visible: true},
                {tag: "1", zoom: 1, opacity: 1, visible: true},
                {tag: "0.36", zoom: 0.36, opacity: 0.2, visible: true},
                {tag: "0.6", zoom: 0.6, opacity: 0.5, visible: true},
                {tag: "0.1", zoom: 0.1, opacity: 0, visible: false}
            ];
        }

        function test_backgroundOpacity(data) {
            const view = showView();
            const background = named(view, "background");
            view.workspace.targetZoom = data.zoom;
            tryVerify(function() { return Math.abs(view.zoom - data.zoom) < 1e-9; });
            fuzzyCompare(background.opacity, data.opacity, 1e-6);
            compare(background.visible, data.visible);
            // The grid follows the origin.
            view.translate(37, -12);
            compare(background.offsetX, view.workspace.originX);
            compare(background.offsetY, view.workspace.originY);
            compare(background.zoom, view.zoom);
        }

        // A notch of the mouse wheel zooms by the increment per 120 units about the pointer.
        function test_wheelZoom_data() {
            return [
                {tag: "three notches in", delta: 360, power: 3},
                {tag: "two notches out", delta: -240, power: -2},
                {tag: "one notch out", delta: -120, power: -1}
            ];
        }

        function test_wheelZoom(data) {
            const view = showView();
            const workspace = view.workspace;
            view.translate(40, 30);
            const pointer = Qt.point(420, 310);
            const before = workspace.mapToPlane(pointer.x, pointer.y);
            const expected = Math.pow(workspace.zoomIncrement, data.power);
            mouseWheel(view, pointer.x, pointer.y, 0, data.delta);
            tryVerify(function() { return Math.abs(view.zoom - expected) < 1e-9; }, 1000, "zoom " + view.zoom);
            const after = workspace.mapToPlane(pointer.x, pointer.y);
            fuzzyCompare(after.x, before.x, 1e-6);
            fuzzyCompare(after.y, before.y, 1e-6);
        }

        // Touchpad scrolling pans by the pixels; a burst gives fewer plane updates than events.
        function test_touchpadScroll() {
            const view = showView();
            const workspace = view.workspace;
            const spy = createTemporaryObject(spyComponent, testCase, {target: workspace, signalName: "originXChanged"});
            zoomFixture.touchpadScroll(view, 400, 300, [Qt.point(10, 0)]);
            tryCompare(workspace, "originX", 10);
            compare(workspace.originY, 0);
            wait(60);
            spy.clear();
            zoomFixture.touchpadScroll(view, 400, 300, [Qt.point(5, 2), Qt.point(7, 3), Qt.point(-2, 1), Qt.point(4, 0)]);
            tryCompare(workspace, "originX", 24);
            compare(workspace.originY, 6);
            wait(60);
            // The first event of the burst moves the plane at once, the others together 20 ms
            // later: four events, at most two moves of the plane.
            verify(spy.count >= 1 && spy.count <= 2, "plane updates: " + spy.count);
        }

        Component {
            id: spyComponent

            SignalSpy {}
        }

        // Pans by dragging the empty canvas with each button: the plane follows the pointer from
        // the move that starts the drag (beyond the drag threshold) on.
        function test_pans_data() {
            return [
                {tag: "left", button: Qt.LeftButton},
                {tag: "right", button: Qt.RightButton},
                {tag: "middle", button: Qt.MiddleButton}
            ];
        }

        function test_pans(data) {
            instance("Away", 700, 500);
            const view = showView();
            const workspace = view.workspace;
            mousePress(view, 300, 300, data.button);
            mouseMove(view, 320, 320, 20, data.button);
            for (let step = 1; step <= 6; ++step)
                mouseMove(view, 320 + 10 * step, 320 + 7 * step, 20, data.button);
            compare(zoomFixture.cursorShape(view), Qt.ClosedHandCursor);
            mouseRelease(view, 380, 362, data.button);
            tryCompare(workspace, "originX", 60);
            tryCompare(workspace, "originY", 42);
            compare(workspace.zoom, 1);
            mouseMove(view, 381, 362);
            compare(zoomFixture.cursorShape(view), Qt.ArrowCursor);
        }

        // With Space held, the left button pans, over instances too; the hand shows it.
        function test_spacePan() {
            const a = instance("A", 200, 200);
            const view = showView();
            const workspace = view.workspace;
            const onA = centreOf(a, view);
            mouseMove(view, onA.x, onA.y);
            verify(zoomFixture.cursorShape(view) !== Qt.OpenHandCursor);
            keyPress(Qt.Key_Space);
            mouseMove(view, onA.x + 1, onA.y);
            compare(zoomFixture.cursorShape(view), Qt.OpenHandCursor);
            mousePress(view, onA.x + 1, onA.y);
            mouseMove(view, onA.x - 19, onA.y + 20, 20, Qt.LeftButton);
            for (let step = 1; step <= 5; ++step)
                mouseMove(view, onA.x - 19 - 8 * step, onA.y + 20 + 4 * step, 20, Qt.LeftButton);
            compare(zoomFixture.cursorShape(view), Qt.ClosedHandCursor);
            mouseRelease(view, onA.x - 59, onA.y + 40);
            tryCompare(workspace, "originX", -40);
            tryCompare(workspace, "originY", 20);
            // The instance did not move.
            compare(a.x, 200);
            compare(fixture.undoCount(), 0);
            mouseMove(view, onA.x - 58, onA.y + 40);
            compare(zoomFixture.cursorShape(view), Qt.OpenHandCursor);
            keyRelease(Qt.Key_Space);
            mouseMove(view, 950, 650);
            compare(zoomFixture.cursorShape(view), Qt.ArrowCursor);
        }

        // Taps on the background unselect the view; on an instance they do not. A double tap
        // fits all in view, animated, and is counted once.
        function test_taps() {
            const a = instance("A", 100, 150);
            const b = instance("B", 400, 150);
            const view = showView();
            verify(zoomFixture.activate(view));
            SystemViewManager.selectInstance(b);
            // Ctrl adds A to the selection: nothing unselected the view.
            const onA = centreOf(a, view);
            mouseClick(view, onA.x, onA.y, Qt.LeftButton, Qt.ControlModifier);
            verify(a.selected);
            verify(b.selected);
            wait(700);
            mouseClick(view, 600, 600);
            tryVerify(function() { return !a.selected && !b.selected; });

            const events = fixture.trackedEvents("Double tap - Fit all in view");
            view.workspace.targetZoom = 0.3;
            view.translate(-200, 150);
            zoomFixture.doubleClick(view, 800, 600);
            verify(Math.abs(view.workspace.targetZoom - 0.3) > 0.01);
            // Animated: the zoom runs towards the target.
            verify(Math.abs(view.zoom - view.workspace.targetZoom) > 0.01);
            tryVerify(function() { return Math.abs(view.zoom - view.workspace.targetZoom) < 1e-9; }, 2000);
            // The bounding box of the instances is in the middle of the view.
            const box = zoomFixture.currentView().boundingBox();
            const centre = view.workspace.mapFromPlane(box.x + box.width / 2, box.y + box.height / 2);
            fuzzyCompare(centre.x, view.width / 2, 1);
            fuzzyCompare(centre.y, view.height / 2, 1);
            compare(fixture.trackedEvents("Double tap - Fit all in view", events + 1), events + 1);
        }

        function test_fitAllWithoutInstances() {
            const view = showView();
            verify(zoomFixture.activate(view));
            view.workspace.targetZoom = 0.5;
            view.translate(120, 80);
            zoomFixture.doubleClick(view, 500, 500);
            tryVerify(function() { return Math.abs(view.zoom - 1) < 1e-9; }, 2000);
            compare(view.workspace.targetZoom, 1);
        }

        function shiftDrag(view, from, to) {
            zoomFixture.sendMouse(view, 0, from.x, from.y, Qt.ShiftModifier);
            for (let step = 1; step <= 5; ++step) {
                zoomFixture.sendMouse(view, 1, from.x + (to.x - from.x) * step / 5, from.y + (to.y - from.y) * step / 5,
                                      Qt.ShiftModifier);
                wait(10);
            }
            zoomFixture.sendMouse(view, 2, to.x, to.y, Qt.ShiftModifier);
            wait(0);
        }

        // Shift-drags select what the band covers, mapped into the content of the workspace.
        function test_rubberBand() {
            const a = instance("A", 100, 150);
            const b = instance("B", 400, 150);
            const c = instance("C", 100, 450);
            const view = showView();
            frame(c);
            shiftDrag(view, Qt.point(80, 130), Qt.point(620, 300));
            verify(a.selected);
            verify(b.selected);
            verify(!c.selected);
            // Nothing moved.
            compare(view.workspace.originX, 0);
            compare(fixture.undoCount(), 0);
        }

        function test_rubberBandOverAGroup() {
            const group = instance("Group", 100, 150);
            zoomFixture.setClassCanHaveChildren(group);
            zoomFixture.setGeometry(group, 100, 150, 500, 350);
            const child = instance("Child", 40, 80, group);
            const other = instance("Other", 700, 150);
            const view = showView();
            frame(child);
            shiftDrag(view, Qt.point(80, 130), Qt.point(640, 520));
            verify(group.selected);
            verify(!child.selected);
            verify(!other.selected);
        }

        function test_rubberBandZoomedAndPanned() {
            const a = instance("A", 100, 150);
            const b = instance("B", 600, 150);
            const c = instance("C", 1400, 150);
            const view = showView();
            view.workspace.targetZoom = 0.5;
            view.translate(150, 100);
            tryVerify(function() { return Math.abs(view.zoom - 0.5) < 1e-9; });
            // On screen: A from (200, 175), B up to (550, 235), C from (850, 175).
            const aFrom = frame(a).mapToItem(view, 0, 0);
            const bTo = frame(b).mapToItem(view, 200, 120);
            fuzzyCompare(aFrom.x, 200, 0.5);
            fuzzyCompare(aFrom.y, 175, 0.5);
            fuzzyCompare(bTo.x, 550, 0.5);
            shiftDrag(view, Qt.point(aFrom.x - 10, aFrom.y - 10), Qt.point(bTo.x + 10, bTo.y + 10));
            verify(a.selected);
            verify(b.selected);
            verify(!c.selected);
        }

        // Each view keeps its origin and zoom in its own context.
        function test_navigationPerView() {
            const viewA = zoomFixture.currentView();
            const viewB = zoomFixture.addView("B");
            verify(viewB);
            createTemporaryObject(queryComponent, host, {systemView: viewA});
            createTemporaryObject(queryComponent, host, {systemView: viewB});
            const view = showView({systemView: viewA});
            const contextA = view.systemViewContext;
            view.workspace.targetZoom = 0.75;
            view.translate(120, -45);
            const originA = Qt.point(view.workspace.targetOriginX, view.workspace.targetOriginY);
            compare(contextA.targetZoom, 0.75);
            compare(contextA.targetOriginX, originA.x);

            view.systemView = viewB;
            tryVerify(function() { return view.systemViewContext !== contextA && view.systemViewContext !== null; });
            const contextB = view.systemViewContext;
            compare(view.workspace.targetZoom, contextB.targetZoom);
            view.translate(-300, 10);
            view.workspace.targetZoom = 2;
            // A's context keeps A's navigation.
            compare(contextA.targetZoom, 0.75);
            compare(contextA.targetOriginX, originA.x);
            compare(contextA.targetOriginY, originA.y);

            view.systemView = viewA;
            tryVerify(function() { return view.systemViewContext === contextA; });
            compare(view.workspace.targetZoom, 0.75);
            compare(view.workspace.targetOriginX, originA.x);
            compare(view.workspace.targetOriginY, originA.y);
            compare(contextB.targetZoom, 2);
        }

        function test_navigationNotSaved() {
            createTemporaryObject(queryComponent, host, {systemView: zoomFixture.currentView()});
            const view = showView({saveAndRestoreNavigation: false});
            const context = view.systemViewContext;
            compare(context.sceneItem, view.workspace.contentItem);
            compare(context.sceneViewport, view.workspace.visibleArea);
            const stored = Qt.point(context.targetOriginX, context.targetOriginY);
            const storedZoom = context.targetZoom;
            view.translate(55, 66);
            view.workspace.targetZoom = 1.5;
            compare(context.targetOriginX, stored.x);
            compare(context.targetOriginY, stored.y);
            compare(context.targetZoom, storedZoom);
            tryCompare(context, "sceneViewport", view.workspace.visibleArea);
            // Nor read when the view comes back.
            context.targetOriginX = 333;
            view.systemView = zoomFixture.addView("Other");
            view.systemView = zoomFixture.currentView();
            tryVerify(function() { return view.systemViewContext === context; });
            verify(view.workspace.targetOriginX !== 333);
        }

        function test_contextNavigation() {
            const view = showView();
            const context = view.systemViewContext;
            context.left();
            compare(view.workspace.originX, view.width / 8);
            context.up();
            compare(view.workspace.originY, view.height / 8);
            context.right();
            context.down();
            compare(view.workspace.originX, 0);
            compare(view.workspace.originY, 0);
        }

        // Z order of the instances of the root.
        function test_zOfNewInstances() {
            const a = instance("A", 100, 150);
            const b = instance("B", 400, 150);
            zoomFixture.setZ(a, 0);
            zoomFixture.setZ(b, 3);
            const c = instance("C", 100, 450);
            verify(!zoomFixture.hasZ(c));
            showView();
            frame(c);
            compare(c.z, 3 + SystemViewManager.deltaZ);
            compare(fixture.undoCount(), 0);
        }

        function test_singleInstanceStartsAtZero() {
            const a = instance("A", 100, 150);
            const view = showView();
            frame(a);
            compare(a.z, 0);
            view.checkHighestZ(5);
            compare(view.getNextHighestZ(), 0);
        }

        function test_raises() {
            const a = instance("A", 100, 150);
            const b = instance("B", 200, 200);
            zoomFixture.setZ(a, 0);
            zoomFixture.setZ(b, 1);
            zoomFixture.setCanBeLocked(a);
            const view = showView();
            frame(b);
            // The top instance dragged: no z changes.
            const onB = centreOf(b, view);
            mouseDrag(view, onB.x, onB.y, 30, 20);
            compare(b.z, 1);
            compare(a.z, 0);
            // Locked, A is not raised by a press where B overlaps it.
            SystemViewManager.lockInstance(a);
            verify(a.locked);
            const underB = frame(a).mapToItem(view, 150, 100);
            wait(700);
            mouseClick(view, underB.x - 40, underB.y);
            compare(a.z, 0);
            // Unlocked, the same press raises it above B.
            SystemViewManager.unlockInstance(a);
            wait(700);
            mouseClick(view, underB.x - 40, underB.y);
            verify(a.z > b.z);
        }

        // Drops of the canvas's own items.
        function test_rootFeedback_data() {
            return [
                {tag: "IO of an instance", keys: ["IO"], root: true},
                {tag: "IO of a splitter", keys: ["SPLITTER", "IO"], root: false},
                {tag: "instance", keys: ["AGENT_INSTANCE"], root: true},
                {tag: "trigger", keys: ["TRIGGER"], root: false}
            ];
        }

        function test_rootFeedback(data) {
            const source = instance("Source", 700, 450);
            const view = showView();
            frame(source);
            startDrag(source, fixture.classIO(source, false, "out"), data.keys, 300, 300);
            compare(view.dragNDropHoveringSystemViewRoot, data.root);
            dragger.Drag.active = false;
            wait(0);
            verify(!view.dragNDropHoveringSystemViewRoot);
        }

        function test_ioDropCreatesATool() {
            const source = instance("Source", 700, 450);
            const view = showView();
            view.translate(100, 50);
            frame(source);
            const undoCount = fixture.undoCount();
            startDrag(source, fixture.classIO(source, false, "out"), ["IO"], 300, 200);
            verify(dragger.Drag.drop() !== Qt.IgnoreAction);
            wait(0);
            const root = fixture.rootInstance();
            compare(zoomFixture.toolFamiliesIn(root).length, 1);
            const tool = zoomFixture.firstTool(root);
            // At the drop point in the content: (200, 150).
            verify(tool.x <= 200 && 200 <= tool.x + tool.width, "x " + tool.x);
            verify(tool.y <= 150 && 150 <= tool.y + tool.height, "y " + tool.y);
            compare(fixture.linkCount(), 1);
            compare(fixture.undoCount(), undoCount + 1);
            fixture.undo();
            compare(zoomFixture.toolFamiliesIn(root).length, 0);
            compare(fixture.linkCount(), 0);
        }

        // Below the overview zoom ----------------------------------------------------------

        // A view of 200 instances (a grid of 20 x 10, 300 x 200 apart) and 300 links, shown at
        // zoom 0.2 with the grid's corner at (40, 40): every instance drawn by the overview.
        function showOverview() {
            const made = [];
            for (let row = 0; row < 10; ++row) {
                for (let column = 0; column < 20; ++column)
                    made.push(instance("I" + made.length, column * 300, row * 200));
            }
            let linked = 0;
            for (let index = 0; linked < 300 && index < 2000; ++index) {
                const from = made[index % 200];
                const to = made[(index * 7 + 1 + Math.floor(index / 200)) % 200];
                if (from !== to && fixture.link(from, fixture.classIO(from, false, "out"), to, fixture.classIO(to, true, "in")))
                    ++linked;
            }
            compare(linked, 300);
            const view = showView();
            const plane = findChild(view, "plane");
            plane.zoomTo(0.2, false);
            plane.translate(40 - plane.targetOriginX, 40 - plane.targetOriginY, false);
            const overview = findChild(view, "overview");
            tryVerify(function() { return overview.visible && overview.drawnInstanceCount >= 200; }, 5000,
                      "overview: " + overview.drawnInstanceCount);
            for (const shown of made)
                verify(zoomFixture.frameOf(shown) === null);
            return {view: view, instances: made, overview: overview};
        }

        // Where the overview draws @p at (x, y) of its size, in the view's coordinates.
        function drawnPoint(view, instance, fx, fy) {
            const content = view.workspace.contentItem;
            return content.mapToItem(view, instance.x + instance.width * fx, instance.y + instance.height * fy);
        }

        // Hover, click, drag and the rubber band with the pointer, on instances without items.
        function test_overviewPointer() {
            const shown = showOverview();
            const view = shown.view;
            const target = shown.instances[2 * 20 + 3];
            // Hovering an instance hands it to its item, whose overlay shows.
            const centre = drawnPoint(view, target, 0.5, 0.75);
            mouseMove(view, centre.x - 3, centre.y);
            mouseMove(view, centre.x, centre.y);
            tryVerify(function() { return zoomFixture.frameOf(target) !== null; }, 2000, "no item under the pointer");
            const hovered = findChild(view, "hoveredClassOverlay");
            tryVerify(function() { return hovered.visible && hovered.target !== null
                                          && hovered.target.instance === target; }, 2000, "no overlay");
            // A click selects it.
            mouseClick(view, centre.x, centre.y);
            verify(target.selected);
            // Away from it, it goes back to the overview; selected alone, it keeps its item.
            mouseMove(view, 990, 690);
            wait(50);
            verify(zoomFixture.frameOf(target) !== null);
            SystemViewManager.unselectAll(fixture.rootInstance());
            tryVerify(function() { return zoomFixture.frameOf(target) === null; }, 2000, "the item stays");

            // A drag moves another one by the pointer's move in content units; one undo step brings it back.
            const moved = shown.instances[5 * 20 + 8];
            const start = Qt.point(moved.x, moved.y);
            const from = drawnPoint(view, moved, 0.5, 0.75);
            const undoCount = fixture.undoCount();
            mousePress(view, from.x, from.y);
            for (let step = 1; step <= 8; ++step)
                mouseMove(view, from.x + 5 * step, from.y + 2 * step, -1, Qt.LeftButton);
            mouseRelease(view, from.x + 40, from.y + 16);
            fuzzyCompare(moved.x, start.x + 40 / 0.2, 1);
            fuzzyCompare(moved.y, start.y + 16 / 0.2, 1);
            compare(fixture.undoCount(), undoCount + 1);
            fixture.undo();
            compare(moved.x, start.x);
            compare(moved.y, start.y);

            // A band from the gap left of one instance to the gap right of the next selects the
            // two it encloses, not the neighbours it crosses.
            mouseMove(view, 990, 690);
            const first = shown.instances[7 * 20 + 10];
            const second = shown.instances[7 * 20 + 11];
            const crossed = shown.instances[8 * 20 + 10];
            const bandFrom = drawnPoint(view, first, -0.1, -0.1);
            const bandTo = drawnPoint(view, crossed, 1.1, 0.3);
            const wide = drawnPoint(view, second, 1.1, 1.1);
            zoomFixture.sendMouse(view, 0, bandFrom.x, bandFrom.y, Qt.ShiftModifier);
            for (let step = 1; step <= 5; ++step) {
                zoomFixture.sendMouse(view, 1, bandFrom.x + (wide.x - bandFrom.x) * step / 5,
                                      bandFrom.y + (bandTo.y - bandFrom.y) * step / 5, Qt.ShiftModifier);
                wait(10);
            }
            zoomFixture.sendMouse(view, 2, wide.x, bandTo.y, Qt.ShiftModifier);
            wait(0);
            verify(first.selected);
            verify(second.selected);
            verify(!crossed.selected);
            for (const other of shown.instances) {
                if (other !== first && other !== second)
                    verify(!other.selected, other.name);
            }
        }

        // A file dragged from outside over a group that the overview draws: the group shows it,
        // with its item, and the canvas takes the drop.
        function test_overviewExternalDrop() {
            const group = instance("Group", 0, 2200);
            zoomFixture.setClassCanHaveChildren(group);
            zoomFixture.setGeometry(group, 0, 2200, 1500, 800);
            const shown = showOverview();
            const view = shown.view;
            tryVerify(function() { return zoomFixture.frameOf(group) === null; });
            const over = drawnPoint(view, group, 0.5, 0.5);
            const answers = zoomFixture.startMimeDrag(view, "file", [over, Qt.point(over.x + 5, over.y + 3)]);
            verify(answers.enter);
            verify(!view.containsInvalidDrag);
            verify(group.hoveredByExternalDragNDrop);
            tryVerify(function() { return zoomFixture.frameOf(group) !== null; }, 2000, "the group has no item");
            verify(zoomFixture.dropDrag(view, Qt.point(over.x + 5, over.y + 3)));
            verify(!group.hoveredByExternalDragNDrop);
            tryVerify(function() { return zoomFixture.frameOf(group) === null; }, 2000, "the group keeps its item");
        }

        // A file that a tool opens, dragged from outside: the group under the pointer shows it.
        function test_externalDataHoversGroups() {
            const group = instance("Group", 100, 150);
            zoomFixture.setClassCanHaveChildren(group);
            zoomFixture.setGeometry(group, 100, 150, 400, 300);
            const view = showView();
            frame(group);
            const answers = zoomFixture.startMimeDrag(view, "file", [Qt.point(250, 300), Qt.point(260, 310)]);
            verify(answers.enter);
            verify(!view.containsInvalidDrag);
            verify(group.hoveredByExternalDragNDrop);
            verify(!view.dragNDropHoveringSystemViewRoot);
            zoomFixture.leaveDrag(view);
            verify(!group.hoveredByExternalDragNDrop);

            // Outside the group, the root is the target.
            zoomFixture.startMimeDrag(view, "file", [Qt.point(800, 600)]);
            verify(!group.hoveredByExternalDragNDrop);
            verify(view.dragNDropHoveringSystemViewRoot);
            zoomFixture.leaveDrag(view);
            verify(!view.dragNDropHoveringSystemViewRoot);
        }

        // A palette opened in the context opens a popup right of its instance.
        function test_palettes() {
            const tool = zoomFixture.createTool(150, 120);
            verify(tool);
            const view = showView();
            view.translate(30, 20);
            const shown = frame(tool);
            SystemViewManager.openPalette(tool);
            const palettes = findChild(view, "palettes");
            verify(palettes);
            tryCompare(palettes, "count", 1);
            const popup = palettes.objectAt(0);
            compare(popup.instance, tool);
            tryCompare(popup, "isOpened", true);
            const corner = shown.mapToItem(host, shown.width, 0);
            const placed = popup.mapToItem(host, 0, 0);
            fuzzyCompare(placed.x, corner.x + 20, 0.5);
            fuzzyCompare(placed.y, corner.y, 0.5);

            SystemViewManager.closePalette(tool);
            tryCompare(palettes, "count", 0);
        }

        // Creation entry points of the editor.
        function test_creationEntryPoints() {
            const existing = instance("Existing", 100, 150);
            const view = showView();
            const root = fixture.rootInstance();
            const count = root.instances.count;
            verify(!view.createInstanceFromClassAt(300, 300, null, 0, 0, "n", false));
            verify(!view.createClassAndInstanceAt(300, 300, "", "", 0, 0, "n", false));
            verify(!view.createInstanceFromClassUuid(300, 300, "", "n"));
            compare(root.instances.count, count);
            compare(fixture.undoCount(), 0);
            // Without a position the manager chooses one.
            verify(view.createInstanceFromClassUuid(NaN, NaN, existing.classObject.uuid, "Placed"));
            compare(root.instances.count, count + 1);
            compare(fixture.undoCount(), 1);
            // At a point of the view: the instance lands at that point of the content.
            view.translate(100, 50);
            verify(view.createInstanceFromClassUuid(400, 300, existing.classObject.uuid, "AtPoint"));
            compare(root.instances.count, count + 2);
            let placed = null;
            for (let index = 0; index < root.instances.count; ++index) {
                if (root.instances.get(index).name === "AtPoint")
                    placed = root.instances.get(index);
            }
            verify(placed);
            verify(placed.x <= 300 && 300 <= placed.x + placed.width, "x " + placed.x);
            verify(placed.y <= 250 && 250 <= placed.y + placed.height, "y " + placed.y);
        }
    }
}
