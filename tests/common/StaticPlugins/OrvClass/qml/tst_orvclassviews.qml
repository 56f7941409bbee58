import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import Tarnel.Library.Classes 1.0
import Tarnel.Class.OrvClass 1.0
import OrvClassViewTest 1.0

// The agent class views, hosted from the file the class plug-in names, with a real
// controller and real mouse and key events; the undo stack is checked after each gesture.
TestCase {
    id: testCase
    name: "OrvClassViews"
    when: windowShown
    visible: true
    width: 1000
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
                                           {classObject: classObject, controller: controller, width: 960, height: 480});
        verify(view !== null);
        tryVerify(() => view.blocksView.count > 0 && view.blockItemAt(0) !== null);
        return view;
    }

    // The first loaded block for which @p test holds, scrolled into view; rows not loaded
    // yet are scrolled to only when no loaded one matches.
    function findBlock(view, test) {
        for (let pass = 0; pass < 2; ++pass) {
            for (let i = 0; i < view.blocksView.count; ++i) {
                if (pass === 1)
                    view.blocksView.positionViewAtIndex(i, ListView.Contain);
                const item = view.blockItemAt(i);
                if (item && test(item)) {
                    view.blocksView.positionViewAtIndex(i, ListView.Contain);
                    return item;
                }
            }
        }
        return null;
    }
    function placeholderTitled(view, title) {
        return findBlock(view, item => {
            const titleText = findNamed(item, "titleText");
            return titleText !== null && titleText.text === title;
        });
    }
    function blockNamed(view, name) {
        return findBlock(view, item => item.block && item.block.name === name && item.nameField);
    }

    // Moves to the centre of @p item, lets the overlays follow the pointer until the item
    // stands still, then clicks where it stands.
    function click(view, item) {
        let point = item.mapToItem(view, item.width / 2, item.height / 2);
        mouseMove(view, point.x, point.y);
        wait(30);
        tryVerify(() => {
            const now = item.mapToItem(view, item.width / 2, item.height / 2);
            const still = Math.abs(now.x - point.x) < 0.5 && Math.abs(now.y - point.y) < 0.5;
            point = now;
            return still && item.visible;
        }, 5000, item.objectName + " standing still and shown");
        mouseMove(view, point.x, point.y);
        mouseClick(view, point.x, point.y);
    }

    // Gives the hover more time to pass from @p block to its overlay before the overlay
    // leaves: on a busy machine the hand-over can outlast the grace period, and the overlay
    // then leaves and comes back, closing a menu opened on it.
    function keepOverlayForMenus(block) {
        block.overlayHideGracePeriod = 1000;
        return block;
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

    // Hovers the detailed-type editor of @p block at its right, beside its fields, and
    // waits for the overlay named @p name over @p space.
    function hoverDetailedType(view, block, name, space) {
        const editor = findNamed(block, "detailedTypeEditor");
        const overlay = findNamed(view.overlayArea, name);
        const point = editor.mapToItem(view, editor.width - 60, 10);
        mouseMove(view, point.x, point.y);
        tryVerify(() => overlay.target === space, 10000, name + " over the detailed type");
        // The pointer goes on moving over the overlay now laid on the editor.
        mouseMove(view, point.x - 2, point.y);
        tryVerify(() => overlay.visible && overlay.width > 0
                  && Math.abs(overlay.mapToItem(view, 0, 0).y - space.mapToItem(view, 0, 0).y) < 1, 10000,
                  name + " shown over the detailed type: " + overlay.visible + " " + overlay.width + " "
                  + overlay.mapToItem(view, 0, 0).y + " " + space.mapToItem(view, 0, 0).y + " " + overlay.target);
        return overlay;
    }

    // Types @p text into the focused field, after emptying it, then presses Return.
    function typeInto(text) {
        keyClick(Qt.Key_A, Qt.ControlModifier);
        keyClick(Qt.Key_Delete);
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i]);
    }

    // The IO's "Detailed type" action opens the editor on its name; a category, a
    // definition and a new name create and register one detailed type, in one entry.
    function test_detailedTypeCreated() {
        OrvClassViewTest.addDetailedType("Pressure", DetailedTypeCategory.XML, "");
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed"], []);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        const editor = findNamed(block, "detailedTypeEditor");
        verify(!editor.visible);
        const overlay = hoverOverlay(view, block, "ioHoverActionsOverlay", block.hoverOverlaySpace);
        const button = findNamed(overlay, "detailedTypeButton");
        verify(button.visible);
        click(view, button);
        const nameCombo = findNamed(block, "detailedTypeNameCombo");
        const definition = findNamed(block, "definitionArea");
        tryVerify(() => editor.visible && nameCombo.textfield.activeFocus);
        verify(definition.visible);
        compare(nameCombo.placeholderText, "Enter a type name");
        compare(definition.placeholderText, "Definition");
        tryVerify(() => !findNamed(overlay, "detailedTypeButton").visible || overlay.target !== block.hoverOverlaySpace);

        // The category of the type to come.
        const category = findNamed(block, "detailedTypeCategoryCombo");
        click(view, category);
        tryVerify(() => category.popup.opened);
        const index = category.indexOfValue(DetailedTypeCategory.JSON);
        verify(index >= 0);
        for (let i = category.highlightedIndex; i < index; ++i)
            keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryCompare(category, "currentValue", DetailedTypeCategory.JSON);

        click(view, definition);
        tryVerify(() => definition.activeFocus);
        for (const key of "v1")
            keyClick(key);
        click(view, nameCombo.textfield);
        tryVerify(() => nameCombo.textfield.activeFocus);
        typeInto("Volume");
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.inputDetailedType(tank, "level") === "JSON Volume \"v1\"", 2000,
                  OrvClassViewTest.inputDetailedType(tank, "level"));
        compare(OrvClassViewTest.undoCount(), 1);
        compare(OrvClassViewTest.undoText(), "Create & register detailed type");
        compare(OrvClassViewTest.detailedTypeCount(), 2);
        block.nameField.forceActiveFocus();
        wait(50);
        compare(OrvClassViewTest.undoCount(), 1);
        verify(editor.visible);

        // Its definition and category change through the editor, one entry each.
        click(view, definition);
        tryVerify(() => definition.activeFocus);
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_2);
        block.nameField.forceActiveFocus();
        tryVerify(() => OrvClassViewTest.inputDetailedType(tank, "level") === "JSON Volume \"v12\"", 2000,
                  OrvClassViewTest.inputDetailedType(tank, "level"));
        compare(OrvClassViewTest.undoCount(), 2);
        click(view, category);
        tryVerify(() => category.popup.opened);
        const xml = category.indexOfValue(DetailedTypeCategory.XML);
        // Closed, the chooser steps through the categories with the arrow keys.
        keyClick(Qt.Key_Escape);
        tryVerify(() => !category.popup.visible && category.activeFocus);
        for (let i = category.currentIndex; i < xml; ++i)
            keyClick(Qt.Key_Down);
        tryVerify(() => OrvClassViewTest.inputDetailedType(tank, "level") === "XML Volume \"v12\"");
        // One change per step from JSON.
        compare(OrvClassViewTest.undoCount(), 2 + xml - category.indexOfValue(DetailedTypeCategory.JSON));
    }

    function test_detailedTypeName_data() {
        return [
            {tag: "another known type", typed: "Pressure", result: "XML Pressure \"bar\"", undo: 1, shown: true,
             error: ""},
            {tag: "same type", typed: "Volume", result: "JSON Volume \"\"", undo: 0, shown: true, error: ""},
            {tag: "emptied clears", typed: "", result: "", undo: 1, shown: false, error: "Name is mandatory"},
        ];
    }

    function test_detailedTypeName(data) {
        const volume = OrvClassViewTest.addDetailedType("Volume", DetailedTypeCategory.JSON, "");
        OrvClassViewTest.addDetailedType("Pressure", DetailedTypeCategory.XML, "bar");
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed"], []);
        OrvClassViewTest.setInputDetailedType(tank, "level", volume);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        const editor = findNamed(block, "detailedTypeEditor");
        verify(editor.visible);
        const nameCombo = findNamed(block, "detailedTypeNameCombo");
        tryCompare(nameCombo.textfield, "text", "Volume");
        // The definition area stays closed while the type has no text.
        verify(!findNamed(block, "definitionArea").visible);
        click(view, nameCombo.textfield);
        tryVerify(() => nameCombo.textfield.activeFocus);
        typeInto(data.typed);
        compare(nameCombo.textfield.acceptInput, data.error === "");
        compare(nameCombo.textfield.errorMessage.text, "Name is mandatory");
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.inputDetailedType(tank, "level") === data.result, 2000,
                  OrvClassViewTest.inputDetailedType(tank, "level"));
        block.nameField.forceActiveFocus();
        wait(50);
        compare(OrvClassViewTest.undoCount(), data.undo);
        compare(OrvClassViewTest.detailedTypeCount(), 2);
        tryCompare(editor, "visible", data.shown);
        // The document saved and read back links the same type, or none.
        compare(OrvClassViewTest.fullDescriptionAfterReload(tank), OrvClassViewTest.fullDescription(tank));
    }

    // The manager's force and hide requests reach the editor through the IO's signals.
    function test_detailedTypeForceSignals() {
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed"], []);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        const io = block.block;
        const editor = findNamed(block, "detailedTypeEditor");
        const nameCombo = findNamed(block, "detailedTypeNameCombo");
        const definition = findNamed(block, "definitionArea");

        OrvClassManager.forceIODetailedTypeVisible(io);
        tryVerify(() => editor.visible && definition.visible && nameCombo.textfield.activeFocus);
        OrvClassManager.hideIODetailedType(io);
        tryVerify(() => !editor.visible);
        verify(block.activeFocus);
        OrvClassManager.forceIODetailedTypeDefinitionTextVisible(io);
        tryVerify(() => editor.visible && definition.activeFocus);
        OrvClassManager.hideIODetailedType(io);
        tryVerify(() => !editor.visible);
        compare(OrvClassViewTest.undoCount(), 0);
    }

    function test_detailedTypeActionsOverlay_data() {
        return [
            {tag: "with a detailed type", withType: true, undo: 1},
            {tag: "editor without a type", withType: false, undo: 0},
        ];
    }

    // Over the detailed type: "Definition" while its area is hidden, and the delete
    // button that clears the type, or only closes an editor without one.
    function test_detailedTypeActionsOverlay(data) {
        const volume = OrvClassViewTest.addDetailedType("Volume", DetailedTypeCategory.JSON, "");
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed"], []);
        if (data.withType)
            OrvClassViewTest.setInputDetailedType(tank, "level", volume);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        const editor = findNamed(block, "detailedTypeEditor");
        const definition = findNamed(block, "definitionArea");
        if (!data.withType) {
            OrvClassManager.forceIODetailedTypeVisible(block.block);
            // The editor's name takes the focus a moment later; the IO's name takes it back
            // after (the block, a focus scope, would give it to the editor again).
            tryVerify(() => editor.visible && findNamed(editor, "detailedTypeNameCombo").textfield.activeFocus);
            // A forced editor shows its definition area already.
            block.nameField.forceActiveFocus();
        } else {
            verify(!definition.visible);
            const overlay = hoverDetailedType(view, block, "detailedTypeHoverActionsOverlay",
                                              block.detailedTypeHoverOverlaySpace);
            verify(overlay.io === block.block);
            const button = findNamed(overlay, "definitionButton");
            verify(button.visible);
            click(view, button);
            tryVerify(() => definition.visible && definition.activeFocus);
            compare(OrvClassViewTest.undoCount(), 0);
            verify(!button.visible);
            block.forceActiveFocus();
        }
        const overlay = hoverDetailedType(view, block, "detailedTypeHoverActionsOverlay",
                                          block.detailedTypeHoverOverlaySpace);
        click(view, findNamed(overlay, "deleteButton"));
        tryVerify(() => !editor.visible);
        compare(OrvClassViewTest.inputDetailedType(tank, "level"), "");
        compare(OrvClassViewTest.undoCount(), data.undo);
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
        OrvClassViewTest.setInputDetailedType(tank, "speed",
                                              OrvClassViewTest.addDetailedType("Speed", DetailedTypeCategory.JSON, "m/s"));
        OrvClassViewTest.setImmutable(tank, true);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        verify(block.nameField.readOnly);
        verify(!findNamed(block, "valueTypeCombo").enabled);
        verify(blockNamed(view, "fill").nameField.readOnly);
        verify(!findNamed(blockNamed(view, "fill"), "repliesButton").enabled);
        tryVerify(() => view.entryItemAt(2) !== null);
        verify(!view.entryItemAt(2).canBeDragged);

        // No overlay over a hovered block.
        const overlay = findNamed(view.overlayArea, "ioHoverActionsOverlay");
        const point = block.mapToItem(view, block.width / 2, 14);
        mouseMove(view, point.x, point.y);
        wait(50);
        compare(overlay.target, null);
        verify(!findNamed(block, "constraintItem").enabled);
        verify(findNamed(block, "descriptionItem").readOnly);
        // Its detailed type is shown, not editable.
        const editor = findNamed(blockNamed(view, "speed"), "detailedTypeEditor");
        verify(editor.visible);
        verify(!findNamed(editor, "detailedTypeCategoryCombo").enabled);
        verify(!findNamed(editor, "detailedTypeNameCombo").enabled);
        verify(findNamed(editor, "definitionArea").readOnly);

        // Typing into the name changes nothing.
        click(view, block.nameField);
        keyClick(Qt.Key_X);
        keyClick(Qt.Key_Return);
        compare(OrvClassViewTest.ios(tank, IOType.INPUT), "level:INTEGER,speed:INTEGER");
        compare(OrvClassViewTest.undoCount(), 0);
    }

    // Hovers @p block and waits for the overlay named @p name to be laid over @p space.
    // A focused block shows the "focus" group's overlay instead of the "hover" one.
    function hoverOverlay(view, block, name, space) {
        const overlay = findNamed(view.overlayArea, name);
        const point = block.mapToItem(view, block.width / 2, Math.min(block.height / 2, 14));
        mouseMove(view, point.x, point.y);
        tryVerify(() => overlay.target === space, 3000, name + " over " + (block.block ? block.block.name : "")
                  + " at " + point.y + " in " + view.height + (block.pointerOn !== undefined ? " pointer on: " + block.pointerOn : "")
                  + " target " + overlay.target);
        // The overlay moves over its new target a frame later.
        tryVerify(() => overlay.visible && overlay.width > 0
                  && Math.abs(overlay.mapToItem(view, 0, 0).y - space.mapToItem(view, 0, 0).y) < 1, 3000,
                  name + " shown over " + (block.block ? block.block.name : ""));
        return overlay;
    }

    function test_constraint_data() {
        return [
            {tag: "integer bound takes whole numbers", input: "level", typed: "1.5", shown: "15",
             constraint: "min 15", undo: 1, error: ""},
            {tag: "double bound takes decimals", input: "rate:DOUBLE", typed: "1.5", shown: "1.5",
             constraint: "min 1.5", undo: 1, error: ""},
            {tag: "invalid pattern refused", input: "label:STRING", typed: "(", shown: "(", constraint: "",
             undo: 0, error: "Regex is invalid"},
            {tag: "valid pattern", input: "label:STRING", typed: "a+", shown: "a+", constraint: "~ a+", undo: 1,
             error: ""},
        ];
    }

    // The hover actions' "Constraint" opens the editor on the value field; its checks
    // follow the IO's value type.
    function test_constraint(data) {
        const name = data.input.split(":")[0];
        const tank = OrvClassViewTest.makeClass("Tank", [data.input, "other"], []);
        const view = makeView(tank);
        const block = blockNamed(view, name);
        const constraint = findNamed(block, "constraintItem");
        verify(!constraint.visible);
        const overlay = hoverOverlay(view, block, "ioHoverActionsOverlay", block.hoverOverlaySpace);
        const button = findNamed(overlay, "constraintButton");
        verify(button.visible);
        click(view, button);
        tryVerify(() => constraint.visible && constraint.constraintTextField.activeFocus);
        for (let i = 0; i < data.typed.length; ++i)
            keyClick(data.typed[i]);
        compare(constraint.constraintTextField.text, data.shown);
        compare(constraint.firstFieldError, data.error);
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.inputConstraint(tank, name) === data.constraint, 2000,
                  OrvClassViewTest.inputConstraint(tank, name));
        compare(OrvClassViewTest.undoCount(), data.undo);
    }

    function test_ioActionsOverlay_data() {
        return [
            {tag: "integer input", input: "level", constraintButton: true, duplicate: "Duplicate input"},
            {tag: "boolean input", input: "level:BOOL", constraintButton: false, duplicate: "Duplicate input"},
        ];
    }

    function test_ioActionsOverlay(data) {
        const tank = OrvClassViewTest.makeClass("Tank", [data.input, "speed"], []);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        const overlay = hoverOverlay(view, block, "ioHoverActionsOverlay", block.hoverOverlaySpace);
        verify(overlay.io === block.block);
        compare(findNamed(overlay, "constraintButton").visible, data.constraintButton);

        // "Description" shows only while the description is hidden.
        const descriptionButton = findNamed(overlay, "descriptionButton");
        verify(descriptionButton.visible);
        click(view, descriptionButton);
        tryVerify(() => block.descriptionShown);
        compare(OrvClassViewTest.undoCount(), 0);

        // The menu duplicates right after the IO; the delete button removes it: one entry each.
        const speedBlock = keepOverlayForMenus(blockNamed(view, "speed"));
        const again = hoverOverlay(view, speedBlock, "ioHoverActionsOverlay", speedBlock.hoverOverlaySpace);
        verify(findNamed(again, "descriptionButton").visible);
        click(view, findNamed(again, "menuButton"));
        const duplicate = findNamed(again, "duplicateMenuItem");
        tryVerify(() => duplicate.visible);
        compare(duplicate.text, data.duplicate);
        click(view, duplicate);
        tryVerify(() => OrvClassViewTest.undoCount() === 1);
        verify(OrvClassViewTest.ios(tank, IOType.INPUT).indexOf("speed:INTEGER,speed_1:INTEGER") > 0,
               OrvClassViewTest.ios(tank, IOType.INPUT) + " after " + OrvClassViewTest.undoText());

        const speed = blockNamed(view, "speed");
        const last = hoverOverlay(view, speed, "ioHoverActionsOverlay", speed.hoverOverlaySpace);
        click(view, findNamed(last, "deleteButton"));
        tryVerify(() => OrvClassViewTest.undoCount() === 2);
        verify(OrvClassViewTest.ios(tank, IOType.INPUT).indexOf("speed:") < 0);
        verify(OrvClassViewTest.ios(tank, IOType.INPUT).indexOf("speed_1:") > 0);
    }

    function test_addDragOverlays_data() {
        return [
            {tag: "input before", element: "speed", overlay: "ioAddDragOverlay", button: "addBeforeButton",
             inputs: "level,new_input,speed,flow", services: "fill,drain"},
            {tag: "input after", element: "speed", overlay: "ioAddDragOverlay", button: "addAfterButton",
             inputs: "level,speed,new_input,flow", services: "fill,drain"},
            {tag: "service before", element: "drain", overlay: "serviceAddDragOverlay", button: "addBeforeButton",
             inputs: "level,speed,flow", services: "fill,new_service,drain"},
            {tag: "service after", element: "fill", overlay: "serviceAddDragOverlay", button: "addAfterButton",
             inputs: "level,speed,flow", services: "fill,new_service,drain"},
        ];
    }

    function test_addDragOverlays(data) {
        const tank = OrvClassViewTest.makeClass("Tank", ["level", "speed", "flow"], ["fill", "drain"]);
        const view = makeView(tank);
        const block = blockNamed(view, data.element);
        const overlay = hoverOverlay(view, block, data.overlay, block.addDragOverlaySpace);
        const button = findNamed(overlay, data.button);
        tryVerify(() => button.visible && button.width > 0);
        click(view, button);
        tryVerify(() => OrvClassViewTest.undoCount() === 1);
        compare(OrvClassViewTest.ios(tank, IOType.INPUT).replace(/:INTEGER/g, ""), data.inputs);
        compare(OrvClassViewTest.services(tank), data.services);
    }

    // The "Replies" button creates the first reply, whose name takes the focus, then
    // counts the replies and stays disabled.
    function test_repliesButton() {
        const tank = OrvClassViewTest.makeClass("Tank", [], ["fill"]);
        const view = makeView(tank);
        const block = blockNamed(view, "fill");
        const button = findNamed(block, "repliesButton");
        verify(button.enabled);
        compare(button.text, "Replies");
        click(view, button);
        tryVerify(() => OrvClassViewTest.undoCount() === 1);
        compare(OrvClassViewTest.serviceDetails(tank), "fill()[new_reply()]");
        tryCompare(button, "text", "Replies (1)");
        verify(!button.enabled);
        const reply = findNamed(block, "reply");
        tryVerify(() => reply !== null && reply.nameField.activeFocus);
        compare(view.controller.newItemIncomingInList, false);
    }

    function test_serviceParts_data() {
        return [
            {tag: "argument renamed", item: "serviceArgument", index: 1, text: "speed",
             details: "fill(volume:INTEGER,speed:INTEGER)[done(ok:INTEGER,code:INTEGER)]", undo: 1, error: ""},
            {tag: "argument name of a sibling refused", item: "serviceArgument", index: 1, text: "volume",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER)]", undo: 0,
             error: "This name is already used"},
            {tag: "argument name of a reply argument is free", item: "serviceArgument", index: 1, text: "ok",
             details: "fill(volume:INTEGER,ok:INTEGER)[done(ok:INTEGER,code:INTEGER)]", undo: 1, error: ""},
            {tag: "argument deleted", item: "serviceArgument", index: 0, text: "",
             details: "fill(rate:INTEGER)[done(ok:INTEGER,code:INTEGER)]", undo: 1, error: ""},
            {tag: "reply renamed", item: "reply", index: 0, text: "finished",
             details: "fill(volume:INTEGER,rate:INTEGER)[finished(ok:INTEGER,code:INTEGER)]", undo: 1, error: ""},
            {tag: "reply deleted", item: "reply", index: 0, text: "",
             details: "fill(volume:INTEGER,rate:INTEGER)[]", undo: 1, error: ""},
            {tag: "reply argument name of a sibling refused", item: "replyArgument", index: 1, text: "ok",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER)]", undo: 0,
             error: "This name is already used"},
            {tag: "reply argument renamed", item: "replyArgument", index: 1, text: "status",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,status:INTEGER)]", undo: 1, error: ""},
            {tag: "reply argument deleted", item: "replyArgument", index: 0, text: "",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(code:INTEGER)]", undo: 1, error: ""},
        ];
    }

    // Names of arguments, replies and reply arguments edited in their items.
    function test_serviceParts(data) {
        const tank = OrvClassViewTest.makeClass("Tank", [], ["fill"]);
        OrvClassViewTest.fillService(tank, "fill", ["volume", "rate"], ["done:ok,code"]);
        const view = makeView(tank);
        const block = blockNamed(view, "fill");
        const items = [];
        const collect = item => {
            if (!item)
                return;
            if (item.objectName === data.item)
                items.push(item);
            for (let i = 0; i < (item.children || []).length; ++i)
                collect(item.children[i]);
        };
        collect(block);
        verify(items.length > data.index, "items " + items.length);
        const item = items[data.index];
        click(view, item.nameField);
        tryVerify(() => item.nameField.activeFocus);
        keyClick(Qt.Key_A, Qt.ControlModifier);
        keyClick(Qt.Key_Delete);
        for (let i = 0; i < data.text.length; ++i)
            keyClick(data.text[i]);
        compare(item.nameError, data.error);
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.undoCount() === data.undo);
        tryVerify(() => OrvClassViewTest.serviceDetails(tank) === data.details, 2000,
                  OrvClassViewTest.serviceDetails(tank));
    }

    function test_argumentValueType() {
        const tank = OrvClassViewTest.makeClass("Tank", [], ["fill"]);
        OrvClassViewTest.fillService(tank, "fill", ["volume"], []);
        const view = makeView(tank);
        const argument = findNamed(blockNamed(view, "fill"), "serviceArgument");
        const combo = findNamed(argument, "valueTypeCombo");
        click(view, combo);
        tryVerify(() => combo.popup.opened);
        const index = combo.indexOfValue(IOValueType.STRING);
        verify(index >= 0);
        for (let i = combo.highlightedIndex; i < index; ++i)
            keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.serviceDetails(tank) === "fill(volume:STRING)[]");
        compare(OrvClassViewTest.undoCount(), 1);
    }

    // The service's hover actions: description, a new argument that takes the focus, the
    // duplicate right after the service, the deletion; one entry each edit.
    function test_serviceActionsOverlay() {
        const tank = OrvClassViewTest.makeClass("Tank", [], ["fill", "drain"]);
        const view = makeView(tank);
        const block = blockNamed(view, "fill");
        let overlay = hoverOverlay(view, block, "serviceHoverActionsOverlay", block.hoverOverlaySpace);
        verify(overlay.service === block.block);

        click(view, findNamed(overlay, "argumentButton"));
        tryVerify(() => OrvClassViewTest.undoCount() === 1);
        compare(OrvClassViewTest.serviceDetails(tank), "fill(new_argument:INTEGER)[] drain()[]");
        const argument = findNamed(block, "serviceArgument");
        tryVerify(() => argument !== null && argument.nameField.activeFocus);

        const drain = keepOverlayForMenus(blockNamed(view, "drain"));
        overlay = hoverOverlay(view, drain, "serviceHoverActionsOverlay", drain.hoverOverlaySpace);
        const descriptionButton = findNamed(overlay, "descriptionButton");
        verify(descriptionButton.visible);
        click(view, descriptionButton);
        tryVerify(() => drain.descriptionShown);
        keyClick(Qt.Key_H);
        keyClick(Qt.Key_I);
        block.nameField.forceActiveFocus();
        tryVerify(() => OrvClassViewTest.serviceDescription(tank, "drain").indexOf("hi") >= 0);
        compare(OrvClassViewTest.undoCount(), 2);

        overlay = hoverOverlay(view, drain, "serviceHoverActionsOverlay", drain.hoverOverlaySpace);
        click(view, findNamed(overlay, "menuButton"));
        const duplicate = findNamed(overlay, "duplicateMenuItem");
        tryVerify(() => duplicate.visible);
        compare(duplicate.text, "Duplicate service");
        click(view, duplicate);
        tryVerify(() => OrvClassViewTest.undoCount() === 3);
        compare(OrvClassViewTest.services(tank), "fill,drain,drain_1");

        // The focused block has the actions of the "focus" group.
        const first = blockNamed(view, "fill");
        verify(first.activeFocus);
        overlay = hoverOverlay(view, first, "serviceFocusActionsOverlay", first.focusOverlaySpace);
        click(view, findNamed(overlay, "deleteButton"));
        tryVerify(() => OrvClassViewTest.undoCount() === 4);
        compare(OrvClassViewTest.services(tank), "drain,drain_1");
    }

    // The items named @p name inside @p item, in the order they are shown.
    function itemsNamed(item, name) {
        const items = [];
        const collect = current => {
            if (!current)
                return;
            if (current.objectName === name)
                items.push(current);
            for (let i = 0; i < (current.children || []).length; ++i)
                collect(current.children[i]);
        };
        collect(item);
        items.sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y);
        return items;
    }

    // A service "fill" with two arguments and two replies, the first with two arguments.
    function makeFilledTank() {
        const tank = OrvClassViewTest.makeClass("Tank", [], ["fill", "drain"]);
        OrvClassViewTest.fillService(tank, "fill", ["volume", "rate"], ["done:ok,code", "failed"]);
        return tank;
    }

    // The reply or argument @p index among the items named @p name of the service "fill".
    function partOfFill(view, name, index) {
        const items = itemsNamed(blockNamed(view, "fill"), name);
        verify(items.length > index, name + " " + items.length);
        return items[index];
    }

    function test_partActionsOverlays_data() {
        const untouched = "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[]";
        return [
            {tag: "duplicate argument", part: "serviceArgument", index: 0, overlay: "argumentHoverActionsOverlay",
             menu: "Duplicate argument", button: "duplicateMenuItem",
             details: "fill(volume:INTEGER,volume_1:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[]"},
            {tag: "delete argument", part: "serviceArgument", index: 1, overlay: "argumentHoverActionsOverlay",
             button: "deleteButton", details: "fill(volume:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[]"},
            {tag: "duplicate reply argument", part: "replyArgument", index: 1, overlay: "argumentHoverActionsOverlay",
             menu: "Duplicate argument", button: "duplicateMenuItem",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER,code_1:INTEGER),failed()] drain()[]"},
            {tag: "delete reply argument", part: "replyArgument", index: 0, overlay: "argumentHoverActionsOverlay",
             button: "deleteButton", details: "fill(volume:INTEGER,rate:INTEGER)[done(code:INTEGER),failed()] drain()[]"},
            {tag: "duplicate reply", part: "reply", index: 0, overlay: "replyHoverActionsOverlay",
             menu: "Duplicate reply", button: "duplicateMenuItem",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),done_1(ok:INTEGER,code:INTEGER),failed()] drain()[]"},
            {tag: "delete reply", part: "reply", index: 1, overlay: "replyHoverActionsOverlay", button: "deleteButton",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER)] drain()[]"},
            {tag: "reply argument added", part: "reply", index: 1, overlay: "replyHoverActionsOverlay",
             button: "argumentButton", focused: "replyArgument", focusedIndex: 2,
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed(new_argument:INTEGER)] drain()[]"},
            {tag: "argument description", part: "serviceArgument", index: 1, overlay: "argumentHoverActionsOverlay",
             button: "descriptionButton", description: true, details: untouched},
            {tag: "reply description", part: "reply", index: 0, overlay: "replyHoverActionsOverlay",
             button: "descriptionButton", description: true, details: untouched},
        ];
    }

    // The hover actions of a reply or an argument, over it and not over its service: each
    // edit is one entry, duplicates come right after the element.
    function test_partActionsOverlays(data) {
        const tank = makeFilledTank();
        const view = makeView(tank);
        const part = partOfFill(view, data.part, data.index);
        const overlay = hoverOverlay(view, part, data.overlay, part.hoverOverlaySpace);
        compare(overlay.blockItem, part);
        // The service's own actions stepped aside.
        const service = blockNamed(view, "fill");
        tryVerify(() => findNamed(view.overlayArea, "serviceHoverActionsOverlay").target !== service.hoverOverlaySpace);
        if (data.menu) {
            click(view, findNamed(overlay, "menuButton"));
            const item = findNamed(overlay, "duplicateMenuItem");
            tryVerify(() => item.visible);
            compare(item.text, data.menu);
        }
        const button = findNamed(overlay, data.button);
        verify(button.visible);
        click(view, button);
        if (data.description) {
            tryVerify(() => part.descriptionShown && findNamed(part, "descriptionItem").visible);
            compare(OrvClassViewTest.undoCount(), 0);
            keyClick(Qt.Key_O);
            keyClick(Qt.Key_K);
            service.nameField.forceActiveFocus();
            tryVerify(() => OrvClassViewTest.undoCount() === 1);
            tryVerify(() => part.argument ? part.argument.description.indexOf("ok") >= 0
                                          : part.reply.description.indexOf("ok") >= 0);
        } else {
            tryVerify(() => OrvClassViewTest.undoCount() === 1);
        }
        tryVerify(() => OrvClassViewTest.serviceDetails(tank) === data.details, 2000,
                  OrvClassViewTest.serviceDetails(tank));
        if (data.focused) {
            let focused = null;
            tryVerify(() => {
                const items = itemsNamed(blockNamed(view, "fill"), data.focused);
                focused = items.length > data.focusedIndex ? items[data.focusedIndex] : null;
                return focused !== null && focused.nameField.activeFocus;
            });
            // The focused argument has the actions of the "focus" group.
            const focusOverlay = findNamed(view.overlayArea, "argumentFocusActionsOverlay");
            tryVerify(() => focusOverlay.target === focused.focusOverlaySpace);
            compare(focusOverlay.reply, focused.reply);
        }
    }

    function test_partAddDragOverlays_data() {
        return [
            {tag: "argument before", part: "serviceArgument", index: 1, button: "addBeforeButton",
             details: "fill(volume:INTEGER,new_argument:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[]"},
            {tag: "argument after", part: "serviceArgument", index: 1, button: "addAfterButton",
             details: "fill(volume:INTEGER,rate:INTEGER,new_argument:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[]"},
            {tag: "reply argument before", part: "replyArgument", index: 0, button: "addBeforeButton",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(new_argument:INTEGER,ok:INTEGER,code:INTEGER),failed()] drain()[]"},
            {tag: "reply argument after", part: "replyArgument", index: 0, button: "addAfterButton",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,new_argument:INTEGER,code:INTEGER),failed()] drain()[]"},
            {tag: "reply before", part: "reply", index: 1, button: "addBeforeButton",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),new_reply(),failed()] drain()[]"},
            {tag: "reply after", part: "reply", index: 0, button: "addAfterButton",
             details: "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER,code:INTEGER),new_reply(),failed()] drain()[]"},
        ];
    }

    // The add-by-drag buttons of a reply or an argument add before it, at its index, or
    // after it, at its index + 1, in its own list; the new element takes the focus.
    function test_partAddDragOverlays(data) {
        const tank = makeFilledTank();
        const view = makeView(tank);
        const part = partOfFill(view, data.part, data.index);
        const name = data.part === "reply" ? "replyAddDragOverlay" : "argumentAddDragOverlay";
        const overlay = hoverOverlay(view, part, name, part.addDragOverlaySpace);
        const button = findNamed(overlay, data.button);
        tryVerify(() => button.visible && button.width > 0);
        click(view, button);
        tryVerify(() => OrvClassViewTest.undoCount() === 1);
        tryVerify(() => OrvClassViewTest.serviceDetails(tank) === data.details, 2000,
                  OrvClassViewTest.serviceDetails(tank));
        tryVerify(() => {
            const focused = itemsNamed(blockNamed(view, "fill"), data.part).filter(item => item.nameField.activeFocus);
            return focused.length === 1 && focused[0].nameField.text.indexOf("new_") === 0;
        });
    }

    // The table-of-contents entry of the service @p name.
    function serviceEntry(view, name) {
        for (let i = 0; i < view.tableOfContents.count; ++i) {
            view.tableOfContents.positionViewAtIndex(i, ListView.Contain);
            const entry = view.entryItemAt(i);
            if (entry && entry.block && entry.block.name === name && findNamed(entry, "replyEntries"))
                return entry;
        }
        return null;
    }

    // Drags the row @p index of the entry list @p list above its first row.
    function dragAboveFirst(view, list, index) {
        const row = list.itemAtIndex(index);
        const start = row.mapToItem(view, 60, 8);
        const first = list.itemAtIndex(0).mapToItem(view, 0, 0).y;
        const toY = start.y - (row.mapToItem(view, 0, 0).y - first) - 8;
        mousePress(view, start.x, start.y);
        for (let step = 1; step <= 12; ++step) {
            mouseMove(view, start.x, start.y + (toY - start.y) * step / 12);
            wait(5);
        }
        wait(20);
        mouseRelease(view, start.x, toY);
    }

    function test_partEntryDrags_data() {
        return [
            {tag: "service arguments", list: ["argumentEntries"], index: 1,
             details: "fill(rate:INTEGER,volume:INTEGER)[done(ok:INTEGER,code:INTEGER),failed()] drain()[]"},
            {tag: "replies", list: ["replyEntries"], index: 1,
             details: "fill(volume:INTEGER,rate:INTEGER)[failed(),done(ok:INTEGER,code:INTEGER)] drain()[]"},
            {tag: "reply arguments", list: ["replyEntries", "argumentEntries"], index: 1,
             details: "fill(volume:INTEGER,rate:INTEGER)[done(code:INTEGER,ok:INTEGER),failed()] drain()[]"},
        ];
    }

    // Arguments, replies and reply arguments reorder within their own list, through the
    // controller, one entry each; the services, which can be dragged too, stay in place.
    function test_partEntryDrags(data) {
        const tank = makeFilledTank();
        const view = makeView(tank);
        let entry = null;
        tryVerify(() => { entry = serviceEntry(view, "fill"); return entry !== null; });
        let list = findNamed(entry, data.list[0]);
        if (data.list.length > 1)
            list = findNamed(list.itemAtIndex(0), data.list[1]);
        tryVerify(() => list.count === 2 && list.itemAtIndex(1) !== null && list.itemAtIndex(1).draggable);
        dragAboveFirst(view, list, data.index);
        tryVerify(() => OrvClassViewTest.undoCount() === 1);
        tryVerify(() => OrvClassViewTest.serviceDetails(tank) === data.details, 2000,
                  OrvClassViewTest.serviceDetails(tank));
        OrvClassViewTest.undo();
        compare(OrvClassViewTest.services(tank), "fill,drain");
    }

    // A list of one element, and any list of an immutable class, can not be dragged.
    function test_partEntriesNotDraggable() {
        const tank = OrvClassViewTest.makeClass("Tank", [], ["fill"]);
        OrvClassViewTest.fillService(tank, "fill", ["volume", "rate"], ["done:ok"]);
        let view = makeView(tank);
        let entry = null;
        tryVerify(() => { entry = serviceEntry(view, "fill"); return entry !== null; });
        const replies = findNamed(entry, "replyEntries");
        tryVerify(() => replies.count === 1 && replies.itemAtIndex(0) !== null);
        verify(!replies.itemAtIndex(0).draggable);
        const replyArguments = findNamed(replies.itemAtIndex(0), "argumentEntries");
        tryVerify(() => replyArguments.count === 1 && replyArguments.itemAtIndex(0) !== null);
        verify(!replyArguments.itemAtIndex(0).draggable);
        const serviceArguments = findNamed(entry, "argumentEntries");
        tryVerify(() => serviceArguments.itemAtIndex(1) !== null && serviceArguments.itemAtIndex(1).draggable);
        view.destroy();

        OrvClassViewTest.setImmutable(tank, true);
        view = makeView(tank);
        tryVerify(() => { entry = serviceEntry(view, "fill"); return entry !== null; });
        const frozen = findNamed(entry, "argumentEntries");
        tryVerify(() => frozen.count === 2 && frozen.itemAtIndex(1) !== null);
        verify(!frozen.itemAtIndex(1).draggable);
        dragAboveFirst(view, frozen, 1);
        wait(50);
        compare(OrvClassViewTest.undoCount(), 0);
        compare(OrvClassViewTest.serviceDetails(tank), "fill(volume:INTEGER,rate:INTEGER)[done(ok:INTEGER)]");
        // No overlay over its arguments and replies either.
        const argument = itemsNamed(blockNamed(view, "fill"), "serviceArgument")[0];
        const point = argument.mapToItem(view, argument.width / 2, 10);
        mouseMove(view, point.x, point.y);
        wait(50);
        compare(findNamed(view.overlayArea, "argumentHoverActionsOverlay").target, null);
        compare(findNamed(view.overlayArea, "argumentAddDragOverlay").target, null);
        verify(argument.nameField.readOnly);
    }

    // An IO with nothing below its header (no description, constraint or detailed type)
    // is one header row over the whole block; a description shown below it ends that.
    function test_emptyBodyBlockExpands() {
        const tank = OrvClassViewTest.makeClass("Tank", ["level"], []);
        const view = makeView(tank);
        const block = blockNamed(view, "level");
        const header = findNamed(block, "headerRow");
        verify(block.bodyEmpty);
        verify(!findNamed(block, "descriptionItem").visible);
        const top = header.mapToItem(block, 0, 0).y;
        const bottom = block.height - top - header.height;
        verify(Math.abs(top - bottom) <= 1, top + " " + bottom);
        OrvClassViewTest.forceDescription(tank, "level");
        tryVerify(() => !block.bodyEmpty && findNamed(block, "descriptionItem").visible);
        tryVerify(() => header.mapToItem(block, 0, 0).y < top || top <= 8);
        tryVerify(() => block.height > header.height + findNamed(block, "descriptionItem").height, 2000,
                  block.height + " " + header.height + " " + findNamed(block, "descriptionItem").height);
    }

    // A class edited through the views only is written by the landed writer and read back
    // the same.
    function test_editedClassSurvivesSaveAndReload() {
        const tank = OrvClassViewTest.makeClass("Tank", [], []);
        const view = makeView(tank);

        // An input renamed, retyped, constrained and described.
        click(view, findNamed(placeholderTitled(view, "Inputs"), "addArea"));
        let block = null;
        tryVerify(() => { block = blockNamed(view, "new_input"); return block !== null && block.nameField.activeFocus; });
        keyClick(Qt.Key_A, Qt.ControlModifier);
        for (const key of "level")
            keyClick(key);
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.ios(tank, IOType.INPUT) === "level:INTEGER");
        block = blockNamed(view, "level");
        const combo = findNamed(block, "valueTypeCombo");
        click(view, combo);
        tryVerify(() => combo.popup.opened);
        for (let i = combo.highlightedIndex; i < combo.indexOfValue(IOValueType.DOUBLE); ++i)
            keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.ios(tank, IOType.INPUT) === "level:DOUBLE");
        // The chooser left the focus in the block: its actions are those of the "focus" group.
        const overlay = block.activeFocus
                ? hoverOverlay(view, block, "ioFocusActionsOverlay", block.focusOverlaySpace)
                : hoverOverlay(view, block, "ioHoverActionsOverlay", block.hoverOverlaySpace);
        click(view, findNamed(overlay, "constraintButton"));
        const constraint = findNamed(block, "constraintItem");
        tryVerify(() => constraint.constraintTextField.activeFocus);
        for (const key of "2.5")
            keyClick(key);
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.inputConstraint(tank, "level") === "min 2.5");
        OrvClassViewTest.forceDescription(tank, "level");
        keyClick(Qt.Key_W);
        keyClick(Qt.Key_E);
        block.nameField.forceActiveFocus();
        tryVerify(() => OrvClassViewTest.inputDescription(tank, "level").indexOf("we") >= 0);

        // A new detailed type with its definition.
        OrvClassManager.forceIODetailedTypeDefinitionTextVisible(block.block);
        const definition = findNamed(block, "definitionArea");
        tryVerify(() => definition.activeFocus);
        for (const key of "m3")
            keyClick(key);
        const nameCombo = findNamed(block, "detailedTypeNameCombo");
        click(view, nameCombo.textfield);
        tryVerify(() => nameCombo.textfield.activeFocus);
        for (const key of "Volume")
            keyClick(key);
        keyClick(Qt.Key_Return);
        tryVerify(() => OrvClassViewTest.inputDetailedType(tank, "level") === "Custom Volume \"m3\"", 2000,
                  OrvClassViewTest.inputDetailedType(tank, "level"));
        block.nameField.forceActiveFocus();

        // A service with a reply.
        click(view, findNamed(placeholderTitled(view, "Services"), "addArea"));
        let service = null;
        tryVerify(() => { service = blockNamed(view, "new_service"); return service !== null; });
        click(view, findNamed(service, "repliesButton"));
        tryVerify(() => OrvClassViewTest.serviceDetails(tank) === "new_service()[new_reply()]");

        // An argument of the service and one of its reply, added and described through
        // their actions.
        block.nameField.forceActiveFocus();
        let overlay2 = hoverOverlay(view, service, "serviceHoverActionsOverlay", service.hoverOverlaySpace);
        click(view, findNamed(overlay2, "argumentButton"));
        tryVerify(() => OrvClassViewTest.serviceDetails(tank) === "new_service(new_argument:INTEGER)[new_reply()]");
        // The service, grown, is brought back into view.
        service = blockNamed(view, "new_service");
        service.nameField.forceActiveFocus();
        const reply = itemsNamed(service, "reply")[0];
        overlay2 = hoverOverlay(view, reply, "replyHoverActionsOverlay", reply.hoverOverlaySpace);
        click(view, findNamed(overlay2, "argumentButton"));
        let replyArgument = null;
        tryVerify(() => {
            replyArgument = itemsNamed(service, "replyArgument")[0] || null;
            return replyArgument !== null && replyArgument.nameField.activeFocus;
        }, 3000, OrvClassViewTest.serviceDetails(tank) + " " + (replyArgument !== null) + " " + view.Window.activeFocusItem);
        retype("ok");
        tryVerify(() => OrvClassViewTest.serviceDetails(tank)
                  === "new_service(new_argument:INTEGER)[new_reply(ok:INTEGER)]", 2000,
                  OrvClassViewTest.serviceDetails(tank));
        service.nameField.forceActiveFocus();
        service = blockNamed(view, "new_service");
        replyArgument = itemsNamed(service, "replyArgument")[0];
        overlay2 = hoverOverlay(view, replyArgument, "argumentHoverActionsOverlay", replyArgument.hoverOverlaySpace);
        click(view, findNamed(overlay2, "descriptionButton"));
        tryVerify(() => replyArgument.descriptionShown);
        for (const key of "yes")
            keyClick(key);
        service.nameField.forceActiveFocus();
        tryVerify(() => replyArgument.argument.description.indexOf("yes") >= 0);

        const before = OrvClassViewTest.fullDescription(tank);
        verify(before.indexOf("level:DOUBLE {min 2.5}") === 0, before);
        compare(OrvClassViewTest.fullDescriptionAfterReload(tank), before);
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
