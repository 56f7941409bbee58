import QtQuick
import QtTest
import "qrc:/qml/Tarnel/SystemView/Palette"

// The expander header of the palette sections: one or two lines, the arrow, and
// headers that open and close on their own.
Item {
    id: host
    width: 400
    height: 300

    Column {
        RadioExpanderPalette {
            id: first
            width: 300
            text: "local"
        }

        RadioExpanderPalette {
            id: second
            width: 300
            text: "lab-host"
            twoLines: true
            text1Line2: "192.168.1.20"
            text2Line2: "00:11:22:33:44:55"
        }
    }

    TestCase {
        name: "RadioExpanderPalette"
        when: windowShown

        function init() {
            first.checked = false
            second.checked = false
        }

        function test_linesAndHeights() {
            compare(first.implicitHeight, 40)
            compare(second.implicitHeight, 50)
            verify(!findChild(first, "text1Line2").visible)
            verify(findChild(second, "text1Line2").visible)
            compare(findChild(second, "text2Line2").text, "00:11:22:33:44:55")
            // The second text follows the first, 10 px further; right after it without a first text.
            const line1 = findChild(second, "text1Line2")
            const line2 = findChild(second, "text2Line2")
            compare(line2.x, line1.x + line1.width + 10)
            second.text1Line2 = ""
            compare(line2.x, line1.x + line1.width)
            second.text1Line2 = "192.168.1.20"
            // The indicator: centred on one line, at the top padding on two.
            compare(first.indicator.y, (first.height - 16) / 2)
            compare(second.indicator.y, 8)
        }

        function test_clicksOpenAndCloseEachHeaderAlone() {
            const arrow = findChild(first, "arrow")
            compare(arrow.rotation, -180)
            mouseClick(first)
            verify(first.checked)
            tryCompare(arrow, "rotation", -90)
            // Not exclusive: the other header opens too, and each closes on its own click.
            mouseClick(second)
            verify(second.checked)
            verify(first.checked)
            mouseClick(first)
            verify(!first.checked)
            tryCompare(arrow, "rotation", -180)
            verify(second.checked)
        }
    }
}
