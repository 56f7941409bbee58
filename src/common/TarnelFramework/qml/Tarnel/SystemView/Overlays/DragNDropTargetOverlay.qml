import QtQuick
import ZqQuick 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.UI.Sketch 1.0

// The orange frame over the group or instance in which a drop would land: the item
// that currently declares the group "dragNDropTargetDecoration".
ZqOverlayItem {
    id: root

    reparent: false
    group: "dragNDropTargetDecoration"

    Rectangle {
        objectName: "decoration"
        anchors.fill: parent
        radius: 3
        antialiasing: UISettings.antialiasing
        color: "transparent"
        border.width: 4
        border.color: TarnelUISketchTheme.orvColorOrangeOrv
    }
}
