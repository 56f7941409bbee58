import QtQuick 2.15
import QtTest 1.2
import ZqSketchQuick 1.0
import Tarnel.UI.Sketch 1.0

// Graphic symbols of the kit: sizes, layers exposed by name, mirrored switches.
TestCase {
    id: testCase
    name: "DesignKitSymbols"
    when: windowShown

    function create(name) {
        const object = Qt.createQmlObject("import Tarnel.UI.Sketch 1.0\n" + name + " {}", testCase, name)
        verify(object !== null, name)
        return object
    }

    function test_implicitSizes_data() {
        return [
            { tag: "UIElementsBackgroundDefaultBackground", w: 24, h: 24 },
            { tag: "UIElementsBackgroundLibraryButton", w: 104, h: 38 },
            { tag: "UIElementsBackgroundMiniDefaultBackground", w: 18, h: 18 },
            { tag: "UIElementsBackgroundSliderDefaultProgress", w: 130, h: 2 },
            { tag: "UIElementsBackgroundTogglePopupDarkCheckedDefaultBackground", w: 20, h: 20 },
            { tag: "UIElementsCheckboxIconPartiallyCheckedPressed", w: 16, h: 16 },
            { tag: "UIElementsLoaderMedium", w: 22, h: 22 },
            { tag: "UIElementsToggleOffDark", w: 28, h: 16 },
            { tag: "ToolboxColor", w: 26, h: 28 },
            { tag: "ToolboxOthers", w: 28, h: 28 },
            { tag: "WidgetPopupPalette", w: 56, h: 104 },
            { tag: "WidgetPopupPaletteColor", w: 56, h: 48 },
        ]
    }

    function test_implicitSizes(data) {
        const symbol = create(data.tag)
        compare(symbol.implicitWidth, data.w)
        compare(symbol.implicitHeight, data.h)
        symbol.destroy()
    }

    function test_validIcon() {
        const icon = create("UIElementsIconValid")
        compare(icon.implicitWidth, 20)
        compare(icon.implicitHeight, 20)
        const oval = findChild(icon, "oval")
        compare(oval.width, 20)
        compare(oval.height, 20)
        verify(Qt.colorEqual(oval.fillColor, TarnelUISketchTheme.orvColorValidOrv))
        compare(icon.defaultText.text, "\ue820")
        verify(Qt.colorEqual(icon.defaultText.color, "white"))
        compare(icon.defaultText.font.family, "orvtarnel-icons")
        compare(icon.defaultText.font.pixelSize, 14)
        icon.destroy()
    }

    // The knob is anchored to the group's right edge; the "off" forms mirror the group.
    function test_switchKnobSide_data() {
        return [
            { tag: "UIElementsToggleOn", group: "group", left: false },
            { tag: "UIElementsToggleOnDisabled", group: "group", left: false },
            { tag: "UIElementsToggleOff", group: "groupCopy", left: true },
            { tag: "UIElementsToggleOffDisabled", group: "groupCopy", left: true },
            { tag: "UIElementsToggleOffDark", group: "group", left: true },
            { tag: "UIElementsToggleOffDarkDisabled", group: "group", left: true },
        ]
    }

    function test_switchKnobSide(data) {
        const symbol = create(data.tag)
        symbol.width = symbol.implicitWidth
        symbol.height = symbol.implicitHeight
        verify(symbol[data.group] !== undefined)
        const knob = symbol.knob
        const centre = knob.mapToItem(symbol, knob.width / 2, knob.height / 2)
        compare(centre.x < symbol.width / 2, data.left, "knob centre at " + centre.x)
        symbol.destroy()
    }

    function test_disabledSwitchesAreFaded() {
        const on = create("UIElementsToggleOnDisabled")
        compare(on.group.opacity, 0.4)
        on.destroy()
        const off = create("UIElementsToggleOffDisabled")
        compare(off.groupCopy.opacity, 1)
        compare(off.track.opacity, 0.4)
        off.destroy()
    }

    function test_checkBoxFeedback() {
        const hover = create("UIElementsCheckboxIconCheckedHover")
        compare(hover.hoverFeedback.opacity, 0.25)
        verify(Qt.colorEqual(hover.hoverFeedback.fillColor, TarnelUISketchTheme.orvGreyGrey3InspectorHover))
        compare(hover.defaultIndicator.x, 1)
        compare(hover.defaultIndicator.y, 3)
        hover.destroy()
        const pressed = create("UIElementsCheckboxIconEmptyPressed")
        compare(pressed.pressFeedback.opacity, 0.5)
        pressed.destroy()
    }

    function test_imagesLoad() {
        const names = ["UIElementsBackgroundFocusedBackground", "UIElementsBackgroundLibraryButton",
                       "UIElementsIconWarning", "UIElementsLoaderMedium", "UIElementsCheckboxIconChecked",
                       "UIElementsToggleOn", "WidgetPopupPalette"]
        for (const name of names) {
            const symbol = create(name)
            const images = []
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.status !== undefined && child.source !== undefined)
                        images.push(child)
                    walk(child)
                }
            }
            walk(symbol)
            verify(images.length > 0, name)
            for (const image of images)
                tryCompare(image, "status", Image.Ready, 1000, name + " " + image.source)
            symbol.destroy()
        }
    }
}
