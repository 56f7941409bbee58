import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.Library.Classes 1.0

// Table-of-contents entry of an input, output or attribute: a marker in the colour of
// its value type and its name; a drag reorders the IOs of its kind through the controller.
BaseBlockEntry {
    id: root

    implicitHeight: 24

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
        font.pixelSize: 13
    }

    onMoveRequested: (from, to) => {
        if (root.controller && root.classObject && root.block)
            root.controller.moveIO(root.classObject, root.block, from, to);
    }
}
