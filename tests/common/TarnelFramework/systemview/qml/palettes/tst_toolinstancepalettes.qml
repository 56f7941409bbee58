import QtQuick
import QtTest
import InstancePalettesTest 1.0
import "qrc:/qml/Tarnel/SystemView/Popups"

// The bases of tool palettes, as a plug-in derives from them, in the palette popup of a
// tool and of a group tool of a real view: the title, the header and the plug-in's content.
Item {
    id: host
    width: 600
    height: 500

    Item {
        id: layer
        objectName: "overlayLayer"
        anchors.fill: parent
    }

    Component {
        id: paletteComponent

        InstancePalette {}
    }

    TestCase {
        name: "ToolInstancePalettes"
        when: windowShown

        function cleanup() {
            PalettesTest.clear()
        }

        function test_titleAndContent_data() {
            return [
                {tag: "tool", group: false, file: "TestToolPalette.qml", name: "Relay of the north pumping station"},
                {tag: "group tool", group: true, file: "TestGroupToolPalette.qml", name: "Area"},
            ]
        }

        function test_titleAndContent(data) {
            const view = PalettesTest.newDocument()
            const tool = PalettesTest.addTool(view, data.name, data.group)
            verify(tool !== null)
            const palette = createTemporaryObject(paletteComponent, host, {
                x: 20, y: 20, instance: tool, source: Qt.resolvedUrl(data.file)})
            palette.open()
            tryCompare(palette, "isOpened", true)
            const root = findChild(palette, "container").item
            verify(root !== null)
            compare(root.instance, tool)
            compare(palette.width, 260)
            compare(palette.height, 200)

            compare(root.headerHeight, 44)
            const title = root.titleText
            compare(title.text, data.name)
            compare(title.x, 12)
            compare(title.y, 8)
            compare(title.width, root.width - 12 - 24)
            compare(title.font.pixelSize, 18)
            verify(title.font.bold)
            compare(title.elide, Text.ElideRight)
            compare(title.truncated, title.implicitWidth > title.width)

            // The plug-in's content fills the palette under the header.
            const content = findChild(root, "toolContent")
            verify(content !== null)
            compare(content.parent, root.contentArea)
            const topLeft = content.mapToItem(root, 0, 0)
            compare(topLeft.x, 0)
            compare(topLeft.y, 44)
            compare(content.width, root.width)
            compare(content.height, root.height - 44)
        }
    }
}
