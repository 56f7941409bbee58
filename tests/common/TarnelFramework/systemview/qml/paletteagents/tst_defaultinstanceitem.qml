import QtQuick
import QtTest
import PaletteAgentsTest 1.0
import "qrc:/qml/Tarnel/SystemView/Palette"

// The command lines of the agents an instance met on a host, with real clicks and keys:
// RUN goes through the manager (a line that came with the opened file waits for the
// user's confirmation), RUN hides while not connected or without a launcher, an edit
// reaches the manager without undo step, the close button deletes the record, and a line
// that cannot be edited is copied whole on a click.
Item {
    id: host
    width: 400
    height: 400

    // Takes the focus from a command line, as a click elsewhere does.
    TextInput {
        id: elsewhere
        objectName: "elsewhere"
        x: 0
        y: 360
        width: 200
        height: 30
    }

    Component {
        id: entryComponent

        DefaultInstanceItem {
            width: 340
            isLast: true
        }
    }

    Component {
        id: lineComponent

        InstanceCmdLineItem {
            width: 340
        }
    }

    TestCase {
        name: "DefaultInstanceItem"
        when: windowShown

        function cleanup() {
            PaletteAgentsTest.setConnected(false)
            PaletteAgentsTest.clear()
        }

        function createEntry(fromFile) {
            const instance = PaletteAgentsTest.makeMetAgents(fromFile)
            const entry = createTemporaryObject(entryComponent, host,
                                                {instance: instance, encounteredAgentsOnHost: PaletteAgentsTest.metGroup()})
            verify(entry !== null)
            // The lines are shown once the content has unfolded.
            const clip = findChild(entry, "contentClip")
            const content = findChild(entry, "contentArea")
            tryVerify(() => content.height > 0 && clip.height === content.height, 2000)
            return entry
        }

        // The command-line items of the entry, in the order of the records.
        function lines(entry) {
            const found = []
            const collect = (item) => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.encounteredAgentInfo !== undefined)
                        found.push(child)
                    else
                        collect(child)
                }
            }
            collect(entry)
            found.sort((first, second) => first.y - second.y)
            return found
        }

        function clickCentre(item) {
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function test_runThroughTheManager() {
            PaletteAgentsTest.setConnected(true)
            const entry = createEntry(true)
            const items = lines(entry)
            compare(items.length, 2)
            const run = findChild(items[0], "runButton")
            tryVerify(() => run.visible && run.width > 0, 2000)
            // The line came with the file: one question, nothing started.
            clickCentre(run)
            compare(PaletteAgentsTest.questions(), 1)
            compare(PaletteAgentsTest.starts(), 0)
            // Confirmed for the host: the next RUN starts the agent.
            PaletteAgentsTest.confirmMetHost()
            clickCentre(run)
            compare(PaletteAgentsTest.questions(), 1)
            compare(PaletteAgentsTest.starts(), 1)
        }

        function test_runVisibility() {
            const entry = createEntry(false)
            const run = findChild(lines(entry)[1], "runButton")
            verify(!run.visible)
            PaletteAgentsTest.setConnected(true)
            verify(run.visible)
            // A line added after opening starts at once.
            clickCentre(run)
            compare(PaletteAgentsTest.questions(), 0)
            compare(PaletteAgentsTest.starts(), 1)
            PaletteAgentsTest.setLauncher(false)
            verify(!run.visible)
        }

        function test_editAndClose() {
            const entry = createEntry(false)
            const item = lines(entry)[1]
            const field = findChild(item, "commandLine")
            compare(field.text, "store --device lo")
            mouseClick(field, field.width - 4, field.height / 2)
            verify(field.activeFocus)
            keyClick(Qt.Key_End)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_V)
            mouseClick(elsewhere, 10, 10)
            verify(!field.activeFocus)
            compare(item.encounteredAgentInfo.commandLine, "store --device lo v")
            verify(PaletteAgentsTest.hasNonUndoableChanges())
            compare(PaletteAgentsTest.undoCount(), 0)

            // The close button deletes the record (undoably).
            const close = findChild(item, "closeButton")
            verify(close.visible)
            clickCentre(close)
            tryCompare(PaletteAgentsTest.metGroup().encounteredAgentsInfo, "count", 1)
            compare(PaletteAgentsTest.undoCount(), 1)
        }

        function test_copyWhenNotEditable() {
            const instance = PaletteAgentsTest.makeMetAgents(false)
            const record = PaletteAgentsTest.metGroup().encounteredAgentsInfo.get(1)
            const item = createTemporaryObject(lineComponent, host, {encounteredAgentInfo: record})
            const field = findChild(item, "commandLine")
            compare(field.text, "store --device lo")
            verify(field.readOnly)
            verify(!field.activeFocusOnTab)
            const feedback = findChild(item, "copyFeedback")
            clickCentre(field)
            compare(PaletteAgentsTest.clipboardText(), "store --device lo")
            compare(field.selectedText, "")
            tryVerify(() => findChild(feedback, "copiedBadge").visible, 1000)
        }
    }
}
