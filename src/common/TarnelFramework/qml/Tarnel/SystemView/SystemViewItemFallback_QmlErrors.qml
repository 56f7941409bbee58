import QtQuick
import Tarnel.UI.Sketch 1.0
import Tarnel.SystemView 1.0

// Shown by a view container in place of a view file that failed to load; the container
// is the item's parent and still holds the failing URL.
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
        text: qsTr("Plugin '%1' defines a corrupted QML file to render instance (file=%2)")
                  .arg(root.instance ? root.instance.toolUuid : "")
                  .arg((root.parent && (root.parent.source !== undefined)) ? root.parent.source : "")
    }
}
