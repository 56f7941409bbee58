import QtQuick
import QtTest
import PaletteAgentsTest 1.0
import "qrc:/qml/Tarnel/SystemView/Palette"

// An entry of the agents met on a host: its header for a real host and for the agents
// this application started, the closing separator, and the content it folds away.
Item {
    id: host
    width: 400
    height: 400

    Component {
        id: entryComponent

        EncounteredAgentsOnHostItem {
            width: 300

            Rectangle {
                objectName: "commandLine"
                width: 200
                height: 40
            }
        }
    }

    TestCase {
        name: "EncounteredAgentsOnHostItem"
        when: windowShown

        function test_headers_data() {
            return [
                {tag: "real host", attached: false, text: "lab-host", twoLines: true, first: "192.168.1.20",
                 second: "00:11:22:33:44:55"},
                {tag: "attached to Tarnel", attached: true, text: "Attached to Tarnel", twoLines: false, first: "",
                 second: ""},
            ]
        }

        function test_headers(data) {
            const entry = PaletteAgentsTest.makeEncounteredAgentsOnHost("192.168.1.20", "lab-host",
                                                                        "00:11:22:33:44:55")
            const item = createTemporaryObject(entryComponent, host, {encounteredAgentsOnHost: entry,
                                                                       isAttachedToTarnel: data.attached})
            const header = findChild(item, "header")
            compare(header.text, data.text)
            compare(header.twoLines, data.twoLines)
            compare(header.text1Line2, data.first)
            compare(header.text2Line2, data.second)
            compare(header.implicitHeight, data.twoLines ? 50 : 40)
        }

        function test_lastEntryAndFolding() {
            const entry = PaletteAgentsTest.makeEncounteredAgentsOnHost("192.168.1.20", "lab-host", "")
            const item = createTemporaryObject(entryComponent, host, {encounteredAgentsOnHost: entry})
            const header = findChild(item, "header")
            const clip = findChild(item, "contentClip")
            const line = findChild(item, "commandLine")
            verify(header.checked)
            tryCompare(clip, "height", 40)
            compare(line.parent.objectName, "contentArea")
            compare(line.mapToItem(item, 0, 0).x, 10)
            compare(clip.width, 300 - 10 - 16)
            verify(!findChild(item, "bottomSeparator").visible)
            // The height reaches the content: 1 px separator, the header, the content.
            compare(item.implicitHeight, 1 + 50 + 40)

            item.isLast = true
            verify(findChild(item, "bottomSeparator").visible)
            compare(item.implicitHeight, 1 + 50 + 40 + 1)

            // Folded: nothing of the content shows.
            mouseClick(header)
            verify(!header.checked)
            tryCompare(clip, "height", 0)
            verify(!clip.visible)
            compare(item.implicitHeight, 1 + 50 + 1)
            mouseClick(header)
            tryCompare(clip, "height", 40)
            verify(clip.visible)
        }
    }
}
