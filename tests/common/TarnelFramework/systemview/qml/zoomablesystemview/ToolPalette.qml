import QtQuick
import Tarnel.SystemView 1.0

// The palette of the test's tool: a plain box of a known size.
ToolInstancePaletteRootItem {
    implicitWidth: 160
    implicitHeight: 100
}
