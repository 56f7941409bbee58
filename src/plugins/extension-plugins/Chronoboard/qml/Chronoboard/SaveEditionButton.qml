import QtQuick 2.15
import OrvalinkTarnel.UI 1.0

// The save button of an effect or condition editor.
Rectangle {
    id: root

    signal clicked()

    width: 64
    height: 24
    radius: 3
    color: area.pressed ? TarnelTheme.orvcolorOrange1Pressed
                        : (area.containsMouse ? TarnelTheme.orvcolorOrange1Over : TarnelTheme.orvcolorOrange1)

    Text {
        anchors.centerIn: parent
        text: qsTr("Save")
        font: TarnelTheme.smallButtonFont
        color: TarnelTheme.white
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
