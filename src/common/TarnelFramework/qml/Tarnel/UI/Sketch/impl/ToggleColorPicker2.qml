import QtQuick 2.15
import OrvalinkTarnel 1.0
import Tarnel.SystemView 1.0
import Tarnel.UI.Sketch 1.0 as S

// Swatch of an instance colour (`colorValue`); the colour NONE shows a crossed square.
S.ToggleColorPicker2 {
    id: root

    property int colorValue: SystemDocumentColor.GREY

    Component.onCompleted: {
        for (const look of ["defaultBackground", "checkedDefaultBackground"]) {
            const data = root.background ? root.background[look] : null
            if (data)
                data.fillColor = Qt.binding(() => SystemViewTheme.rawColor(root.colorValue))
        }
    }

    Rectangle {
        objectName: "noneSwatch"
        anchors.fill: parent
        z: -2
        radius: 3
        color: S.TarnelUISketchTheme.grey9
        visible: root.colorValue === SystemDocumentColor.NONE

        Rectangle {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 0.5
            width: 20
            height: 1
            rotation: -45
            color: S.TarnelUISketchTheme.grey4
        }
    }
}
