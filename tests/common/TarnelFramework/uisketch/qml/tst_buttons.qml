import QtQuick 2.15
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0
import DesignKitTest 1.0

// Push buttons of the kit: state looks, focus rings, text and paddings.
Item {
    id: scene
    width: 400
    height: 200

    TestCase {
        id: testCase
        name: "DesignKitButtons"
        when: windowShown

        readonly property var buttonNames: DesignKitFiles.typeNames(":/qml/Tarnel/UI/Sketch")
                                                         .filter(name => /^Button/.test(name) && !/^ButtonGroup/.test(name))
        readonly property var withoutRing: ["ButtonShortcut", "ButtonSystemviewIcon", "ButtonCreateLine"]

        function create(name, properties) {
            const button = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + name + " { x: 20; y: 20 }", scene,
                                              name)
            for (const key in properties || {})
                button[key] = properties[key]
            return button
        }

        function test_familyIsComplete() {
            compare(buttonNames.length, 24)
        }

        function test_disabledOrangeButtonIsHalfOpaque() {
            const button = create("ButtonTextOrange", { enabled: false })
            const background = button.background
            compare(background.currentLook, "disabled")
            verify(Qt.colorEqual(background.disabledBackground.fillColor, "#f39200"))
            compare(background.disabledBackground.opacity, 0.5)
            compare(button.textItem.textData, button.disabledText)
            verify(Qt.colorEqual(button.textItem.color, "white"))
            compare(button.textItem.opacity, 0.5)
            button.destroy()
        }

        function test_shortcutGlyphOpacity() {
            const button = create("ButtonShortcut")
            compare(button.textItem.opacity, 0.7)
            mouseMove(button, button.width / 2, button.height / 2)
            tryCompare(button, "hovered", true)
            compare(button.textItem.opacity, 1)
            mousePress(button, button.width / 2, button.height / 2)
            compare(button.textItem.opacity, 1)
            mouseRelease(button, button.width / 2, button.height / 2)
            mouseMove(scene, 1, 1)
            tryCompare(button, "hovered", false)
            compare(button.textItem.opacity, 0.7)
            button.enabled = false
            compare(button.textItem.opacity, 0.2)
            button.destroy()
        }

        function test_focusRing() {
            for (const name of buttonNames) {
                const button = create(name)
                button.forceActiveFocus()
                button.focusReason = Qt.TabFocusReason
                verify(button.activeFocus, name)
                const ring = findChild(button, "focusFeedback")
                if (withoutRing.indexOf(name) >= 0) {
                    verify(ring === null, name)
                    compare(button.focusFeedback, undefined, name)
                    compare(button.focusPolicy, Qt.ClickFocus, name)
                } else {
                    verify(ring !== null, name)
                    verify(button.visualFocus, name)
                    verify(ring.visible, name)
                    compare(ring.partData, button.focusFeedback)
                    button.focus = false
                    verify(!ring.visible, name)
                }
                button.destroy()
            }
        }

        function test_textAndPaddingsFollowTheCurrentTextData() {
            const button = create("ButtonText")
            compare([button.leftPadding, button.topPadding, button.rightPadding, button.bottomPadding], [4, 2, 4, 2])
            compare(button.text, "Text")
            compare(button.textItem.verticalAlignment, Text.AlignTop)
            button.text = "Apply all"
            compare(button.textItem.text, "Apply all")
            verify(button.implicitWidth > 34)
            button.destroy()

            const header = create("ButtonHeader")
            compare(header.leftPadding, 20)
            header.enabled = false
            compare([header.leftPadding, header.rightPadding], [0, 52])
            compare(header.text, "section")
            header.destroy()
        }

        function test_hoverAndPressFeedback() {
            const button = create("ButtonTextDark")
            const hover = findChild(button, "hoverFeedback")
            const press = findChild(button, "pressFeedback")
            verify(!hover.visible && !press.visible)
            mouseMove(button, button.width / 2, button.height / 2)
            tryCompare(hover, "visible", true)
            compare(button.hoverFeedback.opacity, 0.25)
            verify(Qt.colorEqual(button.hoverFeedback.fillColor, TarnelUISketchTheme.missingSwatch1C1D26))
            mousePress(button, button.width / 2, button.height / 2)
            verify(press.visible && !hover.visible)
            compare(button.pressFeedback.opacity, 0.5)
            mouseRelease(button, button.width / 2, button.height / 2)
            mouseMove(scene, 1, 1)
            button.destroy()
        }

        // The icon sits where the design puts it, the text pads itself beside it.
        function test_iconAndTextLayout_data() {
            return [
                { tag: "ButtonTextIcon", left: 20, top: 4 },
                { tag: "ButtonTextIconOrange", left: 20, top: 4 },
                { tag: "ButtonApplyToLibrary", left: 30, top: 5 },
                // The logo in the room the text's right padding leaves.
                { tag: "ButtonUpdateTarnel", left: 14, top: 8, iconRight: 8 },
            ]
        }

        function test_iconAndTextLayout(data) {
            const button = create(data.tag)
            const icon = button.iconItem.mapToItem(button, 0, 0)
            if (data.iconRight !== undefined)
                compare(button.width - icon.x - button.iconItem.width, data.iconRight)
            else
                compare(icon.x, 2)
            compare(icon.y, 4)
            compare(button.textItem.leftPadding, data.left)
            compare(button.textItem.topPadding, data.top)
            const textLeft = button.textItem.mapToItem(button, button.textItem.leftPadding, 0).x
            verify(textLeft >= data.left, "text starts at " + textLeft)
            button.text = "A longer label"
            verify(button.implicitWidth >= button.textItem.implicitWidth)
            button.destroy()
        }

        // The span a text layer's characters take, in the button's coordinates.
        function drawnSpan(text, button) {
            const available = text.width - text.leftPadding - text.rightPadding
            verify(text.contentWidth <= available, text.text + " fits its " + available + " pixels")
            let left = text.leftPadding
            if (text.horizontalAlignment === Text.AlignHCenter)
                left += (available - text.contentWidth) / 2
            else if (text.horizontalAlignment === Text.AlignRight)
                left += available - text.contentWidth
            const origin = text.mapToItem(button, left, 0)
            return { left: origin.x, right: origin.x + text.contentWidth }
        }

        // A glyph beside a text never overlaps it, with the design's text and a longer one.
        function test_glyphBesideItsText_data() {
            return [
                { tag: "ButtonHeader", glyph: button => button.defaultBackground.defaultText, gap: 0,
                  longer: "Inputs and outputs" },
                { tag: "ButtonHeaderSmall", glyph: button => button.defaultBackground.defaultText, gap: 0,
                  longer: "Inputs and outputs" },
                { tag: "ButtonApplyToLibrary", glyph: button => button.iconItem, gap: 2,
                  longer: "Apply to Libraries" },
                { tag: "ButtonUpdateTarnel", glyph: button => button.iconItem, gap: 2, after: true,
                  longer: "Update available: 4.2" },
            ]
        }

        function test_glyphBesideItsText(data) {
            const button = create(data.tag)
            for (const label of [button.text, data.longer]) {
                button.text = label
                waitForRendering(button)
                const glyph = drawnSpan(data.glyph(button), button)
                const text = drawnSpan(button.textItem, button)
                const spans = label + ": glyph " + glyph.left + ".." + glyph.right + ", text " + text.left + ".." + text.right
                if (data.after) {
                    verify(glyph.right <= button.width, "glyph ends at " + glyph.right)
                    verify(glyph.left >= text.right + data.gap, spans)
                } else {
                    verify(glyph.left >= 0, "glyph starts at " + glyph.left)
                    verify(text.left >= glyph.right + data.gap, spans)
                }
            }
            button.destroy()
        }

        function test_symbolBackgrounds() {
            const picker = create("ButtonColoriconPicker")
            compare(picker.defaultBackground.objectName, "defaultBackground")
            compare(picker.disabledBackground.opacity, 0)
            compare(picker.implicitWidth, 24)
            picker.destroy()
        }
    }
}
