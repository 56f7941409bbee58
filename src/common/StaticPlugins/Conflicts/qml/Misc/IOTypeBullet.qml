import QtQuick 2.15
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// The colour disc of a value type; hovering it tells the type.
Rectangle {
    id: root

    property int valueType: IOValueType.UNKNOWN

    readonly property string typeName: {
        const key = IOValueType.enumToKey(root.valueType)
        return (key !== "") ? key.toLowerCase() : qsTr("Unknown type")
    }

    width: 10
    height: 10
    radius: 5
    color: SystemViewTheme.ioColor(root.valueType)

    HoverHandler {
        id: hover
    }

    ZqSharedTooltip.text: root.typeName
    ZqSharedTooltip.visible: hover.hovered
    ZqSharedTooltip.delay: 300
    ZqSharedTooltip.horizontalAlignment: Qt.AlignRight
    ZqSharedTooltip.horizontalAlignmentOffset: 6
    ZqSharedTooltip.verticalAlignment: Qt.AlignBottom
}
