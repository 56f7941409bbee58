import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.Library.Classes 1.0
import "Overlays" as Overlays

// Class view of an agent class: the library's default class view. A click on an empty
// section of inputs, outputs, attributes or services creates its first element, whose
// name field then takes the keyboard focus. The view places the actions and add-by-drag
// overlays of its blocks.
DefaultClassViewItem {
    id: root

    Connections {
        target: root.controller
        function onUnhandledSectionClicked(sectionName, section) {
            if (!root.controller || !root.classObject)
                return;
            const kinds = {"inputs": IOType.INPUT, "outputs": IOType.OUTPUT, "attributes": IOType.ATTRIBUTE};
            if (kinds[sectionName] !== undefined) {
                root.controller.newItemIncomingInList = true;
                root.controller.createIO(root.classObject, kinds[sectionName]);
            } else if (sectionName === "services") {
                root.controller.newItemIncomingInList = true;
                root.controller.createService(root.classObject);
            } else {
                console.warn("Section", sectionName, "is not (yet) supported by OrvClass");
            }
        }
    }

    Overlays.IOAActionsOverlay {
        objectName: "ioHoverActionsOverlay"
        group: "hover"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.IOAActionsOverlay {
        objectName: "ioFocusActionsOverlay"
        group: "focus"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.DetailedTypeActionsOverlay {
        objectName: "detailedTypeHoverActionsOverlay"
        group: "hover"
        classObject: root.classObject
    }

    Overlays.DetailedTypeActionsOverlay {
        objectName: "detailedTypeFocusActionsOverlay"
        group: "focus"
        classObject: root.classObject
    }

    Overlays.ServiceActionsOverlay {
        objectName: "serviceHoverActionsOverlay"
        group: "hover"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.ServiceActionsOverlay {
        objectName: "serviceFocusActionsOverlay"
        group: "focus"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.ReplyActionsOverlay {
        objectName: "replyHoverActionsOverlay"
        group: "hover"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.ReplyActionsOverlay {
        objectName: "replyFocusActionsOverlay"
        group: "focus"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.ArgumentActionsOverlay {
        objectName: "argumentHoverActionsOverlay"
        group: "hover"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.ArgumentActionsOverlay {
        objectName: "argumentFocusActionsOverlay"
        group: "focus"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.IOAAddDragOverlay {
        objectName: "ioAddDragOverlay"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.ServiceAddDragOverlay {
        objectName: "serviceAddDragOverlay"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.ReplyAddDragOverlay {
        objectName: "replyAddDragOverlay"
        classObject: root.classObject
        controller: root.controller
    }

    Overlays.ArgumentAddDragOverlay {
        objectName: "argumentAddDragOverlay"
        classObject: root.classObject
        controller: root.controller
    }
}
