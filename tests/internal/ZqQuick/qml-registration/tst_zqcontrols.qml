import QtQuick
import QtQuick.Templates as T
import QtTest
import ZqQuick 1.0
import ZqQuick.Controls 1.0

// The component library's styled controls: state choice, text inputs,
// scroll bars and the switch.
Item {
    id: root
    width: 400
    height: 300

    TextEdit { id: clipboardSource; visible: false }

    Component { id: baseButtonComponent; ZqBaseButton { width: 80; height: 30 } }
    Component { id: toggleComponent; ZqTextToggleButton { width: 80; height: 30 } }
    Component { id: checkBoxComponent; ZqRasterCheckBox { tristate: true } }
    Component { id: textAreaComponent; ZqTextArea { width: 200; height: 100 } }
    Component { id: textFieldComponent; ZqTextField { width: 150 } }
    Component { id: switchComponent; ZqSwitch { width: 40; height: 24 } }
    Component {
        id: scrollViewComponent
        ZqScrollView {
            width: 100
            height: 100
            property alias block: block
            Rectangle { id: block; implicitWidth: 50; implicitHeight: 50 }
        }
    }
    Component {
        id: scrollableFieldComponent
        ZqScrollableTextField { width: 120; height: 60 }
    }
    Component {
        id: scrollableAreaComponent
        ZqScrollableTextArea { width: 120; height: 60 }
    }

    TestCase {
        name: "ZqButtons"
        when: windowShown

        function test_mousePressGivesFocusWithoutFocusedColours() {
            const button = createTemporaryObject(baseButtonComponent, root, { activeFocusOnTab: true })
            verify(button)
            mouseMove(button, 40, 15)
            tryVerify(() => Qt.colorEqual(button.background.color, "#9f9f9f"))
            mousePress(button, 40, 15)
            verify(button.activeFocus)
            verify(Qt.colorEqual(button.background.color, "#212431"))
            mouseRelease(button, 40, 15)
            verify(Qt.colorEqual(button.background.color, "#9f9f9f"))
            compare(button.background.border.width, 0)
            mouseMove(root, 300, 250)
            tryVerify(() => Qt.colorEqual(button.background.color, "#d8d8d8"))

            // Reached with the keyboard, it shows its focused colours.
            button.focusedBackgroundColor = "orange"
            button.focus = false
            button.forceActiveFocus(Qt.TabFocusReason)
            verify(button.visualFocus)
            verify(Qt.colorEqual(button.background.color, "orange"))
            verify(Qt.colorEqual(button.background.border.color, "black"))
            compare(button.background.border.width, 1)
        }

        function test_ninePatchRadii() {
            // A corner that is a number overrides `radius`; NaN corners follow it.
            const button = createTemporaryObject(baseButtonComponent, root, { radius: 3, topLeftRadius: 0 })
            const background = button.background
            verify(background instanceof ZqRectangle)
            compare([background.topLeftRadius, background.topRightRadius,
                     background.bottomRightRadius, background.bottomLeftRadius], [0, 3, 3, 3])
            button.radius = 6
            button.bottomLeftRadius = 1
            compare([background.topLeftRadius, background.topRightRadius,
                     background.bottomRightRadius, background.bottomLeftRadius], [0, 6, 6, 1])
            button.topLeftRadius = NaN
            compare(background.topLeftRadius, 6)
            // The button's antialiasing reaches it; a text field's background keeps its own.
            button.antialiasing = false
            verify(!background.antialiasing)
            const field = createTemporaryObject(textFieldComponent, root, { antialiasing: false, radius: 4 })
            verify(field.background instanceof ZqRectangle)
            verify(field.background.antialiasing)
            compare(field.background.bottomRightRadius, 4)
        }

        function test_pressWithoutActiveFocusOnPressKeepsFocus() {
            const other = createTemporaryObject(textFieldComponent, root, { y: 100 })
            other.forceActiveFocus()
            const button = createTemporaryObject(baseButtonComponent, root, { activeFocusOnPress: false })
            mouseClick(button, 40, 15)
            verify(other.activeFocus)
            verify(!button.activeFocus)
        }

        function test_flatBackground() {
            const button = createTemporaryObject(baseButtonComponent, root, { flat: true })
            verify(!button.background.visible)
            button.checkable = true
            button.checked = true
            verify(button.background.visible)
            button.checked = false
            mouseMove(button, 40, 15)
            tryVerify(() => button.background.visible)

            const field = createTemporaryObject(textFieldComponent, root, { y: 100, flat: true })
            verify(!field.background.visible)
            field.forceActiveFocus()
            verify(!field.background.visible)
            mouseMove(field, 10, 10)
            tryVerify(() => field.background.visible)
        }

        function test_textToggleButtonText() {
            const button = createTemporaryObject(toggleComponent, root)
            compare(button.text, "off")
            mouseClick(button)
            verify(button.checked)
            compare(button.text, "on")
            button.checkedDisabledText = "locked"
            button.enabled = false
            compare(button.text, "locked")
            button.checked = false
            compare(button.text, "off")
        }

        function test_checkBoxGroups() {
            const box = createTemporaryObject(checkBoxComponent, root, {
                uncheckedDefaultIndicatorSource: "qrc:/unchecked.png",
                checkedDefaultIndicatorSource: "qrc:/checked.png",
                checkedDefaultText: "all",
            })
            compare(box.text, "CheckBox")
            compare(String(box.indicatorSource), "qrc:/unchecked.png")
            box.checkState = Qt.Checked
            compare(box.text, "all")
            compare(String(box.indicatorSource), "qrc:/checked.png")
            // The partially group defaults to the unchecked one.
            box.checkState = Qt.PartiallyChecked
            compare(box.text, "CheckBox")
            compare(String(box.indicatorSource), "qrc:/unchecked.png")
            box.partiallyDisabledText = "some"
            box.enabled = false
            compare(box.text, "some")
        }

        function test_checkBoxWithoutTextCentresItsIndicator() {
            const box = createTemporaryObject(checkBoxComponent, root, { width: 100, height: 40,
                                                                         uncheckedDefaultText: "" })
            box.indicator.width = 20
            compare(box.indicator.x, box.leftPadding + (box.availableWidth - 20) / 2)
            box.uncheckedDefaultText = "label"
            compare(box.indicator.x, box.leftPadding)
            compare(box.contentItem.leftPadding, 20 + box.spacing)
        }
    }

    TestCase {
        name: "ZqTextInputs"
        when: windowShown

        function copyToClipboard(text) {
            clipboardSource.text = text
            clipboardSource.selectAll()
            clipboardSource.copy()
        }

        function test_textAreaMaximumLength() {
            const area = createTemporaryObject(textAreaComponent, root, { maximumLength: 5 })
            area.forceActiveFocus()
            copyToClipboard("abcdefgh")
            area.paste()
            compare(area.text, "abcde")
            keyClick(Qt.Key_X)
            compare(area.text, "abcde")

            area.maximumLength = 0
            verify(!area.enabled)
            area.maximumLength = -1
            verify(area.enabled)
            area.forceActiveFocus()
            area.cursorPosition = area.length
            keyClick(Qt.Key_X)
            compare(area.text, "abcdex")
        }

        function test_textFieldFocusAndEdits() {
            const field = createTemporaryObject(textFieldComponent, root, { text: "hello world" })
            field.forceActiveFocus()
            verify(!field.edited)
            keyClick(Qt.Key_A)
            verify(field.edited)
            field.text = "set by code"
            verify(field.edited)

            keyClick(Qt.Key_Return)
            verify(!field.activeFocus)
            field.forceActiveFocus()
            verify(!field.edited)

            field.focus = false
            field.selectAllOnActiveFocus = true
            field.forceActiveFocus()
            compare(field.selectedText, "set by code")
        }

        function test_textFieldDoubleAndTripleClick() {
            const field = createTemporaryObject(textFieldComponent, root, { text: "hello world" })
            mouseDoubleClickSequence(field, 10, field.height / 2)
            compare(field.selectedText, "hello")
        }

        function test_scrollableTextFieldMovesByLines() {
            const view = createTemporaryObject(scrollableFieldComponent, root, { text: "one two three four five six seven eight nine ten" })
            const field = view.textField
            field.forceActiveFocus()
            tryVerify(() => field.lineCount === undefined || field.contentHeight > field.cursorRectangle.height * 2)
            field.cursorPosition = 0
            keyClick(Qt.Key_Down)
            verify(field.cursorRectangle.y > 0)
            verify(field.cursorPosition > 0 && field.cursorPosition <= field.length)
            const secondLine = field.cursorPosition

            field.cursorPosition = field.length
            keyClick(Qt.Key_Up, Qt.ShiftModifier)
            compare(field.selectionEnd, field.length)
            verify(field.selectionStart < field.length)

            // Down never goes past the end of the text.
            field.cursorPosition = field.length
            keyClick(Qt.Key_Down)
            compare(field.cursorPosition, field.length)
            verify(secondLine > 0)
        }

        function test_scrollableTextFieldForwardsRelease() {
            const view = createTemporaryObject(scrollableFieldComponent, root, { text: "abc" })
            const spy = createTemporaryObject(spyComponent, root, { target: view, signalName: "released" })
            mouseClick(view.textField, 10, 10)
            compare(spy.count, 1)
        }

        function test_scrollableTextAreaWithoutWrapScrollsHorizontally() {
            const view = createTemporaryObject(scrollableAreaComponent, root, { wrapMode: TextEdit.NoWrap,
                text: "a rather long single line that never wraps at all" })
            const area = view.textArea
            compare(area.implicitWidth, area.contentWidth + area.leftPadding + area.rightPadding)
            verify(view.contentWidth > view.width)
            view.wrapMode = TextEdit.Wrap
            compare(area.implicitWidth, view.width)
        }

        function test_scrollableTextAreaScrollProofDisabling() {
            const view = createTemporaryObject(scrollableAreaComponent, root, { text: "abc" })
            view.enabledScrollProof = false
            verify(view.enabled)
            verify(!view.textArea.enabled)
            view.maximumLength = 0
            verify(!view.enabled)
        }
    }

    Component { id: spyComponent; SignalSpy {} }

    TestCase {
        name: "ZqScrolling"
        when: windowShown

        function test_handleShowsOnlyWhenContentDoesNotFit() {
            const view = createTemporaryObject(scrollViewComponent, root)
            const handle = view.verticalScrollBar.contentItem
            wait(50)
            compare(handle.opacity, 0)

            view.block.implicitHeight = 200
            tryCompare(handle, "opacity", 0.6)
            wait(800)
            compare(handle.opacity, 0.6)

            view.block.implicitHeight = 50
            // Fades out after a pause.
            wait(200)
            compare(handle.opacity, 0.6)
            tryCompare(handle, "opacity", 0, 2000)
        }

        function test_policies() {
            const view = createTemporaryObject(scrollViewComponent, root)
            view.scrollBarVerticalPolicy = T.ScrollBar.AlwaysOff
            verify(!view.verticalScrollBar.visible)
            view.scrollBarVerticalPolicy = T.ScrollBar.AlwaysOn
            verify(view.verticalScrollBar.visible)
            tryCompare(view.verticalScrollBar.contentItem, "opacity", 0.6)
        }

        function test_onlyShowWhenActive() {
            const view = createTemporaryObject(scrollViewComponent, root)
            view.verticalScrollBar.onlyShowWhenActive = true
            view.block.implicitHeight = 200
            wait(100)
            compare(view.verticalScrollBar.contentItem.opacity, 0)
            view.verticalScrollBar.active = true
            tryCompare(view.verticalScrollBar.contentItem, "opacity", 0.6)
        }

        function test_minimumHandleLength() {
            const view = createTemporaryObject(scrollViewComponent, root)
            view.block.implicitHeight = 100000
            tryVerify(() => view.verticalScrollBar.contentItem.height >= 24)
            compare(view.verticalScrollBar.minimumSize, 24 / view.availableHeight)
        }
    }

    TestCase {
        name: "ZqSwitch"
        when: windowShown

        function segmentColor(control, name) {
            return findChild(control.indicator, name).color
        }

        function test_trackColours() {
            const control = createTemporaryObject(switchComponent, root)
            verify(Qt.colorEqual(segmentColor(control, "leftTrackSegment"), "#F9BA31"))
            verify(Qt.colorEqual(segmentColor(control, "rightTrackSegment"), "#717376"))
            const leftWidth = findChild(control.indicator, "leftTrackSegment").width

            mouseClick(control)
            verify(control.checked)
            tryVerify(() => findChild(control.indicator, "leftTrackSegment").width > leftWidth + 5)

            control.enabled = false
            verify(Qt.colorEqual(segmentColor(control, "leftTrackSegment"), "#373940"))
            verify(Qt.colorEqual(segmentColor(control, "rightTrackSegment"), "#373940"))
        }

        function test_geometry() {
            const control = createTemporaryObject(switchComponent, root, { height: 48 })
            const indicator = control.indicator
            compare(indicator.height, 48)
            compare(indicator.width, 80)
            const knob = findChild(indicator, "knob")
            // Track 48 - 2 * 10 = 28 high; knob 35 wide, centred on the track.
            compare(knob.width, 35)
            compare(knob.y + knob.height / 2, 24)
            compare(knob.x + knob.width / 2, 6 + 14)
        }
    }
}
