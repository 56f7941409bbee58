import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import Tarnel.SystemView.Overlays 1.0
import CanvasQuickTest 1.0

// The create-link handle in the overlay layer of a window whose canvas (a drop area)
// holds connection points of class instances of a real view, above a mouse area that
// stands for what lies below them.
Item {
    id: host
    width: 800
    height: 600

    ZqDropArea {
        id: canvas

        anchors.fill: parent

        MouseArea {
            id: below

            property int presses: 0

            anchors.fill: parent
            onPressed: presses += 1
        }

        // The content of the view's root group, scaled by the zoom.
        Item {
            id: content

            width: 800
            height: 600
            transformOrigin: Item.TopLeft
        }
    }

    ZqLayer {
        id: layer

        anchors.fill: parent

        CreateLinkOverlay {
            id: overlay

            dropArea: canvas
        }
    }

    Component {
        id: pointComponent

        MutableIOConnectionPoint {}
    }

    Component {
        id: triggerComponent

        TriggerConnectionPoint {}
    }

    TestCase {
        id: testCase

        name: "CreateLinkOverlay"
        when: windowShown

        readonly property var fixture: CanvasFixture

        property var a: null
        property var b: null
        property var c: null
        // Where the pointer is, in the window.
        property point pointer: Qt.point(0, 0)

        function init() {
            wait(0);
            fixture.reset();
            fixture.addClassIO(true, "in", IOValueType.STRING);
            fixture.addClassIO(false, "out", IOValueType.STRING);
            a = fixture.createInstance("a");
            b = fixture.createInstance("b");
            c = fixture.createInstance("c");
            content.scale = 1;
            content.x = 0;
            below.presses = 0;
        }

        function cleanup() {
            // Away from every point, no button held.
            moveTo(790, 590, Qt.NoButton);
            tryVerify(() => !overlay.visible, 2000);
        }

        function findNamed(item, objectName) {
            if (item.objectName === objectName)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], objectName);
                if (found)
                    return found;
            }
            return null;
        }

        function feedback() {
            const found = findNamed(host, "feedback");
            verify(found !== null);
            return found;
        }

        function ring() {
            const found = findNamed(host, "ring");
            verify(found !== null);
            return found;
        }

        function compareColor(actual, expected, message) {
            compare(String(actual), String(expected), message);
        }

        function comparePoints(actual, expected, message) {
            verify(Math.abs(actual.x - expected.x) < 1e-6 && Math.abs(actual.y - expected.y) < 1e-6,
                   (message ? message + ": " : "") + actual + " instead of " + expected);
        }

        // A connection point centred at (x, y) of the content.
        function createPoint(component, instance, io, x, y, zoom) {
            const point = createTemporaryObject(component, content,
                                                {x: x - 11, y: y - 11, instance: instance, io: io,
                                                 zoom: zoom === undefined ? 1 : zoom});
            verify(point !== null);
            return point;
        }

        // a.out at (100, 300), b.in at (400, 300), c.out at (400, 450).
        function createScene() {
            return {
                aOut: createPoint(pointComponent, a, fixture.classIO(a, false, "out"), 100, 300),
                bIn: createPoint(pointComponent, b, fixture.classIO(b, true, "in"), 400, 300),
                cOut: createPoint(pointComponent, c, fixture.classIO(c, false, "out"), 400, 450)
            };
        }

        function centreOf(point) {
            return point.mapToItem(host, point.width / 2, point.height / 2);
        }

        // Hovers @p point, coming in steps as a hand does, until the handle covers it.
        function hover(point) {
            const centre = centreOf(point);
            moveTo(centre.x, centre.y, Qt.NoButton);
            tryVerify(() => {
                if (!overlay.visible || overlay.target !== point || overlay.width <= 0)
                    return false;
                const middle = overlay.mapToItem(host, overlay.width / 2, overlay.height / 2);
                return Math.abs(middle.x - centre.x) < 1e-6 && Math.abs(middle.y - centre.y) < 1e-6;
            }, 2000);
        }

        // The pointer goes to (x, y) in steps of at most 5 units, the left button held
        // unless @p buttons says otherwise.
        function moveTo(x, y, buttons) {
            const steps = Math.max(1, Math.ceil(Math.max(Math.abs(x - pointer.x), Math.abs(y - pointer.y)) / 5));
            const from = pointer;
            for (let step = 1; step <= steps; ++step)
                mouseMove(host, from.x + (x - from.x) * step / steps, from.y + (y - from.y) * step / steps, -1,
                          buttons === undefined ? Qt.LeftButton : buttons);
            pointer = Qt.point(x, y);
            // The drag's moves reach the drop areas from the event loop.
            wait(0);
        }

        // Presses the handle over @p point and starts dragging it.
        function startDrag(point) {
            hover(point);
            mousePress(host, pointer.x, pointer.y, Qt.LeftButton);
            moveTo(pointer.x + 2, pointer.y);
            verify(overlay.active);
        }

        function release() {
            mouseRelease(host, pointer.x, pointer.y, Qt.LeftButton);
            wait(0);
        }

        function test_handleOverTheHoveredPoint() {
            const scene = createScene();
            verify(!overlay.visible);
            hover(scene.aOut);
            compare(overlay.width, 22);
            compare(overlay.height, 22);
            verify(!overlay.active);
            // The handle takes the hover from the point and keeps it asking for the overlay:
            // the overlay stays. The pointer has not moved since the handle came under it, so
            // the handle is hovered at the window's next delivery of hover, not at once.
            tryVerify(() => overlay.customFlag, 2000);
            wait(100);
            verify(overlay.visible);
            compare(overlay.target, scene.aOut);
            compare(overlay.instance, a);
            compare(overlay.io, fixture.classIO(a, false, "out"));
            // The 16 × 16 handle is centred on the point.
            const handle = findNamed(overlay, "handle");
            compare(handle.width, 16);
            comparePoints(handle.mapToItem(host, 8, 8), centreOf(scene.aOut));
            verify(!ring().visible);
            verify(!feedback().visible);
            compare(feedback().stroke.a, 0);
            // Another point takes the handle; leaving every point hides it.
            hover(scene.bIn);
            moveTo(250, 100, Qt.NoButton);
            tryVerify(() => !overlay.visible, 2000);
        }

        function test_linkByDrag() {
            const scene = createScene();
            const out = fixture.classIO(a, false, "out");
            const input = fixture.classIO(b, true, "in");
            startDrag(scene.aOut);
            verify(overlay.customFlag);
            verify(overlay.activeFocus);
            verify(feedback().visible);
            verify(ring().visible);
            compareColor(feedback().stroke, SystemViewTheme.linkColor(IOValueType.STRING, false, SystemViewTheme.palette));
            compareColor(findNamed(ring(), "ioRing").border.color, SystemViewTheme.palette.ioString);
            compare(findNamed(ring(), "ioRing").border.width, 2);
            verify(!findNamed(ring(), "triggerRing").visible);

            // Over the input of b, which takes the link: the curve snaps to its left edge plus 3.
            moveTo(400, 300);
            tryVerify(() => overlay.magnetizedDestination === scene.bIn, 2000);
            verify(scene.bIn.containsValidDrag);
            verify(!ring().visible);
            tryVerify(() => Math.abs(feedback().secondPoint.x - 392) < 1e-6 && Math.abs(feedback().secondPoint.y - 300) < 1e-6,
                      2000, String(feedback().secondPoint));
            compare(fixture.linkCount(), 0);

            release();
            compare(fixture.linkCount(), 1);
            verify(fixture.linkBetween(out, input) !== null);
            compare(fixture.undoCount(), 1);
            verify(!overlay.active);
            verify(!feedback().visible);
            compare(feedback().stroke.a, 0);
            verify(!ring().visible);
            fixture.undo();
            compare(fixture.linkCount(), 0);
            // Nothing reached what lies below the points.
            compare(below.presses, 0);
        }

        function test_feedbackCurveTowardsTheRight() {
            const scene = createScene();
            startDrag(scene.aOut);
            moveTo(250, 330);
            const curve = feedback();
            // r = 6 at zoom 1: the curve leaves the start by r and stops r short of the pointer.
            comparePoints(curve.firstPoint, Qt.point(106, 300));
            comparePoints(curve.secondPoint, Qt.point(244, 330));
            const controls = CubicBezierUtils.controlPoints(curve.firstPoint, curve.secondPoint);
            comparePoints(curve.firstControlPoint, controls.first);
            comparePoints(curve.secondControlPoint, controls.second);
            verify(curve.firstControlPoint.x > curve.firstPoint.x);
            verify(!overlay.magnetizedDestination);
            // The start follows the point when the content under it moves.
            content.x = 30;
            tryVerify(() => Math.abs(curve.firstPoint.x - 136) < 1e-6, 2000, String(curve.firstPoint));
            verify(overlay.active);
            release();
            compare(fixture.linkCount(), 0);
        }

        function test_feedbackCurveTowardsTheLeft() {
            const scene = createScene();
            const out = fixture.classIO(a, false, "out");
            const input = fixture.classIO(b, true, "in");
            startDrag(scene.bIn);
            moveTo(150, 260);
            const curve = feedback();
            comparePoints(curve.firstPoint, Qt.point(394, 300));
            comparePoints(curve.secondPoint, Qt.point(156, 260));
            // A plain curve between its ends, not a loop.
            for (const control of [curve.firstControlPoint, curve.secondControlPoint])
                verify(control.x >= 156 && control.x <= 394, String(control));
            // The forward computation from the pointer's side, its results exchanged.
            const controls = CubicBezierUtils.controlPoints(curve.secondPoint, curve.firstPoint);
            comparePoints(curve.firstControlPoint, controls.second);
            comparePoints(curve.secondControlPoint, controls.first);

            // Over the output of a: the curve snaps to its right edge minus 3.
            moveTo(100, 300);
            tryVerify(() => overlay.magnetizedDestination === scene.aOut, 2000);
            tryVerify(() => Math.abs(curve.secondPoint.x - 108) < 1e-6 && Math.abs(curve.secondPoint.y - 300) < 1e-6,
                      2000, String(curve.secondPoint));
            release();
            compare(fixture.linkCount(), 1);
            verify(fixture.linkBetween(out, input) !== null);
        }

        function test_refusedDrop() {
            const scene = createScene();
            // From an output to the output of a sibling.
            startDrag(scene.aOut);
            moveTo(400, 450);
            wait(50);
            verify(!scene.cOut.containsValidDrag);
            verify(!overlay.magnetizedDestination);
            verify(ring().visible);
            comparePoints(feedback().secondPoint, Qt.point(394, 450));
            release();
            compare(fixture.linkCount(), 0);
            compare(fixture.undoCount(), 0);
            verify(!overlay.active);
        }

        function test_cancel_data() {
            return [{tag: "Escape", escape: true}, {tag: "right button", escape: false}];
        }

        function test_cancel(data) {
            const scene = createScene();
            const out = fixture.classIO(a, false, "out");
            const input = fixture.classIO(b, true, "in");
            startDrag(scene.aOut);
            moveTo(400, 300);
            tryVerify(() => overlay.magnetizedDestination === scene.bIn, 2000);
            if (data.escape)
                keyPress(Qt.Key_Escape);
            else
                mousePress(host, pointer.x, pointer.y, Qt.RightButton);
            wait(0);
            verify(!overlay.active);
            verify(!overlay.magnetizedDestination);
            verify(!feedback().visible);
            compare(feedback().stroke.a, 0);
            verify(!ring().visible);
            verify(!scene.bIn.containsValidDrag);
            if (data.escape)
                keyRelease(Qt.Key_Escape);
            else
                mouseRelease(host, pointer.x, pointer.y, Qt.RightButton);
            release();
            compare(fixture.linkCount(), 0);
            compare(fixture.undoCount(), 0);

            // The next drag from the same point works.
            startDrag(scene.aOut);
            moveTo(400, 300);
            tryVerify(() => overlay.magnetizedDestination === scene.bIn, 2000);
            release();
            compare(fixture.linkCount(), 1);
            verify(fixture.linkBetween(out, input) !== null);
            compare(fixture.undoCount(), 1);
        }

        function test_zoom_data() {
            return [
                {tag: "zoom 2", zoom: 2, radius: 12, width: 6, dashes: "12,4"},
                {tag: "zoom 1.5", zoom: 1.5, radius: 9, width: 5, dashes: "9,3"},
                {tag: "zoom 0.25", zoom: 0.25, radius: 2, width: 1, dashes: "3,1"}
            ];
        }

        function test_zoom(data) {
            content.scale = data.zoom;
            const point = createPoint(pointComponent, a, fixture.classIO(a, false, "out"), 40, 100, data.zoom);
            const start = centreOf(point);
            startDrag(point);
            moveTo(start.x + 200, start.y + 50);
            const curve = feedback();
            comparePoints(curve.firstPoint, Qt.point(start.x + data.radius, start.y));
            comparePoints(curve.secondPoint, Qt.point(start.x + 200 - data.radius, start.y + 50));
            compare(curve.strokeWidth, data.width);
            compare(curve.strokeDashArray, data.dashes);
            compare(curve.strokeLineCap, Qt.FlatCap);
            compare(curve.triangulationScaleFactor, 1);
            verify(!curve.enabled);
            compare(ring().scale, data.zoom);
            release();
            compare(fixture.linkCount(), 0);
        }

        function test_triggerLink() {
            const from = createPoint(triggerComponent, a, a.triggerOut, 100, 300);
            const to = createPoint(triggerComponent, b, b.triggerIn, 400, 300);
            const start = centreOf(from);
            startDrag(from);
            moveTo(250, start.y);
            // r is half the trigger's width, rounded up.
            comparePoints(feedback().firstPoint, Qt.point(start.x + 7, start.y));
            const hexagon = findNamed(ring(), "triggerRing");
            verify(hexagon.visible);
            verify(!findNamed(ring(), "ioRing").visible);
            compare(hexagon.width, 14);
            compare(hexagon.height, 16);
            compare(hexagon.border.width, 2);
            compare(hexagon.radius, 0);
            const end = centreOf(to);
            moveTo(end.x, end.y);
            tryVerify(() => overlay.magnetizedDestination === to, 2000);
            release();
            compare(fixture.linkCount(), 1);
            verify(fixture.linkBetween(a.triggerOut, b.triggerIn) !== null);
        }
    }
}
