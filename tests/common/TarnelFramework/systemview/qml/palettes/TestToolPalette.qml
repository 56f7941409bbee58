import QtQuick
import Tarnel.SystemView.Palette 1.0

// A tool plug-in's palette: one rectangle that fills its content area.
ToolInstancePalette {
    implicitWidth: 260
    implicitHeight: 200

    Rectangle {
        objectName: "toolContent"
        anchors.fill: parent
        color: "steelblue"
    }
}
