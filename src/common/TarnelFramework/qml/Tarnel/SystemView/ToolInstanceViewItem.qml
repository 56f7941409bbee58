import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// The standard frame of a tool: an open bracket with a fill, its border while hovered
// or selected, and an optional extra border in the window colour that detaches the tool
// from what lies below it.
BasicToolInstanceViewItem {
    id: root

    default property alias contentData: content.data
    property alias backgroundVisible: background.visible
    property alias backgroundOpacity: background.opacity
    property alias extraBorderVisible: extraBorder.visible

    Rectangle {
        id: extraBorder

        objectName: "extraBorder"
        anchors {
            fill: parent
            margins: -1
        }
        visible: false
        color: "transparent"
        radius: root.cornerRadius + 1
        antialiasing: UISettings.antialiasing
        border.width: SystemViewTheme.isDark ? 2 : 1
        border.color: SystemViewTheme.palette.windowColor
    }

    BracketFrame {
        id: background

        objectName: "background"
        anchors.fill: parent
        antialiasing: UISettings.antialiasing
        radius: root.cornerRadius
        color: root.color
        horizontalSegmentsLength: 3
        border.width: root.borderVisible ? root.borderWidth : 0
        border.color: root.borderColor
    }

    Item {
        id: content

        objectName: "content"
        anchors.fill: parent
    }
}
