import QtQuick 2.15
import QtTest 1.15
import OrvalinkTarnel.UI 1.0
import OrvalinkTarnel 1.0
import ChronoboardModule 1.0
import ChronoboardWindowTest 1.0

// The timeline window opened by the extension, driven with real mouse, wheel and key events.
TestCase {
    id: testCase
    name: "ChronoboardWindow"
    when: windowShown

    property var root: null

    function findChild(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName)
            return item
        const children = item.children
        for (let index = 0; index < children.length; ++index) {
            const found = findChild(children[index], objectName)
            if (found)
                return found
        }
        return null
    }

    // The object held by the "var" property `name` of a window item, wrapped in this engine.
    // The window runs its own QML engine: a value read straight from its items lives in that
    // engine's heap, and the lookups this engine caches for it point into freed memory once
    // the window is closed (a crash in a later garbage collection).
    function objectOf(item, name) {
        return ChronoboardWindowTest.objectOf(item, name)
    }

    function part(objectName) {
        const found = findChild(root, objectName)
        verify(found !== null, "no item " + objectName)
        return found
    }

    function init() {
        Tarnel.showFrameRate = false
        ApplicationUtils.isDebug = false
        ChronoboardWindowTest.newDocument()
        root = ChronoboardWindowTest.openWindow()
        verify(root !== null)
        tryVerify(() => root.width > 0 && root.ruler.currentMSecsPerPixel > 0)
    }

    function cleanup() {
        Chronoboard.stopTimer()
        ChronoboardWindowTest.closeWindows()
        root = null
    }

    function test_window() {
        compare(root.windowTitle, "Events & Timeline")
        compare(root.windowMinimumWidth, 328)
        compare(root.windowMinimumHeight, 400)
        compare(root.width, 1128)
        compare(root.height, 638)
        verify(objectOf(root, "moduleView") !== null)
        compare(objectOf(root, "moduleView").timelineBackgroundItem, root.ruler)

        // A resize is written back to the module view, which a new window takes again.
        ChronoboardWindowTest.resizeWindow(root, 900, 500)
        tryCompare(objectOf(root, "moduleView"), "width", 900)
        tryCompare(objectOf(root, "moduleView"), "height", 500)

        // The frame-rate display: no figures before the first frame, then rounded ones.
        Tarnel.showFrameRate = true
        compare(root.windowTitle, "FPS: 0 -- Frame time: ... ms")
        tryVerify(() => /^FPS: \d+ -- Frame time: \d+ ms$/.test(root.windowTitle), 5000,
                  "title " + root.windowTitle)
        Tarnel.showFrameRate = false
        compare(root.windowTitle, "Events & Timeline")
    }

    function test_player() {
        const timeline = objectOf(root, "currentTimeline")
        verify(timeline !== null)
        const play = part("playButton")
        const running = part("runningButtons")
        const name = part("timelineName")
        verify(play.visible)
        verify(!running.visible)
        verify(!name.visible)

        mouseClick(play)
        verify(Chronoboard.timerRunning)
        verify(Chronoboard.timeManager.running)
        verify(!play.visible)
        verify(running.visible)
        compare(running.width, 109)
        verify(name.visible)
        compare(name.text, timeline.name)

        const pause = findChild(running, "pauseButton")
        const stop = findChild(running, "stopButton")
        compare(pause.width, 53)
        compare(stop.width, 53)
        mouseClick(pause)
        verify(Chronoboard.timeManager.paused)
        mouseClick(pause)
        verify(!Chronoboard.timeManager.paused)

        mouseClick(stop)
        verify(!Chronoboard.timerRunning)
        verify(play.visible)
        verify(!name.visible)
    }

    function test_playWithoutTimeline() {
        Chronoboard.deleteTimelineAction(objectOf(root, "currentTimeline"))
        compare(ChronoboardWindowTest.timelineCount(), 0)
        tryVerify(() => objectOf(root, "currentTimeline") === null)
        mouseClick(part("playButton"))
        verify(!Chronoboard.timerRunning)
    }

    function test_clock_data() {
        return [
            { tag: "minutes, seconds and milliseconds", text: "1:05.250", clock: 65250 },
            { tag: "seconds", text: "42", clock: 42000 },
            { tag: "milliseconds only", text: ".5", clock: 500 },
        ]
    }

    function test_clock(data) {
        const label = part("clockLabel")
        const input = part("clockInput")
        Chronoboard.setClockTo(1000)
        mouseClick(label)
        tryVerify(() => input.activeFocus)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Delete)
        for (const character of data.text)
            keyClick(character)
        keyClick(Qt.Key_Return)
        compare(Chronoboard.timeManager.clock, data.clock)
        verify(label.visible)
    }

    function test_clockRefusesText() {
        const label = part("clockLabel")
        const input = part("clockInput")
        Chronoboard.setClockTo(2000)
        mouseClick(label)
        tryVerify(() => input.activeFocus)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Delete)
        // Letters and a fourth digit of milliseconds are refused by the pattern.
        for (const character of "1:2x3.45678")
            keyClick(character)
        compare(input.text, "1:23.456")
        keyClick(Qt.Key_Escape)
        verify(label.visible)
        compare(Chronoboard.timeManager.clock, 2000)
        // An unfinished time ("1:") is no time: finishing it changes nothing.
        mouseClick(label)
        tryVerify(() => input.activeFocus)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Delete)
        keyClick("1")
        keyClick(":")
        keyClick("5")
        keyClick(":")
        compare(input.text, "1:5")
    }

    // Drags the play cursor's tip by dx with the mouse, in the window's coordinates.
    function dragPlayCursor(dx) {
        const cursor = part("playCursor")
        const x = cursor.x + 1
        const y = cursor.y + 6
        mousePress(root, x, y)
        for (let step = 1; step <= 4; ++step)
            mouseMove(root, x + dx * step / 4, y)
        mouseRelease(root, x + dx, y)
    }

    function test_playCursor() {
        const cursor = part("playCursor")
        const area = part("playCursorArea")
        const ruler = root.ruler
        const msPerPixel = ruler.currentMSecsPerPixel
        Chronoboard.setClockTo(0)
        compare(cursor.x, ruler.x - 2)

        // Stopped: dragging sets the clock to the time under the cursor.
        dragPlayCursor(150)
        compare(Chronoboard.timeManager.clock, ruler.convertPixelsToMSecs(150 - 2 + 2, msPerPixel))
        compare(cursor.x, ruler.x + 148)

        // Never to the left of the time axis.
        dragPlayCursor(-400)
        compare(Chronoboard.timeManager.clock, ruler.convertPixelsToMSecs(2, msPerPixel))
        compare(cursor.x, ruler.x)

        // Running: it cannot be dragged; paused: it can.
        mouseClick(part("playButton"))
        verify(Chronoboard.timerRunning)
        verify(!area.enabled)
        const runningClock = Chronoboard.timeManager.clock
        dragPlayCursor(200)
        verify(Chronoboard.timeManager.clock < runningClock + 40000)
        Chronoboard.pauseTimer()
        verify(Chronoboard.timeManager.paused)
        verify(area.enabled)
        const before = cursor.x - ruler.x
        dragPlayCursor(300)
        compare(Chronoboard.timeManager.clock, ruler.convertPixelsToMSecs(before + 300 + 2, msPerPixel))
    }

    function test_rulerLabels() {
        const ruler = root.ruler
        const labels = part("rulerLabels")
        tryVerify(() => ruler.tickmarks.count > 0)
        let checked = 0
        let majors = 0
        for (let index = 0; index < labels.children.length; ++index) {
            const label = labels.children[index]
            if (label.objectName !== "rulerLabel")
                continue
            const text = findChild(label, "rulerLabelText")
            const mark = findChild(label, "rulerLabelMark")
            compare(label.x + label.width / 2, ruler.tickmarks.get(checked).position)
            if (label.major) {
                ++majors
                compare(text.text, ruler.displayTimeMarkLabel(ruler.tickmarks.get(checked).dateTime))
                compare(mark.height, 8)
                compare(String(mark.color), "#ffffff")
            } else {
                compare(text.text, "")
                compare(mark.height, 4)
            }
            ++checked
        }
        compare(checked, ruler.tickmarks.count)
        verify(majors > 0)
        verify(majors < checked)
    }

    function test_zoom() {
        const ruler = root.ruler
        const flickable = part("flickable")
        const width = flickable.width
        compare(flickable.contentWidth, width)

        // Towards the user: zoom in, the time under the pointer stays under it.
        const x = 400
        const timeBefore = ruler.convertPixelsToMSecs(flickable.contentX + x, ruler.currentMSecsPerPixel)
        for (let step = 0; step < 5; ++step)
            mouseWheel(flickable, x, 100, 0, 120)
        tryVerify(() => Math.abs(flickable.contentWidth - width * Math.pow(1.05, 5)) < 0.01)
        tryCompare(ruler, "contentWidth", flickable.contentWidth)
        const timeAfter = ruler.convertPixelsToMSecs(flickable.contentX + x, ruler.currentMSecsPerPixel)
        verify(flickable.contentX > 0)
        verify(Math.abs(timeAfter - timeBefore) <= 2 * ruler.currentMSecsPerPixel,
               "" + timeBefore + " → " + timeAfter)

        // Away from the user: zoom out; below the window width it snaps back and scrolls to 0.
        mouseWheel(flickable, x, 100, 0, -120)
        verify(Math.abs(flickable.contentWidth - width * Math.pow(1.05, 5) * 0.95) < 0.01)
        for (let step = 0; step < 10; ++step)
            mouseWheel(flickable, x, 100, 0, -120)
        compare(flickable.contentWidth, width)
        compare(flickable.contentX, 0)
    }

    // The selector's list lives in the window's overlay, outside the window's content.
    function selectorPopup() {
        return part("timelineSelector").popup
    }

    function popupPart(objectName) {
        const found = findChild(selectorPopup().contentItem, objectName)
        verify(found !== null, "no item " + objectName)
        return found
    }

    function rowOf(index) {
        const popup = selectorPopup().contentItem
        let found = -1
        const rows = []
        function collect(item) {
            for (let child = 0; child < item.children.length; ++child) {
                const candidate = item.children[child]
                if (candidate.objectName === "timelineRow")
                    rows.push(candidate)
                else
                    collect(candidate)
            }
        }
        collect(popup)
        rows.sort((first, second) => first.y - second.y)
        return rows[index]
    }

    // The popup is open and its column has placed its @p count rows one under the other.
    function waitForRows(count) {
        tryVerify(() => selectorPopup().opened)
        tryVerify(() => {
            const rows = childrenNamed(selectorPopup().contentItem, "timelineRow", "y")
            if (rows.length !== count)
                return false
            for (let index = 1; index < rows.length; ++index)
                if (rows[index].y <= rows[index - 1].y)
                    return false
            return true
        })
    }

    function typeText(text) {
        for (const character of text)
            keyClick(character)
    }

    function test_selector() {
        const selector = part("timelineSelector")
        const text = findChild(selector, "displayText")
        const first = objectOf(root, "currentTimeline")
        compare(text.text, first.name)
        compare(selector.width, 350)
        compare(selector.height, 24)

        // "CREATE NEW" with a name: one entry, the new timeline is the current one.
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(selector)
        tryVerify(() => selectorPopup().opened)
        mouseClick(popupPart("createArea"))
        tryVerify(() => popupPart("createInput").activeFocus)
        typeText("Second")
        keyClick(Qt.Key_Return)
        compare(ChronoboardWindowTest.timelineCount(), 2)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(objectOf(root, "currentTimeline").name, "Second")
        compare(text.text, "Second")
        tryVerify(() => !selectorPopup().visible)

        // Choosing another timeline resets the clock to 0.
        Chronoboard.setClockTo(5000)
        mouseClick(selector)
        waitForRows(2)
        mouseClick(rowOf(0))
        compare(objectOf(root, "currentTimeline"), first)
        compare(Chronoboard.timeManager.clock, 0)

        // Renaming in place: one entry.
        mouseClick(selector)
        waitForRows(2)
        mouseClick(findChild(rowOf(1), "renameButton"))
        const input = findChild(rowOf(1), "timelineRowInput")
        tryVerify(() => input.activeFocus)
        keySequence(StandardKey.SelectAll)
        typeText("Renamed")
        keyClick(Qt.Key_Return)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 2)
        compare(findChild(rowOf(1), "timelineRowName").text, "Renamed")
        // Escape leaves the name as it was: no entry.
        mouseClick(findChild(rowOf(1), "renameButton"))
        tryVerify(() => findChild(rowOf(1), "timelineRowInput").activeFocus)
        typeText("Dropped")
        keyClick(Qt.Key_Escape)
        verify(findChild(rowOf(1), "timelineRowName").visible)
        compare(findChild(rowOf(1), "timelineRowName").text, "Renamed")
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 2)

        // While the name is edited, the delete button cancels the edit.
        mouseClick(findChild(rowOf(1), "renameButton"))
        tryVerify(() => findChild(rowOf(1), "timelineRowInput").activeFocus)
        mouseClick(findChild(rowOf(1), "deleteButton"))
        compare(ChronoboardWindowTest.timelineCount(), 2)
        verify(findChild(rowOf(1), "timelineRowName").visible)

        // Duplicating and deleting: one entry each.
        mouseClick(findChild(rowOf(1), "duplicateButton"))
        compare(ChronoboardWindowTest.timelineCount(), 3)
        waitForRows(3)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 3)
        mouseClick(findChild(rowOf(2), "deleteButton"))
        compare(ChronoboardWindowTest.timelineCount(), 2)
        waitForRows(2)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 4)

        // No timeline at all.
        mouseClick(findChild(rowOf(1), "deleteButton"))
        waitForRows(1)
        mouseClick(findChild(rowOf(0), "deleteButton"))
        compare(ChronoboardWindowTest.timelineCount(), 0)
        tryCompare(text, "text", "No timelines")
    }

    function test_selectorWhilePlaying() {
        mouseClick(part("playButton"))
        verify(Chronoboard.timerRunning)
        verify(!part("timelineSelector").visible)
        verify(part("timelineName").visible)
    }

    // A immediate (1), B of 3 s (2), C permanent (3) and the pattern P of A and B (4);
    // on T: A at 4500, B at 1000 and 6000, C at 2000, P at 8000.
    readonly property string linesData: JSON.stringify({
        events: [{ name: "A", orderId: 1, triggering: { temporality: "IMMEDIATE" } },
                 { name: "B", orderId: 2, triggering: { temporality: "DURATION", duration: 3000 } },
                 { name: "C", orderId: 3, triggering: { temporality: "PERMANENT" } }],
        patterns: [{ name: "P", orderId: 4, masterPattern: [{ refId: 1, startTime: 0 }, { refId: 2, startTime: 500 }] }],
        timelines: [{ name: "T", order: 0,
                      eventInstances: [{ refId: 1, startTime: 4500 }, { refId: 2, startTime: 1000 },
                                       { refId: 2, startTime: 6000 }, { refId: 3, startTime: 2000 }],
                      patternInstances: [{ refId: 4, startTime: 8000, eventInstances: [
                          { refId: 1, startTime: 8000 }, { refId: 2, startTime: 8500 }] }] }]
    })

    function openWithLines() {
        cleanup()
        ChronoboardWindowTest.newDocument()
        verify(ChronoboardWindowTest.load(linesData))
        root = ChronoboardWindowTest.openWindow()
        verify(root !== null)
        tryVerify(() => root.width > 0 && root.ruler.currentMSecsPerPixel > 0)
        tryVerify(() => {
            const timeline = objectOf(root, "currentTimeline")
            return timeline !== null && timeline === Chronoboard.timelines.get(0) && timeline.name === "T"
        })
        // The column has placed the lines and the lines their instances.
        tryVerify(() => {
            const lines = lineItems()
            return lines.length === 4 && lines[1].y === 32 && lines[2].y === 64 && lines[3].y === 96
                && instanceItems(0).length === 1 && instanceItems(1).length === 2 && instanceItems(2).length === 1
                && instanceItems(1)[1].x > instanceItems(1)[0].x + 20
        })
    }

    function childrenNamed(item, objectName, key) {
        const found = []
        function collect(parent) {
            for (let index = 0; index < parent.children.length; ++index) {
                const child = parent.children[index]
                if (child.objectName === objectName)
                    found.push(child)
                else
                    collect(child)
            }
        }
        collect(item)
        found.sort((first, second) => first[key] - second[key])
        return found
    }

    function lineItems() {
        return childrenNamed(root.lines, "timelineLine", "y")
    }

    function instanceItems(lineIndex) {
        return childrenNamed(lineItems()[lineIndex], "eventInstance", "x")
    }

    function selectedCount() {
        let count = 0
        for (let lineIndex = 0; lineIndex < 3; ++lineIndex)
            for (const item of instanceItems(lineIndex))
                if (objectOf(item, "instance").selected)
                    ++count
        return count
    }

    // Clicks at the middle of an instance item, in the window's coordinates.
    function clickInstance(item, modifiers) {
        const centre = item.mapToItem(root, item.width / 2, item.height / 2)
        mouseClick(root, centre.x, centre.y, Qt.LeftButton, modifiers === undefined ? Qt.NoModifier : modifiers)
    }

    function test_lines() {
        openWithLines()
        const lines = lineItems()
        compare(lines.map(line => line.height), [32, 32, 32, 84])
        compare(objectOf(lines[0], "line").baseEvent.name, "A")
        compare(objectOf(lines[3], "line").pattern.name, "P")
        // The line of an event hovered in the panel shows the highlight colour.
        objectOf(lines[1], "line").baseEvent.hoveredInList = true
        verify(Qt.colorEqual(lines[1].color, "#212431"))
        objectOf(lines[1], "line").baseEvent.hoveredInList = false
        verify(Qt.colorEqual(lines[1].color, "transparent"))
    }

    function test_instanceGeometry_data() {
        return [
            { tag: "immediate", line: 0, index: 0, zoomIn: 0 },
            { tag: "duration", line: 1, index: 0, zoomIn: 0 },
            { tag: "permanent", line: 2, index: 0, zoomIn: 0 },
            { tag: "immediate zoomed in", line: 0, index: 0, zoomIn: 6 },
            { tag: "duration zoomed in", line: 1, index: 1, zoomIn: 6 },
            { tag: "permanent zoomed in", line: 2, index: 0, zoomIn: 6 },
        ]
    }

    function test_instanceGeometry(data) {
        openWithLines()
        const flickable = part("flickable")
        for (let step = 0; step < data.zoomIn; ++step)
            mouseWheel(flickable, 50, 100, 0, 120)
        const ruler = root.ruler
        tryCompare(ruler, "contentWidth", flickable.contentWidth)
        tryVerify(() => Math.abs(ruler.currentMSecsPerPixel - 120000 / flickable.contentWidth) < 1e-9)
        const msPerPixel = ruler.currentMSecsPerPixel
        const item = instanceItems(data.line)[data.index]
        const shape = findChild(item, "instanceShape")
        const timeX = objectOf(item, "instance").startTime / msPerPixel
        if (data.line === 0) {
            compare(shape.width, 14)
            compare(shape.height, 14)
            compare(shape.rotation, 45)
            fuzzyCompare(item.x + item.width / 2, timeX, 0.001)
        } else if (data.line === 1) {
            fuzzyCompare(item.x, timeX, 0.001)
            fuzzyCompare(item.width, Math.max(8, 3000 / msPerPixel), 0.001)
            compare(item.height, 22)
        } else {
            fuzzyCompare(item.x, timeX, 0.001)
            fuzzyCompare(item.x + item.width, flickable.contentX + flickable.width, 0.001)
        }
        compare(shape.border.width, 1)
        objectOf(item, "instance").selected = true
        compare(shape.border.width, 2)
        verify(Qt.colorEqual(shape.border.color, "white"))
    }

    function test_selectionGestures() {
        openWithLines()
        const view = objectOf(root, "moduleView")
        const a = instanceItems(0)[0]
        const b1 = instanceItems(1)[0]
        const b2 = instanceItems(1)[1]

        // A press on an unselected instance selects it alone; with Ctrl or Shift it adds it.
        clickInstance(a)
        verify(objectOf(a, "instance").selected)
        clickInstance(b1)
        verify(objectOf(b1, "instance").selected)
        verify(!objectOf(a, "instance").selected)
        clickInstance(a, Qt.ControlModifier)
        clickInstance(b2, Qt.ShiftModifier)
        compare(selectedCount(), 3)
        // A release on a selected instance that the press did not select toggles it.
        clickInstance(b2, Qt.ControlModifier)
        verify(!objectOf(b2, "instance").selected)
        compare(selectedCount(), 2)

        // A tap on an empty part of a line: with Ctrl the selection stays, without it is cleared.
        const line = lineItems()[1]
        const empty = line.mapToItem(root, 700, line.height / 2)
        mouseClick(root, empty.x, empty.y, Qt.LeftButton, Qt.ControlModifier)
        compare(selectedCount(), 2)
        mouseClick(root, empty.x, empty.y)
        compare(selectedCount(), 0)

        // A double tap selects the whole line; with Ctrl it adds the line.
        mouseDoubleClickSequence(root, empty.x, empty.y)
        verify(objectOf(b1, "instance").selected && objectOf(b2, "instance").selected)
        compare(selectedCount(), 2)
        const lineA = lineItems()[0]
        const emptyA = lineA.mapToItem(root, 700, lineA.height / 2)
        mouseDoubleClickSequence(root, emptyA.x, emptyA.y, Qt.LeftButton, Qt.ControlModifier)
        compare(selectedCount(), 3)

        // Escape deselects all.
        keyClick(Qt.Key_Escape)
        compare(selectedCount(), 0)

        // Delete removes the selected instances in one undo entry.
        clickInstance(b1)
        clickInstance(a, Qt.ControlModifier)
        const undoBefore = ChronoboardWindowTest.undoCount()
        keyClick(Qt.Key_Delete)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(ChronoboardWindowTest.instanceTimes(1), [])
        compare(ChronoboardWindowTest.instanceTimes(2), [6000])
    }

    function test_dragInstance() {
        openWithLines()
        const b1 = instanceItems(1)[0]
        const msPerPixel = root.ruler.currentMSecsPerPixel
        const undoBefore = ChronoboardWindowTest.undoCount()
        const start = b1.mapToItem(root, 4, b1.height / 2)
        mousePress(root, start.x, start.y)
        for (let step = 1; step <= 5; ++step)
            mouseMove(root, start.x + step * 20, start.y)
        // Starting the drag selected it alone.
        verify(objectOf(b1, "instance").selected)
        mouseRelease(root, start.x + 100, start.y)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(ChronoboardWindowTest.instanceTimes(2), [6000, 1000 + 100 * msPerPixel])
        fuzzyCompare(b1.x, (1000 + 100 * msPerPixel) / msPerPixel, 0.001)

        // An immediate instance is placed by its centre.
        const a = instanceItems(0)[0]
        const centre = a.mapToItem(root, a.width / 2, a.height / 2)
        mousePress(root, centre.x, centre.y)
        for (let step = 1; step <= 4; ++step)
            mouseMove(root, centre.x + step * 10, centre.y)
        mouseRelease(root, centre.x + 40, centre.y)
        compare(ChronoboardWindowTest.instanceTimes(1), [4500 + 40 * msPerPixel])

        // Not while the player runs.
        mouseClick(part("playButton"))
        verify(Chronoboard.timerRunning)
        const again = instanceItems(0)[0]
        const point = again.mapToItem(root, again.width / 2, again.height / 2)
        mousePress(root, point.x, point.y)
        mouseMove(root, point.x + 30, point.y)
        mouseRelease(root, point.x + 30, point.y)
        Chronoboard.stopTimer()
        compare(ChronoboardWindowTest.instanceTimes(1), [4500 + 40 * msPerPixel])
    }

    function test_merge() {
        openWithLines()
        const button = part("mergeButton")
        verify(!button.visible)
        clickInstance(instanceItems(1)[0])
        clickInstance(instanceItems(0)[0], Qt.ControlModifier)
        verify(objectOf(root, "moduleView").mergeSelectionAllowed)
        tryCompare(button, "height", 29)
        compare(button.width, 190)
        const patternsBefore = ChronoboardWindowTest.patternCount()
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(button)
        compare(ChronoboardWindowTest.patternCount(), patternsBefore + 1)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        verify(!objectOf(root, "moduleView").mergeSelectionAllowed)
        tryCompare(button, "visible", false)
    }

    Component {
        id: payloadComponent
        EventOrPatternMimeDataItem {}
    }

    function test_drop() {
        openWithLines()
        const lines = lineItems()
        const msPerPixel = root.ruler.currentMSecsPerPixel
        const eventPayload = createTemporaryObject(payloadComponent, testCase, { eventOrPattern: objectOf(lines[1], "line").baseEvent })
        verify(eventPayload.mimeData !== null)

        // An event dropped on its line: one instance at the time under the drop, one entry.
        const undoBefore = ChronoboardWindowTest.undoCount()
        const point = lines[1].mapToItem(root, 300, lines[1].height / 2)
        verify(ChronoboardWindowTest.dropPayload(eventPayload, root, point.x, point.y))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(ChronoboardWindowTest.instanceTimes(2), [1000, 300 * msPerPixel, 6000].sort((a, b) => a - b))

        // A payload that the line's manager cannot handle is ignored.
        const patternPayload = createTemporaryObject(payloadComponent, testCase, { eventOrPattern: objectOf(lines[3], "line").pattern })
        const other = lines[0].mapToItem(root, 200, lines[0].height / 2)
        verify(!ChronoboardWindowTest.dropPayload(patternPayload, root, other.x, other.y))
        verify(!ChronoboardWindowTest.dropPayload(eventPayload, root, other.x, other.y))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(ChronoboardWindowTest.instanceTimes(1), [4500])
    }

    function test_patternInstance() {
        openWithLines()
        const line = lineItems()[3]
        const items = childrenNamed(line, "patternInstance", "x")
        compare(items.length, 1)
        const item = items[0]
        const msPerPixel = root.ruler.currentMSecsPerPixel
        // From A at 8000 to the end of B's 3 s at 8500.
        fuzzyCompare(item.x, 8000 / msPerPixel, 0.001)
        fuzzyCompare(item.width, Math.max(8, 3500 / msPerPixel), 0.001)
        compare(item.height, 10 + 22 * 2 + 6)
        const references = childrenNamed(item, "referenceInstance", "y")
        compare(references.length, 2)
        // A immediate, centred on the start, first row; B a bar on the second row.
        compare(references[0].width, 14)
        compare(references[0].x + 7, 0)
        compare(references[0].y, 13)
        fuzzyCompare(references[1].x, 500 / msPerPixel, 0.001)
        compare(references[1].y + 4, 13 + 28)

        // Pressed: selected, white 2 px border.
        const frame = findChild(item, "patternFrame")
        compare(frame.border.width, 1)
        const centre = item.mapToItem(root, item.width / 2, item.height / 2)
        mouseClick(root, centre.x, centre.y)
        verify(objectOf(item, "instance").selected)
        compare(frame.border.width, 2)
    }

    // The runs of a playing timeline: on a lasting instance at their time, on an immediate
    // one as its colour, on the line for runs made outside any instance; planned runs only
    // in debug builds; a drag clears the instance's runs.
    function test_executions() {
        openWithLines()
        const msPerPixel = root.ruler.currentMSecsPerPixel
        const b1 = instanceItems(1)[0]
        const b1Instance = objectOf(b1, "instance")
        b1Instance.addExecutionAtTime(1000)
        b1Instance.addExecutionAtTime(2500)
        let runs = childrenNamed(b1, "execution", "x")
        compare(runs.length, 2)
        // Planned runs are not drawn in a release build.
        verify(!runs[0].visible && !runs[1].visible)
        b1Instance.markExecutionAsExecuted(1000)
        b1Instance.markExecutionAsNotExecuted(2500)
        verify(runs[0].visible && runs[1].visible)
        compare(runs[0].width, 14)
        compare(runs[0].rotation, 45)
        fuzzyCompare(runs[0].x + 7, 0, 0.001)
        fuzzyCompare(runs[1].x + 7, 1500 / msPerPixel, 0.001)
        verify(Qt.colorEqual(runs[0].color, TarnelTheme.orvcolorOrange1))
        verify(Qt.colorEqual(runs[1].color, "#121212"))

        // An immediate instance takes the colour of its last run.
        const a = instanceItems(0)[0]
        const aShape = findChild(a, "instanceShape")
        const aInstance = objectOf(a, "instance")
        verify(Qt.colorEqual(aShape.color, TarnelTheme.grey5))
        aInstance.addExecutionAtTime(4500)
        verify(Qt.colorEqual(aShape.color, TarnelTheme.grey5))
        aInstance.markExecutionAsExecuted(4500)
        verify(Qt.colorEqual(aShape.color, TarnelTheme.orvcolorOrange1))
        aInstance.markWholeInstanceAsNotExecuted()
        verify(Qt.colorEqual(aShape.color, "#121212"))
        compare(childrenNamed(a, "execution", "x").length, 0)

        // A run made outside any instance is drawn on its event's line at its time.
        verify(ChronoboardWindowTest.addFreeExecution(1, 9000))
        const free = childrenNamed(lineItems()[0], "freeExecution", "x")
        compare(free.length, 1)
        verify(free[0].visible)
        fuzzyCompare(free[0].x + 7, 9000 / msPerPixel, 0.001)

        // Debug builds draw planned runs too, and label each line.
        b1Instance.addExecutionAtTime(3500)
        runs = childrenNamed(b1, "execution", "x")
        compare(runs.length, 3)
        verify(!runs[2].visible)
        const label = findChild(lineItems()[1], "debugLabel")
        verify(!label.visible)
        ApplicationUtils.isDebug = true
        verify(runs[2].visible)
        verify(Qt.colorEqual(runs[2].color, TarnelTheme.grey5))
        verify(label.visible)
        compare(label.text, "#2 - 2 inst.")
        compare(findChild(lineItems()[3], "debugLabel").text, "#4 - 1 inst.")
        ApplicationUtils.isDebug = false

        // Dragging the instance clears its runs as the drag starts.
        const start = b1.mapToItem(root, 4, b1.height / 2)
        mousePress(root, start.x, start.y)
        mouseMove(root, start.x + 10, start.y)
        compare(b1Instance.executions.count, 0)
        compare(childrenNamed(b1, "execution", "x").length, 0)
        mouseMove(root, start.x + 20, start.y)
        mouseRelease(root, start.x + 20, start.y)
    }

    // The time indicator: above the one selected instance, the time while dragging,
    // hidden when the instance scrolls out, typed times and drags move the instance.
    function test_timeIndicator() {
        openWithLines()
        const indicator = root.timeIndicator
        const label = findChild(indicator, "timeIndicatorLabel")
        const input = findChild(indicator, "timeIndicatorInput")
        const msPerPixel = root.ruler.currentMSecsPerPixel
        verify(!indicator.visible)

        const b2 = instanceItems(1)[1]
        clickInstance(b2)
        verify(indicator.visible)
        compare(label.text, "00:06.000")
        // Centred on the instance's left edge, above it.
        const edge = b2.mapToItem(root, 0, 0)
        fuzzyCompare(indicator.x + indicator.width / 2, edge.x, 1)
        verify(indicator.y + indicator.height <= edge.y)

        // Two selected: no indicator; one again: back.
        clickInstance(instanceItems(0)[0], Qt.ControlModifier)
        verify(!indicator.visible)
        clickInstance(instanceItems(0)[0], Qt.ControlModifier)
        verify(indicator.visible)

        // While the instance is dragged: the time under it, following it.
        const start = b2.mapToItem(root, 4, b2.height / 2)
        mousePress(root, start.x, start.y)
        for (let step = 1; step <= 5; ++step)
            mouseMove(root, start.x + step * 10, start.y)
        compare(label.text, Chronoboard.formatTime(root.ruler.convertPixelsToMSecs(b2.x, msPerPixel)))
        fuzzyCompare(indicator.x + indicator.width / 2, b2.mapToItem(root, 0, 0).x, 1)
        mouseRelease(root, start.x + 50, start.y)
        const moved = 6000 + 50 * msPerPixel
        compare(ChronoboardWindowTest.instanceTimes(2), [1000, moved])
        compare(label.text, Chronoboard.formatTime(moved))

        // A typed time moves the instance: one entry.
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(indicator)
        tryVerify(() => input.activeFocus)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Delete)
        typeText("0:12.5x")
        compare(input.text, "0:12.5")
        keyClick(Qt.Key_Return)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(ChronoboardWindowTest.instanceTimes(2), [1000, 12500])
        compare(label.text, "00:12.500")
        verify(label.visible)
        // Escape drops a typed time.
        mouseClick(indicator)
        tryVerify(() => input.activeFocus)
        typeText("3")
        keyClick(Qt.Key_Escape)
        verify(label.visible)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(ChronoboardWindowTest.instanceTimes(2), [1000, 12500])

        // Dragging the indicator drags the instance: one entry.
        const grip = indicator.mapToItem(root, indicator.width / 2, indicator.height / 2)
        const itemX = b2.x
        mousePress(root, grip.x, grip.y)
        for (let step = 1; step <= 4; ++step)
            mouseMove(root, grip.x - step * 10, grip.y)
        fuzzyCompare(b2.x, itemX - 40, 0.001)
        mouseRelease(root, grip.x - 40, grip.y)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 2)
        compare(ChronoboardWindowTest.instanceTimes(2), [1000, root.ruler.convertPixelsToMSecs(itemX - 40, msPerPixel)])

        // Scrolled out to the left: hidden; back: shown.
        const flickable = part("flickable")
        for (let step = 0; step < 10; ++step)
            mouseWheel(flickable, 50, 100, 0, 120)
        tryCompare(root.ruler, "contentWidth", flickable.contentWidth)
        flickable.contentX = b2.x + 20
        verify(!indicator.visible)
        flickable.contentX = 0
        verify(indicator.visible)

        // Deselected: closed. Delete closes it too.
        keyClick(Qt.Key_Escape)
        verify(!indicator.visible)
        verify(objectOf(indicator, "target") === null)
        clickInstance(b2)
        verify(indicator.visible)
        keyClick(Qt.Key_Delete)
        verify(!indicator.visible)
        compare(ChronoboardWindowTest.instanceTimes(2), [1000])
    }

    // A pattern instance shows its start in the indicator and clears its runs when dragged.
    function test_patternTimeIndicator() {
        openWithLines()
        const item = childrenNamed(lineItems()[3], "patternInstance", "x")[0]
        const instance = objectOf(item, "instance")
        // B's instance in the pattern (a bar, which draws its runs).
        let reference = instance.eventInstances.get(0)
        if (reference.duration === 0)
            reference = instance.eventInstances.get(1)
        compare(reference.duration, 3000)
        reference.addExecutionAtTime(9000)
        reference.markExecutionAsExecuted(9000)
        const runs = childrenNamed(item, "execution", "x")
        compare(runs.length, 1)
        verify(runs[0].visible)
        const centre = item.mapToItem(root, item.width / 2, item.height / 2)
        mouseClick(root, centre.x, centre.y)
        verify(root.timeIndicator.visible)
        compare(findChild(root.timeIndicator, "timeIndicatorLabel").text, "00:08.000")
        mousePress(root, centre.x, centre.y)
        mouseMove(root, centre.x + 10, centre.y)
        compare(reference.executions.count, 0)
        mouseMove(root, centre.x + 20, centre.y)
        mouseRelease(root, centre.x + 20, centre.y)
        verify(root.timeIndicator.visible)
        compare(findChild(root.timeIndicator, "timeIndicatorLabel").text,
                Chronoboard.formatTime(instance.startTime))
        verify(instance.startTime > 8000)
    }

    // The lines and the events panel's list scroll together; negative places count as 0.
    function test_scrollWithEventsPanel() {
        openWithLines()
        const panel = part("eventsPanel")
        const flickable = part("flickable")
        compare(panel.contentY, 0)
        flickable.contentY = 30
        compare(panel.contentY, 30)
        panel.contentY = 12
        compare(flickable.contentY, 12)
        panel.contentY = -8
        compare(flickable.contentY, 0)
        flickable.contentY = -5
        compare(panel.contentY, 0)
    }

    function panelRows() {
        return childrenNamed(part("eventsList"), "eventsPanelRow", "y")
    }

    // Waits until the list holds @p count rows placed one under the other.
    function settledPanelRows(count) {
        tryVerify(() => {
            const rows = panelRows()
            if (rows.length !== count)
                return false
            for (let index = 1; index < rows.length; ++index)
                if (rows[index].y !== rows[index - 1].y + rows[index - 1].height)
                    return false
            return true
        })
        return panelRows()
    }

    // Hovers the row and clicks its button @p name (shown on hover).
    function clickRowButton(row, name) {
        const point = row.mapToItem(root, 60, 16)
        mouseMove(root, point.x - 1, point.y)
        mouseMove(root, point.x, point.y)
        const button = findChild(row, name)
        tryVerify(() => button.visible, 1000, name + " shown")
        mouseClick(button)
    }

    // The events panel's list: one row per event or pattern beside its line; hovering
    // highlights the line; "+", duplicate and delete make one entry each.
    function test_eventsPanel() {
        openWithLines()
        tryVerify(() => panelRows().length === 4)
        let rows = panelRows()
        compare(rows.map(row => row.height), lineItems().map(line => line.height))
        compare(rows.map(row => findChild(row, "rowName").text), ["A", "B", "C", "P"])
        compare(childrenNamed(rows[3], "referenceEventRow", "y").length, 2)
        // The rows sit beside their lines.
        compare(rows[1].mapToItem(root, 0, 0).y, lineItems()[1].mapToItem(root, 0, 0).y)

        // Hovering a row marks its event; its line shows the highlight.
        const hover = rows[1].mapToItem(root, 60, 16)
        mouseMove(root, hover.x, hover.y)
        tryVerify(() => objectOf(lineItems()[1], "line").baseEvent.hoveredInList)
        verify(Qt.colorEqual(lineItems()[1].color, TarnelTheme.grey8))

        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(part("addEventButton"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        rows = settledPanelRows(5)
        compare(rows.map(row => findChild(row, "rowName").text), ["A", "B", "C", "P", "New Event"])
        tryVerify(() => lineItems().length === 5)

        // B is duplicated beside it; A is deleted and the others stay.
        clickRowButton(rows[1], "duplicateButton")
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 2)
        rows = settledPanelRows(6)
        compare(rows.map(row => findChild(row, "rowName").text), ["A", "B", "Copy of B", "C", "P", "New Event"])
        clickRowButton(rows[0], "deleteButton")
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 3)
        rows = settledPanelRows(5)
        compare(rows.map(row => findChild(row, "rowName").text), ["B", "Copy of B", "C", "P", "New Event"])
        tryVerify(() => lineItems().length === 5)
    }

    // A pattern row: its delete button cancels a name edit first; a reference event's
    // button removes it from the pattern.
    function test_eventsPanelPattern() {
        openWithLines()
        tryVerify(() => panelRows().length === 4)
        const row = panelRows()[3]
        const pattern = objectOf(lineItems()[3], "line").pattern
        const undoBefore = ChronoboardWindowTest.undoCount()

        const reference = childrenNamed(row, "referenceEventRow", "y")[0]
        const point = reference.mapToItem(root, 60, 13)
        mouseMove(root, point.x, point.y)
        const removeButton = findChild(reference, "deleteReferenceButton")
        tryVerify(() => removeButton.visible)
        mouseClick(removeButton)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        tryCompare(pattern.referenceEvents, "count", 1)

        pattern.nameEditing = true
        const input = findChild(row, "patternNameInput")
        tryVerify(() => input.visible && input.activeFocus)
        mouseClick(findChild(row, "deleteButton"))
        verify(!pattern.nameEditing)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(panelRows().length, 4)
        clickRowButton(row, "deleteButton")
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 2)
        tryVerify(() => panelRows().length === 3)
    }

    // While the player runs only the run-now button is offered; its run shows on the line.
    function test_eventsPanelWhilePlaying() {
        openWithLines()
        tryVerify(() => panelRows().length === 4)
        mouseClick(part("playButton"))
        verify(Chronoboard.timerRunning)
        verify(!part("addEventButton").visible)
        const row = panelRows()[0]
        const point = row.mapToItem(root, 60, 16)
        mouseMove(root, point.x, point.y)
        tryVerify(() => findChild(row, "runNowButton").visible)
        verify(!findChild(row, "duplicateButton").visible)
        verify(!findChild(row, "deleteButton").visible)
        // No reordering and no drag out of the panel either.
        verify(!row.draggable)
        verify(!findChild(row, "rowGrabHandle").visible)
        mouseClick(findChild(row, "runNowButton"))
        tryVerify(() => childrenNamed(lineItems()[0], "freeExecution", "x").length === 1)
    }

    // An event's name opens it in the inspector; its name is saved when the field loses
    // the focus; the back button closes it.
    function test_eventInspector() {
        openWithLines()
        tryVerify(() => panelRows().length === 4)
        const event = objectOf(lineItems()[1], "line").baseEvent
        const inspector = part("eventInspector")
        verify(!inspector.visible)
        mouseClick(findChild(panelRows()[1], "rowName"))
        verify(event.inEditionMode)
        verify(inspector.visible)
        tryVerify(() => !part("eventsList").visible)
        // The line of the event being edited shows the highlight.
        verify(Qt.colorEqual(lineItems()[1].color, TarnelTheme.grey8))

        const input = findChild(inspector, "eventNameInput")
        compare(input.text, "B")
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(input)
        tryVerify(() => input.activeFocus)
        keySequence(StandardKey.SelectAll)
        typeText("Bell")
        compare(ChronoboardWindowTest.undoCount(), undoBefore)
        // Leaving the field saves the name: one entry.
        mouseClick(findChild(inspector, "inspectorBackButton"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(event.name, "Bell")
        verify(!event.inEditionMode)
        tryVerify(() => !inspector.visible)
        tryVerify(() => part("eventsList").visible)
        compare(findChild(panelRows()[1], "rowName").text, "Bell")

        // Escape drops the typed name.
        mouseClick(findChild(panelRows()[1], "rowName"))
        mouseClick(input)
        tryVerify(() => input.activeFocus)
        typeText("Dropped")
        keyClick(Qt.Key_Escape)
        mouseClick(findChild(inspector, "inspectorBackButton"))
        compare(event.name, "Bell")
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
    }

    // Drags the row @p row of the panel by its free surface (right of its name) to the window's
    // height @p toY, in small steps.
    function dragPanelRow(row, toY) {
        const start = row.mapToItem(root, 225, 16)
        mousePress(root, start.x, start.y)
        const steps = 12
        for (let step = 1; step <= steps; ++step) {
            mouseMove(root, start.x, start.y + (toY - start.y) * step / steps)
            wait(5)
        }
        wait(20)
        mouseRelease(root, start.x, toY)
        wait(20)
    }

    function rowNames() {
        return panelRows().map(row => findChild(row, "rowName").text)
    }

    // Dragging the third row above the first moves it there by order ids: one entry, and
    // the rows follow; the names and buttons of the rows keep their clicks.
    function test_eventsPanelReorder() {
        openWithLines()
        settledPanelRows(4)
        const moved = objectOf(lineItems()[2], "line").baseEvent
        const undoBefore = ChronoboardWindowTest.undoCount()
        const first = panelRows()[0].mapToItem(root, 0, 0)
        dragPanelRow(panelRows()[2], first.y + 4)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        // C took A's order id; the others moved one step down.
        compare(moved.orderId, 1)
        tryVerify(() => rowNames().join() === "C,A,B,P", 2000, rowNames().join())
        settledPanelRows(4)
        tryVerify(() => lineItems().map(line => objectOf(line, "line").baseEvent
                                        ? objectOf(line, "line").baseEvent.name : "P").join() === "C,A,B,P")

        // Its undo puts the rows back.
        ChronoboardWindowTest.undo()
        tryVerify(() => rowNames().join() === "A,B,C,P", 2000, rowNames().join())
        compare(moved.orderId, 3)
    }

    // An event row's grab handle starts a drag of the row's payload, which a line takes as a
    // new instance; reference events have no handle and no payload.
    function test_eventsPanelDragOut() {
        openWithLines()
        const rows = settledPanelRows(4)
        const row = rows[1]
        const handle = findChild(row, "rowGrabHandle")
        verify(!handle.visible)
        const over = row.mapToItem(root, 150, 16)
        mouseMove(root, over.x, over.y)
        tryVerify(() => handle.visible)
        const payload = findChild(row, "eventsPanelItem").payload
        compare(payload.eventOrPattern, objectOf(lineItems()[1], "line").baseEvent)
        verify(payload.mimeData !== null)

        const dragsBefore = ChronoboardWindowTest.dragsStarted()
        const start = handle.mapToItem(root, handle.width / 2, handle.height / 2)
        mousePress(root, start.x, start.y)
        for (let step = 1; step <= 10; ++step) {
            mouseMove(root, start.x + 20 * step, start.y + 3 * step)
            wait(5)
        }
        tryVerify(() => ChronoboardWindowTest.dragsStarted() === dragsBefore + 1)
        mouseRelease(root, start.x + 200, start.y + 30)
        // The list's own row drag did not start under the handle.
        compare(rowNames(), ["A", "B", "C", "P"])

        // Dropped on the line of its event, the payload makes an instance there: one entry.
        const undoBefore = ChronoboardWindowTest.undoCount()
        const point = lineItems()[1].mapToItem(root, 300, lineItems()[1].height / 2)
        verify(ChronoboardWindowTest.dropPayload(payload, root, point.x, point.y))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(ChronoboardWindowTest.instanceTimes(2).length, 3)

        // The pattern row carries its pattern; its reference events carry nothing.
        compare(findChild(rows[3], "eventsPanelItem").payload.eventOrPattern, objectOf(lineItems()[3], "line").pattern)
        const reference = childrenNamed(rows[3], "referenceEventRow", "y")[0]
        compare(findChild(reference, "rowGrabHandle"), null)
        compare(reference.payload, undefined)
    }

    // Opens the event of the line @p index in the inspector; the event.
    function openInspectorOn(index) {
        settledPanelRows(4)
        const event = objectOf(lineItems()[index], "line").baseEvent
        mouseClick(findChild(panelRows()[index], "rowName"))
        verify(event.inEditionMode)
        tryVerify(() => part("eventInspector").visible)
        settleInspector()
        return event
    }

    // Waits until the inspector's expanders are placed one under the other.
    function settleInspector() {
        tryVerify(() => {
            const effects = findChild(part("eventInspector"), "effectExpander")
            const triggering = findChild(part("eventInspector"), "triggeringExpander")
            const conditions = findChild(part("eventInspector"), "conditionsExpander")
            return triggering.y === effects.y + effects.height && conditions.y === triggering.y + triggering.height
        })
    }

    function inspectorPart(objectName) {
        const found = findChild(part("eventInspector"), objectName)
        verify(found !== null, "no item " + objectName)
        return found
    }

    function effectRows() {
        return childrenNamed(inspectorPart("effectList"), "effectRow", "y")
    }

    function conditionRows() {
        return childrenNamed(inspectorPart("conditionList"), "conditionRow", "y")
    }

    // The editor shown in the effect or condition row @p row.
    function editorOf(row) {
        const loader = findChild(row, "editorLoader")
        tryVerify(() => loader.item !== null, 2000, "editor shown")
        return loader.item
    }

    // Waits until @p item has stopped moving (its column or list has placed it).
    function waitForStill(item) {
        let last = null
        tryVerify(() => {
            const point = item.mapToItem(root, 0, 0)
            const still = last !== null && point.x === last.x && point.y === last.y && item.height > 0
            last = point
            if (!still)
                wait(20)
            return still
        })
    }

    // Finds the entry of the combo box @p box whose text is @p text, and clicks it.
    function chooseIn(box, text) {
        verify(box.visible && box.enabled, box.objectName + " usable")
        waitForStill(box)
        mouseClick(box)
        tryVerify(() => box.popup.opened)
        function find(item) {
            for (let index = 0; index < item.children.length; ++index) {
                const child = item.children[index]
                if (child.text === text && child.highlighted !== undefined)
                    return child
                const found = find(child)
                if (found)
                    return found
            }
            return null
        }
        let entry = null
        tryVerify(() => {
            entry = find(box.popup.contentItem)
            return entry !== null && entry.height > 0 && entry.mapToItem(null, 0, 0).y >= 0
        }, 2000, "entry " + text)
        wait(250) // the popup has finished growing
        mouseClick(entry)
        tryVerify(() => !box.popup.visible)
        compare(box.displayText, text)
    }

    // The texts of the entries of the combo box @p box.
    function entriesOf(box) {
        const texts = []
        for (let index = 0; index < box.count; ++index)
            texts.push(box.textAt(index))
        return texts
    }

    // Opens the add menu of @p expander and clicks its choice @p choice.
    function addFrom(expander, choice) {
        settleInspector()
        mouseClick(expander.headerAddIcon)
        const popup = expander.choicePopup
        tryVerify(() => popup.opened && popup.opacity === 1)
        const item = findChild(popup.contentItem, "choice_" + choice)
        verify(item !== null, "choice " + choice)
        mouseClick(item)
        tryVerify(() => !popup.visible)
        settleInspector()
    }

    function typeIn(field, text) {
        waitForStill(field)
        mouseClick(field)
        tryVerify(() => field.activeFocus)
        keySequence(StandardKey.SelectAll)
        keyClick(Qt.Key_Delete)
        if (text !== "")
            typeText(text)
    }

    // The inspector's page: titles with the counts, and the back button closing the editors.
    function test_inspectorExpanders() {
        openWithLines()
        const event = objectOf(lineItems()[1], "line").baseEvent
        Chronoboard.createEmptyIOPEffect(event)
        Chronoboard.createEmptyServiceEffect(event)
        Chronoboard.createEmptyValueCondition(event)
        openInspectorOn(1)
        compare(inspectorPart("effectsTitle").text, "EFFECTS (2)")
        compare(inspectorPart("triggeringTitle").text, "TRIGGERING")
        compare(inspectorPart("conditionsTitle").text, "CONDITIONS (1)")
        // The new effects and condition are being edited: their editors show.
        tryVerify(() => effectRows().length === 2 && conditionRows().length === 1)
        verify(editorOf(effectRows()[0]) !== null)
        compare(findChild(effectRows()[0], "rowLabel").text, event.effects.get(0).shortLabel)
        compare(findChild(conditionRows()[0], "rowLabel").text, event.conditions.get(0).shortLabel)
        // Back: the event and every editor leave edition mode.
        mouseClick(inspectorPart("inspectorBackButton"))
        verify(!event.inEditionMode)
        for (let index = 0; index < event.effects.count; ++index)
            verify(!event.effects.get(index).inEditionMode)
        verify(!event.conditions.get(0).inEditionMode)
    }

    function test_effectChoices_data() {
        return [
            { tag: "Value", choice: "Value", type: EffectType.IOP },
            { tag: "Service", choice: "Service", type: EffectType.SERVICE },
            { tag: "Mapping", choice: "Mapping", type: EffectType.MAPPING },
        ]
    }

    // The effects' add menu offers three kinds (no agent on/off); each makes its empty effect.
    function test_effectChoices(data) {
        openWithLines()
        const event = openInspectorOn(0)
        const expander = inspectorPart("effectExpander")
        mouseClick(expander.headerAddIcon)
        const popup = expander.choicePopup
        tryVerify(() => popup.opened)
        compare(childrenNamed(popup.contentItem, "choice_Value", "y").length, 1)
        compare(childrenNamed(popup.contentItem, "choice_Service", "y").length, 1)
        compare(childrenNamed(popup.contentItem, "choice_Mapping", "y").length, 1)
        compare(childrenNamed(popup.contentItem, "choice_Agent", "y").length, 0)
        // Escape closes the menu and adds nothing.
        keyClick(Qt.Key_Escape)
        tryVerify(() => !popup.visible)
        compare(event.effects.count, 0)

        const undoBefore = ChronoboardWindowTest.undoCount()
        addFrom(expander, data.choice)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(event.effects.count, 1)
        compare(event.effects.get(0).type, data.type)
        compare(inspectorPart("effectsTitle").text, "EFFECTS (1)")
    }

    // Effects are reordered by dragging (one entry) and deleted by their button (one entry).
    function test_effectsReorderAndDelete() {
        openWithLines()
        ChronoboardWindowTest.addAgents()
        const event = objectOf(lineItems()[0], "line").baseEvent
        Chronoboard.createEmptyIOPEffect(event)
        Chronoboard.createEmptyServiceEffect(event)
        Chronoboard.createEmptyMappingEffect(event)
        event.closeAllEffectsInEditionMode()
        openInspectorOn(0)
        tryVerify(() => effectRows().length === 3)
        const mapping = event.effects.get(2)
        compare(mapping.type, EffectType.MAPPING)
        const orderBefore = mapping.order
        const firstOrder = event.effects.get(0).order

        // The third effect dragged above the first.
        const undoBefore = ChronoboardWindowTest.undoCount()
        const rows = effectRows()
        const start = rows[2].mapToItem(root, 150, 16)
        const top = rows[0].mapToItem(root, 150, 0)
        mousePress(root, start.x, start.y)
        for (let step = 1; step <= 12; ++step) {
            mouseMove(root, start.x, start.y + (top.y + 4 - start.y) * step / 12)
            wait(5)
        }
        wait(20)
        mouseRelease(root, start.x, top.y + 4)
        wait(20)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(mapping.order, firstOrder)
        verify(mapping.order !== orderBefore)
        tryVerify(() => objectOf(findChild(effectRows()[0], "effectItem"), "item") === mapping)

        // Delete the second row's effect.
        const second = effectRows()[1]
        const hover = second.mapToItem(root, 150, 16)
        mouseMove(root, hover.x, hover.y)
        mouseClick(findChild(second, "deleteButton"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 2)
        compare(event.effects.count, 2)
        tryVerify(() => effectRows().length === 2)
    }

    function test_valueEffectEditor_data() {
        return [
            { tag: "integer", input: "level", value: "12", saves: true, saved: "12" },
            { tag: "empty value", input: "level", value: "", saves: false },
            { tag: "bool", input: "open", boolean: true, saves: true, saved: "true" },
            { tag: "impulsion", input: "kick", saves: true, saved: "" },
        ]
    }

    // The value effect's editor: the input's type decides the value field; save is offered
    // only for a valid form and makes one entry.
    function test_valueEffectEditor(data) {
        openWithLines()
        verify(ChronoboardWindowTest.addAgents())
        const event = openInspectorOn(0)
        addFrom(inspectorPart("effectExpander"), "Value")
        const effect = event.effects.get(0)
        verify(effect.inEditionMode)
        const editor = editorOf(effectRows()[0])
        const agentBox = findChild(editor, "agentBox")
        compare(agentBox.displayText, "Select an agent")
        compare(entriesOf(agentBox), ["pipe", "pump", "tank"])
        chooseIn(agentBox, "tank")
        const inputBox = findChild(editor, "inputBox")
        compare(inputBox.displayText, "Select an input")
        chooseIn(inputBox, data.input)
        const valueField = findChild(editor, "valueField")
        const booleanBox = findChild(editor, "booleanBox")
        const save = findChild(editor, "saveButton")
        compare(booleanBox.visible, data.boolean === true)
        compare(valueField.visible, data.value !== undefined)
        if (data.boolean)
            chooseIn(booleanBox, "true")
        if (data.value !== undefined) {
            compare(findChild(editor, "inputTypeLabel").text, "INTEGER")
            verify(findChild(valueField, "valueError").visible)
            typeIn(findChild(valueField, "valueInput"), data.value)
            compare(findChild(valueField, "valueError").visible, data.value === "")
        }
        compare(save.visible, data.saves)
        if (!data.saves)
            return
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(save)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(effect.instance.name, "tank")
        compare(effect.io.name, data.input)
        compare((effect.value === undefined || effect.value === null) ? "" : String(effect.value), data.saved)
        verify(!effect.inEditionMode)
    }

    // The service effect's editor: an agent without services says so; a service's two
    // arguments get one field each, saved in order.
    function test_serviceEffectEditor() {
        openWithLines()
        verify(ChronoboardWindowTest.addAgents())
        const event = openInspectorOn(0)
        addFrom(inspectorPart("effectExpander"), "Service")
        const effect = event.effects.get(0)
        const editor = editorOf(effectRows()[0])
        chooseIn(findChild(editor, "agentBox"), "pipe")
        verify(findChild(editor, "noServiceText").visible)
        compare(findChild(editor, "noServiceText").text, "This agent has no service")
        verify(!findChild(editor, "serviceBox").visible)
        verify(!findChild(editor, "saveButton").visible)

        chooseIn(findChild(editor, "agentBox"), "tank")
        verify(!findChild(editor, "noServiceText").visible)
        chooseIn(findChild(editor, "serviceBox"), "reset")
        compare(findChild(editor, "argumentsTitle").text, "Arguments (2)")
        const rows = childrenNamed(editor, "argumentRow", "y")
        compare(rows.length, 2)
        compare(findChild(rows[0], "argumentLabel").text, "count (INTEGER)")
        compare(findChild(rows[1], "argumentLabel").text, "label (STRING)")
        typeIn(findChild(rows[0], "argumentInput"), "7")
        typeIn(findChild(rows[1], "argumentInput"), "x")
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(findChild(editor, "saveButton"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(effect.instance.name, "tank")
        compare(effect.systemViewService.name, "reset")
        compare(effect.arguments.count, 2)
        compare(String(effect.arguments.get(0).value), "7")
        compare(String(effect.arguments.get(1).value), "x")
    }

    // The mapping effect's editor: neither agent list offers the agent chosen on the other
    // side; saving sends both sides and the switch.
    function test_mappingEffectEditor() {
        openWithLines()
        verify(ChronoboardWindowTest.addAgents())
        const event = openInspectorOn(0)
        addFrom(inspectorPart("effectExpander"), "Mapping")
        const effect = event.effects.get(0)
        const editor = editorOf(effectRows()[0])
        const fromBox = findChild(editor, "fromAgentBox")
        const toBox = findChild(editor, "toAgentBox")
        chooseIn(fromBox, "tank")
        tryCompare(toBox, "count", 2)
        compare(entriesOf(toBox), ["pipe", "pump"])
        chooseIn(toBox, "pipe")
        tryCompare(fromBox, "count", 2)
        compare(entriesOf(fromBox), ["pump", "tank"])
        compare(fromBox.currentText, "tank")
        chooseIn(findChild(editor, "outputBox"), "height")
        verify(!findChild(editor, "saveButton").visible)
        chooseIn(findChild(editor, "inputBox"), "in")
        mouseClick(findChild(editor, "offButton"))
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(findChild(editor, "saveButton"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(effect.otherInstance.name, "tank")
        compare(effect.otherOutput.name, "height")
        compare(effect.instance.name, "pipe")
        compare(effect.input.name, "in")
        compare(effect.on, false)
    }

    // An existing on/off effect is edited and saved.
    function test_agentOnOffEditor() {
        openWithLines()
        verify(ChronoboardWindowTest.addAgents())
        const event = objectOf(lineItems()[0], "line").baseEvent
        Chronoboard.createEmptyAgentOnOffEffect(event)
        const effect = event.effects.get(0)
        effect.inEditionMode = false
        openInspectorOn(0)
        tryVerify(() => effectRows().length === 1)
        mouseClick(findChild(effectRows()[0], "editButton"))
        verify(effect.inEditionMode)
        const editor = editorOf(effectRows()[0])
        compare(findChild(editor, "onOffLabel").text, "Turn to :")
        chooseIn(findChild(editor, "agentBox"), "pump")
        mouseClick(findChild(editor, "onButton"))
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(findChild(editor, "saveButton"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(effect.instance.name, "pump")
        compare(effect.on, true)
        verify(!effect.inEditionMode)
    }

    // Conditions: "Value" and "Agent" are offered; each editor saves; a dragged condition
    // keeps its place.
    function test_conditions() {
        openWithLines()
        verify(ChronoboardWindowTest.addAgents())
        const event = openInspectorOn(0)
        const expander = inspectorPart("conditionsExpander")
        mouseClick(expander.headerAddIcon)
        tryVerify(() => expander.choicePopup.opened)
        const choices = expander.choicePopup.contentItem
        compare(childrenNamed(choices, "choice_Value", "y").length, 1)
        compare(childrenNamed(choices, "choice_Agent", "y").length, 1)
        compare(childrenNamed(choices, "choice_Service", "y").length, 0)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !expander.choicePopup.visible)

        let undoBefore = ChronoboardWindowTest.undoCount()
        addFrom(expander, "Value")
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        const value = event.conditions.get(0)
        compare(value.type, ConditionType.VALUE)
        let editor = editorOf(conditionRows()[0])
        chooseIn(findChild(editor, "agentBox"), "tank")
        compare(findChild(editor, "outputBox").displayText, "Select an output")
        chooseIn(findChild(editor, "outputBox"), "height")
        const operatorBox = findChild(editor, "operatorBox")
        const operatorText = operatorBox.textAt(2)
        chooseIn(operatorBox, operatorText)
        typeIn(findChild(findChild(editor, "valueField"), "valueInput"), "5")
        undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(findChild(editor, "saveButton"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(value.instance.name, "tank")
        compare(value.output.name, "height")
        compare(value.valueOperator, Chronoboard.allConditionOperators.getValue(2))
        compare(String(value.value), "5")

        addFrom(expander, "Agent")
        const agent = event.conditions.get(1)
        compare(agent.type, ConditionType.AGENT)
        tryVerify(() => conditionRows().length === 2)
        editor = editorOf(conditionRows()[1])
        compare(findChild(editor, "onOffLabel").text, "Must be :")
        chooseIn(findChild(editor, "agentBox"), "pipe")
        mouseClick(findChild(editor, "offButton"))
        undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(findChild(editor, "saveButton"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(agent.instance.name, "pipe")
        compare(agent.shallBeStarted, false)
        compare(inspectorPart("conditionsTitle").text, "CONDITIONS (2)")

        // The second condition dragged above the first: nothing changes.
        const orders = [value.order, agent.order]
        const rows = conditionRows()
        const start = rows[1].mapToItem(root, 150, 16)
        const top = rows[0].mapToItem(root, 150, 0)
        mousePress(root, start.x, start.y)
        for (let step = 1; step <= 12; ++step) {
            mouseMove(root, start.x, start.y + (top.y + 4 - start.y) * step / 12)
            wait(5)
        }
        wait(20)
        mouseRelease(root, start.x, top.y + 4)
        wait(20)
        compare([value.order, agent.order], orders)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
    }

    // The triggering: temporality, its summary and fields; each field sends its number when
    // its editing ends (one entry); the current temporality chosen again sends nothing.
    function test_triggering() {
        openWithLines()
        const event = openInspectorOn(0)
        const triggering = event.triggering
        const box = inspectorPart("temporalityBox")
        compare(box.displayText, "Immediate")
        compare(inspectorPart("triggeringSummary").text, "immediate")
        verify(!inspectorPart("durationField").visible)
        verify(!inspectorPart("randomBox").visible)

        let undoBefore = ChronoboardWindowTest.undoCount()
        chooseIn(box, "Immediate")
        compare(ChronoboardWindowTest.undoCount(), undoBefore)
        chooseIn(box, "Duration")
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(triggering.temporality, Temporality.DURATION)
        const duration = inspectorPart("durationField")
        verify(duration.visible)
        compare(findChild(duration, "unitLabel").text, "ms")
        typeIn(findChild(duration, "numberInput"), "1500")
        keyClick(Qt.Key_Return)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 2)
        compare(triggering.duration, 1500)
        compare(inspectorPart("triggeringSummary").text, "1500 ms")

        // Repeat: "Repeat", then "Repeat every" with its interval.
        const repeat = inspectorPart("repeatBox")
        compare(repeat.text, "Repeat")
        mouseClick(repeat)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 3)
        verify(triggering.repeat)
        compare(repeat.text, "Repeat every")
        const interval = inspectorPart("repeatIntervalField")
        tryVerify(() => interval.visible)
        typeIn(findChild(interval, "numberInput"), "250")
        keyClick(Qt.Key_Return)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 4)
        compare(triggering.repeatInterval, 250)

        // Random: "min" and "max"; the repeat is at random.
        mouseClick(inspectorPart("randomBox"))
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 5)
        verify(triggering.random)
        compare(repeat.text, "Repeat at random")
        verify(!interval.visible)
        const min = inspectorPart("randomMinField")
        const max = inspectorPart("randomMaxField")
        verify(min.visible && max.visible)
        compare(findChild(min, "fieldLabel").text, "min")
        compare(findChild(max, "fieldLabel").text, "max")
        typeIn(findChild(min, "numberInput"), "100")
        typeIn(findChild(max, "numberInput"), "900")
        keyClick(Qt.Key_Return)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 7)
        compare(triggering.randomMin, 100)
        compare(triggering.randomMax, 900)

        chooseIn(box, "Permanent")
        compare(inspectorPart("triggeringSummary").text, "permanent")
        verify(!inspectorPart("durationField").visible)
        verify(inspectorPart("randomBox").visible)
    }

    // While the player runs the inspector is read-only, and starting it closes the editors.
    function test_inspectorWhilePlaying() {
        openWithLines()
        verify(ChronoboardWindowTest.addAgents())
        const event = openInspectorOn(0)
        addFrom(inspectorPart("effectExpander"), "Value")
        addFrom(inspectorPart("conditionsExpander"), "Agent")
        const effect = event.effects.get(0)
        const condition = event.conditions.get(0)
        verify(effect.inEditionMode && condition.inEditionMode)

        Chronoboard.startTimer(objectOf(root, "currentTimeline"))
        verify(Chronoboard.timerRunning)
        verify(!effect.inEditionMode)
        verify(!condition.inEditionMode)
        verify(inspectorPart("eventNameInput").readOnly)
        verify(!inspectorPart("effectExpander").headerAddIcon.visible)
        verify(!inspectorPart("conditionsExpander").headerAddIcon.visible)
        verify(!inspectorPart("temporalityBox").enabled)
        verify(!findChild(effectRows()[0], "deleteButton").visible)
        verify(!effectRows()[0].draggable)
        // An editor opened now is read-only and offers no save.
        mouseClick(findChild(effectRows()[0], "editButton"))
        const editor = editorOf(effectRows()[0])
        verify(!findChild(editor, "agentBox").enabled)
        verify(!findChild(editor, "saveButton").visible)
    }
}
