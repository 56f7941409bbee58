import QtQuick
import QtTest
import ZqQuick 1.0

// The vector SVG shapes used on their own in QML: sizes written back into the SVG
// attributes, the path commands, point bindings and the SVG transform.
Item {
    id: root
    width: 300
    height: 200

    ZqSvgCircle {
        id: circle
        width: 100
        height: 60
        fill: "red"
    }

    ZqSvgPath {
        id: path
        x: 120
        width: 60
        height: 40
        stroke: "black"
        property point halfway: pointAt(0.5, updatePointAt)
    }

    ZqSvgPolyline {
        id: polyline
        y: 100
        width: 60
        height: 40
        points: "0,0 60,0 0,40"
        isClosed: true
        useAdvancedContains: true
    }

    Item {
        id: moved
        width: 10
        height: 10
        transform: ZqSvgTransform { id: svgTransform; e: 20; f: 5 }
    }

    TestCase {
        name: "ZqSvgShapes"
        when: windowShown

        function test_circleFollowsItsSize() {
            tryCompare(circle, "radius", 30)
            compare(circle.centerX, 50)
            compare(circle.centerY, 30)
            compare(circle.useSvgGeometry, false)
            circle.width = 40
            tryCompare(circle, "radius", 20)
            compare(circle.centerX, 20)
        }

        function test_pathCommandsAndPointBinding() {
            path.clearPath()
            path.moveTo(0, 0)
            path.lineTo(60, 0)
            path.lineTo(0, 40, true)
            compare(path.path, " M0,0 L60,0 L0,40")
            tryVerify(function() { return Math.abs(path.length - 132.111) < 0.01 })
            // The point binding follows each new fill path: half of the length is on the diagonal.
            fuzzyCompare(path.halfway.x, 54.96, 0.05)
            fuzzyCompare(path.halfway.y, 3.36, 0.05)
            path.closePath()
            tryVerify(function() { return Math.abs(path.length - 172.111) < 0.01 })
            fuzzyCompare(path.halfway.x, 38.32, 0.05)
            fuzzyCompare(path.halfway.y, 14.45, 0.05)
            compare(path.keepAspectRatio, true)
        }

        function test_polylineHitTest() {
            // The closed triangle: its right-angle corner is inside, the opposite corner outside.
            tryVerify(function() { return polyline.contains(Qt.point(4, 4)) })
            verify(!polyline.contains(Qt.point(56, 36)))
        }

        function test_transform() {
            const p = moved.mapToItem(root, 0, 0)
            compare(p.x, 20)
            compare(p.y, 5)
            svgTransform.a = 2
            const q = moved.mapToItem(root, 10, 0)
            compare(q.x, 40)
        }
    }
}
