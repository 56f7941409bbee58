import QtQuick
import QtTest
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import CanvasQuickTest 1.0

// The agent side of class instance items, with the editor on the bus and real agents:
// the on/off toggle clicked with the real pointer, the running count, the conflict badge.
Item {
    id: host
    width: 1000
    height: 800

    ZqDropArea {
        anchors.fill: parent

        Item {
            id: scene

            x: 20
            y: 20
        }
    }

    ZqLayer {
        objectName: "overlayLayer"
        anchors.fill: parent
    }

    Component {
        id: frameComponent

        ResizableInstanceContainerItem {
            zoom: 1
            parentVisibleArea: Qt.rect(-100000, -100000, 200000, 200000)
        }
    }

    TestCase {
        id: testCase

        name: "ClassInstanceAgents"
        when: windowShown

        readonly property var fixture: CanvasFixture
        readonly property var agents: AgentsFixture

        function initTestCase() {
            fixture.reset();
            verify(agents.connectBus(), "connected on lo with a launcher");
            verify(NetworkConfiguration.isConnected);
        }

        function cleanup() {
            for (let i = scene.children.length - 1; i >= 0; --i)
                scene.children[i].destroy();
            mouseMove(host, 990, 790);
            agents.closeConflicts();
            agents.stopAgents();
            wait(0);
        }

        // The item of @p instance at (10, 10), loaded through a frame.
        function show(instance) {
            fixture.place(instance, 10, 10);
            const frame = createTemporaryObject(frameComponent, scene, {
                instance: instance, source: SystemViewManager.getInstanceViewUrl(instance)});
            verify(frame);
            tryVerify(function() { return frame.container.item !== null; });
            verify(!frame.container.hasQmlErrors);
            return frame.container.item;
        }

        function child(item, objectName) {
            const found = findChild(item, objectName);
            verify(found, objectName);
            return found;
        }

        // The real pointer over the header of a running agent shows the toggle; a click
        // stops the agent, the instance stays launchable and a second click starts it again
        // through the launcher.
        function test_toggleTurnsTheAgentOffAndOn() {
            const instance = agents.startAgent("toggled");
            verify(instance, "the agent's record came");
            verify(instance.isAgent);
            verify(instance.agentIsRunning);
            const item = show(instance);
            const toggle = child(item, "agentToggle");
            verify(!toggle.visible);

            mouseMove(item, item.width / 2, item.height - 10);
            tryVerify(function() { return item.hovered; });
            tryCompare(toggle, "opacity", 1);
            verify(toggle.visible);
            verify(toggle.checked);
            compare(child(item, "agentHeaderBackground").color,
                    SystemViewTheme.instanceColorFor(true, instance.color,
                                                     SystemDocumentColorUsage.INSTANCE_AGENT_ON_HEADER,
                                                     SystemViewTheme.palette));

            mouseClick(toggle);
            tryVerify(function() { return !instance.agentIsRunning; }, 15000);
            verify(instance.canBeLaunched);
            verify(!toggle.checked);
            // Hovered, launchable: still shown.
            verify(toggle.visible);

            mouseClick(toggle);
            tryVerify(function() { return instance.agentIsRunning; }, 20000);
            verify(toggle.checked);

            // Moving away hides it.
            mouseMove(host, 990, 790);
            tryCompare(toggle, "opacity", 0);
            verify(!toggle.visible);
        }

        // Two agents of one instance: the count box shows 2, one agent alone shows none.
        function test_runningCount() {
            const instance = agents.startAgent("counted");
            verify(instance);
            const item = show(instance);
            const count = child(item, "runningCount");
            verify(!count.visible);
            verify(agents.startAgent("counted") === instance);
            compare(instance.numberOfRunningInstances, 2);
            tryVerify(function() { return count.visible; });
            compare(child(item, "runningCountText").text, "2");
        }

        // A tap on the badge opens the conflicts of the only conflicting agent; with two
        // conflicting agents it opens the instance's palette.
        function test_conflictBadgeTap() {
            const instance = agents.startAgent("conflicting");
            verify(instance);
            const item = show(instance);
            compare(findChild(item, "conflictBadge"), null);
            const first = agents.runningAgent(instance, 0);
            agents.addConflict(instance, first);
            tryVerify(function() { return findChild(item, "conflictBadge") !== null; });
            const badge = child(item, "conflictBadge");
            verify(badge.visible);
            compare(agents.conflictsWindows(), 0);

            mouseClick(badge);
            tryVerify(function() { return agents.conflictsWindows() === 1; }, 5000);
            compare(agents.conflictsInstance(0), instance);
            compare(agents.conflictsAgent(0), first);
            verify(!agents.paletteOpen(instance));
            agents.closeConflicts();

            verify(agents.startAgent("conflicting") === instance);
            agents.addConflict(instance, agents.runningAgent(instance, 1));
            compare(instance.agentsCountWithConflicts, 2);
            mouseClick(badge);
            verify(agents.paletteOpen(instance));
            compare(agents.conflictsWindows(), 0);
        }
    }
}
