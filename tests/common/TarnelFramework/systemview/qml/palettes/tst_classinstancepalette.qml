import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import InstancePalettesTest 1.0
import "qrc:/qml/Tarnel/SystemView/Popups"

// The default palette of class instances, in the palette popup that the manager's URL
// fills, for instances of a real view: the tab it opens on and keeps, the header's edits
// (each one undo step) with real clicks and keys, the name rules of agents, the agent
// toggle and the cancel of its conflict popup, the conversion into a container, the size.
Item {
    id: host
    width: 900
    height: 900

    Item {
        id: layer
        objectName: "overlayLayer"
        anchors.fill: parent
    }

    Component {
        id: paletteComponent

        InstancePalette {}
    }

    // The conflict popup of the agent flag, opened as the editor does.
    ActionConflictsPopup_UpdateInstanceIsAgent {
        id: agentPopup

        x: 450
        y: 300
    }

    Connections {
        id: conflicts

        target: null

        function onConflictsInUpdateInstanceIsAgent(instance, renames, untoggled) {
            agentPopup.instanceToMarkAsAgent = instance
            agentPopup.instancesToRename = renames
            agentPopup.agentInstancesToUntoggle = untoggled
            agentPopup.prepareMessage()
            agentPopup.open()
        }
    }

    TestCase {
        id: testCase
        name: "ClassInstancePalette"
        when: windowShown

        property QtObject view: null
        property QtObject pumpClass: null
        // The popup of the palette opened last.
        property Item popup: null

        function init() {
            testCase.view = PalettesTest.newDocument()
            testCase.pumpClass = PalettesTest.makeClass("Pump", "plant::water", true)
        }

        function cleanup() {
            if (agentPopup.visible)
                agentPopup.close()
            tryVerify(() => !agentPopup.visible, 2000)
            PalettesTest.clear()
        }

        function makeInstance(name, isAgent, parent) {
            return PalettesTest.addInstance(testCase.view, testCase.pumpClass, name, isAgent, parent)
        }

        // The palette of @p instance, opened in a popup from the manager's URL; its root item.
        function openPalette(instance, x) {
            const url = SystemViewManager.getInstancePaletteUrl(instance)
            compare(String(url), "qrc:/qml/Tarnel/SystemView/DefaultClassInstancePaletteItem.qml")
            const palette = createTemporaryObject(paletteComponent, host, {
                x: x === undefined ? 20 : x, y: 20, instance: instance, source: url})
            verify(palette !== null)
            palette.open()
            tryCompare(palette, "isOpened", true)
            tryCompare(palette, "opacity", 1)
            testCase.popup = palette
            const container = findChild(palette, "container")
            verify(container !== null && container.item !== null)
            return container.item
        }

        function clickItem(item) {
            mouseClick(item, item.width / 2, item.height / 2)
        }

        // A click on the palette away from its controls.
        function clickAside(palette) {
            mouseClick(palette, palette.width - 20, palette.body.y - 8)
        }

        function runningCards(palette) {
            const column = findChild(palette.agentsPage, "agentsColumn")
            const cards = []
            for (let i = 0; i < column.children.length; ++i) {
                if (column.children[i].agentInfo !== undefined)
                    cards.push(column.children[i])
            }
            return cards
        }

        function hostCards(palette) {
            const column = findChild(palette.agentsPage, "agentsColumn")
            const cards = []
            for (let i = 0; i < column.children.length; ++i) {
                if (column.children[i].encounteredAgentsOnHost !== undefined)
                    cards.push(column.children[i])
            }
            return cards
        }

        function test_openingTab_data() {
            return [
                {tag: "plain instance", isAgent: false, agents: 0, hostEntries: 0, index: 0, agentsTab: false,
                 running: 0, met: 0},
                {tag: "agent with two running agents", isAgent: true, agents: 2, hostEntries: 0, index: 1,
                 agentsTab: true, text: "AGENTS (2)", running: 2, met: 0},
                {tag: "agent met on a host", isAgent: true, agents: 0, hostEntries: 1, index: 1, agentsTab: true,
                 text: "AGENTS", running: 0, met: 1},
                {tag: "agent neither running nor met", isAgent: true, agents: 0, hostEntries: 0, index: 0,
                 agentsTab: false, running: 0, met: 0},
            ]
        }

        function test_openingTab(data) {
            const pump = makeInstance("pump", data.isAgent)
            for (let i = 0; i < data.agents; ++i)
                PalettesTest.startAgent(pump)
            for (let i = 0; i < data.hostEntries; ++i)
                PalettesTest.addHostEntry(pump)
            const palette = openPalette(pump)
            compare(palette.tabs.currentIndex, data.index)
            compare(palette.body.currentIndex, data.index)
            compare(palette.agentsTab.visible, data.agentsTab)
            verify(palette.infoTab.visible)
            compare(palette.infoTab.text, "INFO")
            if (data.agentsTab)
                compare(palette.agentsTab.text, data.text)
            compare(runningCards(palette).length, data.running)
            compare(hostCards(palette).length, data.met)
            if (data.met > 0)
                verify(hostCards(palette)[0].isLast)
        }

        function test_tabFollowsTheAgent() {
            const pump = makeInstance("pump", true)
            const palette = openPalette(pump)
            compare(palette.tabs.currentIndex, 0)

            // Its agent starts: AGENTS; a second one: the count follows.
            const first = PalettesTest.startAgent(pump)
            compare(palette.tabs.currentIndex, 1)
            compare(palette.agentsTab.text, "AGENTS (1)")
            const second = PalettesTest.startAgent(pump)
            compare(palette.agentsTab.text, "AGENTS (2)")

            // INFO chosen by hand stays until the agent stops.
            clickItem(palette.infoTab)
            compare(palette.body.currentIndex, 0)
            PalettesTest.stopAgent(pump, first)
            compare(palette.tabs.currentIndex, 0)
            PalettesTest.stopAgent(pump, second)
            compare(palette.tabs.currentIndex, 0)
            verify(!palette.agentsTab.visible)

            // Met on a host: AGENTS again.
            PalettesTest.addHostEntry(pump)
            compare(palette.tabs.currentIndex, 1)
            compare(palette.agentsTab.text, "AGENTS")
        }

        function test_agentFlagOffShowsInfo() {
            const pump = makeInstance("pump", true)
            PalettesTest.addHostEntry(pump)
            const palette = openPalette(pump)
            compare(palette.tabs.currentIndex, 1)
            verify(palette.agentToggle.enabled)
            verify(palette.agentToggle.checked)

            clickItem(palette.agentToggle)
            verify(!pump.isAgent)
            compare(PalettesTest.undoCount(), 1)
            compare(palette.tabs.currentIndex, 0)
            compare(palette.body.currentIndex, 0)
            verify(!palette.agentsTab.visible)
            verify(!palette.agentToggle.checked)

            // Undone, the toggle follows the flag again.
            PalettesTest.undo()
            verify(pump.isAgent)
            verify(palette.agentToggle.checked)
        }

        function test_colourAndIconEdits() {
            const pump = makeInstance("pump", false)
            const palette = openPalette(pump)
            const picker = palette.colorIconPicker
            compare(picker.currentColor, pump.color)
            compare(picker.currentIcon, pump.icon)

            clickItem(picker)
            tryCompare(picker.popup, "opened", true)
            const yellow = findChild(picker.popup.contentItem, "colorSwatch" + SystemDocumentColor.YELLOW)
            verify(yellow !== null)
            clickItem(yellow)
            compare(pump.color, SystemDocumentColor.YELLOW)
            compare(PalettesTest.undoCount(), 1)

            const icon = findChild(picker.popup.contentItem, "icon" + SystemDocumentIcon.ICON_23)
            verify(icon !== null)
            clickItem(icon)
            compare(pump.icon, SystemDocumentIcon.ICON_23)
            compare(PalettesTest.undoCount(), 2)
            clickItem(picker)
            tryCompare(picker.popup, "visible", false)

            // Undone, the picker shows the instance's colour again.
            PalettesTest.undo()
            PalettesTest.undo()
            compare(picker.currentColor, pump.color)
            compare(picker.currentIcon, pump.icon)
            verify(pump.color !== SystemDocumentColor.YELLOW)
        }

        function test_nameAndCommentEdits() {
            const pump = makeInstance("pump", false)
            const palette = openPalette(pump)
            const field = palette.nameField
            compare(field.text, "pump")
            compare(field.placeholderText, "Instance name")

            clickItem(field)
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_T)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_K)
            // Nothing reaches the instance while the field is edited.
            compare(pump.name, "pump")
            clickAside(palette)
            verify(!field.activeFocus)
            compare(pump.name, "tank")
            compare(PalettesTest.undoCount(), 1)

            const area = palette.infoPage.commentArea
            compare(area.textArea.placeholderText, "Comments")
            clickItem(area)
            verify(area.textArea.activeFocus)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_K)
            compare(pump.comment, "")
            clickAside(palette)
            compare(pump.comment, "ok")
            compare(PalettesTest.undoCount(), 2)

            // Undone while nothing is edited, the fields show the instance again.
            PalettesTest.undo()
            compare(area.text, "")
            PalettesTest.undo()
            compare(field.text, "pump")
        }

        function test_runningAgentLocksNameAndFlag() {
            const pump = makeInstance("pump", true)
            const palette = openPalette(pump)
            verify(palette.nameField.enabled)
            verify(palette.agentToggle.enabled)
            const agent = PalettesTest.startAgent(pump)
            verify(!palette.nameField.enabled)
            verify(!palette.agentToggle.enabled)
            PalettesTest.stopAgent(pump, agent)
            verify(palette.nameField.enabled)
            verify(palette.agentToggle.enabled)
        }

        // The same gesture, emptying the name and leaving the field, on an agent and on a
        // plain instance.
        function test_emptiedName_data() {
            return [
                {tag: "agent", isAgent: true, errorState: true, name: "pump", steps: 0},
                {tag: "plain instance", isAgent: false, errorState: false, name: "", steps: 1},
            ]
        }

        function test_emptiedName(data) {
            const pump = makeInstance("pump", data.isAgent)
            const palette = openPalette(pump)
            const field = palette.nameField
            clickItem(field)
            keySequence(StandardKey.SelectAll)
            keyClick(Qt.Key_Delete)
            compare(field.text, "")
            compare(field.errorState, data.errorState)
            if (data.errorState) {
                compare(field.errorMessage.text, "An agent must have a name")
                tryCompare(field.errorMessage, "visible", true)
            }
            clickAside(palette)
            compare(pump.name, data.name)
            compare(PalettesTest.undoCount(), data.steps)
        }

        function test_agentNameRefusesLineFeeds() {
            const pump = makeInstance("pump", true)
            const palette = openPalette(pump)
            const field = palette.nameField
            clickItem(field)
            field.text = "two\nlines"
            verify(!field.acceptableInput)
            verify(field.errorState)
            clickAside(palette)
            compare(pump.name, "pump")
            compare(PalettesTest.undoCount(), 0)
            // Left alone, the field shows the instance's name again.
            compare(field.text, "pump")
            verify(!field.errorState)
        }

        function test_agentToggleVisibility() {
            const fixedClass = PalettesTest.makeClass("Meter", "", false)
            const meter = PalettesTest.addInstance(testCase.view, fixedClass, "meter", false)
            const palette = openPalette(meter)
            verify(!palette.agentToggle.visible)
            verify(!palette.showIsAgentToggle)
            compare(palette.className, "Meter")

            const pump = makeInstance("pump", false)
            const pumpPalette = openPalette(pump)
            verify(pumpPalette.agentToggle.visible)
            compare(pumpPalette.agentToggle.text, "Is an agent")
            compare(pumpPalette.classNameText.text, "Pump")
            compare(pumpPalette.classFullyQualifiedName, "plant::water::Pump")
        }

        // No agent may run in, above or below the instance whose flag the toggle changes.
        function test_agentToggleWaitsForRunningAgents_data() {
            return [
                {tag: "its own agent", where: "self"},
                {tag: "an agent above", where: "above"},
                {tag: "an agent below", where: "below"},
            ]
        }

        function test_agentToggleWaitsForRunningAgents(data) {
            const tank = makeInstance("tank", data.where === "above")
            const pump = makeInstance("pump", data.where === "self", tank)
            const valve = makeInstance("valve", data.where === "below", pump)
            const running = data.where === "above" ? tank : data.where === "self" ? pump : valve
            const palette = openPalette(pump)
            verify(palette.agentToggle.enabled)
            const agent = PalettesTest.startAgent(running)
            verify(!palette.agentToggle.enabled)
            verify(!palette.enableIsAgentToggle)
            PalettesTest.stopAgent(running, agent)
            verify(palette.agentToggle.enabled)
        }

        function test_agentToggleAsksTheManager() {
            const pump = makeInstance("pump", false)
            const palette = openPalette(pump)
            verify(!palette.agentToggle.checked)
            clickItem(palette.agentToggle)
            verify(pump.isAgent)
            compare(PalettesTest.undoCount(), 1)
            verify(palette.agentToggle.checked)
            verify(!palette.convertLink.visible)
        }

        function test_cancelledConflictShowsTheRealFlag() {
            // An agent of the same name makes the change ask first.
            makeInstance("pump", true)
            const pump = makeInstance("pump", false)
            const other = makeInstance("other", false)
            const palette = openPalette(pump)
            const otherPalette = openPalette(other, 450)
            conflicts.target = PalettesTest.context(testCase.view)
            verify(conflicts.target !== null)

            clickItem(palette.agentToggle)
            tryCompare(agentPopup, "opened", true)
            compare(agentPopup.instanceToMarkAsAgent, pump)
            verify(palette.agentToggle.checked)
            verify(!pump.isAgent)
            otherPalette.agentToggle.checked = true

            const cancel = findChild(agentPopup.contentItem, "cancelButton")
            verify(cancel !== null)
            clickItem(cancel)
            tryVerify(() => !agentPopup.visible, 2000)
            verify(!pump.isAgent)
            verify(!palette.agentToggle.checked)
            compare(PalettesTest.undoCount(), 0)
            // The cancel was for the other instance's palette.
            verify(otherPalette.agentToggle.checked)

            // The toggle follows the flag again afterwards.
            clickItem(palette.agentToggle)
            tryCompare(agentPopup, "opened", true)
            clickItem(findChild(agentPopup.contentItem, "continueButton"))
            tryVerify(() => !agentPopup.visible, 2000)
            verify(pump.isAgent)
            verify(palette.agentToggle.checked)
        }

        function test_conversionIntoContainer() {
            const agent = makeInstance("agent", true)
            verify(!openPalette(agent).convertLink.visible)

            const pump = makeInstance("pump", false)
            const uuid = PalettesTest.uuidOf(pump)
            verify(PalettesTest.instanceByUuid(testCase.view, uuid) === pump)
            const palette = openPalette(pump)
            verify(palette.convertLink.visible)
            compare(palette.convertLink.text, "Convert to container")
            compare(PalettesTest.containers(testCase.view).length, 0)

            clickItem(palette.convertLink)
            verify(PalettesTest.instanceByUuid(testCase.view, uuid) === null)
            compare(PalettesTest.containers(testCase.view).length, 1)
            compare(PalettesTest.undoCount(), 1)
            compare(PalettesTest.undoText(), "Convert instance into container")

            PalettesTest.undo()
            verify(PalettesTest.instanceByUuid(testCase.view, uuid) !== null)
            compare(PalettesTest.containers(testCase.view).length, 0)
        }

        function test_size() {
            const pump = makeInstance("pump", true)
            const palette = openPalette(pump)
            compare(palette.minimumWidth, 310)
            compare(palette.minimumHeight, 300)
            compare(palette.implicitWidth, 330)
            compare(palette.implicitHeight, 330)
            compare(testCase.popup.height, 330)

            // With agents the palette grows with its pages, up to 800.
            PalettesTest.startAgent(pump)
            PalettesTest.startAgent(pump)
            // The cards are laid out on the next frame.
            tryVerify(() => palette.agentsPage.implicitHeight > 0)
            compare(palette.contentHeight, Math.max(palette.infoPage.implicitHeight,
                                                    palette.agentsPage.implicitHeight + 30))
            compare(palette.implicitHeight, Math.max(330, Math.min(800, palette.body.y + palette.contentHeight)))
            for (let i = 0; i < 12; ++i)
                PalettesTest.startAgent(pump)
            tryCompare(palette, "implicitHeight", 800)
            verify(palette.body.y + palette.contentHeight > 800)
            compare(testCase.popup.height, 800)
        }
    }
}
