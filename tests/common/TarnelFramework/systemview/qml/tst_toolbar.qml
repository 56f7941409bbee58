import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel 1.0
import Tarnel.SystemView.Toolbar 1.0
import ToolbarTest 1.0

// The toolbar over the test's plug-ins (see tst_toolbar.cpp for its groups), driven
// with real mouse and key events.
Item {
    id: scene
    width: 900
    height: 700

    // Receives the dragged ghosts; drops are reported in its coordinates.
    Item {
        id: overlayItem
        x: 100
        y: 40
        width: 800
        height: 660
        z: 10
    }

    ZqLayer {
        id: layer
        anchors.fill: parent
        z: 20
    }

    Component {
        id: toolbarComponent

        ToolBar {
            y: 20
            ghostOverlay: overlayItem
        }
    }

    SignalSpy {
        id: classSpy
        signalName: "createClassInstanceAt"
    }

    SignalSpy {
        id: pluginSpy
        signalName: "createInstanceFromPluginAt"
    }

    SignalSpy {
        id: closedSpy
        signalName: "closed"
    }

    TestCase {
        name: "ToolBar"
        when: windowShown

        function createToolbar(properties) {
            const toolbar = createTemporaryObject(toolbarComponent, scene, properties || {});
            verify(toolbar !== null);
            classSpy.clear();
            pluginSpy.clear();
            classSpy.target = toolbar;
            pluginSpy.target = toolbar;
            tryVerify(() => toolbar.height > 0);
            return toolbar;
        }

        function cleanup() {
            // Leaves no hover behind for the next case.
            mouseMove(scene, 890, 690);
            closedSpy.target = null;
            closedSpy.clear();
        }

        function findItem(parentItem, predicate) {
            if (parentItem === null)
                return null;
            for (let i = 0; i < parentItem.children.length; ++i) {
                const child = parentItem.children[i];
                if (predicate(child))
                    return child;
                const found = findItem(child, predicate);
                if (found !== null)
                    return found;
            }
            return null;
        }

        // A plug-in item (or "New class instance") found by its label.
        function pluginItem(parentItem, label) {
            return findItem(parentItem, (child) => child.label === label && child.ghostDroppedAt !== undefined);
        }

        // A collapsed group of the toolbar found by its group's name.
        function groupButton(toolbar, name) {
            return findItem(toolbar, (child) => child.popup !== undefined && child.isFirst !== undefined
                                                && child.group !== null && child.group.name === name);
        }

        function subGroupItem(popup, name) {
            return findItem(popup.contentItem, (child) => child.popup !== undefined && child.label === name);
        }

        function dragAreaOf(item) {
            return findItem(item, (child) => child.cancelDrag !== undefined);
        }

        function openGroup(toolbar, name) {
            const group = groupButton(toolbar, name);
            verify(group !== null);
            mouseMove(group, 20, group.height / 2);
            tryVerify(() => group.popup.opened, 3000);
            return group;
        }

        // The shared tooltip's item while it is open in the layer.
        function openSharedTooltip() {
            for (let i = 0; i < layer.children.length; ++i) {
                const child = layer.children[i];
                if (child.isOpened === true && child.tooltipVisible !== undefined)
                    return child;
            }
            return null;
        }

        function yIn(toolbar, item) {
            return item.mapToItem(toolbar, 0, 0).y;
        }

        function test_layout() {
            const toolbar = createToolbar();
            compare(toolbar.width, 54);

            // The first group: "New class instance", then its own items; then the open
            // groups as runs of items and the collapsable ones as one button, by group id.
            const newInstance = pluginItem(toolbar, "New class instance");
            verify(newInstance !== null);
            compare(String(newInstance.icon), "image://orvtoolsfont/iconCreate");
            const rows = [["New class instance", 0], ["Container", 35], ["Relay", 70], ["Divider", 105], ["Mixer", 145],
                          ["Splitter", 215], ["Timer", 255]];
            for (const [label, y] of rows) {
                const item = pluginItem(toolbar, label);
                verify(item !== null, label);
                compare(yIn(toolbar, item), y, label);
                compare(item.width, 54, label);
                compare(item.height, 35, label);
            }
            const probes = groupButton(toolbar, "Probes");
            verify(probes.visible);
            compare(yIn(toolbar, probes), 180);
            const business = groupButton(toolbar, "Business process");
            verify(business.visible);
            compare(yIn(toolbar, business), 295);
            compare(business.height, 35);
            // Collapsable groups without plug-ins are not shown.
            for (const name of ["Gateways", "Multimedia"]) {
                const empty = groupButton(toolbar, name);
                verify(empty !== null, name);
                verify(!empty.visible, name);
            }
            compare(toolbar.height, 330);

            // Rounded ends of the runs.
            verify(newInstance.isFirst);
            verify(!pluginItem(toolbar, "Container").isFirst && !pluginItem(toolbar, "Container").isLast);
            verify(pluginItem(toolbar, "Divider").isLast);
            verify(pluginItem(toolbar, "Mixer").isFirst && !pluginItem(toolbar, "Mixer").isLast);
            verify(!probes.isFirst && !probes.isLast);
            verify(pluginItem(toolbar, "Splitter").isLast);

            // Plug-ins in the popups are not in the toolbar itself.
            compare(pluginItem(toolbar, "Start"), null);
            compare(pluginItem(toolbar, "Inspector"), null);
        }

        function test_smallItems_data() {
            return [
                { tag: "unlimited", availableHeight: -1, itemHeight: 35 },
                { tag: "more than required", availableHeight: 350, itemHeight: 35 },
                { tag: "exactly required", availableHeight: 340, itemHeight: 35 },
                { tag: "one pixel short", availableHeight: 339, itemHeight: 30 },
                { tag: "short", availableHeight: 300, itemHeight: 30 },
            ];
        }

        function test_smallItems(data) {
            const toolbar = createToolbar({ availableHeight: data.availableHeight });
            // 1 + eight first-level entries, six first-level groups (the empty ones count).
            compare(1 + PluginManager.getNumberOfFirstLevelElementsInToolbar(0), 9);
            compare(PluginManager.getNumberOfFirstLevelGroupsInToolbar(0), 6);
            compare(toolbar.requiredHeight, 9 * 35 + 5 * 5);
            for (const label of ["New class instance", "Container", "Relay", "Divider", "Mixer", "Splitter", "Timer"])
                compare(pluginItem(toolbar, label).height, data.itemHeight, label);
            compare(groupButton(toolbar, "Probes").height, data.itemHeight);
            compare(groupButton(toolbar, "Business process").height, data.itemHeight);
            compare(toolbar.height, 9 * data.itemHeight + 3 * 5);
        }

        function test_patternViewListsOnlyPluginsUsableInPatterns() {
            const toolbar = createToolbar({ onlyItemsUsableInPatterns: true });
            compare(pluginItem(toolbar, "Timer"), null);
            // The group of "Timer" is left empty and takes no height.
            compare(yIn(toolbar, groupButton(toolbar, "Business process")), 255);
            compare(toolbar.height, 290);

            const business = openGroup(toolbar, "Business process");
            compare(pluginItem(business.popup.contentItem, "Start"), null);
            verify(pluginItem(business.popup.contentItem, "Checker") !== null);

            toolbar.onlyItemsUsableInPatterns = false;
            verify(pluginItem(toolbar, "Timer") !== null);
            tryVerify(() => pluginItem(business.popup.contentItem, "Start") !== null);
        }

        function test_clickAsksWithoutPosition() {
            const toolbar = createToolbar();
            mouseClick(pluginItem(toolbar, "Relay"));
            compare(pluginSpy.count, 1);
            compare(pluginSpy.signalArguments[0][0], ToolbarTest.plugin("Relay"));
            verify(isNaN(pluginSpy.signalArguments[0][1]));
            verify(isNaN(pluginSpy.signalArguments[0][2]));
            compare(classSpy.count, 0);

            mouseClick(pluginItem(toolbar, "New class instance"));
            compare(classSpy.count, 1);
            verify(isNaN(classSpy.signalArguments[0][0]));
            verify(isNaN(classSpy.signalArguments[0][1]));
            compare(pluginSpy.count, 1);

            const business = openGroup(toolbar, "Business process");
            mouseClick(pluginItem(business.popup.contentItem, "Checker"));
            compare(pluginSpy.count, 2);
            compare(pluginSpy.signalArguments[1][0], ToolbarTest.plugin("Checker"));
            verify(isNaN(pluginSpy.signalArguments[1][1]));
        }

        function test_dragDropsTheGhost_data() {
            return [
                { tag: "tool", label: "Relay", width: 125, height: 42, keys: ["BASIC_INSTANCE", "RELAY"],
                  showsLabel: true, showsPicto: false, segments: 3, border: 2, radius: 8 },
                { tag: "splitter", label: "Divider", width: 42, height: 42, keys: ["BASIC_INSTANCE"],
                  showsLabel: false, showsPicto: true, segments: 0, border: 0, radius: 21 },
                { tag: "class", label: "Mixer", width: 250, height: 80, keys: ["BASIC_INSTANCE"],
                  showsLabel: true, showsPicto: true, segments: 0, border: 0, radius: 5 },
                { tag: "new class instance", label: "New class instance", width: 250, height: 80,
                  keys: ["BASIC_INSTANCE"], showsLabel: true, showsPicto: false, segments: 0, border: 0, radius: 5 },
            ];
        }

        function test_dragDropsTheGhost(data) {
            const toolbar = createToolbar();
            const item = pluginItem(toolbar, data.label);
            const dragArea = dragAreaOf(item);
            const ghost = dragArea.ghost;
            verify(!ghost.visible);
            compare(dragArea.mouseArea.cursorShape, Qt.PointingHandCursor);

            mousePress(item, 20, 10);
            mouseMove(item, 45, 30, -1, Qt.LeftButton);
            mouseMove(item, 120, 60, -1, Qt.LeftButton);
            mouseMove(scene, 400, 300, -1, Qt.LeftButton);
            verify(dragArea.dragInProgress);
            verify(!item.hovered);
            verify(ghost.visible);
            compare(ghost.width, data.width);
            compare(ghost.height, data.height);
            // Its top-left corner under the pointer: the press offset is kept.
            const topLeft = ghost.mapToItem(scene, 0, 0);
            fuzzyCompare(topLeft.x, 400, 0.5);
            fuzzyCompare(topLeft.y, 300, 0.5);
            compare(dragArea.draggable.parent, overlayItem);
            verify(dragArea.draggable.Drag.active);
            compare(JSON.stringify(dragArea.draggable.Drag.keys), JSON.stringify(data.keys));
            compare(dragArea.mouseArea.cursorShape, Qt.ClosedHandCursor);
            compare(findChild(ghost, "toolBarGhostLabel").visible, data.showsLabel);
            tryCompare(findChild(ghost, "toolBarGhostPicto"), "visible", data.showsPicto);
            const frame = findChild(ghost, "toolBarGhostFrame");
            compare(frame.horizontalSegmentsLength, data.segments);
            compare(frame.border.width, data.border);
            compare(frame.radius, data.radius);

            mouseRelease(scene, 400, 300);
            const spy = (data.label === "New class instance") ? classSpy : pluginSpy;
            compare(spy.count, 1);
            const args = spy.signalArguments[0];
            const offset = (spy === pluginSpy) ? 1 : 0;
            if (spy === pluginSpy)
                compare(args[0], ToolbarTest.plugin(data.label));
            // The release point in the ghost overlay.
            compare(args[offset], 400 - overlayItem.x);
            compare(args[offset + 1], 300 - overlayItem.y);
            compare(classSpy.count + pluginSpy.count, 1);

            verify(!ghost.visible);
            verify(!dragArea.dragInProgress);
            compare(dragArea.draggable.parent, dragArea);
            compare(dragArea.draggable.x, 0);
            compare(dragArea.draggable.y, 0);
            // Released outside: not left highlighted, until the pointer comes back.
            verify(!item.hovered);
            mouseMove(item, 20, 10);
            verify(item.hovered);
        }

        // A zoomed ghost: scaled from its top-left corner, its picto rendered at the next
        // whole multiple of its size.
        function test_zoomedGhost() {
            const toolbar = createToolbar({ ghostZoom: 2.5 });
            const item = pluginItem(toolbar, "Mixer");
            const dragArea = dragAreaOf(item);
            mousePress(item, 20, 10);
            mouseMove(item, 45, 30, -1, Qt.LeftButton);
            mouseMove(scene, 300, 200, -1, Qt.LeftButton);
            const ghost = dragArea.ghost;
            verify(ghost.visible);
            compare(ghost.scale, 2.5);
            const topLeft = ghost.mapToItem(scene, 0, 0);
            fuzzyCompare(topLeft.x, 300, 0.5);
            fuzzyCompare(topLeft.y, 200, 0.5);
            const bottomRight = ghost.mapToItem(scene, ghost.width, ghost.height);
            fuzzyCompare(bottomRight.x - topLeft.x, 250 * 2.5, 0.5);
            const picto = findChild(ghost, "toolBarGhostPicto");
            compare(picto.width, 20);
            compare(picto.sourceSize.width, 60);
            compare(picto.sourceSize.height, 60);
            const label = findChild(ghost, "toolBarGhostLabel");
            compare(label.text, "Mixer");
            compare(label.font.pixelSize, 20);
            verify(label.width <= ghost.width - 2 * 7 - (picto.width + 7));
            mouseRelease(scene, 300, 200);
            compare(pluginSpy.count, 1);
        }

        function test_dragIsCancelled_data() {
            return [
                { tag: "escape", rightButton: false },
                { tag: "right button", rightButton: true },
            ];
        }

        function test_dragIsCancelled(data) {
            const toolbar = createToolbar();
            const item = pluginItem(toolbar, "Relay");
            const dragArea = dragAreaOf(item);
            mousePress(item, 20, 10);
            mouseMove(item, 45, 30, -1, Qt.LeftButton);
            mouseMove(scene, 300, 200, -1, Qt.LeftButton);
            verify(dragArea.dragInProgress);
            verify(dragArea.draggable.activeFocus);

            if (data.rightButton) {
                mousePress(scene, 300, 200, Qt.RightButton);
                mouseRelease(scene, 300, 200, Qt.RightButton);
            } else {
                keyClick(Qt.Key_Escape);
            }
            verify(!dragArea.dragInProgress);
            verify(!dragArea.draggable.Drag.active);
            verify(!dragArea.ghost.visible);
            compare(dragArea.draggable.parent, dragArea);

            mouseMove(scene, 320, 220, -1, Qt.LeftButton);
            mouseRelease(scene, 320, 220);
            compare(pluginSpy.count, 0);
            compare(classSpy.count, 0);
            verify(!dragArea.ghost.visible);

            // The item works again afterwards.
            mouseClick(item);
            compare(pluginSpy.count, 1);
        }

        function test_popupOpensBesideItsButton() {
            const toolbar = createToolbar();
            const business = groupButton(toolbar, "Business process");
            const popup = business.popup;
            verify(!popup.visible);

            mouseMove(business, 20, 17);
            verify(business.hovered);
            tryVerify(() => popup.opened, 3000);
            // Overlapping the toolbar by one pixel, centred on the button.
            compare(popup.x, business.width - 1);
            compare(popup.y, (business.height - popup.height) / 2);
            // The plug-ins and the sub-group of the group, in their order.
            const start = pluginItem(popup.contentItem, "Start");
            const checker = pluginItem(popup.contentItem, "Checker");
            tryVerify(() => subGroupItem(popup, "Inspectors") !== null, 3000);
            const inspectors = subGroupItem(popup, "Inspectors");
            verify(yIn(popup.contentItem, start) < yIn(popup.contentItem, checker));
            verify(yIn(popup.contentItem, checker) < yIn(popup.contentItem, inspectors));
            verify(!checker.isLast);
            verify(inspectors.isLast);
            compare(findChild(popup.contentItem, "toolBarPopupTitle").text, "Business process");
            // No item is wider than the minimum.
            compare(popup._contentWidth, 180);
            compare(start.width, 180);

            // Through the gap into the popup, then onto an item: it stays open.
            mouseMove(business, 53, 17);
            mouseMove(checker, 30, 15);
            verify(checker.hovered);
            verify(business.hovered);
            verify(popup.opened);

            mouseMove(scene, 600, 600);
            tryVerify(() => !popup.opened, 3000);
            verify(!business.hovered);

            // The popup of the sub-group with a long plug-in name grows with it.
            const probes = openGroup(toolbar, "Probes");
            const probe = pluginItem(probes.popup.contentItem, "Probe of every message that the agents send on the bus");
            verify(probe.implicitWidth > 180);
            compare(probes.popup._contentWidth, Math.ceil(probe.implicitWidth));
            compare(probe.width, Math.ceil(probe.implicitWidth));
        }

        function test_subGroupPopupKeepsItsParentOpen() {
            const toolbar = createToolbar();
            const business = openGroup(toolbar, "Business process");
            const popup = business.popup;
            tryVerify(() => subGroupItem(popup, "Inspectors") !== null, 3000);
            const inspectors = subGroupItem(popup, "Inspectors");
            mouseMove(inspectors, 50, 15);
            verify(inspectors.hovered);
            tryVerify(() => inspectors.popup.opened, 3000);
            compare(inspectors.popup.x, inspectors.width - 1);

            const inspector = pluginItem(inspectors.popup.contentItem, "Inspector");
            verify(inspector !== null);
            mouseMove(inspector, 50, 15);
            verify(inspector.hovered);
            verify(popup.opened);

            // Back into the parent popup: the parent never closes, the child does.
            closedSpy.target = popup;
            const checker = pluginItem(popup.contentItem, "Checker");
            mouseMove(checker, 50, 15);
            verify(checker.hovered);
            tryVerify(() => !inspectors.popup.opened, 3000);
            wait(60); // past the grace period
            verify(popup.opened);
            compare(closedSpy.count, 0);
        }

        function test_dragFromPopup() {
            const toolbar = createToolbar();
            const business = openGroup(toolbar, "Business process");
            const popup = business.popup;
            const checker = pluginItem(popup.contentItem, "Checker");
            const dragArea = dragAreaOf(checker);
            closedSpy.target = popup;

            mousePress(checker, 40, 15);
            mouseMove(checker, 70, 40, -1, Qt.LeftButton);
            mouseMove(scene, 500, 400, -1, Qt.LeftButton);
            verify(dragArea.dragInProgress);
            // Transparent, but still open: closing it would end the drag.
            verify(popup.dragInProgress);
            verify(business.dragInProgress);
            verify(popup.opened);
            compare(popup.opacity, 0);
            compare(closedSpy.count, 0);
            verify(dragArea.ghost.visible);
            compare(dragArea.ghost.width, 125);
            compare(dragArea.ghost.type, TarnelSystemViewPluginType.GROUP_TOOL);

            mouseRelease(scene, 500, 400);
            compare(pluginSpy.count, 1);
            compare(pluginSpy.signalArguments[0][0], ToolbarTest.plugin("Checker"));
            compare(pluginSpy.signalArguments[0][1], 400);
            compare(pluginSpy.signalArguments[0][2], 360);
            // Ended off the button: the popup closes.
            tryVerify(() => !popup.opened, 3000);
            compare(popup.opacity, 1);
            verify(!business.dragInProgress);
        }

        function test_labelAndWarningOfToolbarItems() {
            const toolbar = createToolbar();
            const relay = pluginItem(toolbar, "Relay");
            const label = findChild(relay, "toolBarItemLabel");
            verify(!label.visible);
            mouseMove(relay, 20, 17);
            verify(relay.hovered);
            tryCompare(label, "opacity", 1);
            compare(label.text, "Relay");
            // Outside the toolbar.
            verify(label.mapToItem(toolbar, 0, 0).x >= toolbar.width + 14);

            const mark = findChild(relay, "toolBarItemWarning");
            verify(mark.visible);
            verify(!findChild(pluginItem(toolbar, "Divider"), "toolBarItemWarning").visible);
            compare(mark.ZqSharedTooltip.delay, 300);
            mouseMove(mark, 10, 10);
            verify(mark.ZqSharedTooltip.visible);
            tryVerify(() => openSharedTooltip() !== null, 3000);
            compare(openSharedTooltip().text, "Relay needs a broker");

            mouseMove(scene, 600, 600);
            tryVerify(() => openSharedTooltip() === null, 3000);
            tryCompare(label, "opacity", 0);
        }

        function test_warningInAPopup() {
            const toolbar = createToolbar();
            const business = openGroup(toolbar, "Business process");
            verify(!findChild(pluginItem(business.popup.contentItem, "Checker"), "toolBarItemWarning").visible);
            tryVerify(() => subGroupItem(business.popup, "Inspectors") !== null, 3000);
            const inspectors = subGroupItem(business.popup, "Inspectors");
            mouseMove(inspectors, 50, 15);
            tryVerify(() => inspectors.popup.opened, 3000);
            wait(200); // the popup settles beside its row
            const inspector = pluginItem(inspectors.popup.contentItem, "Inspector");
            const mark = findChild(inspector, "toolBarItemWarning");
            verify(mark.visible);
            compare(mark.ZqControlsTooltip.delay, 300);
            mouseMove(mark, 10, 10);
            verify(mark.ZqControlsTooltip.visible);
            tryVerify(() => ToolbarTest.controlsTooltip() !== null && ToolbarTest.controlsTooltip().visible, 3000);
            compare(ToolbarTest.controlsTooltip().contentItem.text, "Inspector is experimental");
        }
    }
}
