import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The lozenge of a trigger input or output: filled once linked or while a drag that
// can make a link is over it, hollow and grey otherwise.
BaseConnectionPoint {
    id: root

    readonly property bool hasLinks: !!(root.io && root.io.hasLinks)
    property bool forceContainsValidDragFeedback: false

    readonly property bool _filled: root.hasLinks || root.containsValidDrag || root.forceContainsValidDragFeedback

    implicitHeight: 16
    keys: ["IO", "TRIGGER"]
    dragKeys: ["TRIGGER"]

    Lozenge {
        id: visual

        objectName: "visual"
        anchors.centerIn: parent
        width: SystemViewTheme.triggerVisualWidth
        height: SystemViewTheme.triggerVisualHeigth
        antialiasing: UISettings.antialiasing
        color: root._filled ? SystemViewTheme.palette.ioTrigger : SystemViewTheme.grey5

        Lozenge {
            objectName: "hollow"
            anchors.fill: parent
            scale: 0.75
            antialiasing: UISettings.antialiasing
            color: SystemViewTheme.palette.triggerHollowedColor
            opacity: root.hasLinks ? 0 : 1
            visible: opacity > 0

            Behavior on opacity {
                NumberAnimation {
                    duration: TarnelTheme.motion.duration.fast
                }
            }
        }
    }
}
