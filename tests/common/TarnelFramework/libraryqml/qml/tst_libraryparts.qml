import QtQuick
import QtQuick.Controls
import QtTest
import ZqQuick
import Tarnel.Library

// The expander, the hover actions and the description editor.
Item {
    id: top
    width: 600
    height: 400

    RadioExpanderLeftPanel {
        id: expander
    }

    // A row's space for the hover actions, which asks for the overlay of its group and tag.
    Item {
        id: host
        x: 100
        width: 200
        height: 30
        property bool isSelected: false
        ZqOverlayItem.group: "hover"
        ZqOverlayItem.tag: "test"
        ZqOverlayItem.visible: true
    }

    PackageOrElementActionsOverlay {
        id: overlay
        group: "hover"
        tag: "test"
        menuContentData: [
            Action { text: "Rename" },
            Action { text: "Duplicate" }
        ]
    }

    CanNotMovePackageOrElementPopup {
        id: clashPopup
    }

    SignalSpy { id: openSpy; target: overlay; signalName: "openClicked" }
    SignalSpy { id: addSpy; target: overlay; signalName: "addClicked" }

    DescriptionItem {
        id: description
        y: 100
        width: 400
    }

    TestCase {
        name: "LibraryParts"
        when: windowShown

        function test_expanderArrow() {
            const arrow = findChild(expander, "arrow")
            compare(expander.focusPolicy, Qt.NoFocus)
            verify(!expander.autoExclusive)
            compare(arrow.rotation, -90)
            mouseClick(expander)
            verify(expander.checked)
            tryCompare(arrow, "rotation", 0)
            mouseClick(expander)
            verify(!expander.checked)
            tryCompare(arrow, "rotation", -90)
        }

        function test_overlayButtons() {
            compare(overlay.implicitHeight, 24)
            compare(overlay.implicitWidth, 72)
            tryCompare(overlay, "target", host)
            verify(findChild(overlay, "openButton").visible)
            host.isSelected = true
            verify(findChild(overlay, "openButtonLight").visible)
            verify(!findChild(overlay, "openButton").visible)
            host.isSelected = false
            mouseClick(findChild(overlay, "openButton"))
            compare(openSpy.count, 1)
            mouseClick(findChild(overlay, "addButton"))
            compare(addSpy.count, 1)
            overlay.showAddButton = false
            verify(!findChild(overlay, "addButtonSpace").visible)
            tryCompare(overlay, "implicitWidth", 48)

            // The menu holds the plug-in's actions; while it is open the overlay stays.
            const menu = findChild(overlay, "menu")
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, "Rename")
            mouseClick(findChild(overlay, "menuButton"))
            tryCompare(menu, "opened", true)
            verify(overlay.customFlag)
            menu.close()
            tryCompare(overlay, "customFlag", false)
        }

        function test_nameClashPopupForgetsItsElementWhenClosed() {
            compare(clashPopup.okButtonText, "Keep both")
            clashPopup.element = overlay
            clashPopup.packagePath = "line::cell"
            clashPopup.open()
            tryCompare(clashPopup, "opened", true)
            clashPopup.close()
            tryCompare(clashPopup, "visible", false)
            compare(clashPopup.element, null)
            compare(clashPopup.packagePath, "")
        }

        function test_descriptionShowsItsAreaWhenThereIsText() {
            const header = findChild(description, "header")
            const area = findChild(description, "scrollArea")
            verify(!area.visible)
            verify(header.enabled)
            compare(header.text, "DESCRIPTION")
            description.description = "<p>Pumps water</p>"
            verify(area.visible)
            verify(!header.enabled)
            verify(!description.isEmpty)
            description.description = ""
            verify(!area.visible)
            mouseClick(header)
            tryVerify(() => area.visible)
        }
    }
}
