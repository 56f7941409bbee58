import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import ConflictsPopupsTest 1.0
import "qrc:/qml/Tarnel/SystemView/Popups"

// The conflict popups, centred in the window as the editor shows them, answered with real
// clicks and keys on a real document.
Item {
    id: host

    width: 800
    height: 600

    ActionConflictsPopup {
        id: basePopup

        x: (host.width - width) / 2
        y: (host.height - height) / 2
    }

    ActionConflictsPopup_AddSubtreeFromJsonAt {
        id: pastePopup

        x: (host.width - width) / 2
        y: (host.height - height) / 2
    }

    ActionConflictsPopup_CreateInstanceFromPluginAt {
        id: pluginPopup

        x: (host.width - width) / 2
        y: (host.height - height) / 2
    }

    ActionConflictsPopup_CreateInstancesFromDragNDrop {
        id: dropPopup

        x: (host.width - width) / 2
        y: (host.height - height) / 2
    }

    ActionConflictsPopup_UpdateInstanceIsAgent {
        id: agentPopup

        x: (host.width - width) / 2
        y: (host.height - height) / 2
    }

    SignalSpy {
        id: cancelAgentSpy

        signalName: "cancelUpdateInstanceIsAgent"
    }

    TestCase {
        name: "ActionConflictsPopups"
        when: windowShown

        function init() {
            Fixture.reset();
            cancelAgentSpy.clear();
            cancelAgentSpy.target = Fixture.context();
        }

        function cleanup() {
            for (const popup of [basePopup, pastePopup, pluginPopup, dropPopup, agentPopup]) {
                if (popup.visible)
                    popup.close();
                tryVerify(() => !popup.visible, 2000);
            }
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

        function named(popup, name) {
            const found = childNamed(popup.contentItem, name);
            verify(found !== null, name);
            return found;
        }

        function openPopup(popup) {
            popup.open();
            // Opened once its entry transition is over.
            tryCompare(popup, "opened", true);
        }

        function click(popup, name) {
            const button = named(popup, name);
            mouseClick(button, button.width / 2, button.height / 2);
            tryVerify(() => !popup.visible, 2000);
        }

        function shownLines(popup) {
            const lines = [];
            const collect = item => {
                if (item.objectName === "messageLine")
                    lines.push(item.text);
                for (let i = 0; i < item.children.length; ++i)
                    collect(item.children[i]);
            };
            collect(popup.contentItem);
            return lines;
        }

        function test_message() {
            basePopup.instancesToRename = {"Pump": "Pump_1"};
            basePopup.instancesToDiscard = ["Tank"];
            basePopup.agentInstancesToUntoggle = ["Valve"];
            basePopup.prepareMessage();
            const expected = ["Tank will be discarded to avoid a circular reference between classes",
                              "Existing Valve will be unmarked as an agent",
                              "Copied Pump will be renamed as Pump_1"];
            compare(basePopup.popupMessage, expected);

            openPopup(basePopup);
            compare(basePopup.width, 440);
            compare(basePopup.height, 220);
            compare(shownLines(basePopup), expected);
            compare(named(basePopup, "title").text, "This action creates conflicts");
            compare(named(basePopup, "question").text, "Do you want to continue?");
            compare(named(basePopup, "continueButton").text, "CONTINUE");
            compare(named(basePopup, "cancelButton").text, "Cancel");
            tryVerify(() => basePopup.activeFocus);
        }

        function test_secondConflictAlone() {
            basePopup.instancesToRename = {"Pump": "Pump_1"};
            basePopup.agentInstancesToUntoggle = ["Valve"];
            openPopup(basePopup);
            compare(shownLines(basePopup).length, 2);
            click(basePopup, "cancelButton");

            basePopup.instancesToDiscard = ["Tank"];
            openPopup(basePopup);
            compare(shownLines(basePopup), ["Tank will be discarded to avoid a circular reference between classes"]);
        }

        function test_longMessageScrolls() {
            const names = [];
            for (let i = 0; i < 12; ++i)
                names.push("Agent" + i);
            basePopup.agentInstancesToUntoggle = names;
            openPopup(basePopup);
            const messages = named(basePopup, "messages");
            compare(messages.height, 84);
            verify(messages.clip);
        }

        function test_pasteReplayed() {
            const pump = Fixture.addInstance("Pump", true);
            const json = Fixture.copyOf(pump);
            compare(Fixture.undoCount(), 0);
            pastePopup.parentGroup = Fixture.rootInstance();
            pastePopup.positionInParent = Qt.point(200, 150);
            pastePopup.jsonSubTree = json;
            pastePopup.instancesToRename = {"Pump": "Pump_1"};
            openPopup(pastePopup);
            compare(shownLines(pastePopup), ["Copied Pump will be renamed as Pump_1"]);
            click(pastePopup, "continueButton");
            compare(Fixture.instanceCount(), 2);
            compare(Fixture.undoCount(), 1);
            const names = Fixture.instanceNames();
            verify(names.indexOf("Pump") !== -1);
            verify(names[0] !== names[1], names.join(", "));
            // Forgotten on close.
            compare(pastePopup.parentGroup, null);
            compare(pastePopup.jsonSubTree, null);
            compare(pastePopup.positionInParent, Qt.point(0, 0));
            compare(pastePopup.popupMessage.length, 0);
            compare(Object.keys(pastePopup.instancesToRename).length, 0);
        }

        function test_dropReplayed() {
            dropPopup.parentGroup = Fixture.rootInstance();
            dropPopup.positionInParent = Qt.point(100, 100);
            dropPopup.instancesData = Fixture.dropOfClass();
            dropPopup.agentInstancesToUntoggle = ["Robot"];
            openPopup(dropPopup);
            click(dropPopup, "continueButton");
            compare(Fixture.instanceCount(), 1);
            compare(Fixture.undoCount(), 1);
        }

        function test_pluginCreationReplayed() {
            const view = Fixture.view();
            pluginPopup.systemView = view;
            pluginPopup.parentGroup = Fixture.rootInstance();
            pluginPopup.positionInParent = Qt.point(100, 100);
            pluginPopup.centerInstance = true;
            pluginPopup.plugin = Fixture.plugin();
            verify(pluginPopup.plugin !== null);
            pluginPopup.usePluginData = true;
            pluginPopup.agentInstancesToUntoggle = ["Robot"];
            openPopup(pluginPopup);
            click(pluginPopup, "continueButton");
            compare(Fixture.instanceCount(), 1);
            compare(Fixture.undoCount(), 1);
            // The view stays: the editor binds it.
            compare(pluginPopup.systemView, view);
            compare(pluginPopup.plugin, null);
            compare(pluginPopup.parentGroup, null);
            compare(pluginPopup.centerInstance, false);
            compare(pluginPopup.usePluginData, false);
            compare(pluginPopup.data, null);
            compare(pluginPopup.positionInParent, Qt.point(0, 0));
        }

        // The group that would receive the drop goes while the popup is open: nothing is created.
        function test_dropIntoAGroupThatWentAway() {
            const robot = Fixture.addInstance("Robot", true);
            dropPopup.parentGroup = robot;
            dropPopup.instancesData = Fixture.dropOfClass();
            openPopup(dropPopup);
            Fixture.destroyInstance(robot);
            tryCompare(dropPopup, "parentGroup", null);
            click(dropPopup, "continueButton");
            compare(Fixture.instanceCount(), 0);
            compare(Fixture.undoCount(), 0);
        }

        function test_cancelChangesNothing_data() {
            return [
                {tag: "paste, Cancel", popup: "paste", key: false},
                {tag: "paste, Escape", popup: "paste", key: true},
                {tag: "drop, Cancel", popup: "drop", key: false},
                {tag: "plug-in, Escape", popup: "plugin", key: true}
            ];
        }

        function test_cancelChangesNothing(data) {
            const pump = Fixture.addInstance("Pump", true);
            let popup = null;
            if (data.popup === "paste") {
                popup = pastePopup;
                popup.jsonSubTree = Fixture.copyOf(pump);
            } else if (data.popup === "drop") {
                popup = dropPopup;
                popup.instancesData = Fixture.dropOfClass();
            } else {
                popup = pluginPopup;
                popup.systemView = Fixture.view();
                popup.plugin = Fixture.plugin();
            }
            popup.parentGroup = Fixture.rootInstance();
            popup.positionInParent = Qt.point(300, 300);
            popup.instancesToRename = {"Pump": "Pump_1"};
            openPopup(popup);
            if (data.key) {
                keyClick(Qt.Key_Escape);
                tryVerify(() => !popup.visible, 2000);
            } else {
                click(popup, "cancelButton");
            }
            compare(Fixture.instanceCount(), 1);
            compare(Fixture.undoCount(), 0);
            compare(cancelAgentSpy.count, 0);
            compare(popup.parentGroup, null);
        }

        function test_agentFlag_data() {
            return [
                {tag: "CONTINUE", answer: "continueButton", agent: true, cancelled: 0, undo: 1},
                {tag: "Cancel", answer: "cancelButton", agent: false, cancelled: 1, undo: 0},
                {tag: "Escape", answer: "", agent: false, cancelled: 1, undo: 0}
            ];
        }

        function test_agentFlag(data) {
            const valve = Fixture.addInstance("Valve", false);
            agentPopup.instanceToMarkAsAgent = valve;
            agentPopup.agentInstancesToUntoggle = ["Robot"];
            openPopup(agentPopup);
            compare(shownLines(agentPopup), ["Existing Robot will be unmarked as an agent"]);
            if (data.answer !== "") {
                click(agentPopup, data.answer);
            } else {
                keyClick(Qt.Key_Escape);
                tryVerify(() => !agentPopup.visible, 2000);
            }
            compare(valve.isAgent, data.agent);
            compare(Fixture.undoCount(), data.undo);
            compare(cancelAgentSpy.count, data.cancelled);
            if (data.cancelled > 0)
                compare(cancelAgentSpy.signalArguments[0][0], valve);
            compare(agentPopup.instanceToMarkAsAgent, null);
            compare(agentPopup.agentInstancesToUntoggle.length, 0);
        }
    }
}
