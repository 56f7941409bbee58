import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Message popups, error messages and the dark slider of the kit.
Item {
    id: scene
    width: 600
    height: 400

    readonly property Item overlayLayer: T.Overlay.overlay

    Component { id: message; PopupMessage {} }
    Component { id: informative; PopupInformativeMessage {} }
    Component { id: base; PopupBase {} }
    Component { id: error; UIElementsError {} }
    Component { id: errorRight; UIElementsErrorRight {} }
    Component { id: slider; SliderDark { x: 20; y: 20; width: 200 } }

    TestCase {
        id: testCase
        name: "DesignKitPopups"
        when: windowShown

        function test_messageSize() {
            const popup = createTemporaryObject(message, scene, { text: "Short" })
            compare(popup.width, 400)
            compare(popup.height, 200)
            popup.text = "A much longer message that does not fit in the usual width of the message popup"
            verify(popup.width > 400, "width " + popup.width)
            compare(popup.width, popup.message.implicitWidth + 96)
            compare(popup.height, 200)
            compare(popup.footer.objectName, "footer")
        }

        function test_informativeMessageSize() {
            const popup = createTemporaryObject(informative, scene, { text: "Title", informativeText: "Details" })
            compare(popup.width, 400)
            compare(popup.height, 48 + 21 + 16 + 57 + 58)
            compare(popup.information.font.pixelSize, 15)
            popup.informativeText = "Line 1\nLine 2\nLine 3\nLine 4\nLine 5"
            verify(popup.height > 200)
            compare(popup.information.y, popup.message.y + popup.message.height + 16)
        }

        function test_footerTakesExtraChildren() {
            const popup = Qt.createQmlObject(
                "import QtQuick 2.15\nimport Tarnel.UI.Sketch 1.0\n"
                + "PopupMessage { Item { objectName: \"extra\" } }", scene)
            compare(popup.footer.children.length, 1)
            compare(popup.footer.children[0].objectName, "extra")
            popup.destroy()
        }

        function test_modalOverlay() {
            const popup = createTemporaryObject(base, scene)
            verify(popup.modal)
            popup.open()
            tryCompare(popup, "opened", true)
            const dimming = Array.from(scene.overlayLayer.children).filter(item => item.color !== undefined)
            compare(dimming.length, 1)
            const colour = dimming[0].color
            fuzzyCompare(colour.r, 0x1c / 255, 0.002)
            fuzzyCompare(colour.g, 0x1d / 255, 0.002)
            fuzzyCompare(colour.b, 0x26 / 255, 0.002)
            fuzzyCompare(colour.a, 0.4, 0.005)
            popup.close()
            tryCompare(popup, "visible", false)
        }

        function test_errorMessages() {
            const below = createTemporaryObject(error, scene)
            compare([below.leftPadding, below.topPadding, below.rightPadding, below.bottomPadding], [23, 6, 4, 2])
            compare(below.closePolicy, T.Popup.NoAutoClose)
            compare(below.text, "Error message")
            below.text = "Name already used"
            compare(below.textItem.text, "Name already used")
            const right = createTemporaryObject(errorRight, scene)
            compare([right.leftPadding, right.topPadding, right.rightPadding, right.bottomPadding], [27, 2, 4, 2])
            compare(right.errorIcon.x, 7)
            compare(right.errorIcon.y, 2)
        }

        function test_sliderHandleGrowsUnderTheMouse() {
            const control = createTemporaryObject(slider, scene, { value: 0.5 })
            const handle = control.handlePart
            compare(handle.item.width, 7)
            mouseMove(control, control.width / 2, control.height / 2)
            tryCompare(control, "hovered", true)
            compare(handle.item.width, 10)
            compare(handle.x, -5)
            mouseMove(scene, 1, scene.height - 1)
            tryCompare(handle.item, "width", 7)
            control.enabled = false
            verify(Qt.colorEqual(handle.partData.fillColor, TarnelUISketchTheme.orvGreyGrey6Disconnected))
        }
    }
}
