import QtQuick
import Tarnel.Class.OrvClass 1.0

// An argument of a reply: its edits go to the controller, its description to the
// class manager.
ArgumentItem {
    id: root

    onDeleteRequested: {
        if (root.controller && root.classObject && root.service)
            root.controller.deleteReplyArgument(root.classObject, root.service, root.owner, root.argument);
    }
    onRenameRequested: name => {
        if (root.controller && root.classObject && root.service)
            root.controller.updateReplyArgumentName(root.classObject, root.service, root.owner, root.argument, name);
    }
    onValueTypeRequested: valueType => {
        if (root.controller && root.classObject && root.service)
            root.controller.updateReplyArgumentValueType(root.classObject, root.service, root.owner, root.argument,
                                                         valueType);
    }
    onDescriptionEdited: text => {
        if (root.classObject && root.service)
            OrvClassManager.updateReplyArgumentDescription(root.classObject, root.service, root.owner, root.argument,
                                                           text);
    }
}
