import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import CanvasQuickTest 1.0

// The link items of the top-level group of a real view, drawn between the connection
// points of its class instances, over a mouse area that stands for what lies below.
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

        // The content of the view's root group: the links' coordinate system.
        Item {
            id: content

            anchors.fill: parent
        }
    }

    Component {
        id: pointComponent

        MutableIOConnectionPoint {}
    }

    Component {
        id: linkComponent

        LinkItem {}
    }

    TestCase {
        id: testCase

        name: "LinkItems"
        when: windowShown

        readonly property var fixture: CanvasFixture
        readonly property string doubleTapEvent: "Double tap - Select link chain"

        property var a: null
        property var b: null
        property var c: null

        function init() {
            wait(0);
            fixture.reset();
            fixture.addClassIO(true, "in", IOValueType.STRING);
            fixture.addClassIO(false, "out", IOValueType.STRING);
            a = fixture.createInstance("a");
            b = fixture.createInstance("b");
            c = fixture.createInstance("c");
            for (const instance of [a, b, c])
                fixture.markShown(instance);
            below.presses = 0;
        }

        function compareColor(actual, expected, message) {
            compare(String(actual), String(expected), message);
        }

        // A connection point of @p io centred at (x, y) of the content.
        function createPoint(instance, io, x, y) {
            const point = createTemporaryObject(pointComponent, content,
                                                {x: x - 11, y: y - 11, instance: instance, io: io});
            verify(point !== null);
            return point;
        }

        function createLinkItem(link) {
            const item = createTemporaryObject(linkComponent, content,
                                               {link: link, coordinateSystemInstance: fixture.rootInstance(),
                                                coordinateSystemItem: content});
            verify(item !== null);
            tryVerify(() => item.visible, 2000);
            return item;
        }

        // a.out at (100, 300); b.in at (300, 300); c.in at (300, 500); the links a → b and a → c.
        function createScene() {
            const out = fixture.classIO(a, false, "out");
            createPoint(a, out, 100, 300);
            createPoint(b, fixture.classIO(b, true, "in"), 300, 300);
            createPoint(c, fixture.classIO(c, true, "in"), 300, 500);
            verify(fixture.link(a, out, b, fixture.classIO(b, true, "in")));
            verify(fixture.link(a, out, c, fixture.classIO(c, true, "in")));
            const toB = createLinkItem(fixture.linkBetween(out, fixture.classIO(b, true, "in")));
            const toC = createLinkItem(fixture.linkBetween(out, fixture.classIO(c, true, "in")));
            return {toB: toB, toC: toC};
        }

        // The point half-way along the curve.
        function middleOf(item) {
            const g = item.linkGeometry;
            return Qt.point((g.sourcePoint.x + 3 * g.sourceControlPoint.x + 3 * g.destinationControlPoint.x
                             + g.destinationPoint.x) / 8,
                            (g.sourcePoint.y + 3 * g.sourceControlPoint.y + 3 * g.destinationControlPoint.y
                             + g.destinationPoint.y) / 8);
        }

        // A tap on the middle of the curve, late enough not to make a double tap with the
        // last one (the events' time stamps follow the delay).
        function tap(item, modifiers) {
            const middle = middleOf(item);
            mouseClick(content, middle.x, middle.y, Qt.LeftButton, modifiers, Qt.styleHints.mouseDoubleClickInterval + 100);
        }

        function test_geometryLookAndAssociation() {
            const items = createScene();
            const item = items.toB;
            compare(item.linkGeometry.sourcePoint, Qt.point(100, 300));
            compare(item.linkGeometry.destinationPoint, Qt.point(300, 300));
            compare(item.firstPoint, Qt.point(100, 300));
            compare(item.secondPoint, Qt.point(300, 300));
            compare(item.firstControlPoint, item.linkGeometry.sourceControlPoint);
            compare(item.secondControlPoint, item.linkGeometry.destinationControlPoint);
            verify(item.enabled);
            compare(fixture.quickitemForObject(item.link), item);

            compareColor(item.stroke, SystemViewTheme.linkColor(IOValueType.STRING, false, SystemViewTheme.palette));
            compare(item.strokeWidth, 3);
            compare(item.outerStrokeWidth, 0);
            compare(item.hitTestAreaMargin, 3);
            verify(item.useAdvancedContains);
            compare(item.triangulationNumberOfPixelsPerSegment, 10);
            compare(item.triangulationMaximumNumberOfSegments, 64);

            fixture.setHighlighted(item.link, true);
            verify(item.highlighted);
            tryVerify(() => String(item.stroke)
                            === String(SystemViewTheme.linkColor(IOValueType.STRING, true, SystemViewTheme.palette)));
            fixture.setHighlighted(item.link, false);

            SystemViewManager.switchLinkSelection(item.link, false);
            verify(item.selected);
            compare(item.outerStrokeWidth, 2);
            compareColor(item.outerStroke, SystemViewTheme.palette.linkSelectionColor);
            compare(item.hitTestAreaMargin, 1);

            // A connection point that moves takes the end of the curve with it.
            fixture.quickitemForObject(item.link.destinationIO).y += 40;
            tryCompare(item, "secondPoint", Qt.point(300, 340));
        }

        function test_linkWithoutGeometry() {
            const items = createScene();
            const item = items.toB;
            const middle = middleOf(item);
            fixture.removeClassIO(b, true, "in");
            tryVerify(() => !item.visible, 2000);
            verify(!item.enabled);
            verify(!item.linkGeometry.hasGeometry);
            mouseClick(content, middle.x, middle.y);
            compare(below.presses, 1);
        }

        function test_singleTaps() {
            const items = createScene();
            tap(items.toB, Qt.NoModifier);
            verify(items.toB.selected);
            verify(!items.toC.selected);
            verify(items.toB.activeFocus);
            // Ctrl adds to the selection.
            tap(items.toC, Qt.ControlModifier);
            verify(items.toB.selected && items.toC.selected);
            verify(items.toC.activeFocus);
            // Shift does not count: a selected link tapped alone clears the selection.
            tap(items.toC, Qt.ShiftModifier);
            verify(!items.toB.selected && !items.toC.selected);
            // Ctrl on a selected link takes it out of the selection alone.
            tap(items.toB, Qt.NoModifier);
            tap(items.toC, Qt.ControlModifier);
            tap(items.toB, Qt.ControlModifier);
            verify(!items.toB.selected && items.toC.selected);
            // Nothing reached what lies below the links.
            compare(below.presses, 0);
        }

        function test_doubleTapSelectsTheChain() {
            const items = createScene();
            compare(fixture.trackedEvents(doubleTapEvent), 0);
            tap(items.toC, Qt.NoModifier);
            const middle = middleOf(items.toB);
            // With Ctrl the chain joins the selection.
            mouseDoubleClickSequence(content, middle.x, middle.y, Qt.LeftButton, Qt.ControlModifier);
            verify(items.toB.selected && items.toC.selected);
            compare(fixture.trackedEvents(doubleTapEvent), 1);
            // Without it the chain replaces the selection.
            mouseMove(content, middle.x, middle.y, Qt.styleHints.mouseDoubleClickInterval + 100);
            mouseDoubleClickSequence(content, middle.x, middle.y, Qt.LeftButton, Qt.NoModifier);
            verify(items.toB.selected);
            verify(!items.toC.selected);
            compare(fixture.trackedEvents(doubleTapEvent), 2);
            compare(below.presses, 0);
        }
    }
}
