import QtQuick
import QtTest
import OrvalinkTarnel.UI 1.0
import Tarnel.UI 1.0

Item {
    id: scene
    width: 400
    height: 600

    property var moves: []

    DraggableList {
        id: draggableList
        x: 50
        y: 100
        width: 200
        parentItemWhenDragged: scene
        model: 4
        delegate: DraggableListItem {
            itemIndex: index
            onUpdateItemModelIndex: (from, to) => scene.moves.push([from, to])
            Rectangle { width: 200; height: 30; color: "grey" }
        }
    }

    ScrollNDragList {
        id: scrollList
        x: 50
        y: 350
        width: 200
        height: 200
        parentItemWhenDragged: scene
        model: 4
        delegate: ScrollNDragListItem {
            itemIndex: index
            onUpdateItemModelIndex: (from, to) => scene.moves.push([from, to])
            Rectangle { width: 200; height: 30; color: "grey" }
        }
    }

    property int buttonClicks: 0

    // Rows with a button of their own: the button keeps its clicks, the rest of the row drags it.
    DraggableList {
        id: buttonList
        x: 300
        y: 300
        width: 80
        parentItemWhenDragged: scene
        model: 3
        delegate: DraggableListItem {
            itemIndex: index
            onUpdateItemModelIndex: (from, to) => scene.moves.push([from, to])
            Rectangle {
                width: 80
                height: 30
                color: "grey"
                MouseArea {
                    objectName: "rowButton"
                    x: 50
                    width: 30
                    height: 30
                    onClicked: scene.buttonClicks += 1
                }
            }
        }
    }

    DraggableList {
        id: singleRowList
        x: 300
        y: 100
        width: 80
        parentItemWhenDragged: scene
        model: 1
        delegate: DraggableListItem {
            itemIndex: index
            Rectangle { width: 80; height: 30 }
        }
    }

    TestCase {
        name: "DragLists"
        when: windowShown

        // Drags the row at `index` of `list` from its centre by steps to scene y `toY`.
        function dragRow(list, index, toY) {
            const row = list.itemAtIndex(index);
            verify(row !== null);
            const start = row.mapToItem(scene, row.width / 2, row.height / 2);
            mousePress(scene, start.x, start.y);
            const steps = 12;
            for (let i = 1; i <= steps; ++i) {
                mouseMove(scene, start.x, start.y + (toY - start.y) * i / steps);
                wait(5);
            }
            mouseMove(scene, start.x, toY);
            wait(20);
            mouseRelease(scene, start.x, toY);
            wait(20);
        }

        function init() {
            scene.moves = [];
            failOnWarning(/qrc:\/qml\/(OrvalinkTarnel|Tarnel)\//);
        }

        function test_draggableList_data() {
            // Rows are 30 high at list y 100: centres at 115, 145, 175, 205.
            return [
                { tag: "row 0 just below row 2's centre", index: 0, toY: 182, expected: [[0, 2]] },
                { tag: "row 3 above the list", index: 3, toY: 60, expected: [[3, 0]] },
                { tag: "row 1 back on its own place", index: 1, toY: 147, expected: [] },
            ];
        }

        function test_draggableList(data) {
            dragRow(draggableList, data.index, data.toY);
            compare(scene.moves, data.expected);
            compare(draggableList.draggedItemIndex, -1);
            compare(draggableList.itemAtIndex(data.index).isDragged, false);
        }

        function test_scrollNDragList_data() {
            return [
                { tag: "row 0 below the list", index: 0, toY: 560, expected: [[0, 3]] },
                { tag: "last row below the list", index: 3, toY: 560, expected: [[3, 3]] },
            ];
        }

        function test_scrollNDragList(data) {
            dragRow(scrollList, data.index, data.toY);
            compare(scene.moves, data.expected);
            compare(scrollList.itemIndexBelowCursor, -1);
        }

        function test_lastRowBelowCursorIndex() {
            const row = scrollList.itemAtIndex(3);
            const start = row.mapToItem(scene, 100, 15);
            mousePress(scene, start.x, start.y);
            for (let i = 1; i <= 10; ++i) {
                mouseMove(scene, start.x, start.y + 10 * i);
                wait(5);
            }
            verify(scrollList.isDraggedItemBelowList);
            compare(scrollList.itemIndexBelowCursor, 2);
            mouseRelease(scene, start.x, start.y + 100);
        }

        function test_rowButtonsKeepTheirClicks() {
            scene.buttonClicks = 0;
            const row = buttonList.itemAtIndex(1);
            const button = row.mapToItem(scene, 65, 15);
            mouseClick(scene, button.x, button.y);
            compare(scene.buttonClicks, 1);
            compare(scene.moves, []);
            // Pressing the button and moving away neither drags the row nor clicks.
            mousePress(scene, button.x, button.y);
            for (let i = 1; i <= 10; ++i) {
                mouseMove(scene, button.x, button.y + 6 * i);
                wait(5);
            }
            verify(!row.isDragged);
            mouseRelease(scene, button.x, button.y + 60);
            compare(scene.moves, []);
            compare(scene.buttonClicks, 1);
            // The row's own surface still drags it: row 0 below row 2's centre.
            const first = buttonList.itemAtIndex(0).mapToItem(scene, 20, 15);
            mousePress(scene, first.x, first.y);
            for (let i = 1; i <= 12; ++i) {
                mouseMove(scene, first.x, first.y + 67 * i / 12);
                wait(5);
            }
            wait(20);
            mouseRelease(scene, first.x, first.y + 67);
            wait(20);
            compare(scene.moves, [[0, 2]]);
            compare(scene.buttonClicks, 1);
        }

        function test_singleRowIsNotDraggable() {
            compare(singleRowList.itemAtIndex(0).draggable, false);
            compare(draggableList.itemAtIndex(0).draggable, true);
        }
    }
}
