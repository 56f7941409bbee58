import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0

// Shown for a tool whose plug-in is not loaded or gives no usable view.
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
        text: qsTr("Plugin '%1' is not available to render instance").arg(root.instance ? root.instance.toolUuid : "")
    }
}
