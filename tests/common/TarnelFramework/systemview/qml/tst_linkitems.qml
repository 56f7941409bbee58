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

    Component {
        id: frontLinkComponent

        FrontLinkItem {}
    }

    Component {
        id: triggerComponent

        TriggerConnectionPoint {}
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

        function createLinkItem(link, component) {
            const item = createTemporaryObject(component ? component : linkComponent, content,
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

        function childNamed(item, objectName) {
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].objectName === objectName)
                    return item.children[i];
            }
            return null;
        }

        // The marker of an end of a front link: its centre in the content, disc, lozenge and cross.
        function marker(item, name) {
            const found = childNamed(item, name);
            verify(found !== null);
            const disc = childNamed(found, "disc");
            return {item: found, centre: found.mapToItem(content, 0, 0), disc: disc,
                    lozenge: childNamed(found, "lozenge"), cross: childNamed(disc, "muteFeedback")};
        }

        function test_frontLinkMarkers() {
            const out = fixture.classIO(a, false, "out");
            const input = fixture.classIO(b, true, "in");
            createPoint(a, out, 100, 300);
            const inputPoint = createPoint(b, input, 300, 300);
            verify(fixture.link(a, out, b, input));
            const item = createLinkItem(fixture.linkBetween(out, input), frontLinkComponent);
            const source = marker(item, "sourceMarker");
            const destination = marker(item, "destinationMarker");
            // Discs of radius 6 in the colour of the value type, at the ends of the curve.
            for (const end of [source, destination]) {
                verify(end.item.visible);
                verify(end.disc.visible);
                verify(!end.lozenge.visible);
                compare(end.disc.radius, SystemViewTheme.ioVisualRadius);
                compare(end.disc.width, 2 * SystemViewTheme.ioVisualRadius);
                compareColor(end.disc.color, SystemViewTheme.palette.ioString);
                compare(end.item.scale, 1);
                verify(!end.cross.visible);
            }
            compare(source.centre, Qt.point(100, 300));
            compare(destination.centre, Qt.point(300, 300));

            // A muted instance: its output end shows the cross.
            fixture.setInstanceMuted(a, true);
            verify(source.cross.visible);
            fixture.setInstanceMuted(b, true);
            verify(!destination.cross.visible);

            // A hidden connection point (a collapsed IO list) gives its end the collapsed colour.
            inputPoint.visible = false;
            compareColor(destination.disc.color, SystemViewTheme.palette.collapsedIOsFeedbackColor);
            compareColor(source.disc.color, SystemViewTheme.palette.ioString);
        }

        function test_frontTriggerMarkers() {
            const triggerOut = createTemporaryObject(triggerComponent, content,
                                                     {x: 89, y: 292, instance: a, io: a.triggerOut});
            const triggerIn = createTemporaryObject(triggerComponent, content,
                                                    {x: 289, y: 292, instance: b, io: b.triggerIn});
            verify(fixture.link(a, a.triggerOut, b, b.triggerIn));
            const item = createLinkItem(fixture.linkBetween(a.triggerOut, b.triggerIn), frontLinkComponent);
            for (const name of ["sourceMarker", "destinationMarker"]) {
                const end = marker(item, name);
                verify(end.item.visible);
                verify(!end.disc.visible);
                verify(end.lozenge.visible);
                compare(end.lozenge.width, 14);
                compare(end.lozenge.height, 16);
                compareColor(end.lozenge.color, SystemViewTheme.palette.ioTrigger);
            }
            compare(marker(item, "sourceMarker").centre, Qt.point(100, 300));
        }

        function test_frontLinkFromACollapsedGroup() {
            // The group is shown, the instance inside it is not.
            const group = fixture.createInstance("group");
            fixture.markShown(group);
            fixture.place(group, 50, 250);
            const inner = fixture.createInstance("inner", group);
            fixture.place(inner, 20, 40);
            const out = fixture.classIO(inner, false, "out");
            const input = fixture.classIO(b, true, "in");
            createPoint(b, input, 600, 300);
            verify(fixture.link(inner, out, b, input));
            const link = fixture.linkBetween(out, input);
            fixture.setOnFront(link, true);
            const item = createLinkItem(link, frontLinkComponent);
            tryVerify(() => item.linkGeometry.sourcePointIsClipped, 2000);
            verify(!marker(item, "sourceMarker").item.visible);
            verify(marker(item, "destinationMarker").item.visible);
            // The curve starts on the group's border.
            const start = item.linkGeometry.sourcePoint;
            const border = Qt.rect(group.x, group.y, group.width, group.height);
            verify(start.x >= border.x - 0.5 && start.x <= border.x + border.width + 0.5, String(start));
            verify(start.y >= border.y - 0.5 && start.y <= border.y + border.height + 0.5, String(start));
            verify(start.x >= border.x + border.width - 5 || start.x <= border.x + 5
                   || start.y <= border.y + 5 || start.y >= border.y + border.height - 5, String(start));
        }

        function test_frontMarkerBelowTwoGroups() {
            // b.in two levels down: inside a group inside a group, each of content scale 0.5.
            const outer = fixture.createInstance("outer");
            const middle = fixture.createInstance("middle", outer);
            const deep = fixture.createInstance("deep", middle);
            for (const instance of [outer, middle, deep])
                fixture.markShown(instance);
            compare(outer.contentScale, 0.5);
            compare(middle.contentScale, 0.5);
            const out = fixture.classIO(a, false, "out");
            const input = fixture.classIO(deep, true, "in");
            createPoint(a, out, 100, 300);
            createPoint(deep, input, 300, 300);
            verify(fixture.link(a, out, deep, input));
            const link = fixture.linkBetween(out, input);
            fixture.setOnFront(link, true);
            const item = createLinkItem(link, frontLinkComponent);
            const destination = marker(item, "destinationMarker");
            tryCompare(destination.item, "scale", 0.25);
            verify(destination.item.visible);
            compare(destination.centre, Qt.point(300, 300));
            compare(marker(item, "sourceMarker").item.scale, 1);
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
            compare(fixture.trackedEvents(doubleTapEvent, 1), 1);
            // Without it the chain replaces the selection.
            mouseMove(content, middle.x, middle.y, Qt.styleHints.mouseDoubleClickInterval + 100);
            mouseDoubleClickSequence(content, middle.x, middle.y, Qt.LeftButton, Qt.NoModifier);
            verify(items.toB.selected);
            verify(!items.toC.selected);
            compare(fixture.trackedEvents(doubleTapEvent, 2), 2);
            compare(below.presses, 0);
        }
    }
}
