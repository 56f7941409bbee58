import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.Library.Classes 1.0
import ".."

// Table-of-contents entry of an argument of a service or of a reply: a marker in the
// colour of its value type and its name.
BaseBlockEntry {
    id: root

    implicitHeight: 20

    ValueTypeMarker {
        objectName: "valueTypeMarker"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        valueType: root.block ? root.block.valueType : 0
    }

    Text {
        objectName: "nameText"
        x: 28
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x
        elide: Text.ElideRight
        text: root.block ? root.block.name : ""
        color: TarnelTheme.grey3
        font.family: "JetBrains Mono"
        font.pixelSize: 12
    }
}
