import QtQuick
import QtTest
import PaletteAgentsTest 1.0
import "qrc:/qml/Tarnel/SystemView/Palette"

// The card of an agent whose class differs from the instance's, with real clicks: the two
// classes, the actions offered by the number of running agents and the class, and what
// the three actions do.
Item {
    id: host
    width: 400
    height: 600

    Component {
        id: cardComponent

        ConflictingRunningInstanceItem {
            x: 20
            y: 20
        }
    }

    SignalSpy {
        id: stopSpy
        signalName: "stopAgentRequested"
    }

    TestCase {
        name: "ConflictingRunningInstanceItem"
        when: windowShown

        function init() {
            PaletteAgentsTest.newDocument()
        }

        function cleanup() {
            stopSpy.clear()
            stopSpy.target = null
            PaletteAgentsTest.clear()
        }

        function createCard(agentClassName, canChangeIsAgent, secondAgent) {
            const agent = PaletteAgentsTest.makeConflictingAgent(agentClassName, canChangeIsAgent, secondAgent)
            verify(agent !== null)
            const card = createTemporaryObject(cardComponent, host,
                                               {agentInfo: agent, instance: PaletteAgentsTest.runningInstance()})
            verify(card !== null)
            waitForRendering(card)
            return card
        }

        function test_classes_data() {
            return [
                {tag: "known agent class", agentClass: "Valve", inAgent: "Valve"},
                {tag: "no agent class", agentClass: "", inAgent: "UNKNOWN"}
            ]
        }

        function test_classes(data) {
            const card = createCard(data.agentClass, true, false)
            compare(findChild(card, "inModelValue").text, card.instance.classObject.fullyQualifiedName)
            compare(findChild(card, "inModelValue").text, "Pump")
            compare(findChild(card, "inAgentValue").text, data.inAgent)
            compare(findChild(card, "hostName").text, "local")

            // The panel lies 8 px under the header, and the card shows no conflict mark.
            const header = findChild(card, "header")
            const panel = findChild(card, "conflictPanel")
            compare(panel.mapToItem(card, 0, 0).y, header.y + header.height + 8)
            PaletteAgentsTest.addConflict(card.agentInfo)
            verify(card.instance.hasConflicts)
            verify(!findChild(card, "conflictMark").visible)
            verify(findChild(card, "stateStrip").y >= panel.mapToItem(card, 0, 0).y + panel.height)
        }

        function test_actions_data() {
            return [
                {tag: "one agent", canChange: true, second: false, change: true, detach: true},
                {tag: "class keeps its agent flag", canChange: false, second: false, change: true, detach: false},
                {tag: "two agents", canChange: true, second: true, change: false, detach: false}
            ]
        }

        function test_actions(data) {
            const card = createCard("Valve", data.canChange, data.second)
            compare(card.instance.runningAgentsInfo.count, data.second ? 2 : 1)
            verify(findChild(card, "stopAgentButton").parent.visible)
            compare(findChild(card, "changeClassButton").parent.visible, data.change)
            compare(findChild(card, "detachAgentButton").parent.visible, data.detach)
        }

        function test_stopAgent() {
            const card = createCard("Valve", true, false)
            stopSpy.target = card.instance
            const stop = findChild(card, "stopAgentButton")
            mouseClick(stop, stop.width / 2, stop.height / 2)
            compare(stopSpy.count, 1)
            compare(stopSpy.signalArguments[0][0], card.agentInfo)
        }

        function test_changeInstanceClass() {
            const card = createCard("Valve", true, false)
            const instance = card.instance
            const agentClass = card.agentInfo.agentClass
            verify(instance.classObject !== agentClass)
            const change = findChild(card, "changeClassButton")
            mouseClick(change, change.width / 2, change.height / 2)
            tryCompare(instance, "classObject", agentClass)
        }

        // The agent leaves the instance, which stops being an agent, for a new instance.
        function test_detachAgent() {
            const card = createCard("Valve", true, false)
            const instance = card.instance
            verify(instance.isAgent)
            const detach = findChild(card, "detachAgentButton")
            mouseClick(detach, detach.width / 2, detach.height / 2)
            tryCompare(instance, "isAgent", false)
            compare(instance.runningAgentsInfo.count, 0)
        }
    }
}
