import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0
import CallWatcherManager 1.0
import CallWatcherViewTest 1.0

// The Service Observer's item on a real tool instance of the plug-in, shown through the
// canvas's frames, with real mouse, wheel and key events. A mouse area below everything
// stands for the canvas: it counts the wheel events that reach it.
Item {
    id: host

    property int canvasWheelEvents: 0
    property real zoom: 1

    width: 900
    height: 700

    MouseArea {
        id: canvasWheel

        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: (wheel) => {
            host.canvasWheelEvents += 1;
            wheel.accepted = true;
        }
    }

    ZqDropArea {
        id: canvas

        anchors.fill: parent

        Item {
            width: 900
            height: 700
            scale: host.zoom
            transformOrigin: Item.TopLeft

            InstanceViewContentLoader {
                id: rootContent

                width: 900
                height: 700
                zoom: host.zoom
                minimumZoom: 0
                parentVisibleArea: Qt.rect(0, 0, 900 / host.zoom, 700 / host.zoom)
                source: "qrc:/qml/Tarnel/SystemView/GroupInstanceViewContentItem.qml"
            }
        }
    }

    // Takes the keyboard focus when clicked.
    Rectangle {
        id: elsewhere

        x: 860
        y: 660
        width: 30
        height: 30
        color: "grey"

        MouseArea {
            anchors.fill: parent
            onClicked: elsewhere.forceActiveFocus()
        }
    }

    // Where the shared tooltip shows.
    ZqLayer {
        id: tooltipLayer

        anchors.fill: parent
    }

    TestCase {
        id: test

        property QtObject tool: null
        property Item item: null
        property QtObject controller: null

        name: "CallWatcherView"
        when: windowShown

        function init() {
            host.zoom = 1;
            mouseMove(host, 5, 695);
            host.canvasWheelEvents = 0;
            Fixture.reset();
            rootContent.instance = Fixture.rootInstance();
            tryVerify(() => rootContent.item !== null);
            test.tool = Fixture.addTool(40, 40);
            verify(test.tool !== null);
            test.controller = test.tool.controller;
            tryVerify(() => Fixture.viewItem(test.tool) !== null, 3000);
            test.item = Fixture.viewItem(test.tool);
            waitForRendering(test.item);
        }

        function cleanup() {
            elsewhere.forceActiveFocus();
            test.item = null;
            test.controller = null;
            test.tool = null;
            rootContent.instance = null;
        }

        function childNamed(parentItem, name) {
            if (!parentItem)
                return null;
            if (parentItem.objectName === name)
                return parentItem;
            for (let i = 0; i < parentItem.children.length; ++i) {
                const found = childNamed(parentItem.children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        function part(name) {
            const found = childNamed(test.item, name);
            verify(found !== null, name);
            return found;
        }

        function openTooltip() {
            for (let i = 0; i < tooltipLayer.children.length; ++i) {
                const child = tooltipLayer.children[i];
                if (child.isOpened === true && child.tooltipVisible !== undefined)
                    return child;
            }
            return null;
        }

        // The program's entry selected, with the pump running as "P1".
        function selectProgram() {
            const pump = Fixture.addAgent("pump");
            verify(Fixture.addRunningRecord(pump, "P1"));
            test.controller.updateSelectedAgent(test.controller.fakeTarnel);
            tryCompare(part("actionRow"), "visible", true);
            return pump;
        }

        // @p count calls: the program's call of the pump and the pump's reply with arguments.
        function recordCalls(count) {
            for (let i = 0; i < count; ++i) {
                Fixture.programCallsPump();
                Fixture.started("P1", i, "mode " + i);
            }
        }

        // The rows shown by the list, from the first visible one, as "TYPE:text".
        function firstVisibleRow() {
            const list = part("callList");
            // Two probes 4 apart: one of them is on a row, whatever the spacing.
            let index = list.indexAt(list.width / 2, list.contentY + 1);
            if (index < 0)
                index = list.indexAt(list.width / 2, list.contentY + 5);
            return index < 0 ? null : list.model.get(index);
        }

        function rowItem(serviceInfoVM) {
            const list = part("callList");
            for (let i = 0; i < list.count; ++i) {
                const delegate = list.itemAtIndex(i);
                if (delegate && delegate.serviceInfoVM === serviceInfoVM)
                    return delegate;
            }
            return null;
        }

        function wheelOver(target, steps) {
            mouseMove(target, target.width / 2, target.height / 2);
            mouseWheel(target, target.width / 2, target.height / 2, 0, steps * 120);
            wait(50);
            // A list scrolled by the wheel may still move for a while.
            if (target.moving !== undefined)
                tryVerify(() => !target.moving && !target.flicking, 3000);
        }

        // The selector: its placeholder, the program's entry first in orange then the
        // agents by name, the search, a choice as one undo entry, the focus selecting the
        // tool, an unknown text giving the choice back.
        function test_agentSelector() {
            const valve = Fixture.addAgent("valve");
            const alpha = Fixture.addAgent("Alpha");
            const pump = Fixture.addAgent("pump");
            const selector = part("agentSelector");
            const field = selector.textfield;
            compare(field.placeholderText, "Select an agent");
            compare(field.text, "");
            verify(!part("actionRow").visible);
            verify(!Fixture.isSelected(test.tool));

            const undoCount = Fixture.undoCount();
            mouseClick(field, 20, field.height / 2);
            tryVerify(() => field.activeFocus);
            tryVerify(() => Fixture.isSelected(test.tool));
            tryVerify(() => selector.popup.opened);
            const list = selector.comboboxPopupListView;
            tryCompare(list, "count", 4);
            tryVerify(() => list.itemAtIndex(3) !== null);
            const names = [];
            for (let i = 0; i < list.count; ++i) {
                const entry = list.itemAtIndex(i);
                names.push(entry.text);
                verify(Qt.colorEqual(entry.textData.color, i === 0 ? TarnelTheme.orange2 : TarnelUISketchTheme.orvColorWhite),
                       entry.text);
                compare(entry.implicitWidth, 200);
                compare(entry.implicitHeight, 24);
            }
            compare(names, ["Orvalink Tarnel", "Alpha", "pump", "valve"]);

            // Typing searches the names.
            // ("va" also finds "Orvalink Tarnel".)
            keyClick(Qt.Key_V);
            keyClick(Qt.Key_A);
            tryCompare(list, "count", 2);
            keyClick(Qt.Key_L);
            keyClick(Qt.Key_V);
            tryCompare(list, "count", 1);
            tryVerify(() => list.itemAtIndex(0) !== null && list.itemAtIndex(0).text === "valve");
            compare(Fixture.undoCount(), undoCount);

            // A choice: one undo entry, the action row shows.
            mouseClick(list.itemAtIndex(0));
            tryCompare(test.controller, "selectedAgent", valve);
            compare(Fixture.undoCount(), undoCount + 1);
            tryCompare(part("actionRow"), "visible", true);
            tryCompare(field, "text", "valve");
            verify(!field.activeFocus);
            verify(Qt.colorEqual(field.color, TarnelUISketchTheme.orvColorWhite));

            // An unknown text gives the choice back.
            mouseClick(field, 20, field.height / 2);
            tryVerify(() => field.activeFocus);
            keyClick(Qt.Key_Z);
            keyClick(Qt.Key_Z);
            tryCompare(list, "count", 0);
            mouseClick(elsewhere);
            tryVerify(() => !field.activeFocus);
            tryCompare(field, "text", "valve");
            compare(test.controller.selectedAgent, valve);
            compare(Fixture.undoCount(), undoCount + 1);

            // The program's entry, shown in orange in the field, and typed in full while searching.
            mouseClick(field, 20, field.height / 2);
            tryVerify(() => field.activeFocus);
            tryCompare(list, "count", 4);
            mouseClick(list.itemAtIndex(0));
            tryCompare(test.controller, "selectedAgentIsTarnel", true);
            compare(Fixture.undoCount(), undoCount + 2);
            tryCompare(field, "text", "Orvalink Tarnel");
            verify(Qt.colorEqual(field.color, TarnelTheme.orange2));
            mouseClick(field, 20, field.height / 2);
            tryVerify(() => field.activeFocus);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            keyClick(Qt.Key_P);
            verify(Qt.colorEqual(field.color, TarnelUISketchTheme.orvColorWhite));
            field.selectAll();
            keyClick(Qt.Key_Delete);
            const programName = "Orvalink Tarnel";
            for (let i = 0; i < programName.length; ++i)
                keyClick(programName[i]);
            tryCompare(field, "text", programName);
            verify(Qt.colorEqual(field.color, TarnelTheme.orange2));
            mouseClick(elsewhere);
            tryVerify(() => !field.activeFocus);
            // The undo of the choice gives the agent back to the selector.
            Fixture.undo();
            tryCompare(test.controller, "selectedAgent", valve);
            tryCompare(field, "text", "valve");
        }

        // The observed agent deleted: the selector shows its placeholder again and the
        // action row goes; the calls recorded so far stay until another choice.
        function test_observedAgentDeleted() {
            const pump = Fixture.addAgent("pump");
            test.controller.updateSelectedAgent(pump);
            const field = part("agentSelector").textfield;
            tryCompare(field, "text", "pump");
            tryCompare(part("actionRow"), "visible", true);
            Fixture.notify("pump", "start from valve (A1)");
            tryVerify(() => part("callList").count > 0);
            verify(Fixture.deleteInstance(pump));
            tryCompare(test.controller, "selectedAgent", null);
            tryCompare(part("actionRow"), "visible", false);
            tryCompare(field, "text", "");
            compare(field.placeholderText, "Select an agent");
            compare(part("callList").count, 2);
        }

        function test_actionRow_data() {
            return [
                { tag: "program", program: true },
                { tag: "agent", program: false },
            ];
        }

        // What the action row shows for each choice, its toggles (one undo entry each) and
        // tooltips, and its buttons, shown while the item is hovered.
        function test_actionRow(data) {
            const pump = Fixture.addAgent("pump");
            verify(Fixture.addRunningRecord(pump, "P1"));
            test.controller.updateSelectedAgent(data.program ? test.controller.fakeTarnel : pump);
            tryCompare(part("actionRow"), "visible", true);
            const order = part("orderToggle");
            const timestamps = part("timestampsToggle");
            const args = part("argumentsToggle");
            const download = part("downloadButton");
            const clear = part("clearButton");
            compare(args.visible, data.program);
            compare(order.width, 20);
            compare(order.height, 16);
            verify(!part("debugCount").visible);
            verify(!part("debugLength").visible);

            // The buttons show only while the item is hovered.
            verify(!download.visible);
            verify(!clear.visible);
            mouseMove(test.item, test.item.width / 2, 10);
            tryCompare(download, "visible", true);
            verify(clear.visible);
            mouseMove(host, 5, 695);
            tryCompare(download, "visible", false);

            // Order: newest first by default.
            compare(order.checked, true);
            compare(order.text, OrvtarnelFont.iconOrderOld);
            compare(order.ZqSharedTooltip.text, "Show newest first");
            compare(order.ZqSharedTooltip.delay, 300);
            compare(order.ZqSharedTooltip.horizontalAlignment, Qt.AlignRight);
            compare(order.ZqSharedTooltip.verticalAlignment, Qt.AlignBottom);
            let undoCount = Fixture.undoCount();
            mouseMove(order, 10, 8);
            tryCompare(order, "hovered", true);
            mouseClick(order);
            tryCompare(test.controller, "mostRecentFirst", false);
            compare(Fixture.undoCount(), ++undoCount);
            compare(order.checked, false);
            compare(order.text, OrvtarnelFont.iconOrderNew);
            compare(order.ZqSharedTooltip.text, "Show oldest first");
            tryVerify(() => openTooltip() !== null, 3000);
            compare(openTooltip().text, "Show oldest first");
            // The undo restores the flag, and the toggle follows it.
            Fixture.undo();
            tryCompare(order, "checked", true);
            undoCount -= 1;

            // Timestamps: shown by default.
            compare(timestamps.checked, true);
            compare(timestamps.text, OrvtarnelFont.iconClock);
            compare(timestamps.ZqSharedTooltip.text, "Show timestamps");
            mouseClick(timestamps);
            tryCompare(test.controller, "showTimestamps", false);
            compare(Fixture.undoCount(), ++undoCount);
            compare(timestamps.ZqSharedTooltip.text, "Hide timestamps");

            if (data.program) {
                compare(args.checked, false);
                compare(args.text, OrvtarnelFont.iconInfo);
                compare(args.ZqSharedTooltip.text, "Hide arguments");
                mouseClick(args);
                tryCompare(test.controller, "showArguments", true);
                compare(Fixture.undoCount(), ++undoCount);
                compare(args.ZqSharedTooltip.text, "Show arguments");
            }

            // Download passes the selected name; clear empties the list.
            if (data.program)
                recordCalls(2);
            else
                Fixture.notify("pump", "start from valve (A1)");
            const rows = test.controller.serviceInfoVMsSorted;
            verify(rows.count > 0);
            // The debug texts (shown by debug builds of the program only) count the list's rows.
            tryCompare(part("debugCount"), "text", "count : " + rows.count + " / ");
            compare(part("debugLength").text, "length : " + test.controller.currentHistoryLength);
            verify(test.controller.currentHistoryLength > 0);
            mouseMove(test.item, test.item.width / 2, 10);
            tryCompare(download, "visible", true);
            mouseClick(download);
            const paths = Fixture.proposedPaths();
            compare(paths.length, 1);
            const expected = data.program ? "Orvalink-Tarnel_services_export_" : "pump_services_export_";
            verify(paths[0].indexOf("/" + expected) > 0, paths[0]);
            mouseClick(clear);
            tryCompare(rows, "count", 0);
            compare(test.controller.serviceInfos.count, 0);
            compare(Fixture.undoCount(), undoCount);
        }

        function test_rowsLook_data() {
            return [
                { tag: "outgoing call", type: ServiceInfoType.INFO, incoming: false, family: "JetBrains Mono", size: 12,
                  bold: true, italic: false, glyph: true },
                { tag: "incoming reply", type: ServiceInfoType.INFO, incoming: true, family: "JetBrains Mono", size: 12,
                  bold: true, italic: false, glyph: true },
                { tag: "time of an outgoing call", type: ServiceInfoType.TIMESTAMP, incoming: false,
                  family: "JetBrains Mono", size: 10, bold: true, italic: true, glyph: false },
                { tag: "argument", type: ServiceInfoType.ARGUMENT, incoming: true, family: "Asap", size: 10,
                  bold: false, italic: false, glyph: false },
                { tag: "argument error", type: ServiceInfoType.ARGUMENT_ERROR, incoming: true, family: "Asap", size: 10,
                  bold: false, italic: false, glyph: false },
            ];
        }

        // Fonts, colours, alignment, eliding and the service glyph of each kind of row.
        function test_rowsLook(data) {
            selectProgram();
            test.controller.updateShowArguments(true);
            Fixture.setSize(test.tool, 400, 400);
            Fixture.programCallsPump();
            Fixture.started("P1", 3, "fast");
            Fixture.shortReport("P1");
            const colours = {};
            colours[ServiceInfoType.INFO] = SystemViewTheme.palette.textColor;
            colours[ServiceInfoType.TIMESTAMP] = TarnelUISketchTheme.grey4;
            colours[ServiceInfoType.ARGUMENT_ERROR] = SystemViewTheme.ioData;
            colours[ServiceInfoType.ARGUMENT] = SystemViewTheme.isDark ? SystemViewTheme.grey2 : SystemViewTheme.grey5;

            const list = part("callList");
            let row = null;
            tryVerify(() => {
                for (let i = 0; i < list.count; ++i) {
                    const candidate = list.itemAtIndex(i);
                    if (candidate && candidate.serviceInfoVM.type === data.type
                            && candidate.serviceInfoVM.isIncoming === data.incoming) {
                        row = candidate;
                        return true;
                    }
                }
                return false;
            });
            compare(row.implicitHeight, 14);
            const label = childNamed(row, "label");
            const glyph = childNamed(row, "serviceGlyph");
            compare(label.text, row.serviceInfoVM.displayedValue);
            compare(label.font.family, data.family);
            compare(label.font.pixelSize, data.size);
            compare(label.font.bold, data.bold);
            compare(label.font.italic, data.italic);
            if (data.family === "Asap")
                compare(label.font.weight, Font.Medium);
            verify(Qt.colorEqual(label.color, colours[data.type]), String(label.color));
            compare(label.horizontalAlignment, data.incoming ? Text.AlignLeft : Text.AlignRight);
            compare(label.elide, data.incoming ? Text.ElideRight : Text.ElideLeft);
            const labelLeft = label.mapToItem(row, 0, 0).x;
            compare(labelLeft, 20);
            compare(row.width - (labelLeft + label.width), 30);
            compare(glyph.visible, data.glyph);
            if (data.glyph) {
                compare(glyph.text, OrvtarnelFont.iconServiceTool);
                compare(glyph.font.pixelSize, 16);
                verify(Qt.colorEqual(glyph.color, TarnelUISketchTheme.grey4));
                const glyphLeft = glyph.mapToItem(row, 0, 0).x;
                if (data.incoming)
                    compare(glyphLeft, 0);
                else
                    compare(row.width - (glyphLeft + glyph.width), 10);
            }
        }

        // Following the newest call, newest first and oldest first; hiding timestamps keeps
        // the first visible row.
        function test_following() {
            selectProgram();
            test.controller.updateShowArguments(true);
            Fixture.select(test.tool);
            const list = part("callList");
            recordCalls(6);
            tryVerify(() => list.scrollable);

            // Newest first, at the beginning: a new call shows first.
            tryVerify(() => list.atYBeginning);
            Fixture.programCallsPump();
            tryVerify(() => list.atYBeginning);
            waitForRendering(list);
            compare(firstVisibleRow(), list.model.get(0));
            compare(firstVisibleRow().value, "pump.start");

            // Scrolled away: a new call does not move what shows.
            wheelOver(list, -1);
            tryVerify(() => !list.atYBeginning);
            const shown = firstVisibleRow();
            const contentY = list.contentY;
            Fixture.started("P1", 99, "late");
            waitForRendering(list);
            compare(firstVisibleRow(), shown);
            verify(!list.atYBeginning);

            // Oldest first: the toggle goes to the end, where new calls keep the view.
            mouseClick(part("orderToggle"));
            tryCompare(test.controller, "mostRecentFirst", false);
            tryVerify(() => list.atYEnd);
            Fixture.started("P1", 100, "last");
            tryVerify(() => list.atYEnd);
            waitForRendering(list);
            const lastRow = list.model.get(list.count - 1);
            compare(lastRow.value, "last");
            const lastItem = rowItem(lastRow);
            verify(lastItem !== null);
            verify(lastItem.y + lastItem.height <= list.contentY + list.height + 1);

            // Scrolled away from the end: unchanged.
            wheelOver(list, 2);
            tryVerify(() => !list.atYEnd);
            const before = firstVisibleRow();
            Fixture.programCallsPump();
            waitForRendering(list);
            compare(firstVisibleRow(), before);
            verify(!list.atYEnd);

            // Hiding timestamps keeps the first visible row (an argument or call row).
            list.positionViewAtIndex(5, ListView.Beginning);
            waitForRendering(list);
            let kept = firstVisibleRow();
            if (kept.type === ServiceInfoType.TIMESTAMP) {
                list.positionViewAtIndex(6, ListView.Beginning);
                waitForRendering(list);
                kept = firstVisibleRow();
            }
            verify(kept.type !== ServiceInfoType.TIMESTAMP);
            mouseClick(part("timestampsToggle"));
            tryCompare(test.controller, "showTimestamps", false);
            tryCompare(test, "firstVisibleRowValue", kept);
            // Showing them again: the same row still first.
            mouseClick(part("timestampsToggle"));
            tryCompare(test.controller, "showTimestamps", true);
            tryCompare(test, "firstVisibleRowValue", kept);

            // A time row first: once hidden, its call's row is first.
            let timeIndex = -1;
            for (let i = 3; i < list.count && timeIndex < 0; ++i) {
                if (list.model.get(i).type === ServiceInfoType.TIMESTAMP)
                    timeIndex = i;
            }
            verify(timeIndex > 0);
            const callRow = list.model.get(timeIndex - 1);
            compare(callRow.type, ServiceInfoType.INFO);
            list.positionViewAtIndex(timeIndex, ListView.Beginning);
            waitForRendering(list);
            compare(firstVisibleRow().type, ServiceInfoType.TIMESTAMP);
            mouseClick(part("timestampsToggle"));
            tryCompare(test.controller, "showTimestamps", false);
            tryCompare(test, "firstVisibleRowValue", callRow);
        }

        // The first visible row, for tryCompare.
        readonly property var firstVisibleRowValue: {
            const list = test.item ? childNamed(test.item, "callList") : null;
            if (!list)
                return null;
            list.contentY;
            list.count;
            list.contentHeight;
            let index = list.indexAt(list.width / 2, list.contentY + 1);
            if (index < 0)
                index = list.indexAt(list.width / 2, list.contentY + 5);
            return index < 0 ? null : list.model.get(index);
        }

        // The list scrolls and takes wheel events only while its rows do not fit and the
        // tool is selected; otherwise the canvas gets them.
        function test_scrolling() {
            selectProgram();
            const list = part("callList");
            const scrollbar = part("callListScrollbar");

            // Rows that fit: the canvas gets the wheel.
            recordCalls(1);
            Fixture.select(test.tool);
            waitForRendering(list);
            verify(!list.scrollable);
            verify(!list.clip);
            verify(!scrollbar.visible);
            wheelOver(list, -1);
            compare(host.canvasWheelEvents, 1);

            // Rows that do not fit, tool not selected: the canvas still gets it.
            recordCalls(8);
            Fixture.unselectAll();
            tryVerify(() => !Fixture.isSelected(test.tool));
            waitForRendering(list);
            verify(list.contentHeight > list.height);
            verify(!list.scrollable);
            wheelOver(list, -1);
            compare(host.canvasWheelEvents, 2);
            verify(list.atYBeginning);

            // Selected: the list scrolls, shows its scroll bar and keeps the wheel, even at its bounds.
            Fixture.select(test.tool);
            tryVerify(() => list.scrollable);
            verify(list.clip);
            tryCompare(scrollbar, "visible", true);
            wheelOver(list, -1);
            tryVerify(() => !list.atYBeginning);
            wheelOver(list, 10);
            tryVerify(() => list.atYBeginning);
            wheelOver(list, 1);
            compare(host.canvasWheelEvents, 2);
            // Outside the list, the canvas gets it.
            wheelOver(part("agentSelector"), 1);
            compare(host.canvasWheelEvents, 3);
        }

        function test_copyArgument_data() {
            return [
                { tag: "zoom 1", zoom: 1, scale: 1 },
                { tag: "zoom 2", zoom: 2, scale: 0.5 },
                { tag: "zoom 0.5", zoom: 0.5, scale: 1 },
            ];
        }

        // A click on an argument row copies its whole value and shows the copy badge next to
        // the click, at its size on screen once zoomed in; other rows do not react.
        function test_copyArgument(data) {
            host.zoom = data.zoom;
            waitForRendering(test.item);
            compare(test.item.validScale, data.scale);
            compare(part("orderToggle").ZqSharedTooltip.horizontalAlignmentOffset, 6 * data.scale);
            selectProgram();
            test.controller.updateShowArguments(true);
            test.controller.updateShowTimestamps(false);
            Fixture.setSize(test.tool, 400, 300);
            const longValue = "x".repeat(3999) + "y";
            Fixture.programCallsPump();
            Fixture.started("P1", 5, longValue);
            const list = part("callList");
            // Newest first: the reply, its two arguments, then the call.
            tryCompare(list, "count", 4);
            waitForRendering(list);
            const argumentRow = list.itemAtIndex(2);
            compare(argumentRow.serviceInfoVM.type, ServiceInfoType.ARGUMENT);
            compare(argumentRow.serviceInfoVM.value, longValue);
            compare(childNamed(argumentRow, "label").text.length, 513);

            Fixture.clearClipboard();
            const feedback = part("copyFeedback");
            verify(!childNamed(feedback, "copiedBadge").visible);
            mouseClick(argumentRow, 40, 7);
            tryVerify(() => Fixture.clipboardText() === longValue);
            const expected = argumentRow.mapToItem(test.item, 40, 7);
            // The click lands on a whole screen pixel: within one of them once zoomed out.
            fuzzyCompare(feedback.x, expected.x + 10 * data.scale, 1 / data.zoom);
            fuzzyCompare(feedback.y, expected.y + 10 * data.scale, 1 / data.zoom);
            compare(feedback.scale, data.scale);
            tryCompare(childNamed(feedback, "copiedBadge"), "visible", true);

            // The call's row and the reply's row do nothing.
            Fixture.clearClipboard();
            mouseClick(list.itemAtIndex(0), 40, 7);
            mouseClick(list.itemAtIndex(3), 40, 7);
            wait(50);
            compare(Fixture.clipboardText(), "");
        }

        function shownValues() {
            const rows = part("callList").model;
            const values = [];
            for (let i = 0; rows && i < rows.count; ++i)
                values.push(rows.get(i).value);
            return values;
        }

        function chooseInSelector(typed, name) {
            const selector = part("agentSelector");
            const field = selector.textfield;
            mouseClick(field, 20, field.height / 2);
            tryVerify(() => field.activeFocus);
            tryVerify(() => selector.popup.opened);
            field.selectAll();
            keyClick(Qt.Key_Delete);
            for (let i = 0; i < typed.length; ++i)
                keyClick(typed[i]);
            const list = selector.comboboxPopupListView;
            tryVerify(() => list.count > 0 && list.itemAtIndex(0) !== null && list.itemAtIndex(0).text === name);
            mouseClick(list.itemAtIndex(0));
            tryVerify(() => test.controller.selectedAgent !== null && test.controller.selectedAgent.name === name);
        }

        // Real agents on the loopback device: the pump's incoming call and its reply to the
        // valve, then the program's own call and the reply's arguments, chosen, shown and
        // copied through the item.
        function test_agentsOnTheBus() {
            verify(Fixture.startAgentsOnTheBus());
            Fixture.setSize(test.tool, 400, 300);
            chooseInSelector("pu", "pump");
            verify(!part("argumentsToggle").visible);
            // The program joins the pump's call channel once it sees the pump, and the pump
            // publishes to the members it knows of: until the join has reached it, a call's
            // notifications miss the program. The valve calls again until they arrive.
            const seen = () => shownValues().indexOf("start from valve") >= 0 && shownValues().indexOf("valve.started") >= 0;
            for (let attempt = 0; attempt < 12 && !seen(); ++attempt) {
                verify(Fixture.valveCallsPumpStart());
                for (let waited = 0; waited < 5000 && !seen(); waited += 100)
                    wait(100);
            }
            verify(seen());
            const list = part("callList");
            waitForRendering(list);
            const rows = list.model;
            const incoming = rowItem(rows.get(shownValues().indexOf("start from valve")));
            const outgoing = rowItem(rows.get(shownValues().indexOf("valve.started")));
            verify(incoming !== null && outgoing !== null);
            compare(childNamed(incoming, "label").horizontalAlignment, Text.AlignLeft);
            compare(childNamed(outgoing, "label").horizontalAlignment, Text.AlignRight);

            // The program: its call, and the reply's arguments once shown.
            chooseInSelector("orv", "Orvalink Tarnel");
            tryCompare(list, "count", 0);
            mouseClick(part("argumentsToggle"));
            tryCompare(test.controller, "showArguments", true);
            verify(Fixture.programCallsPumpOnTheBus(7, "fast"));
            tryVerify(() => shownValues().indexOf("fast") >= 0 && shownValues().indexOf("pump.start") >= 0, 20000);
            waitForRendering(list);
            const argumentRow = rowItem(rows.get(shownValues().indexOf("fast")));
            verify(argumentRow !== null);
            Fixture.clearClipboard();
            mouseClick(argumentRow, 40, 7);
            tryVerify(() => Fixture.clipboardText() === "fast");
            Fixture.stopAgentsOnTheBus();
        }
    }
}
