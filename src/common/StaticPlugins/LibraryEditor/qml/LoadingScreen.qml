import QtQuick 2.15
import Tarnel.UI.Sketch 1.0

// Shown while the centre item of a QML plug-in is on its way.
Item {
    id: root

    Rectangle {
        anchors.fill: parent
        color: TarnelUISketchTheme.white
        opacity: 0.8
    }

    Item {
        objectName: "loaderGroup"
        anchors.centerIn: parent
        width: 108
        height: 108

        Image {
            id: loaderImage
            objectName: "loaderImage"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -7
            source: "qrc:/resources/images/loader/orange-fin.svg"
            sourceSize: Qt.size(108, 108)

            RotationAnimation on rotation {
                from: 0
                to: 360
                duration: 2200
                loops: Animation.Infinite
                running: root.visible
            }
        }
    }
}
