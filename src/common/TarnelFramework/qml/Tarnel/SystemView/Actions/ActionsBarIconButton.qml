import QtQuick
import ZqQuick 1.0
import Tarnel.SystemView 1.0

// A button of the actions bar that shows its own `text` (an icon glyph in its font); the
// bar binds neither the action's text nor its icon to it.
ActionsBarButton {
    id: root

    property SystemViewAction systemViewAction: null
    property string tooltip: (systemViewAction !== null) ? systemViewAction.tooltip : ""

    ZqSharedTooltip.text: root.tooltip
    ZqSharedTooltip.visible: root.hovered && root.tooltip !== ""
    ZqSharedTooltip.followMouse: true
    ZqSharedTooltip.delay: 300
    ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
    ZqSharedTooltip.horizontalAlignmentOffset: 6
    ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
    ZqSharedTooltip.verticalAlignmentOffset: 6

    contentItem: Text {
        objectName: "label"
        text: root.text
        font: root.font
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
