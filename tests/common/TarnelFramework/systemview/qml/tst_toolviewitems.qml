import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import Tarnel.SystemView.Overlays 1.0
import ToolViewItemsTest 1.0

// Tool and group-tool instances of a real view, shown through the canvas's frames with the
// views of the test's plug-ins, with real mouse events. The overlay layer holds the two
// locked-tool overlays where the zoomable view declares them.
Item {
    id: host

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

        anchors.fill: parent

        ToolInstanceLockedStateOverlay {
            id: hoveredLockedOverlay

            group: "actions"
            tag: "locked_tool"
        }

        ToolInstanceLockedStateOverlay {
            id: selectedLockedOverlay

            group: "actions_and_resize"
            tag: "locked_tool"
        }
    }

    // Where the shared tooltip shows.
    ZqLayer {
        id: tooltipLayer

        anchors.fill: parent
    }

    // Drags as the canvas starts them: their source may expose an instance and an IO.
    component Dragger: Item {
        id: dragItem

        property QtObject instance: null
        property QtObject io: null

        width: 2
        height: 2
        Drag.source: dragItem
    }

    Dragger {
        id: firstDragger
    }

    Dragger {
        id: secondDragger
    }

    SignalSpy {
        id: innerPressSpy

        signalName: "overlayInnerPress"
    }

    TestCase {
        name: "ToolViewItems"
        when: windowShown

        function init() {
            firstDragger.Drag.active = false;
            secondDragger.Drag.active = false;
            host.zoom = 1;
            mouseMove(host, 790, 590);
            Fixture.reset();
            query.systemView = Fixture.view();
            rootContent.instance = Fixture.rootInstance();
            tryVerify(() => rootContent.item !== null);
        }

        function cleanup() {
            rootContent.instance = null;
        }

        function viewItemOf(instance) {
            tryVerify(() => Fixture.viewItem(instance) !== null, 3000);
            const item = Fixture.viewItem(instance);
            waitForRendering(item);
            return item;
        }

        // Hovers the view item with the real pointer (its middle), or moves the pointer off
        // every tool. The view item is a drop area, which takes hover for its cursor: the
        // frame below must see the hover all the same and relay it to the item.
        function hoverThroughFrame(item, hovered) {
            if (hovered)
                mouseMove(item, item.width / 2, item.height / 2);
            else
                mouseMove(host, 790, 590);
            // The item's container relays the frame's hover.
            tryCompare(item.parent, "hovered", hovered);
            compare(item.realHovered, hovered);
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

        function childrenNamed(item, name, found) {
            if (item.objectName === name)
                found.push(item);
            for (let i = 0; i < item.children.length; ++i)
                childrenNamed(item.children[i], name, found);
            return found;
        }

        function addViewTool(x, y) {
            return Fixture.addTool("test.view-tool", x, y, 120, 60);
        }

        // Border ----------------------------------------------------------------------

        function test_border() {
            const tool = addViewTool(100, 100);
            const item = viewItemOf(tool);
            const background = childNamed(item, "background");
            const palette = SystemViewTheme.palette;
            verify(!item.borderVisible);
            compare(background.border.width, 0);
            compare(item.borderColor, palette.toolDefaultBorderColor);

            hoverThroughFrame(item, true);
            tryVerify(() => item.hovered);
            verify(item.borderVisible);
            compare(item.borderWidth, 2);
            compare(background.border.width, 2);
            compare(item.borderColor, palette.toolHoveredBorderColor);

            Fixture.select(tool);
            tryVerify(() => item.selected);
            compare(item.borderWidth, 3);
            compare(background.border.color, palette.toolSelectedBorderColor);

            // One screen pixel once zoomed out.
            host.zoom = 0.2;
            tryCompare(item, "zoom", 0.2);
            compare(item.borderWidth, 5);
            host.zoom = 0.25;
            tryCompare(item, "borderWidth", 4);
        }

        function test_extraBorder() {
            const item = viewItemOf(addViewTool(100, 100));
            const extraBorder = childNamed(item, "extraBorder");
            verify(!extraBorder.visible);
            item.extraBorderVisible = true;
            verify(extraBorder.visible);
            compare(extraBorder.border.width, SystemViewTheme.isDark ? 2 : 1);
            compare(extraBorder.border.color, SystemViewTheme.palette.windowColor);
            compare(extraBorder.width, item.width + 2);
            compare(extraBorder.radius, item.cornerRadius + 1);
        }

        // Overlay request -------------------------------------------------------------

        function test_overlayRequest() {
            const tool = addViewTool(100, 100);
            const item = viewItemOf(tool);
            compare(item.ZqOverlayItem.tag, "tool");
            compare(item.ZqOverlayItem.group, "actions");
            verify(!item.ZqOverlayItem.visible);
            // No overlay serves an unlocked tool here.
            verify(!item.showDraggableHeader);

            Fixture.setLocked(tool, true);
            tryCompare(item.ZqOverlayItem, "tag", "locked_tool");
            hoverThroughFrame(item, true);
            tryVerify(() => item.ZqOverlayItem.visible);
            tryVerify(() => item.ZqOverlayItem.item === hoveredLockedOverlay);
            verify(item.showDraggableHeader);
            compare(item.ZqOverlayItem.opacity, 1);

            hoverThroughFrame(item, false);
            tryVerify(() => !item.ZqOverlayItem.visible);
            verify(!item.showDraggableHeader);

            // A selected tool asks for its overlay in the other group, hovered or not.
            const other = addViewTool(300, 100);
            const otherItem = viewItemOf(other);
            Fixture.select(other);
            tryCompare(otherItem.ZqOverlayItem, "group", "actions_and_resize");
            compare(otherItem.ZqOverlayItem.tag, "tool");
            verify(otherItem.ZqOverlayItem.visible);
        }

        function test_overlayHiddenWhileDragged() {
            const tool = addViewTool(100, 100);
            const item = viewItemOf(tool);
            const start = item.mapToItem(host, 60, 30);
            mousePress(host, start.x, start.y);
            for (let i = 1; i <= 4; ++i)
                mouseMove(host, start.x + 10 * i, start.y, 20);
            tryVerify(() => item.dragged);
            compare(item.ZqOverlayItem.opacity, 0);
            mouseRelease(host, start.x + 40, start.y, Qt.LeftButton, Qt.NoModifier, 20);
            tryVerify(() => !item.dragged);
            compare(item.ZqOverlayItem.opacity, 1);
            compare(tool.x, 140);
        }

        // IO lists --------------------------------------------------------------------

        function test_ioListLabelWidths() {
            const tool = addViewTool(100, 100);
            const item = viewItemOf(tool);
            const inputs = childNamed(item, "inputs");
            const outputs = childNamed(item, "outputs");
            compare(inputs.implicitHeight, 2 * SystemViewTheme.ioItemHeight);
            const inputLabels = childrenNamed(inputs, "label", []);
            compare(inputLabels.length, 2);
            compare(inputLabels[0].width, inputs.width / 2);
            compare(inputLabels[0].mapToItem(inputs, 0, 0).x, 0);
            compare(inputLabels[1].width, inputs.width);
            const outputLabels = childrenNamed(outputs, "label", []);
            compare(outputLabels.length, 1);
            compare(outputLabels[0].width, outputs.width / 2);
            compare(outputLabels[0].mapToItem(outputs, 0, 0).x, outputs.width / 2);
            compare(outputLabels[0].defaultTextColor, SystemViewTheme.palette.toolIoTextColor);
            compare(outputLabels[0].missingTextColor, SystemViewTheme.palette.missingToolIoTextColor);

            // Points centred on the list's edge.
            const inputPoints = childrenNamed(inputs, "point", []);
            compare(inputPoints[0].mapToItem(inputs, inputPoints[0].width / 2, 0).x, 0);
            const outputPoints = childrenNamed(outputs, "point", []);
            compare(outputPoints[0].mapToItem(outputs, outputPoints[0].width / 2, 0).x, outputs.width);
        }

        function test_ioListReordering() {
            const tool = addViewTool(100, 100);
            const item = viewItemOf(tool);
            const inputs = childNamed(item, "inputs");
            const first = Fixture.input(tool, "first");
            const pointOf = (io) => childrenNamed(inputs, "point", []).find((point) => point.io === io);
            const point = pointOf(first);
            compare(point.mapToItem(inputs, 0, point.height / 2).y, SystemViewTheme.ioItemHeight / 2);

            const spy = Qt.createQmlObject("import QtTest; SignalSpy { signalName: \"yChanged\" }", host);
            spy.target = point;
            Fixture.moveInput(tool, 0, 1);
            tryVerify(() => spy.count > 0);
            compare(pointOf(first), point);
            compare(point.mapToItem(inputs, 0, point.height / 2).y, 1.5 * SystemViewTheme.ioItemHeight);
            spy.destroy();
        }

        // Fallbacks -------------------------------------------------------------------

        function test_missingPlugin() {
            const tool = Fixture.addTool("test.absent-tool", 100, 100, 300, 120);
            compare(Fixture.viewUrl(tool), "qrc:/qml/Tarnel/SystemView/SystemViewItemFallback_MissingToolPlugin.qml");
            const item = viewItemOf(tool);
            const text = childNamed(item, "fallbackText");
            compare(text.text, "Plugin 'test.absent-tool' is not available to render instance");
            compare(text.color.toString(), "#ff0000");
            compare(text.font.pixelSize, 20);
            compare(text.font.family, "Asap Condensed");
            compare(text.wrapMode, Text.WordWrap);
            compare(text.elide, Text.ElideRight);
            compare(text.x, 20);
            compare(text.width, item.width - 40);
        }

        function test_corruptedViewFile() {
            const tool = Fixture.addTool("test.broken-view-tool", 100, 100, 300, 120);
            const item = viewItemOf(tool);
            verify(item.parent.hasQmlErrors);
            compare(childNamed(item, "fallbackText").text,
                    "Plugin 'test.broken-view-tool' defines a corrupted QML file to render instance "
                    + "(file=qrc:/toolviewitems/BrokenTool.qml)");
        }

        function test_unsupportedType() {
            const group = Fixture.addGroupTool("test.absent-group", 100, 100, 300, 120);
            compare(Fixture.viewUrl(group), "qrc:/qml/Tarnel/SystemView/SystemViewItemFallback_UnsupportedType.qml");
            const item = viewItemOf(group);
            compare(childNamed(item, "fallbackText").text,
                    "Instance has an unsupported type (neither a class instrance nor a tool instance)");
        }

        // Locked-tool overlay ---------------------------------------------------------

        function test_unlockButton() {
            const tool = addViewTool(100, 100);
            Fixture.setLocked(tool, true);
            const item = viewItemOf(tool);
            hoverThroughFrame(item, true);
            tryVerify(() => hoveredLockedOverlay.target === item);
            const button = childNamed(hoveredLockedOverlay, "unlockButton");
            tryVerify(() => button.visible);
            waitForRendering(button);
            verify(!hoveredLockedOverlay.customFlag);

            // The tooltip.
            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => hoveredLockedOverlay.customFlag);
            // The pointer on the overlay keeps the tool hovered and the overlay shown.
            verify(item.forceHovered);
            verify(item.ZqOverlayItem.visible);
            compare(button.ZqSharedTooltip.text, "Unlock");
            compare(button.ZqSharedTooltip.delay, 250);
            tryVerify(() => {
                for (let i = 0; i < tooltipLayer.children.length; ++i) {
                    const child = tooltipLayer.children[i];
                    if (child.isOpened === true && child.text === "Unlock")
                        return true;
                }
                return false;
            }, 3000);

            mouseClick(button, button.width / 2, button.height / 2);
            tryVerify(() => !tool.locked);
            compare(Fixture.undoCount(), 1);
            Fixture.undo();
            verify(tool.locked);
        }

        // A locked tool that stays selected (locked while selected, as undoing an unlock
        // does) asks for the overlay of the selection group: its Unlock button shows without
        // hovering and unlocks it in one undo step.
        function test_selectedLockedTool() {
            const tool = addViewTool(100, 100);
            const item = viewItemOf(tool);
            Fixture.select(tool);
            Fixture.setLocked(tool, true);
            verify(item.selected);
            tryCompare(item.ZqOverlayItem, "tag", "locked_tool");
            compare(item.ZqOverlayItem.group, "actions_and_resize");
            verify(item.ZqOverlayItem.visible);
            tryVerify(() => selectedLockedOverlay.target === item);
            verify(hoveredLockedOverlay.target !== item);
            const button = childNamed(selectedLockedOverlay, "unlockButton");
            tryVerify(() => button.visible);
            waitForRendering(button);

            mouseMove(button, button.width / 2, button.height / 2);
            tryVerify(() => selectedLockedOverlay.customFlag);
            mouseClick(button, button.width / 2, button.height / 2);
            tryVerify(() => !tool.locked);
            compare(Fixture.undoCount(), 1);
            tryCompare(item.ZqOverlayItem, "tag", "tool");
            verify(selectedLockedOverlay.target !== item);
            Fixture.undo();
            verify(tool.locked);
            tryVerify(() => selectedLockedOverlay.target === item);
        }

        function test_stripPress() {
            const tool = addViewTool(100, 100);
            Fixture.setLocked(tool, true);
            const item = viewItemOf(tool);
            hoverThroughFrame(item, true);
            tryVerify(() => hoveredLockedOverlay.target === item);
            const strip = childNamed(hoveredLockedOverlay, "strip");
            tryVerify(() => strip.width > 0);
            innerPressSpy.clear();
            innerPressSpy.target = item;

            mouseMove(strip, 4, strip.height / 2);
            tryVerify(() => hoveredLockedOverlay.customFlag);
            mousePress(strip, 4, strip.height / 2, Qt.LeftButton, Qt.ControlModifier);
            tryCompare(innerPressSpy, "count", 1);
            compare(innerPressSpy.signalArguments[0][0], Qt.ControlModifier);
            // The press drags nothing below the overlay.
            for (let i = 1; i <= 4; ++i)
                mouseMove(strip, 4 + 10 * i, strip.height / 2, 20);
            verify(!item.dragged);
            mouseRelease(strip, 44, strip.height / 2, Qt.LeftButton, Qt.ControlModifier);
            compare(tool.x, 100);
            compare(Fixture.undoCount(), 0);

            mouseMove(host, 790, 590);
            tryVerify(() => !hoveredLockedOverlay.customFlag);
        }

        // Group tools -----------------------------------------------------------------

        function test_groupLevels() {
            const group = Fixture.addGroupTool("test.view-group", 100, 100, 300, 200);
            const item = viewItemOf(group);
            // The pointer's hover asks for the group's overlay.
            hoverThroughFrame(item, true);
            verify(item.hovered);
            tryVerify(() => item.ZqOverlayItem.visible);
            hoverThroughFrame(item, false);
            verify(!item.hovered);
            tryVerify(() => !item.ZqOverlayItem.visible);
            verify(item.isAtFirstLevel);
            verify(item.headerVisible);
            verify(!item.hideLevel);
            compare(childNamed(item, "childrenLoader").minimumZoom, 0);

            // A group inside a group loads its children from the content's minimum zoom on.
            const inner = Fixture.addGroupTool("test.view-group", 20, 20, 200, 120, group);
            const innerItem = viewItemOf(inner);
            verify(!innerItem.isAtFirstLevel);
            compare(childNamed(innerItem, "childrenLoader").minimumZoom,
                    SystemViewTheme.contentMinimumZoom * inner.contentScaleRelativeCoefficient);

            Fixture.select(group);
            const feedback = childNamed(item, "selectionFeedback");
            tryVerify(() => feedback.visible);
            compare(feedback.border.width, 3);
            compare(feedback.border.color, SystemViewTheme.palette.selectionColor);

            host.zoom = SystemViewTheme.groupInstanceMaximumZoom;
            tryVerify(() => item.hideLevel);
            verify(!item.headerVisible);
            verify(!feedback.visible);
            verify(!childNamed(item, "implicitInputs").visible);
            verify(!childNamed(item, "implicitOutputs").visible);
        }

        function test_groupDropDecoration_data() {
            return [
                {tag: "trigger first", first: ["TRIGGER"], second: ["BASIC_INSTANCE"], shown: false},
                {tag: "instance first", first: ["BASIC_INSTANCE"], second: ["TRIGGER"], shown: true},
                {tag: "IO of another instance", first: ["IO"], second: [], shown: true, otherIO: true},
                {tag: "IO without source instance", first: ["IO"], second: ["TRIGGER"], shown: false}
            ];
        }

        function test_groupDropDecoration(data) {
            const group = Fixture.addGroupTool("test.view-group", 100, 100, 300, 200);
            const other = addViewTool(500, 100);
            const item = viewItemOf(group);
            const decoration = childNamed(item, "dropTargetDecoration");
            const centre = item.mapToItem(host, 150, 100);
            const start = (dragger, keys) => {
                dragger.Drag.keys = keys;
                dragger.instance = data.otherIO ? other : null;
                dragger.io = data.otherIO ? Fixture.input(other, "first") : null;
                dragger.x = centre.x;
                dragger.y = centre.y;
                dragger.Drag.active = true;
                wait(0);
            };
            start(firstDragger, data.first);
            if (data.second.length > 0)
                start(secondDragger, data.second);
            tryVerify(() => item.drags.count === (data.second.length > 0 ? 2 : 1));
            compare(decoration.ZqOverlayItem.visible, data.shown);
            compare(decoration.ZqOverlayItem.group, "dragNDropTargetDecoration");
            if (data.shown)
                tryCompare(decoration, "opacity", 1);
        }

        function test_groupDropCreatesTool_data() {
            return [
                {tag: "output: an observer fed by it", input: false, tool: "observer"},
                {tag: "input: a writer feeding it", input: true, tool: "writer"}
            ];
        }

        // An IO of another instance dropped inside the group tool creates there, in one undo
        // step, the tool of its kind linked to that IO.
        function test_groupDropCreatesTool(data) {
            const group = Fixture.addGroupTool("test.view-group", 100, 100, 300, 200);
            const other = addViewTool(500, 100);
            const item = viewItemOf(group);
            const io = data.input ? Fixture.input(other, "first") : Fixture.output(other, "out");
            const centre = item.mapToItem(host, 150, 100);
            firstDragger.Drag.keys = ["IO"];
            firstDragger.instance = other;
            firstDragger.io = io;
            firstDragger.x = centre.x;
            firstDragger.y = centre.y;
            firstDragger.Drag.active = true;
            tryCompare(item.drags, "count", 1);
            verify(firstDragger.Drag.drop() !== Qt.IgnoreAction);

            const tools = Fixture.toolsIn(group);
            compare(tools.length, 1);
            const tool = tools[0];
            compare(Fixture.toolUuid(tool), "com.orvalink.tarnel.tool." + data.tool);
            if (data.input)
                verify(Fixture.linked(Fixture.output(tool, "value"), io));
            else
                verify(Fixture.linked(io, Fixture.input(tool, "wildcard")));
            compare(Fixture.linkCount(), 1);
            compare(Fixture.undoCount(), 1);
            // Shown inside the group.
            verify(viewItemOf(tool));

            Fixture.undo();
            compare(Fixture.toolsIn(group).length, 0);
            compare(Fixture.linkCount(), 0);
        }

        function test_groupDrops_data() {
            return [
                {tag: "instance", keys: ["BASIC_INSTANCE"], fromOther: false, withIO: false},
                {tag: "IO of the group itself", keys: ["IO"], fromGroup: true, withIO: true},
                {tag: "IO drag without IO", keys: ["IO"], fromOther: true, withIO: false},
                {tag: "IO drag without source instance", keys: ["IO"], fromOther: false, withIO: true}
            ];
        }

        function test_groupDrops(data) {
            const group = Fixture.addGroupTool("test.view-group", 100, 100, 300, 200);
            const other = addViewTool(500, 100);
            const item = viewItemOf(group);
            const centre = item.mapToItem(host, 150, 100);
            firstDragger.Drag.keys = data.keys;
            firstDragger.instance = data.fromGroup ? group : (data.fromOther ? other : null);
            firstDragger.io = data.withIO ? Fixture.input(other, "first") : null;
            firstDragger.x = centre.x;
            firstDragger.y = centre.y;
            firstDragger.Drag.active = true;
            tryCompare(item.drags, "count", 1);
            compare(firstDragger.Drag.drop(), Qt.IgnoreAction);
            compare(Fixture.undoCount(), 0);
        }
    }
}
