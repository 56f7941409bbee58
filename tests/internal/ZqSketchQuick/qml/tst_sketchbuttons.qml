import QtQuick 2.15
import QtTest 1.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

Item {
    id: root
    width: 400
    height: 300

    readonly property var toggleStates: ["defaultState", "hoveredState", "pressedState", "disabledState",
        "checkedDefaultState", "checkedHoveredState", "checkedPressedState", "checkedDisabledState"]
    readonly property var checkBoxStates: toggleStates.concat(["partiallyCheckedDefaultState",
        "partiallyCheckedHoveredState", "partiallyCheckedPressedState", "partiallyCheckedDisabledState"])

    Component { id: button; SketchButton { width: 80; height: 30 } }
    Component { id: toggle; SketchToggleButton { width: 80; height: 30 } }
    Component { id: radio; SketchRadioButton { width: 80; height: 30 } }
    Component { id: tab; SketchTabButton { width: 80; height: 30 } }
    Component { id: checkBox; SketchCheckBox { width: 80; height: 30; tristate: true } }
    Component { id: rectangleData; RectangleData {} }
    Component {
        id: tabBar
        SketchTabBar {
            width: 200
            height: 30
            Repeater {
                model: 7
                SketchTabButton { width: 100; height: 30 }
            }
        }
    }

    function trueStates(control, names) {
        return names.filter(name => control[name])
    }

    TestCase {
        name: "SketchButtons"
        when: windowShown

        function test_disabledCheckedToggle_data() {
            return [{ tag: "toggle", component: toggle }, { tag: "radio", component: radio },
                    { tag: "tab", component: tab }]
        }

        function test_disabledCheckedToggle(data) {
            const control = createTemporaryObject(data.component, root, { checked: true, enabled: false })
            compare(trueStates(control, root.toggleStates), ["checkedDisabledState"])
            control.checked = false
            compare(trueStates(control, root.toggleStates), ["disabledState"])
            control.enabled = true
            compare(trueStates(control, root.toggleStates), ["defaultState"])
        }

        function test_pressedAndHoveredButton() {
            const control = createTemporaryObject(button, root)
            const states = ["defaultState", "hoveredState", "pressedState", "disabledState"]
            mouseMove(control, 10, 10)
            tryCompare(control, "hovered", true)
            compare(trueStates(control, states), ["hoveredState"])
            mousePress(control, 10, 10)
            compare(trueStates(control, states), ["pressedState"])
            mouseRelease(control, 10, 10)
            compare(trueStates(control, states), ["hoveredState"])
            verify(control.background === null && control.contentItem === null)
        }

        function test_partiallyCheckedCheckBox() {
            const control = createTemporaryObject(checkBox, root, { checkState: Qt.PartiallyChecked })
            compare(trueStates(control, root.checkBoxStates), ["partiallyCheckedDefaultState"])
            mouseMove(control, 10, 10)
            tryCompare(control, "hovered", true)
            compare(trueStates(control, root.checkBoxStates), ["partiallyCheckedHoveredState"])
            mousePress(control, 10, 10)
            compare(trueStates(control, root.checkBoxStates), ["partiallyCheckedPressedState"])
            control.enabled = false
            compare(trueStates(control, root.checkBoxStates), ["partiallyCheckedDisabledState"])
            control.checkState = Qt.Checked
            compare(trueStates(control, root.checkBoxStates), ["checkedDisabledState"])
            verify(control.indicator === null)
        }

        function test_rectangleDataRadii() {
            const data = createTemporaryObject(rectangleData, root, { radius: 4, topLeftRadius: 0 })
            compare([data.topLeftRadius, data.topRightRadius, data.bottomRightRadius, data.bottomLeftRadius],
                    [0, 4, 4, 4])
        }

        function test_tabBarKeepsCurrentTabInside() {
            const bar = createTemporaryObject(tabBar, root)
            const list = bar.contentItem
            for (const index of [3, 1, 5]) {
                bar.currentIndex = index
                const current = bar.itemAt(index)
                tryVerify(() => current.x - list.contentX >= 40 && current.x + current.width - list.contentX <= 160,
                          1000, "tab " + index + " at " + (current.x - list.contentX))
            }
        }
    }
}
