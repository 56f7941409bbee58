import QtQuick
import ZqQuick 1.0
import Tarnel.SystemView 1.0

// A button of the actions bar that shows its action's text.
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
        height: 28
        text: (root.systemViewAction !== null) ? root.systemViewAction.text : ""
        color: "white"
        font: Qt.font({ family: "Asap", pixelSize: 16, styleName: "Medium", weight: Font.Medium })
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
