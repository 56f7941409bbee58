import QtQuick
import OrvalinkTarnel 1.0
import OrvalinkTarnel.UI 1.0
import Tarnel.Library.Classes 1.0

// Table-of-contents entry of an input, output or attribute: a marker in the colour of
// its value type and its name; a drag reorders the IOs of its kind through the controller.
BaseBlockEntry {
    id: root

    // Colours of the value types UNKNOWN, INTEGER, DOUBLE, STRING, BOOL, IMPULSION and DATA.
    readonly property var _valueTypeColors: ["#9f9f9f", "#2f80ed", "#27ae60", "#f2994a", "#eb5757", "#9b51e0", "#56ccf2"]

    implicitHeight: 24

    Rectangle {
        objectName: "valueTypeMarker"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        radius: 2
        color: {
            const valueType = root.block ? root.block.valueType : 0;
            return valueType >= 0 && valueType < root._valueTypeColors.length ? root._valueTypeColors[valueType]
                                                                                : root._valueTypeColors[0];
        }
    }

    Text {
        objectName: "nameText"
        x: 28
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x
        elide: Text.ElideRight
        text: root.block ? root.block.name : ""
        color: TarnelTheme.grey3
        font.family: "JetBrains Mono"
        font.pixelSize: 13
    }

    onMoveRequested: (from, to) => {
        if (root.controller && root.classObject && root.block)
            root.controller.moveIO(root.classObject, root.block, from, to);
    }
}
