import QtQuick
import Tarnel.Library.Classes 1.0

// Adds an input, output or attribute of the hovered IO's kind right before or after it.
CommonAddDragOverlay {
    id: root

    property var classObject: null
    property Classes controller: null

    tag: "io"

    function _create(io, offset) {
        if (!controller || !classObject || !io)
            return;
        const index = controller.getIOIndex(classObject, io);
        if (index < 0)
            return;
        controller.newItemIncomingInList = true;
        controller.createIO(classObject, io.type, index + offset);
    }

    onAddBefore: (io) => _create(io, 0)
    onAddAfter: (io) => _create(io, 1)
}
