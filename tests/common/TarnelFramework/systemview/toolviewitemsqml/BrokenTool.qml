import QtQuick
import Tarnel.SystemView 1.0

// A view file that does not compile: a binding is left open.
ToolInstanceViewItem {
    width: (120
}
