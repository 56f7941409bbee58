import QtQuick
import QtTest
import Tarnel.UI
import Tarnel.Library
import LibraryQmlTest

// The row of a package tree over a real tree controller: keys, taps with and
// without modifiers, the root row, the expander and the add button.
Item {
    id: testRoot
    width: 400
    height: 400

    property var controller: null
    property int createRequests: 0

    ListViewAutoScrollOnDrag {
        id: list
        anchors.fill: parent
        model: testRoot.controller ? testRoot.controller.currentList : null
        delegate: PackageTreeListItem {
            id: row
            width: list.width
            controller: testRoot.controller
            packageTreeItem: model.qtObject
            packageOrElement: packageTreeItem ? packageTreeItem.packageOrElement : null
            isRootPackage: packageTreeItem ? packageTreeItem.isRootPackage : false
            depth: packageTreeItem ? packageTreeItem.depth : 0
            name: packageOrElement ? (isRootPackage ? "Classes" : packageOrElement.name) : ""
            selected: packageTreeItem ? packageTreeItem.isSelected : false
            highlightForDrag: packageTreeItem ? packageTreeItem.highlightForDrag : false
            isExpandable: packageTreeItem ? packageTreeItem.isExpandable : false
            isExpanded: packageTreeItem ? packageTreeItem.isExpanded : false
            onCreateRootPackageOrElement: testRoot.createRequests += 1
        }
    }

    TestCase {
        name: "PackageTreeListItem"
        when: windowShown

        function init() {
            testRoot.createRequests = 0
            testRoot.controller = LibraryQmlTest.makeTree(["p::x", "a", "b", "c"])
            tryCompare(list, "count", 6)
            waitForRendering(list)
        }

        function cleanup() {
            testRoot.controller = null
            LibraryQmlTest.clear()
        }

        function rowOf(name) {
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.packageTreeItem === LibraryQmlTest.item(name))
                    return row
            }
            return null
        }

        function test_arrowKeysFollowTheControllerWithShift() {
            const a = rowOf("a")
            mouseClick(a)
            compare(LibraryQmlTest.selectedRows(), [3])
            verify(a.activeFocus)
            keyClick(Qt.Key_Down)
            compare(LibraryQmlTest.selectedRows(), [4])
            keyClick(Qt.Key_Up, Qt.ShiftModifier)
            compare(LibraryQmlTest.selectedRows(), [2, 3, 4])
            keyClick(Qt.Key_Up)
            compare(LibraryQmlTest.selectedRows(), [2])
        }

        function test_deleteKeysAskTheController() {
            mouseClick(rowOf("c"))
            keyClick(Qt.Key_Backspace)
            compare(LibraryQmlTest.deleteRequests(), 1)
            compare(LibraryQmlTest.rowNames(), ["<root>", "orvalink", "p", "a", "b"])
            mouseClick(rowOf("b"))
            keyClick(Qt.Key_Delete)
            compare(LibraryQmlTest.deleteRequests(), 2)
            compare(LibraryQmlTest.rowNames(), ["<root>", "orvalink", "p", "a"])
        }

        function test_tapsWithModifiers() {
            mouseClick(rowOf("a"))
            mouseClick(rowOf("c"), 10, 10, Qt.LeftButton, Qt.ControlModifier)
            compare(LibraryQmlTest.selectedRows(), [3, 5])
            mouseClick(rowOf("p"), 10, 10, Qt.LeftButton, Qt.ShiftModifier)
            compare(LibraryQmlTest.selectedRows(), [2, 3, 4, 5])
            mouseClick(rowOf("b"))
            compare(LibraryQmlTest.selectedRows(), [4])
            verify(rowOf("b").selected)
        }

        function test_rootRowTakesNoTapAndNoHover() {
            const root = list.itemAtIndex(0)
            compare(root.depth, 0)
            mouseMove(root, 40, 10)
            verify(!root.hovered)
            mouseClick(root, 40, 10)
            compare(LibraryQmlTest.selectedRows(), [])
            const a = rowOf("a")
            mouseMove(a, 40, 10)
            tryVerify(() => a.hovered)
        }

        function test_expanderFollowsTheItem() {
            const p = rowOf("p")
            const expander = findChild(p, "expander")
            verify(expander.visible)
            verify(!expander.checked)
            verify(!findChild(rowOf("a"), "expander").visible)
            mouseClick(expander)
            verify(LibraryQmlTest.item("p").isExpanded)
            tryCompare(list, "count", 7)
            verify(expander.checked)
            testRoot.controller.collapsePackageTreeItem(LibraryQmlTest.item("p"))
            compare(list.count, 6)
            verify(!rowOf("p").isExpanded)
            verify(!findChild(rowOf("p"), "expander").checked)
        }

        function test_addButtonOnTheRootRowOnly() {
            const addButton = findChild(list.itemAtIndex(0), "addButton")
            verify(addButton.visible)
            verify(!findChild(rowOf("a"), "addButton").visible)
            mouseClick(addButton)
            compare(testRoot.createRequests, 1)
        }

        function test_indentationFollowsTheDepth() {
            testRoot.controller.expandPackageTreeItem(LibraryQmlTest.item("p"))
            tryCompare(list, "count", 7)
            tryVerify(() => rowOf("p::x") !== null)
            compare(findChild(list.itemAtIndex(0), "indentation").width, 0)
            compare(findChild(rowOf("p"), "indentation").width, 12)
            compare(findChild(rowOf("p::x"), "indentation").width, 28)
        }
    }
}
