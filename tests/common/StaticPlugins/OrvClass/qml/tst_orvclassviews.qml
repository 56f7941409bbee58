import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import Tarnel.Library.Classes 1.0
import OrvClassViewTest 1.0

// The agent class views, hosted from the file the class plug-in names, with a real
// controller and real mouse and key events; the undo stack is checked after each gesture.
TestCase {
    id: testCase
    name: "OrvClassViews"
    when: windowShown
    visible: true
    width: 800
    height: 500

    Component {
        id: controllerComponent
        Classes {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function init() {
        OrvClassViewTest.newDocument();
        failOnWarning(/qrc:\/qml\/(OrvClass|Tarnel\/Library)\/|Binding loop/);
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

    function makeView(classObject) {
        const component = Qt.createComponent(OrvClassViewTest.classViewUrl());
        compare(component.status, Component.Ready, component.errorString());
        const controller = createTemporaryObject(controllerComponent, testCase);
        const view = createTemporaryObject(component, testCase,
                                           {classObject: classObject, controller: controller, width: 760, height: 480});
        verify(view !== null);
        tryVerify(() => view.blocksView.count > 0 && view.blockItemAt(0) !== null);
        return view;
    }

    // The loaded block of the row showing @p element, or of the placeholder titled @p title.
    function blockOf(view, element) {
        for (let i = 0; i < view.blocksView.count; ++i) {
            view.blocksView.positionViewAtIndex(i, ListView.Contain);
            const item = view.blockItemAt(i);
            if (item && item.block === element)
                return item;
        }
        return null;
    }
    function placeholderTitled(view, title) {
        for (let i = 0; i < view.blocksView.count; ++i) {
            view.blocksView.positionViewAtIndex(i, ListView.Contain);
            const item = view.blockItemAt(i);
            const titleText = item ? findNamed(item, "titleText") : null;
            if (titleText && titleText.text === title)
                return item;
        }
        return null;
    }
    function blockNamed(view, name) {
        for (let i = 0; i < view.blocksView.count; ++i) {
            view.blocksView.positionViewAtIndex(i, ListView.Contain);
            const item = view.blockItemAt(i);
            if (item && item.block && item.block.name === name && item.nameField)
                return item;
        }
        return null;
    }

    function click(view, item) {
        const point = item.mapToItem(view, item.width / 2, item.height / 2);
        mouseMove(view, point.x, point.y);
        mouseClick(view, point.x, point.y);
    }

    // Replaces the text of the focused field by @p text, then presses Return.
    function retype(text) {
        keyClick(Qt.Key_A, Qt.ControlModifier);
        keyClick(Qt.Key_Delete);
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i]);
        keyClick(Qt.Key_Return);
    }

    function test_sectionClicks_data() {
        return [
            {tag: "inputs", title: "Inputs", kind: IOType.INPUT, created: "new_input"},
            {tag: "outputs", title: "Outputs", kind: IOType.OUTPUT, created: "new_output"},
            {tag: "attributes", title: "Attributes", kind: IOType.ATTRIBUTE, created: "new_attribute"},
            {tag: "services", title: "Services", kind: -1, created: "new_service"},
        ];
    }

    function test_sectionClicks(data) {
        const tank = OrvClassViewTest.makeClass("Tank", [], []);
        const view = makeView(tank);
        const placeholder = placeholderTitled(view, data.title);
        verify(placeholder !== null);
        click(view, findNamed(placeholder, "addArea"));
        compare(OrvClassViewTest.undoCount(), 1);
        if (data.kind < 0)
            compare(OrvClassViewTest.services(tank), data.created);
        else
            compare(OrvClassViewTest.ios(tank, data.kind), data.created + ":INTEGER");
        // The new element's name field takes the keyboard focus.
        tryVerify(() => { const b = blockNamed(view, data.created); return b !== null && b.nameField.activeFocus; });
        compare(view.controller.newItemIncomingInList, false);
    }

    function test_unknownSectionOnlyWarns() {
        const tank = OrvClassViewTest.makeClass("Tank", [], []);
        const view = makeView(tank);
        ignoreWarning(/Section other is not \(yet\) supported by OrvClass/);
        view.controller.unhandledSectionClicked("other", null);
        compare(OrvClassViewTest.undoCount(), 0);
    }

    function test_ioName_data() {
        return [
            {tag: "taken name refused", text: "level", inputs: "level:INTEGER,speed:INTEGER,flow:INTEGER", undo: 0,
             error: "This name is already used"},
            {tag: "empty deletes", text: "", inputs: "level:INTEGER,flow:INTEGER", undo: 1, error: ""},
            {tag: "free name renames", text: "pressure", inputs: "level:INTEGER,pressure:INTEGER,flow:INTEGER",
             undo: 1, error: ""},
            {tag: "name with a space", text: "flow rate", inputs: "", undo: 1, error: ""},
        ];
    }

    function test_ioName(data) {
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed", "flow"], []);
        const view = makeView(tank);
        const block = blockNamed(view, "speed");
        verify(block !== null);
        const expectedName = view.controller.generateValidIOName(tank, IOType.INPUT, data.text, "speed");
        click(view, block.nameField);
        tryVerify(() => block.nameField.activeFocus);
        keyClick(Qt.Key_A, Qt.ControlModifier);
        keyClick(Qt.Key_Delete);
        for (let i = 0; i < data.text.length; ++i)
            keyClick(data.text[i]);
        compare(block.nameError, data.error);
        if (data.error !== "")
            compare(block.nameField.errorMessage.text, data.error);
        keyClick(Qt.Key_Return);
        const inputs = data.inputs !== "" ? data.inputs
                                          : "level:INTEGER," + expectedName + ":INTEGER,flow:INTEGER";
        tryVerify(() => OrvClassViewTest.undoCount() === data.undo, 2000, "undo entries");
        tryVerify(() => OrvClassViewTest.ios(tank, IOType.INPUT) === inputs, 2000,
                  OrvClassViewTest.ios(tank, IOType.INPUT));
        if (data.error !== "")
            compare(block.nameField.text, "speed");
    }

    function test_valueTypeChooser() {
        const tank = OrvClassViewTest.makeClass("Tank", ["level"], []);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        const combo = findNamed(block, "valueTypeCombo");
        compare(combo.currentValue, IOValueType.INTEGER);
        click(view, combo);
        tryVerify(() => combo.popup.opened);
        const index = combo.indexOfValue(IOValueType.DOUBLE);
        verify(index >= 0);
        for (let i = combo.highlightedIndex; i < index; ++i)
            keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.ios(tank, IOType.INPUT) === "level:DOUBLE");
        compare(OrvClassViewTest.undoCount(), 1);
        OrvClassViewTest.undo();
        compare(OrvClassViewTest.ios(tank, IOType.INPUT), "level:INTEGER");
        tryCompare(combo, "currentValue", IOValueType.INTEGER);
    }

    function test_description() {
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed"], []);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        const description = findNamed(block, "descriptionItem");
        const area = findNamed(description, "scrollArea");
        verify(!area.visible);

        // The IO's signal shows the area and focuses it; typing then leaving is one change.
        OrvClassViewTest.forceDescription(tank, "level");
        tryVerify(() => area.visible);
        keyClick(Qt.Key_H);
        keyClick(Qt.Key_I);
        blockNamed(view, "speed").nameField.forceActiveFocus();
        tryVerify(() => OrvClassViewTest.inputDescription(tank, "level").indexOf("hi") >= 0);
        compare(OrvClassViewTest.undoCount(), 1);

        // Emptied, the description is the empty text.
        OrvClassViewTest.forceDescription(tank, "level");
        keyClick(Qt.Key_A, Qt.ControlModifier);
        keyClick(Qt.Key_Delete);
        blockNamed(view, "speed").nameField.forceActiveFocus();
        tryVerify(() => OrvClassViewTest.undoCount() === 2);
        compare(OrvClassViewTest.inputDescription(tank, "level"), "");
        tryVerify(() => !area.visible);
    }

    function test_serviceName_data() {
        return [
            {tag: "taken name refused", text: "drain", services: "fill,drain", undo: 0},
            {tag: "empty deletes", text: "", services: "drain", undo: 1},
            {tag: "free name renames", text: "pour", services: "pour,drain", undo: 1},
        ];
    }

    function test_serviceName(data) {
        const tank = OrvClassViewTest.makeClass("Tank", [], ["fill", "drain"]);
        const view = makeView(tank);
        const block = blockNamed(view, "fill");
        verify(block !== null);
        click(view, block.nameField);
        tryVerify(() => block.nameField.activeFocus);
        retype(data.text);
        tryVerify(() => OrvClassViewTest.undoCount() === data.undo);
        tryVerify(() => OrvClassViewTest.services(tank) === data.services);
    }

    // The third input's entry dropped onto the section's placeholder row goes first.
    function test_entryDragMovesIO() {
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed", "flow"], []);
        const view = makeView(tank);
        tryVerify(() => view.entryItemAt(4) !== null);
        compare(findNamed(view.entryItemAt(4), "nameText").text, "flow");
        const row = view.tableOfContents.itemAtIndex(4);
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
        tryVerify(() => OrvClassViewTest.undoCount() === 1);
        compare(OrvClassViewTest.ios(tank, IOType.INPUT), "flow:INTEGER,level:INTEGER,speed:INTEGER");
    }

    function test_immutableClass() {
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed"], ["fill"]);
        OrvClassViewTest.setImmutable(tank, true);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        verify(block.nameField.readOnly);
        verify(!findNamed(block, "valueTypeCombo").enabled);
        verify(blockNamed(view, "fill").nameField.readOnly);
        tryVerify(() => view.entryItemAt(2) !== null);
        verify(!view.entryItemAt(2).canBeDragged);

        // Typing into the name changes nothing.
        click(view, block.nameField);
        keyClick(Qt.Key_X);
        keyClick(Qt.Key_Return);
        compare(OrvClassViewTest.ios(tank, IOType.INPUT), "level:INTEGER,speed:INTEGER");
        compare(OrvClassViewTest.undoCount(), 0);
    }

    function test_packageView() {
        const component = Qt.createComponent(OrvClassViewTest.packageViewUrl());
        compare(component.status, Component.Ready, component.errorString());
        const view = createTemporaryObject(component, testCase, {packageObject: OrvClassViewTest.rootPackage(),
                                                                 controller: createTemporaryObject(controllerComponent, testCase),
                                                                 width: 500, height: 300});
        verify(view !== null);
        tryCompare(view.blocksView, "count", 1);
    }
}
