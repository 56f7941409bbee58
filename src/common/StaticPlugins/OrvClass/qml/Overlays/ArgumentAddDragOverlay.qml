import QtQuick
import Tarnel.Library.Classes 1.0

// Adds an argument right before or after the hovered one, in the same service or reply.
CommonAddDragOverlay {
    id: root

    property var classObject: null
    property Classes controller: null

    // Small enough for both buttons to fit beside a part of one row.
    buttonSize: 12
    tag: "argument"

    function _create(argument, offset) {
        const item = root.targetBlockItem;
        const service = item ? item.service : null;
        const reply = item ? item.reply : null;
        if (!controller || !classObject || !service || !argument)
            return;
        const index = controller.getArgumentIndex(reply ? reply : service, argument);
        if (index < 0)
            return;
        controller.newItemIncomingInList = true;
        if (reply)
            controller.createReplyArgument(classObject, service, reply, index + offset);
        else
            controller.createServiceArgument(classObject, service, index + offset);
    }

    onAddBefore: (argument) => _create(argument, 0)
    onAddAfter: (argument) => _create(argument, 1)
}
