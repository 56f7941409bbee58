import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import PaletteAgentsTest 1.0
import Tarnel.SystemView.Palette 1.0

// The card of a running agent, with real clicks and hovers: the header and its power,
// conflict, mute and freeze controls, the state strip, the details unfolded by the footer
// (files, log file, log stream and its "Open"), and the identifiers shown on hover.
Item {
    id: host
    width: 400
    height: 600

    Component {
        id: cardComponent

        RunningInstanceItem {
            x: 20
            y: 20
        }
    }

    SignalSpy {
        id: handlerSpy
        target: SystemDocumentHandler
    }

    SignalSpy {
        id: stopSpy
        signalName: "stopAgentRequested"
    }

    TestCase {
        name: "RunningInstanceItem"
        when: windowShown

        function init() {
            PaletteAgentsTest.newDocument()
        }

        function cleanup() {
            mouseMove(host, 395, 595)
            handlerSpy.clear()
            handlerSpy.signalName = ""
            stopSpy.clear()
            stopSpy.target = null
            PaletteAgentsTest.setConnected(false)
            PaletteAgentsTest.closeConflicts()
            PaletteAgentsTest.clear()
        }

        function createCard(fields) {
            const agent = PaletteAgentsTest.makeRunningAgent("agent-7", "peer-3", "/opt/pump --port 5670")
            verify(agent !== null)
            PaletteAgentsTest.setAgentFields(agent, fields || {})
            const card = createTemporaryObject(cardComponent, host,
                                               {agentInfo: agent, instance: PaletteAgentsTest.runningInstance()})
            verify(card !== null)
            waitForRendering(card)
            return card
        }

        function clickOn(item) {
            verify(item.visible)
            mouseClick(item, item.width / 2, item.height / 2)
        }

        function openDetails(card) {
            const details = findChild(card, "details")
            clickOn(findChild(card, "expander"))
            tryVerify(() => details.height > 0 && details.height === details.children[0].height + 20, 2000)
            return details
        }

        function test_header() {
            const card = createCard()
            compare(findChild(card, "hostName").text, "local")
            compare(findChild(card, "hostAddress").text, "127.0.0.1")
            const hostName = findChild(card, "hostName")
            const address = findChild(card, "hostAddress")
            compare(address.y, hostName.y + hostName.height + 2)
            compare(card.implicitWidth, 300)

            // The power toggle asks the instance to stop that agent; it keeps showing the
            // record, which is still running.
            const power = findChild(card, "powerToggle")
            verify(power.checked)
            stopSpy.target = card.instance
            clickOn(power)
            compare(stopSpy.count, 1)
            compare(stopSpy.signalArguments[0][0], card.agentInfo)
            verify(power.checked)
        }

        // The download buttons save the agent's definition and mapping through the
        // program's save dialog.
        function test_downloads_data() {
            return [
                {tag: "definition", row: "definitionPath", mapping: false, caption: "Save pump(agent-7) definition"},
                {tag: "mapping", row: "mappingPath", mapping: true, caption: "Save pump(agent-7) mapping"}
            ]
        }

        function test_downloads(data) {
            const card = createCard()
            PaletteAgentsTest.setAgentFiles(card.agentInfo)
            const path = PaletteAgentsTest.answerSaveDialogsWith(data.tag + ".json")
            openDetails(card)
            clickOn(findChild(findChild(card, data.row), "downloadButton"))
            compare(PaletteAgentsTest.dialogCaptions(), [data.caption])
            verify(PaletteAgentsTest.holdsAgentFile(path, card.agentInfo, data.mapping))
        }

        function test_conflictMark() {
            const card = createCard()
            const mark = findChild(card, "conflictMark")
            verify(!mark.visible)
            PaletteAgentsTest.addConflict(card.agentInfo)
            tryVerify(() => mark.visible)
            compare(mark.width, 20)
            compare(mark.height, 18)
            const power = findChild(card, "powerToggle")
            compare(mark.x + mark.width + 4, power.x)

            // A tap opens the conflicts of the instance with that agent.
            compare(PaletteAgentsTest.conflictsWindows(), 0)
            clickOn(mark)
            tryVerify(() => PaletteAgentsTest.conflictsWindows() === 1, 5000)
            compare(PaletteAgentsTest.conflictsInstance(0), card.instance)
            compare(PaletteAgentsTest.conflictsAgent(0), card.agentInfo)
        }

        function test_agentToggles_data() {
            return [
                {tag: "mute", toggle: "muteToggle", signal: "updateAgentInstanceIsMutedRequest", details: false},
                {tag: "freeze", toggle: "freezeToggle", signal: "updateAgentInstanceIsFrozenRequest", details: false},
                {tag: "log file", toggle: "logFileToggle", signal: "updateAgentInstanceLogInFileRequest",
                 details: true},
                {tag: "log stream", toggle: "logStreamToggle", signal: "updateAgentInstanceLogInStreamRequest",
                 details: true}
            ]
        }

        // Each toggle sends the record and the new state to the handler, and keeps showing
        // the record until the agent reports its change.
        function test_agentToggles(data) {
            PaletteAgentsTest.setConnected(true)
            const card = createCard({logFilePath: "/var/log/pump.log"})
            if (data.details)
                openDetails(card)
            const toggle = findChild(card, data.toggle)
            verify(!toggle.checked)
            handlerSpy.signalName = data.signal
            clickOn(toggle)
            compare(handlerSpy.count, 1)
            compare(handlerSpy.signalArguments[0][0], card.agentInfo)
            compare(handlerSpy.signalArguments[0][1], true)
            verify(!toggle.checked)
        }

        function test_details() {
            const card = createCard({definitionFilePath: "/opt/pump/definition.json"})
            const details = findChild(card, "details")
            const expander = findChild(card, "expander")
            compare(details.height, 0)
            verify(!details.visible)
            const heightClosed = card.implicitHeight

            openDetails(card)
            verify(card.implicitHeight > heightClosed)
            compare(card.implicitHeight, expander.y + expander.height + 2)
            // The log-file block shows only while a log file is known.
            const logFile = findChild(card, "logFileBlock")
            verify(!logFile.visible)
            PaletteAgentsTest.setAgentFields(card.agentInfo, {logFilePath: "/var/log/pump.log"})
            verify(logFile.visible)
            compare(findChild(card, "logFilePath").text, "/var/log/pump.log")

            // Save to Host of the definition, shown only with a path, reaches the handler.
            const definition = findChild(card, "definitionPath")
            const mapping = findChild(card, "mappingPath")
            verify(!findChild(mapping, "saveButton").visible)
            handlerSpy.signalName = "saveAgentInstanceDefinitionOnHostRequest"
            clickOn(findChild(definition, "saveButton"))
            compare(handlerSpy.count, 1)
            compare(handlerSpy.signalArguments[0][0], card.agentInfo)

            clickOn(expander)
            tryCompare(details, "height", 0)
            verify(!details.visible)
            compare(card.implicitHeight, heightClosed)
        }

        function test_openLogStream_data() {
            return [
                {tag: "valid port", port: "5999", hostName: "local", opened: 1, warning: ""},
                {tag: "port 0", port: "0", hostName: "local", opened: 0, warning: "No log stream for peer.*peer-3"},
                {tag: "port 70000", port: "70000", hostName: "local", opened: 0,
                 warning: "No log stream for peer.*peer-3"},
                {tag: "host without name", port: "5999", hostName: "", opened: 0,
                 warning: "No log stream for agent.*agent-7"}
            ]
        }

        // "Open" shows while the stream is on and opens a window only for a valid endpoint.
        function test_openLogStream(data) {
            const card = createCard({logPort: data.port, hostName: data.hostName})
            openDetails(card)
            const open = findChild(card, "openLogStreamButton")
            verify(!open.visible)
            PaletteAgentsTest.setAgentFields(card.agentInfo, {logInStream: true})
            tryCompare(open, "opacity", 1)
            compare(open.width, 48)
            compare(open.height, 20)
            const before = PaletteAgentsTest.openLogStreams()
            if (data.warning !== "")
                ignoreWarning(new RegExp(data.warning))
            clickOn(open)
            compare(PaletteAgentsTest.openLogStreams(), before + data.opened)
        }

        function test_stateStrip() {
            const card = createCard()
            const strip = findChild(card, "stateStrip")
            const text = findChild(card, "stateText")
            compare(strip.height, 0)
            verify(!strip.visible)

            PaletteAgentsTest.setAgentFields(card.agentInfo, {state: "ON"})
            verify(strip.visible)
            tryCompare(strip, "height", 20)
            compare(strip.width, card.width - 4)
            compare(text.x, (strip.width - text.implicitWidth) / 2)

            PaletteAgentsTest.setAgentFields(card.agentInfo, {state: ""})
            tryCompare(strip, "height", 0)
            verify(!strip.visible)
        }

        // A state wider than the strip enters at its right edge, moves left at 40 px per
        // second until it has left, and starts again.
        function test_stateScrolls() {
            const card = createCard()
            card.width = 100
            const strip = findChild(card, "stateStrip")
            const text = findChild(card, "stateText")
            PaletteAgentsTest.setAgentFields(card.agentInfo, {state: "Calibrating pumps"})
            verify(text.implicitWidth > strip.width)
            verify(text.implicitWidth < strip.width + 60)
            tryVerify(() => findChild(card, "stateScroll").running, 1000)
            verify(text.x > strip.width - 20 && text.x <= strip.width, "x " + text.x)

            // The speed is read from the animation itself: frames measured against the wall clock
            // come late on a busy machine.
            const move = findChild(card, "stateScroll").animations[2]
            compare(move.from, strip.width)
            compare(move.to, -text.implicitWidth)
            const speed = (move.from - move.to) * 1000 / move.duration
            verify(Math.abs(speed - 40) < 0.5, "speed " + speed)
            const firstX = text.x
            tryVerify(() => text.x < firstX - 5, 2000)

            // It leaves completely, then enters again from the right edge.
            tryVerify(() => text.x <= -text.implicitWidth + 2, 8000)
            tryVerify(() => text.x >= strip.width - 2, 1000)
        }

        function test_detailsPopupOnHover() {
            const card = createCard()
            const header = findChild(card, "header")
            const popup = findChild(card, "detailsPopup")
            mouseMove(header, 5, 5)
            mouseMove(header, 10, 10)
            verify(!popup.visible)
            tryVerify(() => popup.visible, 1000)
            compare(popup.width, 206)
            compare(popup.y, header.y + header.height)
            compare(popup.instance, card.agentInfo)
            mouseMove(header, 10, header.height + 30)
            mouseMove(host, 395, 595)
            tryVerify(() => !popup.visible, 1000)
        }
    }
}
