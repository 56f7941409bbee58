import QtQuick 2.15
import Tarnel.UI.Sketch 1.0 as S
import "qrc:/qml/Sketch/impl/richtexttoolbox.js" as RichTextToolbox

// Colour swatch of a palette, filled with `color`; a transparent or invalid colour shows
// the empty swatch, a crossed disc.
S.ToggleColorPicker1 {
    id: root

    property color color: "#2A2A2A"
    property bool isDark: false

    readonly property bool _isEmpty: RichTextToolbox.isNoColor(color)

    Component.onCompleted: {
        for (const look of ["defaultBackground", "hoveredBackground", "pressedBackground", "checkedDefaultBackground",
                            "checkedHoveredBackground", "checkedPressedBackground"]) {
            const data = root.background ? root.background[look] : null
            if (data)
                data.fillColor = Qt.binding(() => root.color)
        }
    }

    Rectangle {
        id: emptySwatch
        objectName: "emptySwatch"

        readonly property real discRadius: root.down || root.hovered ? 9 : 7

        visible: root._isEmpty
        z: -2
        x: (root.width - width) / 2
        y: (root.height - height) / 2
        width: 2 * discRadius
        height: 2 * discRadius
        radius: discRadius
        color: root.isDark ? S.TarnelUISketchTheme.grey9 : "transparent"
        border.color: S.TarnelUISketchTheme.grey4
        border.width: root.isDark ? 0 : 1

        Rectangle {
            objectName: "emptySwatchDiagonal"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 0.5
            width: parent.width
            height: 1
            rotation: -45
            color: S.TarnelUISketchTheme.grey4
        }
    }
}
