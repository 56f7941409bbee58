import QtQuick
import Tarnel.SystemView 1.0

// The endless background of the canvas: a lattice of points, or a net of faint lines
// when drawPoints is false. Its host binds the offsets and the zoom to the workspace
// and fills it; a background faded almost out draws neither grid.
Item {
    id: root

    property bool drawPoints: true
    property alias offsetX: pointGrid.offsetX
    property alias offsetY: pointGrid.offsetY
    property alias zoom: pointGrid.zoom
    property alias pointsSpacing: pointGrid.spacing
    property alias linesSpacing: lineGrid.spacing

    PointGrid {
        id: pointGrid

        anchors.fill: parent
        visible: root.drawPoints && (root.opacity >= 0.02)
        color: SystemViewTheme.palette.backgroundPointsColor
        pointSize: SystemViewTheme.backgroundGridPointSize
        spacing: SystemViewTheme.backgroundGridPointSpacing
    }

    LineGrid {
        id: lineGrid

        anchors.fill: parent
        visible: !pointGrid.visible && (opacity * root.opacity >= 0.02)
        offsetX: pointGrid.offsetX
        offsetY: pointGrid.offsetY
        zoom: pointGrid.zoom
        color: SystemViewTheme.palette.backgroundLinesColor
        opacity: SystemViewTheme.palette.backgroundLinesOpacity
        lineWidth: SystemViewTheme.backgroundGridLineWidth
        spacing: SystemViewTheme.backgroundGridLineSpacing
    }
}
