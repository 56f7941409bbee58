import QtQuick
import QtTest
import ZqQuick 1.0

Item {
    id: root
    width: 300
    height: 200

    TextEdit { id: clipboardSource; visible: false }

    Component {
        id: areaComponent
        ZqQuickTextArea { width: 200; height: 100 }
    }

    TestCase {
        name: "ZqQuickTextArea"
        when: windowShown

        function createArea(properties) {
            const area = createTemporaryObject(areaComponent, root, properties)
            verify(area)
            area.forceActiveFocus()
            verify(area.activeFocus)
            return area
        }

        function test_tabKey_data() {
            return [
                { tag: "tab typed by default", tabChangesFocus: false, modifiers: Qt.NoModifier, typed: true },
                { tag: "tab left to the focus chain", tabChangesFocus: true, modifiers: Qt.NoModifier, typed: false },
                { tag: "shift-tab left to the focus chain", tabChangesFocus: true, modifiers: Qt.ShiftModifier, typed: false },
            ]
        }

        function test_tabKey(data) {
            const area = createArea({ text: "ab", tabChangesFocus: data.tabChangesFocus })
            area.cursorPosition = 1
            keyClick(data.modifiers === Qt.ShiftModifier ? Qt.Key_Backtab : Qt.Key_Tab, data.modifiers)
            compare(area.text.indexOf("\t") >= 0, data.typed)
        }

        function test_plainPasteReplacesSelectionInOneStep() {
            clipboardSource.textFormat = TextEdit.RichText
            clipboardSource.text = "<b>plain</b>"
            clipboardSource.selectAll()
            clipboardSource.copy()

            const area = createArea({ text: "hello world", textFormat: TextEdit.RichText })
            tryCompare(area, "canPaste", true)
            area.select(6, 11)
            keyClick(Qt.Key_V, Qt.ControlModifier | Qt.ShiftModifier)
            compare(area.getText(0, area.length), "hello plain")
            verify(area.getFormattedText(0, area.length).indexOf("font-weight") < 0)

            area.undo()
            compare(area.getText(0, area.length), "hello world")
        }

        function test_plainPasteInsertsAtCursor() {
            clipboardSource.textFormat = TextEdit.PlainText
            clipboardSource.text = "XY"
            clipboardSource.selectAll()
            clipboardSource.copy()

            const area = createArea({ text: "ab" })
            tryCompare(area, "canPaste", true)
            area.cursorPosition = 1
            keyClick(Qt.Key_V, Qt.ControlModifier | Qt.ShiftModifier)
            compare(area.text, "aXYb")
        }
    }
}
