import QtQuick
import Tarnel.Library.Classes 1.0

// Block of an item of the tests' class type: its name in a field.
BaseBlock {
    id: root

    overlayTag: "item"
    implicitHeight: 60
    nameField: field

    TextInput {
        id: field
        objectName: "nameField"
        x: 24
        y: 20
        width: 200
        readOnly: root.immutable
        text: root.block ? root.block.name : ""
    }
}
