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

    // The lozenge is made only while the point shows.
    Loader {
        id: visualLoader

        // A lozenge made with the point starts as it is; one made later, as the point gets
        // its first link, loses its hollow as one that was shown does.
        property bool _fadesIn: false

        anchors.centerIn: parent
        active: root.opacity > 0

        Component.onCompleted: visualLoader._fadesIn = true

        sourceComponent: Lozenge {
            id: visual

            objectName: "visual"
            width: SystemViewTheme.triggerVisualWidth
            height: SystemViewTheme.triggerVisualHeigth
            antialiasing: UISettings.antialiasing
            color: root._filled ? SystemViewTheme.palette.ioTrigger : SystemViewTheme.grey5

            Lozenge {
                id: hollow

                objectName: "hollow"
                property bool _made: false

                anchors.fill: parent
                scale: 0.75
                antialiasing: UISettings.antialiasing
                color: SystemViewTheme.palette.triggerHollowedColor
                opacity: (root.hasLinks && (hollow._made || !visualLoader._fadesIn)) ? 0 : 1
                visible: opacity > 0

                Component.onCompleted: hollow._made = true

                Behavior on opacity {
                    NumberAnimation {
                        duration: TarnelTheme.motion.duration.fast
                    }
                }
            }
        }
    }
}
