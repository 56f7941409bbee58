import QtQuick 2.15
import QtTest 1.15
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

    function part(objectName) {
        const found = findChild(root, objectName)
        verify(found !== null, "no item " + objectName)
        return found
    }

    function init() {
        Tarnel.showFrameRate = false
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
        verify(root.moduleView !== null)
        compare(root.moduleView.timelineBackgroundItem, root.ruler)

        // A resize is written back to the module view, which a new window takes again.
        ChronoboardWindowTest.resizeWindow(root, 900, 500)
        tryCompare(root.moduleView, "width", 900)
        tryCompare(root.moduleView, "height", 500)

        // The frame-rate display: no figures before the first frame, then rounded ones.
        Tarnel.showFrameRate = true
        compare(root.windowTitle, "FPS: 0 -- Frame time: ... ms")
        tryVerify(() => /^FPS: \d+ -- Frame time: \d+ ms$/.test(root.windowTitle), 5000,
                  "title " + root.windowTitle)
        Tarnel.showFrameRate = false
        compare(root.windowTitle, "Events & Timeline")
    }

    function test_player() {
        const timeline = root.currentTimeline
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
        Chronoboard.deleteTimelineAction(root.currentTimeline)
        compare(ChronoboardWindowTest.timelineCount(), 0)
        tryCompare(root, "currentTimeline", null)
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

    function rowOf(index) {
        const popup = part("selectorPopup")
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

    function typeText(text) {
        for (const character of text)
            keyClick(character)
    }

    function test_selector() {
        const selector = part("timelineSelector")
        const text = part("selectorText")
        const first = root.currentTimeline
        compare(text.text, first.name)
        compare(selector.width, 350)
        compare(selector.height, 24)

        // "CREATE NEW" with a name: one entry, the new timeline is the current one.
        const undoBefore = ChronoboardWindowTest.undoCount()
        mouseClick(part("selectorButton"))
        verify(part("selectorPopup").visible)
        mouseClick(part("createArea"))
        tryVerify(() => part("createInput").activeFocus)
        typeText("Second")
        keyClick(Qt.Key_Return)
        compare(ChronoboardWindowTest.timelineCount(), 2)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 1)
        compare(root.currentTimeline.name, "Second")
        compare(text.text, "Second")
        verify(!part("selectorPopup").visible)

        // Choosing another timeline resets the clock to 0.
        Chronoboard.setClockTo(5000)
        mouseClick(part("selectorButton"))
        mouseClick(rowOf(0))
        compare(root.currentTimeline, first)
        compare(Chronoboard.timeManager.clock, 0)

        // Renaming in place: one entry.
        mouseClick(part("selectorButton"))
        mouseClick(findChild(rowOf(1), "renameButton"))
        const input = findChild(rowOf(1), "timelineRowInput")
        tryVerify(() => input.activeFocus)
        keySequence(StandardKey.SelectAll)
        typeText("Renamed")
        keyClick(Qt.Key_Return)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 2)
        compare(findChild(rowOf(1), "timelineRowName").text, "Renamed")

        // While the name is edited, the delete button cancels the edit.
        mouseClick(findChild(rowOf(1), "renameButton"))
        tryVerify(() => findChild(rowOf(1), "timelineRowInput").activeFocus)
        mouseClick(findChild(rowOf(1), "deleteButton"))
        compare(ChronoboardWindowTest.timelineCount(), 2)
        verify(findChild(rowOf(1), "timelineRowName").visible)

        // Duplicating and deleting: one entry each.
        mouseClick(findChild(rowOf(1), "duplicateButton"))
        compare(ChronoboardWindowTest.timelineCount(), 3)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 3)
        mouseClick(findChild(rowOf(2), "deleteButton"))
        compare(ChronoboardWindowTest.timelineCount(), 2)
        compare(ChronoboardWindowTest.undoCount(), undoBefore + 4)

        // No timeline at all.
        mouseClick(findChild(rowOf(1), "deleteButton"))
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
}
