import QtQuick
import Tarnel.SystemView 1.0

// A class instance of the test: a text field in its top-left corner.
BaseClassInstanceViewRootItem {
    implicitWidth: 100
    implicitHeight: 60

    TextInput {
        objectName: "field"
        x: 5
        y: 5
        width: 40
        height: 16
        text: "name"
    }
}
