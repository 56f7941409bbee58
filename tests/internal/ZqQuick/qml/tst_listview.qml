import QtQuick
import QtTest
import ZqQuick 1.0

Item {
    id: root
    width: 200
    height: 200

    Component {
        id: viewComponent
        ZqListView {
            width: 200
            height: 100
            cacheBuffer: 0
            spacing: -5 // delegates overlap: their stacking shows
            model: 100
            delegate: Rectangle {
                property int modelIndex: index
                width: 200
                height: 20
            }
        }
    }

    TestCase {
        name: "ZqListView"
        when: windowShown

        function delegateIndexesInStackingOrder(view) {
            const indexes = []
            const children = view.contentItem.children
            for (let i = 0; i < children.length; ++i) {
                if (children[i].modelIndex !== undefined && children[i].visible)
                    indexes.push(children[i].modelIndex)
            }
            return indexes
        }

        function test_activeFocusOnPress_data() {
            return [
                { tag: "default", activeFocusOnPress: true },
                { tag: "disabled", activeFocusOnPress: false },
            ]
        }

        function test_activeFocusOnPress(data) {
            const view = createTemporaryObject(viewComponent, root, { activeFocusOnPress: data.activeFocusOnPress })
            verify(view)
            root.forceActiveFocus()
            mousePress(view, 50, 50)
            compare(view.activeFocus, data.activeFocusOnPress)
            mouseRelease(view, 50, 50)
        }

        function test_delegatesStackedInModelOrder() {
            const view = createTemporaryObject(viewComponent, root)
            verify(view)
            // Scrolling back creates the earlier delegates last.
            view.positionViewAtIndex(50, ListView.Beginning)
            waitForRendering(view)
            view.contentY -= 60
            waitForRendering(view)
            view.forceLayoutPolish()
            waitForRendering(view)

            const indexes = delegateIndexesInStackingOrder(view)
            verify(indexes.length > 3, JSON.stringify(indexes))
            const sortedIndexes = indexes.slice().sort((a, b) => a - b)
            compare(indexes, sortedIndexes)
        }
    }
}
