import QtQuick
import QtTest
import Tarnel.UI
import Tarnel.Library
import LibraryQmlTest

// The drop area of the tree rows over a real tree controller: moves of the
// selection or of one element, drops on element rows, external drops, refusals
// and the highlight.
Item {
    id: testRoot
    width: 400
    height: 400

    property var controller: null
    readonly property string mimeType: "application/x-tarnel-test-class"

    ListViewAutoScrollOnDrag {
        id: list
        anchors.fill: parent
        model: testRoot.controller ? testRoot.controller.currentList : null
        delegate: PackageTreeListItem {
            width: list.width
            controller: testRoot.controller
            packageTreeItem: model.qtObject
            packageOrElement: packageTreeItem ? packageTreeItem.packageOrElement : null
            depth: packageTreeItem ? packageTreeItem.depth : 0
            name: packageOrElement ? packageOrElement.name : ""
        }
    }

    Item {
        id: dragged
        width: 10
        height: 10
        Drag.keys: [testRoot.mimeType]
        Drag.hotSpot.x: 5
        Drag.hotSpot.y: 5
    }

    TestCase {
        name: "PackageTreeDropArea"
        when: windowShown

        function init() {
            testRoot.controller = LibraryQmlTest.makeTree(["p::x", "q::y", "a", "b", "c"])
            testRoot.controller.expandPackageTreeItem(LibraryQmlTest.item("p"))
            tryCompare(list, "count", 8)
            waitForRendering(list)
        }

        function cleanup() {
            dragged.Drag.active = false
            testRoot.controller = null
            LibraryQmlTest.clear()
        }

        function areaOf(name) {
            for (let i = 0; i < list.count; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.packageTreeItem === LibraryQmlTest.item(name))
                    return findChild(row, "dropArea")
            }
            return null
        }

        function element(name) {
            return LibraryQmlTest.item(name).packageOrElement
        }

        function event(properties) {
            const result = {
                accepted: false, action: Qt.MoveAction, x: 5, y: 5, hasUrls: false, urls: [],
                formats: [testRoot.mimeType], source: null, proposedAccepted: false
            }
            result.acceptProposedAction = function() { result.proposedAccepted = true }
            return Object.assign(result, properties)
        }

        function test_selectedRowMovesTheSelection() {
            testRoot.controller.selectPackageTreeItem(LibraryQmlTest.item("a"))
            testRoot.controller.multipleControlSelectPackageTreeItem(LibraryQmlTest.item("b"))
            const area = areaOf("q")
            const drag = event({ source: element("a") })
            area.handleEntered(drag)
            compare(LibraryQmlTest.highlightedRows(), ["q"])
            const drop = event({ source: element("a") })
            area.handleDropped(drop)
            verify(drop.proposedAccepted)
            compare(LibraryQmlTest.moves(), ["selection -> q"])
            compare(LibraryQmlTest.highlightedRows(), [])
            compare(LibraryQmlTest.rowNames(), ["<root>", "orvalink", "p", "p::x", "q", "c"])
        }

        function test_unselectedRowMovesItselfAndElementRowsUseTheirPackage() {
            testRoot.controller.selectPackageTreeItem(LibraryQmlTest.item("b"))
            const area = areaOf("p::x")
            area.handleEntered(event({ source: element("a") }))
            compare(LibraryQmlTest.highlightedRows(), ["p"])
            area.handleDropped(event({ source: element("a") }))
            compare(LibraryQmlTest.moves(), ["a -> p"])
            compare(LibraryQmlTest.highlightedRows(), [])
            verify(LibraryQmlTest.item("p::a") !== null)
        }

        function test_externalDropOfAcceptedUrls() {
            const area = areaOf("q")
            area.handleEntered(event({ hasUrls: true, urls: ["file:///tmp/pump.json"], formats: ["text/uri-list"] }))
            compare(LibraryQmlTest.highlightedRows(), ["q"])
            const drop = event({ hasUrls: true, urls: ["file:///tmp/pump.json"], formats: ["text/uri-list"] })
            area.handleDropped(drop)
            verify(drop.proposedAccepted)
            compare(LibraryQmlTest.externalDrops(), ["q <- pump.json"])
            compare(LibraryQmlTest.moves(), [])

            const refusedUrls = event({ hasUrls: true, urls: ["file:///tmp/pump.txt"], formats: ["text/uri-list"] })
            area.handleEntered(refusedUrls)
            verify(refusedUrls.accepted)
            compare(refusedUrls.action, Qt.IgnoreAction)
        }

        function test_refusedDragsAreAcceptedWithTheIgnoreAction() {
            const area = areaOf("p::x")
            // A package onto its own content.
            const intoItself = event({ source: element("p") })
            area.handleEntered(intoItself)
            verify(intoItself.accepted)
            compare(intoItself.action, Qt.IgnoreAction)
            compare(LibraryQmlTest.highlightedRows(), [])
            const move = event({ source: element("p") })
            area.handlePositionChanged(move)
            verify(move.accepted)
            compare(move.action, Qt.IgnoreAction)
            const drop = event({ source: element("p") })
            area.handleDropped(drop)
            verify(!drop.proposedAccepted)
            compare(drop.action, Qt.IgnoreAction)
            compare(LibraryQmlTest.moves(), [])

            // Another application's format.
            const foreign = event({ source: element("a"), formats: ["text/plain"] })
            areaOf("q").handleEntered(foreign)
            compare(foreign.action, Qt.IgnoreAction)
        }

        function test_highlightGoesOnExit() {
            const area = areaOf("q")
            area.handleEntered(event({ source: element("a") }))
            compare(LibraryQmlTest.highlightedRows(), ["q"])
            area.handleExited()
            compare(LibraryQmlTest.highlightedRows(), [])
        }

        function test_realDragOverARow() {
            const target = areaOf("q")
            const position = target.mapToItem(testRoot, 20, target.height / 2)
            dragged.x = position.x - 5
            dragged.y = position.y - 5
            dragged.Drag.source = element("c")
            dragged.Drag.active = true
            tryCompare(target, "containsDrag", true)
            compare(LibraryQmlTest.highlightedRows(), ["q"])
            dragged.Drag.drop()
            compare(LibraryQmlTest.moves(), ["c -> q"])
            compare(LibraryQmlTest.highlightedRows(), [])
        }
    }
}
