import QtQuick 2.15
import OrvalinkTarnel.UI 1.0

// A label and an ON/OFF pair of buttons, one of them chosen.
Row {
    id: root

    property alias label: labelText.text
    property bool isOn: true
    property bool editable: true

    spacing: 6
    height: 26

    Text {
        id: labelText
        objectName: "onOffLabel"
        height: root.height
        verticalAlignment: Text.AlignVCenter
        font: TarnelTheme.labelTextFont
        color: TarnelTheme.grey5
    }

    Repeater {
        model: [{ name: "onButton", text: "ON", value: true }, { name: "offButton", text: "OFF", value: false }]

        delegate: Rectangle {
            objectName: modelData.name
            width: 44
            height: root.height
            radius: 3
            color: root.isOn === modelData.value ? TarnelTheme.orvcolorOrange1 : TarnelTheme.grey8

            Text {
                anchors.centerIn: parent
                text: modelData.text
                font: TarnelTheme.smallButtonFont
                color: TarnelTheme.white
            }

            MouseArea {
                anchors.fill: parent
                enabled: root.editable
                onClicked: root.isOn = modelData.value
            }
        }
    }
}
