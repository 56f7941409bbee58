import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0

// Shown for an instance of a kind the canvas cannot show.
ToolInstanceViewItem {
    id: root

    Text {
        objectName: "fallbackText"
        anchors {
            fill: parent
            margins: 20
        }
        font {
            family: "Asap Condensed"
            pixelSize: 20
            styleName: "SemiBold"
            weight: Font.DemiBold
        }
        color: TarnelUISketchTheme.orvColorErrorOrv
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        text: qsTr("Instance has an unsupported type (neither a class instrance nor a tool instance)")
    }
}
