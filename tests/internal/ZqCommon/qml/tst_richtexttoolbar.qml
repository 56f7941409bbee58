import QtQuick 2.15
import QtTest 1.15
import ZqCommon 1.0
import ZqCommon.Controls 1.0
import ToolboxRichtext.Sketch 1.0 as Generated

// The formatting toolbar, its choosers and the generated tool box it wraps.
Item {
    id: root
    width: 600
    height: 400

    Item {
        id: host
        x: 20
        y: 60
        width: 500
        height: 300
    }

    Component { id: toolbarComponent; RichTextToolbar {} }
    Component { id: togglePopup; Generated.TogglePopup {} }
    Component { id: colorPicker; Generated.ToggleColorPicker1 {} }
    Component { id: shadowed; ShadowedRectangle { width: 100; height: 50 } }
    Component { id: fontLoaders; QtObject { readonly property var loaders: Generated.ToolboxRichtextSketchFontLoaders } }
    Component { id: spy; SignalSpy {} }

    TestCase {
        name: "RichTextToolbar"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function createToolbar() {
            const toolbar = createTemporaryObject(toolbarComponent, host)
            verify(toolbar)
            toolbar.open()
            tryVerify(() => toolbar.opened)
            return toolbar
        }

        function part(toolbar, name) {
            const found = findChild(toolbar.contentItem, name)
            verify(found, name)
            return found
        }

        function signalSpy(target, signalName) {
            return createTemporaryObject(spy, root, { target: target, signalName: signalName })
        }

        function test_themeFontsAndIcons() {
            compare(Generated.ToolboxRichtextSketchTheme.black50, "#80000000")
            const highlights = Generated.ToolboxRichtextSketchTheme.defaultRichTexAreaBackgroundColorPalette
            compare(highlights.length, 6)
            compare(Qt.color(highlights[0]).a, 0)
            compare(Generated.ToolboxRichtextSketchTheme.toolRichTextAreaForegroundColorPalette.length, 9)
            compare(ZqCommonFont.defaultPixelSize, 16)
            const icons = ["iconBold", "iconItalic", "iconUnderlined", "iconDashed", "iconBullet", "iconLink",
                           "iconTextImage", "iconAlignLeft", "iconAlignCenter", "iconAlignRight", "iconAlignTop",
                           "iconAlignMid", "iconAlignBottom", "iconTextColor", "iconArrowDown", "iconTextHighlight"]
            for (let i = 0; i < icons.length; ++i)
                compare(ZqCommonFont[icons[i]].charCodeAt(0), 0xE800 + i, icons[i])
            // Both fonts are found at their resource paths.
            const loaders = createTemporaryObject(fontLoaders, root).loaders
            tryCompare(loaders.fontLoadertoolboxRichtext, "status", FontLoader.Ready)
            tryCompare(loaders.fontLoaderAsapCondensedBold, "status", FontLoader.Ready)
            compare(loaders.fontLoadertoolboxRichtext.name, "toolbox-richtext")
            compare(ZqCommonFont.family, "toolbox-richtext")
        }

        function test_disabledTogglePopupIsDimmed() {
            const toggle = createTemporaryObject(togglePopup, root, { enabled: false })
            verify(toggle)
            compare(toggle.textItem.opacity, 0.4)
            compare(toggle.backgroundItem.currentLook, "disabled")
            compare(findChild(toggle.backgroundItem.override_disabledBackground, "arrow").opacity, 0.4)
            toggle.enabled = true
            compare(toggle.textItem.opacity, 1)
            compare(toggle.backgroundItem.currentLook, "default")
            compare(findChild(toggle.backgroundItem.override_defaultBackground, "arrow").opacity, 1)
        }

        function test_checkedSwatchRing() {
            const picker = createTemporaryObject(colorPicker, root, { x: 100, y: 100, checked: true })
            verify(picker)
            compare(picker.implicitWidth, 14)
            let look = picker.background.partData
            compare(look.borderWidth, 2)
            compare(look.borderPosition, 2 /* outside */)
            compare(look.radius, 7)
            mousePress(picker)
            look = picker.background.partData
            compare(look.borderWidth, 3)
            compare(look.radius, 9)
            compare(look.leftPadding, -2)
            mouseRelease(picker)
            picker.checked = false
            compare(picker.background.partData.borderWidth, 0)
        }

        function test_shadowGeometry() {
            const rectangle = createTemporaryObject(shadowed, root)
            const shadow = findChild(rectangle, "shadow")
            compare(Qt.rect(shadow.x, shadow.y, shadow.width, shadow.height), Qt.rect(3, 3, 94, 44))
            compare(shadow.fuzzyRadius, 7)
            verify(shadow.visible)
            compare(shadow.color.a, 0)
            verify(Qt.colorEqual(shadow.fuzzyColor, "#80000000"))
            // A spread past the blur shows the body: filled with the shadow colour.
            rectangle.shadowSpread = 5
            rectangle.topLeftRadius = 4
            compare(shadow.x, -2)
            compare(shadow.topLeftRadius, 8)
            verify(Qt.colorEqual(shadow.color, "#80000000"))
            rectangle.shadowColor = "red"
            verify(Qt.colorEqual(shadow.color, "red"))
            // Without blur the body pokes out by one pixel: drawn filled, without a soft edge.
            rectangle.shadowBlur = 0
            rectangle.shadowSpread = 0
            compare(shadow.fuzzyRadius, 0)
            compare(shadow.x, -1)
            verify(shadow.visible)
            rectangle.shadowVisible = false
            verify(!shadow.visible)
        }

        function test_togglesReportAndFollowTheEditor() {
            const toolbar = createToolbar()
            const bold = part(toolbar, "boldToggle")
            const changeBold = signalSpy(toolbar, "changeBold")
            mouseClick(bold)
            compare(changeBold.count, 1)
            compare(changeBold.signalArguments[0][0], true)
            // The editor did not take the change: the toggle shows the editor's state.
            verify(!bold.checked)
            toolbar.bold = true
            verify(bold.checked)
            mouseClick(bold)
            compare(changeBold.signalArguments[1][0], false)
            verify(bold.checked)

            const addImage = signalSpy(toolbar, "addImage")
            const image = part(toolbar, "imageButton")
            mouseClick(image)
            compare(addImage.count, 1)
            verify(!image.checked)
            verify(!image.activeFocus)
            verify(!bold.activeFocus)
        }

        function test_alignment() {
            const toolbar = createToolbar()
            const toggle = part(toolbar, "alignToggle")
            const cases = [[Qt.AlignLeft, ZqCommonFont.iconAlignLeft], [Qt.AlignHCenter, ZqCommonFont.iconAlignCenter],
                           [Qt.AlignRight, ZqCommonFont.iconAlignRight], [Qt.AlignJustify, ZqCommonFont.iconAlignLeft]]
            for (const [alignment, icon] of cases) {
                toolbar.horizontalAlignment = alignment
                compare(toggle.defaultText.text, icon, "alignment " + alignment)
            }
            const popup = part(toolbar, "alignmentPopup")
            const changed = signalSpy(toolbar, "changeHorizontalAlignment")
            mouseClick(toggle)
            tryVerify(() => popup.opened)
            verify(toggle.checked)
            mouseClick(findChild(popup.contentItem, "alignment" + Qt.AlignHCenter))
            compare(changed.count, 1)
            compare(changed.signalArguments[0][0], Qt.AlignHCenter)
            tryVerify(() => !popup.visible)
            verify(!toggle.checked)
        }

        function test_subPopupsExcludeEachOtherAndCloseWithTheToolbar() {
            const toolbar = createToolbar()
            const alignToggle = part(toolbar, "alignToggle")
            const foreground = part(toolbar, "foregroundChooser")
            const highlight = part(toolbar, "highlightChooser")
            const alignment = part(toolbar, "alignmentPopup")
            const foregroundPalette = findChild(foreground, "palettePopup")
            const highlightPalette = findChild(highlight, "palettePopup")

            mouseClick(alignToggle)
            tryVerify(() => alignment.opened)
            mouseClick(foreground)
            tryVerify(() => foregroundPalette.opened)
            verify(!alignment.visible)
            verify(!alignToggle.checked)
            mouseClick(alignToggle)
            tryVerify(() => alignment.opened)
            verify(!foregroundPalette.visible)
            verify(!foreground.checked)
            mouseClick(highlight)
            tryVerify(() => highlightPalette.opened)
            verify(!alignment.visible)

            toolbar.close()
            tryVerify(() => !highlightPalette.visible)
            verify(!alignment.visible && !foregroundPalette.visible)
            verify(!highlight.checked)
        }

        function test_colourChoice() {
            const toolbar = createToolbar()
            toolbar.foregroundColor = Generated.ToolboxRichtextSketchTheme.richTextColorRed
            toolbar.backgroundColor = "transparent"
            const foreground = part(toolbar, "foregroundChooser")
            verify(Qt.colorEqual(foreground.color, Generated.ToolboxRichtextSketchTheme.richTextColorRed))
            const highlight = part(toolbar, "highlightChooser")
            const highlightPalette = findChild(highlight, "palettePopup")
            const selected = signalSpy(toolbar, "changeBackgroundColor")
            mouseClick(highlight)
            tryVerify(() => highlightPalette.opened)
            const swatch = index => findChild(highlightPalette.background, "swatch" + index)
            const empty = swatch(0)
            verify(empty.checked, "no highlight shows the empty swatch checked")
            verify(findChild(empty, "emptySwatch").visible)
            mouseClick(empty)
            compare(selected.count, 1)
            compare(selected.signalArguments[0][0].a, 0)
            tryVerify(() => !highlightPalette.visible)

            // A colour of the palette is checked when it is the current one.
            toolbar.backgroundColor = "#75FB4C"
            mouseClick(highlight)
            tryVerify(() => highlightPalette.opened)
            verify(!swatch(0).checked)
            verify(swatch(2).checked)
            verify(!findChild(swatch(2), "emptySwatch").visible)
            mouseClick(swatch(4))
            verify(Qt.colorEqual(selected.signalArguments[1][0], "#EA33F7"))
        }
    }
}
