import QtQuick
import QtTest
import ZqQuick 1.0
import "qrc:/qml/Tarnel/SystemView/Palette"

// The row of a running agent's file: download, its name, and "Save to Host" with its
// tooltip while a path on the host is known; real clicks and hovering.
Item {
    id: host
    width: 400
    height: 300

    Component {
        id: pathComponent

        InstancePathItem {
            x: 20
            y: 20
            width: 300
            label: "Definition"
        }
    }

    // Where the shared tooltip shows.
    ZqLayer {
        anchors.fill: parent
    }

    TestCase {
        name: "InstancePathItem"
        when: windowShown

        function test_buttons() {
            const item = createTemporaryObject(pathComponent, host, {path: ""})
            const downloads = createTemporaryObject(signalSpyComponent, host, {target: item, signalName: "download"})
            const saves = createTemporaryObject(signalSpyComponent, host, {target: item, signalName: "saveToHost"})
            const save = findChild(item, "saveButton")
            const download = findChild(item, "downloadButton")
            compare(findChild(item, "label").text, "Definition")
            compare(download.width, 24)
            verify(!save.visible)
            mouseClick(download)
            compare(downloads.count, 1)

            item.path = "/opt/agents/store.json"
            verify(save.visible)
            mouseClick(save)
            compare(saves.count, 1)
            compare(downloads.count, 1)
        }

        function test_tooltip() {
            const item = createTemporaryObject(pathComponent, host, {path: "/opt/agents/store.json"})
            const save = findChild(item, "saveButton")
            compare(save.ZqSharedTooltip.text, "Save current definition to /opt/agents/store.json on agent host")
            compare(save.ZqSharedTooltip.delay, 0)
            compare(save.ZqSharedTooltip.verticalAlignmentOffset, 5)
            compare(save.ZqSharedTooltip.horizontalAlignmentOffset, save.width)
            compare(save.ZqSharedTooltip.maximumWidth, item.width)
            verify(!save.ZqSharedTooltip.visible)
            mouseMove(save, save.width / 2, save.height / 2)
            tryVerify(() => save.ZqSharedTooltip.visible, 1000)
            mouseMove(host, 390, 290)
            tryVerify(() => !save.ZqSharedTooltip.visible, 1000)
        }
    }

    Component {
        id: signalSpyComponent

        SignalSpy {}
    }
}
