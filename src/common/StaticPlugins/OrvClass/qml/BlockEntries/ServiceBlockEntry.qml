import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.Library.Classes 1.0

// Table-of-contents entry of a service: its icon and name; a drag reorders the services
// through the controller.
BaseBlockEntry {
    id: root

    implicitHeight: 24

    Text {
        objectName: "serviceIcon"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        text: OrvtarnelFont.iconService
        color: TarnelTheme.grey3
        font.family: OrvtarnelFont.family
        font.pixelSize: 13
    }

    Text {
        objectName: "nameText"
        x: 30
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x
        elide: Text.ElideRight
        text: root.block ? root.block.name : ""
        color: TarnelTheme.grey3
        font.family: "JetBrains Mono"
        font.pixelSize: 13
    }

    onMoveRequested: (from, to) => {
        if (root.controller && root.classObject)
            root.controller.moveService(root.classObject, from, to);
    }
}
