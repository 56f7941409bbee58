import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// A link drawn above the instances, with a marker at each end where it meets its IO:
// a disc for an ordinary IO, a lozenge for a trigger. An end cut at a collapsed group
// has no marker.
LinkItem {
    id: root

    // The marker of one end, centred on @p point, at the scale of the content above the end.
    component EndMarker: Item {
        id: marker

        property QtObject io: null
        property QtObject instance: null
        // The connection point that draws the IO, when there is one.
        property Item pointItem: null
        property point point: Qt.point(0, 0)
        property bool clipped: false
        property real cumulativeScale: 1

        readonly property bool isTrigger: !!marker.io && marker.io.isTrigger === true
        readonly property color markerColor: (!marker.isTrigger && !!marker.pointItem && !marker.pointItem.visible)
                                             ? SystemViewTheme.palette.collapsedIOsFeedbackColor
                                             : SystemViewTheme.ioColor(marker.io ? marker.io.resolvedValueType
                                                                                 : IOValueType.UNKNOWN,
                                                                       SystemViewTheme.palette)

        x: marker.point.x
        y: marker.point.y
        visible: !!marker.io && !marker.clipped
        scale: marker.cumulativeScale
        transformOrigin: Item.TopLeft

        Rectangle {
            objectName: "disc"
            x: -SystemViewTheme.ioVisualRadius
            y: -SystemViewTheme.ioVisualRadius
            width: 2 * SystemViewTheme.ioVisualRadius
            height: 2 * SystemViewTheme.ioVisualRadius
            radius: SystemViewTheme.ioVisualRadius
            visible: !marker.isTrigger
            antialiasing: UISettings.antialiasing
            color: marker.markerColor

            IOMuteFeedback {
                objectName: "muteFeedback"
                anchors.centerIn: parent
                visible: !!marker.io && (marker.io.type === IOType.OUTPUT)
                         && (!!(marker.instance && marker.instance.isMuted) || !!marker.io.isMuted)
            }
        }

        Lozenge {
            objectName: "lozenge"
            x: -width / 2
            y: -height / 2
            width: SystemViewTheme.triggerVisualWidth
            height: SystemViewTheme.triggerVisualHeigth
            visible: marker.isTrigger
            antialiasing: UISettings.antialiasing
            color: marker.markerColor
        }
    }

    EndMarker {
        objectName: "sourceMarker"
        io: root.link ? root.link.sourceIO : null
        instance: root.link ? root.link.source : null
        pointItem: root.linkGeometry.sourceItem
        point: root.adjustedFirstPoint
        clipped: root.linkGeometry.sourcePointIsClipped
        cumulativeScale: root.linkGeometry.sourceCumulativeScale
    }

    EndMarker {
        objectName: "destinationMarker"
        io: root.link ? root.link.destinationIO : null
        instance: root.link ? root.link.destination : null
        pointItem: root.linkGeometry.destinationItem
        point: root.adjustedSecondPoint
        clipped: root.linkGeometry.destinationPointIsClipped
        cumulativeScale: root.linkGeometry.destinationCumulativeScale
    }
}
