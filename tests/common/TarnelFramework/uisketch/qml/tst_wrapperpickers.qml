import QtQuick 2.15
import QtTest 1.2
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch.impl 1.0 as Impl
import DesignKitTest 1.0

// The colour and icon pickers of ".impl".
Item {
    id: scene
    width: 600
    height: 600

    SignalSpy {
        id: spy
    }

    TestCase {
        id: testCase
        name: "WrapperPickers"
        when: windowShown

        function create(type, properties) {
            const component = Qt.createQmlObject("import QtQuick 2.15\nimport Tarnel.UI.Sketch.impl 1.0 as Impl\n"
                                                 + "Component { Impl." + type + " { x: 40; y: 40 } }", scene)
            return component.createObject(scene, properties || {})
        }

        function watch(target, signalName) {
            spy.target = null
            spy.signalName = signalName
            spy.target = target
            spy.clear()
        }

        // The square that shows an instance colour, inside a background look.
        function colorOf(look) {
            return look.colorRectangle.layerStyle.fillColor
        }

        function test_instanceColoursFollowTheirValue() {
            const icon = create("UIConflictsColorIcon", { currentColor: SystemDocumentColor.ORANGE })
            verify(Qt.colorEqual(colorOf(icon.defaultBackground), SystemViewTheme.rawColor(SystemDocumentColor.ORANGE)))
            icon.currentColor = SystemDocumentColor.BLUE
            verify(Qt.colorEqual(colorOf(icon.defaultBackground), SystemViewTheme.rawColor(SystemDocumentColor.BLUE)))
            icon.destroy()

            const toggle = create("ToggleColoriconPicker", { colorValue: SystemDocumentColor.CYAN })
            const checkedLook = toggle.background.override_checkedDefaultBackground
            verify(Qt.colorEqual(colorOf(checkedLook), SystemViewTheme.rawColor(SystemDocumentColor.CYAN)))
            toggle.colorValue = SystemDocumentColor.RED
            verify(Qt.colorEqual(colorOf(checkedLook), SystemViewTheme.rawColor(SystemDocumentColor.RED)))
            toggle.destroy()

            const swatch = create("ToggleColorPicker2", { colorValue: SystemDocumentColor.NONE })
            verify(findChild(swatch, "noneSwatch").visible)
            swatch.colorValue = SystemDocumentColor.GREEN
            verify(!findChild(swatch, "noneSwatch").visible)
            verify(Qt.colorEqual(swatch.background.defaultBackground.fillColor,
                                 SystemViewTheme.rawColor(SystemDocumentColor.GREEN)))
            swatch.destroy()
        }

        function test_iconPickerWithoutItsColourRectangle() {
            ignoreWarning("Invalid QML generated from Sketch: ToggleColoriconPicker dos not have a valid background")
            const toggle = Qt.createQmlObject("import QtQuick 2.15\nimport Tarnel.UI.Sketch.impl 1.0 as Impl\n"
                                              + "Impl.ToggleColoriconPicker { background: Item {} }", scene)
            verify(toggle !== null)
            toggle.destroy()
        }

        function test_paletteWithTransparentColour_data() {
            return [
                { tag: "TogglePopupColor", type: "TogglePopupColor", yOffset: 4, rightAligned: true, dark: false },
                { tag: "TogglePopupColorDark", type: "TogglePopupColorDark", yOffset: 2, rightAligned: false, dark: true },
            ]
        }

        // A transparent entry is a crossed disc, checked while the current colour is transparent.
        function test_paletteWithTransparentColour(data) {
            const chooser = create(data.type, { width: 40, height: 20, colorPalette: ["transparent", "#ff0000"],
                                                currentColor: "transparent" })
            watch(chooser, "openingPopup")
            mouseClick(chooser)
            compare(spy.count, 1)
            const popup = findChild(chooser, "palettePopup")
            tryCompare(popup, "opened", true)
            compare(popup.y, chooser.height + data.yOffset)
            compare(popup.x, data.rightAligned ? chooser.width - popup.width : 0)
            const empty = findChild(popup.background, "swatch0")
            const red = findChild(popup.background, "swatch1")
            verify(findChild(empty, "emptySwatch").visible)
            verify(findChild(empty, "emptySwatchDiagonal").visible)
            compare(empty.isDark, data.dark)
            verify(!findChild(red, "emptySwatch").visible)
            verify(empty.checked)
            verify(!red.checked)

            watch(chooser, "colorSelected")
            mouseClick(red)
            compare(spy.count, 1)
            verify(Qt.colorEqual(spy.signalArguments[0][0], "#ff0000"))
            tryCompare(popup, "visible", false)
            verify(!chooser.checked)
            chooser.destroy()
        }

        function test_colourAndIconButton() {
            const button = create("ButtonColoriconPicker", { initialColor: SystemDocumentColor.PINK,
                                                             initialIcon: SystemDocumentIcon.ICON_11 })
            compare(button.currentColor, SystemDocumentColor.PINK)
            verify(Qt.colorEqual(colorOf(button.defaultBackground), SystemViewTheme.rawColor(SystemDocumentColor.PINK)))
            const popup = button.popup
            mouseClick(button)
            tryCompare(popup, "opened", true)
            compare(popup.y, 32)

            // Choosing in the pop-up changes the current values.
            watch(button, "colorSelected")
            const toolbar = findChild(popup.contentItem, "colorsToolbar")
            const yellow = findChild(toolbar, "colorSwatch" + SystemDocumentColor.YELLOW)
            verify(yellow !== null)
            mouseClick(yellow)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], SystemDocumentColor.YELLOW)
            compare(button.currentColor, SystemDocumentColor.YELLOW)
            verify(Qt.colorEqual(colorOf(button.defaultBackground), SystemViewTheme.rawColor(SystemDocumentColor.YELLOW)))
            watch(button, "iconSelected")
            const icon = findChild(popup.contentItem, "icon" + SystemDocumentIcon.ICON_23)
            mouseClick(icon)
            compare(spy.count, 1)
            compare(button.currentIcon, SystemDocumentIcon.ICON_23)

            // The next click on the button closes the pop-up.
            mouseClick(button)
            tryCompare(popup, "visible", false)

            button.reset()
            compare(button.currentColor, SystemDocumentColor.PINK)
            compare(button.currentIcon, SystemDocumentIcon.ICON_11)
            button.destroy()
        }

        function test_colorsToolbar() {
            const toolbar = create("ColorsToolbar", { currentColor: SystemDocumentColor.GREY })
            const grey = findChild(toolbar, "colorSwatch" + SystemDocumentColor.GREY)
            const red = findChild(toolbar, "colorSwatch" + SystemDocumentColor.RED)
            verify(grey.checked)
            verify(!grey.enabled)
            watch(toolbar, "colorSelected")
            mouseClick(red)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], SystemDocumentColor.RED)
            // The current colour, not the click, decides what is checked.
            verify(!red.checked)
            toolbar.currentColor = SystemDocumentColor.RED
            verify(red.checked)

            toolbar.canSelectCurrentColor = true
            verify(red.enabled)
            spy.clear()
            mouseClick(red)
            compare(spy.count, 1)
            compare(spy.signalArguments[0][0], SystemDocumentColor.RED)
            toolbar.destroy()
        }
    }
}
