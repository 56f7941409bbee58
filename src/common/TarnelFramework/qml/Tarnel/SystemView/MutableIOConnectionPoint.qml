import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0

// A connection point that shows a cross on an output muted by its running agents,
// alone or with its whole instance. The cross is made only while it shows.
IOConnectionPoint {
    id: root

    Loader {
        objectName: "muteFeedback"
        anchors.centerIn: parent
        active: !!root.io && (root.io.type === IOType.OUTPUT)
                && (!!(root.instance && root.instance.isMuted) || !!root.io.isMuted)
        visible: active
        sourceComponent: IOMuteFeedback {}
    }
}
