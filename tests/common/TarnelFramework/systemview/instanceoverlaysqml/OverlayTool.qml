import QtQuick
import Tarnel.SystemView 1.0

// A tool of the test: the standard frame.
ToolInstanceViewItem {
    implicitWidth: 120
    implicitHeight: 60
}
