import QtQuick
import Tarnel.Library.Classes 1.0

// Adds a reply right before or after the hovered one, in the same service.
CommonAddDragOverlay {
    id: root

    property var classObject: null
    property Classes controller: null

    // Small enough for both buttons to fit beside a part of one row.
    buttonSize: 12
    tag: "reply"

    function _create(reply, offset) {
        const service = root.targetBlockItem ? root.targetBlockItem.service : null;
        if (!controller || !classObject || !service || !reply)
            return;
        const index = controller.getReplyIndex(service, reply);
        if (index < 0)
            return;
        controller.newItemIncomingInList = true;
        controller.createReply(classObject, service, index + offset);
    }

    onAddBefore: (reply) => _create(reply, 0)
    onAddAfter: (reply) => _create(reply, 1)
}
