import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import Tarnel.Library.Classes 1.0
import ModelweaveViewTest 1.0

// The SysML v2 class views with real mouse events: no table of contents, placeholder
// blocks, the first input from the empty "IN" section, reordering by the entries, adding
// by drag and the actions overlay.
TestCase {
    id: testCase
    name: "ModelweaveViews"
    when: windowShown
    visible: true
    width: 800
    height: 400

    readonly property url classViewUrl: "qrc:/qml/Modelweave/ClassViewItem.qml"

    Component {
        id: controllerComponent
        Classes {}
    }

    Component {
        id: fullViewComponent
        DefaultClassViewItem {
            width: 700
            height: 300
        }
    }

    function init() {
        ModelweaveViewTest.newDocument();
        failOnWarning(/qrc:\/qml\/(Modelweave|Tarnel\/Library\/Classes)\/|Binding loop/);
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

    function makeClassView(classObject) {
        const component = Qt.createComponent(classViewUrl);
        compare(component.status, Component.Ready, component.errorString());
        const controller = createTemporaryObject(controllerComponent, testCase);
        const view = createTemporaryObject(component, testCase,
                                           {classObject: classObject, controller: controller, width: 700, height: 300});
        verify(view !== null);
        tryVerify(() => view.blocksView.count > 0 && view.blockItemAt(0) !== null);
        return view;
    }

    function centreIn(view, item) {
        return item.mapToItem(view, item.width / 2, item.height / 2);
    }

    // Moves to the centre of @p item, lets the overlays follow the pointer until the item
    // stands still, then clicks where it stands.
    function click(view, item) {
        let point = centreIn(view, item);
        mouseMove(view, point.x, point.y);
        wait(30);
        tryVerify(() => {
            const now = centreIn(view, item);
            const still = Math.abs(now.x - point.x) < 0.5 && Math.abs(now.y - point.y) < 0.5;
            point = now;
            return still && item.visible;
        }, 5000, item.objectName + " standing still and shown");
        mouseMove(view, point.x, point.y);
        mouseClick(view, point.x, point.y);
    }

    function test_placeholdersWithoutTableOfContents() {
        const drone = ModelweaveViewTest.makeClass("Drone", ["speed", "armed"]);
        const view = makeClassView(drone);
        verify(!view.showTableOfContents);
        compare(view.tableOfContents.count, 0);
        compare(view.blocksView.count, 4);
        compare(findNamed(view.blockItemAt(1), "titleText").text, "IN");
        tryVerify(() => view.blockItemAt(3) !== null);
        compare(findNamed(view.blockItemAt(3), "placeholderText").text, "PLACEHOLDER");
        compare(view.blockItemAt(3).height, 42);
    }

    function test_sectionClicks() {
        const drone = ModelweaveViewTest.makeClass("Drone", []);
        const view = makeClassView(drone);
        // The empty "IN" section creates a first input, which takes the focus.
        click(view, findNamed(view.blockItemAt(1), "addArea"));
        compare(ModelweaveViewTest.undoCount(), 1);
        compare(ModelweaveViewTest.inputNames(drone), "new_input");
        tryVerify(() => view.blockItemAt(2) !== null && view.blockItemAt(2).activeFocus);
        compare(view.controller.newItemIncomingInList, false);

        ignoreWarning(/Section other is not \(yet\) supported by ModelweaveClass/);
        view.controller.unhandledSectionClicked("other", null);
        compare(ModelweaveViewTest.undoCount(), 1);
    }

    function test_entriesReorder() {
        const drone = ModelweaveViewTest.makeClass("Drone", ["speed", "armed"]);
        const view = createTemporaryObject(fullViewComponent, testCase,
                                           {classObject: drone, controller: createTemporaryObject(controllerComponent, testCase)});
        tryVerify(() => view.entryItemAt(3) !== null);
        compare(findNamed(view.entryItemAt(3), "nameText").text, "armed");
        // The second entry onto the section's placeholder row goes first.
        const row = view.tableOfContents.itemAtIndex(3);
        const start = row.mapToItem(view, 40, row.height / 2);
        const placeholderTop = view.tableOfContents.itemAtIndex(1).mapToItem(view, 0, 0).y;
        const toY = start.y + (placeholderTop + 6 - row.mapToItem(view, 0, 0).y);
        mousePress(view, start.x, start.y);
        for (let step = 1; step <= 12; ++step) {
            mouseMove(view, start.x, start.y + (toY - start.y) * step / 12);
            wait(5);
        }
        wait(20);
        mouseRelease(view, start.x, toY);
        tryVerify(() => ModelweaveViewTest.undoCount() === 1);
        compare(ModelweaveViewTest.inputNames(drone), "armed,speed");
    }

    function test_addDragOverlay() {
        const drone = ModelweaveViewTest.makeClass("Drone", ["speed", "armed"]);
        const view = makeClassView(drone);
        const overlay = findNamed(view.overlayArea, "ioAddDragOverlay");
        tryVerify(() => view.blockItemAt(3) !== null);
        const block = view.blockItemAt(3);
        const point = centreIn(view, block);
        mouseMove(view, point.x, point.y);
        tryCompare(overlay, "target", block.addDragOverlaySpace);
        tryVerify(() => overlay.visible && overlay.width > 0);
        click(view, findNamed(overlay, "addBeforeButton"));
        compare(ModelweaveViewTest.inputNames(drone), "speed,new_input,armed");
        compare(ModelweaveViewTest.undoCount(), 1);

        // After the first input.
        const first = view.blockItemAt(2);
        const firstPoint = centreIn(view, first);
        mouseMove(view, firstPoint.x, firstPoint.y);
        tryCompare(overlay, "target", first.addDragOverlaySpace);
        tryVerify(() => overlay.visible && overlay.y < first.mapToItem(view, 0, 0).y + 1);
        click(view, findNamed(overlay, "addAfterButton"));
        compare(ModelweaveViewTest.inputNames(drone), "speed,new_input_1,new_input,armed");
        compare(ModelweaveViewTest.undoCount(), 2);
    }

    function test_actionsOverlay() {
        const drone = ModelweaveViewTest.makeClass("Drone", ["speed", "armed"]);
        const view = makeClassView(drone);
        const overlay = findNamed(view.overlayArea, "ioHoverActionsOverlay");
        tryVerify(() => view.blockItemAt(3) !== null);
        const block = view.blockItemAt(3);
        // On a busy machine the hover can take longer than the grace period to pass from
        // the block to its overlay; the overlay would then leave and come back, closing
        // the menu opened on it.
        block.overlayHideGracePeriod = 1000;
        const point = centreIn(view, block);
        mouseMove(view, point.x, point.y);
        tryCompare(overlay, "target", block.hoverOverlaySpace);
        tryVerify(() => overlay.visible && overlay.width > 0);
        compare(overlay.io, block.block);

        // The placeholder actions change nothing.
        ModelweaveViewTest.takePlaceholderLines();
        click(view, findNamed(overlay, "action1Button"));
        compare(ModelweaveViewTest.takePlaceholderLines(), ["Action 1 does nothing yet"]);
        click(view, findNamed(overlay, "menuButton"));
        const menuItem = findNamed(overlay, "menuItem1");
        tryVerify(() => menuItem.visible);
        click(view, menuItem);
        verify(!menuItem.visible);
        compare(ModelweaveViewTest.takePlaceholderLines(), ["Menu item 1 does nothing yet"]);
        compare(ModelweaveViewTest.undoCount(), 0);

        // Delete: one undoable step.
        click(view, findNamed(overlay, "deleteButton"));
        compare(ModelweaveViewTest.inputNames(drone), "speed");
        compare(ModelweaveViewTest.undoCount(), 1);
    }
}
