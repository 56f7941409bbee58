import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import CanvasQuickTest 1.0

// The IO lists, labels and connection points on class instances of a real view. The
// points lie inside a drop area that routes drags to their drop sub-areas, above the
// mouse area that stands for the instance item below them.
Item {
    id: host
    width: 800
    height: 600

    ZqDropArea {
        id: canvas

        anchors.fill: parent

        MouseArea {
            id: instanceBelow

            property int presses: 0

            x: 100
            y: 100
            width: 300
            height: 300
            onPressed: presses += 1
        }
    }

    // Where the shared tooltip shows.
    ZqLayer {
        id: layer
        anchors.fill: parent
    }

    // Drags as the create-link overlay starts them: their source exposes an instance
    // and an IO.
    Item {
        id: dragger

        property QtObject instance: null
        property QtObject io: null

        width: 2
        height: 2
        Drag.keys: ["IO"]
        Drag.source: dragger
    }

    Item {
        id: otherDragger

        property QtObject instance: null
        property QtObject io: null

        width: 2
        height: 2
        Drag.keys: ["IO"]
        Drag.source: otherDragger
    }

    Component {
        id: listComponent

        ClassIOListView {
            width: 200
        }
    }

    Component {
        id: implicitListComponent

        ImplicitIOListView {
            width: 200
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

    Component {
        id: shadowedTriggerComponent

        ShadowedTriggerConnectionPoint {}
    }

    Component {
        id: fakePointComponent

        FakeIOConnectionPoint {}
    }

    Component {
        id: frontComponent

        Item {
            x: 50
            y: 50
            width: 120
            height: 200
        }
    }

    Component {
        id: labelComponent

        ClassIOLabel {
            width: 200
        }
    }

    TestCase {
        id: testCase

        name: "IOConnectionPoints"
        when: windowShown

        readonly property var fixture: CanvasFixture

        function init() {
            // Items of the previous test go before their model does.
            wait(0);
            fixture.reset();
            instanceBelow.presses = 0;
        }

        function cleanup() {
            SystemViewManager.linkDragInProgress = false;
            dragger.Drag.active = false;
            otherDragger.Drag.active = false;
            dragger.instance = null;
            dragger.io = null;
            otherDragger.instance = null;
            otherDragger.io = null;
            mouseMove(host, 790, 590);
        }

        // Children of @p item whose property @p name is defined, in order.
        function childrenWith(item, name) {
            let found = [];
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i][name] !== undefined)
                    found.push(item.children[i]);
            }
            return found;
        }

        // Colours compare as their texts (with the alpha channel when not opaque).
        function compareColor(actual, expected, message) {
            compare(String(actual), String(expected), message);
        }

        function childNamed(item, objectName) {
            for (let i = 0; i < item.children.length; ++i) {
                if (item.children[i].objectName === objectName)
                    return item.children[i];
            }
            return null;
        }

        function labels(list) {
            return childrenWith(childNamed(list, "labelsColumn"), "anchoredToLeft");
        }

        function dotsColumn(list) {
            return childNamed(list.dotsColumnParent ? list.dotsColumnParent : list, "dotsColumn");
        }

        function points(list) {
            return childrenWith(dotsColumn(list), "containsValidDrag");
        }

        function implicitPoints(column) {
            return childrenWith(column, "io").filter(item => item.containsValidDrag === undefined);
        }

        function createList(properties) {
            const list = createTemporaryObject(listComponent, canvas, properties);
            verify(list !== null);
            waitForItemPolished(dotsColumn(list));
            waitForItemPolished(childNamed(list, "labelsColumn"));
            return list;
        }

        function createPoint(component, properties) {
            const point = createTemporaryObject(component, canvas, properties);
            verify(point !== null);
            return point;
        }

        // Puts the drag of @p item (already placed elsewhere) over the centre of @p point.
        function dragOver(item, point) {
            const centre = point.mapToItem(host, point.width / 2, point.height / 2);
            item.x = centre.x;
            item.y = centre.y;
            wait(0);
        }

        // The drop area of @p point, made while a link is dragged; null otherwise.
        function dropAreaOf(point) {
            const interaction = childNamed(point, "interaction");
            return (interaction && interaction.item) ? interaction.item : null;
        }

        // As the create-link overlay does, the drag is announced before it starts.
        function startDrag(item, instance, io) {
            SystemViewManager.linkDragInProgress = true;
            item.instance = instance;
            item.io = io;
            item.x = 700;
            item.y = 550;
            item.Drag.active = true;
            wait(0);
        }

        function test_labelWidths_data() {
            // Widths in halves of the list width (2: the full width).
            return [
                {tag: "two class inputs, one agent input, two class outputs",
                 classInputs: 2, agentInputs: 1, classOutputs: 2, inputs: [1, 1, 2], outputs: [1, 1]},
                {tag: "no output", classInputs: 2, agentInputs: 1, classOutputs: 0, inputs: [2, 2, 2], outputs: []},
                {tag: "three class inputs, one class output",
                 classInputs: 3, agentInputs: 0, classOutputs: 1, inputs: [1, 2, 2], outputs: [1]},
                {tag: "agent rows line up after fewer class rows",
                 classInputs: 1, agentInputs: 2, classOutputs: 3, inputs: [1, 1, 1], outputs: [1, 1, 1]}
            ];
        }

        function test_labelWidths(data) {
            for (let i = 0; i < data.classInputs; ++i)
                fixture.addClassIO(true, "in" + i, IOValueType.INTEGER);
            for (let i = 0; i < data.classOutputs; ++i)
                fixture.addClassIO(false, "out" + i, IOValueType.INTEGER);
            const instance = fixture.createInstance("pump");
            for (let i = 0; i < data.agentInputs; ++i)
                fixture.addAgentIO(instance, true, "agentIn" + i, IOValueType.STRING);

            const inputs = createList({instance: instance, classIOsModel: instance.inputs,
                                       agentIOsModel: instance.agentInputs, alignLeft: true,
                                       numberOfLabelsOnTheOtherSide: instance.outputs.count});
            const outputs = createList({instance: instance, classIOsModel: instance.outputs,
                                        agentIOsModel: instance.agentOutputs, alignLeft: false,
                                        numberOfLabelsOnTheOtherSide: instance.inputs.count
                                                                      + instance.agentInputs.count});
            const inputLabels = labels(inputs);
            compare(inputLabels.length, data.inputs.length);
            for (let i = 0; i < inputLabels.length; ++i) {
                compare(inputLabels[i].width, 100 * data.inputs[i], "input " + i);
                compare(inputLabels[i].x, 0, "input " + i);
                compare(inputLabels[i].height, SystemViewTheme.ioItemHeight);
                verify(inputLabels[i].anchoredToLeft);
                compare(inputLabels[i].anchoredToRight, data.inputs[i] === 2, "input " + i);
            }
            const outputLabels = labels(outputs);
            compare(outputLabels.length, data.outputs.length);
            for (let i = 0; i < outputLabels.length; ++i) {
                compare(outputLabels[i].width, 100 * data.outputs[i], "output " + i);
                compare(outputLabels[i].x, 200 - 100 * data.outputs[i], "output " + i);
                verify(outputLabels[i].anchoredToRight);
                compare(outputLabels[i].anchoredToLeft, data.outputs[i] === 2, "output " + i);
            }
            // The list is as high as its points, one row each; labels follow showLabels.
            compare(inputs.height, SystemViewTheme.ioItemHeight * data.inputs.length);
            inputs.showLabels = false;
            verify(!childNamed(inputs, "labelsColumn").visible);
        }

        function test_labelMargins_data() {
            return [
                {tag: "input, both edges", alignLeft: true, toLeft: true, toRight: true, left: 14, right: 14,
                 elide: Text.ElideRight, alignment: Text.AlignLeft},
                {tag: "input, left half", alignLeft: true, toLeft: true, toRight: false, left: 14, right: 2,
                 elide: Text.ElideRight, alignment: Text.AlignLeft},
                {tag: "output, right half", alignLeft: false, toLeft: false, toRight: true, left: 2, right: 14,
                 elide: Text.ElideLeft, alignment: Text.AlignRight}
            ];
        }

        function test_labelMargins(data) {
            fixture.addClassIO(true, "level", IOValueType.DOUBLE);
            const instance = fixture.createInstance("pump");
            const label = createPoint(labelComponent, {io: fixture.classIO(instance, true, "level"),
                                                       alignLeft: data.alignLeft, anchoredToLeft: data.toLeft,
                                                       anchoredToRight: data.toRight});
            compare(label.implicitHeight, 22);
            const text = childrenWith(label, "elide")[0];
            compare(text.text, "level");
            compare(text.x, data.left);
            compare(text.width, 200 - data.left - data.right);
            compare(text.height, 16);
            compare(text.y, (label.height - 16) / 2);
            compare(text.elide, data.elide);
            compare(text.horizontalAlignment, data.alignment);
            compare(text.font.family, "Asap Condensed");
            compare(text.font.pixelSize, 14);
        }

        function test_missingClassIOs() {
            fixture.addClassIO(true, "level", IOValueType.DOUBLE);
            const instance = fixture.createInstance("pump");
            const io = fixture.classIO(instance, true, "level");
            verify(!io.isInRunningInstance);
            const label = createPoint(labelComponent, {io: io});
            const text = childrenWith(label, "elide")[0];
            // Without a running agent nothing is missing.
            verify(!label.isMissing);
            compareColor(text.color, SystemViewTheme.palette.ioTextColor);
            label.agentIsRunning = true;
            verify(label.isMissing);
            compareColor(text.color, SystemViewTheme.palette.missingIoTextColor);
        }

        function test_pointColourRadiusAndFeedback_data() {
            return [
                {tag: "string output", input: false, type: IOValueType.STRING, colour: "ioString"},
                {tag: "integer input", input: true, type: IOValueType.INTEGER, colour: "ioNumeric"},
                {tag: "impulsion output", input: false, type: IOValueType.IMPULSION, colour: "ioImpulsion"},
                {tag: "data input", input: true, type: IOValueType.DATA, colour: "ioData"}
            ];
        }

        function test_pointColourRadiusAndFeedback(data) {
            fixture.addClassIO(data.input, "io", data.type);
            const instance = fixture.createInstance("pump");
            const io = fixture.classIO(instance, data.input, "io");
            const point = createPoint(pointComponent, {instance: instance, io: io});
            compare(point.width, 22);
            compare(point.height, 22);
            compare(point.isInput, data.input);
            compare(point.keys, ["IO", "TRIGGER"]);
            compare(point.dragKeys, ["IO"]);
            const visual = childNamed(point, "visual");
            compareColor(visual.color, SystemViewTheme.palette[data.colour]);
            compare(visual.radius, SystemViewTheme.ioVisualRadius);
            compare(visual.width, 2 * SystemViewTheme.ioVisualRadius);
            compare(visual.border.width, 0);

            point.forceContainsValidDragFeedback = true;
            compare(visual.radius, SystemViewTheme.ioVisualFeedbackRadius);
            compare(visual.width, 2 * SystemViewTheme.ioVisualFeedbackRadius);
            compare(visual.border.width, 2);
            compareColor(visual.border.color, SystemViewTheme.palette.ioAcceptDropFeedbackColor);

            // Without IO the point has the unknown colour.
            point.io = null;
            compareColor(visual.color, SystemViewTheme.palette.ioUnknown);
            point.visualVisible = false;
            verify(!visual.visible);
        }

        function test_muteCross() {
            fixture.addClassIO(true, "command", IOValueType.INTEGER);
            fixture.addClassIO(false, "level", IOValueType.INTEGER);
            fixture.addClassIO(false, "flow", IOValueType.INTEGER);
            const instance = fixture.createInstance("pump");
            const inputs = createList({instance: instance, classIOsModel: instance.inputs, alignLeft: true});
            const outputs = createList({instance: instance, classIOsModel: instance.outputs, alignLeft: false});
            const crosses = list => points(list).map(point => childNamed(point, "muteFeedback").visible);
            compare(crosses(inputs), [false]);
            compare(crosses(outputs), [false, false]);
            // No cross is made while none shows.
            compare(childNamed(points(outputs)[0], "muteFeedback").item, null);

            fixture.setInstanceMuted(instance, true);
            compare(crosses(inputs), [false]);
            compare(crosses(outputs), [true, true]);

            fixture.setInstanceMuted(instance, false);
            fixture.setClassOutputMuted("level", true);
            compare(crosses(inputs), [false]);
            compare(crosses(outputs), [true, false]);

            // The cross: two bars 2 wide, turned 45 degrees each way, in the background colour.
            const cross = childNamed(points(outputs)[0], "muteFeedback").item;
            compare(cross.width, 10);
            compare(cross.height, 10);
            const bars = childrenWith(cross, "radius");
            compare(bars.length, 2);
            compare(bars.map(bar => bar.rotation).sort(), [-45, 45]);
            for (const bar of bars) {
                compare(bar.width, 2);
                compare(bar.radius, 1);
            }
        }

        function test_triggers() {
            const first = fixture.createInstance("first");
            const second = fixture.createInstance("second");
            verify(first.triggerOut !== null && second.triggerIn !== null);
            const point = createPoint(triggerComponent, {instance: first, io: first.triggerOut});
            compare(point.implicitHeight, 16);
            compare(point.dragKeys, ["TRIGGER"]);
            compare(point.keys, ["IO", "TRIGGER"]);
            const visual = findChild(point, "visual");
            const hollow = findChild(visual, "hollow");
            compare(visual.width, SystemViewTheme.triggerVisualWidth);
            compare(visual.height, SystemViewTheme.triggerVisualHeigth);

            // Without links: grey and hollow.
            verify(!point.hasLinks);
            compareColor(visual.color, SystemViewTheme.grey5);
            compare(hollow.opacity, 1);
            compare(hollow.scale, 0.75);
            compareColor(hollow.color, SystemViewTheme.palette.triggerHollowedColor);

            // A forced feedback fills it, the hollow stays while it has no link.
            point.forceContainsValidDragFeedback = true;
            compareColor(visual.color, SystemViewTheme.palette.ioTrigger);
            compare(hollow.opacity, 1);
            point.forceContainsValidDragFeedback = false;

            // One link: filled with the trigger colour, no longer hollow.
            verify(fixture.link(first, first.triggerOut, second, second.triggerIn));
            verify(point.hasLinks);
            compareColor(visual.color, SystemViewTheme.palette.ioTrigger);
            tryCompare(hollow, "opacity", 0);

            // A point that does not show makes no lozenge; one made as the point gets its
            // first link loses its hollow as a shown one does.
            const hidden = createPoint(triggerComponent, {instance: second, io: second.triggerOut, opacity: 0});
            compare(findChild(hidden, "visual"), null);
            hidden.opacity = 1;
            verify(findChild(hidden, "visual") !== null);
            compare(findChild(hidden, "hollow").opacity, 1);
            hidden.opacity = 0;
            tryVerify(() => findChild(hidden, "visual") === null);
            const third = fixture.createInstance("third");
            verify(fixture.link(second, second.triggerOut, third, third.triggerIn));
            hidden.opacity = 1;
            const lateHollow = findChild(hidden, "hollow");
            verify(lateHollow.opacity > 0);
            tryCompare(lateHollow, "opacity", 0);
            // Made with its point, a linked lozenge has no hollow from the start.
            const linked = createPoint(triggerComponent, {instance: second, io: second.triggerOut});
            compare(findChild(linked, "hollow").opacity, 0);
        }

        function test_shadowedTriggerAndFakePoint() {
            const instance = fixture.createInstance("pump");
            const trigger = createPoint(shadowedTriggerComponent, {instance: instance, io: instance.triggerIn});
            const shadow = childNamed(trigger, "shadow");
            compare(shadow.z, -1);
            compare(shadow.width, 4);
            compare(shadow.height, 6);
            compare(shadow.fuzzyRadius, 8);
            compareColor(shadow.color, "#80000000");
            verify(shadow.visible);
            trigger.shadowVisible = false;
            verify(!shadow.visible);

            const fake = createPoint(fakePointComponent, {});
            compare(fake.width, 22);
            compare(fake.height, 22);
            const disc = fake.children[0];
            compareColor(disc.color, SystemViewTheme.palette.collapsedIOsFeedbackColor);
            compare(disc.radius, SystemViewTheme.ioVisualRadius);
        }

        function test_implicitPoints() {
            fixture.addClassIO(true, "in", IOValueType.STRING);
            fixture.addClassIO(false, "out", IOValueType.STRING);
            const group = fixture.createInstance("group");
            const inner = fixture.createInstance("inner", group);
            const outside = fixture.createInstance("outside");
            verify(fixture.link(inner, fixture.classIO(inner, false, "out"),
                                outside, fixture.classIO(outside, true, "in")));
            compare(group.implicitOutputs.count, 1);
            const implicitOutput = group.implicitOutputs.get(0);

            const view = createTemporaryObject(implicitListComponent, canvas,
                                               {instance: group, implicitIOsModel: group.implicitOutputs,
                                                alignLeft: false});
            const column = view.children[0];
            waitForItemPolished(column);
            compare(view.height, SystemViewTheme.ioItemHeight);
            const found = implicitPoints(column);
            compare(found.length, 1);
            const point = found[0];
            compare(point.io, implicitOutput);
            compare(point.width, 2);
            compare(point.height, SystemViewTheme.ioItemHeight);
            // Centred on the right edge of the list.
            compare(point.mapToItem(view, point.width / 2, 0).x, 200);
            const bar = point.children[0];
            compare(bar.height, 12);
            compare(bar.width, 2);
            compare(bar.y, (SystemViewTheme.ioItemHeight - 12) / 2);
            compareColor(bar.color, SystemViewTheme.ioColor(implicitOutput.valueType, SystemViewTheme.palette));
            compare(fixture.quickitemForObject(implicitOutput), point);

            view.alignLeft = true;
            compare(point.mapToItem(view, point.width / 2, 0).x, 0);
        }

        function test_association() {
            fixture.addClassIO(true, "first", IOValueType.INTEGER);
            fixture.addClassIO(true, "second", IOValueType.STRING);
            const instance = fixture.createInstance("pump");
            const agentInput = fixture.addAgentIO(instance, true, "agentOnly", IOValueType.DOUBLE);
            const list = createList({instance: instance, classIOsModel: instance.inputs,
                                     agentIOsModel: instance.agentInputs});
            const found = points(list);
            compare(found.length, 3);
            const ios = [fixture.classIO(instance, true, "first"), fixture.classIO(instance, true, "second"),
                         agentInput];
            for (let i = 0; i < ios.length; ++i) {
                compare(found[i].io, ios[i]);
                compare(fixture.quickitemForObject(ios[i]), found[i], "IO " + i);
                // Centred on the left edge, one row each.
                compare(found[i].mapToItem(list, found[i].width / 2, found[i].height / 2).x, 0);
                compare(found[i].y, i * SystemViewTheme.ioItemHeight);
            }
            list.destroy();
            wait(0);
            for (const io of ios)
                compare(fixture.quickitemForObject(io), null);
        }

        function test_dotsColumnParent() {
            fixture.addClassIO(false, "out", IOValueType.INTEGER);
            const instance = fixture.createInstance("pump");
            const front = createTemporaryObject(frontComponent, canvas);
            const list = createTemporaryObject(listComponent, canvas,
                                               {instance: instance, classIOsModel: instance.outputs,
                                                alignLeft: false, dotsColumnParent: front});
            const column = childNamed(front, "dotsColumn");
            verify(column !== null);
            verify(childNamed(list, "dotsColumn") === null);
            waitForItemPolished(column);
            const found = childrenWith(column, "containsValidDrag");
            compare(found.length, 1);
            // Centred on the right edge of the item that holds it now; the list keeps its height.
            compare(found[0].mapToItem(front, found[0].width / 2, 0).x, front.width);
            compare(list.height, SystemViewTheme.ioItemHeight);
            compare(fixture.quickitemForObject(fixture.classIO(instance, false, "out")), found[0]);
        }

        function test_linkByDrop() {
            fixture.addClassIO(true, "in", IOValueType.INTEGER);
            fixture.addClassIO(false, "out", IOValueType.INTEGER);
            const a = fixture.createInstance("a");
            const b = fixture.createInstance("b");
            const point = createPoint(pointComponent, {x: 200, y: 200, instance: b,
                                                       io: fixture.classIO(b, true, "in")});
            startDrag(dragger, a, fixture.classIO(a, false, "out"));
            verify(!point.containsValidDrag);
            dragOver(dragger, point);
            verify(point.containsValidDrag);
            compare(childNamed(point, "visual").radius, SystemViewTheme.ioVisualFeedbackRadius);

            compare(dragger.Drag.drop(), Qt.MoveAction);
            compare(fixture.linkCount(), 1);
            compare(fixture.undoCount(), 1);
            verify(!point.containsValidDrag);
            fixture.undo();
            compare(fixture.linkCount(), 0);
        }

        function test_refusedDrag() {
            fixture.addClassIO(true, "in", IOValueType.INTEGER);
            const a = fixture.createInstance("a");
            const b = fixture.createInstance("b");
            const point = createPoint(pointComponent, {x: 200, y: 200, instance: b,
                                                       io: fixture.classIO(b, true, "in")});
            // From an input to the input of a sibling.
            startDrag(dragger, a, fixture.classIO(a, true, "in"));
            dragOver(dragger, point);
            compare(dropAreaOf(point).drags.count, 1);
            verify(!point.containsValidDrag);
            compare(childNamed(point, "visual").radius, SystemViewTheme.ioVisualRadius);
            compare(dragger.Drag.drop(), Qt.IgnoreAction);
            compare(fixture.linkCount(), 0);
            compare(fixture.undoCount(), 0);
        }

        function test_oneRefusedDragAmongTwo() {
            fixture.addClassIO(true, "in", IOValueType.INTEGER);
            fixture.addClassIO(false, "out", IOValueType.INTEGER);
            const a = fixture.createInstance("a");
            const b = fixture.createInstance("b");
            const point = createPoint(pointComponent, {x: 200, y: 200, instance: b,
                                                       io: fixture.classIO(b, true, "in")});
            startDrag(dragger, a, fixture.classIO(a, false, "out"));
            dragOver(dragger, point);
            verify(point.containsValidDrag);
            startDrag(otherDragger, a, fixture.classIO(a, true, "in"));
            dragOver(otherDragger, point);
            compare(dropAreaOf(point).drags.count, 2);
            verify(!point.containsValidDrag);
            // The refused one moves away: the valid one alone shows the feedback again.
            otherDragger.x = 700;
            otherDragger.y = 550;
            wait(0);
            compare(dropAreaOf(point).drags.count, 1);
            verify(point.containsValidDrag);
        }

        function test_subArea_data() {
            return [
                {tag: "input", input: true, offset: -6},
                {tag: "output", input: false, offset: 6}
            ];
        }

        function test_subArea(data) {
            fixture.addClassIO(data.input, "io", IOValueType.INTEGER);
            const instance = fixture.createInstance("pump");
            const io = fixture.classIO(instance, data.input, "io");
            const point = createPoint(pointComponent, {x: 200, y: 200, instance: instance, io: io});
            // Neither hovered nor under a link drag: no drop area.
            compare(dropAreaOf(point), null);
            SystemViewManager.linkDragInProgress = true;
            const area = dropAreaOf(point);
            verify(area !== null);
            compare(area.width, 35);
            compare(area.height, 22);
            const centre = area.mapToItem(point, area.width / 2, area.height / 2);
            compare(centre.x, point.width / 2 + data.offset);
            compare(centre.y, point.height / 2);
            compare(area.destination, point);

            // A point that cannot take a link has none.
            point.visible = false;
            compare(dropAreaOf(point), null);
            point.visible = true;
            verify(dropAreaOf(point) !== null);
            point.instance = null;
            compare(dropAreaOf(point), null);
            point.instance = instance;
            point.io = null;
            compare(dropAreaOf(point), null);
            point.io = io;
            SystemViewManager.linkDragInProgress = false;
            compare(dropAreaOf(point), null);
        }

        // A drag stays offered to the point whose area it is over after the link drag is said
        // to have ended, until it leaves.
        function test_dropAreaKeptWhileADragIsOver() {
            fixture.addClassIO(true, "in", IOValueType.INTEGER);
            fixture.addClassIO(false, "out", IOValueType.INTEGER);
            const a = fixture.createInstance("a");
            const b = fixture.createInstance("b");
            const point = createPoint(pointComponent, {x: 200, y: 200, instance: b,
                                                       io: fixture.classIO(b, true, "in")});
            startDrag(dragger, a, fixture.classIO(a, false, "out"));
            dragOver(dragger, point);
            verify(point.containsValidDrag);
            SystemViewManager.linkDragInProgress = false;
            verify(dropAreaOf(point) !== null);
            verify(point.containsValidDrag);
            dragger.x = 700;
            dragger.y = 550;
            wait(0);
            compare(dropAreaOf(point), null);
            verify(!point.containsValidDrag);
        }

        function test_pressesStayOnThePoint() {
            fixture.addClassIO(true, "in", IOValueType.INTEGER);
            const instance = fixture.createInstance("pump");
            const point = createPoint(pointComponent, {x: 100 - 11, y: 200, instance: instance,
                                                       io: fixture.classIO(instance, true, "in")});
            mousePress(point, 11, 11);
            mouseRelease(point, 11, 11);
            compare(instanceBelow.presses, 0);
            // Beside the point the instance takes the press.
            mousePress(instanceBelow, 100, 100);
            mouseRelease(instanceBelow, 100, 100);
            compare(instanceBelow.presses, 1);
        }

        function test_hoverShowsTooltipAndOverlayRequest() {
            fixture.addClassIO(false, "label", IOValueType.STRING);
            const instance = fixture.createInstance("pump");
            const point = createPoint(pointComponent, {x: 500, y: 450, instance: instance,
                                                       io: fixture.classIO(instance, false, "label")});
            compare(point.ZqOverlayItem.group, "misc");
            compare(point.ZqOverlayItem.tag, "createLink");
            verify(!point.hovered);
            verify(!point.ZqOverlayItem.visible);
            compare(point.ZqSharedTooltip.text, "string");
            compare(point.ZqSharedTooltip.delay, 500);

            mouseMove(point, 11, 11);
            tryVerify(() => point.hovered);
            verify(point.ZqOverlayItem.visible);
            verify(point.ZqSharedTooltip.visible);
            tryVerify(() => {
                for (let i = 0; i < layer.children.length; ++i) {
                    const child = layer.children[i];
                    if (child.isOpened === true && child.text === "string")
                        return true;
                }
                return false;
            }, 3000);

            mouseMove(host, 790, 590);
            tryVerify(() => !point.hovered);
            verify(!point.ZqOverlayItem.visible);
            verify(!point.ZqSharedTooltip.visible);
        }

        // With a band, each section makes the rows of the blocks of 32 that meet it, at their
        // rows of the whole list, and stays so while IOs come and go before them.
        function test_boundedRows() {
            const rowHeight = SystemViewTheme.ioItemHeight;
            for (let i = 0; i < 100; ++i)
                fixture.addClassIO(true, "in" + i, IOValueType.INTEGER);
            const instance = fixture.createInstance("pump");
            for (let i = 0; i < 40; ++i)
                fixture.addAgentIO(instance, true, "agentIn" + i, IOValueType.STRING);
            // Rows 90 to 109: class rows 64-99 and agent rows 0-31.
            const list = createList({instance: instance, classIOsModel: instance.inputs,
                                     agentIOsModel: instance.agentInputs, visibleRowsBounded: true,
                                     visibleTop: 90 * rowHeight, visibleBottom: 110 * rowHeight});
            compare(list.height, 140 * rowHeight);
            const rowOf = (item) => {
                const classRow = instance.inputs.indexOf(item.io);
                return classRow >= 0 ? classRow : instance.inputs.count + instance.agentInputs.indexOf(item.io);
            };
            const check = (first, last) => {
                const shown = points(list);
                const shownLabels = labels(list);
                compare(shown.length, last - first + 1);
                compare(shownLabels.length, shown.length);
                for (const item of shown.concat(shownLabels))
                    compare(item.y, rowOf(item) * rowHeight, item.io.name);
                const rows = shown.map(rowOf).sort((a, b) => a - b);
                compare(rows[0], first);
                compare(rows[rows.length - 1], last);
            };
            check(64, 100 + 31);

            // An IO before the band shifts the rows: still contiguous, each at its row.
            fixture.insertClassIO(instance, true, "inserted", IOValueType.STRING, 0);
            check(64, 101 + 31);
            fixture.removeClassIO(instance, true, "in0");
            fixture.removeClassIO(instance, true, "in1");
            check(64, 99 + 31);

            // Moved to the top, and unbounded: every row.
            list.visibleTop = 0;
            list.visibleBottom = 10;
            check(0, 31);
            list.visibleRowsBounded = false;
            check(0, 99 + 40 - 1);
        }

        function test_agentPointsFollowAClassInput() {
            fixture.addClassIO(true, "first", IOValueType.INTEGER);
            const instance = fixture.createInstance("pump");
            fixture.addAgentIO(instance, true, "agentA", IOValueType.INTEGER);
            fixture.addAgentIO(instance, true, "agentB", IOValueType.INTEGER);
            const list = createList({instance: instance, classIOsModel: instance.inputs,
                                     agentIOsModel: instance.agentInputs});
            const before = points(list);
            compare(before.length, 3);
            const agentPoints = [before[1], before[2]];
            let moves = [0, 0];
            agentPoints[0].yChanged.connect(() => moves[0] += 1);
            agentPoints[1].yChanged.connect(() => moves[1] += 1);
            const oldY = agentPoints.map(point => point.y);

            fixture.insertClassIO(instance, true, "inserted", IOValueType.STRING, 0);
            waitForItemPolished(dotsColumn(list));
            compare(points(list).length, 4);
            for (let i = 0; i < agentPoints.length; ++i) {
                compare(agentPoints[i].y, oldY[i] + SystemViewTheme.ioItemHeight);
                verify(moves[i] >= 1, "agent point " + i);
            }
        }
    }
}
