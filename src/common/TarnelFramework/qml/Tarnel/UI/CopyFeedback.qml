import QtQuick
import ZqQuick 1.0
import Tarnel.UI.Sketch 1.0

// "COPIED" badge shown for 700 ms after each start(); a new start() restarts the delay.
Item {
    id: root

    readonly property real fuzzyRadius: badge.fuzzyRadius

    function start() {
        badge.opacity = 1;
        hideTimer.restart();
    }

    implicitWidth: 70
    implicitHeight: 20

    ZqRectangle {
        id: badge
        objectName: "copiedBadge"
        anchors.fill: parent
        radius: 5
        color: TarnelUISketchTheme.orvGreyGrey6
        fuzzyColor: Qt.rgba(0, 0, 0, 0.25)
        fuzzyRadius: 4
        opacity: 0
        visible: opacity > 0

        Behavior on opacity { NumberAnimation { duration: 200 } }

        Text {
            anchors.centerIn: parent
            text: qsTr("COPIED")
            font: Qt.font({ family: "Asap", pixelSize: 12, styleName: "Bold", weight: Font.Bold })
            color: TarnelUISketchTheme.white
        }
    }

    Timer {
        id: hideTimer
        interval: 700
        onTriggered: badge.opacity = 0
    }
}
