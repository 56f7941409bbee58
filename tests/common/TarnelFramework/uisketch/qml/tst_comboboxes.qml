import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0
import DesignKitTest 1.0

// Combo boxes of the kit: the field inside, the arrow, the list and its items.
Item {
    id: scene
    width: 500
    height: 500

    ListModel {
        id: fruitModel
        ListElement { name: "Cherry"; code: "c" }
        ListElement { name: "Plum"; code: "p" }
    }

    TestCase {
        id: testCase
        name: "DesignKitComboboxes"
        when: windowShown

        readonly property var comboNames: DesignKitFiles.typeNames(":/qml/Tarnel/UI/Sketch")
                                                        .filter(name => /^Combobox/.test(name) && !/^ComboboxItem/.test(name))

        function create(name, properties) {
            const box = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + name + " { x: 20; y: 20 }", scene, name)
            for (const key in properties || {})
                box[key] = properties[key]
            return box
        }

        function closePopup(box) {
            box.popup.close()
            tryCompare(box.popup, "visible", false)
        }

        function test_everyBoxOpensItsList() {
            compare(comboNames.length, 9)
            for (const name of comboNames) {
                const box = create(name)
                compare(box.textfield.objectName, "textfield", name)
                compare(box.textfield.text, "Apple", name)
                verify(!box.textfield.enabled, name)
                mouseClick(box, 20, box.height / 2)
                tryCompare(box.popup, "opened", true)
                const list = box.comboboxPopupListView
                compare(list.count, 7, name)
                const first = list.itemAtIndex(0)
                compare(first.objectName, "popupItem", name)
                compare(first.height, box.itemHeight, name)
                verify(first.isFirst && first.selected, name)
                verify(list.itemAtIndex(6) === null || list.itemAtIndex(6).isLast, name)
                closePopup(box)
                box.destroy()
            }
        }

        // A click on the arrow of an editable box opens the list; a click on the text places the cursor.
        function test_arrowOfEditableBoxOpensTheList() {
            const box = create("ComboboxSmallDark", { editable: true })
            verify(box.textfield.enabled)
            const indicator = box.indicator
            mouseClick(box, indicator.x + indicator.width / 2, indicator.y + indicator.height / 2)
            tryCompare(box.popup, "opened", true)
            closePopup(box)
            mouseClick(box, 10, box.height / 2)
            verify(box.textfield.activeFocus)
            verify(!box.popup.visible)
            box.destroy()
        }

        // Picked under the pointer, changed with the keys while closed, opened
        // with Space: every box highlights its current value, Return keeps it.
        function test_listOpensOnTheCurrentValue() {
            for (const name of comboNames) {
                const box = create(name, { popupAnimateHeight: false })
                if (box.editable) {
                    box.destroy()
                    continue
                }
                mouseClick(box, 20, box.height / 2)
                tryCompare(box.popup, "opened", true)
                const list = box.comboboxPopupListView
                tryVerify(() => list.itemAtIndex(1) !== null)
                const row = list.itemAtIndex(1)
                // The pointer highlights the row, which is then taken.
                mouseMove(row, row.width / 2, row.height / 2)
                tryCompare(box, "highlightedIndex", 1)
                keyClick(Qt.Key_Return)
                tryVerify(() => !box.popup.visible, 5000, name)
                compare(box.currentIndex, 1, name)
                box.forceActiveFocus()
                keyClick(Qt.Key_Down)
                keyClick(Qt.Key_Down)
                compare(box.currentIndex, 3, name)
                keyClick(Qt.Key_Space)
                tryCompare(box.popup, "opened", true)
                tryVerify(() => box.highlightedIndex === 3, 5000, name + " highlights " + box.highlightedIndex)
                keyClick(Qt.Key_Return)
                tryCompare(box.popup, "visible", false)
                compare(box.currentIndex, 3, name)
                box.destroy()
            }
        }

        function test_nonEditableBoxCannotBeTypedInto() {
            const box = create("ComboboxSmall")
            box.currentIndex = 2
            compare(box.textfield.text, "Kiwi")
            box.forceActiveFocus()
            keyClick(Qt.Key_X)
            compare(box.textfield.text, "Kiwi")
            compare(box.displayText, "Kiwi")
            box.destroy()
        }

        function test_textRole() {
            const box = create("ComboboxSmall", { textRole: "name" })
            box.model = [{ name: "Fig", code: 1 }, { name: "Date", code: 2 }]
            compare(box.textfield.text, "Fig")
            mouseClick(box, 20, box.height / 2)
            tryCompare(box.popup, "opened", true)
            tryVerify(() => box.comboboxPopupListView.itemAtIndex(1) !== null)
            compare(box.comboboxPopupListView.itemAtIndex(1).text, "Date")
            closePopup(box)
            box.model = fruitModel
            compare(box.textfield.text, "Cherry")
            mouseClick(box, 20, box.height / 2)
            tryCompare(box.popup, "opened", true)
            tryVerify(() => box.comboboxPopupListView.itemAtIndex(1) !== null)
            compare(box.comboboxPopupListView.itemAtIndex(1).text, "Plum")
            closePopup(box)
            box.destroy()
        }

        function test_scrollBarOnlyWhenTheListOverflows() {
            const box = create("ComboboxMini", { maximumNumberOfDisplayedItems: 3 })
            mouseClick(box, 20, box.height / 2)
            tryCompare(box.popup, "opened", true)
            const bar = box.override_popupScrollbar
            compare(bar.objectName, "popupScrollbar")
            compare(bar.policy, T.ScrollBar.AlwaysOn)
            compare(bar.width, 10)
            closePopup(box)
            box.maximumNumberOfDisplayedItems = -1
            mouseClick(box, 20, box.height / 2)
            tryCompare(box.popup, "opened", true)
            tryCompare(bar, "policy", T.ScrollBar.AlwaysOff)
            closePopup(box)
            box.destroy()
        }

        function test_smallArrowFadesInAndTurns() {
            const box = create("ComboboxSmall", { indicatorAnimationDurationInMilliseconds: 1 })
            const indicator = box.indicator
            compare(indicator.opacity, 0)
            verify(!indicator.visible)
            mouseMove(box, 20, box.height / 2)
            tryCompare(indicator, "opacity", 1)
            verify(indicator.visible)
            mouseClick(box, 20, box.height / 2)
            tryCompare(indicator, "rotation", -180)
            closePopup(box)
            tryCompare(indicator, "rotation", 0)
            mouseMove(scene, 490, 490)
            tryCompare(indicator, "opacity", 0)
            verify(!indicator.visible)
            box.destroy()
        }

        function test_placeholderAndSearchBoxes() {
            const box = create("ComboboxSearchWithError")
            compare(box.placeholderText, "Select")
            compare(box.itemElide, Text.ElideMiddle)
            compare(box.indicator, null)
            box.destroy()
            const library = create("ComboboxLibrary")
            compare(library.rightPadding, 30)
            compare(library.height, 40)
            library.destroy()
        }
    }
}
