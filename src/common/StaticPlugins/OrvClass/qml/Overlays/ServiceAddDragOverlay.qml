import QtQuick
import Tarnel.Library.Classes 1.0

// Adds a service right before or after the hovered one.
CommonAddDragOverlay {
    id: root

    property var classObject: null
    property Classes controller: null

    tag: "service"

    function _create(service, offset) {
        if (!controller || !classObject || !service)
            return;
        const index = controller.getServiceIndex(classObject, service);
        if (index < 0)
            return;
        controller.newItemIncomingInList = true;
        controller.createService(classObject, index + offset);
    }

    onAddBefore: (service) => _create(service, 0)
    onAddAfter: (service) => _create(service, 1)
}
