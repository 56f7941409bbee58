import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.Library.Classes 1.0

// Table-of-contents entry of an input of a SysML v2 class: a dot in the colour of its
// value type and its name; a drag reorders the inputs through the controller.
BaseBlockEntry {
    id: root

    // Colours of the value types INTEGER, DOUBLE, STRING, BOOL, IMPULSION and DATA.
    readonly property var _valueTypeColors: ["#9f9f9f", "#2f80ed", "#27ae60", "#f2994a", "#eb5757", "#9b51e0", "#56ccf2"]

    implicitHeight: 24

    Rectangle {
        objectName: "valueTypeDot"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        color: {
            const valueType = root.block ? root.block.valueType : 0;
            return valueType >= 0 && valueType < root._valueTypeColors.length ? root._valueTypeColors[valueType]
                                                                                : root._valueTypeColors[0];
        }
    }

    Text {
        objectName: "nameText"
        x: 30
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x
        elide: Text.ElideRight
        text: root.block ? root.block.name : ""
        color: TarnelUISketchTheme.orvGreyGrey7
        font.family: "Asap"
        font.pixelSize: 14
        font.bold: true
    }

    onMoveRequested: (from, to) => {
        if (root.controller && root.classObject && root.block)
            root.controller.moveIO(root.classObject, root.block, from, to);
    }
}
