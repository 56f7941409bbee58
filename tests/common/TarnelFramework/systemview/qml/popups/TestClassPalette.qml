import QtQuick
import Tarnel.SystemView 1.0

// A class-instance palette of the tests: its size, limits and resize permissions are
// those the popup takes; the tests change them through the item.
ClassInstancePaletteRootItem {
    id: root

    implicitWidth: 200
    implicitHeight: 120
    minimumWidth: 120
    maximumWidth: 300
    minimumHeight: 80
    maximumHeight: 400

    Rectangle {
        objectName: "closeRequest"
        x: 10
        y: 10
        width: 20
        height: 20
        color: "red"

        TapHandler {
            onTapped: root.close()
        }
    }
}
