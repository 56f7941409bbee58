import QtQuick
import OrvalinkTarnel 1.0
import Tarnel.UI.Sketch 1.0

// Covers the window, above every popup, while the controller opens, creates, imports or
// saves a system once the loading screen is gone: a dark layer that fades in and the
// spinning logo. Hidden, it is fully transparent again.
Item {
    id: root

    readonly property bool active: Tarnel.loadingScreenIsHidden && Tarnel.isBusy
    property alias logo: logo

    visible: root.active
    opacity: 0

    onActiveChanged: {
        if (root.active) {
            fadeIn.restart();
        } else {
            fadeIn.stop();
            root.opacity = 0;
        }
    }

    // The controller's work may block the event loop and freeze the fade where it stands:
    // the overlay shows whole before the work runs.
    Connections {
        target: Tarnel

        function onBusyActionStarting() {
            if (root.active) {
                fadeIn.stop();
                root.opacity = 1;
            }
        }
    }

    NumberAnimation {
        id: fadeIn
        target: root
        property: "opacity"
        from: 0
        to: 1
        duration: 600
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [1, -0.52, 0.64, 0.95, 1, 1]
    }

    Rectangle {
        anchors.fill: parent
        color: TarnelUISketchTheme.grey10
        opacity: 0.8
    }

    // Nothing below can be pressed meanwhile.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }

    Image {
        id: logo
        objectName: "busyLogo"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -7
        width: 108
        height: 108
        sourceSize: Qt.size(108, 108)
        source: "qrc:/resources/images/loader/orange-fin.svg"

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1900
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
