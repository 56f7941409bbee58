import QtQuick
import OrvalinkTarnel.UI 1.0
import Tarnel.SystemView 1.0

// A trigger point with a soft shadow behind its lozenge.
TriggerConnectionPoint {
    id: root

    property bool shadowVisible: true

    Lozenge {
        objectName: "shadow"
        z: -1
        anchors.centerIn: parent
        width: 4
        height: 6
        visible: root.shadowVisible
        color: "#80000000"
        fuzzyColor: "#80000000"
        fuzzyRadius: 8
    }
}
