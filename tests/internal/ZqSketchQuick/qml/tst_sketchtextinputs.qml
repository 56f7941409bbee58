import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

Item {
    id: root
    width: 400
    height: 300

    readonly property string longText: "a text far too long for the narrow field of this test"

    Component {
        id: materialField
        SketchMaterialTextField {
            width: 120
            height: 30
            defaultBackground: RectangleData { objectName: "default" }
            focusedBackground: RectangleData { objectName: "focused" }
            errorBackground: RectangleData { objectName: "error" }
        }
    }
    Component {
        id: plainArea
        BaseSketchTextArea { width: 40 }
    }
    Component {
        id: scrollableArea
        BaseSketchScrollableTextArea {
            width: 200
            height: 60
            readOnly: true
            T.ScrollBar.vertical: SketchMaterialScrollBar { }
        }
    }
    Component { id: textData; TextData {} }
    Component { id: label; Text {} }

    TestCase {
        name: "SketchTextInputs"
        when: windowShown

        function test_longTextElidedWithoutFocus() {
            const field = createTemporaryObject(materialField, root, { text: root.longText })
            const replacement = field.replacementTextItem
            verify(field.truncated)
            verify(replacement.visible)
            compare(field.echoMode, TextInput.NoEcho)
            verify(field.elidedText.length < root.longText.length)
            verify(field.elidedText.endsWith("…"))
            compare(replacement.text, field.elidedText)

            // Hovering: the full text in the tooltip after 300 ms, following the mouse.
            verify(!field.SketchSharedTooltip.visible)
            mouseMove(field, 20, 10)
            tryVerify(() => field.SketchSharedTooltip.visible)
            compare(field.SketchSharedTooltip.text, root.longText)
            compare(field.SketchSharedTooltip.delay, 300)
            verify(field.SketchSharedTooltip.followMouse)
            compare(field.SketchSharedTooltip.horizontalAlignmentOffset, 8)
            compare(field.SketchSharedTooltip.verticalAlignmentOffset, 10)

            // Editing shows the whole text again.
            field.forceActiveFocus()
            verify(!replacement.visible)
            compare(field.echoMode, TextInput.Normal)
            verify(!field.SketchSharedTooltip.visible)
            compare(field.displayText, root.longText)
        }

        function test_validatorGivesErrorLookWhileFocused() {
            const field = createTemporaryObject(materialField, root, { text: "12" })
            field.validator = Qt.createQmlObject("import QtQuick 2.15; IntValidator { bottom: 0; top: 99 }", field)
            field.forceActiveFocus()
            compare(field.currentBackground.objectName, "focused")
            field.text = "abc"
            verify(field.errorState && field.focusedState)
            compare(field.currentBackground.objectName, "error")
            field.text = "42"
            verify(!field.errorState)
            compare(field.currentBackground.objectName, "focused")
        }

        function test_disabledFieldWithoutDisabledState() {
            const field = createTemporaryObject(materialField, root, { enabled: false, canUseDisabledState: false })
            verify(field.defaultState && !field.disabledState)
            compare(field.currentBackground.objectName, "default")
            field.canUseDisabledState = true
            verify(field.disabledState && !field.defaultState)
            compare(field.currentBackground.objectName, "default") // no disabled look of its own
        }

        function test_placeholderOnFocus_data() {
            return [{ tag: "hidden on focus", keep: false }, { tag: "kept on focus", keep: true }]
        }

        function test_placeholderOnFocus(data) {
            const field = createTemporaryObject(materialField, root, { keepPlaceholderOnActiveFocus: data.keep })
            field.placeholder = textData.createObject(field, { text: "Name" })
            let placeholderItem = null
            for (let i = 0; i < field.children.length; ++i) {
                if (field.children[i].text === "Name")
                    placeholderItem = field.children[i]
            }
            verify(placeholderItem)
            verify(placeholderItem.visible)
            field.forceActiveFocus()
            compare(placeholderItem.visible, data.keep)
            field.text = "x"
            verify(!placeholderItem.visible)
        }

        function test_textColourCarriesTheDataOpacity() {
            const field = createTemporaryObject(materialField, root)
            field.defaultText = textData.createObject(field, { color: "#ff0000", opacity: 0.5 })
            compare(field.color.r, 1)
            fuzzyCompare(field.color.a, 0.5, 0.01)
        }

        function test_emptyAreaIsAsWideAsItsPlaceholder() {
            const area = createTemporaryObject(plainArea, root)
            area.placeholder = textData.createObject(area, { text: "a placeholder wider than the area" })
            const reference = createTemporaryObject(label, root, { text: area.placeholder.text,
                                                                   font: area.placeholder.font })
            verify(reference.implicitWidth > area.contentWidth)
            compare(area.implicitWidth, reference.implicitWidth + area.leftPadding + area.rightPadding)
        }

        function test_scrollableAreaScrollsWithArrowKeys() {
            let lines = []
            for (let i = 0; i < 40; ++i)
                lines.push("line " + i)
            const view = createTemporaryObject(scrollableArea, root, { text: lines.join("\n") })
            const bar = view.T.ScrollBar.vertical
            verify(bar)
            tryVerify(() => bar.size > 0 && bar.size < 1)
            view.textArea.forceActiveFocus()
            compare(bar.position, 0)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            tryVerify(() => bar.position > 0)
            const down = bar.position
            keyClick(Qt.Key_Up)
            tryVerify(() => bar.position < down)
            verify(view.flickable.contentY > 0)
        }
    }
}
