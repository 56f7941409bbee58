import QtQuick
import OrvalinkTarnel.UI 1.0

// The cross drawn over a muted output.
Item {
    id: root

    width: 10
    height: 10

    Repeater {
        model: [45, -45]

        Rectangle {
            required property int modelData

            anchors.centerIn: parent
            width: 2
            height: root.height
            radius: 1
            rotation: modelData
            antialiasing: UISettings.antialiasing
            color: TarnelTheme.orvcolorBackground
        }
    }
}
