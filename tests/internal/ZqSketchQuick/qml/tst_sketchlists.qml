import QtQuick 2.15
import QtQuick.Templates 2.15 as T
import QtTest 1.15
import ZqSketchQuick 1.0
import ZqSketchQuick.Controls 1.0

Item {
    id: root
    width: 400
    height: 300

    Component {
        id: comboComponent
        SketchComboBox { width: 120; height: 30 }
    }
    Component {
        id: materialItem
        SketchMaterialComboBoxItem {
            width: 120
            height: 30
            text: "item"
            defaultBackground: RectangleData { objectName: "default" }
            pressedBackground: RectangleData { objectName: "pressed" }
            selectedPressedBackground: RectangleData { objectName: "selectedPressed" }
        }
    }
    Component {
        id: materialBar
        SketchMaterialScrollBar { x: 380; width: 10; height: 200 }
    }
    Component { id: rectangleData; RectangleData {} }
    Component {
        id: menuComponent
        SketchMenu {
            Repeater {
                model: 30
                SketchMenuItem {
                    height: 30
                    defaultText: TextData { text: "entry " + index }
                }
            }
        }
    }

    TestCase {
        name: "SketchLists"
        when: windowShown

        function openedCombo(properties) {
            const combo = createTemporaryObject(comboComponent, root, properties)
            combo.popup.open()
            tryCompare(combo.popup, "opened", true)
            return combo
        }

        function test_listHeightFollowsDisplayedItems() {
            const combo = openedCombo({ model: 100, maximumNumberOfDisplayedItems: 5, itemHeight: 30 })
            const list = combo.comboboxPopupListView
            compare(list.height, 150)
            verify(list.interactive)
            verify(list.clip)

            const empty = openedCombo({ model: 0 })
            compare(empty.comboboxPopupListView.height, 1)
            verify(!empty.comboboxPopupListView.interactive)
        }

        function test_popupNearWindowBottomFitsAndFlips() {
            const combo = openedCombo({ model: 100, y: 250 })
            const popup = combo.popup
            tryVerify(() => popup.height <= root.height - popup.topMargin - popup.bottomMargin)
            // Its position for QML is relative to the combo box: above it.
            verify(popup.y < 0, "popup at " + popup.y)
        }

        function test_replacedModelMovesHighlightToListRow() {
            const combo = openedCombo({ model: 10, currentIndex: 6 })
            compare(combo.highlightedIndex, 6)
            combo.model = ["a", "b", "c"]
            const list = combo.comboboxPopupListView
            tryVerify(() => combo.highlightedIndex === list.currentIndex && list.currentIndex >= 0 && list.currentIndex < 3,
                      1000, "highlight " + combo.highlightedIndex + ", list row " + list.currentIndex)
        }

        function test_selectedPressedItemBackground() {
            const item = createTemporaryObject(materialItem, root, { selected: true })
            compare(item.currentBackground.objectName, "default")
            mousePress(item, 10, 10)
            compare(item.currentBackground.objectName, "selectedPressed")
            item.selectedPressedBackground = null
            compare(item.currentBackground.objectName, "pressed")
            mouseRelease(item, 10, 10)
            compare(item.currentBackground.objectName, "default")
        }

        function test_truncatedItemTextShowsTooltip() {
            const item = createTemporaryObject(materialItem, root, { width: 30, text: "a rather long item text" })
            compare(item.SketchSharedTooltip.delay, 300)
            verify(item.SketchSharedTooltip.followMouse)
            compare(item.SketchSharedTooltip.horizontalAlignment, Qt.AlignRight)
            compare(item.SketchSharedTooltip.horizontalAlignmentOffset, 8)
            compare(item.SketchSharedTooltip.verticalAlignment, Qt.AlignBottom)
            compare(item.SketchSharedTooltip.verticalAlignmentOffset, 10)
            compare(item.SketchSharedTooltip.text, "a rather long item text")
            verify(!item.SketchSharedTooltip.visible)
            mouseMove(item, 10, 10)
            tryVerify(() => item.SketchSharedTooltip.visible)
            item.width = 400
            tryVerify(() => !item.SketchSharedTooltip.visible)
            item.alwaysShowTooltipWhenHovered = true
            verify(item.SketchSharedTooltip.visible)
        }

        function test_fittingContentKeepsAsNeededBarHidden() {
            const bar = createTemporaryObject(materialBar, root, { activeBackground: rectangleData.createObject(root) })
            compare(bar.policy, T.ScrollBar.AsNeeded)
            bar.size = 1.0
            bar.active = true
            wait(50)
            verify(!bar.background.visible)
            verify(!bar.contentItem.visible)
        }

        function test_barStaysThenFadesOut() {
            const bar = createTemporaryObject(materialBar, root, { activeBackground: rectangleData.createObject(root) })
            bar.size = 0.5
            bar.active = true
            compare(bar.partsOpacity, 1)
            verify(bar.background.visible)

            let fadeStart = 0
            let fadeEnd = 0
            const changed = () => {
                if (fadeStart === 0 && bar.partsOpacity < 1)
                    fadeStart = Date.now()
                if (bar.partsOpacity === 0)
                    fadeEnd = Date.now()
            }
            bar.partsOpacityChanged.connect(changed)
            const hidden = Date.now()
            bar.active = false
            tryVerify(() => fadeEnd !== 0, 3000)
            bar.partsOpacityChanged.disconnect(changed)
            // Animations never run early: only lower bounds are reliable.
            verify(fadeStart - hidden >= 440, "fade began after " + (fadeStart - hidden) + " ms")
            verify(fadeEnd - hidden >= 640, "fade ended after " + (fadeEnd - hidden) + " ms")
            verify(!bar.background.visible)
        }

        function test_activeOnlyLookShowsWheneverTheBarShows() {
            const active = rectangleData.createObject(root)
            const bar = createTemporaryObject(materialBar, root, { activeBackground: active, size: 0.5 })
            verify(!bar.hasDefaultLook)
            bar.active = true
            compare(bar.currentBackground, active)
            bar.active = false
            compare(bar.currentBackground, active) // still shown while it fades

            const track = rectangleData.createObject(root)
            const designed = createTemporaryObject(materialBar, root, { defaultBackground: track, activeBackground: active })
            compare(designed.policy, T.ScrollBar.AlwaysOn)
            compare(designed.currentBackground, track)
            designed.active = true
            compare(designed.currentBackground, active)
        }

        function test_tallMenuScrollsAndClips() {
            const menu = createTemporaryObject(menuComponent, root)
            menu.open()
            tryCompare(menu, "opened", true)
            verify(menu.height <= root.height)
            verify(menu.contentItem.interactive)
            verify(menu.contentItem.clip)
            compare(menu.opacity, 1)
            verify(menu.contentItem.implicitWidth > 0)
        }
    }
}
