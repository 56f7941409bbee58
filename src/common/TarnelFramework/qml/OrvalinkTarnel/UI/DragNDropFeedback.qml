import QtQuick
import OrvalinkTarnel.UI 1.0

// Orange frame telling the user that what is dragged over its owner can be dropped there.
Item {
    id: root

    property bool containsValidDrag: false

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: "transparent"
        border.color: TarnelTheme.orvcolorOrange1
        border.width: root.containsValidDrag ? 5 : 0
        opacity: root.containsValidDrag ? 1 : 0
        visible: opacity > 0

        Behavior on border.width { NumberAnimation {} }
        Behavior on opacity { NumberAnimation {} }
    }
}
