import QtQuick
import QtTest
import OrvalinkTarnel 1.0
import AppPopupsTest 1.0
import "qrc:/qml/Popups"

Item {
    id: testRoot
    width: 900
    height: 700

    Component {
        id: popupComponent
        PreferencesPopup {}
    }

    SignalSpy {
        id: restartSpy
        signalName: "restart"
    }

    TestCase {
        name: "PreferencesPopup"
        when: windowShown

        property var popup: null

        function init() {
            AppPopupsTest.clearSettings()
            TarnelPreferences.startBehavior = 0
            TarnelPreferences.theme = 0
            TarnelPreferences.screenshotMultiplicationFactor = 1
            TarnelPreferences.antialiasing = 2
            TarnelPreferences.textRenderer = 0
            TarnelPreferences.usageStatisticsEnabled = false
            popup = createTemporaryObject(popupComponent, testRoot)
            verify(popup !== null)
            restartSpy.clear()
            restartSpy.target = popup
        }

        function openPopup() {
            popup.open()
            tryCompare(popup, "opened", true)
        }

        function footerItem(name) {
            return findChild(popup.footer, name)
        }

        function test_openingRecordsTheReference() {
            TarnelPreferences.theme = 1
            TarnelPreferences.antialiasing = 8
            // Changes made before the popup opens are not its changes.
            openPopup()
            verify(!TarnelPreferences.hasChanges)
            verify(!TarnelPreferences.needToRestartToApplyChanges)
            verify(footerItem("okButton").visible)

            // Closing and reopening after a change takes the reference again.
            TarnelPreferences.theme = 0
            verify(TarnelPreferences.hasChanges)
            popup.close()
            tryCompare(popup, "visible", false)
            openPopup()
            verify(!TarnelPreferences.hasChanges)
        }

        function test_footerFollowsTheRestartNeed() {
            openPopup()
            const ok = footerItem("okButton")
            const restartRow = footerItem("restartRow")
            verify(ok.visible)
            verify(!restartRow.visible)

            TarnelPreferences.antialiasing = 8
            verify(!ok.visible)
            verify(restartRow.visible)
            compare(footerItem("restartMessage").text, "Tarnel must restart to apply changes")
            compare(footerItem("cancelButton").text, "CANCEL")
            compare(footerItem("restartButton").text, "RESTART")

            mouseClick(footerItem("restartButton"))
            compare(restartSpy.count, 1)
            verify(popup.opened)

            // Back to the value of the opening: no restart needed any more.
            TarnelPreferences.antialiasing = 2
            verify(ok.visible)
            verify(!restartRow.visible)
            verify(!TarnelPreferences.hasChanges)

            TarnelPreferences.textRenderer = 1
            verify(restartRow.visible)
            mouseClick(footerItem("cancelButton"))
            tryCompare(popup, "visible", false)
            compare(restartSpy.count, 1)
            // Cancel only closes: the change stays.
            compare(TarnelPreferences.textRenderer, 1)
        }

        function test_escapeOrPressOutsideCloses() {
            compare(popup.width, 600)
            compare(popup.height, 500)
            openPopup()
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "visible", false)
            openPopup()
            mouseClick(testRoot, 5, 5)
            tryCompare(popup, "visible", false)
        }

        function test_okCloses() {
            openPopup()
            mouseClick(footerItem("okButton"))
            tryCompare(popup, "visible", false)
        }

        function test_themeToggleChangesWithoutRestart() {
            openPopup()
            const light = findChild(popup.contentItem, "theme_1")
            const dark = findChild(popup.contentItem, "theme_0")
            verify(dark.checked)
            verify(!light.checked)
            compare(light.text, "Light")
            mouseClick(light)
            compare(TarnelPreferences.theme, 1)
            verify(light.checked)
            verify(!dark.checked)
            verify(TarnelPreferences.hasChanges)
            verify(!TarnelPreferences.needToRestartToApplyChanges)
            verify(footerItem("okButton").visible)

            // The checked one pressed again stays checked and changes nothing.
            mouseClick(light)
            verify(light.checked)
            compare(TarnelPreferences.theme, 1)

            const empty = findChild(popup.contentItem, "startBehavior_1")
            compare(empty.text, "Empty system")
            compare(empty.width, 135)
            mouseClick(empty)
            compare(TarnelPreferences.startBehavior, 1)
        }

        function test_screenshotField_data() {
            return [
                { tag: "3 is accepted", typed: "3", accepted: true, expected: 3 },
                { tag: "0 is refused", typed: "0", accepted: false, expected: 2 },
                { tag: "x is refused", typed: "x", accepted: false, expected: 2 },
            ]
        }

        function test_screenshotField(data) {
            TarnelPreferences.screenshotMultiplicationFactor = 2
            openPopup()
            const field = popup.screenshotFactorField
            compare(field.text, "2")
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Backspace)
            for (let i = 0; i < data.typed.length; ++i)
                keyClick(data.typed.charAt(i))
            compare(field.acceptableInput, data.accepted)
            keyClick(Qt.Key_Return)
            field.focus = false
            compare(TarnelPreferences.screenshotMultiplicationFactor, data.expected)
            compare(AppPopupsTest.storedScreenshotFactor(), data.expected)
            // The field shows the stored value again.
            compare(field.text, String(data.expected))
            compare(TarnelPreferences.hasChanges, data.accepted)
        }

        function test_screenshotTooltipOnHover() {
            openPopup()
            const label = findChild(popup.contentItem, "screenshotFactorLabel")
            const tooltip = findChild(popup.contentItem, "screenshotFactorTooltip")
            verify(!tooltip.visible)
            mouseMove(label, label.width / 2, label.height / 2)
            tryCompare(tooltip, "visible", true)
            compare(tooltip.text, "Screenshot's width or height will not exceed 16384 pixels")
            mouseMove(testRoot, 1, 1)
            tryCompare(tooltip, "visible", false)
        }

        function test_pagesSwitchFromTheList() {
            openPopup()
            const general = findChild(popup.contentItem, "generalPage")
            const graphics = findChild(popup.contentItem, "graphicsPage")
            verify(general.visible)
            verify(!graphics.visible)
            compare(findChild(popup.contentItem, "page_0").height, 32)

            mouseClick(findChild(popup.contentItem, "page_1"))
            verify(!general.visible)
            verify(graphics.visible)

            // Keyboard navigation of the list.
            keyClick(Qt.Key_Up)
            verify(general.visible)
            keyClick(Qt.Key_Down)
            verify(graphics.visible)
        }

        function test_graphicsCombos() {
            TarnelPreferences.antialiasing = 4
            openPopup()
            const antialiasing = findChild(popup.contentItem, "antialiasingCombo")
            const renderer = findChild(popup.contentItem, "textRendererCombo")
            compare(antialiasing.currentText, "4x")
            compare(antialiasing.count, 4)
            compare(renderer.count, 1)
            compare(renderer.currentText, "Qt (default)")

            antialiasing.currentIndex = 3
            antialiasing.activated(3)
            compare(TarnelPreferences.antialiasing, 8)
            verify(TarnelPreferences.needToRestartToApplyChanges)
        }

        function test_usageStatisticsSwitchStoresAtOnce() {
            openPopup()
            const usageSwitch = findChild(popup.contentItem, "usageStatisticsSwitch")
            verify(!usageSwitch.checked)
            verify(!AppPopupsTest.storedOptIn())
            mouseClick(usageSwitch)
            verify(usageSwitch.checked)
            verify(AppPopupsTest.storedOptIn())
            // Not one of the changes that need a restart, nor a change of the five values.
            verify(!TarnelPreferences.hasChanges)
            verify(footerItem("okButton").visible)

            const label = findChild(popup.contentItem, "usageStatisticsLabel")
            compare(label.text.indexOf("Usage statistics"), 0)
            mouseMove(label, label.width / 2, label.height / 2)
            const tooltip = findChild(popup.contentItem, "usageStatisticsTooltip")
            tryCompare(tooltip, "visible", true)
            verify(tooltip.text.indexOf("endpoint") >= 0)

            mouseClick(usageSwitch)
            verify(!AppPopupsTest.storedOptIn())
        }
    }
}
