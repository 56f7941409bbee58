import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Text areas of the kit: scroll bars, error messages and the detailed message popup.
Item {
    id: scene
    width: 600
    height: 400

    Component { id: darkScroll; TextareaDarkScroll { x: 20; y: 20; width: 200; height: 60 } }
    Component { id: richTool; TextareaRichtextTool { x: 20; y: 20; width: 200; height: 40 } }
    Component { id: errorArea; TextareaJetDarkWithError { x: 20; y: 20 } }
    Component { id: detailed; PopupDetailedMessage { text: "Something failed" } }

    TestCase {
        id: testCase
        name: "DesignKitTextAreas"
        when: windowShown

        function test_everyAreaIsCreatedByItsName_data() {
            return ["TextareaDark", "TextareaDarkScroll", "TextareaHistory", "TextareaJetDark", "TextareaJetDarkScroll",
                    "TextareaJetDarkSmall", "TextareaJetDarkSmallScroll", "TextareaJetDarkSmallScrollNoBackground",
                    "TextareaJetDarkSmallScrollWithError", "TextareaJetDarkWithError", "TextareaPopupDark",
                    "TextareaPopupJet", "TextareaRichtextNoscroll", "TextareaRichtextTool"]
                .map(name => ({ tag: name, name: name }))
        }

        function test_everyAreaIsCreatedByItsName(data) {
            const area = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + data.name + " {}", scene)
            verify(area !== null)
            const inner = area.textArea || area
            compare(String(inner.selectionColor), String(Qt.rgba(TarnelUISketchTheme.orvColorOrangeOrvLight.r,
                                                                 TarnelUISketchTheme.orvColorOrangeOrvLight.g,
                                                                 TarnelUISketchTheme.orvColorOrangeOrvLight.b, 0.4)))
            compare(inner.verticalAlignment, TextEdit.AlignTop)
            if (area.textArea)
                compare(area.wrapMode, Text.Wrap)
            area.destroy()
        }

        function linesOf(count) {
            const lines = []
            for (let i = 0; i < count; ++i)
                lines.push("line " + i)
            return lines.join("\n")
        }

        // The scrolling areas size their text area and their content without a binding
        // loop, sized by their user or by themselves, wrapped or not, as the text grows.
        function test_scrollingAreasLayOutWithoutBindingLoop_data() {
            return ["TextareaDarkScroll", "TextareaJetDarkScroll", "TextareaJetDarkSmallScroll",
                    "TextareaJetDarkSmallScrollNoBackground", "TextareaJetDarkSmallScrollWithError",
                    "TextareaPopupDark", "TextareaPopupJet", "TextareaRichtextTool"]
                .map(name => ({ tag: name, name: name }))
        }

        function test_scrollingAreasLayOutWithoutBindingLoop(data) {
            failOnWarning(/[Bb]inding loop/)
            for (const size of ["", "width: 200; height: 60", "width: 200"]) {
                const area = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + data.name + " { " + size + " }",
                                                scene, data.name)
                waitForRendering(area)
                area.text = linesOf(30)
                waitForRendering(area)
                area.text = "a long line of words that wraps in a narrow area, ".repeat(8)
                waitForRendering(area)
                if (area.textArea) {
                    area.wrapMode = TextEdit.NoWrap
                    waitForRendering(area)
                    area.wrapMode = TextEdit.Wrap
                }
                area.width = 90
                waitForRendering(area)
                area.text = ""
                waitForRendering(area)
                area.destroy()
            }
        }

        function test_scrollBarOnlyWhileTheTextDoesNotFit() {
            const area = createTemporaryObject(darkScroll, scene, { text: "one line" })
            const bar = area.verticalScrollbar
            compare(bar.objectName, "verticalScrollbar")
            compare(bar.width, 10)
            verify(!bar.visible, "no scroll bar while the text fits")
            // Add lines until the text no longer fits: the bar shows at once and stays.
            let count = 1
            while (area.contentHeight <= area.availableHeight && count < 50)
                area.text = linesOf(++count)
            verify(area.contentHeight > area.availableHeight)
            verify(bar.visible, "the scroll bar shows once the text is taller than the area")
            compare(bar.x, area.width - 10)
            compare(bar.height, area.height)
            wait(50)
            verify(bar.visible, "and stays shown")
            area.text = linesOf(count - 1)
            verify(!bar.visible, "it hides again when the text fits")
        }

        function test_richTextToolBarBesideTheArea() {
            const area = createTemporaryObject(richTool, scene, { text: linesOf(20) })
            const bar = area.verticalScrollbar
            compare(area.override_verticalScrollbar, null)
            compare(area.flickable.T.ScrollBar.vertical, bar)
            verify(bar.visible)
            const left = bar.mapToItem(area, 0, 0).x
            compare(left, area.width, "the bar starts where the area ends")
        }

        function test_areaErrorMessage() {
            const area = createTemporaryObject(errorArea, scene)
            verify(!area.errorMessage.visible)
            area.acceptInput = false
            tryVerify(() => area.errorMessage.opened, 2000)
            verify(area.errorFeedback !== null)
            area.acceptInput = true
            tryVerify(() => !area.errorMessage.visible, 2000)
        }

        function test_detailedTextShowsFromItsFirstLine() {
            const popup = createTemporaryObject(detailed, scene)
            popup.detailedText = linesOf(200)
            popup.open()
            tryVerify(() => popup.opened, 2000)
            const details = popup.details
            compare(details.objectName, "details")
            verify(details.readOnly)
            compare(details.text, popup.detailedText)
            compare(details.textArea.cursorPosition, 0)
            compare(details.textArea.selectedText, "")
            compare(details.flickable.contentY, 0)
            // Scrolled away and reopened: from the first line again.
            details.flickable.contentY = 100
            popup.close()
            tryVerify(() => !popup.visible, 2000)
            popup.open()
            tryVerify(() => popup.opened, 2000)
            compare(details.flickable.contentY, 0)
        }

        function test_detailAreaHeightIsBounded() {
            const popup = createTemporaryObject(detailed, scene)
            const others = () => popup.message.y + popup.message.height + 37 + 58
            popup.detailedText = "short"
            compare(popup.height, others() + 136)
            popup.detailedText = linesOf(200)
            compare(popup.height, others() + 400)
            popup.detailedText = linesOf(5)
            verify(popup.height <= others() + 400)
            compare(popup.height, others() + Math.max(136, popup.details.contentHeight))
        }
    }
}
