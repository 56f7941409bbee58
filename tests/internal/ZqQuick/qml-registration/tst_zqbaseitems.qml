import QtQuick
import QtTest
import ZqQuick 1.0

// Layer, popup, tooltip and SVG image of the component library.
Item {
    id: root
    width: 400
    height: 300

    Item {
        id: content
        width: root.width
        height: root.height

        Rectangle {
            id: anchorItem
            x: 50
            y: 40
            width: 100
            height: 30
        }
    }

    ZqLayer {
        id: layer
        anchors.fill: parent
    }

    Component {
        id: popupComponent
        ZqPopupBase {
            width: 80
            height: 60
            Rectangle { anchors.fill: parent; color: "steelblue" }
        }
    }

    Component {
        id: tooltipComponent
        ZqTooltip { text: "hint" }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        name: "ZqPopupBase"
        when: windowShown

        function createPopup(properties) {
            const popup = createTemporaryObject(popupComponent, anchorItem, properties)
            verify(popup)
            return popup
        }

        function spyOn(target, signalName) {
            return createTemporaryObject(spyComponent, root, { target: target, signalName: signalName })
        }

        function cleanup() {
            // Close what a test left open (disabling the layer closes its
            // popups): a popup still open keeps the layer dimmed as soon as
            // one frame of its fade has run.
            layer.enabled = false
            layer.enabled = true
            tryVerify(() => layer.color.a === 0, 2000)
        }

        function test_modalPopupDimsLayerAndFollowsItsOpener() {
            const popup = createPopup({ x: 10, y: 5 })
            compare(layer.color.a, 0)

            const start = Date.now()
            popup.open()
            compare(popup.parent, layer)
            compare(layer.currentLayerContent, popup)
            compare(layer.state, "StateShowContent")
            // The dimming is animated, not set at once.
            verify(layer.color.a < 0.5)
            tryVerify(() => Qt.colorEqual(layer.color, "#99000000"), 2000)
            verify(Date.now() - start >= 200, "the layer fades over 250 ms")
            tryCompare(popup, "opacity", 1)
            verify(popup.activeFocus)

            // Opened at the place it had inside its opener.
            compare(popup.x, 60)
            compare(popup.y, 45)
            anchorItem.x = 70
            compare(popup.x, 80)
            content.y = 10
            compare(popup.y, 55)
            content.y = 0
            anchorItem.x = 50

            popup.close()
            compare(popup.parent, anchorItem)
            compare(popup.x, 10)
            compare(popup.y, 5)
            compare(layer.currentLayerContent, null)
            tryVerify(() => layer.color.a === 0, 2000)
            tryCompare(popup, "visible", false)
        }

        function test_openAndCloseEmitOncePerChange() {
            const popup = createPopup({})
            const openedSpy = spyOn(popup, "opened")
            const closedSpy = spyOn(popup, "closed")
            popup.close()
            compare(closedSpy.count, 0)
            popup.open()
            popup.open()
            compare(openedSpy.count, 1)
            popup.close()
            popup.close()
            compare(closedSpy.count, 1)
        }

        function test_tapOutside_data() {
            return [
                { tag: "dismissed beside", dismissOnOutsideTap: true, x: 350, y: 250, closes: true },
                { tag: "kept when not dismissable", dismissOnOutsideTap: false, x: 350, y: 250, closes: false },
                { tag: "kept on a click inside", dismissOnOutsideTap: true, x: 70, y: 60, closes: false },
            ]
        }

        function test_tapOutside(data) {
            const popup = createPopup({ x: 0, y: 0, animationDuration: 0, dismissOnOutsideTap: data.dismissOnOutsideTap })
            popup.open()
            mouseClick(root, data.x, data.y)
            compare(popup.isOpened, !data.closes)
        }

        function test_stackedModalPopups() {
            const first = createPopup({ animationDuration: 0 })
            const second = createPopup({ animationDuration: 0 })
            first.open()
            second.open()
            compare(layer.currentLayerContent, second)
            second.close()
            compare(layer.currentLayerContent, first)
            second.open()

            const order = []
            first.closed.connect(() => order.push("first"))
            second.closed.connect(() => order.push("second"))
            layer.enabled = false
            compare(order, ["second", "first"])
            compare(layer.currentLayerContent, null)
        }

        function test_nonModalPopupAboveModalLetsEventsThrough() {
            const modal = createPopup({ animationDuration: 0 })
            const free = createPopup({ animationDuration: 0, isModal: false })
            modal.open()
            tryVerify(() => layer.color.a > 0.59, 2000)
            free.open()
            compare(layer.state, "")
            tryVerify(() => layer.color.a === 0, 2000)
            // No tap catcher while the top popup is not modal.
            mouseClick(root, 350, 250)
            verify(modal.isOpened)
            free.close()
            compare(layer.state, "StateShowContent")
        }

        function test_flipAndClampInsideLayer_data() {
            return [
                // Opened near the right edge: more of it shows on the left
                // side of the anchor.
                { tag: "flips left", x: 90, flip: true, margins: 0, width: 80, expected: 300 + 100 - 90 - 80 },
                { tag: "clamped without flip", x: 90, flip: false, margins: 10, width: 80, expected: 400 - 10 - 80 },
                { tag: "wider than the layer sticks to the margin", x: 0, flip: false, margins: 10, width: 500, expected: 10 },
            ]
        }

        function test_flipAndClampInsideLayer(data) {
            anchorItem.x = 300
            const popup = createPopup({ x: data.x, y: 0, width: data.width, animationDuration: 0,
                                        keepPopupInsideParentLayer: true, allowHorizontalFlip: data.flip,
                                        margins: data.margins })
            popup.open()
            compare(popup.x, data.expected)
            popup.close()
            anchorItem.x = 50
        }

        function test_closingWithoutReparentingStaysInLayer() {
            const popup = createPopup({ x: 10, y: 5, animationDuration: 0, reparentToInitialParentWhenClosed: false })
            popup.open()
            popup.close()
            compare(popup.parent, layer)
            compare(popup.x, 60)
            compare(popup.y, 45)
        }
    }

    TestCase {
        name: "ZqTooltip"
        when: windowShown

        function createTooltip() {
            const tooltip = createTemporaryObject(tooltipComponent, anchorItem, { x: 0, y: 30 })
            verify(tooltip)
            return tooltip
        }

        function test_backgroundShape() {
            const tooltip = createTooltip()
            // The popup's own items hold its content.
            let background = null
            const find = item => {
                for (let i = 0; i < item.children.length && !background; ++i) {
                    if (item.children[i] instanceof ZqRectangle)
                        background = item.children[i]
                    else
                        find(item.children[i])
                }
            }
            find(tooltip)
            verify(background)
            compare(background.fuzzyRadius, 5)
            tooltip.fuzzyRadius = 7
            tooltip.fuzzyColor = "red"
            tooltip.topRightRadius = 4
            tooltip.borderWidth = 2
            tooltip.borderColor = "blue"
            compare(background.fuzzyRadius, 7)
            verify(Qt.colorEqual(background.fuzzyColor, "red"))
            compare(background.topRightRadius, 4)
            compare(background.topLeftRadius, 0)
            compare(background.border.width, 2)
            verify(Qt.colorEqual(background.border.color, "blue"))
        }

        function test_requestReleasedBeforeDelayNeverOpens() {
            const tooltip = createTooltip()
            tooltip.tooltipVisible = true
            wait(200)
            tooltip.tooltipVisible = false
            wait(600)
            verify(!tooltip.isOpened)
            compare(tooltip.opacity, 0)
        }

        function test_heldRequestOpensAfterDelayAndClosesAfterTimeout() {
            const tooltip = createTooltip()
            tooltip.tooltipVisible = true
            wait(300)
            verify(!tooltip.isOpened)
            tryVerify(() => tooltip.isOpened, 2000)
            compare(tooltip.parent, layer)
            tryVerify(() => tooltip.visible, 2000)
            // The tooltip takes no pointer input and never dims the layer.
            verify(!tooltip.enabled)
            compare(layer.state, "")

            tooltip.tooltipVisible = false
            verify(tooltip.isOpened)
            tryVerify(() => !tooltip.isOpened, 1000)
        }

        function test_forceCloseHidesAtOnce() {
            const tooltip = createTooltip()
            tooltip.tooltipVisible = true
            tryVerify(() => tooltip.isOpened && tooltip.opacity === 1, 3000)
            tooltip.forceClose()
            verify(!tooltip.isOpened)
            compare(tooltip.opacity, 0)
            verify(!tooltip.visible)
            compare(tooltip.animationDuration, 250)
        }

        function test_sizeBoundedByMaximumAndLayer() {
            const tooltip = createTooltip()
            tooltip.text = "a rather long tooltip text that does not fit in a narrow tooltip at all"
            tooltip.maximumWidth = 50
            compare(tooltip.implicitWidth, 50)
            tooltip.maximumWidth = Number.MAX_VALUE
            tooltip.margins = 5
            tooltip.text = Array(200).join("wide ")
            tooltip.open()
            compare(tooltip.implicitWidth, layer.width - 10)
            tooltip.forceClose()
        }
    }

    Component {
        id: svgComponent
        ZqSvgImage {}
    }

    Component {
        id: fileCacheComponent
        ZqSvgFileCache { svgFile: "qrc:/cached/file.svg" }
    }

    TestCase {
        name: "ZqSvgImage"
        when: windowShown

        function test_source_data() {
            const qrcSave = "image://Zqsvg/icons/tools.svg#save?width=-1&height=-1"
            return [
                { tag: "resource element", file: "qrc:/icons/tools.svg", element: "save", expected: qrcSave },
                { tag: "resource with two slashes", file: "qrc://icons/tools.svg", element: "save", expected: qrcSave },
                { tag: "replacement colour", file: "qrc:/icons/tools.svg", element: "save", replace: true,
                  expected: qrcSave + "&replacementcolor=#000000" },
                { tag: "overlay colour", file: "qrc:/icons/tools.svg", element: "save", overlay: "#80ff0000",
                  expected: qrcSave + "&overlaycolor=#80ff0000" },
                { tag: "both colours", file: "qrc:/icons/tools.svg", element: "save", replace: true,
                  replacementColor: "#336699", overlay: "#ff0000",
                  expected: qrcSave + "&replacementcolor=#336699&overlaycolor=#ff0000" },
                { tag: "required size", file: "qrc:/icons/tools.svg", element: "save", width: 32, height: 16,
                  expected: "image://Zqsvg/icons/tools.svg#save?width=32&height=16" },
                { tag: "no element", file: "qrc:/icons/tools.svg", element: "", replace: true, overlay: "red",
                  expected: "" },
                { tag: "whole file", file: "qrc:/icons/tools.svg", element: "", whole: true,
                  expected: "image://Zqsvg/icons/tools.svg?width=-1&height=-1" },
                { tag: "drive path", file: "file:///C:/data/a.svg", element: "", whole: true,
                  expected: "image://Zqsvg/~file/C:/data/a.svg?width=-1&height=-1" },
                { tag: "POSIX path keeps its root", file: "file:///home/user/a.svg", element: "e",
                  expected: "image://Zqsvg/~file//home/user/a.svg#e?width=-1&height=-1" },
                { tag: "other scheme unchanged", file: "image://other/x.svg", element: "e",
                  expected: "image://other/x.svg#e?width=-1&height=-1" },
                { tag: "no file", file: "", element: "save", expected: "" },
            ]
        }

        function test_source(data) {
            const image = createTemporaryObject(svgComponent, root, {
                svgFile: data.file,
                svgElementId: data.element,
                displayWholeSvgFile: data.whole === true,
                useReplacementColor: data.replace === true,
                replacementColor: data.replacementColor !== undefined ? data.replacementColor : "black",
                overlayColor: data.overlay !== undefined ? data.overlay : "transparent",
                requiredSvgWidth: data.width !== undefined ? data.width : -1,
                requiredSvgHeight: data.height !== undefined ? data.height : -1,
            })
            verify(image)
            compare(image._svgSource, data.expected)
            // Provider names are matched without regard to case.
            compare(String(image.source).toLowerCase(), data.expected.toLowerCase())
        }

        function test_fileCacheTakesPrecedence() {
            const cache = createTemporaryObject(fileCacheComponent, root)
            const image = createTemporaryObject(svgComponent, root, { svgFileCache: cache, svgFile: "qrc:/other.svg",
                                                                      svgElementId: "e" })
            compare(image._svgSource, "image://Zqsvg/cached/file.svg#e?width=-1&height=-1")
        }

        function test_sizedByTheProvider() {
            // "logo" of the fixture is 32 x 16; the file is read through "~file/".
            const cache = createTemporaryObject(fileCacheComponent, root,
                                                { svgFile: Qt.resolvedUrl("../svg/second.svg") })
            verify(cache.svgFileLoaded)
            const image = createTemporaryObject(svgComponent, root, { svgFileCache: cache, svgElementId: "logo" })
            compare(Qt.size(image.svgWidth, image.svgHeight), Qt.size(32, 16))
            compare(Qt.size(image.width, image.height), Qt.size(32, 16))
            tryCompare(image, "status", Image.Ready)
            image.requiredSvgWidth = 64
            compare(Qt.size(image.svgWidth, image.svgHeight), Qt.size(64, 32))
            compare(Qt.size(image.width, image.height), Qt.size(64, 32))
            image.svgElementId = "nothing"
            compare(Qt.size(image.width, image.height), Qt.size(0, 0))
        }

        function test_fileCacheIsTyped() {
            const image = createTemporaryObject(svgComponent, root)
            const other = Qt.createQmlObject("import QtQml; QtObject { property url svgFile: \"qrc:/a.svg\" }", root)
            let refused = false
            try {
                image.svgFileCache = other
            } catch (error) {
                refused = true
            }
            other.destroy()
            verify(refused)
            compare(image.svgFileCache, null)
        }
    }
}
