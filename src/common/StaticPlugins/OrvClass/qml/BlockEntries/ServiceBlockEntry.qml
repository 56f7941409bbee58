import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.Library.Classes 1.0
import "Content" as Content

// Table-of-contents entry of a service: its icon and name, then one entry per argument
// and one per reply (with the reply's arguments). A drag of the service's own row
// reorders the services, a drag of an argument or a reply reorders its own list; all
// through the controller.
BaseBlockEntry {
    id: root

    ownRowHeight: 24
    implicitHeight: ownRowHeight + argumentEntries.height + replyEntries.height

    Text {
        objectName: "serviceIcon"
        x: 12
        height: root.ownRowHeight
        verticalAlignment: Text.AlignVCenter
        text: OrvtarnelFont.iconService
        color: TarnelTheme.grey3
        font.family: OrvtarnelFont.family
        font.pixelSize: 13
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
        font.pixelSize: 13
    }

    Content.PartEntryList {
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
            Content.ArgumentEntry {}
        }
        onMoveRequested: (from, to) => {
            if (root.controller && root.classObject && root.block)
                root.controller.moveServiceArgument(root.classObject, root.block, from, to);
        }
    }

    Content.PartEntryList {
        id: replyEntries
        objectName: "replyEntries"
        x: 16
        y: argumentEntries.y + argumentEntries.height
        width: root.width - x
        model: root.block ? root.block.replies : null
        parentItemWhenDragged: root
        classObject: root.classObject
        controller: root.controller
        immutable: root.immutable
        service: root.block
        entryOwnRowHeight: 20
        entryDelegate: Component {
            Content.ReplyEntry {}
        }
        onMoveRequested: (from, to) => {
            if (root.controller && root.classObject && root.block)
                root.controller.moveReply(root.classObject, root.block, from, to);
        }
    }

    onMoveRequested: (from, to) => {
        if (root.controller && root.classObject)
            root.controller.moveService(root.classObject, from, to);
    }
}
