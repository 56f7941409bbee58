import QtQuick 2.15
import QtTest 1.2
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl
import DesignKitTest 1.0

// The other wrappers of ".impl": the picture resize frame, the round tool button, the
// slider, the text areas and the rich-text tool box.
Item {
    id: scene
    width: 600
    height: 600

    SignalSpy {
        id: spy
    }

    TestCase {
        id: testCase
        name: "WrapperOthers"
        when: windowShown

        function create(type, properties) {
            const component = Qt.createQmlObject("import QtQuick 2.15\nimport Tarnel.UI.Sketch.impl 1.0 as Impl\n"
                                                 + "Component { Impl." + type + " { x: 100; y: 100 } }", scene)
            return component.createObject(scene, properties || {})
        }

        function watch(target, signalName) {
            spy.target = null
            spy.signalName = signalName
            spy.target = target
            spy.clear()
        }

        // Drags @p item's centre by (dx, dy) in scene units, in steps; the item may move meanwhile.
        function drag(item, dx, dy) {
            const start = item.mapToItem(scene, item.width / 2, item.height / 2)
            mousePress(scene, start.x, start.y)
            for (let step = 1; step <= 4; ++step)
                mouseMove(scene, start.x + dx * step / 4, start.y + dy * step / 4)
            mouseRelease(scene, start.x + dx, start.y + dy)
        }

        // The owner resizes the frame to the size it reports, as the rich-text area does.
        function test_resizeOverlay() {
            const overlay = create("ImageResizeOverlay", { width: 100, height: 60, minimumWidth: 40, minimumHeight: 20 })
            overlay.resize.connect((width, height) => { overlay.width = width; overlay.height = height })
            const topLeft = findChild(overlay, "topLeftHandle")
            const bottomRight = findChild(overlay, "bottomRightHandle")
            compare(topLeft.width, 6)
            verify(Qt.colorEqual(topLeft.color, "#f39200"))

            watch(overlay, "startResize")
            drag(topLeft, 30, 0)
            compare(spy.count, 1)
            compare(overlay.width, 70)
            compare(overlay.height, 60)
            drag(topLeft, 100, 0)
            compare(overlay.width, 40)

            // Without a maximum the size grows freely; with one it stops there.
            drag(bottomRight, 300, 0)
            compare(overlay.width, 340)
            overlay.maximumWidth = 200
            drag(bottomRight, 100, 0)
            compare(overlay.width, 200)
            overlay.destroy()
        }

        function test_roundToolButton() {
            const button = create("BigRoundButtonToolItem", { text: "Go" })
            compare(button.width, 50)
            compare(button.height, 50)
            compare(button.radius, 25)
            watch(button, "clicked")
            mouseClick(button, 2, 2)
            compare(spy.count, 0)
            mouseClick(button, 25, 25)
            compare(spy.count, 1)
            button.destroy()
        }

        function test_sliderReachesItsWholeHandle() {
            const slider = create("SliderDark", { width: 150 })
            compare(slider.height, 20)
            slider.value = 0
            verify(slider.handle.x - 5 >= 0)
            slider.value = 1
            verify(slider.handle.x + 5 <= slider.width)
            // A press on the handle's outer edge at the start reaches it.
            mousePress(slider, 1, slider.height / 2)
            verify(slider.pressed)
            mouseRelease(slider, 1, slider.height / 2)
            compare(slider.value, 0)
            slider.destroy()
        }

        function collectNamed(item, name, found) {
            if (item.objectName === name)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collectNamed(item.children[i], name, found)
            return found
        }

        // The filled part ends at the value.
        function test_sliderFillFollowsItsValue() {
            const slider = create("SliderDark", { width: 150 })
            const fills = collectNamed(slider, "defaultProgress", [])
            verify(fills.length > 0)
            const fill = fills[fills.length - 1]
            slider.value = slider.to
            const full = fill.width
            verify(full > 100, "full " + full)
            slider.value = (slider.from + slider.to) / 2
            verify(Math.abs(fill.width - full / 2) <= 2, "half " + fill.width + " of " + full)
            slider.value = slider.from
            verify(fill.width <= 2, "empty " + fill.width)
            slider.destroy()
        }

        function test_jetTextAreaGrowsFromOneLine() {
            const area = create("TextareaJetDark", { width: 200, text: "One line" })
            compare(area.height, 24)
            area.text = "One\nTwo\nThree"
            verify(area.height > 24)
            area.destroy()
        }

        // A stored description is sanitized before the area lays it out; read, it is the edited HTML.
        function test_descriptionArea() {
            const server = WrapperTestSupport.requestCounter()
            let html = "<img src=\"" + server.url + "\">"
            for (let depth = 1; depth <= 30; ++depth)
                html += "<table><tr><td>cell" + depth
            for (let depth = 1; depth <= 30; ++depth)
                html += "</td></tr></table>"

            const area = create("TextareaRichtextNoscroll", { width: 300, text: html })
            const textArea = area.textAreaItem
            verify(textArea.contentHeight > 0)
            const shown = textArea.getText(0, textArea.length)
            for (let depth = 1; depth <= 30; ++depth)
                verify(shown.indexOf("cell" + depth) !== -1, "cell" + depth)
            // Bounded: a request would have arrived by now.
            wait(200)
            compare(server.requests, 0)

            textArea.forceActiveFocus()
            textArea.cursorPosition = textArea.length
            keyClick(Qt.Key_Tab)
            verify(textArea.activeFocus)
            keyClick(Qt.Key_Q)
            keyClick(Qt.Key_J)
            verify(textArea.getText(0, textArea.length).endsWith("qj"))
            verify(area.text.indexOf("qj") !== -1)
            compare(area.text, textArea.text)
            area.destroy()
        }

        function test_descriptionAreaKeepsTheImagesFolderInTheSettings() {
            UISettings.lastImagesDirPathUsed = "/tmp/pictures-one"
            const area = create("TextareaRichtextNoscroll", { width: 300 })
            compare(area.lastImagesDirPathUsed, "/tmp/pictures-one")
            area.documentHandler.lastImagesDirPathUsed = "/tmp/pictures-two"
            compare(UISettings.lastImagesDirPathUsed, "/tmp/pictures-two")
            area.destroy()
        }

        function test_toolbox() {
            const toolbox = create("Toolbox", { bold: true, horizontalAlignment: Qt.AlignHCenter })
            compare(toolbox.height, 28)
            const bold = findChild(toolbox, "boldToggle")
            verify(bold.checked)
            watch(toolbox, "boldToggled")
            mouseClick(bold)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], false)
            // The editor's state decides again.
            verify(bold.checked)

            const alignToggle = findChild(toolbox, "alignToggle")
            const alignmentPopup = findChild(toolbox, "alignmentPopup")
            mouseClick(alignToggle)
            tryCompare(alignmentPopup, "opened", true)
            verify(findChild(alignmentPopup.contentItem, "alignment" + Qt.AlignHCenter).checked)
            watch(toolbox, "horizontalAlignmentSelected")
            const right = findChild(alignmentPopup.contentItem, "alignment" + Qt.AlignRight)
            mouseClick(right)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], Qt.AlignRight)
            tryCompare(alignmentPopup, "visible", false)
            verify(!alignToggle.checked)

            // Opening a colour pop-up closes the others; hiding the tool box closes all.
            mouseClick(alignToggle)
            tryCompare(alignmentPopup, "opened", true)
            const foreground = findChild(toolbox, "foregroundChooser")
            mouseClick(foreground)
            tryCompare(alignmentPopup, "visible", false)
            const palette = findChild(foreground, "palettePopup")
            tryCompare(palette, "opened", true)
            toolbox.visible = false
            tryCompare(palette, "visible", false)
            toolbox.destroy()
        }
    }
}
