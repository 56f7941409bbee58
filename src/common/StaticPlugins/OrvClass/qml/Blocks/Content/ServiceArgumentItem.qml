import QtQuick
import Tarnel.Class.OrvClass 1.0

// An argument of a service: its edits go to the controller, its description to the
// class manager.
ArgumentItem {
    id: root

    service: root.owner

    onDeleteRequested: {
        if (root.controller && root.classObject)
            root.controller.deleteServiceArgument(root.classObject, root.owner, root.argument);
    }
    onRenameRequested: name => {
        if (root.controller && root.classObject)
            root.controller.updateServiceArgumentName(root.classObject, root.owner, root.argument, name);
    }
    onValueTypeRequested: valueType => {
        if (root.controller && root.classObject)
            root.controller.updateServiceArgumentValueType(root.classObject, root.owner, root.argument, valueType);
    }
    onDescriptionEdited: text => {
        if (root.classObject)
            OrvClassManager.updateServiceArgumentDescription(root.classObject, root.owner, root.argument, text);
    }
}
