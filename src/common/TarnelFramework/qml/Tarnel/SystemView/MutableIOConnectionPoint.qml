import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// A connection point that shows a cross on an output muted by its running agents,
// alone or with its whole instance.
IOConnectionPoint {
    id: root

    IOMuteFeedback {
        objectName: "muteFeedback"
        anchors.centerIn: parent
        visible: !!root.io && (root.io.type === IOType.OUTPUT)
                 && (!!(root.instance && root.instance.isMuted) || !!root.io.isMuted)
    }
}
