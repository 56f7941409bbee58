import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import CanvasQuickTest 1.0

// The editing surface of a view in a window, on real documents: keys, refusals,
// conflicts, creation requests and the tokens of the drag-and-drop manager.
Item {
    id: host
    width: 1200
    height: 800

    Component {
        id: editorComponent

        SystemViewEditor {
            width: host.width
            height: host.height
            topPadding: 46
        }
    }

    TestCase {
        id: testCase

        name: "SystemViewEditor"
        when: windowShown

        readonly property var fixture: CanvasFixture
        readonly property var editorFixture: EditorFixture
        property var editor: null
        // Classes of the library: "Sensor" with one output "value", and a group class.
        property var sensorClass: null

        function init() {
            wait(0);
            fixture.reset();
            fixture.addClassIO(true, "in", IOValueType.INTEGER);
            fixture.addClassIO(false, "out", IOValueType.INTEGER);
            sensorClass = editorFixture.addClass("Sensor", "value");
            SystemViewManager.showLinks = true;
        }

        function cleanup() {
            if (editor) {
                const popups = [editor.createClassInstancePopup, editor.informativePopup, editor.errorPopup,
                                editor.detailedErrorPopup, editor.confirmCommandLinesPopup,
                                editor.conflictsPopupUpdateInstanceIsAgent,
                                editor.conflictsPopupCreateInstanceFromPluginAt,
                                editor.conflictsPopupAddSubtreeFromJsonAt,
                                editor.conflictsPopupCreateInstancesFromDragNDrop];
                for (const popup of popups)
                    popup.close();
            }
            SystemViewManager.clearPaste();
            mouseRelease(host, 1190, 790);
            mouseMove(host, 1190, 790);
            editor = null;
            wait(0);
        }

        function showEditor(view) {
            editor = createTemporaryObject(editorComponent, host,
                                           {systemView: view === undefined ? editorFixture.currentView() : view});
            verify(editor);
            tryVerify(function() { return editor.canvas.systemViewContext !== null; });
            verify(editorFixture.activate(editor));
            return editor;
        }

        function instance(name, x, y) {
            const created = fixture.createInstance(name);
            editorFixture.setGeometry(created, x, y, 200, 120);
            return created;
        }

        function frame(instance) {
            tryVerify(function() { return editorFixture.frameOf(instance) !== null; }, 2000, "no frame");
            return editorFixture.frameOf(instance);
        }

        function named(item, objectName) {
            const found = findChild(item, objectName);
            verify(found, objectName);
            return found;
        }

        function toolbarItem(label) {
            return findItem(editor.toolbar, function(child) {
                return child.label === label && child.ghostDroppedAt !== undefined;
            });
        }

        function toolbarItemOfPlugin(plugin) {
            return findItem(editor.toolbar, function(child) {
                return child.plugin === plugin && child.ghostDroppedAt !== undefined;
            });
        }

        function findItem(parentItem, predicate) {
            if (!parentItem)
                return null;
            if (predicate(parentItem))
                return parentItem;
            const children = parentItem.children;
            for (let index = 0; index < children.length; ++index) {
                const found = findItem(children[index], predicate);
                if (found)
                    return found;
            }
            return null;
        }

        function typeText(text) {
            for (let index = 0; index < text.length; ++index)
                keyClick(text[index]);
        }

        // Types in the class box of the creation popup until the class alone is listed, picks it.
        function chooseClass(popup, name) {
            popup.classCombo.textfield.forceActiveFocus();
            const list = popup.classCombo.comboboxPopupListView;
            typeText(name);
            tryVerify(function() { return popup.classCombo.popup.opened && list.count === 1 && list.itemAtIndex(0) !== null; },
                      5000, "class list: " + popup.classCombo.popup.opened + " " + list.count + " '" + popup.classCombo.editText + "'");
            mouseClick(list.itemAtIndex(0));
            tryCompare(popup.classCombo, "currentText", name);
        }

        function nameInstance(popup, name) {
            mouseClick(popup.nameField);
            keySequence(StandardKey.SelectAll);
            typeText(name);
        }

        // Drags a toolbar item with the mouse and releases it at (x, y) of the editor.
        function dragToolbarItem(item, x, y) {
            mousePress(item, 20, 10);
            mouseMove(item, 45, 30, -1, Qt.LeftButton);
            mouseMove(item, 120, 60, -1, Qt.LeftButton);
            mouseMove(editor, x - 10, y - 10, -1, Qt.LeftButton);
            mouseMove(editor, x, y, -1, Qt.LeftButton);
            mouseRelease(editor, x, y);
        }

        // Keys ----------------------------------------------------------------------------

        // A focused text field keeps its arrow keys; the focused canvas pans by an eighth of
        // its width.
        function test_arrowKeys() {
            const a = instance("A", 100, 150);
            const b = instance("B", 500, 150);
            editorFixture.setClassHasTriggers(a);
            verify(fixture.link(a, a.triggerOut, b, b.triggerIn));
            verify(b.handleSimulationTimer);
            showEditor();
            const field = named(frame(b), "taskTimeField");
            tryCompare(field, "visible", true);
            mouseClick(field);
            verify(field.activeFocus);
            typeText("0002");
            verify(field.text.length >= 2, field.text);
            keyClick(Qt.Key_Home);
            compare(field.cursorPosition, 0);
            const workspace = editor.workspace;
            const originX = workspace.targetOriginX;
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Right);
            compare(field.cursorPosition, 2);
            keyClick(Qt.Key_Left);
            compare(field.cursorPosition, 1);
            compare(workspace.targetOriginX, originX);

            editor.canvas.forceActiveFocus();
            verify(!field.activeFocus);
            keyClick(Qt.Key_Left);
            fuzzyCompare(workspace.targetOriginX - originX, editor.canvas.width / 8, 0.01);
            keyClick(Qt.Key_Right);
            fuzzyCompare(workspace.targetOriginX, originX, 0.01);
            const originY = workspace.targetOriginY;
            keyClick(Qt.Key_Up);
            fuzzyCompare(workspace.targetOriginY - originY, editor.canvas.height / 8, 0.01);
        }

        function test_deleteKeys_data() {
            return [
                {tag: "Delete", key: Qt.Key_Delete},
                {tag: "Backspace", key: Qt.Key_Backspace}
            ];
        }

        // One undo step per deletion; undo brings the instances back with their link.
        function test_deleteKeys(data) {
            const a = instance("A", 100, 150);
            const b = instance("B", 500, 150);
            const c = instance("C", 100, 450);
            verify(fixture.link(a, fixture.classIO(a, false, "out"), b, fixture.classIO(b, true, "in")));
            showEditor();
            frame(a);
            editor.canvas.forceActiveFocus();
            SystemViewManager.selectInstance(a, false);
            SystemViewManager.selectInstance(b, true);
            const undoCount = fixture.undoCount();
            keyClick(data.key);
            compare(editorFixture.namesIn(null), ["C"]);
            compare(fixture.linkCount(), 0);
            compare(fixture.undoCount(), undoCount + 1);
            editorFixture.undo();
            compare(editorFixture.namesIn(null), ["A", "B", "C"]);
            compare(fixture.linkCount(), 1);
            verify(c);
        }

        // Escape while a paste is pending clears it; the feedback that follows the pointer goes.
        function test_escapeClearsThePaste() {
            const a = instance("A", 100, 150);
            showEditor();
            frame(a);
            SystemViewManager.selectInstance(a, false);
            SystemViewManager.copy();
            verify(SystemViewManager.canPasteInstances);
            mouseMove(editor, 600, 400);
            mouseMove(editor, 610, 410);
            const feedback = editor.pasteFeedback;
            tryCompare(feedback, "visible", true);
            compare(feedback.counter, "1");
            const corner = feedback.mapToItem(editor, 0, 0);
            compare(corner.x, 613);
            compare(corner.y, 415);
            keyClick(Qt.Key_Escape);
            verify(!SystemViewManager.canPasteInstances);
            compare(feedback.visible, false);
        }

        // Refusals ------------------------------------------------------------------------

        function test_refusals_data() {
            const twoLines = "It contains running agent(s)\nYou must first stop running agent(s) or disconnect Tarnel to delete it";
            return [
                {tag: "pattern root before running agents", kind: "delete",
                 flags: CanNotDeleteSystemViewInstance.IsPatternRoot | CanNotDeleteSystemViewInstance.ContainsRunningAgents,
                 title: "Cannot delete instance", text: "It is the root instance of a pattern, it can not be deleted."},
                {tag: "running agent", kind: "delete", flags: CanNotDeleteSystemViewInstance.IsRunningAgent,
                 title: "Cannot delete instance",
                 text: "It is a running agent\nYou must first stop it or disconnect Tarnel to delete it"},
                {tag: "delete, unknown", kind: "delete", flags: CanNotDeleteSystemViewInstance.Unknown,
                 title: "Cannot delete instance", text: "Unknown reason"},
                {tag: "circular reference, several", kind: "addMany",
                 flags: CanNotAddSystemViewInstance.CreateCircularClassReference, title: "Cannot add instances",
                 text: "Instances can not be added because it would create a circular reference between classes"},
                {tag: "outside the pattern root", kind: "add",
                 flags: CanNotAddSystemViewInstance.OutsidePatternRoot | CanNotAddSystemViewInstance.CreateCircularClassReference,
                 title: "Cannot add instance", text: "All parts of a pattern must be inside the pattern's root"},
                {tag: "add, no flag", kind: "add", flags: 0, title: "Cannot add instance", text: "Unknown reason"},
                {tag: "root into a container", kind: "convert",
                 flags: CanNotConvertSystemViewInstanceIntoContainer.IsRoot,
                 title: "Cannot convert instance to container",
                 text: "The root of the system view can not be converted into a container"},
                {tag: "agent into a container", kind: "convert",
                 flags: CanNotConvertSystemViewInstanceIntoContainer.IsAgent
                        | CanNotConvertSystemViewInstanceIntoContainer.ContainsRunningAgents,
                 title: "Cannot convert instance to container",
                 text: "It is an agent\nYou must first set its isAgent flag to false"},
                {tag: "selection", kind: "selection", flags: 0, title: "Cannot delete current selection", text: twoLines},
                {tag: "cut", kind: "cut", flags: 0, title: "Cannot cut current selection", text: twoLines},
                {tag: "agent flag", kind: "agentFlag", flags: 0, title: "Cannot toggle class instance as agent",
                 text: "An agent named A exists"}
            ];
        }

        function test_refusals(data) {
            showEditor();
            const context = editor.canvas.systemViewContext;
            if (data.kind === "selection")
                context.canNotDeleteSelection();
            else if (data.kind === "cut")
                context.canNotCutSelection();
            else if (data.kind === "agentFlag")
                context.canNotUpdateInstanceIsAgent(null, data.text);
            else
                editorFixture.refuse(context, data.kind, data.flags);
            const popup = editor.informativePopup;
            tryCompare(popup, "opened", true);
            compare(popup.text, data.title);
            compare(popup.informativeText, data.text);
            verify(popup.width <= 800);
        }

        // A second message while the first is shown replaces its text.
        function test_secondMessageReplacesTheFirst() {
            showEditor();
            const context = editor.canvas.systemViewContext;
            editorFixture.refuse(context, "delete", CanNotDeleteSystemViewInstance.IsRoot);
            const popup = editor.informativePopup;
            tryCompare(popup, "opened", true);
            compare(popup.informativeText, "It is the root instance of the system view, it can not be deleted.");
            editorFixture.refuse(context, "addMany", 0);
            compare(popup.opened, true);
            compare(popup.text, "Cannot add instances");
            compare(popup.informativeText, "Unknown reason");
        }

        function test_detailedError_data() {
            return [
                {tag: "no error", error: "", text: "T"},
                {tag: "with an error", error: "E", text: "T\n\nE"}
            ];
        }

        function test_detailedError(data) {
            showEditor();
            editor.canvas.systemViewContext.openDetailedErrorPopup("T", data.error, "d");
            const popup = editor.detailedErrorPopup;
            tryCompare(popup, "opened", true);
            compare(popup.text, data.text);
            compare(popup.detailedText, "d");
            compare(popup.width, 600);
        }

        // Conflicts -----------------------------------------------------------------------

        function continueButtonOf(popup) {
            return findItem(popup.contentItem.parent ? popup.contentItem.parent : popup.contentItem, function(child) {
                return child.objectName === "continueButton";
            });
        }

        function clickContinue(popup) {
            tryCompare(popup, "opened", true);
            const button = findChild(popup, "continueButton") || continueButtonOf(popup);
            verify(button, "continueButton");
            mouseClick(button);
            tryCompare(popup, "opened", false);
        }

        // A tool of the plug-in variant is replayed at the given place of the root.
        function test_conflictCreateInstanceFromPlugin() {
            showEditor();
            const root = fixture.rootInstance();
            const plugin = editorFixture.plugin(editorFixture.gaugeToolUuid());
            verify(plugin);
            editor.canvas.systemViewContext.conflictsInCreateInstanceFromPluginAt(root, Qt.point(120, 140), false,
                                                                                  plugin, false, {}, "Robot");
            const popup = editor.conflictsPopupCreateInstanceFromPluginAt;
            tryCompare(popup, "opened", true);
            compare(popup.parentGroup, root);
            compare(popup.positionInParent, Qt.point(120, 140));
            compare(popup.centerInstance, false);
            compare(popup.plugin, plugin);
            compare(popup.usePluginData, false);
            compare(popup.agentInstancesToUntoggle, ["Robot"]);
            compare(popup.systemView, editorFixture.currentView());
            const undoCount = fixture.undoCount();
            clickContinue(popup);
            const tool = editorFixture.toolIn(null, false);
            verify(tool);
            compare(editorFixture.positionOf(tool), Qt.point(120, 140));
            compare(fixture.undoCount(), undoCount + 1);
        }

        function test_conflictCreateInstancesFromDragNDrop() {
            showEditor();
            const root = fixture.rootInstance();
            const data = editorFixture.dropOfClass(sensorClass);
            editor.canvas.systemViewContext.conflictsInCreateInstancesFromDragNDrop(root, Qt.point(200, 210), data,
                                                                                    "Robot");
            const popup = editor.conflictsPopupCreateInstancesFromDragNDrop;
            tryCompare(popup, "opened", true);
            compare(popup.parentGroup, root);
            compare(popup.positionInParent, Qt.point(200, 210));
            compare(JSON.stringify(popup.instancesData), JSON.stringify(data));
            compare(popup.agentInstancesToUntoggle, ["Robot"]);
            clickContinue(popup);
            compare(editorFixture.instanceCount(), 1);
        }

        function test_conflictUpdateInstanceIsAgent() {
            const a = instance("A", 100, 150);
            showEditor();
            editor.canvas.systemViewContext.conflictsInUpdateInstanceIsAgent(a, {"A": "A_1"}, ["Robot", "Arm"]);
            const popup = editor.conflictsPopupUpdateInstanceIsAgent;
            tryCompare(popup, "opened", true);
            compare(popup.instanceToMarkAsAgent, a);
            compare(popup.agentInstancesToUntoggle, ["Robot", "Arm"]);
            compare(popup.instancesToRename, {"A": "A_1"});
            verify(!a.isAgent);
            clickContinue(popup);
            verify(a.isAgent);
        }

        function test_conflictAddSubtreeFromJson() {
            const a = instance("A", 100, 150);
            const json = editorFixture.copyOf(a);
            showEditor();
            const root = fixture.rootInstance();
            editor.canvas.systemViewContext.conflictsInAddSubTreeFromJsonAt(root, Qt.point(400, 300), json, ["Robot"],
                                                                            {"A": "A_1"});
            const popup = editor.conflictsPopupAddSubtreeFromJsonAt;
            tryCompare(popup, "opened", true);
            compare(popup.parentGroup, root);
            compare(popup.positionInParent, Qt.point(400, 300));
            compare(JSON.stringify(popup.jsonSubTree), JSON.stringify(json));
            compare(popup.agentInstancesToUntoggle, ["Robot"]);
            compare(popup.instancesToRename, {"A": "A_1"});
            clickContinue(popup);
            compare(editorFixture.instanceCount(), 2);
        }

        // Creation ------------------------------------------------------------------------

        // A click asks without position: the popup opens for the view's default group.
        function test_clickOnNewClassInstance_data() {
            return [
                {tag: "main view", pattern: false},
                {tag: "pattern view", pattern: true}
            ];
        }

        function test_clickOnNewClassInstance(data) {
            let expectedGroup = fixture.rootInstance();
            let view = editorFixture.currentView();
            if (data.pattern) {
                const main = editorFixture.createInstanceOf(sensorClass, "Main", 100, 100, 200, 120, false);
                view = editorFixture.patternViewOf(main);
                verify(view.isPatternView);
                expectedGroup = view.patternRootInstance;
                verify(expectedGroup);
            }
            showEditor(view);
            const item = toolbarItem("New class instance");
            verify(item);
            mouseClick(item);
            const popup = editor.createClassInstancePopup;
            tryCompare(popup, "opened", true);
            compare(popup.targetParentGroup, expectedGroup);
            verify(isNaN(popup.targetX) && isNaN(popup.targetY));
            compare(popup.systemView, view);
        }

        // An existing class: the instance goes where the manager places it.
        function test_createFromAClass() {
            showEditor();
            mouseClick(toolbarItem("New class instance"));
            const popup = editor.createClassInstancePopup;
            tryCompare(popup, "opened", true);
            chooseClass(popup, "Sensor");
            nameInstance(popup, "S1");
            const undoCount = fixture.undoCount();
            const eventsBefore = fixture.trackedEvents("Class instance");
            mouseClick(popup.okButton);
            tryCompare(popup, "opened", false);
            compare(editorFixture.namesIn(null), ["S1"]);
            compare(fixture.undoCount(), undoCount + 1);
            const created = editorFixture.instanceIn(null, "S1");
            compare(created.classObject, sensorClass);
            compare(fixture.trackedEvents("Class instance", eventsBefore + 1) - eventsBefore, 1);
        }

        // A new class path: the class and the instance in one undo step.
        function test_createWithANewClass() {
            showEditor();
            mouseClick(toolbarItem("New class instance"));
            const popup = editor.createClassInstancePopup;
            tryCompare(popup, "opened", true);
            popup.classCombo.textfield.forceActiveFocus();
            typeText("plant::Valve");
            tryVerify(function() { return popup.okButton.enabled; });
            nameInstance(popup, "V1");
            const undoCount = fixture.undoCount();
            const eventsBefore = fixture.trackedEvents("New class and instance");
            mouseClick(popup.okButton);
            tryCompare(popup, "opened", false);
            compare(editorFixture.namesIn(null), ["V1"]);
            compare(editorFixture.instanceIn(null, "V1").classObject.name, "Valve");
            compare(fixture.undoCount(), undoCount + 1);
            compare(fixture.trackedEvents("New class and instance", eventsBefore + 1) - eventsBefore, 1);
            editorFixture.undo();
            compare(editorFixture.namesIn(null), []);
            verify(!editorFixture.hasClass("Valve"));
        }

        // A drag of "New class instance" onto a group: the instance goes inside it, at the
        // release point.
        function test_dragNewClassInstanceOntoAGroup() {
            const group = editorFixture.createInstanceOf(sensorClass, "Group", 300, 200, 500, 400, true);
            showEditor();
            const groupFrame = frame(group);
            const release = groupFrame.mapToItem(editor, 250, 250);
            dragToolbarItem(toolbarItem("New class instance"), release.x, release.y);
            const popup = editor.createClassInstancePopup;
            tryCompare(popup, "opened", true);
            compare(popup.targetParentGroup, group);
            chooseClass(popup, "Pump");
            nameInstance(popup, "Inner");
            mouseClick(popup.okButton);
            tryCompare(popup, "opened", false);
            const inner = editorFixture.instanceIn(group, "Inner");
            verify(inner, editorFixture.namesIn(group).join(","));
            // Its item's top-left corner lies at the release point, in the group's frame: the
            // canvas then zooms and pans to show it readable, moving both.
            const shown = frame(inner);
            const corner = shown.mapToItem(groupFrame, 0, 0);
            fuzzyCompare(corner.x, 250, 2);
            fuzzyCompare(corner.y, 250, 2);
        }

        // The same below the overview zoom, where the group has no item until the ghost is over it.
        function test_dragNewClassInstanceOntoAGroupBelowTheOverviewZoom() {
            const group = editorFixture.createInstanceOf(sensorClass, "Group", 300, 200, 1500, 1000, true);
            for (let index = 0; index < 40; ++index)
                instance("Around" + index, 2000 + (index % 8) * 300, (index >> 3) * 200);
            showEditor();
            const plane = named(editor.canvas, "plane");
            plane.zoomTo(SystemViewTheme.overviewMaximumZoom * 0.6, false);
            plane.translate(300 - plane.targetOriginX, 100 - plane.targetOriginY, false);
            const overview = named(editor.canvas, "overview");
            tryVerify(function() { return overview.visible && overview.drawnInstanceCount === 41; }, 5000,
                      "drawn: " + overview.drawnInstanceCount);
            verify(editorFixture.frameOf(group) === null, "the group has an item");
            const area = shownRect(group);
            const release = Qt.point(area.x + area.width / 2, area.y + area.height / 2);
            dragToolbarItem(toolbarItem("New class instance"), release.x, release.y);
            const popup = editor.createClassInstancePopup;
            tryCompare(popup, "opened", true);
            compare(popup.targetParentGroup, group);
            chooseClass(popup, "Pump");
            nameInstance(popup, "Inner");
            mouseClick(popup.okButton);
            tryCompare(popup, "opened", false);
            const inner = editorFixture.instanceIn(group, "Inner");
            verify(inner, editorFixture.namesIn(group).join(","));
        }

        function test_toolDrops_data() {
            return [
                {tag: "named plug-in", nameless: false, event: "Gauge"},
                {tag: "plug-in without a name", nameless: true, event: "Unknown"}
            ];
        }

        // A tool dropped at a point is created there; the usage event names its plug-in.
        function test_toolDrops(data) {
            showEditor();
            const plugin = editorFixture.plugin(data.nameless ? editorFixture.namelessToolUuid()
                                                              : editorFixture.gaugeToolUuid());
            const item = toolbarItemOfPlugin(plugin);
            verify(item);
            const eventsBefore = fixture.trackedEvents(data.event);
            dragToolbarItem(item, 700, 500);
            const tool = editorFixture.toolIn(null, data.nameless);
            verify(tool);
            const shown = frame(tool);
            const corner = shown.mapToItem(editor, 0, 0);
            fuzzyCompare(corner.x, 700, 2);
            fuzzyCompare(corner.y, 500, 2);
            compare(fixture.trackedEvents(data.event, eventsBefore + 1) - eventsBefore, 1);
        }

        // Tokens --------------------------------------------------------------------------

        function test_tokens_data() {
            return [
                {tag: "canvas", area: "canvas", creates: true},
                {tag: "header drop area", area: "header", creates: true},
                {tag: "another editor", area: "other", creates: false}
            ];
        }

        // Only this editor's drop areas count; a drop on the header is one on the canvas.
        function test_tokens(data) {
            showEditor();
            let token = data.area === "canvas" ? editor.canvas.toString() : editor.headerDropArea.toString();
            if (data.area === "other") {
                // A second editor on another view, as in a second window.
                const otherView = editorFixture.addView("Other");
                const other = createTemporaryObject(editorComponent, host, {systemView: otherView, visible: false});
                verify(other);
                token = other.canvas.toString();
            }
            const manager = Tarnel.dragNDropManager;
            const scene = editor.canvas.mapToItem(null, 400, 300);
            const events = ["Class instance (library)", "Gauge", "Multiple instances (drag-n-drop)"];
            const before = events.map(function(action) { return fixture.trackedEvents(action); });
            manager.createClassInstance(scene.x, scene.y, sensorClass.uuid, "FromLibrary", token);
            manager.createToolInstance(scene.x + 300, scene.y, editorFixture.gaugeToolUuid(), {}, token);
            manager.createInstances(scene.x, scene.y + 250, editorFixture.dropOfClass(sensorClass), token);
            if (!data.creates) {
                compare(editorFixture.instanceCount(), 0);
                return;
            }
            compare(editorFixture.instanceCount(), 3);
            const created = editorFixture.instanceIn(null, "FromLibrary");
            verify(created);
            const corner = frame(created).mapToItem(editor.canvas, 0, 0);
            fuzzyCompare(corner.x, 400, 2);
            fuzzyCompare(corner.y, 300, 2);
            for (let index = 0; index < events.length; ++index)
                compare(fixture.trackedEvents(events[index], before[index] + 1) - before[index], 1, events[index]);
        }

        // Another window's editor: nothing happens here.
        function test_otherTokenIsIgnored() {
            showEditor();
            const manager = Tarnel.dragNDropManager;
            manager.createClassInstance(400, 300, sensorClass.uuid, "Elsewhere", "SomeOtherDropArea(0x1)");
            manager.createInstances(400, 300, editorFixture.dropOfClass(sensorClass), "SomeOtherDropArea(0x1)");
            manager.mimeDataNotHandled("bad", "SomeOtherDropArea(0x1)");
            compare(editorFixture.instanceCount(), 0);
            compare(editor.errorPopup.opened, false);
        }

        function test_mimeDataNotHandled() {
            showEditor();
            Tarnel.dragNDropManager.mimeDataNotHandled("No class with this identifier", editor.headerDropArea.toString());
            const popup = editor.errorPopup;
            tryCompare(popup, "opened", true);
            compare(popup.text, "Dropped data is invalid and cannot be loaded");
            compare(popup.informativeText, "No class with this identifier");
        }

        // Command lines of the opened file ------------------------------------------------

        function test_commandLinesOfTheFile_data() {
            return [
                {tag: "confirmed", confirm: true},
                {tag: "cancelled", confirm: false}
            ];
        }

        // Starting an agent whose lines came with the file asks first, naming the host and the
        // lines (secrets masked); only a confirmation starts it, and the host is asked once.
        function test_commandLinesOfTheFile(data) {
            const agent = editorFixture.openDocumentWithCommandLines();
            showEditor();
            SystemViewManager.turnOnInstance(agent);
            const popup = editor.confirmCommandLinesPopup;
            tryCompare(popup, "opened", true);
            verify(popup.text.indexOf("pc1") !== -1, popup.text);
            compare(popup.informativeText, "orvdb --password ****\nstore --device lo");
            compare(editorFixture.startRequests(), 0);
            mouseClick(findChild(popup.contentItem.parent, data.confirm ? "okButton" : "cancelButton")
                       || findChild(popup, data.confirm ? "okButton" : "cancelButton"));
            tryCompare(popup, "opened", false);
            // Confirmed, both lines of the host start; cancelled, nothing is sent.
            compare(editorFixture.startRequests(), data.confirm ? 2 : 0);
            SystemViewManager.turnOnInstance(agent);
            if (data.confirm) {
                // Confirmed for the host: no second question.
                compare(popup.opened, false);
                compare(editorFixture.startRequests(), 4);
            } else {
                tryCompare(popup, "opened", true);
                compare(editorFixture.startRequests(), 0);
            }
        }

        // End to end --------------------------------------------------------------------

        // The pointer goes to (x, y) of the editor in steps of at most 5 units.
        function moveTo(from, x, y, buttons) {
            const steps = Math.max(1, Math.ceil(Math.max(Math.abs(x - from.x), Math.abs(y - from.y)) / 5));
            for (let step = 1; step <= steps; ++step)
                mouseMove(editor, from.x + (x - from.x) * step / steps, from.y + (y - from.y) * step / steps, -1,
                          buttons);
            wait(0);
            return Qt.point(x, y);
        }

        function shiftDrag(from, to) {
            editorFixture.sendMouse(editor, 0, from.x, from.y, Qt.ShiftModifier);
            for (let step = 1; step <= 5; ++step) {
                editorFixture.sendMouse(editor, 1, from.x + (to.x - from.x) * step / 5,
                                        from.y + (to.y - from.y) * step / 5, Qt.ShiftModifier);
                wait(10);
            }
            editorFixture.sendMouse(editor, 2, to.x, to.y, Qt.ShiftModifier);
            wait(0);
        }

        function state() {
            return editorFixture.namesIn(null).length + " instances, " + fixture.linkCount() + " links";
        }

        // The rectangle of @p instance (at the root) in the editor's coordinates, from the model:
        // below the overview zoom an instance may have no frame.
        function shownRect(instance) {
            const content = editor.canvas.workspace.contentItem;
            const position = editorFixture.positionOf(instance);
            const a = content.mapToItem(editor, position.x, position.y);
            const b = content.mapToItem(editor, position.x + instance.width, position.y + instance.height);
            return Qt.rect(a.x, a.y, b.x - a.x, b.y - a.y);
        }

        // The frame of @p instance: below the overview zoom the pointer brings it, on the
        // instance's body at (fx, fy) of its size.
        function pointedFrame(instance, fx, fy) {
            const area = shownRect(instance);
            const target = Qt.point(area.x + area.width * fx, area.y + area.height * fy);
            let jitter = 0;
            tryVerify(function() {
                if (editorFixture.frameOf(instance) !== null)
                    return true;
                jitter = 1 - jitter;
                mouseMove(editor, target.x + jitter, target.y, -1, Qt.NoButton);
                return false;
            }, 5000, "no frame under the pointer");
            return editorFixture.frameOf(instance);
        }

        // An instance's resize handles are made when it is selected, and the drop areas of the
        // points when a link is dragged: a just-selected instance is resized by a handle, and a
        // link goes onto the input of an instance that the pointer never went over.
        function test_handlesAndDropAreasMadeOnDemand() {
            const a = instance("A", 100, 150);
            const b = instance("B", 600, 450);
            showEditor();
            const frameA = frame(a);
            verify(frameA);
            compare(findChild(frameA, "rightHandle"), null);
            const body = frameA.mapToItem(editor, frameA.width / 2, frameA.height - 20);
            let pointer = moveTo(Qt.point(1100, 120), body.x, body.y, Qt.NoButton);
            mouseClick(editor, pointer.x, pointer.y);
            tryVerify(function() { return a.selected; });
            const handle = named(frameA, "rightHandle");
            const start = handle.mapToItem(editor, handle.width / 2, handle.height / 2);
            const undoCount = fixture.undoCount();
            const width = a.width;
            pointer = moveTo(pointer, start.x, start.y, Qt.NoButton);
            mousePress(editor, pointer.x, pointer.y, Qt.LeftButton);
            pointer = moveTo(pointer, pointer.x + 60, pointer.y, Qt.LeftButton);
            mouseRelease(editor, pointer.x, pointer.y, Qt.LeftButton);
            fuzzyCompare(a.width, width + 60, 1);
            verify(fixture.undoCount() > undoCount);
            const resizedUndoCount = fixture.undoCount();
            editor.canvas.forceActiveFocus();
            SystemViewManager.unselectAllInAllViews();
            tryVerify(function() { return findChild(frameA, "rightHandle") === null; }, 2000, "handles kept");

            const aOut = fixture.quickitemForObject(fixture.classIO(a, false, "out"));
            const bIn = fixture.quickitemForObject(fixture.classIO(b, true, "in"));
            verify(aOut && bIn);
            compare(findChild(bIn, "dropArea"), null);
            const overlay = named(editor.canvas, "createLinkOverlay");
            const outCentre = aOut.mapToItem(editor, aOut.width / 2, aOut.height / 2);
            pointer = moveTo(pointer, outCentre.x, outCentre.y, Qt.NoButton);
            let jitter = 0;
            tryVerify(function() {
                if (overlay.visible && overlay.width > 0)
                    return true;
                jitter = 1 - jitter;
                pointer = Qt.point(outCentre.x + jitter, outCentre.y);
                mouseMove(editor, pointer.x, pointer.y, -1, Qt.NoButton);
                return false;
            }, 10000, "no handle");
            mousePress(editor, pointer.x, pointer.y, Qt.LeftButton);
            pointer = moveTo(pointer, pointer.x + 2, pointer.y, Qt.LeftButton);
            verify(overlay.active);
            verify(findChild(bIn, "dropArea"));
            const inCentre = bIn.mapToItem(editor, bIn.width / 2, bIn.height / 2);
            pointer = moveTo(pointer, inCentre.x, inCentre.y, Qt.LeftButton);
            mouseRelease(editor, pointer.x, pointer.y, Qt.LeftButton);
            wait(0);
            compare(fixture.linkCount(), 1);
            compare(fixture.undoCount(), resizedUndoCount + 1);
            verify(!SystemViewManager.linkDragInProgress);
            mouseMove(editor, 1100, 120);
            tryVerify(function() { return findChild(bIn, "dropArea") === null; }, 2000, "drop area kept");
        }

        // A resize raises an instance that is not on top: the raise and the resize are one
        // undo step, which gives back both the size and the place in the stack.
        function test_resizeOfALowerInstanceIsOneUndoStep() {
            const a = instance("A", 100, 150);
            const b = instance("B", 600, 450);
            showEditor();
            const frameA = frame(a);
            frame(b);
            tryVerify(function() { return !isNaN(a.z) && !isNaN(b.z); }, 2000, "no z");
            verify(a.z < b.z, a.z + " " + b.z);
            const zBefore = a.z;
            const body = frameA.mapToItem(editor, frameA.width / 2, frameA.height - 20);
            let pointer = moveTo(Qt.point(1100, 120), body.x, body.y, Qt.NoButton);
            mouseClick(editor, pointer.x, pointer.y);
            tryVerify(function() { return a.selected; });
            compare(a.z, zBefore);
            const handle = named(frameA, "rightHandle");
            const start = handle.mapToItem(editor, handle.width / 2, handle.height / 2);
            const undoCount = fixture.undoCount();
            const width = a.width;
            pointer = moveTo(pointer, start.x, start.y, Qt.NoButton);
            mousePress(editor, pointer.x, pointer.y, Qt.LeftButton);
            pointer = moveTo(pointer, pointer.x + 60, pointer.y, Qt.LeftButton);
            mouseRelease(editor, pointer.x, pointer.y, Qt.LeftButton);
            fuzzyCompare(a.width, width + 60, 1);
            verify(a.z > b.z);
            compare(fixture.undoCount(), undoCount + 1);

            editorFixture.undo();
            fuzzyCompare(a.width, width, 1e-6);
            compare(a.z, zBefore);
            editorFixture.redo();
            fuzzyCompare(a.width, width + 60, 1);
            verify(a.z > b.z);
        }

        function test_endToEnd_data() {
            return [
                {tag: "zoom 1", zoom: 1},
                // Every instance drawn by the overview until the pointer or the selection asks for its item.
                {tag: "below the overview zoom", zoom: SystemViewTheme.overviewMaximumZoom * 0.8}
            ];
        }

        // A sensor and a gauge made, linked, selected with a band and deleted with the mouse
        // and the keyboard alone; each step is one undo step, undone and redone in turn.
        function test_endToEnd(data) {
            showEditor();
            const lowZoom = data.zoom < SystemViewTheme.overviewMaximumZoom;
            if (lowZoom) {
                const plane = named(editor.canvas, "plane");
                plane.zoomTo(data.zoom, false);
                tryVerify(function() { return Math.abs(plane.zoom - data.zoom) < 1e-9; });
                tryVerify(function() { return named(editor.canvas, "overview").visible; });
                waitForRendering(editor);
            }
            const undoStart = fixture.undoCount();

            // 1. The sensor, dragged from the toolbar.
            dragToolbarItem(toolbarItem("New class instance"), 300, 250);
            const popup = editor.createClassInstancePopup;
            tryCompare(popup, "opened", true);
            chooseClass(popup, "Sensor");
            nameInstance(popup, "S1");
            mouseClick(popup.okButton);
            // Its exit transition over, the popup no longer covers the window.
            tryCompare(popup, "visible", false);
            const sensor = editorFixture.instanceIn(null, "S1");
            verify(sensor, state());

            // 2. The gauge, by a click on its toolbar item.
            mouseClick(toolbarItemOfPlugin(editorFixture.plugin(editorFixture.gaugeToolUuid())));
            const gauge = editorFixture.toolIn(null, false);
            verify(gauge, state());
            compare(fixture.undoCount(), undoStart + 2);
            // A click puts the gauge in the middle of the view, a random step apart, which can be
            // over the sensor's output: set it clear to the right, so that the output takes the hover.
            const sensorPosition = editorFixture.positionOf(sensor);
            editorFixture.setGeometry(gauge, sensorPosition.x + 420, sensorPosition.y + 40, gauge.width, gauge.height);
            if (lowZoom) {
                // The gauge, selected alone, keeps its item; the overview takes it back once unselected.
                tryVerify(function() { return editorFixture.frameOf(gauge) === null; }, 5000, "the gauge keeps its item");
                // The sensor shows its item, and its points, while the pointer is on it.
                pointedFrame(sensor, 0.5, 0.8);
            }
            const sensorBody = shownRect(sensor);

            // 3. The link, dragged from the sensor's output with the create-link handle.
            const sensorOut = fixture.quickitemForObject(fixture.classIO(sensor, false, "value"));
            verify(sensorOut, "no point for the sensor's output");
            let gaugeIn = fixture.quickitemForObject(editorFixture.toolInput(gauge, "level"));
            verify(gaugeIn || lowZoom, "no point for the gauge's input");
            const overlay = named(editor.canvas, "createLinkOverlay");
            const outCentre = sensorOut.mapToItem(editor, sensorOut.width / 2, sensorOut.height / 2);
            // Below the overview zoom the pointer comes from the sensor's body, which it keeps the item of.
            let pointer = moveTo(lowZoom ? Qt.point(sensorBody.x + sensorBody.width / 2, sensorBody.y + sensorBody.height * 0.8)
                                         : Qt.point(1100, 700), outCentre.x, outCentre.y, Qt.NoButton);
            // On a slow machine the pointer can arrive before the output takes hover (or before it has
            // settled where it was measured): keep hovering its centre as it is now, a pixel apart each
            // time so that every move is a real one.
            let jitter = 0;
            tryVerify(function() {
                if (overlay.visible && overlay.width > 0)
                    return true;
                const centre = sensorOut.mapToItem(editor, sensorOut.width / 2, sensorOut.height / 2);
                jitter = 1 - jitter;
                pointer = Qt.point(centre.x + jitter, centre.y);
                mouseMove(editor, pointer.x, pointer.y, -1, Qt.NoButton);
                return false;
            }, 10000, "no handle");
            mousePress(editor, pointer.x, pointer.y, Qt.LeftButton);
            pointer = moveTo(pointer, pointer.x + 2, pointer.y, Qt.LeftButton);
            verify(overlay.active);
            if (lowZoom) {
                // Over the gauge's body the canvas hands the gauge to its item, whose input takes the drop.
                const gaugeArea = shownRect(gauge);
                pointer = moveTo(pointer, gaugeArea.x + gaugeArea.width / 2, gaugeArea.y + gaugeArea.height / 2,
                                 Qt.LeftButton);
                tryVerify(function() { return fixture.quickitemForObject(editorFixture.toolInput(gauge, "level")) !== null; },
                          5000, "no point for the gauge's input under the drag");
                gaugeIn = fixture.quickitemForObject(editorFixture.toolInput(gauge, "level"));
                // The new item laid out: its input is where it stays.
                let placed = Qt.point(NaN, NaN);
                tryVerify(function() {
                    const now = gaugeIn.mapToItem(editor, gaugeIn.width / 2, gaugeIn.height / 2);
                    const settled = Math.abs(now.x - placed.x) < 0.01 && Math.abs(now.y - placed.y) < 0.01;
                    placed = now;
                    waitForRendering(editor);
                    return settled;
                }, 5000, "the gauge's input does not settle");
            }
            const inCentre = gaugeIn.mapToItem(editor, gaugeIn.width / 2, gaugeIn.height / 2);
            pointer = moveTo(pointer, inCentre.x, inCentre.y, Qt.LeftButton);
            mouseRelease(editor, pointer.x, pointer.y, Qt.LeftButton);
            wait(0);
            compare(fixture.linkCount(), 1);
            compare(fixture.undoCount(), undoStart + 3);

            // 4. A band around both, then Delete.
            mouseMove(editor, 1150, 760);
            let topLeft, bottomRight;
            if (lowZoom) {
                // Neither has a frame now: the band is drawn around where the overview draws them.
                tryVerify(function() { return editorFixture.frameOf(sensor) === null && editorFixture.frameOf(gauge) === null; },
                          5000, "frames left without the pointer");
                const sensorArea = shownRect(sensor);
                const gaugeArea = shownRect(gauge);
                topLeft = Qt.point(Math.min(sensorArea.x, gaugeArea.x) - 20, Math.min(sensorArea.y, gaugeArea.y) - 20);
                bottomRight = Qt.point(Math.max(sensorArea.x + sensorArea.width, gaugeArea.x + gaugeArea.width) + 20,
                                       Math.max(sensorArea.y + sensorArea.height, gaugeArea.y + gaugeArea.height) + 20);
            } else {
                const sensorFrame = frame(sensor);
                const gaugeFrame = frame(gauge);
                const a = sensorFrame.mapToItem(editor, 0, 0);
                const b = gaugeFrame.mapToItem(editor, gaugeFrame.width, gaugeFrame.height);
                const c = gaugeFrame.mapToItem(editor, 0, 0);
                const d = sensorFrame.mapToItem(editor, sensorFrame.width, sensorFrame.height);
                topLeft = Qt.point(Math.min(a.x, c.x) - 20, Math.min(a.y, c.y) - 20);
                bottomRight = Qt.point(Math.max(b.x, d.x) + 20, Math.max(b.y, d.y) + 20);
            }
            verify(topLeft.x > editor.toolbar.width && topLeft.y > 46, String(topLeft));
            shiftDrag(topLeft, bottomRight);
            verify(sensor.selected);
            verify(gauge.selected);
            editor.canvas.forceActiveFocus();
            keyClick(Qt.Key_Delete);
            compare(editorFixture.instanceCount(), 0, state());
            compare(fixture.linkCount(), 0);
            compare(fixture.undoCount(), undoStart + 4);

            // Undo, one step at a time.
            editorFixture.undo();
            compare(editorFixture.namesIn(null).length, 2, state());
            compare(fixture.linkCount(), 1);
            editorFixture.undo();
            compare(editorFixture.namesIn(null).length, 2, state());
            compare(fixture.linkCount(), 0);
            editorFixture.undo();
            compare(editorFixture.namesIn(null), ["S1"], state());
            editorFixture.undo();
            compare(editorFixture.instanceCount(), 0, state());
            // And redo.
            editorFixture.redo();
            compare(editorFixture.namesIn(null), ["S1"], state());
            editorFixture.redo();
            compare(editorFixture.namesIn(null).length, 2, state());
            compare(fixture.linkCount(), 0);
            editorFixture.redo();
            compare(fixture.linkCount(), 1, state());
            editorFixture.redo();
            compare(editorFixture.instanceCount(), 0, state());
            compare(fixture.linkCount(), 0);
        }
    }
}
