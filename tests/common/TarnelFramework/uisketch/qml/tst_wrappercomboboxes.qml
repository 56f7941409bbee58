import QtQuick 2.15
import QtTest 1.2
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import ZqCommon 1.0
import ZqQuick 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl
import DesignKitTest 1.0

// The combo boxes of ".impl": value boxes following their initial value, search boxes over
// a search proxy, the font boxes of the rich-text tool box and the value-type picker.
Item {
    id: scene
    width: 600
    height: 600

    // Takes the focus away from the boxes.
    Item {
        id: elsewhere
        width: 10
        height: 10
        activeFocusOnTab: true
    }

    SignalSpy {
        id: activatedSpy
        signalName: "activated"
    }

    TestCase {
        id: testCase
        name: "WrapperComboboxes"
        when: windowShown

        function create(type, properties) {
            const component = Qt.createQmlObject("import QtQuick 2.15\nimport Tarnel.UI.Sketch.impl 1.0 as Impl\n"
                                                 + "Component { Impl." + type + " { x: 20; y: 40; width: 200 } }", scene)
            return component.createObject(scene, properties || {})
        }

        function searchFilter(items) {
            return Qt.createQmlObject('import OrvalinkTarnel.UI 1.0\nSortFilter { property: "name" }', scene, "filter")
        }

        function test_valueBoxesSelectTheirInitialValue_data() {
            return [
                { tag: "ComboboxJetSmallDark", type: "ComboboxJetSmallDark", objects: true },
                { tag: "ComboboxSmallDark", type: "ComboboxSmallDark", objects: true },
                { tag: "ComboboxToolText", type: "ComboboxToolText", objects: true },
                { tag: "ComboboxMiniEnum", type: "ComboboxMiniEnum", enums: true },
                { tag: "ComboboxSmallDarkEnum", type: "ComboboxSmallDarkEnum", enums: true },
                { tag: "ComboboxSmallDarkUntypedData", type: "ComboboxSmallDarkUntypedData" },
            ]
        }

        // The initial value is found on completion, after a model change and after its own change.
        function test_valueBoxesSelectTheirInitialValue(data) {
            let models, values
            if (data.objects) {
                const first = WrapperTestSupport.namedItems(["Alpha", "Beta", "Gamma"])
                const second = WrapperTestSupport.namedItems(["Delta", "Epsilon"])
                models = [first, second]
                values = [first.get(2), second.get(1), first.get(0)]
            } else if (data.enums) {
                const types = WrapperTestSupport.ioValueTypes()
                models = [types, WrapperTestSupport.ioValueTypes()]
                values = [IOValueType.STRING, IOValueType.IMPULSION, IOValueType.DOUBLE]
            } else {
                models = [[{ name: "One" }, { name: "Two" }, { name: "Three" }], [{ name: "Four" }, { name: "Five" }]]
                values = ["Three", "Five", "One"]
            }
            const box = create(data.type, { model: models[0], initialValue: values[0] })
            verify(box.currentIndex >= 0)
            compare(box.currentValue, values[0])
            if (!data.enums) {
                // A model without the value: nothing selected.
                box.model = models[1]
                compare(box.currentIndex, -1)
            }
            box.initialValue = values[1]
            verify(box.currentIndex >= 0)
            compare(box.currentValue, values[1])
            box.initialValue = values[2]
            box.model = models[0]
            compare(box.currentValue, values[2])
            compare(box.displayText, box.currentText)
            box.destroy()
        }

        function test_booleanBox() {
            const box = create("ComboboxSmallDarkBoolean")
            compare(box.initialValue, false)
            compare(box.displayText, "False")
            box.initialValue = true
            compare(box.displayText, "True")
            compare(box.prettyPrint("true"), "True")
            compare(box.prettyPrint("yes"), "False")
            box.destroy()
        }

        function test_searchBoxes_data() {
            return [
                { tag: "ComboboxSearchWithError", type: "ComboboxSearchWithError" },
                { tag: "ComboboxSearchMiniWithError", type: "ComboboxSearchMiniWithError" },
                // Without the focus, this one shows the initial value's name.
                { tag: "ComboboxJetSmallDarkSearch", type: "ComboboxJetSmallDarkSearch", initialName: "Omega" },
            ]
        }

        function test_searchBoxes(data) {
            const items = WrapperTestSupport.namedItems(["Alpha", "Beta", "Gamma"])
            const others = WrapperTestSupport.namedItems(["Omega"])
            const filter = searchFilter()
            filter.sourceModel = items
            const box = create(data.type, { sortFilter: filter, initialValue: others.get(0) })
            compare(box.count, 3)

            // An initial value outside the list: no selection, an empty field.
            compare(box.currentIndex, -1)
            compare(box.textfield.text, data.initialName || "")
            compare(box.maximumNumberOfDisplayedItems, 10)

            // Focus opens the list; typing filters it.
            mouseClick(box.textfield, 10, box.textfield.height / 2)
            verify(box.textfield.activeFocus)
            tryCompare(box.popup, "visible", true)
            keyClick(Qt.Key_E)
            keyClick(Qt.Key_T)
            compare(filter.searchPattern, "et")
            compare(box.count, 1)
            compare(box.popupScale, 1)
            keyClick(Qt.Key_X)
            compare(box.count, 0)
            compare(box.popupScale, 0)

            // Escape: the whole list and the initial selection again.
            keyClick(Qt.Key_Escape)
            compare(filter.searchPattern, "")
            compare(box.count, 3)
            compare(box.currentIndex, -1)

            // Leaving the field without choosing, while nothing is selected.
            mouseClick(box.textfield, 10, box.textfield.height / 2)
            verify(box.textfield.activeFocus)
            activatedSpy.clear()
            activatedSpy.target = box
            elsewhere.forceActiveFocus()
            verify(!box.textfield.activeFocus)
            compare(activatedSpy.count, 1)
            compare(activatedSpy.signalArguments[0][0], -1)
            tryCompare(box.popup, "visible", false)

            // An initial value of the list is selected, and Escape brings it back.
            box.initialValue = items.get(1)
            compare(box.currentIndex, 1)
            compare(box.textfield.text, "Beta")
            mouseClick(box.textfield, 10, box.textfield.height / 2)
            keyClick(Qt.Key_G)
            compare(box.count, 1)
            keyClick(Qt.Key_Escape)
            compare(box.count, 3)
            compare(box.currentIndex, 1)

            // Choosing an entry ends the edit: the field shows it and loses the focus.
            mouseClick(box.textfield, 10, box.textfield.height / 2)
            tryCompare(box.popup, "opened", true)
            activatedSpy.clear()
            keyClick(Qt.Key_Down)
            compare(box.highlightedIndex, 2)
            keyClick(Qt.Key_Return)
            compare(activatedSpy.count, 1)
            compare(box.currentIndex, 2)
            verify(!box.textfield.activeFocus)
            compare(box.textfield.text, "Gamma")
            compare(filter.searchPattern, "")
            box.destroy()
        }

        function test_searchBoxWithoutFilterWarns() {
            ignoreWarning(/property 'sortFilter' is null/)
            const box = create("ComboboxSearchWithError")
            compare(box.count, 0)
            compare(box.currentIndex, -1)
            box.destroy()
        }

        function test_jetSearchShowsTheInitialValueWithoutFocus() {
            const items = WrapperTestSupport.namedItems(["Alpha", "Beta"])
            const filter = searchFilter()
            filter.sourceModel = WrapperTestSupport.namedItems(["Gamma"])
            const box = create("ComboboxJetSmallDarkSearch", { sortFilter: filter, initialValue: items.get(1) })
            compare(box.currentIndex, -1)
            compare(box.textfield.text, "Beta")
            box.destroy()
        }

        function test_fontStylesOfAFamilyWithoutStyles() {
            const box = create("ComboboxToolTextFontStyles", { fontFamily: "No Such Family 4b1d", initialValue: "Bold" })
            tryCompare(box, "count", 0)
            compare(box.placeholderText, "(no style)")
            box.fontFamily = "DejaVu Sans"
            tryVerify(() => box.count > 0)
            compare(box.placeholderText, "Bold")
            tryCompare(box, "currentText", "Bold")
            box.destroy()
        }

        function test_fontFamilies() {
            ZqCommonFont.family // loads the rich-text tool box's icon font, a family without Latin letters
            TarnelUtils.refreshFonts()
            const symbolFamily = "toolbox-richtext"
            verify(!TarnelUtils.isLatinFont(symbolFamily))
            verify(TarnelUtils.isLatinFont("DejaVu Sans"))

            const box = create("ComboboxToolTextFontFamilies", { initialValue: "DejaVu Sans" })
            compare(box.currentText, "DejaVu Sans")
            compare(box.placeholderText, "")
            box.editable = false
            compare(box.placeholderText, "Font family")
            box.editable = true

            mouseClick(box.textfield, 10, box.textfield.height / 2)
            tryCompare(box.popup, "opened", true)
            tryVerify(() => box.comboboxPopupListView.itemAtIndex(0) !== null)
            compare(box.comboboxPopupListView.itemAtIndex(0).text, box.textAt(0))
            verify(TarnelUtils.isLatinFont(box.textAt(0)))
            verify(!box.comboboxPopupListView.itemAtIndex(0).alwaysShowTooltipWhenHovered)
            for (const key of [Qt.Key_T, Qt.Key_O, Qt.Key_O, Qt.Key_L, Qt.Key_B])
                keyClick(key)
            compare(box.count, 1)
            tryVerify(() => box.comboboxPopupListView.itemAtIndex(0) !== null
                            && box.comboboxPopupListView.itemAtIndex(0).text === symbolFamily)
            const symbolItem = box.comboboxPopupListView.itemAtIndex(0)
            compare(symbolItem.font.family, symbolFamily)
            verify(symbolItem.alwaysShowTooltipWhenHovered)
            keyClick(Qt.Key_Escape)
            compare(box.count, TarnelUtils.fontFamilies.rowCount())
            compare(box.currentText, "DejaVu Sans")
            box.destroy()
        }

        function test_fontSizes() {
            const box = create("ComboboxToolTextFontSizes", { initialValue: 14 })
            compare(box.currentText, "14")
            box.initialValue = 13
            compare(box.currentIndex, -1)
            compare(box.placeholderText, "13")
            mouseClick(box.textfield, 10, box.textfield.height / 2)
            compare(box.textfield.text, "13")
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_2)
            verify(box.count > 1)
            box.destroy()
        }

        function test_valueTypePicker() {
            const box = create("ComboboxIo", { model: WrapperTestSupport.ioValueTypes(), initialValue: IOValueType.STRING })
            compare(box.width, 200)
            compare(box.implicitWidth, 16)
            compare(box.currentValue, IOValueType.STRING)
            verify(box.currentText !== "")
            compare(box.displayText, box.currentText.toLowerCase())
            compare(box.ZqSharedTooltip.text, box.displayText)
            verify(!findChild(box.background, "unknownGlyph").visible)

            // Its list opens over it, the current entry's row on the picker.
            mouseClick(box, 8, 8)
            tryCompare(box.popup, "opened", true)
            compare(box.popup.width, 114)
            compare(box.popup.x, box.width / 2 - 15)
            compare(box.popup.y, -3 - box.popup.topPadding)
            // Modal: a press elsewhere closes it.
            mouseClick(scene, scene.width - 5, scene.height - 5)
            tryCompare(box.popup, "visible", false)

            box.initialValue = -12345
            compare(box.displayText, "")
            compare(box.ZqSharedTooltip.text, "Unknown type")
            box.initialValue = IOValueType.UNKNOWN
            verify(findChild(box.background, "unknownGlyph").visible)
            box.destroy()
        }
    }
}
