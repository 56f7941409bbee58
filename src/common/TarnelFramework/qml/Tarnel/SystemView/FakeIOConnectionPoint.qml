import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// Stands for IOs that are collapsed: a plain disc, not linkable.
Item {
    id: root

    property color pointColor: SystemViewTheme.palette.collapsedIOsFeedbackColor

    width: 22
    height: 22

    Rectangle {
        anchors.centerIn: parent
        width: 2 * SystemViewTheme.ioVisualRadius
        height: 2 * SystemViewTheme.ioVisualRadius
        radius: SystemViewTheme.ioVisualRadius
        antialiasing: UISettings.antialiasing
        color: root.pointColor
    }
}
