import QtQuick
import QtTest
import ZqQuick 1.0

Item {
    id: root
    width: 300
    height: 200

    property bool descending: false

    ListModel { id: letters }
    ListModel {
        id: others
        ListElement { key: "x"; order: 0 }
    }

    ZqSortFilterProxyModel {
        id: sorted
        sourceModel: letters
        isLessThanFunction: root.descending ? model1.order > model2.order : model1.order < model2.order
    }

    Component {
        id: comboComponent
        ZqQuickComboBox {
            width: 100
            height: 30
            textRole: "key"
            valueRole: "key"
            delegate: Item { width: 100; height: 20 }
        }
    }

    SignalSpy { id: activatedSpy; signalName: "activated" }

    function fill(count) {
        letters.clear()
        for (let i = 0; i < count; ++i)
            letters.append({ key: "k" + i, order: i })
    }

    function createCombo(model, index) {
        const combo = testCase.createTemporaryObject(comboComponent, root, { model: model })
        testCase.verify(combo)
        combo.currentIndex = index
        testCase.compare(combo.count, model.count !== undefined ? model.count : model.rowCount())
        activatedSpy.target = combo
        activatedSpy.clear()
        return combo
    }

    TestCase {
        id: testCase
        name: "ZqQuickComboBox"
        when: windowShown

        function init() {
            root.descending = false
            fill(10)
        }

        function test_followsRows_data() {
            return [
                { tag: "2 rows inserted at 2", change: () => letters.insert(2, [{ key: "a", order: 100 }, { key: "b", order: 101 }]), expected: 7, key: "k5" },
                { tag: "row inserted after it", change: () => letters.insert(6, { key: "a", order: 100 }), expected: 5, key: "k5" },
                { tag: "rows 2-3 removed", change: () => letters.remove(2, 2), expected: 3, key: "k5" },
                { tag: "rows 4-6 removed", change: () => letters.remove(4, 3), expected: -1, key: undefined },
                { tag: "rows after it removed", change: () => letters.remove(7, 2), expected: 5, key: "k5" },
                { tag: "its row moved", change: () => letters.move(5, 0, 1), expected: 0, key: "k5" },
                { tag: "rows moved across it", change: () => letters.move(0, 8, 2), expected: 3, key: "k5" },
            ]
        }

        function test_followsRows(data) {
            const combo = createCombo(letters, 5)
            data.change()
            compare(combo.currentIndex, data.expected)
            compare(combo.currentValue, data.key)
            compare(activatedSpy.count, 0)
        }

        function test_followsProxyResortAfterEventLoop() {
            const combo = createCombo(sorted, 2)
            compare(combo.currentValue, "k2")
            root.descending = true
            tryCompare(combo, "currentIndex", 7)
            compare(combo.currentValue, "k2")
        }

        function test_userPickWinsOverPendingRestore() {
            const combo = createCombo(sorted, 2)
            root.descending = true
            combo.currentIndex = 0
            wait(50)
            compare(combo.currentIndex, 0)
        }

        function test_resetWithoutValueClearsSelection() {
            const combo = createCombo(sorted, 4)
            sorted.sourceModel = others
            compare(combo.count, 1)
            compare(combo.currentIndex, -1)
        }

        function test_editableEnterConfirmsTypedText() {
            const combo = createCombo(letters, 2)
            combo.editable = true
            combo.forceActiveFocus()
            verify(combo.activeFocus)

            keyClick(Qt.Key_Return)
            compare(activatedSpy.count, 1)
            compare(activatedSpy.signalArguments[0][0], 2)
            compare(combo.currentIndex, 2)

            // After moving with the arrows, Enter is the stock one again.
            keyClick(Qt.Key_Down)
            compare(combo.currentIndex, 3)
            const afterArrow = activatedSpy.count
            keyClick(Qt.Key_Return)
            compare(activatedSpy.count, afterArrow)

            // Typing something else forgets the arrow navigation.
            combo.editText = "typed"
            keyClick(Qt.Key_Return)
            compare(activatedSpy.count, afterArrow + 1)
        }

        function test_forceHighlightedIndexNeedsOpenPopup() {
            const combo = createCombo(letters, 2)
            const before = combo.highlightedIndex
            combo.forceHighlightedIndex(5)
            compare(combo.highlightedIndex, before)
            compare(combo.currentIndex, 2)
        }
    }
}
