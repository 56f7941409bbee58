import QtQuick

// Square in the colour of a value type, marking an input, output, attribute or argument
// in the table of contents.
Rectangle {
    id: root

    property int valueType: 0

    // Colours of the value types UNKNOWN, INTEGER, DOUBLE, STRING, BOOL, IMPULSION and DATA.
    readonly property var _valueTypeColors: ["#9f9f9f", "#2f80ed", "#27ae60", "#f2994a", "#eb5757", "#9b51e0", "#56ccf2"]

    width: 8
    height: 8
    radius: 2
    color: root.valueType >= 0 && root.valueType < root._valueTypeColors.length ? root._valueTypeColors[root.valueType]
                                                                               : root._valueTypeColors[0]
}
