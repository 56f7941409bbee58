import QtQuick
import Tarnel.SystemView 1.0

// A group tool of the test: its content, whatever the zoom.
BaseGroupToolInstanceViewRootItem {
    id: root

    implicitWidth: 300
    implicitHeight: 200

    InstanceViewContentLoader {
        objectName: "groupContent"
        anchors.fill: parent
        instance: root.instance
        zoom: root.zoom
        minimumZoom: 0
        parentVisibleArea: root.parentVisibleArea
        source: "qrc:/qml/Tarnel/SystemView/GroupInstanceViewContentItem.qml"
    }
}
