import QtQuick 2.15
import ZqSketchQuick 1.0

// One look of one piece drawn as a vector rectangle: a cascading layer style
// with corner radii (each following radius unless set) and paddings.
SketchLayerStyle {
    property real radius: 0
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomLeftRadius: radius
    property real bottomRightRadius: radius
    property real leftPadding: 0
    property real rightPadding: 0
    property real topPadding: 0
    property real bottomPadding: 0
}
