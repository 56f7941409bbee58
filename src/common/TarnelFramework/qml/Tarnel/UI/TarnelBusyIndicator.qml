import QtQuick
import QtQuick.Templates as T

// Busy indicator: a loader image turning once every two seconds while shown.
T.BusyIndicator {
    id: root

    implicitWidth: contentItem.implicitWidth
    implicitHeight: contentItem.implicitHeight
    padding: 0
    visible: running

    contentItem: Item {
        implicitWidth: 22
        implicitHeight: 22

        Image {
            anchors.fill: parent
            sourceSize: Qt.size(22, 22)
            // Loaded only while shown.
            source: root.visible ? "qrc:/resources/svg/icon/loaderMedium.svg" : ""

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 2000
                loops: Animation.Infinite
                running: root.visible
            }
        }
    }
}
