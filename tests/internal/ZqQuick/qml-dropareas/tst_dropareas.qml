import QtQuick
import QtTest
import ZqQuick 1.0

Item {
    id: root
    width: 400
    height: 300

    property var log: []
    function note(text) { log.push(text) }

    // A sub-area that writes what it hears into the log; refuse makes it
    // decline in onEntered.
    component LoggingSubArea: ZqDropSubArea {
        property bool refuse: false
        onEntered: (drag) => {
            root.note(objectName + " entered");
            if (refuse)
                drag.accepted = false;
        }
        onPositionChanged: (drag) => root.note(objectName + " moved")
        onExited: (drag) => root.note(objectName + " exited " + Math.round(drag.x) + "," + Math.round(drag.y))
        onDropped: (drop) => root.note(objectName + " dropped"
                                       + (area.getTargetForDragSource(drop.source) === null ? " untargeted" : " targeted"))
    }

    ZqDropArea {
        id: area
        objectName: "area"
        anchors.fill: parent
        property bool logSelf: false
        onTargetChanged: root.note("targetChanged")
        onEntered: (drag) => { if (logSelf) root.note("area entered") }

        LoggingSubArea { id: subA; objectName: "A"; x: 0; y: 0; width: 100; height: 100 }
        LoggingSubArea { id: subB; objectName: "B"; x: 150; y: 0; width: 100; height: 100 }
        // Two sub-areas at one place; the upper one is declared last.
        LoggingSubArea { id: lower; objectName: "lower"; x: 0; y: 150; width: 100; height: 100 }
        LoggingSubArea { id: upper; objectName: "upper"; x: 0; y: 150; width: 100; height: 100 }

        // A child lying outside its parent, without and with clipping.
        Item {
            x: 150; y: 150; width: 50; height: 50
            ZqDropSubArea { objectName: "outsideOpen"; x: 60; width: 40; height: 40 }
        }
        Item {
            x: 150; y: 220; width: 50; height: 50; clip: true
            ZqDropSubArea { objectName: "outsideClipped"; x: 60; width: 40; height: 40 }
        }
        // A sub-area in a rotated parent: points map through the rotation.
        Item {
            x: 250; y: 240; width: 40; height: 40; rotation: 90
            ZqDropSubArea { objectName: "rotated"; width: 20; height: 10 }
        }
        // A nested routing area: it handles hover but has no cursor.
        ZqDropArea { objectName: "nested"; x: 300; y: 0; width: 100; height: 100 }
    }

    Rectangle {
        id: dragger
        width: 10; height: 10
        x: 20; y: 20
        Drag.keys: ["IO"]
    }

    Component {
        id: subAreaComponent
        LoggingSubArea { objectName: "dynamic"; x: 300; y: 150; width: 80; height: 80 }
    }

    TestCase {
        name: "DropAreas"
        when: windowShown

        function init() {
            root.log = [];
            area.keys = [];
            area.logSelf = false;
            area.subDropAreasCanAcceptDragEvents = true;
            area.usePointerOptimizations = false;
            area.acceptDragNDropEvents = true;
            lower.refuse = false;
            upper.refuse = false;
            dragger.Drag.keys = ["IO"];
        }

        function cleanup() {
            dragger.Drag.active = false;
            rawDrag.leave(area);
            compare(subA.containsDrag || subB.containsDrag || lower.containsDrag || upper.containsDrag, false);
        }

        // Moves the QML drag; Qt delivers the move from the event loop.
        function dragTo(x, y) {
            dragger.x = x;
            dragger.y = y;
            wait(0);
        }

        function startDrag(x, y) {
            dragger.x = x;
            dragger.y = y;
            dragger.Drag.active = true;
        }

        function test_keys_data() {
            return [
                { tag: "drag key listed", keys: ["IO", "TRIGGER"], quick: true, dragKeys: ["IO"], match: true },
                { tag: "other letter case", keys: ["IO", "TRIGGER"], quick: true, dragKeys: ["io"], match: false },
                { tag: "longer key", keys: ["IO", "TRIGGER"], quick: true, dragKeys: ["IOX"], match: false },
                { tag: "prefix pattern", keys: ["application/x-*"], quick: false, dragKeys: ["application/x-foo"], match: true },
                { tag: "bare prefix", keys: ["application/x-*"], quick: false, dragKeys: ["application/x-"], match: false },
                { tag: "empty keys, drag without keys", keys: [], quick: true, dragKeys: [], match: true },
                { tag: "empty keys, outside drag without formats", keys: [], quick: false, dragKeys: [], match: true },
            ];
        }

        function test_keys(data) {
            // Keys set back to [] must accept everything again.
            area.keys = ["SOMETHING"];
            area.keys = data.keys;
            subA.keys = data.keys;
            if (data.quick) {
                dragger.Drag.keys = data.dragKeys;
                startDrag(20, 20);
                compare(area.getTargetForDragSource(dragger) === subA, data.match);
            } else {
                compare(rawDrag.enter(area, 20, 20, data.dragKeys), data.match);
                compare(area.getTargetForDragSource(null) === subA, data.match);
            }
            compare(subA.containsDrag, data.match);
            subA.keys = [];
        }

        function test_fineGrainedMatchRefuses() {
            area.acceptDragNDropEvents = false;
            var refusals = 0;
            var refuse = function(event) { refusals += 1; event.accepted = false; };
            subA.fineGrainedMatch.connect(refuse);
            startDrag(20, 20);
            subA.fineGrainedMatch.disconnect(refuse);
            verify(refusals > 0);
            compare(root.log.indexOf("A entered"), -1);
            compare(area.getTargetForDragSource(dragger), null);
        }

        function test_moveBetweenSubAreasAndDrop() {
            startDrag(20, 20);
            compare(root.log, ["A entered", "targetChanged"]);
            compare(area.getTargetForDragSource(dragger), subA);

            root.log = [];
            dragTo(170, 20);
            compare(root.log, ["B entered", "A exited 170,20", "targetChanged"]);
            compare(subA.drags.count, 0);
            compare(subB.drags.count, 1);

            root.log = [];
            dragTo(180, 30);
            compare(root.log, ["B moved"]);
            compare(subB.drags.get(0).x, 30);
            compare(subB.drags.get(0).source, dragger);

            root.log = [];
            dragger.Drag.drop();
            compare(root.log, ["B moved", "B dropped untargeted", "targetChanged"]);
            compare(area.getTargetForDragSource(dragger), null);
        }

        function test_dropOnAnAreaThatWasNotTheTarget() {
            verify(rawDrag.enter(area, 20, 20, ["text/plain"]));
            root.log = [];
            verify(rawDrag.drop(area, 170, 20));
            compare(root.log, ["B entered", "targetChanged", "A exited 170,20", "B dropped untargeted", "targetChanged"]);
            compare(area.getTargetForDragSource(null), null);
        }

        function test_dropThatNobodyTakes() {
            // Without a former target: the source must not believe the drop was taken.
            subA.acceptDragNDropEvents = false;
            area.acceptDragNDropEvents = false;
            verify(!rawDrag.drop(area, 20, 20));
            compare(root.log, []);

            subA.acceptDragNDropEvents = true;
            verify(rawDrag.enter(area, 20, 20, ["text/plain"]));
            subA.acceptDragNDropEvents = false;
            root.log = [];
            // With a former target, which no longer takes drags.
            verify(!rawDrag.drop(area, 20, 20));
            subA.acceptDragNDropEvents = true;
            compare(root.log, ["A exited 20,20", "targetChanged"]);
        }

        function test_leavingTheArea() {
            startDrag(20, 20);
            dragTo(30, 40);
            root.log = [];
            dragger.Drag.active = false;
            compare(root.log, ["A exited 30,40", "targetChanged"]);
            compare(subA.drags.count, 0);
        }

        function test_stackedAreasRefusing_data() {
            return [
                { tag: "others asked", subCanAccept: true, expected: ["upper entered", "lower entered", "area entered"] },
                { tag: "topmost only", subCanAccept: false, expected: ["upper entered"] },
            ];
        }

        function test_stackedAreasRefusing(data) {
            area.subDropAreasCanAcceptDragEvents = data.subCanAccept;
            area.logSelf = true;
            upper.refuse = true;
            lower.refuse = true;
            verify(rawDrag.enter(area, 20, 170, ["text/plain"]));
            // The area itself refuses nothing: with others asked it becomes the target.
            var expectedLog = data.expected.slice();
            if (data.subCanAccept)
                expectedLog.push("targetChanged");
            compare(root.log, expectedLog);
            compare(area.getTargetForDragSource(null), data.subCanAccept ? area : null);
        }

        function test_upperRefusingLeavesItToTheLower() {
            upper.refuse = true;
            verify(rawDrag.enter(area, 20, 170, ["text/plain"]));
            compare(area.getTargetForDragSource(null), lower);
            // Still a candidate and not the target: offered the enter again.
            root.log = [];
            verify(rawDrag.move(area, 25, 175));
            compare(root.log, ["upper entered", "lower moved"]);
        }

        function test_search_data() {
            return [
                { tag: "child outside an open parent", x: 215, y: 160, optimized: false, expected: ["outsideOpen", "area"] },
                { tag: "child outside a clipping parent", x: 215, y: 230, optimized: false, expected: ["area"] },
                { tag: "nested area, plain search", x: 320, y: 20, optimized: false, expected: ["nested", "area"] },
                { tag: "nested area without cursor, optimized", x: 320, y: 20, optimized: true, expected: ["area"] },
                { tag: "sub-area, optimized", x: 20, y: 20, optimized: true, expected: ["A", "area"] },
                { tag: "rotated parent", x: 285, y: 250, optimized: false, expected: ["rotated", "area"] },
                { tag: "rotated parent, unrotated place", x: 255, y: 245, optimized: false, expected: ["area"] },
                { tag: "stacked, optimized", x: 20, y: 170, optimized: true, expected: ["upper", "lower", "area"] },
            ];
        }

        function test_search(data) {
            area.usePointerOptimizations = data.optimized;
            compare(rawDrag.candidates(area, data.x, data.y, ["text/plain"]), data.expected);
        }

        function test_targetDestroyedDuringTheDrag() {
            var dynamic = createTemporaryObject(subAreaComponent, area);
            verify(dynamic);
            startDrag(320, 170);
            compare(area.getTargetForDragSource(dragger), dynamic);
            root.log = [];
            dynamic.destroy();
            tryVerify(function() { return root.log.indexOf("targetChanged") >= 0 });
            compare(area.getTargetForDragSource(dragger), null);
            root.log = [];
            // Further moves reach no trace of it.
            dragTo(20, 20);
            compare(root.log, ["A entered", "targetChanged"]);
        }

        function test_outsideDragsUseKeyZeroAndFormatsAsKeys() {
            var seen = [];
            var record = function(drag) { seen.push(drag.keys.join(",") + "|" + drag.formats.join(",") + "|" + drag.hasMimeData) };
            subA.entered.connect(record);
            verify(rawDrag.enter(area, 20, 20, ["text/plain", "application/x-foo"]));
            subA.entered.disconnect(record);
            compare(seen, ["text/plain,application/x-foo|text/plain,application/x-foo|true"]);
            compare(area.getTargetForDragSource(null), subA);
            compare(subA.drags.get(0).source, null);
            // A second outside drag under the same key replaces the first one.
            verify(rawDrag.enter(area, 25, 25, ["text/plain"]));
            compare(subA.drags.count, 1);
            compare(subA.drags.get(0).x, 25);
        }

        function test_twoDragsAndAForcedLeave() {
            var containsDragChanges = 0;
            var count = function() { containsDragChanges += 1 };
            var exits = [];
            var recordExit = function(drag) {
                exits.push((drag.source === dragger ? "quick" : drag.source === null ? "outside" : "?")
                           + " " + drag.hasMimeData + " " + drag.keys.length);
                drag.ignoreRawEvent();
            };
            subA.containsDragChanged.connect(count);
            subA.exited.connect(recordExit);
            startDrag(20, 20);
            verify(rawDrag.enter(area, 30, 30, ["text/plain"]));
            compare(containsDragChanges, 2);
            compare(subA.drags.count, 2);

            ignoreWarning(/Raw event is not defined - this is a synthetic event and not a native event/);
            ignoreWarning(/Raw event is not defined - this is a synthetic event and not a native event/);
            rawDrag.leave(area);
            subA.containsDragChanged.disconnect(count);
            subA.exited.disconnect(recordExit);
            compare(exits, ["quick false 0", "outside false 0"]);
            compare(subA.drags.count, 0);
        }

        function test_acceptArguments_data() {
            return [
                { tag: "no argument", argument: undefined, changes: false },
                { tag: "an action", argument: Qt.LinkAction, changes: true },
                { tag: "a string", argument: "x", changes: false },
                { tag: "a fraction", argument: 1.5, changes: false },
            ];
        }

        function test_acceptArguments(data) {
            var before = -1;
            var after = -1;
            var acceptedAfter = false;
            var handler = function(drag) {
                drag.accepted = false;
                before = drag.action;
                if (data.argument === undefined)
                    drag.accept();
                else
                    drag.accept(data.argument);
                after = drag.action;
                acceptedAfter = drag.accepted;
            };
            subA.entered.connect(handler);
            verify(rawDrag.enter(area, 20, 20, ["text/plain"]));
            subA.entered.disconnect(handler);
            verify(before !== Qt.LinkAction);
            compare(after, data.changes ? Qt.LinkAction : before);
            verify(acceptedAfter);
            // The routing area answers the raw event with the chosen action.
            compare(rawDrag.lastAction(), after);
        }
    }
}
