import QtQuick
import QtTest
import ZqQuick 1.0

Item {
    id: root
    width: 300
    height: 300

    property var log: []
    property int pressesBelow: 0

    // Behind the area: only reached by presses the area lets through.
    MouseArea {
        anchors.fill: parent
        onPressed: root.pressesBelow += 1
    }

    ZqInnerPointerEventsArea {
        id: area
        width: 200
        height: 200

        onInnerPressStarted: (buttons, modfiers) => root.log.push("started " + buttons + " "
            + (firstEventTarget ? firstEventTarget.objectName : "none")
            + (initialActiveFocusItem === input ? " focus-in-input" : "")
            + (initialActiveFocusItemIsTextInput ? " text" : "")
            + (initialActiveFocusItemContainsPointer ? " inside" : ""))
        onInnerPressEnded: (buttons, modifiers) => root.log.push("ended " + buttons
            + (firstEventTarget ? " target-kept" : ""))

        MouseArea {
            objectName: "button"
            width: 50
            height: 50
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onPressed: root.log.push("button pressed")
        }

        TextInput {
            id: input
            objectName: "input"
            x: 100
            width: 80
            height: 20
            text: "abc"
        }
    }

    TestCase {
        name: "ZqInnerPointerEventsArea"
        when: windowShown

        function init() {
            area.enabled = true
            area.propagateEvents = false
            root.forceActiveFocus()
            root.log = []
            root.pressesBelow = 0
        }

        function cleanup() {
            mouseRelease(root)
            wait(0)
        }

        function test_pressOnDescendant() {
            mousePress(root, 10, 10, Qt.RightButton)
            // The test's root item has the focus and lies under the pointer.
            compare(root.log.slice(0, 2), ["started 2 button inside", "button pressed"])
            compare(area.scenePosition, Qt.point(10, 10))
            tryCompare(root.log, "length", 3)
            // The target is known until the end of the event, not after.
            compare(root.log[2], "ended 2 target-kept")
            compare(area.firstEventTarget, null)
            compare(area.scenePosition, Qt.point(-1, -1))
        }

        function test_pressOnEmptySpace_data() {
            return [
                { tag: "accepted", propagate: false, below: 0 },
                { tag: "propagated", propagate: true, below: 1 },
            ]
        }

        function test_pressOnEmptySpace(data) {
            area.propagateEvents = data.propagate
            mousePress(root, 150, 150)
            compare(root.log, ["started 1 none", "ended 1"])
            compare(root.pressesBelow, data.below)
        }

        function test_focusedTextInputSeen() {
            input.forceActiveFocus()
            verify(input.activeFocus)
            mousePress(root, 10, 10)
            compare(root.log[0], "started 1 button focus-in-input text")
            mouseRelease(root, 10, 10)
            wait(0)

            root.log = []
            mousePress(root, 110, 10)
            compare(root.log[0], "started 1 input focus-in-input text inside")
        }

        function test_disabledAreaReportsNothing() {
            area.enabled = false
            mousePress(root, 10, 10)
            wait(0)
            compare(root.log, [])
        }
    }
}
