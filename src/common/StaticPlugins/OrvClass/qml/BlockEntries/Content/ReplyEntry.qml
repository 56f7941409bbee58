import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.Library.Classes 1.0

// Table-of-contents entry of a reply: its icon and name, then one entry per argument of
// the reply, which a drag reorders through the controller.
BaseBlockEntry {
    id: root

    property var service: null

    ownRowHeight: 20
    implicitHeight: ownRowHeight + argumentEntries.height

    Text {
        objectName: "replyIcon"
        x: 12
        height: root.ownRowHeight
        verticalAlignment: Text.AlignVCenter
        text: OrvtarnelFont.iconReply
        color: TarnelTheme.grey3
        font.family: OrvtarnelFont.family
        font.pixelSize: 12
    }

    Text {
        objectName: "nameText"
        x: 30
        width: parent.width - x
        height: root.ownRowHeight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: root.block ? root.block.name : ""
        color: TarnelTheme.grey3
        font.family: "JetBrains Mono"
        font.pixelSize: 12
    }

    PartEntryList {
        id: argumentEntries
        objectName: "argumentEntries"
        x: 16
        y: root.ownRowHeight
        width: root.width - x
        model: root.block ? root.block.arguments : null
        parentItemWhenDragged: root
        classObject: root.classObject
        controller: root.controller
        immutable: root.immutable
        entryDelegate: Component {
            ArgumentEntry {}
        }
        onMoveRequested: (from, to) => {
            if (root.controller && root.classObject && root.service && root.block)
                root.controller.moveReplyArgument(root.classObject, root.service, root.block, from, to);
        }
    }
}
