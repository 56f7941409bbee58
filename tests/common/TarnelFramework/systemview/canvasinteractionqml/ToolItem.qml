import QtQuick
import Tarnel.SystemView 1.0

// A tool of the test: an empty box.
BaseToolInstanceViewRootItem {
    implicitWidth: 200
    implicitHeight: 100
}
