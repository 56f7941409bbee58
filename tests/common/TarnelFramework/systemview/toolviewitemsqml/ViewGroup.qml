import QtQuick
import Tarnel.SystemView 1.0

// A group tool of the test: a plain background under the standard group view.
GroupToolInstanceViewItem {
    id: root

    Rectangle {
        objectName: "groupBackground"
        anchors.fill: parent
        color: "#404040"
    }
}
