import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0
import Tarnel.UI.Shortcut 1.0

// An entry of the shortcuts panel: icon, elided name, hover and press feedback, clicks.
Item {
    id: scene
    width: 400
    height: 200

    Component {
        id: itemComponent
        ShortcutListItem {
            x: 10
            y: 10
            text: "A rather long instance name that does not fit in the entry"
            icon: SystemDocumentIcon.ICON_11
            iconColor: SystemDocumentColor.ORANGE
        }
    }

    SignalSpy {
        id: clickedSpy
        signalName: "clicked"
    }

    TestCase {
        name: "ShortcutListItem"
        when: windowShown

        function test_layout() {
            const entry = createTemporaryObject(itemComponent, scene)
            compare(entry.width, 200)
            compare(entry.height, 30)
            const label = findChild(entry, "label")
            compare(label.font.family, "Asap Condensed")
            compare(label.font.pixelSize, 16)
            compare(label.font.weight, Font.Bold)
            compare(label.elide, Text.ElideRight)
            verify(label.truncated)
            const icon = findChild(entry, "icon")
            compare(icon.x, 8)
            compare(icon.width, 20)
            compare(label.x, icon.x + icon.width + 8)
            compare(icon.currentIcon, SystemDocumentIcon.ICON_11)
            verify(Qt.colorEqual(icon.defaultBackground.colorRectangle.layerStyle.fillColor,
                                 SystemViewTheme.rawColor(SystemDocumentColor.ORANGE)))

            // With a background the glyph is small and dark; without, large and white.
            verify(icon.defaultBackground.visible)
            compare(icon.defaultText.textStyle.font.pixelSize, 12)
            verify(Qt.colorEqual(icon.defaultText.textStyle.color, TarnelUISketchTheme.orvGreyGrey7Dark1Bkg))
            entry.hasBackground = false
            verify(!icon.defaultBackground.visible)
            compare(icon.defaultText.textStyle.font.pixelSize, 16)
            verify(Qt.colorEqual(icon.defaultText.textStyle.color, TarnelUISketchTheme.orvColorWhite))
        }

        function test_feedbackAndClick() {
            const entry = createTemporaryObject(itemComponent, scene)
            const feedback = findChild(entry, "feedback")
            mouseMove(scene, 390, 190)
            compare(feedback.opacity, 0)
            mouseMove(entry, 100, 15)
            tryCompare(feedback, "opacity", 0.25)
            verify(Qt.colorEqual(feedback.color, TarnelUISketchTheme.orvGreyGrey9))

            clickedSpy.target = entry
            clickedSpy.clear()
            mousePress(entry, 100, 15)
            compare(feedback.opacity, 0.5)
            compare(clickedSpy.count, 0)
            mouseRelease(entry, 100, 15)
            compare(clickedSpy.count, 1)
            mouseMove(scene, 390, 190)
            tryCompare(feedback, "opacity", 0)
        }
    }
}
