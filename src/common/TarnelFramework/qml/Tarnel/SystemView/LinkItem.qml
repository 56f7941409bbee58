import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// One link of a group, drawn between the connection points of its IOs (or where the
// model puts its ends while they are not shown). A tap selects it, a double tap its
// whole chain; taps never reach the instances or the canvas below.
TwoStrokesCubicBezierCurve {
    id: root

    property alias link: geometry.link
    property alias coordinateSystemInstance: geometry.coordinateSystemInstance
    property alias coordinateSystemItem: geometry.coordinateSystemItem
    readonly property bool highlighted: !!root.link && root.link.isHighlighted
    readonly property bool selected: !!root.link && root.link.isSelected
    readonly property SystemViewLinkGeometry linkGeometry: geometry

    readonly property var _sourceIO: root.link ? root.link.sourceIO : null
    property bool _completed: false

    firstPoint: geometry.sourcePoint
    firstControlPoint: geometry.sourceControlPoint
    secondControlPoint: geometry.destinationControlPoint
    secondPoint: geometry.destinationPoint

    visible: !!root.link && geometry.hasGeometry
    enabled: root.visible

    stroke: SystemViewTheme.linkColor(root._sourceIO ? root._sourceIO.valueType : IOValueType.UNKNOWN,
                                      root.highlighted, SystemViewTheme.palette)
    strokeWidth: 3
    outerStroke: SystemViewTheme.palette.linkSelectionColor
    outerStrokeWidth: root.selected ? 2 : 0

    useAdvancedContains: true
    hitTestAreaMargin: root.selected ? 1 : 3
    triangulationNumberOfPixelsPerSegment: 10
    triangulationMaximumNumberOfSegments: 64

    // The rubber band finds the item of a link this way.
    ZqObjectAssociation.associatedObject: root.link

    Behavior on stroke {
        enabled: root._completed && !!root._sourceIO

        ColorAnimation {}
    }

    SystemViewLinkGeometry {
        id: geometry

        sourceItem: sourceQuery.item
        destinationItem: destinationQuery.item
    }

    // The connection points register themselves as the items of their IOs.
    ZqObjectAssociationQuery {
        id: sourceQuery

        requiredObject: root.link ? root.link.sourceIO : null
    }

    ZqObjectAssociationQuery {
        id: destinationQuery

        requiredObject: root.link ? root.link.destinationIO : null
    }

    TapHandler {
        id: tapHandler

        gesturePolicy: TapHandler.ReleaseWithinBounds
        cursorShape: Qt.PointingHandCursor

        // Only Ctrl adds to the selection.
        function _multipleSelection() {
            return (tapHandler.point.modifiers & Qt.ControlModifier) !== 0;
        }

        onTapped: root.forceActiveFocus()

        onSingleTapped: {
            if (root.link)
                SystemViewManager.switchLinkSelection(root.link, tapHandler._multipleSelection());
        }

        onDoubleTapped: {
            if (!root.link)
                return;
            SystemViewManager.selectLinkChain(root.link, tapHandler._multipleSelection());
            Analytics.trackEvent(Analytics.systemViewCategory, "Double tap - Select link chain");
        }
    }

    Component.onCompleted: root._completed = true
}
