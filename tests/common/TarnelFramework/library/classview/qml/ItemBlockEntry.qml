import QtQuick
import Tarnel.Library.Classes 1.0

// Table-of-contents entry of an item of the tests' class type: reorders through the controller.
BaseBlockEntry {
    id: root

    implicitHeight: 24

    Text {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        text: root.block ? root.block.name : ""
    }

    onMoveRequested: (from, to) => controller.moveIO(classObject, block, from, to)
}
