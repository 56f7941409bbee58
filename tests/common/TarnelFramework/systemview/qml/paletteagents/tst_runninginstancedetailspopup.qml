import QtQuick
import QtTest
import PaletteAgentsTest 1.0
import "qrc:/qml/Tarnel/SystemView/Palette"

// The identifiers of a running agent in its details popup: width, centring, the three
// pairs, the fade, and no automatic closing.
Item {
    id: host
    width: 400
    height: 300

    Item {
        id: card
        x: 20
        y: 20
        width: 300
        height: 60

        RunningInstanceDetailsPopup {
            id: popup
            y: card.height
        }
    }

    TestCase {
        name: "RunningInstanceDetailsPopup"
        when: windowShown

        function init() {
            PaletteAgentsTest.newDocument()
        }

        function cleanup() {
            popup.close()
            tryCompare(popup, "visible", false)
            popup.instance = null
            PaletteAgentsTest.clear()
        }

        function texts(name) {
            const found = []
            const stack = [popup.contentItem]
            while (stack.length > 0) {
                const item = stack.pop()
                if (item.objectName === name)
                    found.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    stack.push(item.children[i])
            }
            found.sort((a, b) => a.mapToItem(null, 0, 0).y - b.mapToItem(null, 0, 0).y)
            return found.map(item => item.text)
        }

        function test_identifiersOfTheAgent() {
            popup.instance = PaletteAgentsTest.makeRunningAgent("agent-7", "peer-3", "/opt/pump --port 5670")
            compare(popup.peer.uuid, "peer-3")
            compare(popup.host.ipAddress, "127.0.0.1")
            popup.open()
            tryCompare(popup, "opacity", 1)
            compare(popup.width, 206)
            compare(popup.x, (card.width - 206) / 2)
            compare(texts("label"), ["Agent UUID", "Peer UUID", "Command Line"])
            compare(texts("value"), ["agent-7", "peer-3", "/opt/pump --port 5670"])
            compare(popup.height, popup.contentItem.implicitHeight)
            verify(popup.height > 16)

            // No closing by a press outside or Escape: the card closes it.
            mouseClick(host, 390, 290)
            keyClick(Qt.Key_Escape)
            verify(popup.opened)
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function test_widthLimits() {
            popup.parentWidth = 500
            compare(popup.width, 266)
            popup.maxWidth = 240
            compare(popup.width, 240)
            popup.parentWidth = 200
            compare(popup.width, 140)
            popup.parentWidth = popup.implicitWidth
            popup.maxWidth = popup.implicitWidth
            compare(popup.width, 206)
        }
    }
}
