import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// Where a link crosses the border of a group: a thin bar in the colour of the IO.
// Link geometry finds it as the item of its implicit IO.
Item {
    id: root

    property QtObject instance: null
    property QtObject io: null

    width: 2
    height: 22

    ZqObjectAssociation.associatedObject: root.io

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 12
        antialiasing: UISettings.antialiasing
        color: SystemViewTheme.ioColor(root.io ? root.io.valueType : IOValueType.UNKNOWN, SystemViewTheme.palette)
    }
}
