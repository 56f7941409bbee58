import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.Library.Classes 1.0

// Class view of a SysML v2 class: the library's default class view without table of
// contents. A click on the empty section "in" creates a first input.
DefaultClassViewItem {
    id: root

    showTableOfContents: false

    Connections {
        target: root.controller
        function onUnhandledSectionClicked(sectionName, section) {
            if (sectionName === "in") {
                root.controller.newItemIncomingInList = true;
                root.controller.createIO(root.classObject, IOType.INPUT);
            } else {
                console.warn("Section", sectionName, "is not (yet) supported by ModelweaveClass");
            }
        }
    }

    IOAddDragOverlay {
        objectName: "ioAddDragOverlay"
        classObject: root.classObject
        controller: root.controller
    }

    IOActionsOverlay {
        objectName: "ioHoverActionsOverlay"
        group: "hover"
        classObject: root.classObject
        controller: root.controller
    }

    IOActionsOverlay {
        objectName: "ioFocusActionsOverlay"
        group: "focus"
        classObject: root.classObject
        controller: root.controller
    }
}
