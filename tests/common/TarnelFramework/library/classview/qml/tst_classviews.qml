import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.Library.Classes 1.0
import ClassViewTest 1.0

// The default class view on classes of the tests' class type: blocks, table of
// contents, section clicks, the new element's focus, overlays and immutable classes.
TestCase {
    id: testCase
    name: "ClassViews"
    when: windowShown
    // The views are made inside the test case: it is shown, so that they get input.
    visible: true
    width: 800
    height: 400

    Component {
        id: viewComponent

        DefaultClassViewItem {
            width: 700
            height: 300
            controller: Classes {}

            // What a class type's view places in the overlay area.
            ZqOverlayItem {
                objectName: "hoverOverlay"
                group: "hover"
                tag: "item"
            }
            CommonAddDragOverlay {
                objectName: "addDragOverlay"
                tag: "item"
            }
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function init() {
        ClassViewTest.newDocument();
        failOnWarning(/qrc:\/qml\/Tarnel\/Library\/Classes\/|ItemBlock|Binding loop/);
    }

    function findNamed(item, name) {
        if (!item)
            return null;
        if (item.objectName === name)
            return item;
        const children = item.children || [];
        for (let i = 0; i < children.length; ++i) {
            const found = findNamed(children[i], name);
            if (found)
                return found;
        }
        return null;
    }

    function makeView(classObject, properties) {
        const props = properties || {};
        props.classObject = classObject;
        const view = createTemporaryObject(viewComponent, testCase, props);
        verify(view !== null);
        tryVerify(() => view.blocksView.count > 0 && view.blockItemAt(0) !== null);
        return view;
    }

    // Centre of @p item in the coordinates of @p view.
    function centreIn(view, item) {
        return item.mapToItem(view, item.width / 2, item.height / 2);
    }

    function test_blocksAndTheNewElementsFocus() {
        const tank = ClassViewTest.makeClass("Tank", ["level", "speed"]);
        const view = makeView(tank);
        compare(view.blocksView.count, 4);
        compare(view.tableOfContents.count, 4);
        compare(String(view.blockItemAt(2).block.name), "level");
        compare(findNamed(view, "header").children[0].text, "Tank");

        // The controller's flag, set by a creation, is read and reset by the new block.
        view.controller.newItemIncomingInList = true;
        view.controller.createIO(tank, IOType.INPUT, 1);
        compare(view.blocksView.count, 5);
        tryVerify(() => view.blockItemAt(3) !== null && view.blockItemAt(3).nameField.activeFocus);
        compare(String(view.blockItemAt(3).block.name), "new_input");
        compare(view.controller.newItemIncomingInList, false);
        compare(ClassViewTest.undoCount(), 1);
    }

    function test_sectionClicks() {
        const tank = ClassViewTest.makeClass("Tank", ["level"]);
        const view = makeView(tank);
        const unhandled = createTemporaryObject(spyComponent, testCase,
                                                {target: view.controller, signalName: "unhandledSectionClicked"});

        // The empty description opens its area, which takes the keyboard focus.
        const descriptionAdd = findNamed(view.blockItemAt(0), "addArea");
        verify(descriptionAdd.visible);
        const point = centreIn(view, descriptionAdd);
        mouseClick(view, point.x, point.y);
        tryCompare(view.blocksView, "count", 4);
        tryVerify(() => view.blockItemAt(1) !== null && view.blockItemAt(1).textArea !== undefined);
        const area = view.blockItemAt(1).textArea;
        tryVerify(() => area.hasActiveFocus);
        compare(unhandled.count, 0);

        // Typing and leaving the area is one undoable change of the description.
        keyClick(Qt.Key_H);
        keyClick(Qt.Key_I);
        view.blockItemAt(3).nameField.forceActiveFocus();
        tryVerify(() => String(tank.description).indexOf("hi") >= 0);
        compare(ClassViewTest.undoCount(), 1);

        // A list section goes to the view's owner.
        const itemsAdd = findNamed(view.blockItemAt(2), "addArea");
        const itemsPoint = centreIn(view, itemsAdd);
        mouseClick(view, itemsPoint.x, itemsPoint.y);
        compare(unhandled.count, 1);
        compare(unhandled.signalArguments[0][0], "items");
        compare(unhandled.signalArguments[0][1].name, "items");
        compare(ClassViewTest.undoCount(), 1);
    }

    function test_overlaysAndDragsFollowImmutability_data() {
        return [{tag: "mutable", immutable: false}, {tag: "immutable", immutable: true}];
    }

    function test_overlaysAndDragsFollowImmutability(data) {
        const tank = ClassViewTest.makeClass("Tank", ["level", "speed", "flow"]);
        ClassViewTest.setImmutable(tank, data.immutable);
        const view = makeView(tank);
        compare(view.immutable, data.immutable);
        const hoverOverlay = findNamed(view.overlayArea, "hoverOverlay");
        const block = view.blockItemAt(3);
        const point = centreIn(view, block);
        mouseMove(view, point.x, point.y);
        if (data.immutable) {
            wait(50);
            compare(hoverOverlay.target, null);
        } else {
            tryCompare(hoverOverlay, "target", block.hoverOverlaySpace);
        }

        // Entries: a drag of the first item onto the third moves it there, unless immutable.
        tryVerify(() => view.entryItemAt(4) !== null);
        const row = view.tableOfContents.itemAtIndex(2);
        compare(row.draggable, !data.immutable);
        compare(view.entryItemAt(2).moveHandle.enabled, !data.immutable);
        compare(view.entryItemAt(0).canBeDragged, false);
        const from = row.mapToItem(view, 30, row.height / 2);
        const lastTop = view.tableOfContents.itemAtIndex(4).mapToItem(view, 0, 0).y;
        const toY = from.y + (lastTop + 6 - row.mapToItem(view, 0, 0).y);
        mousePress(view, from.x, from.y);
        for (let step = 1; step <= 12; ++step) {
            mouseMove(view, from.x, from.y + (toY - from.y) * step / 12);
            wait(5);
        }
        wait(20);
        mouseRelease(view, from.x, toY);
        wait(20);
        if (data.immutable) {
            compare(ClassViewTest.undoCount(), 0);
            compare(ClassViewTest.itemName(tank, 2), "flow");
        } else {
            tryVerify(() => ClassViewTest.undoCount() === 1);
            compare(ClassViewTest.itemName(tank, 0), "speed");
            compare(ClassViewTest.itemName(tank, 2), "level");

            // Upwards: the last item onto the section's placeholder goes first.
            tryVerify(() => view.entryItemAt(4) !== null && String(view.entryItemAt(4).block.name) === "level");
            const lastRow = view.tableOfContents.itemAtIndex(4);
            const start = lastRow.mapToItem(view, 30, lastRow.height / 2);
            const placeholderTop = view.tableOfContents.itemAtIndex(1).mapToItem(view, 0, 0).y;
            const upY = start.y + (placeholderTop + 6 - lastRow.mapToItem(view, 0, 0).y);
            mousePress(view, start.x, start.y);
            for (let up = 1; up <= 12; ++up) {
                mouseMove(view, start.x, start.y + (upY - start.y) * up / 12);
                wait(5);
            }
            wait(20);
            mouseRelease(view, start.x, upY);
            tryVerify(() => ClassViewTest.undoCount() === 2);
            compare(ClassViewTest.itemName(tank, 0), "level");
            compare(ClassViewTest.itemName(tank, 1), "speed");
        }

        // The description area is read-only for an immutable class.
        view.controller.sectionClicked("description", view.viewModel.sectionNamed("description"));
        tryVerify(() => view.blockItemAt(1) !== null && view.blockItemAt(1).textArea !== undefined);
        compare(view.blockItemAt(1).textArea.readOnly, data.immutable);
    }

    function test_withoutTableOfContents() {
        const tank = ClassViewTest.makeClass("Tank", ["level", "speed"]);
        const view = makeView(tank, {showTableOfContents: false});
        const panel = findNamed(view, "tableOfContentsPanel");
        verify(!panel.visible);
        compare(view.tableOfContents.count, 0);
        compare(view.blocksView.count, 4);
        verify(view.blocksView.mapToItem(view, 0, 0).x < 20);
    }

    function test_tableOfContentsClickScrolls() {
        const tank = ClassViewTest.makeClass("Tank", ["a", "b", "c", "d", "e", "f", "g", "h"]);
        const view = makeView(tank);
        compare(view.blocksView.contentY, view.blocksView.originY);
        // The third entry stands for the first item.
        tryVerify(() => view.tableOfContents.itemAtIndex(2) !== null);
        const entry = view.tableOfContents.itemAtIndex(2);
        const point = entry.mapToItem(view, entry.width / 2, entry.height / 2);
        mouseClick(view, point.x, point.y);
        tryVerify(() => view.blockItemAt(2) !== null
                  && Math.abs(view.blockItemAt(2).mapToItem(view.blocksView, 0, 0).y) < 1);
        verify(view.blocksView.contentY > view.blocksView.originY);
        compare(String(view.blockItemAt(2).block.name), "a");
        compare(ClassViewTest.undoCount(), 0);

        // A placeholder entry, which can not be dragged, scrolls too.
        const placeholder = view.tableOfContents.itemAtIndex(1);
        const placeholderPoint = placeholder.mapToItem(view, placeholder.width / 2, placeholder.height / 2);
        mouseClick(view, placeholderPoint.x, placeholderPoint.y);
        tryVerify(() => view.blockItemAt(1) !== null
                  && Math.abs(view.blockItemAt(1).mapToItem(view.blocksView, 0, 0).y) < 1);
    }

    function test_addDragOverlay() {
        const tank = ClassViewTest.makeClass("Tank", ["level", "speed", "flow"]);
        const view = makeView(tank);
        const overlay = findNamed(view.overlayArea, "addDragOverlay");
        const addAfter = createTemporaryObject(spyComponent, testCase, {target: overlay, signalName: "addAfter"});
        const addBefore = createTemporaryObject(spyComponent, testCase, {target: overlay, signalName: "addBefore"});

        // Over the second item's block, its lower "+" adds after that item.
        const block = view.blockItemAt(3);
        const point = centreIn(view, block);
        mouseMove(view, point.x, point.y);
        tryCompare(overlay, "target", block.addDragOverlaySpace);
        compare(overlay.targetBlock, block.block);
        const button = findNamed(overlay, "addAfterButton");
        tryVerify(() => button.visible && button.width > 0);
        const buttonPoint = centreIn(view, button);
        mouseMove(view, buttonPoint.x, buttonPoint.y);
        mouseClick(view, buttonPoint.x, buttonPoint.y);
        compare(addAfter.count, 1);
        compare(addBefore.count, 0);
        compare(addAfter.signalArguments[0][0], block.block);
        compare(String(addAfter.signalArguments[0][0].name), "speed");
    }

    function test_packageView() {
        const view = createTemporaryObject(packageComponent, testCase, {packageObject: ClassViewTest.rootPackage()});
        verify(view !== null);
        compare(view.classObject, ClassViewTest.rootPackage());
        tryCompare(view.blocksView, "count", 1);
        verify(!findNamed(view, "tableOfContentsPanel").visible);
    }

    Component {
        id: packageComponent
        DefaultPackageViewItem {
            width: 500
            height: 300
            controller: Classes {}
        }
    }
}
