import QtQuick 2.15
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0
import DesignKitTest 1.0

// Checkable controls of the kit: toggles, segmented groups, palette tabs and check boxes.
Item {
    id: scene
    width: 500
    height: 300

    TestCase {
        id: testCase
        name: "DesignKitToggles"
        when: windowShown

        function create(name, properties) {
            const item = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + name + " { x: 20; y: 20 }", scene, name)
            for (const key in properties || {})
                item[key] = properties[key]
            return item
        }

        function hover(item) {
            mouseMove(item, item.width / 2, item.height / 2)
            tryCompare(item, "hovered", true)
        }

        function unhover(item) {
            mouseMove(scene, 1, 1)
            tryCompare(item, "hovered", false)
        }

        function test_everyToggleIsCheckable() {
            const names = DesignKitFiles.typeNames(":/qml/Tarnel/UI/Sketch").filter(name => /^Toggle/.test(name))
            compare(names.length, 19)
            for (const name of names) {
                const toggle = create(name)
                verify(toggle.checkable, name)
                mouseClick(toggle, toggle.width / 2, toggle.height / 2)
                verify(toggle.checked, name)
                verify(toggle.textItem.currentLook.startsWith("checked"), name + " " + toggle.textItem.currentLook)
                toggle.destroy()
            }
        }

        // The text follows the eight states; the background shows its checked fill only when checked.
        function test_textDarkStates() {
            const toggle = create("ToggleTextDark")
            compare(toggle.background.currentLook, "default")
            verify(Qt.colorEqual(toggle.textItem.textData.color, TarnelUISketchTheme.orvGreyGrey4))
            hover(toggle)
            compare(toggle.textItem.currentLook, "hovered")
            verify(Qt.colorEqual(toggle.textItem.textData.color, TarnelUISketchTheme.orvGreyGrey2))
            tryCompare(findChild(toggle, "hoverFeedback"), "visible", true)
            mouseClick(toggle, toggle.width / 2, toggle.height / 2)
            verify(toggle.checked)
            compare(toggle.background.currentLook, "checkedDefault")
            // The hover feedback shows in the checked hovered state too.
            tryCompare(findChild(toggle, "hoverFeedback"), "visible", true)
            compare(toggle.textItem.currentLook, "checkedHovered")
            verify(Qt.colorEqual(toggle.textItem.textData.color, TarnelUISketchTheme.orvGreyGrey2))
            unhover(toggle)
            tryCompare(findChild(toggle, "hoverFeedback"), "visible", false)
            verify(Qt.colorEqual(toggle.textItem.textData.color, TarnelUISketchTheme.orvColorWhite))
            verify(Qt.colorEqual(toggle.background.checkedDefaultBackground.fillColor, TarnelUISketchTheme.orvGreyGrey6))
            toggle.destroy()
        }

        // The switch sits right of the text; the focus ring circles the switch only.
        function test_switches_data() {
            return [{ tag: "ToggleTextIcon", off: "UIElementsToggleOff" },
                    { tag: "ToggleTextIconDark", off: "UIElementsToggleOffDark" }]
        }

        function test_switches(data) {
            const toggle = create(data.tag)
            compare(toggle.height, 16)
            compare(toggle.textItem.rightPadding, 33)
            verify(toggle.font.italic)
            const icon = toggle.iconItem
            compare([icon.width, icon.height, icon.x + icon.width], [28, 16, toggle.width])
            verify(String(findChild(toggle, "defaultIcon")).startsWith(data.off))
            const ring = findChild(toggle, "focusFeedback")
            compare([ring.x, ring.width, ring.height], [toggle.width + 1 - 30, 30, 16])
            compare(toggle.focusFeedback.radius, 8.399999618530273)
            toggle.checked = true
            verify(!toggle.font.italic)
            compare(toggle.font.weight, Font.Bold)
            verify(findChild(toggle, "checkedDefaultIcon").visible)
            toggle.destroy()
        }

        function test_popupColorBarShowsTheColour() {
            for (const name of ["TogglePopupColor", "TogglePopupColorDark"]) {
                const toggle = create(name)
                const bar = findChild(toggle, "colorBar")
                compare([bar.x, bar.y, bar.width, bar.height], [4, 16, 16, 2])
                toggle.color = "#123456"
                verify(Qt.colorEqual(bar.color, "#123456"), name)
                toggle.destroy()
            }
        }

        function test_segmentedGroupsAreExclusive_data() {
            return [{ tag: "ButtonGroupText", rightX: 63 }, { tag: "ButtonGroupTextDark", rightX: 63 },
                    { tag: "ButtonGroupTextMedium", rightX: -1 }]
        }

        function test_segmentedGroupsAreExclusive(data) {
            const group = create(data.tag)
            const left = group.leftToggle
            const right = group.rightToggle
            compare(group.buttonGroup.buttons.length, 2)
            verify(left.checked)
            verify(!right.checked)
            if (data.rightX >= 0)
                compare(right.x, data.rightX)
            else
                compare(right.x, left.x + left.width + 1)
            mouseClick(right, right.width / 2, right.height / 2)
            verify(right.checked)
            verify(!left.checked)
            // A click on the checked toggle keeps it checked.
            mouseClick(right, right.width / 2, right.height / 2)
            verify(right.checked)
            group.destroy()
        }

        function test_mediumGroupSizesItsToggles() {
            const group = create("ButtonGroupTextMedium")
            const widest = Math.max(group.leftToggle.implicitWidth, group.rightToggle.implicitWidth)
            compare(group.width, 2 * widest + 2 * 3 + 1)
            compare(group.height, 36)
            compare(group.leftToggle.width, (group.width - 7) / 2)
            compare(group.rightToggle.width, group.leftToggle.width)
            group.destroy()
        }

        function test_paletteTabs() {
            const bar = create("TabBarPalette")
            const first = bar.tabButtonInfoNotselected
            const second = bar.tabButtonInfoNotselectedCopy
            waitForRendering(bar)
            compare(first.x, 0)
            compare(second.x, 25)
            compare(bar.currentIndex, 0)
            verify(first.checked)
            compare(first.background.currentLook, "checkedDefault")
            compare(first.background.checkedDefaultBackground.topPadding, 16)
            mouseClick(second, second.width / 2, second.height / 2)
            compare(bar.currentIndex, 1)
            verify(!first.checked)
            bar.destroy()
        }

        function test_toolboxLayout() {
            const box = create("Toolbox")
            compare([box.width, box.height], [299, 28])
            const glyphs = [box.boldButton.defaultText.text, "\ue810", "\ue81c", "\ue808", "\ue803", "\ue833", "\ue834"]
            const names = ["boldButton", "italicButton", "underlinedButton", "dashedButton", "bulletButton",
                           "linkButton", "imageButton"]
            const plain = create("ToggleIcon")
            compare(box.boldButton.defaultText.text, plain.defaultText.text)
            plain.destroy()
            for (let i = 0; i < names.length; ++i) {
                const toggle = box[names[i]]
                compare([toggle.x, toggle.y, toggle.width, toggle.height], [3 + 29 * i, 4, 20, 20], names[i])
                compare(toggle.text, glyphs[i], names[i])
                toggle.enabled = false
                compare(toggle.text, glyphs[i], names[i] + " disabled")
            }
            compare([box.alignToggle.x, box.alignToggle.y, box.alignToggle.width, box.alignToggle.height],
                    [206, 4, 40, 20])
            compare([box.colorToggle.x, box.colorToggle.y, box.colorToggle.width, box.colorToggle.height],
                    [255, 4, 40, 20])
            verify(box.colorToggle.color !== undefined)
            box.destroy()
        }

        function test_threeStateBoxCycles() {
            const box = create("Checkbox3statesDark")
            verify(box.tristate)
            const expected = [[Qt.PartiallyChecked, "partiallyCheckedDefault"], [Qt.Checked, "checkedDefault"],
                              [Qt.Unchecked, "default"]]
            for (const [state, look] of expected) {
                mouseClick(box, box.width / 2, box.height / 2)
                compare(box.checkState, state)
                mouseMove(scene, 1, 1)
                tryCompare(box, "hovered", false)
                compare(box.indicatorItem.currentLook, look)
            }
            box.destroy()
        }

        function test_checkBoxLayout_data() {
            return [{ tag: "CheckboxDark", offset: 6, size: 14, left: 30 },
                    { tag: "CheckboxDarkMini", offset: 4, size: 10, left: 24 }]
        }

        function test_checkBoxLayout(data) {
            const box = create(data.tag)
            verify(!box.tristate)
            compare([box.indicator.x, box.indicator.y, box.indicator.width, box.indicator.height],
                    [data.offset, data.offset, 16, 16])
            compare(box.leftPadding, data.left)
            compare(box.font.pixelSize, data.size)
            compare(box.font.weight, Font.Medium)
            compare(findChild(box, "defaultIndicator").visible, true)
            box.checked = true
            compare(box.font.weight, Font.Bold)
            verify(findChild(box, "checkedDefaultIndicator").visible)
            // No disabled indicators: a disabled box keeps its state's look.
            box.enabled = false
            verify(findChild(box, "checkedDefaultIndicator").visible)
            box.destroy()
        }
    }
}
