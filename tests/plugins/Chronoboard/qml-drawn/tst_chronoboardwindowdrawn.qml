import QtQuick 2.15
import QtTest 1.15
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ChronoboardModule 1.0
import ChronoboardWindowTest 1.0

// Drawn check of the timeline window under Xvfb with Mesa's OpenGL: the shapes of the
// instances, of a run and of the play cursor, read back pixel by pixel from the window.
TestCase {
    id: testCase
    name: "ChronoboardWindowDrawn"
    when: windowShown

    property var root: null

    function findChild(item, objectName) {
        if (!item)
            return null
        if (item.objectName === objectName)
            return item
        for (let index = 0; index < item.children.length; ++index) {
            const found = findChild(item.children[index], objectName)
            if (found)
                return found
        }
        return null
    }

    function childrenNamed(item, objectName) {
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
        found.sort((first, second) => first.y - second.y || first.x - second.x)
        return found
    }

    // A immediate (1), B of 3 s (2) and the pattern P of A and B (4);
    // on T: A at 4500, B at 1000, P at 20000.
    readonly property string linesData: JSON.stringify({
        events: [{ name: "A", orderId: 1, triggering: { temporality: "IMMEDIATE" } },
                 { name: "B", orderId: 2, triggering: { temporality: "DURATION", duration: 3000 } }],
        patterns: [{ name: "P", orderId: 4, masterPattern: [{ refId: 1, startTime: 0 }, { refId: 2, startTime: 500 }] }],
        timelines: [{ name: "T", order: 0,
                      eventInstances: [{ refId: 1, startTime: 4500 }, { refId: 2, startTime: 1000 }],
                      patternInstances: [{ refId: 4, startTime: 20000, eventInstances: [
                          { refId: 1, startTime: 20000 }, { refId: 2, startTime: 20500 }] }] }]
    })

    function lineItems() {
        return childrenNamed(root.lines, "timelineLine")
    }

    function initTestCase() {
        ChronoboardWindowTest.newDocument()
        verify(ChronoboardWindowTest.load(linesData))
        root = ChronoboardWindowTest.openWindow()
        verify(root !== null)
        // Without OpenGL the picture would not be the drawn one: a broken set-up must fail.
        verify(ChronoboardWindowTest.drawsWithOpenGL(root))
        tryVerify(() => root.width > 0 && root.ruler.currentMSecsPerPixel > 0)
        tryVerify(() => {
            const lines = lineItems()
            return lines.length === 3 && lines[1].y === 32 && lines[2].y === 64
                && childrenNamed(lines[0], "eventInstance").length === 1
                && childrenNamed(lines[1], "eventInstance").length === 1
        })
    }

    function cleanupTestCase() {
        Chronoboard.stopTimer()
        ChronoboardWindowTest.closeWindows()
        root = null
    }

    // The colour at (x, y) of @p item in the last picture, checked against @p expected.
    function expectPixel(item, x, y, expected, what) {
        const point = item.mapToItem(root, x, y)
        const pixel = ChronoboardWindowTest.pixel(point.x, point.y)
        const wanted = Qt.color(expected)
        const near = Math.abs(pixel.r - wanted.r) <= 4 / 255 && Math.abs(pixel.g - wanted.g) <= 4 / 255
                  && Math.abs(pixel.b - wanted.b) <= 4 / 255
        verify(near, what + ": pixel (" + Math.round(point.x) + ", " + Math.round(point.y) + ") is " + pixel
               + ", expected " + wanted)
    }

    function expectNotPixel(item, x, y, unwanted, what) {
        const point = item.mapToItem(root, x, y)
        const pixel = ChronoboardWindowTest.pixel(point.x, point.y)
        verify(!Qt.colorEqual(pixel, unwanted), what + ": pixel (" + Math.round(point.x) + ", " + Math.round(point.y)
               + ") is " + pixel)
    }

    function grab() {
        waitForRendering(root)
        verify(ChronoboardWindowTest.grabWindow(root))
    }

    function test_instances() {
        const immediate = childrenNamed(lineItems()[0], "eventInstance")[0]
        const duration = childrenNamed(lineItems()[1], "eventInstance")[0]
        const pattern = childrenNamed(lineItems()[2], "patternInstance")[0]
        grab()

        // The immediate instance is a square turned by 45 degrees: drawn on its axes beyond
        // the unturned square's sides, not in the corners of its box.
        expectPixel(immediate, 7, 7, TarnelTheme.grey5, "immediate centre")
        expectPixel(immediate, 7, -1, TarnelTheme.grey5, "immediate top tip")
        expectPixel(immediate, 14, 7, TarnelTheme.grey5, "immediate right tip")
        expectNotPixel(immediate, 1, 1, TarnelTheme.grey5, "immediate corner")
        expectNotPixel(immediate, 13, 13, TarnelTheme.grey5, "immediate corner")

        // The duration instance: a bar from its time, as long as its duration.
        const width = duration.width
        expectPixel(duration, 4, 11, "#40434C", "duration start")
        expectPixel(duration, width - 4, 11, "#40434C", "duration end")
        expectNotPixel(duration, width + 4, 11, "#40434C", "after the duration")
        expectNotPixel(duration, -4, 11, "#40434C", "before the start")

        // The pattern instance: its frame and header.
        expectPixel(pattern, pattern.width / 2, 1 + 3 + 2, "#25272D", "pattern frame")
        expectPixel(pattern, pattern.width - 3, 2, "#40434C", "pattern header")

        // Selected: a white border of 2 px.
        expectPixel(duration, width / 2, 1, "#40434C", "inside the 1 px border")
        objectOf(duration, "instance").selected = true
        grab()
        expectPixel(duration, width / 2, 0, "white", "selected border")
        expectPixel(duration, width / 2, 1, "white", "selected border")
        expectPixel(duration, width / 2, 3, "#40434C", "inside the border")
        objectOf(duration, "instance").selected = false

        // A run: the immediate instance turns orange, a run on the bar is drawn at its time.
        objectOf(immediate, "instance").addExecutionAtTime(4500)
        objectOf(immediate, "instance").markExecutionAsExecuted(4500)
        objectOf(duration, "instance").addExecutionAtTime(2500)
        objectOf(duration, "instance").markExecutionAsNotExecuted(2500)
        grab()
        expectPixel(immediate, 7, 7, TarnelTheme.orvcolorOrange1, "executed immediate")
        const runX = 1500 / root.ruler.currentMSecsPerPixel
        expectPixel(duration, runX, 11, "#121212", "not executed run")
        expectPixel(duration, runX, 11 - 7, "#121212", "not executed run's top tip")
    }

    // The effects' add menu is drawn over its own background: nothing of the inspector
    // under it (the triggering's label, the expanders' borders) shows through its choices.
    function test_addEffectMenuBackground() {
        const rows = childrenNamed(findChild(root, "eventsList"), "eventsPanelRow")
        tryVerify(() => rows.length > 0 && rows[0].height > 0)
        mouseClick(findChild(rows[0], "rowName"))
        const inspector = findChild(root, "eventInspector")
        tryVerify(() => inspector.visible)
        const expander = findChild(inspector, "effectExpander")
        const triggering = findChild(inspector, "triggeringExpander")
        tryVerify(() => triggering.y === expander.y + expander.height && expander.headerAddIcon.width > 0)
        mouseClick(expander.headerAddIcon)
        const popup = expander.choicePopup
        tryVerify(() => popup.opened && popup.opacity === 1)
        const choices = childrenNamed(popup.contentItem, "choice_Value")
            .concat(childrenNamed(popup.contentItem, "choice_Service"), childrenNamed(popup.contentItem, "choice_Mapping"))
        compare(choices.length, 3)
        compare(popup.height, 3 * 32)
        compare(popup.background.height, popup.height)
        // Right of the words, across each row: the places checked.
        const places = []
        for (let index = 0; index < choices.length; ++index)
            for (let x = 76; x < choices[index].width - 4; x += 6)
                for (let y = 4; y < choices[index].height - 4; y += 6)
                    places.push(choices[index].mapToItem(root, x, y))
        // Under the menu lies what is not of its colour (the triggering's label and field,
        // the expanders' separators): a menu without background would show it there.
        popup.close()
        tryVerify(() => !popup.visible)
        grab()
        const menuColour = Qt.color(TarnelTheme.grey8)
        const differs = places.filter(place => {
            const pixel = ChronoboardWindowTest.pixel(place.x, place.y)
            return Math.abs(pixel.r - menuColour.r) > 4 / 255 || Math.abs(pixel.g - menuColour.g) > 4 / 255
                || Math.abs(pixel.b - menuColour.b) > 4 / 255
        })
        verify(differs.length > 0, "nothing under the menu tells a missing background")
        popup.openUnder(expander.headerAddIcon)
        tryVerify(() => popup.opened && popup.opacity === 1)
        // Opened again at the same place.
        compare(choices[0].mapToItem(root, 76, 4), places[0])
        grab()
        for (const place of places)
            expectPixel(root, place.x, place.y, TarnelTheme.grey8, "menu at " + Math.round(place.x) + ", " + Math.round(place.y))
        expectPixel(popup.background, 0, popup.height / 2, TarnelTheme.grey5, "menu border")
        popup.close()
        tryVerify(() => !popup.visible)
    }

    function objectOf(item, name) {
        return ChronoboardWindowTest.objectOf(item, name)
    }

    function test_playCursor() {
        Chronoboard.setClockTo(30000)
        const cursor = findChild(root, "playCursor")
        tryCompare(cursor, "x", root.ruler.x + Math.round(30000 / root.ruler.currentMSecsPerPixel) - 2)
        grab()
        // A 2 px white line down the lines, with its tip in the header.
        const lineY = root.height - 40
        expectPixel(root, cursor.x, lineY, "white", "cursor line")
        expectPixel(root, cursor.x + 1, lineY, "white", "cursor line")
        expectNotPixel(root, cursor.x + 6, lineY, "white", "beside the cursor")
        expectPixel(root, cursor.x + 1, cursor.y + 6, "white", "cursor tip")
        expectPixel(root, cursor.x - 3, cursor.y + 6, "white", "cursor tip")
    }
}
