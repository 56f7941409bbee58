import QtQuick
import Tarnel.SystemView 1.0

// What the root saw while it was built, and a permission QML can lower.
BaseClassInstanceViewRootItem {
    property var instanceWhenBuilt: null
    property real zoomWhenBuilt: 0
    property rect areaWhenBuilt
    property bool wasReady: false

    implicitWidth: 120
    implicitHeight: 60
    Component.onCompleted: {
        instanceWhenBuilt = instance
        zoomWhenBuilt = zoom
        areaWhenBuilt = parentVisibleArea
    }
    onReady: wasReady = true
}
