import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The disc of an input or output in the colour of its value type; it grows and gets
// a border while a drag that can make a link is over it. Hovering it tells the type.
BaseConnectionPoint {
    id: root

    readonly property bool _showsDropFeedback: root.containsValidDrag || root.forceContainsValidDragFeedback

    property color pointColor: SystemViewTheme.ioColor(root.io ? root.io.resolvedValueType : IOValueType.UNKNOWN,
                                                       SystemViewTheme.palette)
    property color borderColor: SystemViewTheme.palette.ioAcceptDropFeedbackColor
    property real borderWidth: root._showsDropFeedback ? 2 : 0
    property bool forceContainsValidDragFeedback: false
    property bool visualVisible: true

    keys: ["IO", "TRIGGER"]
    dragKeys: ["IO"]

    ZqSharedTooltip.text: IOValueType.tooltipLabel(root.io ? root.io.resolvedValueType : IOValueType.UNKNOWN)
    ZqSharedTooltip.visible: root.hovered
    ZqSharedTooltip.delay: 500
    ZqSharedTooltip.followMouse: true
    ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
    ZqSharedTooltip.horizontalAlignmentOffset: 6
    ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
    ZqSharedTooltip.verticalAlignmentOffset: 6

    Rectangle {
        id: visual

        objectName: "visual"
        readonly property real visualRadius: root._showsDropFeedback ? SystemViewTheme.ioVisualFeedbackRadius
                                                                     : SystemViewTheme.ioVisualRadius

        anchors.centerIn: parent
        width: 2 * visual.visualRadius
        height: 2 * visual.visualRadius
        radius: visual.visualRadius
        visible: root.visualVisible
        antialiasing: UISettings.antialiasing
        color: root.pointColor
        border.color: root.borderColor
        border.width: root.borderWidth
    }
}
