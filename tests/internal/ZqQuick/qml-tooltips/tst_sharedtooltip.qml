import QtQuick
import QtQuick.Window
import QtTest
import ZqQuick 1.0

Item {
    id: root
    width: 400
    height: 300

    Item {
        id: itemA
        x: 50; y: 100; width: 80; height: 30
        ZqSharedTooltip.text: "tooltip A"
        ZqSharedTooltip.delay: 40
    }
    Item {
        id: itemB
        x: 200; y: 100; width: 100; height: 40
        ZqSharedTooltip.text: "tooltip B"
        ZqSharedTooltip.delay: 60
    }
    QtObject {
        id: notAnItem
    }

    ZqLayer {
        id: layer
        anchors.fill: parent
    }

    Window {
        id: secondWindow
        width: 200; height: 200
        Item {
            anchors.fill: parent
            Item {
                id: itemInSecondWindow
                x: 20; y: 80; width: 40; height: 20
                ZqSharedTooltip.text: "second window"
                ZqSharedTooltip.delay: 0
            }
            ZqLayer { anchors.fill: parent }
        }
    }

    Component {
        id: transientItem
        Item {
            width: 10; height: 10
            ZqSharedTooltip.text: "transient"
            ZqSharedTooltip.delay: 0
        }
    }

    TestCase {
        name: "SharedTooltip"
        when: windowShown

        // The engine's one tooltip item: the layer's content while open.
        function openTooltip(layerItem) {
            for (let i = 0; i < layerItem.children.length; ++i) {
                const child = layerItem.children[i]
                if (child.isOpened === true && child.tooltipVisible !== undefined)
                    return child
            }
            return null
        }

        function cleanup() {
            itemA.ZqSharedTooltip.visible = false
            itemB.ZqSharedTooltip.visible = false
            itemInSecondWindow.ZqSharedTooltip.visible = false
            itemA.ZqSharedTooltip.followMouse = false
            itemA.ZqSharedTooltip.horizontalAlignment = Qt.AlignHCenter
            itemA.ZqSharedTooltip.horizontalAlignmentOffset = 0
            itemA.ZqSharedTooltip.verticalAlignment = Qt.AlignTop
            ZqSharedTooltipStyle.currentItem = null
            tryVerify(() => openTooltip(layer) === null, 2000)
        }

        function test_styleDefaults() {
            compare(ZqSharedTooltipStyle.color, "#ececec")
            compare(ZqSharedTooltipStyle.textColor, "#3c3c3c")
            compare(ZqSharedTooltipStyle.font.family, "Helvetica")
            compare(ZqSharedTooltipStyle.font.pixelSize, 12)
            compare(ZqSharedTooltipStyle.fuzzyColor, Qt.rgba(0, 0, 0, 55 / 255))
            compare(ZqSharedTooltipStyle.fuzzyRadius, 5)
            compare(ZqSharedTooltipStyle.textMargin, 5)
            compare(ZqSharedTooltipStyle.margins, 5)
            const plain = Qt.createQmlObject("import QtQuick; import ZqQuick 1.0; Item { ZqSharedTooltip.text: 'x' }", root)
            compare(plain.ZqSharedTooltip.delay, 500)
            compare(plain.ZqSharedTooltip.elide, Text.ElideRight)
            compare(plain.ZqSharedTooltip.wrapMode, Text.WordWrap)
            plain.destroy()
            compare(itemA.ZqSharedTooltip.timeout, 100)
            compare(itemA.ZqSharedTooltip.horizontalAlignment, Qt.AlignHCenter)
            compare(itemA.ZqSharedTooltip.verticalAlignment, Qt.AlignTop)
        }

        function test_secondHoverReplacesThePendingOne() {
            itemA.ZqSharedTooltip.visible = true
            compare(ZqSharedTooltipStyle.currentItem, itemA.ZqSharedTooltip)
            itemB.ZqSharedTooltip.visible = true
            compare(ZqSharedTooltipStyle.currentItem, itemB.ZqSharedTooltip)
            tryVerify(() => openTooltip(layer) !== null, 2000)
            const shown = openTooltip(layer)
            compare(shown.text, "tooltip B")
            // Hiding A, which is not current, changes nothing.
            itemA.ZqSharedTooltip.visible = false
            compare(ZqSharedTooltipStyle.displayTooltipAfterDelay, true)
            verify(shown.isOpened)
            itemB.ZqSharedTooltip.visible = false
            tryVerify(() => !shown.isOpened, 2000)
        }

        function test_placementByAlignment() {
            itemA.ZqSharedTooltip.visible = true
            tryVerify(() => openTooltip(layer) !== null, 2000)
            const shown = openTooltip(layer)
            const w = shown.width
            const h = shown.height
            verify(w > 0 && h > 0)
            // Default: centred above the item (positions in the item's coordinates).
            compare(shown._initialX, (itemA.width - w) / 2)
            compare(shown._initialY, -h)
            itemA.ZqSharedTooltip.horizontalAlignmentOffset = 5
            itemA.ZqSharedTooltip.horizontalAlignment = Qt.AlignLeft
            compare(shown._initialX, 5 - w)
            itemA.ZqSharedTooltip.verticalAlignment = Qt.AlignBottom
            compare(shown._initialY, itemA.height)
            // The open tooltip sits there in the layer too (x would leave the
            // layer, so the tooltip flips it to the item's right).
            fuzzyCompare(shown.y, itemA.mapToItem(layer, 0, itemA.height).y, 0.01)
        }

        function test_forcedValuesAndNegativeDelays() {
            itemA.ZqSharedTooltip.show("forced", -20)
            compare(ZqSharedTooltipStyle.currentItem, itemA.ZqSharedTooltip)
            compare(ZqSharedTooltipStyle.forcedValueDelay, 0)
            compare(ZqSharedTooltipStyle.useForcedValues, true)
            tryVerify(() => openTooltip(layer) !== null, 2000)
            compare(openTooltip(layer).text, "forced")
            itemA.ZqSharedTooltip.hide(-7)
            compare(ZqSharedTooltipStyle.forcedValueTimeout, 0)
            tryVerify(() => openTooltip(layer) === null, 2000)
            // The next show by property drops the forced values.
            itemA.ZqSharedTooltip.visible = true
            compare(ZqSharedTooltipStyle.useForcedValues, false)
        }

        function test_showTwiceRestartsTheDelay() {
            let rises = 0
            const counter = () => { if (ZqSharedTooltipStyle.displayTooltipAfterDelay) ++rises }
            ZqSharedTooltipStyle.displayTooltipAfterDelayChanged.connect(counter)
            itemA.ZqSharedTooltip.visible = true
            itemA.ZqSharedTooltip.show("again", 40)
            itemA.ZqSharedTooltip.show("again", 40)
            ZqSharedTooltipStyle.displayTooltipAfterDelayChanged.disconnect(counter)
            compare(rises, 1)
            compare(ZqSharedTooltipStyle.forcedValueDisplayTooltipAfterDelay, true)
        }

        function test_destroyingTheCurrentItemClearsIt() {
            const item = transientItem.createObject(root)
            item.ZqSharedTooltip.visible = true
            compare(ZqSharedTooltipStyle.currentItem, item.ZqSharedTooltip)
            tryVerify(() => openTooltip(layer) !== null, 2000)
            item.destroy()
            tryVerify(() => ZqSharedTooltipStyle.currentItem === null, 2000)
            tryVerify(() => openTooltip(layer) === null, 2000)
        }

        function test_secondWindowGetsItsTooltipThere() {
            secondWindow.show()
            tryVerify(() => secondWindow.visible, 2000)
            const otherLayer = itemInSecondWindow.parent.children[1]
            itemInSecondWindow.ZqSharedTooltip.visible = true
            tryVerify(() => openTooltip(otherLayer) !== null, 2000)
            compare(openTooltip(otherLayer).text, "second window")
            compare(openTooltip(layer), null)
            itemInSecondWindow.ZqSharedTooltip.visible = false
            tryVerify(() => openTooltip(otherLayer) === null, 2000)
            secondWindow.hide()
        }

        function test_followMouseIgnoresOtherWindows() {
            itemA.ZqSharedTooltip.followMouse = true
            itemA.ZqSharedTooltip.visible = true
            tryVerify(() => openTooltip(layer) !== null, 2000)
            const shown = openTooltip(layer)
            mouseMove(root, 100, 200)
            tryVerify(() => Math.abs(shown._initialY - (200 - itemA.y - shown.height)) < 0.5, 2000)
            const before = shown._initialX
            secondWindow.show()
            tryVerify(() => secondWindow.visible, 2000)
            mouseMove(itemInSecondWindow, 5, 5)
            compare(shown._initialX, before)
            secondWindow.hide()
        }

        function test_noPictureIsFetched() {
            const url = requestCounter.url
            itemA.ZqSharedTooltip.text = "<b>bold</b><img src=\"" + url + "\"> and <img src='" + url + "'>"
            itemA.ZqSharedTooltip.visible = true
            tryVerify(() => openTooltip(layer) !== null, 2000)
            const shown = openTooltip(layer)
            verify(shown.text.indexOf("font-weight:700;\">bold</span>") >= 0)
            verify(shown.text.indexOf("127.0.0.1") < 0)
            wait(100) // time for a fetch that must not happen
            compare(requestCounter.requests, 0)
            itemA.ZqSharedTooltip.text = "tooltip A"
        }

        function test_safeTextKeepsLocalPictures() {
            // A 1 x 1 PNG: embedded pictures the gate decodes stay, text without outside references is kept as it is.
            const data = "<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==\">"
            compare(ZqSharedTooltipStyle.safeText("a" + data), "a" + data)
            compare(ZqSharedTooltipStyle.safeText("1 < 2"), "1 < 2")
            compare(ZqSharedTooltipStyle.safeText("<b>b</b>"), "<b>b</b>")
            // Outside references, however the markup is written, are taken out; the text stays.
            const hostile = [
                "x<IMG SRC=file:///etc/passwd>y",
                "x<img src=\"data:,\" src=\"http://h/p\">y",
                "x<img title=\"src=http://h/p\" src=\"http://h/p\">y",
                "x<img title=\"a>b\" src=\"http://h/p\">y",
                "x<img src=\"data:image/png;base64,AAAA\">y",
                "<table background=\"http://h/p\"><tr><td>xy</td></tr></table>",
                "<span style=\"background-image: url(http://h/p)\">xy</span>",
                "<link rel=stylesheet type=\"text/css\" href=\"http://h/p\"><p>xy</p>",
                "<style>@import url(http://h/p);</style><p>xy</p>",
            ]
            for (const html of hostile) {
                const safe = ZqSharedTooltipStyle.safeText(html)
                verify(safe.indexOf("passwd") < 0 && safe.indexOf("h/p") < 0 && safe.indexOf("AAAA") < 0, html + " => " + safe)
                verify(safe.indexOf("xy") >= 0 || safe.indexOf("x</span><span") >= 0 || /x.*y/.test(safe), html + " => " + safe)
            }
        }

        function test_notAnItem() {
            ignoreWarning(new RegExp("ZqSharedTooltip must be attached to an Item"))
            const component = Qt.createQmlObject("import QtQuick; import ZqQuick 1.0; QtObject { ZqSharedTooltip.text: 'x'; ZqSharedTooltip.visible: true }", root)
            verify(component !== null)
            compare(ZqSharedTooltipStyle.currentItem, component.ZqSharedTooltip)
            compare(openTooltip(layer), null)
            component.destroy()
        }
    }
}
