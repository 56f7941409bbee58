import QtQuick
import OrvalinkTarnel.UI 1.0

// The cross drawn over a muted output: two bars turned 45 degrees each way.
Item {
    id: root

    width: 10
    height: 10

    component Bar: Rectangle {
        anchors.centerIn: parent
        width: 2
        height: parent.height
        radius: 1
        antialiasing: UISettings.antialiasing
        color: TarnelTheme.orvcolorBackground
    }

    Bar {
        rotation: 45
    }

    Bar {
        rotation: -45
    }
}
