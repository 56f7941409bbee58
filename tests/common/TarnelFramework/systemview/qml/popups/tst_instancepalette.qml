import QtQuick
import QtTest
import SystemViewPopupsTest 1.0
import "qrc:/qml/Tarnel/SystemView/Popups"

// The palette popup of an instance and its draggable base, opened in an overlay layer
// above a canvas that counts what reaches it: the size and limits taken from the
// palette, the close button and the open palettes of the view, moving and resizing
// with real mouse events.
Item {
    id: host
    width: 800
    height: 600

    MouseArea {
        id: canvas

        property int wheels: 0

        anchors.fill: parent
        onWheel: wheel => {
            canvas.wheels += 1
        }

        PinchHandler {
            id: canvasPinch

            property int pinches: 0

            target: null
            onActiveChanged: {
                if (active)
                    canvasPinch.pinches += 1
            }
        }
    }

    Item {
        id: layer
        objectName: "overlayLayer"
        anchors.fill: parent
    }

    Component {
        id: paletteComponent

        InstancePalette {}
    }

    TestCase {
        id: testCase
        name: "InstancePalette"
        when: windowShown

        property QtObject view: null
        property QtObject pumpClass: null

        function init() {
            testCase.view = SystemViewPopupsTest.newDocument()
            testCase.pumpClass = SystemViewPopupsTest.makeClass("Pump", "", 0, -1, false, true, "")
            canvas.wheels = 0
        }

        function cleanup() {
            SystemViewPopupsTest.clear()
        }

        function makeInstance(name) {
            return SystemViewPopupsTest.addInstance(testCase.view, testCase.pumpClass, name, true)
        }

        function openPalette(instance, x, y) {
            const palette = createTemporaryObject(paletteComponent, host, {
                x: x, y: y, instance: instance, source: Qt.resolvedUrl("TestClassPalette.qml")})
            verify(palette !== null)
            palette.open()
            tryCompare(palette, "isOpened", true)
            // Shown once faded in.
            tryCompare(palette, "opacity", 1)
            compare(palette.parent, layer)
            return palette
        }

        function container(palette) {
            const found = findChild(palette, "container")
            verify(found !== null && found.item !== null)
            return found
        }

        function closeButton(palette) {
            const found = findChild(palette, "closeButton")
            verify(found !== null)
            return found
        }

        function handle(palette, name) {
            const found = findChild(palette, name)
            verify(found !== null)
            return found
        }

        // A drag in the layer's coordinates, in small steps, from one point to another.
        function drag(fromX, fromY, toX, toY) {
            mousePress(layer, fromX, fromY)
            const steps = 10
            for (let i = 1; i <= steps; ++i)
                mouseMove(layer, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps, -1,
                          Qt.LeftButton)
            mouseRelease(layer, toX, toY)
        }

        function test_sizeAndLimitsFromThePalette() {
            const palette = openPalette(makeInstance("pump"), 100, 100)
            compare(palette.width, 200)
            compare(palette.height, 120)
            compare(palette.minimumWidth, 120)
            compare(palette.maximumWidth, 300)
            compare(palette.minimumHeight, 80)
            compare(palette.maximumHeight, 400)
            verify(palette.allowsHorizontalResizing)
            verify(palette.allowsVerticalResizing)
            verify(!palette.isModal)

            const root = container(palette).item
            root.maximumWidth = -1
            compare(palette.maximumWidth, 2147483647)
            root.allowsVerticalResizing = false
            verify(!palette.allowsVerticalResizing)
            root.implicitWidth = 240
            compare(palette.width, 240)
        }

        function test_closeButtonAndOpenPalettes() {
            const pump = makeInstance("pump")
            const valve = makeInstance("valve")
            SystemViewPopupsTest.addConflictingAgent(valve)
            verify(valve.hasConflictingAgents)

            const conflicting = openPalette(valve, 400, 100)
            verify(!closeButton(conflicting).visible)

            SystemViewPopupsTest.openPalette(pump)
            verify(SystemViewPopupsTest.openPalettes(testCase.view).includes(pump))
            const palette = openPalette(pump, 100, 100)
            verify(closeButton(palette).visible)
            mouseClick(closeButton(palette))
            tryCompare(palette, "isOpened", false)
            verify(!SystemViewPopupsTest.openPalettes(testCase.view).includes(pump))
        }

        function test_paletteAsksToClose() {
            const pump = makeInstance("pump")
            SystemViewPopupsTest.openPalette(pump)
            const palette = openPalette(pump, 100, 100)
            mouseClick(findChild(palette, "closeRequest"))
            tryCompare(palette, "isOpened", false)
            compare(SystemViewPopupsTest.openPalettes(testCase.view), [])
        }

        function test_destroyingClosesThePalette() {
            const pump = makeInstance("pump")
            SystemViewPopupsTest.openPalette(pump)
            const palette = openPalette(pump, 100, 100)
            compare(SystemViewPopupsTest.openPalettes(testCase.view), [pump])
            palette.destroy()
            tryVerify(() => SystemViewPopupsTest.openPalettes(testCase.view).length === 0)
        }

        function test_draggingMovesAndRaises() {
            const first = openPalette(makeInstance("pump"), 100, 100)
            const second = openPalette(makeInstance("valve"), 400, 100)
            compare(layer.children[layer.children.length - 1], second)

            drag(200, 180, 260, 220)
            compare(first.x, 160)
            compare(first.y, 140)
            compare(layer.children[layer.children.length - 1], first)
        }

        function test_draggedPastTheLeftEdgeStopsHalfOutside() {
            const palette = openPalette(makeInstance("pump"), 100, 100)
            drag(290, 180, 10, 180)
            compare(palette.x, -100)
            compare(palette.y, 100)

            // A larger content pulls it fully inside.
            container(palette).item.implicitHeight = 150
            compare(palette.height, 150)
            compare(palette.x, 0)
        }

        function test_openingPullsInside() {
            const palette = openPalette(makeInstance("pump"), 700, -30)
            compare(palette.x, 600)
            compare(palette.y, 0)
        }

        function test_wheelStaysOnThePopup() {
            openPalette(makeInstance("pump"), 100, 100)
            mouseWheel(layer, 200, 180, 0, 120)
            compare(canvas.wheels, 0)
            mouseWheel(layer, 600, 500, 0, 120)
            compare(canvas.wheels, 1)
        }

        // Two fingers moving apart around (centerX, centerY) of the layer.
        function pinch(centerX, centerY) {
            const touch = touchEvent(layer)
            touch.press(0, layer, centerX - 10, centerY).press(1, layer, centerX + 10, centerY).commit()
            for (let spread = 15; spread <= 60; spread += 5)
                touch.move(0, layer, centerX - spread, centerY).move(1, layer, centerX + spread, centerY).commit()
            touch.release(0, layer, centerX - 60, centerY).release(1, layer, centerX + 60, centerY).commit()
        }

        function test_pinchStaysOnThePopup() {
            openPalette(makeInstance("pump"), 100, 100)
            pinch(200, 160)
            compare(canvasPinch.pinches, 0)
            pinch(550, 450)
            compare(canvasPinch.pinches, 1)
        }

        function test_rightHandleHoldsTheMaximum() {
            const palette = openPalette(makeInstance("pump"), 100, 100)
            const side = handle(palette, "rightSide")
            verify(side.dragEnabled)
            // Grabbed on the right edge (x 300 in the layer), 2 px inside.
            const startX = 298
            const y = 160
            mousePress(layer, startX, y)
            for (let x = startX + 10; x <= startX + 150; x += 10)
                mouseMove(layer, x, y, -1, Qt.LeftButton)
            compare(palette.width, 300)
            verify(side.isLockedByMaximumValue)
            mouseMove(layer, 420, y, -1, Qt.LeftButton)
            compare(palette.width, 300)
            // Back inside: the edge is under the pointer again, then follows it.
            mouseMove(layer, 380, y, -1, Qt.LeftButton)
            compare(palette.width, 280)
            verify(!side.isLockedByMaximumValue)
            mouseMove(layer, 360, y, -1, Qt.LeftButton)
            compare(palette.width, 260)
            mouseRelease(layer, 360, y)
            compare(palette.x, 100)
        }

        function test_leftHandleHoldsTheRightEdge() {
            const palette = openPalette(makeInstance("pump"), 100, 100)
            const side = handle(palette, "leftSide")
            const y = 160
            mousePress(layer, 102, y)
            for (let x = 112; x <= 252; x += 10)
                mouseMove(layer, x, y, -1, Qt.LeftButton)
            compare(palette.width, 120)
            compare(palette.x, 180)
            compare(palette.x + palette.width, 300)
            verify(side.isLockedByMinimumValue)
            mouseRelease(layer, 252, y)
        }

        function test_cornersNeedBothResizings() {
            const palette = openPalette(makeInstance("pump"), 100, 100)
            const corner = handle(palette, "bottomRightCorner")
            verify(corner.dragEnabled)
            compare(corner.width, 4)
            drag(298, 218, 328, 238)
            compare(palette.width, 230)
            compare(palette.height, 140)
            compare(palette.x, 100)
            compare(palette.y, 100)

            container(palette).item.allowsVerticalResizing = false
            verify(!corner.dragEnabled)
            compare(corner.width, 0)
            verify(!handle(palette, "bottomSide").dragEnabled)
            verify(handle(palette, "rightSide").dragEnabled)
            // The same gesture now moves the popup.
            drag(328, 238, 358, 258)
            compare(palette.width, 230)
            compare(palette.height, 140)
            compare(palette.x, 130)
            compare(palette.y, 120)
        }
    }
}
