import QtQuick 2.15
import OrvalinkTarnel.UI 1.0

// The shape of an event instance that lasts (for a duration or for good): a bar
// 22 px high, whose width the instance item gives.
Rectangle {
    id: root

    property bool selected: false

    height: 22
    radius: 2
    color: "#40434C"
    border.width: root.selected ? 2 : 1
    border.color: root.selected ? TarnelTheme.white : TarnelTheme.grey9
}
