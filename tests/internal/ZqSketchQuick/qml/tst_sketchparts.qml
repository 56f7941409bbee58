import QtQuick 2.15
import QtTest 1.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0
import ZqSketchQuick.Controls.impl 1.0

// The control parts pick the look of their control's state; the
// retro-compatible buttons carry their own looks.
Item {
    id: root
    width: 400
    height: 300

    Component { id: rectangleData; RectangleData {} }
    Component { id: imageData; ImageData {} }
    Component { id: textData; TextData {} }
    Component { id: symbol; Item { implicitWidth: 20; implicitHeight: 10 } }

    Component { id: button; SketchButton { width: 80; height: 30 } }
    Component { id: toggle; SketchToggleButton { width: 80; height: 30 } }
    Component { id: tab; SketchTabButton { width: 80; height: 30 } }
    Component { id: checkBox; SketchCheckBox { width: 80; height: 30 } }
    Component { id: comboBox; SketchComboBox { width: 80; height: 30; model: 3 } }
    Component { id: comboBoxItem; BaseSketchComboBoxItem { width: 80; height: 30 } }
    Component { id: menuItem; SketchMenuItem { width: 80; height: 30 } }
    Component { id: textField; BaseSketchTextField { width: 80; height: 30 } }
    Component { id: slider; SketchSlider { width: 80; height: 30 } }

    Component { id: buttonBackground; SketchButtonMaterialBackground {} }
    Component { id: buttonText; SketchButtonText {} }
    Component { id: toggleBackground; SketchToggleButtonMaterialBackground {} }
    Component { id: toggleFeedback; SketchToggleButtonImageFeedbackBackground {} }
    Component { id: toggleSymbolBackground; SketchToggleButtonSymbolBackground {} }
    Component { id: tabText; SketchTabButtonText {} }
    Component { id: checkBoxBackground; SketchCheckBoxMaterialBackground {} }
    Component { id: checkBoxText; SketchCheckBoxText {} }
    Component { id: checkBoxIndicator; SketchCheckBoxImageIndicator {} }
    Component { id: comboBoxBackground; SketchComboBoxMaterialBackground {} }
    Component { id: comboBoxItemFeedback; SketchComboBoxItemMaterialFeedbackBackground {} }
    Component { id: menuItemBackground; SketchMenuItemImageBackground {} }
    Component { id: menuItemSymbolBackground; SketchMenuItemSymbolBackground {} }
    Component { id: textFieldFeedback; SketchTextFieldMaterialFeedbackBackground {} }
    Component { id: sliderHandle; SketchSliderMaterialHandle {} }

    Component { id: retroButton; BaseSketchButton { width: 80; height: 30 } }
    Component { id: retroMaterialButton; SketchMaterialButton { width: 80; height: 30 } }
    Component { id: retroImageIconButton; SketchImageIconButton { width: 80; height: 30 } }
    Component { id: retroSymbolToggleButton; SketchSymbolToggleButton { width: 80; height: 30 } }
    Component { id: retroMaterialToggleButton; SketchMaterialToggleButton { width: 80; height: 30 } }
    Component { id: focusHolder; Item { width: 10; height: 10; y: 200 } }

    // One-pixel bitmaps, red and blue.
    readonly property string redPixel: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC"
    readonly property string bluePixel: "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGNgYPgPAAEDAQAIicLsAAAAAElFTkSuQmCC"

    TestCase {
        name: "SketchControlParts"
        when: windowShown

        property var pressedControl: null

        function cleanup() {
            if (pressedControl)
                mouseRelease(pressedControl, 5, 5)
            pressedControl = null
            mouseMove(root, 390, 290)
        }

        // One data object per look name, as the part's properties named
        // look + role.
        function makeLooks(component, names, role) {
            const looks = {}
            for (const name of names)
                looks[name + role] = createTemporaryObject(component, root)
            return looks
        }

        function hover(control) {
            mouseMove(control, 5, 5)
            tryCompare(control, "hovered", true)
        }

        function press(control) {
            mouseMove(control, 5, 5)
            mousePress(control, 5, 5)
            pressedControl = control
        }

        // Brings @p control into the state of @p look.
        function enter(control, look) {
            switch (look) {
            case "hovered": hover(control); break
            case "active": control.highlighted = true; break
            case "pressed": press(control); break
            case "disabled": control.enabled = false; break
            case "opened": control.popup.open(); tryCompare(control, "openedState", true); break
            case "focused": control.forceActiveFocus(Qt.TabFocusReason); verify(control.activeFocus); break
            case "selectedDefault": control.selected = true; break
            }
        }

        function test_lookOfEachState_data() {
            const button4 = ["default", "hovered", "pressed", "disabled"]
            return [
                { tag: "button background", control: button, part: buttonBackground, looks: button4,
                  states: button4 },
                { tag: "combo-box background", control: comboBox, part: comboBoxBackground,
                  looks: button4.concat(["opened"]), states: button4.concat(["opened"]) },
                { tag: "menu-item background", control: menuItem, part: menuItemBackground,
                  looks: ["default", "active", "pressed", "disabled"], states: ["default", "active", "pressed", "disabled"],
                  data: imageData },
                { tag: "slider handle", control: slider, part: sliderHandle, role: "Handle",
                  looks: ["default", "hovered", "focused", "pressed", "disabled"],
                  states: ["default", "hovered", "focused", "pressed", "disabled"] },
                { tag: "text-field feedback", control: textField, part: textFieldFeedback,
                  looks: ["default", "focused", "disabled"], states: ["default", "focused", "disabled"] },
                // Only while selected; pressing or hovering an unselected item keeps the default look.
                { tag: "combo-box item feedback", control: comboBoxItem, part: comboBoxItemFeedback,
                  looks: ["default", "selectedDefault"], states: ["default", "pressed", "selectedDefault"],
                  expected: ["default", "default", "selectedDefault"] },
            ]
        }

        function test_lookOfEachState(data) {
            const role = data.role || "Background"
            const looks = makeLooks(data.data || rectangleData, data.looks, role)
            for (let i = 0; i < data.states.length; ++i) {
                const control = createTemporaryObject(data.control, root)
                const part = createTemporaryObject(data.part, root, Object.assign({ control: control }, looks))
                enter(control, data.states[i])
                const expected = (data.expected ? data.expected[i] : data.states[i]) + role
                verify(part.partData === looks[expected], data.states[i] + " shows " + part.currentLook)
                cleanup()
            }
        }

        // The state wins over the focus a field had when it was disabled;
        // the focused look comes back with the field.
        function test_textFieldFeedbackDisabledBeforeFocused() {
            const control = createTemporaryObject(textField, root)
            const looks = makeLooks(rectangleData, ["default", "focused", "disabled"], "Background")
            const part = createTemporaryObject(textFieldFeedback, root, Object.assign({ control: control }, looks))
            control.forceActiveFocus()
            verify(part.partData === looks.focusedBackground)
            control.enabled = false
            verify(part.partData === looks.disabledBackground)
            control.enabled = true
            control.forceActiveFocus()
            verify(part.partData === looks.focusedBackground)
        }

        // A checked state falls back to the unchecked look of its
        // interaction before the checked default look.
        function test_toggleBackgroundFallsBackToUncheckedLook() {
            const control = createTemporaryObject(toggle, root, { checked: true })
            const looks = makeLooks(rectangleData, ["default", "hovered", "checkedDefault"], "Background")
            const part = createTemporaryObject(toggleBackground, root, {
                control: control, defaultBackground: looks.defaultBackground,
                hoveredBackground: looks.hoveredBackground })
            verify(part.partData === looks.defaultBackground)
            hover(control)
            verify(part.partData === looks.hoveredBackground)
            part.checkedDefaultBackground = looks.checkedDefaultBackground
            verify(part.partData === looks.hoveredBackground)
            mouseMove(root, 390, 290)
            tryCompare(control, "hovered", false)
            verify(part.partData === looks.checkedDefaultBackground)
        }

        // Feedback backgrounds: the checked disabled look, else the checked
        // default one, else the default one.
        function test_toggleFeedback() {
            const control = createTemporaryObject(toggle, root, { checked: true, enabled: false })
            const looks = makeLooks(imageData, ["default", "disabled", "checkedDefault", "checkedDisabled"],
                                    "Background")
            const part = createTemporaryObject(toggleFeedback, root, {
                control: control, defaultBackground: looks.defaultBackground,
                disabledBackground: looks.disabledBackground })
            compare(part.currentLook, "default")
            part.checkedDefaultBackground = looks.checkedDefaultBackground
            compare(part.currentLook, "checkedDefault")
            part.checkedDisabledBackground = looks.checkedDisabledBackground
            compare(part.currentLook, "checkedDisabled")
            control.checked = false
            compare(part.currentLook, "disabled")
            verify(part.partData === looks.disabledBackground)
        }

        // Texts of checkable controls never fall back to an unchecked look.
        function test_checkBoxText() {
            const control = createTemporaryObject(checkBox, root, { checked: true })
            const looks = makeLooks(textData, ["default", "hovered", "checkedDefault"], "Text")
            const part = createTemporaryObject(checkBoxText, root, {
                control: control, defaultText: looks.defaultText, checkedDefaultText: looks.checkedDefaultText })
            hover(control)
            verify(part.textData === looks.checkedDefaultText)
            part.hoveredText = looks.hoveredText
            verify(part.textData === looks.checkedDefaultText)
            control.checked = false
            verify(part.textData === looks.hoveredText)
        }

        function test_tabTextCheckedDisabled() {
            const control = createTemporaryObject(tab, root, { checked: true, enabled: false })
            const looks = makeLooks(textData, ["disabled", "checkedDisabled"], "Text")
            const part = createTemporaryObject(tabText, root, { control: control,
                                                                 disabledText: looks.disabledText })
            verify(part.textData === looks.disabledText)
            part.checkedDisabledText = looks.checkedDisabledText
            verify(part.textData === looks.checkedDisabledText)
        }

        function test_checkBoxIndicatorPartiallyChecked() {
            const control = createTemporaryObject(checkBox, root, { tristate: true,
                                                                    checkState: Qt.PartiallyChecked })
            const looks = makeLooks(imageData, ["default", "partiallyCheckedDefault"], "Indicator")
            const part = createTemporaryObject(checkBoxIndicator, root, Object.assign({ control: control }, looks))
            press(control)
            verify(part.indicatorData === looks.partiallyCheckedDefaultIndicator)
        }

        function test_flatButtonBackground() {
            const control = createTemporaryObject(button, root, { flat: true })
            const part = createTemporaryObject(buttonBackground, root, {
                control: control, defaultBackground: createTemporaryObject(rectangleData, root) })
            verify(!part.visible)
            hover(control)
            verify(part.visible)
            press(control)
            verify(part.visible)
            cleanup()
            tryCompare(control, "hovered", false)
            verify(!part.visible)
            control.enabled = false
            verify(part.visible)
            control.flat = false
            control.enabled = true
            verify(part.visible)
        }

        function test_withoutControl() {
            const looks = makeLooks(rectangleData, ["default", "hovered", "opened"], "Background")
            // Shows its default look.
            const comboPart = createTemporaryObject(comboBoxBackground, root, looks)
            verify(comboPart.partData === looks.defaultBackground)
            verify(comboPart.visible && comboPart.item.visible)
            // Hidden without a control, shown with one.
            const checkPart = createTemporaryObject(checkBoxBackground, root, {
                defaultBackground: looks.defaultBackground })
            verify(!checkPart.visible)
            checkPart.control = createTemporaryObject(checkBox, root)
            verify(checkPart.visible)
        }

        function test_defaultText() {
            const part = createTemporaryObject(buttonText, root)
            verify(part.textData === part.defaultText)
            compare(part.color, "#000000")
            compare(part.horizontalAlignment, Text.AlignHCenter)
            compare(part.verticalAlignment, Text.AlignVCenter)
            compare(part.text, "")
            const control = createTemporaryObject(button, root)
            control.palette.text = "#123456"
            part.control = control
            compare(part.color, "#123456")
        }

        function test_textBehaviour_data() {
            return [
                { tag: "auto width", behaviour: SketchTextBehaviour.AutoWidth, wrap: Text.NoWrap,
                  elide: Text.ElideNone, vertical: Text.AlignVCenter },
                { tag: "fixed size", behaviour: SketchTextBehaviour.FixedSize, wrap: Text.WordWrap,
                  elide: Text.ElideRight, vertical: Text.AlignBottom },
                { tag: "auto height", behaviour: SketchTextBehaviour.AutoHeight, wrap: Text.WordWrap,
                  elide: Text.ElideNone, vertical: Text.AlignVCenter },
            ]
        }

        function test_textBehaviour(data) {
            const look = createTemporaryObject(textData, root, {
                text: "Label", textBehaviour: data.behaviour, verticalAlignment: Text.AlignBottom,
                horizontalAlignment: Text.AlignRight })
            const part = createTemporaryObject(buttonText, root, { defaultText: look })
            compare(part.text, "Label")
            compare(part.wrapMode, data.wrap)
            compare(part.elide, data.elide)
            compare(part.verticalAlignment, data.vertical)
            compare(part.horizontalAlignment, Text.AlignRight)
        }

        // The default instance stands in for a state whose look (and its
        // fallbacks) is missing.
        function test_symbolDefaultStandsIn() {
            const control = createTemporaryObject(toggle, root)
            const defaultSymbol = createTemporaryObject(symbol, null)
            const hoveredSymbol = createTemporaryObject(symbol, null)
            const part = createTemporaryObject(toggleSymbolBackground, root, {
                control: control, override_defaultBackground: defaultSymbol,
                override_hoveredBackground: hoveredSymbol })
            compare(part.implicitWidth, 20)
            verify(defaultSymbol.visible && !hoveredSymbol.visible)
            press(control)
            verify(defaultSymbol.visible && !hoveredSymbol.visible)
            cleanup()
            control.checked = true
            hover(control)
            verify(!defaultSymbol.visible && hoveredSymbol.visible)
            control.enabled = false
            verify(defaultSymbol.visible && !hoveredSymbol.visible)
        }

        // Left on a combo box: its active look shows while the box is hovered.
        function test_menuItemSymbolOnComboBox() {
            const control = createTemporaryObject(comboBox, root)
            const defaultSymbol = createTemporaryObject(symbol, null)
            const activeSymbol = createTemporaryObject(symbol, null)
            const part = createTemporaryObject(menuItemSymbolBackground, root, {
                control: control, override_defaultBackground: defaultSymbol,
                override_activeBackground: activeSymbol })
            compare(part.currentLook, "default")
            hover(control)
            compare(part.currentLook, "active")
            verify(activeSymbol.visible && !defaultSymbol.visible)
        }
    }

    TestCase {
        name: "SketchRetroButtons"
        when: windowShown

        function cleanup() {
            mouseMove(root, 390, 290)
        }

        function test_flatMaterialButton() {
            const control = createTemporaryObject(retroMaterialButton, root)
            verify(control.flat)
            mouseMove(control, 5, 5)
            tryCompare(control, "hovered", true)
            verify(!control.background.visible)
            mousePress(control, 5, 5)
            verify(!control.background.visible)
            mouseRelease(control, 5, 5)
            control.pressedBackground = createTemporaryObject(rectangleData, root, { leftPadding: 3 })
            verify(!control.background.visible)
            mousePress(control, 5, 5)
            verify(control.background.visible)
            compare(control.leftInset, 3)
            mouseRelease(control, 5, 5)
            mouseMove(root, 390, 290)
            tryCompare(control, "hovered", false)
            control.defaultBackground = createTemporaryObject(rectangleData, root)
            verify(!control.flat && control.background.visible)
        }

        function test_imageIconButton() {
            const control = createTemporaryObject(retroImageIconButton, root, {
                defaultIcon: createTemporaryObject(imageData, root, { source: root.redPixel }) })
            compare(control.icon.source.toString(), root.redPixel)
            mousePress(control, 5, 5)
            compare(control.icon.source.toString(), root.redPixel)
            mouseRelease(control, 5, 5)
            control.pressedIcon = createTemporaryObject(imageData, root, { source: root.bluePixel })
            compare(control.icon.source.toString(), root.redPixel)
            mousePress(control, 5, 5)
            compare(control.icon.source.toString(), root.bluePixel)
            compare(control.contentItem.source, control.icon.source)
            tryCompare(control.contentItem, "status", Image.Ready)
            mouseRelease(control, 5, 5)
            compare(control.icon.source.toString(), root.redPixel)
        }

        function test_symbolToggleButton() {
            const defaultSymbol = createTemporaryObject(symbol, null)
            const hoveredSymbol = createTemporaryObject(symbol, null)
            const control = createTemporaryObject(retroSymbolToggleButton, root, {
                checked: true, override_defaultBackground: defaultSymbol,
                override_hoveredBackground: hoveredSymbol })
            verify(defaultSymbol.visible && !hoveredSymbol.visible)
            mouseMove(control, 5, 5)
            tryCompare(control, "hovered", true)
            verify(!defaultSymbol.visible && hoveredSymbol.visible)
        }

        // The toggle buttons hand their looks to the toggle button parts.
        function test_materialToggleButtonText() {
            const look = createTemporaryObject(textData, root, { text: "On",
                                                                 textBehaviour: SketchTextBehaviour.FixedSize })
            const control = createTemporaryObject(retroMaterialToggleButton, root, { checkedDefaultText: look })
            compare(control.contentItem.text, "")
            compare(control.elide, Text.ElideNone)
            control.checked = true
            compare(control.contentItem.text, "On")
            compare(control.elide, Text.ElideRight)
        }

        function test_focusOnPress() {
            const holder = createTemporaryObject(focusHolder, root)
            const control = createTemporaryObject(retroButton, root)
            holder.forceActiveFocus()
            mousePress(control, 5, 5)
            verify(control.activeFocus)
            mouseRelease(control, 5, 5)
            holder.forceActiveFocus()
            control.activeFocusOnPress = false
            mouseClick(control, 5, 5)
            verify(holder.activeFocus)
        }
    }
}
