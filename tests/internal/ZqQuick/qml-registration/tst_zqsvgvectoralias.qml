import QtQuick
import QtTest
import ZqQuick 1.0

// Sub-item aliases over the elements of a vector SVG item: the values they push, what
// they mirror, the geometry they report and whether they hold their element.
Item {
    id: root
    width: 200
    height: 200

    ZqSvgVectorFileCache {
        id: cache
        svgFile: Qt.resolvedUrl("../svg/alias_targets.svg")
    }

    ZqSvgVectorItem {
        id: vector
        svgVectorFileCache: cache
        displayWholeSvgFile: true
    }

    ZqSvgVectorSubItemAlias { id: widened; source: vector; svgElementId: "widened"; strokeWidth: 3 }
    ZqSvgVectorSubItemAlias { id: untouched; source: vector; svgElementId: "untouched" }
    ZqSvgVectorSubItemAlias { id: zeroed; source: vector; svgElementId: "zeroed"; strokeWidth: 0 }
    ZqSvgVectorSubItemAlias { id: group; source: vector; svgElementId: "grp" }
    ZqSvgVectorSubItemAlias { id: caption; source: vector; svgElementId: "caption"; fill: "red" }

    Component {
        id: aliasComponent
        ZqSvgVectorSubItemAlias { source: vector }
    }

    SignalSpy { id: existsSpy; signalName: "svgElementIdExistsChanged" }

    function rebuild() {
        vector.displayWholeSvgFile = false
        vector.displayWholeSvgFile = true
    }

    TestCase {
        name: "ZqSvgVectorSubItemAlias"

        function test_setValuesPushedAtEveryResolution() {
            verify(widened.item !== null)
            compare(widened.item.strokeWidth, 3)
            compare(untouched.item.strokeWidth, 5)
            // 0 equals the alias's unset default yet counts as set.
            compare(zeroed.item.strokeWidth, 0)

            const before = widened.item
            rebuild()
            verify(widened.item !== null)
            verify(widened.item !== before)
            compare(widened.item.strokeWidth, 3)
            compare(zeroed.item.strokeWidth, 0)
            compare(untouched.item.strokeWidth, 5)

            // Set at run time, 0 reaches the element at once too.
            const alias = createTemporaryObject(aliasComponent, root, { svgElementId: "untouched" })
            alias.strokeWidth = 0
            compare(alias.item.strokeWidth, 0)
            compare(untouched.item.strokeWidth, 0)
        }

        function test_propertyTheElementLacks() {
            ignoreWarning(/ZqSvgVectorSubItemAlias warning: can not set 'text' of ZqSvgVectorPathItem/)
            widened.text = "not a text"
            compare(widened.text, "not a text")
            ignoreWarning(/ZqSvgVectorSubItemAlias warning: can not set 'strokeWidth' of QQuickText/)
            caption.strokeWidth = 2
            // A text takes the fill as its colour, and its text.
            compare(caption.item.color, Qt.color("red"))
            caption.text = "Renamed"
            compare(caption.item.text, "Renamed")
        }

        function test_visibilityAndOpacityMirrored() {
            compare(untouched.item.opacity, 0.6)
            widened.visible = false
            verify(!widened.item.visible)
            widened.visible = true
            verify(widened.item.visible)
            widened.opacity = 0.5
            compare(widened.item.opacity, 0.5)
            widened.z = 3
            compare(widened.item.z, 3)
            // The element's own opacity stays while the alias's never changed.
            rebuild()
            compare(untouched.item.opacity, 0.6)
            compare(widened.item.opacity, 0.5)
            widened.opacity = 1
        }

        function test_groupGeometryIsItsChildrenRectangle() {
            verify(group.item !== null)
            const r = group.item.childrenRect
            compare(group.svgX, r.x)
            compare(group.svgY, r.y)
            compare(group.svgWidth, r.width)
            compare(group.svgHeight, r.height)
            compare(widened.svgX, 10)
            compare(widened.svgWidth, 30)
        }

        function test_existsFollowsTheElement() {
            verify(widened.svgElementIdExists)
            const alias = createTemporaryObject(aliasComponent, root, { svgElementId: "zeroed" })
            verify(alias.svgElementIdExists)
            existsSpy.target = alias
            existsSpy.clear()
            ignoreWarning(/ZqSvgVectorSubItemAlias: sub item "nowhere" not found in SVG item/)
            alias.svgElementId = "nowhere"
            verify(!alias.svgElementIdExists)
            compare(alias.item, null)
            compare(existsSpy.count, 1)
            alias.svgElementId = "zeroed"
            verify(alias.svgElementIdExists)
            compare(existsSpy.count, 2)
            // Released when the source goes.
            alias.source = null
            verify(!alias.svgElementIdExists)
            compare(alias.item, null)
            existsSpy.target = null
        }

        function test_containsAsksTheElement() {
            const alias = createTemporaryObject(aliasComponent, root, { svgElementId: "zeroed" })
            // The alias sits at the origin, the element at (10, 30).
            verify(alias.contains(Qt.point(15, 35)))
            verify(!alias.contains(Qt.point(5, 5)))
        }
    }
}
